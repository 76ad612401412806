/*
 * Paints the frame, border and drop button of an owner-painted date-time picker over what the
 * picker itself drew, and tracks the mouse so the button can show hover and pressed colours. Init
 * fills a TPaintedPickerState once; a TPickerLook then reads and updates that state on each paint
 * and message, with TPickerTwin choosing between the two pickers' details. Mouse handlers only
 * change state and call Invalidate, so the next paint does the drawing.
 */
#include "grid/base/PaintedPicker.h"

#include "grid/base/Styles.h"
#include "grid/base/Themes.h"
#include "platform/ui/Forms.h"

namespace {

// The grey of a themed control's disabled frame.
constexpr TColor ThemedBorderGrey = 0xB99D7F;

TColor ParentBrushColor(const TControl& c) { return c.Parent() ? c.Parent()->Color() : clBtnFace; }

// Starts at (0, h) rather than (0, h - 1) because GDI line drawing leaves out each end point, so
// the first stroke also covers the bottom-left pixel that the last stroke stops short of.
void Outline(TCanvas* c, int w, int h)
{
    c->MoveTo(0, h);
    c->LineTo(0, 0);
    c->LineTo(w - 1, 0);
    c->LineTo(w - 1, h - 1);
    c->LineTo(0, h - 1);
}

bool ThemeActiveNow() { return IsThemeActive && IsThemeActive(); }

}  // namespace

bool IsMouseButtonDown() { return GetAsyncKeyState(VK_RBUTTON) < 0 || GetAsyncKeyState(VK_LBUTTON) < 0; }

std::string PickerVersionText(uint32_t number)
{
    return std::to_string((number >> 24) & 0xFF) + "." + std::to_string((number >> 16) & 0xFF) + "." +
           std::to_string((number >> 8) & 0xFF) + "." + std::to_string(number & 0xFF);
}

void TPickerLook::Init(TDateTimePicker& picker, TPaintedPickerState& s, TPickerTwin twin)
{
    // The button is as wide as a vertical scroll bar plus two pixels, so a 17-pixel scroll bar
    // gives 19.
    s.FButtonWidth = GetSystemMetrics(SM_CXVSCROLL) + 2;
    s.FMetroStyle = false;
    picker.SetDoubleBuffered(true);
    picker.SetCtl3D(twin == ptZod);
    s.FMouseInControl = false;
    s.FBorderStyle = bsNone;
    s.FBorderColor = twin == ptZod ? clNone : clBlack;
    s.FButtonHover = false;
    // While FButtonColor is clNone, DrawDropButton draws the system combo-box button, so the
    // custom colours take effect only once a button colour is set.
    s.FButtonColor = s.FButtonColorHot = s.FButtonColorDown = s.FButtonBorderColor = clNone;
    s.FButtonTextColor = s.FButtonTextColorHot = s.FButtonTextColorDown = clNone;
    s.FIsWinXP = IsWinXPOrNewer();
    s.FIsThemed = IsCommonControlsV6();
}

bool TPickerLook::ThemesActive() const { return S.FIsThemed && ThemeActiveNow(); }

bool TPickerLook::IsHot() const
{
    // At design time there is no mouse tracking or focus, so an enabled picker always counts as
    // hot.
    if (P.ComponentState() & csDesigning) return P.Enabled();
    return S.FMouseInControl || (Screen && Screen->ActiveControl() == &P);
}

TColor TPickerLook::FlatPenColor() const
{
    // A borderless picker outlines itself in its parent's colour so the edge blends in; otherwise
    // a themed picker uses the themed grey whatever FBorderColor holds.
    if (S.FBorderStyle == bsNone && P.Parent()) return ParentBrushColor(P);
    return S.FIsThemed ? ThemedBorderGrey : S.FBorderColor;
}

void TPickerLook::PaintAfter(TCanvas* c)
{
    // What the window frame would show: the flat border and, for a coloured or disabled picker, the custom one.
    DrawFlatBorder(c);
    // A Ctl3D picker keeps the system frame unless Metro style is on, and before Vista the window
    // frame is left as drawn.
    if (P.Ctl3D() && !MetroActive) return;
    if (!IsVistaOrNewer()) return;
    const int saved = c->SaveDC();
    if (MetroActive && P.Kind() != dtkTime) {
        const int r = P.ClientWidth();
        c->Brush()->SetColor(P.Color());
        c->Brush()->SetStyle(bsSolid);
        // Clears the strip right of the text in the picker's colour before the custom button goes
        // on it: a themed ptZod picker needs 15 extra pixels, other themed pickers 4, and unthemed
        // ones get an inset box.
        if (ThemeActiveNow())
            c->FillRect(TRect(r - S.FButtonWidth - (Twin == ptZod ? 15 : 4), 1, r, P.Height()));
        else
            c->FillRect(TRect(r - S.FButtonWidth - 2, 4, r - 2, P.Height() - 4));
        DrawDropButton(c);
    }
    if (Twin == ptCustom && !P.Ctl3D()) {
        c->Pen()->SetColor(FlatPenColor());
        Outline(c, P.Width(), P.Height());
        if (!ThemeActiveNow()) {
            c->MoveTo(1, P.Height());
            c->LineTo(1, 1);
            c->LineTo(P.Width() - 2, 1);
            c->LineTo(P.Width() - 2, P.Height() - 2);
            c->LineTo(0, P.Height() - 2);
        }
    }
    c->RestoreDC(saved);
}

void TPickerLook::DrawDropButton(TCanvas* c)
{
    TRect b(0, 0, P.Width(), P.Height());
    b.Left += P.ClientWidth() - S.FButtonWidth + 2;
    InflateRect(b, -1, -1);
    if (S.FButtonColor != clNone) {
        TColor face = S.FButtonColor;
        // Hover shows the pressed colour while a mouse button is down and the hot colour
        // otherwise.
        if (S.FButtonHover) face = IsMouseButtonDown() ? S.FButtonColorDown : S.FButtonColorHot;
        c->Pen()->SetColor(face);
        c->Brush()->SetColor(face);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(TRect(b.Left + 2, b.Top, b.Right, b.Bottom));
        c->Pen()->SetColor(S.FButtonBorderColor);
        c->MoveTo(b.Left, b.Top);
        c->LineTo(b.Left, b.Bottom);
        // The arrow takes its pressed colour while any button is held, over the button or not.
        const TColor arrow = IsMouseButtonDown() ? S.FButtonTextColorDown : S.FButtonTextColor;
        c->Pen()->SetColor(arrow);
        c->Brush()->SetColor(arrow);
        c->Polygon({TPoint(b.Left + 5, b.Top + 7), TPoint(b.Left + 11, b.Top + 7), TPoint(b.Left + 8, b.Top + 10)});
    } else {
        c->DrawFrameControl(b, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (P.Enabled() ? DFCS_FLAT : DFCS_INACTIVE));
    }
    c->ExcludeClipRect(P.ClientWidth() - S.FButtonWidth - 4, 0, P.ClientWidth() + 2, P.ClientHeight());
}

void TPickerLook::DrawFlatBorder(TCanvas* c)
{
    if (P.Ctl3D()) return;
    if (Twin == ptZod && S.FBorderColor == clNone) return;
    c->Pen()->SetColor(FlatPenColor());
    Outline(c, P.Width(), P.Height());
    // A single border paints its inner top and left lines in the parent's colour, so only one line
    // shows; other styles keep the outline's pen and get a two-pixel edge on those sides.
    if (S.FBorderStyle == bsSingle && P.Parent()) c->Pen()->SetColor(ParentBrushColor(P));
    if (P.Parent()) {
        c->MoveTo(1, P.Height() - 2);
        c->LineTo(1, 1);
        c->LineTo(P.Width() - 1, 1);
    }
}

void TPickerLook::DrawBorders(TCanvas* c, bool hideCustomBorders)
{
    if (Twin == ptCustom && hideCustomBorders) return;
    if (!MetroActive) return;
    // An enabled picker with no border colour keeps its own frame, but a disabled one is always
    // framed so that DrawFrame can grey it.
    if (P.Enabled() && S.FBorderColor == clNone) return;
    const int saved = c->SaveDC();
    DrawFrame(c);
    if (!(S.FIsWinXP && ThemesActive())) DrawButtonEdge(c);
    c->RestoreDC(saved);
}

void TPickerLook::DrawFrame(TCanvas* c)
{
    TRect f(0, 0, P.Width(), P.Height());
    auto frame = [&](TColor color) {
        c->Brush()->SetColor(color);
        c->Brush()->SetStyle(bsSolid);
        c->FrameRect(f);
    };
    // Disabled and themed gets the themed grey, and a set border colour gets one frame. Otherwise
    // two frames in the parent's colour, the inner one stopping short of the button, and then one
    // in the picker's colour hide the system edge.
    if (!P.Enabled() && S.FIsThemed) {
        frame(ThemedBorderGrey);
    } else if (S.FBorderColor != clNone) {
        frame(S.FBorderColor);
    } else {
        frame(ParentBrushColor(P));
        InflateRect(f, -1, -1);
        f.Right -= S.FButtonWidth;
        frame(ParentBrushColor(P));
        InflateRect(f, -1, -1);
        frame(P.Color());
    }
}

void TPickerLook::DrawButtonEdge(TCanvas* c)
{
    const int cw = P.ClientWidth(), ch = P.ClientHeight();
    c->ExcludeClipRect(cw - S.FButtonWidth + 4, 4, cw - 4, ch - 4);
    TRect e(0, 0, P.Width(), P.Height());
    e.Left += cw - S.FButtonWidth - 2;
    InflateRect(e, -2, -2);
    if (IsHot()) {
        c->DrawEdge(e, EDGE_RAISED, BF_RECT | (P.DroppedDown() ? BF_FLAT : 0));
    } else {
        InflateRect(e, 0, -1);
        e.Right -= 1;
        c->Brush()->SetColor(clBtnFace);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(e);
    }
    c->ExcludeClipRect(e.Left, e.Top, e.Right, e.Bottom);
}

void TPickerLook::MouseMoved(int X)
{
    // The button counts as hovered only strictly between its left edge and the control's width,
    // and the picker repaints only when that answer changes.
    const bool over = P.Width() - S.FButtonWidth < X && X < P.Width();
    if (over == S.FButtonHover) return;
    S.FButtonHover = over;
    P.Invalidate();
}

void TPickerLook::MouseEntered()
{
    if (!S.FMouseInControl && P.Enabled()) {
        S.FMouseInControl = true;
        P.Invalidate();
    }
    if (S.FIsWinXP) P.Invalidate();
}

void TPickerLook::AfterMessage(uint32_t msg, bool trackMouse)
{
    switch (msg) {
    case CM_MOUSEENTER:
        if (trackMouse) MouseEntered();
        return;
    case CM_MOUSELEAVE:
        if (trackMouse) MouseLeft();
        return;
    case CM_ENTER:
    case CM_EXIT:
    case CM_CTL3DCHANGED: P.Invalidate(); return;
    default: return;
    }
}

void TPickerLook::MouseLeft()
{
    // A disabled picker keeps its mouse-in-control flag, but button hover is always cleared and
    // the picker always repaints.
    if (S.FMouseInControl && P.Enabled()) S.FMouseInControl = false;
    S.FButtonHover = false;
    P.Invalidate();
}
