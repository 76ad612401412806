// The speed button, painted in the classic look.
#include "platform/ui/Buttons.h"

#include <algorithm>

// Defaults to a 23 by 22 button that captures the mouse, takes double clicks and uses its parent's
// font. Any change to the glyph bitmap repaints it.
TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>())
{
    FControlStyle = csCaptureMouse | csDoubleClicks;
    FWidth = 23;
    FHeight = 22;
    FParentFont = true;
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

// Detaches the repaint handler so that the glyph cannot call back into a button being destroyed.
TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

// Copies the bitmap, or empties the glyph for null. The cell count is guessed only when the width
// divides evenly by the height. Example: 64 by 16 gives 4 cells, and 80 by 16 gives 5, clamped to
// 4. For 60 by 16, NumGlyphs keeps its old value.
void TSpeedButton::SetGlyph(const TBitmap* value)
{
    if (value) FGlyph->Assign(value);
    else FGlyph->SetSize(0, 0);
    // A strip of square cells tells its cell count.
    if (value && value->Height() > 0 && value->Width() % value->Height() == 0)
        FNumGlyphs = std::clamp(value->Width() / value->Height(), 1, 4);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int value)
{
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TSpeedButton::SetFlat(bool value)
{
    FFlat = value;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool value)
{
    FTransparent = value;
    Invalidate();
}

// A button outside any group is never down, and a down button stays down unless AllowAllUp is set.
// Going down shows bsExclusive from the up state, or keeps bsDown during a press. Going down also
// tells the group's other buttons to release.
void TSpeedButton::SetDown(bool value)
{
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    if (FDown && !FAllowAllUp) return;  // the last button down of a group stays down
    FDown = value;
    FState = value ? (FState == bsUp ? bsExclusive : bsDown) : bsUp;
    Invalidate();
    if (value) UpdateExclusive();
}

// The broadcast lets the group's peers release if this button is down, and copy its AllowAllUp.
void TSpeedButton::SetGroupIndex(int value)
{
    FGroupIndex = value;
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value)
{
    FAllowAllUp = value;
    UpdateExclusive();
}

void TSpeedButton::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value)
{
    FMargin = value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int value)
{
    FSpacing = value;
    Invalidate();
}

// Sends CM_BUTTONPRESSED to the siblings through the parent, with the group in WParam and this
// button as a TControl in LParam. Each speed button handles it in CMButtonPressed. Ungrouped or
// unparented buttons send nothing.
void TSpeedButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !FParent) return;
    TMessage m;
    m.Msg = CM_BUTTONPRESSED;
    m.WParam = static_cast<WPARAM>(FGroupIndex);
    m.LParam = reinterpret_cast<LPARAM>(static_cast<TControl*>(this));
    FParent->Broadcast(m);
}

// The disabled state is set here while painting. Once the button is enabled again, the state goes
// back to bsExclusive or bsUp depending on Down.
void TSpeedButton::Paint()
{
    TCanvas* c = FCanvas.get();
    if (!FEnabled) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
    const bool pressed = FState == bsDown || FState == bsExclusive;
    TRect r = ClientRect();
    // Unflat buttons draw a push-button frame, and DFCS_ADJUSTRECT shrinks r to the inside of the
    // frame. Flat buttons fill unless transparent, show an edge only when pressed or hovered while
    // enabled, and give up one pixel all round.
    if (!FFlat) {
        c->DrawFrameControl(r, DFC_BUTTON,
                            DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0u) | (FEnabled ? 0u : DFCS_INACTIVE));
    } else {
        if (!FTransparent) {
            c->Brush()->SetColor(FColor);
            c->Brush()->SetStyle(bsSolid);
            c->FillRect(r);
        }
        if (pressed || (FMouseInControl && FEnabled))
            c->DrawEdge(r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        InflateRect(r, -1, -1);
    }
    // A pressed button shifts its glyph and text one pixel right and down.
    const int offset = pressed ? 1 : 0;

    // Glyph cell and caption placed by Layout, Margin and Spacing (-1 margin: centred).
    const int cells = std::max(1, FNumGlyphs);
    // cw is one cell's width. Example: a 64 by 16 strip with 4 cells gives cw 16 and gh 16. An
    // empty glyph gives 0 for both.
    const int cw = FGlyph->Empty() ? 0 : FGlyph->Width() / cells, gh = FGlyph->Empty() ? 0 : FGlyph->Height();
    c->SetFont(FFont.get());
    TRect text(0, 0, 0, 0);
    if (!FText.empty()) c->DrawText(FText, text, DT_CALCRECT | DT_SINGLELINE);
    const int tw = text.Width(), th = text.Height();
    const bool horizontal = FLayout == blGlyphLeftSB || FLayout == blGlyphRightSB;
    const int spacing = (cw > 0 && tw > 0) ? FSpacing : 0;
    const int total = horizontal ? cw + spacing + tw : gh + spacing + th;
    const int avail = horizontal ? r.Width() : r.Height();
    // Example: horizontal layout, avail 100, cw 16, spacing 4, tw 30. total is 50, and a margin of
    // -1 gives start 25. With the glyph on the left, the glyph sits at r.Left+25 and the text at
    // r.Left+45. With the glyph on the right, the text sits at r.Left+25 and the glyph at
    // r.Left+59.
    const int start = FMargin < 0 ? (avail - total) / 2 : FMargin;
    // Along the layout's axis glyph and caption follow each other from `start`; across it each is centred.
    const bool glyphFirst = FLayout == blGlyphLeftSB || FLayout == blGlyphTopSB;
    const int origin = (horizontal ? r.Left : r.Top) + start;
    const int glyphAlong = glyphFirst ? origin : origin + (horizontal ? tw : th) + spacing;
    const int textAlong = glyphFirst ? origin + (horizontal ? cw : gh) + spacing : origin;
    const int gx = horizontal ? glyphAlong : r.Left + (r.Width() - cw) / 2;
    const int gy = horizontal ? r.Top + (r.Height() - gh) / 2 : glyphAlong;
    const int tx = horizontal ? textAlong : r.Left + (r.Width() - tw) / 2;
    const int ty = horizontal ? r.Top + (r.Height() - th) / 2 : textAlong;
    if (cw > 0 && gh > 0) {
        // The cell is chosen by the state's ordinal. A state beyond the strip's cell count falls
        // back to cell 0, so a one-cell glyph is drawn the same in every state.
        int cell = static_cast<int>(FState);
        if (cell >= cells) cell = 0;
        // Copies the chosen cell into a temporary bitmap drawn transparently, so the rest of the
        // strip is not drawn.
        TBitmap part(cw, gh);
        part.Canvas()->CopyRect(TRect(0, 0, cw, gh), FGlyph->Canvas(), TRect(cell * cw, 0, (cell + 1) * cw, gh));
        part.SetTransparent(true);
        c->Draw(gx + offset, gy + offset, &part);
    }
    if (!FText.empty()) {
        c->Brush()->SetStyle(bsClear);
        TRect tr(tx + offset, ty + offset, tx + offset + tw, ty + offset + th);
        // Disabled text is drawn twice: once in highlight colour one pixel lower and to the right,
        // then in shadow colour at its own place, which makes it look etched.
        if (!FEnabled) {
            OffsetRect(tr, 1, 1);
            c->Font()->SetColor(clBtnHighlight);
            c->DrawText(FText, tr, DT_SINGLELINE);
            OffsetRect(tr, -1, -1);
            c->Font()->SetColor(clBtnShadow);
        }
        c->DrawText(FText, tr, DT_SINGLELINE);
    }
}

// Only an enabled left press starts a drag. A button that is already down keeps bsExclusive rather
// than switching to bsDown.
void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !FEnabled) return;
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

// While the mouse is held, the look follows the pointer: pressed when inside, otherwise the
// resting state that Down gives.
void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    const bool inside = ClientRect().Contains(TPoint(X, Y));
    const TButtonState state = inside ? bsDown : (FDown ? bsExclusive : bsUp);
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

// An ungrouped button just pops up. A grouped one released inside toggles Down through SetDown,
// which may refuse; its state is then set again from FDown. Released outside, the state is
// restored and nothing else happens. Click fires only on a release inside.
void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    const bool inside = ClientRect().Contains(TPoint(X, Y));
    if (FGroupIndex == 0) {
        FState = bsUp;
        FMouseInControl = inside && FMouseInControl;
        Invalidate();
    } else if (inside) {
        SetDown(!FDown);
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    } else {
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    }
    if (inside) Click();
}

// Sends the control messages this button handles to their handlers. Each handler except a handled
// dialog char also passes the message on to the base class.
void TSpeedButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_BUTTONPRESSED: CMButtonPressed(m); return;
    case CM_MOUSEENTER: CMMouseEnter(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_TEXTCHANGED: CMTextChanged(m); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); return;
    default: TGraphicControl::Dispatch(m); return;
    }
}

// Releases this button when a down sender shares its non-zero group. It also takes the sender's
// AllowAllUp, so the group keeps one setting. Ungrouped buttons ignore the message.
void TSpeedButton::CMButtonPressed(TMessage& m)
{
    // Other kinds of button share the message: only speed buttons are of this group.
    auto* sender = dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(m.LParam));
    if (sender && sender != this && static_cast<int>(m.WParam) == FGroupIndex && FGroupIndex != 0) {
        if (sender->Down() && FDown) {
            FDown = false;
            FState = bsUp;
            Invalidate();
        }
        FAllowAllUp = sender->AllowAllUp();
    }
    TGraphicControl::Dispatch(m);
}

// A flat button repaints so that its raised hover edge appears. CMMouseLeave repaints so that the
// edge goes away.
void TSpeedButton::CMMouseEnter(TMessage& m)
{
    FMouseInControl = true;
    if (FFlat && FEnabled) Invalidate();
    TGraphicControl::Dispatch(m);
}

void TSpeedButton::CMMouseLeave(TMessage& m)
{
    FMouseInControl = false;
    if (FFlat && FEnabled) Invalidate();
    TGraphicControl::Dispatch(m);
}

// Clicks when the character is the caption's accelerator and the button is enabled, visible and on
// a showing parent. Result 1 marks the message handled, and it is not passed on.
void TSpeedButton::CMDialogChar(TMessage& m)
{
    if (IsAccel(static_cast<char32_t>(m.WParam), FText) && FEnabled && FVisible && FParent && FParent->Showing()) {
        Click();
        m.Result = 1;
        return;
    }
    TGraphicControl::Dispatch(m);
}

void TSpeedButton::CMTextChanged(TMessage& m)
{
    Invalidate();
    TGraphicControl::Dispatch(m);
}

void TSpeedButton::CMEnabledChanged(TMessage& m)
{
    Invalidate();
    TGraphicControl::Dispatch(m);
}
