// A grid window whose row operations took every normal row: the header stays a header under the keys and the
// typing, and the first row that comes back is a normal row below it.
#include "grid/view/ColumnGridForm.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class HeaderOnlyTest : public ColumnGridForm {};

TEST_F(HeaderOnlyTest, KeysAndTypingLeaveTheHeaderAloneUntilARowComesBack)
{
    // The header and five normal rows, so each way below has rows to take.
    Grid->SetRowCount(6);
    // With disjunct selection and ClearRowSelect, no normal row is selected, so the unselected-row
    // calls take every one of them.
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    const std::string header = Grid->Cells(1, 0);
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> leave, bringBack;
    } ways[] = {
        {"removed", [](auto& g) { g.RemoveUnSelectedRows(); }, [](auto& g) { g.AddRow(); }},
        {"hidden", [](auto& g) { g.HideUnSelectedRows(); }, [](auto& g) { g.UnHideRowsAll(); }},
        {"filtered",
         [](auto& g) {
             g.Filter()->Clear();
             // A condition that no cell in column 1 meets filters out every normal row.
             TFilterData* f = g.Filter()->Add();
             f->SetColumn(1);
             f->SetCondition("nothing like this");
             g.SetFilterActive(true);
         },
         [](auto& g) { g.SetFilterActive(false); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Each way starts again from six rows, as the one before may have brought back only one.
        Grid->SetRowCount(6);
        Grid->ClearRowSelect();
        w.leave(*Grid);
        ProcessEvents();
        // Only the header row is left, and it stays fixed.
        ASSERT_EQ(Grid->RowCount(), 1);
        EXPECT_EQ(Grid->FixedRows(), 1);
        EXPECT_TRUE(Grid->IsFixed(1, 0));
        Picture(std::string("header-only-") + w.name);
        std::vector<std::string> errors;
        const auto savedHandler = Application->OnException;
        // Exceptions raised by the keys are collected here instead of being shown, and the
        // previous handler is restored before the check.
        Application->OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };
        for (const uint16_t key : {VK_DOWN, VK_UP, VK_END, VK_HOME, VK_NEXT, VK_RETURN, VK_DELETE, VK_F2}) Press(key);
        Press(VK_END, ssCtrl);
        Type("x");
        Press(VK_RETURN);
        Application->OnException = savedHandler;
        EXPECT_EQ(errors, std::vector<std::string>{}) << "the keys have nothing to move to, and say nothing";
        EXPECT_EQ(Grid->Cells(1, 0), header) << "nothing typed reaches the header";
        EXPECT_EQ(Grid->RowCount(), 1);
        EXPECT_EQ(Grid->FixedRows(), 1);

        w.bringBack(*Grid);
        ProcessEvents();
        ASSERT_GE(Grid->RowCount(), 2);
        EXPECT_EQ(Grid->FixedRows(), 1);
        // Whichever way the rows return, the current row leaves the header for row 1.
        EXPECT_EQ(Grid->Row(), 1) << "the cursor is on the first normal row";
        EXPECT_EQ(Grid->Cells(1, 0), header);
    }
}

}  // namespace
