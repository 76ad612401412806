// The combo box: notifications to the parent and back, keys and the list, the edit part's messages, and a derived
// combo that paints its own face and frame around the native edit part.
#include "UiTestSupport.h"

#include "platform/ui/ListTypeAhead.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

using namespace TestHarness;

namespace {

// A parent that logs the notifications its children send, then reflects them as its base does (or swallows
// them, as a parent that handles WM_COMMAND itself may).
class TNotifyLog : public TCustomControl {
public:
    explicit TNotifyLog(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 300, 200); }
    std::vector<uint16_t> Codes;
    std::vector<HWND> Senders;
    bool Swallow = false;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == WM_COMMAND) {
            const TWMCommand c(m);
            Codes.push_back(c.NotifyCode());
            Senders.push_back(c.Ctl());
            if (Swallow) return;
        }
        TCustomControl::Dispatch(m);
    }
};

// Paints a red frame over the combo's frame and a blue button over its drop button.
class TOwnFaceCombo : public TComboBox {
public:
    using TComboBox::TComboBox;

protected:
    void Dispatch(TMessage& m) override
    {
        // Its own frame in place of the sunken edge; its own button over the classic one.
        if (m.Msg == WM_NCPAINT && m.WParam) {
            auto* dc = reinterpret_cast<TCanvas*>(m.WParam);
            dc->Brush()->SetStyle(bsSolid);
            dc->Brush()->SetColor(clRed);
            dc->FrameRect(TRect(0, 0, Width(), Height()));
            return;
        }
        TComboBox::Dispatch(m);
        if (m.Msg != WM_PAINT || !m.WParam) return;
        auto* dc = reinterpret_cast<TCanvas*>(m.WParam);
        dc->Brush()->SetStyle(bsSolid);
        dc->Brush()->SetColor(clBlue);
        dc->FillRect(ButtonRect());
    }
};

}  // namespace

using ComboBoxTest = UiTest;

TEST_F(ComboBoxTest, NotificationsGoToTheParentAndComeBackToTheCombo)
{
    auto* parent = new TNotifyLog(Form);
    parent->SetParent(Form);
    auto* combo = new TComboBox(Form);
    combo->SetParent(parent);
    for (const char* s : {"alpha", "beta", "gamma"}) combo->Items()->Add(s);
    std::vector<std::string> events;
    combo->OnChange = [&](TObject*) { events.push_back("change " + combo->Text()); };
    combo->OnSelect = [&](TObject*) { events.push_back("select " + combo->Text()); };
    combo->OnDropDown = [&](TObject*) { events.push_back("drop"); };
    combo->OnCloseUp = [&](TObject*) { events.push_back("close"); };
    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();

    PressKey(combo, VK_DOWN);     // selects the first item
    TypeText(combo, "x");         // edits the text
    PressKey(combo, VK_F4);       // opens the list
    PressKey(combo, VK_ESCAPE);   // closes it
    EXPECT_EQ(parent->Codes, (std::vector<uint16_t>{CBN_SELCHANGE, CBN_EDITCHANGE, CBN_DROPDOWN, CBN_CLOSEUP}));
    for (HWND sender : parent->Senders) EXPECT_EQ(sender, combo);
    // The first item's text is selected as it arrives, so the typed x replaces it.
    EXPECT_EQ(events, (std::vector<std::string>{"select alpha", "change x", "drop", "close"}));

    // A parent that keeps the notification to itself: the combo hears nothing.
    parent->Swallow = true;
    events.clear();
    PressKey(combo, VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(events.empty());
    parent->Swallow = false;
    delete Form;  // the handlers log into this test's locals
    Form = nullptr;
}

TEST_F(ComboBoxTest, EditNotifiesItsParentOfChangesAndNotificationsReflect)
{
    auto* parent = new TNotifyLog(Form);
    parent->SetParent(Form);
    auto* edit = new TEdit(Form);
    edit->SetParent(parent);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    ShowAndActivate(Form);
    edit->SetFocus();
    ProcessEvents();
    TypeText(edit, "ab");
    EXPECT_EQ(parent->Codes, (std::vector<uint16_t>{EN_CHANGE, EN_CHANGE}));
    EXPECT_EQ(changes, 2);

    // WM_NOTIFY comes back to the control named in its record, as CN_NOTIFY with the same record.
    struct TNotified : TEdit {
        using TEdit::TEdit;
        const NMHDR* Seen = nullptr;
        void Dispatch(TMessage& m) override
        {
            if (m.Msg == CN_NOTIFY) Seen = reinterpret_cast<const NMHDR*>(m.LParam);
            TEdit::Dispatch(m);
        }
    };
    auto* notified = new TNotified(Form);
    notified->SetParent(parent);
    NMHDR header;
    header.hwndFrom = notified;
    header.code = 42;
    parent->Perform(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    EXPECT_EQ(notified->Seen, &header);
    delete Form;
    Form = nullptr;
}

TEST_F(ComboBoxTest, KeysStepThroughTheItemsAndTheOpenList)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetStyle(csDropDownList);
    for (const char* s : {"Apple", "Banana", "Blueberry", "Cherry", "Date"}) combo->Items()->Add(s);
    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();

    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
        int index;
        bool dropped;
    } steps[] = {
        {"down from nothing", VK_DOWN, 0, 0, false},  {"end", VK_END, 0, 4, false},
        {"down at the last", VK_DOWN, 0, 4, false},   {"home", VK_HOME, 0, 0, false},
        {"letter", 'B', 0, 1, false},                 {"same letter again", 'B', 0, 2, false},
        {"alt+down opens", VK_DOWN, ssAlt, 2, true},  {"down in the open list", VK_DOWN, 0, 3, true},
        {"enter closes", VK_RETURN, 0, 3, false},     {"f4 opens", VK_F4, 0, 3, true},
        {"escape closes", VK_ESCAPE, 0, 3, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        PressKey(combo, s.key, s.shift);
        EXPECT_EQ(combo->ItemIndex(), s.index);
        EXPECT_EQ(combo->DroppedDown(), s.dropped);
    }
    EXPECT_EQ(combo->Text(), "Cherry");

    // Losing the focus closes an open list.
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetTop(100);
    combo->SetDroppedDown(true);
    other->SetFocus();
    ProcessEvents();
    EXPECT_FALSE(combo->DroppedDown());
}

// Letters typed into the list style select as a list does: all typed before a pause selects the first item that
// begins with it, case folded; a letter typed again and again steps through the items that begin with it.
TEST_F(ComboBoxTest, TypedLettersSelectTheFirstItemThatBeginsWithThem)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetStyle(csDropDownList);
    int selects = 0;
    combo->OnSelect = [&](TObject*) { ++selects; };
    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();

    const std::vector<const char*> access{"ReadOnly", "ReadWrite", "WriteOnly"};
    const std::vector<const char*> bitRates{"10K", "20K", "50K", "125K", "250K", "500K", "800K", "1000K"};
    const std::vector<const char*> bauds{"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
    const std::vector<const char*> fruit{"Apple", "Banana", "Blueberry", "Cherry", "Ãpfel"};
    const struct {
        const char* name;
        const std::vector<const char*>& items;
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        {"a prefix", access, "ReadOnly", "ReadW", "ReadWrite"},
        {"a whole item over another", access, "ReadOnly", "ReadWrite", "ReadWrite"},
        {"case folded", access, "WriteOnly", "readw", "ReadWrite"},
        {"nothing begins with it: the last match stays", access, "WriteOnly", "Reax", "ReadOnly"},
        {"digits", bitRates, "500K", "250", "250K"},
        {"a whole number", bauds, "9600", "38400", "38400"},
        {"a letter typed again steps on", fruit, "Apple", "bb", "Blueberry"},
        {"and round the end", fruit, "Apple", "bbb", "Banana"},
        {"a letter beyond ASCII, folded", fruit, "Apple", "Ã¤p", "Ãpfel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        combo->Items()->Clear();
        for (const char* item : c.items) combo->Items()->Add(item);
        combo->SetText(c.before);
        PressKey(combo, VK_HOME);  // another key: the typing starts afresh
        combo->SetText(c.before);
        selects = 0;
        TypeText(combo, c.typed);
        EXPECT_EQ(combo->Text(), c.after);
        EXPECT_LE(selects, static_cast<int>(std::string(c.typed).size())) << "one notice per change at most";
        if (std::string(c.before) != c.after) EXPECT_GE(selects, 1);
    }

    // After the pause the next letter starts afresh: "R" then "W" is two searches.
    const int pause = TListTypeAhead::Pause();
    TListTypeAhead::SetPause(0);
    combo->Items()->Clear();
    for (const char* item : access) combo->Items()->Add(item);
    combo->SetText("ReadOnly");
    TypeText(combo, "rw");
    EXPECT_EQ(combo->Text(), "WriteOnly");
    TListTypeAhead::SetPause(pause);
}

// With AutoComplete (the default) a character typed at the end of an editable combo's text completes it to the
// first item that begins with it, case folded, in the item's spelling: the completed part is selected, so typing
// on replaces it, and ItemIndex follows. The parent hears each change once, with the completed text.
TEST_F(ComboBoxTest, ACharacterTypedAtTheEndCompletesToTheFirstItemThatBeginsWithIt)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    for (const char* s : {"Apple", "Banana", "Blueberry", "Cherry"}) combo->Items()->Add(s);
    std::vector<std::string> changes;
    combo->OnChange = [&](TObject*) { changes.push_back(combo->Text()); };
    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();
    ASSERT_TRUE(combo->AutoComplete());

    const struct {
        const char* name;
        uint16_t key;  // 0: type `typed`
        const char* typed;
        const char* text;
        int selStart, selLength, index;
    } steps[] = {
        {"a first letter, case folded", 0, "b", "Banana", 1, 5, 1},
        {"a letter that goes on with the item", 0, "a", "Banana", 2, 4, 1},
        {"a letter no item goes on with: as typed", 0, "x", "Bax", 3, 0, 1},
        {"backspace completes nothing", VK_BACK, "", "Ba", 2, 0, 1},
        {"nor twice", VK_BACK, "", "B", 1, 0, 1},
        {"a letter that leads to another item", 0, "l", "Blueberry", 2, 7, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        changes.clear();
        if (s.key) PressKey(combo, s.key);
        else TypeText(combo, s.typed);
        EXPECT_EQ(combo->Text(), s.text);
        EXPECT_EQ(combo->SelStart(), s.selStart);
        EXPECT_EQ(combo->SelLength(), s.selLength);
        EXPECT_EQ(combo->ItemIndex(), s.index);
        if (!s.key) EXPECT_EQ(changes, std::vector<std::string>{s.text});
    }

    // Typed inside the text, a character completes nothing.
    combo->SetText("ry");
    combo->SetSelStart(0);
    TypeText(combo, "c");
    EXPECT_EQ(combo->Text(), "cry");

    // Without AutoComplete the editable combo takes the letters as typed and the list style selects nothing by them.
    combo->SetAutoComplete(false);
    combo->SetText("");
    TypeText(combo, "b");
    EXPECT_EQ(combo->Text(), "b");
    EXPECT_EQ(combo->SelLength(), 0);
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(0);
    TypeText(combo, "c");
    EXPECT_EQ(combo->ItemIndex(), 0);
    delete Form;  // the handler logs into this test's locals
    Form = nullptr;
}

TEST_F(ComboBoxTest, EditPartMessagesAndHeights)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetText("abcdef");
    ShowAndActivate(Form);
    ASSERT_EQ(combo->EditHandle(), combo);

    combo->Perform(CB_SETEDITSEL, 0, MakeLParam(1, 3));
    EXPECT_EQ(combo->SelStart(), 1);
    EXPECT_EQ(combo->SelLength(), 2);
    EXPECT_EQ(combo->Perform(CB_GETEDITSEL), MakeLParam(1, 3));
    combo->Perform(CB_SETEDITSEL, 0, MakeLParam(2, -1));  // -1: to the end
    EXPECT_EQ(combo->SelLength(), 4);

    // The edit part's character positions, in the combo's client coordinates.
    const LRESULT pos = combo->Perform(EM_POSFROMCHAR, 3);
    EXPECT_GT(GetXLParam(pos), combo->EditRect().Left);
    EXPECT_EQ(combo->Perform(EM_CHARFROMPOS, 0, MakeLParam(GetXLParam(pos) + 1, GetYLParam(pos) + 2)) & 0xFFFF, 3);

    // The edit part's height sets the window's; the items' height is its own.
    combo->Perform(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
    EXPECT_EQ(combo->Height(), 26);
    EXPECT_EQ(combo->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 20);
    combo->Perform(CB_SETITEMHEIGHT, 0, 18);
    EXPECT_EQ(combo->ItemHeight(), 18);
    EXPECT_EQ(combo->Height(), 26);
    combo->SetBounds(10, 10, 120, 200);  // a combo is as tall as its edit part
    EXPECT_EQ(combo->Height(), 26);
    EXPECT_EQ(combo->Perform(CB_SETITEMHEIGHT, 0, 0), CB_ERR);
}

TEST_F(ComboBoxTest, ADerivedComboPaintsItsOwnFaceAroundTheNativeEditPart)
{
    Form->SetColor(clBtnFace);
    auto* combo = new TOwnFaceCombo(Form);
    combo->SetParent(Form);
    combo->SetBounds(20, 20, 160, 21);
    for (const char* s : {"first", "second", "third"}) combo->Items()->Add(s);
    auto* list = new TComboBox(Form);
    list->SetParent(Form);
    list->SetStyle(csDropDownList);
    list->SetBounds(20, 60, 160, 21);
    for (const char* s : {"one", "two", "three", "four"}) list->Items()->Add(s);
    list->SetItemIndex(1);
    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();
    TypeText(combo, "typed");
    EXPECT_EQ(combo->Text(), "typed");

    EXPECT_EQ(PixelAt(combo, 0, 0), clRed);
    EXPECT_EQ(PixelAt(combo, combo->Width() - 1, combo->Height() / 2), clRed);
    const TRect button = combo->ButtonRect();
    EXPECT_EQ(PixelAt(combo, (button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2), clBlue);
    EXPECT_EQ(PixelAt(combo, combo->EditRect().Right - 2, combo->Height() / 2), ColorToRGB(clWindow));
    EXPECT_TRUE(SaveToPng(Form, OutputPath("combo_own_face.png")));

    list->SetDroppedDown(true);
    EXPECT_TRUE(SaveToPngWithPopups(Form, OutputPath("combo_list_dropped.png")));
    list->SetDroppedDown(false);
}

TEST_F(ComboBoxTest, AnOpenListShowsItsItemsUpToTheDropDownCountWithNoRowCut)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetStyle(csDropDownList);
    ShowAndActivate(Form);
    const int h = combo->ItemHeight();
    const struct {
        int items, shown;
    } cases[] = {{3, 3}, {8, 8}, {12, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        combo->Items()->Clear();
        for (int i = 0; i < c.items; ++i) combo->Items()->Add("Rate " + std::to_string(i));
        combo->SetDroppedDown(true);
        EXPECT_EQ(DroppedListWindowRect(combo).Height(), c.shown * h + 2) << "no taller than its rows and frame";
        const TRect client = DroppedListClientRect(combo);
        EXPECT_EQ(client.Height(), c.shown * h);
        const TRect last = DroppedItemRect(combo, c.shown - 1);
        EXPECT_EQ(last.Bottom, client.Bottom) << "the last row shown is whole";
        EXPECT_EQ(DroppedItemRect(combo, 0).Top, client.Top);
        combo->SetDroppedDown(false);
    }
}
