/*
 * Draws a check box with either a themed or a classic glyph, plus a caption that can be
 * end-ellipsized, and can paint its parent's background under itself, optionally kept in a bitmap
 * between paints. Property setters change fields and repaint the whole control or just the box
 * strip from BoxArea. Mouse and Space presses set FDown, which shows the pressed look, and a
 * release toggles the state. A mouse release counts only if the press began here and the control
 * has focus. Focus, hot and enabled changes reach the control as messages in Dispatch, which
 * updates the flags Paint reads.
 */
#include "grid/base/VexCheckBox.h"

#include "grid/base/Styles.h"
#include "grid/base/Themes.h"
#include "platform/rtl/FlagGuard.h"

TVexCheckBox::TVexCheckBox(TComponent* AOwner) : TCustomControl(AOwner), FBkgBmp(std::make_unique<TBitmap>())
{
    FWidth = 98;
    FHeight = 20;
    FText = "TVexCheckBox";
    // The theme check in Paint also needs this, and it is read once here.
    FIsWinXP = IsWinXPOrNewer();
    // No automatic click: the box raises Click itself after toggling.
    FControlStyle &= ~csClickEvents;
    FColor = clWindow;
    FParentColor = false;
    FTabStop = true;
}

TVexCheckBox::~TVexCheckBox() = default;

// ============================================================================ Properties

void TVexCheckBox::SetState(TCheckBoxState value)
{
    if (value == FState) return;
    FState = value;
    // Only the box strip at one side is repainted, because the caption does not change with the
    // state.
    if (HandleAllocated()) InvalidateBox(true);
}

void TVexCheckBox::SetChecked(bool value)
{
    SetState(value ? cbChecked : cbUnchecked);
    Invalidate();
}

void TVexCheckBox::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TVexCheckBox::SetButtonVertAlign(TTextLayout value)
{
    if (value == FBtnVAlign) return;
    FBtnVAlign = value;
    Invalidate();
}

void TVexCheckBox::SetEllipsis(bool value)
{
    if (value == FEllipsis) return;
    FEllipsis = value;
    Invalidate();
}

void TVexCheckBox::SetTransparent(bool value)
{
    if (value != FTransparent) {
        FTransparent = value;
        // A switch in either direction refills the cached bitmap on the next paint.
        FBkgCache = false;
    }
    Repaint();
}

void TVexCheckBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FTransparent) {
        // The cached bitmap is sized to the old bounds and shows the parent at the old place, so
        // it is filled again.
        FBkgCache = false;
        Invalidate();
    }
}

void TVexCheckBox::Toggle()
{
    if (!FReadOnly) SetChecked(!Checked());
}

TRect TVexCheckBox::BoxArea() const
{
    // The box strip is 20 pixels wide and the full client height, at the side that Alignment
    // picks.
    const TRect client = ClientRect();
    return FAlignment == taRightJustify ? TRect(client.Right - 20, client.Top, client.Right, client.Bottom)
                                        : TRect(client.Left, client.Top, client.Left + 20, client.Bottom);
}

void TVexCheckBox::InvalidateBox(bool erase)
{
    if (!HandleAllocated()) return;
    const TRect area = BoxArea();
    InvalidateRect(this, &area, erase);
}

// ============================================================================ Painting

void TVexCheckBox::DrawParentBackground(TCanvas* canvas)
{
    if (!FParent) return;
    // SaveDC and RestoreDC undo the origin shift and the clip, so the rest of Paint draws in the
    // control's own coordinates.
    const int saved = canvas->SaveDC();
    const TPoint org = canvas->ViewportOrg();
    // Shifting the origin by -FLeft,-FTop makes the parent's paint, done in its own coordinates,
    // land where this control covers it.
    canvas->SetViewportOrg(org.X - FLeft, org.Y - FTop);
    const TRect parentClient = FParent->ClientRect();
    canvas->IntersectClipRect(parentClient.Left, parentClient.Top, parentClient.Right, parentClient.Bottom);
    FParent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas));
    FParent->Perform(WM_PAINT, reinterpret_cast<WPARAM>(canvas));
    canvas->RestoreDC(saved);
}

void TVexCheckBox::Paint()
{
    TCanvas* c = FCanvas.get();
    c->SetFont(FFont.get());
    const TRect client = ClientRect();

    if (FTransparent) {
        if (!FTransparentCaching) {
            DrawParentBackground(c);
        } else {
            // The bitmap is filled only when FBkgCache is false, and SetTransparent and SetBounds
            // clear that flag.
            if (!FBkgCache) {
                FBkgBmp->SetSize(FWidth, FHeight);
                DrawParentBackground(FBkgBmp->Canvas());
                FBkgCache = true;
            }
            c->Draw(0, 0, FBkgBmp.get());
        }
    }

    const bool themed = FIsWinXP && ThemeLibraryLoaded() && IsThemeActive && IsThemeActive() && IsCommonControlsV6();
    HTHEME theme = themed && OpenThemeData ? OpenThemeData(this, "button") : nullptr;
    if (theme) {
        const int x = FAlignment == taRightJustify ? client.Right - 15 : 0;
        // With a height of 20, tlCenter gives 20/2-6 = 4, the same as tlTop, and tlBottom gives 6.
        const int y = FBtnVAlign == tlTop ? 4 : FBtnVAlign == tlCenter ? client.Height() / 2 - 6 : client.Bottom - 14;
        const TRect box = Bounds(x, y, 14, 14);
        // Unchecked 1..4, checked 5..8, grayed 9..12: normal, hot, pressed, disabled within each.
        int state = FState == cbChecked ? 5 : FState == cbGrayed ? 9 : 1;
        // Disabled outranks pressed, and pressed outranks hot. For example, checked and pressed
        // gives 5+2 = 7.
        if (!FEnabled)
            state += 3;
        else if (FDown)
            state += 2;
        else if (FHot)
            state += 1;
        DrawThemeBackground(theme, c, 3, state, &box, nullptr);
        CloseThemeData(theme);
    } else {
        const int x = FAlignment == taRightJustify ? client.Right - 13 : 0;
        const int y = FBtnVAlign == tlTop ? 4 : FBtnVAlign == tlCenter ? client.Height() / 2 - 6 : client.Bottom - 17;
        TRect box = Bounds(x, y, 13, 13);
        unsigned flags = DFCS_BUTTONCHECK;
        // The classic glyph shows a grayed state as checked and inactive.
        if (FState == cbGrayed || !FEnabled) flags |= DFCS_INACTIVE;
        if (FState != cbUnchecked) flags |= DFCS_CHECKED;
        c->DrawFrameControl(box, DFC_BUTTON, flags);
    }

    // For a left box the text starts at 9+6 = 15. For a right box it runs from 6 to Right-9.
    TRect r = client;
    if (FAlignment == taRightJustify) {
        r.Left = 0;
        r.Right -= 9;
    } else {
        r.Left += 9;
    }
    r.Top += 4;
    r.Left += 6;
    c->Brush()->SetStyle(bsClear);
    const unsigned flags = FEllipsis ? DT_END_ELLIPSIS : (DT_LEFT | DT_TOP);
    if (FEnabled) {
        TRect t = r;
        c->DrawText(FText, t, flags);
    } else {
        TRect shadow = r;
        OffsetRect(shadow, 1, 1);
        c->Font()->SetColor(clWhite);
        c->DrawText(FText, shadow, flags);
        c->Font()->SetColor(clGray);
        TRect t = r;
        c->DrawText(FText, t, flags);
    }

    if (FFocused) {
        TRect extent(0, 0, 0, 0);
        // DT_CALCRECT only measures, growing the zero rectangle to the caption's extent. The focus
        // rectangle is then drawn around that extent.
        c->DrawText(FText, extent, DT_CALCRECT);
        c->Brush()->SetStyle(bsSolid);
        c->DrawFocusRect(TRect(r.Left - 2, r.Top, r.Left + extent.Width() + 1, r.Top + extent.Height() + 1));
    }
}

// ============================================================================ Input

void TVexCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FMouseDown = true;
    if (!Focused() && CanFocus()) SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Capture keeps the moves and the release coming to this control after the pointer leaves it,
    // so MouseMove and MouseUp can test the bounds.
    SetMouseCapture(true);
    FDown = true;
    if (FIsWinXP) InvalidateBox(false);
}

void TVexCheckBox::MouseMove(TShiftState Shift, int X, int Y)
{
    // While captured, the box looks pressed only while the pointer is inside. The test includes
    // the right and bottom edges.
    if (MouseCapture()) FDown = X >= 0 && X <= FWidth && Y >= 0 && Y <= FHeight;
    TCustomControl::MouseMove(Shift, X, Y);
}

void TVexCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    SetMouseCapture(false);
    FDown = false;
    const bool inside = X >= 0 && X <= FWidth && Y >= 0 && Y <= FHeight;
    // A release toggles only when it lands inside, the control has focus, and the press started
    // here.
    if (inside && Focused() && FMouseDown) {
        {
            // FClicksDisabled is held only for the Toggle call, and Click is raised once the
            // guard's scope has ended.
            const TFlagGuard clicking(FClicksDisabled);
            Toggle();
        }
        Click();
    }
    FMouseDown = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FIsWinXP) InvalidateBox(true);
}

void TVexCheckBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FReturnIsTab) {
        // Key becomes VK_TAB so the base handling also sees Tab, and a posted Tab key-down
        // follows.
        Key = VK_TAB;
        PostMessage(this, WM_KEYDOWN, VK_TAB, 0);
    }
    // Space only shows the pressed look here. WMKeyUp does the toggle.
    if (Key == VK_SPACE) FDown = true;
    TCustomControl::KeyDown(Key, Shift);
}

void TVexCheckBox::WMKeyUp(TMessage& m)
{
    // Space toggles on release; the key-up goes no further, so OnKeyUp does not fire.
    if (m.WParam == VK_SPACE) {
        FDown = false;
        Toggle();
        Click();
    }
}

void TVexCheckBox::WMEraseBkgnd(TMessage& m)
{
    if (FTransparent) {
        // Reporting the erase as done stops the window from filling its background over what Paint
        // draws from the parent.
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TVexCheckBox::CMDialogChar(TMessage& m)
{
    // Result 1 marks the accelerator as taken, so no other control acts on it.
    if (IsAccel(static_cast<char32_t>(m.WParam), FText) && CanFocus()) {
        Toggle();
        if (FTabStop) SetFocus();
        m.Result = 1;
    }
}

void TVexCheckBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYUP: WMKeyUp(m); return;
    case WM_ERASEBKGND: WMEraseBkgnd(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_MOUSEENTER:
        FHot = true;
        InvalidateBox(true);
        return;
    case CM_MOUSELEAVE:
        FHot = false;
        InvalidateBox(true);
        return;
    case CM_ENTER:
        TCustomControl::Dispatch(m);
        // The base handler runs first, then FFocused changes and the whole control repaints to
        // show or hide the focus rectangle.
        FFocused = true;
        Invalidate();
        return;
    case CM_EXIT:
        TCustomControl::Dispatch(m);
        FFocused = false;
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(m);
        Invalidate();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}
