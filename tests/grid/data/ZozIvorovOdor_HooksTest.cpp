// The per-cell query hooks of the big grid: the grid's own answer, then the event.
#include "grid/base/EditBtn.h"
#include "grid/base/VexDateTimePicker.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridDropDownAccess.h"
#include "grid/view/GridEditors.h"
#include "grid/view/GridViewSettings.h"
#include "platform/ui/DateTimePicker.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives a 4-column, 6-row grid; the IsFixedCell test below expects column 0 and row 0 to be fixed
// in this default set-up.
std::unique_ptr<TZozIvorovOdor> NewGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(6);
    return grid;
}

TEST(GridHooks, CanModifyCellFollowsPropertiesEditingAndTheEvent)
{
    auto grid = NewGrid();
    // Editing is switched off first, so each later answer shows what cell properties, EditDisable
    // and read-only change on their own.
    grid->SetOptions(grid->Options() & ~goEditing);
    // Starts from true and returns whatever CanModifyCell leaves in the flag, so a false always
    // comes from the grid or its event.
    auto canModify = [&](int c, int r) {
        bool allow = true;
        grid->CanModifyCell(c, r, allow);
        return allow;
    };
    EXPECT_TRUE(canModify(1, 1)) << "a cell without properties reaches CanEditCell unchanged";
    // Setting a colour creates the cell's properties, and from then on the answer depends on
    // goEditing, which is still off here.
    grid->SetColors(1, 1, clRed);
    EXPECT_FALSE(canModify(1, 1)) << "with properties and without goEditing it stays unchanged";
    // With EditDisable set, the same cell reports true even while goEditing stays off.
    grid->SetEditDisable(true);
    EXPECT_TRUE(canModify(1, 1));
    grid->SetEditDisable(false);
    grid->SetOptions(grid->Options() | goEditing);
    EXPECT_TRUE(canModify(1, 1));
    // Read-only wins over goEditing, turning the answer false for this cell.
    grid->SetReadOnly(1, 1, true);
    EXPECT_FALSE(canModify(1, 1));
    grid->MergeCells(1, 1, 2, 1);
    // After the merge, (2,1) is covered by (1,1), so it inherits (1,1)'s read-only state and
    // reports false too.
    EXPECT_FALSE(canModify(2, 1)) << "a covered cell answers for its base cell";

    int asked = 0;
    // The event takes the row before the column; the checks show that cell (3,4) arrives as ACol 3
    // and ARow 4, and that the event is asked only once.
    grid->OnCanEditCell = [&](TObject*, int ARow, int ACol, bool& CanEdit) {
        ++asked;
        EXPECT_EQ(ACol, 3);
        EXPECT_EQ(ARow, 4);
        CanEdit = false;
    };
    EXPECT_FALSE(canModify(3, 4));
    EXPECT_EQ(asked, 1);
}

TEST(GridHooks, IsFixedCellCountsFixedLinesAndAsksTheEventForTheRest)
{
    auto grid = NewGrid();
    std::vector<TPoint> asked;
    // This event also takes the row first; it records each cell it is asked about as (col,row) and
    // calls only column 3 fixed.
    grid->OnIsFixedCell = [&](TObject*, int ARow, int ACol, bool& IsFixed) {
        asked.push_back({ACol, ARow});
        IsFixed = ACol == 3;
    };
    // (0,3) lies in the fixed column and (2,0) in the fixed row, so the grid decides those without
    // the event; (2,2) and (3,2) reach the event, which answers true only for column 3.
    const struct { int col, row; bool fixed; } cases[] = {{0, 3, true}, {2, 0, true}, {2, 2, false}, {3, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.col << "," << c.row);
        bool fixed = false;
        grid->IsFixedCell(c.col, c.row, fixed);
        EXPECT_EQ(fixed, c.fixed);
    }
    EXPECT_EQ(asked, (std::vector<TPoint>{{2, 2}, {3, 2}})) << "only cells not fixed by the grid reach the event";
}

TEST(GridHooks, GetCellColorTakesCellBrushOnlyForPlainKinds)
{
    auto grid = NewGrid();
    grid->SetColors(1, 1, clRed);
    grid->SetFontColors(1, 1, clBlue);
    // Cell (2,1) gets the same colours as (1,1) but also a check box; the cases below expect its
    // brush to stay white while its font still turns blue.
    grid->SetColors(2, 1, clRed);
    grid->SetFontColors(2, 1, clBlue);
    grid->AddCheckBox(2, 1, true, false);
    TBrush brush;
    TFont font;
    const struct { int col; TColor brush; } cases[] = {{1, clRed}, {2, clWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        // Both colours are reset before each case, so a colour left over from the previous case
        // cannot pass the check.
        brush.SetColor(clWhite);
        font.SetColor(clBlack);
        grid->GetCellColor(c.col, 1, 0, &brush, &font);
        EXPECT_EQ(brush.Color(), c.brush);
        EXPECT_EQ(font.Color(), clBlue) << "font settings apply to every cell with properties";
    }

    // The current cell becomes (2,3), so only the fixed cells heading row 3 and column 2 take the
    // active colour; (1,0) heads neither.
    grid->SetActiveCellShow(true);
    grid->SetActiveCellColor(clLime);
    grid->SetCol(2);
    grid->SetRow(3);
    brush.SetColor(clWhite);
    grid->GetCellColor(0, 3, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clLime) << "the current row's fixed cell";
    brush.SetColor(clWhite);
    grid->GetCellColor(2, 0, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clLime) << "the current column's fixed cell";
    brush.SetColor(clWhite);
    grid->GetCellColor(1, 0, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clWhite);
}

TEST(GridHooks, SpinAndComboQueries)
{
    auto grid = NewGrid();
    // The event answers true for every cell, yet a cell in fixed column 0 still reports no spin
    // edit.
    grid->OnHasSpinEdit = [](TObject*, int, int, bool& has) { has = true; };
    EXPECT_FALSE(grid->HasSpinEdit(0, 2)) << "never in a fixed cell";
    EXPECT_TRUE(grid->HasSpinEdit(1, 2));
    grid->OnHasSpinEdit = nullptr;
    EXPECT_FALSE(grid->HasSpinEdit(1, 2));
    // With the event removed, spin buttons set always visible together with a float spin default
    // editor are enough to report a spin edit.
    grid->ControlLook()->SetSpinButtonsAlwaysVisible(true);
    grid->SetDefaultEditor(edFloatSpinEdit);
    EXPECT_TRUE(grid->HasSpinEdit(1, 2));

    EXPECT_FALSE(grid->HasComboBox(1, 2));
    // Once the drop-down is set always visible, only column 2, whose editor type the event turns
    // into edComboList, reports a combo box.
    grid->ControlLook()->SetDropDownAlwaysVisible(true);
    grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
        if (ACol == 2) e = edComboList;
    };
    EXPECT_TRUE(grid->HasComboBox(2, 2));
    EXPECT_FALSE(grid->HasComboBox(1, 2));
    EXPECT_FALSE(grid->HasNoEditor(1, 2));
    // HasNoEditor turns true only once the event hands back edNone for the cell.
    grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edNone; };
    EXPECT_TRUE(grid->HasNoEditor(1, 2));
}

TEST(GridHooks, ColumnFilterListsSortedDistinctValuesAfterTheClearText)
{
    auto grid = NewGrid();
    // With five rows the data rows are 1 to 4, holding "b", " a a ", "b" and "c", with row 4
    // hidden.
    grid->SetRowCount(5);
    grid->SetCells(1, 1, "b");
    grid->SetCells(1, 2, " a a ");
    grid->SetCells(1, 3, "b");
    grid->SetCells(1, 4, "c");
    grid->HideRow(4);
    EXPECT_FALSE(grid->GetColumnFilter(1)) << "nothing without FilterDropDownAuto";
    grid->SetFilterDropDownAuto(true);
    ASSERT_TRUE(grid->GetColumnFilter(1));
    const TStringList& list = *grid->FilterList();
    // The list holds "(All)" followed by the three distinct values in order, with the duplicate
    // "b" shown once; " a a " is offered trimmed, followed by its quoted value after "=".
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "(All)");
    EXPECT_EQ(list[1], "a a=\"a a\"");
    EXPECT_EQ(list[2], "b");
    EXPECT_EQ(list[3], "c") << "hidden rows offer their values too";
    // With incremental filtering the same column gives one entry fewer, three in all.
    grid->SetFilterIncremental(true);
    grid->GetColumnFilter(1);
    EXPECT_EQ(grid->FilterList()->Count(), 3);
    EXPECT_FALSE(grid->GetColumnFilter(0)) << "a fixed column offers nothing with fdNormal";
}

TEST(GridHooks, CheckTextsStartFromTheGridsTexts)
{
    auto grid = NewGrid();
    grid->SetCheckTrue("yes");
    // The stale value is overwritten by the grid's check-true text before any event could change
    // it.
    std::string value = "stale";
    grid->GetCheckTrue(1, 1, value);
    EXPECT_EQ(value, "yes");
    // The event appends the column index to what the grid put in, so the result "N2" shows that
    // the grid's own false text here is "N".
    grid->OnGetCheckFalse = [](TObject*, int ACol, int, std::string& v) { v += std::to_string(ACol); };
    grid->GetCheckFalse(2, 1, value);
    EXPECT_EQ(value, "N2");
}

// A cell's properties, made on first use, start without a brush where the fixed look, bands or a gradient
// background colour the cell; elsewhere with the grid's colour.
TEST(GridHooks, NewCellPropertiesLeaveTheBrushToTheFixedLookBandsAndBackground)
{
    // Each case builds a fresh grid coloured clAqua, applies its set-up, then creates the cell's
    // properties and reads back the brush they started with.
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> setUp;
        int col, row;
        TColor brush;
    } cases[] = {
        {"normal cell", [](auto&) {}, 2, 2, clAqua},
        {"fixed column", [](auto&) {}, 0, 2, clNone},
        {"fixed row", [](auto&) {}, 2, 0, clNone},
        {"bands", [](auto& g) { g.Bands()->SetActive(true); }, 2, 2, clNone},
        {"gradient background", [](auto& g) { g.BackGround()->SetDisplay(bdGradientVert); }, 2, 2, clNone},
        // Real columns right of a hidden one show a column further left: their own fixed state is that one's.
        {"shown in the fixed columns",
         [](auto& g) {
             g.SetFixedCols(2);
             g.HideColumn(1);
         },
         2, 2, clNone},
        {"shown left of a fixed right column",
         [](auto& g) {
             // With one fixed right column and column 1 hidden, real column 2 is not shown as
             // fixed, so its properties take the grid's colour.
             g.SetFixedRightCols(1);
             g.HideColumn(1);
         },
         2, 2, clAqua},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = NewGrid();
        grid->SetColor(clAqua);
        c.setUp(*grid);
        grid->SetAlignments(c.col, c.row, taCenter);  // makes the properties
        EXPECT_EQ(grid->GetCellProperties(c.col, c.row)->BrushColor(), c.brush);
        EXPECT_EQ(grid->GetCellProperties(c.col, c.row)->Alignment(), taCenter);
    }

    // Regression: a fixed cell given properties painted in the grid's colour instead of the fixed look.
    auto grid = NewGrid();
    // Returns the brush colour that GetVisualProperties leaves for a cell with an empty draw
    // state; the other out-parameters only fill the call.
    auto paintedBrush = [&](int c, int r) {
        TBrush brush;
        TFont font;
        TColor to = clNone, mirror = clNone, mirrorTo = clNone;
        TAlignment ha = taLeftJustify;
        TVAlignment va = vtaTop;
        bool ww = false;
        TCellGradientDirection gd = GradientVertical;
        TGridDrawState state = 0;
        grid->GetVisualProperties(c, r, state, false, false, false, &brush, to, mirror, mirrorTo, &font, ha, va, ww,
                                  gd);
        return brush.Color();
    };
    // Fixed cell (0,1) gets properties while (0,2) has none; both must paint with the same brush.
    grid->SetAlignments(0, 1, taCenter);
    EXPECT_EQ(paintedBrush(0, 1), paintedBrush(0, 2));
}

TEST(GridHooks, ShownTextsLinkTheFirstAddress)
{
    auto grid = NewGrid();
    // The text holds a www address and then an http address.
    grid->SetCells(1, 1, "see www.example.org or http://a.b");
    EXPECT_EQ(grid->GetCellEx(1, 1), "see www.example.org or http://a.b");
    grid->SetURLShowInText(true);
    // Only the http address becomes a link, even though the www address comes first in the text.
    EXPECT_EQ(grid->GetCellEx(1, 1), "see www.example.org or <a href=\"http://a.b\">http://a.b</a>")
        << "HTTP:// is looked for first";
    EXPECT_EQ(grid->AllCells(1, 1), grid->GetCellEx(1, 1)) << "plain grids read through the same hook";
    EXPECT_EQ(grid->Cells(1, 1), "see www.example.org or http://a.b") << "the stored text stays";
}

// The editors' notifications reach the grid's events with the current cell.
TEST(GridRelays, EditorNotificationsBecomeGridEvents)
{
    // The current cell is (2,3), and every relayed event must report it; the date picker events
    // take the row first, so their log entries read "3,2".
    auto grid = NewGrid();
    grid->SetCol(2);
    grid->SetRow(3);
    std::vector<std::string> log;
    grid->OnEditChange = [&](TObject*, int c, int r, const std::string& v) {
        log.push_back("edit " + std::to_string(c) + "," + std::to_string(r) + " " + v);
    };
    grid->OnDateTimeChange = [&](TObject*, int c, int r, TDateTime dt) {
        log.push_back("datetime " + std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(dt));
    };
    grid->OnDatePickerCloseUp = [&](TObject*, int r, int c) {
        log.push_back("closeup " + std::to_string(r) + "," + std::to_string(c));
    };
    grid->OnDatePickerDropDown = [&](TObject*, int r, int c) {
        log.push_back("dropdown " + std::to_string(r) + "," + std::to_string(c));
    };
    grid->OnButtonClick = [&](TObject*, int c, int r) {
        log.push_back("button " + std::to_string(c) + "," + std::to_string(r));
    };
    grid->OnUnitChanged = [&](TObject*, int c, int r, const std::string& u) {
        log.push_back("unit " + std::to_string(c) + "," + std::to_string(r) + " " + u);
    };
    grid->OnColorSelect = [&](TObject*, int c, int r, TColor color, const std::string&) {
        log.push_back("color " + std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(color));
    };

    const TDateTime day = EncodeDate(2024, 2, 29), time = EncodeTime(13, 5, 7, 0);
    // The same date and time are stored in cells, so the expected edit texts can be read back as
    // the grid formats them.
    grid->SetDates(1, 1, day);
    grid->SetTimes(1, 2, time);
    TDateTimePicker picker(nullptr);
    picker.SetDateTime(day + time);
    grid->DatePickerChange(&picker);
    // Switching the picker to time mode makes the next change report the time text instead of the
    // date text.
    picker.SetKind(dtkTime);
    grid->DatePickerChange(&picker);
    TVexDateTimePicker both(nullptr);
    both.SetDateTime(day + time);
    // The combined date and time picker raises the date-time event with the full value rather than
    // an edit change.
    grid->DateTimePickerChange(&both);
    grid->DatePickerDropDown(&picker);
    grid->DatePickerCloseUp(&picker);
    // Even with a null sender, the button click reports the current cell.
    grid->GridButtonClick(nullptr);
    grid->BtnUnitEdit()->OnUnitChanged(grid->BtnUnitEdit(), "mm");
    GridDropDowns::SetSelectedColor(grid->DropDownEditor(edColorPickerDropDown), clRed);  // as a pick does
    // The entries follow the order of the calls above, so the comparison also checks that each
    // notification raises one event.
    const std::vector<std::string> want = {
        "edit 2,3 " + grid->Cells(1, 1),
        "edit 2,3 " + grid->Cells(1, 2),
        "datetime 2,3 " + std::to_string(day + time),
        "dropdown 3,2",
        "closeup 3,2",
        "button 2,3",
        "unit 2,3 mm",
        "color 2,3 " + std::to_string(clRed),
    };
    EXPECT_EQ(log, want);
}

}  // namespace
