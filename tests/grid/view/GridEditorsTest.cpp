// The special editors of the column grid driven with real keys and clicks: the spin edit, the edit with a button
// (plain and with units), the check box and the push button, and the editor coming back with AlwaysEdit.
#include "grid/base/LocaleScope.h"
#include "grid/dropdown/VexColorPickerDropDown.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridCombo.h"
#include "grid/view/GridDropDownAccess.h"
#include "grid/view/GridEditors.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/Clipbrd.h"

#include <algorithm>
#include <vector>

namespace {

using namespace TestHarness;

class GridEditorsTest : public ColumnGridForm {
protected:
    // Column 6 ("Min") gets the editor kind; F2 on cell (6, row) opens it, as a user does.
    void Open(TEditorType kind, int row)
    {
        Grid->Columns()->Items(6)->SetEditor(kind);
        ClickCell(6, row);
        Press(VK_F2);
    }
    // With AlwaysEdit on, the text edit of (1, row) opened and closed (it exists once it has been shown), and the
    // focus given to another control of the form.
    void AlwaysEditThenFocusElsewhere(int row)
    {
        Grid->Navigation()->SetAlwaysEdit(true);
        auto* other = new TEdit(Form);
        other->SetParent(Form);
        other->SetBounds(0, 405, 100, 14);
        ClickCell(1, row);
        Press(VK_F2);
        Press(VK_ESCAPE);
        other->SetFocus();
        ProcessEvents();
        ASSERT_FALSE(Grid->EditorMode());
    }
};

TEST_F(GridEditorsTest, SpinEditStepsWithinItsLimitsAndCommitsWithEnter)
{
    std::vector<std::string> spins;
    Grid->OnSpinClick = [&](TObject*, int, int, int value, bool up) {
        spins.push_back(std::to_string(value) + (up ? " up" : " page"));
    };
    Grid->Columns()->Items(6)->SetSpinMax(100);
    Grid->SetCells(6, 4, "5");
    Open(edSpinEdit, 4);
    TGridSpin* spin = Grid->SpinEdit();
    ASSERT_TRUE(spin->Visible());
    EXPECT_EQ(FocusedControl(), spin);
    EXPECT_EQ(spin->Top(), Grid->CellRect(6, 4).Top);
    EXPECT_EQ(spin->Value(), 5);
    Picture("spin_editor");

    const struct {
        const char* name;
        uint16_t key;
        int value;
    } steps[] = {{"page up", VK_PRIOR, 6}, {"home is the maximum", VK_HOME, 100}, {"page up stays at the maximum", VK_PRIOR, 100},
                 {"end is the minimum", VK_END, 0}, {"page down stays at the minimum", VK_NEXT, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Press(s.key);
        EXPECT_EQ(spin->Value(), s.value);
    }
    spin->UpClick(spin);
    EXPECT_EQ(spins.back(), "1 up");
    EXPECT_EQ(spins.front(), "6 page");
    Press(VK_RETURN);
    EXPECT_FALSE(spin->Visible());
    EXPECT_EQ(Grid->Cells(6, 4), "1");
    EXPECT_TRUE(Grid->Focused());

    // Escape leaves the cell as it was.
    Open(edSpinEdit, 4);
    Press(VK_PRIOR);
    Press(VK_ESCAPE);
    EXPECT_FALSE(spin->Visible());
    EXPECT_EQ(Grid->Cells(6, 4), "1");
}

TEST_F(GridEditorsTest, EditButtonTakesTheValueItsButtonGives)
{
    Grid->OnEllipsClick = [](TObject*, int, int, std::string& s) { s = "[" + s + "]"; };
    Grid->SetCells(6, 2, "abc");
    Open(edEditBtn, 2);
    TGridEditBtn* edit = Grid->BtnEdit();
    ASSERT_TRUE(edit->Visible());
    EXPECT_EQ(edit->Text(), "abc");
    Picture("edit_button_editor");
    edit->ClickButton(edit->Button());
    EXPECT_EQ(edit->Text(), "[abc]");
    Press(VK_RETURN);
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(Grid->Cells(6, 2), "[abc]");

    // With StopEditAfterClick the click itself ends the edit.
    edit->SetStopEditAfterClick(true);
    Open(edEditBtn, 3);
    edit->ClickButton(edit->Button());
    ProcessEvents();
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "[]");
}

// The paste is selected, however many bytes its letters take; the clipboard's closing line break stays out.
TEST_F(GridEditorsTest, EditButtonSelectsWhatWasPasted)
{
    Grid->SetCells(6, 2, "abc xyz");
    Open(edEditBtn, 2);
    TGridEditBtn* edit = Grid->BtnEdit();
    ASSERT_TRUE(edit->Visible());
    edit->SetSelStart(3);
    edit->SetSelLength(0);
    Clipboard()->SetAsText("\xC3\xA4\xC3\xB6\xC3\xBC\r\n");
    edit->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "abc\xC3\xA4\xC3\xB6\xC3\xBC xyz");
    EXPECT_EQ(edit->SelText(), "\xC3\xA4\xC3\xB6\xC3\xBC");
    Press(VK_ESCAPE);
}

TEST_F(GridEditorsTest, NumericEditButtonTakesOnlyANumber)
{
    Open(edNumericEditBtn, 5);
    Type("-1a2-3");
    EXPECT_EQ(Grid->BtnEdit()->Text(), "-123");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Cells(6, 5), "-123");
    EXPECT_EQ(Grid->Row(), 6) << "Down commits and moves";
}

// The locale's decimal separator is taken once, also one outside ASCII; the letter its low byte names is not.
TEST_F(GridEditorsTest, FloatEditButtonTakesTheLocalesDecimalSeparatorOnce)
{
    const char32_t saved = FormatSettings().DecimalSeparator;
    const struct {
        char32_t separator;
        const char* typed;
        const char* shown;
    } cases[] = {{U'.', "1.2.5", "1.25"}, {U'\u066B', "1\xD9\xAB" "2k\xD9\xAB" "5", "1\xD9\xAB" "25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        FormatSettings().DecimalSeparator = c.separator;
        Open(edFloatEditBtn, 5);
        Type(c.typed);
        EXPECT_EQ(Grid->BtnEdit()->Text(), c.shown);
        Press(VK_ESCAPE);
    }
    FormatSettings().DecimalSeparator = saved;
}

// Ctrl+V pastes into every number editor as it does into the text edit's number kinds, the text as pasted, in the
// locale's own forms; Ctrl+C and Ctrl+X take the selection.
TEST_F(GridEditorsTest, ClipboardKeysWorkInEveryNumberEditor)
{
    Grid->Columns()->Items(6)->SetSpinMax(100000);
    const TEditorType integers[] = {edSpinEdit, edNumericEditBtn, edNumericUnitEditBtn};
    const TEditorType floats[] = {edFloatEditBtn, edFloatUnitEditBtn};
    const struct {
        const char* locale;
        std::vector<std::string> floatTexts;
    } locales[] = {{"C", {"12.5", "1,234.50"}}, {"de_DE.UTF-8", {"12,5", "1.234,50"}}};
    for (const auto& l : locales) {
        SCOPED_TRACE(l.locale);
        TLocaleScope locale{std::string(l.locale)};
        if (!locale.Installed()) continue;
        std::vector<std::pair<TEditorType, std::string>> pastes;
        for (const TEditorType kind : integers) pastes.emplace_back(kind, "4321");
        for (const TEditorType kind : floats)
            for (const std::string& text : l.floatTexts) pastes.emplace_back(kind, text);
        for (const auto& [kind, text] : pastes) {
            SCOPED_TRACE(std::to_string(kind) + " " + text);
            Grid->SetCells(6, 3, "7");
            Open(kind, 3);
            auto* edit = dynamic_cast<TCustomEdit*>(FocusedControl());
            ASSERT_NE(edit, nullptr);
            edit->SelectAll();
            Clipboard()->SetAsText(text);
            Press('V', ssCtrl);
            EXPECT_EQ(edit->Text(), text);
            Press(VK_RETURN);
            EXPECT_EQ(Grid->Cells(6, 3), text);
        }
        for (const TEditorType kind : {edSpinEdit, edNumericEditBtn, edNumericUnitEditBtn, edFloatEditBtn,
                                       edFloatUnitEditBtn}) {
            SCOPED_TRACE(kind);
            Grid->SetCells(6, 4, "1234");
            Open(kind, 4);
            auto* edit = dynamic_cast<TCustomEdit*>(FocusedControl());
            ASSERT_NE(edit, nullptr);
            edit->SetSelStart(1);
            edit->SetSelLength(2);
            Clipboard()->SetAsText("");
            Press('C', ssCtrl);
            EXPECT_EQ(Clipboard()->AsText(), "23");
            EXPECT_EQ(edit->Text(), "1234");
            Clipboard()->SetAsText("");
            Press('X', ssCtrl);
            EXPECT_EQ(Clipboard()->AsText(), "23");
            Press(VK_RETURN);
            EXPECT_EQ(Grid->Cells(6, 4), "14");
        }
    }
}

TEST_F(GridEditorsTest, UnitEditWritesTheValueWithItsUnit)
{
    Grid->BtnUnitEdit()->Units()->Add("mm");
    Grid->BtnUnitEdit()->Units()->Add("cm");
    Grid->SetCells(6, 2, "12mm");
    Open(edUnitEditBtn, 2);
    TGridUnitEditBtn* unit = Grid->BtnUnitEdit();
    ASSERT_TRUE(unit->Visible());
    EXPECT_EQ(unit->Text(), "12");
    EXPECT_EQ(unit->UnitID(), "mm");
    Picture("unit_editor");
    Press(VK_END);
    Type("5");
    Press(VK_RETURN);
    EXPECT_FALSE(unit->Visible());
    EXPECT_EQ(Grid->Cells(6, 2), "125mm") << "no blank between value and unit";

    Open(edUnitEditBtn, 2);
    Press(VK_ESCAPE);
    EXPECT_EQ(unit->UnitID(), "") << "Escape drops the unit";

    // A text that ends in none of the units, or a column without units: the editor shows it whole and leaving
    // keeps it.
    for (const bool noUnits : {false, true}) {
        SCOPED_TRACE(noUnits ? "no units" : "no unit matches");
        if (noUnits) Grid->BtnUnitEdit()->Units()->Clear();
        Grid->SetCells(6, 3, "12 in");
        Open(edUnitEditBtn, 3);
        EXPECT_EQ(unit->Text(), "12 in");
        EXPECT_EQ(unit->UnitID(), "");
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, 3), "12 in");
        Open(edUnitEditBtn, 3);
        Press(VK_TAB);
        EXPECT_EQ(Grid->Cells(6, 3), "12 in");
    }
}

TEST_F(GridEditorsTest, CheckBoxEditorKeepsHomeAndLeavesWithTheArrows)
{
    Open(edCheckBox, 4);
    ASSERT_TRUE(Grid->Controls(0) != nullptr);
    TWinControl* focused = FocusedControl();
    ASSERT_NE(focused, Grid);
    EXPECT_EQ(focused->ClassName(), "TGridCheckBox");
    Press(VK_HOME);
    EXPECT_EQ(FocusedControl(), focused) << "Home belongs to the box";
    Press(VK_DOWN);
    EXPECT_TRUE(Grid->Focused());
    EXPECT_FALSE(focused->Visible());
    EXPECT_EQ(Grid->Row(), 5);
}

// The platform check box in a tall row: its box and caption stand centred on the line where the cell draws its text,
// for each vertical alignment of the cell, for a wider text offset and in a grid that wraps its texts.
TEST_F(GridEditorsTest, CheckBoxCaptionStandsOnTheCellsTextLineInATallRow)
{
    // The first and last row holding a dark pixel in columns [from, to) of the cell, as the screen shows it, inside
    // the grid lines.
    const auto inkRows = [&](int from, int to) {
        const TRect cell = Grid->CellRect(6, 3);
        const std::vector<TColor> pixels = ScreenPixels(cell);
        std::pair<int, int> rows(-1, -1);
        for (int y = 1; y < cell.Height() - 1; ++y)
            for (int x = std::max(from, 2); x < std::min(to, cell.Width() - 2); ++x)
                if ((pixels[y * cell.Width() + x] & 0xFF) < 0x80) {
                    if (rows.first < 0) rows.first = y;
                    rows.second = y;
                    break;
                }
        return rows;
    };
    // Where the caption begins: past the box, the first dark column after the first column without one.
    const auto captionLeft = [&] {
        const TRect cell = Grid->CellRect(6, 3);
        const std::vector<TColor> pixels = ScreenPixels(cell);
        const auto darkColumn = [&](int x) {
            for (int y = 1; y < cell.Height() - 1; ++y)
                if ((pixels[y * cell.Width() + x] & 0xFF) < 0x80) return true;
            return false;
        };
        int x = 2;
        while (x < cell.Width() && !darkColumn(x)) ++x;
        while (x < cell.Width() && darkColumn(x)) ++x;
        while (x < cell.Width() && !darkColumn(x)) ++x;
        return x;
    };
    Grid->SetColWidths(6, 120);
    Grid->SetRowHeights(3, 40);
    Grid->SetCells(6, 3, "Wolf");
    const struct {
        TVAlignment align;
        const char* name;
    } aligns[] = {{vtaTop, "top"}, {vtaCenter, "centre"}, {vtaBottom, "bottom"}};
    // A cell that lays its text out in lines starts them at the top.
    for (const bool wrap : {false, true})
        for (const int offset : {2, 5})
            for (const auto& a : aligns) {
                SCOPED_TRACE(std::string(a.name) + ", offset " + std::to_string(offset) + (wrap ? ", word wrap" : ""));
                Grid->SetWordWrap(wrap);
                Grid->SetXYOffset(TPoint(offset, offset));
                Grid->SetVAlignment(a.align);
                Grid->Invalidate();
                Grid->Columns()->Items(6)->SetEditor(edCheckBox);
                ClickCell(5, 3);
                const std::pair<int, int> drawn = inkRows(0, 120);
                ASSERT_GE(drawn.first, 0);
                Open(edCheckBox, 3);
                ASSERT_EQ(FocusedControl()->ClassName(), "TGridCheckBox");
                const std::pair<int, int> caption = inkRows(captionLeft(), 120);
                ASSERT_GE(caption.first, 0);
                // The box's font may draw a pixel higher or lower; the line is the same.
                EXPECT_NEAR(caption.first + caption.second, drawn.first + drawn.second, 2);
                if (!wrap && offset == 5 && a.align == vtaBottom) Picture("check_box_tall_row_bottom");
                Press(VK_ESCAPE);
            }
}

TEST_F(GridEditorsTest, ButtonEditorWritesWhatItsClickGives)
{
    Grid->OnEllipsClick = [](TObject*, int, int, std::string& s) { s = "pressed"; };
    Grid->SetCells(6, 3, "Run");
    Open(edButton, 3);
    TGridButton* button = Grid->Btn();
    ASSERT_TRUE(button->Visible());
    EXPECT_EQ(FocusedControl(), button);
    EXPECT_EQ(button->Caption(), "Run");
    Picture("button_editor");
    Click(button, 5, 5);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(6, 3), "pressed");
    Press(VK_DOWN);
    EXPECT_FALSE(button->Visible());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->Row(), 4);
}

TEST_F(GridEditorsTest, EditComboFieldIsAsHighAsTheCellLeavesIt)
{
    Open(edComboEdit, 3);
    TGridCombo* combo = Grid->Combobox();
    ASSERT_TRUE(combo->Visible());
    const TRect r = Grid->CellRect(6, 3);
    EXPECT_EQ(combo->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), r.Bottom - r.Top - 1 - 6);
}

TEST_F(GridEditorsTest, AlwaysEditOpensTheEditorWhenTheGridGetsTheFocusBack)
{
    ASSERT_NO_FATAL_FAILURE(AlwaysEditThenFocusElsewhere(3));
    Grid->SetFocus();
    ProcessEvents();
    EXPECT_TRUE(Grid->EditorMode()) << "the editor is back on the current cell";
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "Object 3");
}

// A press that gives the grid the focus back opens no editor on the cell it leaves on the way to the one pressed.
TEST_F(GridEditorsTest, AlwaysEditPressFromOutsideOpensNoEditorOnTheCellItLeaves)
{
    ASSERT_NO_FATAL_FAILURE(AlwaysEditThenFocusElsewhere(3));
    std::vector<int> asked;
    Grid->OnGetEditorType = [&](TObject*, int, int row, TEditorType&) { asked.push_back(row); };
    ClickCell(1, 7);
    EXPECT_EQ(Grid->Row(), 7);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 3), 0) << "no editor for row 3";
}

// A current cell scrolled out of view gets its edit back too, without a scroll (a click that gave the focus must
// find its cell where it was); the edit shows when its cell comes into view.
TEST_F(GridEditorsTest, AlwaysEditOpensTheEditorOfACellScrolledOutOfView)
{
    Grid->Navigation()->SetAlwaysEdit(true);
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(0, 405, 100, 14);
    const struct {
        const char* name;
        int row, top;
    } cases[] = {{"above the view", 3, 200}, {"below the view", 300, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetTopRow(std::max(1, c.row - 2));
        ClickCell(1, c.row);
        Press(VK_F2);
        Press(VK_ESCAPE);
        other->SetFocus();
        ProcessEvents();
        ASSERT_FALSE(Grid->EditorMode());
        Grid->SetTopRow(c.top);
        ProcessEvents();
        Grid->SetFocus();
        ProcessEvents();
        EXPECT_TRUE(Grid->EditorMode()) << "the editor is back on the current cell";
        EXPECT_EQ(Grid->TopRow(), c.top) << "the view stays";
        EXPECT_EQ(Grid->Row(), c.row);
        EXPECT_FALSE(Grid->InplaceEditor()->Visible()) << "its cell is out of view";
        Grid->SetTopRow(c.row);
        ProcessEvents();
        ASSERT_TRUE(Grid->InplaceEditor()->Visible()) << "its cell came into view";
        EXPECT_EQ(Grid->InplaceEditor()->Text(), "Object " + std::to_string(c.row));
        const TRect cell = Grid->CellRect(1, c.row);
        EXPECT_TRUE(Grid->InplaceEditor()->Top() >= cell.Top && Grid->InplaceEditor()->Top() < cell.Bottom)
            << "over its cell";
        if (c.row == 300) Picture("always_edit_scrolled_back");
    }

    // A click that gives the focus back lands on the cell it was aimed at, and leaves the editor as such a click
    // does while the current cell is in view.
    auto clickFromOutside = [&](int current, int target) {
        ClickCell(1, current);
        other->SetFocus();
        ProcessEvents();
        Grid->SetTopRow(100);
        ProcessEvents();
        ClickCell(1, target);
        EXPECT_EQ(Grid->TopRow(), 100);
        EXPECT_EQ(Grid->Row(), target);
        const bool shown = Grid->InplaceEditor()->Visible();
        EXPECT_TRUE(!shown || Grid->InplaceEditor()->Text() == "Object " + std::to_string(target));
        return std::make_pair(Grid->EditorMode(), shown);
    };
    Grid->SetTopRow(100);
    const auto inView = clickFromOutside(101, 103);
    Grid->SetTopRow(1);
    EXPECT_EQ(clickFromOutside(3, 105), inView);
}

TEST_F(GridEditorsTest, DropDownEditorsCommitWithReturnAndSetBackWithEscape)
{
    const struct {
        const char* name;
        TEditorType kind;
        const char* text;
    } kinds[] = {{"calculator", edCalculatorDropDown, "12"}, {"memo", edMemoDropDown, "12"},
                 {"detail", edDetailDropDown, "12"}, {"time picker", edTimePickerDropDown, "12:30:00"},
                 {"multi-column", edGridDropDown, "12"}};
    int row = 2;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        Grid->SetCells(6, row, k.text);
        Open(k.kind, row);
        TWinControl* editor = Grid->DropDownEditor(k.kind);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(editor->Top(), Grid->CellRect(6, row).Top);
        if (k.kind == edCalculatorDropDown) Picture("calculator_editor");
        Press(VK_ESCAPE);
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(Grid->Cells(6, row), k.text);
        EXPECT_TRUE(Grid->Focused());
        ++row;
    }
    Grid->SetCells(6, 8, "12");
    Open(edMemoDropDown, 8);
    auto* memo = dynamic_cast<TCustomEdit*>(Grid->DropDownEditor(edMemoDropDown));
    ASSERT_NE(memo, nullptr);
    memo->SetText("34");
    Press(VK_RETURN);
    EXPECT_FALSE(memo->Visible());
    EXPECT_EQ(Grid->Cells(6, 8), "34");
}

// A list combo cell takes typed letters as a list does: all typed before a pause selects the first item that begins
// with it, whether the first letter opened the editor or F2 did.
TEST_F(GridEditorsTest, ListComboSelectsTheItemTheTypedLettersBegin)
{
    Grid->Columns()->Items(6)->SetEditor(edComboList);
    for (const char* rate : {"10K", "20K", "50K", "125K", "250K", "500K", "800K", "1000K"})
        Grid->Columns()->Items(6)->ComboItems()->Add(rate);
    Grid->Columns()->Items(7)->SetEditor(edComboList);
    for (const char* baud : {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"})
        Grid->Columns()->Items(7)->ComboItems()->Add(baud);
    const struct {
        const char* name;
        int col;
        const char* before;
        bool byF2;
        const char* typed;
        const char* after;
    } cases[] = {
        {"a prefix", 4, "ReadOnly", false, "ReadW", "ReadWrite"},
        {"a whole item over another", 4, "ReadOnly", false, "ReadWrite", "ReadWrite"},
        {"after F2", 4, "WriteOnly", true, "readw", "ReadWrite"},
        {"a bit rate", 6, "500K", false, "250", "250K"},
        {"a baud rate", 7, "9600", false, "38400", "38400"},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(c.col, row, c.before);
        ClickCell(c.col, row);
        if (c.byF2) Press(VK_F2);
        // The first letter opens the editor and goes into it.
        TypeText(FocusedControl(), std::string(c.typed).substr(0, 1));
        ProcessEvents();
        ASSERT_EQ(FocusedControl(), Grid->Combobox());
        Type(std::string(c.typed).substr(1));
        EXPECT_EQ(Grid->Combobox()->Text(), c.after);
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->Combobox()->Visible());
        EXPECT_EQ(Grid->Cells(c.col, row), c.after);
        ++row;
    }
}

TEST_F(GridEditorsTest, ColourPickerWritesTheColourTextAndTheCellColour)
{
    std::vector<TColor> offered;
    Grid->OnColorSelected = [&](TObject*, int, int, TColor& color, std::string& text) {
        offered.push_back(color);
        text = "picked";
    };
    Open(edColorPickerDropDown, 3);
    GridDropDowns::SetSelectedColor(Grid->DropDownEditor(edColorPickerDropDown), clRed);
    Press(VK_RETURN);
    EXPECT_EQ(offered, std::vector<TColor>{clRed});
    EXPECT_EQ(Grid->Cells(6, 3), "picked");
    EXPECT_EQ(Grid->Colors(6, 3), clRed);
}

// The colour the grid puts into the picker on opening is no choice; a pick of the user's is.
TEST_F(GridEditorsTest, PickerChoicesReachOnColorSelectOnlyWhenTheUserPicks)
{
    int selects = 0;
    Grid->OnColorSelect = [&](TObject*, int, int, int, const std::string&) { ++selects; };
    Grid->SetColors(6, 3, clBlue);
    Open(edColorPickerDropDown, 3);
    EXPECT_EQ(selects, 0);
    auto* picker = dynamic_cast<TVexColorPickerDropDown*>(Grid->DropDownEditor(edColorPickerDropDown));
    ASSERT_NE(picker, nullptr);
    picker->SetSelectedColor(clRed);  // as a click on a colour of the picker's list does
    EXPECT_EQ(selects, 1);
}

}  // namespace

// The check box and the unit edit button leave by their own keys: where the current cell goes and how often the
// value is validated. The box leaves for the grid and moves it only by Up and Down; the unit edit commits on Tab and
// the arrows and puts nothing back to validate on Escape.
TEST_F(GridEditorsTest, CheckBoxAndUnitEditLeaveByTheirKeys)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->SetAlwaysValidate(true);
    Grid->BtnUnitEdit()->Units()->Add("mm");
    int validations = 0;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
    const struct {
        const char* name;
        TEditorType kind;
        uint16_t key;
        TShiftState shift;
        int col, row;  // the current cell afterwards
        int validations;
    } cases[] = {
        {"check box, Left", edCheckBox, VK_LEFT, 0, 6, 4, 1},
        {"check box, Up", edCheckBox, VK_UP, 0, 6, 3, 1},
        {"check box, Page Down", edCheckBox, VK_NEXT, 0, 6, 4, 1},
        {"unit edit, Tab", edUnitEditBtn, VK_TAB, 0, 7, 4, 1},
        {"unit edit, Shift+Tab", edUnitEditBtn, VK_TAB, ssShift, 5, 4, 1},
        {"unit edit, Down", edUnitEditBtn, VK_DOWN, 0, 6, 5, 1},
        {"unit edit, Escape", edUnitEditBtn, VK_ESCAPE, 0, 6, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(6, 4, "12mm");
        Open(c.kind, 4);
        TWinControl* editor = FocusedControl();
        ASSERT_NE(editor, Grid);
        validations = 0;
        Press(c.key, c.shift);
        EXPECT_FALSE(editor->Visible());
        EXPECT_TRUE(Grid->Focused());
        EXPECT_EQ(Grid->Col(), c.col);
        EXPECT_EQ(Grid->Row(), c.row);
        EXPECT_EQ(validations, c.validations);
        EXPECT_EQ(Grid->Cells(6, 4), "12mm");
    }
}

// A refused value keeps the user in the editor, on the same cell, showing the text the validation left.
TEST_F(GridEditorsTest, RefusedValueKeepsTheEditorOpen)
{
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
        valid = false;
        value = "9";
    };
    const struct {
        const char* name;
        TEditorType kind;
        uint16_t change;  // a key that changes the value
    } cases[] = {{"spin", edSpinEdit, VK_PRIOR}, {"edit button", edEditBtn, '7'}, {"combo", edComboEdit, '7'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(6, 4, "12");
        Open(c.kind, 4);
        TWinControl* editor = FocusedControl();
        ASSERT_NE(editor, Grid);
        if (c.change == VK_PRIOR)
            Press(VK_PRIOR);
        else
            Type(std::string(1, static_cast<char>(c.change)));
        Press(VK_RETURN);
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(FocusedControl(), editor);
        EXPECT_EQ(editor->Text(), "9");
        EXPECT_EQ(Grid->Row(), 4);
        Grid->OnCellValidate = nullptr;
        Press(VK_ESCAPE);
        Grid->HideInplaceEdit();
        Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
            valid = false;
            value = "9";
        };
    }
}

// Without goTabs a validation handler still makes the grid want Tab: the date picker validates and ends the edit
// where it is, as the other editors do; the picker of date and time claims the Tab and goes to the next cell.
TEST_F(GridEditorsTest, WantedTabWithoutGoTabsEndsTheDateEditors)
{
    Grid->SetOptions(Grid->Options() & ~goTabs);
    int validations = 0;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
    const struct {
        const char* name;
        TEditorType kind;
        int col;  // the current column afterwards
        int validations;
    } cases[] = {{"date and time picker", edDateTimeEdit, 7, 1}, {"date picker", edDateEdit, 6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.kind, 4);
        TWinControl* editor = FocusedControl();
        ASSERT_NE(editor, Grid);
        Press(VK_UP);
        validations = 0;
        Press(VK_TAB);
        EXPECT_FALSE(editor->Visible());
        EXPECT_FALSE(Grid->EditMode());
        EXPECT_EQ(Grid->Col(), c.col);
        EXPECT_EQ(Grid->Row(), 4);
        EXPECT_EQ(validations, c.validations);
        ClickCell(6, 4);
    }
}
