// Column popup menus with real mouse clicks: which button on which rows opens a column's menu, where it opens,
// what OnColumnPopup sees, and that a freed menu leaves the column.
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/Menus.h"

#include <vector>

namespace {

using namespace TestHarness;

// Records where it was asked to open instead of running a menu loop.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int X, int Y) override { Shown.emplace_back(X, Y); }
    std::vector<TPoint> Shown;
};

class ColumnPopupTest : public ColumnGridForm {
protected:
    void ClickAt(int col, int row, TMouseButton button)
    {
        const TPoint p = Centre(col, row);
        Click(Grid, p.X, p.Y, button);
        ProcessEvents();
    }
};

TEST_F(ColumnPopupTest, TheTypeNamesTheButtonAndTheRows)
{
    auto* menu = new TRecordingMenu(Form);
    Grid->Columns()->Items(5)->SetColumnPopup(menu);
    std::vector<TPoint> events;  // (column, row) of each OnColumnPopup
    Grid->OnColumnPopup = [&](TObject*, int col, int row, TPopupMenu* m) {
        EXPECT_EQ(m, menu);
        events.emplace_back(col, row);
    };
    const struct {
        const char* name;
        TColumnPopupType type;
        TMouseButton button;
        int row;
        bool shows;
    } cases[] = {
        {"right click on the header", cpFixedCellsRClick, mbRight, 0, true},
        {"right click on a cell, header type", cpFixedCellsRClick, mbRight, 4, false},
        {"left click on the header, right type", cpFixedCellsRClick, mbLeft, 0, false},
        {"left click on the header", cpFixedCellsLClick, mbLeft, 0, true},
        {"right click on a cell", cpNormalCellsRClick, mbRight, 4, true},
        {"right click on the header, cell type", cpNormalCellsRClick, mbRight, 0, false},
        {"left click on a cell", cpNormalCellsLClick, mbLeft, 4, true},
        {"right click anywhere: header", cpAllCellsRClick, mbRight, 0, true},
        {"right click anywhere: cell", cpAllCellsRClick, mbRight, 7, true},
        {"left click anywhere: cell", cpAllCellsLClick, mbLeft, 7, true},
        {"left click anywhere, right button", cpAllCellsLClick, mbRight, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Columns()->Items(5)->SetColumnPopupType(c.type);
        menu->Shown.clear();
        events.clear();
        ClickAt(5, c.row, c.button);
        const bool typeMatchesButton =
            (c.button == mbLeft) ==
            (c.type == cpFixedCellsLClick || c.type == cpNormalCellsLClick || c.type == cpAllCellsLClick);
        // The event fires for every click of the type's button, also on rows the type does not name.
        EXPECT_EQ(events, typeMatchesButton ? std::vector<TPoint>{TPoint(5, c.row)} : std::vector<TPoint>{});
        ASSERT_EQ(menu->Shown.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            const TRect r = Grid->CellRect(5, c.row);
            EXPECT_EQ(menu->Shown[0], Grid->ClientToScreen(TPoint(r.Left, r.Bottom))) << "below the cell's left";
        }
    }
    // Another column has no menu.
    menu->Shown.clear();
    ClickAt(6, 0, mbRight);
    Grid->Columns()->Items(5)->SetColumnPopupType(cpFixedCellsRClick);
    ClickAt(6, 0, mbRight);
    EXPECT_TRUE(menu->Shown.empty());
}

TEST_F(ColumnPopupTest, AFreedMenuLeavesEveryColumnThatNamedIt)
{
    auto* menu = new TRecordingMenu(Form);
    Grid->Columns()->Items(2)->SetColumnPopup(menu);
    Grid->Columns()->Items(7)->SetColumnPopup(menu);
    // A copied item names the same menu.
    Grid->Columns()->Items(9)->Assign(Grid->Columns()->Items(7));
    EXPECT_EQ(Grid->Columns()->Items(9)->ColumnPopup(), menu);
    delete menu;
    for (int c : {2, 7, 9}) EXPECT_EQ(Grid->Columns()->Items(c)->ColumnPopup(), nullptr) << c;
    ClickAt(2, 0, mbRight);  // nothing to open, nothing to crash
}

}  // namespace
