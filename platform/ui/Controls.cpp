// TControl and TWinControl: the tree, bounds and alignment, state, messages, mouse, keys and focus.
#include "platform/ui/Controls.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Locale.h"
#include "platform/graphics/GdiConst.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/WindowHooks.h"

#include <QApplication>

#include <algorithm>

namespace {

// The one control that currently receives the mouse, shared by every control in the process.
// SetCaptureControl changes it; the destructor of TControl and TWinControl::RemoveControl clear it
// when that control goes.
TControl* gCaptureControl = nullptr;
bool gButtonCapture = false;  // the capture a button press took: it ends with the button

// Letters compare without case; other characters as they are.
char32_t FoldCase(char32_t c)
{
    // Only the ASCII letters a to z fold, so 'é' and 'É' stay different keys.
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    return c;
}

// The code point starting at s[i] (UTF-8); advances i.
char32_t NextCodePoint(const std::string& s, size_t& i)
{
    const auto b = static_cast<unsigned char>(s[i]);
    // Counts the continuation bytes from the lead byte: below 0x80 there are none, 110xxxxx gives
    // 1, 1110xxxx gives 2 and 11110xxx gives 3. Any other byte, such as a stray continuation byte,
    // counts as one code point by itself. Example: for "é", bytes C3 A9, the lead byte gives extra
    // 1 and keeps C3 & 1F = 03, and the loop then gives (03 << 6) | 29 = E9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    ++i;
    while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

bool IsArrowKey(uint16_t key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace

// Only the first single '&' decides the answer: the character after it is the accelerator,
// compared without case. For example, "Save &As" matches the key 'a'. "R&&D" matches nothing,
// because "&&" is skipped as text. A '&' at the very end is ignored, and the function returns
// false.
bool IsAccel(char32_t key, const std::string& caption)
{
    size_t i = 0;
    while (i < caption.size()) {
        const char32_t c = NextCodePoint(caption, i);
        if (c != U'&' || i >= caption.size()) continue;
        const char32_t next = NextCodePoint(caption, i);
        if (next == U'&') continue;  // "&&" is a plain '&'
        return FoldCase(next) == FoldCase(key);
    }
    return false;
}

// Works byte by byte, which is enough here because '&' never occurs inside a multi-byte UTF-8
// sequence. "&&" becomes one '&' and any other '&' is dropped, so "&File && Edit" becomes "File &
// Edit".
std::string StripHotkey(const std::string& caption)
{
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

// Takes the MK_ bits of a mouse message's key field. Those bits have no Alt flag, so Alt is read
// from the keyboard, where a negative GetKeyState means the key is down.
TShiftState KeysToShiftState(unsigned keys)
{
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

TShiftState KeyboardShiftState()
{
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    return s;
}

// Alt from the key data of the message, Shift and Ctrl from the keyboard.
TShiftState KeyDataToShiftState(int32_t keyData)
{
    return (KeyboardShiftState() & (ssShift | ssCtrl)) | ((keyData & AltMask) ? ssAlt : 0);
}

// The inverse of KeysToShiftState for the bits that MK_ can hold. ssAlt and ssDouble have no MK_
// counterpart and are dropped.
unsigned ShiftStateToKeys(TShiftState shift)
{
    unsigned k = 0;
    if (shift & ssShift) k |= MK_SHIFT;
    if (shift & ssCtrl) k |= MK_CONTROL;
    if (shift & ssLeft) k |= MK_LBUTTON;
    if (shift & ssRight) k |= MK_RBUTTON;
    if (shift & ssMiddle) k |= MK_MBUTTON;
    return k;
}

TControl* GetCaptureControl() { return gCaptureControl; }

// Always clears the button-capture flag, even when the same control takes the capture again.
// WMLButtonDown therefore sets that flag only after this call. A control that is not a window
// appears as a null window in the WM_CAPTURECHANGED sent to the old holder.
void SetCaptureControl(TControl* control)
{
    gButtonCapture = false;
    if (control == gCaptureControl) return;
    TControl* old = gCaptureControl;
    gCaptureControl = control;
    // Windows tells the window that loses the capture, naming the one that takes it.
    if (old) old->Perform(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(dynamic_cast<TWinControl*>(control)));
}

// True only while the capture taken by a press is still held, since any later SetCaptureControl
// call clears the flag.
bool IsButtonCapture() { return gButtonCapture && gCaptureControl; }

// The notify code sits in the high word of wParam, with an id of 0, and the control itself sits in
// lParam. The parent's WMCommand uses that lParam to send CN_COMMAND back to the control, so both
// paths end in the control's CN_COMMAND handler.
void SendCommandNotify(TWinControl* control, uint16_t code)
{
    const WPARAM wParam = MakeWParam(0, code);
    const auto lParam = reinterpret_cast<LPARAM>(control);
    if (TWinControl* parent = control->Parent()) parent->Perform(WM_COMMAND, wParam, lParam);
    else control->Perform(CN_COMMAND, wParam, lParam);
}

// Walks the Parent chain to the topmost control and returns it only if that control is a form. A
// tree that does not end in a form gives null.
TCustomForm* GetParentForm(const TControl* control)
{
    const TControl* c = control;
    while (c && c->Parent()) c = c->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

// Follows ownership rather than parentage, and starts with the component itself, so a form passed
// in is returned as is.
TCustomForm* FindOwnerForm(const TComponent* component)
{
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* f = dynamic_cast<const TCustomForm*>(c)) return const_cast<TCustomForm*>(f);
    return nullptr;
}

// Returns null before a QApplication exists, so it can be called during start-up.
TWinControl* FindFocusedControl()
{
    if (!QApplication::instance()) return nullptr;
    return ControlFromWidget(QApplication::focusWidget());
}

// A window handle here is the TWinControl itself, so the only work is checking that it is still
// alive.
TWinControl* FindControl(HWND window) { return IsLiveWindow(window) ? window : nullptr; }

// ============================================================================ TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>())
{
    // Routes every change of the font object through FontChanged. That is where a font edited in
    // code stops following the parent.
    FFont->OnChange = [this](TObject* sender) { FontChanged(sender); };
}

// The order matters: capture and action links are dropped, then the control leaves its parent. The
// font callback is cut last, so nothing that happens later in teardown reaches FontChanged.
TControl::~TControl()
{
    if (gCaptureControl == this) gCaptureControl = nullptr;
    NoteControlGone(this);
    SetAction(nullptr);
    if (FParent) FParent->RemoveControl(this);
    FFont->OnChange = nullptr;
}

// Only a direct self-parent is rejected. The control leaves its old parent before joining the new
// one, so it is never listed in two parents. The parent-changed messages come after InsertControl,
// so FParent is already set when the control copies the parent's colour, font, bidi mode and hint
// setting.
void TControl::SetParent(TWinControl* value)
{
    if (value == FParent) return;
    if (value == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (value) {
        value->InsertControl(this);
        // A new parent's colour and font reach a control that follows its parent.
        Perform(CM_PARENTCOLORCHANGED);
        Perform(CM_PARENTFONTCHANGED);
        Perform(CM_PARENTBIDIMODECHANGED);
        Perform(CM_PARENTSHOWHINTCHANGED);
        if (FAlign != alNone) value->Realign();
        InvalidateControl(FVisible, false);
    }
}

// A negative size becomes 0, and a call that changes nothing returns at once. If CanResize refuses
// the size, the old size is kept but the move still happens. The area is invalidated both before
// and after, so the old and the new rectangles are repainted.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AWidth < 0) AWidth = 0;
    if (AHeight < 0) AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    if (!CanResize(AWidth, AHeight)) {
        AWidth = FWidth;
        AHeight = FHeight;
    }
    InvalidateControl(FVisible, false);
    const int oldWidth = FWidth, oldHeight = FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // Runs before the WM_WINDOWPOSCHANGED message, so a TWinControl has already moved its widget
    // and laid out its children when hooks see the message.
    BoundsChanged(oldWidth, oldHeight);
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
        // As the system tells a window it was moved or sized; the thread's hooks see it first.
        WINDOWPOS pos{w, nullptr, FLeft, FTop, FWidth, FHeight, 0};
        SendHookedMessage(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    InvalidateControl(FVisible, false);
    // Skipped while the parent is aligning, because AlignControls calls SetBounds on each aligned
    // child and would otherwise re-enter Realign.
    if (FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign();
}

void TControl::BoundsChanged(int oldWidth, int oldHeight)
{
    // A pure move does not count as a resize.
    if (oldWidth != FWidth || oldHeight != FHeight) Resize();
}

TRect TControl::ClientRect() const { return TRect(0, 0, FWidth, FHeight); }

// Keeps the frame that lies between the bounds and the client area. For example, a 200x150 control
// with a 196x146 client area, asked for a 100x100 client, becomes 104x104.
void TControl::SetClientSize(int width, int height)
{
    const TRect client = ClientRect();
    SetBounds(FLeft, FTop, FWidth - client.Width() + width, FHeight - client.Height() + height);
}

// For a windowless control this adds each ancestor's offset. TWinControl replaces it with one that
// accounts for frames.
TPoint TControl::ClientOrigin() const
{
    if (!FParent) return TPoint(FLeft, FTop);
    const TPoint p = FParent->ClientOrigin();
    return TPoint(p.X + FLeft, p.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    const TPoint o = ClientOrigin();
    return TPoint(p.X + o.X, p.Y + o.Y);
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    const TPoint o = ClientOrigin();
    return TPoint(p.X - o.X, p.Y - o.Y);
}

// Climbs from this control to the given ancestor. At each windowed level it adds the frame inset,
// then the control's position. For example, point (5,5) in a windowed child at (10,20) with a
// 2-pixel inset becomes (17,27) in the parent's client area. Without a parent, or if the walk
// reaches the top without meeting the given parent, it throws.
TPoint TControl::ClientToParent(TPoint p, TWinControl* parent) const
{
    if (!parent) parent = FParent;
    if (!parent) throw EInvalidOperation("Control has no parent window");
    TPoint r(p.X, p.Y);
    const TControl* c = this;
    while (c && c != parent) {
        // From the client area to the window, then to the parent's client area.
        if (auto* w = dynamic_cast<const TWinControl*>(c)) {
            r.X += w->FrameInset().Left;
            r.Y += w->FrameInset().Top;
        }
        r.X += c->FLeft;
        r.Y += c->FTop;
        c = c->FParent;
    }
    if (c != parent) throw EInvalidOperation("Control is not a child of the given parent");
    return r;
}

// Sets the anchors for each aligned value as the code lists them: alTop gets left, top and right;
// alLeft gets left, top and bottom; alBottom, alRight and alClient get all four. Any other value
// leaves the anchors as they were.
void TControl::SetAlign(TAlign value)
{
    if (value == FAlign) return;
    FAlign = value;
    if (value == alTop || value == alBottom) FAnchors = akLeft | akTop | akRight | (value == alBottom ? akBottom : 0u);
    else if (value == alLeft || value == alRight)
        FAnchors = akLeft | akTop | akBottom | (value == alRight ? akRight : 0u);
    else if (value == alClient) FAnchors = akLeft | akTop | akRight | akBottom;
    if (FParent) FParent->Realign();
}

// The end of the parent's list is the top of the z-order, because ControlAtPos scans from the
// back. The native widget is raised to match.
void TControl::BringToFront()
{
    if (!FParent) return;
    auto& list = FParent->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated()) ControlWidget(w)->raise();
    InvalidateControl(FVisible, true);
}

void TControl::SendToBack()
{
    if (!FParent) return;
    auto& list = FParent->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.insert(list.begin(), this);
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated()) ControlWidget(w)->lower();
    InvalidateControl(FVisible, true);
}

// VisibleChanging runs while FVisible still holds the old value. An aligned control that appears
// or disappears makes its parent lay out again.
void TControl::SetVisible(bool value)
{
    if (value == FVisible) return;
    VisibleChanging();
    FVisible = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    if (FParent && FAlign != alNone) FParent->Realign();
}

// A windowless control with no parent never counts as showing.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetParentFont(bool value)
{
    if (value == FParentFont) return;
    FParentFont = value;
    if (value && FParent) Perform(CM_PARENTFONTCHANGED);
}

// An explicit colour ends following the parent's colour. ParentColorChanged sets the flag back
// after its own call.
void TControl::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value)
{
    if (value == FParentColor) return;
    FParentColor = value;
    if (value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    FParentBiDiMode = false;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value)
{
    if (value == FParentBiDiMode) return;
    FParentBiDiMode = value;
    if (value && FParent) Perform(CM_PARENTBIDIMODECHANGED);
}

// The three right-to-left answers apply only in a Middle East locale. Alignment flips only for
// bdRightToLeft, reading order for any mode other than left-to-right, and the scroll bar side for
// bdRightToLeft and bdRightToLeftNoAlign.
bool TControl::UseRightToLeftAlignment() const { return MiddleEastLocale() && FBiDiMode == bdRightToLeft; }
bool TControl::UseRightToLeftReading() const { return MiddleEastLocale() && FBiDiMode != bdLeftToRight; }
bool TControl::UseRightToLeftScrollBar() const
{
    return MiddleEastLocale() && (FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign);
}

// Mirrors the horizontal alignment: right-aligned text becomes left-aligned, left-aligned text (no
// DT_RIGHT, no DT_CENTER) becomes right-aligned, and centred text stays centred. The reading-order
// flag is added in every case.
unsigned TControl::DrawTextBiDiModeFlags(unsigned flags) const
{
    if (UseRightToLeftAlignment()) {
        if ((flags & DT_RIGHT) == DT_RIGHT)
            flags &= ~DT_RIGHT;
        else if (!(flags & DT_CENTER))
            flags |= DT_RIGHT;
    }
    return flags | DrawTextBiDiModeFlagsReadingOnly();
}

unsigned TControl::DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0u; }

void TControl::SetText(const std::string& value)
{
    // Compares with Text(), which may be overridden, rather than with FText.
    if (value == Text()) return;
    FText = value;
    Perform(CM_TEXTCHANGED);
}

// Sends the change every time, even when the value has not changed, and stops following the
// parent's hint setting.
void TControl::SetShowHint(bool value)
{
    FShowHint = value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value)
{
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    FCursor = value;
    Perform(CM_CURSORCHANGED);
}

// The free notification lets Notification clear FPopupMenu when the menu is destroyed, so the
// pointer never outlives it.
void TControl::SetPopupMenu(TPopupMenu* value)
{
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (value) value->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FPopupMenu) FPopupMenu = nullptr;
    if (operation == TOperation::opRemove && component == FAction) FAction = nullptr;
}

// The control registers as a client and asks for a free notification, so Notification can null
// FAction if the action goes first. While loading, the action fills in only the properties still
// at their defaults.
void TControl::SetAction(TBasicAction* value)
{
    if (value == FAction) return;
    if (FAction) {
        FAction->UnRegisterClient(this);
        FAction->RemoveFreeNotification(this);
    }
    FAction = value;
    if (!value) return;
    value->RegisterClient(this);
    value->FreeNotification(this);
    ActionChange(value, HasState(csLoading));
}

// With CheckDefaults, only properties still at their defaults take the action's values: an empty
// caption or hint, and enabled or visible set to true. For example, a control loaded with Caption
// "OK" keeps "OK", while an empty caption takes the action's caption.
void TControl::ActionChange(TObject* Sender, bool CheckDefaults)
{
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    if (!a) return;
    if (!CheckDefaults || FText.empty()) SetCaption(a->Caption());
    if (!CheckDefaults || FEnabled) SetEnabled(a->Enabled());
    if (!CheckDefaults || FHint.empty()) SetHint(a->Hint());
    if (!CheckDefaults || FVisible) SetVisible(a->Visible());
}

void TControl::FontChanged(TObject*)
{
    // FUpdatingFont is set only while ParentFontChanged copies the parent's font. Any other
    // change, such as one made in code, ends following the parent.
    if (!FUpdatingFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::ParentColorChanged()
{
    if (!FParentColor || !FParent) return;
    SetColor(FParent->Color());
    // SetColor cleared the flag; setting it again keeps the control following its parent.
    FParentColor = true;
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent) return;
    // The guard keeps FUpdatingFont set during Assign, whose change notice comes back through
    // FontChanged.
    const TFlagGuard updating(FUpdatingFont);
    FFont->Assign(FParent->Font());
}

void TControl::ParentBiDiModeChanged()
{
    if (!FParentBiDiMode || !FParent) return;
    SetBiDiMode(FParent->BiDiMode());
    // As with colour: SetBiDiMode clears the flag, and this restores it.
    FParentBiDiMode = true;
}

// A windowless control has no surface of its own, so it repaints as a rectangle of its parent.
void TControl::Invalidate() { InvalidateControl(FVisible, (FControlStyle & csOpaque) != 0); }

void TControl::InvalidateControl(bool isVisible, bool isOpaque)
{
    if (!isVisible || !FParent || !FParent->HandleAllocated()) return;
    // What shows through a control that is not opaque is its parent's background: erase that first.
    const TRect r = BoundsRect();
    // The background is erased only if neither the control nor the parent paints every pixel
    // itself.
    InvalidateRect(FParent, &r, !isOpaque && !(FParent->ControlStyle() & csOpaque));
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::Update()
{
    // A windowless control has no pending paints of its own, so it flushes its parent's.
    if (FParent) FParent->Update();
}

namespace {

// Through the control's window procedure: its WindowProc when subclassed, else WndProc.
void Deliver(TControl* control, TMessage& m)
{
    if (control->WindowProc) control->WindowProc(m);
    else control->WndProc(m);
}

// A new message delivered to the control, as its handlers left it.
TMessage RunMessage(TControl* control, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    TMessage m;
    m.Msg = msg;
    m.WParam = wParam;
    m.LParam = lParam;
    Deliver(control, m);
    return m;
}

}  // namespace

LRESULT TControl::Perform(uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return RunMessage(this, msg, wParam, lParam).Result;
}

void TControl::WndProc(TMessage& message)
{
    // Without csDoubleClicks a second click is just another press.
    if (!(FControlStyle & csDoubleClicks)) {
        if (message.Msg == WM_LBUTTONDBLCLK) message.Msg = WM_LBUTTONDOWN;
        else if (message.Msg == WM_RBUTTONDBLCLK) message.Msg = WM_RBUTTONDOWN;
        else if (message.Msg == WM_MBUTTONDBLCLK) message.Msg = WM_MBUTTONDOWN;
    }
    Dispatch(message);
}

// Messages without a case here go to DefaultHandler, which answers WM_GETTEXTLENGTH and ignores
// the rest.
void TControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(m); break;
    case WM_LBUTTONUP: WMLButtonUp(m); break;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(m); break;
    case WM_RBUTTONDOWN: WMButtonDown(m, mbRight); break;
    case WM_RBUTTONUP: WMButtonUp(m, mbRight); break;
    case WM_RBUTTONDBLCLK: WMButtonDblClk(m, mbRight); break;
    case WM_MBUTTONDOWN: WMButtonDown(m, mbMiddle); break;
    case WM_MBUTTONUP: WMButtonUp(m, mbMiddle); break;
    case WM_MBUTTONDBLCLK: WMButtonDblClk(m, mbMiddle); break;
    case WM_MOUSEMOVE: WMMouseMove(m); break;
    case WM_MOUSEWHEEL: WMMouseWheel(m); break;
    case WM_CONTEXTMENU: WMContextMenu(m); break;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(m); break;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); break;
    case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(m); break;
    case CM_BIDIMODECHANGED: Invalidate(); break;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    case CM_HITTEST: CMHitTest(m); break;
    default: DefaultHandler(m); break;
    }
}

void TControl::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    // Counts bytes of the UTF-8 text, not characters.
    case WM_GETTEXTLENGTH: m.Result = static_cast<LRESULT>(Text().size()); break;
    default: break;
    }
}

void TControl::SendCancelMode()
{
    // Only a different control that holds the capture is told to cancel. The lParam names the
    // control that is taking over.
    if (gCaptureControl && gCaptureControl != this) gCaptureControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(this));
}

void TControl::WMLButtonDown(TMessage& m)
{
    SendCancelMode();
    if (FControlStyle & csCaptureMouse) {
        SetMouseCapture(true);
        // Set after SetMouseCapture, because SetCaptureControl clears this flag.
        gButtonCapture = true;
    }
    // Marks the press, so that the matching release can fire Click.
    if (FControlStyle & csClickEvents) FControlState |= csClicked;
    const TWMMouse mm(m);
    MouseDown(mbLeft, KeysToShiftState(mm.Keys()), mm.XPos(), mm.YPos());
}

void TControl::WMLButtonUp(TMessage& m)
{
    if (FControlStyle & csCaptureMouse) SetMouseCapture(false);
    const TWMMouse mm(m);
    // Click fires only if this control saw the press and the release lands inside its client area.
    // Dragging off before letting go cancels the click. MouseUp then runs after Click.
    if (FControlState & csClicked) {
        FControlState &= ~static_cast<unsigned>(csClicked);
        if (ClientRect().Contains(TPoint(mm.XPos(), mm.YPos()))) Click();
    }
    MouseUp(mbLeft, KeysToShiftState(mm.Keys()), mm.XPos(), mm.YPos());
}

// No csClicked is set here, so the release after a double click fires no second Click. DblClick
// runs before MouseDown, which carries ssDouble.
void TControl::WMLButtonDblClk(TMessage& m)
{
    SendCancelMode();
    if (FControlStyle & csCaptureMouse) SetMouseCapture(true);
    if (FControlStyle & csClickEvents) DblClick();
    const TWMMouse mm(m);
    MouseDown(mbLeft, KeysToShiftState(mm.Keys()) | ssDouble, mm.XPos(), mm.YPos());
}

// Right and middle buttons take no capture and fire no click; they only raise the mouse events.
void TControl::WMButtonDown(TMessage& m, TMouseButton button)
{
    const TWMMouse mm(m);
    MouseDown(button, KeysToShiftState(mm.Keys()), mm.XPos(), mm.YPos());
}

void TControl::WMButtonUp(TMessage& m, TMouseButton button)
{
    const TWMMouse mm(m);
    MouseUp(button, KeysToShiftState(mm.Keys()), mm.XPos(), mm.YPos());
}

void TControl::WMButtonDblClk(TMessage& m, TMouseButton button)
{
    const TWMMouse mm(m);
    MouseDown(button, KeysToShiftState(mm.Keys()) | ssDouble, mm.XPos(), mm.YPos());
}

void TControl::WMMouseMove(TMessage& m)
{
    const TWMMouse mm(m);
    MouseMove(KeysToShiftState(mm.Keys()), mm.XPos(), mm.YPos());
}

void TControl::WMMouseWheel(TMessage& m)
{
    const TWMMouseWheel w(m);
    // A result of 1 tells the sender the wheel was used.
    if (DoMouseWheel(KeysToShiftState(w.Keys()), w.WheelDelta(), TPoint(w.XPos(), w.YPos()))) m.Result = 1;
}

void TControl::WMContextMenu(TMessage& m)
{
    // A nonzero Result means something earlier already handled the menu.
    if (m.Result != 0) return;
    // The lParam holds screen coordinates. OnContextPopup receives client coordinates, while the
    // popup menu is placed with the screen ones.
    const TPoint screen(GetXLParam(m.LParam), GetYLParam(m.LParam));
    const TPoint local = ScreenToClient(screen);
    bool handled = false;
    if (OnContextPopup) OnContextPopup(this, local, handled);
    if (handled) {
        m.Result = 1;
        return;
    }
    if (FPopupMenu && FPopupMenu->AutoPopup()) {
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(screen.X, screen.Y);
        m.Result = 1;
    }
}

void TControl::CMParentColorChanged(TMessage&) { ParentColorChanged(); }
void TControl::CMParentFontChanged(TMessage&) { ParentFontChanged(); }
void TControl::CMParentBiDiModeChanged(TMessage&) { ParentBiDiModeChanged(); }

void TControl::CMParentShowHintChanged(TMessage&)
{
    if (FParentShowHint && FParent) {
        // Copies the parent's value straight into the field, so SetShowHint's message and its
        // clearing of FParentShowHint are avoided.
        FShowHint = FParent->ShowHint();
        FParentShowHint = true;
    }
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, (FControlStyle & csOpaque) != 0); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
// Any point inside the bounds is a hit. ControlAtPos relies on this nonzero answer unless a
// subclass overrides it.
void TControl::CMHitTest(TMessage& m) { m.Result = HTCLIENT; }

bool TControl::MouseCapture() const { return gCaptureControl == this; }

void TControl::SetMouseCapture(bool value)
{
    if (value) SetCaptureControl(this);
    else if (gCaptureControl == this) SetCaptureControl(nullptr);
}

TCustomForm* TControl::GetParentForm() const { return ::GetParentForm(this); }

void TControl::Click()
{
    // A handler set on the control takes the place of its action's Execute.
    if (OnClick) OnClick(this);
    else if (FAction) FAction->Execute();
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled) return true;
    // 120 per notch, as Windows counts; a finer wheel's turns add up to whole notches.
    constexpr int notch = 120;
    FWheelAccumulator += WheelDelta;
    // Partial turns carry over between calls in FWheelAccumulator. For example, three deltas of 40
    // give one DoMouseWheelUp on the third call, and a single -240 gives two DoMouseWheelDown
    // calls. Each whole notch is reported even after an earlier notch was handled.
    while (FWheelAccumulator >= notch || FWheelAccumulator <= -notch) {
        const bool down = FWheelAccumulator < 0;
        FWheelAccumulator += down ? notch : -notch;
        handled = (down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) || handled;
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

// Parents and listeners learn of the change through CM_CHANGED, whose lParam names this control.
void TControl::Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this)); }

// ============================================================================ TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FSerial(NoteObjectBorn(this)) {}

// Children are removed before being deleted, so each child's destructor finds no parent to leave.
// The window itself is destroyed last, after all children are gone.
TWinControl::~TWinControl()
{
    NoteObjectGone(FSerial);
    // From here on the window's events find no control: its derived parts are gone already.
    if (FNative) {
        FNative->Widget->Detach();
        if (FNative->InnerFilter) static_cast<TInnerFilter*>(FNative->InnerFilter)->Detach();
    }
    Destroying();
    if (FParent) FParent->RemoveControl(this);
    FParent = nullptr;
    // The controls placed on a window go with it, whoever owns them.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        RemoveControl(child);
        delete child;
    }
    DestroyWnd();
}

TControl* TWinControl::Controls(int index) const
{
    // The message carries the bad index; negative values are rejected too.
    if (index < 0 || index >= ControlCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FControls[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    // Walks up from the given control, so a control counts as containing itself.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Scans from the back of the list, which is the top of the z-order, so the topmost match wins.
// Windowed children are skipped unless allowed. The hit test receives the point relative to the
// child's own top-left corner.
TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && dynamic_cast<TWinControl*>(c)) continue;
        if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
        if (!c->BoundsRect().Contains(pos)) continue;
        if (c->Perform(CM_HITTEST, 0, MakeLParam(pos.X - c->Left(), pos.Y - c->Top())) != 0) return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message)
{
    // Works on a copy, because a handler may add or remove children. The first child to set a
    // nonzero Result stops the broadcast.
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;  // gone meanwhile
        Deliver(c, message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(uint32_t msg)
{
    TMessage m;
    m.Msg = msg;
    Broadcast(m);
}

// A windowed child also goes to the end of the tab order. If this control already has a window,
// the child's existing widget moves into it, or the child's window is created now. Otherwise the
// child waits for this control's CreateHandle.
void TWinControl::InsertControl(TControl* control)
{
    control->FParent = this;
    FControls.push_back(control);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        FTabList.push_back(w);
        if (HandleAllocated()) {
            if (w->HandleAllocated()) {
                QWidget* widget = ControlWidget(w);
                widget->setParent(ControlWidget(this));
                w->PlaceWindow();
                widget->setVisible(w->Visible());
            } else {
                w->CreateHandle();
            }
        }
    }
}

void TWinControl::RemoveControl(TControl* control)
{
    const auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    // Invalidated while FParent is still set, because InvalidateControl needs the parent to
    // repaint the area the child covered.
    control->InvalidateControl(control->Visible(), false);
    FControls.erase(it);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
        if (TCustomForm* form = ::GetParentForm(this)) form->DefocusControl(w, true);
        if (w->HandleAllocated()) {
            QWidget* widget = ControlWidget(w);
            widget->hide();
            // The widget is hidden and unparented, so it no longer draws inside this window, even
            // though the control object lives on.
            widget->setParent(nullptr);
        }
    }
    if (gCaptureControl == control) gCaptureControl = nullptr;
    control->FParent = nullptr;
    // An aligned child leaves a gap, so the others are laid out again.
    if (control->Align() != alNone) Realign();
}

HWND TWinControl::Handle()
{
    HandleNeeded();
    // The handle is the control itself; asking for it creates the window on first use.
    return this;
}

bool TWinControl::HandleAllocated() const { return FNative != nullptr; }

void TWinControl::HandleNeeded()
{
    if (FNative) return;
    // The parent's CreateHandle creates this control's window along with its other children. If
    // that already happened, nothing remains to do.
    if (FParent && !FParent->HandleAllocated()) {
        FParent->HandleNeeded();  // creates ours with its children
        if (FNative) return;
    }
    CreateHandle();
}

void TWinControl::CreateHandle()
{
    if (FNative) return;
    CreateWnd();
    // Works on a copy, because creating a child's window can run code that changes the child list.
    const std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w) continue;
        if (!w->HandleAllocated()) {
            w->CreateHandle();
            continue;
        }
        if (w->FStyle & WS_POPUP) continue;  // a popup's window stays a window of its own
        // A child whose window was made before ours moves into it.
        QWidget* widget = w->FNative->Widget;
        widget->setParent(FNative->Widget);
        w->PlaceWindow();
        widget->setVisible(w->Visible());
    }
}

// Every window starts as a clipped child; visibility, disabled state and tab stop come from the
// fields. Double clicks are asked for only with csDoubleClicks.
void TWinControl::CreateParams(TCreateParams& params)
{
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FVisible) params.Style |= WS_VISIBLE;
    if (!FEnabled) params.Style |= WS_DISABLED;
    if (FTabStop) params.Style |= WS_TABSTOP;
    params.ExStyle = FExStyle;
    if (FControlStyle & csDoubleClicks) params.WindowClassStyle |= CS_DBLCLKS;
}

// The widget is kept and is not rebuilt. Only the style fields are recomputed and applied, and
// nothing happens before the window exists.
void TWinControl::RecreateWnd()
{
    if (!FNative) return;
    TCreateParams params;
    CreateParams(params);
    FStyle = params.Style;
    FExStyle = params.ExStyle;
    UpdateNative();
    FrameChanged();
    Invalidate();
}

void TWinControl::SetWindowExStyle(uint32_t value)
{
    FExStyle = value;
    UpdateNative();
    FrameChanged();
    Invalidate();
}

void TWinControl::SetCtl3D(bool value)
{
    if (value == FCtl3D) return;
    FCtl3D = value;
    Perform(CM_CTL3DCHANGED);
    // The frame a control asks for may follow the look (a sunken edge or a single line).
    RecreateWnd();
}

void TWinControl::SetBorderWidth(int value)
{
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    Realign();
    Invalidate();
}

void TWinControl::EnableAlign()
{
    // Realigns only when the last nested DisableAlign is undone. A call made while the level is
    // already 0 does nothing.
    if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign()
{
    // Skipped while alignment is disabled or already running, which stops recursion from child
    // SetBounds calls.
    if (FAlignLevel > 0 || FAligning) return;
    AlignAll();
}

// Shrinks each side by the border width. For example, a 200x100 client area with border 4 becomes
// (4,4)-(196,96).
void TWinControl::AdjustClientRect(TRect& rect) { InflateRect(rect, -FBorderWidth, -FBorderWidth); }

void TWinControl::AlignAll()
{
    // FAligning stays set until the guard goes out of scope, so child SetBounds calls inside do
    // not start another Realign.
    const TFlagGuard aligning(FAligning);
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    AlignControls(nullptr, rect);
}

void TWinControl::AlignControls(TControl*, TRect& rect)
{
    // Bands are placed top, bottom, left, right, then client, each taking space from the
    // rectangle. For example, in 300x200 with a 30-high top bar, a 20-high bottom bar, an 80-wide
    // left panel and a client control: top (0,0,300,30), bottom at y 180, left (0,30,80,150),
    // client (80,30,220,150). Once space runs out, widths and heights stop at 0.
    for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == align && c->Visible()) list.push_back(c);
        // Controls of one side keep the order of their positions.
        std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
            switch (align) {
            case alTop: return a->Top() < b->Top();
            // Bottom and right bands sort by their outer edge, furthest first, so the control
            // nearest that side is placed first. The sort is stable, so equal positions keep list
            // order.
            case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
            case alLeft: return a->Left() < b->Left();
            case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
            default: return false;
            }
        });
        for (TControl* c : list) {
            const int w = std::max(0, rect.Width()), h = std::max(0, rect.Height());
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, w, c->Height());
                rect.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - c->Height(), w, c->Height());
                rect.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, c->Width(), h);
                rect.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), h);
                rect.Right -= c->Width();
                break;
            case alClient: c->SetBounds(rect.Left, rect.Top, w, h); break;
            default: break;
            }
        }
    }
}

// Only unaligned children move. A control anchored on both sides stretches, and one anchored only
// on the far side moves. For example, if the parent grows 50 wider, a left-and-right child widens
// by 50 while a right-only child shifts 50.
void TWinControl::ApplyAnchors(int dx, int dy)
{
    if (dx == 0 && dy == 0) return;
    for (TControl* c : FControls) {
        if (c->Align() != alNone) continue;
        const TAnchors a = c->Anchors();
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        if ((a & akRight) && (a & akLeft)) width += dx;
        else if (a & akRight) left += dx;
        if ((a & akBottom) && (a & akTop)) height += dy;
        else if (a & akBottom) top += dy;
        c->SetBounds(left, top, width, height);
    }
}

// Replaces TControl's version: the widget moves even on a pure move. Resize comes through the
// WM_SIZE handler rather than directly, after the frame, scroll bars, inner widget and anchored
// children have been updated.
void TWinControl::BoundsChanged(int oldWidth, int oldHeight)
{
    PlaceWindow();
    if (oldWidth != FWidth || oldHeight != FHeight) {
        CalcFrame();
        if (FNative) {
            FNative->ScrollBars.Layout();
            FNative->LayoutInner();
        }
        ApplyAnchors(FWidth - oldWidth, FHeight - oldHeight);
        const TRect client = ClientRect();
        Perform(WM_SIZE, 0, MakeLParam(client.Width(), client.Height()));
    }
}

void TWinControl::PlaceWindow()
{
    if (!FNative) return;
    // A child window lies in its parent's client area, inside the parent's frame.
    const QPoint parentFrame = FParent && !(FStyle & WS_POPUP) ? FrameOffset(FParent) : QPoint();
    FNative->Widget->setGeometry(FLeft + parentFrame.x(), FTop + parentFrame.y(), FWidth, FHeight);
}

// The frame insets and any visible scroll bar are taken off, with each size kept at 0 or more. For
// example, 200x100 with a 2-pixel inset on each side and a 16-pixel vertical bar gives 180x96.
TRect TWinControl::ClientRect() const
{
    const TRect& f = FFrameInset;
    TRect r(0, 0, std::max(0, FWidth - f.Left - f.Right), std::max(0, FHeight - f.Top - f.Bottom));
    if (FNative) {
        if (FNative->ScrollBars.Shown(SB_VERT)) r.Right = std::max(0, r.Right - FNative->ScrollBars.Extent(SB_VERT));
        if (FNative->ScrollBars.Shown(SB_HORZ)) r.Bottom = std::max(0, r.Bottom - FNative->ScrollBars.Extent(SB_HORZ));
    }
    return r;
}

TPoint TWinControl::ClientOrigin() const
{
    const QPoint frame = FrameOffset(this);
    // A visible widget asks Qt for its real screen position; otherwise the position is added up
    // through the tree, with the frame offset included.
    if (FNative && FNative->Widget->isVisible()) return FromQPoint(FNative->Widget->mapToGlobal(frame));
    const TPoint p = TControl::ClientOrigin();
    return TPoint(p.X + frame.x(), p.Y + frame.y());
}

bool TWinControl::Showing() const
{
    if (!FVisible) return false;
    if (FParent) return FParent->Showing();
    // A window with no parent counts as showing only when its widget is actually visible.
    return FNative && FNative->Widget->isVisible();
}

void TWinControl::Invalidate()
{
    if (!FNative) return;
    // An opaque control paints every pixel itself: Windows skips the erase for it.
    FNative->InvalidateArea(nullptr, !(FControlStyle & csOpaque));
    if (FNative->Inner) FNative->Inner->update();
}

void TWinControl::Update()
{
    if (FNative) FNative->FlushPaints();
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

// A windowed control always repaints its own window, so the visibility and opacity hints are not
// needed.
void TWinControl::InvalidateControl(bool, bool) { Invalidate(); }

// ---- Focus and tab order

void TWinControl::SetTabStop(bool value)
{
    if (value == FTabStop) return;
    FTabStop = value;
    Perform(CM_TABSTOPCHANGED);
}

// The index within the parent's list of windowed children; it is -1 without a parent.
int TWinControl::TabOrder() const
{
    if (!FParent) return -1;
    const auto& list = FParent->FTabList;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value)
{
    if (!FParent) return;
    auto& list = FParent->FTabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Out-of-range values are clamped: with three other siblings, -5 becomes 0 and 99 becomes 3,
    // the last place.
    const int index = std::clamp(value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool TWinControl::CanFocus() const
{
    const TControl* top = this;
    // Checks this control and every ancestor below the top for being visible and enabled; the top
    // itself is judged below.
    for (; top->Parent(); top = top->Parent())
        if (!top->Visible() || !top->Enabled()) return false;
    // A form's controls may take the focus before it shows (they get it when it does); a parentless popup has
    // no form to wait for, so it must be showing.
    if (dynamic_cast<const TCustomForm*>(top)) return top->Enabled();
    return top->Visible() && top->Enabled();
}

// A control without a window is never focused.
bool TWinControl::Focused() const { return FNative && FindFocusedControl() == this; }

// Inside a form, focus goes through the form, so its active-control bookkeeping stays right; only
// controls outside any form focus their widget directly.
void TWinControl::SetFocus()
{
    if (TCustomForm* form = ::GetParentForm(this)) {
        form->FocusControl(this);
        return;
    }
    FocusNative(this);
}

// Depth first: each control is followed by all of its descendants before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    int start = -1;
    for (int i = 0; i < count; ++i)
        if (list[static_cast<size_t>(i)] == current) start = i;
    // When current is not in the list, the search starts so that the first step lands on the first
    // control going forward, or on the last going backward. The walk wraps around and stops on
    // returning to current. For example, in [A,B,C] from B going forward it tries C, then A.
    if (start < 0) start = goForward ? count - 1 : 0;
    int i = start;
    for (int n = 0; n < count; ++n) {
        i = goForward ? (i + 1) % count : (i - 1 + count) % count;
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c == current) break;
        if ((!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this) && c->CanFocus()) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop)
{
    // When tab stops are ignored, only direct children may be chosen.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

namespace {

// A form that previews keys sees the key first; then the control's key event, which takes the key by zeroing it.
// Answers true when the key was taken.
template <typename Key, typename Preview, typename Event>
bool PreviewThenKeyEvent(TWinControl* control, TMessage& m, bool stdEvents, Preview formPreview, Event keyEvent)
{
    TCustomForm* form = ::GetParentForm(control);
    if (form && form != control && form->KeyPreview() && formPreview(static_cast<TWinControl*>(form))) return true;
    if (!stdEvents) return false;
    auto key = static_cast<Key>(m.WParam);
    keyEvent(key);
    // The key, possibly changed by the handler, is written back so later handlers see the new
    // value.
    m.WParam = key;
    return key == 0;
}

}  // namespace

bool TWinControl::DoKeyDown(TMessage& m)
{
    return PreviewThenKeyEvent<uint16_t>(
        this, m, !(FControlStyle & csNoStdEvents), [&m](TWinControl* form) { return form->DoKeyDown(m); },
        [&](uint16_t& key) { KeyDown(key, KeyDataToShiftState(static_cast<int32_t>(m.LParam))); });
}

bool TWinControl::DoKeyUp(TMessage& m)
{
    return PreviewThenKeyEvent<uint16_t>(
        this, m, !(FControlStyle & csNoStdEvents), [&m](TWinControl* form) { return form->DoKeyUp(m); },
        [&](uint16_t& key) { KeyUp(key, KeyDataToShiftState(static_cast<int32_t>(m.LParam))); });
}

bool TWinControl::DoKeyPress(TMessage& m)
{
    return PreviewThenKeyEvent<char32_t>(
        this, m, !(FControlStyle & csNoStdEvents), [&m](TWinControl* form) { return form->DoKeyPress(m); },
        [this](char32_t& key) { KeyPress(key); });
}

bool TWinControl::HandleKey(uint32_t msg, uint16_t& key, int32_t keyData)
{
    // The control sees its own key first (reflected), then the form's dialog keys, then the key events.
    if (Perform(CN_BASE + msg, key, keyData) != 0) return true;
    key = static_cast<uint16_t>(RunMessage(this, msg, key, keyData).WParam);
    return key == 0;
}

bool TWinControl::HandleChar(uint32_t msg, char32_t& key, int32_t keyData)
{
    // Alt-chars never reach the control's WM_CHAR; only the form's accelerators may take them,
    // with Alt added to the key data.
    if (msg == WM_SYSCHAR) {
        // Alt+letter: the accelerators of the form.
        TCustomForm* form = ::GetParentForm(this);
        return form && form->Perform(CM_DIALOGCHAR, key, keyData | AltMask) != 0;
    }
    if (Perform(CN_CHAR, key, keyData) != 0) return true;
    key = static_cast<char32_t>(RunMessage(this, WM_CHAR, key, keyData).WParam);
    return key == 0;
}

void TWinControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT: WMPaint(m); break;
    case WM_ERASEBKGND: WMEraseBkgnd(m); break;
    case WM_SETFOCUS: WMSetFocus(m); break;
    case WM_KILLFOCUS: WMKillFocus(m); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(m); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(m); break;
    case WM_CHAR: WMChar(m); break;
    case WM_SIZE: WMSize(m); break;
    case WM_GETDLGCODE: WMGetDlgCode(m); break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(m); break;
    case CN_KEYUP:
    case CN_BASE + WM_SYSKEYUP: CNKeyUp(m); break;
    case CN_CHAR: CNChar(m); break;
    case CM_DIALOGKEY: CMDialogKey(m); break;
    case CM_DIALOGCHAR: CMDialogChar(m); break;
    case CM_FOCUSCHANGED: CMFocusChanged(m); break;
    case CM_ENTER: CMEnter(m); break;
    case CM_EXIT: CMExit(m); break;
    case CM_COLORCHANGED: CMColorChanged(m); break;
    case CM_FONTCHANGED: CMFontChanged(m); break;
    case CM_BIDIMODECHANGED: CMBiDiModeChanged(m); break;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(m); break;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case CM_SHOWINGCHANGED: CMShowingChanged(m); break;
    case CM_CHILDKEY: CMChildKey(m); break;
    case CM_CURSORCHANGED: CMCursorChanged(m); break;
    case WM_COMMAND: WMCommand(m); break;
    case WM_NOTIFY: WMNotify(m); break;
    case WM_SETCURSOR: WMSetCursor(m); break;
    default: TControl::Dispatch(m); break;
    }
}

// A key a child did not want goes up to its parent, as Windows' dialog manager hands it on.
void TWinControl::CMChildKey(TMessage& m)
{
    // At the top of the parent chain Result stays as it was, so the key goes on to the usual
    // handling unless some parent answers nonzero.
    if (FParent) m.Result = FParent->Perform(CM_CHILDKEY, m.WParam, m.LParam);
}

void TWinControl::CMCursorChanged(TMessage&)
{
    if (FNative) FNative->Widget->setCursor(ToQtCursor(FCursor));
}

void TWinControl::WMCommand(TMessage& m)
{
    auto* child = reinterpret_cast<TWinControl*>(m.LParam);
    // The child must still be alive and must not be this control, which would otherwise loop back
    // into itself.
    if (child && child != this && IsLiveWindow(child)) m.Result = child->Perform(CN_COMMAND, m.WParam, m.LParam);
}

void TWinControl::WMNotify(TMessage& m)
{
    // The sender is named inside the NMHDR header rather than in lParam itself.
    const NMHDR* header = reinterpret_cast<const NMHDR*>(m.LParam);
    TWinControl* child = header ? header->hwndFrom : nullptr;
    if (child && child != this && IsLiveWindow(child)) m.Result = child->Perform(CN_NOTIFY, m.WParam, m.LParam);
}

void TWinControl::WMSetCursor(TMessage& m)
{
    const TWMSetCursor sc(m);
    // The cursor is chosen only over the client area; other hit areas get no answer here.
    if (sc.HitTest() != HTCLIENT) return;
    // The screen's cursor wins; then the windowless child under the mouse, then the control's own.
    TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    if (cursor == crDefault && sc.CursorWnd() == this) {
        const TPoint p = ScreenToClient(LastMousePos());
        if (TControl* child = ControlAtPos(p, false); child && child->Cursor() != crDefault) cursor = child->Cursor();
    }
    if (cursor == crDefault) cursor = FCursor;
    if (cursor != crDefault) {
        ::SetCursor(Screen ? Screen->Cursors(cursor) : cursor);
        m.Result = 1;
        return;
    }
    // As Windows' default handling: the parent may decide for its children.
    if (FParent) m.Result = FParent->Perform(WM_SETCURSOR, m.WParam, m.LParam);
}

TRect TWinControl::InnerRect() { return ClientRect(); }

void TWinControl::DefaultHandler(TMessage& m)
{
    // Frame messages, such as those for borders and scroll bars, are handled first and never reach
    // the cases below.
    if (DefaultFrameMessage(m)) return;
    switch (m.Msg) {
    case WM_SETREDRAW:
        if (FNative) FNative->SetRedraw(m.WParam != 0);
        break;
    case WM_MOUSEACTIVATE:
        // Windows asks the parents up to the top-level window; the first answer holds.
        m.Result = FParent ? FParent->Perform(WM_MOUSEACTIVATE, m.WParam, m.LParam) : MA_ACTIVATE;
        break;
    case WM_SETTEXT:
        SetText(m.LParam ? reinterpret_cast<const char*>(m.LParam) : "");
        m.Result = 1;
        break;
    case WM_GETTEXT: {
        // Copies at most WParam - 1 bytes and a terminating zero; answers the bytes copied.
        auto* buffer = reinterpret_cast<char*>(m.LParam);
        // A buffer size of 0 copies nothing, not even the zero. For example, a size of 4 with text
        // "Hello" gives "Hel" and a result of 3.
        if (!buffer || m.WParam == 0) break;
        const std::string text = Text();
        const size_t n = std::min(text.size(), static_cast<size_t>(m.WParam) - 1);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = '\0';
        m.Result = static_cast<LRESULT>(n);
        break;
    }
    default: TControl::DefaultHandler(m); break;
    }
}

void TWinControl::WMPaint(TMessage& m)
{
    // Painting needs a device context in WParam; a message without one draws nothing.
    if (m.WParam) PaintHandler(reinterpret_cast<HDC>(m.WParam));
}

void TWinControl::WMEraseBkgnd(TMessage& m)
{
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    // Reports the erase as done even when it is skipped, so no default erase runs afterward.
    m.Result = 1;
    if (!dc || (FExStyle & WS_EX_TRANSPARENT) || (FControlStyle & csOpaque)) return;
    dc->Brush()->SetColor(FColor);
    dc->Brush()->SetStyle(bsSolid);
    // Fills the whole window bounds, frame included, with the control's colour.
    dc->FillRect(TRect(0, 0, FWidth, FHeight));
}

void TWinControl::PaintHandler(HDC dc)
{
    PaintWindow(dc);
    // The window paints first, so its windowless children are drawn on top of it.
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::WMSetFocus(TMessage&)
{
    // Tells the form which control now has the focus.
    if (TCustomForm* form = ::GetParentForm(this)) form->SetFocusedControl(this);
}

void TWinControl::WMKillFocus(TMessage&) {}

void TWinControl::WMKeyDown(TMessage& m)
{
    // Zeroing WParam tells HandleKey that the key was taken.
    if (DoKeyDown(m)) m.WParam = 0;
}

void TWinControl::WMKeyUp(TMessage& m)
{
    if (DoKeyUp(m)) m.WParam = 0;
}

void TWinControl::WMChar(TMessage& m)
{
    if (DoKeyPress(m)) m.WParam = 0;
}

void TWinControl::WMSize(TMessage&)
{
    Realign();
    // Resize is held back while the control is loading, though alignment still runs.
    if (!HasState(csLoading)) Resize();
}

void TWinControl::CNKeyDown(TMessage& m)
{
    // Result defaults to 1, meaning the key was taken. Parents get the first chance through
    // CM_CHILDKEY. A tab, arrow, Return, Execute, Escape or Cancel key that the control neither
    // wants nor claims in its dialog code goes to the form as a dialog key. Any other outcome sets
    // Result to 0 so WM_KEYDOWN follows.
    m.Result = 1;
    const auto key = static_cast<uint16_t>(m.WParam);
    if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0) return;
    unsigned mask = 0;
    if (key == VK_TAB) mask = DLGC_WANTTAB;
    else if (IsArrowKey(key)) mask = DLGC_WANTARROWS;
    else if (key == VK_RETURN || key == VK_EXECUTE || key == VK_ESCAPE || key == VK_CANCEL) mask = DLGC_WANTALLKEYS;
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, key) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0) {
        TCustomForm* form = ::GetParentForm(this);
        if (form && form->Perform(CM_DIALOGKEY, key, m.LParam) != 0) return;
    }
    m.Result = 0;
}

// Key releases are never taken here, so the control always gets its WM_KEYUP.
void TWinControl::CNKeyUp(TMessage& m) { m.Result = 0; }

void TWinControl::CNChar(TMessage& m)
{
    m.Result = 1;
    // Controls that do not take characters offer them to the form first, where they can fire
    // accelerators.
    if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0) {
        TCustomForm* form = ::GetParentForm(this);
        if (form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) return;
    }
    m.Result = 0;
}

void TWinControl::CMColorChanged(TMessage& m)
{
    // The control repaints, then children that follow it take the new value, and finally the
    // native widget gets it.
    TControl::Dispatch(m);
    NotifyControls(CM_PARENTCOLORCHANGED);
    UpdateNative();
}

void TWinControl::CMBiDiModeChanged(TMessage& m)
{
    TControl::Dispatch(m);
    NotifyControls(CM_PARENTBIDIMODECHANGED);
    UpdateNative();
}

void TWinControl::CMFontChanged(TMessage& m)
{
    TControl::Dispatch(m);
    NotifyControls(CM_PARENTFONTCHANGED);
    UpdateNative();
}

void TWinControl::CMShowHintChanged(TMessage&) { NotifyControls(CM_PARENTSHOWHINTCHANGED); }

void TWinControl::CMEnabledChanged(TMessage& m)
{
    // Only when this control, or one inside it, has the focus does the form move the focus away.
    if (!FEnabled && FParent) {
        // A disabled control gives the focus up.
        if (TCustomForm* form = ::GetParentForm(this); form && ContainsControl(form->ActiveControl()) && Focused())
            form->DefocusControl(this, false);
    }
    if (FNative) FNative->Widget->setEnabled(FEnabled);
    Invalidate();
}

void TWinControl::CMVisibleChanged(TMessage&)
{
    // A popup is attached to its owner's widget when it first shows.
    if (FNative && (FStyle & WS_POPUP) && FVisible && !FNative->Widget->isVisible())
        AttachPopupToOwner(FNative->Widget, PopupOwnerWidget(this));
    // Only child windows and popups have their widget shown or hidden here; a parentless non-popup
    // window's widget is left as it is.
    if (FNative && (FParent || (FStyle & WS_POPUP))) FNative->Widget->setVisible(FVisible);
    if (FVisible) Invalidate();
    else if (FParent) FParent->Invalidate();
    NotifyControls(CM_SHOWINGCHANGED);
}

void TWinControl::CMShowingChanged(TMessage&) { NotifyControls(CM_SHOWINGCHANGED); }

void TWinControl::UpdateNative()
{
    if (!FNative) return;
    QWidget* w = FNative->Widget;
    w->setEnabled(FEnabled);
    w->setCursor(ToQtCursor(FCursor));
    if (FNative->Inner) {
        ApplyFontAndColors(FNative->Inner, this, true);
        // Qt mirrors its standard controls (alignment, scroll bar side) as Windows did for a right-to-left window.
        FNative->Inner->setLayoutDirection(UseRightToLeftAlignment() ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // When the scroll bar side flips, the bars and inner widget are laid out again. Each child
    // window is placed again, because its position is offset by this window's frame.
    if (UseRightToLeftScrollBar() != FNative->LeftScrollBar) {
        FNative->LeftScrollBar = !FNative->LeftScrollBar;
        FNative->ScrollBars.Layout();
        FNative->LayoutInner();
        for (TControl* c : FControls)
            if (auto* child = dynamic_cast<TWinControl*>(c); child && child->FNative && !(child->FStyle & WS_POPUP))
                child->PlaceWindow();
        w->update();
    }
}
