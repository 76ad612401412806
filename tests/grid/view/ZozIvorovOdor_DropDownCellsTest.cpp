// The calculator and memo cell editors keep a cell's value: the calculator leaves a cell it did not change as it
// was and takes the decimal point typed in its popup or on the keypad in the user's separator; the memo replaces
// the text when typing starts the edit, puts the caret after the text with F2 and gives the text back with Escape.
#include "grid/dropdown/VexCalculatorDropdown.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDropDowns.h"

#include <functional>
#include <string>

namespace {

using namespace TestHarness;

class DropDownCellsTest : public ColumnEditorForm {
protected:
    TVexCalculatorDropdown* Calc() { return dynamic_cast<TVexCalculatorDropdown*>(Grid->DropDownEditor(edCalculatorDropDown)); }
    TGridMemoDropDown* Memo() { return dynamic_cast<TGridMemoDropDown*>(Grid->DropDownEditor(edMemoDropDown)); }
};

TEST_F(DropDownCellsTest, TheCalculatorKeepsAnUnchangedCellAndStoresTheTypedPointInTheUsersSeparator)
{
    const struct {
        const char* name;
        char32_t decimal, thousand;
        const char* sep;
    } locales[] = {{"point", '.', ',', "."}, {"comma", ',', '.', ","}};
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().ThousandSeparator = l.thousand;
        const std::string sep = l.sep;

        // Entered and left without a change by Return, Escape and a click elsewhere.
        const std::string cells[] = {"33", "", "2" + sep + "5", "abc"};
        int row = 2;
        for (const std::string& cell : cells) {
            SCOPED_TRACE("cell \"" + cell + "\"");
            Grid->SetCells(6, row, cell);
            Open(edCalculatorDropDown, row);
            ASSERT_TRUE(Calc() && Calc()->Visible());
            Press(VK_RETURN);
            EXPECT_FALSE(Calc()->Visible());
            EXPECT_EQ(Grid->Cells(6, row), cell) << "Return";
            Open(edCalculatorDropDown, row);
            Press(VK_ESCAPE);
            EXPECT_EQ(Grid->Cells(6, row), cell) << "Escape";
            Open(edCalculatorDropDown, row);
            ClickCell(5, row);
            EXPECT_EQ(Grid->Cells(6, row), cell) << "a click elsewhere";
            ++row;
        }

        // Typed into the open popup, the separator and the keypad's decimal key are the pad's point key.
        const auto popupType = [&](const std::string& text) {
            TypeText(Calc()->DropDownForm(), text);
            ProcessEvents();
        };
        const auto popupPress = [&](uint16_t key) {
            PressKey(Calc()->DropDownForm(), key);
            ProcessEvents();
        };
        const struct {
            const char* name;
            std::function<void()> point;
        } points[] = {{"separator", [&] { popupType(sep); }},
                      {"keypad", [&] { popupPress(VK_DECIMAL); }},
                      {"German keypad", [&] { PressKeypadDecimal(Calc()->DropDownForm(), U','); }}};
        for (const auto& p : points) {
            SCOPED_TRACE(p.name);
            Grid->SetCells(6, row, "33");
            Open(edCalculatorDropDown, row);
            Press(VK_DOWN, ssAlt);
            ASSERT_TRUE(Calc()->DroppedDown());
            popupType("2");
            p.point();
            popupType("5");
            EXPECT_EQ(Calc()->Text(), "2" + sep + "50");
            popupType("3");
            EXPECT_EQ(Calc()->Text(), "2" + sep + "53") << "the next decimal";
            popupPress(VK_RETURN);
            EXPECT_FALSE(Calc()->DroppedDown());
            Press(VK_RETURN);
            EXPECT_EQ(Grid->Cells(6, row), "2" + sep + "53");
            ++row;
        }

        // With the popup closed, the keypad's decimal key types the user's separator, also where the layout gives it
        // a comma (German).
        for (const char32_t keypad : {U'.', U','}) {
            SCOPED_TRACE(std::string("the keypad types ") + static_cast<char>(keypad));
            Grid->SetCells(6, row, "33");
            Open(edCalculatorDropDown, row);
            Calc()->SelectAll();
            Type("7");
            PressKeypadDecimal(FocusedControl(), keypad);
            Type("5");
            Press(VK_RETURN);
            EXPECT_EQ(Grid->Cells(6, row), "7" + sep + "50");
            ++row;
        }
        Picture(std::string("calculator_cell_") + l.name);
    }
}

TEST_F(DropDownCellsTest, TheMemoReplacesItsTextWhenTypingStartsF2GoesToTheEndAndEscapeRestores)
{
    Grid->Columns()->Items(6)->SetEditor(edMemoDropDown);
    Grid->SetCells(6, 3, "Note 3");
    ClickCell(6, 3);
    Type("x");  // opens the editor, which takes the next key
    Type("y");
    ASSERT_TRUE(Memo() && Memo()->Visible());
    EXPECT_EQ(Memo()->Text(), "xy") << "typing replaces the text";
    Picture("memo_typed_over");
    Press(VK_ESCAPE);
    EXPECT_FALSE(Memo()->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "Note 3") << "Escape brings the text back";

    Type("x");
    Type("y");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 3), "xy");

    Grid->SetCells(6, 3, "Note 3");
    Press(VK_F2);
    ASSERT_TRUE(Memo()->Visible());
    EXPECT_EQ(Memo()->SelStart(), 6) << "the caret after the text";
    EXPECT_EQ(Memo()->SelLength(), 0);
    Type("!");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "Note 3");
    Press(VK_F2);
    Type("!");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 3), "Note 3!");
}

}  // namespace
