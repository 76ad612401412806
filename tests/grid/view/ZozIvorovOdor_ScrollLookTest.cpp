// How scrolling looks: the scroll bar of a cell whose text is taller than the cell, the flat and Encarta window
// bars, the Metro controls over the cells, and a background picture that stays where it is while the cells
// scroll. Real messages and clicks; pictures are for a person.
#include "grid/view/CellScrollBar.h"
#include "grid/view/ScrollControl.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TestHarness;

class ScrollLookTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 520, 420);
        Grid = new TVexColumnGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 400);
        Grid->SetColCount(12);
        Grid->SetRowCount(102);
        Grid->SetColor(clWhite);
        for (int r = 1; r < 102; ++r) Grid->SetCells(0, r, std::to_string(r));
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
    template <typename T>
    T* Child()
    {
        for (int i = 0; i < Grid->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<T*>(Grid->Components(i))) return c;
        return nullptr;
    }
    TVexColumnGrid* Grid = nullptr;
};

TEST(CellScrollBarLayout, ThumbRunsTheTrackAndPressesAskForTheirCodes)
{
    // 17 x 100: arrows of 17, a track of 66; a page of 30 out of 200 makes a thumb of 9.
    const TCellScrollBarLayout top = CellScrollBarLayout(17, 100, 0, 200, 30, 0);
    EXPECT_EQ(top.Arrow, 17);
    EXPECT_EQ(top.ThumbHeight, 9);
    EXPECT_EQ(top.ThumbTop, 17);
    const TCellScrollBarLayout end = CellScrollBarLayout(17, 100, 0, 200, 30, 170);
    EXPECT_EQ(end.ThumbTop + end.ThumbHeight, 100 - 17) << "the last position puts the thumb against the arrow";
    EXPECT_EQ(CellScrollBarLayout(17, 100, 0, 200, 30, 999).ThumbTop, end.ThumbTop) << "positions past the end";
    const struct {
        const char* name;
        int y, code;
    } cases[] = {{"up arrow", 3, SB_LINEUP},     {"thumb", 20, SB_THUMBTRACK}, {"below the thumb", 50, SB_PAGEDOWN},
                 {"down arrow", 90, SB_LINEDOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellScrollBarHit(top, 100, c.y), c.code);
    }
    EXPECT_EQ(CellScrollBarHit(end, 100, 30), SB_PAGEUP);
    EXPECT_EQ(CellScrollBarMaxPosition(0, 200, 30), 170);
    EXPECT_EQ(CellScrollBarMaxPosition(0, 20, 30), 0) << "a page larger than the range does not scroll";
}

// A cell of 100 pixels with 400 pixels of text: its bar moves the text 10 pixels a line and 100 a page, never past
// the last page, and tells OnScrollCell.
TEST_F(ScrollLookTest, TheCurrentCellsScrollBarScrollsItsText)
{
    Grid->SetDefaultRowHeight(24);
    Grid->SetColWidths(1, 160);
    Grid->SetRowHeights(2, 100);
    Grid->SetMultilinecells(true);
    std::string text;
    for (int i = 1; i <= 24; ++i) text += "Line " + std::to_string(i) + (i < 24 ? "\r\n" : "");
    Grid->SetCells(1, 2, text);
    Grid->AddScrollBar(1, 2, false);
    Grid->SetScrollProp(1, 2, TScrollProp{100, 400});
    Grid->SetScrollPosition(1, 2, 0);
    std::vector<int> reported;
    Grid->OnScrollCell = [&](TObject*, int ACol, int ARow, int Pos, int Min, int Max) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 2);
        EXPECT_EQ(Min, 0);
        EXPECT_EQ(Max, 400);
        reported.push_back(Pos);
    };
    Show();
    EXPECT_TRUE(Child<TCellScrollBar>() == nullptr || !Child<TCellScrollBar>()->Visible())
        << "no bar while another cell is current";
    Grid->FocusCell(1, 2);
    ProcessEvents();
    TCellScrollBar* bar = Child<TCellScrollBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->Visible());
    const TRect cell = Grid->CellRect(1, 2);
    EXPECT_EQ(bar->BoundsRect(), TRect(cell.Right - GetSystemMetrics(SM_CXVSCROLL), cell.Top, cell.Right, cell.Bottom));
    Picture("scroll_cell_bar_top");

    const struct {
        const char* name;
        int y;
        int position;
    } steps[] = {{"down arrow", bar->Height() - 3, 10},
                 {"page down", bar->Height() - 20, 110},
                 {"page down", bar->Height() - 20, 210},
                 {"page down again, held at the last page", bar->Height() - 20, 300},
                 {"up arrow", 2, 290}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Click(bar, 4, s.y);
        ProcessEvents();
        EXPECT_EQ(Grid->GetScrollPosition(1, 2), s.position);
    }
    EXPECT_EQ(reported, (std::vector<int>{10, 110, 210, 300, 290}));
    Picture("scroll_cell_bar_scrolled");

    Grid->SetTopRow(30);
    ProcessEvents();
    EXPECT_FALSE(bar->Visible()) << "scrolled out of view with its cell";
    Grid->SetTopRow(1);
    ProcessEvents();
    EXPECT_TRUE(bar->Visible());
    Grid->FocusCell(2, 5);
    ProcessEvents();
    EXPECT_FALSE(bar->Visible()) << "the bar leaves with the current cell";
}

// At the end of its bar a cell shows the last page of its text: the last line at the cell's bottom and a full
// cell of lines above it, whether the range was measured from the text or set larger by hand.
TEST_F(ScrollLookTest, AtTheEndOfItsBarACellShowsItsLastPage)
{
    Grid->SetDefaultRowHeight(24);
    Grid->SetColWidths(1, 160);
    Grid->SetRowHeights(2, 100);
    Grid->SetMultilinecells(true);
    std::string text;
    for (int i = 1; i <= 24; ++i) text += "Line " + std::to_string(i) + (i < 24 ? "\r\n" : "");
    Grid->SetCells(1, 2, text);
    Show();
    const int lineHeight = Grid->Canvas()->TextHeight("gh");
    const struct {
        const char* name;
        bool autoRange;
        int range;
    } cases[] = {{"measured range", true, 0}, {"a range larger than the text", false, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->RemoveScrollBar(1, 2);
        Grid->AddScrollBar(1, 2, c.autoRange);
        if (!c.autoRange) Grid->SetScrollProp(1, 2, TScrollProp{100, c.range});
        const TScrollProp prop = Grid->GetScrollProp(1, 2);
        Grid->SetScrollPosition(1, 2, CellScrollBarMaxPosition(0, prop.Range, prop.PageSize));
        ProcessEvents();
        const std::string file = std::string(CORVANE_TEST_OUTPUT) + "/grid/view/scroll_cell_bar_end_" +
                                 (c.autoRange ? "measured" : "by_hand") + ".png";
        ASSERT_TRUE(SaveToPng(Grid, file));
        TPicture shot;
        shot.LoadFromFile(file);
        TBitmap pixels(shot.Width(), shot.Height());
        pixels.Canvas()->Draw(0, 0, shot.Graphic());
        const TRect frame = Grid->FrameInset();
        const TRect cell = Grid->CellRect(1, 2);
        int top = -1, bottom = -1;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left + 2; x < cell.Left + 80; ++x)
                if (GetRValue(ColorToRGB(pixels.Canvas()->Pixels(x + frame.Left, y + frame.Top))) < 80) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        ASSERT_GE(top, 0) << "text in the cell";
        EXPECT_GT(bottom, cell.Bottom - lineHeight) << "the last line ends at the cell's bottom";
        EXPECT_LT(top, cell.Top + lineHeight) << "lines fill the cell from its top";
    }
}

// Flat bars are the window's bars drawn flat, in ScrollColor and ScrollWidth; back to ssNormal they are the
// system's again.
TEST_F(ScrollLookTest, FlatBarsTakeTheScrollColourAndWidth)
{
    Show();
    const int normalWidth = Grid->ClientWidth();
    const TColor trough = 0x00C0FF;
    const auto troughPixels = [&] {
        const TRect frame = Grid->FrameInset();
        const int x = frame.Left + Grid->ClientWidth() + 2;
        int n = 0;
        for (int y = frame.Top + 40; y < frame.Top + Grid->ClientHeight() - 40; ++y)
            n += ColorToRGB(WindowPixelAt(Grid, x, y)) == trough;
        return n;
    };
    for (TScrollType type : {ssFlat, ssEncarta}) {
        SCOPED_TRACE(type == ssFlat ? "flat" : "Encarta");
        Grid->SetScrollColor(trough);
        Grid->SetScrollWidth(10);
        Grid->SetScrollType(type);
        ProcessEvents();
        EXPECT_TRUE(Grid->IsFlatScrollBars());
        EXPECT_EQ(Grid->ClientWidth(), normalWidth + GetSystemMetrics(SM_CXVSCROLL) - 10);
        EXPECT_GT(troughPixels(), 100);
        Picture(type == ssFlat ? "scroll_flat_bars" : "scroll_encarta_bars");
        Grid->SetScrollType(ssNormal);
        ProcessEvents();
        EXPECT_FALSE(Grid->IsFlatScrollBars());
        EXPECT_EQ(Grid->ClientWidth(), normalWidth);
        EXPECT_EQ(troughPixels(), 0);
    }
    // The flat bars still scroll the grid.
    Grid->SetScrollType(ssFlat);
    SendMessage(Grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    ProcessEvents();
    EXPECT_GT(Grid->TopRow(), 1);
}

// The Metro controls lie over the cells and let them show through beside the thumb.
TEST_F(ScrollLookTest, MetroControlsShowTheCellsUnderThem)
{
    const TColor cells = 0xC0FFC0;
    for (int c = 1; c < 12; ++c) Grid->Columns()->Items(c)->SetColor(cells);
    Grid->SetScrollType(ssMetro);
    Show();
    Picture("scroll_metro_transparent");
    TScrollControl* vert = nullptr;
    for (int i = 0; i < Grid->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TScrollControl*>(Grid->Components(i)); c && c->Direction() == sdVertical) vert = c;
    ASSERT_NE(vert, nullptr);
    int pos = 0, size = 0;
    vert->ThumbExtent(pos, size);
    ASSERT_GT(size, 0);
    // Below the thumb, in the middle of a row: the cell's colour, not the grid's.
    const int row = Grid->TopRow() + Grid->VisibleRowCount() - 2;
    const TRect r = Grid->CellRect(Grid->LeftCol() + Grid->VisibleColCount() - 1, row);
    const int y = (r.Top + r.Bottom) / 2;
    ASSERT_GT(y, pos + size);
    EXPECT_EQ(ColorToRGB(PixelAt(Grid, Grid->ClientWidth() - 2, y)), cells);
    EXPECT_EQ(ColorToRGB(PixelAt(Grid, Grid->ClientWidth() - 5, pos + size / 2)), ColorToRGB(vert->Color()));
}

// A picture fixed in the window stays put when the cells scroll: nothing on screen is left stale.
TEST_F(ScrollLookTest, FixedBackgroundPictureStaysWhileTheCellsScroll)
{
    TBitmap picture;
    picture.SetSize(120, 90);
    picture.Canvas()->Brush()->SetColor(0x3080F0);
    picture.Canvas()->FillRect(TRect(0, 0, 120, 90));
    picture.Canvas()->Brush()->SetColor(0x205020);
    picture.Canvas()->FillRect(TRect(30, 20, 90, 70));
    Grid->BackGround()->SetBitmap(&picture);
    Grid->BackGround()->SetLeft(150);
    Grid->BackGround()->SetTop(100);
    Grid->BackGround()->SetDisplay(bdFixed);
    Grid->BackGround()->SetCells(bcNormal);
    Show();
    // What the screen shows now, without painting: inside the picture near its edges, and just outside it, where
    // picture pixels moved by the scroll would stay behind.
    const auto ExpectPictureInPlace = [&] {
        const struct {
            const char* name;
            int x, y;
            TColor color;
        } points[] = {{"centre", 210, 145, 0x205020},       {"bottom left", 155, 185, 0x3080F0},
                      {"top right", 265, 105, 0x3080F0},    {"above", 155, 80, clWhite},
                      {"left of it", 140, 120, clWhite},    {"right of it", 280, 170, clWhite}};
        for (const auto& p : points) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(ColorToRGB(ScreenPixelAt(Grid, p.x, p.y)), ColorToRGB(p.color));
        }
    };
    ExpectPictureInPlace();
    for (WPARAM code : {WPARAM(SB_LINEDOWN), WPARAM(SB_PAGEDOWN), WPARAM(SB_LINEUP)}) {
        SCOPED_TRACE(code);
        SendMessage(Grid->Handle(), WM_VSCROLL, code, 0);
        SendMessage(Grid->Handle(), WM_VSCROLL, SB_ENDSCROLL, 0);
        ProcessEvents();
        ExpectPictureInPlace();
    }
    SendMessage(Grid->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
    ProcessEvents();
    ExpectPictureInPlace();
    Picture("scroll_fixed_background");
}

TEST_F(ScrollLookTest, FocusBorderHookGoesWithTheLastGridThatUsedIt)
{
    Show();
    auto* other = new TVexColumnGrid(Form);
    other->SetParent(Form);
    other->SetBounds(0, 0, 200, 100);
    Grid->ShowFocusBorder(Grid->CellRect(1, 1));
    other->ShowFocusBorder(other->CellRect(1, 1));
    ProcessEvents();
    EXPECT_TRUE(FocusBorderHookInstalled());
    delete other;
    EXPECT_TRUE(FocusBorderHookInstalled()) << "a grid still uses it";
    FocusBorderGrid = Grid;
    delete Grid;
    Grid = nullptr;
    EXPECT_EQ(FocusBorderGrid, nullptr);
    EXPECT_FALSE(FocusBorderHookInstalled());
    // Windows moving afterwards reach no grid.
    Form->SetLeft(Form->Left() + 10);
    ProcessEvents();
}

}  // namespace
