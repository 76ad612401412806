// The grid's own scroll bars and scrolling aids on a form, with real messages: proportional thumbs, the position
// hint while a thumb is dragged, middle-button panning, scrolling while something is dragged near an edge, the
// thin Metro scroll controls, and columns that follow the grid's width.
#include "grid/view/ScrollControl.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TestHarness;

class TScrollGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    using TZozIvorovOdor::DragScrollTimerID;
    using TZozIvorovOdor::FScrollHintShow;
    using TZozIvorovOdor::FScrollHintText;
    using TZozIvorovOdor::PanTimerID;
    using TZozIvorovOdor::DoMouseWheelDown;
    using TZozIvorovOdor::DoMouseWheelUp;
};

class GridScrollBarsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 520, 420);
        Grid = new TScrollGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 500, 400);
        Grid->SetColCount(12);
        Grid->SetRowCount(102);
        Grid->SetColor(clWhite);
        for (int r = 1; r < 102; ++r) Grid->SetCells(0, r, std::to_string(r));
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    void Send(uint32_t msg, WPARAM w = 0, LPARAM l = 0)
    {
        SendMessage(Grid->Handle(), msg, w, l);
        ProcessEvents();
    }
    static WPARAM Thumb(int code, int pos) { return static_cast<WPARAM>((pos << 16) | code); }
    static LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }
    TScrollGrid* Grid = nullptr;
};

// The thumb's page is its share of the rows, and its positions still run 0..127 from top to bottom.
TEST_F(GridScrollBarsTest, ProportionalThumbShowsTheVisibleShare)
{
    Grid->SetScrollProportional(true);
    TScrollInfo info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, info));
    EXPECT_GT(info.nMax, 127);
    EXPECT_EQ(static_cast<int>(info.nPage), info.nMax - 126) << "the last position stays 127";
    EXPECT_EQ(info.nPos, 0);
    // About a fifth of the rows show: the page is about a fifth of the range.
    const double share = static_cast<double>(Grid->VisibleRowCount()) / (Grid->RowCount() - 1);
    EXPECT_NEAR(static_cast<double>(info.nPage) / (info.nMax + 1), share, 0.05);

    Send(WM_VSCROLL, SB_BOTTOM);
    info.fMask = SIF_ALL;
    GetScrollInfo(Grid->Handle(), SB_VERT, info);
    EXPECT_EQ(Grid->TopRow(), Grid->RowCount() - Grid->VisibleRowCount());
    EXPECT_GE(info.nPos, 126);

    Grid->SetScrollProportional(false);
    info.fMask = SIF_ALL;
    GetScrollInfo(Grid->Handle(), SB_VERT, info);
    EXPECT_EQ(info.nPage, 0u);
    EXPECT_EQ(info.nMax, 127);
}

// Dragging the thumb shows the row it stands for, "Row : 1" at the top and the last top row at the bottom; the
// handler may word it; the end of the drag takes the hint away.
TEST_F(GridScrollBarsTest, ScrollHintNamesTheRowOfTheThumb)
{
    Grid->SetScrollHints(shVertical);
    std::vector<int> asked;
    Grid->OnScrollHint = [&](TObject*, int index, std::string& hint) {
        asked.push_back(index);
        if (index > 50) hint = "Down at " + std::to_string(index);
    };
    const int lastTop = Grid->RowCount() - Grid->VisibleRowCount();
    Send(WM_VSCROLL, Thumb(SB_THUMBTRACK, 0));
    EXPECT_TRUE(Grid->FScrollHintShow);
    Send(WM_VSCROLL, Thumb(SB_THUMBTRACK, 127));
    ASSERT_EQ(asked, (std::vector<int>{1, lastTop}));
    EXPECT_EQ(Grid->FScrollHintText, "Down at " + std::to_string(lastTop));
    Send(WM_VSCROLL, Thumb(SB_ENDSCROLL, 0));
    EXPECT_FALSE(Grid->FScrollHintShow);

    asked.clear();
    Send(WM_HSCROLL, Thumb(SB_THUMBTRACK, 60));
    EXPECT_TRUE(asked.empty()) << "only the vertical bar has hints";
}

// The middle button anchors panning; the captured mouse below the anchor scrolls down a row per tick, never
// sideways with vertical panning, and within 5 pixels nothing moves. Any button ends it.
TEST_F(GridScrollBarsTest, MiddleButtonPansVerticallyUntilTheNextPress)
{
    Grid->MouseActions()->SetWheelAction(waScroll);
    Send(WM_MBUTTONDOWN, 0, At(200, 200));
    ASSERT_TRUE(Grid->Panning());
    // The test sends the ticks itself; the real timer would add steps whenever the machine is slow.
    KillTimer(Grid->Handle(), TScrollGrid::PanTimerID);
    const int top = Grid->TopRow(), left = Grid->LeftCol();
    Send(WM_MOUSEMOVE, 0, At(204, 204));
    Send(WM_TIMER, TScrollGrid::PanTimerID);
    EXPECT_EQ(Grid->TopRow(), top) << "within 5 pixels of the anchor";
    Send(WM_MOUSEMOVE, 0, At(260, 260));
    Send(WM_TIMER, TScrollGrid::PanTimerID);
    Send(WM_TIMER, TScrollGrid::PanTimerID);
    EXPECT_EQ(Grid->TopRow(), top + 2);
    EXPECT_EQ(Grid->LeftCol(), left) << "vertical panning never moves the columns";
    EXPECT_EQ(Grid->Cursor(), crSizeNS);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(260, 260));
    Send(WM_LBUTTONUP, 0, At(260, 260));
    EXPECT_FALSE(Grid->Panning());
    Send(WM_TIMER, TScrollGrid::PanTimerID);
    EXPECT_EQ(Grid->TopRow(), top + 2) << "no steps after the end";
    EXPECT_NE(Grid->Cursor(), crSizeNS);
}

// A drag resting in the bottom band scrolls a row per tick; the handler may refuse; leaving stops it.
TEST_F(GridScrollBarsTest, DragNearAnEdgeScrollsUntilItLeaves)
{
    Grid->DragScrollOptions()->SetActive(true);
    // The test sends the ticks itself: real ones must not come between them on a slow machine.
    Grid->DragScrollOptions()->Delays()->SetInitialDelay(600000);
    Grid->DragScrollOptions()->Delays()->SetRepeatDelay(600000);
    bool refuse = false;
    std::vector<TDragScrollDirection> asked;
    Grid->OnDragScroll = [&](TObject*, int, int, TDragScrollDirection& dir, bool& can) {
        asked.push_back(dir);
        can = !refuse;
    };
    const int top = Grid->TopRow();
    Grid->DragScrollOver(200, Grid->Height() - 10, gdsDragMove);
    Send(WM_TIMER, TScrollGrid::DragScrollTimerID);
    Send(WM_TIMER, TScrollGrid::DragScrollTimerID);
    EXPECT_EQ(Grid->TopRow(), top + 2);
    EXPECT_EQ(asked, (std::vector<TDragScrollDirection>{dsdDown, dsdDown}));
    refuse = true;
    Send(WM_TIMER, TScrollGrid::DragScrollTimerID);
    EXPECT_EQ(Grid->TopRow(), top + 2) << "refused";

    refuse = false;
    Grid->DragScrollOver(200, 200, gdsDragMove);  // the middle: no band
    Send(WM_TIMER, TScrollGrid::DragScrollTimerID);
    Grid->DragScrollOver(200, Grid->Height() - 10, gdsDragLeave);
    Send(WM_TIMER, TScrollGrid::DragScrollTimerID);
    EXPECT_EQ(Grid->TopRow(), top + 2) << "outside the bands and after leaving nothing scrolls";

    Grid->DragScrollOptions()->SetActive(false);
    Grid->DragScrollOver(200, Grid->Height() - 10, gdsDragMove);
    Send(WM_TIMER, TScrollGrid::DragScrollTimerID);
    EXPECT_EQ(Grid->TopRow(), top + 2) << "inactive";
}

// The Metro type swaps the window's bars for two thin controls; their thumbs follow the grid and a press after
// the thumb pages down.
TEST_F(GridScrollBarsTest, MetroScrollControlsReplaceTheWindowBars)
{
    Grid->SetFixedRightCols(2);
    Grid->SetColWidths(10, 50);
    Grid->SetColWidths(11, 50);
    Grid->SetScrollType(ssMetro);
    ProcessEvents();
    std::vector<TScrollControl*> controls;
    for (int i = 0; i < Grid->ControlCount(); ++i)
        if (auto* c = dynamic_cast<TScrollControl*>(Grid->Controls(i))) controls.push_back(c);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(Grid->ScrollBars(), ssNone);
    TScrollControl* vert = controls[0]->Direction() == sdVertical ? controls[0] : controls[1];
    TScrollControl* horz = vert == controls[0] ? controls[1] : controls[0];
    int pos = 0, size = 0;
    vert->ThumbExtent(pos, size);
    EXPECT_EQ(pos, Grid->RowHeights(0)) << "the thumb starts below the fixed row";
    EXPECT_GE(size, 20);
    // The horizontal track leaves out the fixed column and the two fixed right columns.
    int hpos = 0, hsize = 0;
    horz->ThumbExtent(hpos, hsize);
    EXPECT_EQ(hpos, Grid->ColWidths(0));

    const int top = Grid->TopRow();
    MouseDown(vert, mbLeft, 2, pos + size + 20);
    MouseUp(vert, mbLeft, 2, pos + size + 20);
    ProcessEvents();
    EXPECT_EQ(Grid->TopRow(), top + Grid->VisibleRowCount());
    ProcessEvents();
    EXPECT_TRUE(vert->Visible() && vert->Width() == 6 && vert->Left() == Grid->ClientWidth() - 6);
    vert->ThumbExtent(pos, size);
    EXPECT_EQ(PixelAt(vert, 1, pos + size / 2), vert->Color()) << "the thumb is painted";
    EXPECT_TRUE(SaveToPng(Form, std::string(CORVANE_TEST_OUTPUT) + "/grid/view/metro_scroll.png"));

    Grid->SetScrollType(ssNormal);
    EXPECT_EQ(Grid->ScrollBars(), ssBoth);
    int left = 0;
    for (int i = 0; i < Grid->ControlCount(); ++i) left += dynamic_cast<TScrollControl*>(Grid->Controls(i)) != nullptr;
    EXPECT_EQ(left, 0);
}

// With SynchWithGrid the columns scale with the grid's width from the widths taken once, so sizing back and forth
// adds no rounding.
TEST_F(GridScrollBarsTest, ColumnsFollowTheGridsWidth)
{
    // Few rows: no vertical bar narrows the client area the widths scale with.
    Grid->SetRowCount(3);
    Grid->SetColCount(3);
    for (int c = 0; c < 3; ++c) Grid->SetColWidths(c, 100);
    Grid->ColumnSize()->SetSynchWithGrid(true);
    Grid->InitOrigColSizes();
    Grid->SetWidth(Grid->Width() * 3 / 2);
    ProcessEvents();
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(Grid->ColWidths(c), 150, 1) << c;
    Grid->SetWidth(Grid->Width() * 2 / 3 + 7);
    Grid->SetWidth(Grid->Width() - 7);
    ProcessEvents();
    // The scale counts the client width and 2 of the sunken edge's 4 pixels against the window width taken.
    const int back = static_cast<int>(100 * (Grid->ClientWidth() + 2.0) / Grid->Width());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Grid->ColWidths(c), back) << c;

    Grid->ColumnSize()->SetSynchNormalCellsOnly(true);
    Grid->SetWidth(Grid->Width() * 2);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(0), back) << "the fixed column keeps its width";
    EXPECT_NEAR(Grid->ColWidths(1), 200, 1);
}

// Without fixed columns a thumb dragged to or past the current column closes its editor, which would otherwise
// stand over a cell scrolled away under it.
TEST_F(GridScrollBarsTest, AThumbDraggedPastTheEditedColumnClosesTheEditor)
{
    Grid->SetFixedCols(0);
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->FocusCell(2, 3);
    Grid->ShowInplaceEdit();
    ProcessEvents();
    ASSERT_TRUE(Grid->EditorMode());
    Send(WM_HSCROLL, Thumb(SB_THUMBTRACK, 0));
    EXPECT_TRUE(Grid->EditorMode()) << "the thumb still stands left of the column";
    Send(WM_HSCROLL, Thumb(SB_THUMBTRACK, 127));
    EXPECT_FALSE(Grid->EditorMode());
}

}  // namespace

TEST_F(GridScrollBarsTest, TheWheelTellsItsHandlersOfEachStep)
{
    std::vector<std::string> told;
    Grid->OnMouseWheelDown = [&told](TObject*, TShiftState, TPoint, bool&) { told.push_back("down"); };
    Grid->OnMouseWheelUp = [&told](TObject*, TShiftState, TPoint, bool&) { told.push_back("up"); };
    const auto wheel = [this](int delta) { Send(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16, At(60, 60)); };
    Grid->SetRow(5);
    wheel(-120);
    EXPECT_EQ(Grid->Row(), 8) << "three rows, the desktop's notch";
    EXPECT_TRUE(told.empty()) << "without a step of the grid's own nobody is told";
    Grid->MouseActions()->SetWheelIncrement(2);
    wheel(-120);
    wheel(120);
    EXPECT_EQ(Grid->Row(), 8);
    EXPECT_EQ(told, (std::vector<std::string>{"down", "up"}));
}

// With whole rows selected and KeepHorizScroll, a press, wheel notches and the wheel's overrides move the row and
// leave the columns scrolled as the user left them.
TEST_F(GridScrollBarsTest, ARowSelectGridKeepsItsColumnsScrolledUnderThePressAndTheWheel)
{
    Grid->SetOptions(Grid->Options() | goRowSelect);
    Grid->Navigation()->SetKeepHorizScroll(true);
    Grid->MouseActions()->SetWheelAction(waMoveSelection);
    Grid->MouseActions()->SetWheelIncrement(1);
    Grid->SetLeftCol(5);
    ProcessEvents();
    const TRect r = Grid->CellRect(7, 4);
    const TPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Click(Grid, p.X, p.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->LeftCol(), 5) << "after the press";
    for (int i = 0; i < 3; ++i) Wheel(Grid, p.X, p.Y, -120);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 7);
    EXPECT_EQ(Grid->LeftCol(), 5) << "after three notches";
    EXPECT_TRUE(Grid->DoMouseWheelDown(0, p));
    EXPECT_EQ(Grid->Row(), 8);
    EXPECT_EQ(Grid->LeftCol(), 5) << "after the override's step down";
    EXPECT_TRUE(Grid->DoMouseWheelUp(0, p));
    EXPECT_EQ(Grid->Row(), 7);
    EXPECT_EQ(Grid->LeftCol(), 5) << "after the override's step up";
    ProcessEvents();
    EXPECT_EQ(ChangedByExpose(Grid), 0) << "the window shows the kept columns";

    // Without KeepHorizScroll the platform brings the row's first column into view.
    Grid->Navigation()->SetKeepHorizScroll(false);
    Wheel(Grid, p.X, p.Y, -120);
    EXPECT_EQ(Grid->LeftCol(), Grid->FixedCols());
}

// A press on a radio group, on a check box, with the right button, on a node's glyph or with Shift over disjunct rows
// moves the row the same way, the columns kept.
TEST_F(GridScrollBarsTest, ARowSelectGridKeepsItsColumnsScrolledUnderEveryKindOfPress)
{
    Grid->SetOptions(Grid->Options() | goRowSelect);
    Grid->Navigation()->SetKeepHorizScroll(true);
    Grid->MouseActions()->SetSelectOnRightClick(true);
    Grid->ControlLook()->SetRadioAlwaysActive(true);
    Grid->ControlLook()->SetCheckAlwaysActive(true);
    TStringList* items = Grid->CreateRadio(7, 6, 0, 0);
    items->Add("on");
    items->Add("off");
    Grid->AddCheckBox(8, 9, false, false);
    Grid->SetLeftCol(5);
    ProcessEvents();
    const auto centre = [this](int col, int row) {
        const TRect r = Grid->CellRect(col, row);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    const auto checkBox = [this] {
        const TRect r = Grid->CellRect(8, 9);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Grid->IsInCheckBox(8, 9, x, y)) return TPoint(x, y);
        return TPoint(-1, -1);
    };
    Grid->AddNode(14, 2);
    Grid->MouseActions()->SetMoveRowOnNodeClick(true);
    const auto nodeGlyph = [this] {
        const TRect r = Grid->CellRect(0, 14);
        for (int x = r.Left; x < r.Right; ++x)
            if (Grid->IsOnNodeGlyph(14, x)) return TPoint(x, (r.Top + r.Bottom) / 2);
        return TPoint(-1, -1);
    };
    const struct {
        const char* name;
        TPoint at;
        TMouseButton button;
        int row;  // the current row after the press; with Shift the row the selection now reaches up to
        TShiftState shift = 0;
        bool disjunctRows = false;
        bool rangeSelect = true;  // without it the platform's Shift press moves the current row
    } presses[] = {
        {"radio group", centre(7, 6), mbLeft, 6},
        {"check box", checkBox(), mbLeft, 9},
        {"right button", centre(7, 12), mbRight, 12},
        {"node glyph", nodeGlyph(), mbLeft, 14},
        {"Shift with disjunct rows", centre(7, 3), mbLeft, 3, ssShift, true, false},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        ASSERT_GE(p.at.X, 0);
        Grid->MouseActions()->SetDisjunctRowSelect(p.disjunctRows);
        Grid->SetOptions(p.rangeSelect ? Grid->Options() | goRangeSelect : Grid->Options() & ~goRangeSelect);
        Grid->SetLeftCol(5);
        ProcessEvents();
        Click(Grid, p.at.X, p.at.Y, p.button, p.shift);
        ProcessEvents();
        EXPECT_EQ(p.shift & ssShift ? Grid->Selection().Top : Grid->Row(), p.row);
        EXPECT_EQ(Grid->LeftCol(), 5);
    }
    bool checked = false;
    EXPECT_TRUE(Grid->GetCheckBoxState(8, 9, checked) && checked) << "the press worked the box";
}

// The wheel onto a merged cell makes its base cell current and highlights the whole cell, as a click or an arrow
// does; it leaves the cell from its far row, and off it again none of it stays highlighted: after every notch the
// window shows what a fresh paint draws.
TEST_F(GridScrollBarsTest, TheWheelOnAndOffAMergedCellTakesItWhole)
{
    Grid->MergeCells(1, 10, 2, 2);
    Grid->MouseActions()->SetWheelIncrement(1);
    const TRect merged = Grid->CellRect(1, 10);
    for (bool disjunct : {false, true}) {
        SCOPED_TRACE(disjunct ? "disjunct rows" : "range");
        Grid->MouseActions()->SetDisjunctRowSelect(disjunct);
        Grid->SetCol(1);
        Grid->SetRow(8);
        ProcessEvents();
        const struct {
            int delta, row;
        } steps[] = {{-120, 9}, {-120, 10}, {-120, 12}, {120, 10}, {120, 9}, {120, 8}};
        for (const auto& step : steps) {
            Wheel(Grid, 60, 60, step.delta);
            ProcessEvents();
            SCOPED_TRACE("to row " + std::to_string(step.row));
            EXPECT_EQ(Grid->Row(), step.row);
            EXPECT_EQ(ChangedByExpose(Grid, std::string(CORVANE_TEST_OUTPUT) + "/grid/view/wheel_merged_" +
                                                std::to_string(disjunct) + "_" + std::to_string(step.row) + ".png"),
                      0);
            if (disjunct) {
                EXPECT_TRUE(Grid->RowSelect(step.row)) << "the row selection follows the current row";
                EXPECT_EQ(Grid->RowSelectCount(), 1);
            }
            if (step.row == 10)
                EXPECT_EQ(ScreenPixelAt(Grid, merged.Right - 4, merged.Bottom - 4),
                          ScreenPixelAt(Grid, merged.Left + 4, merged.Top + 4))
                    << "the covered part shows as the base part does";
        }
    }
}

// A wheel step through the overrides that ends an edit leaves the focus with the grid.
TEST_F(GridScrollBarsTest, TheWheelOverridesGiveAnEditedGridTheFocusBack)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->SetCol(2);
    Grid->SetRow(5);
    PressKey(Grid, VK_F2);
    ProcessEvents();
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_TRUE(Grid->DoMouseWheelDown(0, TPoint(60, 60)));
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 6);
    EXPECT_EQ(FocusedControl(), Grid);
}
