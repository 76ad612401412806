#pragma once
// Look and behaviour of one cell, kept in the cell's object slot by the grid that creates it on first use,
// together with the merge fields that all merged-cell handling rests on.
#include "grid/base/GridTypes.h"

#include <cstdint>

// What a cell's properties need of the grid that owns them; the base grid implements it.
class TCellPropertiesOwner {
public:
    virtual void RepaintCell(int ACol, int ARow) = 0;
    // Whether new cells wrap their text.
    virtual bool CellWordWrap() const = 0;
    // Told when a properties object is created, so the grid knows some cell has one.
    virtual void CellPropertiesCreated() = 0;

protected:
    ~TCellPropertiesOwner() = default;
};

// Merge encoding: a base cell of a block has IsBaseCell true and CellSpanX/CellSpanY the extra columns and
// rows; a covered cell has IsBaseCell false and the offsets back to its base cell; an unmerged cell has both
// spans -1.
class TCellProperties : public TPersistent {
public:
    TCellProperties(TCellPropertiesOwner* AOwner, int ACol, int ARow);

    // Copies the look, editor and merge fields; the owner, the graphic object, the paint id and the
    // calculation fields stay.
    void Assign(const TPersistent* Source) override;
    // The base cell of the cell (ACol, ARow) that holds this object.
    TPoint GetBaseCell(int ACol, int ARow) const;

    // ---- Merge
    bool IsBaseCell() const { return FIsBaseCell; }
    void SetIsBaseCell(bool value) { FIsBaseCell = value; }
    int CellSpanX() const { return FCellSpanX; }
    void SetCellSpanX(int value) { FCellSpanX = value; }
    int CellSpanY() const { return FCellSpanY; }
    void SetCellSpanY(int value) { FCellSpanY = value; }
    int OwnerCol() const { return FOwnerCol; }
    void SetOwnerCol(int value) { FOwnerCol = value; }
    int OwnerRow() const { return FOwnerRow; }
    void SetOwnerRow(int value) { FOwnerRow = value; }
    int PaintID() const { return FPaintID; }
    void SetPaintID(int value) { FPaintID = value; }

    // ---- Look (BrushColor, BrushColorTo, VAlignment and WordWrap repaint the owner cell)
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value)
    {
        FAlignment = value;
        FOwnAlignment = true;
    }
    // The alignment a new cell starts with, copied from its column or grid: no alignment of the cell's own.
    void InitAlignment(TAlignment value) { FAlignment = value; }
    // Whether the alignment was set for this cell. Only then does it win over the column's and the grid's: an
    // object attached to a cell (a check box, a checker's mark) gives it properties but no look of its own.
    bool OwnAlignment() const { return FOwnAlignment; }
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value) { FBorderWidth = value; }
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor value);
    TColor BrushColorTo() const { return FBrushColorTo; }
    void SetBrushColorTo(TColor value);
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle value) { FBrushStyle = value; }
    TCellGradientDirection GradientDirection() const { return FGradientDirection; }
    void SetGradientDirection(TCellGradientDirection value) { FGradientDirection = value; }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor value) { FFontColor = value; }
    const std::string& FontName() const { return FFontName; }
    void SetFontName(const std::string& value) { FFontName = value; }
    int FontSize() const { return FFontSize; }
    void SetFontSize(int value) { FFontSize = value; }
    TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TFontStyles value) { FFontStyle = value; }

    // ---- Behaviour and attachments (none of them owned)
    TEditorType Editor() const { return FEditor; }
    void SetEditor(TEditorType value) { FEditor = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    int NodeLevel() const { return FNodeLevel; }
    void SetNodeLevel(int value) { FNodeLevel = value; }
    uintptr_t CellObject() const { return FObject; }
    void SetCellObject(uintptr_t value) { FObject = value; }
    TObject* GraphicObject() const { return FGraphicObject; }
    void SetGraphicObject(TObject* value) { FGraphicObject = value; }
    TControl* Control() const { return FControl; }
    void SetControl(TControl* value) { FControl = value; }
    TColumnCalcType CalcType() const { return FCalcType; }
    void SetCalcType(TColumnCalcType value) { FCalcType = value; }
    TObject* CalcObject() const { return FCalcObject; }
    void SetCalcObject(TObject* value) { FCalcObject = value; }

    TCellPropertiesOwner* OwnerGrid() const { return FOwnerGrid; }

private:
    void RepaintOwnerCell();

    TCellPropertiesOwner* FOwnerGrid;
    int FOwnerCol;
    int FOwnerRow;
    uintptr_t FObject = 0;
    TObject* FGraphicObject = nullptr;
    TBrushStyle FBrushStyle = bsSolid;
    TColor FBrushColor = clNone;
    TColor FBrushColorTo = clNone;
    int FFontSize = 0;
    TColor FFontColor = clNone;
    TFontStyles FFontStyle = 0;
    int FCellSpanY = -1;
    int FCellSpanX = -1;
    int FBorderWidth = 0;
    TColor FBorderColor = 0;
    TAlignment FAlignment = taLeftJustify;
    bool FOwnAlignment = false;
    TVAlignment FVAlignment = vtaTop;
    int FPaintID = 0;
    bool FWordWrap = false;
    bool FIsBaseCell = true;
    TColumnCalcType FCalcType = acNONE;
    TObject* FCalcObject = nullptr;
    int FNodeLevel = 0;
    TEditorType FEditor = edNormal;
    std::string FFontName;
    bool FReadOnly = false;
    TCellGradientDirection FGradientDirection = GradientVertical;
    TControl* FControl = nullptr;
};
