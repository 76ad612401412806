// A form with a grouped, sorted big grid: group nodes with summaries (one group contracted), a node column, and a
// filter applied on top. The picture is for a person to look at.
#include "ZozIvorovOdorChecks.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TestHarness;

class GroupFormTest : public UiTest {};

TEST_F(GroupFormTest, GroupedSortedGridWithNodesAndAFilter)
{
    Form->SetBounds(100, 100, 620, 420);
    auto* grid = new TZozIvorovOdor(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 600, 400);
    grid->SetColor(clWhite);
    grid->SetColCount(5);
    // Nine entries in three kinds, unsorted: four Sensor, three Drive and two Output; the Value
    // texts are what the group sums below add up.
    const struct {
        const char* kind;
        const char* name;
        const char* unit;
        const char* value;
    } rows[] = {{"Sensor", "Pressure", "bar", "2.5"},    {"Drive", "Speed", "rpm", "1450"},
                {"Sensor", "Temperature", "C", "21.5"}, {"Output", "Relay 1", "", "1"},
                {"Drive", "Torque", "Nm", "12"},        {"Sensor", "Flow", "l/min", "8"},
                {"Output", "Relay 2", "", "0"},         {"Drive", "Current", "A", "3.2"},
                {"Sensor", "Level", "%", "64"}};
    // One row more than the entries, for the caption row that is made fixed next.
    grid->SetRowCount(static_cast<int>(std::size(rows)) + 1);
    grid->SetFixedRows(1);
    const char* headers[] = {"", "Kind", "Name", "Unit", "Value"};
    for (int c = 0; c < 5; ++c) grid->SetCells(c, 0, headers[c]);
    for (size_t r = 0; r < std::size(rows); ++r) {
        grid->SetCells(1, int(r) + 1, rows[r].kind);
        grid->SetCells(2, int(r) + 1, rows[r].name);
        grid->SetCells(3, int(r) + 1, rows[r].unit);
        grid->SetCells(4, int(r) + 1, rows[r].value);
    }
    grid->SortSettings()->SetShow(true);
    grid->Grouping()->SetSummary(true);
    grid->Grouping()->SetShowGroupCount(true);
    grid->Grouping()->SetHeaderColor(TColor(0x00F0E0D0));
    grid->Grouping()->SetSummaryColor(TColor(0x00D0F0F0));
    // Grouping by Kind takes that column out, so Name, Unit and Value move to columns 1, 2 and 3,
    // and column 1 of each group header row holds the kind.
    grid->Group(1);
    ASSERT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    // Column 3 is Value now; with summaries on, each group's total goes into its summary row.
    grid->GroupSum(3);
    // Names sorted inside every group, then the Output group shut.
    grid->SortSettings()->SetColumn(1);
    // Column 1 is Name after grouping, so the names are sorted within each kind, as the expected
    // list shows: Current, Speed and Torque under Drive.
    grid->QSortGroup();
    ASSERT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    // The loop walks display rows, but ContractNode takes a real row, hence RealRowIndex;
    // contracting hides both relay rows and leaves Output's header and summary.
    for (int r = grid->FixedRows(); r < grid->RowCount(); ++r)
        if (grid->IsNode(r) && grid->Cells(1, r) == "Output") grid->ContractNode(grid->RealRowIndex(r));
    ASSERT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    TFilterData* filter = grid->Filter()->Add();
    filter->SetColumn(1);
    // Applied to Name, this condition drops the Flow row, as the expected list and the header text
    // "Sensor (3)" show.
    filter->SetCondition("!Flow");
    grid->SetFilterActive(true);
    ASSERT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    // Summed again over what the filter left; the shut Output group keeps its sum.
    grid->GroupSum(3);
    grid->SetColWidths(0, 24);
    grid->AutoSizeColumns(false, 8);

    ShowAndActivate(Form);
    ProcessEvents();
    std::vector<std::string> names;
    // Row 0 is the fixed caption row, so the list starts at the first group header.
    for (int r = 1; r < grid->RowCount(); ++r) names.push_back(grid->Cells(1, r));
    EXPECT_EQ(names, (std::vector<std::string>{"Drive", "Current", "Speed", "Torque", "", "Output", "", "Sensor",
                                               "Level", "Pressure", "Temperature", ""}))
        << zoz_checks::RowsPicture(*grid);
    EXPECT_EQ(grid->GetCellEx(1, 8), "Sensor (3)") << "Flow is filtered out";
    // Sensor's summary after the filter is 64 + 2.5 + 21.5 = 88; Output keeps 1 + 0 = 1 and Drive
    // 3.2 + 1450 + 12 = 1465.2, each printed with two decimals.
    EXPECT_EQ(grid->Cells(3, 12), "88.00");
    EXPECT_EQ(grid->Cells(3, 7), "1.00");
    EXPECT_EQ(grid->Cells(3, 5), "1465.20");

    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/data";
    ForceDirectories(folder);
    EXPECT_TRUE(SaveToPng(grid, folder + "/zoz_grouped_grid.png"));
}

}  // namespace
