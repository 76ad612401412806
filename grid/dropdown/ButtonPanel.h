/*
 * Declares the pad's three parts and how they link. TButtonItem holds one key, and TButtonItems
 * keeps the keys in index order and reports any change through OnChange. TButtonAppearance holds
 * the colours and the font and reports colour changes the same way. TCustomButtonPanel owns one of
 * each and repaints on both events unless a drop-down holds it. Mouse input moves the indices
 * FButtonHot and FButtonDown, where -1 means none. Each key's rectangle is stored in its item, and
 * hit tests and drawing read it back from there.
 */
#pragma once
// The calculator's key pad: 28 keys in a fixed pattern, each drawn as a push button with its caption, with a
// hot and a pressed key; a press and release on one key reports its index. What a key does is its Tag, read
// by the calculator drop-down. A pad can stand alone; then it frames itself.
#include "grid/dropdown/ItemSelector.h"

#include <functional>
#include <memory>

// plCalculator lets CreateButtons fill an empty pad and ArrangeButtons place the keys; plCustom
// neither adds keys nor moves them.
enum TButtonPanelType { plCalculator, plCustom };
using TCalculatorButtonClickEvent = std::function<void(TObject* Sender, int Index)>;

// A key of the pad: what it shows, what it stands for through Tag, and its place, which only the
// panel's layout or SetRect changes.
class TButtonItem : public TCollectionItem {
public:
    explicit TButtonItem(TCollection* collection);
    ~TButtonItem() override;
    std::string ClassName() const override { return "TButtonItem"; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    TColor CaptionColor() const { return FCaptionColor; }  // kept and copied; the pad draws with its text colours
    void SetCaptionColor(TColor value) { FCaptionColor = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    // The item owns its picture; SetImage copies into it, so the caller keeps its own.
    TPicture* Image() const { return FImage.get(); }
    void SetImage(const TPicture* value) { FImage->Assign(value); }
    int Tag() const { return FTag; }  // the key's operation
    void SetTag(int value) { FTag = value; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    bool Special() const { return FSpecial; }  // drawn in the special text colour
    void SetSpecial(bool value) { FSpecial = value; }
    // Built from left, top, width and height; a new key is the empty rectangle at 0,0 until it is
    // laid out.
    TRect GetRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    void SetRect(const TRect& r);

    // Caption, caption colour, tag, image and its index, enabled state and name; not the place.
    void Assign(const TPersistent* source) override;

private:
    std::string FCaption;
    // -1 means no image from the panel's list.
    int FImageIndex = -1;
    bool FEnabled = true;
    std::unique_ptr<TPicture> FImage;
    int FTag = 0;
    int FHeight = 0, FLeft = 0, FWidth = 0, FTop = 0;
    std::string FName;
    TColor FCaptionColor = clWhite;
    bool FSpecial = false;
};

// Keys in index order; the item class given to the base is TButtonItem, which is what makes the
// casts in Add, Insert and Items valid.
class TButtonItems : public TCollection {
public:
    explicit TButtonItems(TPersistent* owner) : TCollection(ItemClass<TButtonItem>(), owner) {}
    TButtonItem* Add() { return static_cast<TButtonItem*>(TCollection::Add()); }
    TButtonItem* Insert(int index) { return static_cast<TButtonItem*>(TCollection::Insert(index)); }
    TButtonItem* Items(int index) const { return static_cast<TButtonItem*>(TCollection::Items(index)); }

    TNotifyEvent OnChange;

protected:
    // Called by the collection when an item or the list changes; the panel's handler repaints on
    // it.
    void Update(TCollectionItem*) override
    {
        if (OnChange) OnChange(this);
    }
};

// The key look. Only the font and the two text colours draw; the colours are kept for the styles.
class TButtonAppearance : public TPersistent {
public:
    TButtonAppearance();
    ~TButtonAppearance() override;

    // clang-format off
    TColor BorderColor() const { return FBorderColor; }           void SetBorderColor(TColor v) { SetColorField(FBorderColor, v); }
    TColor BorderColorHot() const { return FBorderColorHot; }     void SetBorderColorHot(TColor v) { SetColorField(FBorderColorHot, v); }
    TColor BorderColorDown() const { return FBorderColorDown; }   void SetBorderColorDown(TColor v) { SetColorField(FBorderColorDown, v); }
    TColor BorderColorChecked() const { return FBorderColorChecked; } void SetBorderColorChecked(TColor v) { SetColorField(FBorderColorChecked, v); }
    TColor Color() const { return FColor; }                       void SetColor(TColor v) { SetColorField(FColor, v); }
    TColor ColorTo() const { return FColorTo; }                   void SetColorTo(TColor v) { SetColorField(FColorTo, v); }
    TColor ColorDown() const { return FColorDown; }               void SetColorDown(TColor v) { SetColorField(FColorDown, v); }
    TColor ColorDownTo() const { return FColorDownTo; }           void SetColorDownTo(TColor v) { SetColorField(FColorDownTo, v); }
    TColor ColorHot() const { return FColorHot; }                 void SetColorHot(TColor v) { SetColorField(FColorHot, v); }
    TColor ColorHotTo() const { return FColorHotTo; }             void SetColorHotTo(TColor v) { SetColorField(FColorHotTo, v); }
    TColor ColorChecked() const { return FColorChecked; }         void SetColorChecked(TColor v) { SetColorField(FColorChecked, v); }
    TColor ColorCheckedTo() const { return FColorCheckedTo; }     void SetColorCheckedTo(TColor v) { SetColorField(FColorCheckedTo, v); }
    TColor ColorDisabled() const { return FColorDisabled; }       void SetColorDisabled(TColor v) { SetColorField(FColorDisabled, v); }
    TColor ColorDisabledTo() const { return FColorDisabledTo; }   void SetColorDisabledTo(TColor v) { SetColorField(FColorDisabledTo, v); }
    TColor TextColor() const { return FTextColor; }               void SetTextColor(TColor v) { SetColorField(FTextColor, v); }
    TColor SpecialTextColor() const { return FSpecialTextColor; } void SetSpecialTextColor(TColor v) { SetColorField(FSpecialTextColor, v); }
    // clang-format on
    TColor ShineColor() const { return FShineColor; }
    void SetShineColor(TColor v) { FShineColor = v; }  // stores only
    // Public fields: writing them fires no OnChange and so does not repaint.
    TColor GlowColorHot = 0xD5C244;
    TColor GlowColorDown = 0xD5C244;
    // The font is owned; SetFont copies into it and fires no OnChange.
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }

    void Assign(const TPersistent* source) override;

    // Fired by each colour setter on a real change; the panel invalidates itself on it.
    TNotifyEvent OnChange;

private:
    void SetColorField(TColor& field, TColor value);
    TColor FBorderColor = clBlack, FBorderColorHot = clBlack, FBorderColorDown = clBlack, FBorderColorChecked = clBlue;
    TColor FColor = 0x9A915F, FColorTo = 0xB0A170, FColorDown = 0x4B2F08, FColorDownTo = 0xADB514;
    TColor FColorHot = 0x9F6F1C, FColorHotTo = 0xD5C244;
    TColor FColorChecked = 0xF5D8CA, FColorCheckedTo = 0xF9BDA0, FColorDisabled = 0xF2F2F2, FColorDisabledTo = 0xF2F2F2;
    TColor FShineColor = clWhite, FTextColor = clBlack, FSpecialTextColor = clMaroon;
    std::unique_ptr<TFont> FFont;
};

// A custom control that owns its keys and appearance, lays out and paints the keys and turns mouse
// input into clicks; the image list and edit are only linked, with free notification so their
// pointers clear when they go.
class TCustomButtonPanel : public TCustomControl {
public:
    explicit TCustomButtonPanel(TComponent* AOwner);
    ~TCustomButtonPanel() override;
    std::string ClassName() const override { return "TCustomButtonPanel"; }

    TButtonItems* Buttons() const { return FButtons.get(); }
    void SetButtons(const TButtonItems* value) { FButtons->Assign(value); }
    TButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
    void SetButtonAppearance(const TButtonAppearance* value) { FButtonAppearance->Assign(value); }
    TItemLayout ButtonLayout() const { return FButtonLayout; }
    // Stores only: nothing is repainted until the next invalidation.
    void SetButtonLayout(TItemLayout value) { FButtonLayout = value; }
    TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle value) { FItemColorStyle = value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TCustomEdit* Edit() const { return FEdit; }
    void SetEdit(TCustomEdit* value);
    TButtonPanelType ButtonPanelType() const { return FButtonPanelType; }
    void SetButtonPanelType(TButtonPanelType value);
    TVexCustomDropDown* VexDropDown() const { return FVexDropDown; }
    // A plain store with no notification. While it is set, changes to keys and appearance do not
    // repaint, Loaded creates no keys and Paint draws no frame.
    void SetVexDropDown(TVexCustomDropDown* value) { FVexDropDown = value; }
    // -1 when no key is hot or down.
    int ButtonHot() const { return FButtonHot; }
    int ButtonDown() const { return FButtonDown; }

    // Adds the 28 calculator keys to an empty pad, then lays the keys out.
    virtual void CreateButtons();
    // Removes every key; ResetButtons then refills the calculator keys.
    virtual void ClearButtons();
    virtual void ResetButtons();
    virtual void ArrangeButtons();
    // An index out of range gives (-1,-1,-1,-1).
    TRect GetButtonRect(int Index) const;
    // -1 when no key is at the point.
    int ButtonAtPos(int X, int Y) const;
    // The size one key needs to show the largest picture and the largest caption among all keys.
    virtual void GetButtonSize(TSize& Size);

    // Receives the pad and the key index, not the key's Tag.
    TCalculatorButtonClickEvent OnButtonClick;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    virtual void DrawButton(int Index, TCanvas* ACanvas);
    // The area the keys are placed in: the client rectangle less FOffSetX and FOffSetY on each
    // side.
    virtual void GetInnerRect(TRect& R);
    // Repaints a key with 8 pixels around it, once the window exists.
    virtual void InvalidateButton(int Index);
    // Fires OnButtonClick; overriding it changes what a completed click does.
    virtual void ButtonClick(int Index);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void SetButtonHot(int Index);
    void SetButtonDown(int Index);
    bool DisabledButton(int Index) const;

    std::unique_ptr<TButtonItems> FButtons;
    TItemLayout FButtonLayout = ilCaptionRight;
    TSelectionColorStyle FItemColorStyle = scCustom;
    int FButtonHot = -1;
    // Margin from the client edge to the key block, on each side.
    int FOffSetX = 8;
    int FOffSetY = 8;
    // Padding between a key's edge and its picture and caption; the down key's content moves one
    // pixel further.
    int FButtonOffSetX = 4;
    int FButtonOffSetY = 4;
    TCustomImageList* FImages = nullptr;
    // Space between picture and caption, added only when a key has both.
    int FCaptionGap = 0;
    TCustomEdit* FEdit = nullptr;
    TButtonPanelType FButtonPanelType = plCalculator;
    std::unique_ptr<TButtonAppearance> FButtonAppearance;
    int FButtonDown = -1;
    // Not owned.
    TVexCustomDropDown* FVexDropDown = nullptr;
};

// The place of each of the 28 calculator keys in a pad whose inner rectangle is `inner`, by key index.
void CalculatorKeyRects(const TRect& inner, TRect (&rects)[28]);
