#pragma once
// The string grid: TCustomGrid draws and moves through columns and rows of cells, TDrawGrid hands the cells to
// events, TStringGrid keeps a text and an object per cell. Painted through TCanvas, driven by window messages;
// the in-place editor is a child edit the grid owns.
#include "platform/ui/GridGeometry.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

CORVANE_EXCEPTION(EInvalidGridOperation, Exception)

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
};
using TGridOptions = unsigned;  // a set of TGridOption bits

enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

class TCustomGrid;

// ============================================================================ TInplaceEdit
// The edit the grid shows over the current cell; created by the grid's CreateEditor and owned by the grid.
class TInplaceEdit : public TCustomMaskEdit {
public:
    explicit TInplaceEdit(TComponent* AOwner);
    std::string ClassName() const override { return "TInplaceEdit"; }

    TCustomGrid* Grid() const { return FGrid; }
    void Deselect();
    // Places the editor on `loc` (client coordinates of the grid), shows it and gives it the focus.
    void Move(const TRect& loc);
    bool PosEqual(const TRect& rect) const;
    void UpdateLoc(const TRect& loc);
    // Loads the current cell: its edit text, limit and mask.
    virtual void UpdateContents();

protected:
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoExit() override;
    void Dispatch(TMessage& message) override;

private:
    friend class TCustomGrid;
    TCustomGrid* FGrid = nullptr;
    std::string FCellText;  // the text loaded from the cell: only a changed text is written back
};

// ============================================================================ TCustomGrid
class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;
    std::string ClassName() const override { return "TCustomGrid"; }

    // ---- Counts and fixed cells
    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    void SetColCount(int value);
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    void SetRowCount(int value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);  // raises EInvalidGridOperation unless below ColCount
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor value);

    // ---- Sizes
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);  // every column takes it
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    int ColWidths(int index) const;   // the default for a column outside the grid
    void SetColWidths(int index, int value);
    int RowHeights(int index) const;
    void SetRowHeights(int index, int value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);
    int GridWidth();   // pixels the shown columns cover
    int GridHeight();
    bool TabStops(int index) const;
    void SetTabStops(int index, bool value);

    // ---- Options and look
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // ---- Current cell, scroll position and selection
    int Col() const { return FCurrent.X; }
    void SetCol(int value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int value);
    int VisibleColCount();  // scrolling columns shown, the one the window cuts included
    int VisibleRowCount();
    TGridRect Selection() const;
    void SetSelection(const TGridRect& value);
    TGridState GridState() const { return FGridState; }

    // ---- Geometry
    // The client rectangle of a shown cell, without its grid lines; empty for a cell that is not shown.
    TRect CellRect(int ACol, int ARow);
    // The cell under a client point; -1, -1 outside the cells.
    void MouseToCell(int X, int Y, int& ACol, int& ARow);
    TGridCoord MouseCoord(int X, int Y);

    // ---- Repainting
    void InvalidateCell(int ACol, int ARow);
    void InvalidateCol(int ACol);
    void InvalidateRow(int ARow);
    void InvalidateGrid() { Invalidate(); }

    // ---- Editing
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool value);
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    void ShowEditor();
    void HideEditor();
    // Shows the editor and lets `ch` replace its text, as typing into a cell does.
    void ShowEditorChar(char32_t ch);
    void InvalidateEditor();

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    // ---- Hooks of the descendants
    void Paint() override;
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) = 0;
    virtual bool SelectCell(int ACol, int ARow) { return true; }
    virtual void TopLeftChanged() {}
    virtual void SizeChanged(int OldColCount, int OldRowCount) {}
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void ColumnMoved(int FromIndex, int ToIndex) {}
    virtual void RowMoved(int FromIndex, int ToIndex) {}
    virtual bool CanEditShow();
    virtual bool CanEditModify() { return true; }
    virtual std::string GetEditText(int ACol, int ARow) { return ""; }
    virtual void SetEditText(int ACol, int ARow, const std::string& Value) {}
    virtual int GetEditLimit() { return 0; }
    virtual std::string GetEditMask(int ACol, int ARow) { return ""; }
    virtual TInplaceEdit* CreateEditor();
    // The rows Page Up and Page Down move by: the rows on view. A descendant whose cells a bar covers pages by
    // the rows shown above it.
    virtual int PageRowCount() { return VisibleRowCount(); }
    // The last row a key may reach: Down, Page Down and Ctrl+End stop there. A descendant whose last rows are a
    // footer's keeps the keys above them.
    virtual int LastKeyRow() const { return RowCount() - 1; }
    // The row a key that jumps rows (the page keys, Ctrl+Home and Ctrl+End, Home and End over whole rows) stops on
    // when it lands on ARow going Step (-1 up, +1 down); -1 when no row takes it. A descendant whose rows a key
    // may not stop on sends the jump on past them.
    virtual int KeyLandingRow(int ARow, int Step) { return ARow; }
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    // Which sizing state a press at (X, Y) starts, with the line's index, pixel and offset from it.
    virtual void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs);

    // ---- Moving the cells
    // Moves column (row) FromIndex to ToIndex, with its size and, in the descendants, its cells.
    void MoveColumnOrRow(bool IsColumn, int FromIndex, int ToIndex);
    void MoveColumn(int FromIndex, int ToIndex) { MoveColumnOrRow(true, FromIndex, ToIndex); }
    void MoveRow(int FromIndex, int ToIndex) { MoveColumnOrRow(false, FromIndex, ToIndex); }
    // Moves the column (row) to the end and drops the last one; its cells stay in the store past the count.
    void DeleteColumn(int ACol);
    void DeleteRow(int ARow);
    // Scales the sizes by M / D, as a form scaled to another text size does.
    virtual void ChangeScale(int M, int D);
    // Makes (ACol, ARow) current when SelectCell allows it; MoveAnchor also starts the selection there, Show
    // scrolls the cell into view. FocusCell then moves the editor along and reports a click.
    void FocusCell(int ACol, int ARow, bool MoveAnchor);
    void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);
    void MoveAnchor(TGridCoord NewAnchor);
    void MoveTopLeft(int ALeft, int ATop);
    void ClampInView(TGridCoord coord);
    // The largest top-left cell that still shows the last column and row whole.
    TGridCoord CalcMaxTopLeft();
    TGridAxis HorzAxis();
    TGridAxis VertAxis();

    // ---- Input
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoExit() override;

    // ---- Window and messages
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Dispatch(TMessage& message) override;
    void WMGetDlgCode(TMessage& m);
    void WMHScroll(TMessage& m);
    void WMVScroll(TMessage& m);
    void WMTimer(TMessage& m);
    void WMSize(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMCancelMode(TMessage& m);
    void CMFontChanged(TMessage& m);

    TGridCoord FCurrent;
    TGridCoord FAnchor;
    TGridCoord FTopLeft;
    TGridState FGridState = gsNormal;
    TInplaceEdit* FInplaceEdit = nullptr;
    bool FEditorMode = false;

private:
    friend class TInplaceEdit;
    void ChangeSize(int newColCount, int newRowCount);
    void SelectionMoved(const TGridRect& oldSel);
    void InvalidateGridRect(const TGridRect& r);
    void TopLeftMoved(TGridCoord oldTopLeft);
    void UpdateScrollRange();
    void UpdateScrollPos();
    void ScrollBarMessage(int bar, int code, int pos);
    void UpdateEdit();
    void UpdateText();
    void HideEdit();
    void EditorExited();
    bool IsActiveControl();
    // Painting passes (Grids_Paint.cpp).
    void DrawArea(TCanvas* canvas, const std::vector<TCellSpan>& cols, const std::vector<TCellSpan>& rows,
                  bool fixedArea, bool focused);
    void DrawAreaLines(TCanvas* canvas, const std::vector<TCellSpan>& cols, const std::vector<TCellSpan>& rows,
                       const TRect& area, bool fixedArea, int vertLine, int horzLine);
    void DrawMoveLine(TCanvas* canvas);
    // Shows or hides the sizing or moving line on screen at once, outside any paint, inverting it as the Windows
    // grid did with an XOR pen; a paint meanwhile draws it while it is shown.
    void ShowMoveLine(bool show);
    TRect MoveLineRect();
    // Sizing and moving (Grids_Input.cpp).
    void BeginSizing(TGridState state, int index, int pos, int ofs);
    void BeginMoving(TGridState state, int index);
    void EndDragState(int X, int Y, bool apply);
    int MovePosAt(int X, int Y);

    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    std::vector<bool> FTabStops;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    TScrollStyle FScrollBars = ssBoth;
    TBorderStyle FBorderStyle = bsSingle;
    // Sizing and moving: the line's cell, where it is drawn now, and the press offset from it.
    int FSizingIndex = 0;
    int FSizingPos = 0;
    int FSizingOfs = 0;
    int FMoveIndex = 0;
    int FMovePos = 0;
    bool FLineShown = false;
    TPoint FLastMouse;
    bool FSizingCursor = false;
    TCursor FCursorBeforeSizing = crDefault;
    int FInplaceCol = -1;
    int FInplaceRow = -1;
    bool FUpdatingScroll = false;
    bool FHidingEditor = false;
};

// ============================================================================ TDrawGrid
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

// A grid whose cells the application paints (OnDrawCell) and edits through events.
class TDrawGrid : public TCustomGrid {
public:
    explicit TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
    std::string ClassName() const override { return "TDrawGrid"; }

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TGetEditEvent OnGetEditMask;
    TSetEditEvent OnSetEditText;
    TMovedEvent OnColumnMoved;
    TMovedEvent OnRowMoved;
    TNotifyEvent OnTopLeftChanged;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    void TopLeftChanged() override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    std::string GetEditText(int ACol, int ARow) override;
    std::string GetEditMask(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
};

// ============================================================================ TStringGrid
// A draw grid that keeps a text and an object pointer (not owned) per cell. Cells are kept when the counts
// shrink, and come back when they grow again.
class TStringGrid : public TDrawGrid {
public:
    explicit TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}
    std::string ClassName() const override { return "TStringGrid"; }

    const std::string& Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const std::string& value);
    TObject* Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject* value);
    // A copy of a row's (column's) texts and objects across ColCount (RowCount); setting writes them back.
    TStringList Rows(int index) const;
    void SetRows(int index, const TStringList& value);
    TStringList Cols(int index) const;
    void SetCols(int index, const TStringList& value);

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    // Bulk row work for sorting and hiding rows, in constant time per row: two rows of the store exchanged
    // whole (texts and objects of every column, also beyond ColCount), and rows emptied. Neither repaints.
    void ExchangeRowCells(int ARow1, int ARow2);
    void EmptyRowCells(int FromRow, int ToRow);
    // A row's texts and objects handed over whole as a list of `count` cells, leaving the row empty, and such a
    // list put back whole in place of a row's cells: hiding and showing rows moves cells rather than copying
    // them. Neither repaints.
    TStringList TakeRowList(int ARow, int count);
    void PutRowList(int ARow, TStringList&& cells);

private:
    // One row of the store: texts by column, objects only once the row has one.
    struct TRowCells {
        std::vector<std::string> Texts;
        std::vector<TObject*> Objects;
    };
    TRowCells& StoreRow(int row, int col);
    std::vector<TRowCells> FStore;
};
