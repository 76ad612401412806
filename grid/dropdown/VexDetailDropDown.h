/*
 * Declares the detail drop-down's data and control. TDetailItem stores one entry: a caption, an
 * image index or an owned picture, mark-up notes, a tag and an object it does not own.
 * TDetailItems is the collection of those items, and its accessors cast the base collection's
 * items to TDetailItem. TVexDetailDropDown owns that collection together with the fonts, item
 * appearance and TSelectorPopup it draws with, and it overrides the base drop-down's popup, key,
 * wheel and change hooks. Its search options MatchCase and MatchStart both start off.
 */
#pragma once
// The detail drop-down: a one-column list of items with an image, a caption and mark-up notes under it. The
// edit holds the caption of the selected item; typing completes it to the first caption that starts with the
// typed text, and keys typed in the open list search it.
#include "grid/dropdown/VexColorPickerDropDown.h"

class TDetailItem : public TCollectionItem {
public:
    explicit TDetailItem(TCollection* collection);
    ~TDetailItem() override;
    std::string ClassName() const override { return "TDetailItem"; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Enabled() const { return FEnabled; }
    TPicture* Image() const { return FImage.get(); }
    // Copies into the picture the item owns through Assign, so the caller keeps its own picture.
    void SetImage(const TPicture* value) { FImage->Assign(value); }
    const std::string& Notes() const { return FNotes; }  // mark-up text
    void SetNotes(const std::string& value) { FNotes = value; }
    TObject* ItemObject() const { return FItemObject; }  // not owned
    void SetItemObject(TObject* value) { FItemObject = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }
    void Assign(const TPersistent* source) override;

private:
    void ItemChanged();
    std::string FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    // Owned by the item; the pointer Image returns is valid only while the item lives.
    std::unique_ptr<TPicture> FImage;
    std::string FNotes;
    TObject* FItemObject = nullptr;
    int FTag = 0;
};

class TDetailItems : public TCollection {
public:
    explicit TDetailItems(TPersistent* owner) : TCollection(ItemClass<TDetailItem>(), owner) {}
    // The casts hold because the constructor registers TDetailItem as the item class, so every
    // item the collection makes is a TDetailItem.
    TDetailItem* Add() { return static_cast<TDetailItem*>(TCollection::Add()); }
    TDetailItem* Insert(int index) { return static_cast<TDetailItem*>(TCollection::Insert(index)); }
    TDetailItem* Items(int index) const { return static_cast<TDetailItem*>(TCollection::Items(index)); }
    // The first item whose caption is exactly AValue (letter case included), or -1.
    int IndexOf(const std::string& AValue) const;
    TNotifyEvent OnChange;
};

class TVexDetailDropDown : public TVexCustomDropDown {
public:
    explicit TVexDetailDropDown(TComponent* AOwner);
    ~TVexDetailDropDown() override;
    std::string ClassName() const override { return "TVexDetailDropDown"; }

    TDetailItems* Items() const { return FItems.get(); }
    // Copies through Assign into the owned collection, so the pointer Items returns stays the same
    // object.
    void SetItems(const TDetailItems* value) { FItems->Assign(value); }
    // Starts at -1, the same value IndexOf gives for no match.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value) { FItemHeight = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(const TItemAppearance* value) { FItemAppearance->Assign(value); }
    TFont* CaptionFont() const { return FCaptionFont.get(); }
    void SetCaptionFont(const TFont* value) { FCaptionFont->Assign(value); }
    TFont* NotesFont() const { return FNotesFont.get(); }
    void SetNotesFont(const TFont* value) { FNotesFont->Assign(value); }
    bool MatchCase() const { return FMatchCase; }
    void SetMatchCase(bool value) { FMatchCase = value; }
    bool MatchStart() const { return FMatchStart; }
    void SetMatchStart(bool value) { FMatchStart = value; }
    // Both getters read FList: ItemSelector gives its selector control, and CurrentSearch gives
    // the text typed so far in the open list.
    TVexCustomItemSelector* ItemSelector() const { return FList.Selector; }
    const std::string& CurrentSearch() const { return FList.CurSearch; }
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQexStyle AStyle) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedImage;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void DoShowDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormSizing(TObject* Sender) override;
    void DropDownFormDestroy(TObject* Sender) override;
    void DoWheelDown() override;
    void DoWheelUp() override;
    void DoEnter() override;
    void DoChange() override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;
    void WMKeyDown(TMessage& m);
    void UpdateItemSelector();
    void CopyItemsToSelector();
    void SelectorDrawItem(TCanvas* Canvas, int Index, TRect Rect);
    void SelectorItemSize(TSize& ASize);
    void SelectorItemSelect();
    void SelectInList(int v);
    void Wheel(int step);

    TSelectorPopup FList;  // the item selector, its type-ahead timer and search
    // The default layout is ilCaptionRight.
    TItemLayout FLayout = ilCaptionRight;
    // Owned with the item appearance and both fonts; their setters copy into these objects rather
    // than replace them.
    std::unique_ptr<TDetailItems> FItems;
    int FItemIndex = -1;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    bool FInternalCall = false;
    int FOldItemIndex = -1;
    int FItemHeight = 22;
    std::unique_ptr<TFont> FCaptionFont;
    std::unique_ptr<TFont> FNotesFont;
    bool FWorkMode = true;     // the next text change is completed
    bool FItemChange = false;  // this key stroke completed the text
    int FItemIdx = -1;
    int FItemSel = 0;
    std::string FOldValue;  // the text when the edit got the focus or the list opened
    bool FMatchCase = false;
    bool FMatchStart = false;
    bool FCompleting = false;
};
