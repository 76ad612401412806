// The calculator key pad: keys, their look, layout, painting and mouse.
#include "grid/dropdown/ButtonPanel.h"

#include "grid/dropdown/DropDownDraw.h"
#include "platform/graphics/GdiConst.h"

// ============================================================================ TButtonItem

TButtonItem::TButtonItem(TCollection* collection) : TCollectionItem(collection), FImage(std::make_unique<TPicture>())
{
}

TButtonItem::~TButtonItem() = default;

// Kept as left, top, width and height; GetRect adds width and height back, so a rectangle comes
// back unchanged.
void TButtonItem::SetRect(const TRect& r)
{
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Width();
    FHeight = r.Height();
}

// Another kind of source falls back to the base class. The place is not copied, so the key keeps
// its rectangle until ArrangeButtons sets it.
void TButtonItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TButtonItem*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    FCaption = s->FCaption;
    FCaptionColor = s->FCaptionColor;
    FTag = s->FTag;
    FImageIndex = s->FImageIndex;
    // The picture is copied into the item's own TPicture, which the item keeps owning.
    FImage->Assign(s->FImage.get());
    FEnabled = s->FEnabled;
    FName = s->FName;
}

// ============================================================================ TButtonAppearance

TButtonAppearance::TButtonAppearance() : FFont(std::make_unique<TFont>())
{
    // New appearances draw the keys in a bold 10-point font.
    FFont->SetSize(10);
    FFont->SetStyle(fsBold);
}

TButtonAppearance::~TButtonAppearance() = default;

// Notifies only on a real change, so setting a colour to its current value causes no repaint of
// the pad.
void TButtonAppearance::SetColorField(TColor& field, TColor value)
{
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(this);
}

// Each colour with a setter goes through it, so every changed colour fires OnChange on its own and
// the pad may be invalidated several times. The shine and glow colours are written straight, with
// no notification.
void TButtonAppearance::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TButtonAppearance*>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    SetColor(s->FColor);
    SetColorTo(s->FColorTo);
    FShineColor = s->FShineColor;
    SetColorHot(s->FColorHot);
    SetColorHotTo(s->FColorHotTo);
    GlowColorHot = s->GlowColorHot;
    SetColorDown(s->FColorDown);
    SetColorDownTo(s->FColorDownTo);
    GlowColorDown = s->GlowColorDown;
    SetColorChecked(s->FColorChecked);
    SetColorCheckedTo(s->FColorCheckedTo);
    SetColorDisabled(s->FColorDisabled);
    SetColorDisabledTo(s->FColorDisabledTo);
    SetBorderColor(s->FBorderColor);
    SetBorderColorHot(s->FBorderColorHot);
    SetBorderColorDown(s->FBorderColorDown);
    SetBorderColorChecked(s->FBorderColorChecked);
    // The font is copied into this appearance's own TFont without firing OnChange.
    FFont->Assign(s->FFont.get());
    SetTextColor(s->FTextColor);
    SetSpecialTextColor(s->FSpecialTextColor);
}

// ============================================================================ Key table and layout

namespace {

// One row per key, in key index order. That index is what CalcKeyCells and CalculatorKeyRects
// place and what ButtonClick reports. Name and Tag go into the item as they are; a Special key is
// drawn in the special text colour and gets a maroon caption colour in CreateButtons.
struct TCalcKeyDef {
    const char* Caption;
    const char* Name;
    int Tag;
    bool Special;
};

// clang-format off
constexpr TCalcKeyDef CalcKeys[28] = {
    {"", "BTN_ON", 30, false},    {"Back", "BTN_BACK", 31, true}, {"CE", "BTN_CE", 32, true},    {"C", "BTN_C", 16, true},
    {"MC", "BTN_MC", 33, true},   {"MR", "BTN_MR", 34, true},     {"MS", "BTN_MS", 35, true},    {"M+", "BTN_M+", 36, true},
    {"0", "BTN_0", 0, false},     {"1", "BTN_1", 1, false},       {"4", "BTN_4", 4, false},      {"7", "BTN_7", 7, false},
    {"8", "BTN_8", 8, false},     {"5", "BTN_5", 5, false},       {"2", "BTN_2", 2, false},      {"+/-", "BTN_+/-", 14, false},
    {".", "BTN_.", 15, false},    {"3", "BTN_3", 3, false},       {"6", "BTN_6", 6, false},      {"9", "BTN_9", 9, false},
    {"/", "BTN_/", 13, true},     {"*", "BTN_*", 12, true},       {"-", "BTN_-", 11, true},      {"+", "BTN_+", 10, true},
    {"=", "BTN_=", 17, true},     {"1/x", "BTN_1/x", 38, false},  {"%", "BTN_%", 18, false},     {"sqrt", "BTN_sqrt", 37, true},
};
// Row and column of keys 4 to 27 in the 4 x 6 block under the top row.
constexpr int CalcKeyCells[28][2] = {
    {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
    {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {1, 5},
};
// clang-format on

}  // namespace

// Worked example: inner (8,8,316,212) gives w = (308-8)/6 = 50 and h = (204-4)/5 = 40. The columns
// fall at 8, 62, 111, 160, 214 and 263, and the rows at 8, 52, 91, 130 and 169. The memory column
// ends at 58, 4 pixels before the digits at 62. A digit at 62 ends at 112, one pixel past the next
// column at 111, so the two share that pixel.
void CalculatorKeyRects(const TRect& inner, TRect (&rects)[28])
{
    const int L = inner.Left, T = inner.Top;
    const int w = (inner.Right - L - 8) / 6, h = (inner.Bottom - T - 4) / 5;
    // 4 pixels between the memory column, the digits and the operators; inside a block neighbours share
    // their border pixel.
    const int c[6] = {L, L + w + 4, L + 2 * w + 3, L + 3 * w + 2, L + 4 * w + 6, L + 5 * w + 5};
    const int r[5] = {T, T + h + 4, T + 2 * h + 3, T + 3 * h + 2, T + 4 * h + 1};
    // Keys 4 to 27 fill the four lower rows; entries 0 to 3 of CalcKeyCells are never read.
    for (int i = 4; i < 28; ++i) {
        const int x = c[CalcKeyCells[i][1]], y = r[CalcKeyCells[i][0]];
        rects[i] = TRect(x, y, x + w, y + h);
    }
    // The top row: key 0 takes the memory column's width, and Back, CE and C split the rest up to
    // the operators' right edge E, with 4-pixel gaps. In the example E = 313, x1 = 62 and w3 =
    // (313-62-8)/3 = 81, giving 62-143, 147-228 and 232-313.
    const int E = c[5] + w;
    const int x1 = c[0] + w + 4;
    const int w3 = (E - x1 - 8) / 3;
    rects[0] = TRect(c[0], T, c[0] + w, T + h);
    rects[1] = TRect(x1, T, x1 + w3, T + h);
    rects[2] = TRect(x1 + w3 + 4, T, x1 + 2 * w3 + 4, T + h);
    // C runs to E rather than to x1 + 3*w3 + 8, so the remainder of the division by 3 lands in it
    // and the row stays flush with the operators.
    rects[3] = TRect(x1 + 2 * w3 + 8, T, E, T + h);
}

// ============================================================================ TCustomButtonPanel

TCustomButtonPanel::TCustomButtonPanel(TComponent* AOwner)
    : TCustomControl(AOwner), FButtons(std::make_unique<TButtonItems>(this)),
      FButtonAppearance(std::make_unique<TButtonAppearance>())
{
    // While a drop-down holds the pad, item and appearance changes do not repaint it here.
    FButtons->OnChange = [this](TObject*) {
        if (!FVexDropDown) Invalidate();
    };
    FButtonAppearance->OnChange = [this](TObject*) {
        if (!FVexDropDown) Invalidate();
    };
    // Double buffering keeps the repaints from hover and press changes from flickering.
    SetDoubleBuffered(true);
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

// Free notification moves from the old list to the new one so that Notification can clear the
// pointer if the list is destroyed. The keys are then laid out again, which for a calculator pad
// of 28 keys also invalidates it.
void TCustomButtonPanel::SetImages(TCustomImageList* value)
{
    if (value == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
    ArrangeButtons();
}

// Like SetImages but with no early return and no new layout; the edit plays no part in drawing.
void TCustomButtonPanel::SetEdit(TCustomEdit* value)
{
    if (FEdit) FEdit->RemoveFreeNotification(this);
    FEdit = value;
    if (FEdit) FEdit->FreeNotification(this);
}

// Switching to plCustom leaves the keys where they are, since ArrangeButtons returns early for it.
void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType value)
{
    if (value == FButtonPanelType) return;
    FButtonPanelType = value;
    ArrangeButtons();
}

// After streaming, the keys are created here only for a stand-alone pad; a pad with a drop-down
// does not create its keys here.
void TCustomButtonPanel::Loaded()
{
    TCustomControl::Loaded();
    if (!FVexDropDown) CreateButtons();
}

// Only a removal matters, and only while the pad itself is not being destroyed. The pointers are
// cleared so that later drawing and layout never touch a freed list or edit.
void TCustomButtonPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove || (ComponentState() & csDestroying)) return;
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FEdit) FEdit = nullptr;
}

// Keys are added only to an empty calculator pad, so a second call does not duplicate them;
// ResetButtons clears first to rebuild. The layout runs in every case.
void TCustomButtonPanel::CreateButtons()
{
    if (FButtons->Count() == 0 && FButtonPanelType == plCalculator) {
        for (const TCalcKeyDef& k : CalcKeys) {
            TButtonItem* item = FButtons->Add();
            item->SetCaption(k.Caption);
            item->SetName(k.Name);
            item->SetTag(k.Tag);
            item->SetSpecial(k.Special);
            if (k.Special) item->SetCaptionColor(clMaroon);
        }
    }
    ArrangeButtons();
}

void TCustomButtonPanel::ClearButtons() { FButtons->Clear(); }

void TCustomButtonPanel::ResetButtons()
{
    ClearButtons();
    CreateButtons();
}

void TCustomButtonPanel::ArrangeButtons()
{
    // The layout names the 28 keys by index: a pad with another set of keys keeps its places.
    if (FButtons->Count() != 28 || FButtonPanelType == plCustom) return;
    // A 324 x 220 client gives the inner (8,8,316,212) of the example at CalculatorKeyRects.
    TRect inner;
    GetInnerRect(inner);
    TRect rects[28];
    CalculatorKeyRects(inner, rects);
    for (int i = 0; i < 28; ++i) FButtons->Items(i)->SetRect(rects[i]);
    Invalidate();
}

// With the default margins of 8, a client (0,0,324,220) becomes (8,8,316,212); a client under 16
// pixels wide gives an inverted rectangle.
void TCustomButtonPanel::GetInnerRect(TRect& R)
{
    R = ClientRect();
    InflateRect(R, -FOffSetX, -FOffSetY);
}

TRect TCustomButtonPanel::GetButtonRect(int Index) const
{
    // A bad index yields (-1,-1,-1,-1) rather than failing.
    if (Index < 0 || Index >= FButtons->Count()) return TRect(-1, -1, -1, -1);
    return FButtons->Items(Index)->GetRect();
}

// Keys are tested in index order and the first hit wins, so on a pixel shared by two neighbours
// the key earlier in the collection gets it.
int TCustomButtonPanel::ButtonAtPos(int X, int Y) const
{
    for (int i = 0; i < FButtons->Count(); ++i)
        if (PtInRect(FButtons->Items(i)->GetRect(), TPoint(X, Y))) return i;
    return -1;
}

// An index out of range, -1 included, counts as not disabled, so callers can pass "no key" through
// it.
bool TCustomButtonPanel::DisabledButton(int Index) const
{
    return Index >= 0 && Index < FButtons->Count() && !FButtons->Items(Index)->Enabled();
}

void TCustomButtonPanel::InvalidateButton(int Index)
{
    // Before the window exists there is nothing to invalidate.
    if (Index < 0 || Index >= FButtons->Count() || !HandleAllocated()) return;
    // 8 pixels around: the shared borders and the neighbours' frames are drawn again.
    TRect r = FButtons->Items(Index)->GetRect();
    InflateRect(r, 8, 8);
    InvalidateRect(this, &r, true);
}

void TCustomButtonPanel::ButtonClick(int Index)
{
    if (OnButtonClick) OnButtonClick(this, Index);
}

void TCustomButtonPanel::SetButtonHot(int Index)
{
    // A disabled key cannot become hot, and the old hot key then stays. The old index is cleared
    // before its area is invalidated, so the state already reads no hot key when that area
    // repaints. Only the areas around the two keys are invalidated, not the whole pad.
    if (Index == FButtonHot || DisabledButton(Index)) return;
    if (FButtonHot >= 0) {
        const int old = FButtonHot;
        FButtonHot = -1;
        InvalidateButton(old);
    }
    FButtonHot = Index;
    if (Index >= 0) InvalidateButton(Index);
}

// Works like SetButtonHot for the pressed key; -1 lets it up.
void TCustomButtonPanel::SetButtonDown(int Index)
{
    if (Index == FButtonDown || DisabledButton(Index)) return;
    if (FButtonDown >= 0) {
        const int old = FButtonDown;
        FButtonDown = -1;
        InvalidateButton(old);
    }
    FButtonDown = Index;
    if (Index >= 0) InvalidateButton(Index);
}

void TCustomButtonPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int i = ButtonAtPos(X, Y);
    // Any mouse button presses a key; a press outside the keys changes nothing.
    if (i >= 0 && !DisabledButton(i)) SetButtonDown(i);
}

void TCustomButtonPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    int i = ButtonAtPos(X, Y);
    // Moving onto a disabled key or off the keys clears the hot key.
    if (DisabledButton(i)) i = -1;
    if (i != FButtonHot) SetButtonHot(i);
}

void TCustomButtonPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // A release with no key down, such as one after a press outside the keys, does nothing.
    if (FButtonDown < 0) return;
    const int pressed = FButtonDown;
    // The click counts only when the release is over the key that was pressed; releasing elsewhere
    // just lets the key up. The down state is cleared before OnButtonClick runs, so the handler
    // sees no key down.
    const bool counted = ButtonAtPos(X, Y) == pressed;
    SetButtonDown(-1);
    if (counted) ButtonClick(pressed);
}

void TCustomButtonPanel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // The base class handles the size first, so ClientRect already has the new size when the keys
    // are placed again.
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        ArrangeButtons();
        return;
    // Without this, the last key under the mouse would stay hot after the pointer leaves the pad.
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(m);
        SetButtonHot(-1);
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TCustomButtonPanel::Paint()
{
    // The whole client is filled with the control colour first, which covers the gaps between the
    // keys.
    TCustomControl::Paint();
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    if (!FVexDropDown) {
        canvas->Pen()->SetColor(clBlack);
        canvas->Pen()->SetWidth(1);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(ClientRect());
    }
    // The hot key last: its frame lies over the borders it shares.
    for (int i = 0; i < FButtons->Count(); ++i)
        if (i != FButtonHot) DrawButton(i, canvas);
    if (FButtonHot >= 0) DrawButton(FButtonHot, canvas);
}

void TCustomButtonPanel::DrawButton(int Index, TCanvas* ACanvas)
{
    // A bad index or a missing canvas draws nothing, and a key whose place starts at (-1,-1) is
    // skipped.
    if (Index < 0 || Index >= FButtons->Count() || !ACanvas) return;
    const TButtonItem* item = FButtons->Items(Index);
    TRect r = item->GetRect();
    if (r.Left == -1 && r.Top == -1) return;
    // The face as the system's classic push button in its four states: the visual styles are not loaded.
    ACanvas->Brush()->SetStyle(bsSolid);
    // The key rectangle is filled first so that the frame control draws on a clean background.
    ACanvas->Brush()->SetColor(Color());
    ACanvas->FillRect(r);
    TRect face = r;
    unsigned state = DFCS_BUTTONPUSH;
    // The face is inactive when the pad control is disabled; otherwise it is sunken for the key
    // that is down.
    if (!Enabled()) state |= DFCS_INACTIVE;
    else if (Index == FButtonDown) state |= DFCS_PUSHED;
    ACanvas->DrawFrameControl(face, DFC_BUTTON, state);
    // No hot frame is drawn while that key is also down, or on a disabled pad.
    if (Index == FButtonHot && Index != FButtonDown && Enabled()) {
        // The hot key: a frame in the appearance's hot border colour.
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->Pen()->SetColor(FButtonAppearance->ColorHotTo());
        ACanvas->Pen()->SetWidth(1);
        TRect hot = r;
        // Inset by one pixel so the frame sits inside the face's outer edge.
        InflateRect(hot, -1, -1);
        ACanvas->Rectangle(hot);
    }

    // The item's own non-empty picture wins over the image list. The list is used only when it is
    // set and ImageIndex is 0 or more. pw and ph stay 0 without a picture, which keeps the offsets
    // below plain.
    int pw = 0, ph = 0;
    const TGraphic* graphic = item->Image()->Graphic();
    const bool hasGraphic = graphic && !graphic->Empty();
    const bool fromList = !hasGraphic && FImages && item->ImageIndex() >= 0;
    if (hasGraphic) {
        pw = graphic->Width();
        ph = graphic->Height();
    } else if (fromList) {
        pw = FImages->Width();
        ph = FImages->Height();
    }
    const bool picture = hasGraphic || fromList;
    TRect cr = r;
    InflateRect(cr, -FButtonOffSetX, -FButtonOffSetY);
    // The pressed key's content shifts one pixel right and down along with the sunken face.
    if (Index == FButtonDown) OffsetRect(cr, 1, 1);
    ACanvas->SetFont(FButtonAppearance->Font());
    ACanvas->Font()->SetColor(item->Special() ? FButtonAppearance->SpecialTextColor() : FButtonAppearance->TextColor());
    ACanvas->Brush()->SetStyle(bsClear);
    const auto drawPicture = [&](int x, int y) {
        if (hasGraphic) ACanvas->Draw(x, y, graphic);
        else if (fromList) FImages->Draw(ACanvas, x, y, item->ImageIndex(), item->Enabled());
    };
    const std::string& caption = item->Caption();
    // Text is centred horizontally only without a picture; beside a picture it starts at the left
    // edge of its rectangle.
    const unsigned flags = DT_SINGLELINE | DT_VCENTER | (picture ? 0u : unsigned(DT_CENTER));
    const unsigned centred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    switch (FButtonLayout) {
    // Example: a 16 x 16 picture in a content rectangle 32 high is drawn at cr.Top + 8, and the
    // caption starts 16 + FCaptionGap pixels right of cr.Left.
    case ilCaptionRight: {
        if (picture) drawPicture(cr.Left, cr.Top + (cr.Height() - ph) / 2);
        TRect t = cr;
        if (picture) t.Left = cr.Left + pw + FCaptionGap;
        ACanvas->DrawText(caption, t, flags);
        break;
    }
    // The caption is drawn in the rectangle less the picture width, and its measured width then
    // places the picture right after it.
    case ilCaptionLeft: {
        TRect t = cr;
        t.Right -= pw;
        ACanvas->DrawText(caption, t, flags);
        TSize size;
        GetTextSize(ACanvas, caption, size);
        if (picture) drawPicture(cr.Left + size.cx + FCaptionGap, cr.Top + (cr.Height() - ph) / 2);
        break;
    }
    // With a caption, the text is centred in the part above the picture's height and the picture
    // goes below the text line plus the gap; without one, the picture is centred vertically.
    case ilCaptionTop: {
        int y = cr.Top + (cr.Height() - ph) / 2;
        if (!caption.empty()) {
            TRect t = cr;
            t.Bottom -= ph;
            ACanvas->DrawText(caption, t, centred);
            y = cr.Top + ACanvas->TextHeight(caption) + FCaptionGap;
        }
        if (picture) drawPicture(cr.Left, y);
        break;
    }
    // The picture goes at the top and the caption is centred in what lies below it; with no
    // caption, the picture is centred vertically.
    case ilCaptionBottom: {
        const int y = caption.empty() ? cr.Top + (cr.Height() - ph) / 2 : cr.Top;
        if (picture) drawPicture(cr.Left, y);
        TRect t = cr;
        if (picture) t.Top = y + ph + FCaptionGap;
        ACanvas->DrawText(caption, t, centred);
        break;
    }
    }
}

// Takes the largest picture and the largest caption over all keys, measured in the control's Font.
// It then adds the key padding on both sides, plus the caption gap only when both parts exist.
// Example, caption right: pw 16, cw 30, gap 0 and padding 4 give cx = 8 + 16 + 30 = 54.
void TCustomButtonPanel::GetButtonSize(TSize& Size)
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    int pw = 0, ph = 0, cw = 0, ch = 0;
    for (int i = 0; i < FButtons->Count(); ++i) {
        const TButtonItem* item = FButtons->Items(i);
        const TGraphic* g = item->Image()->Graphic();
        if (g && !g->Empty()) {
            pw = std::max(pw, g->Width());
            ph = std::max(ph, g->Height());
        } else if (FImages && item->ImageIndex() >= 0) {
            pw = std::max(pw, FImages->Width());
            ph = std::max(ph, FImages->Height());
        }
        TSize size;
        GetTextSize(canvas, item->Caption(), size);
        cw = std::max(cw, size.cx);
        ch = std::max(ch, size.cy);
    }
    if (FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight) {
        Size.cx = 2 * FButtonOffSetX + pw + (pw > 0 && cw > 0 ? FCaptionGap : 0) + cw;
        Size.cy = std::max(ch, ph) + 2 * FButtonOffSetY;
    } else {
        Size.cx = std::max(cw, pw) + 2 * FButtonOffSetX;
        // ch >= 1 stands for a caption with some height; a key with only a picture gets no gap.
        Size.cy = 2 * FButtonOffSetY + ph + (ph > 0 && ch >= 1 ? FCaptionGap : 0) + (ch >= 1 ? ch : 0);
    }
}
