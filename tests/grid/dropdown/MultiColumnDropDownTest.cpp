/*
 * Checks the multi-column drop-down: style defaults, completion while typing, Return and Escape,
 * the completion list built at EndUpdate, page keys, the popup's height and columns, and
 * incremental search in the popup grid. Each item holds one text line per column, and
 * SetLookupColumn picks the line that becomes the control's text and value. SetUp shows and
 * focuses the control so typed keys reach it, and it counts OnSelect calls in Selects. TMultiProbe
 * exists only to read back the height that AdjustDropDownHeight works out.
 */
#include "grid/dropdown/VexMultiColumnDropDown.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;
using namespace VexMultiColumnDropDown;

namespace {

class TMultiProbe : public TVexMultiColumnDropDown {
public:
    using TVexMultiColumnDropDown::TVexMultiColumnDropDown;
    int Adjusted(int height)
    {
        // AdjustDropDownHeight rewrites its argument in place, so returning the variable gives the
        // adjusted height.
        AdjustDropDownHeight(height);
        return height;
    }
};

class MultiColumnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 500, 400);
        Multi = new TMultiProbe(Form);
        Multi->SetParent(Form);
        Multi->SetBounds(20, 20, 200, 21);
        Multi->OnSelect = [this](TObject*) { ++Selects; };
        ShowAndActivate(Form);
        Multi->SetFocus();
        ProcessEvents();
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    void AddRows(std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        // Completion uses what EndUpdate builds, so rows added between BeginUpdate and EndUpdate
        // become completable together.
        Multi->BeginUpdate();
        for (const auto& [code, name] : rows) {
            TDropDownItem* item = Multi->Items()->Add();
            item->Text()->Add(code);
            item->Text()->Add(name);
        }
        Multi->EndUpdate();
    }
    void TwoColumns()
    {
        for (const char* h : {"Code", "Name"}) Multi->Columns()->Add()->Header = h;
        Multi->SetLookupColumn(1);
    }
    TForm* Form = nullptr;
    TMultiProbe* Multi = nullptr;
    int Selects = 0;
};

}  // namespace

TEST_F(MultiColumnTest, StartsWithTheTableDefaultsOfItsStyle)
{
    EXPECT_EQ(Multi->DropDownRowHeight, 22);
    EXPECT_EQ(Multi->HeaderHeight, 25);
    EXPECT_EQ(Multi->DropDownHeight(), 200);
    EXPECT_EQ(Multi->LineColor, static_cast<TColor>(0xF1EDEB));
    EXPECT_EQ(Multi->FixedLineColor, static_cast<TColor>(0xD1BBA4));
    EXPECT_EQ(Multi->HeaderFont()->Color(), static_cast<TColor>(0x723708));
    Multi->SetComponentStyle(tsWindows7);
    // Under tsWindows7 the line colour comes from the table style, not from the selection style
    // that the same call also sets.
    EXPECT_EQ(Multi->LineColor, static_cast<TColor>(0xFBD6B8)) << "the table's line colours win over the selection's";
    EXPECT_EQ(Multi->SelectionColorStyle(), scWindows7);
    Multi->SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(Multi->HeaderColorTo, clNone);
    EXPECT_EQ(Multi->SelectionColor(), static_cast<TColor>(0x6CD0FF));
}

TEST_F(MultiColumnTest, TypingCompletesTheLookupColumnAndCaseMattersOnlyForGetItemIndex)
{
    TwoColumns();
    AddRows({{"A1", "Apple"}, {"B2", "banana"}});
    TypeText(Multi, "b");
    EXPECT_EQ(Multi->Text(), "banana");
    EXPECT_EQ(Multi->ItemIndex(), 1);
    EXPECT_EQ(Selects, 0);
    // GetItemIndex compares with case, while typing completes without it: "b" was completed to
    // "banana".
    EXPECT_EQ(Multi->GetItemIndex("Banana"), -1);
    EXPECT_EQ(Multi->GetItemIndex("banana"), 1);

    Multi->SetTextDirect("nothing like it");
    uint16_t escape = VK_ESCAPE;
    // KeyDown takes the key by reference and may change it.
    Multi->KeyDown(escape, 0);
    EXPECT_EQ(Multi->Text(), "") << "Escape on a text that is no value clears it";
    EXPECT_EQ(Multi->ItemIndex(), -1);
}

TEST_F(MultiColumnTest, ReturnTakesTheEntryTheTextNamesAndSelectsItWhole)
{
    TwoColumns();
    AddRows({{"A1", "Apple"}, {"B2", "banana"}});
    const auto returnKey = [&] {
        uint16_t key = VK_RETURN;
        Multi->KeyDown(key, 0);
        return key;
    };
    // "BANANA" names entry 1 regardless of case. Return writes the entry's own spelling and
    // selects all 6 characters.
    Multi->SetTextDirect("BANANA");
    EXPECT_EQ(returnKey(), VK_RETURN);
    EXPECT_EQ(Multi->Text(), "banana") << "the entry's own spelling";
    EXPECT_EQ(Multi->ItemIndex(), 1);
    EXPECT_EQ(Multi->SelStart(), 0);
    EXPECT_EQ(Multi->SelLength(), 6);

    Multi->SetTextDirect("cherry");
    returnKey();
    EXPECT_EQ(Multi->Text(), "cherry") << "a text that names no entry stays";

    // With ReturnIsTab on, the key is zeroed so the edit gets nothing more, and the matching '\r'
    // character is zeroed by KeyPress.
    Multi->SetReturnIsTab(true);
    Multi->SetTextDirect("apple");
    EXPECT_EQ(returnKey(), 0) << "Return that stands for Tab goes no further";
    EXPECT_EQ(Multi->Text(), "Apple");
    EXPECT_EQ(Multi->ItemIndex(), 0);
    char32_t ch = U'\r';
    Multi->KeyPress(ch);
    EXPECT_EQ(ch, 0u) << "nor does its character";
}

TEST_F(MultiColumnTest, ItemsAreCompletedFromEndUpdateOnAndShortItemsAreSkipped)
{
    TwoColumns();
    AddRows({{"A1", "Apple"}});
    Multi->Items()->Add()->Text()->Add("only a code");
    TDropDownItem* cherry = Multi->Items()->Add();
    cherry->Text()->Add("C3");
    cherry->Text()->Add("Cherry");
    // GetItemIndex already finds "Cherry" although no EndUpdate has followed its Add. Typing, in
    // contrast, completes only after EndUpdate.
    EXPECT_EQ(Multi->GetItemIndex("Cherry"), 2) << "an item without the lookup line is passed over";
    Multi->SetText("");
    TypeText(Multi, "c");
    EXPECT_EQ(Multi->Text(), "c") << "not completed before EndUpdate";
    Multi->EndUpdate();
    Multi->SetText("");
    TypeText(Multi, "c");
    EXPECT_EQ(Multi->Text(), "Cherry") << "the completed item writes its value as it is written";

    // Clear alone leaves the built list in place; the EndUpdate after it rebuilds the list without
    // the removed items.
    Multi->Items()->Clear();
    Multi->EndUpdate();
    Multi->SetText("");
    TypeText(Multi, "c");
    EXPECT_EQ(Multi->Text(), "c") << "removed items are no longer completed";
}

// The page keys move ten items and stop at the ends. From no selection, Page Down takes item 0.
// From 5 it would reach 15, so it stops at 7. From 7, Page Up would go below 0, so it stops at 0.
// Index 8 is past the eight items and is ignored.
TEST_F(MultiColumnTest, PageKeysStepTenItemsAndStopAtTheEnds)
{
    TwoColumns();
    for (int i = 0; i < 8; ++i) {
        TDropDownItem* item = Multi->Items()->Add();
        item->Text()->Add(std::to_string(i));
        item->Text()->Add("item " + std::to_string(i));
    }
    Multi->EndUpdate();
    // The edit's own key message: a key the native edit leaves alone reaches the window twice in the layer.
    const auto key = [&](uint16_t k) { Multi->Perform(WM_KEYDOWN, k, 0); };
    key(VK_NEXT);
    EXPECT_EQ(Multi->ItemIndex(), 0);
    Multi->SetItemIndex(5);
    key(VK_NEXT);
    EXPECT_EQ(Multi->ItemIndex(), 7);
    EXPECT_EQ(Multi->Text(), "item 7");
    key(VK_PRIOR);
    EXPECT_EQ(Multi->ItemIndex(), 0);
    Multi->SetItemIndex(8);
    EXPECT_EQ(Multi->ItemIndex(), 0) << "past the items: ignored";
}

TEST_F(MultiColumnTest, ThePopupShowsWholeRowsAndStretchesTheColumns)
{
    Multi->DropDownHeader()->SetHeight(20);
    Multi->DropDownFooter()->SetHeight(20);
    // Header and footer take 40 and the header row 25, plus 2, which leaves 200 - 67 = 133 pixels,
    // room for 6 rows of 22. Hence 40 + 25 + 132 + 2 = 199.
    EXPECT_EQ(Multi->Adjusted(200), 199) << "40 + 25 + 6 rows of 22 + 2";

    Multi->DropDownHeader()->SetVisible(false);
    Multi->DropDownFooter()->SetVisible(false);
    for (const char* h : {"Code", "Name", "Notes"}) Multi->Columns()->Add()->Header = h;
    Multi->SetLookupColumn(1);
    Multi->DropDownAutoWidth = false;
    // With auto width off, the 300-pixel popup is shared among the three columns, 100 each.
    Multi->SetDropDownWidth(300);
    for (int i = 0; i < 3; ++i) {
        TDropDownItem* item = Multi->Items()->Add();
        for (const char* t : {"X", "Name", "a note"}) item->Text()->Add(t + std::to_string(i));
    }
    Multi->EndUpdate();
    Multi->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Multi->DroppedDown());
    TVexColGrid* grid = Multi->ColGrid();
    ASSERT_NE(grid, nullptr);
    // One header row plus the three items.
    EXPECT_EQ(grid->RowCount(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->ColWidths(i), 100) << i;
    EXPECT_TRUE(SaveToPng(Multi->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/multi-column.png"));

    // Row 2 of the grid is item 1, because row 0 is the header row.
    const TRect row2 = grid->CellRect(1, 2);
    Click(grid, row2.Left + 5, row2.Top + 5);
    ProcessEvents();
    EXPECT_FALSE(Multi->DroppedDown());
    EXPECT_EQ(Multi->ItemIndex(), 1);
    EXPECT_EQ(Multi->Text(), "Name1");
    EXPECT_EQ(Selects, 1);
}

// Keys typed into the popup grid build a search text held in LookupEntry. "apr" selects Apricot,
// item 1, at grid row 2.
TEST_F(MultiColumnTest, KeysTypedInTheTableSearchIncrementally)
{
    TwoColumns();
    AddRows({{"1", "Apple"}, {"2", "Apricot"}, {"3", "Banana"}});
    Multi->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Multi->DroppedDown());
    TVexColGrid* grid = Multi->ColGrid();
    TypeText(grid, "apr");
    EXPECT_EQ(Multi->ItemIndex(), 1);
    EXPECT_EQ(Multi->Text(), "Apricot");
    EXPECT_EQ(Multi->LookupEntry(), "apr");
    EXPECT_EQ(grid->Row(), 2);
    TypeText(grid, "b");
    // No entry starts with "aprb", so the search starts again from "b" alone and finds Banana.
    EXPECT_EQ(Multi->ItemIndex(), 2) << "\"aprb\" fails: the character alone starts a new search";
    EXPECT_EQ(Multi->LookupEntry(), "b");
}
