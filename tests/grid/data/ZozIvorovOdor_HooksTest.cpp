// The per-cell query hooks of the big grid: the grid's own answer, then the event.
#include "grid/data/ZozIvorovOdor.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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
    grid->SetOptions(grid->Options() & ~goEditing);
    auto canModify = [&](int c, int r) {
        bool allow = true;
        grid->CanModifyCell(c, r, allow);
        return allow;
    };
    EXPECT_TRUE(canModify(1, 1)) << "a cell without properties reaches CanEditCell unchanged";
    grid->SetColors(1, 1, clRed);
    EXPECT_FALSE(canModify(1, 1)) << "with properties and without goEditing it stays unchanged";
    grid->SetEditDisable(true);
    EXPECT_TRUE(canModify(1, 1));
    grid->SetEditDisable(false);
    grid->SetOptions(grid->Options() | goEditing);
    EXPECT_TRUE(canModify(1, 1));
    grid->SetReadOnly(1, 1, true);
    EXPECT_FALSE(canModify(1, 1));
    grid->MergeCells(1, 1, 2, 1);
    EXPECT_FALSE(canModify(2, 1)) << "a covered cell answers for its base cell";

    int asked = 0;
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
    grid->OnIsFixedCell = [&](TObject*, int ARow, int ACol, bool& IsFixed) {
        asked.push_back({ACol, ARow});
        IsFixed = ACol == 3;
    };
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
    grid->SetColors(2, 1, clRed);
    grid->SetFontColors(2, 1, clBlue);
    grid->AddCheckBox(2, 1, true, false);
    TBrush brush;
    TFont font;
    const struct { int col; TColor brush; } cases[] = {{1, clRed}, {2, clWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        brush.SetColor(clWhite);
        font.SetColor(clBlack);
        grid->GetCellColor(c.col, 1, 0, &brush, &font);
        EXPECT_EQ(brush.Color(), c.brush);
        EXPECT_EQ(font.Color(), clBlue) << "font settings apply to every cell with properties";
    }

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
    grid->OnHasSpinEdit = [](TObject*, int, int, bool& has) { has = true; };
    EXPECT_FALSE(grid->HasSpinEdit(0, 2)) << "never in a fixed cell";
    EXPECT_TRUE(grid->HasSpinEdit(1, 2));
    grid->OnHasSpinEdit = nullptr;
    EXPECT_FALSE(grid->HasSpinEdit(1, 2));
    grid->ControlLook()->SetSpinButtonsAlwaysVisible(true);
    grid->SetDefaultEditor(edFloatSpinEdit);
    EXPECT_TRUE(grid->HasSpinEdit(1, 2));

    EXPECT_FALSE(grid->HasComboBox(1, 2));
    grid->ControlLook()->SetDropDownAlwaysVisible(true);
    grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
        if (ACol == 2) e = edComboList;
    };
    EXPECT_TRUE(grid->HasComboBox(2, 2));
    EXPECT_FALSE(grid->HasComboBox(1, 2));
    EXPECT_FALSE(grid->HasNoEditor(1, 2));
    grid->OnGetEditorType = [](TObject*, int, int, TEditorType& e) { e = edNone; };
    EXPECT_TRUE(grid->HasNoEditor(1, 2));
}

TEST(GridHooks, ColumnFilterListsSortedDistinctValuesAfterTheClearText)
{
    auto grid = NewGrid();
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
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "(All)");
    EXPECT_EQ(list[1], "a a=\"a a\"");
    EXPECT_EQ(list[2], "b");
    EXPECT_EQ(list[3], "c") << "hidden rows offer their values too";
    grid->SetFilterIncremental(true);
    grid->GetColumnFilter(1);
    EXPECT_EQ(grid->FilterList()->Count(), 3);
    EXPECT_FALSE(grid->GetColumnFilter(0)) << "a fixed column offers nothing with fdNormal";
}

TEST(GridHooks, CheckTextsStartFromTheGridsTexts)
{
    auto grid = NewGrid();
    grid->SetCheckTrue("yes");
    std::string value = "stale";
    grid->GetCheckTrue(1, 1, value);
    EXPECT_EQ(value, "yes");
    grid->OnGetCheckFalse = [](TObject*, int ACol, int, std::string& v) { v += std::to_string(ACol); };
    grid->GetCheckFalse(2, 1, value);
    EXPECT_EQ(value, "N2");
}

}  // namespace
