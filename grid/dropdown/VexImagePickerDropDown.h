#pragma once
// The image picker: the edit area shows the selected item's picture; the popup is an item selector of
// pictures with captions, filled from a folder's image files or from an image list. The grid's image editor
// derives from it and reads and writes ImageIndex.
#include "grid/dropdown/VexColorPickerDropDown.h"

class TImageItem : public TCollectionItem {
public:
    explicit TImageItem(TCollection* collection);
    ~TImageItem() override;
    std::string ClassName() const override { return "TImageItem"; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TPicture* Image() const { return FImage.get(); }
    void SetImage(const TPicture* value) { FImage->Assign(value); }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    void Assign(const TPersistent* source) override;

private:
    void ItemChanged();
    std::string FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    std::unique_ptr<TPicture> FImage;
    std::string FHint;
};

class TImageItems : public TCollection {
public:
    explicit TImageItems(TPersistent* owner) : TCollection(ItemClass<TImageItem>(), owner) {}
    TImageItem* Add() { return static_cast<TImageItem*>(TCollection::Add()); }
    TImageItem* Insert(int index) { return static_cast<TImageItem*>(TCollection::Insert(index)); }
    TImageItem* Items(int index) const { return static_cast<TImageItem*>(TCollection::Items(index)); }
    TNotifyEvent OnChange;
};

class TVexImagePickerDropDown : public TVexCustomDropDown {
public:
    explicit TVexImagePickerDropDown(TComponent* AOwner);
    ~TVexImagePickerDropDown() override;
    std::string ClassName() const override { return "TVexImagePickerDropDown"; }

    TImageItems* Items() const { return FItems.get(); }
    void SetItems(const TImageItems* value) { FItems->Assign(value); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int GetImageIndex() const;
    void SetImageIndex(int Value);
    // One item per picture file of the folder that matches the mask ("folder/*.png"), in name order; with
    // setImageCaption the file name is its caption. Folders and files that hold no picture are left out.
    void AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption);
    // One item per image of Images, without caption.
    void AddImagesFromImageList();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    int Columns() const { return FColumns; }
    void SetColumns(int value) { FColumns = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(const TItemAppearance* value) { FItemAppearance->Assign(value); }
    TVexCustomItemSelector* ItemSelector() const { return FList.Selector; }
    const std::string& CurrentSearch() const { return FList.CurSearch; }
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQexStyle AStyle) override;

    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedImage;
    TDrawItemEvent OnDrawItem;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormDestroy(TObject* Sender) override;
    void DoWheelDown() override;
    void DoWheelUp() override;
    void PaintEditArea(TCanvas* canvas) override;
    // The picker's value is its picture: the edit area is painted unless the editor types.
    bool OwnDrawnEditArea() const override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;
    void WMKeyDown(TMessage& m);
    void FillSelector();
    void SelectorItemSelect();
    void PaintSelectedImage(TCanvas* canvas);

    TSelectorPopup FList;  // the item selector, its type-ahead timer and search
    int FColumns = 1;
    TItemLayout FLayout = ilCaptionRight;
    std::unique_ptr<TImageItems> FItems;
    int FItemIndex = -1;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    bool FInternalCall = false;
    int FOldItemIndex = -1;
};
