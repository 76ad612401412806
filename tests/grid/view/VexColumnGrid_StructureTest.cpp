// The column items of TVexColumnGrid stay with their columns while columns are inserted, removed, moved, hidden,
// grouped on and ungrouped: read-only, editor, check texts and colours keep answering for the column they belong to.
#include "grid/view/EditLink.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What each named column's item says; the header cell of a column carries its name.
struct TColumnLook {
    bool ReadOnly;
    TEditorType Editor;
    std::string CheckTrue;
    TColor Color;
};

class VexColumnGridStructureTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Grid = new TVexColumnGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 600, 300);
        Grid->SetColCount(6);
        Grid->SetRowCount(7);
        // Every column a normal one, so that every item answers.
        Grid->SetFixedCols(0);
        const TEditorType editors[] = {edNormal, edComboList, edDataCheckBox, edSpinEdit, edNormal, edComboEdit};
        const TColor colors[] = {clWhite, clYellow, clAqua, clLime, clSilver, clFuchsia};
        for (int c = 0; c < 6; ++c) {
            const std::string name = "c" + std::to_string(c);
            Looks[name] = {c % 2 == 1, editors[c], "T" + std::to_string(c), colors[c]};
            TGridColumnItem* item = Grid->Columns()->Items(c);
            item->SetName(name);
            item->SetHeader(name);
            item->SetReadOnly(Looks[name].ReadOnly);
            item->SetEditor(Looks[name].Editor);
            item->SetCheckTrue(Looks[name].CheckTrue);
            item->SetColor(Looks[name].Color);
            // Values of column 3 repeat, so grouping on it makes two groups.
            for (int r = 1; r < 7; ++r)
                Grid->SetCells(c, r, c == 3 ? (r % 2 ? "odd" : "even") : name + "r" + std::to_string(r));
        }
        Grid->Loaded();
    }

    // Every real column's item is the one named in its header cell and answers the queries with its own settings;
    // a column without a name (a new one) has an item with the initial settings.
    void ExpectItemsFollowTheirColumns(const std::string& step)
    {
        SCOPED_TRACE(step);
        ASSERT_EQ(Grid->Columns()->Count(), Grid->AllColCount());
        for (int c = 0; c < Grid->AllColCount(); ++c) {
            SCOPED_TRACE("real column " + std::to_string(c));
            TGridColumnItem* item = Grid->Columns()->Items(c);
            const std::string name = Grid->GetCellEx(c, 0);
            EXPECT_EQ(item->Name(), name);
            EXPECT_EQ(item->Header(), name);
            const TColumnLook look = name.empty() ? TColumnLook{false, edNormal, "Y", Grid->Color()} : Looks.at(name);
            // The last row: grouping puts its node rows, coloured as group headers, above it.
            const int row = Grid->RowCount() - 1;
            bool canModify = true;
            Grid->CanModifyCell(c, row, canModify);
            EXPECT_EQ(canModify, !look.ReadOnly);
            TEditorType editor = edNone;
            Grid->GetCellEditor(c, row, editor);
            EXPECT_EQ(editor, look.Editor);
            std::string checkTrue;
            Grid->GetCheckTrue(c, row, checkTrue);
            EXPECT_EQ(checkTrue, look.CheckTrue);
            TBrush brush;
            TFont font;
            Grid->GetCellColor(c, row, 0, &brush, &font);
            EXPECT_EQ(brush.Color(), look.Color);
        }
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int c = 0; c < Grid->Columns()->Count(); ++c) names.push_back(Grid->Columns()->Items(c)->Name());
        return names;
    }

    TVexColumnGrid* Grid = nullptr;
    std::map<std::string, TColumnLook> Looks;
};

}  // namespace

TEST_F(VexColumnGridStructureTest, ItemsStayWithTheirColumnsThroughEveryChangeOfStructure)
{
    ExpectItemsFollowTheirColumns("as built");

    Grid->InsertCols(2, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "", "", "c2", "c3", "c4", "c5"}));
    ExpectItemsFollowTheirColumns("two columns inserted at 2");

    Grid->RemoveCols(2, 2);
    Grid->RemoveCols(4, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c5"}));
    EXPECT_EQ(Grid->ColCount(), 5);
    ExpectItemsFollowTheirColumns("the new columns and c4 removed");

    Grid->MoveColumn(1, 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c2", "c3", "c1", "c5"}));
    ExpectItemsFollowTheirColumns("c1 moved behind c3");

    Grid->HideColumn(1);
    ExpectItemsFollowTheirColumns("c2 hidden");
    // Shown: c0 c3 c1 c5. Displayed column 1 (c3) to displayed 3 (c5's place).
    Grid->MoveColumn(1, 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c2", "c1", "c5", "c3"}));
    ExpectItemsFollowTheirColumns("c3 moved past a hidden column");
    EXPECT_TRUE(Grid->IsHiddenColumn(1)) << "c2 is still the hidden one";

    Grid->UnHideColumn(1);
    Grid->InsertCols(1, 1);
    Grid->Columns()->Items(1)->SetName("new");
    Grid->Columns()->Items(1)->SetHeader("new");
    Looks["new"] = {false, edNormal, "Y", Grid->Color()};
    ExpectItemsFollowTheirColumns("a column inserted before the shown c2");
}

TEST_F(VexColumnGridStructureTest, GroupingTakesTheItemAwayAndUngroupingBringsItBack)
{
    auto* link = new TEditLink(Form);
    Grid->Columns()->Items(3)->SetEditLink(link);
    Grid->Columns()->Items(3)->SetColumnPopupType(cpAllCellsLClick);
    Grid->Columns()->Items(3)->SetPrintFontCustom(false);

    Grid->Group(3);
    ASSERT_EQ(Grid->GroupColumn(), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c2", "c4", "c5"}));
    ExpectItemsFollowTheirColumns("grouped on c3");

    Grid->UnGroup();
    ASSERT_EQ(Grid->GroupColumn(), -1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
    ExpectItemsFollowTheirColumns("ungrouped");
    TGridColumnItem* back = Grid->Columns()->Items(3);
    EXPECT_EQ(back->EditLink(), link);
    EXPECT_EQ(back->ColumnPopupType(), cpAllCellsLClick);
    EXPECT_FALSE(back->PrintFontCustom());

    // Grouping on another column first gives the earlier grouped column its own item back.
    Grid->Group(3);
    Grid->Group(2);
    ASSERT_EQ(Grid->GroupColumn(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c3", "c4", "c5"}));
    ExpectItemsFollowTheirColumns("regrouped on c2");
    Grid->UnGroup();
    ExpectItemsFollowTheirColumns("ungrouped again");
}

TEST_F(VexColumnGridStructureTest, GroupingTheLastShownColumnBesideAHiddenOne)
{
    for (int c = 0; c < 6; ++c) Grid->SetColWidths(c, 50 + 5 * c);
    Grid->HideColumn(4);
    std::vector<int> widths;
    for (int c = 0; c < Grid->AllColCount(); ++c) widths.push_back(Grid->AllColWidths(c));

    Grid->Group(5);
    ASSERT_EQ(Grid->GroupColumn(), 5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4"}));
    ExpectItemsFollowTheirColumns("grouped on c5 beside the hidden c4");

    Grid->UnGroup();
    EXPECT_EQ(Names(), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
    ExpectItemsFollowTheirColumns("ungrouped");
    EXPECT_TRUE(Grid->IsHiddenColumn(4));
    std::vector<int> back;
    for (int c = 0; c < Grid->AllColCount(); ++c) back.push_back(Grid->AllColWidths(c));
    EXPECT_EQ(back, widths);
}

TEST_F(VexColumnGridStructureTest, AMovedColumnReportsRealIndexesAndItsItemStartsItsPopupAnew)
{
    std::vector<std::pair<int, int>> moves;
    Grid->OnAfterColumnMoved = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
    TGridColumnItem* item = Grid->Columns()->Items(2);
    item->SetColumnPopupType(cpAllCellsLClick);
    item->SetPrintBorderCustom(false);
    item->SetReadOnly(true);
    Grid->SetTopRow(3);

    Grid->HideColumn(1);
    // Shown: c0 c2 c3 c4 c5; displayed 1 is real 2, displayed 3 is real 4.
    Grid->MoveColumn(1, 3);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(2, 4));
    EXPECT_EQ(Grid->TopRow(), 3) << "the rows stay scrolled where they were";
    EXPECT_EQ(Grid->Columns()->Items(4), item) << "the item moved along";
    EXPECT_EQ(item->Name(), "c2");
    EXPECT_TRUE(item->ReadOnly());
    EXPECT_EQ(item->ColumnPopupType(), cpFixedCellsRClick);
    EXPECT_TRUE(item->PrintBorderCustom());
}
