// The grid drop-down on a form, typed into and picked from with real keys and clicks: completion and lookup,
// narrowing, the keys that move the choice, the popup grid (rows, sizes, clicks, wheel, sorting) and the events
// the popup grid hands on.
#include "grid/view/VexGridDropDown.h"

#include "grid/dropdown/VexDetailDropDown.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace TestHarness;
using namespace VexGridDropDown;

namespace {

// Opens protected parts of the drop-down to the tests: the popup grid, and AdjustDropDownHeight,
// which changes the height given to it through its argument; Adjusted returns the changed value.
class TGridDropProbe : public TCustomVexGridDropDown {
public:
    using TCustomVexGridDropDown::GetInnerGrid;
    using TCustomVexGridDropDown::TCustomVexGridDropDown;
    int Adjusted(int height)
    {
        AdjustDropDownHeight(height);
        return height;
    }
};

class VexGridDropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 520, 420);
        Drop = new TGridDropProbe(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(20, 20, 200, 21);
        // Counts OnSelect calls; the popup tests check how many choices were taken.
        Drop->OnSelect = [this](TObject*) { ++Selects; };
        ShowAndActivate(Form);
        Drop->SetFocus();
        ProcessEvents();
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    // Items of two columns, Code and Name; Name is looked up.
    void Fill(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        for (const char* h : {"Code", "Name"}) Drop->Columns()->Add()->Header = h;
        Drop->LookupColumn = 1;
        Drop->BeginUpdate();
        for (const auto& [code, name] : rows) {
            TDropDownItem* item = Drop->Items()->Add();
            item->Text()->Add(code);
            item->Text()->Add(name);
        }
        Drop->EndUpdate();
    }
    TVexColGrid* Open()
    {
        Drop->ShowDropDown();
        ProcessEvents();
        // EXPECT rather than ASSERT, so the caller still gets the popup grid and its own checks
        // show what went wrong.
        EXPECT_TRUE(Drop->DroppedDown());
        return Drop->GetInnerGrid();
    }
    void ClickRow(TVexColGrid* grid, int row)
    {
        const TRect r = grid->CellRect(0, row);
        // Clicks 5 pixels inside column 0 at the row's vertical middle.
        Click(grid, r.Left + 5, (r.Top + r.Bottom) / 2);
        ProcessEvents();
    }
    void Picture(TControl* control, const std::string& name)
    {
        // Saves a picture under the test output folder for a look by eye; only the save's success
        // is checked.
        EXPECT_TRUE(SaveToPng(control, std::string(CORVANE_TEST_OUTPUT) + "/grid/view/" + name + ".png"));
    }
    TForm* Form = nullptr;
    TGridDropProbe* Drop = nullptr;
    int Selects = 0;
};

TEST_F(VexGridDropDownTest, TypingCompletesFromTheLookupColumnAndCutsBackWhatNoEntryStartsWith)
{
    Fill({{"1", "Apple"}, {"2", "Banana"}, {"3", "Cherry"}});
    TypeText(Drop, "b");
    ProcessEvents();
    EXPECT_EQ(Drop->Text(), "Banana");
    // "b" completes to "Banana" with "anana" selected: SelStart 1, SelLength 6 - 1 = 5. A second
    // typed "a" moves them to 2 and 4.
    EXPECT_EQ(Drop->SelStart(), 1);
    EXPECT_EQ(Drop->SelLength(), 5);
    EXPECT_EQ(Drop->ItemIndex(), 1);
    TypeText(Drop, "a");
    ProcessEvents();
    EXPECT_EQ(Drop->Text(), "Banana");
    EXPECT_EQ(Drop->SelStart(), 2);
    EXPECT_EQ(Drop->SelLength(), 4);

    // With the caret after "B" and no selection, "x" makes "Bx", which no entry starts with.
    Drop->SetSelStart(1);
    Drop->SetSelLength(0);
    TypeText(Drop, "x");
    ProcessEvents();
    EXPECT_EQ(Drop->Text(), "Bx") << "the text after the caret goes when no entry matches";
}

TEST_F(VexGridDropDownTest, ReturnTakesTheEntryTheTextNamesAndLeavesTheSelection)
{
    Fill({{"1", "Apple"}, {"2", "Banana"}});
    const auto returnKey = [&] {
        uint16_t key = VK_RETURN;
        // KeyDown changes the key through its argument; the value afterwards shows whether Return
        // goes on to other handlers.
        Drop->KeyDown(key, 0);
        return key;
    };
    // "BANANA" still finds "Banana", so the lookup here ignores case.
    Drop->SetTextDirect("BANANA");
    EXPECT_EQ(returnKey(), VK_RETURN);
    EXPECT_EQ(Drop->Text(), "Banana") << "the entry's own spelling";
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->SelLength(), 0) << "unlike the multi-column drop-down, nothing is selected";

    Drop->SetReturnIsTab(true);
    Drop->SetTextDirect("apple");
    EXPECT_EQ(returnKey(), 0) << "Return that stands for Tab goes no further";
    EXPECT_EQ(Drop->Text(), "Apple");
    EXPECT_EQ(Drop->ItemIndex(), 0);
    char32_t ch = U'\r';
    Drop->KeyPress(ch);
    EXPECT_EQ(ch, 0u) << "nor does its character";
}

TEST_F(VexGridDropDownTest, AListStyleLookupStartsAgainWithTheCharacterAlone)
{
    Fill({{"1", "Apple"}, {"2", "Banana"}});
    Drop->SetStyle(dsDropDownList);
    // In list style the editor is off, and each typed character starts a new lookup: after "a" and
    // "b" the entry is "b", not "ab".
    EXPECT_FALSE(Drop->EditorEnabled());
    TypeText(Drop, "a");
    EXPECT_EQ(Drop->ItemIndex(), 0);
    EXPECT_EQ(Drop->Text(), "Apple");
    TypeText(Drop, "b");
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->Text(), "Banana");
    EXPECT_EQ(Drop->LookupEntry(), "b");
}

TEST_F(VexGridDropDownTest, KeysInTheEditMoveTheChoiceAndStopAtTheEnds)
{
    // Sets up the columns only; the twelve items below are shown as "Entry i" through lookup
    // column 1.
    Fill({});
    for (int i = 0; i < 12; ++i) {
        TDropDownItem* item = Drop->Items()->Add();
        item->Text()->Add(std::to_string(i));
        item->Text()->Add("Entry " + std::to_string(i));
    }
    Drop->EndUpdate();
    Drop->SetStyle(dsDropDownList);
    const struct {
        const char* name;
        int from;
        uint16_t key;
        int to;
    } steps[] = {{"page down stops at the last", 5, VK_NEXT, 11},
                 {"page up stops at the first", 3, VK_PRIOR, 0},
                 {"down", 4, VK_DOWN, 5},
                 {"down at the end", 11, VK_DOWN, 11},
                 {"up from none", -1, VK_UP, 0},
                 {"end", 2, VK_END, 11},
                 {"home", 7, VK_HOME, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // Each step starts from its own index, so no step depends on the one before.
        Drop->SetItemIndex(s.from);
        PressKey(Drop, s.key);
        ProcessEvents();
        EXPECT_EQ(Drop->ItemIndex(), s.to);
        EXPECT_EQ(Drop->Text(), "Entry " + std::to_string(s.to));
    }
    // The "home" step left index 0; 12 is one past the last item, and 0 remaining shows the call
    // changed nothing.
    Drop->SetItemIndex(12);
    EXPECT_EQ(Drop->ItemIndex(), 0) << "past the items: ignored";
}

TEST_F(VexGridDropDownTest, ThePopupListsTheItemsAndAClickOnARowChoosesIt)
{
    EXPECT_EQ(Drop->Adjusted(200), 185) << "25 + 2 + 7 rows of 22 + 4";
    Fill({{"1", "Apple"}, {"2", "Banana"}, {"3", "Cherry"}});
    Drop->Columns()->Items(0)->Color = clYellow;
    TVexColGrid* grid = Open();
    ASSERT_NE(grid, nullptr);
    // A header row plus three items. Item i sits in row i + 1, so row 2 is Banana, item 1.
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 0), "Code");
    EXPECT_EQ(grid->Cells(1, 3), "Cherry");
    // Opening hands the focus to the popup grid, so keys and typing go to it.
    EXPECT_EQ(TestHarness::FocusedControl(), grid);
    Picture(Drop->DropDownForm(), "grid_drop_down");

    ClickRow(grid, 0);
    EXPECT_TRUE(Drop->DroppedDown()) << "the header row chooses nothing";
    EXPECT_EQ(Selects, 0);
    ClickRow(grid, 2);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->Text(), "Banana");
    EXPECT_EQ(Selects, 1);
}

TEST_F(VexGridDropDownTest, WheelStepsMoveTheRowButChooseNothingAndEscapeRestores)
{
    Fill({{"1", "Apple"}, {"2", "Banana"}, {"3", "Cherry"}});
    Drop->SetItemIndex(0);
    TVexColGrid* grid = Open();
    // One wheel step down moves the grid from item 0's row 1 to row 2, but ItemIndex stays 0.
    Wheel(grid, 20, 40, -120);
    ProcessEvents();
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(Drop->ItemIndex(), 0);
    Drop->HideDropDown(false);  // as a click outside closes it
    EXPECT_EQ(Drop->ItemIndex(), 0) << "a wheel step is no choice";

    Open();
    // In the grid, an arrow key changes ItemIndex at once, and Escape puts back the index and text
    // from before the popup opened.
    PressKey(grid, VK_DOWN);
    ProcessEvents();
    EXPECT_EQ(Drop->ItemIndex(), 1) << "a key moves the choice";
    PressKey(grid, VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->ItemIndex(), 0);
    EXPECT_EQ(Drop->Text(), "Apple");

    Drop->SetItemIndex(2);
    Open();
    PressKey(grid, VK_RETURN);
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->ItemIndex(), 2);
    // Only the Return counts as a choice; the wheel, the arrow key and Escape did not call
    // OnSelect.
    EXPECT_EQ(Selects, 1);
}

// Rows keep their item's number, so a sorted popup still yields the entry under the pointer.
TEST_F(VexGridDropDownTest, ASortedPopupChoosesTheItemOfTheRow)
{
    Fill({{"1", "Zebra"}, {"2", "Ant"}});
    Drop->Sorting = gsSingleColumn;
    TVexColGrid* grid = Drop->GetInnerGrid();
    // Sorting on the Name column puts "Ant" in row 1, although it is item 1, not item 0.
    grid->SortSettings()->SetColumn(1);
    Open();
    EXPECT_EQ(grid->Cells(1, 1), "Ant");
    ClickRow(grid, 1);
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->Text(), "Ant");
}

TEST_F(VexGridDropDownTest, TypingInThePopupFindsOrNarrowsTheRows)
{
    Fill({{"1", "Apple"}, {"2", "Apricot"}, {"3", "Banana"}});
    TVexColGrid* grid = Open();
    // "apr" moves to row 2, the first row whose name starts with it, and takes Apricot as the
    // choice.
    TypeText(grid, "apr");
    ProcessEvents();
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->Text(), "Apricot");
    Drop->HideDropDown(true);

    Drop->LookupMethod = lmNarrowDown;
    Drop->SetText("");
    grid = Open();
    // "an" is not the start of "Banana", yet only Banana is kept, so narrowing matches the text
    // anywhere in the name.
    TypeText(grid, "an");
    ProcessEvents();
    EXPECT_EQ(grid->RowCount(), 2) << "Banana alone is left";
    EXPECT_EQ(grid->Cells(1, 1), "Banana");
    Drop->HideDropDown(true);
    Drop->SetFocus();
    ProcessEvents();
    // CM_ENTER is sent directly, as the focus change would send it, and every row comes back.
    Drop->Perform(CM_ENTER, 0, 0);
    EXPECT_EQ(grid->RowCount(), 4) << "entering the edit shows every row again";
}

TEST_F(VexGridDropDownTest, AutoSizedColumnsTakeTheirWidestTextAndTheImages)
{
    Fill({{"1", "A much longer name"}, {"2", "Short"}});
    Drop->Columns()->Items(1)->AutoSize = true;
    TVexColGrid* grid = Open();
    TCanvas* canvas = Drop->DropDownForm()->Canvas();
    canvas->SetFont(Drop->Columns()->Items(1)->Font());
    TRect calc(0, 0, 1000, 500);
    // DT_CALCRECT measures the longest name in the column's font; the auto-sized width must be
    // that width plus 6.
    canvas->DrawText("A much longer name", calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(Drop->Columns()->Items(1)->Width, calc.Width() + 6);
    EXPECT_EQ(grid->ColWidths(1) > 0, true);
    Drop->HideDropDown(true);

    // Without items the owner fills the popup grid; row v + 1 must exist for entry v.
    Drop->UseItems = false;
    grid->SetRowCount(3);
    grid->SetCells(1, 1, "first");
    grid->SetCells(1, 2, "second");
    // The text of entry 1 comes from row 2 in the lookup column, "second".
    Drop->SetItemIndex(1);
    EXPECT_EQ(Drop->Text(), "second");
    // Entry 2 would need row 3, but RowCount 3 gives rows 0 to 2 only, so the index stays 1.
    Drop->SetItemIndex(2);
    EXPECT_EQ(Drop->ItemIndex(), 1) << "there is no row 3";
}

TEST_F(VexGridDropDownTest, ThePopupGridsEventsReachTheDropDown)
{
    Fill({{"1", "Apple"}, {"2", "Banana"}});
    Drop->Columns()->Items(1)->Alignment = taRightJustify;
    std::vector<std::string> seen;
    // For column 1, records whether the column's taRightJustify reaches the handler and whether
    // the sender is the popup grid itself.
    Drop->OnGridGetAlignment = [&](TObject* s, int, int c, TAlignment& h, TVAlignment&) {
        if (c == 1)
            seen.push_back(std::string("align ") + (h == taRightJustify ? "right" : "other") +
                           (s == Drop->GetInnerGrid() ? " from the grid" : ""));
    };
    // Unlike the alignment event, this one arrives with the drop-down as its sender.
    Drop->OnGridTopLeftChanged = [&](TObject* s) { seen.push_back(s == Drop ? "top left from the drop-down" : "?"); };
    int floats = 0;
    Drop->OnGridGetFloatFormat = [&](TObject*, int, int, bool&, std::string& format) {
        EXPECT_EQ(format, "") << "cleared before the handler";
        ++floats;
    };
    TVexColGrid* grid = Open();
    grid->Repaint();
    ProcessEvents();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "align right from the grid");
    grid->SetTopRow(2);
    EXPECT_EQ(seen.back(), "top left from the drop-down");
    const int before = floats;
    std::string format = "%.2f";
    bool isFloat = true;
    // Calling the grid's own handler with "%.2f" must reach the drop-down's handler exactly once,
    // with the format emptied first.
    grid->OnGetFloatFormat(grid, 1, 1, isFloat, format);
    EXPECT_EQ(floats, before + 1);
}

TEST_F(VexGridDropDownTest, StylesSetTheHeaderAndLineColours)
{
    EXPECT_EQ(Drop->LineColor, RGB(235, 237, 241));
    EXPECT_EQ(Drop->FixedLineColor, RGB(164, 187, 209));
    // The 2003 style sets header, line and header font colours; the 2010 style below keeps the
    // header colour the 2003 style set.
    Drop->SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(Drop->HeaderColor, RGB(89, 135, 214));
    EXPECT_EQ(Drop->HeaderColorTo, RGB(3, 56, 147));
    EXPECT_EQ(Drop->LineColor, RGB(0, 45, 150));
    EXPECT_EQ(Drop->HeaderFont()->Color(), clWhite);
    Drop->SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(Drop->HeaderColor, RGB(89, 135, 214)) << "the 2010 styles leave the grid's colours";
    Drop->SetComponentStyle(tsWindowsXP);
    EXPECT_EQ(Drop->LineColor, RGB(192, 192, 192));
    EXPECT_EQ(Drop->FixedLineColor, clBlack);
    EXPECT_EQ(Drop->SelectionTextColor, clHighlightText);
}

// The three lookup drop-downs answer "modified" by one rule: the text differs from the one the edit had when it got
// the focus or the list last opened, so a text changed and changed back is not modified.
TEST(LookupDropDowns, ModifiedMeansChangedSinceTheFocusOrTheListOpened)
{
    // Runs the same typing and list checks on the three lookup drop-downs, each on its own form.
    EnsureApplication();
    const auto detail = [](TForm* form) {
        auto* d = new TVexDetailDropDown(form);
        for (const char* c : {"Apple", "Banana"}) d->Items()->Add()->SetCaption(c);
        return static_cast<TVexCustomDropDown*>(d);
    };
    const auto items = [](auto* d) {
        d->BeginUpdate();
        for (const char* c : {"Apple", "Banana"}) d->Items()->Add()->Text()->Add(c);
        d->EndUpdate();
        return static_cast<TVexCustomDropDown*>(d);
    };
    const struct {
        const char* name;
        std::function<TVexCustomDropDown*(TForm*)> make;
    } kinds[] = {
        {"detail", detail},
        {"multi-column", [&](TForm* form) { return items(new TVexMultiColumnDropDown(form)); }},
        {"grid", [&](TForm* form) { return items(new TCustomVexGridDropDown(form)); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<TForm> form(new TForm(nullptr));
        form->SetBounds(100, 100, 400, 300);
        TVexCustomDropDown* drop = kind.make(form.get());
        drop->SetParent(form.get());
        drop->SetBounds(20, 20, 200, 21);
        // The text is set before the focus arrives, so "Apple" is the text the edit has when it
        // gets the focus.
        drop->SetText("Apple");
        ShowAndActivate(form.get());
        drop->SetFocus();
        ProcessEvents();
        const auto typeAwayAndBack = [&](const std::string& text) {
            // CodePointCount places the caret after the last character counted in code points, not
            // in bytes.
            drop->SetSelStart(CodePointCount(text));
            TypeText(drop, "x");
            ProcessEvents();
            EXPECT_EQ(drop->Text(), text + "x");
            EXPECT_TRUE(drop->Modified()) << "a typed character";
            drop->SetTextDirect(text);  // back as the grid's editor puts a text back, not a fresh value
            ProcessEvents();
        };
        typeAwayAndBack("Apple");
        EXPECT_FALSE(drop->Modified()) << "the text it had when it got the focus";

        // The text changes while the edit has the focus. Only opening the list makes "Banana" the
        // text that later counts as unchanged.
        drop->SetText("Banana");
        drop->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(drop->DroppedDown());
        drop->HideDropDown(true);
        ProcessEvents();
        typeAwayAndBack("Banana");
        EXPECT_FALSE(drop->Modified()) << "the text it had when the list opened";
        // Deletes the form, and the drop-down on it, before the next kind is built.
        form.reset();
        ProcessEvents();
    }
}

}  // namespace
