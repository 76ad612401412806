// What a press shows on the fixed cells, with real mouse events: the header's drop-down button and the rest of
// the header take the pressed colours by which part the mouse holds; the 3-D look follows Flat.
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/WindowShot.h"

namespace {

using namespace TestHarness;

class GridPressLookTest : public ColumnGridForm, protected TWindowShot {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        ShotWindow = Grid;
        TControlLook* look = Grid->ControlLook();
        look->SetFixedGradientHoverFrom(Hover);
        look->SetFixedGradientHoverTo(Hover);
        look->SetFixedGradientHoverBorder(clNone);
        look->SetFixedGradientDownFrom(Down);
        look->SetFixedGradientDownTo(Down);
        look->SetFixedGradientDownBorder(clNone);
        Grid->SetHoverFixedCells(hfFixedRows);
    }
    const TColor Hover = RGB(250, 40, 40), Down = RGB(40, 40, 250);
};

TEST_F(GridPressLookTest, TheHeldPartOfAHeaderWithADropDownButtonIsThePressedOne)
{
    Grid->ControlLook()->SetFixedDropDownButton(true);
    const TRect h = Grid->CellRect(3, 0);
    const int y = h.Top + 4;
    const TPoint onButton(h.Right - 6, y), onText(h.Left + 10, y);
    const struct {
        const char* name;
        TPoint press;
        TColor button, rest;
    } cases[] = {{"the drop-down button held", onButton, Down, Hover}, {"the header held", onText, Hover, Down}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseMove(Grid, c.press.X, c.press.Y);
        MouseDown(Grid, mbLeft, c.press.X, c.press.Y);
        ProcessEvents();
        Shot();
        EXPECT_EQ(Pixel(h.Right - 4, y), c.button);
        EXPECT_EQ(Pixel(h.Left + 4, y), c.rest);
        Picture(c.press.X == onButton.X ? "header_dropdown_button_pressed" : "header_pressed_beside_button");
        MouseUp(Grid, mbLeft, c.press.X, c.press.Y);
        ProcessEvents();
        Shot();
        EXPECT_EQ(Pixel(h.Left + 4, y), Hover) << "released, the whole header hovers";
        EXPECT_EQ(Pixel(h.Right - 4, y), Hover);
    }
}

TEST_F(GridPressLookTest, TheThreeDimensionalLookFollowsFlatAtEveryPaint)
{
    EXPECT_TRUE(Grid->Ctl3D());
    Grid->SetFlat(true);
    EXPECT_FALSE(Grid->Ctl3D());
    const int flatFrame = Grid->Width() - Grid->ClientWidth();
    Grid->SetFlat(false);
    EXPECT_TRUE(Grid->Ctl3D());
    EXPECT_GT(Grid->Width() - Grid->ClientWidth(), flatFrame) << "the sunken frame is wider than the single line";
    // Set on its own, the look goes back to what Flat says once the grid paints.
    Grid->SetCtl3D(false);
    Grid->Repaint();
    ProcessEvents();
    EXPECT_TRUE(Grid->Ctl3D());
}

}  // namespace
