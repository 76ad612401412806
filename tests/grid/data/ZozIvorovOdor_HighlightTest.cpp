// Highlight and error-mark tags in the big grid's cells, and cell checking through a checker.
#include "ZozIvorovOdorChecks.h"

#include "grid/base/SpellCheck.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a 4-column, 3-row grid with row 0 fixed and every cell holding "a cat " plus its column
// index, so cell (1,1) reads "a cat 1" and the fixed row gives the highlight a row it must skip.
std::unique_ptr<TZozIvorovOdor> TextGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(3);
    grid->SetFixedRows(1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) grid->SetCells(c, r, "a cat " + std::to_string(c));
    return grid;
}

TEST(GridHighlight, RangesReachWhatTheirFormSaysAndComeOffAgain)
{
    auto grid = TextGrid();
    grid->HideColumn(3);
    // The search text is upper case while the cells are lower case, yet the expectations below
    // show the lower-case word tagged, so with these arguments case does not stop a match.
    grid->HilightInGrid(false, false, "CAT");
    EXPECT_EQ(grid->Cells(1, 1), "a <hi>cat</hi> 1");
    EXPECT_EQ(grid->Cells(3, 1), "a <hi>cat</hi> 3") << "the highlight reaches hidden columns";
    EXPECT_EQ(grid->Cells(1, 0), "a cat 1") << "fixed row left alone";
    // Column 3 still carries the hi tags from the highlight above; the mark call must leave it
    // exactly as it was, because marks skip hidden columns.
    grid->MarkInGrid(false, true, "cat");
    EXPECT_EQ(grid->Cells(3, 2), "a <hi>cat</hi> 3") << "marks do not reach hidden columns";
    // Both removals run before the loop, so every data cell in row 1, hidden column 3 included,
    // must be back to its plain text.
    grid->UnHilightInGrid(false);
    grid->UnMarkInGrid(false);
    for (int c = 1; c < 4; ++c) EXPECT_EQ(grid->Cells(c, 1), "a cat " + std::to_string(c));

    // Merging (1,1) with (2,1) makes (2,1) a covered cell, the one the row highlight below must
    // not touch.
    grid->MergeCells(1, 1, 2, 1);
    grid->HilightInRow(true, false, 1, "cat");
    EXPECT_EQ(grid->Cells(2, 1), "a cat 2") << "a covered cell is never changed";
    EXPECT_EQ(grid->Cells(1, 1), "a <hi>cat</hi> 1");
}

// Marks every "teh" as an error and corrects nothing.
class TTypoChecker : public TZozIvorovOdorCheck {
public:
    using TZozIvorovOdorCheck::TZozIvorovOdorCheck;
    // Tags only the first "teh" and returns the text unchanged when there is none, so "teh cat"
    // becomes "<e>teh</e> cat" and "the cat" stays as it is.
    std::string MarkError(int, int, const std::string& s) override
    {
        const size_t at = s.find("teh");
        return at == std::string::npos ? s : s.substr(0, at) + "<e>teh</e>" + s.substr(at + 3);
    }
    // Counting the calls lets the test check that one CheckGrid run starts the checker exactly
    // once.
    void StartCheck() override { ++starts; }
    int starts = 0;
};

TEST(GridHighlight, CellCheckingMarksErrorsAndTakesOldMarksOff)
{
    auto grid = TextGrid();
    EXPECT_TRUE(grid->CheckGrid(false)) << "no checker: every check succeeds";
    auto* checker = new TTypoChecker(nullptr);
    checker->SetUseMarkError(true);
    grid->SetCellChecker(checker);
    grid->SetCells(2, 1, "teh cat");
    EXPECT_FALSE(grid->CheckGrid(false));
    EXPECT_EQ(checker->starts, 1);
    EXPECT_EQ(grid->Cells(2, 1), "<e>teh</e> cat");
    // The cell holds an old error tag around already corrected text; CheckCell must strip it, and
    // the checker then finds no "teh", so the result is "the cat".
    grid->SetCells(2, 1, "<e>the</e> cat");
    EXPECT_TRUE(grid->CheckCell(2, 1)) << "a corrected cell ends without its old marks";
    EXPECT_EQ(grid->Cells(2, 1), "the cat");
    // Deleting the checker must also clear the grid's link to it, which the next expectation
    // checks.
    delete checker;
    EXPECT_EQ(grid->CellChecker(), nullptr);
}

}  // namespace
