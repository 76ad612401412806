// The detail drop-down: items, the list popup and its painting, type-ahead completion and the list search.
#include "grid/dropdown/VexDetailDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/TypedInput.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>

// ============================================================================ TDetailItem

TDetailItem::TDetailItem(TCollection* collection) : TCollectionItem(collection), FImage(std::make_unique<TPicture>()) {}

TDetailItem::~TDetailItem() = default;

// Calls the owning TDetailItems' OnChange; nothing happens when the item sits in another kind of
// collection or the handler is empty.
void TDetailItem::ItemChanged()
{
    if (auto* items = dynamic_cast<TDetailItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

// An equal value returns early, so OnChange fires only on a real change; SetImageIndex follows the
// same rule.
void TDetailItem::SetCaption(const std::string& value)
{
    if (value == FCaption) return;
    FCaption = value;
    ItemChanged();
}

void TDetailItem::SetImageIndex(int value)
{
    if (value == FImageIndex) return;
    FImageIndex = value;
    ItemChanged();
}

// From another TDetailItem, the caption and image index go through their setters and may each
// raise OnChange, the picture is copied into this item's own TPicture, and the other fields are
// copied as they are; any other source goes to the base Assign.
void TDetailItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TDetailItem*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(s->FCaption);
    SetImageIndex(s->FImageIndex);
    FImage->Assign(s->FImage.get());
    FNotes = s->FNotes;
    FEnabled = s->FEnabled;
    FTag = s->FTag;
    FItemObject = s->FItemObject;
}

// A linear, case-sensitive search in which the first of duplicate captions wins; -1 means no
// match.
int TDetailItems::IndexOf(const std::string& AValue) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Caption() == AValue) return i;
    return -1;
}

// ============================================================================ TVexDetailDropDown

TVexDetailDropDown::TVexDetailDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FItems(std::make_unique<TDetailItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)), FCaptionFont(std::make_unique<TFont>()),
      FNotesFont(std::make_unique<TFont>())
{
    // Gives the items an empty change handler, so editing an item's caption or image index does
    // not refresh the control by itself.
    FItems->OnChange = [](TObject*) {};
    SetEditorEnabled(true);
    SetDropDownEnabled(true);
    FList.CreateTimer(this);
    // Both fonts start as copies of the control's font and are changed independently afterwards.
    FCaptionFont->Assign(Font());
    FNotesFont->Assign(Font());
    // The base made the popup before this class existed: the list comes now.
    CreateDropDownForm();
}

TVexDetailDropDown::~TVexDetailDropDown()
{
    // The popup and its list go with the base part, after this part is gone.
    FList.Unhook();
}

// On removal, the component is also passed to the list helper so that it can drop any reference to
// it.
void TVexDetailDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    FList.Forget(AComponent);
}

// A valid index puts its caption in the edit, selects all of it, repaints the edit and the list,
// and fires OnSelect. -1 only clears the text and the index, with no repaint and no OnSelect. Any
// other value out of range is ignored: with 3 items, SetItemIndex(5) changes nothing. The same
// index returns at once, so OnSelect does not fire twice.
void TVexDetailDropDown::SetItemIndex(int Value)
{
    if (Value == FItemIndex) return;
    if (Value >= 0 && Value < FItems->Count()) {
        FItemIndex = Value;
        SetText(FItems->Items(Value)->Caption());
        SelectAll();
        Invalidate();
        if (FList.Selector) FList.Selector->Invalidate();
        if (OnSelect) OnSelect(this);
    } else if (Value == -1) {
        SetText("");
        FItemIndex = -1;
    }
}

void TVexDetailDropDown::SelectFirst()
{
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TVexDetailDropDown::SelectLast()
{
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

// With nothing selected, both SelectNext and SelectPrevious go to the first item. At the last or
// first item they stay put, so with 4 items SelectNext from index 3 does nothing.
void TVexDetailDropDown::SelectNext()
{
    if (FItems->Count() == 0) return;
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex < FItems->Count() - 1) SetItemIndex(FItemIndex + 1);
}

void TVexDetailDropDown::SelectPrevious()
{
    if (FItems->Count() == 0) return;
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
}

void TVexDetailDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TVexCustomDropDown::SetSelectionColorStyle(Value);
    if (FList.Selector) FList.Selector->ItemAppearance()->SetColorStyle(Value);
}

void TVexDetailDropDown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    SetItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

// ============================================================================ The list

void TVexDetailDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    // The base makes the popup form first. No list is made when there is no form, when the items
    // do not exist yet, or at design time.
    if (!FDropDownForm || !FItems || (ComponentState() & csDesigning)) return;
    // Handlers are hooked only when CreateSelector reports a new selector; the drawing and the
    // item size come from this class.
    if (FList.CreateSelector(this, FDropDownForm, stImage)) {
        FList.Selector->SetDoubleBuffered(true);
        FList.Selector->OnDrawItem = [this](TObject*, TCanvas* c, TRect r, int i) { SelectorDrawItem(c, i, r); };
        FList.Selector->OnItemSize = [this](TObject*, TSize& s) { SelectorItemSize(s); };
        FList.Selector->UpdateSelectorPanel();
        FList.Selector->OnResize = [this](TObject*) {
            // The pointer is read again when the handler runs, because DropDownFormDestroy can set
            // it to null.
            if (FList.Selector) FList.Selector->UpdateSelectorPanel();
        };
    }
    // These lines run on every call, so a list that already exists also takes the current
    // drop-down colour and becomes the popup's control.
    FList.Selector->SetColor(DropDownColor());
    FList.Selector->UpdateSelectorPanel();
    SetControl(FList.Selector);
}

// Rebuilds the list's items from FItems in the same order, copying only the caption, picture and
// image index. SelectorDrawItem reads everything else from FItems by index, so the two orders must
// match.
void TVexDetailDropDown::CopyItemsToSelector()
{
    TSelectorItems* items = FList.Selector->Items();
    items->Clear();
    for (int i = 0; i < FItems->Count(); ++i) {
        TSelectorItem* item = items->Add();
        item->SetCaption(FItems->Items(i)->Caption());
        item->SetImage(FItems->Items(i)->Image());
        item->SetImageIndex(FItems->Items(i)->ImageIndex());
    }
}

void TVexDetailDropDown::UpdateItemSelector()
{
    if (!FList.Selector) return;
    FList.Prepare({1, Images(), FLayout, DropDownColor(), FItemAppearance.get(), FItemIndex,
                   [this] { CopyItemsToSelector(); }, [this] { SelectorItemSelect(); }});
}

void TVexDetailDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    // The list is refilled before each opening. The index and text are then recorded so that a
    // cancelled close can restore the index and DoChange can judge Modified.
    UpdateItemSelector();
    FOldItemIndex = FItemIndex;
    FOldValue = Text();
}

void TVexDetailDropDown::DoShowDropDown()
{
    TVexCustomDropDown::DoShowDropDown();
    if (FList.Selector && FDroppedDown && FList.Selector->CanFocus()) FList.Selector->SetFocus();
}

void TVexDetailDropDown::UpdateDropDownSize()
{
    // With no drop-down width set, the list takes the control's width; with no height set, it gets
    // 100 pixels. Both are set before the base runs.
    if (FList.Selector) {
        FList.Selector->SetAlign(alNone);
        if (DropDownWidth() <= 0) FList.Selector->SetWidth(Width());
        if (DropDownHeight() <= 0) FList.Selector->SetHeight(100);
    }
    TVexCustomDropDown::UpdateDropDownSize();
}

void TVexDetailDropDown::DropDownFormSizing(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormSizing(Sender);
    if (FList.Selector) FList.Selector->UpdateSelectorPanel();
}

void TVexDetailDropDown::DropDownFormDestroy(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormDestroy(Sender);
    // Outside the control's own destruction the pointer is cleared, so the null checks elsewhere
    // skip the list that went with the form.
    if (!(ComponentState() & csDestroying)) FList.Selector = nullptr;
}

void TVexDetailDropDown::SelectorItemSize(TSize& ASize)
{
    // For example, no set width and a 200-pixel form give 200. Ten items of 20 pixels need 204,
    // which is above a 100-pixel list, so a 17-pixel bar comes off. Then 2 one-pixel borders and 4
    // more come off, leaving 177.
    int width = DropDownWidth() > 0 ? DropDownWidth() : (FDropDownForm ? FDropDownForm->Width() : Width());
    // The bar the items will need, not the one the last layout had: items as wide as the list with a bar
    // that comes after them would need a horizontal one too.
    if (FList.Selector && FItems->Count() * FItemHeight + 4 > FList.Selector->Height())
        width -= GetSystemMetrics(SM_CXVSCROLL);
    width -= 2 * GetSystemMetrics(SM_CXBORDER) + 4;
    ASize = TSize(width, FItemHeight);
}

void TVexDetailDropDown::SelectorItemSelect()
{
    if (!FList.Selector) return;
    const int index = FList.Selector->ItemIndex();
    // SetItemIndex returns early when the index is unchanged, so the caption is written again
    // below; picking the current item still replaces typed text with its caption.
    SetItemIndex(index);
    if (index >= 0 && index < FItems->Count()) {
        SetText(FItems->Items(index)->Caption());
        SelectAll();
    }
    // Moves made by keys, the wheel or type-ahead set FInternalCall, so they change the selection
    // and leave the popup open; any other pick closes it.
    if (!FInternalCall) DoHideDropDown(false);
}

void TVexDetailDropDown::DoHideDropDown(bool Cancelled)
{
    TVexCustomDropDown::DoHideDropDown(Cancelled);
    // A cancel restores the index recorded in DoBeforeDropDown. When nothing was selected at that
    // point, the selection made while the list was open stays.
    if (Cancelled && FList.Selector && FOldItemIndex != -1) SetItemIndex(FOldItemIndex);
}

void TVexDetailDropDown::SelectorDrawItem(TCanvas* Canvas, int Index, TRect Rect)
{
    // An OnDrawSelectedImage handler draws every item itself, in place of all the drawing below.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, Canvas, Rect);
        return;
    }
    if (Index < 0 || Index >= FItems->Count()) return;
    const TDetailItem* item = FItems->Items(Index);
    const TGraphic* graphic = item->Image()->Graphic();
    // A non-empty picture wins over the image list. The image list is used only when there is no
    // picture and the image index is 0 or more.
    const bool picture = graphic && !graphic->Empty();
    // Right to left the picture stands at the item's right and the texts read from the right.
    const TWinControl* list = FList.Selector;
    const bool rtl = list && list->UseRightToLeftAlignment();
    // An item without a caption gets its image centred: a 100-pixel-wide rectangle starting at 0
    // and a 16-pixel image give a left edge of 42.
    const auto imageLeft = [&](int w) {
        if (item->Caption().empty()) return Rect.Left + (Rect.Width() - w) / 2;
        return rtl ? Rect.Right - 2 - w : Rect.Left + 2;
    };
    // The text rectangle loses the image's width plus 4 on the side the image takes.
    const auto besideImage = [&](int w) {
        if (rtl)
            Rect.Right -= w + 4;
        else
            Rect.Left += w + 4;
    };
    if (!picture && Images() && item->ImageIndex() >= 0) {
        Images()->Draw(Canvas, imageLeft(Images()->Width()), Rect.Top + (Rect.Height() - Images()->Height()) / 2,
                       item->ImageIndex());
        besideImage(Images()->Width());
    } else if (picture) {
        Canvas->Draw(imageLeft(graphic->Width()), Rect.Top + (Rect.Height() - graphic->Height()) / 2, graphic);
        besideImage(graphic->Width());
    }
    // The hot colour replaces the font's colour for the hot item, and the selected colour wins
    // over both.
    const auto textColor = [&](const TFont* font) {
        TColor color = font->Color();
        if (FList.Selector && Index == FList.Selector->ItemHot()) color = FItemAppearance->ColorHotText;
        if (Index == FItemIndex) color = FItemAppearance->ColorSelectedText;
        return color;
    };
    Canvas->SetFont(FCaptionFont.get());
    Canvas->Font()->SetColor(textColor(FCaptionFont.get()));
    Canvas->Brush()->SetStyle(bsClear);
    Rect.Left += 4;
    Rect.Right -= 4;
    Rect.Top += 2;
    const unsigned flags = DT_END_ELLIPSIS | DT_SINGLELINE;
    Canvas->DrawText(item->Caption(), Rect, list ? list->DrawTextBiDiModeFlags(flags) : flags);
    if (item->Notes().empty()) return;
    // The notes start one caption line lower, measured with the caption font before the fonts are
    // swapped.
    Rect.Top += Canvas->TextHeight("gh");
    Canvas->SetFont(FNotesFont.get());
    Canvas->Font()->SetColor(textColor(FNotesFont.get()));
    DrawHTMLText(Canvas, item->Notes(), Rect, Images(), true, FList.Selector);
}

// ============================================================================ Typing

void TVexDetailDropDown::DoEnter()
{
    TVexCustomDropDown::DoEnter();
    // The text on entry is the baseline against which DoChange sets Modified.
    FOldValue = Text();
}

void TVexDetailDropDown::DoChange()
{
    FItemChange = false;
    TVexCustomDropDown::DoChange();
    // Skipped at design time, after Backspace, Escape or Delete has turned work mode off, and
    // while a completion runs. The guard keeps FCompleting set for the rest of this call, so a
    // change raised from inside it returns at once.
    if ((ComponentState() & csDesigning) || !FWorkMode || FCompleting) return;
    const TFlagGuard completing(FCompleting);
    const std::string text = Text();
    // Changed against the value the edit had when it got the focus or the list opened.
    SetModified(text != FOldValue);
    // Without items nothing completes and nothing is cut.
    if (FItems->Count() == 0) return;
    std::vector<std::string> captions;
    for (int i = 0; i < FItems->Count(); ++i) captions.push_back(FItems->Items(i)->Caption());
    const std::optional<TTypedCompletion> c = TypeCompletion(captions, FMatchCase);
    if (c && c->Index >= 0) {
        // The index is stored directly rather than through SetItemIndex, so the text is not
        // replaced here and OnSelect does not fire.
        FItemIndex = FItemIdx = c->Index;
        FItemSel = c->TypedChars;
        FItemChange = true;
    }
}

void TVexDetailDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TVexCustomDropDown::KeyUp(Key, Shift);
    // The index that DoChange left pending is passed to SetItemIndex when the key is released.
    if (FItemChange) {
        SetItemIndex(FItemIdx);
        FItemChange = false;
    }
}

void TVexDetailDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Without items, every key goes straight to the base.
    if (FItems->Count() == 0) {
        TVexCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    // Deleting or escaping turns completion off for the changes that follow, and any key other
    // than these and Enter turns it back on.
    if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) {
        FWorkMode = false;
    } else if (Key == VK_RETURN) {
        // Enter with text equal to a caption, in the same case, makes that item the selection;
        // other text is left as typed.
        const int i = FItems->IndexOf(Text());
        if (i >= 0) {
            SetText(FItems->Items(i)->Caption());
            SetItemIndex(i);
            // All selected: the change that follows has nothing typed to complete.
            SelectAll();
            DoChange();
        }
    } else {
        FWorkMode = true;
    }
    TVexCustomDropDown::KeyDown(Key, Shift);
    // After the base has handled Escape, the index follows whatever item the edit's text now
    // matches exactly.
    if (Key == VK_ESCAPE) {
        const int i = FItems->IndexOf(Text());
        if (i >= 0) SetItemIndex(i);
    }
}

void TVexDetailDropDown::SelectInList(int v)
{
    // Moves out of range are dropped, so stepping past either end does nothing. The guard keeps
    // the popup open when the list reports the new selection.
    if (!FList.Selector || v < 0 || v >= FList.Selector->Items()->Count()) return;
    const TFlagGuard internal(FInternalCall);
    FList.Selector->SetItemIndex(v);
}

void TVexDetailDropDown::WMKeyDown(TMessage& m)
{
    const auto key = static_cast<uint16_t>(m.WParam);
    const bool open = FDropDownForm && FDropDownForm->Visible();
    // Keys are handled only while the control is enabled and Alt is not held; GetKeyState is
    // negative while a key is down.
    if (Enabled() && GetKeyState(VK_MENU) >= 0) {
        const int listIndex = FList.Selector ? FList.Selector->ItemIndex() : -1;
        switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
            // Moves by the number of visible rows, clamped to the ends, after a refill if the
            // list's count no longer matches. With 30 items and 8 rows visible, PgUp from 5 gives
            // 0 and PgDn from 25 gives 29. From no selection (-1), PgDn gives 7.
            if (FList.Selector) {
                if (FList.Selector->Items()->Count() != FItems->Count()) UpdateItemSelector();
                const int n = FList.Selector->GetVisibleItemCount();
                if (n >= 1)
                    SelectInList(key == VK_PRIOR ? std::max(0, listIndex - n)
                                                 : std::min(FItems->Count() - 1, listIndex + n));
            }
            break;
        case VK_END:
        case VK_HOME:
            // With the list open, Home and End move within it. With it closed, they change the
            // selection only when the editor is off; otherwise they are left to the edit.
            if (open && FList.Selector) {
                const TFlagGuard internal(FInternalCall);
                if (key == VK_END) FList.Selector->SelectLast();
                else FList.Selector->SelectFirst();
            } else if (!open && !EditorEnabled()) {
                if (key == VK_END) SelectLast();
                else SelectFirst();
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
            if (open && !EditorEnabled() && FList.Selector) {
                const TFlagGuard internal(FInternalCall);
                if (key == VK_LEFT) FList.Selector->SelectPrevious();
                else FList.Selector->SelectNext();
            }
            break;
        case VK_UP:
        case VK_DOWN:
            // In the open list, Up and Down move by one, starting at the first item when none is
            // selected; with the list closed, they step the selection itself.
            if (open && FList.Selector) SelectInList(listIndex < 0 ? 0 : listIndex + (key == VK_DOWN ? 1 : -1));
            else if (key == VK_DOWN) SelectNext();
            else SelectPrevious();
            Invalidate();
            break;
        default:
            // Other keys pressed without Ctrl feed the list's type-ahead, under the guard, so a
            // match does not close the popup.
            if (GetKeyState(VK_CONTROL) >= 0) {
                const TFlagGuard internal(FInternalCall);
                FList.TypeAhead(key);
            }
            break;
        }
    }
    // VK_LEFT to VK_DOWN covers Left, Up, Right and Down. While the popup is open, these and the
    // page keys are swallowed with the key cleared, even when the control is disabled or Alt is
    // held. Home and End still reach the base.
    const bool listKey = key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
    if (open && listKey) {
        m.WParam = 0;
        return;
    }
    TVexCustomDropDown::Dispatch(m);
}

void TVexDetailDropDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN: WMKeyDown(m); return;
    default: TVexCustomDropDown::Dispatch(m); return;
    }
}

void TVexDetailDropDown::Wheel(int step)
{
    // With the list closed, one wheel notch steps the selection. With it open, the notch moves the
    // list by one, starting at the first item when none is selected.
    const bool open = FDropDownForm && FDropDownForm->Visible();
    if (!open || !FList.Selector) {
        if (step > 0) SelectNext();
        else SelectPrevious();
    } else {
        const int listIndex = FList.Selector->ItemIndex();
        SelectInList(listIndex < 0 ? 0 : listIndex + step);
    }
    Invalidate();
}

void TVexDetailDropDown::DoWheelDown()
{
    TVexCustomDropDown::DoWheelDown();
    Wheel(1);
}

void TVexDetailDropDown::DoWheelUp()
{
    TVexCustomDropDown::DoWheelUp();
    Wheel(-1);
}
