// An application's own editor in edCustom cells of the column grid: placed over the cell or on its popup form,
// filled with the cell's text, and the keys that end it, with real keys.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/EditLink.h"
#include "grid/view/TextLink.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <vector>

namespace {

using namespace TestHarness;

// Sends column 6's editing through a TTextLink: the link is set on the grid and the column's
// editor is edCustom. All other columns keep the editors the base fixture gave them.
class EditLinkTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        // The link is owned by the form; one test deletes it early to check that the grid lets go
        // of it.
        Link = new TTextLink(Form);
        Grid->SetEditLink(Link);
        Grid->Columns()->Items(6)->SetEditor(edCustom);
    }
    // Makes the column-6 cell of `row` current with a real click, then starts the edit with F2, as
    // a user would.
    void Open(int row)
    {
        ClickCell(6, row);
        Press(VK_F2);
    }
    TTextLink* Link = nullptr;
};

TEST_F(EditLinkTest, InPlaceControlEditsTheCellAndReturnWritesIt)
{
    std::vector<TEditLink*> offered;
    // Collects every link the grid offers to OnGetEditorProp while the editor opens.
    Grid->OnGetEditorProp = [&](TObject*, int, int, TEditLink* link) { offered.push_back(link); };
    Grid->SetCells(6, 3, "abc");
    Open(3);
    ASSERT_NE(Link->Edit, nullptr);
    EXPECT_TRUE(Link->Edit->Visible());
    EXPECT_EQ(FocusedControl(), Link->Edit);
    EXPECT_EQ(Link->Edit->Parent(), Grid);
    EXPECT_EQ(Link->Edit->Left(), Grid->CellRect(6, 3).Left);
    EXPECT_EQ(Link->Edit->Text(), "abc");
    EXPECT_EQ(Link->EditCell(), TPoint(6, 3));
    // Exactly one offer, and it is the grid's own link, so the handler ran once for this opening.
    EXPECT_EQ(offered, std::vector<TEditLink*>{Link});
    Picture("edit_link_inplace");
    // Typing goes to the focused control, the link's edit, so "abc" becomes "abcd", which Return
    // then writes to the cell.
    Type("d");
    Press(VK_RETURN);
    EXPECT_FALSE(Link->Edit->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "abcd");
    EXPECT_TRUE(Grid->Focused());

    Open(3);
    Type("xyz");
    // The typed "xyz" is dropped; the cell keeps the value it had when this second edit began.
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "abcd") << "Escape writes the value from before editing";
    EXPECT_FALSE(Link->Edit->Visible());
}

TEST_F(EditLinkTest, UpAndDownStayInTheControlOnlyWhenItWantsThem)
{
    Grid->SetCells(6, 4, "four");
    // While WantKeyUpDown is set, Down stays inside the control: the focus and row 4 are
    // unchanged.
    Link->SetWantKeyUpDown(true);
    Open(4);
    Press(VK_DOWN);
    EXPECT_EQ(FocusedControl(), Link->Edit) << "the control keeps Down";
    EXPECT_EQ(Grid->Row(), 4);

    // The setting is switched off while the control is still open. The next Down belongs to the
    // grid, which writes "four!", closes the control and moves to row 5.
    Link->SetWantKeyUpDown(false);
    Type("!");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Cells(6, 4), "four!");
    EXPECT_EQ(Grid->Row(), 5) << "Down ends the edit and moves";
    EXPECT_FALSE(Link->Edit->Visible());
}

TEST_F(EditLinkTest, RefusedValueOpensTheControlAgainOnTheSameCell)
{
    // Refuses exactly the text "bad"; any other value, the empty one included, is accepted.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = value != "bad"; };
    Grid->SetCells(6, 2, "");
    Open(2);
    Type("bad");
    // After the refused Return the row stays 2, the cell stays empty and the link's control is
    // shown again on the same cell.
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_TRUE(Link->Edit->Visible()) << "the link edits the cell again";
    EXPECT_EQ(Grid->Cells(6, 2), "");
    // The text is set directly rather than typed; the next Return accepts "good", writes it and
    // closes the control.
    Link->Edit->SetText("good");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 2), "good");
    EXPECT_FALSE(Link->Edit->Visible());
}

TEST_F(EditLinkTest, PopupOpensAtTheCellOrWhereItIsPut)
{
    // esPopup puts the link's control on a form of its own, 160 by 40, instead of over the cell.
    Link->SetEditStyle(esPopup);
    Link->SetPopupWidth(160);
    Link->SetPopupHeight(40);
    Grid->SetCells(6, 5, "pop");
    Open(5);
    ASSERT_NE(Link->PopupForm(), nullptr);
    EXPECT_TRUE(Link->PopupForm()->Visible());
    EXPECT_EQ(Link->Edit->Parent(), Link->PopupForm());
    const TRect cell = Grid->CellRect(6, 5);
    // With no position set, the popup's top-left corner is the cell's top-left corner converted to
    // screen coordinates.
    EXPECT_EQ(TPoint(Link->PopupForm()->Left(), Link->PopupForm()->Top()),
              Grid->ClientToScreen(TPoint(cell.Left, cell.Top)));
    // The control is the popup width less one grid line width wide: 160 minus GridLineWidth.
    EXPECT_EQ(Link->Edit->Width(), 160 - Grid->GridLineWidth());
    Picture("edit_link_popup");
    Type("!");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 5), "pop!");
    EXPECT_FALSE(Link->PopupForm()->Visible());

    // A second link with a fixed popup position (300, 200) replaces the first. The first stays
    // alive, owned by the form, so the two popup forms can be compared.
    auto* placed = new TTextLink(Form);
    placed->SetEditStyle(esPopup);
    placed->SetPopupWidth(160);
    placed->SetPopupHeight(40);
    placed->SetPopupLeft(300);
    placed->SetPopupTop(200);
    Grid->SetEditLink(placed);
    Open(5);
    ASSERT_NE(placed->PopupForm(), nullptr);
    EXPECT_NE(placed->PopupForm(), Link->PopupForm()) << "each link has its own form";
    EXPECT_EQ(TPoint(placed->PopupForm()->Left(), placed->PopupForm()->Top()), TPoint(300, 200));
    // Escape leaves the cell at "pop!", the value written before this edit opened.
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 5), "pop!");
}

// A click on the grid while the popup is open: the popup writes its value and hands the focus back itself; the
// grid takes that one focus gain as it comes and is its own again afterwards.
TEST_F(EditLinkTest, PopupLeftByAClickWritesItsValueAndHandsTheFocusBackOnce)
{
    Link->SetEditStyle(esPopup);
    Link->SetPopupWidth(160);
    Link->SetPopupHeight(40);
    Grid->SetCells(6, 5, "pop");
    Open(5);
    ASSERT_TRUE(Link->PopupForm()->Visible());
    Type("!");
    bool deactivated = false;
    TForm* popup = Link->PopupForm();
    // Wraps the popup's OnDeactivate: it records the call, then runs the handler that was there
    // before, captured by value as `ends`, so the popup's own closing still happens.
    popup->OnDeactivate = [&, ends = popup->OnDeactivate](TObject* Sender) {
        deactivated = true;
        ends(Sender);
    };
    // The main form is activated before the click, so the click on row 8 takes the focus away from
    // the popup.
    ShowAndActivate(Form);
    ClickCell(1, 8);
    EXPECT_TRUE(deactivated);
    EXPECT_EQ(Grid->Cells(6, 5), "pop!");
    EXPECT_FALSE(Link->PopupForm()->Visible());
    // After the popup's single focus hand-back, the grid's InvokedFocusChange is clear and the
    // grid is out of edit mode.
    EXPECT_FALSE(Grid->InvokedFocusChange());
    EXPECT_FALSE(Grid->EditMode());
}

TEST_F(EditLinkTest, WithoutALinkTheCellIsNotEdited)
{
    // Deleting the link makes the grid's EditLink() null, and the fixture's pointer is cleared
    // too; F2 on the edCustom column then starts no edit at all.
    delete Link;
    Link = nullptr;
    EXPECT_EQ(Grid->EditLink(), nullptr) << "the grid forgets a link that goes";
    Open(3);
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_FALSE(Grid->EditActive());
}

}  // namespace
