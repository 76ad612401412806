// Editing cells of the column grid with real keys and mouse events: the text edit's filters and leaving keys,
// validation that keeps the user in the cell, and the combo editor of list columns; the text edit's alignment on
// the plain grid.
#include "grid/base/LocaleScope.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridCombo.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace TestHarness;

// A key with its shift state, or (key 0) characters typed one by one where the focus is; each goes down and up.
struct TStep {
    uint16_t Key;
    TShiftState Shift = 0;
    const char* Typed = "";
};
constexpr TStep F2{VK_F2}, Home{VK_HOME}, End{VK_END}, Left{VK_LEFT}, Right{VK_RIGHT};

class GridEditTest : public ColumnGridForm {
protected:
    // Clicks a cell and types into it: the first character opens the editor, the editor takes the rest.
    void TypeInto(int col, int row, const std::string& text)
    {
        ClickCell(col, row);
        size_t first = 0;  // the bytes of the first character
        NextCodePoint(text, first);
        TypeText(Grid, text.substr(0, first));
        ProcessEvents();
        if (text.size() > first) Type(text.substr(first));
    }
    bool TextEditShows() const { return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }
    void Do(const TStep& step)
    {
        if (step.Key) Press(step.Key, step.Shift);
        for (const char* t = step.Typed; *t; ++t) Type(std::string(1, *t));
    }
};

TEST_F(GridEditTest, CharacterFiltersFollowTheColumnsEditorKind)
{
    const struct {
        const char* name;
        TEditorType kind;
        const char* typed;
        const char* cell;
    } cases[] = {
        {"numeric", edNumeric, "-1a2-3", "-123"},
        {"positive numeric", edPositiveNumeric, "-4x5", "45"},
        {"float", edFloat, "1.2.5-", "1.25"},
        {"positive float", edPositiveFloat, "-7.5", "7.5"},
        {"upper case", edUpperCase, "abc", "ABC"},
        {"lower case", edLowerCase, "AbC", "abc"},
        {"normal", edNormal, "a-1.", "a-1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Columns()->Items(9)->SetEditor(c.kind);
        TypeInto(9, 5, c.typed);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(9, 5), c.cell);
        EXPECT_FALSE(TextEditShows());
    }
}

TEST_F(GridEditTest, LengthLimitDropsTheSixthCharacterButNotBackspace)
{
    Grid->Columns()->Items(1)->SetEditLength(5);
    TypeInto(1, 3, "abcdefg");
    ASSERT_TRUE(TextEditShows());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "abcde");
    Press(VK_BACK);
    Type("z");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 3), "abcdz");
}

TEST_F(GridEditTest, UpDownAndTabInTheEditorCommitAndMove)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    TypeInto(1, 2, "Valve");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 2), "Valve");
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_FALSE(TextEditShows());

    TypeInto(1, 3, "Motor");
    Press(VK_TAB);
    EXPECT_EQ(Grid->Cells(1, 3), "Motor");
    // Tab skips the check box (no editor), the read-only and... the check box column is editable by click only.
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_GT(Grid->Col(), 1);
    Press(VK_TAB, ssShift);
    EXPECT_EQ(Grid->Col(), 1) << "Shift+Tab comes back";
}

TEST_F(GridEditTest, RefusedValueKeepsTheUserInTheCell)
{
    std::vector<std::string> validated;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& value, bool& valid) {
        validated.push_back(value);
        valid = value.find('!') == std::string::npos;
    };
    TypeInto(1, 4, "Bad!");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 4), "Object 4") << "the cell keeps its old text";
    ASSERT_TRUE(TextEditShows()) << "the editor stays open";
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "Bad!");
    EXPECT_FALSE(Grid->GridModified()) << "a refused value marks nothing modified";
    EXPECT_FALSE(Grid->RowModified(4));
    Picture("edit_refused");

    // Clicking elsewhere does not leave the cell either.
    ClickCell(1, 8);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->Cells(1, 4), "Object 4");

    Grid->InplaceEditor()->SetText("Good");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 4), "Good");
    EXPECT_FALSE(TextEditShows());
    EXPECT_EQ(validated.back(), "Good");
    EXPECT_TRUE(Grid->GridModified());
    EXPECT_TRUE(Grid->RowModified(4));

    // An unchanged value is not validated again.
    const size_t count = validated.size();
    ClickCell(1, 4);
    TypeText(Grid, "G");
    ProcessEvents();
    Grid->InplaceEditor()->SetText("Good");
    Press(VK_RETURN);
    EXPECT_EQ(validated.size(), count);
}

TEST_F(GridEditTest, ValidationHandlerMayCorrectTheValue)
{
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool&) { value = UpperCase(value); };
    TypeInto(1, 6, "pump");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 6), "PUMP");
}

TEST_F(GridEditTest, EditTextOfACoveredCellGoesToItsBaseCellWithColumnsHidden)
{
    // Real columns 4 and 5 are one cell; with columns 1 and 2 hidden, real 5 shows as column 3.
    Grid->MergeCells(4, 3, 2, 1);
    Grid->HideColumns(1, 2);
    Grid->SetCol(Grid->DisplColIndex(5));
    Grid->SetRow(3);
    ASSERT_EQ(Grid->RealCol(), 5);
    const std::string beside = Grid->Cells(6, 3);
    Grid->SetCurrentCellEditText("Pump");
    EXPECT_EQ(Grid->Cells(4, 3), "Pump");
    EXPECT_EQ(Grid->Cells(6, 3), beside);
}

TEST_F(GridEditTest, KeypadDecimalKeyTypesTheLocaleSeparator)
{
    struct TSeparator {
        char Old = FormatSettings().DecimalSeparator;
        ~TSeparator() { FormatSettings().DecimalSeparator = Old; }
    } restore;
    FormatSettings().DecimalSeparator = ',';
    Grid->SetExcelStyleDecimalSeparator(true);
    TypeInto(1, 4, "1");
    TInplaceEdit* edit = Grid->InplaceEditor();
    ASSERT_TRUE(TextEditShows());
    Press(VK_DECIMAL);
    Type("5.");
    EXPECT_EQ(edit->Text(), "1,5.") << "only the keypad's key becomes the separator";
    Press(VK_ESCAPE);

    // Pressed on the grid itself, the key starts the edit with the separator.
    ClickCell(1, 5);
    ASSERT_FALSE(TextEditShows());
    Press(VK_DECIMAL);
    ASSERT_TRUE(TextEditShows());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), ",");
    Press(VK_ESCAPE);
    Grid->SetExcelStyleDecimalSeparator(false);
    Press(VK_DECIMAL);
    ASSERT_TRUE(TextEditShows());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), ".") << "without the option the key types its dot";
    Press(VK_ESCAPE);
}

// The German keypad's decimal key sends a comma: with ExcelStyleDecimalSeparator it is the locale's separator, as the
// point of other keypads is, in the editor and when it starts the edit on the grid.
TEST_F(GridEditTest, TheKeypadsCommaTypesTheLocaleSeparatorToo)
{
    const TFormatSettings saved = FormatSettings();
    struct TRestore {
        TFormatSettings Saved;
        ~TRestore() { FormatSettings() = Saved; }
    } restore{saved};
    Grid->SetExcelStyleDecimalSeparator(true);
    Grid->Columns()->Items(9)->SetEditor(edFloat);
    const struct {
        const char* name;
        char decimal, thousand;
    } locales[] = {{"point", '.', ','}, {"comma", ',', '.'}};
    int row = 2;
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().ThousandSeparator = l.thousand;
        const std::string sep(1, l.decimal);
        TypeInto(9, row, "2");
        ASSERT_TRUE(TextEditShows());
        PressKeypadDecimal(FocusedControl(), U',');
        Type("5");
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(9, row), "2" + sep + "5");

        ClickCell(9, row + 1);
        PressKeypadDecimal(Grid, U',');
        ASSERT_TRUE(TextEditShows()) << "the key starts the edit";
        Type("75");
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(9, row + 1), sep + "75");
        row += 2;
    }
}

// Mixed case re-cases the text once the typed character is in: it replaces a selection, goes in at the caret and is
// cased itself; the caret stays behind it.
TEST_F(GridEditTest, MixedCaseTypesAtTheCaretThenCasesTheText)
{
    Grid->Columns()->Items(9)->SetEditor(edMixedCase);
    const struct {
        const char* name;
        const char* cell;
        int start, length;
        const char* typed;
        const char* text;
        int caret;
    } cases[] = {
        {"at the start", "abc", 0, 0, "x", "Xabc", 1},
        {"inside a word", "abc", 1, 0, "x", "Axbc", 2},
        {"over a selection", "abc def", 4, 3, "x", "Abc X", 5},
        {"a new word at the end", "abc", 3, 0, " d", "Abc D", 5},
        {"a word after a line break", "ab\r\ncd", 5, 0, " e", "Ab\r\ncd E", 7},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(9, row, c.cell);
        ClickCell(9, row);
        Press(VK_F2);
        TInplaceEdit* edit = Grid->InplaceEditor();
        ASSERT_TRUE(TextEditShows());
        edit->SetSelStart(c.start);
        edit->SetSelLength(c.length);
        Type(c.typed);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->SelStart(), c.caret);
        EXPECT_EQ(edit->SelLength(), 0);
        EXPECT_EQ(Grid->Cells(9, row), c.text) << "the cell shows the cased text as it is typed";
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(9, row), c.text);
        ++row;
    }
}

// The case kinds case every letter, one letter for one, typed and pasted (a paste into capitals stays as it is),
// whatever the locale.
TEST_F(GridEditTest, CaseKindsCaseEveryLetterOneForOne)
{
    const struct {
        TEditorType kind;
        const char* text;
        const char* typed;
        const char* pasted;
    } cases[] = {
        {edUpperCase, "müller", "MÜLLER", "MÜLLER"}, {edUpperCase, "ÿ", "Ÿ", "Ÿ"},
        {edUpperCase, "straße", "STRAßE", "STRAßE"}, {edLowerCase, "ÄPFEL", "äpfel", "äpfel"},
        {edLowerCase, "Ÿ", "ÿ", "ÿ"},                {edCapital, "äpfel", "ÄPFEL", "äpfel"},
    };
    for (const char* name : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(name);
        TLocaleScope locale{std::string(name)};
        if (!locale.Installed()) continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            Grid->Columns()->Items(9)->SetEditor(c.kind);
            TypeInto(9, 5, c.text);
            Press(VK_RETURN);
            EXPECT_EQ(Grid->Cells(9, 5), c.typed);

            Grid->SetCells(9, 6, "");
            ClickCell(9, 6);
            Press(VK_F2);
            ASSERT_TRUE(TextEditShows());
            Clipboard()->SetAsText(c.text);
            Press('V', ssCtrl);
            Press(VK_RETURN);
            EXPECT_EQ(Grid->Cells(9, 6), c.pasted);
        }
    }
}

// A right-aligned cell is edited with its text where the cell drew it: its last letter stays in place, and what is
// typed grows the text to the left.
TEST_F(GridEditTest, ARightAlignedCellIsEditedWithItsTextAtTheRight)
{
    // The last column, from the cell's left edge, that holds a dark pixel, as the screen shows it.
    const auto lastInk = [&](int col, int row) {
        const TRect cell = Grid->CellRect(col, row);
        const std::vector<TColor> pixels = ScreenPixels(cell);
        int last = -1;
        for (int y = 1; y < cell.Height() - 1; ++y)
            for (int x = 1; x < cell.Width() - 1; ++x)
                if ((pixels[y * cell.Width() + x] & 0xFF) < 0x80) last = std::max(last, x);
        return last;
    };
    Grid->Columns()->Items(1)->SetAlignment(taRightJustify);
    Grid->SetColWidths(1, 120);
    for (const int offset : {2, 5}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        Grid->SetXYOffset(TPoint(offset, offset));
        // Another cell current: no focus frame in the cell.
        ClickCell(5, 3);
        const int drawn = lastInk(1, 3);
        ASSERT_GT(drawn, 60) << "the cell draws its text at the right";
        ClickCell(1, 3);
        Press(VK_F2);
        TInplaceEdit* edit = Grid->InplaceEditor();
        ASSERT_TRUE(TextEditShows());
        // The caret before the text, away from its last letter.
        edit->SetSelStart(0);
        ProcessEvents();
        EXPECT_EQ(lastInk(1, 3), drawn);
        Picture("edit_right_aligned_offset_" + std::to_string(offset));
        Press(VK_ESCAPE);
    }
}

TEST_F(GridEditTest, LookupCompletesFromTheLookupItems)
{
    Grid->SetLookup(true);
    Grid->LookupItems()->Add("Alpha");
    Grid->LookupItems()->Add("Beta");
    TypeInto(1, 7, "b");
    ASSERT_TRUE(TextEditShows());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "beta");
    EXPECT_EQ(Grid->InplaceEditor()->SelText(), "eta");
    Press(VK_BACK);
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "b") << "Backspace deletes without a new completion";
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 7), "Object 7");

    // A long entry completes whole, however long.
    const std::string longEntry = "Z" + std::string(300, 'q') + "end";
    Grid->LookupItems()->Add(longEntry);
    TypeInto(1, 8, "z");
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "z" + longEntry.substr(1));
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 8), "z" + longEntry.substr(1));
}

// Only a character typed at the end of the text edit's text completes it, as in the edit combo: keys that type
// nothing, the clipboard keys and letters typed before the end change nothing but what they do, so a user who
// moves the caret to mend one letter keeps the rest of the text.
TEST_F(GridEditTest, OnlyACharacterTypedAtTheEndCompletesTheLookup)
{
    Grid->Navigation()->SetCursorWalkEditor(true);
    Grid->SetLookup(true);
    for (const char* entry : {"K\xC3\xA4" "fer", "Kiwi"}) Grid->LookupItems()->Add(entry);
    Clipboard()->SetAsText("i");
    const struct {
        const char* name;
        const char* cell;
        std::vector<TStep> steps;
        const char* stored;
    } cases[] = {
        {"Ctrl+V pastes the clipboard's text", "K", {F2, {'V', ssCtrl}}, "Ki"},
        {"End", "Ki", {F2, End}, "Ki"},
        {"Ctrl+C", "Ki", {F2, {'C', ssCtrl}}, "Ki"},
        {"Insert", "Ki", {F2, {VK_INSERT}}, "Ki"},
        {"a lone Shift", "Ki", {F2, {VK_SHIFT}}, "Ki"},
        {"a letter in the middle", "Ki", {F2, End, Left, {0, 0, "x"}}, "Kxi"},
        {"a letter in the middle of a longer text", "Kwi juice", {F2, Home, Right, {0, 0, "i"}}, "Kiwi juice"},
        {"Ctrl+X", "Ki", {F2, {VK_LEFT, ssShift}, {'X', ssCtrl}}, "K"},
        {"Home, Right, Right", "Ki", {F2, Home, Right, Right}, "Ki"},
        {"Shift+Left", "Ki", {F2, {VK_LEFT, ssShift}}, "Ki"},
        {"Backspace", "Ki", {F2, {VK_BACK}}, "K"},
        {"Shift+Home, Delete", "Ki", {F2, {VK_HOME, ssShift}, {VK_DELETE}}, ""},
        {"a letter typed at the end", "Ki", {F2, {0, 0, "w"}}, "Kiwi"},
        {"typed into the cell, the letters kept", "", {{0, 0, "ki"}}, "kiwi"},
        {"typed at the end of an empty cell", "", {F2, {0, 0, "ki"}}, "kiwi"},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(1, row, c.cell);
        ClickCell(1, row);
        for (const TStep& step : c.steps) {
            Do(step);
            ASSERT_TRUE(TextEditShows());
        }
        Press(VK_RETURN);
        EXPECT_FALSE(TextEditShows());
        EXPECT_EQ(Grid->Cells(1, row), c.stored);
        ++row;
    }
}

// ---- The combo editor of a list column

class GridComboTest : public GridEditTest {
protected:
    TGridCombo* Combo() const { return Grid->Combobox(); }
    // Keys go where the focus is, as a user's do.
    void ComboKey(uint16_t key, TShiftState shift = 0) { Press(key, shift); }
    // Opens the combo of cell (4, row) with a click on the current cell, as a user does.
    void OpenCombo(int row)
    {
        ClickCell(4, row);
        ClickCell(4, row);
    }
};

TEST_F(GridComboTest, ClickOpensTheComboOverTheCellAndKeysPickAnItem)
{
    std::vector<int> picks;
    Grid->OnComboChange = [&](TObject*, int col, int, int index, const std::string&) {
        EXPECT_EQ(col, 4);
        picks.push_back(index);
    };
    OpenCombo(3);
    EXPECT_EQ(FocusedControl(), Combo());
    ASSERT_TRUE(Combo()->Visible());
    EXPECT_EQ(Combo()->Text(), "ReadOnly");
    EXPECT_EQ(Combo()->Top(), Grid->CellRect(4, 3).Top);
    Picture("combo_open");
    ComboKey(VK_DOWN);
    EXPECT_EQ(Combo()->Text(), "ReadWrite") << "Down changes the item of a closed list combo";
    ComboKey(VK_RETURN);
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Cells(4, 3), "ReadWrite");
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(picks, std::vector<int>{1});
}

TEST_F(GridComboTest, MousePicksFromTheDroppedList)
{
    std::vector<std::string> picks;
    Grid->OnComboChange = [&](TObject*, int, int, int, const std::string& text) { picks.push_back(text); };
    OpenCombo(7);
    // A click on the combo's drop button opens its list.
    Click(Combo(), Combo()->Width() - 5, Combo()->Height() / 2);
    ASSERT_TRUE(Combo()->DroppedDown());
    Picture("combo_dropped");
    ASSERT_TRUE(ClickDroppedItem(Combo(), 2));
    EXPECT_FALSE(Combo()->DroppedDown());
    EXPECT_EQ(Combo()->Text(), "WriteOnly");
    EXPECT_EQ(picks, std::vector<std::string>{"WriteOnly"});
    // Leaving the cell writes the pick.
    ClickCell(1, 7);
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Cells(4, 7), "WriteOnly");
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(GridComboTest, DropDownAndCloseUpReportTheRowBeforeTheColumn)
{
    using TCells = std::vector<std::pair<int, int>>;
    TCells drops, closes;
    Grid->OnComboDropDown = [&](TObject*, int row, int col) { drops.emplace_back(row, col); };
    Grid->OnComboCloseUp = [&](TObject*, int row, int col) { closes.emplace_back(row, col); };
    OpenCombo(7);
    Click(Combo(), Combo()->Width() - 5, Combo()->Height() / 2);
    ASSERT_TRUE(Combo()->DroppedDown());
    ASSERT_TRUE(ClickDroppedItem(Combo(), 2));
    EXPECT_EQ(drops, (TCells{{7, 4}}));
    EXPECT_EQ(closes, (TCells{{7, 4}}));
}

TEST_F(GridComboTest, EscapeSetsTheTextBackAndLeftLeavesTheColumn)
{
    OpenCombo(5);
    ComboKey(VK_DOWN);
    ComboKey(VK_ESCAPE);
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Cells(4, 5), "ReadOnly");

    OpenCombo(5);
    ComboKey(VK_LEFT);
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Cells(4, 5), "ReadOnly");
}

TEST_F(GridComboTest, ATextOutsideTheListSelectsNothingAndIsKept)
{
    Grid->SetCells(4, 9, "Custom");
    bool changed = false;
    Grid->OnComboChange = [&](TObject*, int, int, int, const std::string&) { changed = true; };
    OpenCombo(9);
    ASSERT_TRUE(Combo()->Visible());
    EXPECT_EQ(Combo()->ItemIndex(), -1);
    ClickCell(1, 9);
    EXPECT_FALSE(Combo()->Visible());
    EXPECT_EQ(Grid->Cells(4, 9), "Custom") << "leaving without a pick writes nothing";
    EXPECT_FALSE(changed);
}

TEST_F(GridComboTest, TypingIntoAListCellOpensTheComboWithTheCharacter)
{
    ClickCell(4, 2);
    TypeText(Grid, "W");
    ProcessEvents();
    ASSERT_TRUE(Combo()->Visible());
    EXPECT_EQ(Combo()->Text(), "WriteOnly") << "the typed letter picks the item it starts";
    ComboKey(VK_RETURN);
    EXPECT_EQ(Grid->Cells(4, 2), "WriteOnly");
}

TEST_F(GridComboTest, EditComboTakesTypedText)
{
    Grid->Columns()->Items(5)->SetEditor(edComboEdit);
    for (const char* unit : {"mm", "cm", "m"}) Grid->Columns()->Items(5)->ComboItems()->Add(unit);
    ClickCell(5, 4);
    TypeText(Grid, "k");
    ProcessEvents();
    ASSERT_TRUE(Combo()->Visible());
    Type("m");
    ComboKey(VK_RETURN);
    EXPECT_EQ(Grid->Cells(5, 4), "km");
    EXPECT_FALSE(Combo()->Visible());
}

// A character typed into the edit combo completes once: the grid's lookup first, and the combo's own completion
// (its items, case folded) only where the lookup found nothing.
TEST_F(GridComboTest, ATypedCharacterCompletesOnceTheLookupFirst)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->Columns()->Items(5)->SetEditor(edComboEdit);
    for (const char* fruit : {"Apple", "Banana", "Cherry"}) Grid->Columns()->Items(5)->ComboItems()->Add(fruit);
    Grid->SetLookupCaseSensitive(true);
    Grid->LookupItems()->Add("bob");
    const struct {
        const char* name;
        bool lookup;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"lookup off: the items complete", false, "b", "Banana"},
        {"the lookup's entry goes first", true, "b", "bob"},
        {"the items where the lookup finds nothing", true, "c", "Cherry"},
        {"a second letter goes on with the item", false, "ba", "Banana"},
        {"a letter that fits no item stays as typed", false, "bx", "Bx"},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetLookup(c.lookup);
        ClickCell(5, row);
        TypeText(Grid, std::string(c.typed, 1));
        ProcessEvents();
        ASSERT_TRUE(Combo()->Visible());
        if (std::string(c.typed).size() > 1) Type(c.typed + 1);
        Press(VK_TAB);
        EXPECT_EQ(Grid->Cells(5, row), c.stored);
        EXPECT_FALSE(Combo()->Visible());
        ++row;
    }
}

// The caret counts characters: what was typed before it, letters outside ASCII included, is what completes.
TEST_F(GridComboTest, LookupCompletesTheCharactersTypedInTheTextEditAndTheEditCombo)
{
    Grid->SetLookup(true);
    Grid->LookupItems()->Add("K\xC3\xA4" "fer");
    Grid->LookupItems()->Add("K\xC3\xA4" "se");
    TypeInto(1, 7, "k\xC3\xA4s");
    ASSERT_TRUE(TextEditShows());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "k\xC3\xA4se");
    EXPECT_EQ(Grid->InplaceEditor()->SelText(), "e");
    Press(VK_ESCAPE);

    Grid->Columns()->Items(5)->SetEditor(edComboEdit);
    ClickCell(5, 4);
    TypeText(Grid, "k");
    ProcessEvents();
    ASSERT_TRUE(Combo()->Visible());
    Type("\xC3\xA4s");
    EXPECT_EQ(Combo()->Text(), "k\xC3\xA4se");
    EXPECT_EQ(Combo()->SelStart(), 3);
    EXPECT_EQ(Combo()->SelLength(), 1);
}

// Only a character typed at the end of an edit combo's text completes it, from the items and then the lookup list,
// with AutoComplete on as off: caret keys, Backspace, Delete and letters typed before the end change nothing but
// what they type, so a user who moves the caret to mend one letter keeps the rest of the text.
TEST_F(GridComboTest, OnlyACharacterTypedAtTheEndCompletes)
{
    Grid->Navigation()->SetCursorWalkEditor(true);
    Grid->SetLookup(true);
    for (const char* entry : {"K\xC3\xA4" "fer", "K\xC3\xA4" "se", "Kiwi"}) Grid->LookupItems()->Add(entry);
    Grid->Columns()->Items(5)->SetEditor(edComboEdit);
    for (const char* item : {"Note 1", "Note 2"}) Grid->Columns()->Items(5)->ComboItems()->Add(item);
    const struct {
        const char* name;
        bool autoComplete;
        const char* cell;
        std::vector<TStep> steps;
        const char* stored;
    } cases[] = {
        {"End, Left", true, "Note 2", {F2, End, Left}, "Note 2"},
        {"Home, Right", true, "Note 3", {F2, Home, Right}, "Note 3"},
        {"Home, Right twice: no walking out", true, "Note 3", {F2, Home, Right, Right}, "Note 3"},
        {"Shift+Left", true, "Note 2", {F2, End, {VK_LEFT, ssShift}}, "Note 2"},
        {"Home, then a letter", true, "Note 3", {F2, Home, {0, 0, "k"}}, "kNote 3"},
        {"a letter in the middle", true, "Note 3", {F2, Home, Right, {0, 0, "x"}}, "Nxote 3"},
        {"Backspace at the end", true, "Note 3", {F2, End, {VK_BACK}}, "Note "},
        {"Delete", true, "Note 3", {F2, End, Left, {VK_DELETE}}, "Note "},
        {"typed at the end", true, "", {F2, {0, 0, "ki"}}, "kiwi"},
        {"typed into the cell", true, "Note 5", {{0, 0, "ki"}}, "kiwi"},
        {"no AutoComplete: typed at the end", false, "", {F2, {0, 0, "ki"}}, "kiwi"},
        {"no AutoComplete: End, Left", false, "Note 2", {F2, End, Left}, "Note 2"},
        {"no AutoComplete: Home, then a letter", false, "Note 3", {F2, Home, {0, 0, "k"}}, "kNote 3"},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Combo()->SetAutoComplete(c.autoComplete);
        Grid->SetCells(5, row, c.cell);
        ClickCell(5, row);
        for (const TStep& step : c.steps) {
            Do(step);
            ASSERT_TRUE(Combo()->Visible());
        }
        Press(VK_RETURN);
        EXPECT_FALSE(Combo()->Visible());
        EXPECT_EQ(Grid->Cells(5, row), c.stored);
        ++row;
    }
}

TEST_F(GridComboTest, ListEventsAndDirectCloseWriteThePickAtOnce)
{
    std::vector<std::string> log;
    Grid->OnComboDropDown = [&](TObject*, int a, int b) { log.push_back("drop " + std::to_string(a) + "," + std::to_string(b)); };
    Grid->OnComboCloseUp = [&](TObject*, int a, int b) { log.push_back("close " + std::to_string(a) + "," + std::to_string(b)); };
    Grid->MouseActions()->SetDirectComboClose(true);
    OpenCombo(7);
    Click(Combo(), Combo()->Width() - 5, Combo()->Height() / 2);
    ASSERT_TRUE(Combo()->DroppedDown());
    ASSERT_TRUE(ClickDroppedItem(Combo(), 2));
    ProcessEvents();
    EXPECT_FALSE(Combo()->Visible()) << "closing the list ends the edit";
    EXPECT_EQ(Grid->Cells(4, 7), "WriteOnly");
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(4, 7));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 4), "drop");
    EXPECT_EQ(log[1].substr(0, 5), "close");
}

// ---- The text edit's alignment on the plain grid

class PlainGridEditTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Grid = new TZozIvorovOdor(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 380, 260);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Grid->SetOptions(Grid->Options() | goEditing);
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    // Opens the editor of (col, row) with F2: whether it stands right-aligned; Escape closes it again.
    bool EditsRightAligned(int col, int row)
    {
        Grid->SetCol(col);
        Grid->SetRow(row);
        ProcessEvents();
        PressKeyFocused(VK_F2);
        ProcessEvents();
        const auto* edit = dynamic_cast<TVexInplaceEdit*>(Grid->InplaceEditor());
        EXPECT_TRUE(edit && edit->Visible());
        const bool right = edit && edit->VAlign();
        PressKeyFocused(VK_ESCAPE);
        ProcessEvents();
        return right;
    }
    TZozIvorovOdor* Grid = nullptr;
};

// The edit stands right-aligned wherever the alignment the cell is painted with comes from, and a left cell after
// it is edited at the left again.
TEST_F(PlainGridEditTest, TheEditIsAlignedAsTheCellIsPainted)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor*, int row)> align;
        const char* text;
    } cases[] = {
        {"DefaultAlignment", [](TZozIvorovOdor* g, int) { g->SetDefaultAlignment(taRightJustify); }, "abc"},
        {"AutoNumAlign on a number", [](TZozIvorovOdor* g, int) { g->SetAutoNumAlign(true); }, "12.5"},
        {"the cell's own alignment", [](TZozIvorovOdor* g, int row) { g->SetAlignments(1, row, taRightJustify); },
         "abc"},
        {"the alignment hook",
         [](TZozIvorovOdor* g, int) {
             g->OnGetAlignment = [](TObject*, int, int col, TAlignment& ha, TVAlignment&) {
                 if (col == 1) ha = taRightJustify;
             };
         },
         "abc"},
    };
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetDefaultAlignment(taLeftJustify);
        Grid->SetAutoNumAlign(false);
        Grid->OnGetAlignment = nullptr;
        Grid->SetCells(1, row, c.text);
        Grid->SetCells(2, row, "left");
        Grid->SetAlignments(2, row, taLeftJustify);
        EXPECT_FALSE(EditsRightAligned(2, row));
        c.align(Grid, row);
        EXPECT_TRUE(EditsRightAligned(1, row));
        EXPECT_FALSE(EditsRightAligned(2, row));
        ++row;
    }
}

}  // namespace
