/*
 * Implements the shared drop-down edit: popup placement, construction and teardown, the property
 * setters, the attached label, the style presets and the edit's face. A size change runs
 * SetBounds, then ResizeControl, which places the drop button and calls SetEditRect to pass the
 * text area to the native edit. The popup form, button, label, image list and popup control are
 * held as raw pointers that Notification clears when those components are freed, and the
 * destructor unhooks the popup before deleting it. Painting is split between PaintWindow, which
 * may paint the edit area itself, and WMNCPaint, which draws DrawBorder's frame when OwnBorder
 * allows.
 */
#include "grid/dropdown/VexDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownPresets.h"
#include "grid/dropdown/SelectionDraw.h"
#include "platform/graphics/ImgList.h"

#include <algorithm>

// ============================================================================ Placement rules

TPoint DropDownPlacement(TPoint editTopLeft, int editHeight, TSize popupSize, TDropPosition position,
                         int screenHeight, const TRect& workArea)
{
    // dpAuto tests the edit's top, not its bottom. With top 700, popup height 150 and screen 800,
    // the sum is 850, which is not under 800, so the popup opens above at Y 550.
    const bool below = position == dpDown || (position == dpAuto && editTopLeft.Y + popupSize.cy < screenHeight);
    // Below, the popup covers the edit's last pixel row.
    TPoint p{editTopLeft.X, below ? editTopLeft.Y + editHeight - 1 : editTopLeft.Y - popupSize.cy};
    // An empty work area leaves the point unclamped.
    if (workArea.IsEmpty()) return p;
    // Kept inside the work area on every side; when it is larger than the work area its top-left shows.
    p.X = std::max(std::min(p.X, workArea.Right - popupSize.cx), workArea.Left);
    // With a work area from 0 to 768 and a popup 200 high, point Y 700 becomes min(700, 568) =
    // 568. A popup 900 high gives min(700, -132) = -132, which is raised to the top, 0.
    p.Y = std::max(std::min(p.Y, workArea.Bottom - popupSize.cy), workArea.Top);
    return p;
}

// ============================================================================ Construction

TVexCustomDropDown::TVexCustomDropDown(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    FBorderColor = clNone;
    FFocusBorderColor = clNone;
    FDisabledBorder = true;
    FDropDownBorderColor = clBlack;
    FDropDownGradient = gdHorizontal;
    FDropDownColor = clWhite;
    FDropDownColorTo = clNone;
    FDropDownBorderWidth = 1;
    FEditType = etString;
    // FButton and FLabel are still null here, so this override only runs the base SetBounds.
    SetBounds(FLeft, FTop, 200, 21);
    FButtonWidth = 17;
    // Virtual calls made in a constructor run this class's own versions, because C++ dispatches to
    // the class under construction.
    CreateDropDownForm();
    CreateDropDownButton();
    FControlStyle &= ~csSetCaption;
    SetReadOnly(false);
    SetText("");
    FOldText.clear();
    FDropDownHeader = std::make_unique<THeaderAppearance>(this);
    // Both kinds of header change, and the footer's below, end in HeaderChanged, which only
    // rebuilds a popup that is visible.
    FDropDownHeader->OnChange = [this](TObject*) { HeaderChanged(); };
    FDropDownHeader->OnButtonsChanged = [this](TObject*) { HeaderChanged(); };
    FDropDownFooter = std::make_unique<TFooterAppearance>(this);
    FDropDownFooter->OnChange = [this](TObject*) { FooterChanged(); };
    FDropDownFooter->OnButtonsChanged = [this](TObject*) { FooterChanged(); };
    FButtonAppearance = std::make_unique<TVexButtonAppearance>();
    // The layer answers as an NT system with common controls 6 and visual styles not loaded.
    FIsWinXP = IsWinXPOrNewer();
    FIsThemed = IsCommonControlsV6();
    // SetComponentStyle styles the header, footer and button appearance only when FDropDownHeader
    // exists, so the presets are applied after those objects are made.
    SetSelectionColorStyle(scOffice2007);
    SetComponentStyle(tsOffice2007Luna);
    FLabelFont = std::make_unique<TFont>();
    // The label is made later, on demand, so a font change before then only stores the font.
    FLabelFont->OnChange = [this](TObject*) {
        if (FLabel) UpdateLabel();
    };
}

TVexCustomDropDown::~TVexCustomDropDown()
{
    // The popup goes first: hiding and destroying it call back into this drop-down.
    if (FDropDownForm) {
        FDropDownForm->SetVexDropDown(nullptr);
        FDropDownForm->OnHide = nullptr;
        FDropDownForm->OnDestroy = nullptr;
        delete FDropDownForm;
    }
    DestroyWnd();
}

void TVexCustomDropDown::CreateParams(TCreateParams& params)
{
    TCustomMaskEdit::CreateParams(params);
    // EM_SETRECTNP, sent in SetEditRect, is honoured only by multiline edits. WS_CLIPCHILDREN
    // keeps the edit's painting off the drop button's window.
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
}

void TVexCustomDropDown::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    // The native edit is made after the child windows: the drop button goes back on top.
    if (FButton) FButton->BringToFront();
    ResizeControl();
}

void TVexCustomDropDown::Loaded()
{
    TCustomMaskEdit::Loaded();
    // The ParentFont state is captured once here; UpdateLabel uses this copy to pick the edit's
    // font or FLabelFont.
    FParentFnt = ParentFont();
    SetEditRect();
    ResizeControl();
    if (FButton) FButton->SetEnabled(Enabled());
    if (FLabel) {
        // The label follows Enabled unless LabelAlwaysEnabled keeps it enabled.
        if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
        UpdateLabel();
        if (ParentFont()) FLabel->SetFont(Font());
    }
}

void TVexCustomDropDown::DoEnter()
{
    TCustomMaskEdit::DoEnter();
    SetEditRect();
}

void TVexCustomDropDown::SetEditRect()
{
    TRect r;
    // With a client area 196 by 17 and a 17-wide button, Right is 176 and Bottom is 18. bsSingle
    // uses left 1 and top 1; other border styles use left 2 and top 3.
    r.Bottom = ClientHeight() + 1;
    r.Right = ClientWidth() - FButtonWidth - 3;
    const bool single = FBorderStyle == bsSingle;
    r.Left = single ? 1 : 2;
    r.Top = single ? 1 : 3;
    // FEditRect is stored before the one-pixel non-3D shift, so GetEditRect never includes that
    // shift.
    FEditRect = r;
    if (!Ctl3D()) r.Left += 1;
    // Without a window only FEditRect changes; CreateWnd calls ResizeControl, which sends the
    // rectangle once the window exists.
    if (HandleAllocated()) Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

int TVexCustomDropDown::GetMinHeight()
{
    // The minimum is the height of "Wg" in the edit's font plus a quarter of the smaller of that
    // and the same text in a fresh TFont. Heights 16 and 13 give 16 + 13 / 4 = 19, using integer
    // division.
    TBitmap probe;
    probe.Canvas()->Font()->Assign(Font());
    const int h = probe.Canvas()->TextHeight("Wg");
    TFont systemFont;
    probe.Canvas()->Font()->Assign(&systemFont);
    const int sh = probe.Canvas()->TextHeight("Wg");
    return h + std::min(h, sh) / 4;
}

void TVexCustomDropDown::ResizeControl()
{
    // A control shorter than the minimum is grown first, so nothing below runs on the old height.
    if (Height() < GetMinHeight()) {
        SetHeight(GetMinHeight());  // comes back here
        return;
    }
    if (FButton) {
        // For width 200 and button 17: a 3D single border that is not flat gives a = 4, placing
        // the button at x 179, y 0, Height - 4 tall. Flat gives x 180, y 2, Height - 3. Otherwise
        // x is 183, or 181 without 3D, with y 1 and Height - 2.
        if (FCtl3D && FBorderStyle == bsSingle) {
            const int a = FFlat ? 3 : 4;
            FButton->SetBounds(Width() - FButtonWidth - a, FFlat ? 2 : 0, FButtonWidth, Height() - a);
        } else {
            FButton->SetBounds(Width() - FButtonWidth - (FCtl3D ? 0 : 2), 1, FButtonWidth, Height() - 2);
        }
    }
    SetEditRect();
    Invalidate();
}

void TVexCustomDropDown::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The size is compared before the base call updates FWidth and FHeight. A pure move skips the
    // relayout, but the label follows every move.
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (resized && FButton) ResizeControl();
    if (FLabel && FLabel->Parent()) UpdateLabel();
}

void TVexCustomDropDown::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TVexCustomDropDown*>(Source);
    // A source of any other class leaves this drop-down unchanged.
    if (!s) return;
    FFocusDraw = s->FFocusDraw;
    FForceShadow = s->FForceShadow;
    FDropDownEnabled = s->FDropDownEnabled;
    SetDropDownColor(s->FDropDownColor);
    FDropDownColorTo = s->FDropDownColorTo;
    FDropDownGradient = s->FDropDownGradient;
    FDropDownBorderColor = s->FDropDownBorderColor;
    FDropDownBorderWidth = s->FDropDownBorderWidth;
    FDropDownShadow = s->FDropDownShadow;
    // These setters act only on a different value, and then they also reset the matching
    // FUserDropDownWidth or FUserDropDownHeight to -1.
    SetDropDownWidth(s->FDropDownWidth);
    SetDropDownHeight(s->FDropDownHeight);
    FDropDownSizeable = s->FDropDownSizeable;
    SetEditType(s->FEditType);
    FReturnIsTab = s->FReturnIsTab;
    FLengthLimit = s->FLengthLimit;
    SetPrecision(s->FPrecision);
    FPrefix = s->FPrefix;
    FSuffix = s->FSuffix;
    FDefaultHandling = s->FDefaultHandling;
    FCanUndo = s->FCanUndo;
    FExcelStyleDecimalSeparator = s->FExcelStyleDecimalSeparator;
    FValidChars = s->FValidChars;
    FSigned = s->FSigned;
    FAutoThousandSeparator = s->FAutoThousandSeparator;
    FButtonAppearance->Assign(s->FButtonAppearance.get());
    FDropDownHeader->Assign(s->FDropDownHeader.get());
    FDropDownFooter->Assign(s->FDropDownFooter.get());
    FDropPosition = s->FDropPosition;
    FFlat = s->FFlat;
    SetDropDownButtonWidth(s->FButtonWidth);
    SetDropDownButtonHint(s->FButtonHint);
    SetEditorEnabled(s->FEditorEnabled);
    SetDropDownButtonGlyph(s->GetDropDownButtonGlyph());
    SetButtonCaption(s->GetButtonCaption());
    FEtched = s->FEtched;
    SetImages(s->FImages);
    // The style is copied first because its preset overwrites both selection colours; the copies
    // below then take precedence.
    SetSelectionColorStyle(s->FSelectionColorStyle);
    FSelectionColor = s->FSelectionColor;
    FSelectionColorTo = s->FSelectionColorTo;
}

void TVexCustomDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomMaskEdit::Notification(AComponent, Operation);
    // Only removals count, and none are handled while this control is itself being destroyed.
    if (Operation != TOperation::opRemove || (ComponentState() & csDestroying)) return;
    if (AComponent == FImages) {
        FImages = nullptr;
        Invalidate();
    }
    // FControl is cleared through SetControl, which also drops its free notification and re-places
    // the popup's control.
    if (AComponent == FControl) SetControl(nullptr);
    if (AComponent == FFocusControl) FFocusControl = nullptr;
    if (AComponent == FLabel) FLabel = nullptr;
    if (AComponent == FDropDownForm) FDropDownForm = nullptr;
    if (AComponent == FButton) FButton = nullptr;
}

// ============================================================================ Properties

void TVexCustomDropDown::SetControl(TControl* Value)
{
    if (Value == FControl) return;
    if (FControl) FControl->RemoveFreeNotification(this);
    // The free notification moves to the new control, so Notification can clear FControl when that
    // control is freed.
    FControl = Value;
    if (FControl) FControl->FreeNotification(this);
    PlaceDropDownControl();
}

void TVexCustomDropDown::SetDropDownWidth(int Value)
{
    if (Value == FDropDownWidth) return;
    FDropDownWidth = Value;
    FUserDropDownWidth = -1;
}

void TVexCustomDropDown::SetDropDownHeight(int Value)
{
    if (Value == FDropDownHeight) return;
    FDropDownHeight = Value;
    FUserDropDownHeight = -1;
}

void TVexCustomDropDown::SetDropDownButtonWidth(int Value)
{
    if (Value == FButtonWidth) return;
    FButtonWidth = Value;
    if (FButton) {
        FButton->SetButtonWidth(Value);
        // Before the button has a window, the layout waits for CreateWnd or Loaded.
        if (FButton->HandleAllocated()) ResizeControl();
    }
}

void TVexCustomDropDown::SetDropDownButtonHint(const std::string& Value)
{
    FButtonHint = Value;
    if (FButton) {
        FButton->SetHint(Value);
        // The hint is shown only when it is not empty.
        FButton->SetShowHint(!Value.empty());
    }
}

void TVexCustomDropDown::SetDropDownColor(TColor Value)
{
    FDropDownColor = Value;
    if (FDropDownForm) FDropDownForm->Invalidate();
}

void TVexCustomDropDown::SetEditorEnabled(bool Value)
{
    FEditorEnabled = Value;
    if (Value) FControlStyle |= csDoubleClicks;
    else FControlStyle &= ~csDoubleClicks;
    // OwnDrawnEditArea and PaintEditArea both depend on FEditorEnabled, so the text area is laid
    // out again and repainted.
    EditAreaChanged();
}

void TVexCustomDropDown::SetImages(TCustomImageList* Value)
{
    // There is no equality check, so setting the same list drops and re-adds its free
    // notification.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

std::string TVexCustomDropDown::GetVersion() const
{
    const int v = GetVersionNr();
    return std::to_string((v >> 24) & 0xFF) + "." + std::to_string((v >> 16) & 0xFF) + "." +
           std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}

void TVexCustomDropDown::SetBorderColor(TColor Value)
{
    FBorderColor = Value;
    Invalidate();
    if (FButton) FButton->Invalidate();
}

void TVexCustomDropDown::SetDisabledBorder(bool Value)
{
    FDisabledBorder = Value;
    Invalidate();
}

void TVexCustomDropDown::HeaderChanged()
{
    // A hidden popup is left alone; only a visible one is rebuilt at once.
    if (FDropDownForm && FDropDownForm->Visible()) FDropDownForm->InitializeAndUpdate();
}

void TVexCustomDropDown::FooterChanged() { HeaderChanged(); }

// ============================================================================ Attached label

std::string TVexCustomDropDown::GetLabelCaption() const { return FLabel ? FLabel->Caption() : std::string(); }

void TVexCustomDropDown::SetLabelCaption(const std::string& Value)
{
    // The label is made on the first caption and parented to this control's parent at that moment.
    // FreeNotification lets Notification clear FLabel when the label is freed.
    if (!FLabel) {
        FLabel = new TLabel(this);
        FLabel->FreeNotification(this);
        FLabel->SetParent(Parent());
        FLabel->SetFocusControl(this);
        FLabel->SetFont(FLabelFont.get());
        FLabel->OnClick = [this](TObject*) { DoLabelClick(); };
        FLabel->OnDblClick = [this](TObject*) { DoLabelDblClick(); };
        FLabel->SetParentFont(ParentFont());
    }
    FLabel->SetCaption(Value);
    UpdateLabel();
}

void TVexCustomDropDown::DoLabelClick()
{
    if (OnLabelClick) OnLabelClick(this);
}

void TVexCustomDropDown::DoLabelDblClick()
{
    if (OnLabelDblClick) OnLabelDblClick(this);
}

void TVexCustomDropDown::SetLabelFont(const TFont* Value)
{
    // With ParentFont set, the given font is dropped, but the label is still laid out again.
    if (!ParentFont()) FLabelFont->Assign(Value);
    if (FLabel) UpdateLabel();
}

void TVexCustomDropDown::SetLabelMargin(int Value)
{
    FLabelMargin = Value;
    if (FLabel) UpdateLabel();
}

void TVexCustomDropDown::SetLabelPosition(TLabelPosition Value)
{
    FLabelPosition = Value;
    if (FLabel) UpdateLabel();
}

void TVexCustomDropDown::SetLabelTransparent(bool Value)
{
    FLabelTransparent = Value;
    if (FLabel) UpdateLabel();
}

void TVexCustomDropDown::UpdateLabel()
{
    if (!FLabel) return;
    FLabel->SetTransparent(FLabelTransparent);
    FLabel->SetFont(FParentFnt ? Font() : FLabelFont.get());
    TBitmap probe;
    probe.Canvas()->Font()->Assign(FLabel->Font());
    // The width is measured on the caption with its hotkey marker stripped, in the label's font.
    // LabelPlacement turns this width, the bounds, the label size and the margin into the label's
    // top-left corner.
    const int w = probe.Canvas()->TextWidth(StripHotkey(FLabel->Caption()));
    const TPoint p = LabelPlacement(FLabelPosition, BoundsRect(), FLabel->Width(), FLabel->Height(), w, FLabelMargin);
    FLabel->SetBounds(p.X, p.Y, FLabel->Width(), FLabel->Height());
    // The label shows and hides with the edit.
    FLabel->SetVisible(Visible());
}

// ============================================================================ Styles

void TVexCustomDropDown::SetComponentStyle(TQexStyle AStyle)
{
    FQexStyle = AStyle;
    const TPopupStylePreset* p = PopupStylePreset(AStyle);
    // A style without a preset is recorded but changes no colour.
    if (!p) return;
    SetDropDownColor(p->DropDownColor);
    FDropDownColorTo = p->DropDownColorTo;
    // A preset without a border colour keeps the current one.
    if (p->DropDownBorderColor) FDropDownBorderColor = *p->DropDownBorderColor;
    if (FDropDownHeader) ApplyAppearanceStyle(AStyle, FDropDownHeader.get(), FDropDownFooter.get(), FButtonAppearance.get());
}

void TVexCustomDropDown::SetColorTones(const TColorTones& ATones)
{
    if (FButton) {
        FButton->FButtonColor = ATones.Background.BrushColor;
        FButton->FButtonColorHot = ATones.Hover.BrushColor;
        FButton->FButtonColorDown = ATones.Selected.BrushColor;
        FButton->FButtonBorderColor = ATones.Background.BorderColor;
    }
    // The edit border takes the background tone's border colour; SetBorderColor repaints the
    // button too.
    SetBorderColor(ATones.Background.BorderColor);
}

void TVexCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    FSelectionColorStyle = Value;
    // Without a preset, both selection colours stay as they are.
    if (const TSelectionStylePreset* p = SelectionStylePreset(Value)) {
        FSelectionColor = p->SelectionColor;
        FSelectionColorTo = p->SelectionColorTo;
    }
}

void TVexCustomDropDown::DrawSelectionBackground(TCanvas* Canvas, TRect R, TColor BackgroundColor, int PositionType)
{
    DrawSelectionStyleBox(Canvas, FSelectionColorStyle, FSelectionColor, FSelectionColorTo, R, BackgroundColor,
                          PositionType);
}

void TVexCustomDropDown::DrawGradientRect(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Steps, TRect R,
                                          TGradientDirection Direction)
{
    DrawGradient(Canvas, FromColor, ToColor, Steps, R, Direction == gdHorizontal);
}

// ============================================================================ Frame

bool TVexCustomDropDown::IsHot() const
{
    // The control is hot while the mouse is over it or while it is the screen's active control,
    // and never at design time.
    return !(ComponentState() & csDesigning) && (FMouseInControl || (Screen && Screen->ActiveControl() == this));
}

bool TVexCustomDropDown::IsActive() const { return IsHot(); }

void TVexCustomDropDown::DrawBorder(TCanvas* canvas, TRect r)
{
    auto frame = [&](TColor c) {
        canvas->Brush()->SetColor(c);
        canvas->FrameRect(r);
    };
    // The first look that applies is used: a grey frame for a disabled themed edit; the border
    // colour, unless the edit is focused and has a focus colour; the focus colour, drawn only
    // while focused; otherwise the plain look.
    if (!Enabled() && FIsThemed && FDisabledBorder) {
        frame(0xC0C0C0);
        return;
    }
    if (FBorderColor != clNone && (!Focused() || FFocusBorderColor == clNone)) {
        frame(FBorderColor);
        return;
    }
    if (FFocusBorderColor != clNone) {
        if (Focused()) frame(FFocusBorderColor);
        return;
    }
    // In the plain look, a hot edit gets a sunken edge, which shrinks r through BF_ADJUST, then a
    // btnface ring inside it. An edit that is not hot gets two rings in the parent's colour, or in
    // btnface when it has no parent.
    const TColor c = IsHot() ? clBtnFace : (Parent() ? Parent()->Color() : clBtnFace);
    if (IsHot()) {
        DrawEdge(canvas, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else {
        frame(c);
        InflateRect(r, -1, -1);
    }
    frame(c);
}

bool TVexCustomDropDown::OwnBorder() const
{
    // Never at design time; otherwise the control draws its own border when disabled, when flat,
    // or when either border colour is set.
    return !(ComponentState() & csDesigning) &&
           (!Enabled() || FFlat || FBorderColor != clNone || FFocusBorderColor != clNone);
}

void TVexCustomDropDown::RedrawBorder()
{
    if (!OwnBorder()) return;
    Invalidate();
    UpdateButtonFocus();
}

void TVexCustomDropDown::PaintWindow(HDC dc)
{
    TCustomMaskEdit::PaintWindow(dc);
    if (OwnDrawnEditArea()) {
        TRect area = InnerRect();
        // The fill reaches at least the button's left edge and the full client height, covering
        // the native text before PaintEditArea draws.
        area.Right = std::max(area.Right, ClientWidth() - FButtonWidth);
        area.Bottom = std::max(area.Bottom, ClientHeight());
        dc->Brush()->SetStyle(bsSolid);
        dc->Brush()->SetColor(Color());
        dc->FillRect(TRect(0, 0, area.Right, area.Bottom));
        PaintEditArea(dc);
    }
}

void TVexCustomDropDown::WMNCPaint(TMessage& m)
{
    TCustomMaskEdit::Dispatch(m);
    // The base handler draws the native frame first, and the own border then goes over it. A zero
    // WParam draws nothing.
    if (m.WParam && OwnBorder()) DrawBorder(reinterpret_cast<HDC>(m.WParam), TRect(0, 0, Width(), Height()));
}

bool TVexCustomDropDown::OwnDrawnEditArea() const
{
    // These are the same four conditions as PaintEditArea's early return, so both agree on when
    // the control paints its own text.
    return !FEditorEnabled && FFocusDraw && Focused() && !(ComponentState() & csDesigning);
}

TRect TVexCustomDropDown::InnerRect()
{
    TRect r = TCustomMaskEdit::InnerRect();
    // An empty rectangle at the top-left leaves the native text no room.
    if (OwnDrawnEditArea()) r.Right = r.Left, r.Bottom = r.Top;
    return r;
}

void TVexCustomDropDown::EditAreaChanged()
{
    SetEditRect();
    Invalidate();
}

void TVexCustomDropDown::UpdateButtonFocus()
{
    if (FButton) FButton->Button()->SetFocused(IsActive());
}

void TVexCustomDropDown::PaintEditArea(TCanvas* canvas)
{
    if (FEditorEnabled || !Focused() || (ComponentState() & csDesigning) || !FFocusDraw) return;
    // The highlight box spans from 2 pixels in to just left of the button. The text gets 2 more
    // pixels on the left and 3 on the right, on a single line centred vertically.
    TRect r(2, 2, Width() - FButtonWidth - 1, Height() - 2);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetColor(clHighlight);
    canvas->Rectangle(r);
    r.Left += 2;
    r.Right -= 3;
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(clHighlightText);
    canvas->Brush()->SetStyle(bsClear);
    // GetText gives the value without its prefix and suffix.
    std::string text = GetText();
    canvas->DrawText(text, r, DT_SINGLELINE | DT_VCENTER);
}
