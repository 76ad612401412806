#pragma once
// The base of every drop-down editor: a typed input edit with a drop button at its right edge and a popup
// form that shows a header, the variant's control and a footer. The variants put their control into the
// popup and fill it before it opens; the grid derives its in-place editors from them.
#include "grid/base/LabelPosition.h"
#include "grid/base/Styles.h"
#include "grid/dropdown/HeaderFooterAppearance.h"
#include "grid/dropdown/TypedInput.h"
#include "grid/dropdown/VexButtonAppearance.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <cstdint>
#include <functional>
#include <string>

class TVexCustomDropDown;
class TVexHeader;
class TVexFooter;

enum TDropPosition { dpAuto, dpDown, dpUp };
enum TSelectionColorStyle { scCustom, scOffice2007, scWindowsVista, scWindows7 };
enum TDropDownButtonStyle { bsButton, bsDropDown };

using TDropDownEvent = std::function<void(TObject* Sender, bool& acceptdrop)>;
using TDropUpEvent = std::function<void(TObject* Sender, bool Cancelled)>;
using TClipboardEvent = std::function<void(TObject* Sender, const std::string& value, bool& allow)>;
using TDropDownButtonItemClick = std::function<void(TObject* Sender, int ButtonIndex)>;
using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect)>;
using TGetTextEvent = std::function<void(TObject* Sender, std::string& Text)>;

// Where a popup of `popupSize` opens for an edit whose top-left corner is `editTopLeft` (screen) and whose
// height is `editHeight`: below (overlapping the edit's last pixel row) or above, then moved into the work
// area on all four sides. `screenHeight` decides dpAuto.
TPoint DropDownPlacement(TPoint editTopLeft, int editHeight, TSize popupSize, TDropPosition position,
                         int screenHeight, const TRect& workArea);

// ============================================================================ TDropDownForm
// The popup: a borderless top-level window owned by its drop-down. It paints its background and border and
// closes (cancelled, by default) when another window becomes active.
class TDropDownForm : public TForm {
public:
    explicit TDropDownForm(TComponent* AOwner);
    std::string ClassName() const override { return "TDropDownForm"; }

    void SetVexDropDown(TVexCustomDropDown* value) { FVexDropDown = value; }
    TVexCustomDropDown* VexDropDown() const { return FVexDropDown; }
    // The header and footer panels follow the drop-down's appearances; called before every show.
    void InitializeAndUpdate();
    virtual void UpdateSize() {}

    bool Shadow() const { return FShadow; }
    // The window gets or loses its drop shadow (on a hidden popup; the next show has it).
    void SetShadow(bool value);
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool value) { FSizeable = value; }
    bool CancelOnDeActivate() const { return FCancelOnDeActivate; }
    void SetCancelOnDeActivate(bool value) { FCancelOnDeActivate = value; }
    bool BlockActivate() const { return FBlockActivate; }
    void SetBlockActivate(bool value) { FBlockActivate = value; }
    uint32_t DeActivateTick() const { return FDeActivate; }
    TVexHeader* Header() const { return FHeader; }
    TVexFooter* Footer() const { return FFooter; }

    TNotifyEvent OnSizing;

protected:
    // Always on top; the shadow as Shadow says.
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(TRect& rect) override;
    // A hidden popup does not align its controls, as a window not yet made does not: the variants' controls
    // keep the height they were given until the popup opens with room for them.
    void AlignControls(TControl* control, TRect& rect) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Notification(TComponent* component, TOperation operation) override;
    void DrawBackground();
    void WMNCHitTest(TMessage& m);
    void WMActivate(TMessage& m);
    void CMDeactivate(TMessage& m);

    uint32_t FDeActivate = 0;
    bool FShadow = true;
    TVexFooter* FFooter = nullptr;  // the strips, made when first shown
    TVexHeader* FHeader = nullptr;
    TVexCustomDropDown* FVexDropDown = nullptr;
    bool FSizeable = false;
    bool FCancelOnDeActivate = true;
    bool FBlockActivate = false;

    friend class TVexCustomDropDown;
};

// ============================================================================ Drop button
// The button inside the drop button's container: draws the combo box arrow, or a push button.
class TVexDropDownSpeedButton : public TSpeedButton {
public:
    explicit TVexDropDownSpeedButton(TComponent* AOwner);
    std::string ClassName() const override { return "TVexDropDownSpeedButton"; }

    TDropDownButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TDropDownButtonStyle value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool value);
    bool Focused() const { return FFocused; }
    void SetFocused(bool value);
    bool Hot() const { return FHot; }
    // The button is then never drawn pressed.
    void SetUp() { FUp = true; }
    bool Pressed() const { return (FState == bsDown || FState == bsExclusive) && !FUp; }

protected:
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void PaintDropDown();
    void PaintButton();

    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FIsWinXP = false;
    TDropDownButtonStyle FButtonStyle = bsButton;
};

// The windowed container of the drop button at the edit's right edge. Its width is always the button width.
class TDropDownEditButton : public TWinControl {
public:
    explicit TDropDownEditButton(TComponent* AOwner);
    std::string ClassName() const override { return "TDropDownEditButton"; }

    TVexDropDownSpeedButton* Button() const { return FButton; }
    int ButtonWidth() const { return FBWidth; }
    void SetButtonWidth(int value);
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(const TBitmap* value) { FButton->SetGlyph(value); }
    std::string ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const std::string& value) { FButton->SetCaption(value); }
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int value) { FButton->SetNumGlyphs(value); }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Colours of the coloured look; clNone draws the classic arrow button.
    TColor FButtonColorDown = clNone;
    TColor FButtonBorderColor = clNone;
    TColor FButtonTextColor = clNone;
    TColor FButtonTextColorHot = clNone;
    TColor FButtonColor = clNone;
    TColor FButtonColorHot = clNone;
    TColor FButtonTextColorDown = clNone;

    // Fired when the left button is released on the drop button: the popup opens on release.
    TNotifyEvent OnButtonClick;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;
    void ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    TVexDropDownSpeedButton* FButton;
    TWinControl* FFocusControl = nullptr;
    int FBWidth = 16;
};

// ============================================================================ TVexCustomDropDown
class TVexCustomDropDown : public TCustomMaskEdit, public IQexStyle, public IQexTones {
public:
    explicit TVexCustomDropDown(TComponent* AOwner);
    ~TVexCustomDropDown() override;
    std::string ClassName() const override { return "TVexCustomDropDown"; }
    void Assign(const TPersistent* Source) override;
    // Whoever sets the drop-down up in code calls this once its properties are in place: the edit area, the
    // button and the label follow them.
    void Loaded() override;

    // ---- Text and typed input
    // The value: the edit text without its prefix and suffix.
    std::string GetText() const;
    // Writes the value: numbers formatted by the edit type, prefix and suffix added, the value remembered and
    // marked unchanged.
    virtual void SetText(const std::string& Value) override;
    std::string Text() const override { return TCustomMaskEdit::Text(); }
    // The edit text exactly as given: no prefix, suffix, precision or case handling.
    void SetTextDirect(const std::string& Value);
    // Completes the typed text from Entries and selects the completed part, so that the next typed character
    // replaces it; the completion when there was one.
    std::optional<TTypedCompletion> TypeCompletion(const std::vector<std::string>& Entries, bool MatchCase);
    TDropDownEditType EditType() const { return FEditType; }
    void SetEditType(TDropDownEditType Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    const std::string& Prefix() const { return FPrefix; }
    void SetPrefix(const std::string& value) { FPrefix = value; }
    const std::string& Suffix() const { return FSuffix; }
    void SetSuffix(const std::string& value) { FSuffix = value; }
    bool Signed() const { return FSigned; }
    void SetSigned(bool value) { FSigned = value; }
    int LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(int value) { FLengthLimit = value; }
    const std::string& ValidChars() const { return FValidChars; }
    void SetValidChars(const std::string& value) { FValidChars = value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool value) { FReturnIsTab = value; }
    bool DefaultHandling() const { return FDefaultHandling; }
    void SetDefaultHandling(bool value) { FDefaultHandling = value; }
    bool CanUndo() const { return FCanUndo; }
    void SetCanUndo(bool value) { FCanUndo = value; }
    bool AutoThousandSeparator() const { return FAutoThousandSeparator; }
    void SetAutoThousandSeparator(bool value) { FAutoThousandSeparator = value; }
    bool AllowNumericNullValue() const { return FAllowNumericNullValue; }
    void SetAllowNumericNullValue(bool value) { FAllowNumericNullValue = value; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool value) { FExcelStyleDecimalSeparator = value; }
    double GetFloatValue() const;
    void SetFloatValue(double Value);
    void SetIntValue(int Value);
    bool GetIsModified() const { return FIsModified; }
    void SetIsModified(bool Value);
    // The value in the form leaving the edit gives it: a float with its Precision decimals, an empty number 0
    // unless AllowNumericNullValue.
    void FormatValueAsLeft();
    void SelectAll();
    void SelectBeforeDecimal();
    void SelectAfterDecimal();
    const std::string& OldString() const { return FOldString; }

    // ---- Popup
    void ShowDropDown() { DoShowDropDown(); }
    void HideDropDown(bool CancelChanges) { DoHideDropDown(CancelChanges); }
    bool DroppedDown() const { return FDroppedDown; }
    TDropDownForm* DropDownForm() const { return FDropDownForm; }
    TDropDownEditButton* Button() const { return FButton; }
    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value) { FFocusControl = value; }
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value);
    int DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(int Value);
    TDropPosition DropPosition() const { return FDropPosition; }
    void SetDropPosition(TDropPosition value) { FDropPosition = value; }
    int GetDropDownButtonWidth() const { return FButtonWidth; }
    void SetDropDownButtonWidth(int Value);
    const std::string& DropDownButtonHint() const { return FButtonHint; }
    void SetDropDownButtonHint(const std::string& Value);
    TBitmap* GetDropDownButtonGlyph() const { return FButton->Glyph(); }
    void SetDropDownButtonGlyph(const TBitmap* Value) { FButton->SetGlyph(Value); }
    std::string GetButtonCaption() const { return FButton->ButtonCaption(); }
    void SetButtonCaption(const std::string& Value) { FButton->SetButtonCaption(Value); }
    bool DropDownSizeable() const { return FDropDownSizeable; }
    void SetDropDownSizeable(bool value) { FDropDownSizeable = value; }
    bool DropDownShadow() const { return FDropDownShadow; }
    void SetDropDownShadow(bool value) { FDropDownShadow = value; }
    bool ForceShadow() const { return FForceShadow; }
    void SetForceShadow(bool value) { FForceShadow = value; }
    int DropDownBorderWidth() const { return FDropDownBorderWidth; }
    void SetDropDownBorderWidth(int value) { FDropDownBorderWidth = value; }
    TColor DropDownBorderColor() const { return FDropDownBorderColor; }
    void SetDropDownBorderColor(TColor value) { FDropDownBorderColor = value; }
    TColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(TColor Value);
    TColor DropDownColorTo() const { return FDropDownColorTo; }
    void SetDropDownColorTo(TColor value) { FDropDownColorTo = value; }
    TGradientDirection DropDownGradient() const { return FDropDownGradient; }
    void SetDropDownGradient(TGradientDirection value) { FDropDownGradient = value; }
    bool DropDownEnabled() const { return FDropDownEnabled; }
    void SetDropDownEnabled(bool Value) { FDropDownEnabled = Value; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value);
    THeaderAppearance* DropDownHeader() const { return FDropDownHeader.get(); }
    void SetDropDownHeader(const THeaderAppearance* Value) { FDropDownHeader->Assign(Value); }
    TFooterAppearance* DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownFooter(const TFooterAppearance* Value) { FDropDownFooter->Assign(Value); }
    TVexButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
    void SetButtonAppearance(const TVexButtonAppearance* Value) { FButtonAppearance->Assign(Value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    std::string GetVersion() const;
    virtual int GetVersionNr() const { return 0x01020004; }

    // ---- Look
    bool Flat() const { return FFlat; }
    void SetFlat(bool value) { FFlat = value; }
    bool Etched() const { return FEtched; }
    void SetEtched(bool value) { FEtched = value; }
    bool FocusDraw() const { return FFocusDraw; }
    void SetFocusDraw(bool value)
    {
        FFocusDraw = value;
        EditAreaChanged();
    }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; }
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool Value);
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor Value) { FSelectionColor = Value; }
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor Value) { FSelectionColorTo = Value; }
    TSelectionColorStyle SelectionColorStyle() const { return FSelectionColorStyle; }
    virtual void SetSelectionColorStyle(TSelectionColorStyle Value);
    virtual void DrawSelectionBackground(TCanvas* Canvas, TRect R, TColor BackgroundColor, int PositionType);
    virtual void DrawGradientRect(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Steps, TRect R,
                                  TGradientDirection Direction);
    TQexStyle GetComponentStyle() const { return FQexStyle; }
    void SetComponentStyle(TQexStyle AStyle) override;
    void SetColorTones(const TColorTones& ATones) override;
    // The edit's frame in its four looks, drawn on `canvas` over `r` (the whole control).
    void DrawBorder(TCanvas* canvas, TRect r);
    bool IsHot() const;
    bool IsActive() const;

    // ---- Attached label
    std::string GetLabelCaption() const;
    void SetLabelCaption(const std::string& Value);
    TLabel* EditLabel() const { return FLabel; }
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value) { FLabelAlwaysEnabled = Value; }
    TFont* LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(const TFont* Value);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TRect GetEditRect() const { return FEditRect; }

    // ---- Events
    TNotifyEvent OnBeforeDropDown;
    TDropDownEvent OnDropDown;
    TNotifyEvent OnBeforeDropUp;
    TDropUpEvent OnDropUp;
    TDropDownButtonItemClick OnDropDownHeaderButtonClick;
    TDropDownButtonItemClick OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader;
    TDrawBackGroundEvent OnDrawFooter;
    TGetTextEvent OnGetHeaderText;
    TGetTextEvent OnGetFooterText;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TClipboardEvent OnClipboardPaste;

    // The grid's in-place editors call these directly.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

protected:
    // ---- Construction and window
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;
    void DoEnter() override;
    virtual void CreateDropDownForm();
    virtual void CreateDropDownButton();
    virtual void UpdateDropDownButton();
    virtual void SetEditRect();
    virtual void ResizeControl();
    int GetMinHeight();
    virtual void DoLabelClick();
    virtual void DoLabelDblClick();
    void UpdateLabel();
    void HeaderChanged();
    void FooterChanged();

    // ---- Popup
    virtual void DoBeforeDropDown();
    virtual void AdjustDropDownHeight(int& Height) {}
    virtual void FocusDropDownControl();
    virtual void DoShowDropDown();
    virtual void PlaceDropDownControl();
    virtual void UpdateDropDownSize();
    virtual void DoHideDropDown(bool Cancelled);
    virtual void DropDownFormHide(TObject* Sender);
    virtual void DropDownFormDestroy(TObject* Sender) {}
    virtual void DropDownFormKeyPress(TObject* Sender, char32_t& Key);
    virtual void DropDownFormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual void DropDownFormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual void ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual void ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual void ControlKeyPress(TObject* Sender, char32_t& Key);
    virtual void DropDownFormSizing(TObject* Sender) {}
    virtual void DoWheelDown() {}
    virtual void DoWheelUp() {}
    void TryShowDropDown();
    void DropDownButtonClick(TObject* Sender) { TryShowDropDown(); }
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

    // ---- Input (typed input rules applied to the edit)
    TTypedInputRules Rules() const;
    TEditState EditState() const;
    void ApplyEditState(const TEditState& state);
    void FormatMoney();
    void WMChar(TMessage& m);
    void WMKeyDown(TMessage& m);
    void CMWantSpecialKey(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMPaste(TMessage& m);
    // A paste into a masked edit types the clipboard's characters through the mask.
    void PasteThroughMask(const std::string& clip);
    void WMCopy(TMessage& m);
    void WMCut(TMessage& m);
    void WMLButtonDown(TMessage& m);
    void WMLButtonUp(TMessage& m);
    // The edit's change notification, less the ones the typed input swallows; variants override DoChange.
    void Change() override;
    virtual void DoChange() { TCustomMaskEdit::Change(); }
    // Return, Escape and F4 open and close the popup (after the edit's own handling when it is editable).
    bool PopupKeys(uint16_t key);

    // ---- Painting
    // The edit's face: the native frame, then the edit area this control paints itself, then its own border
    // when a border colour, the flat look or a disabled border asks for one.
    void PaintWindow(HDC dc) override;
    // The own border is drawn with the window's frame, over the edit's sunken edge.
    void WMNCPaint(TMessage& m);
    // The native text sits in the formatting rectangle, or nowhere while the control paints its edit area.
    TRect InnerRect() override;
    // Whether the control paints its edit area instead of the native text: a focused edit whose editor is
    // disabled shows its value highlighted; the pickers paint their swatch or image.
    virtual bool OwnDrawnEditArea() const;
    // Lays the native text out again after OwnDrawnEditArea may have changed, and repaints.
    void EditAreaChanged();
    // A focused edit whose editor is disabled shows its value highlighted; the colour and image pickers add
    // their swatch or image.
    virtual void PaintEditArea(TCanvas* canvas);
    // Whether DrawBorder paints over the native frame.
    bool OwnBorder() const;
    void RedrawBorder();
    void UpdateButtonFocus();

    TLabel* FLabel = nullptr;
    bool FParentFnt = false;
    int FDropDownWidth = 0;
    int FDropDownHeight = 0;
    int FUserDropDownWidth = -1;
    int FUserDropDownHeight = -1;
    bool FEditorEnabled = true;
    TDropPosition FDropPosition = dpAuto;
    bool FFlat = false;
    bool FEtched = false;
    TCustomImageList* FImages = nullptr;
    bool FDropDownShadow = true;
    int FDropDownBorderWidth = 1;
    std::string FButtonHint;
    TColor FDropDownColorTo = clNone;
    TColor FDropDownColor = clWhite;
    TColor FDropDownBorderColor = clBlack;
    int FButtonWidth = 17;
    bool FMouseInControl = false;
    TWinControl* FFocusControl = nullptr;
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TVexButtonAppearance> FButtonAppearance;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    TControl* FControl = nullptr;
    TGradientDirection FDropDownGradient = gdHorizontal;
    bool FDropDownSizeable = true;
    TColor FSelectionColor = clNone;
    TColor FSelectionColorTo = clNone;
    TSelectionColorStyle FSelectionColorStyle = scCustom;
    TDropDownEditType FEditType = etString;
    int FLengthLimit = 0;
    int FPrecision = 0;
    std::string FPrefix;
    std::string FSuffix;
    std::string FOldString;
    bool FSigned = false;
    bool FReturnIsTab = false;
    bool FIsWinXP = true;
    bool FIsThemed = false;
    bool FBlockChange = false;
    bool FAllowNumericNullValue = false;
    bool FDefaultHandling = true;
    bool FCanUndo = true;
    bool FExcelStyleDecimalSeparator = false;
    std::string FValidChars;
    bool FBlockCopy = false;
    bool FButtonDown = false;
    bool FAutoThousandSeparator = true;
    bool FIsModified = false;
    TRect FEditRect;
    bool FDropDownEnabled = false;
    bool FDroppedDown = false;
    bool FFocusDraw = true;
    bool FForceShadow = false;
    TQexStyle FQexStyle = tsOffice2007Luna;
    int FLabelMargin = 0;
    TLabelPosition FLabelPosition = lpLeftTop;
    bool FLabelAlwaysEnabled = false;
    bool FLabelTransparent = false;
    std::unique_ptr<TFont> FLabelFont;
    TColor FBorderColor = clNone;
    TColor FFocusBorderColor = clNone;
    bool FDisabledBorder = true;
    TDropDownForm* FDropDownForm = nullptr;
    TDropDownEditButton* FButton = nullptr;
    std::string FOldText;

    friend class TDropDownForm;  // its wheel and deactivation drive the popup hooks
};
