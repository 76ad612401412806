// The grid class itself: construction, settings objects, Assign, lifecycle, dimensions, the message table.
// Tests: tests/grid/data/ZozIvorovOdor_PropsTest.cpp, _DimensionsTest.cpp.
#include "grid/data/ZozIvorovOdor.h"

#include "grid/base/PictureContainer.h"
#include "grid/base/TextConversions.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/SearchPanel.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <utility>

TZozIvorovOdor::TZozIvorovOdor(TComponent* AOwner) : TBaseGrid(AOwner)
{
    // All columns start as visible.
    FVisibleCol.fill(true);
    FFocusHelper = std::make_unique<TFocusHelper>(this);
    // Both bottom panels start hidden at height 0 and parented to the grid. The destructor deletes
    // them itself, before the owner frees its components.
    FFooterPanel = new TFooterPanel(this);
    FFooterPanel->SetAlign(alBottom);
    FFooterPanel->SetHeight(0);
    FFooterPanel->SetBorderWidth(0);
    FFooterPanel->SetVisible(false);
    FFooterPanel->SetParent(this);
    FSearchFooter = std::make_unique<TSearchFooter>(this, false);
    // Each change to the search footer settings rebuilds the search panel.
    FSearchFooter->OnChange = [this](TObject*) { UpdateSearchPanel(); };
    FSearchPanel = new TSearchPanel(this);
    FSearchPanel->SetAlign(alBottom);
    FSearchPanel->SetHeight(0);
    FSearchPanel->SetBorderWidth(0);
    FSearchPanel->SetVisible(false);
    FSearchPanel->SetParent(this);
    FSearchPanel->OnEditChange = [this](TObject* s) { SearchPanelEditChange(s); };
    FSearchPanel->OnBackwardClick = [this](TObject* s) { SearchPanelBackwardClick(s); };
    FSearchPanel->OnForwardClick = [this](TObject* s) { SearchPanelForwardClick(s); };
    FSearchPanel->OnExitClick = [this](TObject* s) { SearchPanelExitClick(s); };
    FSearchPanel->OnHighlightClick = [this](TObject* s) { SearchPanelHighlightClick(s); };
    FSearchPanel->MatchCase()->OnClick = [this](TObject* s) { SearchPanelMatchCaseClick(s); };
    FBalloon->OnEnableChange = [this](TObject* s) { BalloonEnableChanged(s); };
    FFloatingFooter = std::make_unique<TFloatingFooter>(this);
    FPrintSettings = std::make_unique<TPrintSettings>();
    FHTMLSettings = std::make_unique<THTMLSettings>();
    FSortSettings = std::make_unique<TSortSettings>(this);
    FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    FControlLook = std::make_unique<TControlLook>(this);
    FNavigation = std::make_unique<TNavigation>();
    FColumnSize = std::make_unique<TColumnSize>(this);
    FCellNode = std::make_unique<TCellNode>(this);
    FBands = std::make_unique<TBands>();
    FMouseActions = std::make_unique<TMouseActions>(this);
    FMouseActions->OnInvalidate = [this](TObject*) { RepaintGrid(); };
    FMouseActions->OnChange = [this](TObject*) { MouseActionsChanged(); };
    FNavigation->OnChange = [this](TObject*) { NavigationChanged(); };
    FGrouping = std::make_unique<TGrouping>();
    FImageCache = std::make_unique<THTMLPictureCache>();
    FOrigColSizes = std::make_unique<TIntList>(-1);
    FControlList = std::make_unique<TControlList>();
    FFixedFont = std::make_unique<TFont>();
    FFixedFont->SetName("Tahoma");
    FFixedFont->SetStyle(fsBold);
    FActiveCellFont = std::make_unique<TFont>();
    cf = std::make_unique<TFont>();
    FActiveCellFont->SetStyle(fsBold);
    FSortIndexes = std::make_unique<TSortIndexList>();
    FMergedColumns = std::make_unique<TIntList>();
    FSyncGrid = std::make_unique<TSyncGrid>(this);
    FFilter = std::make_unique<TFilter>(this);
    FCellGraphic = std::make_unique<TCellGraphic>();
    FCellGraphic->SetCellType(ctRowCheckBox);
    FIgnoreColumns = std::make_unique<TIntList>(-1);
    FFilterDropDown = std::make_unique<TFilterDropDown>();
    FFilterDropDown->OnChange = [this](TObject*) { RepaintGrid(); };
    FFilterList.SetSorted(true);
    // A new list of column headers is reported first and then written into row 0.
    FColumnHeaders.OnChange = [this](TObject*) {
        ColumnHeadersChanged();
        ShowColumnHeaders();
    };
    FRowHeaders.OnChange = [this](TObject*) { ShowRowHeaders(); };
    // Changes to the list of merged columns undo every column merge and then redo one merge for
    // each column still listed.
    FMergedColumns->OnChange = [this](TObject*, int, int) {
        SplitAllColumnCells();
        RemergeColumnCells();
    };
    FFixedFont->OnChange = [this](TObject*) { RepaintGrid(); };
    FActiveCellFont->OnChange = [this](TObject*) { RepaintGrid(); };
    FBands->OnChange = [this](TObject*) { RepaintGrid(); };

    // The defaults are 5 columns and 10 rows, one fixed row and one fixed column, rows 22 pixels
    // high and a 64-pixel fixed column in a 400 x 250 window. FFixedRowHeight follows the default
    // row height.
    SetColCount(5);
    SetRowCount(10);
    SetFixedRows(1);
    SetFixedCols(1);
    SetDefaultRowHeight(22);
    FFixedRowHeight = DefaultRowHeight();
    SetColWidths(0, 64);
    SetBounds(Left(), Top(), 400, 250);
    CreateInplaceEditors();
    FollowOwnerForm();
    // The reported row is taken last, once the dimensions have placed the cursor.
    FReportedRow = Row();
}

void TZozIvorovOdor::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN: WMKeyDown(m); return;              // grid/view/ZozIvorovOdor_Keys.cpp
    case WM_CHAR: WMChar(m); return;                    // grid/view/ZozIvorovOdor_Keys.cpp
    case WM_GETDLGCODE: WMGetDlgCode(m); return;        // grid/view/ZozIvorovOdor_Keys.cpp
    case CM_MOUSELEAVE: CMMouseLeave(m); return;        // grid/view/ZozIvorovOdor_Hover.cpp
    case CM_HINTSHOW: CMHintShow(m); return;            // grid/view/ZozIvorovOdor_Hover.cpp
    case WM_TIMER: WMTimer(m); return;                  // grid/view/ZozIvorovOdor_Window.cpp
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); return;  // grid/view/ZozIvorovOdor_Window.cpp
    case CM_COLORCHANGED: CMColorChanged(m); return;      // grid/view/ZozIvorovOdor_Window.cpp
    case CM_CURSORCHANGED: CMCursorChanged(m); return;    // grid/view/ZozIvorovOdor_Window.cpp
    case WM_SETCURSOR: WMSetCursor(m); return;            // grid/view/ZozIvorovOdor_Window.cpp
    case WM_PAINT: WMPaint(m); return;                    // grid/view/ZozIvorovOdor_Window.cpp
    case CM_STYLECHANGED: InitAppStyle(); return;         // grid/view/ZozIvorovOdor_EventHooks.cpp
    case WM_SIZE: WMSize(m); return;                    // grid/view/ZozIvorovOdor_Size.cpp
    case WM_HSCROLL: WMHScroll(m); return;              // grid/view/ZozIvorovOdor_Scroll.cpp
    case WM_VSCROLL: WMVScroll(m); return;              // grid/view/ZozIvorovOdor_Scroll.cpp
    case WM_LBUTTONDOWN: WMLButtonDown(m); return;      // grid/view/ZozIvorovOdor_Mouse.cpp
    case WM_LBUTTONUP: WMLButtonUp(m); return;          // grid/view/ZozIvorovOdor_Mouse.cpp
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(m); return;  // grid/view/ZozIvorovOdor_Mouse.cpp
    case WM_SETFOCUS: WMSetFocus(m); return;            // grid/view/ZozIvorovOdor_Edit.cpp
    case WM_KILLFOCUS: WMKillFocus(m); return;          // grid/view/ZozIvorovOdor_Edit.cpp
    case WM_COMMAND: WMCommand(m); return;              // grid/view/ZozIvorovOdor_Edit.cpp
    case WM_RBUTTONDOWN: WMRButtonDown(m); return;      // grid/view/ZozIvorovOdor_Mouse.cpp
    case WM_RBUTTONUP: WMRButtonUp(m); return;          // grid/view/ZozIvorovOdor_Mouse.cpp
    case WM_NCPAINT: WMNCPaint(m); return;              // grid/view/ZozIvorovOdor_Frame.cpp
    case CM_DIALOGCHAR: CMDialogChar(m); return;        // grid/view/ZozIvorovOdor_SearchPanel.cpp
    default:
        // The focus-editor message is compared in the default branch because its value comes from
        // a call; every other message goes to the base grid.
        if (m.Msg == FocusEditorMessage()) return FocusSpecialEditor();  // grid/view/ZozIvorovOdor_Edit.cpp
        TBaseGrid::Dispatch(m);
        return;
    }
}

TZozIvorovOdor::~TZozIvorovOdor()
{
    // The teardown order matters: the focus border and the owner form let go of the grid first,
    // then the panels are deleted, then the theme and balloon registrations end.
    FocusBorderGridGone(this);
    LeaveOwnerForm();
    // The panel reads the footer settings, which go before the owner frees its components.
    delete FFooterPanel;
    FFooterPanel = nullptr;
    delete FSearchPanel;
    FSearchPanel = nullptr;
    // With the search panel deleted, footer changes must no longer reach UpdateSearchPanel.
    FSearchFooter->OnChange = nullptr;
    RegisterThemeWindow(false);
    BalloonDone();
    if (FColumnSize->Save()) {
        // A store that cannot be written must not stop the grid from going away.
        try {
            SaveColSizes();
        } catch (const Exception&) {
        }
    }
    // A hidden row's cell objects are back in the store past the last row, where the base grid frees them with
    // every other cell's.
    int row = RowCount();
    // The items take the rows from RowCount() onward, one row each, in list order. Each cell's
    // object slot is emptied before the item's object, if there is one, is put there.
    for (const auto& item : FGridItems) {
        for (int c = 0; c < item->Items.Count(); ++c) {
            SetObjects(c, row, nullptr);
            if (TObject* o = item->Items.Objects(c)) SetGridObject(c, row, o);
        }
        ++row;
    }
    FGridItems.clear();
}

void TZozIvorovOdor::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TZozIvorovOdor*>(Source);
    // Anything that is not this grid class goes to the base grid's Assign.
    if (!src) {
        TBaseGrid::Assign(Source);
        return;
    }
    // The settings objects are copied first, each through its own Assign.
    Font()->Assign(src->Font());
    SetAlign(src->Align());
    FControlLook->Assign(src->FControlLook.get());
    FCellNode->Assign(src->FCellNode.get());
    FGrouping->Assign(src->FGrouping.get());
    FSortSettings->Assign(src->FSortSettings.get());
    FFilter->Assign(src->FFilter.get());
    FFilterDropDown->Assign(src->FFilterDropDown.get());
    FColumnSize->Assign(src->FColumnSize.get());
    FHTMLSettings->Assign(src->FHTMLSettings.get());
    FDragDropSettings->Assign(src->FDragDropSettings.get());
    FPrintSettings->Assign(src->FPrintSettings.get());
    FMouseActions->Assign(src->FMouseActions.get());
    FNavigation->Assign(src->FNavigation.get());
    FSearchFooter->Assign(src->FSearchFooter.get());
    FFocusHelper->Assign(src->FFocusHelper.get());
    FBands->Assign(src->FBands.get());
    FSyncGrid->Assign(src->FSyncGrid.get());
    FDragScrollOptions->Assign(src->FDragScrollOptions.get());
    FProgressAppearance->Assign(src->FProgressAppearance.get());
    FFixedFont->Assign(src->FFixedFont.get());
    FActiveCellFont->Assign(src->FActiveCellFont.get());
    FColumnHeaders.Assign(src->FColumnHeaders);
    FRowHeaders.Assign(src->FRowHeaders);
    FLookupItems.Assign(src->FLookupItems);
    FFloatFormat = src->FFloatFormat;
    FCheckTrue = src->FCheckTrue;
    FCheckFalse = src->FCheckFalse;
    FShowNullDates = src->FShowNullDates;
    FFixedRowAlways = src->FFixedRowAlways;
    FFixedColAlways = src->FFixedColAlways;
    FVAlignment = src->FVAlignment;
    FActiveCellShow = src->FActiveCellShow;
    FActiveCellColor = src->FActiveCellColor;
    FActiveCellColorTo = src->FActiveCellColorTo;
    FIntegralHeight = src->FIntegralHeight;
    // The plain published settings, then those with a setter of their own.
    FAnchorHint = src->FAnchorHint;
    FAutoFilterUpdate = src->FAutoFilterUpdate;
    SetAutoThemeAdapt(src->FAutoThemeAdapt);
    FDisabledFontColor = src->FDisabledFontColor;
    FEnhRowColMove = src->FEnhRowColMove;
    FEnhTextSize = src->FEnhTextSize;
    FExcelStyleDecimalSeparator = src->FExcelStyleDecimalSeparator;
    FFilterDropDownCheck = src->FFilterDropDownCheck;
    FFilterDropDownRow = src->FFilterDropDownRow;
    FFilterNormalCellsOnly = src->FFilterNormalCellsOnly;
    FFixedAsButtons = src->FFixedAsButtons;
    FHighlightColor = src->FHighlightColor;
    FHighlightTextColor = src->FHighlightTextColor;
    FHintColor = src->FHintColor;
    FHintShowCells = src->FHintShowCells;
    FHintShowLargeText = src->FHintShowLargeText;
    FHintShowLargeTextPos = src->FHintShowLargeTextPos;
    FHintShowSizing = src->FHintShowSizing;
    FHoverFixedCells = src->FHoverFixedCells;
    FHTMLHint = src->FHTMLHint;
    FIntelliPan = src->FIntelliPan;
    FInvalidEntryIcon = src->FInvalidEntryIcon;
    FInvalidEntryText = src->FInvalidEntryText;
    FInvalidEntryTitle = src->FInvalidEntryTitle;
    FMultilinecells = src->FMultilinecells;
    FOemConvert = src->FOemConvert;
    FScrollHints = src->FScrollHints;
    FScrollProportional = src->FScrollProportional;
    FSelectionRTFKeep = src->FSelectionRTFKeep;
    FShowDesignHelper = src->FShowDesignHelper;
    FURLColor = src->FURLColor;
    FURLEdit = src->FURLEdit;
    FURLFull = src->FURLFull;
    FURLShow = src->FURLShow;
    FURLShowInText = src->FURLShowInText;
    FURLUnderlineOnHover = src->FURLUnderlineOnHover;
    FUseInternalHintClass = src->FUseInternalHintClass;
    FUseHTMLHints = src->FUseHTMLHints;
    FAlwaysQuotes = src->FAlwaysQuotes;
    FDelimiter = src->FDelimiter;
    FFastPrint = src->FFastPrint;
    FFitCellsInGrid = src->FFitCellsInGrid;
    FJavaCSV = src->FJavaCSV;
    FLoadFirstRow = src->FLoadFirstRow;
    FMinRowHeight = src->FMinRowHeight;
    FMaxRowHeight = src->FMaxRowHeight;
    FMinColWidth = src->FMinColWidth;
    FMaxColWidth = src->FMaxColWidth;
    FNoDefaultDraw = src->FNoDefaultDraw;
    FNoImageAndText = src->FNoImageAndText;
    FPrinterDriverFix = src->FPrinterDriverFix;
    FQuoteEmptyCells = src->FQuoteEmptyCells;
    FSaveVirtCells = src->FSaveVirtCells;
    FSaveWithHTML = src->FSaveWithHTML;
    FSaveWithRTF = src->FSaveWithRTF;
    FSelectionRectangleColor = src->FSelectionRectangleColor;
    FSizeGrowOnly = src->FSizeGrowOnly;
    FUseDisabledFont = src->FUseDisabledFont;
    FXMLEncoding = src->FXMLEncoding;
    FAutoSize = src->FAutoSize;
    FLook = src->FLook;
    FFlat = src->FFlat;
    FXYOffset = src->FXYOffset;
    FXYOffsetTopLeftOnly = src->FXYOffsetTopLeftOnly;
    FHideFocusRect = src->FHideFocusRect;
    FEnableHTML = src->FEnableHTML;
    FDefaultAlignment = src->FDefaultAlignment;
    FAutoNumAlign = src->FAutoNumAlign;
    FQexGradient = src->FQexGradient;
    FShowSel = src->FShowSel;
    FSelectionColor = src->FSelectionColor;
    FSelectionTextColor = src->FSelectionTextColor;
    FSelectionColorTo = src->FSelectionColorTo;
    FSelectionMirrorColor = src->FSelectionMirrorColor;
    FSelectionMirrorColorTo = src->FSelectionMirrorColorTo;
    FSelectionColorMixer = src->FSelectionColorMixer;
    FSelectionColorMixerFactor = src->FSelectionColorMixerFactor;
    FSelectionRectangle = src->FSelectionRectangle;
    FSelectionResizer = src->FSelectionResizer;
    FSpreadSheet = src->FSpreadSheet;
    FBorderColor = src->FBorderColor;
    FHovering = src->FHovering;
    FEnableBlink = src->FEnableBlink;
    FEnableWheel = src->FEnableWheel;
    FIntelliZoom = src->FIntelliZoom;
    FScrollSynch = src->FScrollSynch;
    FSizeWithForm = src->FSizeWithForm;
    FMaxComboLength = src->FMaxComboLength;
    FEditWithTags = src->FEditWithTags;
    FAlwaysValidate = src->FAlwaysValidate;
    FValidChars = src->FValidChars;
    FLookup = src->FLookup;
    FLookupCaseSensitive = src->FLookupCaseSensitive;
    FLookupHistory = src->FLookupHistory;
    FPasswordChar = src->FPasswordChar;
    FEditMask = src->FEditMask;
    FEditDisable = src->FEditDisable;
    FDefaultEditor = src->FDefaultEditor;
    FFilterDropDownAuto = src->FFilterDropDownAuto;
    FFilterDropDownColumns = src->FFilterDropDownColumns;
    FFilterDropDownClear = src->FFilterDropDownClear;
    FFilterIncremental = src->FFilterIncremental;
    FSaveFixedCells = src->FSaveFixedCells;
    FSaveFixedRows = src->FSaveFixedRows;
    FSaveFixedCols = src->FSaveFixedCols;
    FSaveHiddenCells = src->FSaveHiddenCells;
    FExcelClipboardFormat = src->FExcelClipboardFormat;
    FClearTextOnly = src->FClearTextOnly;
    // These go through their setters, so the in-place editor, the scroll bars and the options
    // follow the new values.
    SetMaxEditLength(src->FMaxEditLength);
    SetWordWrap(src->WordWrap());
    SetVAlignment(src->FVAlignment);
    SetGridImages(src->FGridImages);
    SetScrollBarAlways(src->FScrollBarAlways);
    SetScrollBars(src->ScrollBars());
    SetScrollColor(src->FScrollColor);
    SetScrollType(src->FScrollType);
    SetScrollWidth(src->FScrollWidth);
    SetDefaultRowHeight(src->DefaultRowHeight());
    SetDefaultColWidth(src->DefaultColWidth());
    SetOptions(src->Options());
    SetGridLineColor(src->GridLineColor());
    SetActiveRowShow(src->ActiveRowShow());
    SetActiveRowColor(src->ActiveRowColor());
    // Cells, counts and per-row and per-column sizes come after the default sizes, so the source's
    // own sizes override the defaults.
    AssignCells(Source);
    FFixedRowHeight = src->FFixedRowHeight;
    // Footers and fixed right columns are set last, because their setters clamp against the row
    // and column counts that AssignCells just set.
    SetFixedFooters(src->FUserFixedFooters);
    SetFixedRightCols(src->FFixedRightCols);
    Invalidate();
}

void TZozIvorovOdor::AssignCells(const TPersistent* Source)
{
    auto* src = const_cast<TZozIvorovOdor*>(dynamic_cast<const TZozIvorovOdor*>(Source));
    if (!src) return;
    Clear();
    SetColCount(src->ColCount());
    SetRowCount(src->RowCount());
    // Fixed counts are cut to one less than the count, so at least one normal row and column
    // remain: a source with 3 rows, all fixed, gives 2 fixed rows here.
    SetFixedCols(std::min(src->FixedCols(), ColCount() - 1));
    SetFixedRows(std::min(src->FixedRows(), RowCount() - 1));
    for (int c = 0; c < ColCount(); ++c) SetColWidths(c, src->ColWidths(c));
    for (int r = 0; r < RowCount(); ++r) {
        SetRowHeights(r, src->RowHeights(r));
        // Every cell is copied, fixed ones included, after that row's height.
        for (int c = 0; c < ColCount(); ++c) SetGridCell(c, r, src->GetGridCell(c, r));
    }
}

void TZozIvorovOdor::RegisterNotifier(TGridChangeNotifier* ANotifier)
{
    // Null pointers and notifiers that are already registered are ignored, so each notifier is
    // listed at most once.
    if (ANotifier && std::find(FNotifierList.begin(), FNotifierList.end(), ANotifier) == FNotifierList.end())
        FNotifierList.push_back(ANotifier);
}

void TZozIvorovOdor::UnRegisterNotifier(TGridChangeNotifier* ANotifier)
{
    // Every entry equal to the notifier is removed; one that is not listed changes nothing.
    std::erase(FNotifierList, ANotifier);
}

// ---- Simple properties

void TZozIvorovOdor::SizeChanged(int OldColCount, int OldRowCount)
{
    // The stretch column is fitted before the base grid handles the new size, and only when the
    // grid has a parent and is not loading.
    if (Parent() && !HasState(csLoading) && FColumnSize->Stretch()) FitStretchColumn();
    TBaseGrid::SizeChanged(OldColCount, OldRowCount);
    FNormalRowCount = RowCount();
    // A footer shown on a grid without a spare row could not keep its row fixed; now it can.
    if (FFixedFooters == 0 && IsFooterRow(RowCount() - 1)) FloatingFooterRowChanged();
}

void TZozIvorovOdor::SetFixedFooters(int value)
{
    // Example: with 10 rows and 1 fixed row the limit is 8, so 12 becomes 8 and -1 becomes 0. The
    // max(0, ...) keeps the limit at 0 when no normal row is left.
    FUserFixedFooters = std::clamp(value, 0, std::max(0, RowCount() - FixedRows() - 1));
    FloatingFooterRowChanged();
}

void TZozIvorovOdor::FloatingFooterRowChanged()
{
    // The totals row is the last row and one of the footer rows; the program's own count comes back without it.
    const int least = IsFooterRow(RowCount() - 1) ? 1 : 0;
    // FUserFixedFooters keeps the count the program asked for, and FFixedFooters adds the totals
    // row. A request of 0 with a footer on the last row gives 1, and a later change back returns
    // to 0.
    FFixedFooters = std::clamp(std::max(FUserFixedFooters, least), 0, std::max(0, RowCount() - FixedRows() - 1));
    Invalidate();
}

void TZozIvorovOdor::SetFixedRightCols(int value)
{
    // At least one normal column is kept: with 5 columns and 1 fixed, at most 3 can be fixed on
    // the right.
    FFixedRightCols = std::clamp(value, 0, std::max(0, ColCount() - FixedCols() - 1));
    Invalidate();
}

// The fixed right columns that show: every rule in shown columns counts these, so hiding one of them leaves the
// last normal column normal.
int TZozIvorovOdor::VisibleFixedRightCols() const
{
    // With no hidden columns the stored count is returned unchanged.
    if (NumHiddenColumns() == 0) return FFixedRightCols;
    int shown = 0;
    const int total = TotalColCount();
    // The loop checks the last FFixedRightCols columns of all columns, hidden ones included. With
    // 8 columns, 2 fixed right columns and column 7 hidden, it returns 1.
    for (int c = std::max(0, total - FFixedRightCols); c < total; ++c)
        if (!IsHiddenColumn(c)) ++shown;
    return shown;
}

void TZozIvorovOdor::SetVAlignment(TVAlignment value)
{
    FVAlignment = value;
    // Any value other than bottom or center maps to DT_TOP.
    FVAlign = value == vtaBottom ? DT_BOTTOM : value == vtaCenter ? DT_VCENTER : DT_TOP;
    RepaintGrid();
}

void TZozIvorovOdor::SetActiveCellShow(bool value)
{
    FActiveCellShow = value;
    Invalidate();
}

void TZozIvorovOdor::SetActiveCellColor(TColor value)
{
    FActiveCellColor = value;
    Invalidate();
}

void TZozIvorovOdor::SetActiveCellColorTo(TColor value)
{
    FActiveCellColorTo = value;
    Invalidate();
}

// ---- Settings objects' callbacks

void TZozIvorovOdor::ClearSortIndexes() { FSortIndexes->Clear(); }

std::string TZozIvorovOdor::SaveSortIndexes() const { return FSortIndexes->SaveToString(); }

void TZozIvorovOdor::LoadSortIndexes(const std::string& value) { FSortIndexes->LoadFromString(value); }

void TZozIvorovOdor::SetFixedGradientColor(TFixedGradient part, TColor value)
{
    FQexGradient[static_cast<int>(part)] = value;
    Invalidate();
}

// ---- Lifecycle

void TZozIvorovOdor::Loaded()
{
    // The base grid finishes loading first, so the steps below see the loaded counts, options and
    // cells.
    TBaseGrid::Loaded();
    FOldCursor = Cursor();
    OleAcceptChanged();
    ShowColumnHeaders();
    ShowRowHeaders();
    // A stored look brings its colours only through the setter.
    if (FLook == glQex) {
        // The look is reset to glCustom first, so SetLook(glQex) applies its colours instead of
        // seeing the same value.
        FLook = glCustom;
        SetLook(glQex);
    }
    if (FAutoSize) AutoSizeColumns(false, 4);
    if (FColumnSize->Save()) LoadColSizes();
    // SetFixedRows and SetFixedCols do not record minimums while loading, so they are taken here
    // from the loaded platform counts.
    FFixedRowsMin = TStringGrid::FixedRows();
    FFixedColsMin = TStringGrid::FixedCols();
    SetMinRowHeight(DefaultRowHeight());
    SetMinColWidth(10);
    FMaxRowCount = RowCount();
    FLoaded = true;
    // goAlwaysShowEditor becomes the navigation's AlwaysEdit setting and is then cleared from the
    // options.
    if (Options() & goAlwaysShowEditor) {
        FNavigation->SetAlwaysEdit(true);
        SetOptions(Options() & ~goAlwaysShowEditor);
    }
    FSearchFooter->SetAutoThemeAdapt(AutoThemeAdapt());
    if (FAutoThemeAdapt) {
        AdaptToOfficeTheme();
        // The theme window is registered only when adapting to the theme; the destructor
        // unregisters it.
        RegisterThemeWindow(true);
    }
    UpdateScrollBarsAlways(false);
    InitOrigColSizes();
    SetColumnOrder();
    UpdateSearchPanel();
    if (FBalloon->Enable()) BalloonInit();
}

void TZozIvorovOdor::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Rounding is skipped during an update and when the default row height is 0, which would make
    // the modulo divide by zero.
    if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
        // Whole rows fill the height, above the horizontal scroll bar when not every column fits.
        const int h = VisibleColCount() + FixedCols() < ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        const int b = BorderStyle() == bsSingle ? 2 : 0;
        // Example: height 250, row height 22, all columns fitting (h 0) and a single border (b 2):
        // (250 - 0 - 2) % 22 is 6, so the height becomes 250 + 2 - 6 = 246.
        AHeight = AHeight + b - ((AHeight - h - b) % DefaultRowHeight());
    }
    TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TZozIvorovOdor::Resize()
{
    TBaseGrid::Resize();
    // The handler runs after the base grid has resized, and before the scroll bars and cell
    // controls are updated.
    if (OnResize) OnResize(this);
    // A gradient background spans the whole window: a new size draws it anew.
    if ((FBackGround->Display() == bdGradientHorz || FBackGround->Display() == bdGradientVert) &&
        FBackGround->ColorTo() != clNone)
        Invalidate();
    UpdateScrollBarsAlways(false);
    CellControlsUpdate(false);
}

void TZozIvorovOdor::SetAutoSize(bool value)
{
    FAutoSize = value;
    // Loaded sizes the columns itself, once every cell is there.
    if (value && !HasState(csLoading)) AutoSizeColumns(false, 10);
}

void TZozIvorovOdor::SetIntegralHeight(bool value)
{
    FIntegralHeight = value;
    // Setting the current bounds again applies or drops the integral rounding at once.
    SetBounds(Left(), Top(), Width(), Height());
}

// ---- Dimensions

void TZozIvorovOdor::SetRowCount(int Value)
{
    const int old = RowCount();
    // The floating footer shows the last row: its totals and calculations go with it to the new last row, and
    // the row it leaves becomes an empty data row.
    if (!HideLastRow() || Value == old || old <= 0 || Value <= 0) {
        SetStoreRowCount(Value);
        return;
    }
    // The footer row's height is kept, so it can be restored on the new last row.
    const int height = RowHeights(old - 1);
    // The footer's cells go to the new last row, in place of the data row there.
    LinesMoved(false, [old, Value](int r) { return r == old - 1 ? Value - 1 : r >= Value - 1 ? -1 : r; });
    TStringList footer = TakeRowList(old - 1, TotalColCount());
    // When shrinking, the cell properties of the data row at the footer's new position are freed
    // before the footer row replaces it.
    if (Value < old) FreeCellPropertiesRange(0, Value - 1, TotalColCount() - 1, Value - 1);
    SetStoreRowCount(Value);
    EmptyRowCells(Value - 1, Value - 1);
    PutRowList(Value - 1, std::move(footer));
    // The footer's cell objects are registered again as grid objects at their new row.
    for (int c = 0; c < TotalColCount(); ++c)
        if (TObject* o = Objects(c, Value - 1)) SetGridObject(c, Value - 1, o);
    if (RowHeights(Value - 1) != height) SetRowHeights(Value - 1, height);
    // When growing, the row the footer left becomes a data row with the default height.
    if (Value > old && RowHeights(old - 1) != DefaultRowHeight()) SetRowHeights(old - 1, DefaultRowHeight());
    // Totals are recalculated unless footer updates are deferred.
    if (!FDeferFooters) CalcFooter(-1);
}

void TZozIvorovOdor::SetStoreRowCount(int Value)
{
    // A grid that holds only fixed rows under the always rule has its hidden selection restored
    // before the count changes.
    if (RowCount() == FixedRows() && FFixedRowAlways && FFixedRowsKept == 0 && FSelHidden) UnHideSelection();
    TStringGrid::SetRowCount(Value);
    // A parked fixed count is restored once the count differs from it. The fixed rows are set back
    // only when there are more rows than that count, and in either case the parking ends.
    if (FFixedRowsKept > 0 && RowCount() != FFixedRowsKept) {
        // A normal row is back: the platform takes the kept count again, the cursor on the first normal row.
        const int kept = std::exchange(FFixedRowsKept, 0);
        if (RowCount() > kept) {
            if (FSelHidden) UnHideSelection();
            TStringGrid::SetFixedRows(kept);
        }
    }
    // Under the always rule, a fixed count that SetFixedRows cut is raised back to the requested
    // minimum as soon as there are enough rows.
    if (FFixedRowAlways && RowCount() > FFixedRowsMin) TStringGrid::SetFixedRows(FFixedRowsMin);
    // FMaxRowCount only grows: it holds the largest count ever set.
    FMaxRowCount = std::max(FMaxRowCount, Value);
    UpdateFooter();
    UpdateScrollBarsAlways(false);
}

void TZozIvorovOdor::ShrinkStoreRowCount(int Value, int FirstGone)
{
    const int fixed = FixedRows();
    // Parking applies only when there are fixed rows, the removed rows start below them, no normal
    // row is left, and nothing is parked yet. With 1 fixed row, removing from row 1 down to 1 row
    // parks a count of 1.
    if (fixed > 0 && FirstGone >= fixed && Value <= fixed && FFixedRowsKept == 0) {
        // Nothing to be current below the header: the cursor is parked until a normal row comes back.
        SetStoreRowCount(Value);
        FFixedRowsKept = fixed;
        if (!FSelHidden) HideSelection();
        return;
    }
    SetStoreRowCount(Value);
}

void TZozIvorovOdor::SetColCount(int Value)
{
    TStringGrid::SetColCount(Value);
    // This is the column counterpart of the row rule: a cut fixed-column count returns to its
    // minimum once there are enough columns.
    if (FFixedColAlways && ColCount() > FFixedColsMin) TStringGrid::SetFixedCols(FFixedColsMin);
    FMaxColCount = std::max(FMaxColCount, Value);
    UpdateFooter();
    // A new column count can change whether the horizontal scroll bar is needed, which the
    // integral height takes into account.
    if (FIntegralHeight) SetBounds(Left(), Top(), Width(), Height());
    UpdateScrollBarsAlways(false);
}

void TZozIvorovOdor::SetFixedRows(int Value)
{
    // The platform refuses a fixed count not below the row count; the "always" rule cuts it instead.
    FFixedRowsKept = 0;
    // Example: with 5 rows under the always rule, 5 fixed rows become 4. Without the rule, the
    // value goes to the platform as it is.
    const int v = Value >= RowCount() && FFixedRowAlways ? RowCount() - 1 : Value;
    TStringGrid::SetFixedRows(v);
    // The minimum records the requested value, not the cut one, so SetStoreRowCount can restore it
    // later.
    if (!HasState(csLoading)) FFixedRowsMin = Value;
}

void TZozIvorovOdor::SetFixedCols(int Value)
{
    const int v = Value >= ColCount() && FFixedColAlways ? ColCount() - 1 : Value;
    TStringGrid::SetFixedCols(v);
    if (!HasState(csLoading)) FFixedColsMin = Value;
}

void TZozIvorovOdor::SetDefaultRowHeight(int Value)
{
    TStringGrid::SetDefaultRowHeight(Value);
    // Outside design time, the fixed row height stays independent of the default row height.
    if (HasState(csDesigning)) FFixedRowHeight = Value;
    // The footer is one row high.
    FFloatingFooter->SetHeight(Value);
    // The footer panel's height follows only while the floating footer is visible.
    if (FFloatingFooter->Visible()) FFooterPanel->SetHeight(Value);
}

void TZozIvorovOdor::SetFixedRowHeight(int Value)
{
    FFixedRowHeight = Value;
    // While loading, the value is only stored.
    if (HasState(csLoading)) return;
    // A value equal to the default goes through SetDefaultRowHeight, which sizes every row,
    // instead of setting each fixed row.
    if (Value == DefaultRowHeight()) {
        SetDefaultRowHeight(Value);
        return;
    }
    // Only the platform's fixed rows get the height.
    for (int r = 0; r < TStringGrid::FixedRows(); ++r) SetRowHeights(r, Value);
}

void TZozIvorovOdor::SetFixedColWidth(int Value)
{
    // The width is not stored: it is ignored while loading, and a width equal to the default
    // changes nothing.
    if (HasState(csLoading) || Value == DefaultColWidth()) return;
    for (int c = 0; c < TStringGrid::FixedCols(); ++c) SetColWidths(c, Value);
}

void TZozIvorovOdor::SetWordWrap(bool Value)
{
    TBaseGrid::SetWordWrap(Value);
    if (TVexInplaceEdit* edit = VexInplaceEdit()) edit->SetWordWrap(Value);
    RepaintGrid();
}

void TZozIvorovOdor::SetMaxEditLength(int value)
{
    FMaxEditLength = value;
    // Without an editor yet, the length is only stored in FMaxEditLength.
    if (TInplaceEdit* edit = InplaceEditor()) edit->SetMaxLength(value);
}

int TZozIvorovOdor::PrintColWidth(int ACol) const
{
    // MaxWidths and Indents are indexed by column; while a vector is empty, any column raises.
    if (ACol < 0 || ACol >= static_cast<int>(MaxWidths.size())) throw EVexGridError("Columns is not in valid range");
    return MaxWidths[ACol];
}

int TZozIvorovOdor::PrintColOffset(int ACol) const
{
    if (ACol < 0 || ACol >= static_cast<int>(Indents.size())) throw EVexGridError("Columns is not in valid range");
    return Indents[ACol];
}

std::string TZozIvorovOdor::VersionText(int VersionNr)
{
    const auto v = static_cast<uint32_t>(VersionNr);
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) +
           "." + std::to_string(v & 0xFF);
}

void TZozIvorovOdor::UpdateScrollBarsAlways(bool Force)
{
    // Without a window handle there are no scroll bars to change.
    if (!HandleAllocated()) return;
    const bool rowsFit = VisibleRowCount() + FixedRows() >= RowCount();
    const bool colsFit = VisibleColCount() + FixedCols() >= ColCount();
    if (FScrollBarAlways != saNone) {
        // A bar is shown disabled only when everything fits and the mode asks for that bar. When
        // content does not fit, the bar is only re-enabled.
        if (rowsFit) {
            ShowScrollBar(Handle(), SB_VERT, FScrollBarAlways == saVert || FScrollBarAlways == saBoth);
            EnableScrollBar(Handle(), SB_VERT, ESB_DISABLE_BOTH);
        } else {
            EnableScrollBar(Handle(), SB_VERT, ESB_ENABLE_BOTH);
        }
        if (colsFit) {
            ShowScrollBar(Handle(), SB_HORZ, FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
            EnableScrollBar(Handle(), SB_HORZ, ESB_DISABLE_BOTH);
        } else {
            EnableScrollBar(Handle(), SB_HORZ, ESB_ENABLE_BOTH);
        }
    } else if (Force) {
        // With no always-mode, Force hides each bar whose content fits; without Force nothing
        // changes.
        if (rowsFit) ShowScrollBar(Handle(), SB_VERT, false);
        if (colsFit) ShowScrollBar(Handle(), SB_HORZ, false);
    }
}

void TZozIvorovOdor::SetSpreadSheet(bool value)
{
    FSpreadSheet = value;
    SetSelectionRectangle(true);
    SetSelectionResizer(true);
    FNavigation->SetAllowSmartClipboard(true);
    SetOptions(Options() | goRangeSelect | goEditing);
    FMouseActions->SetRangeSelectAndEdit(true);
}

void TZozIvorovOdor::SetFixedFont(const TFont* value)
{
    FFixedFont->Assign(value);
    RepaintGrid();
}

void TZozIvorovOdor::SetLookupItems(const TStringList* value)
{
    // A null list leaves the lookup items as they are.
    if (value) FLookupItems.Assign(*value);
}

void TZozIvorovOdor::SetCursor(TCursor value)
{
    TControl::SetCursor(value);
    // The new cursor is also kept as FOldCursor, which Loaded records as well.
    FOldCursor = value;
}

void TZozIvorovOdor::SetBorderColor(TColor value)
{
    // An unchanged colour causes no repaint, and a grid without a parent stores the colour without
    // invalidating.
    if (FBorderColor == value) return;
    FBorderColor = value;
    if (Parent()) Invalidate();
}

// ---- Column and row headers

void TZozIvorovOdor::SetColumnHeaders(const TStringList* value)
{
    if (value) FColumnHeaders.Assign(*value);
    // Row 0 is emptied before the headers are written, so cells of headers no longer in the list
    // do not keep their old text.
    if (FixedRows() > 0) ClearColumnHeaders();
    ShowColumnHeaders();
}

void TZozIvorovOdor::ClearColumnHeaders()
{
    for (int c = 0; c < ColCount(); ++c) SetCellEx(c, 0, "");
}

void TZozIvorovOdor::ShowColumnHeaders()
{
    if (FixedRows() <= 0) return;
    // Header i goes to column i, for as many headers as there are columns. Escaped newlines become
    // CR.
    for (int i = 0; i < std::min(FColumnHeaders.Count(), TotalColCount()); ++i)
        SetCellEx(i, 0, EscapedNewlinesToCR(FColumnHeaders[i]));
}

void TZozIvorovOdor::SetRowHeaders(const TStringList* value)
{
    if (value) FRowHeaders.Assign(*value);
    // Column 0 is emptied only at design time, so at run time the new headers are written over the
    // old text.
    if (HasState(csDesigning) && FixedCols() > 0) ClearRowHeaders();
    ShowRowHeaders();
}

void TZozIvorovOdor::ClearRowHeaders()
{
    for (int r = 0; r < RowCount(); ++r) SetCellEx(0, r, "");
}

void TZozIvorovOdor::ShowRowHeaders()
{
    if (FixedCols() <= 0) return;
    for (int i = 0; i < std::min(FRowHeaders.Count(), RowCount()); ++i)
        SetCellEx(0, i, EscapedNewlinesToCR(FRowHeaders[i]));
}

void TZozIvorovOdor::SplitAllColumnCells()
{
    for (int c = 0; c < ColCount(); ++c) SplitColumnCells(c);
}

void TZozIvorovOdor::RemergeColumnCells()
{
    // Each listed column is merged in list order, with the second argument true only for the first
    // one.
    for (int k = 0; k < FMergedColumns->Count(); ++k) MergeColumnCells(FMergedColumns->GetInteger(k), k == 0);
}
