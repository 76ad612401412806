/*
 * Declares the colour picker drop-down, along with the colour item and collection types that hold
 * its named colours. The picker owns its TColorItems and TItemAppearance outright. SetColors and
 * SetItemAppearance copy into these through Assign. The popup controls for the selection styles
 * are plain pointers that stay null until made. The selection is held both as an item index and as
 * a colour, and the virtual SelectedColorToText turns the colour into the edit area's text.
 */
#pragma once
// The colour picker: the edit area shows a colour box and the colour's text; the popup offers named colours
// (an item selector), colour boxes, the colour cube or the spectrum. The grid's colour editor derives from it.
#include "grid/dropdown/ColorPanels.h"
#include "grid/dropdown/SelectorPopup.h"

// Set through SetColorSelectionStyle; the value picks which of the popup controls exposed by
// ItemSelector, ColorSelector, ColorCubePanel and SpectrumPanel the picker uses.
enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };
// Set through SetColorValueText, and cvtNone in a new picker; SelectedColorToText is where the
// selected colour becomes text.
enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };

using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas* Canvas, TRect R)>;

// One named colour of the picker's list. Caption and Color change through out-of-line setters that
// share the private ItemChanged, while Enabled and Hint are written straight into their fields.
class TColorItem : public TCollectionItem {
public:
    explicit TColorItem(TCollection* collection) : TCollectionItem(collection) {}
    std::string ClassName() const override { return "TColorItem"; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    void Assign(const TPersistent* source) override;

private:
    void ItemChanged();
    std::string FCaption;
    // A new item has no colour (clNone), is enabled, and has an empty caption and hint.
    TColor FColor = clNone;
    bool FEnabled = true;
    std::string FHint;
};

// The typed face of the base collection. The constructor registers TColorItem as the item class,
// which is what the static casts in Add, Insert and Items rely on.
class TColorItems : public TCollection {
public:
    explicit TColorItems(TPersistent* owner) : TCollection(ItemClass<TColorItem>(), owner) {}
    TColorItem* Add() { return static_cast<TColorItem*>(TCollection::Add()); }
    TColorItem* Insert(int index) { return static_cast<TColorItem*>(TCollection::Insert(index)); }
    TColorItem* Items(int index) const { return static_cast<TColorItem*>(TCollection::Items(index)); }
    TNotifyEvent OnChange;
};

class TVexColorPickerDropDown : public TVexCustomDropDown {
public:
    explicit TVexColorPickerDropDown(TComponent* AOwner);
    ~TVexColorPickerDropDown() override;
    std::string ClassName() const override { return "TVexColorPickerDropDown"; }

    TColorItems* Colors() const { return FColors.get(); }
    // Copies the given collection into the picker's own through Assign; the picker keeps its own
    // collection and does not hold on to the argument.
    void SetColors(const TColorItems* value) { FColors->Assign(value); }
    // Appends the sixteen basic colours, Black to White.
    void AddDefaultColors();
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor Value);
    // The text the edit area shows for the selected colour.
    virtual std::string SelectedColorToText() const;
    TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
    void SetColorSelectionStyle(TColorSelectionStyle Value);
    TColorValueText ColorValueText() const { return FColorValueText; }
    void SetColorValueText(TColorValueText value);
    int Columns() const { return FColumns; }
    void SetColumns(int value) { FColumns = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    int ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(int value) { FColorBoxWidth = value; }
    int ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(int value) { FColorBoxHeight = value; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(const TItemAppearance* value) { FItemAppearance->Assign(value); }
    // The type-ahead text gathered so far by the list helper held in FList.
    const std::string& CurrentSearch() const { return FList.CurSearch; }
    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQexStyle AStyle) override;

    // The popup control of each style, once made.
    TVexCustomItemSelector* ItemSelector() const { return FList.Selector; }
    TCustomColorSelector* ColorSelector() const { return FColorSelector; }
    TVexColorCubePanel* ColorCubePanel() const { return FColorCubePanel; }
    TVexColorSpectrumPanel* SpectrumPanel() const { return FSpectrumPanel; }

    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedColor;
    TDrawItemEvent OnDrawColor;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void PlaceDropDownControl() override;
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
    void CreateStyleControl();
    void PrepareStyleControl();
    void SizeToStyleControl();
    void FillSelector();
    void PaintSelectedColor(TCanvas* canvas);
    void WMKeyDown(TMessage& m);
    void SelectorItemSelect();
    void ColorSelectorSelect();
    void PanelSelect(TColor color);
    TControl* StyleControl() const;

    TSelectorPopup FList;  // the item selector, its type-ahead timer and search
    // Each stays null until its popup control is made, and the accessors above return the pointers
    // as they are, so callers check for null.
    TVexColorCubePanel* FColorCubePanel = nullptr;
    TVexColorSpectrumPanel* FSpectrumPanel = nullptr;
    TCustomColorSelector* FColorSelector = nullptr;
    // The defaults are one column, the caption right of the box, 14 by 14 pixel colour boxes, the
    // list style, no colour selected and the text shown.
    int FColumns = 1;
    TItemLayout FLayout = ilCaptionRight;
    // Owned by the picker; the setters copy into these objects rather than replacing them.
    std::unique_ptr<TColorItems> FColors;
    // -1 means that no list item is selected.
    int FItemIndex = -1;
    int FColorBoxWidth = 14;
    int FColorBoxHeight = 14;
    TColorSelectionStyle FColorSelectionStyle = csList;
    TColor FSelectedColor = clNone;
    bool FShowText = true;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    bool FInternalCall = false;
    int FOldItemIndex = -1;
    TColor FOldSelectedColor = clNone;
    TColorValueText FColorValueText = cvtNone;
};
