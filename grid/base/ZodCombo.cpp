// TZodCustomCombo: properties, the attached label, focus and hover state, and the painting of its own frame and
// drop button.
#include "grid/base/ZodCombo.h"

#include "grid/base/Themes.h"
#include "platform/graphics/GdiConst.h"
#include "platform/rtl/SystemInfo.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Messages.h"

namespace {

// The themed grey border of a disabled combo.
constexpr TColor ThemedDisabledBorder = 0xB99D7F;

// True while the left or right mouse button is held at the moment of the call; the 0x8000 bit of
// GetAsyncKeyState is the key's current down state. DrawButton uses it to pick pressed colours and
// the theme state.
bool MouseButtonDown()
{
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

// FrameRect paints with the brush, so the brush is set rather than the pen.
void FrameColor(TCanvas* Canvas, const TRect& r, TColor color)
{
    Canvas->Brush()->SetColor(color);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->FrameRect(r);
}

// Moves every edge inward by the given amount, e.g. {0,0,104,22} shrunk by 1 is {1,1,103,21}.
TRect Shrunk(TRect r, int by)
{
    r.Left += by;
    r.Top += by;
    r.Right -= by;
    r.Bottom -= by;
    return r;
}

}  // namespace

TZodCustomCombo::TZodCustomCombo(TComponent* AOwner) : TCustomComboBox(AOwner)
{
    // The button is the vertical scroll bar width plus two, e.g. a 17-pixel scroll bar gives 19.
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    // Themed drawing needs common controls 6 or later, the version that draws visual styles.
    FIsThemed = CommonControlsMajorVersion > 5;
    FLabelFont = std::make_unique<TFont>();
    FLabelFont->OnChange = [this](TObject*) { LabelFontChanged(); };
    // Focus changes return to this colour; a combo made at run time never gets Init called.
    FNormalColor = Color();
}

// The label font's handler captures this, so it is cleared before the font is destroyed with the
// member.
TZodCustomCombo::~TZodCustomCombo() { FLabelFont->OnChange = nullptr; }

void TZodCustomCombo::Notification(TComponent* AComponent, TOperation Operation)
{
    // CreateLabel registers through FreeNotification; forgetting the label on its removal keeps
    // every FLabel check from reaching a freed object.
    if (Operation == TOperation::opRemove && AComponent == FLabel) FLabel = nullptr;
    TCustomComboBox::Notification(AComponent, Operation);
}

void TZodCustomCombo::Loaded()
{
    TCustomComboBox::Loaded();
    // A drop width read while loading is sent to the list again now.
    if (FDropWidth > 0) SetDropWidth(FDropWidth);
    // FOldColor starts as the colour streamed into SetColor, which is reapplied unless
    // FlatParentColor is on and the combo is not flat.
    FOldColor = FLoadedColor;
    if (!(FFlatParentColor && !FFlat)) SetColor(FLoadedColor);
    if (FLabel) {
        // The label follows the combo's enabled state unless LabelAlwaysEnabled keeps it on.
        if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        if (ParentFont()) FLabel->Font()->Assign(Font());
    }
    UpdateLabel();
    // Init runs last, so the colour focus changes return to is the one left after the loaded
    // colour was applied.
    Init();
}

void TZodCustomCombo::Init() { FNormalColor = Color(); }

void TZodCustomCombo::SetColor(TColor Value)
{
    // While loading, the value is also kept as the loaded colour that Loaded and SetFlat come back
    // to.
    if (HasState(csLoading)) FLoadedColor = Value;
    // A colour set from outside is the one focus changes come back to; they set theirs through the base setter.
    FNormalColor = Value;
    TCustomComboBox::SetColor(Value);
}

void TZodCustomCombo::SetEnabled(bool Value)
{
    // Compared before the base setter runs, because afterwards Enabled() already equals Value.
    const bool changed = Value != Enabled();
    TCustomComboBox::SetEnabled(Value);
    // No label work for a repeated value, while loading (Loaded syncs the label) or at design
    // time.
    if (!changed || HasState(csLoading) || HasState(csDesigning)) return;
    if (FLabel && !FLabelAlwaysEnabled) {
        FLabel->SetEnabled(Value);
        UpdateLabel();
    }
}

void TZodCustomCombo::SetVisible(bool Value)
{
    TCustomComboBox::SetVisible(Value);
    if (FLabel) FLabel->SetVisible(Value);
}

void TZodCustomCombo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomComboBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    // During destruction the label is left alone.
    if (!HasState(csDestroying)) UpdateLabel();
}

void TZodCustomCombo::SelectItem(const std::string& AString)
{
    // CB_FINDSTRINGEXACT with a start index of -1 searches the whole list and returns the match's
    // index or a negative value, which leaves the selection unchanged. It goes through Dispatch,
    // which hands it to the base combo.
    TMessage m{CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(AString.c_str())};
    Dispatch(m);
    if (m.Result >= 0) SetItemIndex(static_cast<int>(m.Result));
}

// ============================================================================ Look

void TZodCustomCombo::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    if (HandleAllocated()) Invalidate();
}

void TZodCustomCombo::SetButtonWidth(int Value)
{
    // Out-of-range widths are dropped, keeping the current width.
    if (Value < 14 || Value > 32) return;
    FButtonWidth = Value;
    Invalidate();
}

void TZodCustomCombo::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    SetCtl3D(!Value);
    // Flat with FlatParentColor takes the parent's colour when there is a parent; otherwise, and
    // on leaving flat mode, the loaded colour comes back. SetColor also makes it the colour focus
    // changes return to.
    if (FFlatParentColor && FFlat) {
        if (Parent()) SetColor(Parent()->Color());
    } else {
        SetColor(FLoadedColor);
    }
    Invalidate();
}

void TZodCustomCombo::SetFlatLineColor(TColor Value)
{
    FFlatLineColor = Value;
    Invalidate();
}

void TZodCustomCombo::SetFlatParentColor(bool Value)
{
    FFlatParentColor = Value;
    Invalidate();
}

void TZodCustomCombo::SetEtched(bool Value)
{
    if (Value == FEtched) return;
    FEtched = Value;
    Invalidate();
}

void TZodCustomCombo::SetDropWidth(int Value)
{
    FDropWidth = Value;
    // CB_SETDROPPEDWIDTH sets the list's minimum width in pixels; zero or negative values are
    // stored without reaching the list.
    if (Value > 0) Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Value), 0);
}

// ============================================================================ Label

std::string TZodCustomCombo::LabelCaption() const { return FLabel ? FLabel->Caption() : std::string(); }

void TZodCustomCombo::CreateLabel()
{
    FLabel = new TLabel(this);  // owned by the combo
    // So Notification hears when the label is destroyed.
    FLabel->FreeNotification(this);
    FLabel->SetParent(Parent());
    // Clicking the label or its accelerator focuses the combo.
    FLabel->SetFocusControl(this);
    FLabel->Font()->Assign(FLabelFont.get());
    FLabel->SetParentFont(ParentFont());
}

void TZodCustomCombo::SetLabelCaption(const std::string& Value)
{
    if (!FLabel) CreateLabel();
    FLabel->SetCaption(Value);
    UpdateLabel();
}

void TZodCustomCombo::SetLabelPosition(TLabelPosition Value)
{
    FLabelPosition = Value;
    UpdateLabel();
}

void TZodCustomCombo::SetLabelMargin(int Value)
{
    FLabelMargin = Value;
    UpdateLabel();
}

void TZodCustomCombo::SetLabelTransparent(bool Value)
{
    FLabelTransparent = Value;
    UpdateLabel();
}

void TZodCustomCombo::SetLabelAlwaysEnabled(bool Value)
{
    FLabelAlwaysEnabled = Value;
    // The label is enabled when it is always enabled or the combo is.
    if (FLabel) FLabel->SetEnabled(Value || Enabled());
    UpdateLabel();
}

void TZodCustomCombo::SetLabelFont(const TFont* Value)
{
    // With ParentFont on, the label follows the combo's font, so a separate label font is ignored.
    if (!ParentFont()) FLabelFont->Assign(Value);
}

void TZodCustomCombo::LabelFontChanged()
{
    if (FLabel) UpdateLabel();
    // A label font changed in the designer switches ParentFont off, so the combo's font does not
    // overwrite it.
    if (HasState(csDesigning) && !HasState(csLoading)) SetParentFont(false);
}

void TZodCustomCombo::UpdateLabel()
{
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    if (!ParentFont()) FLabel->Font()->Assign(FLabelFont.get());
    if (FLabel->Parent() != Parent()) FLabel->SetParent(Parent());
    // DT_CALCRECT draws nothing: it sets measure.Right to the caption's single-line width inside a
    // 1000 by 255 box, which LabelPlacement uses with the label's size, the combo's bounds and the
    // margin.
    TRect measure(0, 0, 1000, 255);
    FLabel->DoDrawText(measure, DT_CALCRECT | DT_HIDEPREFIX | DT_SINGLELINE);
    const TPoint at =
        LabelPlacement(FLabelPosition, BoundsRect(), FLabel->Width(), FLabel->Height(), measure.Right, FLabelMargin);
    FLabel->SetBounds(at.X, at.Y, FLabel->Width(), FLabel->Height());
    FLabel->SetVisible(Visible());
}

void TZodCustomCombo::SetLabelBold(bool bold)
{
    if (!FLabel) return;
    TFontStyles style = FLabel->Font()->Style();
    // Only the bold bit changes; other styles on the label stay.
    style = bold ? (style | fsBold) : (style & ~fsBold);
    FLabel->Font()->SetStyle(style);
}

// ============================================================================ Messages

void TZodCustomCombo::Dispatch(TMessage& m)
{
    // Each handled message goes to its own method, which calls the base dispatch itself; every
    // other message goes straight to the base.
    switch (m.Msg) {
    case CM_ENTER: CMEnter(m); return;
    case CM_EXIT: CMExit(m); return;
    case CM_MOUSEENTER: CMMouseEnter(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); return;
    case CM_FONTCHANGED: CMFontChanged(m); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(m); return;
    case WM_SETFOCUS: WMSetFocus(m); return;
    case WM_KILLFOCUS: WMKillFocus(m); return;
    case WM_PAINT: WMPaint(m); return;
    case WM_NCPAINT: WMNCPaint(m); return;
    default: TCustomComboBox::Dispatch(m); return;
    }
}

void TZodCustomCombo::CMEnter(TMessage& m)
{
    // At design time focus changes neither reach the base nor change colours or the label.
    if (HasState(csDesigning)) return;
    TCustomComboBox::Dispatch(m);
    // FHasFocus drives the focus border colour in NativePaintOnly and DrawBorders.
    FHasFocus = true;
    Invalidate();
    // The base setter leaves FNormalColor alone, where SetColor would overwrite it with the focus
    // colour.
    if (FFocusColor != clNone) TCustomComboBox::SetColor(FFocusColor);
    if (FFocusLabel) SetLabelBold(true);
}

void TZodCustomCombo::CMExit(TMessage& m)
{
    if (HasState(csDesigning)) return;
    TCustomComboBox::Dispatch(m);
    FHasFocus = false;
    Invalidate();
    if (FFocusColor != clNone && FNormalColor != clNone) TCustomComboBox::SetColor(FNormalColor);
    if (FFocusLabel) SetLabelBold(false);
}

void TZodCustomCombo::WMSetFocus(TMessage& m)
{
    TCustomComboBox::Dispatch(m);
    // Only a focus border colour makes focus visible in the painting.
    if (FFocusBorderColor != clNone) Invalidate();
    // The focus colour is not the colour to come back to.
    if (FFocusColor != clNone) TCustomComboBox::SetColor(FFocusColor);
    if (FFocusLabel) SetLabelBold(true);
}

void TZodCustomCombo::WMKillFocus(TMessage& m)
{
    TCustomComboBox::Dispatch(m);
    if (FFocusColor != clNone && FNormalColor != clNone) TCustomComboBox::SetColor(FNormalColor);
    SetLabelBold(false);
    Invalidate();
}

void TZodCustomCombo::CMMouseEnter(TMessage& m)
{
    TCustomComboBox::Dispatch(m);
    // Hover is tracked only for enabled combos, and a repaint follows only when the state flips.
    if (!FMouseInControl && Enabled()) {
        FMouseInControl = true;
        Invalidate();
    }
    // AutoFocus takes focus on hover, but not while another form is active, and only if the combo
    // can take focus.
    if (FAutoFocus && !HasState(csDesigning)) {
        TCustomForm* form = ::GetParentForm(this);
        if ((!form || form->Active()) && CanFocus()) SetFocus();
    }
    if (FIsWinXP) Invalidate();
}

void TZodCustomCombo::CMMouseLeave(TMessage& m)
{
    TCustomComboBox::Dispatch(m);
    if (FMouseInControl && Enabled()) {
        FMouseInControl = false;
        Invalidate();
    }
    // Leaving the control always clears the button hover, even when disabled.
    FButtonHover = false;
    if (FIsWinXP) Invalidate();
}

void TZodCustomCombo::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomComboBox::MouseMove(Shift, X, Y);
    // Hover means X lies in the button strip: Width 104 and ButtonWidth 19 give X from 86 to 103.
    const bool hover = X > Width() - FButtonWidth && X < Width();
    if (hover != FButtonHover) {
        FButtonHover = hover;
        Invalidate();
    }
}

void TZodCustomCombo::CMEnabledChanged(TMessage& m)
{
    // A disabled flat combo shows its parent's colour.
    if (FFlat && !HasState(csLoading)) {
        // Disabling saves ParentColor and Color and takes the parent's; enabling puts both back.
        // This runs before the base dispatch and is skipped while loading.
        if (!Enabled()) {
            FOldParentColor = ParentColor();
            FOldColor = Color();
            SetParentColor(true);
        } else {
            SetParentColor(FOldParentColor);
            if (!FOldParentColor) SetColor(FOldColor);
        }
    }
    TCustomComboBox::Dispatch(m);
}

void TZodCustomCombo::CMFontChanged(TMessage& m)
{
    if ((HasState(csDesigning) || HasState(csLoading)) && ParentFont() && FLabel) FLabel->Font()->Assign(Font());
    TCustomComboBox::Dispatch(m);
}

void TZodCustomCombo::CMParentFontChanged(TMessage& m)
{
    TCustomComboBox::Dispatch(m);
    // After the base has taken the parent's font, a label under ParentFont copies it and is placed
    // again, since its size may change.
    if (ParentFont() && FLabel) {
        FLabel->Font()->Assign(Font());
        UpdateLabel();
    }
}

TRect TZodCustomCombo::ButtonStrip()
{
    const TRect client = ClientRect();
    // E.g. a client area 100 by 18 with ButtonWidth 19 gives {81,0,100,18}.
    return {client.Right - FButtonWidth, client.Top, client.Right, client.Bottom};
}

void TZodCustomCombo::DropDown()
{
    TCustomComboBox::DropDown();
    if (HandleAllocated()) {
        const TRect strip = ButtonStrip();
        // Only the button strip repaints, without erasing first, to show the open or closed state.
        InvalidateRect(Handle(), &strip, false);
    }
}

void TZodCustomCombo::CloseUp()
{
    TCustomComboBox::CloseUp();
    if (HandleAllocated()) {
        const TRect strip = ButtonStrip();
        InvalidateRect(Handle(), &strip, false);
    }
    // OnDropUp fires after the base close-up and the repaint request.
    if (OnDropUp) OnDropUp(this);
}

// ============================================================================ Painting

bool TZodCustomCombo::IsThemed() const { return FIsThemed && IsThemeActive && IsThemeActive(); }

bool TZodCustomCombo::IsHot()
{
    // In the designer a combo is drawn hot whenever it is enabled.
    if (HasState(csDesigning)) return Enabled();
    // Hot means the mouse is over it or it is the screen's active control; Screen is checked for
    // null.
    return FMouseInControl || (Screen && Screen->ActiveControl() == this);
}

bool TZodCustomCombo::NeedsFocusBorder()
{
    return FFocusBorder && !HasState(csDesigning) && (FMouseInControl || (Screen && Screen->ActiveControl() == this));
}

bool TZodCustomCombo::NativePaintOnly()
{
    // On Vista only a button colour brings custom painting.
    if (FIsVista && FButtonColor == clNone) return true;
    // Any one of these needs custom painting; a disabled themed combo needs it for the grey border
    // unless DisabledBorder is set.
    const bool custom = FFlat || FButtonColor != clNone || FBorderColor != clNone ||
                        (FFocusBorderColor != clNone && FHasFocus) || (!Enabled() && IsThemed() && !FDisabledBorder);
    return !custom;
}

void TZodCustomCombo::WMPaint(TMessage& m)
{
    // Custom painting needs the canvas passed in WParam; without one, or with nothing custom, the
    // base paints.
    if (!m.WParam || NativePaintOnly()) {
        TCustomComboBox::Dispatch(m);
        return;
    }
    PaintCustom(reinterpret_cast<TCanvas*>(m.WParam));
}

// A custom look draws its own border in place of the combo's sunken edge.
void TZodCustomCombo::WMNCPaint(TMessage& m)
{
    if (!m.WParam || NativePaintOnly()) {
        TCustomComboBox::Dispatch(m);
        return;
    }
    PaintBorder(reinterpret_cast<TCanvas*>(m.WParam));
}

void TZodCustomCombo::PaintCustom(TCanvas* Canvas)
{
    // The face and the own button, then the native content and the border around the button strip, which
    // DrawButton excluded.
    const int saved = Canvas->SaveDC();
    // A csSimple combo has no drop button, so face and button are skipped; its native content and
    // border are still drawn.
    if (Style() != csSimple) {
        Canvas->Brush()->SetColor(Color());
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->FillRect(ClientRect());
        DrawButton(Canvas);
    }
    TCustomComboBox::PaintWindow(Canvas);
    PaintBorder(Canvas);
    // Restoring the DC drops the clip exclusions made by DrawButton and DrawButtonFrame.
    Canvas->RestoreDC(saved);
}

void TZodCustomCombo::DrawButton(TCanvas* Canvas)
{
    const int cw = ClientWidth(), ch = ClientHeight();
    // Client width 100, Width 104, Height 22 and ButtonWidth 19 give r {84,1,103,21}.
    TRect r = Shrunk({cw - FButtonWidth + 2, 0, Width(), Height()}, 1);
    const bool down = MouseButtonDown();
    if (FButtonColor != clNone) {
        TColor fill = FButtonColor;
        // Hover picks the down colour while a mouse button is held, else the hot colour.
        if (FButtonHover) fill = down ? FButtonColorDown : FButtonColorHot;
        // In the example r becomes {83,2,102,20}, with a border-coloured line down its left edge.
        r.Left -= 1;
        r.Top += 1;
        r.Bottom -= 1;
        r.Right -= 1;
        Canvas->Brush()->SetColor(fill);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->FillRect(r);
        Canvas->Pen()->SetColor(FButtonBorderColor);
        Canvas->MoveTo(r.Left, r.Top);
        Canvas->LineTo(r.Left, r.Bottom);
        const TColor arrow = down ? FButtonTextColorDown : FButtonTextColor;
        Canvas->Pen()->SetColor(arrow);
        Canvas->Brush()->SetColor(arrow);
        // A downward triangle 6 pixels wide and 3 high: (87,9), (93,9), (90,12) in the example.
        Canvas->Polygon(
            {TPoint(r.Left + 4, r.Top + 7), TPoint(r.Left + 10, r.Top + 7), TPoint(r.Left + 7, r.Top + 10)});
    } else if (IsThemed() && OpenThemeData && DrawThemeBackground && CloseThemeData) {
        // State 4 when disabled, 3 with a button held and the list open, 2 when hovered with no
        // button held and the list closed, otherwise 1.
        int state = 1;
        if (!Enabled())
            state = 4;
        else if (down && DroppedDown())
            state = 3;
        else if (!down && FButtonHover && !DroppedDown())
            state = 2;
        HTHEME theme = OpenThemeData(Handle(), "combobox");
        DrawThemeBackground(theme, Canvas, 1, state, &r, nullptr);
        CloseThemeData(theme);
    } else {
        // The classic frame control is widened four pixels to the left and inset one at top and
        // bottom.
        r.Left -= 4;
        r.Top += 1;
        r.Bottom -= 1;
        Canvas->DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
    }
    // Keeps the native content out of the button area: x 77 to 102 in the example.
    Canvas->ExcludeClipRect(cw - FButtonWidth - 4, 0, cw + 2, ch);
}

void TZodCustomCombo::PaintBorder(TCanvas* Canvas)
{
    // Nothing to draw when enabled and none of flat, border colour or focus border colour is set.
    if (Enabled() && !FFlat && FBorderColor == clNone && FFocusBorderColor == clNone) return;
    // On Vista only an explicit border colour is drawn.
    if (FIsVista && FBorderColor == clNone) return;
    DrawBorders(Canvas);
    if (Style() != csSimple && !(FIsWinXP && IsThemed())) DrawButtonFrame(Canvas);
}

void TZodCustomCombo::DrawBorders(TCanvas* Canvas)
{
    TRect r(0, 0, Width(), Height());
    // First match wins: a disabled themed combo without DisabledBorder gets the fixed grey; then
    // the border colour unless focused with a focus border colour; then the focus border colour,
    // drawn only while focused; else the two-tone look.
    if (!Enabled() && FIsThemed && !FDisabledBorder) {
        FrameColor(Canvas, r, ThemedDisabledBorder);
        return;
    }
    if (FBorderColor != clNone && (!FHasFocus || FFocusBorderColor == clNone)) {
        FrameColor(Canvas, r, FBorderColor);
        return;
    }
    if (FFocusBorderColor != clNone) {
        if (FHasFocus) FrameColor(Canvas, r, FFocusBorderColor);
        return;
    }
    const bool focusBorder = NeedsFocusBorder();
    // a is the outer colour: button face when a focus border shows, else the parent's colour, or
    // the combo's own without a parent; b fills the inner ring.
    const TColor a = focusBorder ? clBtnFace : (Parent() ? Parent()->Color() : Color());
    const TColor b = Color();
    if (focusBorder) {
        // BF_ADJUST shrinks r inside the one-pixel sunken edge.
        Canvas->DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        FrameColor(Canvas, r, a);
        r = Shrunk(r, 1);
        FrameColor(Canvas, r, b);
    } else {
        // For 104 by 22 with ButtonWidth 19: {0,0,104,22} in a, {1,1,84,21} in a stopping short of
        // the button, {2,2,83,20} in b; r.Right ends at 102.
        FrameColor(Canvas, r, a);
        r = Shrunk(r, 1);
        const int right = r.Right;
        r.Right -= FButtonWidth;
        FrameColor(Canvas, r, a);
        r = Shrunk(r, 1);
        FrameColor(Canvas, r, b);
        r.Right = right - 1;
    }
    // The flat underline on the bottom row, in the example from x 0 to 82 at y 21.
    if (FFlat && FFlatLineColor != clNone) {
        Canvas->Pen()->SetColor(FFlatLineColor);
        Canvas->Pen()->SetWidth(1);
        Canvas->MoveTo(r.Left - 2, Height() - 1);
        Canvas->LineTo(r.Right - FButtonWidth - 1, Height() - 1);
    }
}

void TZodCustomCombo::DrawButtonFrame(TCanvas* Canvas)
{
    const int cw = ClientWidth(), ch = ClientHeight();
    // The inner button area is clipped out so only a ring around it can be painted: a client area
    // 100 by 18 excludes {85,4,96,14}.
    Canvas->ExcludeClipRect(cw - FButtonWidth + 4, 4, cw - 4, ch - 4);
    TRect r = Shrunk({cw - FButtonWidth - 2, 0, Width(), Height()}, 2);
    if (!IsHot()) {
        r.Top += 1;
        r.Bottom -= 1;
        r.Right -= 1;
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->FillRect(r);
    }
    // The whole frame area is then kept out of later painting.
    Canvas->ExcludeClipRect(r.Left, r.Top, r.Right, r.Bottom);
}
