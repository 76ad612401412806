#pragma once
// TZodEditBtn: a one-line edit with a push button inside its right edge; the button or F4 raises OnClickBtn, which
// the owner uses to open a chooser. TZodUnitEditBtn adds a unit drawn before the button and a menu of units on it.
// TZodEditButton is the button part (a child of the edit) holding one TVexSpeedButton. The grid's edit-button and
// unit editors derive from the two edits and react to the button through ClickButton.
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <memory>
#include <string>

using TUnitChangeEvent = std::function<void(TObject* Sender, const std::string& NewUnit)>;

// ============================================================================ TVexSpeedButton
// Paints itself in its owner's custom colours, the themed push button, a flat edge or the classic push button.
// Flat is the speed button's own; the owner's ButtonColor makes it flat for good.
class TVexSpeedButton : public TSpeedButton {
public:
    explicit TVexSpeedButton(TComponent* AOwner);
    std::string ClassName() const override { return "TVexSpeedButton"; }

    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    bool Hot() const { return FHot; }
    void SetHot(bool Value) { FHot = Value; }

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;

private:
    bool FIsWinXP = false;
    bool FHot = false;
};

// ============================================================================ TZodEditButton
class TZodEditButton : public TWinControl {
public:
    explicit TZodEditButton(TComponent* AOwner);
    std::string ClassName() const override { return "TZodEditButton"; }

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TVexSpeedButton* Button() const { return FButton; }
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(const TBitmap* Value);
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }
    std::string ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const std::string& Value) { FButton->SetCaption(Value); }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);

    // Only ButtonColor, ButtonColorHot and ButtonColorDown change the painting; clNone = the plain look.
    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value) { FButtonColor = Value; FButton->Invalidate(); }
    TColor ButtonColorHot() const { return FButtonColorHot; }
    void SetButtonColorHot(TColor Value) { FButtonColorHot = Value; }
    TColor ButtonColorDown() const { return FButtonColorDown; }
    void SetButtonColorDown(TColor Value) { FButtonColorDown = Value; }
    TColor ButtonTextColor() const { return FButtonTextColor; }
    void SetButtonTextColor(TColor Value) { FButtonTextColor = Value; }
    TColor ButtonTextColorHot() const { return FButtonTextColorHot; }
    void SetButtonTextColorHot(TColor Value) { FButtonTextColorHot = Value; }
    TColor ButtonTextColorDown() const { return FButtonTextColorDown; }
    void SetButtonTextColorDown(TColor Value) { FButtonTextColorDown = Value; }
    TColor ButtonBorderColor() const { return FButtonBorderColor; }
    void SetButtonBorderColor(TColor Value) { FButtonBorderColor = Value; }

    // This control's own click event (the speed button's is left unused); named by its owner's property.
    TNotifyEvent OnButtonClick;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

private:
    void BtnMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void AdjustSize();

    TVexSpeedButton* FButton = nullptr;
    TWinControl* FFocusControl = nullptr;
    bool FFlat = false;
    TColor FButtonColorDown = clNone;
    TColor FButtonBorderColor = clNone;
    TColor FButtonTextColor = clNone;
    TColor FButtonTextColorHot = clNone;
    TColor FButtonColor = clNone;
    TColor FButtonColorHot = clNone;
    TColor FButtonTextColorDown = clNone;
};

// ============================================================================ TZodEditBtn
class TZodEditBtn : public TCustomMaskEdit {
public:
    explicit TZodEditBtn(TComponent* AOwner);
    ~TZodEditBtn() override;
    std::string ClassName() const override { return "TZodEditBtn"; }

    TZodEditButton* Button() const { return FButton; }
    // Reads 0 until it is set, while the button part starts 18 pixels wide.
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(const TBitmap* Value) { FButton->SetGlyph(Value); }
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);
    std::string ButtonCaption() const { return FButton->ButtonCaption(); }
    void SetButtonCaption(const std::string& Value) { FButton->SetButtonCaption(Value); }
    bool RightAlign() const { return FRightAlign; }
    void SetRightAlign(bool Value);

    // The button was clicked (Sender: the button part) or F4 pressed (Sender: the edit).
    virtual void ClickButton(TObject* Sender);

    TNotifyEvent OnClickBtn;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void Dispatch(TMessage& message) override;
    int GetMinHeight();
    void SetEditRect();

    int FUnitSize = 0;

private:
    void WMSize(TMessage& m);

    bool FRightAlign = false;
    TZodEditButton* FButton = nullptr;  // child of the edit, freed with it
    bool FEditorEnabled = true;
    int FButtonWidth = 0;
    bool FIsWinXP = false;
};

// ============================================================================ TZodUnitEditBtn
class TZodUnitEditBtn : public TZodEditBtn {
public:
    explicit TZodUnitEditBtn(TComponent* AOwner);
    ~TZodUnitEditBtn() override;
    std::string ClassName() const override { return "TZodUnitEditBtn"; }

    TStringList* Units() const { return FUnits.get(); }
    void SetUnits(const TStringList* Value);  // copies; null is ignored
    const std::string& UnitID() const { return FUnitID; }
    void SetUnitID(const std::string& Value);
    int UnitSpace() const { return FUnitSize; }
    void SetUnitSpace(int Value);
    // Text followed by the unit; writing splits off the first unit of the list that ends the text (and occurs
    // nowhere earlier in it), and changes nothing when none does.
    std::string TextAndUnit() const;
    void SetTextAndUnit(const std::string& Value);

    // Fires OnClickBtn, then offers the units in a menu under the button.
    void ClickButton(TObject* Sender) override;
    // The unit's text where it is drawn: before the button.
    TRect UnitRect() const;

    TUnitChangeEvent OnUnitChanged;

protected:
    void Dispatch(TMessage& message) override;
    // The edit's own painting, then the unit beside the native text.
    void PaintWindow(HDC dc) override;

private:
    void WMCommand(TMessage& m);
    void PaintUnit(TCanvas* Canvas);

    std::string FUnitID;
    std::unique_ptr<TStringList> FUnits;
};
