// The painter's less common cells and marks: image-list images, objects that draw themselves, turned text, the
// cell checker's underline, the tones look of cell buttons, and the colours a printed cell takes. Pictures are for
// a person; chosen pixels are checked.
#include "grid/view/VexColumnGrid.h"
#include "platform/graphics/ImgList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/ui/WindowShot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TestHarness;

// The tests count screen pixels of exactly these colours, so the count of one of them inside a
// cell tells which image or swatch was painted there.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Purple = 0x800080;

// An object that paints its rectangle in one colour and says where and when it was asked to.
class TSwatch : public TPersistent, public IGridCellGraphic {
public:
    // The log is only pointed to, not owned; in the test it is declared before the swatches, so it
    // outlives them.
    TSwatch(TColor color, bool first, std::vector<std::string>* log) : FColor(color), FFirst(first), FLog(log) {}
    // The reported size is the same 20 by 10 that Draw fills, which is why the expectations below
    // work with 20 * 10 pixels.
    int CellWidth() const override { return 20; }
    int CellHeight() const override { return 10; }
    // True asks for the swatch before the text, so the text lands on top of it; false paints it
    // over the text.
    bool PaintBeforeText() const override { return FFirst; }
    void Draw(TCanvas* Canvas, const TRect& R, int ACol, int ARow, bool Selected) override
    {
        Canvas->Brush()->SetColor(FColor);
        // Only a 20 by 10 block at the top left of R is filled, not all of R, so an uncovered
        // swatch is exactly 200 pixels.
        Canvas->FillRect(TRect(R.Left, R.Top, R.Left + 20, R.Top + 10));
        // Keeps the rectangle the grid handed over, so the test can compare it with the cell's own
        // rectangle.
        LastRect = R;
        FLog->push_back("swatch " + std::to_string(ACol) + "," + std::to_string(ARow));
    }
    TRect LastRect;

private:
    TColor FColor;
    bool FFirst;
    std::vector<std::string>* FLog;
};

// ShotWindow is pointed at the grid in SetUp, and each test calls Shot() after the paint and
// before it counts or measures pixels.
class DrawTest : public UiTest, protected TWindowShot {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 560, 380);
        Grid = new TVexColumnGrid(Form);
        ShotWindow = Grid;
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 540, 360);
        Grid->SetColCount(4);
        Grid->SetRowCount(10);
        Grid->SetColor(clWhite);
        // Rows of 30 hold one 16-pixel image; row 3 is raised to 56 where two images stand one
        // above the other.
        Grid->SetDefaultRowHeight(30);
        // Data columns are 150 wide; the checker test uses that width to find the right edge of a
        // right-aligned cell.
        Grid->SetColWidths(1, 150);
        Grid->SetColWidths(2, 150);
        Grid->SetColWidths(3, 150);
        Images = new TImageList(Form);
        // Three solid 16 by 16 images go in as indexes 0, 1 and 2, so a data value of 3 lies past
        // the list.
        for (TColor c : {Red, Green, Blue}) {
            TBitmap b;
            b.SetSize(16, 16);
            b.Canvas()->Brush()->SetColor(c);
            b.Canvas()->FillRect(TRect(0, 0, 16, 16));
            Images->Add(&b, nullptr);
        }
        Grid->SetGridImages(Images);
    }
    void Show()
    {
        // Events are processed after showing so the grid has painted before Shot reads the screen.
        ShowAndActivate(Form);
        ProcessEvents();
    }
    void Picture(const std::string& name)
    {
        // Pictures go to a grid/view folder under the test output directory, created first if it
        // is missing.
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPng(Form, folder + "/" + name + ".png"));
    }
    TVexColumnGrid* Grid = nullptr;
    TImageList* Images = nullptr;
};

TEST_F(DrawTest, ImageListCellsDrawTheirImagesAndADataImagePastTheListDrawsNothing)
{
    // The image sits before the text, so the cell's black text pixels checked at the end come
    // after it.
    Grid->AddImageIdx(1, 1, 0, haBeforeText, vaTop);
    Grid->SetCells(1, 1, "red image");
    // The third argument is 0 here and 1 for row 3; the cases below expect side by side here and
    // one above the other there.
    Grid->AddMultiImage(1, 2, 0, haLeft, vaTop);
    Grid->GetCellImages(1, 2)->Add(1);
    Grid->GetCellImages(1, 2)->Add(2);
    Grid->GetCellImages(1, 2)->Add(0);
    Grid->AddMultiImage(1, 3, 1, haLeft, vaTop);
    Grid->SetRowHeights(3, 56);
    Grid->GetCellImages(1, 3)->Add(2);
    Grid->GetCellImages(1, 3)->Add(1);
    // A data image takes the cell's text as the index: "1" gives the green image, "3" finds none.
    Grid->AddDataImage(2, 1, 0, haLeft, vaTop);
    Grid->SetCells(2, 1, "1");
    Grid->AddDataImage(2, 2, 0, haLeft, vaTop);
    Grid->SetCells(2, 2, "3");  // past the three images
    // The focus goes to a cell no check looks at, so the focus look changes none of the counted
    // pixels.
    Grid->FocusCell(3, 5);
    Show();
    Picture("draw_image_cells");
    Shot();

    const struct {
        const char* name;
        int col, row;
        TColor color;
        int pixels;
    } cases[] = {
        {"image index 0", 1, 1, Red, 16 * 16},
        {"three side by side: one of each", 1, 2, Green, 16 * 16},
        {"three side by side, the blue one", 1, 2, Blue, 16 * 16},
        {"two one above the other", 1, 3, Blue, 16 * 16},
        {"data image of the cell's number 1", 2, 1, Green, 16 * 16},
        {"data image past the list", 2, 2, Red, 0},
        {"data image past the list", 2, 2, Green, 0},
        {"data image past the list", 2, 2, Blue, 0},
    };
    // 16 * 16 means one whole image of that colour in the cell, 0 means none at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Count(Grid->CellRect(c.col, c.row), c.color), c.pixels);
    }
    // Side by side: the second image starts one image width right of the first.
    const TRect row2 = Grid->CellRect(1, 2);
    // The green first image lies at 0..16, inside the window 0..20; the blue second one at 16..32,
    // inside 16..36.
    EXPECT_EQ(Count(TRect(row2.Left, row2.Top, row2.Left + 20, row2.Bottom), Green), 16 * 16);
    EXPECT_EQ(Count(TRect(row2.Left + 16, row2.Top, row2.Left + 36, row2.Bottom), Blue), 16 * 16);
    // The text of an image-list cell comes after the image.
    EXPECT_GT(Count(Grid->CellRect(1, 1), clBlack), 20);
}

TEST_F(DrawTest, ObjectsDrawThemselvesBeforeOrAfterTheText)
{
    std::vector<std::string> log;
    TSwatch before(Purple, true, &log), after(Green, false, &log);
    Grid->AddInterfacedCell(1, 1, &before);
    Grid->SetCells(1, 1, "WWWWWWWW");
    Grid->AddInterfacedCell(2, 1, &after);
    Grid->SetCells(2, 1, "WWWWWWWW");
    Grid->FocusCell(3, 5);
    Show();
    Picture("draw_interfaced_cells");
    ASSERT_FALSE(log.empty());
    Shot();
    const TRect cell = Grid->CellRect(1, 1);
    // The rectangle given to Draw must reach both sides of the cell within one pixel.
    EXPECT_TRUE(before.LastRect.Left <= cell.Left + 1 && before.LastRect.Right >= cell.Right - 1) << before.LastRect;
    // Drawn first, the text lies over the swatch; drawn last, the swatch covers the text.
    EXPECT_LT(Count(Grid->CellRect(1, 1), Purple), 20 * 10);
    EXPECT_GT(Count(Grid->CellRect(1, 1), Purple), 20 * 10 / 2);
    // Painted after the text, the green swatch keeps all 200 pixels.
    EXPECT_EQ(Count(Grid->CellRect(2, 1), Green), 20 * 10);
    // The grid was given the addresses of the stack swatches, so they are removed before the test
    // ends.
    Grid->RemoveInterfacedCell(1, 1);
    Grid->RemoveInterfacedCell(2, 1);
}

TEST_F(DrawTest, TurnedTextStandsUpInItsCell)
{
    Grid->SetRowHeights(1, 120);
    Grid->AddRotated(1, 1, 90, "Turned text");
    Grid->SetCells(2, 1, "Upright text");
    Grid->FocusCell(3, 5);
    Show();
    Picture("draw_rotated_text");
    Shot();
    // Upright text is wider than tall; turned by 90 degrees its pixels run up the cell, inside it.
    TRect cell = Grid->CellRect(1, 1), other = Grid->CellRect(2, 1);
    // Shrinking by one pixel keeps the cell's edge lines out of the black extent.
    InflateRect(cell, -1, -1);
    InflateRect(other, -1, -1);
    const TRect turned = Extent(cell, clBlack), upright = Extent(other, clBlack);
    ASSERT_GT(turned.Height(), 0);
    // Turned text must be more than twice as tall as wide; upright text the other way round.
    EXPECT_GT(turned.Height(), turned.Width() * 2);
    EXPECT_GT(upright.Width(), upright.Height() * 2);
    EXPECT_NEAR(turned.Height(), upright.Width(), 6) << "the same length of text, standing";
    EXPECT_LT(turned.Top, cell.Top + 6) << "top aligned: the end of the text at the top";
}

// The zig-zag lies under the characters the checker marked, wherever the alignment put the text.
TEST_F(DrawTest, CheckerMarksUnderlineTheMarkedCharactersWhereTheTextLies)
{
    Grid->SetCells(1, 1, "good BAD good");
    // Position 5 length 3 covers "BAD": "good " is five characters, so the mark starts right after
    // it.
    Grid->AddMarker(1, 1, 5, 3);
    Grid->SetCells(2, 1, "good BAD");
    Grid->AddMarker(2, 1, 5, 3);
    // The marks give the cell properties of its own, whose alignment wins over the column's.
    Grid->GetCellProperties(2, 1)->SetAlignment(taRightJustify);
    Grid->SetCells(3, 1, "no marks");
    Grid->FocusCell(3, 5);
    Show();
    Picture("draw_error_underline");
    Shot();
    const auto redSpan = [&](int col) {
        const TRect r = Grid->CellRect(col, 1);
        const TRect e = Extent(r, Red);
        return std::pair{e.Left - r.Left, e.Right - r.Left};
    };
    // The canvas takes the grid's font so TextWidth measures the text as it was painted.
    Grid->Canvas()->Font()->Assign(Grid->Font());
    const int good = Grid->Canvas()->TextWidth("good "), bad = Grid->Canvas()->TextWidth("BAD");
    const auto [l1, r1] = redSpan(1);
    EXPECT_NEAR(l1, 2 + good, 4) << "left aligned: after 'good '";
    EXPECT_NEAR(r1 - l1, bad, 8);
    const auto [l2, r2] = redSpan(2);
    // In a 150-wide right-aligned cell the red must start near the right edge, past 150 - 2 - bad
    // - 12, and end inside the cell.
    EXPECT_GT(l2, 150 - 2 - bad - 12) << "right aligned: under the text at the right edge, not at the left";
    EXPECT_LT(r2, 150);
    const auto [l3, r3] = redSpan(3);
    // With no red pixels the extent is empty, its left not below its right.
    EXPECT_GE(l3, r3) << "a cell without marks has no red";
}

TEST_F(DrawTest, ButtonsOfAFlatGridTakeTheTones)
{
    Grid->AddButton(1, 1, 80, 22, "Tones", haLeft, vaCenter);
    TColorTones tones;
    tones.Background.BrushColor = 0x40C0F0;
    tones.Background.BorderColor = 0x206080;
    tones.Background.TextColor = 0x7F0000;
    Grid->SetTones(tones);
    Grid->FocusCell(3, 5);
    Show();
    Shot();
    // Before SetFlat the tone's brush colour must not appear at all.
    EXPECT_EQ(Count(Grid->CellRect(1, 1), 0x40C0F0), 0) << "a grid that is not flat keeps its button look";
    Grid->SetFlat(true);
    ProcessEvents();
    Picture("draw_tones_button");
    Shot();
    EXPECT_GT(Count(Grid->CellRect(1, 1), 0x40C0F0), 60 * 12);
    EXPECT_GT(Count(Grid->CellRect(1, 1), 0x7F0000), 10) << "the caption in the background tone's text colour";
}

// Paper asks the print colour hook, the screen the cell colour hook; neither sees the other's question.
TEST(PrintLook, PrintedCellsTakeThePrintColoursAndScreenCellsTheirOwn)
{
    EnsureApplication();
    // The grid has no parent and is never shown; GetVisualProperties is called directly for cell
    // (1, 1).
    TVexColumnGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    int screenAsks = 0, printAsks = 0;
    grid.OnGetCellColor = [&](TObject*, int, int, TGridDrawState, TBrush* brush, TFont*) {
        ++screenAsks;
        brush->SetColor(Red);
    };
    grid.OnGetCellPrintColor = [&](TObject*, int, int, TGridDrawState, TBrush* brush, TFont* font) {
        ++printAsks;
        brush->SetColor(Green);
        font->SetColor(Blue);
    };
    const auto look = [&](bool print) {
        TBrush brush;
        TFont font;
        TGridDrawState state = 0;
        TColor to, mirror, mirrorTo;
        TAlignment ha;
        TVAlignment va;
        bool ww = false;
        TCellGradientDirection gd;
        grid.GetVisualProperties(1, 1, state, print, false, true, &brush, to, mirror, mirrorTo, &font, ha, va, ww, gd);
        return std::pair{brush.Color(), font.Color()};
    };
    // The print look comes only from the print hook, and the screen hook is not asked.
    EXPECT_EQ(look(true), (std::pair{Green, Blue}));
    EXPECT_EQ(screenAsks, 0);
    EXPECT_EQ(look(false).first, Red);
    // The screen call leaves the print count at the single call from before.
    EXPECT_EQ(printAsks, 1);
}

TEST(SelectionColours, MixedWithTheCellsOwnColourOnlyWhenTheMixerIsOn)
{
    const struct {
        const char* name;
        TColor selection, cell;
        bool mixer;
        int factor;
        TColor result;
    } cases[] = {
        {"mixer off", 0xFF0000, 0x0000FF, false, 50, 0xFF0000},
        {"half and half", 0xFF0000, 0x0000FF, true, 50, 0x800080},
        {"all selection", 0xFF0000, 0x0000FF, true, 100, 0xFF0000},
        {"nothing of the selection", 0xFF0000, 0x0000FF, true, 0, 0x0000FF},
        {"no cell colour", 0xFF0000, clNone, true, 50, 0xFF0000},
        {"no selection colour", clNone, 0x0000FF, true, 50, 0x0000FF},
    };
    // With the mixer off, or either colour clNone, the result is the other colour unchanged;
    // factor 50 gives the half-and-half value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TZozIvorovOdor::MixSelectionColor(c.selection, c.cell, c.mixer, c.factor), c.result);
    }
}

}  // namespace
