#pragma once
// TBaseGrid: the string grid every grid of the program stands on. It adds per-cell properties created on first
// use, merged cells (a block shown as one cell, owned by its top-left base cell), merge-aware cell text with
// display hooks, and its own cell painter, which hands each cell's content to DrawCellContent.
//
// Merge encoding in each covered cell's properties: unmerged = base cell, spans -1; the base cell of a W x H block
// = base cell, spans (W - 1, H - 1); every other cell = not a base cell, spans = its offset from the base cell.
#include "grid/base/CellProperties.h"
#include "grid/base/GridTypes.h"
#include "platform/ui/Grids.h"

#include <functional>
#include <string>

class VAzaZezuZovaZovu;

enum TGridSelectionStyle { ssDefault, ssVista, ssWin7, ssOffice2007 };
enum THoverRowCell { hcNormal, hcFixed, hcSelected };
// Where line `line` ends up when line `from` moves to `to` and the lines between close up.
constexpr int MovedLine(int line, int from, int to)
{
    if (line == from) return to;
    if (to < from && line >= to && line < from) return line + 1;
    if (to > from && line > from && line <= to) return line - 1;
    return line;
}

// Where line `line` ends up when lines `a` and `b` change places.
constexpr int SwappedLine(int line, int a, int b) { return line == a ? b : line == b ? a : line; }

// Where line `line` ends up when `count` lines go in at `at` (count > 0) or go out from `at` on (count < 0); -1 for a
// line that went out.
constexpr int ShiftedLine(int line, int at, int count)
{
    if (line < at) return line;
    if (count < 0 && line < at - count) return -1;
    return line + count;
}

// A set of THoverRowCell: bit n stands for the value of ordinal n.
using THoverRowCells = unsigned;
constexpr THoverRowCells HoverRowCellBit(THoverRowCell cell) { return 1u << cell; }

CORVANE_ENUM_NAMES(TGridSelectionStyle, "ssDefault", "ssVista", "ssWin7", "ssOffice2007")
CORVANE_ENUM_NAMES(THoverRowCell, "hcNormal", "hcFixed", "hcSelected")

// The shown text of a cell as a wide string: the decoded text of the "|\" form, in UTF-8.
using TGetDisplWideTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

// A string grid that adds nothing; the base grid's direct parent.
class TObjStringGrid : public TStringGrid {
public:
    explicit TObjStringGrid(TComponent* AOwner) : TStringGrid(AOwner) {}
    std::string ClassName() const override { return "TObjStringGrid"; }
};

class TBaseGrid : public TObjStringGrid, public TCellPropertiesOwner {
public:
    explicit TBaseGrid(TComponent* AOwner);
    ~TBaseGrid() override;
    std::string ClassName() const override { return "TBaseGrid"; }

    // ---- Cell text and objects
    // The text as shown: resolved to the base cell, then through the display-text hooks below FNormalRowCount.
    std::string GetCellEx(int ACol, int ARow);
    // Writes the text of the cell's base cell.
    void SetCellEx(int ACol, int ARow, const std::string& Value);
    const std::string& GetGridCell(int ACol, int ARow) const { return Cells(ACol, ARow); }
    void SetGridCell(int ACol, int ARow, const std::string& Value) { SetCells(ACol, ARow, Value); }
    TObject* GetGridObject(int ACol, int ARow) const { return Objects(ACol, ARow); }
    void SetGridObject(int ACol, int ARow, TObject* Value);
    uintptr_t GetObjectEx(int ACol, int ARow) const;
    void SetObjectEx(int ACol, int ARow, uintptr_t Value);
    TObject* GetGraphicObjectEx(int ACol, int ARow) const;
    void SetGraphicObjectEx(int ACol, int ARow, TObject* Value);
    static TObject* CellPropertiesGraphic(const TCellProperties* AProps);

    // ---- Cell properties store (the grid owns every properties object)
    TCellProperties* GetCellProperties(int ACol, int ARow);  // created on first use; never null
    void SetCellProperties(int ACol, int ARow, TCellProperties* Value);
    bool HasCellProperties(int ACol, int ARow) const;
    void FreeCellProperties(int ACol, int ARow);
    void FreeCellPropertiesRange(int ACol1, int ARow1, int ACol2, int ARow2);
    void FreeAllCellProperties();
    // Blanking serves moves of the descendant, which has already handed the properties objects on: the slot is
    // cleared without freeing, and only the cell's own text is emptied.
    void BlankCell(int ACol, int ARow);
    void BlankRow(int ARow);
    void BlankColumn(int ACol);

    // ---- Merged cells, by store column (a grid that hides columns: its real columns)
    virtual void MergeCells(int ACol, int ARow, int SpanX, int SpanY);
    virtual void SplitCells(int ACol, int ARow);
    bool IsMergedCell(int ACol, int ARow) const;
    bool IsMergedNonBaseCell(int ACol, int ARow) const;
    bool IsXMergedCell(int ACol, int ARow) const;
    bool IsYMergedCell(int ACol, int ARow) const;
    bool IsBaseCell(int ACol, int ARow) const;
    TPoint BaseCell(int ACol, int ARow) const;
    bool FindBaseCell(int ACol, int ARow, int& BaseCol, int& BaseRow) const;
    TPoint CellSpan(int ACol, int ARow) const;
    TPoint CellExt(int ACol, int ARow) const;
    TRect FullCell(int ACol, int ARow) const;  // in cells: base cell to far corner
    int MinRowSpan(int ARow) const;
    int MaxRowSpan(int ARow) const;
    bool RowSpanIdentical(int ARow1, int ARow2) const;
    bool ColSpanIdentical(int ACol1, int ACol2) const;
    void MoveToBaseCell();
    // Merged blocks larger than one cell; counts real merges only.
    int MergeCount() const { return FMergeCount; }

    // ---- Geometry and repainting
    // Columns here are shown columns, as the platform grid counts them; the merge state is read at the real
    // column behind each (RealColIndex, StoreCol).
    // The whole block for a merged cell, over its shown columns only; also for merged cells and cells holding a
    // control when out of view. Hides the platform's CellRect, which knows nothing of merged blocks.
    TRect CellRect(int ACol, int ARow);
    // The block of a shown cell in shown columns and rows (Left..Right, Top..Bottom): its first and last shown
    // column; the cell itself when it is not merged.
    TRect ShownBlock(int ACol, int ARow);
    TRect CalcCellRect(int ACol, int ARow);
    TPoint CellSize(int ACol, int ARow);
    int FixedColsWidth() const;
    int FixedRowsHeight() const;
    void RepaintCell(int ACol, int ARow) override;
    void RepaintMergedFixedRowCells();
    void RepaintMergedFixedColCells();

    // ---- Painting on another canvas (the shared cell painter, BaseGrid_Paint.cpp)
    void PaintCell(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // Background, selection and lines only, in ARect as given.
    void PaintCellExt(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    int PaintID() const { return FPaintID; }

    // ---- Look
    bool ActiveRowShow() const { return FActiveRowShow; }
    void SetActiveRowShow(bool value);
    TColor ActiveRowColor() const { return FActiveRowColor; }
    void SetActiveRowColor(TColor value);
    TColor ActiveRowColorTo() const { return FActiveRowColorTo; }
    void SetActiveRowColorTo(TColor value);
    TColor ActiveRowMirrorColor() const { return FActiveRowMirrorColor; }
    void SetActiveRowMirrorColor(TColor value);
    TColor ActiveRowMirrorColorTo() const { return FActiveRowMirrorColorTo; }
    void SetActiveRowMirrorColorTo(TColor value);
    // Hides the platform's: the platform draws no lines of its own here, its width stays 0.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor value);
    TColor GridFixedLineColor() const { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor value);
    bool HoverRow() const { return FHoverRow; }
    void SetHoverRow(bool value) { FHoverRow = value; }
    TColor HoverRowColor() const { return FHoverRowColor; }
    void SetHoverRowColor(TColor value) { FHoverRowColor = value; }
    TColor HoverRowColorTo() const { return FHoverRowColorTo; }
    void SetHoverRowColorTo(TColor value) { FHoverRowColorTo = value; }
    THoverRowCells HoverRowCells() const { return FHoverRowCells; }
    void SetHoverRowCells(THoverRowCells value) { FHoverRowCells = value; }
    TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
    void SetSelectionStyle(TGridSelectionStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }

    // ---- Undo
    VAzaZezuZovaZovu* UndoRedo() const { return FUndoRedo; }
    void SetUndoRedo(VAzaZezuZovaZovu* value);

    TGetDisplTextEvent OnGetDisplText;
    TGetDisplWideTextEvent OnGetDisplWideText;

    // ---- Slots of the descendant
    virtual bool IsFixed(int ACol, int ARow) { return false; }
    virtual int NodeIndent(int ARow) { return 0; }
    virtual bool HasNodes() { return false; }
    virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                                     TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                                     TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                                     TCellGradientDirection& GD);
    // A grid that hides columns maps between its shown columns and the store's (real) ones.
    virtual int DisplColIndex(int ACol) { return ACol; }
    virtual int RealColIndex(int ACol) const { return ACol; }
    virtual int TotalColCount() const { return ColCount(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void TopLeftChanged() override;
    // The store's moves and lost rows, reported through LinesMoved.
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    void SizeChanged(int OldColCount, int OldRowCount) override;

    // ---- Cells that take other indexes
    // Every change that makes an index name another row or column reports how (the store's moves and lost rows
    // above; an operation that shifts cells by copying them, itself), so the undo history follows its cells.
    // Moved answers a row's (Columns: a store column's) new index, -1 for one no longer in the grid.
    void LinesMoved(bool Columns, const std::function<int(int)>& Moved);
    // The same by cell, for moves that leave some columns in place.
    void CellsMoved(const std::function<TPoint(TPoint)>& Moved);
    // The grid's cells were replaced as a whole (a document loaded, every cell cleared): the undo history describes
    // contents that are gone and could only write their texts into the new ones, so it starts afresh.
    void CellsReplaced();
    // Set while an operation made of others reports its whole move itself.
    bool FHoldCellsMoved = false;

    virtual void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    virtual void LastRowChanged() {}
    virtual void GetDisplText(int ACol, int ARow, std::string& Value);
    virtual void GetDisplWideText(int ACol, int ARow, std::string& Value);
    virtual void GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo,
                                 TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                 bool& WW, TCellGradientDirection& GD);
    virtual void CellContentChanged(int ACol, int ARow) {}
    virtual bool HasCustomBorders() { return false; }
    virtual bool StylesActive() { return false; }

    // TCellPropertiesOwner
    bool CellWordWrap() const override { return FWordWrap; }
    void CellPropertiesCreated() override { FHasCellProps = true; }

    bool FDefaultDrawing = false;
    int FGridLineWidth = 1;
    TColor FGridLineColor = clSilver;
    TColor FGridFixedLineColor = clGray;
    int FPaintID = 1;
    bool FCustomSelect = true;
    bool FHideLastRow = false;
    int FNormalRowCount = 0;
    VAzaZezuZovaZovu* FUndoRedo = nullptr;
    bool FWordWrap = true;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    TColor FActiveRowColorTo = clNone;
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;
    TGridSelectionStyle FSelectionStyle = ssDefault;
    int FHoverRowIdx = -1;
    bool FHoverRow = false;
    THoverRowCells FHoverRowCells = HoverRowCellBit(hcNormal) | HoverRowCellBit(hcSelected);
    TColor FHoverRowColor = clInfoBk;
    TColor FHoverRowColorTo = clNone;
    bool FShowSel = true;
    bool FHasCellProps = false;
    int FMergeCount = 0;

private:
    // Columns and rows the store has held properties in: destruction frees them all, also those past the
    // counts (hidden columns, rows taken away).
    int FPropsColExtent = 0;
    int FPropsRowExtent = 0;

    TCellProperties* PropsAt(int ACol, int ARow) const;  // null without properties or out of range
    // The store column of shown column ACol; a column left of the grid stays outside it.
    int StoreCol(int ACol) const { return ACol < 0 ? ACol : RealColIndex(ACol); }
    TCellProperties* CreateCellProperties(int ACol, int ARow);
    // Stores a properties object in a slot, remembering how far the store reaches.
    void StoreProps(int ACol, int ARow, TObject* props);
    // Frees a properties object and, when it is a cell graphic, its graphic object.
    void FreePropsWithGraphic(TCellProperties* props);
    // Frees a properties object taken out of its slot, keeping the merge count right.
    void DeleteCellProperties(TCellProperties* props);
    // Empties an unmerged cell's text around attaching an object, as attaching to a shown cell expects.
    template <typename Attach>
    void AttachToCell(int ACol, int ARow, Attach attach);
    void DoPaintCell(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State, bool UseCellRect);
};

// Where an arrow key leaves a merged block from the current cell, before the grid's own step: Right and Down go to
// the block's last column or row (the step then leaves it), Left and Up to the block's first column or row.
// `base` and `span` describe the block of the current cell; answers the current cell when the key is not one of
// the four arrows or the block is a single cell.
TPoint MergedBlockKeyStart(uint16_t Key, TPoint current, TPoint base, TPoint span, int colCount, int rowCount);
