// A cell's value survives an edit: the spin editors read numbers in the user's separators and write nothing back
// when left unchanged, a column's spin range and editor link are its own, the fixed cells are the same for the
// painter and the editor with columns hidden, a combo change is reported once, and a pasted text keeps its lines.
#include "grid/dropdown/VexMemoDropDown.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/EditLink.h"
#include "grid/view/GridCombo.h"
#include "grid/view/GridEditors.h"
#include "platform/graphics/ImageFormats.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/StdCtrls.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using namespace TestHarness;

class EditValueTest : public ColumnEditorForm {
protected:
    TGridSpin* Spin() { return Grid->SpinEdit(); }
};

// Entered and left without a change, a spin cell keeps its text whatever separators the user's locale has; a typed
// value is stored in the cell's format.
TEST_F(EditValueTest, SpinCellsKeepTheirTextAndStoreTypedValuesInTheirFormat)
{
    const struct {
        const char* name;
        char32_t decimal, thousand;
        const char* floatCell;  // a float in the user's separators
        double floatValue;      // what the float spin opens with
        const char* typedFloat;
        const char* storedFloat;
    } locales[] = {
        {"point", '.', ',', "1,234.50", 1234.5, "7.25", "7.25"},
        {"comma", ',', ' ', "12,50", 12.5, "7,25", "7,25"},
        {"comma with point thousands", ',', '.', "1.234,50", 1234.5, "0,5", "0,50"},
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().ThousandSeparator = l.thousand;
        const struct {
            TEditorType kind;
            const char* cell;
        } unchanged[] = {{edFloatSpinEdit, l.floatCell},
                         {edSpinEdit, "250"},
                         {edSpinEdit, "0x1F"},
                         {edDateSpinEdit, "03/04/2024"},
                         {edTimeSpinEdit, "8:05"}};
        int row = 2;
        for (const auto& c : unchanged) {
            SCOPED_TRACE(c.cell);
            Grid->SetCells(6, row, c.cell);
            Open(c.kind, row);
            ASSERT_TRUE(Spin()->Visible());
            if (c.kind == edFloatSpinEdit) EXPECT_DOUBLE_EQ(Spin()->FloatValue(), l.floatValue);
            Press(VK_RETURN);
            EXPECT_FALSE(Spin()->Visible());
            EXPECT_EQ(Grid->Cells(6, row), c.cell) << "left without a change";
            ClickCell(6, row);
            Press(VK_F2);
            Press(VK_ESCAPE);
            EXPECT_EQ(Grid->Cells(6, row), c.cell) << "left with Escape";
            ++row;
        }

        Grid->SetCells(6, row, l.floatCell);
        Open(edFloatSpinEdit, row);
        Spin()->SelectAll();
        Type(l.typedFloat);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, row), l.storedFloat) << "the grid's float format, the user's separator";
        Grid->SetCells(6, ++row, "5");
        Open(edSpinEdit, row);
        Spin()->SelectAll();
        Type("42");
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, row), "42");
    }
}

// The spins read a grouped number as the grid reads a cell, from the cell and from their own text at the end; the
// spin's value goes into the cell in its form. A text that still gives no value leaves the cell as it was.
TEST_F(EditValueTest, SpinsReadGroupedNumbersAndKeepTheCellForATextThatIsNoNumber)
{
    const struct {
        const char* name;
        char32_t decimal, thousand;
        const char* grouped;  // 1234
        const char* pasted;   // 1234.5
        const char* stored;   // 1234.5 in the float format
        const char* noNumber; // the other separator where this locale groups none
    } locales[] = {
        {"comma decimals", ',', '.', "1.234", "1.234,50", "1234,50", "12.5"},
        {"point decimals", '.', ',', "1,234", "1,234.50", "1234.50", "12,5"},
    };
    const auto clickArrow = [this](bool up) {
        TZodSpinButton* pair = Spin()->Button();
        TVexTimerSpeedButton* arrow = up ? pair->UpButton() : pair->DownButton();
        const TPoint at = arrow->ClientToParent(TPoint(3, 3), pair);
        Click(pair, at.X, at.Y);
        ProcessEvents();
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().ThousandSeparator = l.thousand;
        for (const bool up : {true, false}) {
            Grid->SetCells(6, 2, l.grouped);
            Open(edSpinEdit, 2);
            ASSERT_TRUE(Spin()->Visible());
            EXPECT_EQ(Spin()->Value(), 1234);
            clickArrow(up);
            Press(VK_RETURN);
            EXPECT_FALSE(Spin()->Visible());
            EXPECT_EQ(Grid->Cells(6, 2), up ? "1235" : "1233");
        }
        Grid->SetCells(6, 3, l.pasted);
        Open(edSpinEdit, 3);
        EXPECT_EQ(Spin()->Value(), 1234) << "the whole-number part";
        Press(VK_ESCAPE);

        Grid->SetCells(6, 4, "7");
        Open(edFloatSpinEdit, 4);
        Spin()->SelectAll();
        Clipboard()->SetAsText(l.pasted);
        Press('V', ssCtrl);
        EXPECT_EQ(Spin()->Text(), l.pasted);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, 4), l.stored);

        for (const TEditorType kind : {edSpinEdit, edFloatSpinEdit}) {
            for (const char* text : {"abc", l.noNumber}) {
                SCOPED_TRACE(std::string(text) + (kind == edSpinEdit ? " in the spin" : " in the float spin"));
                Grid->SetCells(6, 5, "7");
                Open(kind, 5);
                Spin()->SelectAll();
                Clipboard()->SetAsText(text);
                Spin()->PasteFromClipboard();
                ASSERT_EQ(Spin()->Text(), text);
                Press(VK_RETURN);
                EXPECT_FALSE(Spin()->Visible());
                EXPECT_EQ(Grid->Cells(6, 5), "7") << "not the minimum";
            }
        }
    }
}

// A spin column without a range of its own has no limit, whatever the column edited before asked for.
TEST_F(EditValueTest, ASpinColumnWithoutARangeHasNoLimit)
{
    TGridColumnItem* ranged = Grid->Columns()->Items(5);
    ranged->SetEditor(edSpinEdit);
    ranged->SetSpinMin(0);
    ranged->SetSpinMax(100);
    ClickCell(5, 2);
    Press(VK_F2);
    ASSERT_TRUE(Spin()->Visible());
    EXPECT_EQ(Spin()->MaxValue(), 100);
    Press(VK_ESCAPE);

    Grid->SetCells(6, 3, "10");
    Open(edSpinEdit, 3);
    ASSERT_TRUE(Spin()->Visible());
    EXPECT_EQ(Spin()->MinValue(), Spin()->MaxValue()) << "alike: no limit";
    Spin()->SelectAll();
    Type("250");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 3), "250");
}

// The painter and the editor agree on which cells are fixed: with a column hidden, a Fixed column beside a shown
// one does not lock it.
TEST_F(EditValueTest, FixedColumnsStayTheirOwnWithAColumnHidden)
{
    Grid->Columns()->Items(7)->SetFixed(true);
    Grid->HideColumn(1);
    const int shown6 = Grid->DisplColIndex(6), shown7 = Grid->DisplColIndex(7);
    ASSERT_EQ(shown6, 5);
    EXPECT_FALSE(Grid->IsFixed(shown6, 2));
    EXPECT_TRUE(Grid->IsFixed(shown7, 2));
    EXPECT_TRUE(Grid->IsEditable(6, 2)) << "real column 6, shown as 5";
    EXPECT_FALSE(Grid->IsEditable(7, 2));
    std::vector<int> asked;
    Grid->OnIsFixedCell = [&](TObject*, int, int col, bool&) { asked.push_back(col); };
    Grid->IsEditable(6, 2);
    EXPECT_EQ(asked, std::vector<int>{shown6}) << "the event hears the shown column, as from the painter";
    ClickCell(shown6, 2);
    Type("x");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 2), "x");
}

// ---- Combo changes

// A link whose control is a combo box.
class TComboLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    TComboBox* Combo = nullptr;
    void CreateEditor(TWinControl* AParent) override
    {
        if (!Combo) {
            Combo = new TComboBox(this);
            for (const char* s : {"Red", "Green", "Blue"}) Combo->Items()->Add(s);
        }
        Combo->SetParent(AParent);
    }
    TWinControl* GetEditControl() override { return Combo; }
    std::string GetEditorValue() override { return Combo->Text(); }
    void SetEditorValue(const std::string& s) override { Combo->SetText(s); }
};

TEST_F(EditValueTest, EveryComboChangeIsReportedOnce)
{
    struct TChange {
        int col, index;
        std::string text;
        bool operator==(const TChange&) const = default;
    };
    std::vector<TChange> changes;
    Grid->OnComboChange = [&](TObject*, int col, int, int index, const std::string& text) {
        changes.push_back({col, index, text});
    };
    Grid->HideColumn(1);
    TGridColumnItem* unit = Grid->Columns()->Items(5);
    unit->SetEditor(edComboEdit);
    for (const char* s : {"mm", "cm"}) unit->ComboItems()->Add(s);
    ClickCell(Grid->DisplColIndex(5), 4);
    Press(VK_F2);
    TGridCombo* combo = Grid->Combobox();
    ASSERT_TRUE(combo->Visible());
    combo->SelectAll();
    Type("km");
    EXPECT_EQ(changes, (std::vector<TChange>{{5, -1, "k"}, {5, -1, "km"}})) << "one per typed character";
    changes.clear();
    Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(combo->DroppedDown());
    ASSERT_TRUE(ClickDroppedItem(combo, 1));
    EXPECT_EQ(changes, (std::vector<TChange>{{5, 1, "cm"}})) << "a pick is one change";
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(5, 4), "cm");

    // An editor link's combo box reports its changes too.
    changes.clear();
    auto* link = new TComboLink(Form);
    Grid->Columns()->Items(6)->SetEditor(edCustom);
    Grid->Columns()->Items(6)->SetEditLink(link);
    ClickCell(Grid->DisplColIndex(6), 5);
    Press(VK_F2);
    ASSERT_NE(link->Combo, nullptr);
    ASSERT_TRUE(link->Combo->Visible());
    link->Combo->SetDroppedDown(true);
    ProcessEvents();
    ASSERT_TRUE(ClickDroppedItem(link->Combo, 2));
    EXPECT_EQ(changes, (std::vector<TChange>{{Grid->DisplColIndex(6), 2, "Blue"}}));
    Press(VK_ESCAPE);
}

// ---- Text with lines

// The open editor keeps inside its cell and scrolls its lines to the caret; the rows below stay as they were.
TEST_F(EditValueTest, TwoPastedLinesStayInTheOpenEditorAndInTheCell)
{
    ClickCell(1, 3);
    Press(VK_F2);
    TInplaceEdit* edit = Grid->InplaceEditor();
    ASSERT_TRUE(edit && edit->Visible());
    const TRect cell = Grid->CellRect(1, 3);
    const TRect below(cell.Left, cell.Bottom, cell.Right, Grid->CellRect(1, 5).Bottom);
    const std::vector<TColor> before = ScreenPixels(below);
    edit->SelectAll();
    Clipboard()->SetAsText("P1\tQ1\r\nP2\tQ2");
    Press('V', ssCtrl);
    EXPECT_EQ(edit->Text(), "P1\tQ1\r\nP2\tQ2");
    TRect inside;
    IntersectRect(inside, edit->BoundsRect(), cell);
    EXPECT_EQ(inside, edit->BoundsRect()) << "the editor stays inside its cell";
    EXPECT_TRUE(ScreenPixels(below) == before) << "nothing of the editor shows over the rows below";
    Picture("edit_two_lines_pasted");
    Press(VK_RETURN);
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(Grid->Cells(1, 3), "P1\tQ1\r\nP2\tQ2");

    // The next cell's editor is a single line again; the lines' cell opens with its lines.
    ClickCell(1, 5);
    Press(VK_F2);
    EXPECT_EQ(edit->Text(), "Object 5");
    EXPECT_LT(edit->Height(), Grid->RowHeights(5) + 2);
    Press(VK_ESCAPE);
    ClickCell(1, 3);
    Press(VK_F2);
    EXPECT_EQ(edit->Text(), "P1\tQ1\r\nP2\tQ2");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 3), "P1\tQ1\r\nP2\tQ2");
}

// ---- The memo drop-down

TEST_F(EditValueTest, MemoDropDownOpensAndClosesWithAltArrows)
{
    Grid->SetCells(6, 3, "first");
    Open(edMemoDropDown, 3);
    auto* memo = dynamic_cast<TVexMemoDropDown*>(Grid->DropDownEditor(edMemoDropDown));
    ASSERT_TRUE(memo && memo->Visible());
    Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(memo->DroppedDown());
    Press(VK_UP, ssAlt);
    EXPECT_FALSE(memo->DroppedDown()) << "Alt+Up closes";
    Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(memo->DroppedDown());
    Press(VK_DOWN, ssAlt);
    EXPECT_FALSE(memo->DroppedDown()) << "Alt+Down closes";
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "first");

    // Lines typed into the memo go into the cell as they stand, with no line break added after the last.
    Open(edMemoDropDown, 3);
    Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(memo->DroppedDown());
    Press(VK_END, ssCtrl);
    Press(VK_RETURN);
    Type("second");
    Press(VK_UP, ssAlt);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 3), "first\r\nsecond");
}

// ---- Lookup completion counts characters

// A character outside the Basic Multilingual Plane is one character before the caret; a letter whose upper case
// takes another number of bytes still matches its entry.
TEST_F(EditValueTest, LookupCountsCharactersAndFoldsCase)
{
    Grid->SetLookup(true);
    Grid->LookupItems()->Add(
        "\xF0\x9F\x8D\x8E"
        "Apfel");  // an apple, then a word
    Grid->LookupItems()->Add(
        "\xC8\xBA"
        "rt");  // capital A with stroke: 2 bytes, its small letter 3
    const struct {
        const char* name;
        const char* typed;
        const char* text;
        const char* selected;
        int selStart;
    } cases[] = {{"beyond the plane",
                  "\xF0\x9F\x8D\x8E"
                  "a",
                  "\xF0\x9F\x8D\x8E"
                  "apfel",
                  "pfel", 2},
                 {"cases of other lengths",
                  "\xE2\xB1\xA5"
                  "r",
                  "\xE2\xB1\xA5"
                  "rt",
                  "t", 2}};
    int row = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickCell(1, row);
        Press(VK_F2);
        TInplaceEdit* edit = Grid->InplaceEditor();
        ASSERT_TRUE(edit && edit->Visible());
        edit->SetText("");
        Type(c.typed);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->SelText(), c.selected);
        EXPECT_EQ(edit->SelStart(), c.selStart);
        EXPECT_EQ(edit->SelLength(), CodePointCount(c.selected));
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(1, row), c.text);
        ++row;
    }
}

// ---- The cell cursor

TEST_F(EditValueTest, TheApplicationGivesACellItsCursor)
{
    std::vector<std::pair<int, int>> asked;
    Grid->OnGetCellCursor = [&](TObject*, int col, int row, int, int, TCursor& cursor) {
        asked.emplace_back(col, row);
        if (col == 6) cursor = crHandPoint;
    };
    Grid->HideColumn(1);
    const TPoint over6 = Centre(Grid->DisplColIndex(6), 3), over5 = Centre(Grid->DisplColIndex(5), 3);
    MouseMove(Grid, over6.X, over6.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    EXPECT_EQ(asked.back(), std::make_pair(6, 3)) << "the real column";
    MouseMove(Grid, over5.X, over5.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cursor(), crDefault) << "the grid's own cursor again";
}

// The combo is flat with the grid's flat looks; opened by the press that selected its cell, it tells of the
// selection.
TEST_F(EditValueTest, TheComboFollowsTheLookAndTellsOfTheSelection)
{
    const struct {
        TGridLook look;
        bool flat;
    } looks[] = {{glClassic, false}, {glStandard, false}, {glWin7, true}, {glSoft, true}};
    for (const auto& l : looks) {
        SCOPED_TRACE(l.look);
        Grid->SetLook(l.look);
        ClickCell(4, 3);
        Press(VK_F2);
        ASSERT_TRUE(Grid->Combobox()->Visible());
        EXPECT_EQ(Grid->Combobox()->Flat(), l.flat);
        EXPECT_EQ(Grid->Combobox()->Etched(), l.flat);
        Press(VK_ESCAPE);
    }
    std::vector<TGridRect> told;
    Grid->OnSelectionChanged = [&](TObject*, int left, int top, int right, int bottom) {
        told.push_back(TGridRect{left, top, right, bottom});
    };
    Grid->MouseActions()->SetDirectEdit(true);
    Grid->MouseActions()->SetDirectComboDrop(true);
    ClickCell(4, 6);
    ASSERT_TRUE(Grid->Combobox()->Visible());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().Left, 4);
    EXPECT_EQ(told.back().Top, 6);
    Press(VK_ESCAPE);
}

// A time too long for its narrow column shows from its start while it is edited, still selected whole: the caret
// stands before it (Shift+Right takes its first character off the selection). A time that fits keeps the caret
// after it.
TEST_F(EditValueTest, ATimeInANarrowColumnShowsItsStart)
{
    Grid->SetCells(6, 3, "13:30:15");
    Grid->SetColWidths(6, 40);
    Open(edTimeSpinEdit, 3);
    ASSERT_TRUE(Spin()->Visible());
    EXPECT_EQ(Spin()->SelStart(), 0);
    EXPECT_EQ(Spin()->SelLength(), 8);
    Picture("time_in_narrow_column");
    Press(VK_RIGHT, ssShift);
    EXPECT_EQ(Spin()->SelStart(), 1);
    EXPECT_EQ(Spin()->SelLength(), 7);
    Press(VK_ESCAPE);

    Grid->SetColWidths(6, 120);
    ClickCell(5, 3);  // a click on the current cell would open the editor itself
    Open(edTimeSpinEdit, 3);
    EXPECT_EQ(Spin()->SelStart(), 0);
    EXPECT_EQ(Spin()->SelLength(), 8);
    Press(VK_LEFT, ssShift);
    EXPECT_EQ(Spin()->SelLength(), 7) << "the caret after the time";
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "13:30:15");
}

// The time spin opens with its whole value selected in a narrow column as in a wide one: the keys typed replace the
// old time, whether the first of them opened the editor or F2 did.
TEST_F(EditValueTest, ATimeTypedIntoTheSpinReplacesTheOldOneInAnyWidth)
{
    Grid->Columns()->Items(6)->SetEditor(edTimeSpinEdit);
    const struct {
        const char* name;
        int width;
        bool f2;
    } cases[] = {{"44 pixels, typed", 44, false},
                 {"44 pixels, F2", 44, true},
                 {"120 pixels, typed", 120, false},
                 {"120 pixels, F2", 120, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetColWidths(6, c.width);
        Grid->SetCells(6, 3, "13:30:15");
        // The click selects the cell without opening its editor.
        ClickCell(5, 3);
        ClickCell(6, 3);
        ASSERT_FALSE(Spin()->Visible());
        if (c.f2) Press(VK_F2);
        // The first key goes to the grid, which opens the editor with it; the editor takes the rest.
        Type("0");
        ASSERT_TRUE(Spin()->Visible());
        Type("8:15:00");
        EXPECT_EQ(Spin()->Text(), "08:15:00");
        Press(VK_RETURN);
        EXPECT_FALSE(Spin()->Visible());
        EXPECT_EQ(Grid->Cells(6, 3), "08:15:00");
    }
}

// An editor shows the cell's text where the cell drew it, whatever the row's height, the text's offset and its
// vertical alignment: opening it moves no letter. The one-line text edit, the spin and the drop-downs place their
// line by the cell's rule; a wrapped text starts at the top in the cell and in its editor.
TEST_F(EditValueTest, TheEditorsTextStandsWhereTheCellDrewIt)
{
    const struct {
        TEditorType kind;
        const char* name;
        const char* text;
        bool wrap;
    } editors[] = {{edNormal, "text", "Wolf", false},
                   {edNormal, "wrapped text", "Wolf", true},
                   {edMemoDropDown, "memo", "Wolf", false},
                   {edGridDropDown, "multi-column", "Wolf", false},
                   {edCalculatorDropDown, "calculator", "12", false},
                   {edTimeSpinEdit, "time spin", "12:30:15", false}};
    const struct {
        int height;
        const char* name;
    } heights[] = {{0, "default row"}, {40, "tall row"}};
    const struct {
        TVAlignment align;
        const char* name;
    } aligns[] = {{vtaTop, "top"}, {vtaCenter, "centre"}, {vtaBottom, "bottom"}};
    const int row = 3;
    const int defaultHeight = Grid->RowHeights(row);
    Grid->SetColWidths(6, 120);
    for (const auto& e : editors) {
        Grid->SetCells(6, row, e.text);
        Grid->SetWordWrap(e.wrap);
        for (const auto& h : heights) {
            Grid->SetRowHeights(row, h.height ? h.height : defaultHeight);
            for (const int offset : {2, 5}) {
                Grid->SetXYOffset(TPoint(offset, offset));
                for (const auto& a : aligns) {
                    SCOPED_TRACE(std::string(e.name) + ", " + h.name + ", offset " + std::to_string(offset) + ", " +
                                 a.name);
                    Grid->SetVAlignment(a.align);
                    Grid->Columns()->Items(6)->SetEditor(e.kind);
                    ClickCell(5, row);
                    const TPoint drawn = FirstInk(6, row);
                    ASSERT_GE(drawn.X, 0);
                    Open(e.kind, row);
                    TCustomEdit* edit = e.kind == edNormal         ? Grid->InplaceEditor()
                                        : e.kind == edTimeSpinEdit ? Spin()
                                                                   : dynamic_cast<TCustomEdit*>(Grid->DropDownEditor(e.kind));
                    ASSERT_TRUE(edit && edit->Visible());
                    // The caret after the text, away from the first letter.
                    edit->SetSelStart(CodePointCount(edit->Text()));
                    ProcessEvents();
                    EXPECT_EQ(FirstInk(6, row), drawn);
                    if (!e.wrap && h.height && offset == 5 && a.align == vtaBottom)
                        Picture(std::string("text_place_tall_row_") + e.name);
                    Press(VK_ESCAPE);
                }
            }
        }
    }
}

// The drop-downs with a text show it where the cell drew it, as the text edit does: opening one moves no letter.
TEST_F(EditValueTest, TheDropDownsTextStandsWhereTheCellDrewIt)
{
    const struct {
        TEditorType kind;
        const char* name;
        const char* text;
    } kinds[] = {{edMemoDropDown, "memo", "Wolf"},          {edCalculatorDropDown, "calculator", "12"},
                 {edDetailDropDown, "detail", "Wolf"},      {edGridDropDown, "multi-column", "Wolf"},
                 {edVexGridDropDown, "grid", "Wolf"},       {edTimePickerDropDown, "time", "08:14:00"},
                 {edTrackbarDropDown, "track bar", "8"}};
    // Wide enough for the whole time beside the button: a text that does not fit scrolls.
    Grid->SetColWidths(6, 120);
    int row = 2;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        Grid->SetCells(6, row, k.text);
        Grid->Columns()->Items(6)->SetEditor(k.kind);
        ClickCell(5, row);
        const TPoint drawn = FirstInk(6, row);
        ASSERT_GE(drawn.X, 0);
        Open(k.kind, row);
        auto* edit = dynamic_cast<TCustomEdit*>(Grid->DropDownEditor(k.kind));
        ASSERT_TRUE(edit && edit->Visible());
        // The caret after the text, away from the first letter.
        edit->SetSelStart(CodePointCount(edit->Text()));
        ProcessEvents();
        EXPECT_EQ(FirstInk(6, row), drawn);
        if (k.kind == edMemoDropDown) Picture("memo_drop_down_text_place");
        Press(VK_ESCAPE);
        ++row;
    }
}

}  // namespace
