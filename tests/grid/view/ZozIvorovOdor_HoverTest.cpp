// The mouse moving over the column grid with real mouse events: hovered rows and header cells, whole rows and
// columns selected by dragging from the fixed cells, links under the mouse, sizing reports and cell hints.
#include "grid/view/ColumnGridForm.h"
#include "platform/shell/Shell.h"
#include "platform/ui/HintWindow.h"

#include <vector>

namespace {

using namespace TestHarness;

// MoveTo sends one real mouse move to the centre of a cell, with an optional shift state, and lets
// the events run, so every check after it sees the grid as it stands once the move was handled.
class GridHoverTest : public ColumnGridForm {
protected:
    void MoveTo(int col, int row, TShiftState shift = 0)
    {
        const TPoint p = Centre(col, row);
        MouseMove(Grid, p.X, p.Y, shift);
        ProcessEvents();
    }
};

// The hovered row and, with hfFixedRows, the hovered header cell both follow the mouse; -1 marks
// none.
TEST_F(GridHoverTest, HoveredRowAndHeaderCellFollowTheMouseAndGoWhenItLeaves)
{
    Grid->SetHoverRow(true);
    Grid->SetHoverFixedCells(hfFixedRows);
    MoveTo(2, 5);
    EXPECT_EQ(Grid->HoverRowIndex(), 5);
    MoveTo(3, 7);
    EXPECT_EQ(Grid->HoverRowIndex(), 7);
    Picture("hover_row");
    MoveTo(3, 0);
    EXPECT_EQ(Grid->HoverFixedCell(), TPoint(3, 0));
    // Leaving the grid clears both marks together, the row index to -1 and the header cell to (-1,
    // -1).
    MouseLeave();
    ProcessEvents();
    EXPECT_EQ(Grid->HoverRowIndex(), -1);
    EXPECT_EQ(Grid->HoverFixedCell(), TPoint(-1, -1));
}

TEST_F(GridHoverTest, DraggingFromTheFixedCellsSelectsWholeRowsOrColumns)
{
    Grid->MouseActions()->SetRowSelect(true);
    Grid->MouseActions()->SetColSelect(true);
    Grid->SetCursor(crIBeam);
    std::vector<TGridRect> changes;
    Grid->OnSelectionChanged = [&](TObject*, int l, int t, int r, int b) { changes.push_back({l, t, r, b}); };

    // Resting over the fixed column at row 5 puts the grid in row-select mode before any button is
    // pressed.
    MoveTo(0, 5);
    EXPECT_EQ(Grid->MouseSelectMode(), msRow);
    EXPECT_NE(Grid->Cursor(), crIBeam) << "the row selection shows its own cursor";
    const TPoint from = Centre(0, 5), to = Centre(0, 9);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    // The drag down the fixed column from row 5 to row 9 selects those rows across columns 1 to 9,
    // starting at the first column after the fixed one.
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 5, 9, 9}));
    EXPECT_FALSE(changes.empty());
    Picture("rows_selected");

    MoveTo(3, 0);
    EXPECT_EQ(Grid->MouseSelectMode(), msColumn);
    const TPoint c1 = Centre(3, 0), c2 = Centre(5, 0);
    MouseDown(Grid, mbLeft, c1.X, c1.Y);
    MouseMove(Grid, c2.X, c2.Y, ssLeft);
    MouseUp(Grid, mbLeft, c2.X, c2.Y);
    ProcessEvents();
    // Dragging along the header from column 3 to column 5 selects those whole columns, from row 1
    // down to row 1500.
    EXPECT_EQ(Grid->Selection(), (TGridRect{3, 1, 5, 1500}));

    // Over a data cell the mode falls back to normal and the cursor set at the start shows again.
    MoveTo(4, 4);
    EXPECT_EQ(Grid->MouseSelectMode(), msNormal);
    EXPECT_EQ(Grid->Cursor(), crIBeam) << "the grid's own cursor is back over the cells";
}

TEST_F(GridHoverTest, LinksShowTheHandAndAnchorsReportEnterAndExitOnce)
{
    Grid->SetURLShow(true);
    Grid->SetCells(9, 3, "https://example.com/manual");
    Grid->SetCells(9, 5, "See <a href=\"https://example.com\">the manual</a>");
    std::vector<std::string> log;
    Grid->OnAnchorEnter = [&](TObject*, int, int, const std::string& a) { log.push_back("enter " + a); };
    Grid->OnAnchorExit = [&](TObject*, int, int, const std::string& a) { log.push_back("exit " + a); };

    // With URLShow a cell holding a bare address shows the hand; the cell beside it shows the
    // default cursor.
    MoveTo(9, 3);
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    MoveTo(8, 3);
    EXPECT_EQ(Grid->Cursor(), crDefault);

    // Over the link text of the mark-up, then off it.
    const TRect r = Grid->CellRect(9, 5);
    // The link's place inside the mark-up depends on how the text is drawn, so the mouse steps 2
    // pixels at a time until the grid reports an anchor, stopping at the cell's right edge.
    for (int x = r.Left + 2; x < r.Right && Grid->HoverAnchor().empty(); x += 2) {
        MouseMove(Grid, x, (r.Top + r.Bottom) / 2);
        ProcessEvents();
    }
    EXPECT_EQ(Grid->HoverAnchor(), "https://example.com");
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    // Two moves over cells without links must still log just one exit; a second exit would make
    // the log longer than the two entries expected.
    MoveTo(8, 5);
    MoveTo(7, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"enter https://example.com", "exit https://example.com"}));
    EXPECT_EQ(Grid->Cursor(), crDefault);
}

TEST_F(GridHoverTest, SizingAColumnReportsTheWidthItWillGet)
{
    std::vector<std::pair<int, int>> sizes;
    Grid->OnColumnSizing = [&](TObject*, int col, int size) { sizes.emplace_back(col, size); };
    Grid->SetHintShowSizing(true);
    const TRect r = Grid->CellRect(1, 0);
    const int before = Grid->ColWidths(1);
    const int y = (r.Top + r.Bottom) / 2;
    // The mouse goes down on the right border of column 1's header, and a 30-pixel drag sizes that
    // column.
    MouseMove(Grid, r.Right, y);
    MouseDown(Grid, mbLeft, r.Right, y);
    MouseMove(Grid, r.Right + 30, y, ssLeft);
    Picture("sizing_hint");
    MouseUp(Grid, mbLeft, r.Right + 30, y);
    ProcessEvents();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().first, 1);
    // The last size the event reported is the width the column really got, and that width is
    // exactly 30 pixels more than before.
    EXPECT_EQ(sizes.back().second, Grid->ColWidths(1));
    EXPECT_EQ(Grid->ColWidths(1), before + 30);
}

TEST_F(GridHoverTest, CellHintShowsTheCellTextAndTheHandlersWord)
{
    THintInfo info;
    info.HintControl = Grid;
    info.CursorPos = Centre(1, 3);
    // A nonzero answer to CM_HINTSHOW means no hint is shown; with cell hints off the grid
    // refuses.
    EXPECT_NE(Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0) << "no hint by default";

    Grid->SetHintShowCells(true);
    THintInfo cells;
    cells.CursorPos = Centre(1, 3);
    EXPECT_EQ(Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&cells)), 0);
    EXPECT_EQ(cells.HintStr, "Object 3");
    // The hint's top in screen coordinates is the top of the cell under the cursor.
    EXPECT_EQ(cells.HintPos.Y, Grid->ClientToScreen(TPoint(0, Grid->CellRect(1, 3).Top)).Y);
    // CursorRect is the cell itself, so moving into another cell makes the hint be asked for
    // again.
    EXPECT_EQ(cells.CursorRect, Grid->CellRect(1, 3)) << "another cell asks again";

    // The handler receives the row before the column, so cell (4, 6) yields "row 6 col 4".
    Grid->OnGridHint = [](TObject*, int row, int col, std::string& hint) {
        hint = "row " + std::to_string(row) + " col " + std::to_string(col);
    };
    THintInfo handled;
    handled.CursorPos = Centre(4, 6);
    Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&handled));
    EXPECT_EQ(handled.HintStr, "row 6 col 4");
}

// Over a header the grid shows the column-select cursor itself and keeps the mode; a cursor the program sets ends it.
TEST_F(GridHoverTest, ACursorSetFromOutsideEndsTheSelectionMode)
{
    Grid->MouseActions()->SetColSelect(true);
    MoveTo(3, 0);
    EXPECT_EQ(Grid->MouseSelectMode(), msColumn);
    EXPECT_NE(Grid->Cursor(), crDefault) << "the grid's own cursor for the mode";
    // A cursor set by the program, not by the grid, ends column-select mode straight away.
    Grid->SetCursor(crHelp);
    EXPECT_EQ(Grid->MouseSelectMode(), msNormal);
}

TEST_F(GridHoverTest, ACommentShowsAtItsCellsTopRightCorner)
{
    Grid->AddComment(5, 4, "Checked by the night shift");
    Grid->SetShowHint(true);
    const TPoint p = Centre(5, 4);
    RestMouse(Grid, p.X, p.Y);
    THintWindow* hint = ShownHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->Caption().find("night shift"), std::string::npos) << hint->Caption();
    const TRect cell = Grid->CellRect(5, 4);
    // The comment hint's top-left corner sits at the cell's top-right corner, converted to screen
    // coordinates.
    EXPECT_EQ(hint->BoundsRect().TopLeft(), Grid->ClientToScreen(TPoint(cell.Right, cell.Top)));
    Picture("comment_hint_at_corner");
    Application->CancelHint();
}

}  // namespace

namespace {

using CellControlsTest = GridHoverTest;

TEST_F(CellControlsTest, AControlInACellHidesOutOfViewAndCoversItsCellInView)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Grid);
    Grid->SetCellControls(5, 4, edit);
    Grid->CellControlsUpdate(true);
    const TRect cell = Grid->CellRect(5, 4);
    EXPECT_TRUE(edit->Visible());
    // In view the control reaches one pixel above and to the left of the cell's rect and ends at
    // its right and bottom edges.
    EXPECT_EQ(edit->BoundsRect(), TRect(cell.Left - 1, cell.Top - 1, cell.Right, cell.Bottom));
    // With row 200 at the top, row 4 is scrolled out of view, so the control hides.
    Grid->SetTopRow(200);
    Grid->CellControlsUpdate(false);
    EXPECT_FALSE(edit->Visible()) << "its row is scrolled out of view";
    Grid->SetTopRow(1);
    Grid->CellControlsUpdate(false);
    EXPECT_TRUE(edit->Visible());
    // A hidden row hides its control as well, even though the row lies inside the visible range.
    Grid->HideRow(4);
    Grid->CellControlsUpdate(false);
    EXPECT_FALSE(edit->Visible()) << "its row is hidden";
}

TEST_F(CellControlsTest, CellSelectorModeShowsItsCursorAndAppStylesChangeNothing)
{
    const TColor color = Grid->Color();
    // InitAppStyle leaves the grid's own look alone: UseAppStyles stays false and the colour is
    // unchanged.
    Grid->InitAppStyle();
    EXPECT_FALSE(Grid->UseAppStyles());
    EXPECT_EQ(Grid->Color(), color);
    Grid->SetCellSelectorMode(true);
    MoveTo(4, 4);
    EXPECT_EQ(Grid->Cursor(), crCross);
    Grid->SetCellSelectorMode(false);
    MoveTo(4, 5);
    EXPECT_EQ(Grid->Cursor(), crDefault);
}

}  // namespace

namespace {

using GridLinkTest = GridHoverTest;

TEST_F(GridLinkTest, AClickOpensOnlyWebAndMailAddresses)
{
    std::vector<std::string> opened;
    // Clicks reach this recorder instead of opening anything; the opener it replaces is put back
    // at the end so later tests get it again.
    const TUrlOpener previous = SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Grid->SetURLShow(true);
    const struct {
        const char* name;
        const char* text;
        bool opens;
    } cases[] = {
        {"web address", "https://example.com/a", true},
        {"mail address", "mailto:service@example.com", true},
        {"local file", "file:///etc/passwd", false},
        {"other scheme", "ftp://example.com/x", false},
        {"link inside the program", "CELL://R2C3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        Grid->SetCells(9, 6, c.text);
        ClickCell(9, 6);
        // Only the web and mail addresses reach the opener; file, ftp and CELL links open nothing.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        // The check of the address runs only when something was opened, so a missing open fails
        // once, on the count, and never reads an empty list.
        if (c.opens && !opened.empty()) EXPECT_EQ(opened[0], c.text);
    }

    // The handler may keep the grid from opening a link.
    Grid->OnAnchorClick = [](TObject*, int, int, const std::string&, bool& autoHandle) { autoHandle = false; };
    // With autoHandle set to false by the handler, even a web address is not opened.
    opened.clear();
    Grid->SetCells(9, 6, "https://example.com/b");
    ClickCell(9, 6);
    EXPECT_TRUE(opened.empty());
    SetUrlOpener(previous);
}

}  // namespace
