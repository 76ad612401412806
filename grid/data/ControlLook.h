#pragma once
// How the controls that cells carry look (check boxes, radio buttons, buttons, drop-down and spin buttons,
// progress bars, comment marks), the fixed-cell gradient in its normal, hovered and pressed states, the
// header and footer of the drop-down editors and the widest hint. The grid owns one as its ControlLook; the
// painter, the mouse and key handling and the editors read it.
#include "grid/data/GridSettingsOwner.h"
#include "grid/dropdown/HeaderFooterAppearance.h"

#include <memory>

class TControlLook : public TPersistent {
public:
    // The style of cell controls. Kept inside the class: the layer's TControlStyle is the control-style set.
    enum TControlStyle { csClassic, csFlat, csWinXP, csBorland, csQex, csGlyph, csTheme };

    explicit TControlLook(IGridSettingsOwner* AOwner);
    ~TControlLook() override;

    // ---- Check boxes and radio buttons
    int CheckSize() const { return FCheckSize; }  // pixels
    void SetCheckSize(int value) { SetAndRepaint(FCheckSize, value); }
    int RadioSize() const { return FRadioSize; }
    void SetRadioSize(int value) { SetAndRepaint(FRadioSize, value); }
    TBitmap* CheckedGlyph() const { return FCheckedGlyph.get(); }
    void SetCheckedGlyph(const TBitmap* value) { SetGlyph(*FCheckedGlyph, value); }
    TBitmap* UnCheckedGlyph() const { return FUnCheckedGlyph.get(); }
    void SetUnCheckedGlyph(const TBitmap* value) { SetGlyph(*FUnCheckedGlyph, value); }
    TBitmap* RadioOnGlyph() const { return FRadioOnGlyph.get(); }
    void SetRadioOnGlyph(const TBitmap* value) { SetGlyph(*FRadioOnGlyph, value); }
    TBitmap* RadioOffGlyph() const { return FRadioOffGlyph.get(); }
    void SetRadioOffGlyph(const TBitmap* value) { SetGlyph(*FRadioOffGlyph, value); }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { SetAndRepaint(FControlStyle, value); }
    // Check boxes and radio buttons toggle even where the cell may not be modified.
    bool CheckAlwaysActive() const { return FCheckAlwaysActive; }
    void SetCheckAlwaysActive(bool value) { FCheckAlwaysActive = value; }
    bool RadioAlwaysActive() const { return FRadioAlwaysActive; }
    void SetRadioAlwaysActive(bool value) { FRadioAlwaysActive = value; }
    bool NoDisabledCheckRadioLook() const { return FNoDisabledCheckRadioLook; }
    void SetNoDisabledCheckRadioLook(bool value) { SetAndRepaint(FNoDisabledCheckRadioLook, value); }

    // ---- Colours, buttons, progress bars
    TColor Color() const { return FColor; }  // enabled cell controls
    void SetColor(TColor value) { SetAndRepaint(FColor, value); }
    TColor CommentColor() const { return FCommentColor; }
    void SetCommentColor(TColor value) { SetAndRepaint(FCommentColor, value); }
    bool FlatButton() const { return FFlatButton; }
    void SetFlatButton(bool value) { SetAndRepaint(FFlatButton, value); }
    bool NoDisabledButtonLook() const { return FNoDisabledButtonLook; }
    void SetNoDisabledButtonLook(bool value) { SetAndRepaint(FNoDisabledButtonLook, value); }
    int ProgressMarginX() const { return FProgressMarginX; }
    void SetProgressMarginX(int value) { SetAndRepaint(FProgressMarginX, value); }
    int ProgressMarginY() const { return FProgressMarginY; }
    void SetProgressMarginY(int value) { SetAndRepaint(FProgressMarginY, value); }
    bool ProgressXP() const { return FProgressXP; }
    void SetProgressXP(bool value) { SetAndRepaint(FProgressXP, value); }
    TColor ProgressBorderColor() const { return FProgressBorderColor; }
    void SetProgressBorderColor(TColor value) { FProgressBorderColor = value; }

    // ---- Drop-down and spin buttons, hints
    bool DropDownAlwaysVisible() const { return FDropDownAlwaysVisible; }
    void SetDropDownAlwaysVisible(bool value) { SetAndRepaint(FDropDownAlwaysVisible, value); }
    bool SpinButtonsAlwaysVisible() const { return FSpinButtonsAlwaysVisible; }
    void SetSpinButtonsAlwaysVisible(bool value) { SetAndRepaint(FSpinButtonsAlwaysVisible, value); }
    int DropDownCount() const { return FDropDownCount; }  // list rows of the combo editor
    void SetDropDownCount(int value) { FDropDownCount = value; }
    bool FixedDropDownButton() const { return FFixedDropDownButton; }
    void SetFixedDropDownButton(bool value) { FFixedDropDownButton = value; }
    int HintMaxWidth() const { return FHintMaxWidth; }
    void SetHintMaxWidth(int value) { FHintMaxWidth = value; }
    THeaderAppearance* DropDownHeader() const { return FDropDownHeader.get(); }
    void SetDropDownHeader(const THeaderAppearance* value) { FDropDownHeader->Assign(value); }
    TFooterAppearance* DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownFooter(const TFooterAppearance* value) { FDropDownFooter->Assign(value); }

    // ---- Fixed-cell gradient. A clNone for the non-mirror colours is stored but not handed to the grid.
    TColor FixedGradientFrom() const { return FFixedGradientFrom; }
    void SetFixedGradientFrom(TColor value) { SetGradient(FFixedGradientFrom, TFixedGradient::From, value, false); }
    TColor FixedGradientTo() const { return FFixedGradientTo; }
    void SetFixedGradientTo(TColor value) { SetGradient(FFixedGradientTo, TFixedGradient::To, value, false); }
    TColor FixedGradientMirrorFrom() const { return FFixedGradientMirrorFrom; }
    void SetFixedGradientMirrorFrom(TColor value)
    {
        SetGradient(FFixedGradientMirrorFrom, TFixedGradient::MirrorFrom, value, true);
    }
    TColor FixedGradientMirrorTo() const { return FFixedGradientMirrorTo; }
    void SetFixedGradientMirrorTo(TColor value)
    {
        SetGradient(FFixedGradientMirrorTo, TFixedGradient::MirrorTo, value, true);
    }
    TColor FixedGradientHoverFrom() const { return FFixedGradientHoverFrom; }
    void SetFixedGradientHoverFrom(TColor value)
    {
        SetGradient(FFixedGradientHoverFrom, TFixedGradient::HoverFrom, value, false);
    }
    TColor FixedGradientHoverTo() const { return FFixedGradientHoverTo; }
    void SetFixedGradientHoverTo(TColor value)
    {
        SetGradient(FFixedGradientHoverTo, TFixedGradient::HoverTo, value, false);
    }
    TColor FixedGradientHoverMirrorFrom() const { return FFixedGradientHoverMirrorFrom; }
    void SetFixedGradientHoverMirrorFrom(TColor value)
    {
        SetGradient(FFixedGradientHoverMirrorFrom, TFixedGradient::HoverMirrorFrom, value, true);
    }
    TColor FixedGradientHoverMirrorTo() const { return FFixedGradientHoverMirrorTo; }
    void SetFixedGradientHoverMirrorTo(TColor value)
    {
        SetGradient(FFixedGradientHoverMirrorTo, TFixedGradient::HoverMirrorTo, value, true);
    }
    TColor FixedGradientHoverBorder() const { return FFixedGradientHoverBorder; }
    void SetFixedGradientHoverBorder(TColor value)
    {
        SetGradient(FFixedGradientHoverBorder, TFixedGradient::HoverBorder, value, false);
    }
    TColor FixedGradientDownFrom() const { return FFixedGradientDownFrom; }
    void SetFixedGradientDownFrom(TColor value)
    {
        SetGradient(FFixedGradientDownFrom, TFixedGradient::DownFrom, value, false);
    }
    TColor FixedGradientDownTo() const { return FFixedGradientDownTo; }
    void SetFixedGradientDownTo(TColor value) { SetGradient(FFixedGradientDownTo, TFixedGradient::DownTo, value, false); }
    TColor FixedGradientDownMirrorFrom() const { return FFixedGradientDownMirrorFrom; }
    void SetFixedGradientDownMirrorFrom(TColor value)
    {
        SetGradient(FFixedGradientDownMirrorFrom, TFixedGradient::DownMirrorFrom, value, true);
    }
    TColor FixedGradientDownMirrorTo() const { return FFixedGradientDownMirrorTo; }
    void SetFixedGradientDownMirrorTo(TColor value)
    {
        SetGradient(FFixedGradientDownMirrorTo, TFixedGradient::DownMirrorTo, value, true);
    }
    TColor FixedGradientDownBorder() const { return FFixedGradientDownBorder; }
    void SetFixedGradientDownBorder(TColor value)
    {
        SetGradient(FFixedGradientDownBorder, TFixedGradient::DownBorder, value, false);
    }

    // The colours back to their initial values; the hovered and pressed mirror colours through their setters.
    void Init();

    // From another control look: everything but FlatButton, ProgressXP, NoDisabledCheckRadioLook,
    // NoDisabledButtonLook and FixedDropDownButton, which stay a property of this grid. The gradient colours are
    // stored only: the grid's own gradient fields are copied by the grid's Assign. Other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    template <class T>
    void SetAndRepaint(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Repaint();
    }
    void Repaint();
    void SetGlyph(TBitmap& glyph, const TBitmap* value);
    void SetGradient(TColor& field, TFixedGradient part, TColor value, bool passNone);

    IGridSettingsOwner* FGrid;
    int FCheckSize = 15;
    int FRadioSize = 10;
    std::unique_ptr<TBitmap> FCheckedGlyph;
    std::unique_ptr<TBitmap> FUnCheckedGlyph;
    std::unique_ptr<TBitmap> FRadioOnGlyph;
    std::unique_ptr<TBitmap> FRadioOffGlyph;
    TControlStyle FControlStyle = csTheme;
    TColor FColor = clBlack;
    TColor FCommentColor = clRed;
    bool FFlatButton = false;
    bool FNoDisabledCheckRadioLook = false;
    bool FNoDisabledButtonLook = false;
    int FProgressMarginX = 2;
    int FProgressMarginY = 2;
    bool FProgressXP = false;
    TColor FProgressBorderColor = clGray;
    bool FDropDownAlwaysVisible = false;
    bool FSpinButtonsAlwaysVisible = false;
    int FDropDownCount = 8;
    bool FFixedDropDownButton = false;
    bool FCheckAlwaysActive = false;
    bool FRadioAlwaysActive = false;
    int FHintMaxWidth = 0;
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    TColor FFixedGradientFrom = clNone;
    TColor FFixedGradientTo = clNone;
    TColor FFixedGradientMirrorFrom = clNone;
    TColor FFixedGradientMirrorTo = clNone;
    TColor FFixedGradientHoverFrom = clGray;
    TColor FFixedGradientHoverTo = clWhite;
    TColor FFixedGradientHoverMirrorFrom = clNone;
    TColor FFixedGradientHoverMirrorTo = clNone;
    TColor FFixedGradientHoverBorder = clSilver;
    TColor FFixedGradientDownFrom = clGray;
    TColor FFixedGradientDownTo = clSilver;
    TColor FFixedGradientDownMirrorFrom = clNone;
    TColor FFixedGradientDownMirrorTo = clNone;
    TColor FFixedGradientDownBorder = clGray;
};
