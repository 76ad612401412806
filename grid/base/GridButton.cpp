/*
 * Paints and drives the grid's push buttons. A flat button has solid or gradient faces in normal,
 * hot, pushed and checked colours; otherwise it gets the themed or the classic push button.
 * TVexGridButton keeps FState, FDown, FDragging and FMouseInControl in step through MouseDown,
 * MouseMove and MouseUp. Paint reads them to choose a face, and DrawContent then places the glyph
 * and caption through CalcButtonLayout. Buttons with the same GroupIndex under one parent
 * broadcast CM_BUTTONPRESSED, so one going down releases the others. SetLook copies a row of
 * kLooks into the colour fields, and TVexGridButtonActionLink passes an action's changes on only
 * while the button still matches them.
 */
#include "grid/base/GridButton.h"

#include "grid/base/Styles.h"
#include "grid/base/Themes.h"
#include "platform/rtl/SystemInfo.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>

namespace {

int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// clNone as a pen draws nothing.
void SetPenColor(TCanvas* canvas, TColor color)
{
    if (color == clNone) {
        canvas->Pen()->SetStyle(psClear);
    } else {
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetColor(color);
    }
}

// One row of colours for SetLook. clNone in a To field means a solid face; in a border field it
// means no border line.
struct TLookPreset {
    TColor Color, ColorTo, ColorHot, ColorHotTo, ColorDown, ColorDownTo, ColorChecked, ColorCheckedTo, BorderDownColor,
        BorderHotColor;
    bool Rounded;
};

// Looks 3 and 4 share look 2's colours but for the face.
constexpr TLookPreset kLooks[] = {
    {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE, true},
    {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31, false},
    {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0x000000, 0x000000, false},
    {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone, false},
    {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080, false},
};
static_assert(0x55ADFF == 5615103);

// Where the glyph and the caption go inside `client`.
struct TButtonLayoutResult {
    TPoint Glyph;
    TRect Text;
};

// Measures the caption with DT_CALCRECT within the client width and centres glyph and text across
// the layout direction. Along it, they are placed by margin and spacing, where -1 in either means
// the free room is shared out.
TButtonLayoutResult CalcButtonLayout(TCanvas* canvas, const TRect& client, const std::string& caption, TSize glyph,
                                     TButtonLayout layout, int margin, int spacing, TPoint offset, unsigned textFlags,
                                     bool rightToLeft)
{
    // With right-to-left reading a left glyph goes right and a right glyph goes left; top and
    // bottom layouts stay as they are.
    if (rightToLeft) {
        if (layout == blGlyphLeftSB)
            layout = blGlyphRightSB;
        else if (layout == blGlyphRightSB)
            layout = blGlyphLeftSB;
    }
    const TSize clientSize(client.Width(), client.Height());
    TSize text(0, 0);
    if (!caption.empty()) {
        TRect measure(0, 0, clientSize.cx, 0);
        canvas->DrawText(caption, measure, DT_CALCRECT | textFlags);
        text = TSize(measure.Width(), measure.Height());
    }
    TPoint glyphPos, textPos;
    const bool horizontal = layout == blGlyphLeftSB || layout == blGlyphRightSB;
    if (horizontal) {
        // The +1 rounds the half pixel up: a 15-pixel glyph in 22 pixels starts at (7 + 1) / 2 =
        // 4, leaving 3 below.
        glyphPos.Y = (clientSize.cy - glyph.cy + 1) / 2;
        textPos.Y = (clientSize.cy - text.cy + 1) / 2;
    } else {
        glyphPos.X = (clientSize.cx - glyph.cx + 1) / 2;
        textPos.X = (clientSize.cx - text.cx + 1) / 2;
    }
    // Without both a glyph and a caption there is nothing to separate, so spacing becomes 0, and a
    // -1 margin then just centres the one item.
    if (text.cx == 0 || glyph.cx == 0) spacing = 0;
    const int space = horizontal ? clientSize.cx : clientSize.cy;
    const int glyphLen = horizontal ? glyph.cx : glyph.cy;
    const int textLen = horizontal ? text.cx : text.cy;
    if (margin == -1) {
        if (spacing == -1) {
            // With 60 pixels of room, a 16-pixel glyph and 20-pixel text, margin and spacing both
            // become (60 - 16 - 20) / 3 = 8.
            margin = spacing = (space - glyphLen - textLen) / 3;
        } else {
            // In the same case with spacing 4: margin = (60 - 16 - 4 - 20 + 1) / 2 = 10, which
            // centres the pair.
            margin = (space - glyphLen - spacing - textLen + 1) / 2;
        }
    } else if (spacing == -1) {
        // With the margin fixed, spacing takes half of the room left after margin, glyph and text.
        spacing = (space - margin - glyphLen - textLen) / 2;
    }
    switch (layout) {
    case blGlyphLeftSB:
        glyphPos.X = margin;
        textPos.X = glyphPos.X + glyph.cx + spacing;
        break;
    case blGlyphRightSB:
        // Measured from the right edge, with the text to the left of the glyph.
        glyphPos.X = clientSize.cx - margin - glyph.cx;
        textPos.X = glyphPos.X - spacing - text.cx;
        break;
    case blGlyphTopSB:
        glyphPos.Y = margin;
        textPos.Y = glyphPos.Y + glyph.cy + spacing;
        break;
    case blGlyphBottomSB:
        glyphPos.Y = clientSize.cy - margin - glyph.cy;
        textPos.Y = glyphPos.Y - spacing - text.cy;
        break;
    }
    TButtonLayoutResult result;
    result.Glyph = TPoint(glyphPos.X + client.Left + offset.X, glyphPos.Y + client.Top + offset.Y);
    // Both text coordinates move by the horizontal offset (not the vertical one): the grid's buttons have always
    // placed their text so, and layouts made for them rely on it.
    result.Text = Bounds(textPos.X + client.Left + offset.X, textPos.Y + client.Top + offset.X, text.cx, text.cy);
    return result;
}

// The glyph in grey: ((R + G + B) div 3) div 2 + 96 in every channel.
void MakeDisabledGlyph(const TBitmap& glyph, TBitmap& grey)
{
    grey.SetSize(glyph.Width(), glyph.Height());
    TCanvas* src = const_cast<TBitmap&>(glyph).Canvas();
    TCanvas* dst = grey.Canvas();
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x) {
            const TColor c = src->Pixels(x, y);
            // A pixel of (255, 0, 0) becomes 85 / 2 + 96 = 138; every result lies in 96 .. 223, so
            // disabled glyphs stay mid-grey.
            const int g = ((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3) / 2 + 96;
            dst->SetPixels(x, y, RGB(g, g, g));
        }
}

void DrawTransparent(TCanvas* canvas, int x, int y, const TBitmap* bitmap)
{
    // Transparent with the bottom-left pixel's colour; the bitmap itself is left as it is.
    TBitmap copy;
    copy.Assign(bitmap);
    copy.SetTransparentMode(tmAuto);
    copy.SetTransparent(true);
    canvas->Draw(x, y, &copy);
}

}  // namespace

// ============================================================================ Free routines

int CurrentXPColorScheme()
{
    // A missing piece gives 0, the same as an unknown scheme: an older system, no theme library,
    // no active theme, or an absent entry point.
    if (!IsWinXPOrNewer() || !ThemeLibraryLoaded() || !IsThemeActive || !IsThemeActive()) return 0;
    if (!GetCurrentThemeName) return 0;
    char file[256] = {}, color[256] = {}, size[256] = {};
    // Only the colour-scheme name is used; the buffers start zeroed, so color reads as empty and
    // gives 0 if nothing is written.
    GetCurrentThemeName(file, 255, color, 255, size, 255);
    const std::string scheme = color;
    if (scheme == "NormalColor") return 1;
    if (scheme == "HomeStead") return 2;
    if (scheme == "Metallic") return 3;
    return 0;
}

void DrawButtonGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, TColor BorderColor, int Steps,
                        const TRect& Rect, bool Horizontal)
{
    // Steps below 1 are taken as 1, which draws one band of FromColor.
    if (Steps <= 0) Steps = 1;
    const TColor from = ColorToRGB(FromColor), to = ColorToRGB(ToColor);
    const int size = Horizontal ? Rect.Width() : Rect.Height();
    // Each band is size / Steps plus a pixel: 40 pixels in 16 steps gives RoundEven(2.5) + 1 = 3.
    const int thickness = RoundEven(static_cast<double>(size) / Steps) + 1;
    Canvas->Pen()->SetStyle(psSolid);
    for (int i = 0; i < Steps; ++i) {
        // Band i lies i / Steps of the way from FromColor to ToColor, so the last of 16 bands
        // stops at 15/16 and ToColor itself is not drawn.
        const auto channel = [&](int f, int t) { return f + RoundEven(static_cast<double>(i) * (t - f) / Steps); };
        const TColor band = RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                                channel(GetBValue(from), GetBValue(to)));
        Canvas->Brush()->SetColor(band);
        Canvas->Pen()->SetColor(band);
        // Band 5 of 16 over 40 pixels starts at RoundEven(12.5) = 12.
        const int offset = RoundEven(static_cast<double>(i) * size / Steps);
        // Bands overlap by a pixel so that rounding leaves no gap; none reaches past the rectangle.
        if (Horizontal)
            Canvas->Rectangle(Rect.Left + offset, Rect.Top, std::min(Rect.Right, Rect.Left + offset + thickness),
                              Rect.Bottom);
        else
            Canvas->Rectangle(Rect.Left, Rect.Top + offset, Rect.Right,
                              std::min(Rect.Bottom, Rect.Top + offset + thickness));
    }
    // The border is a one-pixel frame in the brush colour, drawn over the bands.
    if (BorderColor != clNone) {
        Canvas->Brush()->SetColor(BorderColor);
        Canvas->FrameRect(Rect);
    }
}

// ============================================================================ Action link

void TVexGridButtonActionLink::SetAction(TCustomAction* action)
{
    // Takes a snapshot of the action's caption, checked state and group index; the Is...Linked
    // tests compare the button with this snapshot.
    FAction = action;
    if (!action) return;
    FCaption = action->Caption();
    FChecked = action->Checked();
    FGroupIndex = action->GroupIndex();
}

// The caption follows the action only while the button's caption still equals the one last taken
// from it.
bool TVexGridButtonActionLink::IsCaptionLinked() const { return FClient && FAction && FClient->Caption() == FCaption; }

bool TVexGridButtonActionLink::IsCheckedLinked() const
{
    // The checked state passes on only to grouped buttons that allow all up and whose Down still
    // matches the last checked value.
    return FClient && FAction && FClient->GroupIndex() != 0 && FClient->AllowAllUp() && FChecked == FClient->Down();
}

bool TVexGridButtonActionLink::IsGroupIndexLinked() const
{
    return FClient && FAction && FGroupIndex == FClient->GroupIndex();
}

void TVexGridButtonActionLink::SetCaption(const std::string& value)
{
    if (IsCaptionLinked()) FClient->SetCaption(value);
}

void TVexGridButtonActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked()) FClient->SetDown(value);
}

void TVexGridButtonActionLink::SetGroupIndex(int value)
{
    if (IsGroupIndexLinked()) FClient->SetGroupIndex(value);
}

void TVexGridButtonActionLink::Update()
{
    // The setters compare the button with the old snapshot, so they must run before SetAction
    // takes the new values. In the other order, a changed caption would no longer match and would
    // not be passed on.
    if (!FAction) return;
    TCustomAction* action = FAction;
    SetCaption(action->Caption());
    SetChecked(action->Checked());
    SetGroupIndex(action->GroupIndex());
    SetAction(action);
}

// ============================================================================ TVexGridButton

TVexGridButton::TVexGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner),
      FGlyph(std::make_unique<TBitmap>()),
      FGlyphDisabled(std::make_unique<TBitmap>()),
      FGlyphHot(std::make_unique<TBitmap>()),
      FGlyphDown(std::make_unique<TBitmap>()),
      FGlyphShade(std::make_unique<TBitmap>())
{
    FIsComCtl6 = IsCommonControlsV6();
    // No automatic click: the button raises Click itself when released over it.
    FControlStyle = csCaptureMouse | csDoubleClicks;
    FWidth = 23;
    FHeight = 22;
    FColor = clBtnFace;
    FParentColor = false;
    FParentFont = true;
    // Any change to the glyph bitmap repaints; the destructor removes this handler.
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TVexGridButton::~TVexGridButton() { FGlyph->OnChange = nullptr; }

void TVexGridButton::SetAllowAllUp(bool value)
{
    if (value == FAllowAllUp) return;
    FAllowAllUp = value;
    UpdateExclusive();
}

void TVexGridButton::SetGroupIndex(int value)
{
    if (value == FGroupIndex) return;
    FGroupIndex = value;
    UpdateExclusive();
}

void TVexGridButton::SetDown(bool value)
{
    // Outside a group, a plain button cannot stay down, so any request becomes up.
    if (FGroupIndex == 0 && FStyle == tasButton) value = false;
    // A check-style button toggles freely, with no group exchange and no AllowAllUp check.
    if (FStyle == tasCheck) {
        FDown = value;
        Invalidate();
        return;
    }
    // A down button that does not allow all up is not raised here; only another group member going
    // down releases it, in CMButtonPressed.
    if (value == FDown || (FDown && !FAllowAllUp)) return;
    FDown = value;
    // Going down makes the state exclusive and tells the group, so the others release.
    if (value) {
        if (FState == bsUp) Invalidate();
        FState = bsExclusive;
        UpdateExclusive();
    } else {
        FState = bsUp;
        Invalidate();
    }
}

void TVexGridButton::SetStyle(TVexGridButtonStyle value)
{
    FStyle = value;
    Invalidate();
}

void TVexGridButton::SetDropDownButton(bool value)
{
    FDropDownButton = value;
    Invalidate();
}

void TVexGridButton::SetDropDownMenu(TPopupMenu* value)
{
    // The free notification moves from the old menu to the new one, so Notification can clear the
    // pointer when the menu is destroyed.
    if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = value;
    if (value) value->FreeNotification(this);
}

void TVexGridButton::SetFlat(bool value)
{
    if (value == FFlat) return;
    FFlat = value;
    Invalidate();
}

void TVexGridButton::SetRounded(bool value)
{
    FRounded = value;
    Invalidate();
}

void TVexGridButton::SetShaded(bool value)
{
    FShaded = value;
    // While loading, the glyph may not be read yet, so Loaded builds the shade instead.
    if (value && !HasState(csLoading)) CreateShadeGlyph();
}

void TVexGridButton::SetShowCaption(bool value)
{
    if (value == FShowCaption) return;
    FShowCaption = value;
    Invalidate();
}

void TVexGridButton::SetLayout(TButtonLayout value)
{
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TVexGridButton::SetMargin(int value)
{
    // -1 is the smallest margin and means the free room is shared out; lower values are ignored.
    if (value == FMargin || value < -1) return;
    FMargin = value;
    Invalidate();
}

void TVexGridButton::SetSpacing(int value)
{
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TVexGridButton::SetColorTo(TColor value)
{
    FColorTo = value;
    Invalidate();
}

void TVexGridButton::SetColorChecked(TColor value)
{
    FColorChecked = value;
    Invalidate();
}

void TVexGridButton::SetColorCheckedTo(TColor value)
{
    FColorCheckedTo = value;
    Invalidate();
}

void TVexGridButton::SetBorderColor(TColor value)
{
    FBorderColor = value;
    Invalidate();
}

void TVexGridButton::SetLook(int value)
{
    // Out-of-range looks are ignored. A look sets every face and border colour and the rounding,
    // clears BorderColor and makes the button flat.
    if (value < 0 || value >= static_cast<int>(std::size(kLooks))) return;
    const TLookPreset& p = kLooks[value];
    FLook = value;
    FColor = p.Color;
    FColorTo = p.ColorTo;
    FColorHot = p.ColorHot;
    FColorHotTo = p.ColorHotTo;
    FColorDown = p.ColorDown;
    FColorDownTo = p.ColorDownTo;
    FColorChecked = p.ColorChecked;
    FColorCheckedTo = p.ColorCheckedTo;
    FBorderDownColor = p.BorderDownColor;
    FBorderHotColor = p.BorderHotColor;
    FRounded = p.Rounded;
    FBorderColor = clNone;
    FFlat = true;
    Invalidate();
}

void TVexGridButton::SetAutoThemeAdapt(bool value)
{
    FAutoThemeAdapt = value;
    if (value) ThemeAdapt();
}

void TVexGridButton::ThemeAdapt()
{
    // The three schemes map onto looks 2 to 4, and anything else gives look 1, so looks 0, 5 and 6
    // come only from SetLook.
    switch (CurrentXPColorScheme()) {
    case 1: SetLook(2); break;
    case 2: SetLook(3); break;
    case 3: SetLook(4); break;
    default: SetLook(1); break;
    }
}

void TVexGridButton::SetGlyph(const TBitmap* value)
{
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph->SetSize(0, 0);
    // The grey disabled glyph is made only while none exists, so one given through
    // SetGlyphDisabled or made earlier is kept when the glyph changes.
    if (FGlyphDisabled->Empty() && !FGlyph->Empty()) MakeDisabledGlyph(*FGlyph, *FGlyphDisabled);
    Invalidate();
}

void TVexGridButton::SetGlyphHot(const TBitmap* value)
{
    // Hot, down and disabled glyphs do not repaint; an empty one falls back to the normal glyph in
    // DrawContent.
    if (value)
        FGlyphHot->Assign(value);
    else
        FGlyphHot->SetSize(0, 0);
}

void TVexGridButton::SetGlyphDown(const TBitmap* value)
{
    if (value)
        FGlyphDown->Assign(value);
    else
        FGlyphDown->SetSize(0, 0);
}

void TVexGridButton::SetGlyphDisabled(const TBitmap* value)
{
    if (value)
        FGlyphDisabled->Assign(value);
    else
        FGlyphDisabled->SetSize(0, 0);
}

void TVexGridButton::CreateShadeGlyph()
{
    if (FGlyph->Empty()) return;
    // Grey where the glyph is drawn, the glyph's transparent colour elsewhere.
    TCanvas* src = FGlyph->Canvas();
    // The bottom-left pixel is taken as transparent, as tmAuto does in DrawTransparent, so the
    // shade is transparent wherever the glyph is.
    const TColor transparent = src->Pixels(0, FGlyph->Height() - 1);
    FGlyphShade->SetSize(FGlyph->Width(), FGlyph->Height());
    TCanvas* dst = FGlyphShade->Canvas();
    for (int y = 0; y < FGlyph->Height(); ++y)
        for (int x = 0; x < FGlyph->Width(); ++x)
            dst->SetPixels(x, y, src->Pixels(x, y) != transparent ? clGray : transparent);
}

void TVexGridButton::Loaded()
{
    TGraphicControl::Loaded();
    if (FShaded) CreateShadeGlyph();
    if (FAutoThemeAdapt) ThemeAdapt();
}

void TVexGridButton::Click() { TGraphicControl::Click(); }

void TVexGridButton::DblClick()
{
    // Double clicks reach the handler only on a button that is down.
    if (FDown) TGraphicControl::DblClick();
}

void TVexGridButton::ActionChange(TObject* Sender, bool CheckDefaults)
{
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    // Changes from any action other than the button's own go to the base class unchanged.
    if (!action || action != Action()) {
        TGraphicControl::ActionChange(Sender, CheckDefaults);
        return;
    }
    if (!FActionLink || FActionLink->Action() != action) {
        // A new link takes the action's caption, enabled state, hint and visibility as any control does.
        FActionLink = std::make_unique<TVexGridButtonActionLink>(this);
        TGraphicControl::ActionChange(Sender, CheckDefaults);
        FActionLink->SetAction(action);
        return;
    }
    FActionLink->Update();
    // With CheckDefaults, a property is taken from the action only while it keeps its default:
    // enabled, no hint, visible.
    if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
    if (!CheckDefaults || FVisible) SetVisible(action->Visible());
}

void TVexGridButton::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == FDropDownMenu) FDropDownMenu = nullptr;
    // The link is freed when the action it refers to is removed.
    if (FActionLink && static_cast<TComponent*>(FActionLink->Action()) == component) FActionLink.reset();
}

// ============================================================================ Groups and tracking

void TVexGridButton::UpdateExclusive()
{
    // Buttons outside a group or without a parent broadcast nothing.
    if (FGroupIndex == 0 || !FParent) return;
    TMessage m;
    m.Msg = CM_BUTTONPRESSED;
    m.WParam = static_cast<WPARAM>(FGroupIndex);
    // The sender goes as a TControl pointer, so every control receiving the broadcast can cast it
    // back and check its kind.
    m.LParam = reinterpret_cast<LPARAM>(static_cast<TControl*>(this));
    FParent->Broadcast(m);
}

void TVexGridButton::CMButtonPressed(TMessage& m)
{
    // Other kinds of button share the message: only grid buttons are of our group.
    auto* sender = dynamic_cast<TVexGridButton*>(reinterpret_cast<TControl*>(m.LParam));
    // Only other grid buttons with the same group index react.
    if (!sender || sender == this || static_cast<int>(m.WParam) != FGroupIndex) return;
    // This button is released, and its action unchecked, when the sender is down.
    if (sender->Down() && FDown) {
        FDown = false;
        FState = bsUp;
        if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->SetChecked(false);
        Invalidate();
    }
    // Each member takes the sender's AllowAllUp, so the last button to broadcast sets it for the
    // group.
    FAllowAllUp = sender->AllowAllUp();
}

void TVexGridButton::UpdateTracking()
{
    if (!FFlat || !FEnabled) return;
    TPoint p;
    GetCursorPos(p);
    // Flip the mark, then let the message handler set it right and repaint.
    FMouseInControl = FindDragTarget(p, true) != this;
    Perform(FMouseInControl ? CM_MOUSELEAVE : CM_MOUSEENTER);
}

void TVexGridButton::CMMouseEnter(TMessage&)
{
    // No hot look while any window holds the mouse capture.
    if (FEnabled && !GetCapture()) {
        FMouseInControl = true;
        Invalidate();
    }
    if (OnMouseEnter) OnMouseEnter(this);
}

void TVexGridButton::CMMouseLeave(TMessage&)
{
    // While the button itself is being pressed, it stays hot after the pointer leaves.
    if (FMouseInControl && FEnabled && !FDragging) {
        FMouseInControl = false;
        Invalidate();
    }
    if (OnMouseLeave) OnMouseLeave(this);
}

void TVexGridButton::CMDialogChar(TMessage& m)
{
    // A caption accelerator clicks the button when it is enabled, visible and shown; Result 1
    // marks the key as handled.
    if (IsAccel(static_cast<char32_t>(m.WParam), FText) && FEnabled && FVisible && FParent && FParent->Showing()) {
        Click();
        m.Result = 1;
    }
}

void TVexGridButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_BUTTONPRESSED: CMButtonPressed(m); return;
    case CM_MOUSEENTER: CMMouseEnter(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    // Enabling or disabling rechecks whether the pointer is over the button, then repaints.
    case CM_ENABLEDCHANGED:
        TGraphicControl::Dispatch(m);
        UpdateTracking();
        Invalidate();
        return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_SYSCOLORCHANGE:
        TGraphicControl::Dispatch(m);
        Invalidate();
        return;
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:  // the framework's system-change notification
        if (FAutoThemeAdapt) ThemeAdapt();
        TGraphicControl::Dispatch(m);
        return;
    default: TGraphicControl::Dispatch(m); return;
    }
}

// ============================================================================ Mouse

void TVexGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !FEnabled) return;
    // On a drop-down button the rightmost 12 pixels open the menu instead of pressing the button.
    // No drag starts, so MouseUp then does nothing.
    if (FDropDownButton && X > ClientWidth() - 12) {
        FState = bsUp;
        if (OnDropDown) OnDropDown(this);
        if (FDropDownMenu) {
            // The menu opens at the button's bottom-left corner, in screen coordinates.
            const TPoint p = ClientToScreen(TPoint(0, FHeight));
            FDropDownMenu->Popup(p.X, p.Y);
        }
        return;
    }
    // A button that is already down keeps its state while pressed; a check-style button always
    // shows pressed.
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = bsDown;
        Repaint();
    }
    FDragging = true;
}

void TVexGridButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (FDragging) {
        // While dragging, moving off the button shows its resting look and moving back shows it
        // pressed.
        TButtonState state = FDown ? bsExclusive : bsUp;
        if (Inside(X, Y)) state = FDown ? bsExclusive : bsDown;
        if (FStyle == tasCheck && FDown) state = bsDown;
        if (state != FState) {
            FState = state;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
}

void TVexGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    // A click counts only when the button is released inside it.
    const bool click = Inside(X, Y);
    // Outside a group a plain button goes back up, and a check button toggles Down but shows up.
    if (FGroupIndex == 0) {
        FState = bsUp;
        if (FStyle == tasCheck) {
            SetDown(!FDown);
            FState = bsUp;
        }
        if (click && FState != bsDown && FState != bsExclusive) Invalidate();
    } else if (click) {
        // In a group the press toggles Down; SetDown ignores raising when all up is not allowed,
        // so such a button stays down.
        SetDown(!FDown);
        if (FDown) Invalidate();
    } else {
        // Released outside the button: a down group button returns to its exclusive look.
        if (FDown) FState = bsExclusive;
        Invalidate();
    }
    // Click comes after the state is settled, so the handler sees the new Down.
    if (click) Click();
    // Tracking is checked again, since the pointer may have left during the drag.
    UpdateTracking();
}

// ============================================================================ Painting

void TVexGridButton::Paint()
{
    TCanvas* c = FCanvas.get();
    // Enabled is read at each paint: a disabled button drops any drag, and a re-enabled one
    // returns to up or exclusive.
    if (!FEnabled) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    if (FStyle == tasCheck && FDown) FState = bsDown;
    const bool checkedLook = FStyle == tasCheck && FDown;
    const bool hot = FMouseInControl && FEnabled && !Designing();

    c->SetFont(FFont.get());
    TRect r(0, 0, FWidth, FHeight);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsSolid);
    if (FFlat) {
        // The face is inset by a pixel when there is no down border colour or the button is
        // rounded; the rounded frame is later drawn at full size around it.
        if (FBorderDownColor == clNone || FRounded) InflateRect(r, -1, -1);
        if (!hot) {
            if (checkedLook) {
                c->Brush()->SetColor(FColorChecked);
                SetPenColor(c, FBorderDownColor == clNone ? FColorChecked : FBorderDownColor);
                if (FColorCheckedTo == clNone)
                    c->Rectangle(r);
                else
                    DrawButtonGradient(c, FColorChecked, FColorCheckedTo, FBorderDownColor, 16, r, false);
            } else {
                c->Brush()->SetColor(FColor);
                if (FColorTo == clNone) {
                    c->FillRect(r);
                } else {
                    // A down button's gradient gets the down border. Otherwise it gets the plain
                    // border, except on rounded buttons, whose border is drawn as a round frame
                    // below.
                    const TColor border = FDown ? FBorderDownColor : (FRounded ? clNone : FBorderColor);
                    DrawButtonGradient(c, FColor, FColorTo, border, 16, r, false);
                }
                if (FBorderColor != clNone) {
                    c->Brush()->SetStyle(bsClear);
                    SetPenColor(c, FBorderColor);
                    if (FRounded) {
                        // Back to full size, so the round frame lies around the inset face.
                        InflateRect(r, 1, 1);
                        c->RoundRect(r, 8, 8);
                    } else {
                        c->Rectangle(r);
                    }
                    c->Brush()->SetStyle(bsSolid);
                }
            }
        } else {
            TColor color = FColorHot, colorTo = FColorHotTo, pen = FBorderHotColor;
            // Pushed colours override hot ones; a checked button that is not being pushed shows
            // its checked colours even when hot.
            if (FState == bsDown) color = FColorDown, colorTo = FColorDownTo, pen = FBorderDownColor;
            if (checkedLook && FState != bsDown)
                color = FColorChecked, colorTo = FColorCheckedTo, pen = FBorderDownColor;
            // Rounded buttons get no square border line; the round frame below draws the edge.
            if (FRounded) pen = clNone;
            c->Brush()->SetColor(color);
            if (colorTo == clNone) {
                SetPenColor(c, pen == clNone ? color : pen);
                c->Rectangle(r);
            } else {
                DrawButtonGradient(c, color, colorTo, pen, 16, r, false);
            }
            TColor lineColor = pen;
            if (FRounded) {
                InflateRect(r, 1, 1);
                lineColor = FState == bsDown ? FBorderDownColor : FBorderHotColor;
                c->Brush()->SetStyle(bsClear);
                SetPenColor(c, lineColor);
                c->RoundRect(r, 8, 8);
                c->Brush()->SetStyle(bsSolid);
            }
            // The split line sits 12 pixels from the right, the same strip that MouseDown treats
            // as the drop-down part.
            if (FDropDownButton && lineColor != clNone) {
                SetPenColor(c, lineColor);
                c->MoveTo(r.Right - 12, r.Top);
                c->LineTo(r.Right - 12, r.Bottom);
            }
        }
        // Content lies one more pixel inside the face.
        InflateRect(r, -1, -1);
    } else {
        const bool pushed = FState == bsDown || FState == bsExclusive;
        if (IsWinXPOrNewer() && FAutoXPStyle && FIsComCtl6 && ThemeLibraryLoaded() && IsThemeActive &&
            IsThemeActive() && OpenThemeData) {
            if (HTHEME theme = OpenThemeData(FParent, "button")) {
                // Theme part 1 is the push button, drawn in state 3 when pressed, 2 when hot and 1
                // otherwise.
                const int state = pushed ? 3 : (FMouseInControl ? 2 : 1);
                DrawThemeBackground(theme, c, 1, state, &r, nullptr);
                CloseThemeData(theme);
            }
        } else {
            // DFCS_ADJUSTRECT shrinks r to the inside of the drawn edge, so the content stays
            // within it.
            c->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0u));
        }
    }

    TPoint offset(0, 0);
    if (FState == bsDown || FState == bsExclusive) {
        // An exclusive button is refilled with the checked colours, except a flat one under the
        // pointer, which keeps its hot face.
        if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
            InflateRect(r, 1, 1);
            c->Brush()->SetColor(FColorChecked);
            if (FColorCheckedTo == clNone)
                c->FillRect(r);
            else
                DrawButtonGradient(c, FColorChecked, FColorCheckedTo, FDown ? FBorderDownColor : FBorderColor, 16, r,
                                   false);
        }
        // Pressed content on a non-flat button moves 1 pixel down-right; a shaded, hot flat button
        // lifts it 1 pixel up-left instead.
        if (!FFlat && !Designing()) offset = TPoint(1, 1);
    } else if (FFlat && hot && FShaded) {
        offset = TPoint(-1, -1);
    }

    if (FDropDownButton) {
        const TColor fontColor = FFont->Color();
        c->Brush()->SetColor(fontColor);
        SetPenColor(c, fontColor);
        // A small arrow, 4 pixels wide and 2 high, is drawn around the middle line; the 12-pixel
        // strip is then taken off r so the content stays clear of it.
        const int m = r.Top + (r.Bottom - r.Top) / 2;
        c->Polygon({{r.Right - 8, m - 1}, {r.Right - 4, m - 1}, {r.Right - 6, m + 1}});
        r.Right -= 12;
    }
    // A down group member is drawn as bsDown, which also keeps the shade glyph from being drawn
    // under it.
    DrawContent(r, offset, FDown && FGroupIndex != 0 ? bsDown : FState);
}

void TVexGridButton::DrawContent(TRect r, TPoint offset, TButtonState state)
{
    TCanvas* c = FCanvas.get();
    const bool pressed = state == bsDown || state == bsExclusive;
    const bool rtl = UseRightToLeftReading();
    const unsigned textFlags = DrawTextBiDiModeFlagsReadingOnly();

    // Pick the glyph for the state; an empty choice falls back to the normal glyph.
    const TBitmap* glyph = nullptr;
    if (state == bsDisabled)
        glyph = FGlyphDisabled.get();
    else if (pressed)
        glyph = FGlyphDown.get();
    else if (FMouseInControl && !Designing())
        glyph = FGlyphHot.get();
    else
        glyph = FGlyph.get();
    if (!glyph || glyph->Empty()) glyph = FGlyph.get();

    const TSize glyphSize = glyph->Empty() ? TSize(0, 0) : TSize(glyph->Width(), glyph->Height());
    TButtonLayoutResult layout =
        CalcButtonLayout(c, r, FText, glyphSize, FLayout, FMargin, FSpacing, offset, textFlags, rtl);
    if (FText.empty()) layout.Glyph = TPoint(0, 0);

    if (!glyph->Empty()) {
        // While hot, the grey shade is drawn under the glyph, 2 pixels down-right when there is a
        // caption, to give a lifted look.
        if (FMouseInControl && FShaded && FEnabled && state != bsDown && !FGlyphShade->Empty()) {
            const TPoint at = FText.empty() ? layout.Glyph : TPoint(layout.Glyph.X + 2, layout.Glyph.Y + 2);
            DrawTransparent(c, at.X, at.Y, FGlyphShade.get());
        }
        DrawTransparent(c, layout.Glyph.X, layout.Glyph.Y, glyph);
    }
    // This undoes the -1, -1 hot offset for the caption, so only the glyph lifts.
    if (!pressed && FMouseInControl && FShaded && FEnabled && FFlat && !Designing()) OffsetRect(layout.Text, 1, 1);

    if (!FShowCaption) return;
    c->Brush()->SetStyle(bsClear);
    const unsigned flags = DT_CENTER | DT_VCENTER | textFlags;
    // Disabled text is embossed: highlight one pixel down-right, then shadow at the text's own
    // place.
    if (state == bsDisabled) {
        TRect shadow = layout.Text;
        OffsetRect(shadow, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        c->DrawText(FText, shadow, flags);
        c->Font()->SetColor(clBtnShadow);
        c->DrawText(FText, layout.Text, flags);
    } else {
        c->DrawText(FText, layout.Text, flags);
    }
}
