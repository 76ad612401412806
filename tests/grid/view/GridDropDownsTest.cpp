// The drop-down editors of the column grid: the time drop-down with a time typed only in part, the track bar, the
// grid drop-down picked from with keys and the mouse (inside a modal dialog too), the image and colour pickers on
// image and shape cells, and editors made after the grid took its tones.
#include "grid/dropdown/VexColorPickerDropDown.h"
#include "grid/dropdown/VexDetailDropDown.h"
#include "grid/dropdown/VexImagePickerDropDown.h"
#include "grid/dropdown/VexMultiColumnDropDown.h"
#include "grid/dropdown/VexTimePickerDropDown.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDropDownAccess.h"
#include "grid/view/GridEditors.h"
#include "grid/view/GridVexGridDropDown.h"
#include "grid/view/ThreeImages.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/StdCtrls.h"

#include <functional>

namespace {

using namespace TestHarness;

// Column 6 edits times through the time drop-down, with ":" between the fields.
class TimeDropDownTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        // The whole format settings are copied before the separator changes, so TearDown can
        // restore every field and later tests in the same process see the locale as it was.
        Saved = FormatSettings();
        FormatSettings().TimeSeparator = ':';
        Grid->Columns()->Items(6)->SetEditor(edTimePickerDropDown);
    }
    void TearDown() override
    {
        // The settings are restored before the base TearDown runs, so nothing the base class does
        // on the way out sees the test's separator.
        FormatSettings() = Saved;
        ColumnGridForm::TearDown();
    }
    // The editor that F2 opens on the cell, which holds `text` first.
    TVexTimePickerDropDown* Open(int row, const std::string& text)
    {
        // The cell text is set before the click and F2, because the editor reads the cell when it
        // opens.
        Grid->SetCells(6, row, text);
        ClickCell(6, row);
        Press(VK_F2);
        // DropDownEditor hands back the grid's editor for the kind, and the cast gives null if it
        // is another type. The helper only expects here, so each caller asserts on the pointer
        // before using it.
        auto* time = dynamic_cast<TVexTimePickerDropDown*>(Grid->DropDownEditor(edTimePickerDropDown));
        EXPECT_TRUE(time && time->Visible());
        return time;
    }
    // Holds the format settings taken in SetUp, and only TearDown reads it.
    TFormatSettings Saved;
};

// The time drop-down shows "12:  :  " for a typed "12": the cell must get a time, or keep its text.
TEST_F(TimeDropDownTest, WritesAWholeTimeOrLeavesTheCell)
{
    // "no time of day" types an hour of 99, which makes no time, so the cell keeps its earlier
    // "08:15:00". "nothing typed" leaves the mask blank, so the cell ends up empty.
    const struct {
        const char* name;
        const char* before;
        const char* shown;  // what the edit shows after the typing
        const char* after;
    } cases[] = {{"hours only", "", "12:  :  ", "12:00:00"},
                 {"hours and minutes", "", "12:30:  ", "12:30:00"},
                 {"no time of day", "08:15:00", "99:  :  ", "08:15:00"},
                 {"nothing typed", "", "  :  :  ", ""}};
    // Each case writes a row of its own, starting at 2, so a value written by one case is never
    // what the next one reads.
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVexTimePickerDropDown* edit = Open(row, c.before);
        ASSERT_NE(edit, nullptr);
        // SetEditText puts the masked text into the edit as typing would leave it, blanks
        // included.
        edit->SetEditText(c.shown);
        Press(VK_RETURN);
        EXPECT_FALSE(edit->Visible());
        EXPECT_EQ(Grid->Cells(6, row), c.after);
        ++row;
    }
}

// The clock opens at the cell's time, whether the cell holds seconds or not: the edit shows seconds either way.
TEST_F(TimeDropDownTest, TheClockOpensAtTheCellsTime)
{
    // The cell text is in the cell's own form, and hour, minute and second are what the clock must
    // show for it.
    const struct {
        const char* name;
        const char* cell;
        int hour, minute, second;
    } cases[] = {{"without seconds", "08:28", 8, 28, 0},
                 {"with seconds", "08:28:15", 8, 28, 15},
                 {"afternoon without seconds", "17:05", 17, 5, 0}};
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVexTimePickerDropDown* time = Open(row, c.cell);
        ASSERT_NE(time, nullptr);
        time->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(time->DroppedDown());
        ASSERT_NE(time->Watch(), nullptr);
        // Times are fractions of a day, so the tolerance of 0.5/86400 is half a second. For
        // example, 08:28:15 is (8*3600 + 28*60 + 15)/86400 = 30495/86400, about 0.35295.
        EXPECT_NEAR(time->Watch()->Time(), EncodeTime(c.hour, c.minute, c.second, 0), 0.5 / 86400);
        // Only the first case, at row 2, takes a picture.
        if (row == 2) Picture("time_editor_clock");
        // The first Escape closes the clock popup, and the second ends the edit.
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        EXPECT_EQ(Grid->Cells(6, row), c.cell) << "a cancelled edit leaves the cell";
        ++row;
    }
}

// An edit that changed no field leaves the cell's text in its own form, also when the edit shows it with seconds.
TEST_F(TimeDropDownTest, AnEditThatChangedNothingLeavesTheCell)
{
    const struct {
        const char* name;
        // The key that ends the edit; both keys must leave "08:14" without the ":00" the edit
        // shows.
        uint16_t key;
    } cases[] = {{"escape", VK_ESCAPE}, {"return", VK_RETURN}};
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVexTimePickerDropDown* time = Open(row, "08:14");
        ASSERT_NE(time, nullptr);
        Press(c.key);
        EXPECT_FALSE(time->Visible());
        EXPECT_EQ(Grid->Cells(6, row), "08:14");
        ++row;
    }
}

// The track bar editor is reached as a TCustomEdit. The cast gives null if the editor for that
// kind is not an edit.
class TrackBarEditorTest : public ColumnGridForm {
protected:
    // Opens the editor of column 6 at the row with a click and F2, and returns null when the cast
    // fails.
    TCustomEdit* Open(int row)
    {
        ClickCell(6, row);
        Press(VK_F2);
        return dynamic_cast<TCustomEdit*>(Grid->DropDownEditor(edTrackbarDropDown));
    }
};

TEST_F(TrackBarEditorTest, StartsAtTheLeadingNumberAndWritesThePosition)
{
    // Unlike the time fixture, this fixture sets the column's editor inside the test itself.
    Grid->Columns()->Items(6)->SetEditor(edTrackbarDropDown);
    Grid->SetCells(6, 3, "7 steps");
    TCustomEdit* track = Open(3);
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->Visible());
    // Only the leading number of "7 steps" reaches the editor, and the words after it are dropped.
    EXPECT_EQ(track->Text(), "7");
    // The editor lies over the cell, top edge on the cell's top.
    EXPECT_EQ(track->Top(), Grid->CellRect(6, 3).Top);
    Picture("track_bar_editor");
    track->SetText("9");
    Press(VK_RETURN);
    EXPECT_FALSE(track->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "9");

    // The same cell is opened again, now holding "9", to show that Escape throws away the "2".
    Open(3)->SetText("2");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "9") << "Escape keeps the cell";
}

}  // namespace

// ---- The grid drop-down as the editor of a cell

namespace {

using namespace TestHarness;
using VexGridDropDown::TVexColGrid;

// Column 6 gets the grid drop-down. SetUp fills the drop-down once, so every test opens it with
// the same twelve rows.
class VexGridEditorTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        // The column's editor is set before DropDownEditor asks for it, so the fetched editor is
        // the grid drop-down.
        Grid->Columns()->Items(6)->SetEditor(edVexGridDropDown);
        Drop = dynamic_cast<TGridVexGridDropDown*>(Grid->DropDownEditor(edVexGridDropDown));
        ASSERT_NE(Drop, nullptr);
        Fill(Drop);
    }
    // The drop-down gets two columns. Its lookup column is 1, the name, so the name is what
    // matches the cell text and what goes back into the cell.
    static void Fill(TCustomVexGridDropDown* drop)
    {
        for (const char* h : {"Code", "Name"}) drop->Columns()->Add()->Header = h;
        // Index 1 is "Name", the second header added on the line above.
        drop->LookupColumn = 1;
        const std::pair<const char*, const char*> rows[] = {
            {"A1", "Apple"}, {"B2", "Banana"}, {"C3", "Cherry"}, {"D4", "Date"},   {"E5", "Elder"},  {"F6", "Fig"},
            {"G7", "Grape"}, {"H8", "Hazel"},  {"K9", "Kiwi"},   {"L10", "Lemon"}, {"M11", "Mango"}, {"N12", "Nut"}};
        // The twelve rows are added between BeginUpdate and EndUpdate, as one batch.
        drop->BeginUpdate();
        for (const auto& [code, name] : rows) {
            auto* item = drop->Items()->Add();
            item->Text()->Add(code);
            item->Text()->Add(name);
        }
        drop->EndUpdate();
    }
    // The drop-down's inner grid, or null if it is not a TVexColGrid.
    TVexColGrid* Inner() { return dynamic_cast<TVexColGrid*>(Drop->GetInnerGrid()); }
    void Open(int row)
    {
        ClickCell(6, row);
        Press(VK_F2);
        ASSERT_TRUE(Drop->Visible());
    }
    // Clicks at the middle of the row's height, 4 pixels in from the left of the name column, then
    // lets the click's events run.
    void ClickRow(TVexColGrid* inner, int row)
    {
        const TRect r = inner->CellRect(1, row);
        Click(inner, r.Left + 4, (r.Top + r.Bottom) / 2);
        ProcessEvents();
    }
    TGridVexGridDropDown* Drop = nullptr;
};

TEST_F(VexGridEditorTest, OpensOnTheCellByF4AltDownAndItsButton)
{
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {{"F4", [&] { Press(VK_F4); }},
                {"Alt+Down", [&] { Press(VK_DOWN, ssAlt); }},
                {"its button", [&] {
                     // The button sits at the right edge, so the click lands 6 pixels inside the
                     // right border at half the height.
                     Click(Drop, Drop->Width() - 6, Drop->Height() / 2);
                     ProcessEvents();
                 }}};
    Grid->SetCells(6, 2, "Cherry");
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        Open(2);
        EXPECT_EQ(Drop->Top(), Grid->CellRect(6, 2).Top);
        EXPECT_EQ(Drop->Text(), "Cherry");
        // Entries count from 0: Apple 0, Banana 1, Cherry 2.
        EXPECT_EQ(Drop->ItemIndex(), 2) << "the cell's text selects its entry";
        // The inner grid keeps its header row fixed, which is why entry i stands in inner row i +
        // 1 and Cherry is row 3 below.
        EXPECT_TRUE(Inner()->FixedRowAlways());
        w.open();
        ASSERT_TRUE(Drop->DroppedDown());
        EXPECT_EQ(Inner()->Row(), 3) << "the popup shows the entry of the cell";
        if (std::string(w.name) == "F4") Picture("vex_grid_drop_down_editor");
        // Down in the open popup moves from Cherry to the next entry, Date, and the edit text
        // follows.
        Press(VK_DOWN);
        EXPECT_EQ(Drop->Text(), "Date");
        Press(VK_ESCAPE);
        EXPECT_FALSE(Drop->DroppedDown());
        EXPECT_FALSE(Drop->Visible());
        EXPECT_EQ(Grid->Cells(6, 2), "Cherry") << "Escape leaves the cell as it was";
        // After Escape the focus is back on the grid, not left on the hidden editor.
        EXPECT_TRUE(Grid->Focused());
    }
}

TEST_F(VexGridEditorTest, TypingCompletesAndReturnWritesTheLookupColumnBack)
{
    Open(3);
    // Completion works on the lookup column, and "gr" is matched by Grape alone, entry 6.
    Type("gr");
    EXPECT_EQ(Drop->Text(), "Grape");
    EXPECT_EQ(Drop->ItemIndex(), 6);
    Press(VK_RETURN);
    EXPECT_FALSE(Drop->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "Grape");

    Open(3);
    // A new edit of the same cell, where "k" completes to Kiwi.
    Type("k");
    EXPECT_EQ(Drop->Text(), "Kiwi");
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 3), "Grape") << "Escape leaves the cell as it was";
}

TEST_F(VexGridEditorTest, KeysAndTheMouseInThePopupPickARow)
{
    Open(4);
    Press(VK_F4);
    TVexColGrid* inner = Inner();
    ASSERT_TRUE(Drop->DroppedDown());
    // Opening the popup gives the focus to the inner grid, so the keys that follow move its rows.
    EXPECT_EQ(TestHarness::FocusedControl(), inner);
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(Drop->Text(), "Cherry");
    // How far Page Down goes depends on how high the popup is. So the test only checks that it
    // passed row 3 and that the entry is the row less the header.
    Press(VK_NEXT);
    const int paged = inner->Row();
    EXPECT_GT(paged, 3);
    EXPECT_EQ(Drop->ItemIndex(), paged - 1);
    Press(VK_RETURN);  // picks the row and closes the popup
    EXPECT_FALSE(Drop->DroppedDown());
    ASSERT_TRUE(Drop->Visible());
    Press(VK_RETURN);  // and this one ends the edit
    // Line(1) is the Name of the entry picked, the lookup column written back.
    EXPECT_EQ(Grid->Cells(6, 4), Drop->Items()->Items(paged - 1)->Line(1));

    Open(5);
    Press(VK_F4);
    // Inner row 5 is entry 4, "Elder", because of the header row.
    ClickRow(Inner(), 5);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "Elder");
    ClickCell(1, 9);  // leaving the cell writes it
    EXPECT_EQ(Grid->Cells(6, 5), "Elder");
}

TEST_F(VexGridEditorTest, ThePopupClosesWhenTheGridScrollsOrLosesTheFocus)
{
    Open(2);
    Press(VK_F4);
    ASSERT_TRUE(Drop->DroppedDown());
    // One wheel notch, -120, over the grid at (50, 100) scrolls it, and the scroll must close the
    // popup.
    Wheel(Grid, 50, 100, -120);
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());

    Open(2);
    Press(VK_F4);
    ASSERT_TRUE(Drop->DroppedDown());
    // Activating a second form takes the focus from the grid, which must close the popup.
    auto* other = new TForm(nullptr);
    other->SetBounds(600, 500, 200, 100);
    ShowAndActivate(other);
    EXPECT_FALSE(Drop->DroppedDown());
    delete other;
    ProcessEvents();
}

// A table editor is a modal dialog: the popup belongs to it and takes the mouse through the window system.
TEST_F(VexGridEditorTest, PicksARowInsideAModalDialog)
{
    auto* dialog = new TForm(nullptr);
    dialog->SetBounds(150, 150, 500, 300);
    auto* grid = new TVexColumnGrid(dialog);
    grid->SetParent(dialog);
    grid->SetBounds(0, 0, 480, 280);
    grid->SetColCount(3);
    grid->SetRowCount(5);
    // goEditing is added to the dialog's grid so a cell can open an editor at all.
    grid->SetOptions(grid->Options() | goEditing);
    grid->Columns()->Items(1)->SetEditor(edVexGridDropDown);
    auto* drop = dynamic_cast<TGridVexGridDropDown*>(grid->DropDownEditor(edVexGridDropDown));
    ASSERT_NE(drop, nullptr);
    Fill(drop);
    TWinControl* owner = nullptr;
    std::string picked;
    // ShowModal blocks, so the steps run later from inside its event loop. Their results go into
    // owner and picked and are checked after it returns.
    RunLater([&] {
        ProcessEvents();
        const TRect cell = grid->CellRect(1, 2);
        Click(grid, cell.Left + 5, cell.Top + 5);
        ProcessEvents();
        PressKeyFocused(VK_F2);
        ProcessEvents();
        PressKeyFocused(VK_F4);
        ProcessEvents();
        auto* inner = dynamic_cast<TVexColGrid*>(drop->GetInnerGrid());
        if (drop->DroppedDown() && inner) {
            // The window the popup shows in must have the modal dialog as its transient parent.
            owner = TransientParentOf(drop->DropDownForm());
            const TRect r = inner->CellRect(1, 4);
            // The click goes through the window system, not straight to the control. Inner row 4
            // is entry 3, "Date".
            SystemClick(inner, r.Left + 4, (r.Top + r.Bottom) / 2);
            ProcessEvents();
            PressKeyFocused(VK_RETURN);
            ProcessEvents();
            picked = grid->Cells(1, 2);
        }
        // The dialog is closed whether or not the popup opened, so ShowModal always returns. When
        // the popup did not open, owner stays null and the checks below fail.
        dialog->SetModalResult(mrCancel);
    });
    dialog->ShowModal();
    EXPECT_EQ(owner, dialog);
    EXPECT_EQ(picked, "Date");
    delete dialog;
    ProcessEvents();
}

// ---- Image and colour pickers on image and shape cells

class PickerCellsTest : public ColumnGridForm {
protected:
    // Sets column 6's editor to the kind, then opens it on the row with a click and F2.
    void Open(TEditorType kind, int row)
    {
        Grid->Columns()->Items(6)->SetEditor(kind);
        ClickCell(6, row);
        Press(VK_F2);
    }
};

TEST_F(PickerCellsTest, PickingAnImageChangesTheCellsPictureAndKeepsItsText)
{
    // The image list lives on this test's stack, which is why the grid's pointer to it is cleared
    // at the end.
    TImageList images(16, 16);
    AddThreeImages(images);
    Grid->SetGridImages(&images);
    Grid->SetCells(6, 3, "label");
    // Image 0 of the list is drawn before the cell's text.
    Grid->AddImageIdx(6, 3, 0, haBeforeText, vaCenter);
    Open(edImagePickerDropDown, 3);
    auto* picker = dynamic_cast<TVexImagePickerDropDown*>(Grid->DropDownEditor(edImagePickerDropDown));
    ASSERT_NE(picker, nullptr);
    // AddThreeImages puts three images in the list, and the picker takes one item for each.
    EXPECT_EQ(picker->Items()->Count(), 3) << "made from the grid's images";
    EXPECT_EQ(picker->GetImageIndex(), 0);
    picker->SetImageIndex(2);  // as a pick in its list does
    Press(VK_RETURN);
    int index = -1;
    EXPECT_TRUE(Grid->GetImageIdx(6, 3, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Grid->Cells(6, 3), "label");
    Picture("image_list_cell_picked");

    // A data image cell holds the index as its text.
    Grid->SetCells(6, 4, "1");
    // The cell's text "1" is the image index, so the picker starts at 1.
    Grid->AddDataImage(6, 4, 0, haLeft, vaCenter);
    Open(edImagePickerDropDown, 4);
    // The picker from the first part is the same editor object, now opened on row 4.
    EXPECT_EQ(picker->GetImageIndex(), 1);
    picker->SetImageIndex(2);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 4), "2");
    // The grid must not keep pointing at the image list once it goes out of scope.
    Grid->SetGridImages(nullptr);
}

TEST_F(PickerCellsTest, PickingAColourOnAShapeCellColoursTheShape)
{
    // The shape is blue while the cell is white, so the check can tell the shape's colour apart
    // from the cell's.
    Grid->AddShape(6, 3, csCircle, clBlue, clBlack, haCenter, vaCenter);
    Grid->SetColors(6, 3, clWhite);
    Open(edColorPickerDropDown, 3);
    auto* picker = dynamic_cast<TVexColorPickerDropDown*>(Grid->DropDownEditor(edColorPickerDropDown));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->SelectedColor(), clBlue) << "the picker starts at the shape's colour";
    picker->SetSelectedColor(clRed);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->GetShapeColor(6, 3), clRed);
    EXPECT_EQ(Grid->Colors(6, 3), clWhite);
    Picture("shape_cell_coloured");
}

// The grid's colour editor offers the sixteen basic colours. A colour picked in its open list, by the keys or by a
// click, goes into the cell: its name as the text, the colour as the cell's, after OnColorSelected saw both.
TEST_F(PickerCellsTest, TheColourListOffersTheBasicColoursAndWritesThePick)
{
    std::vector<std::string> offered;
    // Each call records the text and the colour number, for example "White " followed by the value
    // of clWhite.
    Grid->OnColorSelected = [&](TObject*, int, int, TColor& color, std::string& text) {
        offered.push_back(text + " " + std::to_string(color));
    };
    Grid->SetCells(6, 3, "Sky");
    Grid->SetColors(6, 3, clAqua);
    Open(edColorPickerDropDown, 3);
    auto* picker = dynamic_cast<TVexColorPickerDropDown*>(Grid->DropDownEditor(edColorPickerDropDown));
    ASSERT_NE(picker, nullptr);
    Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(picker->DroppedDown());
    ASSERT_NE(picker->ItemSelector(), nullptr);
    TVexCustomItemSelector* shown = picker->ItemSelector();
    EXPECT_EQ(shown->Items()->Count(), 16);
    EXPECT_EQ(shown->Items()->Items(0)->Caption(), "Black");
    // In the list of sixteen, Aqua is item 14 and White is 15, which is why Down goes to White.
    EXPECT_EQ(shown->ItemIndex(), 14) << "the cell's colour, Aqua, is selected";
    Picture("colour_list_open");
    // The open list has the keys: Down moves to White, Return picks it and ends the edit.
    PressKey(picker->DropDownForm(), VK_DOWN);
    PressKey(picker->DropDownForm(), VK_RETURN);
    ProcessEvents();
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "White");
    EXPECT_EQ(Grid->Colors(6, 3), clWhite);
    // The handler saw exactly one pick, the one Return made.
    EXPECT_EQ(offered, std::vector<std::string>{"White " + std::to_string(clWhite)});

    // A click on a colour closes the list; leaving the cell writes it.
    Grid->SetCells(6, 4, "Note");
    Open(edColorPickerDropDown, 4);
    Press(VK_DOWN, ssAlt);
    ASSERT_TRUE(picker->DroppedDown());
    TCustomItemSelector* list = picker->ItemSelector()->SelectorPanel();
    // Item 9 of the panel is Red; the click lands 3 pixels inside its rectangle.
    const TRect red = list->GetItemRect(9);
    Click(list, red.Left + 3, red.Top + 3);
    ProcessEvents();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_TRUE(picker->Visible());
    // Leaving the cell by a click on column 5 is what writes the pick into row 4.
    ClickCell(5, 4);
    EXPECT_EQ(Grid->Cells(6, 4), "Red");
    EXPECT_EQ(Grid->Colors(6, 4), clRed);

    // A shape cell takes the text too, and its shape the colour.
    Grid->AddShape(6, 5, csCircle, clBlue, clBlack, haCenter, vaCenter);
    Grid->SetCells(6, 5, "Round");
    Grid->SetColors(6, 5, clWhite);
    Open(edColorPickerDropDown, 5);
    Press(VK_DOWN, ssAlt);
    // Home goes to item 0, Black.
    PressKey(picker->DropDownForm(), VK_HOME);
    PressKey(picker->DropDownForm(), VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(6, 5), "Black");
    EXPECT_EQ(Grid->GetShapeColor(6, 5), clBlack);
    // On a shape cell the pick colours the shape and leaves the cell's own colour white.
    EXPECT_EQ(Grid->Colors(6, 5), clWhite);
}

// Editors made after the grid took tones and settings look and behave like the ones made before.
TEST_F(PickerCellsTest, LaterEditorsTakeTheGridsTonesAndSettings)
{
    TColorTones tones;
    tones.Background = {0xF0E0D0, 0x123456, clBlack};
    tones.Foreground = {0xC0A080, 0x808080, clBlack};
    tones.Selected = {0x40A0F0, 0x808080, clWhite};
    tones.Hover = {0xE0D0C0, 0x808080, clBlack};
    tones.Disabled = {0xE0E0E0, 0xC0C0C0, 0x808080};
    // The tones are given to the grid before any editor is fetched below, and the fetched editors
    // must show them.
    Grid->SetColorTones(tones);
    // Both kinds must take the background's border colour from the grid's tones.
    for (const TEditorType kind : {edCalculatorDropDown, edVexGridDropDown}) {
        auto* drop = dynamic_cast<TVexCustomDropDown*>(Grid->DropDownEditor(kind));
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->BorderColor(), tones.Background.BorderColor) << kind;
    }
    auto* time = dynamic_cast<TVexCustomDropDown*>(Grid->DropDownEditor(edTimePickerDropDown));
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->FocusDraw()) << "the time picker draws no focus highlight in a cell";

    // The setting is made before the float spin edit opens, and the editor must carry it once it
    // is shown.
    Grid->SetExcelStyleDecimalSeparator(true);
    Grid->SetCells(6, 2, "1");
    Open(edFloatSpinEdit, 2);
    ASSERT_TRUE(Grid->SpinEdit()->Visible());
    EXPECT_TRUE(Grid->SpinEdit()->ExcelStyleDecimalSeparator());
    EXPECT_TRUE(Grid->SpinEdit()->IsWinXP());
}

}  // namespace

namespace {

// Opens the kind on column 6 of the row, and gives null if the editor is not a TVexCustomDropDown.
class LookupEditorsTest : public ColumnGridForm {
protected:
    TVexCustomDropDown* Open(TEditorType kind, int row)
    {
        Grid->Columns()->Items(6)->SetEditor(kind);
        ClickCell(6, row);
        Press(VK_F2);
        return dynamic_cast<TVexCustomDropDown*>(Grid->DropDownEditor(kind));
    }
};

// The detail and multi-column drop-downs open on the entry the cell names.
TEST_F(LookupEditorsTest, TheListDropDownsSelectTheEntryOfTheCell)
{
    // Each kind is set on the column first, so DropDownEditor hands back that kind's editor to
    // fill.
    Grid->Columns()->Items(6)->SetEditor(edDetailDropDown);
    auto* detail = dynamic_cast<TVexDetailDropDown*>(Grid->DropDownEditor(edDetailDropDown));
    ASSERT_NE(detail, nullptr);
    for (const char* c : {"One", "Two", "Three"}) detail->Items()->Add()->SetCaption(c);
    Grid->Columns()->Items(6)->SetEditor(edGridDropDown);
    auto* multi = dynamic_cast<TVexMultiColumnDropDown*>(Grid->DropDownEditor(edGridDropDown));
    ASSERT_NE(multi, nullptr);
    multi->Columns()->Add()->Header = "Name";
    // The only column, index 0, is the one matched against the cell.
    multi->SetLookupColumn(0);
    for (const char* c : {"Alpha", "Beta", "Gamma"}) multi->Items()->Add()->Text()->Add(c);
    // The multi-column cases show an empty cell selecting entry 0 and an unknown name, "Delta",
    // selecting -1.
    const struct {
        TEditorType kind;
        const char* text;
        int index;
    } cases[] = {{edDetailDropDown, "Two", 1},
                 {edDetailDropDown, "Three", 2},
                 {edGridDropDown, "Beta", 1},
                 {edGridDropDown, "", 0},
                 {edGridDropDown, "Delta", -1}};
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.kind));
        Grid->SetCells(6, row, c.text);
        TVexCustomDropDown* editor = Open(c.kind, row);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->Visible());
        // Checks the index on whichever of the two drop-downs the case opened.
        EXPECT_EQ(c.kind == edDetailDropDown ? detail->ItemIndex() : multi->ItemIndex(), c.index);
        // Opening selects the entry but leaves the editor text as the cell held it.
        EXPECT_EQ(editor->Text(), c.text);
        // Escape ends each edit, so the next case opens on a grid with no editor showing.
        Press(VK_ESCAPE);
        ++row;
    }
}

// The colour drop-down: Home ends the edit where it is, Up leaves it upwards.
TEST_F(LookupEditorsTest, TheColourDropDownsKeys)
{
    TVexCustomDropDown* picker = Open(edColorPickerDropDown, 5);
    ASSERT_TRUE(picker->Visible());
    // Home ends the edit and leaves the current cell at (6, 5).
    Press(VK_HOME);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Col(), 6);
    EXPECT_EQ(Grid->Row(), 5);

    Open(edColorPickerDropDown, 5);
    ASSERT_TRUE(picker->Visible());
    // Up ends the edit and moves the current cell one row up, to 4.
    Press(VK_UP);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Row(), 4);
}

}  // namespace
