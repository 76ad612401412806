// Typed cell access, check boxes, row selection, clearing and Assign of the big grid.
#include "ZozIvorovOdorChecks.h"
#include "grid/base/LocaleScope.h"
#include "grid/data/GridFormat.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a grid with no owner, 4 columns and 8 rows, so indexes run 0..3 and 0..7 and row 8 is one
// past the last row; fixed row and column are left at their defaults of one each.
std::unique_ptr<TZozIvorovOdor> NewGrid()
{
    // Called before the grid is constructed so that an application object exists first.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(8);
    return grid;
}

TEST(GridCells, IntsAndFloatsReadNumbersAndRefuseTheRest)
{
    auto grid = NewGrid();
    // Each case states, for one cell text, whether Ints and Floats accept it and what each
    // returns; an empty text and a lone minus both read as zero.
    const struct {
        const char* text;
        bool intOk;
        int i;
        bool floatOk;
        double f;
    } cases[] = {
        {"", true, 0, true, 0},         {"-", true, 0, true, 0},      {" 42 ", true, 42, true, 42},
        {"4.5", false, 0, true, 4.5},   {"<b>12</b>", true, 12, true, 12}, {"$1F", true, 31, true, 1},
        {"abc", false, 0, false, 0},    {"(3.5)", false, 0, true, -3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        grid->SetCells(1, 1, c.text);
        // A refused text must throw EVexGridError rather than yield a default: "4.5" is refused by
        // Ints but gives 4.5 from Floats, and "$1F" reads as 31 as an integer but 1 as a float.
        if (c.intOk)
            EXPECT_EQ(grid->Ints(1, 1), c.i);
        else
            EXPECT_THROW(grid->Ints(1, 1), EVexGridError);
        if (c.floatOk)
            EXPECT_DOUBLE_EQ(grid->Floats(1, 1), c.f);
        else
            EXPECT_THROW(grid->Floats(1, 1), EVexGridError);
    }
    grid->SetCells(1, 1, "<b>12</b>");
    EXPECT_THROW(grid->AllInts(1, 1), EVexGridError) << "AllInts reads the mark-up as it stands";
}

TEST(GridCells, AllCellsResolvesMergedCellsAndDisplayHooks)
{
    auto grid = NewGrid();
    grid->SetCells(1, 1, "base");
    grid->SetCells(2, 2, "plain");
    EXPECT_EQ(grid->AllCells(2, 2), "plain");
    // MergeCells(1, 1, 2, 1) covers (2,1) with base cell (1,1); (2,2) was read before the merge
    // and lies outside it.
    grid->MergeCells(1, 1, 2, 1);
    EXPECT_EQ(grid->AllCells(2, 1), "base") << "a covered cell reads its base cell";
    auto hooked = NewGrid();
    hooked->SetCells(1, 1, "x");
    // The hook gets the text by reference and may rewrite it, and AllCells returns the rewritten
    // value, so "x" comes back as "x!".
    hooked->OnGetDisplText = [](TObject*, int, int, std::string& v) { v += "!"; };
    EXPECT_EQ(hooked->AllCells(1, 1), "x!");
}

TEST(GridCells, FloatsWriteThroughTheCheckedFormat)
{
    auto grid = NewGrid();
    {
        // Only inside this block, the dot groups thousands and the comma marks decimals, so the
        // default "%.2f" writes 3.14159 as "3,14" and "1.234,5" reads as 1234.5.
        TLocaleScope locale('.', ',');
        grid->SetFloats(1, 1, 3.14159);
        EXPECT_EQ(grid->Cells(1, 1), "3,14");
        grid->SetCells(1, 2, "1.234,5");
        EXPECT_DOUBLE_EQ(grid->Floats(1, 2), 1234.5);
    }
    // A pattern is accepted only with exactly one float conversion: integer or string conversions,
    // two conversions, none at all as in "100%%", or an unknown letter make SetFloats throw
    // EConvertError, while %n works like %f.
    const struct {
        const char* pattern;
        const char* result;  // null: refused
    } cases[] = {{"%.1f kg", "3.1 kg"}, {"%e", "3.141590e+00"}, {"%d", nullptr}, {"%s", nullptr},
                 {"%f %f", nullptr},    {"100%%", nullptr},     {"%.3n", "3.142"}, {"%q", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        grid->SetFloatFormat(c.pattern);
        if (c.result) {
            grid->SetFloats(1, 1, 3.14159);
            EXPECT_EQ(grid->Cells(1, 1), c.result);
        } else {
            EXPECT_THROW(grid->SetFloats(1, 1, 3.14159), EConvertError);
        }
    }
    // Each conversion in FormatTyped must match its argument's type, so "%d" with a string throws;
    // outside the locale block "%n" groups thousands with commas and keeps six decimals.
    EXPECT_EQ(FormatTyped("%d:%d", {int64_t{3}, int64_t{7}}), "3:7");
    EXPECT_EQ(FormatTyped("%n", {1234567.0}), "1,234,567.000000");
    EXPECT_THROW(FormatTyped("%d", {std::string("x")}), EConvertError);
}

TEST(GridCells, ColumnOrderTakesOnlyAPermutation)
{
    auto grid = NewGrid();
    // A list with a duplicate index, or one shorter than the four columns, is refused and changes
    // nothing, so column 2 still sits at position 2.
    EXPECT_FALSE(grid->SetColumnOrder({0, 0, 1, 2}));
    EXPECT_FALSE(grid->SetColumnOrder({0, 1, 2}));
    EXPECT_EQ(grid->ColumnPosition(2), 2);
    // The list names the column at each position, so column 3, listed second, reports position 1.
    ASSERT_TRUE(grid->SetColumnOrder({0, 3, 1, 2}));
    EXPECT_EQ(grid->ColumnPosition(3), 1);
    EXPECT_EQ(grid->ColumnPosition(9), 9) << "a column not recorded answers itself";
}

TEST(GridCheckBoxes, StatesOfEachKind)
{
    auto grid = NewGrid();
    // TotalColCount is one past the last column index, so a check box there throws.
    EXPECT_THROW(grid->AddCheckBox(grid->TotalColCount(), 1, true, false), Exception);
    // A data check box keeps its state as the cell's text: (2,1) gets "N", and (2,2), which
    // already held "Y", keeps it and reads as checked; the plain box at (1,1) leaves its text
    // empty.
    grid->AddCheckBox(1, 1, true, false);
    grid->AddCheckBox(2, 1, false, true);
    grid->SetCells(2, 2, "Y");
    grid->AddCheckBox(2, 2, false, true);
    // A grayed tri-state box is built by hand and passed in; it is expected to count as a check
    // box but not as checked.
    auto* tri = new TCellGraphic;
    tri->SetCheckBox(cbGrayed, true, haBeforeText, vaTop);
    grid->SetGraphicObjectEx(3, 1, tri);
    const struct {
        const char* name;
        int col, row;
        bool has, checked;
        const char* text;
    } cases[] = {{"plain", 1, 1, true, true, ""},      {"data, unchecked", 2, 1, true, false, "N"},
                 {"data keeps its text", 2, 2, true, true, "Y"}, {"grayed tri-state", 3, 1, true, false, ""},
                 {"no check box", 1, 2, false, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // state is preset to false so the case without a check box can expect it to stay false
        // beside a false return.
        bool state = false;
        EXPECT_EQ(grid->GetCheckBoxState(c.col, c.row, state), c.has);
        EXPECT_EQ(state, c.checked);
        EXPECT_EQ(grid->Cells(c.col, c.row), c.text);
    }
}

TEST(GridCheckBoxes, ToggleFlipsDataTextAndAsksWhetherTheCellMayChange)
{
    auto grid = NewGrid();
    std::vector<std::string> log;
    // Only toggles that go through are logged; the final check shows that refused toggles and the
    // cell without a box add nothing.
    grid->OnCheckBoxChange = [&](TObject*, int c, int r, bool s) {
        log.push_back(std::to_string(c) + "," + std::to_string(r) + (s ? " on" : " off"));
    };
    grid->AddCheckBox(2, 3, false, true);
    EXPECT_FALSE(grid->DoToggleCheckBox(2, 3, true)) << "a cell with properties stays while editing is off";
    // With goEditing added the same toggle passes and writes the default CheckTrue text "Y".
    grid->SetOptions(grid->Options() | goEditing);
    EXPECT_TRUE(grid->DoToggleCheckBox(2, 3, true));
    EXPECT_EQ(grid->Cells(2, 3), "Y");
    // Under this hook the call passing true is refused and the text stays "Y", while the call
    // passing false is expected to succeed and write "N".
    grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
    EXPECT_FALSE(grid->DoToggleCheckBox(2, 3, true));
    EXPECT_EQ(grid->Cells(2, 3), "Y");
    EXPECT_TRUE(grid->DoToggleCheckBox(2, 3, false));
    EXPECT_EQ(grid->Cells(2, 3), "N");
    EXPECT_FALSE(grid->DoToggleCheckBox(1, 3, false)) << "no check box";
    EXPECT_EQ(log, (std::vector<std::string>{"2,3 on", "2,3 off"}));

    // Row 3 now holds "N", so IsChecked reads false; writes to the hidden row change its stored
    // text, which shows as "Y" after unhiding.
    grid->HideRow(3);
    EXPECT_FALSE(grid->IsChecked(2, 3));
    grid->SetCheckBoxState(2, 3, true);
    EXPECT_TRUE(grid->IsChecked(2, 3)) << "a hidden row's data check box reads and writes its stored text";
    grid->UnHideRow(3);
    EXPECT_EQ(grid->Cells(2, 3), "Y");
}

TEST(GridSelection, RowFlagsAreBoundedAndCellsArePairs)
{
    auto grid = NewGrid();
    // Without persistent row selection, a query far past the grid and a write to row 8 both throw.
    EXPECT_THROW(grid->RowSelect(100000000), EVexGridError);
    EXPECT_THROW(grid->SetRowSelect(8, true), EVexGridError);
    grid->MouseActions()->SetRowSelectPersistent(true);
    EXPECT_FALSE(grid->RowSelect(100000000)) << "answers without growing";
    grid->MouseActions()->SetDisjunctRowSelect(true);
    // Rows 0, 1 and 2 get flagged; RowSelectCount counts all three, while the selected-row list
    // leaves out fixed row 0 and starts at row 1.
    grid->SelectRows(0, 3);
    EXPECT_EQ(grid->RowSelectCount(), 3);
    EXPECT_EQ(grid->SelectedRowCount(), 2) << "the fixed row is flagged, not listed";
    EXPECT_EQ(grid->SelectedRow(0), 1);
    grid->ClearRowSelect();
    EXPECT_EQ(grid->RowSelectCount(), 0);

    grid->MouseActions()->SetDisjunctCellSelect(true);
    // Row 65536 is one past what 16 bits hold; marking (1,65536) must not also mark (1,0), and
    // SelectedCell returns the full pair.
    grid->SetSelectedCells(1, 65536, true);
    EXPECT_TRUE(grid->SelectedCells(1, 65536));
    EXPECT_FALSE(grid->SelectedCells(1, 0)) << "rows past 16 bits do not fold onto low rows";
    EXPECT_EQ(grid->SelectedCell(0), (TPoint{1, 65536}));
}

TEST(GridClearing, ClearRectFreesPropertiesAndTexts)
{
    auto grid = NewGrid();
    grid->SetCells(1, 1, "a");
    grid->SetCells(2, 2, "b");
    grid->GetCellProperties(2, 2)->SetBrushColor(clRed);
    grid->SetCells(3, 3, "keep");
    // The rectangle spans columns 1..2 and rows 1..2 inclusive, clearing texts and the properties
    // made for (2,2), while (3,3) lies outside and keeps its text.
    grid->ClearRect(1, 1, 2, 2);
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(2, 2), "");
    EXPECT_FALSE(grid->HasCellProperties(2, 2));
    EXPECT_EQ(grid->Cells(3, 3), "keep");
    // Column 3 is hidden first so that Clear is checked against a hidden cell that still holds
    // text.
    grid->HideColumn(3);
    grid->Clear();
    EXPECT_EQ(grid->AllCells(3, 3), "") << "hidden columns are cleared too";
}

TEST(GridAssign, CopiesPublishedPropertiesAndCells)
{
    auto a = NewGrid();
    auto b = NewGrid();
    // Settings go on the grid itself and on its ControlLook, Grouping and MouseActions objects, so
    // Assign is checked against each of them as well as cell text.
    a->SetFloatFormat("%.3f");
    a->SetCheckTrue("1");
    a->SetCheckFalse("0");
    a->SetActiveCellShow(true);
    a->SetActiveCellColor(clRed);
    a->SetVAlignment(vtaCenter);
    a->ControlLook()->SetCheckAlwaysActive(true);
    a->Grouping()->SetAutoCheckGroup(true);
    a->MouseActions()->SetDisjunctRowSelect(true);
    a->SetCells(2, 3, "x");
    b->Assign(a.get());
    EXPECT_EQ(b->FloatFormat(), "%.3f");
    EXPECT_EQ(b->CheckTrue(), "1");
    EXPECT_EQ(b->CheckFalse(), "0");
    EXPECT_TRUE(b->ActiveCellShow());
    EXPECT_EQ(b->ActiveCellColor(), clRed);
    EXPECT_EQ(b->VAlignment(), vtaCenter);
    EXPECT_TRUE(b->ControlLook()->CheckAlwaysActive());
    EXPECT_TRUE(b->Grouping()->AutoCheckGroup());
    EXPECT_TRUE(b->MouseActions()->DisjunctRowSelect());
    EXPECT_EQ(b->Cells(2, 3), "x");
}

TEST(GridDefaults, NewGridHasItsStartingShape)
{
    // Built directly, since NewGrid would overwrite the column and row counts.
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->DefaultRowHeight(), 22);
    EXPECT_EQ(grid->ColWidths(0), 64);
    EXPECT_EQ(grid->FloatFormat(), "%.2f");
    EXPECT_EQ(grid->CheckTrue(), "Y");
    EXPECT_EQ(grid->CheckFalse(), "N");
    EXPECT_TRUE(grid->ShowNullDates());
    EXPECT_EQ(grid->ActiveCellColor(), clGray);
    EXPECT_EQ(grid->ActiveCellColorTo(), clNone);
}

}  // namespace

namespace {

TEST(GridCellProperties, NeutralWithoutPropertiesAndStoredAfterAWrite)
{
    auto grid = NewGrid();
    // Each reader gives a neutral value when the cell has no properties, or lies outside the grid.
    EXPECT_EQ(grid->Colors(1, 1), clNone);
    EXPECT_EQ(grid->FontSizes(1, 1), 0);
    EXPECT_EQ(grid->FontNames(1, 1), "");
    EXPECT_EQ(grid->Alignments(1, 1), taLeftJustify);
    EXPECT_FALSE(grid->ReadOnly(1, 1));
    EXPECT_FALSE(grid->HasCellProperties(1, 1)) << "reading creates nothing";
    EXPECT_EQ(grid->Colors(-1, 99), clNone) << "outside the grid";
    grid->SetColors(1, 1, clRed);
    grid->SetFontStyles(1, 1, fsBold | fsItalic);
    grid->SetFontNames(1, 1, "DejaVu Sans");
    grid->SetReadOnly(1, 1, true);
    EXPECT_EQ(grid->Colors(1, 1), clRed);
    EXPECT_EQ(grid->FontStyles(1, 1), fsBold | fsItalic);
    EXPECT_EQ(grid->FontNames(1, 1), "DejaVu Sans");
    EXPECT_TRUE(grid->ReadOnly(1, 1));
    // Text with two CR LF breaks counts as three lines.
    grid->SetCells(2, 2, "a\r\nb\r\nc");
    EXPECT_EQ(grid->LinesInCell(2, 2), 3);

    // Only the data cells of the row take the colour; fixed column 0 keeps clNone.
    grid->SetRowColor(3, clBlue);
    EXPECT_EQ(grid->Colors(3, 3), clBlue);
    EXPECT_EQ(grid->Colors(0, 3), clNone) << "fixed columns keep theirs";
    // With a check box at (2,3) and a merge starting at (3,3), removing the row colour must clear
    // the colours yet keep both.
    grid->AddCheckBox(2, 3, true, false);
    grid->MergeCells(3, 3, 2, 1);
    grid->SetRowColor(3, clNone);
    EXPECT_TRUE(grid->HasCheckBox(2, 3)) << "a check box stays";
    EXPECT_EQ(grid->Colors(2, 3), clNone);
    // Regression: taking the colour away freed the properties of cells without a graphic, and their merge.
    EXPECT_TRUE(grid->IsMergedCell(3, 3));
    EXPECT_EQ(grid->Colors(3, 3), clNone);
}

}  // namespace

namespace {

TEST(GridTypedCells, DatesTimesAndNullDates)
{
    // The locale's "dd.MM.yyyy" pattern is what SetDates writes, with two-digit day and month and
    // a four-digit year.
    TLocaleScope locale(',', '.', '.', "dd.MM.yyyy");
    auto grid = NewGrid();
    grid->SetDates(1, 1, EncodeDate(2024, 3, 7));
    EXPECT_EQ(grid->Cells(1, 1), "07.03.2024");
    EXPECT_DOUBLE_EQ(grid->Dates(1, 1), EncodeDate(2024, 3, 7));
    // A short form with one-digit day and month and a two-digit year reads as the same date, while
    // a day the month does not have throws.
    grid->SetCells(1, 2, "7.3.24");
    EXPECT_DOUBLE_EQ(grid->Dates(1, 2), EncodeDate(2024, 3, 7));
    grid->SetCells(1, 2, "31.02.2024");
    EXPECT_THROW(grid->Dates(1, 2), EConvertError);
    // Day 0 is written out while ShowNullDates is on, its default; once it is off, writing 0
    // leaves the cell empty.
    grid->SetDates(1, 3, 0);
    EXPECT_EQ(grid->Cells(1, 3), "30.12.1899") << "day 0 is shown by default";
    grid->SetShowNullDates(false);
    grid->SetDates(1, 3, 0);
    EXPECT_EQ(grid->Cells(1, 3), "");

    // The hour is written without a leading zero, the value reads back within 1e-9 of a day, and
    // hour 25 is refused.
    grid->SetTimes(2, 1, EncodeTime(9, 5, 30, 0));
    EXPECT_EQ(grid->Cells(2, 1), "9:05:30");
    EXPECT_NEAR(grid->Times(2, 1), EncodeTime(9, 5, 30, 0), 1e-9);
    grid->SetCells(2, 1, "25:00");
    EXPECT_THROW(grid->Times(2, 1), EConvertError);
}

TEST(GridTypedCells, FillsControlValuesAndTheColumnOrder)
{
    auto grid = NewGrid();
    // LinearFill(false) writes "col:row" into data cells only, leaving (0,0) empty;
    // FormatFill(true, ...) fills fixed cells too through a pattern that must take two integers.
    grid->LinearFill(false);
    EXPECT_EQ(grid->Cells(1, 1), "1:1");
    EXPECT_EQ(grid->Cells(3, 7), "3:7");
    EXPECT_EQ(grid->Cells(0, 0), "");
    grid->FormatFill(true, "%d-%d");
    EXPECT_EQ(grid->Cells(0, 0), "0-0");
    EXPECT_THROW(grid->FormatFill(true, "%s"), Exception) << "a pattern that does not take two integers";

    // ControlValues finds the CONTROL tag by its ID and returns its VALUE, SetControlValues
    // rewrites that value inside the text, and an unknown ID gives an empty string.
    grid->SetCells(1, 2, "<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"old\">");
    EXPECT_EQ(grid->ControlValues(1, 2, "e1"), "old");
    grid->SetControlValues(1, 2, "e1", "new");
    EXPECT_EQ(grid->ControlValues(1, 2, "e1"), "new");
    EXPECT_EQ(grid->ControlValues(1, 2, "none"), "");

    for (int c = 0; c < 4; ++c) grid->SetCells(c, 0, "h" + std::to_string(c));
    // After column 1 moves to position 3, OriginalCells still finds "h1" by the starting index and
    // ColumnAtPosition maps position 3 back to column 1; ResetColumnOrder puts every header back
    // in its starting column.
    grid->MoveColumn(1, 3);
    EXPECT_EQ(grid->OriginalCells(1, 0), "h1");
    EXPECT_EQ(grid->ColumnAtPosition(3), 1);
    grid->ResetColumnOrder();
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->Cells(c, 0), "h" + std::to_string(c));
}

}  // namespace
