#include "canupdate/button/EwCheckBox.h"

#include "canupdate/button/ButtonBitmaps.h"
#include "platform/ui/Accessibility.h"

namespace {

// A reader learns of the box's state from the box: the window layer cannot see it.
const bool gDescribed = [] {
    RegisterAccessibleDescriber([](const TControl* control, TAccessibleInfo& info) {
        auto* box = dynamic_cast<const TEwCheckBox*>(control);
        if (!box) return false;
        info.Role = arCheckBox;
        info.Name = StripHotkey(box->Caption());
        info.Checkable = true;
        info.Checked = box->Checked();
        return true;
    });
    return true;
}();

// Sets a property's field; true when it changed and the box must be drawn or built again.
template <class T> bool Change(T& field, T value) {
    if (value == field) return false;
    field = value;
    return true;
}

}  // namespace

TEwCustomCheck::TEwCustomCheck(TComponent* AOwner) : TCustomControl(AOwner) {
    // The click comes with the toggle on the press, not from the release.
    SetControlStyle((ControlStyle() | csReplicatable) & ~static_cast<unsigned>(csClickEvents));
    SetBounds(0, 0, 97, 19);
    TCustomControl::SetColor(clBtnFace);
    SetTabStop(true);
    VBitmap = std::make_unique<TBitmap>();
}

TEwCustomCheck::~TEwCustomCheck() = default;

void TEwCustomCheck::FireClick() {
    if (OnClick) OnClick(this);
}

void TEwCustomCheck::Toggle() {
    VChecked = !VChecked;
    Repaint();
}

// ---- Properties

void TEwCustomCheck::SetColor(TColor value) {
    if (Change(VColor, value)) Repaint();
}

void TEwCustomCheck::ParentColorChanged() {
    // The parent's colour reaches the base control only; the box keeps its own background.
    if (!ParentColor() || !Parent()) return;
    TCustomControl::SetColor(Parent()->Color());
    FParentColor = true;
}

void TEwCustomCheck::SetTransparent(bool value) {
    if (Change(VTransparent, value)) Repaint();
}

void TEwCustomCheck::SetFlat(bool value) {
    if (Change(VFlat, value)) Repaint();
}

void TEwCustomCheck::SetRound(bool value) {
    if (Change(VRound, value)) Repaint();
}

void TEwCustomCheck::SetHot(bool value) {
    if (Change(VHot, value)) Repaint();
}

void TEwCustomCheck::SetHotColor(TColor value) {
    if (Change(VHotColor, value)) Repaint();
}

void TEwCustomCheck::SetChecked(bool value) {
    VChecked = value;
    Invalidate();
}

void TEwCustomCheck::SetAlignment(TLeft value) {
    if (Change(VLeft, value)) RecreateWnd();
}

void TEwCustomCheck::SetGlyph(TImageType value) {
    if (Change(VGlyph, value)) RecreateWnd();
}

void TEwCustomCheck::SetStyle(TMargine value) {
    if (Change(VMargine, value)) Invalidate();
}

// ---- Painting

void TEwCustomCheck::Paint() {
    PaintFrame();
    if (VTransparent && Parent()) PaintParentBackground();

    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    const std::string& caption = Caption();
    const int th = c->TextHeight(caption);
    const int textTop = R.Top + (R.Height() - th) / 2;
    const int textLeft = VLeft == TLeft::taRightJustify ? R.Left + 22 : R.Left + 2;
    if (VShowFocused && Focused()) {
        int w = c->TextWidth(caption);
        if (caption.find('&') != std::string::npos) w -= c->TextWidth("&");
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(VColor);
        c->DrawFocusRect(TRect(textLeft - 1, textTop - 1, textLeft + w + 3 + 1, textTop + th + 1));
    }
    CaptRect = TRect(textLeft, textTop, textLeft + c->TextWidth(caption), textTop + th);
    PaintCaption();
    PaintBox();
    if (VChecked) PaintMark();
}

void TEwCustomCheck::PaintFrame() {
    TCanvas* c = Canvas();
    R = ClientRect();
    switch (VMargine) {
    case bmNone: break;
    case bmLowered: Frame3D(c, R, clBtnShadow, clBtnHighlight, 1); break;
    case bmRaised: Frame3D(c, R, clBtnHighlight, clBtnShadow, 1); break;
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(VColor);
    c->FillRect(R);
}

void TEwCustomCheck::PaintParentBackground() {
    // The parent paints itself into our canvas, shifted so that its pixels under us land at (0, 0).
    TCanvas* c = Canvas();
    const int saved = c->SaveDC();
    const TPoint org = c->ViewportOrg();
    c->SetViewportOrg(org.X - Left(), org.Y - Top());
    c->IntersectClipRect(0, 0, Parent()->ClientWidth(), Parent()->ClientHeight());
    Parent()->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(c), 0);
    Parent()->Perform(WM_PAINT, reinterpret_cast<WPARAM>(c), 0);
    c->RestoreDC(saved);
}

void TEwCustomCheck::PaintCaption() {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    if (VHot && Index == 1) c->Font()->SetColor(VHotColor);
    c->Brush()->SetStyle(bsClear);
    if (!Enabled()) PaintDisabledCaption();
    TRect r = CaptRect;
    c->DrawText(Caption(), r, static_cast<unsigned>(BiDiFlags));
}

void TEwCustomCheck::PaintDisabledCaption() {
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    TRect r = CaptRect;
    c->DrawText(Caption(), r, static_cast<unsigned>(BiDiFlags));
    c->Font()->SetColor(VHotColor);
    r = CaptRect;
    OffsetRect(r, 1, 1);
    c->DrawText(Caption(), r, static_cast<unsigned>(BiDiFlags));
    c->Font()->SetColor(clBtnShadow);
}

void TEwCustomCheck::DrawPicture(const char* name) {
    if (!LoadButtonBitmap(*VBitmap, name)) return;  // a picture we lack is simply not drawn
    const int w = VBitmap->Width();
    const int h = VBitmap->Height();
    VTransColor = VBitmap->Canvas()->Pixels(0, h - 1);
    const int top = R.Top + (R.Height() - h) / 2;
    const int left = VLeft == TLeft::taRightJustify ? R.Left + 2 : R.Right - 18;
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsClear);
    c->BrushCopy(TRect(left, top, left + w, top + h), VBitmap.get(), TRect(0, 0, w, h), VTransColor);
}

namespace {

const char* BoxName(bool flat, bool round, bool enabled) {
    if (!flat) {
        if (!round) return enabled ? "Blank" : "Disabled";
        return enabled ? "BlankRound" : "DisabledRound";
    }
    if (!round) return enabled ? "BlankFlat" : "DisabledFlat";
    return enabled ? "BlankFlatRound" : "DisabledFlatRound";
}

}  // namespace

void TEwCustomCheck::PaintBox() {
    DrawPicture(BoxName(VFlat, VRound, Enabled()));
}

void TEwCustomCheck::PaintMark() {
    // A disabled box shows no mark: its own picture is drawn over it again.
    if (!Enabled()) {
        DrawPicture(BoxName(VFlat, VRound, false));
        return;
    }
    switch (VGlyph) {
    case igCheck: DrawPicture("ImCheck"); break;
    case igCross: DrawPicture("ImCross"); break;
    case igRound: DrawPicture("ImRound"); break;
    }
}

// ---- Mouse and keys

void TEwCustomCheck::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button != mbLeft || !Enabled()) return;
    if (CanFocus()) SetFocus();
    Toggle();
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Every toggle is reported, wherever the button is let go.
    Click();
}

void TEwCustomCheck::KeyDown(uint16_t& Key, TShiftState Shift) {
    if (Key == VK_RETURN) FireClick();
    if (Key == VK_SPACE) FSpaceDown = true;
    TCustomControl::KeyDown(Key, Shift);
}

void TEwCustomCheck::KeyUp(uint16_t& Key, TShiftState Shift) {
    // Space toggles on release, as a check box does, so that a held key does not flicker the box; a release
    // whose press went to another window (one that closed on it) toggles nothing.
    const bool pressedHere = Key == VK_SPACE && FSpaceDown;
    if (Key == VK_SPACE) FSpaceDown = false;
    if (pressedHere && Enabled()) {
        Toggle();
        Click();
    }
    TCustomControl::KeyUp(Key, Shift);
}

void TEwCustomCheck::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(message); return;
    case CM_MOUSEENTER: CMMouseEnter(message); return;
    case CM_MOUSELEAVE: CMMouseLeave(message); return;
    case WM_SETFOCUS: WMFocusChanged(message); return;
    case WM_KILLFOCUS: WMFocusChanged(message); return;
    case CM_FONTCHANGED: CMLookChanged(message); return;
    case CM_TEXTCHANGED: CMLookChanged(message); return;
    case CM_VISIBLECHANGED: CMLookChanged(message); return;
    case CM_PARENTCOLORCHANGED: CMLookChanged(message); return;
    case CM_ENABLEDCHANGED: CMLookChanged(message); return;
    default: TCustomControl::Dispatch(message); return;
    }
}

// The focus frame shows at once, not at the next idle paint.
void TEwCustomCheck::WMFocusChanged(TMessage& m) {
    TCustomControl::Dispatch(m);
    FSpaceDown = false;
    Repaint();
}

// Font, caption, visibility, parent colour or enabled state changed: the box is drawn again.
void TEwCustomCheck::CMLookChanged(TMessage& m) {
    TCustomControl::Dispatch(m);
    Invalidate();
}

void TEwCustomCheck::CMDialogChar(TMessage& m) {
    if (IsAccel(TWMKey(m).CharCode(), Caption()) && CanFocus()) {
        m.Result = 1;
        SetFocus();
        // Toggle first, so that OnClick sees the new state as it does for the mouse.
        SetChecked(!VChecked);
        Click();
        return;
    }
    TCustomControl::Dispatch(m);
}

void TEwCustomCheck::CMMouseEnter(TMessage& m) {
    TCustomControl::Dispatch(m);
    if (m.LParam != 0 && m.LParam != reinterpret_cast<LPARAM>(this)) return;  // about another control
    if (!Enabled()) return;
    if (VHot) {
        Index = 1;
        Repaint();
    }
    if (OnMouseEnter) OnMouseEnter(this);
}

void TEwCustomCheck::CMMouseLeave(TMessage& m) {
    TCustomControl::Dispatch(m);
    if (m.LParam != 0 && m.LParam != reinterpret_cast<LPARAM>(this)) return;
    if (!Enabled()) return;
    if (VHot) {
        Index = 0;
        Repaint();
    }
    if (OnMouseExit) OnMouseExit(this);
}
