#pragma once
// The colour picker's popup panels: the hexagonal colour cube, the spectrum to pick any colour from, and the
// matrix of colour boxes with strips of shades. Each is made by the picker and lives in its popup form.
#include "grid/dropdown/ItemSelector.h"
#include "platform/ui/ExtCtrls.h"

#include <functional>
#include <memory>

class TVexCustomColorSelectorPanel : public TCustomControl {
public:
    explicit TVexCustomColorSelectorPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

protected:
    TNotifyEvent FOnShouldHide;  // a mouse button was released over the panel; the picker does not use it
};

// ============================================================================ TVexColorCubePanel
struct TCubeCell {
    int X, Y;
    TColor Color;
};

class TVexColorCubePanel : public TVexCustomColorSelectorPanel {
public:
    static constexpr int CellCount = 127;

    explicit TVexColorCubePanel(TComponent* AOwner);
    std::string ClassName() const override { return "TVexColorCubePanel"; }

    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first cell of exactly that colour, or none; no repaint.
    void SetSelectedColor(TColor Value);
    bool ShowRGBHint() const { return FShowRGBHint; }
    void SetShowRGBHint(bool Value);
    int SelectedIndex() const { return FSelectedIndex; }
    int HotIndex() const { return FHotIndex; }
    // Cell i, 1..127.
    const TCubeCell& Cell(int i) const { return FCubeCells[i - 1]; }
    // The first cell whose centre is at most 6 pixels away, or -1.
    int CellAtPos(int X, int Y) const;
    void InitCube();
    // No hot cell, and the panel's own size, 182 x 160.
    void ResetHot();

    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void DrawCell(TCanvas* canvas, int i);
    void InvalidateCell(int i);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    TCubeCell FCubeCells[CellCount];
    TPoint FCubeSize{6, 3};  // half a hexagon's width (the hit radius) and a quarter of its height
    TColor FSelectedColor = clNone;
    int FSelectedIndex = -1;
    int FHotIndex = -1;
    bool FShowRGBHint = true;
};

// ============================================================================ TVexColorSpectrumPanel
// 128 x 128: hue from red round to red across, white at the top through the full hue to black at the bottom.
const TBitmap& SpectrumBitmap();
// The application's cursor number of the spectrum's picking pointer.
constexpr int crSpectrumPointer = 54;
// 32 x 32, transparent around a pointer whose tip, the hot spot, is at (1, 30).
const TBitmap& SpectrumPointerBitmap();

class TVexColorSpectrumPanel : public TVexCustomColorSelectorPanel {
public:
    explicit TVexColorSpectrumPanel(TComponent* AOwner);
    std::string ClassName() const override { return "TVexColorSpectrumPanel"; }

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value) { FSelectedColor = Value; }
    TColor HotColor() const { return FHotColor; }
    TImage* SpectrumImage() const { return FSpectrumImage; }
    TRect HotRect() const { return FHotRect; }
    TRect SelectedRect() const { return FSelectedRect; }
    // 150 x 174, the spectrum centred at the top and the two swatches under it; no hot colour.
    void LayoutPanel();

    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void ImageMouseMove(TShiftState Shift, int X, int Y);
    void ImageMouseDown(int X, int Y);
    TColor SpectrumColorAt(int X, int Y) const;

    TImage* FSpectrumImage;
    TColor FHotColor = clNone;
    TColor FSelectedColor = clWhite;
    TRect FHotRect;
    TRect FSelectedRect;
};

// ============================================================================ TCustomColorSelector
enum TItemPos { ipStandAlone, ipTop, ipMiddle, ipBottom };

class TColorBoxItem : public TCollectionItem {
public:
    explicit TColorBoxItem(TCollection* collection) : TCollectionItem(collection) {}
    std::string ClassName() const override { return "TColorBoxItem"; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TItemPos ColorBoxPos() const { return FColorBoxPos; }  // which frame lines the box gets
    void SetColorBoxPos(TItemPos value) { FColorBoxPos = value; }
    TRect ItemRect() const { return FRect; }
    void Assign(const TPersistent* source) override;

private:
    friend class TCustomColorSelector;
    TColor FColor = clNone;
    bool FEnabled = true;
    TRect FRect;
    TItemPos FColorBoxPos = ipStandAlone;
};

class TColorBoxItems : public TCollection {
public:
    explicit TColorBoxItems(TPersistent* owner) : TCollection(ItemClass<TColorBoxItem>(), owner) {}
    TColorBoxItem* Add() { return static_cast<TColorBoxItem*>(TCollection::Add()); }
    TColorBoxItem* Insert(int index) { return static_cast<TColorBoxItem*>(TCollection::Insert(index)); }
    TColorBoxItem* Items(int index) const { return static_cast<TColorBoxItem*>(TCollection::Items(index)); }
    TNotifyEvent OnChange;
};

struct TColorBoxAppearance : public TPersistent {
    TColor BorderColor = 0xC5C5C5;
    TColor OuterBorderColorHot = 0x3694F2;  // #F29436
    TColor InnerBorderColorHot = 0x94E2FF;  // #FFE294
    TColor OuterBorderColorSelected = 0x0000FF;  // #FF0000
    TColor InnerBorderColorSelected = 0x94E2FF;
    void Assign(const TPersistent* source) override;
};

// A matrix of colour boxes in Columns columns; boxes of a column can form a strip of shades without gaps.
class TCustomColorSelector : public TVexCustomColorSelectorPanel {
public:
    explicit TCustomColorSelector(TComponent* AOwner);
    ~TCustomColorSelector() override;
    std::string ClassName() const override { return "TCustomColorSelector"; }

    TColorBoxItems* Items() const { return FItems.get(); }
    TColorBoxAppearance* ColorBoxAppearance() const { return FColorBoxAppearance.get(); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Index);
    int ItemHot() const { return FItemHot; }
    void SetItemHot(int Index);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    int ColumnGap() const { return FColumnGap; }
    void SetColumnGap(int value);
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int value);
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int value);
    TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle value);
    // The sixty boxes of the default palette: a row of base colours and five rows of their shades.
    void AddDefaultColorBoxes();
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    TRect GetItemRect(int Index) const;
    int ItemAtPos(int X, int Y) const;
    virtual void UpdateItems();
    // Page Up .. Down for the hosting drop-down.
    void HandleKey(uint16_t Key, bool EditorEnabled, bool DroppedDown);

    TNotifyEvent OnItemSelect;

protected:
    void Paint() override;
    virtual void DrawItem(int Index, TCanvas* ACanvas);
    virtual void GetInnerRect(TRect& R);
    virtual void GetItemSize(TSize& Size);
    virtual void InvalidateItem(int Index);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    bool DisabledItem(int Index) const;

    int FItemIndex = -1;
    int FItemHot = -1;
    int FOffSetX = 4;
    int FOffSetY = 4;
    int FColumns = 10;
    int FColumnGap = 4;
    int FColorBoxHeight = 12;
    int FColorBoxWidth = 12;
    std::unique_ptr<TColorBoxAppearance> FColorBoxAppearance;
    std::unique_ptr<TColorBoxItems> FItems;
    TSelectionColorStyle FItemColorStyle = scOffice2007;
    TColor FSelectedColor = clNone;
};
