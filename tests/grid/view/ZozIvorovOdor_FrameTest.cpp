// The grid's window border drawn with its frame, and the focus border that frames the edited cell and follows it
// when the form moves.
#include "grid/view/ColumnGridForm.h"

#include "grid/base/GridFocusWindow.h"

namespace {

using namespace TestHarness;

using GridFrameTest = ColumnGridForm;

TEST_F(GridFrameTest, TheSoftLooksDrawTheirBorderInThePlaceOfTheSunkenEdge)
{
    Form->SetColor(clBtnFace);
    const struct {
        const char* name;
        TGridLook look;
        bool locked;
        TColor outer, inner;
    } cases[] = {
        {"standard: the sunken edge", glStandard, false, clBtnShadow, cl3DDkShadow},
        {"soft: a line in the border colour", glSoft, false, clBtnFace, TColor(0x00B99D7F)},
        {"office: the same", glOffice2007, false, clBtnFace, TColor(0x00B99D7F)},
        {"soft while updates are locked", glSoft, true, clBtnShadow, cl3DDkShadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetLook(c.look);
        if (c.locked) Grid->StartUpdate();
        Grid->Perform(WM_NCPAINT, 0, 0);  // nothing to paint on: it must not fail
        Grid->FrameChanged();
        ProcessEvents();
        EXPECT_EQ(WindowPixelAt(Grid, 0, 100), ColorToRGB(c.outer));
        EXPECT_EQ(WindowPixelAt(Grid, 1, 100), ColorToRGB(c.inner));
        if (c.locked) Grid->ResetUpdate();
    }
    Grid->SetLook(glSoft);
    Grid->FrameChanged();
    ProcessEvents();
    Picture("grid_soft_border");
}

TEST_F(GridFrameTest, TheFocusBorderFramesTheEditedCellAndFollowsTheMovingForm)
{
    Grid->FocusHelper()->SetEnabled(true);
    EXPECT_EQ(FocusBorderGrid, nullptr);
    ClickCell(1, 3);
    Press(VK_F2);
    ASSERT_EQ(FocusBorderGrid, Grid);
    const TGridFocusWindow* window = nullptr;
    for (int i = 0; i < Grid->ComponentCount(); ++i)
        if (auto* w = dynamic_cast<TGridFocusWindow*>(Grid->Components(i))) window = w;
    ASSERT_NE(window, nullptr);
    const TRect cell = Grid->CellRect(1, 3);
    const TPoint at = Grid->ClientToScreen(TPoint(cell.Left, cell.Top));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->BoundsRect(), Bounds(at.X - 4, at.Y - 4, cell.Width() + 9, cell.Height() + 9));

    Form->SetLeft(Form->Left() + 30);
    ProcessEvents();
    EXPECT_EQ(window->Left(), at.X - 4 + 30) << "the border follows the form";

    // The offscreen platform activates the border's tool window when it shows: the form takes the activation back.
    ShowAndActivate(Form);
    ASSERT_TRUE(Grid->InplaceEditor());
    TypeText(Grid->InplaceEditor(), "x");
    PressKey(Grid->InplaceEditor(), VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 3), "Object 3x");
    EXPECT_EQ(FocusBorderGrid, nullptr) << "a valid value ends the border";
    EXPECT_FALSE(window->Visible());
}

}  // namespace
