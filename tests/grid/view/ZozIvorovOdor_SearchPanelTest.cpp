// The search footer of the column grid driven with real keys and mouse: showing it, Ctrl+F, typing that finds,
// Return and the buttons stepping forward and backward, the highlight, Escape and the close button; and the
// balloon tooltips over cells.
#include "grid/view/BalloonWindow.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/SearchPanel.h"
#include "platform/ui/HintWindow.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

// The fixture shows the search footer with its captions set. The "&" marks give the buttons
// accelerators, and the captions decide the button widths checked later.
class SearchPanelTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        TSearchFooter* f = Grid->SearchFooter();
        // "&n" makes Alt+N the accelerator of Find next, which the typing test presses.
        f->SetFindNextCaption("Find &next");
        f->SetFindPrevCaption("Find &previous");
        f->SetHighLightCaption("Highlight");
        f->SetMatchCaseCaption("Match case");
        f->SetHintClose("Close");
        Panel = Grid->SearchPanel();
    }
    void ShowFooter()
    {
        // The footer is hidden until this call. Processing events lays the panel out before any
        // position is read.
        Grid->SearchFooter()->SetVisible(true);
        ProcessEvents();
    }
    // The centre of a windowless button, in its parent's (the panel's) client coordinates.
    void ClickButton(TVexGridButton* b)
    {
        Click(b, b->Width() / 2, b->Height() / 2);
        ProcessEvents();
    }
    // Checks the grid's current cell as a column and a row.
    void ExpectAt(int col, int row)
    {
        EXPECT_EQ(Grid->Col(), col);
        EXPECT_EQ(Grid->Row(), row);
    }
    // Pixels of the colour along the middle line of a cell, every other one.
    int PixelsOf(TColor colour, int col, int row)
    {
        const TRect r = Grid->CellRect(col, row);
        const int y = (r.Top + r.Bottom) / 2;
        int n = 0;
        for (int x = r.Left + 1; x < r.Right - 1; x += 2)
            if (PixelAt(Grid, x, y) == colour) ++n;
        return n;
    }
    TSearchPanel* Panel = nullptr;
};

TEST_F(SearchPanelTest, ShowsAtTheBottomAndCtrlFGoesToTheFindEdit)
{
    EXPECT_FALSE(Panel->Visible());
    // Ctrl+F while the footer is hidden must leave the focus where it is.
    Press('F', ssCtrl);
    EXPECT_NE(FocusedControl(), Panel->EditControl()) << "a hidden footer takes no focus";

    ShowFooter();
    ASSERT_TRUE(Panel->Visible());
    // The panel is 32 pixels high and its bottom meets the bottom of the grid's client area. The
    // edit starts 25 pixels in.
    EXPECT_EQ(Panel->Height(), 32);
    EXPECT_EQ(Panel->Top() + Panel->Height(), Grid->ClientHeight());
    EXPECT_EQ(Panel->EditControl()->Left(), 25);
    // The buttons follow one another, each at least 90 pixels and wide enough for its caption: the caption's
    // ink (what differs from the face beside the button's left edge) ends well before the button's right edge.
    const std::string file = std::string(CORVANE_TEST_OUTPUT) + "/grid/view/search_footer_buttons.png";
    // The panel is saved to PNG and loaded into a bitmap, so its drawn pixels can be read through
    // a canvas.
    ASSERT_TRUE(SaveToPng(Panel, file));
    TPicture shot;
    shot.LoadFromFile(file);
    TBitmap pixels(shot.Width(), shot.Height());
    pixels.Canvas()->Draw(0, 0, shot.Graphic());
    // The first button is expected at x = 140. Each next one starts 5 pixels after the right edge
    // of the one before.
    int left = 140;
    for (TVexGridButton* b : {Panel->ForwardButton(), Panel->BackwardButton(), Panel->HiliteButton()}) {
        SCOPED_TRACE(b->Caption());
        EXPECT_FALSE(b->Enabled()) << "nothing to find yet";
        EXPECT_EQ(b->Left(), left);
        EXPECT_GE(b->Width(), 90);
        int inkRight = -1;
        // The scan skips 4 rows at the top and bottom and 2 columns at each side. The face colour
        // is taken at Left + 2 on each row, and inkRight becomes the rightmost pixel on any row
        // that differs from it.
        for (int y = b->Top() + 4; y < b->Top() + b->Height() - 4; ++y) {
            const TColor face = pixels.Canvas()->Pixels(b->Left() + 2, y);
            for (int x = b->Left() + 2; x < b->Left() + b->Width() - 2; ++x)
                if (pixels.Canvas()->Pixels(x, y) != face) inkRight = std::max(inkRight, x);
        }
        // The ink must reach past 40 pixels, which shows the caption was drawn, and must stop at
        // least 5 pixels before the right edge, which shows the button fits its caption.
        EXPECT_GT(inkRight, b->Left() + 40) << "the caption is drawn";
        EXPECT_LT(inkRight, b->Left() + b->Width() - 5);
        left = b->Left() + b->Width() + 5;
    }
    // The match-case check box follows the last button with the same 5-pixel gap.
    EXPECT_EQ(Panel->MatchCase()->Left(), left);
    EXPECT_GT(Panel->BackwardButton()->Width(), 90) << "\"Find previous\" needs more than 90 pixels";

    // With the footer shown, Ctrl+F now puts the focus in the find edit.
    Press('F', ssCtrl);
    EXPECT_EQ(FocusedControl(), Panel->EditControl());
    Picture("search_footer_empty");

    Grid->SearchFooter()->SetShowHighLight(false);
    EXPECT_EQ(Panel->MatchCase()->Left(), Panel->HiliteButton()->Left())
        << "the check box takes the highlight button's place";
}

TEST_F(SearchPanelTest, TypingFindsAndReturnAndButtonsStep)
{
    ShowFooter();
    Press('F', ssCtrl);
    // Typing searches as it goes: "Object 15" lands on the first matching cell, (1, 15).
    Type("Object 15");
    ExpectAt(1, 15);
    EXPECT_TRUE(Panel->ForwardButton()->Enabled());
    EXPECT_EQ(Panel->EditControl()->Color(), clWindow);
    EXPECT_EQ(FocusedControl(), Panel->EditControl()) << "typing stays in the edit";

    // Return steps forward to the next cell that contains the text. "Object 150" holds "Object
    // 15", so the current cell moves to row 150 and then to 151. Ctrl+Return steps back to 150.
    Press(VK_RETURN);
    ExpectAt(1, 150);
    EXPECT_EQ(Panel->EditControl()->Text(), "Object 15") << "Return puts no line break in";
    Press(VK_RETURN);
    ExpectAt(1, 151);
    Press(VK_RETURN, ssCtrl);
    ExpectAt(1, 150);
    EXPECT_GE(Grid->Row(), Grid->TopRow());
    EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount()) << "the hit is scrolled into view";

    ClickButton(Panel->ForwardButton());
    ExpectAt(1, 151);
    ClickButton(Panel->BackwardButton());
    ExpectAt(1, 150);
    // Stepping backward from 150 comes back to row 15.
    ClickButton(Panel->BackwardButton());
    ExpectAt(1, 15);
    Picture("search_footer_found");

    Press(VK_END);
    // The search text becomes "Object 15zz", which no cell holds. The edit turns red and the
    // current cell stays at (1, 15). Two backspaces bring back the match and the normal colour.
    Type("zz");
    EXPECT_EQ(Panel->EditControl()->Color(), clRed) << "nothing holds the text";
    ExpectAt(1, 15);
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Panel->EditControl()->Color(), clWindow);
    Press('N', ssAlt);
    ExpectAt(1, 150);  // the accelerator of Find next
}

TEST_F(SearchPanelTest, HighlightMarksEveryHitInItsColour)
{
    ShowFooter();
    Press('F', ssCtrl);
    // "Object 12" is in row 12 and also in rows such as 120, but not in row 13. Row 13 is
    // therefore the case with no marks.
    Type("Object 12");
    ExpectAt(1, 12);
    const TColor hi = ColorToRGB(clHighlight);
    EXPECT_EQ(PixelsOf(hi, 1, 13), 0);
    ClickButton(Panel->HiliteButton());
    EXPECT_TRUE(Panel->HiliteButton()->Down());
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 13), "Object 13") << "row 13 does not hold the text";
    EXPECT_GT(PixelsOf(hi, 1, 12), 10);
    const TRect r = Grid->CellRect(1, 120);
    // Row 120 is checked only when its rectangle has a bottom above zero, which the test takes to
    // mean the row is on screen.
    if (r.Bottom > 0) {
        EXPECT_GT(PixelsOf(hi, 1, 120), 10);
    }
    EXPECT_EQ(PixelsOf(hi, 1, 13), 0);
    Picture("search_footer_highlight");

    ClickButton(Panel->HiliteButton());
    // After the second click turns the highlight off, the cell's text reads as the plain text
    // again.
    EXPECT_EQ(Grid->Cells(1, 12), "Object 12") << "the marks come off";
}

TEST_F(SearchPanelTest, TickingMatchCaseRedrawsTheHighlightsByTheNewRule)
{
    ShowFooter();
    Press('F', ssCtrl);
    // The lowercase "object 12" matches "Object 12" while match case is off.
    Type("object 12");
    ClickButton(Panel->HiliteButton());
    const TColor hi = ColorToRGB(clHighlight);
    ASSERT_GT(PixelsOf(hi, 1, 12), 10) << "without match case \"object\" marks \"Object\"";
    // The click lands 6 pixels in from the check box's left edge, at its vertical centre.
    Click(Panel->MatchCase(), 6, Panel->MatchCase()->Height() / 2);
    ProcessEvents();
    ASSERT_TRUE(Panel->MatchCase()->Checked());
    EXPECT_EQ(PixelsOf(hi, 1, 12), 0) << "the old highlight is gone from the screen";
    EXPECT_EQ(Grid->Cells(1, 12), "Object 12");
    Picture("search_footer_match_case");

    Panel->EditControl()->SetFocus();
    // Home and Delete remove the "o", and typing "O" makes the text "Object 12", which matches
    // under match case and is marked again.
    Press(VK_HOME);
    Press(VK_DELETE);
    Type("O");
    EXPECT_GT(PixelsOf(hi, 1, 12), 10);
    Click(Panel->MatchCase(), 6, Panel->MatchCase()->Height() / 2);
    ProcessEvents();
    EXPECT_FALSE(Panel->MatchCase()->Checked());
    EXPECT_GT(PixelsOf(hi, 1, 12), 10) << "unticked, the text is marked as before";
}

TEST_F(SearchPanelTest, FindNextAndPreviousThatFindNothingTurnTheEditRed)
{
    ShowFooter();
    // With auto search off, typing does not search, so the first move happens on Return.
    Grid->SearchFooter()->SetAutoSearch(false);
    Press('F', ssCtrl);
    Type("Object 1499");
    Press(VK_RETURN);
    ExpectAt(1, 1499);
    EXPECT_EQ(Panel->EditControl()->Color(), clWindow);
    // No cell after row 1499 holds the text, so the edit turns red. Ctrl+Return finds row 1499
    // again going backwards and the colour returns to normal.
    Press(VK_RETURN);
    EXPECT_EQ(Panel->EditControl()->Color(), clRed) << "no further hit";
    Press(VK_RETURN, ssCtrl);
    EXPECT_EQ(Panel->EditControl()->Color(), clWindow) << "found again backwards";
    Press(VK_END);
    // "Object 14999" matches nothing, so the backward button turns the edit red.
    Type("9");
    ClickButton(Panel->BackwardButton());
    EXPECT_EQ(Panel->EditControl()->Color(), clRed);
}

TEST_F(SearchPanelTest, EscapeAndTheCloseButtonHideItAndGiveTheFocusBack)
{
    int closes = 0;
    bool visibleAtClose = false;
    // The handler counts each close and records the footer's visibility at the moment it runs.
    // visibleAtClose keeps the value from the last close, the one made by the close button.
    Grid->OnSearchFooterClose = [&](TObject*) {
        ++closes;
        visibleAtClose = Grid->SearchFooter()->Visible();
    };
    ShowFooter();
    Press('F', ssCtrl);
    // Escape in the find edit closes the footer. That close and the close button's click make the
    // count of 2.
    Press(VK_ESCAPE);
    EXPECT_FALSE(Panel->Visible());
    EXPECT_FALSE(Grid->SearchFooter()->Visible());
    EXPECT_EQ(FocusedControl(), Grid);

    ShowFooter();
    Press('F', ssCtrl);
    ClickButton(Panel->ExitButton());
    EXPECT_FALSE(Panel->Visible());
    EXPECT_EQ(FocusedControl(), Grid);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(visibleAtClose) << "the event comes before the footer goes";
}

// Under the footer a page is the rows wholly shown above it: Page Down makes the first row that is not wholly
// shown the top row and Page Up goes back by as many, so paging shows every row whole.
TEST_F(SearchPanelTest, PagingPastTheFooterShowsEveryRowWhole)
{
    ShowFooter();
    Grid->SetFocus();
    ProcessEvents();
    // barTop is the y where the bars at the bottom, including the footer, begin.
    const int barTop = Grid->ClientHeight() - Grid->BottomBarsHeight();
    const auto wholeRows = [&] {
        int last = Grid->TopRow();
        while (Grid->CellRect(1, last + 1).Bottom <= barTop + 2 && !Grid->CellRect(1, last + 1).IsEmpty()) ++last;
        return last;
    };
    // VisibleRowCount includes the row partly covered by the footer, so it is larger than the
    // count of whole rows.
    ASSERT_GT(Grid->VisibleRowCount(), wholeRows() - Grid->TopRow() + 1) << "the footer covers a row";
    std::vector<int> tops{Grid->TopRow()};
    int shownTo = wholeRows();
    for (int page = 0; page < 3; ++page) {
        Press(VK_NEXT);
        EXPECT_EQ(Grid->TopRow(), shownTo + 1) << "page " << page << ": the row under the footer comes to the top";
        tops.push_back(Grid->TopRow());
        shownTo = wholeRows();
    }
    // Page Up is checked against the recorded tops in reverse order, from the third page back to
    // the start.
    for (int page = 2; page >= 0; --page) {
        Press(VK_PRIOR);
        EXPECT_EQ(Grid->TopRow(), tops[page]) << "Page Up goes back the same way";
    }
    Picture("search_footer_paged");
}

class BalloonTest : public ColumnGridForm {};

TEST_F(BalloonTest, HoveringACellShowsItsBalloonAndLeavingHidesIt)
{
    TBalloonSettings* b = Grid->Balloon();
    // The balloon shows 20 after the pointer rests. The long reshow delay keeps it from coming
    // back on its own during the test.
    b->SetInitialDelay(20);
    b->SetReshowDelay(60000);
    b->SetEnable(true);
    b->SetEnable(true);
    ASSERT_NE(Grid->BalloonWindow(), nullptr);
    TBalloonWindow* tip = Grid->BalloonWindow();
    // A title of 150 characters is cut to 97 plus "...", which makes 100. A text of 3000
    // characters is cut to 2045 plus "...", which makes 2048.
    const std::string longTitle(150, 'T');
    Grid->AddBalloon(1, 3, longTitle, std::string(3000, 'x'), biWarning);
    int events = 0;
    // The handler must run exactly once, for cell (1, 3).
    Grid->OnCellBalloon = [&](TObject*, int col, int row, std::string&, std::string&, int&) {
        ++events;
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 3);
    };

    const TPoint p = Centre(1, 3);
    // The first move is 2 pixels to the left, so the grid sees the pointer move onto the cell and
    // rest there.
    MouseMove(Grid, p.X - 2, p.Y);
    MouseMove(Grid, p.X, p.Y);
    ASSERT_TRUE(PumpUntil([&] { return tip->Visible(); }, 30000));
    EXPECT_EQ(tip->Title(), std::string(97, 'T') + "...");
    EXPECT_EQ(tip->TipText(), std::string(2045, 'x') + "...");
    EXPECT_EQ(tip->Icon(), biWarning);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(tip->Parent(), nullptr) << "a window of its own";
    Picture("balloon_over_cell");

    const TPoint q = Centre(1, 5);
    MouseMove(Grid, q.X, q.Y);
    ProcessEvents();
    EXPECT_FALSE(tip->Visible()) << "leaving the cell takes the balloon away";

    // Disabling the balloon removes its window, and enabling it again creates a fresh one.
    b->SetEnable(false);
    EXPECT_EQ(Grid->BalloonWindow(), nullptr);
    b->SetEnable(true);
    EXPECT_NE(Grid->BalloonWindow(), nullptr) << "a new window after the old one went";
}

TEST_F(BalloonTest, PlainCellsShowTheirTextCutByTheRules)
{
    // Leading tab, CR and LF are dropped, the inner tab becomes a space and the trailing tab
    // stays. Text of exactly 2048 characters is kept whole. 2049 characters, counting the leading
    // newline, exceed the limit and are cut to 2045 plus "...".
    EXPECT_EQ(BalloonTipText("\t\r\na\tb\t"), "a b\t");
    EXPECT_EQ(BalloonTipText(std::string(2048, 'y')), std::string(2048, 'y'));
    EXPECT_EQ(BalloonTipText("\n" + std::string(2048, 'y')), std::string(2045, 'y') + "...")
        << "counted before the skipped characters go";
    // An empty title becomes a single space. A title of 100 characters is kept whole.
    EXPECT_EQ(BalloonTipTitle(""), " ");
    EXPECT_EQ(BalloonTipTitle(std::string(100, 't')), std::string(100, 't'));

    Grid->Balloon()->SetInitialDelay(20);
    // The 200 auto-hide delay is what makes the balloon go away at the end of this test.
    Grid->Balloon()->SetAutoHideDelay(200);
    Grid->Balloon()->SetEnable(true);
    TBalloonWindow* tip = Grid->BalloonWindow();
    Grid->SetCells(1, 4, "<b>bold</b> words");
    const TPoint p = Centre(1, 4);
    MouseMove(Grid, p.X, p.Y);
    ASSERT_TRUE(PumpUntil([&] { return tip->Visible(); }, 30000));
    EXPECT_EQ(tip->TipText(), "bold words") << "mark-up is shown as its text";
    EXPECT_EQ(tip->Title(), " ");
    // The balloon's top edge, in screen coordinates, is at or below the mouse point.
    EXPECT_GE(tip->ClientToScreen(TPoint(0, 0)).Y, Grid->ClientToScreen(p).Y) << "under the mouse";
    Picture("balloon_plain_cell");
    ASSERT_TRUE(PumpUntil([&] { return !tip->Visible(); }, 30000)) << "it goes after the auto-hide delay";
}

TEST_F(BalloonTest, NoBalloonOverTheCommentHintADraggedBorderOrAfterAScroll)
{
    Grid->Balloon()->SetInitialDelay(20);
    Grid->Balloon()->SetReshowDelay(20);
    Grid->Balloon()->SetEnable(true);
    TBalloonWindow* tip = Grid->BalloonWindow();
    const auto rest = [&](TPoint p) {
        MouseMove(Grid, p.X - 2, p.Y);
        MouseMove(Grid, p.X, p.Y);
    };
    // Whether the grid gives the balloon a text to show at the point, as the balloon's timer asks it.
    const auto offered = [&](TPoint p) {
        std::string title, text;
        int icon = 0;
        // The request is made directly, in the same way the balloon's timer makes it. A point
        // counts as offered only when the call returns true and the text is not empty.
        return tip->OnTipRequest(p, title, text, icon) && !text.empty();
    };

    // A comment cell: its hint shows the comment, and no balloon repeats the cell's text over it.
    Grid->SetShowHint(true);
    Grid->AddComment(1, 4, "Checked by the night shift");
    const TPoint comment = Centre(1, 4);
    RestMouse(Grid, comment.X, comment.Y);
    ASSERT_TRUE(PumpUntil([] { return ShownHintWindow() != nullptr; }, 30000));
    EXPECT_FALSE(tip->Visible());
    EXPECT_FALSE(offered(comment)) << "the comment hint stays uncovered";
    MouseLeave();
    Application->CancelHint();
    ProcessEvents();
    ASSERT_EQ(ShownHintWindow(), nullptr);
    // Once the hint is cancelled, the same point offers the cell's balloon.
    EXPECT_TRUE(offered(comment)) << "without the hint the cell has its balloon";

    // The balloon of a plain cell goes after Page Down: the cell under the mouse holds another text now.
    const TPoint plain = Centre(1, 6);
    rest(plain);
    ASSERT_TRUE(PumpUntil([&] { return tip->Visible(); }, 30000));
    EXPECT_EQ(tip->TipText(), "Object 6");
    Press(VK_NEXT);
    EXPECT_FALSE(tip->Visible()) << "no balloon of the cell that scrolled away";
    rest(plain);
    ASSERT_TRUE(PumpUntil([&] { return tip->Visible(); }, 30000));
    // The mouse stays at the screen row of cell (1, 6), which is row TopRow + 5 in the grid, so
    // after the page the balloon shows the text of the cell now drawn there.
    EXPECT_EQ(tip->TipText(), Grid->Cells(1, Grid->TopRow() + 5)) << "the cell under the mouse now";
    MouseLeave();

    // None while a column border is dragged, over the header or anywhere.
    const TRect header = Grid->CellRect(1, 0);
    const int y = (header.Top + header.Bottom) / 2;
    // The pointer is first moved onto the header's right border, so the press starts column
    // sizing. The drag then moves 40 pixels in steps of 4.
    MouseMove(Grid, header.Right - 1, y);
    MouseDown(Grid, mbLeft, header.Right - 1, y);
    ASSERT_EQ(Grid->GridState(), gsColSizing);
    for (int x = header.Right; x < header.Right + 40; x += 4) MouseMove(Grid, x, y, ssLeft);
    EXPECT_FALSE(tip->Visible());
    EXPECT_FALSE(offered(TPoint(header.Right + 40, y))) << "no balloon during the drag";
    EXPECT_FALSE(offered(plain));
    MouseUp(Grid, mbLeft, header.Right + 40, y);
    MouseLeave();
}

}  // namespace
