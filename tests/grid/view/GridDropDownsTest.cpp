// The drop-down editors of the column grid: what the time drop-down writes for a time typed only in part.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDropDownAccess.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/StdCtrls.h"

namespace {

using namespace TestHarness;

class TimeDropDownTest : public ColumnGridForm {};

// The time drop-down shows "12:  :  " for a typed "12": the cell must get a time, or keep its text.
TEST_F(TimeDropDownTest, WritesAWholeTimeOrLeavesTheCell)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().TimeSeparator = ':';
    Grid->Columns()->Items(6)->SetEditor(edTimePickerDropDown);
    const struct {
        const char* name;
        const char* before;
        const char* shown;  // what the edit shows after the typing
        const char* after;
    } cases[] = {{"hours only", "", "12:  :  ", "12:00:00"},
                 {"hours and minutes", "", "12:30:  ", "12:30:00"},
                 {"no time of day", "08:15:00", "99:  :  ", "08:15:00"},
                 {"nothing typed", "", "  :  :  ", ""}};
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(6, row, c.before);
        ClickCell(6, row);
        Press(VK_F2);
        auto* edit = dynamic_cast<TCustomMaskEdit*>(Grid->DropDownEditor(edTimePickerDropDown));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->Visible());
        edit->SetEditText(c.shown);
        Press(VK_RETURN);
        EXPECT_FALSE(edit->Visible());
        EXPECT_EQ(Grid->Cells(6, row), c.after);
        ++row;
    }
    FormatSettings() = saved;
}

}  // namespace
