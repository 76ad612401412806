#pragma once
// The grid drop-down: an edit whose popup is a small grid of the grid class itself, with a header row and one row
// per entry; one column, LookupColumn, holds the value the edit shows and typing is matched against. The column,
// item and popup grid classes carry names the multi-column drop-down uses too, so they live in this unit's namespace.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/dropdown/VexMultiColumnDropDown.h"

#include <memory>
#include <string>
#include <vector>

class TCustomVexGridDropDown;

namespace VexGridDropDown {

using VexMultiColumnDropDown::ctImage;
using VexMultiColumnDropDown::ctText;
using VexMultiColumnDropDown::TColumnType;

// A popup column: header, width, alignment and colour show in the popup; font, word wrap and type measure it.
class TDropDownColumn : public VexMultiColumnDropDown::TDropDownColumn {
public:
    using VexMultiColumnDropDown::TDropDownColumn::TDropDownColumn;
    std::string ClassName() const override { return "TDropDownColumn"; }
};

class TDropDownColumns : public VexMultiColumnDropDown::TItemCollection<TDropDownColumn> {
public:
    using TItemCollection::TItemCollection;
};

// An entry: one line of text per column, and an image.
class TDropDownItem : public VexMultiColumnDropDown::TDropDownItem {
public:
    using VexMultiColumnDropDown::TDropDownItem::TDropDownItem;
    std::string ClassName() const override { return "TDropDownItem"; }
};

class TDropDownItems : public VexMultiColumnDropDown::TItemCollection<TDropDownItem> {
public:
    using TItemCollection::TItemCollection;
};

// The popup: the big grid with one fixed header row. A click on a row or Return chooses (OnSelect); the wheel only
// moves the highlight.
class TVexColGrid : public TZozIvorovOdor {
public:
    explicit TVexColGrid(TComponent* AOwner);
    ~TVexColGrid() override;
    std::string ClassName() const override { return "TVexColGrid"; }

    void SetDropDown(TCustomVexGridDropDown* DropDown) { FVexDropDown = DropDown; }
    TCustomVexGridDropDown* DropDown() const { return FVexDropDown; }
    // Columns, row count, widths, looks and options of the drop-down; run at every drop-down.
    void ApplyDropDownSettings(TCustomVexGridDropDown* DropDown);
    // Header row and one row per item; column 0 of each row keeps its item's index as object.
    void FillFromItems();
    // Both borders and every column, and a vertical scroll bar unless all rows show.
    int GetTotalWidth();
    void AutoSizeColumn(int Index);
    void AutoSizeItemColumns();
    void AutoSizeRowHeights();

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(const TDropDownColumns* value) { FColumns->Assign(value); }
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = 0x808080;
    TColor LineColor = 0x808080;
    TColor FixedLineColor = clNone;
    int HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(const TFont* value) { FHeaderFont->Assign(value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    int OwnLineWidth() const { return FGridLineWidth; }
    void SetOwnLineWidth(int Value);
    // The current row was picked by a key or a click, not moved by the wheel.
    bool ConfirmSelection() const { return FConfirmSelection; }
    void SetConfirmSelection(bool value) { FConfirmSelection = value; }
    bool MouseWheelSelection() const { return FMouseWheelSelection; }

    TNotifyEvent OnSelect;
    // Kept for owners; the grid fires none of them.
    TNotifyEvent OnDrawCell, OnGetCellProp, OnGetCellText;

protected:
    virtual void DoSelect();
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    // The wheel steps the row here; the popup form would hand it to the drop-down, which moves its choice.
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    // The grid lies on its drop-down's popup form (what measuring needs).
    TCanvas* PopupCanvas() const;

    TCustomVexGridDropDown* FVexDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    TCustomImageList* FImages = nullptr;
    int FGridLineWidth = 1;
    int FOldRow = 0;
    bool FMouseWheelSelection = false;
    bool FConfirmSelection = false;
};

enum TLookupMethod { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

}  // namespace VexGridDropDown

class TCustomVexGridDropDown : public TVexCustomDropDown {
public:
    using TDropDownColumns = VexGridDropDown::TDropDownColumns;
    using TDropDownItems = VexGridDropDown::TDropDownItems;
    using TVexColGrid = VexGridDropDown::TVexColGrid;
    using TLookupMethod = VexGridDropDown::TLookupMethod;
    using TDropDownStyle = VexGridDropDown::TDropDownStyle;
    using TGridSorting = VexGridDropDown::TGridSorting;

    explicit TCustomVexGridDropDown(TComponent* AOwner);
    ~TCustomVexGridDropDown() override;
    std::string ClassName() const override { return "TCustomVexGridDropDown"; }
    int GetVersionNr() const override { return 0x06000101; }

    void BeginUpdate() {}
    // Items added or changed by code are looked up and completed from here on.
    void EndUpdate() { BuildLookupItems(); }

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(const TDropDownColumns* value) { FColumns->Assign(value); }
    TDropDownItems* Items() const { return FItems.get(); }
    void SetItems(const TDropDownItems* value) { FItems->Assign(value); }
    int RowCount() const { return FItems->Count(); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    TDropDownStyle Style() const { return FStyle; }
    void SetStyle(TDropDownStyle Value);
    TImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TImageList* Value);
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(const TFont* value) { FHeaderFont->Assign(value); }
    TSearchFooter* SearchFooter() const { return FSearchFooter.get(); }
    TBands* Bands() const { return FBands.get(); }
    TNavigation* Navigation() const { return FNavigation.get(); }
    TMouseActions* MouseActions() const { return FMouseActions.get(); }
    // The first entry whose lookup text starts with `text` (letter case by CaseSensitive): the row (an item index
    // with UseItems, else a grid row) and the text as stored; false for an empty text.
    bool FindLookupRow(const std::string& text, std::string& found, int& row) const;
    const std::string& LookupEntry() const { return FLookupEntry; }

    bool CaseSensitive = false;
    bool ColumnSizing = false, ColumnMoving = false, RowSizing = false, RowMoving = false;
    int LookupColumn = 0;
    TLookupMethod LookupMethod = VexGridDropDown::lmLookup;
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = 0x808080;
    TColor LineColor = 0x808080;
    TColor FixedLineColor = clNone;
    bool UseItems = true;
    int HeaderHeight = 25;
    bool RowSelect = true;
    bool MatchCase = false;
    bool MatchStart = true;
    bool DropDownAutoWidth = true;
    bool ColumnSizeWithDropDown = true;
    TColor SelectionTextColor = clBlack;
    int DropDownRowHeight = 22;
    bool HoverRow = false;
    TColor HoverRowColor = clInfoBk;
    TColor HoverRowColorTo = clNone;
    TGridSorting Sorting = VexGridDropDown::gsNone;
    bool GridEditable = false;
    bool AutoShowDropDown = false;
    bool AutoSizeColumns = true;

    void SetSelectionColorStyle(TSelectionColorStyle Value) override;
    void SetComponentStyle(TQexStyle AStyle) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;

    TNotifyEvent OnSelect;
    // The popup grid's events, named OnGrid and the grid event's name.
    TAnchorClickEvent OnGridAnchorClick;
    TAnchorEvent OnGridAnchorEnter, OnGridAnchorExit;
    TAnchorHintEvent OnGridAnchorHint;
    TButtonClickEvent OnGridButtonClick;
    TCanSortEvent OnGridCanSort;
    TClickSortEvent OnGridClickSort;
    TCustomCompareEvent OnGridCustomCompare;
    TRawCompareEvent OnGridRawCompare;
    TColumnSizeEvent OnGridColumnSize;
    TColumnSizingEvent OnGridColumnSizing;
    TEndColumnSizeEvent OnGridEndColumnSize;
    TRowSizeEvent OnGridRowSize;
    TRowSizingEvent OnGridRowSizing;
    decltype(TZozIvorovOdor::OnEndRowSize) OnGridEndRowSize;
    TRowSizeEvent OnGridRowMove, OnGridRowMoving;
    TMovedEvent OnGridRowMoved;
    TColumnSizeEvent OnGridColumnMove, OnGridColumnMoving;
    TMovedEvent OnGridColumnMoved;
    decltype(TZozIvorovOdor::OnCustomCellDraw) OnGridCustomCellDraw, OnGridCustomCellBkgDraw;
    TGridBalloonEvent OnGridCellBalloon;
    TGridAlignEvent OnGridGetAlignment;
    TGridColorEvent OnGridGetCellColor;
    TGridGradientEvent OnGridGetCellGradient;
    decltype(TZozIvorovOdor::OnGetFloatFormat) OnGridGetFloatFormat;
    TGetEditorTypeEvent OnGridGetEditorType;
    TGetEditorPropEvent OnGridGetEditorProp;
    TCanEditCellEvent OnGridCanEditCell;
    TEllipsClickEvent OnGridEllipsClick;
    TGetDisplTextEvent OnGridGetDiplText;
    TGridFormatEvent OnGridGetFormat;
    TGridHintEvent OnGridHint;
    TMouseMoveEvent OnGridMouseMove;
    TMouseEvent OnGridMouseDown, OnGridMouseUp;
    TKeyEvent OnGridKeyDown, OnGridKeyUp;
    TKeyPressEvent OnGridKeyPress;
    TClickCellEvent OnGridRightClickCell;
    decltype(TZozIvorovOdor::OnScrollHint) OnGridScrollHint;
    TNotifyEvent OnGridTopLeftChanged;
    TSearchEditChangeEvent OnGridSearchEditChange;
    TSpinClickEvent OnGridSpinClick;
    TAutoAddRowEvent OnGridAutoAddRow;
    TAutoInsertRowEvent OnGridInsertRow;
    TAutoInsertColEvent OnGridInsertCol;
    decltype(TZozIvorovOdor::OnAutoDeleteRow) OnGridDeleteRow;
    TCanAddRowEvent OnGridCanAddRow;
    TCanInsertRowEvent OnGridCanInsertRow;
    TCanDeleteRowEvent OnGridCanDeleteRow;
    TCheckBoxClickEvent OnGridCheckBoxClick;

protected:
    friend class VexGridDropDown::TVexColGrid;
    virtual TDropDownItems* CreateItems(TComponent* AOwner);

    // ---- The popup grid's events reach the ones above through these (VexGridDropDown_Events.cpp)
    virtual void DoGridAnchorClick(TObject* Sender, int ARow, int ACol, const std::string& Anchor, bool& AutoHandle);
    virtual void DoGridAnchorEnter(TObject* Sender, int ARow, int ACol, const std::string& Anchor);
    virtual void DoGridAnchorExit(TObject* Sender, int ARow, int ACol, const std::string& Anchor);
    virtual void DoGridAnchorHint(TObject* Sender, int ARow, int ACol, std::string& Anchor);
    virtual void DoGridButtonClick(TObject* Sender, int ACol, int ARow);
    virtual void DoGridCanSort(TObject* Sender, int ACol, bool& DoSort);
    virtual void DoGridClickSort(TObject* Sender, int ACol);
    virtual void DoGridCustomCompare(TObject* Sender, const std::string& str1, const std::string& str2, int& Res);
    virtual void DoGridRawCompare(TObject* Sender, int ACol, int Row1, int Row2, int& Res);
    virtual void DoGridColumnSize(TObject* Sender, int ACol, bool& Allow);
    virtual void DoGridColumnSizing(TObject* Sender, int ACol, int ColumnSize);
    virtual void DoGridEndColumnSize(TObject* Sender, int ACol);
    virtual void DoGridRowSize(TObject* Sender, int ARow, bool& Allow);
    virtual void DoGridRowSizing(TObject* Sender, int ARow, int RowSize);
    virtual void DoGridEndRowSize(TObject* Sender, int ARow);
    virtual void DoGridRowMove(TObject* Sender, int ARow, bool& Allow);
    virtual void DoGridRowMoving(TObject* Sender, int ARow, bool& Allow);
    virtual void DoGridRowMoved(TObject* Sender, int FromIndex, int ToIndex);
    virtual void DoGridColumnMove(TObject* Sender, int ACol, bool& Allow);
    virtual void DoGridColumnMoving(TObject* Sender, int ACol, bool& Allow);
    virtual void DoGridColumnMoved(TObject* Sender, int FromIndex, int ToIndex);
    virtual void DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TGridDrawState AState,
                                      TRect ARect, bool Printing);
    virtual void DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow, TGridDrawState AState,
                                         TRect ARect, bool Printing);
    virtual void DoGridCellBalloon(TObject* Sender, int ACol, int ARow, std::string& ATitle, std::string& AText,
                                   int& AIcon);
    virtual void DoGridGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign);
    virtual void DoGridGetCellColor(TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush* ABrush,
                                    TFont* AFont);
    virtual void DoGridGetCellGradient(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD);
    virtual void DoGridGetFloatFormat(TObject* Sender, int ACol, int ARow, bool& IsFloat, std::string& FloatFormat);
    virtual void DoGridGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
    virtual void DoGridGetEditorProp(TObject* Sender, int ACol, int ARow, TEditLink* AEditLink);
    virtual void DoGridCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit);
    virtual void DoGridEllipsClick(TObject* Sender, int ACol, int ARow, std::string& S);
    virtual void DoGridGetDiplText(TObject* Sender, int ACol, int ARow, std::string& Value);
    virtual void DoGridGetFormat(TObject* Sender, int ACol, TSortStyle& AStyle, std::string& aPrefix,
                                 std::string& aSuffix);
    virtual void DoGridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr);
    virtual void DoGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    virtual void DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void DoGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual void DoGridKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
    virtual void DoGridKeyPress(TObject* Sender, char32_t& Key);
    virtual void DoGridRightClickCell(TObject* Sender, int ARow, int ACol);
    virtual void DoGridScrollHint(TObject* Sender, int Index, std::string& Hint);
    virtual void DoGridTopLeftChanged(TObject* Sender);
    virtual void DoGridSearchEditChange(TObject* Sender, const std::string& Value, bool& DefaultSearch);
    virtual void DoGridSpinClick(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown);
    virtual void DoGridAutoAddRow(TObject* Sender, int ARow);
    virtual void DoGridInsertRow(TObject* Sender, int ARow);
    virtual void DoGridInsertCol(TObject* Sender, int ACol);
    virtual void DoGridDeleteRow(TObject* Sender, int ARow);
    virtual void DoGridCanAddRow(TObject* Sender, bool& CanAdd);
    virtual void DoGridCanInsertRow(TObject* Sender, int ARow, bool& CanInsert);
    virtual void DoGridCanDeleteRow(TObject* Sender, int ARow, bool& CanDelete);
    void GridCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State);
    // Hooks the grid's events to the operations above.
    void ConnectGridEvents();

    // The popup grid; the grid cell editor reaches its grid through it.
    TVexColGrid* GetInnerGrid() const { return FVexColGrid; }

    void Loaded() override;
    void CreateDropDownForm() override;
    void DropDownFormDestroy(TObject* Sender) override;
    void DoBeforeDropDown() override;
    void AdjustDropDownHeight(int& Height) override;
    void DoShowDropDown() override;
    void PlaceDropDownControl() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyPress(TObject* Sender, char32_t& Key) override;
    void DropDownFormSizing(TObject* Sender) override;
    void DoWheelDown() override;
    void DoWheelUp() override;
    void DoEnter() override;
    void DoChange() override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& message) override;

    int ItemCount() const;
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();
    int RowToItemIndex(int ARow) const;
    int ItemIndexToRow(int AIndex) const;
    void BuildLookupItems();
    int LookupChar(char32_t Ch);
    std::string MatchCaseText(const std::string& text) const;
    void SizeColumnsToDropDown();
    void GridSelectCell(int ARow);
    void GridSelect();
    // The popup grid lets its cells be edited and one is in edit.
    bool GridEditing() const;

    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TSearchFooter> FSearchFooter;
    std::unique_ptr<TBands> FBands;
    std::unique_ptr<TNavigation> FNavigation;
    std::unique_ptr<TMouseActions> FMouseActions;
    TVexColGrid* FVexColGrid = nullptr;
    TImageList* FGridImages = nullptr;
    TDropDownStyle FStyle = VexGridDropDown::dsDropDown;
    bool FBalloonInit = false;
    int FItemIndex = -1;
    int FSelRow = 0;
    bool FWorkMode = true;
    std::string FOldValue;  // the text when the edit got the focus or the list opened
    std::vector<std::string> FLookupItems;
    bool FItemChange = false;
    int FItemIdx = -1;
    int FItemSel = 0;
    int FOldItemIndex = -1;
    int FTempItemIndex = -1;
    std::string FLookupEntry;
    bool FCompleting = false;
};
