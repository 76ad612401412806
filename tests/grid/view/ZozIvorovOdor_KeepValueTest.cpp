// A cell's value survives an edit that changes nothing, whatever its editor: an empty cell, a valid one and one the
// editor cannot read keep their text, colour and image index when entered and left by Escape, by Return or by a
// click elsewhere, in a locale with a decimal point and in one with a decimal comma. A changed value goes in in the
// cell's format; Escape takes back a pick; walking across date cells with DirectEdit fills none of them.
#include "grid/dropdown/VexColorPickerDropDown.h"
#include "grid/dropdown/VexImagePickerDropDown.h"
#include "grid/dropdown/VexTimePickerDropDown.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridCombo.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridDropDownAccess.h"
#include "grid/view/ThreeImages.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

// What an edit may change in a cell.
struct TCellValue {
    std::string Text;
    TColor Color = clNone;
    int Image = -1;
    bool operator==(const TCellValue&) const = default;
};

void PrintTo(const TCellValue& v, std::ostream* os)
{
    *os << '"' << v.Text << "\" colour " << v.Color << " image " << v.Image;
}

class KeepValueTest : public ColumnEditorForm {
protected:
    void SetUp() override
    {
        ColumnEditorForm::SetUp();
        AddThreeImages(Images);
        Grid->SetGridImages(&Images);
        for (const char* level : {"Low", "High"}) Grid->Columns()->Items(6)->ComboItems()->Add(level);
    }
    void TearDown() override
    {
        Grid->SetGridImages(nullptr);
        ColumnEditorForm::TearDown();
    }
    TCellValue Value(int row)
    {
        TCellValue v{Grid->Cells(6, row), Grid->Colors(6, row), -1};
        Grid->GetImageIdx(6, row, v.Image);
        return v;
    }
    // A decimal point with thousands by comma, or the other way round.
    static void UseDecimalSeparator(char32_t decimal)
    {
        FormatSettings().DecimalSeparator = decimal;
        FormatSettings().ThousandSeparator = decimal == '.' ? ',' : '.';
    }
    template <class T>
    T* DropDown(TEditorType kind)
    {
        return dynamic_cast<T*>(Grid->DropDownEditor(kind));
    }
    struct TEditEnd {
        const char* name;
        std::function<void()> end;
    };
    // Every way a calculator edit of (6, 3) ends; Tab leaves with goTabs.
    std::vector<TEditEnd> CalculatorWaysOut()
    {
        Grid->SetOptions(Grid->Options() | goTabs);
        return {{"Down", [this] { Press(VK_DOWN); }},      {"Up", [this] { Press(VK_UP); }},
                {"Tab", [this] { Press(VK_TAB); }},        {"Return", [this] { Press(VK_RETURN); }},
                {"Page Down", [this] { Press(VK_NEXT); }}, {"Page Up", [this] { Press(VK_PRIOR); }},
                {"a click", [this] { ClickCell(5, 3); }}};
    }
    TImageList Images{16, 16};
};

enum TWayOut { ByEscape, ByReturn, ByClick };

TEST_F(KeepValueTest, EveryEditorLeftWithoutAChangeKeepsTheCell)
{
    const struct {
        const char* name;
        char32_t decimal, thousand;
        const char* floatCell;
    } locales[] = {{"point", '.', ',', "1,234.50"}, {"comma", ',', '.', "1.234,50"}};
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().ThousandSeparator = l.thousand;
        // Per editor: an empty cell, a valid one and one it cannot read, with the colour or picture a picker reads.
        const struct {
            const char* name;
            TEditorType kind;
            const char* cells[3];
            TColor color;  // of the valid cell
            bool dataImage;
        } editors[] = {
            {"spin", edSpinEdit, {"", "250", "many"}, clNone, false},
            {"float spin", edFloatSpinEdit, {"", l.floatCell, "x1"}, clNone, false},
            {"date", edDateEdit, {"", "3/4/2024", "soon"}, clNone, false},
            {"date up-down", edDateEditUpDown, {"", "3/4/2024", "soon"}, clNone, false},
            {"time", edTimeEdit, {"", "7:05", "later"}, clNone, false},
            {"date and time", edDateTimeEdit, {"", "12/24/2026 13:45", "soon"}, clNone, false},
            {"list combo", edComboList, {"", "High", "Maybe"}, clNone, false},
            {"calculator", edCalculatorDropDown, {"", "33", "abc"}, clNone, false},
            {"memo", edMemoDropDown, {"", "Note 3", "two\r\nlines"}, clNone, false},
            {"colour picker", edColorPickerDropDown, {"", "Sky", "odd"}, clAqua, false},
            {"image picker", edImagePickerDropDown, {"", "1", "7"}, clNone, true},
        };
        for (const auto& e : editors) {
            for (int i = 0; i < 3; ++i) {
                const int row = 2 + i;
                for (const TWayOut way : {ByEscape, ByReturn, ByClick}) {
                    SCOPED_TRACE(std::string(e.name) + " over \"" + e.cells[i] + "\", left by " +
                                 (way == ByEscape   ? "Escape"
                                  : way == ByReturn ? "Return"
                                                    : "a click"));
                    Grid->SetCells(6, row, e.cells[i]);
                    Grid->SetColors(6, row, i == 1 ? e.color : clNone);
                    // The unreadable colour is none of the picker's.
                    if (i == 2 && e.kind == edColorPickerDropDown) Grid->SetColors(6, row, TColor(0x030201));
                    Grid->RemoveDataImage(6, row);
                    if (e.dataImage) Grid->AddDataImage(6, row, 0, haLeft, vaCenter);
                    const TCellValue before = Value(row);
                    Open(e.kind, row);
                    ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
                    if (way == ByEscape) Press(VK_ESCAPE);
                    if (way == ByReturn) Press(VK_RETURN);
                    if (way == ByClick) ClickCell(5, row);
                    ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
                    EXPECT_EQ(Value(row), before);
                }
            }
            Grid->RemoveDataImage(6, 2), Grid->RemoveDataImage(6, 3), Grid->RemoveDataImage(6, 4);
        }
    }
}

// A changed value is written in the cell's form: the editor's own text, the locale's separators.
TEST_F(KeepValueTest, AChangedValueIsWrittenInTheCellsFormat)
{
    const struct {
        const char* name;
        char32_t decimal;
        const char* typedFloat;
    } locales[] = {{"point", '.', "7.25"}, {"comma", ',', "7,25"}};
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        UseDecimalSeparator(l.decimal);
        const struct {
            const char* name;
            TEditorType kind;
            const char* before;
            std::vector<uint16_t> keys;  // pressed in the editor
            const char* typed;           // then typed over its whole text
            const char* after;
        } cases[] = {
            {"spin", edSpinEdit, "250", {}, "42", "42"},
            {"float spin", edFloatSpinEdit, "1", {}, l.typedFloat, l.typedFloat},
            {"date", edDateEdit, "12/24/2026", {VK_UP}, "", "1/24/2026"},
            {"date on an empty cell", edDateEdit, "", {VK_UP, VK_DOWN}, "", nullptr},
            {"date up-down", edDateEditUpDown, "12/24/2026", {VK_UP}, "", "1/24/2026"},
            {"time", edTimeEdit, "7:05", {VK_UP}, "", "08:05:00"},
            {"date and time", edDateTimeEdit, "12/24/2026 13:45", {VK_UP}, "", "1/24/2026 13:45"},
            {"list combo", edComboList, "Low", {VK_DOWN}, "", "High"},
            // The user emptied the display: the number is cleared, not 0.
            {"calculator emptied", edCalculatorDropDown, "33", std::vector<uint16_t>(6, VK_BACK), "", ""},
            {"track bar moved", edTrackbarDropDown, "7 steps", {}, "8", "8"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Grid->SetCells(6, 3, c.before);
            Open(c.kind, 3);
            ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
            for (const uint16_t key : c.keys) Press(key);
            if (*c.typed) {
                dynamic_cast<TCustomEdit*>(FocusedControl())->SelectAll();
                Type(c.typed);
            }
            Press(VK_RETURN);
            ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
            if (c.after) {
                EXPECT_EQ(Grid->Cells(6, 3), c.after);
            } else {
                // A value stepped away and back was still the user's: the day the picker shows goes in.
                TDateTime written = 0;
                EXPECT_TRUE(GridDateText::ReadDateTime(Grid->Cells(6, 3), written)) << Grid->Cells(6, 3);
                EXPECT_EQ(static_cast<int>(written), static_cast<int>(Now()));
            }
        }
    }

    // A day picked in the calendar is the user's choice, also the day an empty cell opened on.
    Grid->SetCells(6, 6, "");
    Open(edDateEdit, 6);
    TGridDatePicker* date = Grid->DateTimePicker();
    Press(VK_F4);
    ASSERT_NE(date->Calendar(), nullptr);
    const TRect today = date->Calendar()->DayRect(std::floor(date->DateTime()));
    Click(date->Calendar(), today.Left + 3, today.Top + 3);
    ProcessEvents();
    EXPECT_FALSE(date->DroppedDown());
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 6), GridDateText::Format("M/d/yyyy", Now()));

    // The pickers: the picked colour and its text (its name in the list, else as ColorValueText writes it), the
    // picked image's index.
    Grid->SetCells(6, 4, "Sky");
    Grid->SetColors(6, 4, clAqua);
    Open(edColorPickerDropDown, 4);
    auto* colors = DropDown<TVexColorPickerDropDown>(edColorPickerDropDown);
    ASSERT_TRUE(colors && colors->Visible());
    colors->SetSelectedColor(clRed);  // as a pick in its list does
    Press(VK_RETURN);
    EXPECT_EQ(Value(4), (TCellValue{"Red", clRed, -1}));
    colors->SetColorValueText(cvtHTML);
    Open(edColorPickerDropDown, 4);
    colors->SetSelectedColor(TColor(0x336699));  // no colour of the list
    Press(VK_RETURN);
    EXPECT_EQ(Value(4), (TCellValue{"#996633", TColor(0x336699), -1}));
    colors->SetColorValueText(cvtNone);

    Grid->SetCells(6, 5, "1");
    Grid->AddDataImage(6, 5, 0, haLeft, vaCenter);
    Open(edImagePickerDropDown, 5);
    auto* images = DropDown<TVexImagePickerDropDown>(edImagePickerDropDown);
    ASSERT_TRUE(images && images->Visible());
    images->SetImageIndex(2);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 5), "2");
}

// The calculator stores one text for one value however the edit ends: the form its results take ("8.00"), also
// when a key leaves before Return worked the display out. A value typed as it was writes nothing, an emptied display
// clears the cell, and a validation's correction stays.
TEST_F(KeepValueTest, TheCalculatorStoresOneTextHoweverTheEditEnds)
{
    const std::vector<TEditEnd> ways = CalculatorWaysOut();
    const struct {
        const char* name;
        const char* typed;  // over the whole display; none empties it
        const char* after;
    } values[] = {
        {"a whole number", "8", "8.00"},
        {"decimals", "8.5", "8.50"},
        {"the same value typed again", "33", "33"},
        {"emptied", nullptr, ""},
    };
    bool correcting = false;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool&) {
        if (correcting && v == "8.00") v = "eight";
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(std::string("left by ") + way.name);
        for (const auto& v : values) {
            SCOPED_TRACE(v.name);
            Grid->SetCells(6, 3, "33");
            Grid->SetTopRow(1);  // the page keys scrolled
            Open(edCalculatorDropDown, 3);
            ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
            if (v.typed) {
                dynamic_cast<TCustomEdit*>(FocusedControl())->SelectAll();
                Type(v.typed);
            } else {
                for (int i = 0; i < 6; ++i) Press(VK_BACK);
            }
            way.end();
            ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
            EXPECT_EQ(Grid->Cells(6, 3), v.after);
        }
        SCOPED_TRACE("corrected by the validation");
        correcting = true;
        Grid->SetCells(6, 3, "33");
        Grid->SetTopRow(1);
        Open(edCalculatorDropDown, 3);
        dynamic_cast<TCustomEdit*>(FocusedControl())->SelectAll();
        Type("8");
        way.end();
        EXPECT_EQ(Grid->Cells(6, 3), "eight");
        correcting = false;
    }
}

// A calculation that failed shows "Error", which is no value: however the edit ends the cell keeps its text, also
// when Return works out the division by zero that was pending.
TEST_F(KeepValueTest, TheCalculatorsErrorLeavesTheCellAsItWas)
{
    struct TRun {
        std::string typed;  // over the whole display, the popup closed
        TEditEnd way;
    };
    std::vector<TRun> runs;
    for (const TEditEnd& way : CalculatorWaysOut()) runs.push_back({"1/0=", way});
    runs.push_back({"1/0", {"Return", [this] { Press(VK_RETURN); }}});
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.typed + " and " + run.way.name);
        Grid->SetCells(6, 3, "5.00");
        Grid->SetTopRow(1);  // the page keys scrolled
        Open(edCalculatorDropDown, 3);
        ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
        auto* calculator = dynamic_cast<TCustomEdit*>(FocusedControl());
        ASSERT_NE(calculator, nullptr);
        calculator->SelectAll();
        Type(run.typed);
        if (run.typed == "1/0=") EXPECT_EQ(calculator->Text(), "Error");
        run.way.end();
        ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
        EXPECT_EQ(Grid->Cells(6, 3), "5.00");
    }
}

// A picked colour keeps what the validation made of its text, however the edit ends, and the colour goes in.
TEST_F(KeepValueTest, APickedColourKeepsTheValidationsCorrection)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool&) { v = UpperCase(v); };
    const struct {
        const char* name;
        std::function<void()> end;
    } ways[] = {{"Return", [this] { Press(VK_RETURN); }},
                {"Tab", [this] { Press(VK_TAB); }},
                {"a click", [this] { ClickCell(5, 3); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Grid->SetCells(6, 3, "Sky");
        Grid->SetColors(6, 3, clAqua);
        Open(edColorPickerDropDown, 3);
        auto* colors = DropDown<TVexColorPickerDropDown>(edColorPickerDropDown);
        ASSERT_TRUE(colors && colors->Visible());
        colors->SetSelectedColor(clGreen);  // as a pick in its list does
        way.end();
        ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
        EXPECT_EQ(Value(3), (TCellValue{"GREEN", clGreen, -1}));
    }
}

// The picker paints its colour and name over its edit, whose text would show beside the box: no text of an earlier
// edit (Escape, a commit) is left in it when the next cell picks a colour.
TEST_F(KeepValueTest, TheColourEditorShowsNoTextOfAnEarlierEdit)
{
    for (const uint16_t key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "after Escape" : "after Return");
        Grid->SetCells(6, 3, "Note 3");
        Open(edColorPickerDropDown, 3);
        auto* colors = DropDown<TVexColorPickerDropDown>(edColorPickerDropDown);
        ASSERT_TRUE(colors && colors->Visible());
        colors->SetSelectedColor(clGreen);
        Press(key);
        Open(edColorPickerDropDown, 4);
        ASSERT_TRUE(colors->Visible());
        colors->SetSelectedColor(clNavy);
        EXPECT_EQ(colors->Text(), "");
        Picture("colour_editor_after_" + std::string(key == VK_ESCAPE ? "escape" : "return"));
        Press(VK_ESCAPE);
    }
}

// Escape after a pick leaves the cell as it was: the list combo over a text its list lacks, the pickers' colour
// and image, the date pickers over a text that is no date.
TEST_F(KeepValueTest, EscapeAfterAPickKeepsTheCell)
{
    const struct {
        const char* name;
        TEditorType kind;
        const char* cell;
        uint16_t key;
    } stepped[] = {{"list combo", edComboList, "Maybe", VK_DOWN},  {"date", edDateEdit, "soon", VK_UP},
                   {"date up-down", edDateEditUpDown, "", VK_UP},  {"time", edTimeEdit, "later", VK_UP},
                   {"date and time", edDateTimeEdit, "", VK_DOWN}, {"date on a date", edDateEdit, "3/4/2024", VK_UP}};
    for (const auto& s : stepped) {
        SCOPED_TRACE(s.name);
        Grid->SetCells(6, 3, s.cell);
        Open(s.kind, 3);
        Press(s.key);
        Press(VK_ESCAPE);
        ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
        EXPECT_EQ(Grid->Cells(6, 3), s.cell);
    }

    Grid->AddShape(6, 4, csCircle, clBlue, clBlack, haCenter, vaCenter);
    Grid->SetCells(6, 4, "Round");
    Grid->SetColors(6, 5, clAqua);
    Grid->SetCells(6, 5, "Sky");
    for (const int row : {4, 5}) {
        SCOPED_TRACE(row == 4 ? "shape colour" : "cell colour");
        const TCellValue before = Value(row);
        Open(edColorPickerDropDown, row);
        auto* colors = DropDown<TVexColorPickerDropDown>(edColorPickerDropDown);
        ASSERT_TRUE(colors && colors->Visible());
        colors->SetSelectedColor(clRed);
        Press(VK_ESCAPE);
        EXPECT_EQ(Value(row), before);
        if (row == 4) EXPECT_EQ(Grid->GetShapeColor(6, 4), clBlue);
    }

    Grid->SetCells(6, 6, "label");
    Grid->AddImageIdx(6, 6, 1, haBeforeText, vaCenter);
    Grid->SetCells(6, 7, "0");
    Grid->AddDataImage(6, 7, 0, haLeft, vaCenter);
    for (const int row : {6, 7}) {
        SCOPED_TRACE(row == 6 ? "image list cell" : "data image cell");
        const TCellValue before = Value(row);
        Open(edImagePickerDropDown, row);
        auto* images = DropDown<TVexImagePickerDropDown>(edImagePickerDropDown);
        ASSERT_TRUE(images && images->Visible());
        images->SetImageIndex(2);
        Press(VK_ESCAPE);
        EXPECT_EQ(Value(row), before);
    }
}

// A value the validation refused stays in the editor for a correction; Escape then puts back the cell's text from
// before the edit, in every editor that types a value, in a locale with a decimal point and in one with a comma.
TEST_F(KeepValueTest, EscapeAfterARefusalPutsBackTheTextFromBeforeTheEdit)
{
    std::vector<std::string> refused;
    // The handler refuses every change, the second time round also putting its own correction into the editor.
    bool corrects = false;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool& valid) {
        refused.push_back(v);
        valid = false;
        if (corrects) v = "1";
    };
    const struct {
        const char* name;
        char32_t decimal;
        const char* floatCell;
        const char* typedFloat;
    } locales[] = {{"point", '.', "1.50", "7.25"}, {"comma", ',', "1,50", "7,25"}};
    for (const auto& [l, correcting] : {std::pair{locales[0], false}, std::pair{locales[0], true},
                                        std::pair{locales[1], false}, std::pair{locales[1], true}}) {
        SCOPED_TRACE(std::string(l.name) + (correcting ? ", corrected" : ""));
        corrects = correcting;
        UseDecimalSeparator(l.decimal);
        const struct {
            const char* name;
            TEditorType kind;
            const char* before;
            const char* typed;
            bool overType;  // typed from the start over a fixed form, else over the whole text
        } cases[] = {
            {"text edit", edNormal, "250", "13", false},
            {"spin", edSpinEdit, "250", "42", false},
            {"float spin", edFloatSpinEdit, l.floatCell, l.typedFloat, false},
            {"time spin", edTimeSpinEdit, "08:14:00", "09:45:00", false},
            {"calculator", edCalculatorDropDown, l.floatCell, l.typedFloat, false},
            {"track bar", edTrackbarDropDown, "5", "9", false},
            {"time drop-down", edTimePickerDropDown, "08:14:00", "094510", true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Grid->SetCells(6, 3, c.before);
            Open(c.kind, 3);
            auto* edit = dynamic_cast<TCustomEdit*>(FocusedControl());
            ASSERT_NE(edit, nullptr);
            if (c.overType) edit->SetSelStart(0);
            else edit->SelectAll();
            Type(c.typed);
            refused.clear();
            Press(VK_RETURN);
            ASSERT_EQ(refused.size(), 1u) << "the changed value was validated";
            ASSERT_TRUE(Grid->EditorMode()) << "the editor stays open for a correction";
            Press(VK_ESCAPE);
            EXPECT_FALSE(Grid->EditorMode());
            EXPECT_EQ(Grid->Cells(6, 3), c.before);
            // Leaving the cell validates nothing more.
            ClickCell(5, 3);
            EXPECT_EQ(refused.size(), 1u);
            EXPECT_EQ(Grid->Cells(6, 3), c.before);
        }
    }
}

// With DirectEdit a click opens the date picker or the track bar at once: clicking down the column, over empty
// cells, values and texts the editor cannot read, and away again leaves every cell as it was; so does walking
// with AlwaysEdit.
TEST_F(KeepValueTest, WalkingAcrossAPickerColumnChangesNothing)
{
    const std::vector<std::string> dates{"", "12/24/2026", "soon", "", "1/2/2025"};
    const std::vector<std::string> steps{"", "7 steps", "7", "many"};
    const struct {
        TEditorType kind;
        const std::vector<std::string>& cells;
    } columns[] = {{edDateEdit, dates}, {edDateTimeEdit, dates}, {edTrackbarDropDown, steps}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.kind);
        const int n = static_cast<int>(c.cells.size());
        Grid->Columns()->Items(6)->SetEditor(c.kind);
        Grid->MouseActions()->SetDirectEdit(true);
        for (int i = 0; i < n; ++i) Grid->SetCells(6, 2 + i, c.cells[i]);
        ClickCell(5, 2);
        for (int i = 0; i < n; ++i) {
            ClickCell(6, 2 + i);
            EXPECT_EQ(Grid->EditPhase(), TEditPhase::Special) << "opened by the click";
        }
        ClickCell(5, 2);
        for (int i = 0; i < n; ++i) EXPECT_EQ(Grid->Cells(6, 2 + i), c.cells[i]) << "row " << 2 + i;
        Grid->MouseActions()->SetDirectEdit(false);
    }

    // With AlwaysEdit the editor follows the cursor: Tab walks from picker to picker.
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->Navigation()->SetAlwaysEdit(true);
    Grid->Columns()->Items(6)->SetEditor(edDateEdit);
    Grid->Columns()->Items(7)->SetEditor(edDateEdit);
    Grid->SetCells(6, 3, "");
    Grid->SetCells(7, 3, "soon");
    ClickCell(6, 3);
    Press(VK_F2);
    ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
    // The key goes up where the focus is then: on the grid, which opens the next cell's editor.
    const auto tab = [] {
        KeyDown(FocusedControl(), VK_TAB);
        ProcessEvents();
        KeyUp(FocusedControl(), VK_TAB);
        ProcessEvents();
    };
    tab();
    EXPECT_EQ(Grid->Col(), 7);
    EXPECT_EQ(Grid->EditPhase(), TEditPhase::Special) << "the next picker opened";
    tab();
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "");
    EXPECT_EQ(Grid->Cells(7, 3), "soon");
}

// The track bar left where it opened writes nothing, by Return, Tab or a click: an empty cell and a text with a
// number keep their text. (Walking across with DirectEdit and a changed position are tested above.)
TEST_F(KeepValueTest, TrackBarLeftWhereItOpenedWritesNothing)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    const char* cells[] = {"", "7 steps", "7", "many"};
    for (const char* way : {"Return", "Tab", "a click"}) {
        SCOPED_TRACE(way);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(cells[i]);
            Grid->SetCells(6, 3, cells[i]);
            Open(edTrackbarDropDown, 3);
            ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
            if (std::string(way) == "Return") Press(VK_RETURN);
            if (std::string(way) == "Tab") Press(VK_TAB);
            if (std::string(way) == "a click") ClickCell(5, 3);
            ASSERT_NE(Grid->EditPhase(), TEditPhase::Special);
            EXPECT_EQ(Grid->Cells(6, 3), cells[i]);
        }
    }
}

// The time drop-down over a narrow cell shows its time from the start; a typed time takes the cell's form.
TEST_F(KeepValueTest, TimeDropDownShowsItsStartAndWritesTheCellsForm)
{
    Grid->SetColWidths(6, 64);
    Grid->SetCells(6, 3, "08:13");
    Open(edTimePickerDropDown, 3);
    auto* time = DropDown<TVexTimePickerDropDown>(edTimePickerDropDown);
    ASSERT_TRUE(time && time->Visible());
    EXPECT_EQ(time->SelStart(), 0);
    EXPECT_EQ(time->SelLength(), 0);
    Picture("time_drop_down_narrow_cell");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "08:13");

    Grid->SetColWidths(6, 120);
    const struct {
        const char* before;
        bool showSeconds;
        const char* typed;
        const char* after;
    } cases[] = {{"08:14", true, "0945", "09:45"},   {"08:14:30", true, "094510", "09:45:10"},
                 {"", true, "0945", "09:45:00"},     {"", false, "0945", "09:45"},
                 {"soon", true, "0945", "09:45:00"}, {"08:14:30", false, "0945", "09:45:30"},
                 {"08:14", true, "0814", "08:14"},
                 // The cell's fields decide, whatever the text's length.
                 {"7:05:09", false, "0945", "09:45:09"}, {"7:05:09", true, "094510", "09:45:10"},
                 {"7:05", true, "0945", "09:45"},        {"7:05:09", true, "0705", "7:05:09"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.showSeconds ? ", seconds shown" : ", no seconds") + ", typed " +
                     c.typed);
        time->SetShowSeconds(c.showSeconds);
        Grid->SetCells(6, 4, c.before);
        Open(edTimePickerDropDown, 4);
        ASSERT_TRUE(time->Visible());
        time->SetSelStart(0);
        Type(c.typed);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, 4), c.after);
    }
    time->SetShowSeconds(true);
}

}  // namespace
