// The drop-down editors of the column grid: the time drop-down with a time typed only in part, the track bar.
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

class TrackBarEditorTest : public ColumnGridForm {
protected:
    TCustomEdit* Open(int row)
    {
        ClickCell(6, row);
        Press(VK_F2);
        return dynamic_cast<TCustomEdit*>(Grid->DropDownEditor(edTrackbarDropDown));
    }
};

TEST_F(TrackBarEditorTest, StartsAtTheLeadingNumberAndWritesThePosition)
{
    Grid->Columns()->Items(6)->SetEditor(edTrackbarDropDown);
    Grid->SetCells(6, 3, "7 steps");
    TCustomEdit* track = Open(3);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->Visible());
    EXPECT_EQ(track->Text(), "7");
    EXPECT_EQ(track->Top(), Grid->CellRect(6, 3).Top);
    Picture("track_bar_editor");
    track->SetText("9");
    Press(VK_RETURN);
    EXPECT_FALSE(track->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "9");

    Open(3)->SetText("2");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "9") << "Escape keeps the cell";
}

}  // namespace
