// The cell painter of the big grid, seen through a column grid on a form: looks by real column when columns are
// hidden, check boxes drawn where the mouse finds them, headers, focus and mark-up. Pictures are for a person.
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/WindowShot.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace TestHarness;

// Records the columns the look hooks are asked about.
class TLoggingGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    void IsPasswordCell(int ACol, int ARow, bool& IsPassword) override
    {
        if (ARow >= FixedRows()) PasswordCols.insert(ACol);
        TVexColumnGrid::IsPasswordCell(ACol, ARow, IsPassword);
    }
    void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont) override
    {
        if (ARow >= FixedRows()) ColorCols.insert(ACol);
        TVexColumnGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
    }
    std::set<int> PasswordCols, ColorCols;
};

class GridPaintTest : public UiTest, protected TWindowShot {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 520, 220);
        Grid = new TLoggingGrid(Form);
        ShotWindow = Grid;
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 200);
        Grid->SetColCount(6);
        Grid->SetRowCount(8);
        Grid->SetColor(clWhite);
        const char* headers[] = {"", "Name", "Secret", "Code", "On", "Note"};
        for (int c = 0; c < 6; ++c) Grid->Columns()->Items(c)->SetHeader(headers[c]);
        for (int r = 1; r < 8; ++r) {
            Grid->SetCells(0, r, std::to_string(r));
            Grid->SetCells(1, r, "Item " + std::to_string(r));
            Grid->SetCells(2, r, "hidden");
            Grid->SetCells(3, r, "pw" + std::to_string(r));
            Grid->SetCells(4, r, r % 2 ? "Y" : "N");
            Grid->SetCells(5, r, "<b>bold</b> and <i>italic</i>");
        }
        TGridColumnItem* secret = Grid->Columns()->Items(2);
        secret->SetColor(clLime);
        TGridColumnItem* code = Grid->Columns()->Items(3);
        code->SetColor(0x00C0FF);
        code->SetAlignment(taRightJustify);
        code->SetPassword(true);
        Grid->Columns()->Items(4)->SetEditor(edDataCheckBox);
    }
    void Show()
    {
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPng(Form, folder + "/" + name + ".png"));
    }
    TLoggingGrid* Grid = nullptr;
};

// Hidden column 2 shifts real column 3 to shown column 2: its colour, alignment and password mask go with it.
TEST_F(GridPaintTest, HiddenColumnsTakeTheLookOfTheirRealColumn)
{
    Grid->HideColumn(2);
    Show();
    Grid->PasswordCols.clear();
    Grid->ColorCols.clear();
    Grid->Invalidate();
    ProcessEvents();
    Picture("paint_hidden_column");

    EXPECT_EQ(Grid->PasswordCols.count(2), 0u) << "the hidden column is never asked";
    EXPECT_EQ(Grid->ColorCols.count(2), 0u);
    EXPECT_EQ(Grid->PasswordCols.count(3), 1u);
    EXPECT_EQ(Grid->ColorCols.count(5), 1u) << "the last shown column is real column 5";

    const struct {
        const char* name;
        int shownCol;
        TColor brush;
        TAlignment ha;
    } cases[] = {{"column before the hidden one", 1, clWhite, taLeftJustify},
                 {"real column 3 shown at 2", 2, 0x00C0FF, taRightJustify},
                 {"real column 4 shown at 3", 3, clWhite, taLeftJustify}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBrush brush;
        TFont font;
        TGridDrawState state = 0;
        TColor to = clNone, mirror = clNone, mirrorTo = clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        Grid->GetVisualProperties(c.shownCol, 5, state, false, false, true, &brush, to, mirror, mirrorTo, &font, ha,
                                  va, ww, gd);
        EXPECT_EQ(ColorToRGB(brush.Color()), c.brush);
        EXPECT_EQ(ha, c.ha);
        const TRect r = Grid->CellRect(c.shownCol, 5);
        EXPECT_EQ(PixelAt(Grid, r.Right - 3, r.Bottom - 3), c.brush) << "the painted background";
    }
}

// Blocks that reach over hidden column Secret cover only the columns that show: Name and Secret merged over rows
// 3 and 4 are Name's cells alone, and Code beside them keeps its own cells, its look and its clicks. A block whose
// base column is hidden shows on its first shown column.
TEST_F(GridPaintTest, AMergedBlockOverAHiddenColumnCoversOnlyTheShownOnes)
{
    Grid->MergeCells(1, 3, 2, 2);  // Name and Secret, rows 3 and 4
    Grid->MergeCells(2, 6, 2, 1);  // Secret and Code, row 6
    Grid->HideColumn(2);
    Show();
    Picture("paint_merge_over_hidden_column");

    const TRect name3 = Grid->CalcCellRect(1, 3), name4 = Grid->CalcCellRect(1, 4);
    const struct {
        const char* name;
        int col, row;
        TRect rect;
    } cases[] = {
        {"the block from its base cell", 1, 3, TRect(name3.Left, name3.Top, name3.Right, name4.Bottom)},
        {"Code beside the block, first row", 2, 3, Grid->CalcCellRect(2, 3)},
        {"Code beside the block, second row", 2, 4, Grid->CalcCellRect(2, 4)},
        {"the block whose base column is hidden", 2, 6, Grid->CalcCellRect(2, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Grid->CellRect(c.col, c.row), c.rect);
        EXPECT_EQ(Grid->ShownBlock(c.col, c.row), (TRect{c.col, c.row, c.col, c.col == 1 ? 4 : c.row}));
    }
    for (const int row : {3, 4}) {
        SCOPED_TRACE(row);
        const TRect r = Grid->CellRect(2, row);
        EXPECT_EQ(PixelAt(Grid, r.Right - 3, r.Bottom - 3), TColor(0x00C0FF)) << "Code's own background";
        Click(Grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        ProcessEvents();
        EXPECT_EQ(Grid->Col(), 2) << "the click reaches Code";
        EXPECT_EQ(Grid->Row(), row);
    }
    EXPECT_EQ(Grid->GetCellEx(3, 6), "hidden") << "the block's text, from its hidden base cell";
}

// The painter and the mouse share one placement: the box sits where the column's alignment puts it, and a click
// on the drawn box toggles it while, with the precise check, a click beside it does not.
TEST_F(GridPaintTest, DataCheckBoxIsDrawnWhereAClickFindsIt)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    Show();
    const int size = Grid->ControlLook()->CheckSize();
    const struct {
        const char* name;
        TAlignment align;
    } cases[] = {{"left", taLeftJustify}, {"centre", taCenter}, {"right", taRightJustify}};
    int row = 1;
    int lastLeft = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Columns()->Items(4)->SetAlignment(c.align);
        ProcessEvents();
        const TRect cell = Grid->CellRect(4, row);
        // Find the box's dark frame along the cell's middle line.
        const int y = (cell.Top + cell.Bottom) / 2;
        Shot();
        int left = -1;
        for (int x = cell.Left; x < cell.Right && left < 0; ++x)
            if (ColorToRGB(Pixel(x, y)) != clWhite) left = x;
        ASSERT_GE(left, 0) << "a box is drawn";
        EXPECT_GT(left, lastLeft) << "left, centre and right boxes lie in that order";
        lastLeft = left;

        const std::string before = Grid->Cells(4, row);
        Click(Grid, left - 3, y);
        ProcessEvents();
        EXPECT_EQ(Grid->Cells(4, row), before) << "beside the box";
        Click(Grid, left + size / 2, y);
        ProcessEvents();
        EXPECT_NE(Grid->Cells(4, row), before) << "on the box";
        ++row;
    }
    Picture("paint_check_box_alignments");
}

TEST_F(GridPaintTest, FocusRectangleOnlyWhileTheGridHasTheFocus)
{
    Grid->SetHideFocusRect(false);
    Show();
    Grid->SetCol(1);
    Grid->SetRow(3);
    ProcessEvents();
    const TRect r = Grid->CellRect(1, 3);
    auto dottedPixels = [&] {
        Shot();
        int n = 0;
        for (int x = r.Left; x < r.Right; ++x)
            if (Pixel(x, r.Top) != Pixel(x, r.Top + 4)) ++n;
        return n;
    };
    ASSERT_TRUE(Grid->Focused());
    EXPECT_GT(dottedPixels(), 5) << "the dotted top edge of the focus rectangle";
    Picture("paint_focused");
    Grid->SetHideFocusRect(true);
    ProcessEvents();
    EXPECT_EQ(dottedPixels(), 0);
}

TEST_F(GridPaintTest, HeadersTakeTheGradientLookAndMarkupIsRendered)
{
    Show();
    // glXP: white at the header's top, the button face below; the dark half-colour line at its bottom.
    const TRect h = Grid->CellRect(1, 0);
    const TColor top = PixelAt(Grid, h.Left + 10, h.Top + 2);
    const TColor low = PixelAt(Grid, h.Left + 10, h.Bottom - 4);
    EXPECT_NE(top, low) << "a gradient, not a flat fill";
    Grid->SetLook(glStandard);
    ProcessEvents();
    EXPECT_EQ(PixelAt(Grid, h.Left + 10, h.Top + 3), PixelAt(Grid, h.Left + 10, h.Bottom - 5)) << "flat";
    Grid->SetLook(glXP);
    ProcessEvents();

    // The mark-up cell shows its text without the tags: narrower than the raw text drawn plain.
    const TRect m = Grid->CellRect(5, 1);
    Grid->SetColWidths(5, 300);
    ProcessEvents();
    auto inkRight = [&](int row) {
        Shot();
        const TRect c = Grid->CellRect(5, row);
        int right = -1;
        for (int x = c.Left; x < c.Right; ++x)
            for (int y = c.Top + 2; y < c.Bottom - 2; ++y)
                if (ColorToRGB(Pixel(x, y)) == clBlack) right = x;
        return right;
    };
    const int markup = inkRight(1);
    Grid->SetEnableHTML(false);
    ProcessEvents();
    const int plain = inkRight(1);
    EXPECT_GT(markup, m.Left);
    EXPECT_GT(plain, markup + 20) << "the tags are drawn as text without mark-up";
    Grid->SetEnableHTML(true);
    ProcessEvents();
    Picture("paint_headers_markup");
}

TEST_F(GridPaintTest, ColumnBordersAndNewCellPropertiesTakeTheColumnsLook)
{
    TGridColumnItem* name = Grid->Columns()->Items(1);
    name->SetBorders(CellBorderBit(cbLeft) | CellBorderBit(cbRight));
    TPen red;
    red.SetColor(clRed);
    name->SetBorderPen(&red);
    name->SetAlignment(taCenter);
    Show();
    Shot();
    const TRect r = Grid->CellRect(1, 4);
    int redPixels = 0;
    for (int x = r.Left - 1; x <= r.Right; ++x)
        if (ColorToRGB(Pixel(x, (r.Top + r.Bottom) / 2)) == clRed) ++redPixels;
    EXPECT_EQ(redPixels, 2) << "a left and a right border line";
    const TRect header = Grid->CellRect(1, 0);
    EXPECT_NE(ColorToRGB(Pixel(header.Left + 1, (header.Top + header.Bottom) / 2)), clRed) << "not in the header";

    // Properties made for a cell start from its column, so giving the cell a font colour keeps the column's look.
    Grid->SetFontColors(3, 2, clNavy);
    const TCellProperties* p = Grid->GetCellProperties(3, 2);
    EXPECT_EQ(p->BrushColor(), static_cast<TColor>(0x00C0FF));
    EXPECT_EQ(p->Alignment(), taRightJustify);
    EXPECT_EQ(Grid->GetCellProperties(1, 2)->Alignment(), taCenter);
    Picture("paint_column_borders");
}

TEST(FormattedCell, NumbersGoThroughTheHandlersFormatAndBadFormatsShowTheText)
{
    TZozIvorovOdor grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    std::string format;
    int asked = 0;
    grid.OnGetFloatFormat = [&](TObject*, int, int, bool& isFloat, std::string& f) {
        ++asked;
        EXPECT_TRUE(isFloat);
        f = format;
    };
    const struct {
        const char* text;
        const char* format;
        const char* shown;
    } cases[] = {{"3.75", "%.1f", "3.8"},  {"12", "%d", "12"},       {"3.7", "%d", "3.7"},
                 {"2.5", "%s", "2.5"},     {"1e3", "%.0f", "1000"}, {"7", "", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.format);
        grid.SetCells(1, 1, c.text);
        format = c.format;
        EXPECT_EQ(grid.GetFormattedCell(1, 1), c.shown);
    }
    asked = 0;
    grid.SetCells(1, 1, "abc");
    EXPECT_EQ(grid.GetFormattedCell(1, 1), "abc");
    EXPECT_EQ(asked, 0) << "a text that is no number never reaches the handler";
}

}  // namespace

// The gradient event sees the colour the hooks left and the real column; what it gives is painted, and the same
// event colours the printed cell.
TEST_F(GridPaintTest, TheGradientEventColoursTheCellOnScreenAndOnPaper)
{
    Grid->HideColumn(1);
    std::set<std::pair<int, int>> asked;
    TColor seenColor = clNone;
    Grid->OnGetCellGradient = [&](TObject*, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor&, TColor&,
                                  TCellGradientDirection& GD) {
        asked.insert({ACol, ARow});
        if (ARow != 3 || ACol != 2) return;
        seenColor = Color;
        Color = clRed;
        ColorTo = clBlue;
        GD = GradientHorizontal;
    };
    Show();
    Picture("paint_gradient_event");
    EXPECT_EQ(asked.count({1, 3}), 0u) << "the hidden column is never asked";
    EXPECT_EQ(asked.count({2, 3}), 1u) << "real column 2, shown at 1";
    EXPECT_EQ(ColorToRGB(seenColor), clLime) << "Color starts as the column's colour";

    Shot();
    const TRect r = Grid->CellRect(1, 3);
    const int y = r.Bottom - 3;
    const TColor left = Pixel(r.Left + 2, y), right = Pixel(r.Right - 3, y);
    EXPECT_GT(GetRValue(left), 200);
    EXPECT_LT(GetBValue(left), 60) << "red at the left";
    EXPECT_GT(GetBValue(right), 200);
    EXPECT_LT(GetRValue(right), 60) << "blue at the right: a horizontal gradient";
    EXPECT_EQ(ColorToRGB(Pixel(r.Left + 2, Grid->CellRect(1, 4).Bottom - 3)), clLime) << "the row below keeps its colour";

    for (bool print : {false, true}) {
        SCOPED_TRACE(print ? "printing" : "screen");
        TBrush brush;
        TFont font;
        TGridDrawState state = 0;
        TColor to = clNone, mirror = clNone, mirrorTo = clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        Grid->GetVisualProperties(1, 3, state, print, false, true, &brush, to, mirror, mirrorTo, &font, ha, va, ww,
                                  gd);
        EXPECT_EQ(brush.Color(), clRed);
        EXPECT_EQ(to, clBlue);
        EXPECT_EQ(gd, GradientHorizontal);
    }
}

// A checker's mark is no look of the cell's own: the text stays where its column's alignment puts it, also when
// the column's alignment changes after the mark was set.
TEST_F(GridPaintTest, AMarkedCellKeepsItsColumnsAlignment)
{
    Grid->SetColWidths(1, 140);
    Grid->Columns()->Items(1)->SetAlignment(taRightJustify);
    Grid->AddMarker(1, 2, 0, 4);
    Grid->AddMarker(1, 4, 0, 4);
    Show();
    const auto inkLeft = [&](int row) {
        const TRect r = Grid->CellRect(1, row);
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
                if (ColorToRGB(Pixel(x, y)) == clBlack) return x - r.Left;
        return -1;
    };
    Shot();
    Picture("paint_marker_alignment_right");
    EXPECT_GT(inkLeft(2), 60) << "right aligned like its column";
    EXPECT_NEAR(inkLeft(2), inkLeft(3), 2) << "as the unmarked cell below";
    Grid->Columns()->Items(1)->SetAlignment(taCenter);
    ProcessEvents();
    Shot();
    Picture("paint_marker_alignment_centre");
    EXPECT_NEAR(inkLeft(4), inkLeft(3), 2) << "the marked cell follows the column's new alignment";
}
