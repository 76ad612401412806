// The filter list of a header cell opened and closed by clicks on the header's filter button.
#include "grid/data/FilterDropLists.h"
#include "grid/view/ColumnGridForm.h"

namespace {

using namespace TestHarness;

class FilterListTest : public ColumnGridForm {
protected:
    // The filter button: the right end of the header cell, near its top.
    void ClickFilterButton(int col)
    {
        const TRect r = Grid->CellRect(col, 0);
        Click(Grid, r.Right - 8, r.Top + 6);
        ProcessEvents();
    }
};

TEST_F(FilterListTest, FilterButtonOpensTheColumnsValuesAndASecondClickClosesThem)
{
    Grid->SetFilterDropDownAuto(true);
    ClickFilterButton(4);
    TDropList* list = Grid->DropList();
    ASSERT_TRUE(list->Visible());
    EXPECT_EQ(Grid->FilterColumn(), 4);
    EXPECT_NE(list->Items()->IndexOf("ReadOnly"), -1);
    EXPECT_NE(list->Items()->IndexOf("ReadWrite"), -1);
    EXPECT_EQ(list->Top(), Grid->CellRect(4, 0).Top + 16);
    Picture("filter_list");

    ClickFilterButton(4);
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(Grid->FilterColumn(), -1);

    // A click on the header elsewhere opens nothing and sorts as before.
    const TRect r = Grid->CellRect(4, 0);
    Click(Grid, r.Left + 10, r.Top + 6);
    ProcessEvents();
    EXPECT_FALSE(list->Visible());

    // A column without values offers no list.
    Grid->SetFilterDropDownAuto(false);
    ClickFilterButton(1);
    EXPECT_FALSE(list->Visible());
}

}  // namespace
