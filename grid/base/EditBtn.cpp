/*
 * Three edit controls with a drop button. TVexSpeedButton paints a speed button in its owner's
 * colours, themed or classic, and tracks hover itself. TZodEditButton wraps one such button, keeps
 * it sized to its own client area, turns a left-button release over it into OnButtonClick, and
 * then moves focus to its focus control. TZodEditBtn is a masked edit holding a TZodEditButton at
 * its right end; it narrows the text area so typing stops short of the button, and clicks it on
 * F4. TZodUnitEditBtn adds a unit string drawn between the text and the button, and a popup menu
 * of units whose choices return as WM_COMMAND numbers.
 */
#include "grid/base/EditBtn.h"

#include "grid/base/Themes.h"
#include "platform/ui/Menus.h"

#include <algorithm>

// ============================================================================ TVexSpeedButton

TVexSpeedButton::TVexSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

void TVexSpeedButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // The base handles the message first. FHot then selects the hot colour or theme state in
    // Paint, and Invalidate repaints with it.
    case CM_MOUSEENTER:
        TSpeedButton::Dispatch(m);
        FHot = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        TSpeedButton::Dispatch(m);
        FHot = false;
        Invalidate();
        break;
    default: TSpeedButton::Dispatch(m); break;
    }
}

void TVexSpeedButton::Paint()
{
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // Both down states paint as pressed.
    const bool down = FState == bsDown || FState == bsExclusive;
    TRect r(0, 0, Width(), Height());
    auto* part = dynamic_cast<TZodEditButton*>(Owner());
    // The colour look applies only inside a TZodEditButton whose ButtonColor is set. It forces
    // Flat and fills the client area with the down, hot or normal colour.
    if (part && part->ButtonColor() != clNone) {
        SetFlat(true);
        const TColor color = down ? part->ButtonColorDown() : FHot ? part->ButtonColorHot() : part->ButtonColor();
        c->Brush()->SetColor(color);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    } else {
        bool themed = false;
        // The button is themed only when the flag is set and the theme functions are loaded and
        // active. Otherwise the flat look draws a raised or sunken edge, and the non-flat look a
        // push-button frame.
        if (FIsWinXP && ThemeLibraryLoaded() && IsThemeActive && IsThemeActive() && OpenThemeData &&
            DrawThemeBackground && CloseThemeData) {
            if (HTHEME theme = OpenThemeData(FParent, "button")) {
                DrawThemeBackground(theme, c, 1, down ? 3 : FHot ? 2 : 1, &r, nullptr);
                CloseThemeData(theme);
                themed = true;
            }
        }
        if (!themed && Flat()) {
            c->DrawEdge(r, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
            InflateRect(r, -1, -1);
        } else if (!themed) {
            c->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0u));
        }
    }
    // Pressed content shifts one pixel right and down.
    const int offset = down ? 1 : 0;
    if (TBitmap* glyph = Glyph(); glyph && !glyph->Empty()) {
        // Drawn whole: NumGlyphs does not split it here.
        glyph->SetTransparent(true);
        // The glyph is centred when smaller than the button; otherwise it goes at the top-left.
        const int x = glyph->Width() < Width() ? (Width() - glyph->Width()) / 2 : 0;
        const int y = glyph->Height() < Height() ? (Height() - glyph->Height()) / 2 : 0;
        c->Draw(x + offset, y + offset, glyph);
    }
    if (!Caption().empty()) {
        c->Font()->SetColor(clBlack);
        c->Brush()->SetStyle(bsClear);
        if (down) OffsetRect(r, 1, 1);
        c->DrawText(Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ============================================================================ TZodEditButton

TZodEditButton::TZodEditButton(TComponent* AOwner) : TWinControl(AOwner)
{
    // The control takes no child controls and no caption, and paints its whole area.
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csSetCaption)) | csOpaque;
    FButton = new TVexSpeedButton(this);
    FButton->SetParent(this);
    FButton->SetVisible(true);
    FButton->SetEnabled(true);
    FButton->SetCaption("");
    // Mouse-up reaches BtnMouseUp, where clicks and focus are decided.
    FButton->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        BtnMouseUp(sender, button, shift, x, y);
    };
    // The control starts at 20 by 25; SetBounds here also resizes the inner button.
    SetBounds(FLeft, FTop, 20, 25);
}

void TZodEditButton::SetGlyph(const TBitmap* Value)
{
    if (Value) {
        FButton->SetGlyph(Value);
    } else {
        // A null glyph hands the button an empty bitmap, which clears it.
        const TBitmap none;
        FButton->SetGlyph(&none);
    }
}

void TZodEditButton::SetFocusControl(TWinControl* Value)
{
    // The old control stops notifying and the new one registers, so Notification can drop the
    // pointer when that control is destroyed.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TZodEditButton::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TZodEditButton::SetFlat(bool Value)
{
    FFlat = Value;
    FButton->SetFlat(Value);
}

void TZodEditButton::AdjustSize()
{
    // Sizing is skipped while loading, and Loaded sizes the button afterwards. The button always
    // covers the whole control.
    if (!FButton || HasState(csLoading)) return;
    FButton->SetBounds(0, 0, FWidth, FHeight);
}

void TZodEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    AdjustSize();
}

void TZodEditButton::Loaded()
{
    TWinControl::Loaded();
    AdjustSize();
}

void TZodEditButton::BtnMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button != mbLeft) return;
    // Released away from the button, the press is taken back, as the platform's buttons do.
    if (Sender == FButton && FButton->ClientRect().Contains(TPoint(X, Y)) && OnButtonClick) OnButtonClick(this);
    // Focus moves whether or not the click counted. It goes to the focus control when that control
    // can take it, otherwise to this control if it is a tab stop.
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    else if (FTabStop && !Focused() && CanFocus())
        SetFocus();
}

void TZodEditButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE:
        TWinControl::Dispatch(m);
        AdjustSize();
        break;
    default: TWinControl::Dispatch(m); break;
    }
}

// ============================================================================ TZodEditBtn

TZodEditBtn::TZodEditBtn(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    FButton = new TZodEditButton(this);
    // The button is sized 18 by 18 here; WMSize places it at the right edge once the edit is
    // sized.
    FButton->SetBounds(0, 0, 18, 18);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    // Clicking the button gives focus back to the edit.
    FButton->SetFocusControl(this);
    // Bound through the virtual call so that a descendant's override runs.
    FButton->OnButtonClick = [this](TObject* sender) { ClickButton(sender); };
    SetText("0");
    FControlStyle &= ~csSetCaption;
}

TZodEditBtn::~TZodEditBtn()
{
    // FButton is null from here on, so SetEditRect and WMSize, which test it, leave the button
    // alone.
    FButton = nullptr;
}

void TZodEditBtn::SetButtonWidth(int Value)
{
    FButtonWidth = Value;
    // The text area is narrowed again to fit the new width.
    FButton->SetWidth(Value);
    SetEditRect();
}

void TZodEditBtn::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    FButton->Button()->SetIsWinXP(Value);
}

void TZodEditBtn::SetRightAlign(bool Value)
{
    if (Value == FRightAlign) return;
    FRightAlign = Value;
    // The alignment style is applied in CreateParams, so an existing window is recreated to pick
    // it up.
    if (HandleAllocated()) RecreateWnd();
}

void TZodEditBtn::ClickButton(TObject* Sender)
{
    if (OnClickBtn) OnClickBtn(Sender);
}

void TZodEditBtn::CreateParams(TCreateParams& params)
{
    TCustomMaskEdit::CreateParams(params);
    // EM_SETRECTNP, used by SetEditRect, takes effect only on a multi-line edit. WS_CLIPCHILDREN
    // keeps the edit's painting off the button.
    params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    if (FRightAlign) params.Style |= ES_RIGHT;
}

void TZodEditBtn::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    // The formatting rectangle needs a window, so it is set once the window exists.
    SetEditRect();
}

void TZodEditBtn::SetEditRect()
{
    if (!HandleAllocated() || !FButton) return;
    // Without a border the text starts 3 pixels in, otherwise 1. Example: a client width of 100,
    // an 18-pixel button and a 20-pixel unit give right = 100 - 18 - 5 - 20 - 3 = 54; without
    // units the 3-pixel gap is dropped.
    const int m = FBorderStyle == bsNone ? 3 : 1;
    const int right = ClientWidth() - FButton->Width() - 5 - FUnitSize - (FUnitSize > 0 ? 3 : 0);
    TRect r(m, m, right, ClientHeight() + 1);
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

int TZodEditBtn::GetMinHeight()
{
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font());
    const int fontHeight = measure.Canvas()->TextHeight("Wg");
    const TFont system;
    measure.Canvas()->SetFont(&system);
    const int systemHeight = measure.Canvas()->TextHeight("Wg");
    // The result is the height of "Wg" in the control's font plus a quarter of the smaller of that
    // height and the system font's: 13 and 16 give 13 + 3 = 16.
    return fontHeight + std::min(fontHeight, systemHeight) / 4;
}

void TZodEditBtn::WMSize(TMessage& m)
{
    TCustomMaskEdit::Dispatch(m);
    if (!FButton) return;
    const int minHeight = GetMinHeight();
    // When the control is too low, the height is raised and this pass stops; the button is placed
    // only on a size at or above the minimum.
    if (FHeight < minHeight) {
        SetHeight(minHeight);
        return;
    }
    if (FCtl3D) {
        // With 3D borders the button sits 1 pixel from the right without a border style and 5 with
        // one, and is that much shorter.
        const int d = FBorderStyle == bsNone ? 1 : 5;
        FButton->SetBounds(FWidth - FButton->Width() - d, 0, FButton->Width(), FHeight - d);
    } else {
        FButton->SetBounds(FWidth - FButton->Width(), 1, FButton->Width(), FHeight - 3);
    }
    SetEditRect();
}

void TZodEditBtn::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomMaskEdit::KeyDown(Key, Shift);
    // F4 alone or with Shift opens the button, as in a combo box.
    if (Key == VK_F4 && !(Shift & (ssCtrl | ssAlt))) {
        Key = 0;  // taken: the window around must not see it again
        ClickButton(this);
    }
}

void TZodEditBtn::KeyPress(char32_t& Key)
{
    TCustomMaskEdit::KeyPress(Key);
    // Ctrl+V and the other clipboard keys go through the edit's own clipboard messages, as in Windows' edit, so a
    // derived editor's paste handling sees them; a mask types a paste through itself.
    if (const uint32_t message = ClipboardMessageOfChar(Key); message != 0 && !IsMasked()) {
        // The key is cleared after the message is performed, so the edit does not also type it as
        // a character.
        Perform(message, 0, 0);
        Key = 0;
    }
}

void TZodEditBtn::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE: WMSize(m); return;
    case WM_CHAR:
        // With editing off, typed characters are dropped by zeroing the character.
        if (FEditorEnabled) TCustomMaskEdit::Dispatch(m);
        else m.WParam = 0;
        return;
    case WM_PASTE:
    case WM_CUT:
        // Paste and cut change the text, so both also need editing on and a writable edit; other
        // messages, copy among them, pass through.
        if (FEditorEnabled && !ReadOnly()) TCustomMaskEdit::Dispatch(m);
        return;
    default: TCustomMaskEdit::Dispatch(m); return;
    }
}

// ============================================================================ TZodUnitEditBtn

TZodUnitEditBtn::TZodUnitEditBtn(TComponent* AOwner)
    : TZodEditBtn(AOwner), FUnits(std::make_unique<TStringList>())
{
    // 20 pixels are reserved for the unit text, and numbers are right-aligned against it.
    FUnitSize = 20;
    SetRightAlign(true);
}

TZodUnitEditBtn::~TZodUnitEditBtn() = default;

void TZodUnitEditBtn::SetUnits(const TStringList* Value)
{
    // A null list leaves the units unchanged.
    if (Value) FUnits->Assign(*Value);
}

void TZodUnitEditBtn::SetUnitID(const std::string& Value)
{
    FUnitID = Value;
    Invalidate();
    // Update repaints at once, so the new unit shows before control returns.
    Update();
}

void TZodUnitEditBtn::SetUnitSpace(int Value)
{
    FUnitSize = Value;
    SetEditRect();
    Invalidate();
}

std::string TZodUnitEditBtn::TextAndUnit() const { return Text() + FUnitID; }

void TZodUnitEditBtn::SetTextAndUnit(const std::string& Value)
{
    for (int i = 0; i < FUnits->Count(); ++i) {
        const std::string unit = FUnits->Strings(i);
        // The first unit in list order that ends Value splits it. Because find takes the first
        // occurrence, "5mm" skips a unit "m" (found at 1, while the end is at 2) but takes "mm".
        // Empty units, and no match at all, change nothing.
        if (unit.empty() || unit.size() > Value.size()) continue;
        if (Value.find(unit) != Value.size() - unit.size()) continue;
        SetText(Value.substr(0, Value.size() - unit.size()));
        SetUnitID(unit);
        return;
    }
}

void TZodUnitEditBtn::ClickButton(TObject*)
{
    // OnClickBtn sees this control as the sender; the unit menu opens after it returns.
    if (OnClickBtn) OnClickBtn(this);
    TPopupMenu menu(nullptr);
    for (int i = 0; i < FUnits->Count(); ++i) {
        auto* item = new TMenuItem(menu.Items());
        item->SetCaption(FUnits->Strings(i));
        // Items are numbered from 1 and come back through WM_COMMAND, which WMCommand maps to
        // FUnits index number - 1.
        const int number = i + 1;
        item->OnClick = [this, number](TObject*) { Perform(WM_COMMAND, MakeWParam(number, 0), 0); };
        menu.Items()->Add(item);
    }
    // The menu opens under the control, 15 pixels left of its right edge.
    const TPoint at = ClientToScreen(TPoint(ClientWidth() - 15, ClientHeight()));
    menu.Popup(at.X, at.Y);
}

void TZodUnitEditBtn::WMCommand(TMessage& m)
{
    // The high word carries the notification code and the low word the item number.
    const int code = static_cast<int>((m.WParam >> 16) & 0xFFFF);
    const int number = static_cast<int>(m.WParam & 0xFFFF);
    // 0x300: an edit notification (EN_CHANGE), not a menu choice.
    if (code == 0x300 || number < 1 || number > FUnits->Count()) return;
    const std::string previous = FUnitID;
    SetUnitID(FUnits->Strings(number - 1));
    // OnUnitChanged fires only when the chosen unit differs from the current one.
    if (FUnitID != previous && OnUnitChanged) OnUnitChanged(this, FUnitID);
}

TRect TZodUnitEditBtn::UnitRect() const
{
    // The unit strip ends 3 pixels left of the button: a client width of 100, an 18-pixel button
    // and a unit size of 20 give 59 to 79.
    const int x = ClientWidth() - Button()->Width() - 3 - FUnitSize;
    return TRect(x, 2, x + FUnitSize, ClientHeight());
}

void TZodUnitEditBtn::PaintUnit(TCanvas* Canvas)
{
    Canvas->SetFont(Font());
    // A clear brush draws the unit text over the edit's background.
    Canvas->Brush()->SetStyle(bsClear);
    TRect r = UnitRect();
    Canvas->DrawText(FUnitID, r, DT_LEFT | DT_TOP | DT_EDITCONTROL);
}

void TZodUnitEditBtn::PaintWindow(HDC dc)
{
    TZodEditBtn::PaintWindow(dc);
    // The unit is drawn after the edit paints, so it sits on top.
    PaintUnit(dc);
}

void TZodUnitEditBtn::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_COMMAND: WMCommand(m); return;
    default: TZodEditBtn::Dispatch(m); return;
    }
}
