/*
 * Checks three colour panels on one white form: the colour cube's cell grid, hit testing, hover
 * hint and click selection; the spectrum's gradient bitmap, layout, picking pointer and click
 * picking; and the box selector's default palette layout and its selection by colour, keys and
 * mouse. Each test makes its panels through the fixture's Make, which gives them the form as owner
 * and parent. Tests that move or click the mouse show and activate the form first, and the last
 * test sets all three panels side by side and saves a picture of them.
 */
#include "grid/dropdown/ColorPanels.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class ColorPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        // 600 by 300 holds the picture test's three panels side by side: the cube ends at x 182,
        // the spectrum at 190 + 150 = 340 and the boxes at 350 + 165 = 515.
        Form->SetBounds(100, 100, 600, 300);
        Form->SetColor(clWhite);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    // Only the left edge is set, so each panel keeps the size it chooses for itself, which the
    // tests read back.
    template <class T>
    T* Make(int left)
    {
        auto* p = new T(Form);
        p->SetParent(Form);
        p->SetLeft(left);
        return p;
    }
    TForm* Form = nullptr;
};

}  // namespace

// Within a row cells step 12 pixels, as cells 1 and 7 show (55 + 6 × 12 = 127), and rows step 10
// pixels from y 20 down to y 140, which makes the thirteen rows; cell 118 at (109, 130) holds pure
// red.
TEST_F(ColorPanelsTest, CubeCellsLieInThirteenRowsAndSelectByExactColour)
{
    auto* cube = Make<TVexColorCubePanel>(0);
    EXPECT_EQ(cube->Width(), 182);
    EXPECT_EQ(cube->Height(), 160);
    const struct {
        int cell, x, y;
        TColor color;
    } cases[] = {
        {1, 55, 20, RGB(0x00, 0x33, 0x66)}, {7, 127, 20, RGB(0x00, 0x00, 0x66)}, {8, 49, 30, RGB(0x00, 0x66, 0x66)},
        {58, 19, 80, RGB(0x00, 0x33, 0x00)}, {64, 91, 80, clWhite},              {118, 109, 130, clRed},
        {127, 127, 140, RGB(0xA5, 0x00, 0x21)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(cube->Cell(c.cell).X, c.x);
        EXPECT_EQ(cube->Cell(c.cell).Y, c.y);
        EXPECT_EQ(cube->Cell(c.cell).Color, c.color);
    }
    cube->SetSelectedColor(clRed);
    EXPECT_EQ(cube->SelectedIndex(), 118);
    cube->SetSelectedColor(RGB(1, 2, 3));
    EXPECT_EQ(cube->SelectedIndex(), -1);
    EXPECT_EQ(cube->SelectedColor(), RGB(1, 2, 3));
}

TEST_F(ColorPanelsTest, CubeHitsWithinSixPixelsAndTheLowerCellWinsAnOverlap)
{
    auto* cube = Make<TVexColorCubePanel>(0);
    // Cell 1's centre is (55, 20); at x 61 the point is 6 pixels from cell 1 and from cell 2 at
    // 67, and cell 1 is the one reported.
    EXPECT_EQ(cube->CellAtPos(55, 26), 1) << "exactly 6 pixels below the centre";
    EXPECT_EQ(cube->CellAtPos(55, 27), -1);
    EXPECT_EQ(cube->CellAtPos(61, 20), 1) << "half way between cells 1 and 2";
    EXPECT_EQ(cube->CellAtPos(0, 0), -1);
}

TEST_F(ColorPanelsTest, CubeHoverShowsTheRgbHintAndAClickSelects)
{
    auto* cube = Make<TVexColorCubePanel>(0);
    ShowAndActivate(Form);
    int selects = 0;
    cube->OnSelect = [&](TObject*) { ++selects; };
    MouseMove(cube, 55, 20);
    EXPECT_EQ(cube->HotIndex(), 1);
    // The hint lists the hot cell's channels in decimal: cell 1 holds 0x00, 0x33 and 0x66, which
    // print as 0, 51 and 102.
    EXPECT_EQ(cube->Hint(), "Red: 0,  Green: 51,  Blue: 102");
    MouseMove(cube, 0, 0);
    EXPECT_EQ(cube->Hint(), "");
    EXPECT_EQ(cube->HotIndex(), 1) << "off the cells the hot cell stays marked";
    Click(cube, 109, 130);
    EXPECT_EQ(cube->SelectedIndex(), 118);
    EXPECT_EQ(cube->SelectedColor(), clRed);
    EXPECT_EQ(selects, 1);
}

TEST_F(ColorPanelsTest, SpectrumRunsFromWhiteThroughTheHueToBlackAndPicksThePixelClicked)
{
    const TBitmap& b = SpectrumBitmap();
    EXPECT_EQ(b.Width(), 128);
    // Each pixel takes three bytes with blue first, so the lambda reverses them into an RGB value;
    // the 3 × x stride holds only for a 24-bit bitmap.
    const auto at = [&](int x, int y) {
        const unsigned char* p = b.ScanLine(y) + 3 * x;
        return RGB(p[2], p[1], p[0]);
    };
    EXPECT_EQ(at(0, 0), clWhite);
    EXPECT_EQ(at(0, 64), clRed);
    EXPECT_EQ(at(64, 127), clBlack);

    auto* spectrum = Make<TVexColorSpectrumPanel>(0);
    EXPECT_EQ(spectrum->Width(), 150);
    EXPECT_EQ(spectrum->Height(), 174);
    // The 128-pixel square image sits 11 pixels in from the left and 10 from the top, with the
    // selected and hot swatches side by side 8 pixels below it.
    EXPECT_EQ(spectrum->SpectrumImage()->BoundsRect(), TRect(11, 10, 139, 138));
    EXPECT_EQ(spectrum->SelectedRect(), TRect(10, 146, 73, 166));
    EXPECT_EQ(spectrum->HotRect(), TRect(77, 146, 140, 166));
    EXPECT_EQ(spectrum->HotColor(), clNone);
    ShowAndActivate(Form);
    int selects = 0;
    spectrum->OnSelect = [&](TObject*) { ++selects; };
    Click(spectrum, 11 + 0, 10 + 64);
    EXPECT_EQ(spectrum->SelectedColor(), clRed) << "a click before any move picks the pixel under it, not clNone";
    EXPECT_EQ(selects, 1);
}

TEST_F(ColorPanelsTest, TheSpectrumShowsTheRegisteredPickingPointer)
{
    auto* spectrum = Make<TVexColorSpectrumPanel>(0);
    ShowAndActivate(Form);
    const HCURSOR pointer = Screen->Cursors(crSpectrumPointer);
    EXPECT_NE(pointer, crSpectrumPointer) << "cursor 54 is the program's own pointer";
    MouseMove(spectrum, 11 + 40, 10 + 40);
    EXPECT_EQ(GetCursor(), pointer);
    const TBitmap& b = SpectrumPointerBitmap();
    // The pointer bitmap has four bytes per pixel and the fourth is alpha, so 255 marks an opaque
    // pixel and 0 a transparent one.
    const auto alpha = [&](int x, int y) { return b.ScanLine(y)[x * 4 + 3]; };
    EXPECT_EQ(alpha(1, 30), 255) << "the hot spot is on the pointer's tip";
    EXPECT_EQ(alpha(30, 30), 0);
}

TEST_F(ColorPanelsTest, DefaultPaletteLaysOutSixRowsWithAGapUnderTheFirst)
{
    auto* boxes = Make<TCustomColorSelector>(0);
    boxes->AddDefaultColorBoxes();
    ASSERT_EQ(boxes->Items()->Count(), 60);
    // Width is a margin of 4, ten 12-pixel boxes with nine 4-pixel gaps between them, a margin of
    // 4 and one pixel more: 165.
    EXPECT_EQ(boxes->Width(), 4 + 10 * 12 + 9 * 4 + 4 + 1);
    EXPECT_EQ(boxes->GetItemRect(0), TRect(4, 4, 16, 16));
    EXPECT_EQ(boxes->GetItemRect(11), TRect(20, 20, 32, 32)) << "a 4-pixel gap under the stand-alone row";
    EXPECT_EQ(boxes->GetItemRect(21).Top, 32) << "shades follow without a gap";
    // Height is the top margin 4, the stand-alone row 12, its gap 4, five touching shade rows of
    // 12 and the bottom margin 4: 84.
    EXPECT_EQ(boxes->Height(), 80 + 4);
    boxes->SetColumns(5);
    EXPECT_EQ(boxes->GetItemRect(59).Top, 4 + 11 * 12 + 2 * 4) << "twelve rows at once, a gap under each stand-alone row";
}

TEST_F(ColorPanelsTest, BoxSelectionByColourByMouseAndByKeys)
{
    auto* boxes = Make<TCustomColorSelector>(0);
    boxes->AddDefaultColorBoxes();
    std::vector<int> selects;
    boxes->OnItemSelect = [&](TObject*) { selects.push_back(boxes->ItemIndex()); };
    boxes->SetSelectedColor(RGB(0x7F, 0x7F, 0x7F));
    EXPECT_EQ(boxes->ItemIndex(), 11) << "the first box of that colour";
    boxes->SetSelectedColor(RGB(1, 2, 3));
    EXPECT_EQ(boxes->ItemIndex(), -1);
    EXPECT_EQ(selects, (std::vector<int>{11})) << "no event for a colour no box has";

    // With the popup open Up and Down move by a whole row of ten and stop at the edges, while
    // closed Down steps one box; Home goes to 0, Page Down to the last box 59, and Down from no
    // selection starts at 0.
    const struct {
        const char* name;
        uint16_t key;
        bool editor, dropped;
        int from, expected;
    } keys[] = {
        {"down open moves a row", VK_DOWN, true, true, 3, 13},  {"up open moves a row", VK_UP, true, true, 13, 3},
        {"up open stays inside", VK_UP, true, true, 3, 3},      {"down closed steps one", VK_DOWN, true, false, 3, 4},
        {"right closed with editor does nothing", VK_RIGHT, true, false, 3, 3},
        {"right open steps", VK_RIGHT, true, true, 3, 4},     {"home", VK_HOME, false, true, 30, 0},
        {"page down", VK_NEXT, false, true, 3, 59},           {"down open from none", VK_DOWN, false, true, -1, 0},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        boxes->SetItemIndex(k.from);
        boxes->HandleKey(k.key, k.editor, k.dropped);
        EXPECT_EQ(boxes->ItemIndex(), k.expected);
    }

    ShowAndActivate(Form);
    boxes->Items()->Items(5)->SetEnabled(false);
    boxes->SetItemIndex(-1);
    const TRect r = boxes->GetItemRect(5);
    Click(boxes, r.Left + 3, r.Top + 3);
    EXPECT_EQ(boxes->ItemIndex(), -1) << "a disabled box is not selected";
    EXPECT_EQ(boxes->ItemHot(), -1) << "nor hot";
    const TRect r6 = boxes->GetItemRect(6);
    MouseMove(boxes, r6.Left + 3, r6.Top + 3);
    EXPECT_EQ(boxes->ItemHot(), 6);
}

TEST_F(ColorPanelsTest, PictureOfTheThreePanels)
{
    auto* cube = Make<TVexColorCubePanel>(0);
    auto* spectrum = Make<TVexColorSpectrumPanel>(190);
    auto* boxes = Make<TCustomColorSelector>(350);
    boxes->AddDefaultColorBoxes();
    ShowAndActivate(Form);
    // Each panel is given a visible state before the shot: red selected and cell 1 hot in the
    // cube, a hot colour in the spectrum, box 3 selected and box 24 hot.
    cube->SetSelectedColor(clRed);
    MouseMove(cube, 55, 20);
    MouseMove(spectrum, 11 + 40, 10 + 40);
    boxes->SetItemIndex(3);
    MouseMove(boxes, boxes->GetItemRect(24).Left + 2, boxes->GetItemRect(24).Top + 2);
    ProcessEvents();
    EXPECT_TRUE(SaveToPng(Form, std::string(CORVANE_TEST_OUTPUT) + "/dropdown/colour-panels.png"));
}
