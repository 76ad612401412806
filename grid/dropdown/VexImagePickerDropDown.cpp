// The image picker drop-down: items from folders and image lists, the selector popup, keys and the edit area.
#include "grid/dropdown/VexImagePickerDropDown.h"

#include "grid/dropdown/ListKeys.h"
#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>
#include <vector>

// ============================================================================ TImageItem

TImageItem::TImageItem(TCollection* collection) : TCollectionItem(collection), FImage(std::make_unique<TPicture>()) {}

TImageItem::~TImageItem() = default;

void TImageItem::ItemChanged()
{
    // Only items in a TImageItems collection with an OnChange handler report changes.
    if (auto* items = dynamic_cast<TImageItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

void TImageItem::SetCaption(const std::string& value)
{
    // Setting the same caption raises no change.
    if (value == FCaption) return;
    FCaption = value;
    ItemChanged();
}

void TImageItem::SetImageIndex(int value)
{
    // Setting the same image index raises no change.
    if (value == FImageIndex) return;
    FImageIndex = value;
    ItemChanged();
}

void TImageItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TImageItem*>(source);
    // Sources that are not image items go to the base's Assign.
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    // Caption and index go through their setters and can raise OnChange; image, enabled state and
    // hint are copied without a notice.
    SetCaption(s->FCaption);
    SetImageIndex(s->FImageIndex);
    FImage->Assign(s->FImage.get());
    FEnabled = s->FEnabled;
    FHint = s->FHint;
}

// ============================================================================ TVexImagePickerDropDown

TVexImagePickerDropDown::TVexImagePickerDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FItems(std::make_unique<TImageItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    FItems->OnChange = [](TObject*) {};
    // With the editor disabled, OwnDrawnEditArea is true and the edit area shows the chosen
    // picture.
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    // The list helper's timer is made with this control as its owner.
    FList.CreateTimer(this);
    SetCursor(crArrow);
    // The base made the popup before this class existed: the selector comes now.
    CreateDropDownForm();
}

TVexImagePickerDropDown::~TVexImagePickerDropDown()
{
    // The popup and its list go with the base part, after this part is gone.
    FList.Unhook();
}

void TVexImagePickerDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // Lets the list helper drop any pointer to a component being removed.
    FList.Forget(AComponent);
}

void TVexImagePickerDropDown::AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption)
{
    namespace fs = std::filesystem;
    const fs::path pattern(AFolder);
    const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
    const std::string mask = pattern.filename().string();
    std::error_code error;
    std::vector<fs::path> files;
    // An error opening or stepping through the folder ends the listing without an exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Only files: "." and ".." and sub-folders match a mask too, and hold no picture.
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        // fnmatch with flags 0 is case-sensitive shell-style matching.
        if (fnmatch(mask.c_str(), name.c_str(), 0) == 0) files.push_back(it->path());
    }
    // Sorting by path fixes the order in which items are added.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        TPicture picture;
        try {
            // Bounded, and never waiting on a FIFO put in place of a file since the folder was listed.
            picture.LoadFromFile(file.string(), PictureFileLimit);
        } catch (const Exception&) {
            continue;  // not a picture, or none to read: no item for it
        }
        TImageItem* item = FItems->Add();
        item->SetImage(&picture);
        // Captions get the file name with its extension.
        if (SetImageCaption) item->SetCaption(file.filename().string());
    }
}

void TVexImagePickerDropDown::AddImagesFromImageList()
{
    if (!Images()) return;
    // One item is appended for each image-list entry, after any items already there.
    for (int i = 0; i < Images()->Count(); ++i) FItems->Add()->SetImageIndex(i);
}

void TVexImagePickerDropDown::SetItemIndex(int Value)
{
    // An unchanged or too-large index is ignored; -1 clears the selection.
    if (Value == FItemIndex || Value >= FItems->Count()) return;
    FItemIndex = Value;
    Invalidate();
    // A real change repaints, calls Change and then raises OnSelect.
    Change();
    if (OnSelect) OnSelect(this);
}

int TVexImagePickerDropDown::GetImageIndex() const
{
    // Gives -1 when nothing is selected.
    return FItemIndex < 0 ? -1 : FItems->Items(FItemIndex)->ImageIndex();
}

void TVexImagePickerDropDown::SetImageIndex(int Value)
{
    // The first item with that image index is selected; when none has it, the selection is
    // cleared.
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->ImageIndex() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TVexImagePickerDropDown::SelectFirst()
{
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TVexImagePickerDropDown::SelectLast()
{
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

void TVexImagePickerDropDown::SelectNext()
{
    if (FItems->Count() == 0) return;
    // With nothing selected, both next and previous pick the first item; at either end the
    // selection stays.
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex + 1 < FItems->Count()) SetItemIndex(FItemIndex + 1);
}

void TVexImagePickerDropDown::SelectPrevious()
{
    if (FItems->Count() == 0) return;
    if (FItemIndex < 0) SetItemIndex(0);
    else if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
}

void TVexImagePickerDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    // There is no selector at design time, or when the base made no popup.
    if (!FDropDownForm || !FItems || (ComponentState() & csDesigning)) return;
    FList.CreateSelector(this, FDropDownForm, stImage);
    FList.Selector->SetColor(DropDownColor());
    FList.Selector->UpdateSelectorPanel();
    // The selector becomes the popup's control, so the base sizes and places it.
    SetControl(FList.Selector);
}

void TVexImagePickerDropDown::FillSelector()
{
    TSelectorItems* items = FList.Selector->Items();
    // The selector list is rebuilt from the items on each fill.
    items->Clear();
    for (int i = 0; i < FItems->Count(); ++i) {
        const TImageItem* source = FItems->Items(i);
        TSelectorItem* item = items->Add();
        item->SetCaption(source->Caption());
        item->SetImage(source->Image());
        item->SetImageIndex(source->ImageIndex());
        item->SetHint(source->Hint());
    }
}

void TVexImagePickerDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    if (!FList.Selector) return;
    // The list helper gets the current columns, images, layout, colours and selection, plus
    // callbacks to fill the selector and to take a choice.
    FList.Prepare({FColumns, Images(), FLayout, DropDownColor(), FItemAppearance.get(), FItemIndex,
                   [this] { FillSelector(); }, [this] { SelectorItemSelect(); }});
    FList.Selector->SetShowHint(ShowHint());
    if (OnDrawItem)
        FList.Selector->OnDrawItem = [this](TObject*, TCanvas* c, TRect r, int i) { OnDrawItem(this, c, r, i); };
    else
        FList.Selector->OnDrawItem = nullptr;
    // Kept so a cancelled close can restore the selection.
    FOldItemIndex = FItemIndex;
}

void TVexImagePickerDropDown::UpdateDropDownSize()
{
    if (!FDropDownForm) return;
    // The list is sized to its items before the base sizes the popup, and the popup is widened
    // afterwards.
    FList.SizeToItems(DropDownWidth(), DropDownHeight());
    TVexCustomDropDown::UpdateDropDownSize();
    FList.WidenPopup(FDropDownForm, DropDownWidth(), DropDownBorderWidth());
}

void TVexImagePickerDropDown::SelectorItemSelect()
{
    if (!FList.Selector) return;
    SetItemIndex(FList.Selector->ItemIndex());
    // Wheel and key handling set FInternalCall, so their selections do not close the popup.
    if (!FInternalCall) DoHideDropDown(false);
}

void TVexImagePickerDropDown::DoHideDropDown(bool Cancelled)
{
    TVexCustomDropDown::DoHideDropDown(Cancelled);
    // After the base restores the text, a cancel also restores the selection kept in
    // DoBeforeDropDown.
    if (Cancelled) SetItemIndex(FOldItemIndex);
}

void TVexImagePickerDropDown::DropDownFormDestroy(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormDestroy(Sender);
    // Outside destruction, the selector is forgotten along with its popup, so no stale pointer
    // remains.
    if (!(ComponentState() & csDestroying)) FList.Selector = nullptr;
}

void TVexImagePickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TVexCustomDropDown::SetSelectionColorStyle(Value);
    if (FList.Selector) FList.Selector->ItemAppearance()->SetColorStyle(Value);
}

void TVexImagePickerDropDown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    SetItemAppearanceStyle(FItemAppearance.get(), AStyle);
}

void TVexImagePickerDropDown::DoWheelDown()
{
    if (!Enabled() || ReadOnly()) return;
    // FInternalCall stays set for this call only, so a selection here leaves the popup open.
    const TFlagGuard internal(FInternalCall);
    if (FDropDownForm && FDropDownForm->Visible()) {
        // With the popup open the wheel moves within the list; closed, it steps the selection
        // directly.
        FList.WheelOpen(1);
    } else {
        SelectNext();
    }
}

void TVexImagePickerDropDown::DoWheelUp()
{
    if (!Enabled() || ReadOnly()) return;
    const TFlagGuard internal(FInternalCall);
    if (FDropDownForm && FDropDownForm->Visible()) {
        FList.WheelOpen(-1);
    } else {
        SelectPrevious();
    }
}

void TVexImagePickerDropDown::WMKeyDown(TMessage& m)
{
    if (!Enabled()) {
        TVexCustomDropDown::Dispatch(m);
        return;
    }
    const auto key = static_cast<uint16_t>(m.WParam);
    // Asked before the base handles the key, whether the popup is open at that moment.
    const bool selectedHot = FList.SelectHotOnReturn(key, FDropDownForm && FDropDownForm->Visible());
    TVexCustomDropDown::Dispatch(m);
    // Nothing more is done while Alt is held or without a selector.
    if (GetKeyState(VK_MENU) < 0 || !FList.Selector) return;
    const bool open = FDropDownForm && FDropDownForm->Visible();
    const TFlagGuard internal(FInternalCall);
    if (key == VK_RETURN) {
        // OnSelect is raised here unless selecting the hot item already raised it.
        if (!selectedHot && OnSelect) OnSelect(this);
        return;
    }
    // Page keys rebuild the selector when its count no longer matches the items.
    if ((key == VK_PRIOR || key == VK_NEXT) && FList.Selector->Items()->Count() != FItems->Count()) FillSelector();
    if (ListNavigationKey(key, FList.Selector, {FItemIndex, FItems->Count(), FColumns, open, EditorEnabled()},
                          [this](int index) { SetItemIndex(index); }) ||
        GetKeyState(VK_CONTROL) < 0)
        return;
    FList.TypeAhead(key);
}

void TVexImagePickerDropDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN: WMKeyDown(m); return;
    default: TVexCustomDropDown::Dispatch(m); return;
    }
}

bool TVexImagePickerDropDown::OwnDrawnEditArea() const
{
    // The edit area is drawn here whenever the editor is disabled.
    return !EditorEnabled() || TVexCustomDropDown::OwnDrawnEditArea();
}

void TVexImagePickerDropDown::PaintEditArea(TCanvas* canvas)
{
    TVexCustomDropDown::PaintEditArea(canvas);
    PaintSelectedImage(canvas);
}

void TVexImagePickerDropDown::PaintSelectedImage(TCanvas* canvas)
{
    const TRect r = GetEditRect();
    // A handler for OnDrawSelectedImage replaces the default drawing completely.
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, canvas, r);
        return;
    }
    if (FItemIndex < 0) return;
    const TImageItem* item = FItems->Items(FItemIndex);
    const TGraphic* graphic = item->Image()->Graphic();
    if (graphic && !graphic->Empty()) {
        // The picture is centred in the edit rect: a 16 x 16 graphic in a 100 x 20 rect lands at
        // offset 42,2.
        canvas->Draw(r.Left + (r.Width() - graphic->Width()) / 2, r.Top + (r.Height() - graphic->Height()) / 2,
                     graphic);
    } else if (Images() && item->ImageIndex() >= 0) {
        Images()->Draw(canvas, r.Left + (r.Width() - Images()->Width()) / 2,
                       r.Top + (r.Height() - Images()->Height()) / 2, item->ImageIndex(), true);
    }
}
