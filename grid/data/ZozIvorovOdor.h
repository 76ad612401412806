#pragma once
// TZozIvorovOdor: the program's big grid. Its data side (grid/data) keeps hidden rows and columns, typed cell
// access, cell check boxes, row flags and the structural row and column operations; its view side (grid/view)
// paints and edits. One class, declared here, defined in files named after the concern.
//
// Rows have two indexes: the real index counts hidden rows, the display index does not. A hidden row leaves the
// cell store and waits in a TGridItem; a hidden column stays in the store and only leaves the counts, so cell
// operations take real column indexes.
#include "grid/base/BaseGrid.h"
#include "grid/base/GridLists.h"
#include "grid/base/GridOptions.h"
#include "grid/base/ProgressShapes.h"
#include "grid/base/Styles.h"
#include "grid/data/CellGraphic.h"
#include "grid/data/CellNode.h"
#include "grid/data/ColumnSize.h"
#include "grid/data/ControlLook.h"
#include "grid/data/DragDropSettings.h"
#include "grid/data/Filter.h"
#include "grid/data/GridEnums.h"
#include "grid/data/GridEvents.h"
#include "grid/data/GridExchange.h"
#include "grid/data/GridSettingsOwner.h"
#include "grid/data/Grouping.h"
#include "grid/data/HTMLSettings.h"
#include "grid/data/HiddenIndexes.h"
#include "grid/data/PrintSettings.h"
#include "grid/data/SortSettings.h"
#include "grid/data/VexGridError.h"
#include "grid/view/GridViewSettings.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace office {
class RecordSet;
}
class THTMLPictureCache;
class TGridAlphaMask;
class TGridFocusWindow;
class TVexInplaceEdit;
class THintWindow;
struct THintInfo;
class TGridCombo;
class TScrollControl;
class TCellScrollBar;
class TGridSpin;
class TGridCheckBox;
class TGridEditBtn;
class TGridUnitEditBtn;
class TGridButton;
class TGridDatePicker;
class TGridDateTimePicker;
class TGridTransEdit;
class TGridTransCombo;
class TControlEdit;
class TControlCombo;
class TRichEdit;
class TVexRichEdit;
class TImageList;
class TDropList;
class TZozIvorovOdorCheck;
class TCustomIniFile;
struct TStatisticsCell;
class TDropCheckList;
class TGridDropTarget;
class TGridDropSource;
class TSearchPanel;
class TBalloonWindow;
class TArrowWindow;
class THeaderDragButton;
class TCustomListBox;
class TForm;
class TFloatingFooter;
class TFooterPanel;

// A cell's font, colours, alignment and word wrap as GetVisualProperties answers them, as one value.
struct TCellLook {
    TFont Font;
    TBrush Brush;
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WordWrap = false;
    TCellGradientDirection Gradient = GradientVertical;
    TGridDrawState State = 0;
};

// One hidden row: its cells (texts and the cells' objects, hidden columns included), its height, and the filter
// level that hid it (0 for rows hidden by other means, filter levels count from 1). Idx is always the real index.
// The row's modified and disabled flags wait here too, and its selection unless selections persist (then the
// selection list is by real index and keeps it).
class TGridItem {
public:
    int Idx = 0;
    int Height = 0;
    TStringList Items;
    int Level = 0;
    bool Selected = false;
    bool Modified = false;
    bool Disabled = false;
};

// An observer of cell changes, registered with RegisterNotifier; the grid does not own it.
class TGridChangeNotifier : public TComponent {
public:
    explicit TGridChangeNotifier(TComponent* AOwner) : TComponent(AOwner) {}
    virtual void NotifyCellsChanged(const TRect& R) {}
};

// The one listener a grid tells of each new current cell (RegisterSelListener); the grid does not own it.
class ITZozIvorovOdorSelect {
public:
    virtual ~ITZozIvorovOdorSelect() = default;
    virtual void CellSelected(int ACol, int ARow) = 0;
};

// The painter's working values for one cell (grid/view/ZozIvorovOdor_Paint.cpp).
struct TCellPaintState;
struct TMarkupRequest;
struct TMarkupResult;
class TPictureContainer;

class TZozIvorovOdor : public TBaseGrid, public IGridSettingsOwner, public IQexTones, public IQexStyle {
public:
    explicit TZozIvorovOdor(TComponent* AOwner);
    ~TZozIvorovOdor() override;
    std::string ClassName() const override { return "TZozIvorovOdor"; }

    // ---- Construction, settings objects, Assign                          ZozIvorovOdor.cpp
    // Every published property of another grid, its settings objects and its cells.
    void Assign(const TPersistent* Source) override;
    void AssignCells(const TPersistent* Source);

    TControlLook* ControlLook() const { return FControlLook.get(); }
    TCellNode* CellNode() const { return FCellNode.get(); }
    TGrouping* Grouping() const { return FGrouping.get(); }
    TSortSettings* SortSettings() const { return FSortSettings.get(); }
    TFilter* Filter() const { return FFilter.get(); }
    TFilterDropDown* FilterDropDown() const { return FFilterDropDown.get(); }
    TColumnSize* ColumnSize() const { return FColumnSize.get(); }
    THTMLSettings* HTMLSettings() const { return FHTMLSettings.get(); }
    TDragDropSettings* DragDropSettings() const { return FDragDropSettings.get(); }
    TPrintSettings* PrintSettings() const { return FPrintSettings.get(); }
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
    TFocusHelper* FocusHelper() const { return FFocusHelper.get(); }
    TBands* Bands() const { return FBands.get(); }
    TSyncGrid* SyncGrid() const { return FSyncGrid.get(); }
    void SetSyncGrid(const TSyncGrid* value) { FSyncGrid->Assign(value); }
    THTMLPictureCache* ImageCache() const { return FImageCache.get(); }
    TSortIndexList* SortIndexes() const { return FSortIndexes.get(); }
    TIntList* MergedColumns() const { return FMergedColumns.get(); }
    TIntList* IgnoreColumns() const { return FIgnoreColumns.get(); }
    TStringList* ColumnHeaders() { return &FColumnHeaders; }
    TStringList* RowHeaders() { return &FRowHeaders; }
    TStringList* LookupItems() { return &FLookupItems; }
    TStringList* FilterList() { return &FFilterList; }
    TFont* FixedFont() const { return FFixedFont.get(); }
    TFont* ActiveCellFont() const { return FActiveCellFont.get(); }
    void RegisterNotifier(TGridChangeNotifier* ANotifier);
    void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
    // One listener at a time; unregistering clears it whatever is passed.
    void RegisterSelListener(ITZozIvorovOdorSelect* AListener) { FISelect = AListener; }
    void UnRegisterSelListener(ITZozIvorovOdorSelect*) { FISelect = nullptr; }

    // ---- Lifecycle                                                       ZozIvorovOdor.cpp
    void Loaded() override;
    // With IntegralHeight the height holds whole rows.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Resize() override;
    bool IsLoaded() const { return FLoaded; }
    TOnResizeEvent OnResize;

    // ---- Dimensions: the grid's own counts, hiding the platform grid's   ZozIvorovOdor.cpp
    // With FixedRowAlways (FixedColAlways) at least one fixed row (column) shows, and the fixed count asked for
    // comes back once there are rows (columns) enough.
    void SetRowCount(int Value);
    void SetColCount(int Value);
    int FixedRows() const
    {
        if (FFixedRowsKept > 0) return FFixedRowsKept;
        return TStringGrid::FixedRows() == 0 && FFixedRowAlways ? 1 : TStringGrid::FixedRows();
    }
    void SetFixedRows(int Value);
    int FixedCols() const { return TStringGrid::FixedCols() == 0 && FFixedColAlways ? 1 : TStringGrid::FixedCols(); }
    void SetFixedCols(int Value);
    void SetDefaultRowHeight(int Value);
    int FixedRowHeight() const { return FFixedRowHeight; }
    // The default row height resizes every row; any other height the fixed rows only.
    void SetFixedRowHeight(int Value);
    int FixedColWidth() { return ColWidths(0); }
    // The default column width changes nothing.
    void SetFixedColWidth(int Value);
    // The largest counts ever set (the removals lower the row count's).
    int MaxRowCount() const { return FMaxRowCount; }
    int MaxColCount() const { return FMaxColCount; }
    void SetWordWrap(bool Value);
    bool AutoSize() const { return FAutoSize; }
    // Switching it on sizes the columns to their contents at once.
    void SetAutoSize(bool value);
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor value) { SetLook(FSelectionColorTo, value); }
    TColor SelectionMirrorColor() const { return FSelectionMirrorColor; }
    void SetSelectionMirrorColor(TColor value) { SetLook(FSelectionMirrorColor, value); }
    TColor SelectionMirrorColorTo() const { return FSelectionMirrorColorTo; }
    void SetSelectionMirrorColorTo(TColor value) { SetLook(FSelectionMirrorColorTo, value); }
    bool SelectionColorMixer() const { return FSelectionColorMixer; }
    void SetSelectionColorMixer(bool value) { SetLook(FSelectionColorMixer, value); }
    int SelectionColorMixerFactor() const { return FSelectionColorMixerFactor; }
    void SetSelectionColorMixerFactor(int value) { SetLook(FSelectionColorMixerFactor, std::clamp(value, 0, 100)); }
    bool SelectionRectangle() const { return FSelectionRectangle; }
    void SetSelectionRectangle(bool value) { SetLook(FSelectionRectangle, value); }
    bool SelectionResizer() const { return FSelectionResizer; }
    void SetSelectionResizer(bool value) { SetLook(FSelectionResizer, value); }
    bool SpreadSheet() const { return FSpreadSheet; }
    // Whatever the value: selection rectangle and resizer, smart clipboard, range selection and editing.
    void SetSpreadSheet(bool value);
    void SetFixedFont(const TFont* value);
    void SetLookupItems(const TStringList* value);
    void SetCursor(TCursor value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    // Column and row headers, shown in the first fixed row (column); "\n" in a header breaks its line.
    void SetColumnHeaders(const TStringList* value);
    void ClearColumnHeaders();
    void ShowColumnHeaders();
    virtual void ColumnHeadersChanged() {}
    void SetRowHeaders(const TStringList* value);
    void ClearRowHeaders();
    void ShowRowHeaders();
    void SplitAllColumnCells();
    void RemergeColumnCells();

    CORVANE_GRID_PROPERTY(bool, AnchorHint, false)
    CORVANE_GRID_PROPERTY(bool, AutoFilterUpdate, true)
    CORVANE_GRID_PROPERTY(TColor, DisabledFontColor, clSilver)
    CORVANE_GRID_PROPERTY(bool, EnhRowColMove, true)
    CORVANE_GRID_PROPERTY(bool, EnhTextSize, false)
    CORVANE_GRID_PROPERTY(bool, ExcelStyleDecimalSeparator, false)
    CORVANE_GRID_PROPERTY(bool, FilterDropDownCheck, false)
    CORVANE_GRID_PROPERTY(bool, FilterNormalCellsOnly, true)
    CORVANE_GRID_PROPERTY(bool, FixedAsButtons, false)
    // The colours of found text in mark-up cells, handed to the mark-up renderer.
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor value);
    TColor HighlightTextColor() const { return FHighlightTextColor; }
    void SetHighlightTextColor(TColor value);

private:
    TColor FHighlightColor = clHighlight;
    TColor FHighlightTextColor = clHighlightText;
    CORVANE_GRID_PROPERTY(TColor, HintColor, clInfoBk)
    CORVANE_GRID_PROPERTY(bool, HintShowCells, false)
    CORVANE_GRID_PROPERTY(bool, HintShowLargeText, false)
    CORVANE_GRID_PROPERTY(THintShowLargeTextPos, HintShowLargeTextPos, hpCell)
    CORVANE_GRID_PROPERTY(bool, HintShowSizing, false)
    CORVANE_GRID_PROPERTY(THoverFixedCells, HoverFixedCells, hfNone)
    CORVANE_GRID_PROPERTY(bool, HTMLHint, false)
    CORVANE_GRID_PROPERTY(TIntelliPan, IntelliPan, ipVertical)
    CORVANE_GRID_PROPERTY(TInvalidEntryIcon, InvalidEntryIcon, ieWarning)
    CORVANE_GRID_PROPERTY(std::string, InvalidEntryText, "")
    CORVANE_GRID_PROPERTY(std::string, InvalidEntryTitle, "")
    CORVANE_GRID_PROPERTY(bool, Multilinecells, false)
    CORVANE_GRID_PROPERTY(bool, OemConvert, false)
    CORVANE_GRID_PROPERTY(TScrollHintType, ScrollHints, shNone)
    CORVANE_GRID_PROPERTY(bool, SelectionRTFKeep, false)
    CORVANE_GRID_PROPERTY(bool, ShowDesignHelper, true)
    CORVANE_GRID_PROPERTY(bool, URLEdit, false)

    // Links in cells: colour and full-address display repaint only while URLShow is on.
    TColor URLColor() const { return FURLColor; }
    void SetURLColor(TColor value);
    bool URLFull() const { return FURLFull; }
    void SetURLFull(bool value);
    bool URLShow() const { return FURLShow; }
    void SetURLShow(bool value);
    bool URLShowInText() const { return FURLShowInText; }
    void SetURLShowInText(bool value);

private:
    TColor FURLColor = clBlue;
    bool FURLFull = false;
    bool FURLShow = false;
    bool FURLShowInText = false;
    CORVANE_GRID_PROPERTY(bool, URLUnderlineOnHover, false)
    CORVANE_GRID_PROPERTY(bool, UseInternalHintClass, true)
    // Makes the mark-up hint window, or the plain one, the application's hint window.
    bool UseHTMLHints() const { return FUseHTMLHints; }
    void SetUseHTMLHints(bool value);

private:
    bool FUseHTMLHints = false;

    CORVANE_GRID_PROPERTY(bool, AlwaysQuotes, false)
    CORVANE_GRID_PROPERTY(char, Delimiter, '\0')
    CORVANE_GRID_PROPERTY(bool, FastPrint, false)
    CORVANE_GRID_PROPERTY(bool, FitCellsInGrid, true)
    CORVANE_GRID_PROPERTY(bool, IsPrintPreview, false)
    CORVANE_GRID_PROPERTY(bool, JavaCSV, false)
    CORVANE_GRID_PROPERTY(bool, LoadFirstRow, true)
    CORVANE_GRID_PROPERTY(int, MinRowHeight, 0)
    CORVANE_GRID_PROPERTY(int, MaxRowHeight, 0)
    CORVANE_GRID_PROPERTY(int, MinColWidth, 0)
    CORVANE_GRID_PROPERTY(int, MaxColWidth, 0)
    CORVANE_GRID_PROPERTY(bool, Modified, false)
    CORVANE_GRID_PROPERTY(bool, NoDefaultDraw, false)
    CORVANE_GRID_PROPERTY(bool, NoImageAndText, false)
    CORVANE_GRID_PROPERTY(bool, PrinterDriverFix, false)
    CORVANE_GRID_PROPERTY(bool, QuoteEmptyCells, true)
    CORVANE_GRID_PROPERTY(bool, SaveVirtCells, true)
    CORVANE_GRID_PROPERTY(bool, SaveWithHTML, true)
    CORVANE_GRID_PROPERTY(bool, SaveWithRTF, false)
    CORVANE_GRID_PROPERTY(TColor, SelectionRectangleColor, clBlack)
    CORVANE_GRID_PROPERTY(bool, SizeGrowOnly, false)
    CORVANE_GRID_PROPERTY(bool, UseDisabledFont, true)
    CORVANE_GRID_PROPERTY(std::string, XMLEncoding, "ISO-8859-1")

    // ---- Simple properties                                               ZozIvorovOdor.cpp
    const std::string& FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const std::string& value) { FFloatFormat = value; }
    const std::string& CheckTrue() const { return FCheckTrue; }
    void SetCheckTrue(const std::string& value) { FCheckTrue = value; }
    const std::string& CheckFalse() const { return FCheckFalse; }
    void SetCheckFalse(const std::string& value) { FCheckFalse = value; }
    bool ShowNullDates() const { return FShowNullDates; }
    void SetShowNullDates(bool value) { FShowNullDates = value; }
    // The footer rows at the bottom: the count set here, and at least 1 while a fixed-last-row floating footer
    // shows the totals row (one of the footer rows); hiding that footer gives back the count set here.
    int FixedFooters() const { return FFixedFooters; }
    void SetFixedFooters(int value);
    // Called by the floating footer when it shows or hides its totals row.
    void FloatingFooterRowChanged();
    // The totals row a visible fixed-last-row footer shows in its panel: never current, pasted or dropped on.
    bool IsFooterRow(int ARow) const;
    // The first footer row (fixed footer rows and the totals row), RowCount() without any: new rows, pastes and
    // drops go above it and never into the footer rows.
    int FirstFooterRow() const;
    int FixedRightCols() const { return FFixedRightCols; }
    void SetFixedRightCols(int value);
    bool FixedRowAlways() const { return FFixedRowAlways; }
    void SetFixedRowAlways(bool value) { FFixedRowAlways = value; }
    bool FixedColAlways() const { return FFixedColAlways; }
    void SetFixedColAlways(bool value) { FFixedColAlways = value; }
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment value);
    bool ActiveCellShow() const { return FActiveCellShow; }
    void SetActiveCellShow(bool value);
    TColor ActiveCellColor() const { return FActiveCellColor; }
    void SetActiveCellColor(TColor value);
    TColor ActiveCellColorTo() const { return FActiveCellColorTo; }
    void SetActiveCellColorTo(TColor value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    int AllRowCount() const { return RowCount() + NumHiddenRows(); }
    int AllColCount() const { return ColCount() + NumHiddenColumns(); }
    // The text-drawing vertical flag of VAlignment: DT_TOP, DT_VCENTER or DT_BOTTOM.
    unsigned VAlign() const { return FVAlign; }
    // The printed width and left offset of a column in the last print layout, for columns 0..511 and, after
    // printing a wider grid, every column it has; any other column raises EVexGridError "Columns is not in
    // valid range". The print engine fills MaxWidths and Indents, sized by the column count.
    int PrintColWidth(int ACol) const;
    int PrintColOffset(int ACol) const;
    std::vector<int> MaxWidths = std::vector<int>(MaxHideableColumns, 0);
    std::vector<int> Indents = std::vector<int>(MaxHideableColumns, 0);
    // One byte per part, the major version in the highest; Version joins the four parts with ".", and
    // GetVersionString adds the release month.
    virtual int GetVersionNr() { return 0x06020103; }
    virtual std::string GetVersionString() { return VersionText(GetVersionNr()) + " Sep, 2012"; }
    std::string Version() { return VersionText(GetVersionNr()); }
    void SetVersion(const std::string&) {}
    static std::string VersionText(int VersionNr);
    // The scroll bars ScrollBarAlways keeps on screen, disabled while everything fits; with Force and saNone the
    // bars of a direction that fits are hidden.
    void UpdateScrollBarsAlways(bool Force);

    // ---- Hidden rows and columns                                        ZozIvorovOdor_Hidden.cpp
    void HideRow(int Rowindex) { HideRows(Rowindex, Rowindex); }
    void HideRows(int FromRow, int ToRow);
    // Hides the listed display rows as one new filter level.
    void HideRowList(const TIntList& RowList);
    void UnHideRow(int Rowindex) { UnHideRows(Rowindex, Rowindex); }
    void UnHideRows(int FromRow, int ToRow);
    void UnHideRowsAll();
    // Shows the rows of the newest filter level.
    void UnHideRowList();
    // As HideRows for a range whose first row is shown; the current row stays on its row.
    void HideRowsEx(int FromRow, int ToRow);
    bool IsHiddenRow(int Rowindex) const;
    int NumHiddenRows() const { return static_cast<int>(FGridItems.size()); }
    int TotalRowCount() const { return RowCount() + NumHiddenRows(); }
    int FilterLevel() const { return FFilterLevel; }
    // The real indexes of the hidden rows, ascending.
    std::vector<int> HiddenRowIndexes() const;
    // The cells of hidden row idx, or null when that row is not hidden.
    const TStringList* HiddenRowCells(int idx) const;

    void HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }
    void HideColumns(int FromCol, int ToCol);
    void UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }
    void UnHideColumns(int FromCol, int ToCol);
    void UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }
    bool IsHiddenColumn(int Colindex) const;
    int NumHiddenColumns() const { return FNumHidden; }
    int TotalColCount() const override { return ColCount() + NumHiddenColumns(); }

    int RealRowIndex(int ARow) const;
    int DisplRowIndex(int ARow) const;
    // Both override the base grid's slots, with which it paints and measures merged blocks.
    int RealColIndex(int ACol) const override;
    int DisplColIndex(int ACol) override;
    int RealRow() const { return RealRowIndex(Row()); }
    int RealCol() const { return RealColIndex(Col()); }

    void HideSelection();
    void UnHideSelection();
    // The grid's Row, Col, TopRow and Selection, over the platform grid's: a new row is reported to OnRowUpdate,
    // and row and column are passed on to a synchronised grid (SyncGrid).
    void SetRow(int Value);
    void SetCol(int Value);
    // Only rows FixedRows .. RowCount - 1 can be the top row; anything else is ignored.
    void SetTopRow(int Value);
    // Repaints the headers that mark the active cell (ActiveCellShow) and the active row (ActiveRowShow).
    void SetSelection(const TGridRect& Value);

    // ---- Typed cell access                                              ZozIvorovOdor_Cells.cpp
    // Across hidden rows: real row, real column. A negative index reads "".
    std::string AllCells(int ACol, int ARow);
    void SetAllCells(int ACol, int ARow, const std::string& Value);
    std::string AllGridCells(int ACol, int ARow) const;
    void SetAllGridCells(int ACol, int ARow, const std::string& Value);
    TObject* AllObjects(int ACol, int ARow) const;
    void SetAllObjects(int ACol, int ARow, TObject* Value);
    int AllInts(int ACol, int ARow);
    void SetAllInts(int ACol, int ARow, int Value) { SetAllCells(ACol, ARow, IntToStr(Value)); }
    double AllFloats(int ACol, int ARow);
    void SetAllFloats(int ACol, int ARow, double Value);

    // Display row, real column.
    std::string StrippedCells(int ACol, int ARow);
    // Raises EVexGridError "Cell does not contain integer value".
    int Ints(int ACol, int ARow);
    void SetInts(int ACol, int ARow, int Value);
    // Raises EVexGridError "Cell does not contain a float value".
    double Floats(int ACol, int ARow);
    // Through the cell's float format; a format that does not take one number raises EConvertError.
    void SetFloats(int ACol, int ARow, double Value);
    virtual void GetFloatFormat(int ACol, int ARow, std::string& AFloatFormat);

    // Recorded column order: ColumnPosition(c) is where the column recorded as c is now.
    void SetColumnOrder();
    // Takes a saved order only when it names each column once; answers whether it did.
    bool SetColumnOrder(const std::vector<int>& order);
    int ColumnPosition(int ACol) const;
    int ColumnByHeader(const std::string& AValue);

    // Real column, display row; the base cell of a merged current cell.
    virtual std::string GetCurrentCell();
    virtual void SetCurrentCell(const std::string& Value);
    virtual std::string GetCurrentCellEx();
    virtual void SetCurrentCellEditText(const std::string& Value);
    std::string CurrentCell() { return GetCurrentCell(); }

    // Hidden row: the raw object of its stored cell; else the cell's raw object. Real row.
    TObject* GetHiddenRowObject(int ACol, int ARow) const;
    // The short date format and time separator of the format settings; reading raises EConvertError.
    TDateTime Dates(int ACol, int ARow);
    // Day 0 empties the cell unless ShowNullDates.
    void SetDates(int ACol, int ARow, TDateTime Value);
    TDateTime Times(int ACol, int ARow);
    void SetTimes(int ACol, int ARow, TDateTime Value);
    // Texts are UTF-8 throughout: the wide forms are the plain ones.
    std::string WideCells(int ACol, int ARow) { return GetCellEx(ACol, ARow); }
    void SetWideCells(int ACol, int ARow, const std::string& Value) { SetCellEx(ACol, ARow, Value); }
    std::string AllWideCells(int ACol, int ARow) { return AllCells(ACol, ARow); }
    void SetAllWideCells(int ACol, int ARow, const std::string& Value) { SetAllCells(ACol, ARow, Value); }
    // The VALUE of the cell's mark-up control with that ID; "" and no change when there is none.
    std::string ControlValues(int ACol, int ARow, const std::string& ID);
    void SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value);
    // By the recorded column order.
    int ColumnAtPosition(int APos);
    void ResetColumnOrder();
    std::string OriginalCells(int ACol, int ARow);
    void SetOriginalCells(int ACol, int ARow, const std::string& Value);
    // By the sorts' cross-reference; with no sort applied these are the rows themselves.
    int SortedRowIndex(int ARow) const;
    int UnSortedRowIndex(int ARow) const;
    std::string UnSortedCells(int ACol, int ARow);
    void SetUnSortedCells(int ACol, int ARow, const std::string& Value);
    // Normal cells, or every cell with DoFixed; FormatFill's pattern takes the column and the row.
    void TextFill(bool DoFixed, const std::string& Txt);
    void FormatFill(bool DoFixed, const std::string& Fmt);
    void RandomFill(bool DoFixed, int Rnd);
    void LinearFill(bool DoFixed);

    // ---- Sorting                                                        ZozIvorovOdor_Sort.cpp
    // Rows are compared where they stand and moved once the order is known, through SortSwapRows; equal rows keep
    // their order. The fixed and footer rows stay; hidden columns move with their rows.
    void Sort(int Column, TSortDirection Direction);
    void SortByColumn(int Col);
    // By SortSettings.Column (nothing while it is -1) and Direction; clears the sort indexes.
    void QSort() override;
    // By SortIndexes, each with its own direction; raises EVexGridError "No indexes specified for indexed sort".
    void QSortIndexed() override;
    // Inside every expanded node of the deepest node level that has two children or more.
    virtual void QSortGroup();
    virtual void QSortGroupIndexed();
    // Whether QSort and QSortIndexed sort inside the groups: on a grouped grid.
    bool SortsInGroups() const;
    // Back to the order of the last InitSortXRef.
    virtual void QUnSort();
    // Display rows Left..Right only, without the cursor, footer and scroll handling of QSort.
    void QuickSort(int Col, int Left, int Right);
    void QuickSortIndexed(int Left, int Right);
    // Swaps the two rows when CompareCells says they are out of order in the last sort's direction.
    bool SortLine(int Col, int ARow1, int ARow2);
    // Exchanges two rows while a sort moves them: texts, objects, height, flags and the cross-reference.
    virtual void SortSwapRows(int ARow1, int ARow2);
    void InitSortXRef();
    // 1 when Row1's cell sorts after Row2's in ascending order, -1 before, 0 equal; Dir (0 up, 1 down) places
    // blanks only. Real column, display rows.
    int CompareCells(int ACol, int Row1, int Dir, int Row2);
    // Ties broken by the following columns with SortSettings.Full.
    int CompareRows(int ACol, int Row1, int Row2);
    int CompareRowsIndexed(int Index, int Row1, int Row2);
    TCustomCompareEvent OnCustomCompare;
    TRawCompareEvent OnRawCompare;
    std::function<void(TObject* Sender, int OldRow, int NewRow)> OnRowUpdate;

    // ---- Nodes                                                          ZozIvorovOdor_Nodes.cpp
    // A node row heads a block of rows that contracting hides and expanding shows again; blocks nest. Rows are
    // display rows, except where a parameter says real.
    void AddNode(int ARow /*real*/, int Span);
    void AddSummary(int ARow /*real*/);
    void RemoveNode(int ARow /*real*/);
    void RemoveAllNodes();
    // True while contracted; setting contracts or expands.
    bool GetNodeState(int ARow);
    void SetNodeState(int ARow, bool Value);
    // Of a node row; -1 (span, level) or 0 (sub-nodes) for any other row.
    int GetNodeLevel(int ARow);
    int GetNodeSpan(int ARow);
    void SetNodeSpan(int ARow, int Span);
    void UpdateNodeSpan(int ARow, int Delta);
    int GetSubNodeCount(int ARow);
    void UpdateSubNodeCount(int ARow, int Delta);
    // For the tree lines: 0 a node row, 2 a row with more of its branch below, 1 the last row of its branch.
    int GetNodeSpanType(int ARow);
    void ExpandNode(int ARow /*real*/);
    void ContractNode(int ARow /*real*/);
    void ExpandAll();
    void ContractAll();
    // The node row whose block holds the row; a node row answers itself when no node holds it; -1 outside nodes.
    int GetParentRow(int ARow);
    void InsertNormalRow(int ARow /*real*/);
    void RemoveNormalRow(int ARow);
    // A new row inside the block that holds ARow; on a node row with InsertAt 0 the new row takes the node
    // row's contents. The spans of the enclosing nodes grow.
    void InsertChildRow(int ARow /*real*/, int InsertAt);
    void RemoveChildRow(int ARow /*real*/);
    // Whether client x X of a node row lies on its glyph (always, without MouseActions.PreciseNodeClick).
    bool IsOnNodeGlyph(int ARow, int X);
    int NumNodes() const { return FNumNodes; }
    bool HasNodes() override { return FNumNodes > 0; }
    int NodeIndent(int ARow) override;

    // ---- Filtering                                                      ZozIvorovOdor_Filter.cpp
    // Applying the filter hides the failing normal rows as one new filter level (numbered from 1); levels are
    // taken back one at a time, newest first. Rows of contracted nodes are no filter level.
    virtual bool MatchFilterRow(int ARow);
    // Hides the display row when it fails, adding no level.
    void FilterRow(int ARow);
    void ApplyFilter();
    // False when there is no level.
    bool RemoveLastFilter();
    // Every level; with none, the conditions are emptied instead.
    void RemoveAllFilters();
    // Incremental search: one character more narrows the rows left, one less takes the last level back,
    // anything else starts again. Column -1 searches whole rows.
    void NarrowDown(const std::string& ACondition, int AColumn);
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool value);
    int FilterDropDownRow() const { return FFilterDropDownRow; }
    // Only a fixed row is taken.
    void SetFilterDropDownRow(int value);
    // Opens the filter drop-down under the header cell of real column ACol (the check list with
    // FilterDropDownCheck, else the plain list); false, and nothing shown, for a column without filter values.
    // The view calls it for a click on a header's filter button.
    bool ShowFilterDropDown(int ACol);
    void HideFilterDropDown();
    // The real column whose drop-down is open, -1 while none is.
    int FilterColumn() const { return FFilterCol; }
    TDropList* DropList();
    TDropCheckList* DropCheckList();
    // The drop-downs' choices: a value of the plain list, a toggled item of the check list.
    virtual void FilterSelect(TObject* Sender, int ItemIndex);
    virtual void FilterCheck(TObject* Sender, int ItemIndex);
    TCustomFilterEvent OnCustomFilter;
    TGridProgressEvent OnFilterProgress;
    TFilterSelectEvent OnFilterSelect;
    TFilterCheckEvent OnFilterCheck;
    TNotifyEvent OnFilterDone;
    // A filter chosen in the drop-down has been applied: fires OnFilterDone.
    virtual void FilterDone();

    // ---- Grouping                                                       ZozIvorovOdor_Group.cpp
    // Rows sorted by the column (a real one), a node row heading every run of equal values (the value in column
    // 1), the column itself taken out; with Grouping.Summary a summary row after each group. A node the user made
    // becomes a plain row of its group. UnGroup takes out only the rows Group made and restores the table: the
    // column with its width, its fixed and footer cells, and hidden when it was.
    virtual void Group(int Colindex);
    virtual void UnGroup();
    int GroupColumn() const { return FGroupColumn; }
    // -1 ungroups, a column above 0 groups by it, 0 does nothing.
    void SetGroupColumn(int Value);
    // Inside every group, a node row heading each run of equal values of a further column (the value in the
    // column after it); SubUnGroup takes them out again and gives the rows their values back.
    virtual void SubGroup(int Colindex);
    virtual void SubUnGroup(int Colindex);
    // True while Group or UnGroup restructure the rows.
    bool IsGrouping() const { return FIsGrouping; }
    // One value per expanded group into the summary row (or the header row without summaries): method 1 sum,
    // 2 average, 3 minimum, 4 maximum, 5 count, 6 OnGroupCalc, 7 distinct texts, 8 standard deviation.
    void GroupCalc(int Colindex, int method);
    // These five also give a visible floating footer the same calculation for the column.
    void GroupSum(int Colindex);
    void GroupAvg(int Colindex);
    void GroupMin(int Colindex);
    void GroupMax(int Colindex);
    void GroupCount(int Colindex);
    void GroupCustomCalc(int Colindex) { GroupCalc(Colindex, 6); }
    void GroupDistinct(int Colindex) { GroupCalc(Colindex, 7); }
    void GroupStdDev(int Colindex) { GroupCalc(Colindex, 8); }
    TGroupCalcEvent OnGroupCalc;
    // With URLShowInText the first web or mail address becomes a link; with Grouping.ShowGroupCount a group's
    // header shows its number of rows after its value.
    void GetDisplText(int ACol, int ARow, std::string& Value) override;

    // ---- Statistics and footer calculation                              ZozIvorovOdor_Footer.cpp
    // The footer under the cells; in its fixed-last-row style the grid's last row is the footer row that
    // CalcFooter fills.
    TFloatingFooter* FloatingFooter() const { return FFloatingFooter.get(); }
    // The strip that shows the floating footer: a child panel of the grid, owned by it.
    TFooterPanel* FooterPanel() const { return FFooterPanel; }
    // Paints a footer cell (or, in the preview and custom styles, the whole footer) instead of the grid.
    TFooterPaintEvent OnFooterPaint;
    // The footer panel's window was made.
    TNotifyEvent OnCreatedFloatingFooter;
    // Set by the floating footer: the grid's last row shows in the footer, not among the cells.
    bool HideLastRow() const { return FHideLastRow; }
    void SetHideLastRow(bool value);
    // Over real rows FromRow..ToRow of a column; cells without a number are skipped.
    double ColumnSum(int ACol, int FromRow, int ToRow);
    double ColumnAvg(int ACol, int FromRow, int ToRow);
    double ColumnMin(int ACol, int FromRow, int ToRow);
    double ColumnMax(int ACol, int FromRow, int ToRow);
    double ColumnStdDev(int ACol, int FromRow, int ToRow);
    int ColumnDistinct(int ACol, int FromRow, int ToRow);
    // One column's footer, or every column's for -1; nothing while no footer row is calculated.
    virtual void CalcFooter(int ACol) { DoCalcFooter(ACol); }
    TCalcFooterEvent OnFooterCalc;

    // ---- Calculations, numbering and sizing                             ZozIvorovOdor_Stats.cpp
    // The result OnColumnCalc (OnGroupCalc) leaves, 0 without a handler.
    double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
    double DoGroupCalc(int ACol, int FromRow, int ToRow);
    // Along one row's base cells; cells without a number are skipped. Real columns.
    double RowSum(int ARow, int fromCol, int toCol);
    double RowAvg(int ARow, int fromCol, int toCol);
    double RowMin(int ARow, int fromCol, int toCol);
    double RowMax(int ARow, int fromCol, int toCol);
    // Numbers AutoNumberOffset + k + 1 down the normal rows (along the normal columns), from the
    // AutoNumberStart-th on, from the top or, descending, from the bottom.
    void AutoNumberCol(int ACol);
    void AutoNumberRow(int ARow);
    int AutoNumberStart() const { return FAutoNumberStart; }
    void SetAutoNumberStart(int value) { FAutoNumberStart = value; }
    int AutoNumberOffset() const { return FAutoNumberOffset; }
    void SetAutoNumberOffset(int value) { FAutoNumberOffset = value; }
    TSortDirection AutoNumberDirection() const { return FAutoNumberDirection; }
    void SetAutoNumberDirection(TSortDirection value) { FAutoNumberDirection = value; }
    // Widths (through AutoSizeCol) and heights from the measured texts and graphics, within the Min/Max limits;
    // SizeGrowOnly never shrinks. Display columns.
    void AutoSizeColumns(bool DoFixedCols, int Padding = 0);
    void AutoSizeRow(int ARow, int Padding = 0);
    void AutoSizeRows(bool DoFixedRows, int Padding = 0);
    void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
    // Spreads the control's width over the columns in proportion to their widths.
    void AutoFitColumns(bool DoFixedCells);
    void SizeToCols();
    void SizeToRows();
    void SizeToCells();
    TGroupCalcEvent OnColumnCalc;

    // ---- Settings persistence                                           ZozIvorovOdor_Persist.cpp
    // "n#widths#order#visibility"; reading refuses a damaged string whole (EConvertError) and ignores a saved
    // order that is not a permutation of the columns.
    std::string ColumnStatesToString();
    void StringToColumnStates(const std::string& Value);
    // In the INI file ColumnSize.Key or, by ColumnSize.Location, under that key of the registry stand-in; section
    // ColumnSize.Section. Nothing without both.
    void SaveColSizes();
    void LoadColSizes();
    virtual void SaveColPositions();
    virtual void LoadColPositions();
    // Colours, fonts and look settings as Key=Value lines. The file is written complete under a temporary name
    // and then renamed; a file that cannot be read, or a damaged value, raises and applies nothing.
    void SaveVisualProps(const std::string& FileName);
    void LoadVisualProps(const std::string& FileName);
    // PrintSettings in section Section of the INI file Key.
    void SavePrintSettings(const std::string& Key, const std::string& Section);
    void LoadPrintSettings(const std::string& Key, const std::string& Section);

    // ---- Highlighting, marking and cell checking                        ZozIvorovOdor_Highlight.cpp
    // Occurrences of a text wrapped in "hi" (highlight) or "e" (error mark) tags. The grid forms take DoFixed for
    // the fixed cells too; without it the highlight of the whole grid reaches the hidden columns, the mark not.
    std::string HilightText(bool DoCase, const std::string& S, const std::string& Text);
    std::string UnHilightText(const std::string& S);
    std::string MarkText(bool DoCase, const std::string& S, const std::string& Text);
    std::string UnMarkText(const std::string& S);
    void HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText);
    void HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText);
    void HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText);
    void HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
    void MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText);
    void MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText);
    void MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText);
    void MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
    void UnHilightInCell(int Col, int Row);
    void UnHilightInCol(bool DoFixed, int Col);
    void UnHilightInRow(bool DoFixed, int Row);
    void UnHilightInGrid(bool DoFixed);
    void UnMarkInCell(int Col, int Row);
    void UnMarkInCol(bool DoFixed, int Col);
    void UnMarkInRow(bool DoFixed, int Row);
    void UnMarkInGrid(bool DoFixed);

    // ---- Per-cell properties                                            ZozIvorovOdor_CellProps.cpp
    // Reading a cell without properties answers the neutral value and creates nothing; writing creates them.
    TColor Colors(int ACol, int ARow) const;
    void SetColors(int ACol, int ARow, TColor Value);
    TColor ColorsTo(int ACol, int ARow) const;
    void SetColorsTo(int ACol, int ARow, TColor Value);
    TColor FontColors(int ACol, int ARow) const;
    void SetFontColors(int ACol, int ARow, TColor Value);
    TFontStyles FontStyles(int ACol, int ARow) const;
    void SetFontStyles(int ACol, int ARow, TFontStyles Value);
    int FontSizes(int ACol, int ARow) const;
    void SetFontSizes(int ACol, int ARow, int Value);
    std::string FontNames(int ACol, int ARow) const;
    void SetFontNames(int ACol, int ARow, const std::string& Value);
    TAlignment Alignments(int ACol, int ARow) const;
    void SetAlignments(int ACol, int ARow, TAlignment Value);
    TCellGradientDirection Gradients(int ACol, int ARow) const;
    void SetGradients(int ACol, int ARow, TCellGradientDirection Value);
    bool ReadOnly(int ACol, int ARow) const;
    void SetReadOnly(int ACol, int ARow, bool Value);
    // A cell without properties reports the grid's default, through properties made for it.
    bool WordWraps(int ACol, int ARow);
    void SetWordWraps(int ACol, int ARow, bool Value);
    int LinesInCell(int ACol, int ARow);
    // Every column from FixedCols on; clNone takes the colour away again.
    void SetRowColor(int ARow, TColor Value);
    void SetRowColorTo(int ARow, TColor Value);
    void SetRowFontColor(int ARow, TColor Value);
    // The cell's font: the grid's own without properties, else one scratch font shared by every read, holding
    // the cell's settings until the next read.
    TFont* Fonts(int ACol, int ARow);
    void SetFonts(int ACol, int ARow, const TFont* Value);
    // The control placed in a cell, or null. Setting null forgets the control without freeing or hiding it.
    TControl* CellControls(int ACol, int ARow) const;
    void SetCellControls(int ACol, int ARow, TControl* AControl);
    int NumCellControls() const { return FNumCellControls; }
    TControlList* ControlList() const { return FControlList.get(); }

    // ---- Cell graphics, check boxes, radio controls and buttons            ZozIvorovOdor_CellObjects.cpp
    // Real column, display row. Every Add* replaces the cell's graphic; every Remove* of one kind removes it only
    // when it is of that kind. Readers answer null, -1, clNone, "" or false for a cell without the right kind.
    virtual TCellGraphic* GetCellGraphic(int ACol, int ARow);
    virtual TCellType GetCellType(int ACol, int ARow);
    // The image indexes of a ctImages cell.
    TIntList* GetCellImages(int ACol, int ARow);
    virtual TImageList* GetCellImageList(int ACol, int ARow) { return FGridImages; }
    TImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TImageList* value);
    // The named pictures of <IMG SRC="name"> in cell mark-up; not owned, cleared when the container goes.
    TPictureContainer* PictureContainer() const { return FPictureContainer; }
    void SetPictureContainer(TPictureContainer* value);
    // Frees the cell's graphic and attaches a new empty one, which the grid owns.
    TCellGraphic* CreateCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphic(int ACol, int ARow);
    bool RemoveCellGraphicType(int ACol, int ARow, TCellType ACellType);
    // The pixels the graphic takes in its cell beside or above its text.
    virtual TPoint GetCellGraphicSize(int ACol, int ARow) { return GetCellGraphicSizeEx(ACol, ARow, 0); }
    virtual TPoint GetCellGraphicSizeEx(int ACol, int ARow, int ExtraHeight);
    virtual TPoint GetScaledCellGraphicSize(int ACol, int ARow, int CellWidth, int CellHeight, double Scale);
    // What the image sort compares: the bitmap or icon itself, the image index, -1 for other kinds.
    intptr_t CellGraphicKey(int ACol, int ARow);
    static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }

    // Data check boxes keep their state in the cell text: CheckTrue or CheckFalse. A cell outside every column
    // and row, hidden ones included, raises Exception "Invalid cell".
    void AddCheckBox(int ACol, int ARow, bool State, bool Data);
    void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
    // Node rows get an unchecked tri-state box, summary rows none.
    void AddCheckBoxColumn(int ACol, bool State, bool Data);
    void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
    void RemoveCheckBox(int ACol, int ARow);
    void RemoveCheckBoxColumn(int ACol);
    bool HasCheckBox(int ACol, int ARow);
    bool HasDataCheckBox(int ACol, int ARow);
    bool HasClickControl(int ACol, int ARow);
    // Real row. True only for a checked box; a grayed tri-state box reads false. False without a check box.
    bool GetCheckBoxState(int ACol, int ARow, bool& State);
    bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State);
    // Real row; no event fires. False for a cell without a check box of the kind.
    bool SetCheckBoxState(int ACol, int ARow, bool State);
    bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
    bool IsChecked(int ACol, int ARow);
    bool ToggleCheckBox(int ACol, int ARow) { return DoToggleCheckBox(ACol, ARow, false); }
    // Flips a check box the user clicked; answers whether it changed. With CheckEditable a read-only cell stays.
    virtual bool DoToggleCheckBox(int ACol, int ARow, bool CheckEditable);
    // Sets a box from code and fires CheckBoxChange when its state changed.
    bool ChangeCheckBoxState(int ACol, int ARow, bool Value);
    void CheckAll(int ACol);
    void UnCheckAll(int ACol);
    virtual void CheckBoxChange(int ACol, int ARow, bool State);

    void AddRadioButton(int ACol, int ARow, bool State);
    void RemoveRadioButton(int ACol, int ARow);
    bool HasRadioButton(int ACol, int ARow);
    void AddRadioButtonColumn(int ACol);
    void RemoveRadioButtonColumn(int ACol);
    bool IsRadioButtonChecked(int ACol, int ARow);
    bool SetRadioButtonState(int ACol, int ARow, bool State);
    // Exactly row Index of the column checked; -1 reads as no row checked.
    void SetRadioButtonColumnIndex(int ACol, int Index);
    int GetRadioButtonColumnIndex(int ACol);
    // Checks the button and unchecks every other radio button of the column, hidden rows included.
    virtual bool DoToggleRadioButton(int ACol, int ARow, bool CheckEditable);

    // A radio group: its items and the selected index (-1: the cell text decides). DirRadio non-zero puts the
    // items side by side. AddRadio borrows the list; CreateRadio's list belongs to the cell.
    void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStringList* sl);
    TStringList* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
    bool GetRadioIdx(int ACol, int ARow, int& IdxRadio);
    bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
    TStringList* GetRadioStrings(int ACol, int ARow);
    bool IsRadio(int ACol, int ARow);
    void RemoveRadio(int ACol, int ARow);
    // The next item becomes selected and its text the cell's, wrapping after the last.
    bool SelectNextRadio(int ACol, int ARow, bool CheckEditable);
    // Selects the item of a radio group under the offset (X, Y) from the cell's top-left corner and fires
    // OnRadioClick; an offset past the last item does nothing. Real column, display row.
    void ClickRadioGroupItem(int ACol, int ARow, int X, int Y);

    // Buttons of bw x bh pixels; the cell keeps the caption and the pushed state.
    void AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                   TCellVAlign val);
    void AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph,
                      TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                             TCellVAlign val);
    // These three take a display column.
    void SetButtonText(int ACol, int ARow, const std::string& Value);
    std::string GetButtonText(int ACol, int ARow);
    void PushButton(int ACol, int ARow, bool push);
    void RemoveButton(int ACol, int ARow);
    void RemoveBitButton(int ACol, int ARow);
    void RemoveAllButtons();
    bool HasButton(int ACol, int ARow);
    // Display column. Where the painter last placed the cell's button, in client pixels; empty without a graphic.
    TRect GetButtonRect(int ACol, int ARow);

    // ---- Other cell objects                                              ZozIvorovOdor_CellKinds.cpp
    // Balloons: a cell of their own, or attached to a check box or radio button (IsBalloon sees both, HasBalloon
    // only the first).
    void AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text, TBalloonIcon Icon);
    void RemoveBalloon(int ACol, int ARow);
    bool HasBalloon(int ACol, int ARow);
    bool IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon);
    // Comments: CellIndex holds the colour of the corner mark.
    void AddComment(int ACol, int ARow, const std::string& Comment);
    void AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color);
    std::string GetComment(int ACol, int ARow);
    // A cell with another graphic keeps it and gets no comment.
    void SetComment(int ACol, int ARow, const std::string& Value);
    std::string CellComment(int ACol, int ARow) { return GetComment(ACol, ARow); }
    void SetCellComment(int ACol, int ARow, const std::string& Value) { SetComment(ACol, ARow, Value); }
    bool IsComment(int ACol, int ARow, std::string& comment);
    void RemoveComment(int ACol, int ARow);
    void RemoveAllComments();
    // An error range of the cell text, kept beside any other graphic (CellErrFrom, CellErrLen).
    void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
    void RemoveMarker(int ACol, int ARow);
    void RemoveAllMarkers();
    void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen);
    // Progress bars show the cell's number between CellErrFrom and CellErrLen; colours sit in the value slots.
    void AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
    void AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor, TColor BKTextColor);
    void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                              TColor BKTextColor, const std::string& Fmt, int Min, int Max);
    void RemoveProgress(int ACol, int ARow);
    bool HasProgress(int ACol, int ARow);
    void AddVexProgress(int ACol, int ARow, int Min, int Max);
    void RemoveVexProgress(int ACol, int ARow);
    void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
    void SetProgressPie(int ACol, int ARow, int Value);
    void RemoveProgressPie(int ACol, int ARow);
    void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
    void RemoveRangeIndicator(int ACol, int ARow);
    void AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                  TCellVAlign val);
    void RemoveShape(int ACol, int ARow);
    void SetShapeColor(int ACol, int ARow, TColor Color);
    TColor GetShapeColor(int ACol, int ARow);
    // A rating of Scale stars; the cell's number is the rate.
    void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
    void RemoveRating(int ACol, int ARow);
    bool HasRating(int ACol, int ARow);
    // Asks OnRatingChange whether the rate may become NewRate (the handler may change it).
    virtual bool RatingChange(int ACol, int ARow, double& NewRate);
    TRatingChangeEvent OnRatingChange;
    // Cell scroll bars (base cell): CellIndex position, CellAngle page size, CellErrFrom range.
    void AddScrollBar(int ACol, int ARow, bool AutoRange);
    void RemoveScrollBar(int ACol, int ARow);
    bool HasScrollBar(int ACol, int ARow);
    bool HasAutoRangeScrollBar(int ACol, int ARow);
    void SetScrollPosition(int ACol, int ARow, int Position);
    int GetScrollPosition(int ACol, int ARow);
    void SetScrollProp(int ACol, int ARow, TScrollProp Prop);
    TScrollProp GetScrollProp(int ACol, int ARow);
    // Expand buttons (base cell): CellAngle the expanded row height, CellIndex the height before, CellVar the state.
    void AddExpand(int ACol, int ARow, int ExpandedHeight);
    void RemoveExpand(int ACol, int ARow);
    bool HasExpand(int ACol, int ARow);
    bool ToggleExpand(int ACol, int ARow);
    bool GetExpandState(int ACol, int ARow);
    int GetExpandHeight(int ACol, int ARow, bool Expanded);
    TRect GetExpandButtonRect(int ACol, int ARow);
    // Pictures and images. Add* borrow the object; Create* make one the cell owns.
    void AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
    TBitmap* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
    bool HasBitmap(int ACol, int ARow) { return GetBitmap(ACol, ARow) != nullptr; }
    TBitmap* GetBitmap(int ACol, int ARow);
    void RemoveBitmap(int ACol, int ARow);
    void AddPicture(int ACol, int ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode, int padding,
                    TCellHAlign hal, TCellVAlign val);
    TPicture* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding,
                            TCellHAlign hal, TCellVAlign val);
    bool HasPicture(int ACol, int ARow) { return GetPicture(ACol, ARow) != nullptr; }
    TPicture* GetPicture(int ACol, int ARow);
    void RemovePicture(int ACol, int ARow);
    void AddFilePicture(int ACol, int ARow, TFilePicture* APicture, bool Transparent, TStretchMode StretchMode,
                        int padding, TCellHAlign hal, TCellVAlign val);
    TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding,
                                    TCellHAlign hal, TCellVAlign val);
    TFilePicture* GetFilePicture(int ACol, int ARow);
    void RemoveFilePicture(int ACol, int ARow);
    void AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val);
    TIcon* CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
    void RemoveIcon(int ACol, int ARow);
    // The image kinds need GridImages: without it they add nothing and read nothing.
    void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    bool GetImageIdx(int ACol, int ARow, int& idx);
    void SetImageIdx(int ACol, int ARow, int Idx);
    void RemoveImageIdx(int ACol, int ARow);
    // The index is the cell's text too (written when the cell is empty).
    void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
    void RemoveDataImage(int ACol, int ARow);
    bool HasDataImage(int ACol, int ARow);
    // Dir 0 puts the images side by side; the list repaints the cell when it changes.
    void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
    void RemoveMultiImage(int ACol, int ARow);
    // Rotated text, the angle brought into 0..360.
    void AddRotated(int ACol, int ARow, int16_t AAngle, const std::string& s);
    void SetRotated(int ACol, int ARow, int16_t AAngle);
    void RemoveRotated(int ACol, int ARow);
    bool IsRotated(int ACol, int ARow, int& aAngle);
    // An object that draws itself (IGridCellGraphic); the grid does not own it.
    void AddInterfacedCell(int ACol, int ARow, TPersistent* AObject);
    TPersistent* GetInterfacedCell(int ACol, int ARow);
    void RemoveInterfacedCell(int ACol, int ARow);

    // ---- Per-cell query hooks: the grid's answer, then the event            ZozIvorovOdor_Hooks.cpp
    // Cell indexes are real columns and display rows. The column grid answers from its column items.
    virtual void GetCellHint(int ACol, int ARow, std::string& Hint, std::string& WideHint);
    virtual void GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont);
    virtual void GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
    virtual void GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders);
    virtual void GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& Prefix, std::string& Suffix);
    // Only the kind; GetCellEditor may also prepare the editor.
    virtual void GetCellEditorKind(int ACol, int ARow, TEditorType& AEditor);
    virtual void GetCellEditor(int ACol, int ARow, TEditorType& AEditor);
    virtual bool HasNoEditor(int ACol, int ARow);
    virtual void IsFixedCell(int ACol, int ARow, bool& IsFixed);
    virtual void CanEditCell(int ACol, int ARow, bool& CanEdit);
    // A cell with properties follows its read-only flag, and without goEditing stays unchanged unless
    // EditDisable or RangeSelectAndEdit lets it; then CanEditCell decides.
    virtual void CanModifyCell(int ACol, int ARow, bool& CanModify);
    virtual void IsPasswordCell(int ACol, int ARow, bool& IsPassword);
    virtual void GetCellWordWrap(int ACol, int ARow, bool& WordWrap);
    virtual bool HasComboBox(int ACol, int ARow);
    virtual bool HasSpinEdit(int ACol, int ARow);
    virtual void GetCheckTrue(int ACol, int ARow, std::string& Value);
    virtual void GetCheckFalse(int ACol, int ARow, std::string& Value);
    // Asked over a cell whenever the grid took no cursor of its own there: the cursor the handler picks becomes the
    // grid's (TakeCursor); nothing without a handler. A descendant may take one without the event.
    virtual void GetCellCursor(int ACol, int ARow, int X, int Y);
    virtual void SearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction);
    virtual void ButtonClick(int ACol, int ARow);
    // Fires OnExpandClick, then gives the row the height of the new state.
    virtual void ExpandClick(int ACol, int ARow, bool Expanded);
    static TCustomForm* FindParentForm(TControl* Control);
    virtual void ComboCloseUp(int ACol, int ARow);
    virtual void ComboDropDown(int ACol, int ARow);
    // Editor relays, installed on the grid's editors: the date editors' change, close-up and drop-down, the
    // grid button's click, and the colour and image pickers' choice for the current cell.
    void DateTimePickerChange(TObject* Sender);
    void DatePickerChange(TObject* Sender);
    void DatePickerCloseUp(TObject* Sender);
    void DatePickerDropDown(TObject* Sender);
    void GridButtonClick(TObject* Sender);
    virtual void ColorSelect();
    virtual void ImageSelect();
    TDateTimeChangeEvent OnDateTimeChange;
    // Row first, then column.
    TClickCellEvent OnDatePickerCloseUp;
    TClickCellEvent OnDatePickerDropDown;
    TColorSelectEvent OnColorSelect;
    TImageSelectEvent OnImageSelect;
    TUnitChangedEvent OnUnitChanged;
    // Fills FilterList with the values the filter drop-down offers for the column; true when there are any.
    virtual bool GetColumnFilter(int ACol);
    bool IsSortIndicatorRow(int ACol, int ARow);
    // A node row carries a ctNode graphic in column 0, a summary row a ctSummary one.
    bool IsNode(int ARow);
    bool IsSummary(int ARow);
    // EditMask, then OnGetEditMask may change it.
    std::string GetEditMask(int ACol, int ARow) override;
    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& value) { FEditMask = value; }
    bool EditDisable() const { return FEditDisable; }
    void SetEditDisable(bool value) { FEditDisable = value; }
    TEditorType DefaultEditor() const { return FDefaultEditor; }
    void SetDefaultEditor(TEditorType value) { FDefaultEditor = value; }
    bool FilterDropDownAuto() const { return FFilterDropDownAuto; }
    void SetFilterDropDownAuto(bool value)
    {
        FFilterDropDownAuto = value;
        RepaintGrid();
    }
    TFilterDropDownColumns FilterDropDownColumns() const { return FFilterDropDownColumns; }
    void SetFilterDropDownColumns(TFilterDropDownColumns value) { FFilterDropDownColumns = value; }
    const std::string& FilterDropDownClear() const { return FFilterDropDownClear; }
    void SetFilterDropDownClear(const std::string& value) { FFilterDropDownClear = value; }
    bool FilterIncremental() const { return FFilterIncremental; }
    void SetFilterIncremental(bool value) { FFilterIncremental = value; }

    TGridHintEvent OnGridHint;
    TGridWideHintEvent OnGridWideHint;
    TGridColorEvent OnGetCellColor;
    TGridColorEvent OnGetCellPrintColor;
    // The cell's colours after the colour hooks, on screen and on paper; Color starts as the brush colour.
    TGridGradientEvent OnGetCellGradient;
    TGridBorderEvent OnGetCellBorder;
    TGridBorderEvent OnGetCellPrintBorder;
    TGridAlignEvent OnGetAlignment;
    TGridFormatEvent OnGetFormat;
    TGetEditorTypeEvent OnGetEditorType;
    TIsFixedCellEvent OnIsFixedCell;
    TIsPasswordCellEvent OnIsPasswordCell;
    TWordWrapEvent OnGetWordWrap;
    THasComboEvent OnHasComboBox;
    THasSpinEditEvent OnHasSpinEdit;
    TCellCursorEvent OnGetCellCursor;
    TSearchFooterActionEvent OnSearchFooterAction;
    TButtonClickEvent OnButtonClick;
    TExpandClickEvent OnExpandClick;
    // Row first, then column.
    TClickCellEvent OnComboCloseUp;
    TClickCellEvent OnComboDropDown;
    TGetColumnFilterEvent OnGetColumnFilter;

    // ---- Selection and row flags                                        ZozIvorovOdor_Selection.cpp
    // Whether a row is selected: its flag with disjunct row selection, else whether it lies in the selection's
    // rows (either order). Rows outside the grid raise EVexGridError unless selections persist.
    bool RowSelect(int ARow) const;
    // The disjunct selection's flag list itself, whatever the mode: what painting, printing and the clipboard show.
    bool RowSelectFlag(int ARow) const;
    void SetRowSelect(int ARow, bool Value);
    void SelectRows(int RowIndex, int RCount);
    void UnSelectRows(int RowIndex, int RCount);
    void ClearRowSelect();
    int RowSelectCount() const;
    // A merged block at the selection's top or bottom counts all its rows.
    int SelectedRowCount();
    int SelectedRow(int i) const;
    // Copies the selection rectangle into the row flags; with Force the rows outside are deselected too.
    void SelectionToRowSelect(bool Force);
    // Disjunct column selection: one flag per column. Raises EVexGridError for a column outside the grid.
    bool ColSelect(int ACol);
    void SetColSelect(int ACol, bool Value);
    void SelectCols(int ColIndex, int CCount);
    void UnSelectCols(int ColIndex, int CCount);
    void ClearColSelect();
    void SelectionToColSelect(bool Force);
    int ColSelectCount() const;
    int SelectedColCount();
    void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
    // Disjunct cell selection, as (column, row) pairs; without it, the selection rectangle.
    bool SelectedCells(int ACol, int ARow) const;
    void SetSelectedCells(int ACol, int ARow, bool Value);
    void ClearSelectedCells();
    int SelectedCellsCount();
    TPoint SelectedCell(int i) const;
    int ModifiedRowCount() const;
    void ClearModifiedRows();
    // ---- Navigation                                                      ZozIvorovOdor_Selection.cpp
    // With the search footer showing: whether the last row shows wholly above it, and scrolling until it does.
    bool IsLastRowAboveFooter();
    void ScrollLastRowAboveFooter();
    // The bars under the cells (the search footer, the floating footer's panel) cover the cells' bottom: the
    // height they take, and scrolling down until a row (in view or below it) ends above them.
    int BottomBarsHeight();
    void KeepRowAboveBars(int ARow);
    void GotoCell(int ACol, int ARow);
    void EditCell(int ACol, int ARow);
    // Makes the cell the whole selection. The grid's own, beside the platform grid's current-cell move.
    void FocusCell(int ACol, int ARow);
    using TCustomGrid::FocusCell;
    void MoveToCell(int ACol, int ARow);
    // Exchanges raw texts and whole properties objects of two cells (display rows).
    void SwapCells(TGridCoord FromCell, TGridCoord ToCell);
    // In cells; nothing for a negative coordinate, the whole grid when either corner is out of view.
    void RepaintRect(const TRect& r);
    void RepaintActiveHeaders(int ACol1, int ARow1, int ACol2, int ARow2);
    TRowDisjunctSelectEvent OnRowDisjunctSelect;
    TAutoInsertRowEvent OnRowDisjunctSelected;
    bool RowModified(int ARow) const;
    void SetRowModified(int ARow, bool Value);
    bool RowEnabled(int ARow) const;
    void SetRowEnabled(int ARow, bool Value);

    // ---- Rows and columns                                               ZozIvorovOdor_Rows.cpp
    virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
    virtual void RemoveRows(int RowIndex, int RCount);
    // Rows move up and nothing is freed: for rows whose objects went elsewhere.
    virtual void RemoveRowsEx(int RowIndex, int RCount);
    void AddRow();
    virtual void InsertCols(int ColIndex, int CCount);
    virtual void RemoveCols(int ColIndex, int CCount);
    void AddColumn() { InsertCols(ColCount(), 1); }
    // Display rows; the row's cells, objects, height and flags travel with it, and so do the cell controls.
    // The grid's own, hiding the platform grid's plain move.
    void MoveRow(int FromIndex, int ToIndex);
    // The column order is recorded first, so that ColumnPosition still finds the moved column.
    void MoveColumn(int FromIndex, int ToIndex);
    // A block of rows with texts and objects; ToIndex counts as if the block were taken out first.
    void MoveRows(int FromIndex, int ToIndex, int Count);
    void SwapRows(int ARow1, int ARow2);
    void RemoveDuplicates(int ACol, bool DoCase);
    void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
    // Frees the rows' cell properties, then removes them.
    virtual void RemoveRowsDirect(int ARow, int ACount);
    // By the disjunct row (column) selection, or else the selection rectangle's rows (columns). The columns go
    // through ChosenCols: the ones the user chose, hidden ones never among them; RemoveUnSelectedCols removes the
    // shown columns from FixedCols on outside the choice and leaves hidden columns hidden with their cells.
    void RemoveSelectedRows();
    void RemoveUnSelectedRows();
    void RemoveSelectedCols();
    void RemoveUnSelectedCols();
    void HideSelectedRows();
    void HideUnSelectedRows();
    // Real columns; widths, cell controls and the sort column follow the data.
    void SwapColumns(int ACol1, int ACol2);

    // ---- Scrolling, hit tests, save range                                ZozIvorovOdor_Place.cpp
    // Display indexes. A cell out of view becomes current and is scrolled to about the middle.
    void ScrollInView(int ColIndex, int RowIndex);
    void ScreenToCell(TPoint pt, int& ACol, int& ARow);
    bool IsOnSizingBorder(int X, int Y);
    // In cells: the smallest rectangle holding every non-empty cell, (0, 0, 0, 0) for an empty grid.
    virtual TRect GetUsedCells();
    TRect UsedCells() { return GetUsedCells(); }
    // The cells the exports write.
    int SaveStartCol() const;
    int SaveStartRow() const;
    int SaveEndCol() const;
    int SaveEndRow() const;
    int SaveColCount() const;
    int SaveRowCount() const;
    bool SaveFixedCells() const { return FSaveFixedCells; }
    void SetSaveFixedCells(bool value) { FSaveFixedCells = value; }
    bool SaveFixedRows() const { return FSaveFixedRows; }
    void SetSaveFixedRows(bool value) { FSaveFixedRows = value; }
    bool SaveFixedCols() const { return FSaveFixedCols; }
    void SetSaveFixedCols(bool value) { FSaveFixedCols = value; }
    bool SaveHiddenCells() const { return FSaveHiddenCells; }
    void SetSaveHiddenCells(bool value) { FSaveHiddenCells = value; }
    bool IsIgnoredColumn(int ACol) const;
    virtual void CanAddRow(bool& CanAdd);
    virtual void CanInsertRow(int ARow, bool& CanInsert);
    virtual void AppendRow();
    virtual void F2EditStart() {}
    // Repaints the floating footer's panel.
    void UpdateFooter();
    TCanAddRowEvent OnCanAddRow;
    TCanInsertRowEvent OnCanInsertRow;

    // ---- Office documents                                                ZozIvorovOdor_Office.cpp
    // Spreadsheets are written as .xlsx only (a name ending in ".xls" is refused) and read from .xlsx and .xls;
    // tables go into .docx documents; queries run on .mdb database files. The caller frees the list.
    TStringList* GetXLSSheets(const std::string& FileName);
    void LoadFromXLS(const std::string& Filename);
    void LoadFromXLSSheet(const std::string& Filename, const std::string& SheetName);
    // There is no running spreadsheet program here: both forms write a new workbook.
    void SaveToXLS(const std::string& Filename, bool CreateNewSheet);
    // Replaces or adds that sheet of the workbook and keeps its other parts.
    void SaveToXLSSheet(const std::string& Filename, const std::string& SheetName);
    // A new document: the table at its start, then the grid's Text.
    void SaveToDOC(const std::string& Filename, bool CreateNewDocument);
    // The grid's Text at the start of the document, the table after the bookmark's paragraph or at the end.
    void AppendToDoc(const std::string& Filename, const std::string& Bookmark);
    void LoadFromMDBTable(const std::string& Filename, const std::string& Table);
    void LoadFromMDBSQL(const std::string& Filename, const std::string& SQL);
    // The result of a query into the cells: field names in the last fixed row, one record a row.
    void LoadFromRecordSet(office::RecordSet& Records);

    // ---- Measuring                                                       ZozIvorovOdor_Measure.cpp
    // XYOffset on both sides, or on the top (left) only.
    int GetVertPadding() const;
    int GetHorzPadding() const;
    // The most lines a cell of the row holds; 1 unless Multilinecells.
    int MaxLinesInRow(int ARow);
    // Point sizes to and from the print engine's font heights (tenths of a millimetre, scaled).
    int MapFontHeight(int PointSize) const;
    static int MapFontSize(int Height);
    double FontScaleFactor() const { return FFontScaleFactor; }
    void SetFontScaleFactor(double value) { FFontScaleFactor = value; }
    // The cells' screen area, without erasing.
    void InvalidateGridRect(const TGridRect& R);
    // Moves R's left and top to where Text rotated by Angle degrees starts in R (HAlign 0 left, 1 right, 2 centre;
    // VAlign 0 top, 1 centre, 2 bottom), measured in the canvas's font.
    void CalcRotatedTextRect(TRect& R, int Angle, const std::string& Text, int HAlign, int VAlign);

    // ---- Clearing                                                       ZozIvorovOdor_Clear.cpp
    // Texts and, unless ClearTextOnly, the cells' properties; an inverted rectangle clears nothing. With
    // SaveHiddenCells the columns are display columns.
    virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void ClearRows(int RowIndex, int RCount);
    void ClearCols(int ColIndex, int CCount);
    void ClearNormalRows(int RowIndex, int RCount);
    void ClearNormalCols(int ColIndex, int CCount);
    void ClearNormalCells();
    void ClearSelection();
    void Clear();
    // Clear, and the hidden rows' texts too.
    void ClearAll();
    bool ClearTextOnly() const { return FClearTextOnly; }
    void SetClearTextOnly(bool value) { FClearTextOnly = value; }
    virtual void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
    void TrimColumn(int ACol);
    void TrimRow(int ARow);
    void TrimAll();
    void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
    // Runs of equal texts become one merged cell; without MainMerge only inside blocks merged already.
    void MergeColumnCells(int ColIndex, bool MainMerge);
    void MergeRowCells(int RowIndex, bool MainMerge);
    void SplitColumnCells(int ColIndex);
    void SplitRowCells(int RowIndex);
    void SplitAllCells();
    // The second column's texts join the first's, trimmed; the second column goes.
    void MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator);
    // The first cell, row by row, whose stored text equals SubStr.
    bool IsCell(const std::string& SubStr, int& ACol, int& ARow);
    bool IsWideCell(int ACol, int ARow);
    // ACol is a shown column, as the selection, the column flags and the scattered cells count it.
    bool IsSelected(int ACol, int ARow);
    // Cells joined by TAB, rows by CR LF.
    std::string SelectedText();
    void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow);
    bool ExcelClipboardFormat() const { return FExcelClipboardFormat; }
    void SetExcelClipboardFormat(bool value) { FExcelClipboardFormat = value; }

    // ---- Exchange: grid stream, native text, CSV, fixed width, ASCII     ZozIvorovOdor_Exchange*.cpp
    // The text an export writes for a cell (real column): formatted with SaveVirtCells, a data check box's
    // CheckTrue or CheckFalse, mark-up stripped unless SaveWithHTML; then OnSaveCell may change it.
    virtual std::string SaveCell(int ACol, int ARow);
    // Stores an imported text raw after OnLoadCell.
    virtual void LoadCell(int ACol, int ARow, const std::string& Value);
    virtual void ExportNotification(TGridExportState AState, int ARow) {}
    // Records of the grid stream; Rect in cells, corners included.
    void SaveRectToBinStream(const TRect& Rect, TStream& Stream);
    // The save range; with SaveHiddenCells every real column of it, the hidden ones in their places.
    void SaveToBinStream(TStream& Stream);
    void SaveToBinFile(const std::string& FileName);
    // Never resizes the grid unless the stream holds a whole grid; records for cells outside it are read and
    // dropped. Point.X is a shown column: the block's columns land on the shown columns from there on (a paste,
    // a drop), where LoadFromBinStream fills the real columns the records name.
    void LoadAtPointFromBinStream(TPoint Point, TStream& Stream);
    void LoadFromBinStream(TStream& Stream);
    void LoadFromBinFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName, bool Unicode);
    void LoadFromFile(const std::string& FileName);
    void SaveToStream(TStream& Stream);
    // Stops at the first line that is not a column width or a cell, and leaves the stream there.
    void LoadFromStream(TStream& Stream);
    void SaveToASCII(const std::string& FileName, bool Unicode);
    void AppendToASCII(const std::string& FileName, bool Unicode);
    double CellToReal(int ACol, int ARow);
    void SaveToCSV(const std::string& FileName, bool Unicode);
    void AppendToCSV(const std::string& FileName, bool Unicode);
    void LoadFromCSV(const std::string& FileName, int MaxRows = 0);
    void InsertFromCSV(const std::string& FileName, int MaxRows = 0);
    void LoadFromCSVStream(TStream& AStream, int MaxRows = 0);
    // Widths when writing (missing ones measured and added), 1-based start positions when reading.
    void SaveToFixed(const std::string& FileName, TIntList* positions);
    void LoadFromFixed(const std::string& FileName, TIntList* positions, bool DoTrim = true, int MaxRows = -1);
    // The save range as a record list; names that are no XML names are refused. Written in XMLEncoding, with
    // character references for what it cannot hold.
    void SaveToXML(const std::string& FileName, const std::string& ListDescr, const std::string& RecordDescr,
                   const TStrings* FieldDescr, bool ExportEmptyCells);
    // Any XML document walked into cells; no network, no external entities, no DTD.
    void LoadFromXML(const std::string& FileName, bool LevelToRow = false, bool LoadFieldDescr = false);
    TCellSaveLoadEvent OnSaveCell;
    TCellSaveLoadEvent OnLoadCell;
    TGridProgressEvent OnFileProgress;

    // ---- HTML export                                                    ZozIvorovOdor_ExchangeHtml.cpp
    // The page: a style sheet and one table of the cells. Pictures are written as JPEG files into Dir + "images"
    // (Dir ends with "/" or is empty); texts that are not mark-up are written with their special characters
    // encoded.
    std::string SaveToHTMLString(const std::string& Dir);
    // Header file, page, footer file; UTF-16 little-endian with a byte-order mark with Unicode, UTF-8 in XHTML,
    // else 7-bit ASCII with character references for what it cannot hold. Show or AutoPreview opens the file in the
    // desktop's browser.
    void SaveToHTML(const std::string& FileName, bool Show = false, bool Unicode = false);
    // As SaveToHTML after the existing file's lines; a missing or unreadable file counts as empty.
    void AppendToHTML(const std::string& FileName, bool Show = false, bool Unicode = false);

    // ---- Clipboard                                                      ZozIvorovOdor_Clipboard.cpp
    // Copies write the cells as text (TAB between cells, CR LF after rows), with AllowRTFClipboard the top-left
    // cell's rich text as RTF and with AllowFmtClipboard the cells with their properties in the grid's own
    // format. Pastes take the richest of these the clipboard holds.
    void CopySelectionToClipboard();
    void CopyToClipBoard();  // the save range
    void CutToClipboard();   // the save range, then its editable cells cleared
    void CutSelectionToClipboard();
    // The HTML page of the grid as HTML and as text; its pictures go into a private folder of this program.
    void CopyToClipBoardAsHTML();
    // At the save range's top-left cell, growing the grid as the navigation options allow.
    void PasteFromClipboard();
    // At the selection's top-left cell; with AllowSmartClipboard a paste smaller than the selection fills it
    // (one value repeated, a series of numbers or dates continued, or the block repeated).
    void PasteSelectionFromClipboard();
    std::string GetSelectionAsText();
    // Fills the cells from the selection's top-left cell like a paste, with no events, undo or edit checks.
    void SetSelectionAsText(const std::string& Value);
    // Widens the selection over the merged cells at its corners.
    void ExpandSelectionForMerges();
    // Cols: the most TAB-separated fields of a line; Rows: the lines ended by CR, less one per empty line.
    static void GetTextDimensions(const std::string& Text, int& Cols, int& Rows);
    // The top-left cell of the rectangle last copied or cut, and which of the two it was.
    TPoint ClipTopLeft() const { return FClipTopLeft; }
    TClipOperation ClipLastOp() const { return FClipLastOp; }
    TClipboardEvent OnClipboardCopy;
    TClipboardEvent OnClipboardCut;
    TBeforeCellPasteWideEvent OnClipboardBeforePasteWideCell;
    TAfterCellPasteWideEvent OnClipboardAfterPasteWideCell;

    // ---- Printing and print preview                                    ZozIvorovOdor_Print.cpp
    // Pages go to the layer's Printer (into a PDF file when its output file name is set); a preview draws the
    // page PreviewPage into a rectangle of any canvas. Page sizes and positions are tenths of a millimetre.
    void Print();
    void PrintSelection();
    void PrintRect(const TGridRect& Gridrect);
    void PrintSelectedRows();
    void PrintSelectedCols();
    void PrintPreview(TCanvas* Canvas, TRect Displayrect);
    void PrintPreviewRect(TCanvas* Canvas, TRect Displayrect, const TGridRect& Gridrect);
    void PrintPreviewSelection(TCanvas* Canvas, TRect Displayrect);
    void PrintPreviewSelectedRows(TCanvas* Canvas, TRect Displayrect);
    void PrintPreviewSelectedCols(TCanvas* Canvas, TRect Displayrect);
    // The first page of the grid into DrawRect of a canvas the caller owns, sized by its clip rectangle.
    void PrintDraw(TCanvas* Canvas, TRect DrawRect);
    void PrintDrawRect(TCanvas* Canvas, TRect DrawRect, const TGridRect& Gridrect);
    int PreviewPage() const { return FPrintPageFrom; }
    void SetPreviewPage(int value) { FPrintPageFrom = FPrintPageTo = value; }
    int PrintNrOfPages() const { return FPrintPageNum; }
    int PrintPageWidth() const { return FPrintPageWidth; }
    TRect PrintPageRect() const { return FPrintPageRect; }
    int PrintColStart() const { return FPrintColStart; }
    int PrintColEnd() const { return FPrintColEnd; }
    TGridPrintStartEvent OnPrintStart;
    TGridPrintPageEvent OnPrintPage;
    TGridPrintPageDoneEvent OnPrintPageDone;
    TGridPrintCancelEvent OnPrintCancel;
    TGridPrintNewPageEvent OnPrintNewPage;
    TGridPrintColumnWidthEvent OnPrintSetColumnWidth;
    TGridPrintRowHeightEvent OnPrintSetRowHeight;
    TDoFitToPageEvent OnFitToPage;

    // ---- Drag and drop of grid data           GridDropTarget.cpp, grid/view/ZozIvorovOdor_OleDrag.cpp
    // A column dragged out of a list box (a list of hidden columns, say): its drop on the grid shows real column
    // ACol again at the drop position and takes item AIndex out of the list.
    void OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList);
    // The cells the last drag from this grid started with.
    const TGridRect& DropSelection() const { return FDropSelection; }
    // The drop target is registered for the grid's window.
    bool OleDropTargetAssigned() const { return FOleDropTargetAssigned; }
    TOleDragDropEvent OnOleDrop;
    TOleDropURLEvent OnOleDropURL;
    TOleDropFileEvent OnOleDropFile;
    TOleDropColEvent OnOleDropCol;
    TOleDragOverEvent OnOleDragOver;
    TOleDroppedEvent OnOleDropped;
    TOleDragDropEvent OnOleDrag;
    TOleDragStartEvent OnOleDragStart;
    TOleDragStopEvent OnOleDragStop;

    // ---- Settings objects' callbacks                                     ZozIvorovOdor.cpp
    int SortFixedRows() const override { return FixedRows(); }
    void ClearSortIndexes() override;
    std::string SaveSortIndexes() const override;
    void LoadSortIndexes(const std::string& value) override;
    bool HasParentWindow() const override { return Parent() != nullptr; }
    void OleDropTargetChanged(bool active) override;
    void OleDropRTFChanged(bool active) override;
    void OleAcceptChanged() override;
    void SetFixedGradientColor(TFixedGradient part, TColor value) override;
    // The OnChange of MouseActions and of Navigation; nothing in the grid, a descendant may act on them.
    virtual void MouseActionsChanged() {}
    virtual void NavigationChanged() {}

    // ---- Events                                                          ZozIvorovOdor.cpp
    TCellsChangedEvent OnCellsChanged;
    TCheckBoxClickEvent OnCheckBoxChange;
    TRadioClickEvent OnRadioClick;
    TRadioButtonClickEvent OnRadioButtonClick;
    TGetCheckEvent OnGetCheckTrue;
    TGetCheckEvent OnGetCheckFalse;
    TCanEditCellEvent OnCanEditCell;
    TGetEditorPropEvent OnGetEditorProp;
    // After OnGetEditorProp, with the column as its first and the row as its second number.
    TClickCellEvent OnGetEditorPropInt;
    TCellValidateEvent OnCellValidate;
    TEditCellDoneEvent OnEditingDone;
    TEditChangeEvent OnEditChange;
    TComboChangeEvent OnComboChange;
    TComboObjectChangeEvent OnComboObjectChange;
    TRowChangedEvent OnRowChanged;
    TRowChangingEvent OnRowChanging;
    TColChangingEvent OnColChanging;
    TCellChangingEvent OnCellChanging;
    TAutoAdvanceEvent OnAutoAdvance;
    TClickCellEvent OnDblClickCell;
    TClipboardEvent OnClipboardPaste;
    TCheckBoxClickEvent OnCheckBoxClick;
    TAutoAddRowEvent OnAutoAddRow;
    TAutoInsertRowEvent OnAutoInsertRow;
    TCanDeleteRowEvent OnCanDeleteRow;
    TBeforeCellPasteEvent OnClipboardBeforePasteCell;
    TAfterCellPasteEvent OnClipboardAfterPasteCell;

    // ---- Find and replace                                              grid/view/ZozIvorovOdor_Find.cpp
    // Cells are (column, row), (-1, -1) meaning none. A search from (-1, -1) examines the range's first cell
    // first (its last going backward); from a cell it starts one step after it. It does not wrap. A merged area
    // is one cell, found at its base cell. With fnAutoGoto the found cell becomes current.
    TPoint Find(TPoint StartCell, const std::string& s, TFindParams FindParams);
    TPoint FindWide(TPoint StartCell, const std::string& s, TFindParams FindParams);
    TPoint FindFirst(const std::string& s, TFindParams FindParams);
    // From the last cell found, with the last text and options.
    TPoint FindNext();
    // Every occurrence of OrigStr in each cell the search finds, by the search's case rule (mark-up tags and
    // rich-text codes are left alone); the number of cells changed.
    int Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams);
    // The type-ahead lookup: the first row whose sorted column, mark-up stripped and upper-cased, starts with s
    // (given upper-cased); -1 when none.
    int Search(const std::string& s);
    // True from the start of a search until one ends without a match.
    bool FindBusy() const { return FFindBusy; }
    int FindCol() const { return FFindCol; }
    void SetFindCol(int value) { FFindCol = value; }
    int FindRow() const { return FFindRow; }
    void SetFindRow(int value) { FFindRow = value; }

    // ---- Search footer                                                 grid/view/ZozIvorovOdor_SearchPanel.cpp
    // The bar under the cells with the find edit and its buttons; it shows while SearchFooter.Visible is set.
    TSearchPanel* SearchPanel() const { return FSearchPanel; }
    // Applies SearchFooter to the panel: colours, captions, hints, which buttons show and their look, and the
    // panel's height (32 while the footer shows, else 0).
    void UpdateSearchPanel();
    TSearchEditChangeEvent OnSearchEditChange;
    TNotifyEvent OnSearchFooterClose;
    TNotifyEvent OnCreatedSearchFooter;

    // ---- Balloon tooltips  grid/view/ZozIvorovOdor_Balloon.cpp, grid/data/ZozIvorovOdor_Highlight.cpp
    // The balloon window goes with Balloon.Enable: made by BalloonInit (once), freed by BalloonDone.
    void BalloonInit();
    void BalloonDone();
    // The balloon window while balloons are set up, else null.
    TBalloonWindow* BalloonWindow() const { return FHToolTip; }
    TGridBalloonEvent OnCellBalloon;
    // Through CellChecker: error marks of an earlier check come off first; true when nothing was corrected or
    // marked, and always true without a checker. A range checks every cell, also after a failure.
    bool CheckCell(int Col, int Row);
    bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
    bool CheckCol(bool DoFixed, int Col);
    bool CheckRow(bool DoFixed, int Row);
    bool CheckGrid(bool DoFixed);

    // ---- Repaint requests, the update lock  grid/view/ZozIvorovOdor_Repaint.cpp, _Window.cpp
    // Window drawing off while the count is above 0 (only for a grid on screen); the last EndUpdate repaints.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Only the grid's own painting stops; ResetUpdate drops every level and repaints what a held paint missed.
    void StartUpdate() { ++FUpdateCount; }
    void ResetUpdate();
    bool LockUpdate() const { return FUpdateCount != 0; }
    void SetLockUpdate(bool value) { value ? BeginUpdate() : EndUpdate(); }
    void RepaintRow(int ARow) override;
    void RepaintCol(int ACol);
    void RepaintCell(int ACol, int ARow) override;
    void RepaintGrid() override;
    virtual void CellsChanged(const TRect& R);
    // Places every cell's control on its cell; with Rebuild the list is made again from the cells' properties.
    void CellControlsUpdate(bool Rebuild);
    // Recalculates every calculated footer cell and repaints the footer, after changes to many cells.
    virtual void UpdateAllFooters();
    // The window and, while it shows, the floating footer; the one request right after an editor change is
    // dropped.
    void Invalidate() override;

    // ---- Cell look and per-cell queries  grid/view/ZozIvorovOdor_Paint.cpp, grid/data/ZozIvorovOdor_Looks.cpp
    // The cell text as shown: numbers through the cell's float format, other texts as they stand.
    virtual std::string GetFormattedCell(int ACol, int ARow);
    std::string DisplCells(int ACol, int ARow) { return GetFormattedCell(ACol, ARow); }
    bool IsFixed(int ACol, int ARow) override;
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                             TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override;
    // The same for a display column, starting from the grid's word wrap and no state.
    TCellLook CellLook(int ACol, int ARow, bool Print = false);
    // The cell's text alignment: the grid's default, numbers right with AutoNumAlign, the cell's own properties,
    // then GetCellAlignment. Real column.
    void CalcCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA);
    // Percent of C1 over C2 by channel; clNone on either side gives the other colour.
    static TColor MixColors(TColor C1, TColor C2, int Percent);
    static TColor MixSelectionColor(TColor Selection, TColor Cell, bool Mixer, int Factor);
    // One check box in the box R (a CheckSize square), in the control look's style.
    void DrawCheck(TCanvas* ACanvas, const TRect& R, bool Checked, bool Grayed, bool Enabled);
    // Count radio buttons in R, with their texts from Strings; item Index is checked, or with Index -1 the item
    // whose text is the cell text of (ACol, ARow). Scale is 1.0 on screen; Reverse runs the rows upward.
    void DrawRadioGroup(TCanvas* Canvas, TRect R, int Count, int Index, bool Horizontal, bool Disabled,
                        const TStringList* Strings, bool Selected, int ACol, int ARow,
                        TControlLook::TControlStyle Style, double Scale, bool Reverse);
    // The sort arrow (or the numbered marks of an indexed sort) of column ACol centred at (X, Y).
    void DrawSortIndicator(TCanvas* Canvas, int ACol, int Y, int X);
    // A rich-text cell into R of any canvas, run by run with their fonts, colours and offsets.
    void PaintRichTextCell(int ACol, int ARow, const TRect& R, TCanvas* Canvas);
    // The font a cell is measured with: the fixed or grid font, the cell's own font properties, GetCellColor.
    void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont* AFont, TBrush* ABrush,
                           bool Remap);
    // The size of a cell's text as drawn: mark-up through the renderer, rich text through its runs, plain text
    // measured on one line per line (VS: word-wrapped in the cell's width; SB: beside a cell scroll bar), turned
    // for a rotated cell. ACol is the real column.
    TSize GetCellTextSize(int ACol, int ARow, bool VS, bool SB);
    TSize CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB);
    // Sets XYOffset without repainting.
    void UpdateXYOffset(int X, int Y) { FXYOffset = TPoint(X, Y); }
    // The background beyond the last column and row, and the background picture into a client rectangle.
    void PaintEmptyArea();
    void PaintBackgroundFixed(const TRect& R);
    void PaintBackgroundTiled(const TRect& R);
    // The dotted move lines of column and row moving; drawing one twice removes it.
    void DrawColMoveLine(int X);
    void DrawRowMoveLine(int Y);
    // May give the four borders of a cell their own pens.
    TGridBorderPropEvent OnGetCellBorderProp;
    // The cell's graphic (null when none) with its size, whether the cell text shows, and its placement.
    TCellGraphic* GetCellGraphicLayout(int ACol, int ARow, int& Width, int& Height, bool& ShowText,
                                       TCellHAlign& HAlign, TCellVAlign& VAlign);
    // Drawn in the current row's fixed cell.
    TBitmap* RowIndicator() const { return FRowIndicator.get(); }
    void SetRowIndicator(const TBitmap* value);
    TShowModified* ShowModified() const { return FShowModified.get(); }
    TBalloonSettings* Balloon() const { return FBalloon.get(); }
    void SetBalloon(const TBalloonSettings* value) { FBalloon->Assign(value); }
    TBackGround* BackGround() const { return FBackGround.get(); }
    TGridProgressAppearance* ProgressAppearance() const { return FProgressAppearance.get(); }
    TDragScrollOptions* DragScrollOptions() const { return FDragScrollOptions.get(); }
    // Drawn over the background before (Bkg) and over the content after the grid's own painting.
    std::function<void(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TGridDrawState AState, TRect ARect,
                       bool Printing)>
        OnCustomCellBkgDraw, OnCustomCellDraw;
    // May change a cell's measured size (width, height); Printing when the print engine measures in 0.1 mm.
    TCustomCellSizeEvent OnCustomCellSize;
    TGridLook Look() const { return FLook; }
    // The look's display name and identifier; glCustom leaves Text as it is.
    static void LookToText(TGridLook Value, std::string& Text);
    static void LookToIdentText(TGridLook Value, std::string& Text);
    void SetLook(TGridLook value);
    // A whole colour style: selection, header, active cell, lines and search footer colours, and the look that
    // goes with it. The looks Vista, Windows 7 and Office 2007 bring theirs through here.
    virtual void SetStyle(TVexGridStyle AStyle);
    // The fixed cells' gradient, the active cell's and the search footer's colours of a scheme; no repaint.
    void SetTheme(TXPColorScheme Scheme);
    // The component style the drop-down editors are given when they are made.
    TQexStyle GetComponentStyle() const { return FStyle; }
    // Gives a component style to the drop-down editors made so far.
    void SetDropDownEditorsStyle(TQexStyle AStyle);
    // The style of the same name for the grid and its drop-down editors; any style but tsCustom ends a metro
    // scroll type.
    void SetComponentStyle(TQexStyle AStyle) override;
    // Takes the style of the installed office suite's colour theme when the theme changed since the last look.
    // On Linux no office suite is found: the theme reads as the classic one.
    void AdaptToOfficeTheme();
    // Switching it on adapts at once; the grid adapts again when the desktop's theme changes.
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    // Whether the platform's themed common controls are in use: never here, so the themed looks fall back.
    bool IsThemed() const { return FIsComCtl6; }
    void SetAutoThemeAdapt(bool value);
    // Colour of the arrows that mark where a moved column or row goes.
    TColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(TColor value);
    // Whether HoverFixedCells lights the fixed cell (ACol, ARow).
    bool IsHoverFixedCell(int ACol, int ARow) const;
    // Ends a fixed cell's sizing look and its hover light.
    void ResetFixedCellHighlight();
    // The canvas of the floating footer's panel.
    TCanvas* GetFooterCanvas();
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    // Text inset from the cell's left and top (and right, unless XYOffsetTopLeftOnly).
    TPoint XYOffset() const { return FXYOffset; }
    void SetXYOffset(TPoint value);
    bool XYOffsetTopLeftOnly() const { return FXYOffsetTopLeftOnly; }
    void SetXYOffsetTopLeftOnly(bool value);
    bool HideFocusRect() const { return FHideFocusRect; }
    void SetHideFocusRect(bool value);
    bool EnableHTML() const { return FEnableHTML; }
    void SetEnableHTML(bool value);
    TAlignment DefaultAlignment() const { return FDefaultAlignment; }
    void SetDefaultAlignment(TAlignment value);
    bool AutoNumAlign() const { return FAutoNumAlign; }
    void SetAutoNumAlign(bool value);
    // The fixed cells' gradient (and its hover and pressed colours), also written by the control look.
    TColor QexGradient(TFixedGradient part) const { return FQexGradient[static_cast<int>(part)]; }
    TColor QexGradientFrom() const { return QexGradient(TFixedGradient::From); }
    void SetQexGradientFrom(TColor value) { SetFixedGradientColor(TFixedGradient::From, ColorToRGB(value)); }
    TColor QexGradientTo() const { return QexGradient(TFixedGradient::To); }
    void SetQexGradientTo(TColor value) { SetFixedGradientColor(TFixedGradient::To, ColorToRGB(value)); }
    TColor QexGradientMirrorFrom() const { return QexGradient(TFixedGradient::MirrorFrom); }
    void SetQexGradientMirrorFrom(TColor value)
    {
        SetFixedGradientColor(TFixedGradient::MirrorFrom, ColorToRGB(value));
    }
    TColor QexGradientMirrorTo() const { return QexGradient(TFixedGradient::MirrorTo); }
    void SetQexGradientMirrorTo(TColor value) { SetFixedGradientColor(TFixedGradient::MirrorTo, ColorToRGB(value)); }
    // The flat tones look: buttons in cells take these colours while the grid is Flat and the background tone
    // has a brush colour.
    const TColorTones& Tones() const { return FTones; }
    void SetTones(const TColorTones& value);
    // The flat tones look for the whole grid: colours, fonts, lines, cell controls and editors from the tones.
    // grid/view/ZozIvorovOdor_Styles.cpp
    void SetColorTones(const TColorTones& ATones) override;
    bool ShowSelection() const { return FShowSel; }
    void SetShowSelection(bool value);
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor value);
    TColor SelectionTextColor() const { return FSelectionTextColor; }
    void SetSelectionTextColor(TColor value);

    // ---- Focus border: a glowing window around the edited cell            grid/view/ZozIvorovOdor_Frame.cpp
    // R in client coordinates; the window frames it 4 pixels wide (5 at the right and bottom).
    void ShowFocusBorder(TRect R);
    // Moves the focus border onto the current cell again (the window hook calls it when a window moves).
    void UpdateFocusBorderPos();
    void HideFocusBorder();
    TGridFocusWindow* FocusBorderWindow() const { return FFocusWindow; }
    void ApplyLayeredAlphaMask(TWinControl* Window, TGridAlphaMask* Mask);

    // ---- Window and grid timer                                         grid/view/ZozIvorovOdor_Window.cpp
    // The normal cell under the mouse becomes current at each tick of the grid timer.
    bool Hovering() const { return FHovering; }
    void SetHovering(bool value) { FHovering = value; }
    // Mark-up <BLINK> text changes with each tick.
    bool EnableBlink() const { return FEnableBlink; }
    void SetEnableBlink(bool value) { FEnableBlink = value; }
    bool GridBlink() const { return FGridBlink; }
    int TimerTicks() const { return FTimerTicks; }
    TEditCellDoneEvent OnEditCellDone;
    TNotifyEvent OnPainted;
    // Numbers shown through a format: IsFloat starts true and FloatFormat as the grid's.
    std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat, std::string& FloatFormat)> OnGetFloatFormat;

    // ---- Mouse                                                         grid/view/ZozIvorovOdor_Mouse.cpp
    TCanClickCellEvent OnCanClickCell;
    TClickCellEvent OnClickCell;
    TClickCellEvent OnRightClickCell;
    TCanSortEvent OnCanSort;
    TColumnSizeEvent OnColumnSize;
    TRowSizeEvent OnRowSize;
    // A click on a node glyph: a Before event may refuse the change; display row, then real row.
    TNodeAllowEvent OnBeforeExpandNode;
    TNodeClickEvent OnExpandNode;
    TNodeAllowEvent OnBeforeContractNode;
    TNodeClickEvent OnContractNode;
    // A release on a cell with a check box (its state) or a radio group (its item); real column.
    TCheckBoxClickEvent OnCheckBoxMouseUp;
    TRadioClickEvent OnRadioMouseUp;
    // A drag of the selection resizer ends: before and after the cells it started from are pasted into it.
    TSelectionResizeEvent OnSelectionResize;
    TSelectionResizeEvent OnSelectionResized;
    // The fixed drop-down button was pressed: the handler may give another menu, or none, and keep the header lit.
    TFixedDropDownEvent OnFixedDropDownClick;
    // The menu of the fixed drop-down button; not the grid's, and forgotten when it goes.
    TPopupMenu* FixedDropDownMenu() const { return FFixedDropDownMenu; }
    void SetFixedDropDownMenu(TPopupMenu* value);
    // Milliseconds the last sort by a header click took.
    unsigned SortTime() const { return FSortTime; }

    // ---- Scrolling and the wheel  grid/view/ZozIvorovOdor_ScrollBars.cpp, _Scroll.cpp
    bool EnableWheel() const { return FEnableWheel; }
    void SetEnableWheel(bool value) { FEnableWheel = value; }
    // Ctrl+wheel zooms.
    bool IntelliZoom() const { return FIntelliZoom; }
    void SetIntelliZoom(bool value) { FIntelliZoom = value; }
    // The grid follows the scroll bar's thumb while it is dragged.
    bool ScrollSynch() const { return FScrollSynch; }
    void SetScrollSynch(bool value) { FScrollSynch = value; }
    int ZoomFactor() const { return FZoomFactor; }
    // Every column width and row height grows by x pixels; the sum of all zoom steps stays within -10..10.
    void Zoom(int x);
    // After each wheel step, with the rows the current row moved.
    virtual void MouseWheelNotification(int Delta, bool& Handled) {}
    // Thin Metro controls along the right and bottom edges replace the window's bars; ssFlat and ssEncarta draw
    // the window's bars flat, in ScrollColor and ScrollWidth.
    TScrollType ScrollType() const { return FScrollType; }
    void SetScrollType(TScrollType value);
    TColor ScrollColor() const { return FScrollColor; }
    void SetScrollColor(TColor value)
    {
        FScrollColor = value;
        UpdateFlatScrollBars();
    }
    int ScrollWidth() const { return FScrollWidth; }
    void SetScrollWidth(int value)
    {
        FScrollWidth = value;
        UpdateFlatScrollBars();
    }
    // Thumbs sized by the visible share of the grid in pixels; thumb positions still run 0..127.
    bool ScrollProportional() const { return FScrollProportional; }
    void SetScrollProportional(bool value);
    void UpdateVScrollBar();
    void UpdateHScrollBar();
    // The flat scroll bars of ssFlat and ssEncarta: the window's bars drawn flat (or with Encarta's arrows), in
    // ScrollColor and ScrollWidth. Index is a WSB_PROP_* of platform/ui/FlatScrollBars.h; without the flat bars
    // initialised the calls do nothing.
    void InitFlatScrollBars();
    void DoneFlatScrollBars();
    bool IsFlatScrollBars() const { return FIsFlat; }
    void FlatSetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw);
    void SetFlatScrollProp(int Index, int Value, bool Redraw = true);
    void FlatShowScrollBar(int Bar, bool Show);
    void SyncFlatVScroll();
    void SyncFlatHScroll();
    void UpdateFlatScrollBars();
    // Middle-button panning runs from the press to the next button or key press.
    bool Panning() const { return FPanning; }
    // Scrolls while something dragged over the grid rests in the bands DragScrollOptions gives along its edges;
    // the grid's drop target passes its drag positions (client coordinates) here.
    void DragScrollOver(int X, int Y, TGridDragState State);
    // The position hint while a thumb is dragged: Index is the row (column) the thumb stands for.
    std::function<void(TObject* Sender, int Index, std::string& Hint)> OnScrollHint;
    TDragScrollEvent OnDragScroll;

    // ---- Size                                                          grid/view/ZozIvorovOdor_Size.cpp
    // Gives column ACol (-1: the last) the width the other columns leave, with ColumnSize.Stretch on. Raises
    // Exception "Stretch column index out of range" for a column outside the grid.
    void StretchColumn(int ACol) override;
    void StretchRightColumn();
    void InitOrigColSizes();
    bool SizeWithForm() const { return FSizeWithForm; }
    void SetSizeWithForm(bool value) { FSizeWithForm = value; }
    TScrollBarAlways ScrollBarAlways() const { return FScrollBarAlways; }
    void SetScrollBarAlways(TScrollBarAlways value)
    {
        FScrollBarAlways = value;
        UpdateScrollBarsAlways(true);
    }
    // After the user sized a column, and after automatic sizing.
    virtual void UpdateColumnSize(int ACol, int& AWidth);
    virtual void UpdateAutoColumnSize(int ACol, int& AWidth);
    // The owner form's resize: follows the form with SizeWithForm, runs the handlers that were there before
    // this grid (Previous), then fits the stretched column.
    void OwnerFormResize(TObject* Sender, const std::function<void()>& Previous);
    std::function<void(TObject* Sender, int ACol)> OnEndColumnSize;
    std::function<void(TObject* Sender, int ARow)> OnEndRowSize;
    std::function<void(TObject* Sender, int ACol, int& AWidth)> OnUpdateColumnSize;
    TNotifyEvent OnGridResize;
    // Scales like the platform grid, and the fixed and active-cell fonts with it.
    void ChangeScale(int M, int D) override;

    // ---- Row and notification hooks                                   grid/view/ZozIvorovOdor_RowHooks.cpp
    // Insert and Delete keys: a row before ARow, or ARow taken away (the only normal row is cleared instead).
    virtual void AutoInsertRow(int ARow);
    virtual void AutoDeleteRow(int ARow);
    virtual void SelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
    virtual void GetCalculatedCell(int ACol, int ARow, std::string& Value);
    TSelectionChanged OnSelectionChanged;
    std::function<void(TObject* Sender, int ARow)> OnAutoDeleteRow;

    // ---- Cell advance and column widths  grid/view/ZozIvorovOdor_Keys.cpp, _Columns.cpp
    // Enter: to the next cell in the Navigation's direction; read-only cells are skipped for one pass at most.
    void MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool KeepOrigin,
                            bool ShowEditor);
    // Tab and Shift+Tab: to the next cell the user may edit (any unfixed cell without goEditing), wrapping at the
    // end; stays when there is none.
    bool TabToNextCell(bool Backward);
    // The columns Tab and Enter walk: from the first normal column (past the node buttons of column 0) to the
    // last column before the shown fixed right columns.
    int FirstNormalCol();
    int VisibleFixedRightCols() const;
    // Whether Tab may stop on a cell, and the first and last such column of a row (-1 when none).
    bool IsTabCell(int ACol, int ARow);
    int FirstTabCol(int ARow);
    int LastTabCol(int ARow);
    // Hooks the text edit calls with its key-down and its WM_KEYDOWN, and with the caret after a key went up
    // (index -1 when the edit lost the focus) and whether its text starts a formula.
    virtual void InplaceEditKeyDown(uint16_t& Key, TShiftState Shift) {}
    virtual void InplaceEditWMKeyDown(TMessage& Message) {}
    virtual void EditCaretNotification(const std::string& Text, TPoint Caret, int Index) {}
    virtual void EditFormulaMode(bool Formula) {}
    virtual void MoveToFirstRow() { SetRow(FixedRows()); }
    // SelectCell for the current cell: validates a pending edit.
    void Select() { SelectCell(Col(), Row()); }
    // A left click 2 pixels inside the cell's top-left corner, through the platform's own mouse handling.
    void ClickCell(int ACol, int ARow);
    // Enter down the last column with AdvanceInsert added a column; the event has the new column.
    TAutoInsertColEvent OnAutoInsertCol;
    // The last row a key may reach: above the fixed footer rows and the totals row a fixed-last-row floating footer
    // shows in its panel. The preview footers show no row: their grid's last row is an ordinary row.
    int LastKeyRow() const override;
    // With SkipDisabledRows a jump that lands on a disabled row goes on to the nearest enabled one in its direction,
    // or back the other way when none is left there; -1 when no row a key reaches is enabled.
    int KeyLandingRow(int ARow, int Step) override;
    // The current row is the last row a key may reach.
    bool IsLastNormalRow() const;
    // Appends a row for Down on the last row, when OnCanAddRow allows it.
    void AutoAppendRow();
    // Opens the editor of the first form control of the cell's mark-up (AfterID "") or of the next one after
    // AfterID that takes typing; the grid takes the focus when there is none.
    void FocusNextFormControl(int ACol, int ARow, const std::string& AfterID);
    // The incremental search text typed so far; the fourth grid timer tick after the last character clears it.
    const std::string& IncrSearchText() const { return SearchInc; }
    // Rows and columns follow the text while the user types into a cell.
    TSizeWhileTyping* SizeWhileTyping() const { return FSizeWhileTyping.get(); }
    // Dragging a column (row) by its header: Move may refuse the drag, Moving the drop at the mouse.
    TColumnSizeEvent OnColumnMove;
    TColumnSizeEvent OnColumnMoving;
    TRowSizeEvent OnRowMove;
    TRowSizeEvent OnRowMoving;

    // The width of real column ACol; while it is hidden, the width it gets back when shown.
    int AllColWidths(int ACol) const;
    void SetAllColWidths(int ACol, int AWidth);
    // Display column ACol as wide as its widest text (rows by ColumnSize.Rows), then Padding more, within
    // MinColWidth and MaxColWidth; with SizeGrowOnly it never narrows.
    void AutoSizeCol(int ACol, int Padding = 0);
    // Display column ACol as wide as its widest text and graphic; with GrowOnly it never narrows.
    void SizeColumnToContent(int ACol, bool GrowOnly);
    // Whether the grid edits at all (goEditing, RangeSelectAndEdit) and the cell accepts an edit: its base cell
    // neither fixed nor refused by CanModifyCell.
    bool IsEditable(int ACol, int ARow);
    // Whether the client point lies on the check box drawn in the cell (real column, display row).
    bool IsInCheckBox(int ACol, int ARow, int X, int Y);
    bool CellAcceptsEdit(int ACol, int ARow);

    // ---- In-place editing                          grid/view/ZozIvorovOdor_Edit.cpp, _Validate.cpp
    int MaxEditLength() const { return FMaxEditLength; }
    // Also the length limit of an editor that exists already.
    void SetMaxEditLength(int value);
    int MaxComboLength() const { return FMaxComboLength; }
    void SetMaxComboLength(int value) { FMaxComboLength = value; }
    bool EditWithTags() const { return FEditWithTags; }
    void SetEditWithTags(bool value) { FEditWithTags = value; }
    bool AlwaysValidate() const { return FAlwaysValidate; }
    void SetAlwaysValidate(bool value) { FAlwaysValidate = value; }
    const std::string& ValidChars() const { return FValidChars; }
    void SetValidChars(const std::string& value) { FValidChars = value; }
    // The characters below 256 an edValidChars cell takes while ValidChars is empty.
    const std::bitset<256>& ValidCharSet() const { return FValidCharSet; }
    void SetValidCharSet(const std::bitset<256>& value) { FValidCharSet = value; }
    bool Lookup() const { return FLookup; }
    void SetLookup(bool value) { FLookup = value; }
    bool LookupCaseSensitive() const { return FLookupCaseSensitive; }
    void SetLookupCaseSensitive(bool value) { FLookupCaseSensitive = value; }
    bool LookupHistory() const { return FLookupHistory; }
    void SetLookupHistory(bool value) { FLookupHistory = value; }
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char value) { FPasswordChar = value; }
    // The editor kind of the edit in progress, and whether a special editor (not the text edit) shows.
    TEditorType EditControl() const { return FEditControl; }
    bool EditActive() const { return FEditActive; }
    bool EditMode() const { return FEditMode; }
    // The cell's text when editing began.
    const std::string& OriginalCellValue() const { return FCellCache; }
    // Where the edit of the current cell stands, read from the editing flags.
    TEditPhase EditPhase() const;
    // Whether the current cell may be edited is asked again (its editor events, ReadOnly, the mouse options).
    void UpdateEditMode();
    // An editor's popup gives the focus back to the grid itself: the grid takes that focus as it comes, once.
    bool InvokedFocusChange() const { return FInvokedFocusChange; }
    void SetInvokedFocusChange(bool value) { FInvokedFocusChange = value; }
    TGridCombo* Combobox() const { return EditCombo; }
    // The same combo: its texts are Unicode like every text of the grid.
    TGridCombo* UniCombo() const { return EditCombo; }
    // The other special editors: the spin edit comes on first use, the others with the grid.
    TGridSpin* SpinEdit();
    TGridEditBtn* BtnEdit() const { return EditBtn; }
    TGridUnitEditBtn* BtnUnitEdit() const { return UnitEditBtn; }
    TGridButton* Btn() const { return GridButton; }
    // The drop-down editor of a drop-down kind, made on first use; null for a kind without one.
    TWinControl* DropDownEditor(TEditorType kind);
    // The date pickers, made on first use: edDateEdit, edDateEditUpDown and edTimeEdit share the first,
    // edDateTimeEdit has the second.
    TGridDatePicker* DateTimePicker();
    TGridDateTimePicker* DateAndTimePicker();
    // The application's editor of edCustom cells; the grid does not own it and forgets it when it goes.
    TEditLink* EditLink() const { return FEditLink; }
    void SetEditLink(TEditLink* value);
    // Reads a cell's text into the date picker's value; ADate comes in as the current date and time.
    TCustomStrToDateEvent OnCustomStrToDate;

    // ---- Rich-text cells                                               grid/view/ZozIvorovOdor_RichEdit.cpp
    // The in-place editor of edRichEdit cells, made on first use.
    TVexRichEdit* InplaceRichEdit();
    // A cell's rich text into a rich edit (a plain text as its text; an empty cell empties it), and the rich
    // edit's document back as 7-bit RTF.
    void CellToRich(int Col, int Row, TRichEdit* Richeditor);
    std::string RichToString(TRichEdit* Richeditor);
    void RichToCell(int Col, int Row, TRichEdit* Richeditor);
    TNotifyEvent OnRichEditSelectionChange;

    // ---- Form-control and fixed-cell editors  grid/view/ZozIvorovOdor_Edit.cpp, _ControlEdit.cpp
    // Opens the editor of the mark-up control CtrlID (EDIT, PASSWORD, MASK or COMBO) in the cell whose mark-up is
    // Text, over CtrlRect (client coordinates); CtrlVal is its VALUE. Other types open nothing.
    void StartControlEdit(const std::string& Text, const std::string& CtrlType, const std::string& CtrlID,
                          const std::string& CtrlVal, const TRect& CtrlRect, int ACol, int RealCol, int ARow);
    // Closes the open form-control editor and writes its value into the control's VALUE.
    void EndControlEdit();
    void ControlComboSelect(TObject* Sender);
    bool ControlEditing() const { return FCtrlEditing; }
    // Opens the fixed-cell editor (edit or combo by MouseActions) on a fixed cell (display column ACol).
    void StartFixedCellEdit(int ACol, int ARow);
    // The fixed-cell editors' change handler.
    void FixedEditChange(TObject* Sender);
    virtual void FixedEdit(int ACol, int ARow, TStrings* Values, TGridFixedCellEditor& AEditor);
    TGridTransEdit* FixedCellEdit() const { return EditTrans; }
    TGridTransCombo* FixedCellCombo() const { return ComboTrans; }
    TControlEdit* ControlEdit() const { return FControlEdit; }
    TControlCombo* ControlCombo() const { return FComboControl; }
    TCellComboControlEvent OnControlComboList;
    TCellComboControlSelectEvent OnControlComboSelect;
    TCellControlEvent OnControlEditDone;
    // A press on a form control that may be edited, with the control's VALUE before the press.
    TCellControlEvent OnControlClick;
    TFixedEditEvent OnFixedEdit;
    // A colour or picture picked for a cell, before it is written: the handler may change it.
    TColorSelectedEvent OnColorSelected;
    TImageSelectedEvent OnImageSelected;
    TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
    TDropDownButtonClickEvent OnDropDownFooterButtonClick;
    // A cell's button asks for the cell's new text.
    virtual void EllipsClick(int ACol, int ARow, std::string& Value);
    TEllipsClickEvent OnEllipsClick;
    TSpinClickEvent OnSpinClick;
    TFloatSpinClickEvent OnFloatSpinClick;
    TDateTimeSpinClickEvent OnDateSpinClick;
    TDateTimeSpinClickEvent OnTimeSpinClick;
    // Starts editing the current cell from code; nothing for a cell with a check box or button.
    void ShowInplaceEdit();
    // Sends the grid F2, as the user would.
    void ShowCellEdit();
    // Ends any editing, writes the value back and validates it.
    void HideInplaceEdit();
    void HideCellEdit() { HideEditControl(Col(), Row()); }
    // The write-back of the special editor shown for display column ACol.
    void HideEditControl(int ACol, int ARow);
    // An editor left with Key: ends the edit and lets the grid move for Tab, arrows and Return.
    void DoneInplaceEdit(uint16_t Key, TShiftState Shift);
    void EditingDone(int ACol, int ARow);
    // The one path by which every editor writes a cell (ACol real).
    virtual void SetCellFromEditor(int ACol, int ARow, const std::string& Value);
    virtual void RestoreOriginalCellValue();
    virtual void GetEditorProp(int ACol, int ARow, TEditLink* AEditLink);
    // Whether Tab belongs to the editors (goTabs, or a validation handler that must see the value).
    bool EditorWantsTab() const;

    // The combo editor's list.
    void ClearComboString();
    void AddComboString(const std::string& s);
    void AddComboStringObject(const std::string& s, TObject* AObject);
    bool RemoveComboString(const std::string& s);
    bool SetComboSelectionString(const std::string& s);
    void SetComboSelection(int idx) { FComboIdx = idx; }
    int GetComboCount() const;
    void SetComboIndex(int ACol, int ARow, int Value);
    int GetComboIndex(int ACol, int ARow);

    // ---- Mouse move, hover, cursor and hints                            grid/view/ZozIvorovOdor_Hover.cpp
    // The selection a press in the fixed cells starts, as the last move worked it out.
    TMouseSelectMode MouseSelectMode() const { return FMouseSelectMode; }
    TPoint HoverFixedCell() const { return TPoint(FHoverFixedX, FHoverFixedY); }
    int HoverRowIndex() const { return FHoverRowIdx; }
    // The cell (display column) whose cell button or expand button is under the mouse; (-1, -1) none.
    TPoint HoverButton() const { return FHoverButton; }
    // The cell under the mouse for the list-view look's headers.
    TPoint HotFixedCell() const { return FHotFixedCell; }
    // The anchor of cell mark-up under the mouse; "" over none.
    const std::string& HoverAnchor() const { return FAnchor; }
    // Fills the hint of the cell under HintInfo.CursorPos.
    void ShowCellHint(std::string& HintStr, THintInfo& HintInfo);
    // A picture of the cells of ARect (corners in either order) as the grid shows them, in a borderless,
    // semi-transparent form that stays on top and never takes the focus. The caller owns the form.
    TForm* SelectionToForm(const TGridRect& ARect);
    // A click on an anchor: AutoHandle false keeps the grid from opening it. The grid opens only http, https
    // and mailto addresses; "CELL://" anchors stay inside the program.
    TAnchorClickEvent OnAnchorClick;
    TAnchorEvent OnAnchorEnter;
    TAnchorEvent OnAnchorExit;
    TAnchorHintEvent OnAnchorHint;
    TColumnSizingEvent OnColumnSizing;
    TRowSizingEvent OnRowSizing;

    // ---- Event hooks and style colours                                 grid/view/ZozIvorovOdor_EventHooks.cpp
    // Each fires its event; a descendant may take their place.
    virtual void ClickSort(int ACol);
    // Ctrl+A is about to select R.
    virtual void BeforeSelectAllKey(TGridRect& R) {}
    virtual void PrintGetPageNum(int PageNum, int PageColNum, std::string& PageNumString);
    bool IsDesignTime(bool& answer) const;
    void DisableCellEditing() { SetOptions(Options() & ~goEditing); }
    virtual void ScrollCell(int ScrollPosition, int ScrollMin, int ScrollMax);
    virtual bool CanShowFixedDropDown(int ACol);
    virtual void StartBlockFocus();
    virtual void EndBlockFocus();
    bool CellSelectorMode() const { return FCellSelectorMode; }
    void SetCellSelectorMode(bool value) { FCellSelectorMode = value; }
    // Takes the colours of the application's style; this platform has none, so the grid keeps its own.
    void InitAppStyle();
    bool UseAppStyles() const { return FUseAppStyles; }
    bool HasCustomBorders() override { return static_cast<bool>(OnGetCellBorder); }
    bool StylesActive() override { return FUseAppStyles; }
    TClickSortEvent OnClickSort;
    std::function<void(TObject* Sender, int PageNum, int PageColNum, std::string& PageNumString)> OnPrintGetPageNum;
    TScrollCellEvent OnScrollCell;
    TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
    TNotifyEvent OnStartBlockFocus;
    TNotifyEvent OnEndBlockFocus;

    // ---- Validation and the current-cell change                         grid/view/ZozIvorovOdor_Validate.cpp
    // Checks the value of the pending edit; false keeps the user in the cell with the editor reopened.
    virtual bool ValidateCell(const std::string& NewValue);
    // The same for a cell holding encoded wide text: the footer is worked out before the event, and there is no
    // checker, undo entry or balloon.
    virtual bool ValidateCellWide(const std::string& NewValue);
    virtual void UpdateColumnFooter(int ACol) { CalcFooter(ACol); }
    // Corrects and marks edited values when its AutoCorrect and AutoMarkError ask for it; not owned.
    TZozIvorovOdorCheck* CellChecker() const { return FCellChecker; }
    void SetCellChecker(TZozIvorovOdorCheck* value);
    TCellValidateWideEvent OnCellValidateWide;
    // The text of the invalid-entry tip on show; "" when none.
    std::string InvalidEntryShown() const;
    virtual void SaveOldCellValue(int ACol, int ARow);
    virtual void CellChanging(int ACol, int ARow, bool& Allow);
    bool GridModified() const { return FGridModified; }
    void SetGridModified(bool value) { FGridModified = value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // ---- Clipboard, the grid's side                                     ZozIvorovOdor_Clipboard.cpp
    virtual void ImportNotification(TGridImportState AState, int ARow) {}
    // The rectangle's cells as text, with the cells of unselected rows and columns left out when Disjunct.
    std::string GetRectAsText(const TGridRect& Rect, bool Disjunct);
    void CopyRectToClipboard(const TRect& Rect, bool Disjunct);
    void CopyGridCellsToClipboard(const TRect& Rect);
    void CopyCellRTFToClipboard(int ACol, int ARow);
    // The number of cells pasted at (ACol, ARow) from the clipboard; Rows and Cols as the text paste reports them.
    // Chosen: the shown columns the block's columns go to, left to right, when the user chose columns (ACol is the
    // first of them); empty: side by side from ACol.
    int PasteClipboardAt(int ACol, int ARow, int& Rows, int& Cols, const std::vector<int>& Chosen = {});
    // Text split at CR (LF after it skipped) into rows and at TAB into cells; the field positions visited.
    int PasteTextAt(int ACol, int ARow, int& Rows, int& Cols, const std::string& Text,
                    const std::vector<int>& Chosen = {});
    // PasteSelectionFromClipboard without its footer update.
    void PasteIntoSelection();
    // One pasted value into a display column's cell: a check box is ticked when it equals CheckTrue.
    virtual void PasteToCell(int ACol, int ARow, const std::string& Value);
    virtual void PasteStart() {}
    virtual void PasteDone() {}
    // Marks the pasted rows modified when ShowModified is on. TopLeft is (-1, -1) for cells of another grid.
    virtual void CellsPasted(TPoint TopLeft, const TRect& Rect, TClipOperation Op);
    virtual bool AllowFMTClipboard();
    // A cell clicked in cell-selector mode.
    virtual void CellSelectorSelect(int ACol, int ARow) {}
    // A press on the top-left fixed cell is about to select R.
    virtual void BeforeSelectAllClick(TGridRect& R) {}
    // A cell scroll bar with automatic range pages by the row height over the height of the cell's text.
    void CellContentChanged(int ACol, int ARow) override;
    virtual void DoCalcFooter(int ACol);
    // Writes the footer row's results: the last row's cells with a calculation kind in their properties.
    void CalcFooterColumns(int ACol);
    // The floating footer shows the fixed last row with its calculation switched on.
    bool FooterCalculated() const;
    // The border under the mouse asks OnColumnSize (OnRowSize) once while the mouse stays on it; a refused
    // border cannot be sized and a double click does not size it either.
    void CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) override;
    // A new cell's properties start from its look as painted, without a brush where the fixed look, bands, a
    // gradient background or the selection colour it.
    void GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor,
                         TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                         TCellGradientDirection& GD) override;

    // Rows from the new count on are scratch rows, read as stored.
    void SizeChanged(int OldColCount, int OldRowCount) override;
    void LastRowChanged() override;

    // ---- Window border and focus border                                 grid/view/ZozIvorovOdor_Frame.cpp
    void WMNCPaint(TMessage& m);
    void PaintNCBorder();

    // ---- Painting                                                       grid/view/ZozIvorovOdor_Paint.cpp
    void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;

    // ---- Window, scrolling, size and mouse messages     grid/view/ZozIvorovOdor_Window.cpp, _Scroll.cpp, _Size.cpp
    // The handlers named after their messages hide the platform grid's, to which they pass on.
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void Paint() override;
    void WMTimer(TMessage& m);
    void WMSize(TMessage& m);
    void WMHScroll(TMessage& m);
    void WMVScroll(TMessage& m);
    void WMLButtonDown(TMessage& m);
    void WMLButtonUp(TMessage& m);
    void WMLButtonDblClk(TMessage& m);
    void WMRButtonDown(TMessage& m);
    void WMRButtonUp(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMCursorChanged(TMessage& m);
    void WMSetCursor(TMessage& m);
    void WMPaint(TMessage& m);
    void TopLeftChanged() override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    // The rows wholly shown above the bars under the cells, from the top row (at least one); the rows on view
    // without bars.
    int PageRowCount() override;

    // ---- Editing, keys and mouse                                        grid/view/ZozIvorovOdor_Edit.cpp
    // The editors, the footer panel and the editor link reach the grid's editing state only through the protocol.
    friend struct TGridEditorProtocol;
    // The opening and write-back of each special editor kind, one row per kind (grid/view/EditorKinds.h).
    struct TEditorKinds;
    bool CanEditShow() override;
    TInplaceEdit* CreateEditor() override;
    // Switches goEditing on or off for the cell about to become current; false keeps the current cell (an edit
    // written back on the way was refused).
    bool SwitchEditingFor(int ACol, int ARow);
    // A special editor stays over its cell when columns or rows change size.
    void PlaceOpenEditor();
    // The text edit's change goes into the cell at once.
    void WriteThroughEdit(TWinControl* sender);
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    int GetEditLimit() override { return FMaxEditLength; }
    bool SelectCell(int ACol, int ARow) override;
    void DoEnter() override;
    void DoExit() override;
    // Places and fills the special editor of the kind in FEditControl over (display column ACol, ARow).
    void ShowEditControl(int ACol, int ARow);
    TVexInplaceEdit* VexInplaceEdit() const;
    // The editors made with the grid (the combo); the others come on first use.
    void CreateInplaceEditors();
    // Posted to the grid after a special editor opened: the editor takes the focus once the input that opened it
    // is handled.
    static uint32_t FocusEditorMessage();
    void FocusSpecialEditor();
    // Focuses a special editor and replays the character that started the edit into it.
    void FocusEditor(TWinControl* editor);
    // With AlwaysEdit the editor opens again when the grid gets the focus back.
    void WMSetFocus(TMessage& m);
    // Ignored while a write-back hides an editor; otherwise a pressed cell is released.
    void WMKillFocus(TMessage& m);
    void Click() override;
    // The memo drop-down writes each change through to the current cell.
    void MemoDropDownChange();
    // Whether the edit state flags form one of the combinations the editing code makes.
    bool EditStateConsistent() const;
    // The only writers of FEditMode, FEditing, FSpecialEditor and FEditActive, one per transition of an edit; each
    // ends on a consistent state.
    void EditorOpens();          // an editor of the chosen kind is open
    void EditPends();            // the edit's value waits for its validation at the cell change
    void EditSettles();          // it waits no more: taken to validation, or dropped
    void EditEnds();             // no editor is open any more
    void SpecialEditorOpens();   // a special editor goes over the cell: open, waiting, shown
    void EditorNotOpened();      // the kind had no editor to open: nothing open, nothing waits
    void SpecialEditorCloses();  // its write-back starts: no longer open or special
    void SpecialEditorClosed();  // its write-back and done notice are over
    // HideInplaceEdit and HideEditControl; tellDone false ends a special editor without OnEditingDone.
    void EndEdit(bool tellDone);
    void CloseEditControl(int ACol, int ARow, bool tellDone);
    // The form control of the mark-up Text in the shown cell (ACol, ARow) at (X, Y), or the one named ID when ID is
    // not empty; false when there is none. CtrlRect is in client coordinates.
    bool FormControlAt(int ACol, int ARow, const std::string& Text, int X, int Y, const std::string& ID,
                       TRect& CtrlRect, std::string& CtrlID, std::string& CtrlType, std::string& CtrlVal);
    // A left press on a cell with form controls: toggles or opens the control's editor, or selects the cell when
    // the press is beside them. False when the press is not the grid's to take here.
    bool FormControlClick(int ACol, int ARow, int X, int Y);
    // A press in the fixed area that MouseActions makes a fixed-cell edit; true when an editor opened.
    bool FixedCellEditClick(TMouseButton Button, int ACol, int ARow, int X, int Y);
    // The notifications of the editors, which are the grid's child windows.
    void WMCommand(TMessage& m);
    void KeyPress(char32_t& Key) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMMouseLeave(TMessage& m);
    void CMHintShow(TMessage& m);
    // The platform's press on a cell (check boxes and buttons in cells are pressed before it, by the message).
    void MouseDownCell(TMouseButton Button, TShiftState Shift, int X, int Y);
    bool InFixedArea(int ACol, int ARow) const;
    // The grid sets the cursor itself (selection modes, links) and puts its own back afterwards.
    void TakeCursor(TCursor cursor);
    // A cursor change of the grid's own, which leaves the mouse selection mode as it is.
    void SetOwnCursor(TCursor cursor);
    // The sizing hint at the top left of a cell (display column).
    void ShowSizingHint(const std::string& text, TPoint Cell);
    std::string AnchorAt(int ACol, int ARow, int X, int Y);
    // The link a click at (X, Y) of the cell follows: a mark-up anchor, or a cell text shown as a web address.
    std::string LinkAt(int ACol, int ARow, int X, int Y);
    void WMKeyDown(TMessage& m);
    // The keys the grid handles itself rather than the form: arrows, Tab with goTabs, and typed characters.
    void WMGetDlgCode(TMessage& m);
    // Insert and Delete with the navigation's permission: a row in before (or after) the current one, or the
    // current row taken away, with the filter off meanwhile.
    void InsertRowByKey();
    void DeleteRowByKey();
    void WMChar(TMessage& m);
    virtual void CheckBoxClick(int ACol, int ARow, bool State);
    // What follows a box the user toggled, by key or mouse: the row is marked modified and CheckBoxClick reports
    // the new state; `beforeEvent` runs just before it (the mouse makes the cell current there).
    void AfterUserToggle(int realCol, int row, const std::function<void()>& beforeEvent = nullptr);
    // The keys of WM_KEYDOWN beyond the standard moves; each answers whether it took the key.
    bool SkipFixedCellsKey(uint16_t Key);
    bool NodeKey(uint16_t Key, TShiftState Shift);
    bool ClipboardKey(uint16_t Key, TShiftState Shift);
    // Ctrl+Up and Ctrl+Down with CursorMoveRows: the selected row or block moves one place.
    void MoveRowsByKey(bool Down);
    // A typed character of the incremental search: the row whose sorted column starts with the text.
    void SearchIncremental(char32_t Key);
    // Column and row moving: the checks and cursor while the mouse drags, and whether a drop is allowed.
    void ColRowMoveDrag(int X, int Y);
    bool FMoveDropAllowed = true;
    // The row a row move dropped at the client y would land on.
    int MoveDropRow(int Y);
    int Movecell = -1;  // the column (row) a press in a fixed row (column) would move
    int MoveOfsX = 0, MoveOfsY = 0;  // where in that cell the press was
    int FMoveColInd = -1, FMoveRowInd = -1;
    // The picture (or header button) of the moved column or row at the mouse and the arrows at the drop place,
    // shown while a move drags and hidden when it ends.
    void ShowMoveFeedback(int X, int Y, int ACol, int ARow);
    void HideMoveFeedback();
    void PlaceMoveArrows(int ACol, int ARow);
    // A move dragged past the fixed cells or the grid's far edge scrolls one column (row) that way.
    void MoveAutoScroll(int X, int Y);
    bool FMoveFeedback = false;  // the move's picture or button shows; block focus is on
    bool FColMoveFlg = false;  // a column or row was moved during the gesture: the release is no click
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void RowMoved(int FromIndex, int ToIndex) override;

    // ---- Editing state                                                   grid/view/ZozIvorovOdor_Edit.cpp
    TGridCombo* EditCombo = nullptr;  // a component of the grid, as are the editors below
    TGridCheckBox* EditCheck = nullptr;
    TGridEditBtn* EditBtn = nullptr;
    TGridUnitEditBtn* UnitEditBtn = nullptr;
    TGridButton* GridButton = nullptr;
    TGridSpin* FEditSpin = nullptr;
    std::array<TWinControl*, 9> FDropDownEditors{};  // by kind from edTrackbarDropDown on; components
    TGridDatePicker* FEditDate = nullptr;
    TGridDateTimePicker* FEditDateTime = nullptr;
    TEditLink* FEditLink = nullptr;
    TDateTime FOriginalDateTime = 0;  // the date-and-time editor's value when editing began
    // The fixed-cell and form-control editors, made on first use; components of the grid.
    TGridTransEdit* EditTrans = nullptr;
    TGridTransCombo* ComboTrans = nullptr;
    TControlEdit* FControlEdit = nullptr;
    TControlCombo* FComboControl = nullptr;
    TVexRichEdit* FInplaceRichEdit = nullptr;  // a component of the grid
    bool FCtrlEditing = false;
    TPoint FCtrlXY;  // real column and row of the cell whose mark-up control is edited
    std::string FCtrlID, FCtrlType;
    int FFixedColEdit = -1, FFixedRowEdit = -1;
    // The special editor showing; null for the text edit and the kinds that place no control.
    TWinControl* EditCtrl = nullptr;
    TEditorType FEditControl = edNormal;
    // FEditMode, FEditing, FSpecialEditor and FEditActive change only through the edit's transitions (EditorOpens
    // and the others beside EditStateConsistent).
    bool FEditMode = false;        // an editor, default or special, is active
    bool FEditing = false;         // an edit waits for validation
    bool FValidating = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;      // a special editor shows
    bool FEntered = false;
    bool FShowEditProcess = false;
    bool FNoEditChange = false;    // the program itself sets the editor's text: no OnEditChange
    bool FLastValidation = true;
    bool FBlockKill = false;
    bool FBlockFocus = false;
    bool FLButFlg = false;         // editing was started by a click
    char32_t FStartEditChar = 0;
    int FComboIdx = -1;
    int FMaxComboLength = 0;
    bool FEditWithTags = false;
    bool FAlwaysValidate = false;
    bool FGridModified = false;
    bool FForceSel = false;
    bool FDisableChange = false;
    bool FEditChange = false;
    std::string FValidChars;
    std::bitset<256> FValidCharSet;
    bool FInvokedFocusChange = false;
    TRect FEditorCellRect;  // the cell a special editor was placed over
    bool FLookup = false;
    bool FLookupCaseSensitive = false;
    bool FLookupHistory = false;
    char FPasswordChar = '*';
    std::string FCellCache;        // OriginalCellValue
    std::string FEditText;
    int FOldCol = -1, FOldRow = -1;
    std::string FOldCellText;      // the reference of validation
    std::string FOldCellTextWide;  // its wide text
    bool FCtrlDown = false;        // a mark-up BUTTON shows pressed while the mouse holds it (at FCtrlXY)
    std::string FNewCellText;      // as left by the last validation
    bool FOldModifiedValue = false;
    int FOldRowSel = -1;

    // ---- Mouse move and hover                                            grid/view/ZozIvorovOdor_Hover.cpp
    TMouseSelectMode FMouseSelectMode = msNormal;
    int FMouseSelectStart = -1;  // the row or column a selection drag started on
    // With SelectionRectangle: the selection whose outline a row or column drag, and a range drag, last painted;
    // FMoveSelection is also the selection a key last reported.
    TGridRect FSizeSelection{}, FMoveSelection{};
    // From a press of the left button to its release: the selection a listener last heard of. A click moves the
    // current cell at the press; the release reports the change from here, once.
    std::optional<TGridRect> FPressSelection;
    void RepaintSelectionBand();
    int FHoverFixedX = -1, FHoverFixedY = -1;
    bool FNoMouseLeave = false;
    std::string FAnchor;
    std::string FLastAnchorHint;
    // The cell and the one-based number of the mark-up link under the mouse with URLUnderlineOnHover; -1 none.
    TPoint FHoverCell{-1, -1};
    int FHoverlink = -1;
    TPoint FLastHintPos{-1, -1};
    bool FCursorTaken = false;
    bool FInvokedChange = false;  // the grid is changing its cursor itself
    int FPaintCount = 0;          // 1 once a grid that is not a tab stop has painted
    bool FCellSelectorMode = false;
    bool FUseAppStyles = false;
    int FScrollCol = -1, FScrollRow = -1;  // the cell that shows the cell scroll bar
    TPoint FPushedCellButton{-1, -1};      // the cell (display column) whose button the left button holds down
    TPoint FHoverButton{-1, -1};
    TPoint FHotFixedCell{-1, -1};
    bool FMouseKeepDown = false;  // the left button is down since a press on the grid
    int FOldKeepLeftCol = 0;      // the left column at that press
    std::string SearchInc;
    int SearchTics = 0;
    THintWindow* FSizingHint = nullptr;  // a component of the grid
    // The scroll hint showing and its text; the timers of panning and of scrolling while dragging.
    bool FScrollHintShow = false;
    std::string FScrollHintText;
    static constexpr uintptr_t PanTimerID = 999;
    static constexpr uintptr_t DragScrollTimerID = 998;
    THintWindow* FInvalidEntryHint = nullptr;  // a component of the grid, made on the first refused entry
    // Find: the workers, the options and texts of the last search and the last cell it found.
    // ---- Find and replace                                                grid/view/ZozIvorovOdor_Find.cpp
    void DoFind(TPoint StartCell, const std::string& s, TPoint& Result, TFindParams FindParams, bool Wide,
                const std::string& ws);
    bool MatchFindCell(int ACol, int ARow, bool Wide);
    TFindParams FFindParams;
    bool FFindBusy = false;
    std::string SearchCache;
    std::string SearchCacheWide;
    TPoint SearchCell{-1, -1};
    int FFindCol = 0;
    int FFindRow = 0;
    // Search footer: the panel's handlers and the accelerators of its buttons.
    // ---- Search footer                                                   grid/view/ZozIvorovOdor_SearchPanel.cpp
    void SearchPanelEditChange(TObject* Sender);
    void SearchPanelForwardClick(TObject* Sender);
    void SearchPanelBackwardClick(TObject* Sender);
    void SearchPanelExitClick(TObject* Sender);
    void SearchPanelHighlightClick(TObject* Sender);
    void SearchPanelMatchCaseClick(TObject* Sender);
    void SearchPanelStep(bool Backward);
    void CMDialogChar(TMessage& m);
    TSearchPanel* FSearchPanel = nullptr;  // a component of the grid
    // Balloons: the window, the cell it shows, and what it shows for the cell under the mouse.
    // ---- Balloon tooltips and refused entries  grid/view/ZozIvorovOdor_Balloon.cpp, _Validate.cpp
    void BalloonEnableChanged(TObject* Sender);
    bool BalloonFor(TPoint ClientPos, TPoint& Cell, std::string& Title, std::string& Text, int& Icon);
    void BalloonMouseMove(int X, int Y);
    // A column or row border (or a moved column or row) is being dragged.
    bool BorderDragged();
    TBalloonWindow* FHToolTip = nullptr;  // a component of the grid
    TPoint FLastBalloonPos{-1, -1};
    TZozIvorovOdorCheck* FCellChecker = nullptr;
    // Refused entries: the editor reopens on the edited cell, with the invalid-entry balloon when it has texts.
    void ReopenRefusedEdit();
    void ShowInvalidEntryBalloon();

    // ---- Mouse press, release and double click                           grid/view/ZozIvorovOdor_Mouse.cpp
    TPoint FClickPos{-1, -1};  // where the last left press was
    // A press on a check box, radio button, radio group, cell button or expand button: handled before the
    // platform's press, which may scroll the cell away from under the mouse. True when the press was one.
    bool PressCellControl(int ACol, int ARow, int X, int Y, TShiftState Shift);
    // Runs a move a press makes; with Keep the columns stay scrolled as the user left them.
    void KeepLeftColAround(bool Keep, const std::function<void()>& Move);
    // With whole rows selected, KeepHorizScroll keeps the columns scrolled through every press.
    bool RowSelectKeepsHorizScroll() const;
    // Sizing the fixed columns (rows) by their right (bottom) borders, with MouseActions.SizeFixedCol
    // (SizeFixedRow): the mouse is on such a border, a drag is under way, where its line is, and what it sizes.
    bool FSizeFixed = false, FSizeFixedR = false;
    bool FSizingFixed = false, FSizingFixedR = false;
    int FSizeFixedX = 0, FSizeFixedY = 0;
    int FSizingFixedCol = -1, FSizingFixedRow = -1;
    // Finds the fixed borders under the mouse, and moves the line of a sizing drag; true while one drags.
    bool FixedBorderMove(int X, int Y);
    // Starts a drag on a fixed border found by the last move; true when the press was one.
    bool FixedBorderPress(int X, int Y);
    // Ends a fixed border drag with the size the line gives; true when one ended.
    bool FixedBorderRelease(int X, int Y);
    void InvalidateFixedSizingLine();
    void DrawFixedSizingLine(TCanvas* ACanvas);
    bool FMouseDownMove = false;  // the left button is down since a press on the grid
    bool FDoOnClick = false;      // the press has not clicked yet: a release on a fixed cell may
    // The press hit the upper (lower) half of a cell's spin button: the spin editor steps once on opening.
    bool FSpinUpClick = false, FSpinDnClick = false;
    bool FFixedCellPushed = false;  // a fixed cell acting as a button shows pressed, at FPushedFixedCell
    TRect FPushedFixedCell;
    bool FMouseResize = false;      // the selection resizer is dragged from FDropSelection
    bool FDeselectState = false;    // the pressed row or column was selected: the release deselects it
    bool FMouseDown = false;        // a plain press cleared the disjunct selection
    bool FDropDownDown = false;     // the fixed drop-down button is held
    TPoint FClickPosD;              // the press from the right and bottom edges of the cell a border drag sizes
    TGridRect FKeySelection{};      // the selection before a key moved it
    // The grid's own key steps; WMKeyDown reports the selection they leave.
    void KeyDownSteps(TMessage& m);
    // Tells the listeners of a selection that a key changed since `before`, once; the notice is remembered.
    void ReportKeySelection(const TGridRect& before);
    // What follows Home and End in row mode: the last page, the row selection, the columns scrolled as before.
    void AfterHomeEndRow(bool Home, TShiftState Shift, int OldLeftCol);
    // Shift+Home and Shift+End in row mode: the whole rows from the current row to ARow are selected and the
    // cursor goes to the first normal cell of ARow.
    void SelectRowsTo(int ARow);
    TPopupMenu* FFixedDropDownMenu = nullptr;
    // The steps of a left press, each true when it handled the press.
    bool PressSelectionResizer(TMessage& m, int X, int Y);
    bool PressNode(int ACol, int ARow, int X, TShiftState Shift);
    bool PressRating(int ACol, int ARow, int X);
    bool PressDisjunct(TMessage& m, int ACol, int ARow, TShiftState Shift, const TGridRect& Sel0);
    bool PressCellLink(int ACol, int ARow, int X, int Y);
    bool PressFixedDropDown(int ACol, int ARow, int X);
    void PressFixedAsButton(int ACol, int ARow, const TRect& CR);
    void PressDirectEdit(int ACol, int ARow, int Col0, int Row0);
    // The handle at the bottom right of the selection that a drag resizes it by.
    TRect SelectionResizerRect();
    // The release's part of disjunct row, group, column and cell selection.
    bool ReleaseDisjunct(int ACol, int ARow);  // true: the selection-changed flag goes after the release
    void ReleaseDisjunctCell(int ACol, int ARow, TShiftState Shift);
    void ReleaseSelectionResize();
    // Keys on a disjunct selection: rows and columns after a move or Space, cells after the key's release.
    void DisjunctKeyDown(uint16_t Key, TShiftState Shift);
    void DisjunctCellKeyUp(uint16_t Key, TShiftState Shift);
    void ToggleSelectedCell(int ACol, int ARow, bool Ctrl, bool Add);
    void DrawPushedFixedCell(TCanvas* ACanvas);
    bool FDblClk = false;      // a header border was double-clicked: the release that follows does not sort
    unsigned FSortTime = 0;
    // The sort a release on the sort row asks for, at display column ACol.
    void HeaderSortClick(int ACol, int ARow, int X, int Y, TShiftState Shift);
    void SortByClick(int RealCol, TShiftState Shift);
    void AutoSizeByDblClick(int ACol);
    int ColumnContentWidth(int ACol);

    // ---- Drags of cells and columns started here                       grid/view/ZozIvorovOdor_OleDrag.cpp
    // A press on the selection (or a header) with OleDropSource arms a drag instead of selecting; true when it
    // did, and the press is handled.
    bool ArmOleDrag(int ACol, int ARow, int X, int Y);
    // A move with the left button down past 3 pixels starts the armed drag; true when the move is handled.
    bool StartOleDrag(TShiftState Shift, int X, int Y);
    // The release of an armed press that started no drag selects the cell; true when it did.
    bool ReleaseOleDrag(int X, int Y, TShiftState Shift);
    bool FSelectionClick = false;

private:
    // ---- Drag and drop of grid data                                      GridDropTarget.cpp
    friend class TGridDropTarget;
    friend class TGridDropSource;
    std::shared_ptr<TGridDropTarget> FGridDropTarget;
    bool FOleDropTargetAssigned = false;
    int FOleDragCol = -1;                      // a real column dragged out of FOleDragList, or -1
    int FOleDragIndex = -1;
    TCustomListBox* FOleDragList = nullptr;    // not the grid's: cleared in Notification
    TGridRect FDropSelection{};
    // Where a drag from this grid was dropped on this grid itself (Left -1: elsewhere), so that a move clears
    // only the source cells the drop did not fill.
    TGridRect FDropTargetRect{-1, -1, -1, -1};
    TArrowWindow* ArwU = nullptr;              // components of the grid, made when a drag first needs them
    TArrowWindow* ArwD = nullptr;
    TArrowWindow* ArwL = nullptr;
    TArrowWindow* ArwR = nullptr;
    TForm* MoveForm = nullptr;                 // the picture of the dragged cells, during a drag only
    THeaderDragButton* MoveButton = nullptr;
    THeaderDragButton* NewMoveButton();

    // Office documents.
    void LoadXLSSheet(const std::string& Filename, const std::string& SheetName);
    std::vector<std::vector<std::string>> OfficeSaveRange();
    void WriteDocTable(const std::string& Filename, bool Append, const std::string& Bookmark);
    // ---- Hidden rows, kept by real index ascending                       ZozIvorovOdor_Hidden.cpp
    std::vector<std::unique_ptr<TGridItem>> FGridItems;
    int FFilterLevel = 0;
    TVisibleColumns FVisibleCol;
    std::array<int16_t, MaxHideableColumns + 1> FAllColWidths{};
    int FNumHidden = 0;
    TGridRect FOldSelection{};
    bool FSelHidden = false;

    // The cells of display row r across every column, hidden ones included; and back.
    TStringList TakeRowCells(int displRow) const;
    void PutRowCells(int displRow, const TStringList& cells);
    // No cell has properties (so none is merged) and nothing changes a text on display: a cell reads as stored.
    // Whatever GetDisplText comes to change must be tested here too.
    bool PlainCellTexts() const
    {
        return !FHasCellProps && !OnGetDisplText && !OnGetDisplWideText && !FURLShowInText;
    }
    // The item of real row `realRow`, or null.
    TGridItem* FindItem(int realRow) const;
    // The cell graphic of real row ARow, hidden or shown.
    TCellGraphic* RealRowGraphic(int ACol, int ARow);
    // Makes room for `count` rows at display row `at`, or takes them out, through the platform's row move; the
    // removed rows' slots are left blank (their objects are the caller's).
    void InsertStoreRows(int at, int count);
    void RemoveStoreRows(int at, int count);
    // The row count as the store sees it: rows that move themselves (inserts, removals, hiding) leave the
    // floating footer's row where their moves put it.
    void SetStoreRowCount(int Value);
    // The store shrinking to Value because rows from FirstGone on go (removed or hidden): rows that go from below
    // the fixed rows never take them along, so a grid left with only its fixed rows keeps them fixed.
    void ShrinkStoreRowCount(int Value, int FirstGone);
    // The display rows from the fixed rows to the footers whose row-operation choice (DisplRowSelected) is
    // Selected, top down: collected before any of them goes, since each removal renumbers the rows below it.
    std::vector<int> ChosenRows(bool Selected) const;
    // The selection and the column flags count shown columns; cells live at real ones. RealColsOf gives the real
    // columns behind shown columns AFirst..ALast (cut to the grid), left to right: every operation on columns a user
    // chose, or on a block placed from a shown column on, maps them here. ChosenCols: the real columns of the
    // selection Sel (with DisjunctColSelect, of the flagged columns from FixedCols on) when Selected, else the other
    // shown columns from FixedCols on.
    std::vector<int> RealColsOf(int AFirst, int ALast) const;
    std::vector<int> ChosenCols(bool Selected, const TGridRect& Sel) const;
    // The cells CopySelectionToClipboard copies, shown columns; Disjunct: only the flagged rows, columns or cells
    // among them.
    TRect SelectionCopyRect(bool& Disjunct);
    // Empties the shown columns Shown.Left..Shown.Right, within FixedCols..LastNormalCol, of the flagged rows among
    // Shown.Top..Shown.Bottom below the fixed rows and above the footer rows; answers those rows.
    std::vector<int> ClearFlaggedRows(const TRect& Shown);
    // Empties real columns Cols in rows ARow1..ARow2 as ClearRect empties its cells, then reports the change.
    void ClearRealCols(const std::vector<int>& Cols, int ARow1, int ARow2);
    // Clears without the report.
    void ClearRealCells(const std::vector<int>& Cols, int ARow1, int ARow2);
    // One CellsChanged from the leftmost to the rightmost of real columns Cols.
    void RealColsChanged(const std::vector<int>& Cols, int ARow1, int ARow2);
    // Writes rows Top..Bottom of real columns Cols as the grid stream, numbered FirstCol on; AllCols is how many
    // columns the whole grid has in that numbering.
    void SaveColsToBinStream(const std::vector<int>& Cols, int FirstCol, int AllCols, int Top, int Bottom,
                             TStream& Stream);
    // Reads a grid stream at Point; with ShownCols Point.X and the block's columns are shown columns, and Chosen
    // as PasteClipboardAt's. Accepted runs once the stream's header is taken, before the grid changes.
    void LoadBinStreamAt(TPoint Point, TStream& Stream, bool ShownCols, const std::vector<int>& Chosen = {},
                         const std::function<void()>& Accepted = {});
    // Stores a look setting and repaints when it changed.
    template <typename T>
    void SetLook(T& field, T value)
    {
        if (field == value) return;
        field = value;
        RepaintGrid();
    }
    void SetLook(TColor& field, TColor value)
    {
        if (field == value) return;
        field = value;
        RepaintGrid();
    }
    // The row flag index of display row ARow: its real index while selections persist.
    int RowFlagIndex(int ARow) const;
    // Whether display row ARow is chosen for the row operations: by its flag, or by the selection's rows.
    bool DisplRowSelected(int ARow) const;
    // The selection of a row by real index, hidden rows included (their flag waits in their item).
    bool RealRowSelected(int realRow) const;
    void SetRealRowSelected(int realRow, bool Value);
    // Registers the grid's window with the shared theme notifier, or takes it off.
    void RegisterThemeWindow(bool on);
    void FillCells(bool DoFixed, const std::function<void(int, int)>& Fill);
    int UnSortedRow(int ARow) const;
    // The one rule for everything indexed by row: hidden rows, row flags, selection.
    void ShiftRowState(TRowShift shift);
    // Renumbers the cell controls' columns (rows) through Moved.
    void ShiftCellControls(bool Columns, const std::function<int(int)>& Moved);

    // ---- Settings objects                                                ZozIvorovOdor.cpp
    std::unique_ptr<TControlLook> FControlLook;
    std::unique_ptr<TCellNode> FCellNode;
    std::unique_ptr<TGrouping> FGrouping;
    std::unique_ptr<TSortSettings> FSortSettings;
    std::unique_ptr<TFilter> FFilter;
    // The conditions each filter level was applied with, oldest first (null for a level pushed by HideRowList
    // alone): rows that an expanded node brings back are tested against them.
    std::vector<std::unique_ptr<TFilter>> FLevelFilters;
    std::unique_ptr<TFilterDropDown> FFilterDropDown;
    std::unique_ptr<TColumnSize> FColumnSize;
    std::unique_ptr<THTMLSettings> FHTMLSettings;
    std::unique_ptr<TDragDropSettings> FDragDropSettings;
    std::unique_ptr<TPrintSettings> FPrintSettings;
    std::unique_ptr<TMouseActions> FMouseActions;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TFocusHelper> FFocusHelper;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TSyncGrid> FSyncGrid;
    std::unique_ptr<THTMLPictureCache> FImageCache;
    std::unique_ptr<TSortIndexList> FSortIndexes;
    std::unique_ptr<TIntList> FMergedColumns;
    std::unique_ptr<TIntList> FIgnoreColumns;
    std::unique_ptr<TIntList> FOrigColSizes;
    std::unique_ptr<TControlList> FControlList;
    int FNumCellControls = 0;
    std::unique_ptr<TFont> FFixedFont;
    std::unique_ptr<TFont> FActiveCellFont;
    std::unique_ptr<TFont> cf;  // the scratch font Fonts answers with
    std::unique_ptr<TCellGraphic> FCellGraphic;  // the shared row check box of column 0
    std::unique_ptr<TFloatingFooter> FFloatingFooter;
    TFooterPanel* FFooterPanel = nullptr;  // a component of the grid
    // What OnColumnSize or OnRowSize answered for the border under the mouse (gsNormal: not asked).
    TGridState FSizingAsked = gsNormal;
    int FSizingAskedIndex = -1;
    bool FSizingAllowed = true;
    TImageList* FGridImages = nullptr;           // not owned; cleared when the list goes
    TPictureContainer* FPictureContainer = nullptr;  // not owned; cleared when the container goes
    bool FAutoThemeAdapt = false;
    bool FThemeWindowRegistered = false;
    bool FIsComCtl6 = false;
    TOfficeTheme FLastOfficeTheme = otUnknown;
    TColor FArrowColor = clLime;
    TStringList FColumnHeaders;
    TStringList FRowHeaders;
    TStringList FLookupItems;
    TStringList FFilterList;
    std::vector<TGridChangeNotifier*> FNotifierList;  // not owned
    ITZozIvorovOdorSelect* FISelect = nullptr;         // not owned
    // The row OnRowUpdate last reported as the new one.
    int FReportedRow = 0;

    // ---- Simple properties                                               ZozIvorovOdor.cpp
    std::string FFloatFormat = "%.2f";
    std::string FCheckTrue = "Y";
    std::string FCheckFalse = "N";
    bool FShowNullDates = true;
    int FFixedFooters = 0;
    // The footer row count the program set: the floating footer's totals row may take one more while it shows.
    int FUserFixedFooters = 0;
    int FFixedRightCols = 0;
    // The fixed counts last asked for outside loading, kept by the "always" rules.
    int FFixedRowsMin = 0;
    int FFixedColsMin = 0;
    bool FFixedRowAlways = false;
    bool FFixedColAlways = false;
    // The fixed row count while only the fixed rows are left (the platform wants one normal row); 0 otherwise.
    int FFixedRowsKept = 0;
    TVAlignment FVAlignment = vtaTop;
    unsigned FVAlign = 0;  // DT_TOP
    bool FActiveCellShow = false;
    TColor FActiveCellColor = clGray;
    TColor FActiveCellColorTo = clNone;
    bool FIntegralHeight = false;
    TColor FSelectionColor = 0xEACAB6;
    TColor FSelectionTextColor = clBlack;
    int FUpdateCount = 0;
    std::vector<int> FColumnOrder;
    std::vector<int> FSortRowXRef;
    int FSortDir = 0;   // 1 up, -1 down: the direction of the last sort
    int FSortRow = -1;  // follows the current row's data while a sort runs
    bool FReorderingRows = false;  // SortRowRange has split the merged blocks its order separates
    bool FSortKeepsColumn0 = false;  // RunSort puts column 0 back after the rows moved
    int FNumNodes = 0;
    std::string HighlightSource(int ACol, int ARow);
    void HighlightRange(const std::string& HiText, const std::string& Tag, int FromCol, int FromRow, int ToCol,
                        int ToRow, bool DoCase);
    void UnhighlightRange(const std::string& Tag, int FromCol, int FromRow, int ToCol, int ToRow);
    int LastNormalRow() const;
    int LastNormalCol() const;
    int FAutoNumberStart = 0;
    int FAutoNumberOffset = 0;
    TSortDirection FAutoNumberDirection = sdAscending;
    std::vector<TStatisticsCell> RowStatisticsCells(int ARow, int fromCol, int toCol);
    TPoint MeasureCell(int ACol, int ARow, bool Fixed);
    TPoint CellGraphicExtent(int ACol, int ARow);
    void SizeRowToContent(int ARow, bool GrowOnly, int Flag);
    void SetRowHeightForLines(int ARow, int Lines, int Extra);
    // Moves the columns into a saved order; false, and nothing moved, unless it names each column once.
    bool ApplyColumnOrder(const std::vector<int>& order);
    std::unique_ptr<TCustomIniFile> ColumnStore() const;
    // The group column's cells of the fixed rows and of the fixed footer rows, its width and whether it was hidden.
    std::vector<std::string> FGroupCaptions;
    std::vector<std::string> FGroupFooters;
    int FGroupWidth = 0;
    bool FGroupHidden = false;
    bool FIsGrouping = false;
    void SetGroupRowColors(int ARow, TColor Color, TColor ColorTo, TColor TextColor);
    void ResetGroupRowColors(int ARow, TColor Color, TColor ColorTo);
    void AddGroupSummary(int ARow);
    void SetSubGroupHeaderLook(int ARow, int Colindex);
    void SubGroupShownRows(int Colindex);
    // Runs a regrouping with every hidden row shown, then hides those rows again, each at its level: so each
    // lands in its own group and keeps its group value. While it runs FRegroupHidden marks them (level + 1) by
    // display row, and the marks travel with their rows.
    void RegroupWithHiddenRows(const std::function<void()>& Body);
    std::vector<int> FRegroupHidden;
    // Marks the header and summary of each group whose rows a filter all hid, to be hidden with them.
    void HideGroupsAFilterEmptied();
    // The columns of the sub-groups there are, in shown and hidden rows, the deepest first.
    std::vector<int> SubGroupColumns() const;
    bool FFilterActive = false;
    int FFilterDropDownRow = 0;
    int FFilterFixedRows = 0;
    int FFilterCol = -1;
    std::string FLastFilter;
    TDropList* FDropList = nullptr;          // components of the grid, made on first use
    TDropCheckList* FDropCheckList = nullptr;
    void DoExpandNode(int ARow /*real*/);
    void LowerNodeLevels(int ARow, int Span);
    int NodeBlockEnd(int ARow);
    // Hides visible real rows (ascending) in one pass through the store, tagged with a filter level (0: not a
    // filter); brings back in one pass the hidden rows `which` picks.
    void HideRealRows(const std::vector<int>& Rows, int Level);
    void ShowHiddenItems(const std::function<bool(const TGridItem&)>& which);
    // Rows just shown (real indexes, ascending) that fail a filter level's conditions go back under that level.
    void FilterShownRows(const std::vector<int>& RealRows);
    // The rows a filter hid inside the block of the node at display row ARow.
    int FilteredRowsInBlock(int ARow);
    // Exchanges the texts and objects of two display rows, hidden columns included, without other effects.
    void ExchangeStoreRows(int ARow1, int ARow2);
    // Sorts display rows Left..Right by `before` (a strict order) and moves them through SortSwapRows.
    void SortRowRange(int Left, int Right, const std::function<bool(int, int)>& before);
    // The frame of a sort: cross-reference, column 0 with NormalCellsOnly, top row, current row, update lock.
    void RunSort(bool Indexed, bool KeepFooters, const std::function<void()>& Body);
    // Hands each expanded node of the deepest level with two children or more to SortRange (first, last row).
    void SortInGroups(const std::function<void(int, int)>& SortRange);
    int FGroupColumn = -1;
    std::string FEditMask;
    bool FLoaded = false;
    int FFixedRowHeight = 22;
    int FMaxRowCount = 0;
    int FMaxColCount = 0;
    bool FAutoSize = false;
    int FMaxEditLength = 0;
    TColor FSelectionColorTo = clNone;
    TColor FSelectionMirrorColor = clNone;
    TColor FSelectionMirrorColorTo = clNone;
    bool FSelectionColorMixer = false;
    int FSelectionColorMixerFactor = 50;
    bool FSelectionRectangle = false;
    bool FSelectionResizer = false;
    bool FSpreadSheet = false;
    TCursor FOldCursor = crDefault;
    // 0x00B99D7F: the XP-style border; every platform answers as XP or later.
    TColor FBorderColor = TColor(0x00B99D7F);
    // The grid timer: every 500 ms while the window exists.
    static constexpr uintptr_t GridTimerID = 111;
    double FFontScaleFactor = 1.0;
    bool FClearTextOnly = false;
    // While set, clearing blanks cells instead of freeing their properties: they were handed on.
    bool FNilObjects = false;
    // While set, clearing fires no CellsChanged (the sorts clear scratch rows).
    bool FBlockCellsChanged = false;
    // While set, changed cells leave the footers alone: a paste recalculates them once, when it is done.
    bool FDeferFooters = false;
    bool FExcelClipboardFormat = false;
    TPoint FClipTopLeft{-1, -1};
    TClipOperation FClipLastOp = coCopy;
    bool FPasteAll = false;  // a paste of the whole grid, not into the selection
    bool FSaveFixedCells = true;
    bool FSaveFixedRows = false;
    bool FSaveFixedCols = false;
    bool FSaveHiddenCells = false;
    bool FEditDisable = false;
    TEditorType FDefaultEditor = edNormal;
    bool FFilterDropDownAuto = false;
    TFilterDropDownColumns FFilterDropDownColumns = fdNormal;
    std::string FFilterDropDownClear = "(All)";
    bool FFilterIncremental = false;

    // ---- Selection and row flags, by display row                         ZozIvorovOdor_Selection.cpp
    std::vector<char> FRowSelect;
    std::vector<char> FColSelect;
    std::vector<int> FSelectedRows;
    std::vector<TPoint> FSelectedCells;
    std::vector<char> FModifiedRows;
    std::vector<char> FEnabledRows;  // 1 = disabled

    TGridFocusWindow* FFocusWindow = nullptr;  // made on first use; the grid owns it

    // ---- Printing                                                        ZozIvorovOdor_Print.cpp
    struct TPrintRun;  // one call of the print engine: its pass, measures and page state
    friend struct TPrintRun;
    enum { gppPreview = 0, gppPrint = 1, gppCountPrint = 2, gppCountPreview = 3 };
    int PrintPages(TCanvas* Canvas, int Pass, bool SelectedOnly, int PageCount);
    void PrintRange(const TGridRect& Range, bool SelectedOnly);
    void PreviewRange(TCanvas* Canvas, TRect Displayrect, const TGridRect& Range, bool SelectedOnly);
    TGridRect WholePrintRange() const;
    TGridRect FPrintRect{};
    TRect PrevRect;                // page (0.1 mm) or display rectangle (device pixels)
    int FPrintPageWidth = 0;
    TRect FPrintPageRect;
    int FPrintColStart = 0;
    int FPrintColEnd = 0;
    int FPrintPageFrom = 1;
    int FPrintPageTo = 1;
    int FPrintPageNum = 0;
    bool FPrintCounted = true;     // the page count comes from a counting pass
    // ---- Window, scrolling and size  grid/view/ZozIvorovOdor_Window.cpp, _Scroll.cpp, _Size.cpp
    bool FPaintSkipped = false;  // a paint came while the update lock held
    bool FSelChange = false;
    bool FHovering = false;
    bool FEnableBlink = false;
    bool FGridBlink = false;
    int FTimerTicks = 0;
    bool FEnableWheel = true;
    bool FIntelliZoom = true;
    bool FScrollSynch = false;
    int FZoomFactor = 0;
    // Rows a wheel notch moves by default: the desktop's setting, read when the window is made.
    int FWheelScrollLines = 3;
    int FOldLeftCol = 0;
    int FOldTopRow = 0;
    bool FIsColChanging = false;
    bool FColchgFlg = true;
    bool FColSizeFlg = false;
    bool FColSized = false;  // the user has just sized a column (row) with the mouse
    bool FRowsized = false;
    int FColclicked = -1;  // the column (row) a border press sizes, and its size at the press
    int FRowclicked = -1;
    int FColclickedsize = 0;
    int FRowclickedsize = 0;
    int FOldSize = 0;
    bool FSizeWithForm = false;
    int FPrevSizeX = 0;
    int FPrevSizeY = 0;
    TScrollBarAlways FScrollBarAlways = saNone;
    TScrollType FScrollType = ssNormal;
    TColor FScrollColor = clNone;
    int FScrollWidth = 16;
    bool FScrollProportional = false;
    bool FScrollLock = false;  // zooming: the proportional thumbs wait
    THintWindow* FScrollHintWnd = nullptr;  // a component of the grid
    TScrollControl* FMetroV = nullptr;  // components of the grid, while the scroll type is ssMetro
    TScrollControl* FMetroH = nullptr;
    bool FIsFlat = false;  // the flat scroll bars are initialised for the window
    bool FDisableSize = false;  // the size handling is showing or hiding bars
    void ShowBarsAsNeeded(bool HorzBar, bool VertBar);
    // The one scroll bar of cells that scroll their text: a component of the grid, placed on the current cell
    // when it has such a bar (grid/view/CellScrollBar.cpp).
    TCellScrollBar* FCellScrollBar = nullptr;
    void PlaceCellScrollBar();
    bool CellScrollBarMessage(TMessage& m);
    bool FPanning = false;
    TPoint FPanAnchor;
    TPoint FPanMouse;  // where the captured mouse last moved
    TCursor FPanRestCursor = crDefault;
    bool FPanShowHint = false;
    unsigned FDragScrollDirection = 0;  // bits by TDragScrollDirection
    bool FDragScrolling = false;
    void ScrollHint(bool Vertical, int Code, int Pos);
    void CreateMetroScrollControls();
    void PlaceMetroScrollControls();
    bool PanMessage(TMessage& m);
    void EndPanning();
    void PanStep();
    void DrawPanGlyph(TCanvas* ACanvas);
    void InvalidatePanGlyph();
    void DragScrollStep();
    // Columns follow the grid's width from the widths InitOrigColSizes took.
    void SyncColumnsWithWidth();
    int RowOfThumb(int pos);
    int ColOfThumb(int pos);
    void FollowMouse();
    void RepaintBlinkingCells();
    bool HandleMouseWheel(TMessage& m);
    void FitStretchColumn();
    void FollowOwnerForm();
    void LeaveOwnerForm();

    // ---- Look of cells                                                   grid/view/ZozIvorovOdor_Paint.cpp
    TGridLook FLook = glXP;
    TQexStyle FStyle = tsWindowsXP;
    bool FFlat = false;
    TPoint FXYOffset{2, 2};
    bool FXYOffsetTopLeftOnly = false;
    bool FHideFocusRect = false;
    bool FEnableHTML = true;
    TAlignment FDefaultAlignment = taLeftJustify;
    bool FAutoNumAlign = false;
    // By TFixedGradient; To is clBtnFace. The hover and pressed colours start as the control look's, which a new
    // grid would otherwise only get from a stored form: a hovered header is never painted black.
    std::array<TColor, 14> FQexGradient{0xFFFFFF, 0xC8D0D4, clNone, clNone, clGray, clWhite, clNone,
                                        clNone,   clSilver, clGray, clSilver, clNone, clNone, clGray};
    // The painter's steps (grid/view/ZozIvorovOdor_Paint.cpp).
    void DrawFixedLook(TCanvas* ACanvas, TCellPaintState& P);
    void DrawCellText(TCanvas* ACanvas, TCellPaintState& P);
    void DrawCellBorders(TCanvas* ACanvas, int RCol, int ARow, TRect R);
    void DrawCellGraphic(TCanvas* ACanvas, TCellPaintState& P, TRect R);
    void DrawHoveredHeader(TCanvas* ACanvas, TCellPaintState& P);
    void DrawHeaderEdges(TCanvas* ACanvas, TCellPaintState& P);
    void DrawEditorButtons(TCanvas* ACanvas, TCellPaintState& P);
    void DrawNodeLines(TCanvas* ACanvas, TCellPaintState& P);
    void DrawNodeGlyph(TCanvas* ACanvas, TCellPaintState& P, TRect R);
    void DrawCellButton(TCanvas* ACanvas, TCellPaintState& P, TCellGraphic* g, TRect B);
    void DrawCellBackground(TCanvas* ACanvas, TCellPaintState& P, const TRect& T);
    void DrawSelectionRectangle(TCanvas* ACanvas, TCellPaintState& P, const TRect& T);
    void DrawCellScrollBar(TCanvas* ACanvas, TCellPaintState& P);
    void DrawRotatedText(TCanvas* ACanvas, TCellPaintState& P, const TRect& R);
    // The painter's first steps for a cell: its looks into the canvas, its graphic's layout and scroll offset.
    // The mouse starts from the same values, so that it finds mark-up where the painter put it.
    void PrepareCellPaint(TCanvas* ACanvas, TCellPaintState& P);
    // The rectangle the cell's text is laid out in; Markup narrows it as mark-up is narrowed.
    TRect CellTextRect(const TCellPaintState& P, bool Markup);
    bool SortIndicatorShown(const TCellPaintState& P);
    // The renderer's request for a cell's mark-up in T, as the painter draws it.
    TMarkupRequest CellMarkupRequest(const TCellPaintState& P, const std::string& Text, const TRect& T);
    // The mark-up of displayed cell (ACol, ARow) laid out as painted, tested at (X, Y).
    void HoverLink(int ACol, int ARow, int Link);
    TMarkupResult CellMarkupHitTest(int ACol, int ARow, const std::string& Text, int X, int Y,
                                     const std::string& ControlID);
    TColorTones FTones;
    std::unique_ptr<TBitmap> FRowIndicator = std::make_unique<TBitmap>();
    std::unique_ptr<TShowModified> FShowModified = MakeViewSetting<TShowModified>([this] { RepaintCol(0); });
    std::unique_ptr<TBalloonSettings> FBalloon = std::make_unique<TBalloonSettings>();
    std::unique_ptr<TBackGround> FBackGround = MakeViewSetting<TBackGround>([this] { Invalidate(); });
    std::unique_ptr<TGridProgressAppearance> FProgressAppearance =
        MakeViewSetting<TGridProgressAppearance>([this] { Invalidate(); });
    std::unique_ptr<TDragScrollOptions> FDragScrollOptions = std::make_unique<TDragScrollOptions>();
    std::unique_ptr<TSizeWhileTyping> FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    bool FUseEnabledRows = false;

};

// Moves R's left and top to the start of a text rotated by Angle degrees whose extents are A = |cos * height|,
// B = |sin * width|, C = |sin * height|, D = |cos * width|. HAlign 0 left, 1 right, 2 centre; VAlign 0 top,
// 1 centre, 2 bottom.
void AlignRotatedText(TRect& R, int HAlign, int VAlign, int A, int B, int C, int D, int Angle);

// A cell whose graphic shows the cell's data: data, virtual and row check boxes and data images.
bool IsDataGraphicCell(TZozIvorovOdor* Grid, int ACol, int ARow);

// The grid whose focus border shows, or none.
extern TZozIvorovOdor* FocusBorderGrid;
// A grid's destructor: the grid is forgotten, and the window hook that moves the focus border goes when no grid
// that showed one is left.
void FocusBorderGridGone(TZozIvorovOdor* Grid);
bool FocusBorderHookInstalled();
