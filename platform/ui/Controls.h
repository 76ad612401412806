#pragma once
// Controls: the tree of windowed and windowless controls, their messages, mouse, keys, focus and painting.
// A control is freed by its owner; a windowed control also frees the controls placed on it when it goes.
#include "platform/graphics/Graphics.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ObjectSerials.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;

using HDC = TCanvas*;  // the device context a paint message carries

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The DrawText flag of a caption's alignment.
inline unsigned AlignmentTextFlag(TAlignment alignment)
{
    static const unsigned flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return flags[alignment];
}
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
// The frame of a form; a control with a frame uses bsNone or bsSingle.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
// The bevels of a window's frame (BevelKind) and of a panel.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge : unsigned { beLeft = 1u << 0, beTop = 1u << 1, beRight = 1u << 2, beBottom = 1u << 3 };
using TBevelEdges = unsigned;  // a set of TBevelEdge bits
// Reading order and alignment of a control's text (the order of the values is the one stored and passed on as a
// number). A right-to-left mode takes effect only in a Middle-East locale (MiddleEastLocale).
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind : unsigned { akLeft = 1u << 0, akTop = 1u << 1, akRight = 1u << 2, akBottom = 1u << 3 };
using TAnchors = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;  // a set of TShiftStateFlag bits

TShiftState KeysToShiftState(unsigned keys);         // MK_ bits of a mouse message
TShiftState KeyDataToShiftState(int32_t keyData);    // key data of a key message, with the keyboard state
TShiftState KeyboardShiftState();                    // Shift, Ctrl and Alt as the keyboard holds them now
unsigned ShiftStateToKeys(TShiftState shift);

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// A cursor shape the layer can show: a crXxx value stands for itself; a cursor made from a picture gets a new
// positive number.
using HCURSOR = intptr_t;
// A cursor from a picture (transparent where its alpha is 0) with its hot spot.
HCURSOR CreateCursorFromBitmap(const TBitmap& image, TPoint hotSpot);
// As Windows' SetCursor: the window under the mouse shows `cursor` until the next WM_SETCURSOR decides again.
// Answers the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrTryAgain = 10;
constexpr TModalResult mrContinue = 11;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

enum TControlStyleFlag : unsigned {
    csAcceptsControls = 1u << 0,
    csCaptureMouse = 1u << 1,
    csDesignInteractive = 1u << 2,
    csClickEvents = 1u << 3,
    csFramed = 1u << 4,
    csSetCaption = 1u << 5,
    csOpaque = 1u << 6,
    csDoubleClicks = 1u << 7,
    csFixedWidth = 1u << 8,
    csFixedHeight = 1u << 9,
    csNoDesignVisible = 1u << 10,
    csReplicatable = 1u << 11,
    csNoStdEvents = 1u << 12,
    csDisplayDragImage = 1u << 13,
    csReflector = 1u << 14,
    csActionClient = 1u << 15,
    csMenuEvents = 1u << 16,
    csParentBackground = 1u << 17,
};
using TControlStyle = unsigned;

enum TControlStateFlag : unsigned {
    csLButtonDown = 1u << 0,
    csClicked = 1u << 1,
    csPalette = 1u << 2,
    csReadingState = 1u << 3,
    csAlignmentNeeded = 1u << 4,
    csFocusing = 1u << 5,
    csCreating = 1u << 6,
    csPaintCopy = 1u << 7,
    csCustomPaint = 1u << 8,
    csDestroyingHandle = 1u << 9,
};
using TControlState = unsigned;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// Window creation parameters a control may adjust before its window exists (styles only: the rest is ours).
struct TCreateParams {
    uint32_t Style = 0;
    uint32_t ExStyle = 0;
    uint32_t WindowClassStyle = 0;
};
constexpr uint32_t CS_DBLCLKS = 0x0008;
constexpr uint32_t CS_SAVEBITS = 0x0800;
constexpr uint32_t CS_DROPSHADOW = 0x00020000;

// True when `key` is the character after a single '&' in `caption` (letters compared without case).
bool IsAccel(char32_t key, const std::string& caption);
// Caption without its accelerator marks ("&&" stays one '&').
std::string StripHotkey(const std::string& caption);

// ============================================================================ TControl
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    // ---- Parent and place
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* value);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int value) { SetClientSize(value, ClientHeight()); }
    void SetClientHeight(int value) { SetClientSize(ClientWidth(), value); }
    virtual void SetClientSize(int width, int height);
    virtual TPoint ClientOrigin() const;  // screen position of the client's top-left corner
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    TPoint ClientToParent(TPoint p, TWinControl* parent = nullptr) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    void BringToFront();
    void SendToBack();

    // ---- State
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible with every parent up to a shown window.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    // ---- Look
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    // What the mode means in this locale: mirrored layout and alignment (bdRightToLeft), right-to-left reading
    // (any right-to-left mode), a vertical scroll bar on the left (bdRightToLeft, bdRightToLeftNoAlign).
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    bool UseRightToLeftScrollBar() const;
    // Text-output flags adapted to the mode: left and right alignment swapped when aligned right to left,
    // DT_RTLREADING added when read right to left.
    unsigned DrawTextBiDiModeFlags(unsigned flags) const;
    unsigned DrawTextBiDiModeFlagsReadingOnly() const;
    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& value) { SetText(value); }
    virtual std::string Text() const { return FText; }
    virtual void SetText(const std::string& value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }
    // The action whose caption, state and hint the control shows, and which a click runs without OnClick.
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* value);
    // The linked action changed: the control takes over its caption, enabled state, hint and visibility (with
    // CheckDefaults only where the control still has its defaults).
    virtual void ActionChange(TObject* Sender, bool CheckDefaults);

    // ---- Painting: Invalidate asks for a paint; Repaint and Update paint now.
    virtual void Invalidate();
    virtual void Repaint();
    virtual void Update();
    void Refresh() { Repaint(); }

    // ---- Messages
    LRESULT Perform(uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Handles every message sent to the control; WindowProc may replace it (subclassing), WndProc stays.
    std::function<void(TMessage&)> WindowProc;
    virtual void WndProc(TMessage& message);
    // Finds the handler for message.Msg: a derived class overrides it with a switch and passes what it does not
    // handle to its base class' Dispatch ("inherited"). What no class handles reaches DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    TCustomForm* GetParentForm() const;

    // ---- Events
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    // When OnMouseWheel leaves the wheel unhandled: one for each direction.
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnResize;
    TContextPopupEvent OnContextPopup;

    // Called by the layer; public so that the windowed parent can route what it receives to its windowless children.
    virtual void Click();
    virtual void DblClick();

protected:
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The wheel turned: OnMouseWheel, then, unless handled, DoMouseWheelDown or DoMouseWheelUp.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    virtual void Resize();
    virtual void Changed();
    virtual bool CanResize(int& NewWidth, int& NewHeight) { return true; }
    virtual void VisibleChanging() {}
    void Notification(TComponent* component, TOperation operation) override;
    // The parent's colour and font reach a control that asks for them.
    virtual void ParentColorChanged();
    virtual void ParentFontChanged();
    virtual void ParentBiDiModeChanged();
    // Where a windowless control is drawn, in its parent's client coordinates; the window of a windowed control.
    virtual void InvalidateControl(bool isVisible, bool isOpaque);
    // Called after the bounds changed (the window follows).
    virtual void BoundsChanged(int oldWidth, int oldHeight);
    void SendCancelMode();

    void WMLButtonDown(TMessage& m);
    void WMLButtonUp(TMessage& m);
    void WMLButtonDblClk(TMessage& m);
    void WMButtonDown(TMessage& m, TMouseButton button);
    void WMButtonUp(TMessage& m, TMouseButton button);
    void WMButtonDblClk(TMessage& m, TMouseButton button);
    void WMMouseMove(TMessage& m);
    void WMMouseWheel(TMessage& m);
    void WMContextMenu(TMessage& m);
    void CMParentColorChanged(TMessage& m);
    void CMParentFontChanged(TMessage& m);
    void CMParentBiDiModeChanged(TMessage& m);
    void CMParentShowHintChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMTextChanged(TMessage& m);
    void CMHitTest(TMessage& m);

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors = akLeft | akTop;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    std::string FText;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    TBasicAction* FAction = nullptr;
    TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TControlState FControlState = 0;

private:
    friend class TWinControl;
    void FontChanged(TObject* sender);
    bool FUpdatingFont = false;
    int FWheelAccumulator = 0;  // wheel turns short of a notch, kept for the next message
};

// ============================================================================ TWinControl
// A control with its own window: children, keyboard focus, tab order, timers and scroll bars.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    std::string ClassName() const override { return "TWinControl"; }

    // ---- Children (in z-order, bottom first)
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;  // a child at any depth
    // The topmost visible child at `pos` (client coordinates); disabled ones only when asked.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;
    // Sends `message` to every child until one sets a non-zero Result.
    void Broadcast(TMessage& message);
    void NotifyControls(uint32_t msg);

    // ---- Window
    HWND Handle();               // creates the window when needed
    bool HandleAllocated() const;
    void HandleNeeded();
    void RecreateWnd();
    bool Showing() const override;
    uint32_t WindowExStyle() const { return FExStyle; }
    void SetWindowExStyle(uint32_t value);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    // ---- Frame: the non-client area around the client area (border, client edge, bevels, scroll bars). Its widths
    // come from WM_NCCALCSIZE, WM_NCPAINT draws it on a canvas of the whole window, WM_NCHITTEST names its parts.
    // The widths of the frame on each side, scroll bars not counted (a form's frame is the window manager's: none).
    TRect FrameInset() const { return FFrameInset; }
    // Asks for the frame's widths again and repaints it, as SetWindowPos with SWP_FRAMECHANGED.
    void FrameChanged();
    // A bevel drawn in the frame, inside the border: none with bkNone.
    TBevelKind BevelKind() const { return FFrameBevel.Kind; }
    void SetBevelKind(TBevelKind value);
    TBevelCut BevelInner() const { return FFrameBevel.Inner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FFrameBevel.Outer; }
    void SetBevelOuter(TBevelCut value);
    TBevelEdges BevelEdges() const { return FFrameBevel.Edges; }
    void SetBevelEdges(TBevelEdges value);
    int BevelWidth() const { return FFrameBevel.Width; }
    void SetBevelWidth(int value);

    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();

    // ---- Focus and tab order
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int value);
    virtual bool CanFocus() const;
    virtual bool Focused() const;
    virtual void SetFocus();
    // The child windowed controls in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;

    // The layer's handlers for what the window receives, in the order a Windows window procedure runs them.
    // True when the key was taken and the window must not see it.
    bool HandleKey(uint32_t msg, uint16_t& key, int32_t keyData);
    bool HandleChar(uint32_t msg, char32_t& key, int32_t keyData);

    struct TNative;  // the Qt widget and what hangs on it
    TNative* Native() const { return FNative.get(); }
    // Names this control in posted messages: a message for a control that has gone is dropped.
    TObjectSerial Serial() const { return FSerial; }

protected:
    virtual void CreateParams(TCreateParams& params);
    // Creates the window (and the native control inside it, for the standard controls).
    virtual void CreateWnd();
    virtual void DestroyWnd();
    virtual void CreateHandle();
    // Moves the window to the control's bounds (a form's window is its client area).
    virtual void PlaceWindow();
    // Paints the client area into `dc`: the control itself, then its windowless children.
    virtual void PaintHandler(HDC dc);
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);
    virtual void AlignControls(TControl* control, TRect& rect);
    virtual void AdjustClientRect(TRect& rect);
    void BoundsChanged(int oldWidth, int oldHeight) override;
    void InvalidateControl(bool isVisible, bool isOpaque) override;

    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    bool DoKeyDown(TMessage& m);
    bool DoKeyUp(TMessage& m);
    bool DoKeyPress(TMessage& m);

    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void WMPaint(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMKeyUp(TMessage& m);
    void WMChar(TMessage& m);
    void WMSize(TMessage& m);
    void WMGetDlgCode(TMessage& m) { m.Result = 0; }
    void CNKeyDown(TMessage& m);
    void CNKeyUp(TMessage& m);
    void CNChar(TMessage& m);
    // A child's notification comes back to the child as CN_COMMAND (CN_NOTIFY), as the class library reflects it.
    void WMCommand(TMessage& m);
    void WMNotify(TMessage& m);
    // The cursor of the control (or of the windowless child) under the mouse, else what the parent decides.
    void WMSetCursor(TMessage& m);
    void CMDialogKey(TMessage& m) { Broadcast(m); }
    void CMDialogChar(TMessage& m) { Broadcast(m); }
    void CMFocusChanged(TMessage& m) { Broadcast(m); }
    void CMEnter(TMessage& m) { DoEnter(); }
    void CMExit(TMessage& m) { DoExit(); }
    void CMBiDiModeChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMShowHintChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMShowingChanged(TMessage& m);
    void CMChildKey(TMessage& m);
    void CMCursorChanged(TMessage& m);

    // Applies look and state to the native widget; the standard controls extend it.
    virtual void UpdateNative();
    // Where the native control sits in the client area (a combo's edit part, an edit inside its frame).
    virtual TRect InnerRect();

    std::unique_ptr<TNative> FNative;
    std::vector<TControl*> FControls;  // z-order, bottom first
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    bool FCtl3D = true;
    int FBorderWidth = 0;
    int FAlignLevel = 0;
    uint32_t FExStyle = 0;
    uint32_t FStyle = 0;

private:
    friend class TControl;
    friend class TCustomForm;
    friend struct TWindowAccess;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void AlignAll();
    void ApplyAnchors(int dx, int dy);
    // Asks the control for its frame (WM_NCCALCSIZE); when the widths changed, lays the window's inside out again
    // and answers true.
    bool CalcFrame();
    void SetFrameBevel(TBevelCut& field, TBevelCut value);
    // What Windows' default window procedure does with WM_NCCALCSIZE, WM_NCPAINT and WM_NCHITTEST: the frame of
    // the window's styles and bevel. False for any other message.
    bool DefaultFrameMessage(TMessage& m);
    bool FAligning = false;
    TObjectSerial FSerial;
    TRect FFrameInset;
    struct {
        TBevelKind Kind = bkNone;
        TBevelCut Inner = bvRaised;
        TBevelCut Outer = bvLowered;
        TBevelEdges Edges = beLeft | beTop | beRight | beBottom;
        int Width = 1;
    } FFrameBevel;
};

// ============================================================================ TCustomControl, TGraphicControl
// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    std::string ClassName() const override { return "TCustomControl"; }
    // During a paint the canvas draws on the window; at other times drawing on it asks the window for a paint.
    TCanvas* Canvas();

protected:
    virtual void Paint();
    void PaintWindow(HDC dc) override;
    std::unique_ptr<TCanvas> FCanvas;

private:
    struct TSurface;
    std::unique_ptr<TSurface> FSurface;
};

// A control without a window: it paints on its parent's canvas and gets its mouse messages through the parent.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    std::string ClassName() const override { return "TGraphicControl"; }
    TCanvas* Canvas();

protected:
    virtual void Paint();
    void Dispatch(TMessage& message) override;
    void WMPaint(TMessage& m);
    std::unique_ptr<TCanvas> FCanvas;

private:
    friend class TWinControl;
    void PaintOn(HDC dc);
    struct TSurface;
    std::unique_ptr<TSurface> FSurface;
};

// The form that holds `control` (walking up the parents), or null.
TCustomForm* GetParentForm(const TControl* control);
// The first form up the owner chain.
TCustomForm* FindOwnerForm(const TComponent* component);
// The control that has the keyboard focus, or null.
TWinControl* FindFocusedControl();
TWinControl* FindControl(HWND window);
// The control with the mouse capture, or null. The capture holds until released or taken by another control,
// also while no button is down; the control losing it gets WM_CAPTURECHANGED with the new one.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
// Sends the parent of `control` the WM_COMMAND a Windows control sends for `code` (EN_CHANGE, CBN_SELCHANGE...),
// which the parent reflects to the control as CN_COMMAND; a control without a parent gets CN_COMMAND itself.
void SendCommandNotify(TWinControl* control, uint16_t code);

// ---- The Windows calls on windows that code written against them uses
bool InvalidateRect(HWND window, const TRect* rect, bool erase);  // null rect: the whole client area
// A device context on the window's client area (GetDC) or whole window with its frame (GetWindowDC) outside a
// paint: what is drawn on it shows on screen at once and stays until the window is painted again. Measuring on it
// paints nothing. Hand it back with ReleaseDC.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
bool UpdateWindow(HWND window);
// Moves the pixels of the client area (and, with no rectangle given, the child windows) by dx, dy;
// what is uncovered is painted again.
bool ScrollWindow(HWND window, int dx, int dy, const TRect* scrollRect, const TRect* clipRect);
HWND GetFocus();
HWND SetFocus(HWND window);  // answers the window that had the focus
HWND GetCapture();
HWND SetCapture(HWND window);
bool ReleaseCapture();
HWND GetParent(HWND window);
bool IsChild(HWND parent, HWND window);
bool IsWindowVisible(HWND window);
bool IsWindowEnabled(HWND window);
bool EnableWindow(HWND window, bool enable);
bool GetClientRect(HWND window, TRect& rect);
bool GetWindowRect(HWND window, TRect& rect);  // screen coordinates
bool ClientToScreen(HWND window, TPoint& point);
bool ScreenToClient(HWND window, TPoint& point);
HWND WindowFromPoint(TPoint screenPoint);
// The control (windowed or not) under a screen point, or null.
TControl* FindDragTarget(TPoint screenPoint, bool allowDisabled);
// The windowed control under a screen point, or null.
TWinControl* FindControlAtPoint(TPoint screenPoint);
bool MessageBeep(unsigned type);

// ---- Top-level popup windows. A windowed control whose creation parameters ask for WS_POPUP gets a window of its
// own above the others, also when it has a parent: placed in screen coordinates, frameless, never activated, kept on
// top with WS_EX_TOPMOST, and letting the mouse through while WS_DISABLED.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
bool ShowWindow(HWND window, int command);
// Only the pixels of `region` (window coordinates) show and take the mouse; null shows the whole window again.
bool SetWindowRgn(HWND window, const TRegion* region, bool redraw);
// Whether the display blends translucent windows with what lies below them (a compositing manager runs).
bool CompositingAvailable();
// Shows `image` (the window's size, 32-bit premultiplied B, G, R, A pixels) as the window's content, at `opacity`
// (0..255). With compositing it is blended with what lies below; without, the window keeps only the pixels of
// alpha 64 and more (a quarter) and shows their colour opaque: an opaque frame of the same shape.
bool SetLayeredWindowImage(HWND window, const TBitmap& image, uint8_t opacity);
// A layered window whose content comes from a canvas: places and sizes the window when `position` (screen) or
// `size` is given, then shows `size` pixels of `source` from `sourceOrigin` (both default to the whole window and
// (0, 0)) as SetLayeredWindowImage does. ULW_ALPHA takes the pixels' own alpha, ULW_COLORKEY leaves out the
// pixels of `key`, ULW_OPAQUE shows every pixel opaque. False without a window or a source.
constexpr unsigned ULW_COLORKEY = 1, ULW_ALPHA = 2, ULW_OPAQUE = 4;
bool UpdateLayeredWindow(HWND window, const TPoint* position, const TSize* size, const TCanvas* source,
                         const TPoint* sourceOrigin, TColor key, uint8_t opacity, unsigned flags);
// The whole window at `alpha` (LWA_ALPHA; shown blended where the display composites) and without the pixels it
// paints in `key` (LWA_COLORKEY, as the window is painted now); flags without either undo it.
constexpr unsigned LWA_COLORKEY = 1, LWA_ALPHA = 2;
bool SetLayeredWindowAttributes(HWND window, TColor key, uint8_t alpha, unsigned flags);
