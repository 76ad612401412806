// The column grid read right to left in an Arabic locale: columns run from the right edge, lines, text, node
// glyphs, pictures, the selection's outline and its resizer follow, the editors open over their cell, and real
// mouse events land on what is drawn under the pointer. The footer, the search bar and the pictures of dragged
// cells mirror with it. Pictures are for a person to look at.
#include "grid/data/FilterDropLists.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/GridVexGridDropDown.h"
#include "grid/view/SearchPanel.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LanguageScope.h"
#include "platform/ui/WindowShot.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace TestHarness;

using TPixels = std::set<std::pair<int, int>>;

class GridRightToLeftTest : public ColumnGridForm, public TWindowShot {
protected:
    void SetUp() override
    {
        Language = std::make_unique<TLanguageScope>("ar_EG.UTF-8");
        ColumnGridForm::SetUp();
        ShotWindow = Grid;
        SetRightToLeft(true);
    }
    void TearDown() override
    {
        ColumnGridForm::TearDown();
        Language.reset();
    }
    void SetRightToLeft(bool on)
    {
        Grid->SetBiDiMode(on ? bdRightToLeft : bdLeftToRight);
        ProcessEvents();
    }
    // The client pixels of colour c in r, from a new shot.
    TPixels PixelsOf(TColor c, const TRect& r)
    {
        Shot();
        TPixels found;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Pixel(x, y) == c) found.insert({x, y});
        return found;
    }
    // What is drawn in colour c right to left is what is drawn left to right, mirrored across the client width.
    // The rows topRow to bottomRow are compared, of column col only when given; both pictures are written.
    void ExpectMirrored(TColor c, int topRow, int bottomRow, const std::string& picture, int col = -1)
    {
        const int width = Grid->ClientWidth();
        SetRightToLeft(false);
        TRect band(0, Grid->CellRect(0, topRow).Top, width, Grid->CellRect(0, bottomRow).Bottom);
        if (col >= 0) {
            band.Left = Grid->CellRect(col, topRow).Left;
            band.Right = Grid->CellRect(col, topRow).Right;
        }
        Picture(picture + "_ltr");
        const TPixels ltr = PixelsOf(c, band);
        SetRightToLeft(true);
        Picture(picture);
        const TPixels rtl = PixelsOf(c, TRect(width - band.Right, band.Top, width - band.Left, band.Bottom));
        ASSERT_FALSE(ltr.empty()) << "nothing drawn in the colour";
        TPixels mirrored;
        for (const auto& [x, y] : ltr) mirrored.insert({width - 1 - x, y});
        std::string missing, extra;
        for (const auto& p : mirrored)
            if (!rtl.count(p) && missing.size() < 80)
                missing += " " + std::to_string(p.first) + "," + std::to_string(p.second);
        for (const auto& p : rtl)
            if (!mirrored.count(p) && extra.size() < 80)
                extra += " " + std::to_string(p.first) + "," + std::to_string(p.second);
        EXPECT_TRUE(missing.empty() && extra.empty()) << "not drawn:" << missing << "; drawn besides:" << extra;
    }
    // The box around the pixels of colour c in r.
    TRect ExtentOf(TColor c, const TRect& r)
    {
        Shot();
        return Extent(r, c);
    }
    // Column 6 edits with the grid drop-down, its entries a code, a fruit and a colour per fruit.
    TGridVexGridDropDown* FruitDropDown(std::initializer_list<const char*> fruits)
    {
        Grid->Columns()->Items(6)->SetEditor(edVexGridDropDown);
        auto* drop = dynamic_cast<TGridVexGridDropDown*>(Grid->DropDownEditor(edVexGridDropDown));
        if (!drop) return nullptr;
        for (const char* h : {"Code", "Fruit", "Colour"}) drop->Columns()->Add()->Header = h;
        drop->LookupColumn = 1;
        drop->BeginUpdate();
        for (const char* fruit : fruits) {
            auto* item = drop->Items()->Add();
            for (const std::string& t : {std::string(1, fruit[0]) + "1", std::string(fruit), std::string("green")})
                item->Text()->Add(t);
        }
        drop->EndUpdate();
        return drop;
    }
    std::unique_ptr<TLanguageScope> Language;
};

TEST_F(GridRightToLeftTest, ColumnsRunFromTheRightEdgeAndTheirLineIsAtTheLeft)
{
    const TRect fixed = Grid->CellRect(0, 4), first = Grid->CellRect(1, 4), second = Grid->CellRect(2, 4);
    EXPECT_EQ(fixed.Right, Grid->ClientWidth());
    EXPECT_EQ(fixed.Width(), Grid->ColWidths(0));
    EXPECT_LE(first.Right, fixed.Left);
    EXPECT_GE(first.Right, fixed.Left - 1);
    EXPECT_LE(second.Right, first.Left);

    ClickCell(1, 4);
    Picture("rtl_grid");
    Shot();
    // The line between two cells is drawn at the left edge of each, the cell's own colour at its right edge.
    const TRect r = Grid->CellRect(1, 6);
    const int y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(Pixel(r.Left, y), ColorToRGB(Grid->GridLineColor()));
    EXPECT_EQ(Pixel(r.Right - 1, y), clWhite);
    // The selected cell too.
    const TRect sel = Grid->CellRect(1, 4);
    const int ys = (sel.Top + sel.Bottom) / 2;
    EXPECT_NE(Pixel(sel.Right - 1, ys), ColorToRGB(Grid->GridLineColor()));
    EXPECT_EQ(Pixel(sel.Left, ys), ColorToRGB(Grid->GridLineColor()));
}

TEST_F(GridRightToLeftTest, ArabicAndHebrewTextStartAtTheRightOfTheirCell)
{
    Grid->SetColWidths(9, 200);
    Grid->SetLeftCol(5);
    Grid->SetCells(9, 2, "مرحبا");
    Grid->SetCells(9, 3, "שלום");
    Grid->SetCells(9, 4, "Note");
    // Rich text and mark-up the same way.
    Grid->SetCells(9, 5, "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0 Rich {\\b note}\\par}");
    Grid->SetCells(9, 6, "<b>Marked</b> note");
    ProcessEvents();
    Picture("rtl_grid_texts");
    Shot();
    for (int row : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(row);
        const TRect r = Grid->CellRect(9, row);
        int first = -1, last = -1;
        for (int x = r.Left + 2; x < r.Right - 1; ++x)
            for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
                if (Pixel(x, y) != clWhite) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0);
        EXPECT_GE(last, r.Right - 8) << "the text ends at the cell's right edge";
        EXPECT_LE(last, r.Right - 2) << "inside its offset";
        EXPECT_GT(first, r.Left + r.Width() / 2) << "a short text keeps to the right";
    }
}

TEST_F(GridRightToLeftTest, ClicksLandOnTheCellDrawnUnderThePointer)
{
    // Body: near either edge of a cell.
    const struct {
        int col, row;
        bool nearLeft;
    } bodyCases[] = {{1, 3, true}, {1, 3, false}, {5, 7, true}, {6, 2, false}};
    for (const auto& c : bodyCases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        const TRect r = Grid->CellRect(c.col, c.row);
        Click(Grid, c.nearLeft ? r.Left + 2 : r.Right - 3, r.Top + 3);
        ProcessEvents();
        EXPECT_EQ(Grid->Col(), c.col);
        EXPECT_EQ(Grid->Row(), c.row);
    }

    // Header: the sort click names the column clicked.
    Grid->SortSettings()->SetShow(true);
    std::vector<int> sorted;
    Grid->OnClickSort = [&](TObject*, int col) { sorted.push_back(col); };
    const TRect header = Grid->CellRect(5, 0);
    Click(Grid, header.Right - 12, (header.Top + header.Bottom) / 2);
    ProcessEvents();
    EXPECT_EQ(sorted, std::vector<int>{5});

    // Check box: the box drawn in the cell toggles that cell.
    ASSERT_EQ(Grid->Cells(2, 1), "N");
    ClickCell(2, 1);
    EXPECT_EQ(Grid->Cells(2, 1), "Y");
    EXPECT_EQ(Grid->Cells(2, 2), "N");
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    ClickCell(2, 4);
    EXPECT_EQ(Grid->Cells(2, 4), "Y");
    Picture("rtl_grid_clicks");
}

TEST_F(GridRightToLeftTest, ArrowsMoveTheWayTheyPoint)
{
    ClickCell(5, 3);
    Press(VK_LEFT);
    EXPECT_EQ(Grid->Col(), 6) << "the cell drawn left of it";
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 3);
}

TEST_F(GridRightToLeftTest, AColumnIsSizedByTheBorderAtItsLeft)
{
    const int width = Grid->ColWidths(3);
    const TRect r = Grid->CellRect(3, 0);
    const int y = (r.Top + r.Bottom) / 2;
    MouseMove(Grid, r.Left, y);
    EXPECT_EQ(Grid->Cursor(), crHSplit) << "on the border";
    MouseDown(Grid, mbLeft, r.Left, y);
    MouseMove(Grid, r.Left - 30, y, ssLeft);
    Picture("rtl_grid_sizing");
    MouseUp(Grid, mbLeft, r.Left - 30, y);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(3), width + 30) << "dragged away from the column it grows";
    EXPECT_EQ(Grid->CellRect(3, 0).Right, r.Right) << "its starting edge stays";
}

TEST_F(GridRightToLeftTest, TheEditorOpensExactlyOverItsCell)
{
    ClickCell(1, 5);
    Press(VK_F2);
    TInplaceEdit* edit = Grid->InplaceEditor();
    ASSERT_TRUE(edit && edit->Visible());
    const TRect cell = Grid->CellRect(1, 5);
    const TRect shown = edit->BoundsRect();
    // Inside the cell's lines: the vertical one at its left, the horizontal one at its bottom.
    EXPECT_EQ(shown.Left, cell.Left + Grid->GridLineWidth());
    EXPECT_EQ(shown.Right, cell.Right);
    EXPECT_EQ(shown.Top, cell.Top);
    Picture("rtl_grid_editor");
    Press(VK_ESCAPE);

    // The drop-down editors likewise, as wide as the cell inside its line.
    for (TEditorType kind : {edMemoDropDown, edCalculatorDropDown, edDetailDropDown, edGridDropDown}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Grid->Columns()->Items(6)->SetEditor(kind);
        ClickCell(6, 5);
        Press(VK_F2);
        TWinControl* dropDown = Grid->DropDownEditor(kind);
        ASSERT_TRUE(dropDown && dropDown->Visible());
        const TRect at = Grid->CellRect(6, 5);
        EXPECT_EQ(dropDown->BoundsRect(), TRect(at.Left + 1, at.Top, at.Right, at.Bottom - 1));
        Press(VK_ESCAPE);
    }
}

TEST_F(GridRightToLeftTest, TheFooterLinesUpWithTheColumns)
{
    Grid->SetRowCount(12);
    Grid->FloatingFooter()->SetVisible(true);
    ProcessEvents();
    TFooterPanel* panel = Grid->FooterPanel();
    for (int col : {0, 1, 4}) {
        SCOPED_TRACE(col);
        const TRect footer = panel->ColumnRect(col), cell = Grid->CellRect(col, 1);
        EXPECT_EQ(footer.Left, cell.Left);
        EXPECT_EQ(footer.Right, cell.Right);
        // A click in the footer names the column above it.
        int clicked = -1;
        Grid->OnClickCell = [&](TObject*, int, int c) { clicked = c; };
        Click(panel, (footer.Left + footer.Right) / 2, panel->Height() / 2);
        ProcessEvents();
        EXPECT_EQ(clicked, col);
    }
    Picture("rtl_grid_footer");
}

TEST_F(GridRightToLeftTest, TheSearchBarIsMirrored)
{
    Grid->SearchFooter()->SetVisible(true);
    ProcessEvents();
    TSearchPanel* bar = Grid->SearchPanel();
    ASSERT_TRUE(bar && bar->Visible());
    EXPECT_EQ(bar->EditControl()->Left(), bar->Width() - 110 - 25) << "the edit stands at the right";
    EXPECT_EQ(bar->ExitButton()->Left(), bar->Width() - 14 - 5);
    EXPECT_EQ(bar->ForwardButton()->Left(), bar->Width() - 90 - 140);
    // The match-case box keeps clear of the mirrored buttons.
    const TRect box = bar->MatchCase()->BoundsRect();
    for (const TControl* b : {static_cast<TControl*>(bar->ForwardButton()), static_cast<TControl*>(bar->BackwardButton()),
                              static_cast<TControl*>(bar->HiliteButton())}) {
        TRect overlap;
        EXPECT_FALSE(IntersectRect(overlap, box, b->BoundsRect())) << b->Left();
    }
    Picture("rtl_grid_search");

    // It keeps to the right edge when the grid grows.
    Grid->SetWidth(690);
    ProcessEvents();
    EXPECT_EQ(bar->EditControl()->Left(), bar->Width() - 110 - 25);
}

TEST_F(GridRightToLeftTest, NodeGlyphsAndTreeLinesAreDrawnAndHitAtTheMirroredPlace)
{
    TCellNode* node = Grid->CellNode();
    node->SetNodeType(cnFlat);
    node->SetNodeColor(0x0000C0);
    node->SetShowTree(true);
    node->SetTreeColor(0xC000C0);
    Grid->AddNode(2, 5);  // rows 2..6
    Grid->AddNode(3, 2);  // rows 3..4, one level deeper
    for (int row = 2; row <= 6; ++row) Grid->SetCells(0, row, "");
    ProcessEvents();
    ExpectMirrored(0x0000C0, 2, 6, "rtl_grid_nodes");
    ExpectMirrored(0xC000C0, 2, 6, "rtl_grid_node_lines");

    // Every pixel column of a drawn glyph is on the glyph for the mouse; a click there closes that node, a click
    // in the same cell beside it does not.
    for (int row : {3, 2}) {
        SCOPED_TRACE(row);
        const TRect cell = Grid->CellRect(0, row);
        const TRect glyph = ExtentOf(0x0000C0, cell);
        ASSERT_FALSE(glyph.IsEmpty());
        EXPECT_GT(glyph.Left, cell.Left + cell.Width() / 2) << "at the right, where column 0 begins";
        for (int x = glyph.Left; x < glyph.Right; ++x) EXPECT_TRUE(Grid->IsOnNodeGlyph(row, x)) << x;
        Click(Grid, cell.Left + 3, (glyph.Top + glyph.Bottom) / 2);
        ProcessEvents();
        EXPECT_FALSE(Grid->GetNodeState(row)) << "beside the glyph";
        Click(Grid, (glyph.Left + glyph.Right) / 2, (glyph.Top + glyph.Bottom) / 2);
        ProcessEvents();
        EXPECT_TRUE(Grid->GetNodeState(row)) << "on the glyph";
    }
    Picture("rtl_grid_nodes_closed");
}

TEST_F(GridRightToLeftTest, PicturesTakeTheMirroredPlaceAndTheTextKeepsClearOfThem)
{
    const TColor mark = 0x20A0F0;
    // White round the mark: the transparent one shows the mark only. Pictures are not turned round, so the mark
    // sits in the middle.
    TBitmap bitmap;
    bitmap.SetSize(12, 10);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(TRect(0, 0, 12, 10));
    bitmap.Canvas()->Brush()->SetColor(mark);
    bitmap.Canvas()->FillRect(TRect(1, 1, 11, 9));
    TPicture picture;
    picture.Assign(&bitmap);
    Grid->AddBitmap(1, 3, &bitmap, false, haLeft, vaCenter);
    Grid->AddBitmap(1, 4, &bitmap, true, haBeforeText, vaCenter);
    Grid->AddPicture(5, 5, &picture, false, noStretch, 0, haRight, vaTop);
    Grid->AddPicture(6, 6, &picture, false, StretchWithAspectRatio, 0, haLeft, vaTop);
    ProcessEvents();
    ExpectMirrored(mark, 3, 6, "rtl_grid_pictures");

    // The text of the cell whose picture stands before it ends left of the picture.
    const TRect cell = Grid->CellRect(1, 4);
    const TRect drawn = ExtentOf(mark, cell);
    const TRect text = ExtentOf(clBlack, TRect(cell.Left + 1, cell.Top + 1, cell.Right, cell.Bottom - 1));
    ASSERT_FALSE(drawn.IsEmpty());
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_LE(text.Right, drawn.Left);
}

TEST_F(GridRightToLeftTest, TheSelectionOutlineAndItsResizerAreMirrored)
{
    const TColor outline = 0xFF00FF;
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionResizer(true);
    Grid->SetSelectionRectangleColor(outline);
    // The focus rectangle's dots are no mirror image; without editing a press on the current cell selects it.
    Grid->SetHideFocusRect(true);
    Grid->SetOptions((Grid->Options() | goRangeSelect) & ~goEditing);
    ClickCell(5, 3);
    Grid->SetSelection(TGridRect{5, 3, 6, 5});
    ProcessEvents();
    ExpectMirrored(outline, 2, 6, "rtl_grid_resizer");

    // The handle is drawn and taken at the corner of cell (6, 5) that lies outside the selection: its left.
    const TRect corner = Grid->CellRect(6, 5);
    const TRect handle = ExtentOf(outline, TRect(corner.Left, corner.Bottom - 6, corner.Left + 6, corner.Bottom));
    EXPECT_GE(handle.Width(), 4);
    EXPECT_GE(handle.Height(), 4);
    // The cell's far side is no handle: a press there selects as usual.
    Click(Grid, corner.Right - 3, corner.Bottom - 2);
    ProcessEvents();
    EXPECT_EQ(Grid->Selection(), (TGridRect{6, 5, 6, 5}));

    Grid->SetSelection(TGridRect{5, 3, 6, 5});
    ProcessEvents();
    const TPoint to = Centre(7, 7);
    MouseMove(Grid, corner.Left + 2, corner.Bottom - 2);
    MouseDown(Grid, mbLeft, corner.Left + 2, corner.Bottom - 2);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    Picture("rtl_grid_resizer_drag");
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Selection(), (TGridRect{5, 3, 7, 7}));
    EXPECT_EQ(Grid->Cells(7, 3), Grid->Cells(5, 3)) << "the new cells take the block's copy";
}

TEST_F(GridRightToLeftTest, TheGridDropDownsPopupReadsRightToLeft)
{
    auto* drop = FruitDropDown({"Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape", "Kiwi", "Lemon"});
    ASSERT_TRUE(drop);
    ClickCell(6, 3);
    Press(VK_F2);
    Press(VK_F4);
    ASSERT_TRUE(drop->DroppedDown());
    auto* inner = drop->GetInnerGrid();
    ASSERT_TRUE(inner && inner->UseRightToLeftAlignment()) << "the popup grid follows the grid";
    Picture("rtl_grid_drop_down_popup");
    // The popup grid lies inside its popup, its first column whole at its right.
    const TRect form = drop->DropDownForm()->ClientRect();
    const TRect bounds = inner->BoundsRect();
    EXPECT_GE(bounds.Left, form.Left);
    EXPECT_LE(bounds.Right, form.Right);
    EXPECT_EQ(inner->CellRect(0, 1).Right, inner->ClientWidth());
    // The last column whole at the left, beside the scroll bar, and every column inside the popup's border.
    const int last = inner->ColCount() - 1;
    EXPECT_EQ(inner->CellRect(last, 1).Left, 0);
    EXPECT_EQ(inner->CellRect(last, 1).Width(), inner->ColWidths(last));
    const int border = drop->DropDownBorderWidth();
    EXPECT_GE(bounds.Left, form.Left + border);
    EXPECT_LE(bounds.Right, form.Right - border);
    const TRect screen = Screen->MonitorWorkArea(drop->DropDownForm()->ClientToScreen(TPoint(0, 0)));
    const TPoint at = drop->DropDownForm()->ClientToScreen(TPoint(0, 0));
    EXPECT_TRUE(screen.IsEmpty() || (at.X >= screen.Left && at.X + drop->DropDownForm()->Width() <= screen.Right))
        << "inside the work area";

    const TRect cherry = inner->CellRect(1, 3);
    Click(inner, cherry.Left + 4, (cherry.Top + cherry.Bottom) / 2);
    ProcessEvents();
    EXPECT_EQ(drop->Text(), "Cherry");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 3), "Cherry");
}

// As grid_dropdown_demo shows it: a wide column, more entries than fit (a scroll bar, at the left) and the strips
// above and below the list. Right to left the popup hangs from the edit's right edge, as left to right from its left
// edge: the first column and the popup's border stand over the edited cell, clear of the columns beside it.
TEST_F(GridRightToLeftTest, TheGridDropDownsPopupHangsFromTheEditsStartEdgeWithItsBorderWhole)
{
    Grid->SetColWidths(6, 140);
    auto* drop = FruitDropDown(
        {"Apple", "Banana", "Cherry", "Date", "Elder", "Fig", "Grape", "Kiwi", "Lemon", "Mango", "Nut", "Plum"});
    ASSERT_TRUE(drop);
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        SetRightToLeft(rightToLeft);
        ClickCell(6, 3);
        Press(VK_F2);
        Press(VK_DOWN, ssAlt);
        ASSERT_TRUE(drop->DroppedDown());
        auto* inner = drop->GetInnerGrid();
        TCustomForm* form = drop->DropDownForm();
        Picture(rightToLeft ? "rtl_grid_drop_down_scrolled" : "ltr_grid_drop_down_scrolled");
        ASSERT_LT(inner->VisibleRowCount(), inner->RowCount() - inner->FixedRows()) << "a scroll bar";
        const TPoint edit = drop->ClientToScreen(TPoint(0, 0));
        if (rightToLeft)
            EXPECT_EQ(form->Left() + form->Width(), edit.X + drop->Width());
        else
            EXPECT_EQ(form->Left(), edit.X);
        // The border beside the list alike at both sides, in the popup's colour rather than the list's.
        ShotWindow = form;
        Shot();
        const int bw = drop->DropDownBorderWidth();
        ASSERT_GT(bw, 0);
        const TRect grid = inner->BoundsRect();
        for (int y = grid.Top; y < grid.Bottom; y += 4)
            for (int x = 0; x < bw; ++x) {
                const TColor left = Pixel(x, y), right = Pixel(form->ClientWidth() - 1 - x, y);
                EXPECT_EQ(left, right) << x << "," << y;
                EXPECT_NE(right, ColorToRGB(inner->Color())) << x << "," << y;
                EXPECT_NE(right, ColorToRGB(inner->SelectionColor())) << x << "," << y;
            }
        // The first column whole, its start edge at the list's edge.
        EXPECT_EQ(inner->CellRect(0, 1).Width(), inner->ColWidths(0));
        EXPECT_EQ(rightToLeft ? inner->CellRect(0, 1).Right : inner->CellRect(0, 1).Left,
                  rightToLeft ? inner->ClientWidth() : 0);
        ShotWindow = Grid;
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
    }
}

TEST_F(GridRightToLeftTest, TheSortIndicatorStandsBesideItsTextOnTheMirroredSide)
{
    // The indicator's grey edge is the only grey in the header then.
    Grid->SetGridFixedLineColor(clSilver);
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(5);
    Grid->SetColWidths(5, 140);  // far wider than its text
    const TRect ltrHeader = [&] {
        SetRightToLeft(false);
        return Grid->CellRect(5, 0);
    }();
    const TRect ltr = ExtentOf(0x808080, ltrHeader), ltrText = Extent(ltrHeader, clBlack);
    ASSERT_FALSE(ltr.IsEmpty());
    ASSERT_FALSE(ltrText.IsEmpty());
    EXPECT_GT(ltr.Left, ltrText.Right) << "left to right the indicator follows the text";

    SetRightToLeft(true);
    const TRect header = Grid->CellRect(5, 0);
    Picture("rtl_grid_sort_indicator");
    const TRect rtl = ExtentOf(0x808080, header), text = Extent(header, clBlack);
    ASSERT_FALSE(rtl.IsEmpty());
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_LT(rtl.Right, text.Left) << "right to left it stands left of the text";
    // Its tip (the grey edge's right end) as far from the cell's right edge as it was from the left one, within
    // the pixel by which the arrow itself is off its centre.
    EXPECT_NEAR(header.Right - rtl.Right, ltr.Right - 1 - ltrHeader.Left, 1);
}

// The windows of the grid that show a drag's picture.
std::vector<TForm*> ShownForms(TComponent* grid)
{
    std::vector<TForm*> found;
    for (int i = 0; i < grid->ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TForm*>(grid->Components(i)); f && f->Visible()) found.push_back(f);
    return found;
}

TEST_F(GridRightToLeftTest, DraggedCellsShowTheirPictureUnderTheirPlace)
{
    // The picture of a range holds what the grid shows there.
    Grid->SetSelection(TGridRect{2, 3, 4, 5});
    ProcessEvents();
    std::unique_ptr<TForm> form(Grid->SelectionToForm(Grid->Selection()));
    ASSERT_TRUE(form) << "a picture of the cells";
    const TRect first = Grid->CellRect(2, 3), last = Grid->CellRect(4, 5);
    EXPECT_EQ(form->Width(), first.Right - last.Left + 1);
    EXPECT_EQ(form->Height(), last.Bottom - first.Top + 1);
    TImage* image = nullptr;
    for (int i = 0; i < form->ComponentCount() && !image; ++i) image = dynamic_cast<TImage*>(form->Components(i));
    ASSERT_TRUE(image);
    Shot();
    TCanvas* drawn = image->Picture()->Bitmap()->Canvas();
    const int left = last.Left - 1;
    int differ = 0;
    for (int y = 0; y < form->Height() - 1; y += 3)
        for (int x = 1; x < form->Width(); x += 2)
            differ += ColorToRGB(drawn->Pixels(x, y)) != Pixel(left + x, first.Top + y);
    EXPECT_EQ(differ, 0);
    form.reset();

    // A moved column's picture stands over the column, moved as far as the mouse.
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->DragDropSettings()->SetShowCells(true);
    const TRect header = Grid->CellRect(4, 0);
    const TPoint from = Centre(4, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X - 10, from.Y, ssLeft);
    MouseMove(Grid, from.X - 40, from.Y, ssLeft);
    ProcessEvents();
    const std::vector<TForm*> shown = ShownForms(Grid);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Left() + shown[0]->Width(), Grid->ClientToScreen(TPoint(header.Right - 40, 0)).X);
    Picture("rtl_grid_column_move");
    MouseUp(Grid, mbLeft, from.X - 40, from.Y);
    ProcessEvents();
}

}  // namespace

// A picture with white round a mark of colour c, the same seen from either side.
std::unique_ptr<TBitmap> MarkPicture(TColor c, int w, int h)
{
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(TRect(0, 0, w, h));
    b->Canvas()->Brush()->SetColor(c);
    b->Canvas()->FillRect(TRect(2, 2, w - 2, h - 2));
    return b;
}

TEST_F(GridRightToLeftTest, IconsAndImagesTakeTheMirroredPlaceTheRowOfImagesRunningFromTheRight)
{
    const TColor first = 0x20A0F0, second = 0x30C040, icon = 0xC04080;
    TImageList images(16, 16);
    images.Add(MarkPicture(first, 16, 16).get(), nullptr);
    images.Add(MarkPicture(second, 16, 16).get(), nullptr);
    Grid->SetGridImages(&images);
    TIcon ico;
    ico.Assign(MarkPicture(icon, 16, 16).get());
    Grid->AddImageIdx(1, 3, 0, haLeft, vaCenter);
    Grid->AddIcon(5, 4, &ico, haRight, vaCenter);
    Grid->AddMultiImage(6, 5, 0, haLeft, vaTop);  // side by side: the first one leads
    Grid->GetCellImages(6, 5)->Add(0);
    Grid->GetCellImages(6, 5)->Add(1);
    Grid->SetCells(7, 6, "1");
    Grid->AddDataImage(7, 6, 0, haCenter, vaCenter);
    ProcessEvents();
    for (const auto& [c, name] : {std::pair{first, "first"}, std::pair{second, "second"}, std::pair{icon, "icon"}}) {
        SCOPED_TRACE(name);
        ExpectMirrored(c, 3, 6, std::string("rtl_grid_images_") + name);
    }
    const TRect cell = Grid->CellRect(6, 5);
    EXPECT_GT(ExtentOf(first, cell).Left, ExtentOf(second, cell).Right) << "the first image at the right";

    // The text beside an image keeps clear of it: left of it right to left.
    Grid->AddImageIdx(1, 7, 1, haBeforeText, vaCenter);
    ProcessEvents();
    const TRect textCell = Grid->CellRect(1, 7);
    const TRect drawn = ExtentOf(second, textCell);
    const TRect text = ExtentOf(clBlack, TRect(textCell.Left + 1, textCell.Top + 1, textCell.Right, textCell.Bottom - 1));
    ASSERT_FALSE(drawn.IsEmpty());
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GT(drawn.Left, textCell.Left + textCell.Width() / 2);
    EXPECT_LE(text.Right, drawn.Left);
    Picture("rtl_grid_image_text");
    Grid->SetGridImages(nullptr);
}

TEST_F(GridRightToLeftTest, PlatformCheckBoxesAreMirroredAndTakenWhereDrawn)
{
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    for (int row = 3; row <= 5; ++row) Grid->AddCheckBox(5, row, row != 4, false);
    Grid->AddCheckBox(1, 6, true, false);  // beside its text "Object 6"
    const struct {
        TControlLook::TControlStyle style;
        const char* name;
    } looks[] = {{TControlLook::csClassic, "classic"}, {TControlLook::csFlat, "flat"}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        Grid->ControlLook()->SetControlStyle(look.style);
        ProcessEvents();
        // The mark and the frame's shadow: the whole box is the mirror of the left-to-right one.
        ExpectMirrored(ColorToRGB(clWindowText), 3, 5, std::string("rtl_grid_checks_") + look.name, 5);
        ExpectMirrored(ColorToRGB(clBtnShadow), 3, 5, std::string("rtl_grid_check_frames_") + look.name, 5);
    }

    // A check box with text stands at the cell's right, its text left of it.
    const TRect withText = Grid->CellRect(1, 6);
    const TRect mark = ExtentOf(ColorToRGB(clBtnShadow), withText);
    ASSERT_FALSE(mark.IsEmpty());
    EXPECT_GE(mark.Right, withText.Right - 6);
    const TRect text = ExtentOf(clBlack, TRect(withText.Left + 1, withText.Top + 1, mark.Left, withText.Bottom - 1));
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_GT(text.Right, withText.Left + withText.Width() / 2) << "the text right-aligned beside the box";

    // The box toggles where it is drawn, not at the left-to-right place.
    const TRect cell = Grid->CellRect(5, 4);
    const TRect box = ExtentOf(ColorToRGB(clBtnShadow), cell);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_GT(box.Left, cell.Left + cell.Width() / 2);
    bool state = true;
    Click(Grid, cell.Left + cell.Right - 1 - (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    ProcessEvents();
    Grid->GetCheckBoxState(5, 4, state);
    EXPECT_FALSE(state) << "beside the box";
    Click(Grid, (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    ProcessEvents();
    Grid->GetCheckBoxState(5, 4, state);
    EXPECT_TRUE(state) << "on the box";
    Picture("rtl_grid_checks_clicked");
}

TEST_F(GridRightToLeftTest, RatingStarsFillFromTheRight)
{
    const TColor fill = 0x00C8FF, empty = 0xD0D0D0;
    Grid->Columns()->Items(6)->SetReadOnly(false);
    Grid->SetColWidths(6, 110);
    Grid->AddRating(6, 4, 5, fill, empty);
    Grid->SetFloats(6, 4, 2.5);
    ProcessEvents();
    const TRect cell = Grid->CellRect(6, 4);
    const TRect stars = ExtentOf(fill, cell);
    Picture("rtl_grid_rating");
    ASSERT_FALSE(stars.IsEmpty());
    EXPECT_GE(stars.Right, cell.Right - 4) << "the first star at the right";
    EXPECT_LT(stars.Width(), 3 * 18) << "two stars and a half";
    // The half star is its right half: the pixels of the third star's left half are empty.
    const int halfLeft = stars.Left;
    EXPECT_GT(halfLeft, cell.Right - 1 - 3 * 18 + 6);

    // A press counts half stars of 9 pixels from the right edge.
    Click(Grid, cell.Right - 1 - 11, (cell.Top + cell.Bottom) / 2);
    ProcessEvents();
    EXPECT_DOUBLE_EQ(Grid->Floats(6, 4), 0.5);
    Click(Grid, cell.Right - 1 - 40, (cell.Top + cell.Bottom) / 2);
    ProcessEvents();
    EXPECT_DOUBLE_EQ(Grid->Floats(6, 4), 2.0);
}

TEST_F(GridRightToLeftTest, AMoveOfTheCurrentCellAndTheEndOfAScrollRepaintTheWholeMirroredGrid)
{
    int drawn = 0;
    Grid->OnDrawCell = [&](TObject*, int, int, const TRect&, TGridDrawState) { ++drawn; };
    const auto cellsDrawnBy = [&](const std::function<void()>& act) {
        ProcessEvents();
        drawn = 0;
        act();
        ProcessEvents();
        return drawn;
    };
    const auto endScroll = [&] { SendMessage(Grid->Handle(), WM_HSCROLL, SB_ENDSCROLL, 0); };
    const int inView = (Grid->VisibleColCount() + Grid->FixedCols()) * (Grid->VisibleRowCount() + Grid->FixedRows());
    EXPECT_GE(cellsDrawnBy([&] { Grid->SetCol(4); }), inView) << "a move of the current cell";
    EXPECT_EQ(cellsDrawnBy(endScroll), 0) << "nothing merged";
    Grid->MergeCells(2, 3, 3, 2);
    EXPECT_GE(cellsDrawnBy(endScroll), inView - 3 * 2 + 1) << "merged cells, the merged area drawn once";

    SetRightToLeft(false);
    EXPECT_LT(cellsDrawnBy([&] { Grid->SetCol(5); }), inView / 2) << "left to right the cells concerned";
    EXPECT_EQ(cellsDrawnBy(endScroll), 0) << "left to right";
    Grid->SetColCount(1);
    EXPECT_GE(cellsDrawnBy(endScroll), Grid->VisibleRowCount()) << "a single column";
}

TEST_F(GridRightToLeftTest, RichTextRunsFromTheRightAndLatinWordsKeepTheirOrder)
{
    // The first word red, the second blue.
    const std::string head = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 ";
    const struct {
        int row;
        std::string first, second;
        bool firstAtRight;
    } cases[] = {{3, "Rich ", "note", false}, {4, "\\u1513?\\u1500?\\u1493?\\u1501? ", "\\u1506?\\u1493?\\u1500?\\u1501?", true}};
    Grid->SetColWidths(9, 200);
    Grid->SetLeftCol(5);
    for (const auto& c : cases) Grid->SetCells(9, c.row, head + c.first + "\\cf2 " + c.second + "\\par}");
    ProcessEvents();
    Picture("rtl_grid_rich_text");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const TRect cell = Grid->CellRect(9, c.row);
        const TRect red = ExtentOf(clRed, cell), blue = ExtentOf(clBlue, cell);
        ASSERT_FALSE(red.IsEmpty());
        ASSERT_FALSE(blue.IsEmpty());
        EXPECT_GE(std::max(red.Right, blue.Right), cell.Right - 12) << "at the right edge, inside the offsets";
        if (c.firstAtRight)
            EXPECT_GT(red.Left, blue.Right);
        else
            EXPECT_GT(blue.Left, red.Right);
    }
}

TEST_F(GridRightToLeftTest, TheFilterButtonStandsAndIsTakenAtTheHeadersLeftEnd)
{
    Grid->SetRowCount(12);  // a short list of values to collect
    Grid->SetFilterDropDownAuto(true);
    ProcessEvents();
    Picture("rtl_grid_filter_button");
    TDropList* list = Grid->DropList();
    const TRect r = Grid->CellRect(4, 0);
    // The funnel's outline lies in the header's left 16 pixels.
    const TRect funnel = ExtentOf(0x404040, r);
    ASSERT_FALSE(funnel.IsEmpty());
    EXPECT_GE(funnel.Left, r.Left);
    EXPECT_LE(funnel.Right, r.Left + 17);
    Click(Grid, r.Right - 8, r.Top + 6);
    ProcessEvents();
    EXPECT_FALSE(list->Visible()) << "the right end is the header's text";
    Click(Grid, r.Left + 8, r.Top + 6);
    ProcessEvents();
    ASSERT_TRUE(list->Visible());
    EXPECT_EQ(Grid->FilterColumn(), 4);
    Picture("rtl_grid_filter_list");
}
