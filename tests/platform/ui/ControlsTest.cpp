// The control tree: messages by number, ownership, alignment, inherited look, focus, keys, mouse and painting.
#include "UiTestSupport.h"

#include "platform/graphics/GdiConst.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

using namespace TestHarness;

namespace {

// Records what reaches it, in order; handles a few messages by number as the program's own controls do.
class TProbe : public TCustomControl {
public:
    // The log pointer may be null, and then nothing is logged. The probe starts at 60x40 and takes
    // part in the tab order, so the focus tests can reach it.
    explicit TProbe(TComponent* owner, std::vector<std::string>* log = nullptr) : TCustomControl(owner), Log(log)
    {
        SetBounds(0, 0, 60, 40);
        SetTabStop(true);
    }
    std::string ClassName() const override { return "TProbe"; }
    // Not owned: it points at a vector that belongs to the test.
    std::vector<std::string>* Log;
    TColor Fill = clRed;
    int Enters = 0, Leaves = 0, FocusChanges = 0;
    // When set, the reflected CN_KEYDOWN is answered here and never reaches the control's own key
    // handling.
    bool TakeCnKeys = false;
    TSize LastSize;

protected:
    // Some messages are handled before the base class: hover and focus counters, a fixed answer
    // for WM_USER + 1, and the size carried by WM_SIZE. The cases that return skip the base
    // dispatch entirely.
    void Dispatch(TMessage& m) override
    {
        switch (m.Msg) {
        case CM_MOUSEENTER: ++Enters; break;
        case CM_MOUSELEAVE: ++Leaves; break;
        case CM_FOCUSCHANGED: ++FocusChanges; break;
        case CN_KEYDOWN:
            if (Log) Log->push_back("CN_KEYDOWN " + Name());
            if (TakeCnKeys) {
                m.Result = 1;
                return;
            }
            break;
        // Returning without the base class lets the answer 42 reach Perform and SendMessage
        // unchanged.
        case WM_USER + 1: m.Result = 42; return;
        // WM_SIZE carries the width in the low half of LParam and the height in the high half.
        case WM_SIZE: LastSize = TSize(GetXLParam(m.LParam), GetYLParam(m.LParam)); break;
        default: break;
        }
        TCustomControl::Dispatch(m);
    }
    // This is the last step of the key path, so an entry here shows that nothing earlier swallowed
    // the key.
    void KeyDown(uint16_t& key, TShiftState shift) override
    {
        if (Log) Log->push_back("KeyDown " + Name());
        TCustomControl::KeyDown(key, shift);
    }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

class TGraphicProbe : public TGraphicControl {
public:
    explicit TGraphicProbe(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 30, 20); }
    int Enters = 0, Leaves = 0;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == CM_MOUSEENTER) ++Enters;
        if (m.Msg == CM_MOUSELEAVE) ++Leaves;
        TGraphicControl::Dispatch(m);
    }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

// Paints nothing itself: it shows its parent through, the way a transparent check box does.
class TSeeThrough : public TCustomControl {
public:
    // The transparent extended style is part of what the painting test checks for a see-through
    // control.
    explicit TSeeThrough(TComponent* owner) : TCustomControl(owner) { SetWindowExStyle(WS_EX_TRANSPARENT); }

protected:
    // Shifts the viewport origin back by the control's own position, so the parent's erase and
    // paint land in the parent's coordinates. For a control at (40,10), the parent's pixel (40,10)
    // appears at the control's (0,0). The clip keeps the parent within its own client, and
    // SaveDC/RestoreDC undo both changes.
    void Paint() override
    {
        TCanvas* c = Canvas();
        const int saved = c->SaveDC();
        const TPoint org = c->ViewportOrg();
        c->SetViewportOrg(org.X - Left(), org.Y - Top());
        c->IntersectClipRect(0, 0, Parent()->ClientWidth(), Parent()->ClientHeight());
        // The canvas travels in WParam as the surface the parent draws on.
        Parent()->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(c));
        Parent()->Perform(WM_PAINT, reinterpret_cast<WPARAM>(c));
        c->RestoreDC(saved);
    }
};

class TStripes : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override
    {
        // Left half green, right half yellow, in the control's own coordinates.
        Canvas()->Brush()->SetColor(clLime);
        Canvas()->FillRect(TRect(0, 0, Width() / 2, Height()));
        Canvas()->Brush()->SetColor(clYellow);
        Canvas()->FillRect(TRect(Width() / 2, 0, Width(), Height()));
    }
};

}  // namespace

using ControlsTest = UiTest;

TEST_F(ControlsTest, MessagesReachHandlersByNumberAndWindowProcCanSubclass)
{
    auto* p = new TProbe(Form);
    p->SetParent(Form);
    EXPECT_EQ(p->Perform(WM_USER + 1), 42);
    EXPECT_EQ(p->Perform(WM_USER + 2), 0);  // nobody handles it: the default answer

    // Replacing WindowProc sees every message first and may pass it on.
    int seen = 0;
    // Replacing WindowProc puts the lambda first; passing on to WndProc keeps the probe's Dispatch
    // answering.
    p->WindowProc = [p, &seen](TMessage& m) {
        if (m.Msg == WM_USER + 1) ++seen;
        p->WndProc(m);
    };
    EXPECT_EQ(SendMessage(p, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(seen, 1);
}

TEST_F(ControlsTest, FreeingAWindowFreesTheControlsOnItWhoeverOwnsThem)
{
    // A stack owner unrelated to the form owns the edit and the label, while the panel is only
    // their parent.
    TComponent owner(nullptr);
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    auto* edit = new TEdit(&owner);  // owned elsewhere, placed on the panel
    edit->SetParent(panel);
    auto* label = new TLabel(&owner);
    label->SetParent(panel);
    Form->HandleNeeded();
    ASSERT_EQ(owner.ComponentCount(), 2);
    // Deleting the panel destroys its children even though another component owns them, and takes
    // them off that owner's list.
    delete panel;
    EXPECT_EQ(owner.ComponentCount(), 0);
    // The panel was the form's only control, so nothing is left on it.
    EXPECT_EQ(Form->ControlCount(), 0);
}

TEST_F(ControlsTest, AlignedControlsShareTheClientAreaAndFollowResizes)
{
    Form->SetClientSize(300, 200);
    auto* top = new TPanel(Form);
    top->SetParent(Form);
    top->SetHeight(30);
    top->SetAlign(alTop);
    auto* bottom = new TPanel(Form);
    bottom->SetParent(Form);
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    auto* left = new TPanel(Form);
    left->SetParent(Form);
    left->SetWidth(50);
    left->SetAlign(alLeft);
    auto* client = new TPanel(Form);
    client->SetParent(Form);
    client->SetAlign(alClient);
    auto* anchored = new TButton(Form);
    anchored->SetParent(client);
    // The button is placed in the client panel's coordinates. When that panel grows by 100x60, the
    // anchored button moves by the same amount, from (170,120) to (270,180).
    anchored->SetBounds(170, 120, 60, 25);
    anchored->SetAnchors(akRight | akBottom);

    // Top and bottom take the full width first, left fills the height between them (30 to 180),
    // and the client panel takes the remaining 250x150.
    EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 300, 30));
    EXPECT_EQ(bottom->BoundsRect(), TRect(0, 180, 300, 200));
    EXPECT_EQ(left->BoundsRect(), TRect(0, 30, 50, 180));
    EXPECT_EQ(client->BoundsRect(), TRect(50, 30, 300, 180));

    // The client area grows by 100x60, so the bottom panel moves down 60 and the client panel
    // grows by both amounts.
    Form->SetClientSize(400, 260);
    EXPECT_EQ(bottom->BoundsRect(), TRect(0, 240, 400, 260));
    EXPECT_EQ(client->BoundsRect(), TRect(50, 30, 400, 240));
    // Anchored to the right and bottom: keeps its distance to both.
    EXPECT_EQ(anchored->BoundsRect(), TRect(270, 180, 330, 205));

    // Hiding the bottom panel hands its 20 rows to the client panel, which now reaches 260.
    bottom->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), TRect(50, 30, 400, 260));
}

TEST_F(ControlsTest, ParentColorAndFontReachChildrenUntilTheySetTheirOwn)
{
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    auto* inherits = new TProbe(Form);
    inherits->SetParent(panel);
    auto* own = new TProbe(Form);
    own->SetParent(panel);
    // Setting its own colour and font size turns off ParentColor and ParentFont for this probe
    // only.
    own->SetColor(clYellow);
    own->Font()->SetSize(14);

    panel->SetColor(clNavy);
    panel->Font()->SetName("Verdana");
    EXPECT_EQ(inherits->Color(), clNavy);
    EXPECT_TRUE(inherits->ParentColor());
    EXPECT_EQ(inherits->Font()->Name(), "Verdana");
    EXPECT_TRUE(inherits->ParentFont());
    EXPECT_EQ(own->Color(), clYellow);
    EXPECT_FALSE(own->ParentColor());
    EXPECT_EQ(own->Font()->Size(), 14);
    EXPECT_NE(own->Font()->Name(), "Verdana");

    // Moving to another parent takes that parent's look.
    inherits->SetParent(Form);
    // The Parent flags stay on, so the new parent's colour replaces the panel's navy.
    EXPECT_EQ(inherits->Color(), Form->Color());
}

TEST_F(ControlsTest, AcceleratorsMatchTheLetterAfterASingleAmpersand)
{
    // The letter compares without case. A double ampersand is a literal '&' and no accelerator,
    // and a trailing '&' marks nothing.
    const struct {
        const char* caption;
        char32_t key;
        bool expected;
    } cases[] = {{"&Open", U'o', true},  {"&Open", U'O', true},  {"Op&en", U'e', true}, {"Open", U'o', false},
                 {"&&Open", U'o', false}, {"A && &B", U'b', true}, {"Trailing&", U'&', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(IsAccel(c.key, c.caption), c.expected);
    }
    // Removing hotkeys drops the single ampersand and turns the double one into a literal '&'.
    EXPECT_EQ(StripHotkey("A && &B"), "A & B");
}

TEST_F(ControlsTest, TabMovesTheFocusInTabOrderSkippingWhatCannotTakeIt)
{
    auto* a = new TEdit(Form);
    a->SetParent(Form);
    a->SetName("A");
    auto* hidden = new TEdit(Form);
    hidden->SetParent(Form);
    // The hidden edit and the disabled button cannot take the focus, so Tab must skip both.
    hidden->SetVisible(false);
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    panel->SetTop(60);
    auto* b = new TEdit(Form);
    b->SetParent(panel);
    b->SetName("B");
    auto* disabled = new TButton(Form);
    disabled->SetParent(Form);
    disabled->SetEnabled(false);
    auto* c = new TButton(Form);
    c->SetParent(Form);
    c->SetName("C");
    c->SetTop(120);
    ShowAndActivate(Form);

    ASSERT_EQ(FocusedControl(), a);  // the first in tab order takes the focus when the form shows
    std::vector<std::string> order;
    // Three tabs from A go to B on the panel, then to C, then wrap back to A.
    for (int i = 0; i < 3; ++i) {
        PressKeyFocused(VK_TAB);
        order.push_back(FocusedControl() ? FocusedControl()->Name() : "none");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
    // Shift+Tab from A goes backwards to C, and the form and Screen both record it as active.
    PressKeyFocused(VK_TAB, ssShift);
    EXPECT_EQ(FocusedControl(), c);
    EXPECT_EQ(Form->ActiveControl(), c);
    EXPECT_EQ(Screen->ActiveControl(), c);
}

TEST_F(ControlsTest, AParentlessPopupCanTakeTheFocusWhileVisibleAndEnabled)
{
    auto* popup = new TProbe(Form);  // owned, but placed on no form: a drop-down list's window
    popup->SetBounds(10, 10, 80, 60);
    // The handle is made without any parent, so CanFocus depends only on Enabled and Visible.
    popup->HandleNeeded();
    EXPECT_TRUE(popup->CanFocus());
    popup->SetEnabled(false);
    EXPECT_FALSE(popup->CanFocus());
    popup->SetEnabled(true);
    popup->SetVisible(false);
    EXPECT_FALSE(popup->CanFocus());
}

TEST_F(ControlsTest, EnterAndExitFollowTheFocusAndEveryControlHearsOfTheChange)
{
    std::vector<std::string> log;
    auto* a = new TProbe(Form);
    a->SetParent(Form);
    auto* b = new TProbe(Form);
    b->SetParent(Form);
    b->SetLeft(100);
    a->OnEnter = [&](TObject*) { log.push_back("enter a"); };
    a->OnExit = [&](TObject*) { log.push_back("exit a"); };
    b->OnEnter = [&](TObject*) { log.push_back("enter b"); };
    ShowAndActivate(Form);
    ASSERT_TRUE(a->Focused());
    // The count is taken first, so the check covers just the notice caused by this one focus
    // change.
    const int heardBefore = b->FocusChanges;
    b->SetFocus();
    ProcessEvents();
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
    // "enter a" comes from the form showing; after that the exit from a precedes the enter into b.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    EXPECT_EQ(b->FocusChanges, heardBefore + 1);
}

// Logs the focus messages it gets, with the control each names as the other side.
class TFocusProbe : public TCustomControl {
public:
    // Log is a reference into the test's vector, so each probe must be destroyed before that
    // vector is; the tests delete the form at their end for this reason.
    TFocusProbe(TComponent* owner, std::vector<std::string>& log, const std::string& name)
        : TCustomControl(owner), Log(log)
    {
        SetName(name);
        SetBounds(0, 0, 40, 30);
        SetTabStop(true);
        OnEnter = [this](TObject*) { Log.push_back("enter " + Name()); };
        OnExit = [this](TObject*) { Log.push_back("exit " + Name()); };
    }
    std::vector<std::string>& Log;
    bool LogWindowFocus = false;

protected:
    void Dispatch(TMessage& m) override
    {
        if (LogWindowFocus && (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS)) {
            // WParam names the control on the other side of the change, or is null when there is
            // none.
            auto* other = reinterpret_cast<TWinControl*>(m.WParam);
            Log.push_back((m.Msg == WM_SETFOCUS ? "set " : "kill ") + Name() + " from/to " +
                          (other ? other->Name() : std::string("none")));
        }
        TCustomControl::Dispatch(m);
    }
};

TEST_F(ControlsTest, EnterAndExitRunAlongTheChainUpToTheCommonAncestor)
{
    // Form: left box with a single control; a grid holding its editor; right box with a single control.
    std::vector<std::string> log;
    // Children of the form are 120 wide and children of a box 40 wide; all are 100 high and start
    // at the given left.
    auto make = [&](TWinControl* parent, const std::string& name, int left) {
        auto* c = new TFocusProbe(Form, log, name);
        c->SetParent(parent);
        c->SetBounds(left, 10, parent == Form ? 120 : 40, 100);
        return c;
    };
    auto* leftBox = make(Form, "leftBox", 0);
    auto* single = make(leftBox, "single", 5);
    auto* grid = make(Form, "grid", 130);
    auto* editor = make(grid, "editor", 5);
    auto* rightBox = make(Form, "rightBox", 260);
    auto* other = make(rightBox, "other", 5);
    ShowAndActivate(Form);
    single->SetFocus();
    ProcessEvents();

    // Exits run up from the old control and enters run down to the new one, both stopping below
    // their nearest common ancestor. Moving between the grid and its own editor only exits or
    // enters the editor.
    const struct {
        const char* name;
        TWinControl* target;
        std::vector<std::string> expected;
    } steps[] = {
        {"into the grid's editor", editor, {"exit single", "exit leftBox", "enter grid", "enter editor"}},
        {"editor to its grid", grid, {"exit editor"}},
        {"grid to its editor", editor, {"enter editor"}},
        {"editor to another box", other, {"exit editor", "exit grid", "enter rightBox", "enter other"}},
        {"child to its own box", rightBox, {"exit other"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        log.clear();
        step.target->SetFocus();
        ProcessEvents();
        EXPECT_TRUE(step.target->Focused());
        EXPECT_EQ(log, step.expected);
    }
    delete Form;  // the probes log into this test's locals
    Form = nullptr;
}

TEST_F(ControlsTest, FocusMessagesNameTheOtherControlAndFollowTheWindowsActivation)
{
    std::vector<std::string> log;
    auto* a = new TFocusProbe(Form, log, "a");
    a->SetParent(Form);
    auto* b = new TFocusProbe(Form, log, "b");
    b->SetParent(Form);
    b->SetLeft(100);
    // Window focus logging is turned on only here, so the earlier chain test sees just enter and
    // exit.
    a->LogWindowFocus = b->LogWindowFocus = true;
    ShowAndActivate(Form);
    ASSERT_TRUE(a->Focused());

    log.clear();
    b->SetFocus();
    ProcessEvents();
    // The window focus messages come first, each naming the other side (kill on the old, set on
    // the new); exit and enter follow.
    EXPECT_EQ(log, (std::vector<std::string>{"kill a from/to b", "set b from/to a", "exit a", "enter b"}));

    // Another window takes the activation: the control loses the window focus, but stays the form's focused
    // control (no exit), and gets the focus back (no enter) when the form is active again.
    auto* second = new TForm(nullptr);
    second->SetBounds(150, 150, 200, 100);
    log.clear();
    ShowAndActivate(second);
    EXPECT_EQ(log, (std::vector<std::string>{"kill b from/to none"}));
    log.clear();
    ShowAndActivate(Form);
    EXPECT_EQ(log, (std::vector<std::string>{"set b from/to none"}));
    EXPECT_EQ(Form->ActiveControl(), b);
    delete second;
    delete Form;  // the probes log into this test's locals
    Form = nullptr;
}

TEST_F(ControlsTest, AClickOnAnEditGivesItTheFocus)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 100, 21);
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 50, 75, 25);
    int entered = 0;
    edit->OnEnter = [&](TObject*) { ++entered; };
    ShowAndActivate(Form);
    button->SetFocus();
    ProcessEvents();
    ASSERT_FALSE(edit->Focused());
    entered = 0;

    Click(edit, 20, 10);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(Form->ActiveControl(), edit);
    EXPECT_EQ(entered, 1);
}

TEST_F(ControlsTest, KeysGoToTheControlFirstThenThePreviewingFormThenTheControlsKeyDown)
{
    std::vector<std::string> log;
    auto* p = new TProbe(Form, &log);
    p->SetName("P");
    p->SetParent(Form);
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
        log.push_back("form");
        if (key == VK_F2) key = 0;  // the form takes F2
    };
    uint16_t seenKey = 0;
    TShiftState seenShift = 0;
    p->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState shift) {
        seenKey = key;
        seenShift = shift;
    };
    ShowAndActivate(Form);

    // With key preview on, the order is the reflected CN_KEYDOWN at the control, then the form's
    // handler, then the control's KeyDown, whose OnKeyDown sees 'A' with Ctrl.
    PressKey(p, 'A', ssCtrl);
    EXPECT_EQ(log, (std::vector<std::string>{"CN_KEYDOWN P", "form", "KeyDown P"}));
    EXPECT_EQ(seenKey, 'A');
    EXPECT_EQ(seenShift, static_cast<TShiftState>(ssCtrl));

    log.clear();
    seenKey = 0;
    // The form sets F2 to 0, so the control's KeyDown step never runs and seenKey keeps its reset
    // 0.
    PressKey(p, VK_F2);
    EXPECT_EQ(log, (std::vector<std::string>{"CN_KEYDOWN P", "form"}));
    EXPECT_EQ(seenKey, 0);

    // A control that takes the reflected key keeps it from everyone else.
    log.clear();
    // Answering CN_KEYDOWN stops the key before the form's preview sees it.
    p->TakeCnKeys = true;
    PressKey(p, 'B');
    EXPECT_EQ(log, (std::vector<std::string>{"CN_KEYDOWN P"}));
}

TEST_F(ControlsTest, EnterAndEscapeGoToTheDefaultAndCancelButtons)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    auto* ok = new TButton(Form);
    ok->SetParent(Form);
    ok->SetDefault(true);
    ok->SetTop(40);
    auto* cancel = new TButton(Form);
    cancel->SetParent(Form);
    cancel->SetCancel(true);
    cancel->SetTop(80);
    auto* other = new TButton(Form);
    other->SetParent(Form);
    other->SetTop(120);
    std::vector<std::string> clicks;
    ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
    cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
    other->OnClick = [&](TObject*) { clicks.push_back("other"); };
    ShowAndActivate(Form);
    ASSERT_TRUE(edit->Focused());

    // With the edit focused, Enter clicks the default button and Escape the cancel button.
    PressKey(edit, VK_RETURN);
    PressKey(edit, VK_ESCAPE);
    PressKey(edit, VK_ESCAPE, ssShift);  // a shifted Escape is no dialog key
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));

    // Enter on another button is that button's.
    clicks.clear();
    other->SetFocus();
    ProcessEvents();
    // The focused button takes Enter itself, instead of the default button taking it.
    PressKeyFocused(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"other"}));

    // Escape is the Cancel button's wherever the focus is in its form, and only its: a focused button that is no
    // Cancel button does not take it, and a Cancel button takes it once.
    for (TButton* focus : {other, ok, cancel}) {
        SCOPED_TRACE(focus == other ? "other" : focus == ok ? "ok" : "cancel");
        clicks.clear();
        focus->SetFocus();
        ProcessEvents();
        // Each pass expects exactly one cancel click, so Escape on the focused Cancel button is
        // not handled twice.
        PressKeyFocused(VK_ESCAPE);
        EXPECT_EQ(clicks, (std::vector<std::string>{"cancel"}));
    }

    // Nor does it reach a Cancel button of another window.
    auto* second = new TForm(Form);
    second->SetBounds(300, 300, 200, 100);
    auto* field = new TEdit(second);
    field->SetParent(second);
    ShowAndActivate(second);
    field->SetFocus();
    ProcessEvents();
    clicks.clear();
    PressKeyFocused(VK_ESCAPE);
    EXPECT_TRUE(clicks.empty());
    delete second;
}

TEST_F(ControlsTest, AcceleratorLettersClickButtonsUnlessTheFocusTakesCharacters)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetCaption("&Go");
    button->SetTop(40);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    ShowAndActivate(Form);

    PressKey(edit, 'G');  // typed into the edit
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit->Text(), "g");
    PressKey(edit, 'G', ssAlt);  // Alt+G from anywhere, and it types nothing
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->Text(), "g");
    // Alt+Q matches no caption: nothing is clicked, and the edit's text stays the same.
    PressKey(edit, 'Q', ssAlt);
    EXPECT_EQ(edit->Text(), "g");
    button->SetFocus();
    ProcessEvents();
    PressKey(button, 'G');  // a button takes no characters: the letter is an accelerator
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, MouseClicksReachOnClickOnlyWhenReleasedInside)
{
    auto* p = new TProbe(Form);
    p->SetParent(Form);
    p->SetBounds(10, 10, 60, 40);
    int clicks = 0, dblClicks = 0;
    std::vector<TPoint> ups;
    p->OnClick = [&](TObject*) { ++clicks; };
    p->OnDblClick = [&](TObject*) { ++dblClicks; };
    p->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) { ups.push_back(TPoint(x, y)); };
    ShowAndActivate(Form);

    Click(p, 5, 5);
    EXPECT_EQ(clicks, 1);
    // Pressed inside, released outside: the control still gets the release (it holds the mouse), no click.
    MouseDown(p, mbLeft, 5, 5);
    // Pressing captures the mouse, which is why the release outside still reaches the probe, at
    // (100,70) in its own coordinates.
    EXPECT_TRUE(p->MouseCapture());
    MouseUp(p, mbLeft, 100, 70);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(p->MouseCapture());
    // Two releases are logged: one from the plain click and one from outside.
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups.back(), TPoint(100, 70));

    // A double click reaches OnDblClick once.
    DoubleClick(p, 5, 5);
    EXPECT_EQ(dblClicks, 1);
}

TEST_F(ControlsTest, WindowlessControlsGetTheirMouseAndHoverThroughTheParent)
{
    auto* g = new TGraphicProbe(Form);
    g->SetParent(Form);
    g->SetBounds(50, 50, 30, 20);
    auto* p = new TProbe(Form);
    p->SetParent(Form);
    p->SetBounds(200, 50, 50, 50);
    int clicks = 0;
    TPoint down;
    g->OnClick = [&](TObject*) { ++clicks; };
    g->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { down = TPoint(x, y); };
    ShowAndActivate(Form);

    // Starting over the form, outside g, makes the next move onto g count as an enter.
    MouseMove(Form, 10, 10);
    MouseMove(g, 3, 4);
    EXPECT_EQ(g->Enters, 1);
    // The parent passes the click on to g in g's own coordinates, (7,8).
    Click(g, 7, 8);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(down, TPoint(7, 8));
    MouseMove(Form, 10, 10);
    EXPECT_EQ(g->Leaves, 1);

    MouseMove(p, 5, 5);
    EXPECT_EQ(p->Enters, 1);
    MouseMove(Form, 5, 5);
    EXPECT_EQ(p->Leaves, 1);
}

TEST_F(ControlsTest, WheelReachesOnMouseWheel)
{
    auto* p = new TProbe(Form);
    p->SetParent(Form);
    int delta = 0;
    // Marking the wheel handled ends it at the probe; the delta arrives as sent.
    p->OnMouseWheel = [&](TObject*, TShiftState, int d, TPoint, bool& handled) {
        delta = d;
        handled = true;
    };
    ShowAndActivate(Form);
    Wheel(p, 5, 5, -120);
    EXPECT_EQ(delta, -120);
}

TEST_F(ControlsTest, PaintingDrawsControlsWindowlessChildrenAndSeeThroughControls)
{
    Form->SetColor(clWhite);
    auto* p = new TProbe(Form);
    p->SetParent(Form);
    p->SetBounds(10, 10, 40, 30);
    auto* g = new TGraphicProbe(Form);
    g->SetParent(Form);
    g->SetBounds(100, 10, 30, 20);
    auto* stripes = new TStripes(Form);
    stripes->SetParent(Form);
    stripes->SetBounds(150, 100, 100, 60);
    // Owned by the stripes, so it goes when they go.
    auto* glass = new TSeeThrough(stripes);
    glass->SetParent(stripes);
    glass->SetBounds(40, 10, 20, 20);  // over the border of the two halves
    ShowAndActivate(Form);

    EXPECT_EQ(PixelAt(Form, 20, 20), clRed);
    EXPECT_EQ(PixelAt(Form, 110, 15), clBlue);
    EXPECT_EQ(PixelAt(Form, 5, 5), clWhite);
    // The see-through control shows its parent's halves at the right places.
    EXPECT_EQ(PixelAt(glass, 2, 5), clLime);
    EXPECT_EQ(PixelAt(glass, 18, 5), clYellow);

    p->Fill = clGreen;
    p->Invalidate();
    // Invalidate repaints with the new fill, and the pixel turns green.
    EXPECT_EQ(PixelAt(Form, 20, 20), clGreen);
    EXPECT_TRUE(SaveToPng(Form, OutputPath("controls_painting.png")));
}

TEST_F(ControlsTest, ALinkedActionGivesItsStateAndRunsWhenThereIsNoOnClick)
{
    auto* list = new TActionList(Form);
    auto* action = new TAction(Form);
    action->SetActionList(list);
    action->SetCaption("&Write Firmware");
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetAction(action);
    // The button takes its caption and its enabled state from the linked action.
    EXPECT_EQ(button->Caption(), "&Write Firmware");
    action->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    action->SetEnabled(true);
    ShowAndActivate(Form);
    // No OnClick is set, so the click runs the action's OnExecute.
    Click(button, 5, 5);
    EXPECT_EQ(runs, 1);

    // Checking one action of a group unchecks the others.
    auto* other = new TAction(Form);
    other->SetActionList(list);
    action->SetGroupIndex(1);
    other->SetGroupIndex(1);
    // Both actions share group index 1, so checking the other one unchecks this one.
    action->SetChecked(true);
    other->SetChecked(true);
    EXPECT_FALSE(action->Checked());

    // Deleting the action unlinks it from the button, so the next click runs nothing and runs
    // stays 1.
    delete action;
    EXPECT_EQ(button->Action(), nullptr);
    Click(button, 5, 5);
    EXPECT_EQ(runs, 1);
}

TEST_F(ControlsTest, AWindowMadeBeforeItsParentsMovesIntoItAndSizesAreReported)
{
    auto* p = new TProbe(Form);
    p->HandleNeeded();  // made while it has no parent
    p->SetParent(Form);
    p->SetBounds(0, 0, 20, 20);
    int resizes = 0;
    p->OnResize = [&](TObject*) { ++resizes; };
    ShowAndActivate(Form);
    EXPECT_TRUE(p->Showing());
    EXPECT_EQ(PixelAt(Form, 5, 5), clRed);
    p->SetBounds(0, 0, 70, 30);
    // The resize comes through WM_SIZE as 70x30 and fires OnResize exactly once.
    EXPECT_EQ(p->LastSize, TSize(70, 30));
    EXPECT_EQ(resizes, 1);
}

TEST_F(ControlsTest, WindowCallsAnswerForTheControlsUnderThem)
{
    auto* g = new TGraphicProbe(Form);
    g->SetParent(Form);
    g->SetBounds(50, 50, 30, 20);
    g->SetCursor(crHandPoint);
    auto* p = new TProbe(Form);
    p->SetParent(Form);
    p->SetBounds(200, 50, 50, 50);
    ShowAndActivate(Form);

    // With false as the second argument, FindDragTarget still finds the windowless g under the
    // point.
    EXPECT_EQ(FindDragTarget(g->ClientToScreen(TPoint(2, 2)), false), g);
    EXPECT_EQ(FindDragTarget(p->ClientToScreen(TPoint(2, 2)), false), p);
    EXPECT_EQ(WindowFromPoint(p->ClientToScreen(TPoint(2, 2))), p);
    TRect r;
    ASSERT_TRUE(GetWindowRect(p, r));
    EXPECT_EQ(r.TopLeft(), p->ClientToScreen(TPoint(0, 0)));
    EXPECT_TRUE(IsChild(Form, p));
    EXPECT_EQ(GetParent(p), Form);

    // SetFocus returns the focus from before the change, which GetFocus still reports until events
    // are processed.
    EXPECT_EQ(SetFocus(p), GetFocus());
    ProcessEvents();
    EXPECT_EQ(GetFocus(), p);

    // Scrolling the window moves the windowless children with its pixels.
    ScrollWindow(Form, 0, 10, nullptr, nullptr);
    // A 10-pixel scroll of the form moves both children from top 50 to 60, and hit tests follow
    // them there.
    EXPECT_EQ(g->Top(), 60);
    EXPECT_EQ(p->Top(), 60);
    EXPECT_EQ(FindDragTarget(p->ClientToScreen(TPoint(2, 2)), false), p);
}

namespace {

// Logs each paint's clip box and erase, and paints horizontal bands that move with `Offset` (a scrolled picture).
class TPaintLog : public TCustomControl {
public:
    explicit TPaintLog(TComponent* owner) : TCustomControl(owner) { SetBounds(10, 10, 200, 120); }
    std::vector<TRect> Clips;
    int Erases = 0;
    int Offset = 0;
    // Bands 10 rows high alternate: rows 0 to 9 yellow, 10 to 19 navy, so y = 15 is navy.
    static TColor BandAt(int y) { return y / 10 % 2 ? clNavy : clYellow; }

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == WM_ERASEBKGND) ++Erases;
        TCustomControl::Dispatch(m);
    }
    void Paint() override
    {
        // The clip box is logged first, so a test can compare it with what was invalidated.
        Clips.push_back(Canvas()->ClipRect());
        // Adding Offset shifts the bands, so a picture scrolled by 15 shows row 15's band at row
        // 0.
        for (int y = 0; y < Height(); ++y) {
            Canvas()->Brush()->SetColor(BandAt(y + Offset));
            Canvas()->FillRect(TRect(0, y, Width(), y + 1));
        }
    }
};

}  // namespace

TEST_F(ControlsTest, APaintDrawsWhatWasInvalidatedAndErasesOnlyWhenAsked)
{
    auto* p = new TPaintLog(Form);
    p->SetParent(Form);
    ShowAndActivate(Form);
    const TRect cell(20, 30, 50, 40);
    // A rectangle paints just itself and is erased only when asked. The whole control is erased
    // unless csOpaque is set.
    const struct {
        const char* name;
        bool opaque;
        std::function<void()> invalidate;
        TRect clip;
        int erases;
    } cases[] = {
        {"a rectangle", false, [&] { InvalidateRect(p, &cell, false); }, cell, 0},
        {"a rectangle to erase", false, [&] { InvalidateRect(p, &cell, true); }, cell, 1},
        {"the whole control", false, [&] { p->Invalidate(); }, p->ClientRect(), 1},
        {"the whole opaque control", true, [&] { p->Invalidate(); }, p->ClientRect(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changing the style can itself cause a paint, so events are processed and both logs reset
        // before each case.
        p->SetControlStyle(c.opaque ? p->ControlStyle() | csOpaque : p->ControlStyle() & ~csOpaque);
        ProcessEvents();
        p->Clips.clear();
        p->Erases = 0;
        c.invalidate();
        ProcessEvents();
        EXPECT_EQ(p->Clips, std::vector<TRect>{c.clip});
        EXPECT_EQ(p->Erases, c.erases);
    }

    // Update paints what is pending now, and only that.
    p->Clips.clear();
    InvalidateRect(p, &cell, false);
    // Update paints the pending rectangle at once, without waiting for events; the second call
    // finds nothing left.
    p->Update();
    EXPECT_EQ(p->Clips, std::vector<TRect>{cell});
    p->Update();
    EXPECT_EQ(p->Clips.size(), 1u) << "nothing left to paint";
}

TEST_F(ControlsTest, RedrawOffHoldsPaintsBackUntilTurnedOnAgain)
{
    auto* p = new TPaintLog(Form);
    p->SetParent(Form);
    auto* child = new TPaintLog(Form);
    child->SetParent(p);
    child->SetBounds(0, 0, 40, 40);
    ShowAndActivate(Form);
    p->Clips.clear();
    child->Clips.clear();
    // WM_SETREDRAW 0 holds back paints of p and of its child; neither Update nor event processing
    // draws until it is set to 1.
    p->Perform(WM_SETREDRAW, 0);
    p->Invalidate();
    child->Invalidate();
    p->Update();
    ProcessEvents();
    EXPECT_TRUE(p->Clips.empty());
    EXPECT_TRUE(child->Clips.empty()) << "a window inside is held back too";
    p->Perform(WM_SETREDRAW, 1);
    ProcessEvents();
    EXPECT_FALSE(p->Clips.empty());
    EXPECT_FALSE(child->Clips.empty());
    // Once redraw is back on, no pixel of p is left stale.
    EXPECT_EQ(StalePixels(p), 0);
}

TEST_F(ControlsTest, ScrollWindowMovesThePixelsOfAnOpaqueControlAndPaintsTheStripThatComesIn)
{
    auto* p = new TPaintLog(Form);
    p->SetParent(Form);
    p->SetControlStyle(p->ControlStyle() | csOpaque);
    ShowAndActivate(Form);
    p->Clips.clear();
    // Offset 15 with a scroll up by 15: the old pixels move up, and only the bottom 15 rows (105
    // to 120) are painted.
    p->Offset = 15;
    ScrollWindow(p, 0, -15, nullptr, nullptr);
    ProcessEvents();
    EXPECT_EQ(p->Clips, std::vector<TRect>{TRect(0, 120 - 15, 200, 120)});
    EXPECT_EQ(ScreenPixelAt(p, 5, 0), TPaintLog::BandAt(15)) << "moved, not painted";
    EXPECT_EQ(StalePixels(p), 0);

    // Only the rectangle given moves; a strip of it comes in at its edge.
    const TRect area(0, 40, 200, 120);
    p->Clips.clear();
    p->Offset = 0;
    // A zero move followed by a full invalidate redraws the picture at offset 0 before the real
    // scroll.
    ScrollWindow(p, 0, 0, &area, &area);
    InvalidateRect(p, nullptr, false);
    ProcessEvents();
    p->Clips.clear();
    // Moving the area from 40 to 120 down by 10 leaves only rows 40 to 50 to paint. Row 55 now
    // shows what was row 45, and rows above 40 stay untouched.
    ScrollWindow(p, 0, 10, &area, &area);
    ProcessEvents();
    EXPECT_EQ(p->Clips, std::vector<TRect>{TRect(0, 40, 200, 50)});
    EXPECT_EQ(ScreenPixelAt(p, 5, 55), TPaintLog::BandAt(45));
    EXPECT_EQ(ScreenPixelAt(p, 5, 35), TPaintLog::BandAt(35)) << "above the rectangle nothing moved";
}

TEST_F(ControlsTest, ScrollWindowMovesNoPixelsOfTheChildrenThatStayWhereTheyAre)
{
    // A bar along the bottom, as a grid's search bar, and a box inside, as an in-place editor.
    auto* p = new TPaintLog(Form);
    p->SetParent(Form);
    p->SetControlStyle(p->ControlStyle() | csOpaque);
    auto* bar = new TPanel(Form);
    bar->SetParent(p);
    bar->SetAlign(alBottom);
    bar->SetHeight(30);
    bar->SetColor(clRed);
    ShowAndActivate(Form);
    const TRect area = p->ClientRect();
    // Each scroll moves Offset opposite to dy, so a row's band follows the picture. The bar over
    // the bottom 30 rows must neither be copied elsewhere nor painted over.
    for (const int dy : {-10, 10, -20}) {
        p->Offset -= dy;
        ScrollWindow(p, 0, dy, &area, &area);
        ProcessEvents();
        // Row 87 is 3 rows above the bar, which starts at 90.
        EXPECT_EQ(ScreenPixelAt(p, 5, 120 - 30 - 3), TPaintLog::BandAt(120 - 30 - 3 + p->Offset))
            << "no copy of the bar above it after " << dy;
        EXPECT_EQ(ScreenPixelAt(p, 5, 120 - 30 + 3), clRed) << "no band over the bar after " << dy;
        EXPECT_EQ(StalePixels(p), 0) << dy;
    }

    auto* box = new TPanel(Form);
    box->SetParent(p);
    box->SetBounds(60, 20, 40, 20);
    box->SetColor(clLime);
    ProcessEvents();
    p->Offset += 10;
    ScrollWindow(p, 0, -10, &area, &area);
    ProcessEvents();
    // Row 15 lies above the box, which starts at row 20, so it must show the band and not a moved
    // copy of the box.
    EXPECT_EQ(ScreenPixelAt(p, 80, 15), TPaintLog::BandAt(15 + p->Offset)) << "no copy of the box above it";
    EXPECT_EQ(ScreenPixelAt(p, 80, 25), clLime);
    EXPECT_EQ(StalePixels(p), 0);
}

TEST_F(ControlsTest, DrawingOutsideAPaintShowsOnScreenAndMeasuringPaintsNothing)
{
    auto* p = new TPaintLog(Form);
    p->SetParent(Form);
    ShowAndActivate(Form);
    p->Clips.clear();
    TRect r(0, 0, 80, 0);
    // DT_CALCRECT only measures into r and draws nothing.
    p->Canvas()->DrawText("Measured, not drawn", r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(p->Canvas()->TextWidth("W"), 0);
    ProcessEvents();
    EXPECT_TRUE(p->Clips.empty()) << "measuring asks for no paint";

    p->Canvas()->Brush()->SetColor(clRed);
    p->Canvas()->FillRect(TRect(5, 5, 25, 25));
    // Drawing outside a paint shows on screen at once and asks for no paint.
    EXPECT_EQ(ScreenPixelAt(p, 10, 10), clRed) << "on screen at once";
    ProcessEvents();
    EXPECT_EQ(ScreenPixelAt(p, 10, 10), clRed) << "and it stays";
    EXPECT_EQ(ScreenPixelAt(p, 30, 10), TPaintLog::BandAt(10)) << "nothing else was touched";
    EXPECT_TRUE(p->Clips.empty());
    p->Invalidate();
    EXPECT_EQ(StalePixels(p), 0) << "a paint draws over it";

    // A window device context: an inverted line drawn twice leaves the window as it was, as sizing lines are.
    HDC dc = GetDC(p);
    dc->InvertRect(TRect(50, 0, 52, 120));
    EXPECT_NE(ScreenPixelAt(p, 50, 5), TPaintLog::BandAt(5));
    dc->InvertRect(TRect(50, 0, 52, 120));
    // The first release returns 1 and a second one returns 0.
    EXPECT_EQ(ReleaseDC(p, dc), 1);
    EXPECT_EQ(StalePixels(p), 0);
    EXPECT_EQ(ReleaseDC(p, dc), 0) << "released once";

    // One held over a window that goes draws nothing.
    dc = GetDC(p);
    // The window goes while the context is still held; drawing on it then shows nothing, and
    // releasing with a null window still returns 1.
    delete p;
    dc->FillRect(TRect(0, 0, 10, 10));
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
}

namespace {

// A control created with a vertical bar; logs the scroll codes it gets.
class TScrolled : public TCustomControl {
public:
    explicit TScrolled(TComponent* owner) : TCustomControl(owner) { SetBounds(10, 10, 150, 120); }
    std::vector<int> Codes;

protected:
    void CreateParams(TCreateParams& params) override
    {
        TCustomControl::CreateParams(params);
        // WS_VSCROLL at creation shows the bar from the start.
        params.Style |= WS_VSCROLL;
    }
    void Dispatch(TMessage& m) override
    {
        // The scroll code is the low word of WParam.
        if (m.Msg == WM_VSCROLL) Codes.push_back(m.WParamLo());
        TCustomControl::Dispatch(m);
    }
};

}  // namespace

TEST_F(ControlsTest, WindowScrollBarsEndAScrollWhenLetGoAndKeepTheirPlaceAndState)
{
    auto* p = new TScrolled(Form);
    p->SetParent(Form);
    ShowAndActivate(Form);
    // The test takes the bar as 17 pixels wide.
    EXPECT_EQ(p->ClientWidth(), 150 - 17) << "the creation style shows the bar";
    auto clickDownArrow = [&] {
        p->Codes.clear();
        // Eight pixels in from the bottom-right corner is on the down arrow at the foot of the
        // bar.
        const int x = p->Width() - 8, y = p->Height() - 8;
        MouseDown(p, mbLeft, x, y);
        // The codes are copied before the release, to separate what arrives while the button is
        // held from what comes after.
        const std::vector<int> pressed = p->Codes;
        MouseUp(p, mbLeft, x, y);
        return std::pair(pressed, p->Codes);
    };
    auto [pressed, released] = clickDownArrow();
    EXPECT_EQ(pressed, std::vector<int>{SB_LINEDOWN}) << "no end while the button is down";
    EXPECT_EQ(released, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));

    // The thumb: tracked while dragged, its position and the end when let go.
    TScrollInfo info;
    // The range is 0 to 99 with a page of 10, so the bar has a thumb to drag.
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 99;
    info.nPage = 10;
    SetScrollInfo(p, SB_VERT, info, true);
    p->Codes.clear();
    // 17 + 3 rows down is just below the up arrow, on the thumb at position 0.
    MouseDown(p, mbLeft, p->Width() - 8, 17 + 3);
    MouseMove(p, p->Width() - 8, 60, ssLeft);
    MouseUp(p, mbLeft, p->Width() - 8, 60);
    ASSERT_GE(p->Codes.size(), 3u);
    EXPECT_EQ(p->Codes.front(), SB_THUMBTRACK);
    // Only the last two codes are fixed; how many track codes come before them depends on the
    // drag.
    EXPECT_EQ(std::vector<int>(p->Codes.end() - 2, p->Codes.end()), (std::vector<int>{SB_THUMBPOSITION, SB_ENDSCROLL}));

    // The bar follows the window's edge when it is resized, and stays where it is when the client area scrolls.
    p->SetBounds(10, 10, 200, 150);
    // The bar should move with the new 200x150 size and ignore the client's scroll, so the arrow
    // is still at the corner.
    ScrollWindow(p, 0, -20, nullptr, nullptr);
    EXPECT_EQ(clickDownArrow().second, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));

    // Disabled arrows scroll nothing that way.
    EnableScrollBar(p, SB_VERT, ESB_DISABLE_RTDN);
    // With the down arrow disabled, only the end code arrives.
    EXPECT_EQ(clickDownArrow().second, std::vector<int>{SB_ENDSCROLL});
    EnableScrollBar(p, SB_VERT, ESB_ENABLE_BOTH);
    EXPECT_EQ(clickDownArrow().second, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));

    // A bar hidden by ShowScrollBar stays hidden when only the position changes.
    ShowScrollBar(p, SB_VERT, false);
    // Setting only the position leaves a hidden bar hidden, so the client keeps its full 200
    // width.
    SetScrollPos(p, SB_VERT, 40, true);
    EXPECT_EQ(p->ClientWidth(), 200);
    // The 0 to 99 range with a page of 10 needs a bar, so setting it shows the bar again.
    SetScrollInfo(p, SB_VERT, info, true);
    EXPECT_EQ(p->ClientWidth(), 200 - 17) << "a range that calls for it shows it again";
}
