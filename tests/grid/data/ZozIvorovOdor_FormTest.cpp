// A form with a 1,501 x 10 big grid as the configuration editors use it: hidden rows and columns, and a data
// check-box column whose states DoToggleCheckBox changes. The picture is for a person to look at.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/UiTestSupport.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace TestHarness;

class GridFormTest : public UiTest {};

TEST_F(GridFormTest, EditorSizedGridWithHiddenRowsColumnsAndDataCheckBoxes)
{
    Form->SetBounds(100, 100, 720, 420);
    auto* grid = new TZozIvorovOdor(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 700, 400);
    grid->SetColCount(10);
    grid->SetRowCount(1501);
    grid->SetColor(clWhite);
    const char* headers[] = {"", "Name", "Active", "Index", "Hidden", "Unit", "Min", "Max", "Default", "Note"};
    for (int c = 0; c < 10; ++c) grid->SetCells(c, 0, headers[c]);
    for (int r = 1; r < 1501; ++r) {
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(1, r, "Object " + std::to_string(r));
        grid->SetCells(3, r, IntToHex(0x2000 + r, 4));
        grid->SetCells(4, r, "secret " + std::to_string(r));
        grid->SetCells(5, r, r % 2 ? "mV" : "mA");
        grid->SetInts(6, r, -r);
        grid->SetInts(7, r, r * 10);
        grid->SetFloats(8, r, r / 4.0);
    }
    grid->AddCheckBoxColumn(2, false, true);
    grid->SetOptions(grid->Options() | goEditing);
    for (const int r : {1, 2, 5, 8}) EXPECT_TRUE(grid->DoToggleCheckBox(2, r, true));
    EXPECT_TRUE(grid->DoToggleCheckBox(2, 2, true)) << "back off";
    grid->HideColumn(4);
    grid->HideRows(3, 4);  // display rows 3.. now show real rows 5..
    grid->HideRow(7);

    ShowAndActivate(Form);
    ProcessEvents();
    EXPECT_EQ(grid->RowCount(), 1498);
    EXPECT_EQ(grid->ColCount(), 9);
    EXPECT_EQ(grid->Cells(1, 3), "Object 5");
    EXPECT_EQ(grid->Cells(2, 3), "Y") << "row 5 was toggled on";
    EXPECT_EQ(grid->Cells(2, 2), "N");
    EXPECT_TRUE(grid->IsChecked(2, 8)) << "real row 8, shown as display row 5";
    EXPECT_EQ(grid->Cells(1, 5), "Object 8");

    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/data";
    ForceDirectories(folder);
    EXPECT_TRUE(SaveToPng(grid, folder + "/zoz_editor_grid.png"));
}

}  // namespace
