// A form to look at: a 12-column, 30-row base grid with merged cells, coloured and gradient cells and cells of
// mark-up (bold, colour, anchor, picture, check box), and a combo box dropped down below it. The picture is saved
// for a person to review; tests/grid/base/pictures/ keeps the reviewed one.
#include "grid/base/BaseGrid.h"
#include "grid/base/MarkupRender.h"
#include "grid/base/ZodCombo.h"

#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TestHarness;

namespace {

// Colours from the cell properties and mark-up drawn by the renderer, as the data layer's grid does.
class TShowGrid : public TBaseGrid {
public:
    // Image list handed to the mark-up renderer, so "idx:0" in a cell names its first image; it
    // stays null until the test sets it.
    explicit TShowGrid(TComponent* AOwner) : TBaseGrid(AOwner) {}
    TImageList* Images = nullptr;

    // Starts from the base grid's look, then lays the cell's own properties over it, as the data
    // layer's grid does.
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                             TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override
    {
        TBaseGrid::GetVisualProperties(ACol, ARow, AState, Print, Select, Remap, ABrush, AColorTo, AMirrorColor,
                                       AMirrorColorTo, AFont, HA, VA, WW, GD);
        // Fixed cells end here with clBtnFace, so properties set on a fixed cell are never applied
        // to its colour.
        if (AState & gdFixed) {
            ABrush->SetColor(clBtnFace);
            return;
        }
        // Checked first so painting only reads cells that already have properties instead of
        // asking for each cell's.
        if (!HasCellProperties(ACol, ARow)) return;
        const TCellProperties* p = GetCellProperties(ACol, ARow);
        // clNone means the cell keeps the grid's colour; gradient colour and direction are copied
        // as they are, clNone meaning no gradient.
        if (p->BrushColor() != clNone) ABrush->SetColor(p->BrushColor());
        AColorTo = p->BrushColorTo();
        GD = p->GradientDirection();
        // A zero style leaves the grid font's style in place.
        if (p->FontStyle()) AFont->SetStyle(p->FontStyle());
    }

protected:
    // Text starting with '<' goes to the mark-up renderer; "R3C4" or "2 x 3 block" take the base
    // grid's plain drawing.
    void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        const std::string text = GetCellEx(ACol, ARow);
        if (text.empty() || text[0] != '<') {
            TBaseGrid::DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
            return;
        }
        std::string anchor, plain, focused, title, id, value, type;
        int width = 0, height = 0, anchors = 0, anchorNo = 0;
        TRect anchorRect, controlRect;
        // Inset by two pixels from the left and top only; the right and bottom edges stay those of
        // the cell.
        TRect r = ARect;
        r.Left += 2;
        r.Top += 2;
        // Only the drawing matters here: the anchor, size, control and id results written back
        // into the locals are thrown away.
        RenderMarkup(ACanvas, text, r, Images, -1, -1, -1, -1, 0, false, false, false, false, true, false, true, false,
                     1.0, clBlue, clNone, clNone, clGray, anchor, plain, focused, title, width, height, anchors,
                     anchorNo, anchorRect, controlRect, id, value, type, nullptr, nullptr, Handle(), 0);
    }
};

// Builds the form, shows it, selects a range, drops the combo down and saves the picture with its
// popup, then closes the list again.
TEST(BaseGridPicture, FormWithMergedColouredAndMarkupCellsAndAComboBox)
{
    // A plain test without the UI fixture, so it sets up the application itself.
    EnsureApplication();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Base grid");
    form->SetBounds(60, 60, 860, 560);

    // One 16 x 16 image, a teal square with a yellow circle, added as index 0 with no mask.
    TImageList images(16, 16);
    TBitmap picture(16, 16);
    picture.Canvas()->Brush()->SetColor(clTeal);
    picture.Canvas()->FillRect({0, 0, 16, 16});
    picture.Canvas()->Brush()->SetColor(clYellow);
    picture.Canvas()->Ellipse(3, 3, 13, 13);
    images.Add(&picture, nullptr);

    // Owned by the form, so it goes when the unique_ptr frees the form.
    auto* grid = new TShowGrid(form.get());
    grid->Images = &images;
    grid->SetParent(form.get());
    grid->SetBounds(8, 8, 836, 420);
    grid->SetColCount(12);
    grid->SetRowCount(30);
    grid->SetDefaultColWidth(68);
    // Column 0 holds the row numbers and is narrower than the default 68.
    grid->SetColWidths(0, 36);
    grid->SetDefaultRowHeight(24);
    grid->Font()->SetName("DejaVu Sans");
    grid->Font()->SetSize(9);
    grid->SetColor(clWhite);
    // Headers from 'A': column 1 is "A", column 11 is "K".
    for (int c = 1; c < 12; ++c) grid->SetCellEx(c, 0, std::string(1, static_cast<char>('A' + c - 1)));
    for (int r = 1; r < 30; ++r) grid->SetCellEx(0, r, std::to_string(r));
    // Every scrolling cell gets its own name, such as "R3C4"; the blocks below write over their
    // base cells' text.
    for (int r = 1; r < 30; ++r)
        for (int c = 1; c < 12; ++c) grid->SetCellEx(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));

    // Merged blocks: a header band, a tall block and a wide coloured block.
    grid->MergeCells(1, 0, 3, 1);
    grid->SetCellEx(1, 0, "A to C");
    // Arguments are column, row, columns across and rows down: this block covers columns 1 to 2,
    // rows 2 to 4.
    grid->MergeCells(1, 2, 2, 3);
    grid->SetCellEx(1, 2, "2 x 3 block");
    grid->GetCellProperties(1, 2)->SetBrushColor(0xE0F0FF);
    // Columns 4 to 7, rows 6 to 7.
    grid->MergeCells(4, 6, 4, 2);
    grid->SetCellEx(4, 6, "<b>4 x 2 block</b> with <font color=\"clRed\">red</font> mark-up");
    grid->GetCellProperties(4, 6)->SetBrushColor(clMoneyGreen);

    // Coloured and gradient cells.
    const TColor colours[] = {clRed, clYellow, clLime, clAqua, clSkyBlue, clFuchsia};
    // Row 2, columns 4 to 9, one colour each.
    for (int i = 0; i < 6; ++i) grid->GetCellProperties(4 + i, 2)->SetBrushColor(colours[i]);
    TCellProperties* h = grid->GetCellProperties(4, 3);
    h->SetBrushColor(clWhite);
    h->SetBrushColorTo(clNavy);
    h->SetGradientDirection(GradientHorizontal);
    // Columns 4 to 6 of row 3.
    grid->MergeCells(4, 3, 3, 1);
    grid->SetCellEx(4, 3, "horizontal gradient");
    // No direction is set, so this block keeps the default vertical gradient.
    TCellProperties* v = grid->GetCellProperties(7, 3);
    v->SetBrushColor(clYellow);
    v->SetBrushColorTo(clRed);
    // Columns 7 to 8, rows 3 to 4.
    grid->MergeCells(7, 3, 2, 2);
    grid->SetCellEx(7, 3, "vertical gradient");

    // Mark-up.
    grid->SetCellEx(1, 9, "<b>Bold</b> text");
    grid->SetCellEx(2, 9, "<font color=\"clRed\">Red</font> text");
    grid->SetCellEx(3, 9, "<a href=\"https://example.org\">anchor</a>");
    grid->SetCellEx(4, 9, "<img src=\"idx:0\"> pic");
    grid->SetCellEx(5, 9, "<CONTROL TYPE=\"CHECK\" ID=\"c1\" WIDTH=\"16\" VALUE=\"TRUE\"> check");
    // Columns 6 to 8 of row 9.
    grid->MergeCells(6, 9, 3, 1);
    grid->SetCellEx(6, 9, "<b>Merged</b> <font color=\"clBlue\">mark-up</font> <img src=\"idx:0\">");

    // Placed below the grid, which ends at y 428.
    auto* combo = new TZodComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(csDropDownList);
    for (const char* item : {"Read", "Write", "Read/Write", "Constant"}) combo->Items()->Add(item);
    // Index 2 is "Read/Write".
    combo->SetItemIndex(2);
    combo->SetBounds(120, 440, 160, 24);
    combo->SetLabelCaption("Access:");
    // Its own frame and drop button, painted over the native face.
    combo->SetBorderColor(clNavy);
    combo->SetButtonColor(0xF0D8B8);
    combo->SetButtonColorHot(0xE8C89C);
    combo->SetButtonColorDown(0xD8B080);
    combo->SetButtonBorderColor(clNavy);
    combo->SetButtonTextColor(clNavy);
    combo->SetButtonTextColorDown(clNavy);

    ShowAndActivate(form.get());
    grid->SetSelectionStyle(ssVista);
    // The block from (9, 12) to (10, 13), drawn in the Vista style set just before.
    grid->SetSelection({9, 12, 10, 13});
    ProcessEvents();
    combo->SetFocus();
    combo->SetDroppedDown(true);
    ProcessEvents();
    // Checked before saving so the picture is known to hold the open list.
    EXPECT_TRUE(combo->DroppedDown());
    // The popup list is a separate window, hence the save that takes popups in.
    EXPECT_TRUE(SaveToPngWithPopups(form.get(), std::string(CORVANE_TEST_OUTPUT) + "/grid/base/base_grid_form.png"));
    // Closed before the form is freed at the end of the test.
    combo->SetDroppedDown(false);
    ProcessEvents();
}

}  // namespace
