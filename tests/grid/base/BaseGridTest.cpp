// The base grid's cell store: lazily created cell properties, attached objects, blanking, merge-aware text with
// its display hooks, and cell rectangles.
#include "grid/base/BaseGridChecks.h"

#include "grid/base/TextConversions.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Named as the data layer's cell graphic: the store frees objects of exactly this class name.
class TCellGraphic : public TObject {
public:
    // The test owns the counter, and each destructor run adds one to it, so a test can count how
    // many of these objects the store deleted; the int must outlive every instance.
    explicit TCellGraphic(int* freed) : FFreed(freed) {}
    ~TCellGraphic() override { ++*FFreed; }

private:
    int* FFreed;
};

namespace {

// Has a class name other than the cell graphic's, so the store must leave it alone; tests keep it
// on the stack.
class TOtherGraphic : public TObject {};

// Reaches the protected slots and counts the notifications.
class TProbeGrid : public TBaseGrid {
public:
    explicit TProbeGrid(TComponent* AOwner) : TBaseGrid(AOwner) {}
    using TBaseGrid::FHideLastRow;
    using TBaseGrid::FNormalRowCount;
    // Adding ExtraCols lets a test make the property store reach past ColCount, as a descendant
    // with hidden columns does.
    int TotalColCount() const override { return ColCount() + ExtraCols; }
    int ExtraCols = 0;
    // Each CellContentChanged call is recorded in order; tests clear the vector just before the
    // step they watch.
    std::vector<TPoint> ContentChanged;
    int LastRowChanges = 0;

protected:
    void CellContentChanged(int ACol, int ARow) override { ContentChanged.push_back({ACol, ARow}); }
    void LastRowChanged() override { ++LastRowChanges; }
    // Takes the base defaults first, then overrides column 5 only, so a test can tell that
    // properties made later were filled through this hook.
    void GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                         TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                         TCellGradientDirection& GD) override
    {
        TBaseGrid::GetDefaultProps(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW, GD);
        if (ACol == 5) {
            ABrush->SetColor(clYellow);
            AColorTo = clRed;
            HA = taCenter;
            GD = GradientHorizontal;
        }
    }
};

class BaseGridTest : public ::testing::Test {
protected:
    // The application must exist before a control is made; the grid has no parent, so these tests
    // need no window except where one is built.
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TProbeGrid>(nullptr);
        Grid->SetColCount(6);
        Grid->SetRowCount(6);
    }
    std::unique_ptr<TProbeGrid> Grid;
};

TEST_F(BaseGridTest, PropertiesAreMadeOnFirstUseFromTheDefaults)
{
    // The grid's font, colour and word wrap are set before cell (1, 1) has properties, so the
    // values found afterwards can only have been taken when the properties were made.
    Grid->Font()->SetName("DejaVu Sans");
    Grid->Font()->SetSize(11);
    Grid->SetColor(clAqua);
    Grid->SetWordWrap(false);
    EXPECT_FALSE(Grid->HasCellProperties(1, 1));
    TCellProperties* p = Grid->GetCellProperties(1, 1);
    ASSERT_NE(p, nullptr);
    // A second request returns the same object: properties are made once per cell, then reused.
    EXPECT_EQ(Grid->GetCellProperties(1, 1), p);
    EXPECT_EQ(p->BrushColor(), clAqua);
    EXPECT_EQ(p->BrushColorTo(), clNone);
    EXPECT_EQ(p->FontName(), "DejaVu Sans");
    EXPECT_EQ(p->FontSize(), 11);
    EXPECT_FALSE(p->WordWrap());
    EXPECT_EQ(p->Alignment(), taLeftJustify);
    EXPECT_TRUE(p->IsBaseCell());
    EXPECT_EQ(p->CellSpanX(), -1);

    const TCellProperties* q = Grid->GetCellProperties(5, 2);  // the descendant's defaults
    EXPECT_EQ(q->BrushColor(), clYellow);
    EXPECT_EQ(q->BrushColorTo(), clRed);
    EXPECT_EQ(q->Alignment(), taCenter);
    EXPECT_EQ(q->GradientDirection(), GradientHorizontal);
}

TEST_F(BaseGridTest, PropertiesExistUpToTheTotalColumnCount)
{
    // With 6 columns, a total of 8 makes column 7 the last one with properties and column 8
    // outside; row 6 is outside the 6 rows.
    Grid->ExtraCols = 2;  // hidden columns of the descendant
    Grid->GetCellProperties(7, 0);
    EXPECT_TRUE(Grid->HasCellProperties(7, 0));
    EXPECT_FALSE(Grid->HasCellProperties(8, 0));
    EXPECT_FALSE(Grid->HasCellProperties(-1, 0));
    EXPECT_FALSE(Grid->HasCellProperties(0, 6));
}

TEST_F(BaseGridTest, ObjectsAttachToEmptyCellsWithoutChangingTheirText)
{
    // A cell without properties reads 0 here, and reading it does not create any.
    EXPECT_EQ(Grid->GetObjectEx(2, 2), 0u);
    Grid->SetObjectEx(2, 2, 42);
    EXPECT_EQ(Grid->GetObjectEx(2, 2), 42u);
    EXPECT_EQ(Grid->GetCellEx(2, 2), "");
    Grid->ContentChanged.clear();
    Grid->SetObjectEx(2, 2, 43);  // the cell has properties now: the blank goes in and out again
    EXPECT_EQ(Grid->ContentChanged.size(), 2u);
    EXPECT_EQ(Grid->GetCellEx(2, 2), "");
    Grid->SetCellEx(3, 3, "text");
    Grid->ContentChanged.clear();
    TOtherGraphic graphic;
    Grid->SetGraphicObjectEx(3, 3, &graphic);
    EXPECT_EQ(Grid->GetGraphicObjectEx(3, 3), &graphic);
    EXPECT_EQ(TBaseGrid::CellPropertiesGraphic(Grid->GetCellProperties(3, 3)), &graphic);
    EXPECT_TRUE(Grid->ContentChanged.empty());  // a cell with text is not rewritten
    Grid->FreeAllCellProperties();              // the graphic is the application's
}

TEST_F(BaseGridTest, FreeingARangeFreesOnlyCellGraphics)
{
    // Only the object of the cell graphic's class is deleted, so the counter ends at 1.
    int freed = 0;
    Grid->FreeCellPropertiesRange(0, 0, 5, 5);  // nothing made yet: nothing to scan
    Grid->SetGraphicObjectEx(1, 1, new TCellGraphic(&freed));
    TOtherGraphic other;
    Grid->SetGraphicObjectEx(2, 1, &other);
    Grid->FreeCellPropertiesRange(2, 0, 1, 5);  // an empty range frees nothing
    EXPECT_TRUE(Grid->HasCellProperties(1, 1));
    // The whole range drops both cells' properties, deletes the cell graphic once, and leaves
    // `other`, which lives on this stack frame.
    Grid->FreeCellPropertiesRange(0, 0, 5, 5);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(Grid->HasCellProperties(1, 1));
    EXPECT_FALSE(Grid->HasCellProperties(2, 1));
}

// The descendant hands a covered cell's properties on before blanking it; the block's base text must survive.
TEST_F(BaseGridTest, BlankCellNeverErasesAnotherCell)
{
    // Width 2, height 1: columns 1-2 of row 1, so (2, 1) is a covered cell.
    Grid->MergeCells(1, 1, 2, 1);
    Grid->SetGridCell(1, 1, "keep");
    Grid->SetGridCell(2, 1, "moved away");
    // As the descendant does, the covered cell's object is handed to (2, 4) first; blanking (2, 1)
    // must then clear only that slot.
    Grid->SetGridObject(2, 4, Grid->GetGridObject(2, 1));
    Grid->BlankCell(2, 1);
    EXPECT_EQ(Grid->GetGridCell(1, 1), "keep");
    EXPECT_EQ(Grid->GetGridCell(2, 1), "");
    EXPECT_EQ(Grid->GetGridObject(2, 1), nullptr);

    Grid->SetGridCell(0, 3, "a");
    Grid->SetGridCell(0, 2, "b");
    Grid->GetCellProperties(1, 3);
    // The object made for (1, 3) now also sits at (1, 5); blanking row 3 must empty (1, 3) and
    // keep it at (1, 5).
    Grid->SetGridObject(1, 5, Grid->GetGridObject(1, 3));
    Grid->BlankRow(3);
    Grid->BlankColumn(0);
    EXPECT_EQ(Grid->GetGridCell(0, 3), "");
    EXPECT_EQ(Grid->GetGridCell(0, 2), "");
    EXPECT_EQ(Grid->GetGridObject(1, 3), nullptr);
    EXPECT_NE(Grid->GetGridObject(1, 5), nullptr);
}

TEST_F(BaseGridTest, DisplayHooksApplyToNormalRowsOnly)
{
    // With 4 normal rows, rows 4 and 5 count as footer rows, where the hooks are not called.
    Grid->FNormalRowCount = 4;
    Grid->SetCellEx(1, 1, "abc");
    Grid->SetCellEx(1, 4, "abc");
    std::vector<TPoint> asked;
    Grid->OnGetDisplText = [&](TObject*, int c, int r, std::string& v) {
        asked.push_back({c, r});
        v = "<" + v + ">";
    };
    // Columns 1-2 and rows 1-2: reading (2, 2) resolves to the base (1, 1) before the hook runs.
    Grid->MergeCells(1, 1, 2, 2);
    EXPECT_EQ(Grid->GetCellEx(2, 2), "<abc>");
    EXPECT_EQ(asked, std::vector<TPoint>{TPoint(1, 1)});  // asked for the base cell
    EXPECT_EQ(Grid->GetCellEx(1, 4), "abc");              // footer rows stay raw

    // The wide hook runs after the plain one, which is why the decoded text carries the angle
    // brackets as well as the added text.
    Grid->OnGetDisplWideText = [](TObject*, int, int, std::string& v) { v += " \xE2\x82\xAC"; };
    const std::string shown = Grid->GetCellEx(1, 1);
    EXPECT_EQ(shown.substr(0, 2), "|\\");  // always the encoded form
    EXPECT_EQ(DecodeWideText(shown), "<abc> \xE2\x82\xAC");
}

TEST_F(BaseGridTest, WritesReachTheBaseCellAndNotify)
{
    // With the last row hidden, a write into row 5 of the 6 rows fires LastRowChanged once; other
    // rows leave the count at 0.
    Grid->FHideLastRow = true;
    // Columns 2-3 and rows 2-3, so the write to (3, 3) lands in the base (2, 2) and is notified
    // there.
    Grid->MergeCells(2, 2, 2, 2);
    Grid->SetCellEx(3, 3, "x");
    EXPECT_EQ(Grid->GetGridCell(2, 2), "x");
    EXPECT_EQ(Grid->ContentChanged, std::vector<TPoint>{TPoint(2, 2)});
    EXPECT_EQ(Grid->LastRowChanges, 0);
    Grid->SetCellEx(0, 5, "last");
    EXPECT_EQ(Grid->LastRowChanges, 1);
}

TEST_F(BaseGridTest, CellRectanglesOfBlocks)
{
    TForm* form = new TForm(nullptr);
    form->SetBounds(0, 0, 500, 300);
    Grid->SetParent(form);
    Grid->SetBounds(0, 0, 400, 200);
    // 50 by 20 pixel cells: unmerged (2, 2) spans 100-150 by 40-60, and the merged block from (1,
    // 1) spans 50-150 by 20-60.
    Grid->SetDefaultColWidth(50);
    Grid->SetDefaultRowHeight(20);
    form->Show();
    TestHarness::ProcessEvents();
    EXPECT_EQ(Grid->CellRect(2, 2), TRect(100, 40, 150, 60));
    Grid->MergeCells(1, 1, 2, 2);
    EXPECT_EQ(Grid->CellRect(2, 2), TRect(50, 20, 150, 60));
    EXPECT_EQ(Grid->CellSize(1, 1), TPoint(100, 40));
    // A block whose base lies in a hidden column keeps a rectangle.
    Grid->SetColWidths(3, 0);
    Grid->MergeCells(3, 3, 1, 1);
    EXPECT_FALSE(Grid->CellRect(3, 3).IsEmpty());
    // Scrolled: unmerged cells out of view have none, merged ones keep their computed place.
    Grid->SetColCount(30);
    Grid->SetLeftCol(10);
    EXPECT_TRUE(Grid->CellRect(4, 4).IsEmpty());
    EXPECT_EQ(Grid->CalcCellRect(11, 1), TRect(100, 20, 150, 40));
    // The merged block's rectangle follows the scroll position, so its right edge falls left of
    // 50, out of the visible columns.
    EXPECT_EQ(Grid->CellRect(2, 2).Right, Grid->CalcCellRect(2, 2).Right);
    EXPECT_LT(Grid->CellRect(2, 2).Right, 50);
    // Unparented before the form is deleted, since the fixture's unique_ptr frees the grid
    // afterwards.
    Grid->SetParent(nullptr);
    delete form;
}

}  // namespace
