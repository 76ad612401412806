#pragma once
// The item selector: a matrix of equal cells (caption, picture or colour box) with a hot and a selected item,
// the popup content of the detail drop-down and of the colour and image pickers. The outer control owns the
// items, their colours and the events and scrolls the inner panel, which lays the items out and paints them.
// The selector has no keys of its own: the hosting drop-down maps its keys to the navigation operations.
#include "grid/dropdown/VexDropDown.h"

#include <functional>
#include <memory>

enum TSelectorType { stImage, stColor };
enum TItemLayout { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };

using TDrawItemEvent = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R, int Index)>;
using TItemSizeEvent = std::function<void(TObject* Sender, TSize& ASize)>;

class TSelectorItems;

class TSelectorItem : public TCollectionItem {
public:
    explicit TSelectorItem(TCollection* collection);
    ~TSelectorItem() override;
    std::string ClassName() const override { return "TSelectorItem"; }

    const std::string& Caption() const { return FCaption; }  // mark-up text
    void SetCaption(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    bool Enabled() const { return FEnabled; }  // a disabled item is never hot nor selected
    void SetEnabled(bool value) { FEnabled = value; }
    TColor Color() const { return FColor; }  // the colour box
    void SetColor(TColor value);
    TPicture* Image() const { return FImage.get(); }  // drawn instead of an image-list image
    void SetImage(const TPicture* value) { FImage->Assign(value); }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    TRect ItemRect() const { return FRect; }

    void Assign(const TPersistent* source) override;

private:
    friend class TCustomItemSelector;
    void ItemChanged();
    std::string FCaption;
    int FImageIndex = -1;
    bool FEnabled = true;
    TColor FColor = clNone;
    std::unique_ptr<TPicture> FImage;
    TRect FRect;
    std::string FHint;
};

// Only the item setters fire OnChange; adding and deleting items do not.
class TSelectorItems : public TCollection {
public:
    explicit TSelectorItems(TPersistent* owner) : TCollection(ItemClass<TSelectorItem>(), owner) {}
    TSelectorItem* Add() { return static_cast<TSelectorItem*>(TCollection::Add()); }
    TSelectorItem* Insert(int index) { return static_cast<TSelectorItem*>(TCollection::Insert(index)); }
    TSelectorItem* Items(int index) const { return static_cast<TSelectorItem*>(TCollection::Items(index)); }

    TNotifyEvent OnChange;
};

// The colours and font of the selector's hot and selected items.
class TItemAppearance : public TPersistent {
public:
    explicit TItemAppearance(TPersistent* AOwner);
    ~TItemAppearance() override;
    TPersistent* GetOwner() const { return FOwner; }

    // The twelve colours of a selection style; nothing when the style is unchanged or for scCustom.
    void SetColorStyle(TSelectionColorStyle Style);
    TSelectionColorStyle ColorStyle() const { return FColorStyle; }
    void Assign(const TPersistent* source) override;

    TColor BorderColor = clNone;
    TColor BorderColorTop = clNone;
    TColor BorderColorBottom = clNone;
    TColor BorderColorHot = clNone;       // replaces the styled box of the hot item by a plain one
    TColor BorderColorSelected = clNone;  // the same for the selected item
    TColor ColorHot = clNone;
    TColor ColorHotTo = clNone;
    TColor ColorHotText = clBlack;
    TColor ColorMirrorHot = clNone;
    TColor ColorMirrorHotTo = clNone;
    TColor ColorSelected = clNone;
    TColor ColorSelectedTo = clNone;
    TColor ColorMirrorSelected = clNone;
    TColor ColorMirrorSelectedTo = clNone;
    TColor ColorSelectedText = clBlack;
    TColor EdgeColor = clNone;
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }

    TNotifyEvent OnChange;

private:
    void CopyStyleColors(const TItemAppearance& other);
    TPersistent* FOwner;
    TSelectionColorStyle FColorStyle = scCustom;
    std::unique_ptr<TFont> FFont;
};

// The item colours of a drop-down style (the ordinal of TQexStyle); nothing without an appearance or for
// the custom style.
void SetItemAppearanceStyle(TItemAppearance* A, TQexStyle Style);

class TVexCustomItemSelector;

// ============================================================================ TCustomItemSelector
// The inner panel: lays the items out, sizes itself to them, paints and hit-tests them.
class TCustomItemSelector : public TCustomControl {
public:
    // Raises "Invalid parent" unless AOwner is an item selector.
    explicit TCustomItemSelector(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomItemSelector"; }

    TVexCustomItemSelector* VexItemSelector() const { return FVexItemSelector; }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    int ItemHot() const { return FItemHot; }
    void SetItemHot(int Index);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // Selects the first item whose caption, without mark-up, trimmed and upper-cased, starts with S.
    bool LookupItem(const std::string& S);
    TRect GetItemRect(int Index) const;
    int ItemAtPos(int X, int Y) const;
    virtual void UpdateItems();
    virtual void GetItemSize(TSize& Size);

    TNotifyEvent OnItemSelect;

protected:
    void Paint() override;
    virtual void DrawItem(int Index, TCanvas* ACanvas);
    virtual void GetInnerRect(TRect& R);
    virtual void InvalidateItem(int Index);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    bool ValidIndex(int Index) const;
    bool DisabledItem(int Index) const;

    int FItemIndex = -1;
    int FItemHot = -1;
    int FOffSetX = 2;
    int FOffSetY = 2;
    int FItemOffSetX = 4;
    int FItemOffSetY = 4;
    int FCaptionGap = 4;
    TVexCustomItemSelector* FVexItemSelector = nullptr;
};

// ============================================================================ TVexCustomItemSelector
// The vertical scroll bar of the selector as the drop-downs see it.
struct TSelectorScrollBar {
    int Position = 0;
    int Margin = 0;  // kept free above and below an item scrolled into view
    bool Visible = false;
};

class TVexCustomItemSelector : public TCustomControl {
public:
    explicit TVexCustomItemSelector(TComponent* AOwner);
    ~TVexCustomItemSelector() override;
    std::string ClassName() const override { return "TVexCustomItemSelector"; }

    TSelectorItems* Items() const { return FItems.get(); }
    void SetItems(const TSelectorItems* value) { FItems->Assign(value); }
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(const TItemAppearance* value) { FItemAppearance->Assign(value); }
    TSelectorType SelectorType() const { return FSelectorType; }
    void SetSelectorType(TSelectorType value);
    TItemLayout ItemLayout() const { return FItemLayout; }
    void SetItemLayout(TItemLayout value) { FItemLayout = value; }  // used by the next UpdateSelectorPanel
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int value);
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TCustomItemSelector* SelectorPanel() const { return FItemSelectorPanel; }

    int ItemIndex() const;
    void SetItemIndex(int value);
    int ItemHot() const;
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool LookupItem(const std::string& S);
    void ScrollItemInView(int Index);
    // How many items fit the height; 0 without items or with cells less than a pixel high.
    int GetVisibleItemCount() const;
    TSize GetSelectorPanelSize() const;
    void UpdateSelectorPanel();

    const TSelectorScrollBar& VertScrollBar() const { return FVert; }
    void SetVertScrollPosition(int value);
    void SetVertScrollMargin(int value) { FVert.Margin = value; }
    bool HorzScrollBarVisible() const { return FHorzVisible; }

    TNotifyEvent OnItemSelect;
    TDrawItemEvent OnDrawItem;
    TItemSizeEvent OnItemSize;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;
    void CreateSelectorPanel();
    void ItemsChanged();
    void WMVScroll(TMessage& m);
    // Shows the scroll bars the panel needs and keeps the panel at the scroll position.
    void UpdateScrollBars();

    std::unique_ptr<TSelectorItems> FItems;
    TSelectorType FSelectorType = stImage;
    TItemLayout FItemLayout = ilCaptionRight;
    int FColumns = 1;
    int FColorBoxWidth = 14;
    int FColorBoxHeight = 14;
    TCustomImageList* FImages = nullptr;
    TCustomItemSelector* FItemSelectorPanel = nullptr;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    TSelectorScrollBar FVert;
    bool FHorzVisible = false;
    bool FUpdatingBars = false;
};
