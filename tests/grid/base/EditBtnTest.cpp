// The edit with a button: F4 and the button's click, a locked editor, the unit edit's text-and-unit split and its
// menu of units, and the button's looks.
#include "grid/base/EditBtn.h"

#include "platform/ui/Menus.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class EditBtnTest : public UiTest {
protected:
    // Each test starts with the edit on a shown, active form, holding the focus, and with each
    // button event recorded by sender in Clicks.
    void SetUp() override
    {
        UiTest::SetUp();
        Edit = new TZodEditBtn(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 140, 24);
        // Records the sender, so tests can tell whether the edit or its button part raised the
        // event.
        Edit->OnClickBtn = [this](TObject* sender) { Clicks.push_back(sender); };
        ShowAndActivate(Form);
        Edit->SetFocus();
        ProcessEvents();
    }
    // The middle of the speed button, in the button part's coordinates.
    TPoint ButtonMiddle() const { return TPoint(Edit->Button()->Width() / 2, Edit->Button()->Height() / 2); }
    TZodEditBtn* Edit = nullptr;
    std::vector<TObject*> Clicks;
};

TEST_F(EditBtnTest, F4AloneRaisesTheButtonEventWithTheEdit)
{
    // F4 with Ctrl or Alt must not raise the event; plain F4 raises it once, with the edit itself
    // as sender.
    PressKey(Edit, VK_F4, ssCtrl);
    EXPECT_TRUE(Clicks.empty()) << "ctrl";
    PressKey(Edit, VK_F4, ssAlt);
    EXPECT_TRUE(Clicks.empty()) << "alt";
    PressKey(Edit, VK_F4);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], Edit);
}

TEST_F(EditBtnTest, ButtonClicksOnlyWhenReleasedOverIt)
{
    TZodEditButton* part = Edit->Button();
    const TPoint mid = ButtonMiddle();
    // A click on the button part reports the part, not the edit, as sender.
    MouseDown(part, mbLeft, mid.X, mid.Y);
    MouseUp(part, mbLeft, mid.X, mid.Y);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], part);
    // Pressed, then released beside it: taken back.
    MouseDown(part, mbLeft, mid.X, mid.Y);
    MouseMove(part, mid.X + 40, mid.Y + 30, ssLeft);
    MouseUp(part, mbLeft, mid.X + 40, mid.Y + 30);
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(FocusedControl(), Edit);  // the edit keeps the focus
}

TEST_F(EditBtnTest, LockedEditorRefusesTypingButKeepsItsButton)
{
    Edit->SetText("");
    // With the editor disabled, typing and a cut of the selected text leave the text as it was,
    // yet a click on the button still counts.
    Edit->SetEditorEnabled(false);
    TypeText(Edit, "abc");
    EXPECT_EQ(Edit->Text(), "");
    Edit->SetText("keep");
    Edit->SelectAll();
    Edit->Perform(WM_CUT);
    EXPECT_EQ(Edit->Text(), "keep");
    Click(Edit->Button(), ButtonMiddle().X, ButtonMiddle().Y);
    EXPECT_EQ(Clicks.size(), 1u);
    // Enabling the editor again restores typing.
    Edit->SetEditorEnabled(true);
    Edit->SetText("");
    TypeText(Edit, "abc");
    EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(EditBtnTest, ColouredButtonTurnsFlatForGood)
{
    TVexSpeedButton* button = Edit->Button()->Button();
    EXPECT_FALSE(button->Flat());
    // Colouring the button switches its speed button to flat, and the pixel three above the middle
    // shows the fill colour. Setting clNone afterwards leaves it flat.
    Edit->Button()->SetButtonColor(0x0000C0FF);
    ProcessEvents();
    const TPoint mid = Edit->Button()->ClientToParent(ButtonMiddle(), Form);
    EXPECT_EQ(PixelAt(Form, mid.X, mid.Y - 3), TColor(0x0000C0FF));
    EXPECT_TRUE(button->Flat());
    Edit->Button()->SetButtonColor(clNone);
    ProcessEvents();
    EXPECT_TRUE(button->Flat());
}

class UnitEditTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Edit = new TZodUnitEditBtn(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(20, 20, 140, 24);
        // Units are offered in the order added, mm before m, and each change of unit is recorded
        // in Changes.
        Edit->Units()->Add("mm");
        Edit->Units()->Add("m");
        Edit->OnUnitChanged = [this](TObject*, const std::string& unit) { Changes.push_back(unit); };
        ShowAndActivate(Form);
        ProcessEvents();
    }
    TZodUnitEditBtn* Edit = nullptr;
    std::vector<std::string> Changes;
};

TEST_F(UnitEditTest, TextAndUnitSplitsOffTheUnitThatEndsTheText)
{
    const struct {
        const char* name;
        const char* value;
        const char* text;
        const char* unit;
    } cases[] = {
        {"first unit", "12mm", "12", "mm"},
        {"a unit ending in another", "12m", "12", "m"},
        {"no unit: nothing changes", "12kg", "12", "m"},
        {"a unit also earlier in the text", "m5m", "12", "m"},
    };
    // The cases share one edit and run in order. The last two expect the text and unit left from
    // the second case, 12 and m.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Edit->SetTextAndUnit(c.value);
        EXPECT_EQ(Edit->Text(), c.text);
        EXPECT_EQ(Edit->UnitID(), c.unit);
        // TextAndUnit joins text and unit back together with no separator.
        EXPECT_EQ(Edit->TextAndUnit(), std::string(c.text) + c.unit);
    }
    // The empty unit is added after the loop, so it cannot affect the cases.
    Edit->Units()->Add("");
    Edit->SetTextAndUnit("7");  // an empty unit never matches
    EXPECT_EQ(Edit->Text(), "12");
}

TEST_F(UnitEditTest, MenuOfUnitsReportsOnlyAChange)
{
    Edit->SetUnitID("mm");
    std::vector<std::string> offered;
    TDialogScript script;
    // Queues an answer for the next popup. It records the captions offered and clicks the item at
    // index, or none when index is negative.
    auto choose = [&](int index) {
        script.AnswerWith([&offered, index](const TDialogRequest& request) {
            auto* menu = static_cast<TPopupMenu*>(request.Component);
            offered.clear();
            for (int i = 0; i < menu->Items()->Count(); ++i) offered.push_back(menu->Items()->Items(i)->Caption());
            if (index >= 0) menu->Items()->Items(index)->Click();
            return TDialogAnswer{};
        });
    };
    // Picking the unit already set changes nothing and reports nothing.
    choose(0);  // the same unit again
    Edit->ClickButton(Edit->Button());
    EXPECT_EQ(offered, (std::vector<std::string>{"mm", "m"}));
    EXPECT_TRUE(Changes.empty());
    choose(1);
    Edit->ClickButton(Edit->Button());
    EXPECT_EQ(Edit->UnitID(), "m");
    EXPECT_EQ(Changes, (std::vector<std::string>{"m"}));
    // An edit notification carries no menu choice.
    Edit->Perform(WM_COMMAND, MakeWParam(1, 0x300), 0);
    EXPECT_EQ(Edit->UnitID(), "m");
    // With no units the menu offers no items.
    Edit->Units()->Clear();
    choose(-1);
    Edit->ClickButton(Edit->Button());
    EXPECT_TRUE(offered.empty());
}

TEST_F(UnitEditTest, PictureOfTheEdits)
{
    Edit->SetTextAndUnit("12mm");
    auto* plain = new TZodEditBtn(Form);
    plain->SetParent(Form);
    plain->SetBounds(20, 70, 140, 24);
    plain->SetText("C:/data/file.txt");
    plain->SetButtonCaption("...");
    auto* coloured = new TZodEditBtn(Form);
    coloured->SetParent(Form);
    coloured->SetBounds(20, 120, 140, 24);
    coloured->Button()->SetButtonColor(0x00F0D0B0);
    coloured->SetButtonCaption("...");
    ProcessEvents();
    EXPECT_TRUE(SaveToPng(Form, OutputPath("EditBtn.png")));
    // The unit shows beside the native text, where nothing else draws.
    int dark = 0;
    const TRect unit = Edit->UnitRect();
    for (int y = unit.Top + 5; y < unit.Top + 11; y += 2)
        for (int x = unit.Left; x < unit.Right; ++x) dark += (PixelAt(Edit, x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 3);
}

}  // namespace
