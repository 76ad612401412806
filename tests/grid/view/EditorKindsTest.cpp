// The special editor kinds' rows, opened with F2 and closed from code: each kind's editor lies over its cell in the
// cell's colour (the push button over the lines too, in its own), the edit is in its special phase while it shows,
// and once it is closed a second close writes nothing and tells nothing.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/TextLink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class EditorKindsTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->OnEditingDone = [this](TObject*, int, int) { ++Done; };
        Grid->SetEditLink(new TTextLink(Form));
        Grid->Columns()->Items(6)->SetColor(clYellow);
    }
    // The editors the grid shows besides its text edit.
    std::vector<TWinControl*> ShownEditors() const
    {
        std::vector<TWinControl*> shown;
        for (int i = 0; i < Grid->ControlCount(); ++i) {
            auto* c = dynamic_cast<TWinControl*>(Grid->Controls(i));
            if (c && c->Visible() && c != Grid->InplaceEditor()) shown.push_back(c);
        }
        return shown;
    }
    int Done = 0;
};

TEST_F(EditorKindsTest, EachKindShowsOverItsCellAndASecondCloseWritesNothing)
{
    // Where each kind lies against the cell's rectangle, and whether it shows the cell's colour. The push button
    // covers the cell's lines in its own look; the combo shows its focus colour while it has the focus, and the
    // link's control is the application's.
    enum TColour { CellColour, OwnColour, Unasked };
    const struct {
        const char* Name;
        TEditorType Kind;
        int Outset, Wider;
        TColour Colour;
    } kinds[] = {
        {"combo", edComboEdit, 0, 0, Unasked},
        {"spin", edSpinEdit, 0, 0, CellColour},
        {"edit button", edEditBtn, 0, 0, CellColour},
        {"unit edit button", edUnitEditBtn, 0, 0, CellColour},
        {"check box", edCheckBox, 0, 0, CellColour},
        {"push button", edButton, 1, 2, OwnColour},
        {"date", edDateEdit, 0, 0, CellColour},
        {"time", edTimeEdit, 0, 0, CellColour},
        {"date and time", edDateTimeEdit, 0, 0, CellColour},
        {"calculator", edCalculatorDropDown, 0, 0, CellColour},
        {"editor link", edCustom, 0, 0, Unasked},
        {"rich edit", edRichEdit, 0, 0, CellColour},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Name);
        Grid->Columns()->Items(6)->SetEditor(k.Kind);
        Grid->SetCells(6, 4, "12");
        ClickCell(6, 4);
        Press(VK_F2);
        ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
        EXPECT_TRUE(Grid->EditActive());
        const std::vector<TWinControl*> shown = ShownEditors();
        ASSERT_EQ(shown.size(), 1u);
        TWinControl* editor = shown[0];
        const TRect cell = Grid->CellRect(6, 4);
        EXPECT_EQ(editor->Left(), cell.Left - k.Outset);
        EXPECT_EQ(editor->Top(), cell.Top - k.Outset);
        EXPECT_EQ(editor->Width(), cell.Width() - 1 + k.Wider);
        if (k.Colour != Unasked) EXPECT_EQ(editor->Color() == clYellow, k.Colour == CellColour);
        std::string file = std::string("editor_kind_") + k.Name;
        std::replace(file.begin(), file.end(), ' ', '_');
        Picture(file);

        Grid->HideCellEdit();
        EXPECT_NE(Grid->EditPhase(), TEditPhase::Special);
        EXPECT_FALSE(Grid->EditActive());
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(Done, 1);

        // The closed editor still holds its value: it must not reach the cell again.
        Grid->SetCells(6, 4, "later");
        Grid->HideCellEdit();
        EXPECT_EQ(Grid->Cells(6, 4), "later");
        EXPECT_EQ(Done, 1);
        Done = 0;
        Grid->HideInplaceEdit();
        ProcessEvents();
    }
}

}  // namespace
