// The colour picker drop-down: named colours, the four popup styles, keys, wheel, and the edit area's swatch.
#include "grid/dropdown/VexColorPickerDropDown.h"

#include "grid/dropdown/ListKeys.h"
#include "grid/dropdown/TypedInput.h"
#include "platform/graphics/WebColors.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"

#include <cstdio>

// ============================================================================ TColorItem

void TColorItem::ItemChanged()
{
    // A caption or colour change is reported through the owning collection's OnChange, when the
    // item sits in a TColorItems collection that has one.
    if (auto* items = dynamic_cast<TColorItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

void TColorItem::SetCaption(const std::string& value)
{
    if (value == FCaption) return;
    FCaption = value;
    ItemChanged();
}

void TColorItem::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    ItemChanged();
}

// Caption and colour go through the setters and so notify; enabled and hint are copied directly
// without a notification.
void TColorItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TColorItem*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(s->FCaption);
    SetColor(s->FColor);
    FEnabled = s->FEnabled;
    FHint = s->FHint;
}

// ============================================================================ Construction

TVexColorPickerDropDown::TVexColorPickerDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FColors(std::make_unique<TColorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    // Item changes call an empty handler; the list picks up edits when it is refilled from FColors
    // as the popup is prepared.
    FColors->OnChange = [](TObject*) {};
    // The edit is not typed into; OwnDrawnEditArea then has the picker paint the area with its
    // swatch.
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    FList.CreateTimer(this);
    SetDropDownHeight(200);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    SetCursor(crArrow);
    // The base made the popup before this class existed: its control comes now.
    CreateDropDownForm();
}

TVexColorPickerDropDown::~TVexColorPickerDropDown()
{
    // The popup and its list go with the base part, after this part is gone.
    FList.Unhook();
    // These handlers capture this; clearing them keeps the controls, freed later with the popup,
    // from calling into a picker that is already gone.
    if (FColorSelector) FColorSelector->OnItemSelect = nullptr;
    if (FColorCubePanel) FColorCubePanel->OnSelect = nullptr;
    if (FSpectrumPanel) FSpectrumPanel->OnSelect = nullptr;
}

void TVexColorPickerDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // FList drops its own pointer as well, since its selector is one of the removable controls.
    FList.Forget(AComponent);
    if (AComponent == FColorSelector) FColorSelector = nullptr;
    if (AComponent == FColorCubePanel) FColorCubePanel = nullptr;
    if (AComponent == FSpectrumPanel) FSpectrumPanel = nullptr;
}

// Appends the sixteen basic named colours after any already in FColors; nothing is cleared first,
// so a second call adds duplicates.
void TVexColorPickerDropDown::AddDefaultColors()
{
    static const struct {
        const char* Caption;
        TColor Color;
    } colors[] = {
        {"Black", clBlack},   {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive},
        {"Navy", clNavy},     {"Purple", clPurple}, {"Teal", clTeal},   {"Gray", clGray},
        {"Silver", clSilver}, {"Red", clRed},       {"Lime", clLime},   {"Yellow", clYellow},
        {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua}, {"White", clWhite},
    };
    for (const auto& c : colors) {
        TColorItem* item = FColors->Add();
        item->SetCaption(c.Caption);
        item->SetColor(c.Color);
    }
}

// ============================================================================ Selection

void TVexColorPickerDropDown::SetItemIndex(int Value)
{
    // An index past the end is ignored; a negative index means no named colour and leaves
    // FSelectedColor as it is. OnSelect fires on every accepted call, even when the index did not
    // change.
    if (Value >= FColors->Count()) return;
    FItemIndex = Value;
    if (Value >= 0) FSelectedColor = FColors->Items(Value)->Color();
    Invalidate();
    if (OnSelect) OnSelect(this);
}

// The item index follows the first named colour equal to the value, or becomes -1 when there is
// none. Example: with only the default colours, setting clRed selects index 9.
void TVexColorPickerDropDown::SetSelectedColor(TColor Value)
{
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    int found = -1;
    for (int i = 0; i < FColors->Count() && found < 0; ++i)
        if (FColors->Items(i)->Color() == Value) found = i;
    SetItemIndex(found);
    Invalidate();
}

void TVexColorPickerDropDown::SetShowText(bool value)
{
    if (value == FShowText) return;
    FShowText = value;
    Invalidate();
}

void TVexColorPickerDropDown::SetColorValueText(TColorValueText value)
{
    FColorValueText = value;
    Invalidate();
}

// In list style with a named colour selected the caption wins; otherwise FColorValueText picks the
// format. The R, G, B forms use ColorToRGB, the hex form prints the stored value as is: a colour
// stored as 0x0000FF gives r=255, g=0, b=0, so "0000FF" in hex and "#FF0000" in HTML.
std::string TVexColorPickerDropDown::SelectedColorToText() const
{
    if (FColorSelectionStyle == csList && FItemIndex >= 0) return FColors->Items(FItemIndex)->Caption();
    char text[48];
    const TColor rgb = ColorToRGB(FSelectedColor);
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    switch (FColorValueText) {
    case cvtNone: return "";
    case cvtHex: std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(FSelectedColor)); return text;
    case cvtWebName: return ColorToWebColorName(FSelectedColor);
    case cvtRGB: std::snprintf(text, sizeof text, "Red:%d,Green:%d,Blue:%d", r, g, b); return text;
    case cvtHTML: std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b); return text;
    }
    return "";
}

// Only a user pick closes the popup; keys and the wheel set FInternalCall while they move the
// selection, so the popup stays open.
void TVexColorPickerDropDown::SelectorItemSelect()
{
    if (!FList.Selector) return;
    SetItemIndex(FList.Selector->ItemIndex());
    if (!FInternalCall) DoHideDropDown(false);
}

// The index is set to -1 after the colour, even when that colour matches a named one.
void TVexColorPickerDropDown::ColorSelectorSelect()
{
    if (!FColorSelector) return;
    SetSelectedColor(FColorSelector->SelectedColor());
    SetItemIndex(-1);
    if (!FInternalCall) DoHideDropDown(false);
}

// Cube and spectrum picks always close the popup and keep the result; they have no internal-call
// path.
void TVexColorPickerDropDown::PanelSelect(TColor color)
{
    SetSelectedColor(color);
    SetItemIndex(-1);
    DoHideDropDown(false);
}

// ============================================================================ Popup

TControl* TVexColorPickerDropDown::StyleControl() const
{
    // Can return null when the current style's control has not been made yet or was cleared with
    // the popup.
    switch (FColorSelectionStyle) {
    case csList: return FList.Selector;
    case csDiscrete: return FColorSelector;
    case csColorCube: return FColorCubePanel;
    case csSpectrum: return FSpectrumPanel;
    }
    return nullptr;
}

void TVexColorPickerDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    if (!FColors) return;  // still inside the base's constructor
    CreateStyleControl();
}

void TVexColorPickerDropDown::CreateStyleControl()
{
    // Nothing is made at design time. Each style's control is made once and reused; switching
    // style leaves the old control in place, and PrepareStyleControl hides it.
    if (!FDropDownForm || (ComponentState() & csDesigning)) return;
    TControl* made = nullptr;
    switch (FColorSelectionStyle) {
    case csList:
        if (FList.CreateSelector(this, FDropDownForm, stColor)) {
            FList.Selector->UpdateSelectorPanel();
            made = FList.Selector;
        }
        break;
    case csDiscrete:
        if (!FColorSelector) {
            FColorSelector = new TCustomColorSelector(this);
            FColorSelector->SetParent(FDropDownForm);
            FColorSelector->AddDefaultColorBoxes();
            made = FColorSelector;
        }
        break;
    case csColorCube:
        if (!FColorCubePanel) {
            FColorCubePanel = new TVexColorCubePanel(this);
            FColorCubePanel->SetParent(FDropDownForm);
            made = FColorCubePanel;
        }
        break;
    case csSpectrum:
        if (!FSpectrumPanel) {
            FSpectrumPanel = new TVexColorSpectrumPanel(this);
            FSpectrumPanel->SetParent(FDropDownForm);
            made = FSpectrumPanel;
        }
        break;
    }
    // Only a control made in this call is positioned and coloured; an existing one keeps its
    // settings.
    if (made) {
        made->SetLeft(0);
        made->SetTop(0);
        made->SetColor(DropDownColor());
    }
    // The popup's control is switched to the current style even when nothing new was made.
    SetControl(StyleControl());
}

// Rebuilds every list item from FColors, so edits to the named colours appear the next time it
// runs.
void TVexColorPickerDropDown::FillSelector()
{
    TSelectorItems* items = FList.Selector->Items();
    items->Clear();
    for (int i = 0; i < FColors->Count(); ++i) {
        const TColorItem* c = FColors->Items(i);
        TSelectorItem* item = items->Add();
        item->SetCaption(c->Caption());
        item->SetColor(c->Color());
        item->SetHint(c->Hint());
    }
}

void TVexColorPickerDropDown::PrepareStyleControl()
{
    // Hides every other style's control so only the current one shows in the popup.
    for (TControl* c : {static_cast<TControl*>(FList.Selector), static_cast<TControl*>(FColorSelector),
                        static_cast<TControl*>(FColorCubePanel), static_cast<TControl*>(FSpectrumPanel)})
        if (c && c != StyleControl()) c->SetVisible(false);
    switch (FColorSelectionStyle) {
    case csList: {
        if (!FList.Selector) return;
        // Prepare gets the fill and pick callbacks; FOldItemIndex below remembers the index that a
        // cancelled popup restores.
        FList.Prepare({FColumns, Images(), FLayout, DropDownColor(), FItemAppearance.get(), FItemIndex,
                       [this] {
                           FillSelector();
                           FList.Selector->SetColorBoxHeight(FColorBoxHeight);
                           FList.Selector->SetColorBoxWidth(FColorBoxWidth);
                       },
                       [this] { SelectorItemSelect(); }});
        FList.Selector->SetShowHint(ShowHint());
        if (OnDrawColor)
            FList.Selector->OnDrawItem = [this](TObject*, TCanvas* c, TRect r, int i) { OnDrawColor(this, c, r, i); };
        else
            FList.Selector->OnDrawItem = nullptr;
        FOldItemIndex = FItemIndex;
        FList.Selector->SetVisible(true);
        break;
    }
    case csDiscrete:
        if (!FColorSelector) return;
        // Detached while the colour is pushed in, so the selector's own select event cannot reset
        // the item index or close the popup during preparation.
        FColorSelector->OnItemSelect = nullptr;
        FColorSelector->SetSelectedColor(FSelectedColor);
        FColorSelector->UpdateItems();
        FColorSelector->OnItemSelect = [this](TObject*) { ColorSelectorSelect(); };
        FColorSelector->SetItemColorStyle(SelectionColorStyle());
        FColorSelector->SetVisible(true);
        break;
    case csColorCube:
        if (!FColorCubePanel) return;
        FColorCubePanel->SetSelectedColor(FSelectedColor);
        FColorCubePanel->InitCube();
        FColorCubePanel->ResetHot();
        FColorCubePanel->OnSelect = [this](TObject*) { PanelSelect(FColorCubePanel->SelectedColor()); };
        FColorCubePanel->SetVisible(true);
        break;
    case csSpectrum:
        if (!FSpectrumPanel) return;
        FSpectrumPanel->SetSelectedColor(FSelectedColor);
        FSpectrumPanel->LayoutPanel();
        FSpectrumPanel->OnSelect = [this](TObject*) { PanelSelect(FSpectrumPanel->SelectedColor()); };
        FSpectrumPanel->SetVisible(true);
        break;
    }
}

void TVexColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value)
{
    if (Value == FColorSelectionStyle) return;
    FColorSelectionStyle = Value;
    // The size the popup was left at belongs to the old style's control.
    FUserDropDownWidth = FUserDropDownHeight = -1;
    // Makes the new style's control; at design time nothing more is done, since no popup controls
    // exist there.
    CreateStyleControl();
    if (ComponentState() & csDesigning) return;
    PrepareStyleControl();
    SizeToStyleControl();
    if (FDropDownForm) FDropDownForm->Invalidate();
}

// Unaligned while the popup is measured so the control's own size drives UpdateDropDownSize, then
// set to fill the popup again.
void TVexColorPickerDropDown::SizeToStyleControl()
{
    TControl* control = StyleControl();
    if (!control || !FDropDownForm) return;
    control->SetAlign(alNone);
    UpdateDropDownSize();
    control->SetAlign(alClient);
}

void TVexColorPickerDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    CreateStyleControl();
    PrepareStyleControl();
    // Saved at every opening for DoHideDropDown to restore on cancel.
    FOldSelectedColor = FSelectedColor;
}

void TVexColorPickerDropDown::PlaceDropDownControl()
{
    TVexCustomDropDown::PlaceDropDownControl();
    // Only the list style leaves the popup resizable.
    if (FDropDownForm && FColorSelectionStyle != csList) FDropDownForm->SetSizeable(false);
}

// List style sizes from its items and then widens to fit; other styles take the control's size
// plus the border on each side and any visible strips. Example: a 180 x 120 control, border 1, no
// strips gives a 182 x 122 popup; a hidden control leaves the borders only and the drop-down's own
// width.
void TVexColorPickerDropDown::UpdateDropDownSize()
{
    if (!FDropDownForm) return;
    if (FColorSelectionStyle == csList) {
        FList.SizeToItems(DropDownWidth(), DropDownHeight());
        TVexCustomDropDown::UpdateDropDownSize();
        FList.WidenPopup(FDropDownForm, DropDownWidth(), DropDownBorderWidth());
        return;
    }
    TControl* control = StyleControl();
    const bool shown = control && control->Visible();
    const int bw = DropDownBorderWidth();
    int h = 2 * bw + (shown ? control->Height() : 0);
    if (DropDownHeader()->Visible()) h += DropDownHeader()->Height();
    if (DropDownFooter()->Visible()) h += DropDownFooter()->Height();
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), (shown ? control->Width() : Width()) + 2 * bw,
                             h);
}

// Cancelling restores the selection seen at opening; cube and spectrum only change the colour when
// a pick closes the popup accepted, so they have nothing to undo.
void TVexColorPickerDropDown::DoHideDropDown(bool Cancelled)
{
    TVexCustomDropDown::DoHideDropDown(Cancelled);
    if (!Cancelled) return;
    if (FColorSelectionStyle == csList) {
        // SetItemIndex with -1 leaves the colour untouched, hence the explicit restore below.
        SetItemIndex(FOldItemIndex);
        // An old colour that no named colour has comes back as well.
        if (FOldItemIndex < 0) FSelectedColor = FOldSelectedColor;
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        FColorSelector->SetSelectedColor(FOldSelectedColor);
    }
}

void TVexColorPickerDropDown::DropDownFormDestroy(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormDestroy(Sender);
    // While the component itself is being destroyed the pointers are left alone; otherwise they
    // are cleared so CreateStyleControl makes new controls for a new popup.
    if (ComponentState() & csDestroying) return;
    FList.Selector = nullptr;
    FColorSelector = nullptr;
    FColorCubePanel = nullptr;
    FSpectrumPanel = nullptr;
}

void TVexColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TVexCustomDropDown::SetSelectionColorStyle(Value);
    if (FList.Selector) FList.Selector->ItemAppearance()->SetColorStyle(Value);
}

void TVexColorPickerDropDown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    // The picker's own item appearance follows the component style too.
    SetItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

// ============================================================================ Keys and wheel

void TVexColorPickerDropDown::WMKeyDown(TMessage& m)
{
    // A disabled picker passes the key on untouched.
    if (!Enabled()) {
        TVexCustomDropDown::Dispatch(m);
        return;
    }
    auto key = static_cast<uint16_t>(m.WParam);
    const bool open = FDropDownForm && FDropDownForm->Visible();
    bool selectedHot = false;
    if (FColorSelectionStyle == csList) {
        // Return on an open popup commits the hot item before the base sees the key; selectedHot
        // then keeps OnSelect from firing a second time below.
        selectedHot = FList.SelectHotOnReturn(key, open);
    } else if (key == VK_RETURN && open) {
        if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
            FColorSelector->SetItemIndex(FColorSelector->ItemHot());
            selectedHot = true;
        }
    }
    TVexCustomDropDown::Dispatch(m);
    // Alt combinations stop after the base handling.
    if (GetKeyState(VK_MENU) < 0) return;
    const bool nowOpen = FDropDownForm && FDropDownForm->Visible();
    // Key-driven selection counts as internal, so SelectorItemSelect and ColorSelectorSelect leave
    // the popup open.
    const TFlagGuard internal(FInternalCall);
    if (FColorSelectionStyle == csList && FList.Selector) {
        if (key == VK_RETURN) {
            if (!selectedHot && OnSelect) OnSelect(this);
            return;
        }
        // Page keys need the full list, so it is refilled when its count is out of step with
        // FColors.
        if ((key == VK_PRIOR || key == VK_NEXT) && FList.Selector->Items()->Count() != FColors->Count()) FillSelector();
        const bool navigation =
            ListNavigationKey(key, FList.Selector, {FItemIndex, FColors->Count(), FColumns, nowOpen, EditorEnabled()},
                              [this](int index) { SetItemIndex(index); });
        // Keys that navigated, and any key with Ctrl held, are not used for type-ahead.
        if (navigation || GetKeyState(VK_CONTROL) < 0) return;
        FList.TypeAhead(key);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        FColorSelector->HandleKey(key, EditorEnabled(), nowOpen);
        if (key == VK_RETURN && !selectedHot && OnSelect) OnSelect(this);
    }
}

void TVexColorPickerDropDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN: WMKeyDown(m); return;
    default: TVexCustomDropDown::Dispatch(m); return;
    }
}

// The wheel moves the hot item while open and the selection while closed; closed, the list stops
// at the end instead of wrapping. Example: 16 colours at index 15, wheel down does nothing.
void TVexColorPickerDropDown::DoWheelDown()
{
    if (!Enabled() || ReadOnly()) return;
    const bool open = FDropDownForm && FDropDownForm->Visible();
    const TFlagGuard internal(FInternalCall);
    if (FColorSelectionStyle == csList) {
        if (open) FList.WheelOpen(1);
        else if (!open && FItemIndex + 1 < FColors->Count()) SetItemIndex(FItemIndex + 1);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (open) FColorSelector->HotNext();
        else FColorSelector->SelectNext();
    }
}

// Closed in list style, an index of 0 or -1 makes wheel up do nothing.
void TVexColorPickerDropDown::DoWheelUp()
{
    if (!Enabled() || ReadOnly()) return;
    const bool open = FDropDownForm && FDropDownForm->Visible();
    const TFlagGuard internal(FInternalCall);
    if (FColorSelectionStyle == csList) {
        if (open) FList.WheelOpen(-1);
        else if (!open && FItemIndex > 0) SetItemIndex(FItemIndex - 1);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (open) FColorSelector->HotPrevious();
        else FColorSelector->SelectPrevious();
    }
}

// ============================================================================ Edit area

bool TVexColorPickerDropDown::OwnDrawnEditArea() const
{
    // With the editor off the picker always paints the area itself.
    return !EditorEnabled() || TVexCustomDropDown::OwnDrawnEditArea();
}

void TVexColorPickerDropDown::PaintEditArea(TCanvas* canvas)
{
    TVexCustomDropDown::PaintEditArea(canvas);
    PaintSelectedColor(canvas);
}

void TVexColorPickerDropDown::PaintSelectedColor(TCanvas* canvas)
{
    // The swatch area leaves out the drop-down button and a one-pixel inset.
    TRect r(1, 1, Width() - GetDropDownButtonWidth() - 2, Height() - 2);
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, canvas, r);
        return;
    }
    // With clNone neither box nor text is drawn, unless OnDrawSelectedColor took over above.
    if (FSelectedColor == clNone) return;
    // The box sits 4 pixels in and is centred vertically. Example: Height 22, box height 12, r.Top
    // 1: y = (22 - 12) / 2 + 1 = 6.
    const int x = r.Left + 4, y = (Height() - FColorBoxHeight) / 2 + r.Top;
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FSelectedColor);
    canvas->Rectangle(x, y, x + FColorBoxWidth, y + FColorBoxHeight);
    if (!FShowText) return;
    // A focused picker without an editor shows its text in highlight colours, like a selected
    // item.
    const bool highlighted = !EditorEnabled() && Focused();
    canvas->SetFont(Font());
    if (highlighted) canvas->Font()->SetColor(clHighlightText);
    TRect t(x + FColorBoxWidth + 4, r.Top, r.Right, r.Bottom);
    canvas->Brush()->SetColor(highlighted ? clHighlight : Color());
    canvas->FillRect(t);
    // A clear brush keeps the text from repainting the background that was just filled.
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(SelectedColorToText(), t, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}
