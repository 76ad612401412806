/*
 * Tests how the detail drop-down completes typed text against its item captions, what Return and
 * SetItemIndex select, how keys and type-ahead move through the open list and how a click picks an
 * item. The fixture shows the form and focuses the drop-down before each test, counts OnSelect
 * calls in Selects and adds items in the order given, so an item's index is its position in
 * AddItems.
 */
#include "grid/dropdown/VexDetailDropDown.h"

#include "grid/dropdown/TypeAheadProbe.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class DetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Detail = new TTypeAheadProbe<TVexDetailDropDown>(Form);
        Detail->SetParent(Form);
        Detail->SetBounds(20, 20, 200, 21);
        Detail->OnSelect = [this](TObject*) { ++Selects; };
        ShowAndActivate(Form);
        Detail->SetFocus();
        ProcessEvents();
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    void AddItems(std::initializer_list<const char*> captions)
    {
        for (const char* c : captions) Detail->Items()->Add()->SetCaption(c);
    }
    void Open()
    {
        Detail->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(Detail->DroppedDown());
    }
    TForm* Form = nullptr;
    TTypeAheadProbe<TVexDetailDropDown>* Detail = nullptr;
    int Selects = 0;
};

}  // namespace

TEST_F(DetailTest, TypingCompletesToTheFirstCaptionKeepingTheTypedLetters)
{
    AddItems({"Apple", "apricot", "Banana"});
    TypeText(Detail, "ap");
    // The typed ap is kept and the rest of the first caption starting so, ignoring case, is
    // appended: ple from Apple, giving apple; the index follows without firing OnSelect.
    EXPECT_EQ(Detail->Text(), "apple");
    EXPECT_EQ(Detail->SelText(), "ple") << "the completion is selected";
    EXPECT_EQ(Detail->ItemIndex(), 0);
    EXPECT_EQ(Selects, 0);
    EXPECT_TRUE(Detail->Modified());

    Detail->SetText("");
    Detail->SetMatchCase(true);
    TypeText(Detail, "ap");
    // With match case on, ap no longer fits Apple and completes to apricot.
    EXPECT_EQ(Detail->Text(), "apricot");
    EXPECT_EQ(Detail->ItemIndex(), 1);

    Detail->SetText("");
    // After b the text is banana with anana selected; x replaces that selection, and as no caption
    // starts with bx nothing is appended.
    TypeText(Detail, "bx");
    EXPECT_EQ(Detail->Text(), "bx") << "no caption starts so: the text is cut at the caret";
}

TEST_F(DetailTest, ReturnTakesAnExactCaptionAndSelectionByIndexFollowsItsRules)
{
    AddItems({"Apple", "apricot"});
    // The grid's editor hands its keys to KeyDown.
    const auto returnKey = [&] {
        uint16_t key = VK_RETURN;
        Detail->KeyDown(key, 0);
    };
    Detail->SetTextDirect("apricot");
    EXPECT_EQ(Detail->ItemIndex(), 1) << "completed as it was written";
    returnKey();
    EXPECT_EQ(Detail->ItemIndex(), 1);
    EXPECT_EQ(Detail->Text(), "apricot");
    EXPECT_EQ(Selects, 0) << "the completion had selected it already";
    // SetItemIndex fires OnSelect and writes the caption with its own letter case.
    Detail->SetItemIndex(0);
    EXPECT_EQ(Selects, 1);
    EXPECT_EQ(Detail->Text(), "Apple");
    Detail->SetTextDirect("APRICOT");
    returnKey();
    EXPECT_EQ(Detail->Text(), "APRICOT") << "letter case counts for Return: no caption is written";
    EXPECT_EQ(Selects, 1);
    // The index reads 1 here, not the 0 set above, so the upper-case text still found apricot for
    // the index even though Return wrote no caption.
    Detail->SetItemIndex(2);
    EXPECT_EQ(Detail->ItemIndex(), 1) << "past the items: ignored";
    Detail->SetItemIndex(-1);
    EXPECT_EQ(Detail->Text(), "");
    EXPECT_EQ(Selects, 1) << "clearing fires nothing";
    EXPECT_EQ(Detail->Items()->IndexOf("Apple"), 0);
    EXPECT_EQ(Detail->Items()->IndexOf("apple"), -1);
}

TEST_F(DetailTest, OpenListKeysMoveTheSelectionAndEscapeRestores)
{
    AddItems({"One", "Two", "Three", "Four"});
    Detail->SetItemIndex(1);
    Open();
    PressKey(Detail, VK_DOWN);
    PressKey(Detail, VK_DOWN);
    EXPECT_EQ(Detail->ItemIndex(), 3);
    EXPECT_EQ(Detail->Text(), "Four");
    EXPECT_TRUE(Detail->DroppedDown());
    PressKey(Detail, VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(Detail->DroppedDown());
    // Escape brings back index 1 and its caption, held when the list opened.
    EXPECT_EQ(Detail->ItemIndex(), 1);
    EXPECT_EQ(Detail->Text(), "Two");
}

TEST_F(DetailTest, KeysInTheOpenListSearchTheCaptionsUntilTheTimerClears)
{
    AddItems({"One", "Two", "Three", "Four"});
    Open();
    EXPECT_EQ(Detail->HoldTypeAheadTimer(), 500u);
    PressKey(Detail, 'T');
    PressKey(Detail, 'H');
    EXPECT_EQ(Detail->CurrentSearch(), "TH");
    // TH rules out Two, so the search lands on Three at 2, not Two at 1.
    EXPECT_EQ(Detail->ItemIndex(), 2);
    PressKey(Detail, VK_F2);
    EXPECT_EQ(Detail->CurrentSearch(), "TH") << "a function key adds no character";
    Detail->TypeAheadTick();
    EXPECT_EQ(Detail->CurrentSearch(), "");
}

TEST_F(DetailTest, AClickPicksAnItemAndClosesAndThePictureShowsNotes)
{
    AddItems({"Alpha", "Beta"});
    Detail->Items()->Items(0)->SetNotes("first <b>letter</b>");
    Detail->Items()->Items(1)->SetNotes("<i>second</i> letter");
    Detail->SetItemHeight(34);
    Open();
    EXPECT_TRUE(SaveToPng(Detail->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/detail-popup.png"));
    TCustomItemSelector* panel = Detail->ItemSelector()->SelectorPanel();
    const TRect r = panel->GetItemRect(1);
    EXPECT_EQ(r.Height(), 34);
    // (10, 5) lies inside item 1's 34-pixel rectangle, so the click picks Beta.
    Click(panel, r.Left + 10, r.Top + 5);
    ProcessEvents();
    EXPECT_FALSE(Detail->DroppedDown());
    EXPECT_EQ(Detail->Text(), "Beta");
    EXPECT_EQ(Selects, 1);
}
