/*
 * Keeps one column item per column of the grid (hidden ones included) and lets each item decide
 * the look, editor, number format, sort format, filter list, size limits and print settings of its
 * column's cells. Most per-cell query overrides look up the item by column index, fill in its
 * values, and then call the base TZozIvorovOdor, so the base grid and the events still have the
 * last word. Items reach the grid through their collection's owner. Their changes go to
 * TGridColumnCollection::Update, which sets the shown column count and rebuilds the headers unless
 * updates are off, recursion is blocked or the grid is loading. Insert, remove, move and group
 * operations keep the items lined up with the columns, and SyncColumnItems adds or drops trailing
 * items to match the column count. Popup menus and edit links that an item names are watched
 * through a helper component, so their pointers are cleared when those components are freed.
 */
#include "grid/view/VexColumnGrid.h"

#include "grid/base/TextRoutines.h"
#include "grid/data/FilterDropLists.h"
#include "grid/data/GridFormat.h"
#include "grid/data/HiddenIndexes.h"
#include "grid/view/EditLink.h"
#include "grid/view/GridCombo.h"
#include "grid/view/GridEditors.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <cmath>

// ============================================================================ TGridColumnItem

TGridColumnItem::TGridColumnItem(TGridColumnCollection* Collection)
    : FCollection(Collection), FFont(std::make_unique<TFont>()), FBorderPen(std::make_unique<TPen>()),
      FHeaderFont(std::make_unique<TFont>()), FPrintFont(std::make_unique<TFont>()),
      FPrintBorderPen(std::make_unique<TPen>())
{
    // Border pens default to 1 px silver on screen and 1 px black for print.
    FBorderPen->SetWidth(1);
    FBorderPen->SetColor(clSilver);
    FPrintBorderPen->SetWidth(1);
    FPrintBorderPen->SetColor(clBlack);
    // An item without a grid, such as FSaveCol, keeps default fonts and gets no change handlers.
    if (!Collection || !Collection->GetOwner()) return;
    TVexColumnGrid* grid = Collection->GetOwner();
    FFont->Assign(grid->Font());
    FHeaderFont->Assign(grid->Font());
    FPrintFont->Assign(grid->Font());
    FColor = grid->Color();
    // Font, border and header-font changes go through Changed to the collection's Update; a filter
    // change only repaints. The print font and print pen have no handler.
    FFont->OnChange = [this](TObject*) { Changed(); };
    FBorderPen->OnChange = [this](TObject*) { Changed(); };
    FHeaderFont->OnChange = [this](TObject*) { Changed(); };
    FFilter.OnChange = [this](TObject*) { RepaintGrid(); };
}

TGridColumnItem::~TGridColumnItem() = default;

TVexColumnGrid* TGridColumnItem::Grid() const { return FCollection ? FCollection->GetOwner() : nullptr; }

// This is a linear search, and it returns -1 for an item outside any collection.
int TGridColumnItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TGridColumnItem::Changed()
{
    if (FCollection) FCollection->Update(this);
}

void TGridColumnItem::RepaintGrid()
{
    if (TVexColumnGrid* grid = Grid()) grid->Invalidate();
}

void TGridColumnItem::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TGridColumnItem*>(Source);
    if (!src || src == this) return;
    // AssignVisuals runs first because it ends by resetting the font and colour to the grid's; the
    // lines after it put the source's back.
    AssignVisuals(Source);
    FFont->Assign(src->FFont.get());
    FColor = src->FColor;
    FColumnHeader = src->FColumnHeader;
    FName = src->FName;
    FTag = src->FTag;
    FComboItems.Assign(src->FComboItems);
    FDropDownCount = src->FDropDownCount;
    FHeaderFont->Assign(src->FHeaderFont.get());
}

void TGridColumnItem::AssignAll(const TGridColumnItem* Source)
{
    // Adds the popup type and the two print flags that Assign leaves out.
    if (!Source || Source == this) return;
    Assign(Source);
    FColumnPopupType = Source->FColumnPopupType;
    FPrintBorderCustom = Source->FPrintBorderCustom;
    FPrintFontCustom = Source->FPrintFontCustom;
}

void TGridColumnItem::AssignVisuals(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TGridColumnItem*>(Source);
    if (!src || src == this) return;
    // A source in a collection gives the live width of its grid column; a source without one gives
    // its stored FWidth.
    FWidth = src->FCollection ? src->Width() : src->FWidth;
    FAlignment = src->FAlignment;
    FHeaderAlignment = src->FHeaderAlignment;
    FSortStyle = src->FSortStyle;
    FSortPrefix = src->FSortPrefix;
    FSortSuffix = src->FSortSuffix;
    FEditMask = src->FEditMask;
    FEditLength = src->FEditLength;
    FEditorType = src->FEditorType;
    FFixed = src->FFixed;
    FReadOnly = src->FReadOnly;
    FSpinMin = src->FSpinMin;
    FSpinMax = src->FSpinMax;
    FSpinStep = src->FSpinStep;
    FPassword = src->FPassword;
    FPrintColor = src->FPrintColor;
    FBorders = src->FBorders;
    FBorderPen->Assign(src->FBorderPen.get());
    FDefIdx = src->FDefIdx;
    FCheckFalse = src->FCheckFalse;
    FCheckTrue = src->FCheckTrue;
    FShowBands = src->FShowBands;
    FMaxSize = src->FMaxSize;
    FMinSize = src->FMinSize;
    FAutoMinSize = src->FAutoMinSize;
    FAutoMaxSize = src->FAutoMaxSize;
    FFloatFormat = src->FFloatFormat;
    FPrintFont->Assign(src->FPrintFont.get());
    FPrintBorders = src->FPrintBorders;
    FPrintBorderPen->Assign(src->FPrintBorderPen.get());
    FFilter.Assign(src->FFilter);
    FFilterCaseSensitive = src->FFilterCaseSensitive;
    // The setters are used so the grid starts watching the copied menu and link.
    SetColumnPopup(src->FColumnPopup);
    SetEditLink(src->FEditLink);
    // When this item has a grid, it ends with the grid's font and colour, so a column added by Add
    // does not take these from the column before it.
    if (TVexColumnGrid* grid = Grid()) {
        FFont->Assign(grid->Font());
        FColor = grid->Color();
    }
}

void TGridColumnItem::SetColumnPopup(TPopupMenu* value)
{
    // Without a grid, the pointer is stored but not watched.
    FColumnPopup = value;
    // The grid hears when the menu goes, and forgets it in every item.
    if (TVexColumnGrid* grid = Grid()) grid->WatchReference(value);
}

void TGridColumnItem::SetEditLink(TEditLink* value)
{
    FEditLink = value;
    if (TVexColumnGrid* grid = Grid()) grid->WatchReference(value);
}

std::string TGridColumnItem::GetDisplayName() const
{
    const std::string index = std::to_string(Index());
    // For index 2, no name gives "Column 2", and the name "Price" gives "Col 2: Price".
    return FName.empty() ? "Column " + index : "Col " + index + ": " + FName;
}

int TGridColumnItem::Width() const
{
    TVexColumnGrid* grid = Grid();
    // The width is read from the grid by the item's position; without a grid it is 0.
    return grid ? grid->AllColWidths(Index()) : 0;
}

void TGridColumnItem::SetWidth(int value)
{
    FWidth = value;
    // FWidth is kept as well, so a copy taken from an item without a grid still has a width.
    if (TVexColumnGrid* grid = Grid()) grid->SetAllColWidths(Index(), value);
}

void TGridColumnItem::SetHeader(const std::string& value)
{
    FColumnHeader = value;
    TVexColumnGrid* grid = Grid();
    if (!grid) return;
    // The header cell is written only when there are fixed rows and column moving is off; the
    // header list is rebuilt either way.
    if (grid->FixedRows() > 0 && !grid->ColMoving()) {
        grid->SetCells(Index(), 0, value);
        Changed();
    }
    grid->RebuildColumnHeaders();
}

void TGridColumnItem::SetAlignment(TAlignment value)
{
    FAlignment = value;
    RepaintGrid();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment value)
{
    FHeaderAlignment = value;
    RepaintGrid();
}

void TGridColumnItem::SetFloatFormat(const std::string& value)
{
    FFloatFormat = value;
    RepaintGrid();
}

// The notice comes only if the item had a grid when it was built, because that is when the font's
// OnChange is set.
void TGridColumnItem::SetFont(const TFont* value) { FFont->Assign(value); }  // the font's change notifies

void TGridColumnItem::SetHeaderFont(const TFont* value)
{
    FHeaderFont->Assign(value);
    RepaintGrid();
}

void TGridColumnItem::SetColor(TColor value)
{
    FColor = value;
    Changed();
}

void TGridColumnItem::SetEditor(TEditorType value)
{
    // Only a switch to or from edDataCheckBox repaints, because GetCellType and GetCellGraphic
    // answer differently for that editor.
    const bool repaint = value != FEditorType && (value == edDataCheckBox || FEditorType == edDataCheckBox);
    FEditorType = value;
    if (repaint) RepaintGrid();
}

void TGridColumnItem::SetFixed(bool value)
{
    FFixed = value;
    Changed();
}

void TGridColumnItem::SetPassword(bool value)
{
    FPassword = value;
    Changed();
}

void TGridColumnItem::SetShowBands(bool value)
{
    FShowBands = value;
    Changed();
}

void TGridColumnItem::SetBorders(TCellBorders value)
{
    FBorders = value;
    Changed();
}

std::string TGridColumnItem::Rows(int idx) const
{
    TVexColumnGrid* grid = Grid();
    // Rows and the typed accessors below read and write the grid cell in this item's column at row
    // idx; without a grid they give an empty or zero value and write nothing.
    return grid ? grid->GetCellEx(Index(), idx) : std::string();
}

void TGridColumnItem::SetRows(int idx, const std::string& value)
{
    if (TVexColumnGrid* grid = Grid()) grid->SetCellEx(Index(), idx, value);
}

int TGridColumnItem::Ints(int idx) const
{
    TVexColumnGrid* grid = Grid();
    return grid ? grid->Ints(Index(), idx) : 0;
}

void TGridColumnItem::SetInts(int idx, int value)
{
    if (TVexColumnGrid* grid = Grid()) grid->SetInts(Index(), idx, value);
}

double TGridColumnItem::Floats(int idx) const
{
    TVexColumnGrid* grid = Grid();
    return grid ? grid->Floats(Index(), idx) : 0.0;
}

void TGridColumnItem::SetFloats(int idx, double value)
{
    if (TVexColumnGrid* grid = Grid()) grid->SetFloats(Index(), idx, value);
}

TDateTime TGridColumnItem::Dates(int idx) const
{
    TVexColumnGrid* grid = Grid();
    return grid ? grid->Dates(Index(), idx) : TDateTime(0);
}

void TGridColumnItem::SetDates(int idx, TDateTime value)
{
    if (TVexColumnGrid* grid = Grid()) grid->SetDates(Index(), idx, value);
}

TDateTime TGridColumnItem::Times(int idx) const
{
    TVexColumnGrid* grid = Grid();
    return grid ? grid->Times(Index(), idx) : TDateTime(0);
}

void TGridColumnItem::SetTimes(int idx, TDateTime value)
{
    if (TVexColumnGrid* grid = Grid()) grid->SetTimes(Index(), idx, value);
}

// ============================================================================ TGridColumnCollection

TGridColumnCollection::~TGridColumnCollection() = default;

TGridColumnItem* TGridColumnCollection::Items(int Index) const
{
    // Indexes from 0 to Count()-1 are valid; any other throws EListError naming the index.
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[Index].get();
}

int TGridColumnCollection::IndexOf(const TGridColumnItem* Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].get() == Item) return i;
    return -1;
}

TGridColumnItem* TGridColumnCollection::Add()
{
    FItems.push_back(std::make_unique<TGridColumnItem>(this));
    TGridColumnItem* item = FItems.back().get();
    // Every item after the first copies the visual settings of the item before it (width,
    // alignment, editor and so on).
    if (Count() > 1) item->AssignVisuals(FItems[Count() - 2].get());
    Update(nullptr);
    return item;
}

TGridColumnItem* TGridColumnCollection::Insert(int Index)
{
    // Index may equal Count(), which appends. Inserted items take nothing from their neighbours.
    if (Index < 0 || Index > Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FItems.insert(FItems.begin() + Index, std::make_unique<TGridColumnItem>(this));
    Update(nullptr);
    return FItems[Index].get();
}

void TGridColumnCollection::Delete(int Index)
{
    // Called only so that a bad index throws before the erase.
    Items(Index);
    FItems.erase(FItems.begin() + Index);
    Update(nullptr);
}

void TGridColumnCollection::Clear()
{
    FItems.clear();
    Update(nullptr);
}

void TGridColumnCollection::Assign(const TPersistent* Source)
{
    const auto* src = dynamic_cast<const TGridColumnCollection*>(Source);
    if (!src || src == this) return;
    // One Update at the end replaces one per item. Assign, not AssignAll, is used, so popup types
    // and print flags start at their defaults.
    BeginUpdate();
    FItems.clear();
    for (const auto& item : src->FItems) {
        FItems.push_back(std::make_unique<TGridColumnItem>(this));
        FItems.back()->Assign(item.get());
    }
    EndUpdate();
}

void TGridColumnCollection::Move(int FromIndex, int ToIndex)
{
    // Both indexes must name existing items. No Update follows; the caller refreshes.
    Items(FromIndex);
    Items(ToIndex);
    auto item = std::move(FItems[FromIndex]);
    FItems.erase(FItems.begin() + FromIndex);
    FItems.insert(FItems.begin() + ToIndex, std::move(item));
}

void TGridColumnCollection::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored; only the outermost one calls Update.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Update(nullptr);
}

void TGridColumnCollection::SetOrganization()
{
    // Blocking Update keeps the item adds and deletes from setting the column count while the
    // items are synced.
    FNoRecursiveUpdate = true;
    FOwner->SyncColumnItems();
    FNoRecursiveUpdate = false;
    // Each item's current position becomes its reference position for ResetOrganization.
    for (int i = 0; i < Count(); ++i) FItems[i]->FDefIdx = i;
}

std::vector<int> TGridColumnCollection::ReferencePositions() const
{
    std::vector<int> refs;
    for (const auto& item : FItems) refs.push_back(item->FDefIdx);
    // Positions that are not a permutation fall back to 0..n-1. For example, 1,0,2 is kept, but
    // 0,0,2 becomes 0,1,2.
    if (!IsPermutation(refs))
        for (int i = 0; i < Count(); ++i) refs[i] = i;
    return refs;
}

void TGridColumnCollection::ResetOrganization()
{
    std::vector<int> refs;
    for (const auto& item : FItems) refs.push_back(item->FDefIdx);
    // Positions that repeat or leave one out cannot all be reached.
    if (!IsPermutation(refs)) return;
    // With every column shown, item positions and grid column indexes are the same; the body does
    // nothing if the counts differ.
    FOwner->WithHiddenColumnsShown([this] {
        if (Count() != FOwner->ColCount()) return;
        // Position by position: the item that belongs at p comes there, and no later move shifts it again.
        for (int p = 0; p < Count(); ++p)
            for (int i = p + 1; i < Count(); ++i)
                if (FItems[i]->FDefIdx == p) {
                    // For example, with FDefIdx reading 2,0,1, p=0 moves column 1 to 0; once the
                    // items follow the move they read 0,2,1, and p=1 moves column 2 to 1.
                    FOwner->MoveColumn(i, p);
                    break;
                }
    });
}

void TGridColumnCollection::Update(TGridColumnItem*)
{
    // Skipped during a batch update, while recursion is blocked, without an owner, and while
    // loading.
    if (FUpdateCount > 0 || FNoRecursiveUpdate || !FOwner || FOwner->HasState(csLoading)) return;
    // The shown column count is the number of items minus the hidden columns: 6 items with 2
    // hidden give 4. It is set only when it is more than FixedCols.
    const int n = Count() - FOwner->NumHiddenColumns();
    if (n != FOwner->ColCount() && n > FOwner->FixedCols()) FOwner->SetColCount(n);
    FOwner->RebuildColumnHeaders();
    FOwner->Invalidate();
}

// ============================================================================ TVexColumnGrid

TVexColumnGrid::TVexColumnGrid(TComponent* AOwner) : TZozIvorovOdor(AOwner)
{
    FColumnCollection = CreateColumns();
    // Recursion is blocked while the first items are created, so their Update calls do not reach
    // the grid during construction.
    FColumnCollection->SetNoRecursiveUpdate(true);
    SyncColumnItems();
    FColumnCollection->SetNoRecursiveUpdate(false);
    FCheckGraphic = std::make_unique<TCellGraphic>();
    // FSaveCol has no collection; it holds the grouped column's settings until UnGroup.
    FSaveCol = std::make_unique<TGridColumnItem>(nullptr);
}

TVexColumnGrid::~TVexColumnGrid()
{
    // The watcher goes first, so its callback can no longer reach the grid once the items are
    // being destroyed.
    FReferenceWatcher.reset();
    // The items may not answer the grid's queries while the grid goes away.
    FColumnCollection.reset();
}

std::unique_ptr<TGridColumnCollection> TVexColumnGrid::CreateColumns()
{
    return std::make_unique<TGridColumnCollection>(this);
}

void TVexColumnGrid::SetColCount(int value)
{
    TZozIvorovOdor::SetColCount(value);
    // The collection can still be null here, during construction.
    if (!FColumnCollection) return;
    // With updates held off for this scope, the adds and deletes in SyncColumnItems do not set the
    // column count again.
    const TGridColumnCollection::TUpdatesOff off(*FColumnCollection);
    SyncColumnItems();
}

void TVexColumnGrid::Loaded()
{
    TZozIvorovOdor::Loaded();
    SyncColumnItems();
    // After loading, the items are matched to the loaded columns, and their positions are recorded
    // as the reference positions.
    FColumnCollection->SetOrganization();
}

void TVexColumnGrid::ChangeScale(int M, int D)
{
    TZozIvorovOdor::ChangeScale(M, D);
    // Nothing is scaled in the designer, when the ratio is 1, or when D is 0, which would divide
    // by zero.
    if (HasState(csDesigning) || M == D || D == 0) return;
    // For example, a size of 9 with M 144 and D 96 gives 13.5, which lround makes 14.
    const auto scaled = [M, D](int size) { return static_cast<int>(std::lround(static_cast<double>(size) * M / D)); };
    // Only the columns that have an item; the print font keeps its size.
    const int n = std::min(ColCount(), FColumnCollection->Count());
    for (int i = 0; i < n; ++i) {
        TGridColumnItem* item = FColumnCollection->Items(i);
        item->Font()->SetSize(scaled(item->Font()->Size()));
        item->HeaderFont()->SetSize(scaled(item->HeaderFont()->Size()));
    }
}

void TVexColumnGrid::SyncColumnItems()
{
    if (!FColumnCollection) return;
    // Items are added or dropped at the end until their count equals AllColCount; a dropped item's
    // settings are lost.
    const int all = AllColCount();
    while (FColumnCollection->Count() < all) FColumnCollection->Add();
    while (FColumnCollection->Count() > all) FColumnCollection->Delete(FColumnCollection->Count() - 1);
}

void TVexColumnGrid::RebuildColumnHeaders()
{
    // Headers need a header row.
    if (FixedRows() <= 0 || !FColumnCollection) return;
    ColumnHeaders()->Clear();
    for (int i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem* item = FColumnCollection->Items(i);
        // An item without a header takes the text already in its header cell, so headers typed
        // into cells are kept.
        if (item->Header().empty() && i < TotalColCount() && !Cells(i, 0).empty()) item->FColumnHeader = Cells(i, 0);
        ColumnHeaders()->Add(item->Header());
    }
}

TGridColumnItem* TVexColumnGrid::GetColumnByName(const std::string& AValue) const
{
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        if (FColumnCollection->Items(i)->Name() == AValue) return FColumnCollection->Items(i);
    return nullptr;
}

TGridColumnItem* TVexColumnGrid::ItemOf(int ACol) const
{
    // The bounds are checked here because Items would throw.
    if (!FColumnCollection || ACol < 0 || ACol >= FColumnCollection->Count()) return nullptr;
    return FColumnCollection->Items(ACol);
}

bool TVexColumnGrid::IsNormalCell(int ACol, int ARow) const
{
    // A normal cell is outside the fixed columns and rows, the right fixed columns and the footer
    // rows.
    return ACol >= FixedCols() && ARow >= FixedRows() && ACol < AllColCount() - FixedRightCols() &&
           ARow < RowCount() - FixedFooters();
}

// ---- Per-cell queries

void TVexColumnGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    TGridColumnItem* item = ItemOf(ACol);
    // The item's look applies to header rows and data rows, but not to fixed left or right columns
    // or footer rows.
    if (item && ACol >= FixedCols() && ACol < AllColCount() - FixedRightCols() &&
        ARow < RowCount() - FixedFooters()) {
        // A fixed item paints in FixedColor; other data rows take the item's colour unless bands
        // are active and the item shows them.
        if (item->Fixed()) ABrush->SetColor(FixedColor());
        else if (ARow >= FixedRows() && !(item->ShowBands() && Bands()->Active())) ABrush->SetColor(item->Color());
        const TColor fontColor = AFont->Color();
        // Header rows use the item's header font, and other rows its font.
        AFont->Assign(ARow < FixedRows() ? item->HeaderFont() : item->Font());
        // A selected cell keeps the selection's text colour, which is set after this.
        (void)fontColor;
        // A cell's own colours override the item's where they are not clNone.
        if (HasCellProperties(ACol, ARow)) {
            const TCellProperties* p = const_cast<TVexColumnGrid*>(this)->GetCellProperties(ACol, ARow);
            if (p->BrushColor() != clNone) ABrush->SetColor(p->BrushColor());
            if (p->FontColor() != clNone) AFont->SetColor(p->FontColor());
        }
    }
    // The base grid runs last and can still change the brush and font.
    TZozIvorovOdor::GetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TVexColumnGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (TGridColumnItem* item = ItemOf(ACol)) {
        HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
        // Only an alignment set for the cell itself wins: a cell whose properties exist for another reason (a
        // colour, a font) keeps following its column when the column's alignment changes later.
        if (HasCellProperties(ACol, ARow))
            if (const TCellProperties* p = GetCellProperties(ACol, ARow); p->OwnAlignment()) HAlign = p->Alignment();
    }
    TZozIvorovOdor::GetCellAlignment(ACol, ARow, HAlign, VAlign);
}

void TVexColumnGrid::GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    // Borders come from the item only outside the fixed columns and rows.
    if (TGridColumnItem* item = ItemOf(ACol); item && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->Borders();
        APen->Assign(item->BorderPen());
    }
    TZozIvorovOdor::GetCellBorder(ACol, ARow, APen, Borders);
}

// A new cell's properties start with the look of its column.
void TVexColumnGrid::GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo,
                                     TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                     bool& WW, TCellGradientDirection& GD)
{
    TGridColumnItem* item = ItemOf(ACol);
    if (!item) {
        TZozIvorovOdor::GetDefaultProps(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW,
                                        GD);
        return;
    }
    AFont->Assign(item->Font());
    ABrush->SetColor(item->Color());
    AColorTo = clNone;
    AMirrorColor = AMirrorColorTo = clNone;
    HA = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    VA = VAlignment();
    WW = WordWrap();
    GD = GradientVertical;
    // Fixed cells and banded columns start with a clNone brush.
    if (IsFixed(DisplColIndex(ACol), ARow) || (Bands()->Active() && item->ShowBands())) {
        ABrush->SetColor(clNone);
        AColorTo = clNone;
    }
}

void TVexColumnGrid::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (TGridColumnItem* item = ItemOf(ACol)) {
        if (ACol >= FixedCols() && ARow >= FixedRows()) {
            AEditor = item->Editor();
            // A single combobox serves every column, so it is refilled with this column's items
            // and count each time an editor is asked for.
            Combobox()->Items()->Assign(*item->ComboItems());
            Combobox()->SetDropDownCount(item->DropDownCount());
            // The spin editor is made on first use: only a spin column needs it. Minimum and maximum alike (as
            // new items have them) mean no limit, whatever the column edited before asked for.
            if (item->Editor() == edSpinEdit || item->Editor() == edFloatSpinEdit ||
                item->Editor() == edTimeSpinEdit || item->Editor() == edDateSpinEdit) {
                SpinEdit()->SetMinValue(item->SpinMin());
                SpinEdit()->SetMaxValue(item->SpinMax());
                SpinEdit()->SetMinFloatValue(item->SpinMin());
                SpinEdit()->SetMaxFloatValue(item->SpinMax());
                SpinEdit()->SetIncrement(item->SpinStep());
            }
            // The column's own link is used, or else the grid-wide link (see SetColumnEditLink).
            SetColumnEditLink(item->EditLink());
            ControlLook()->SetDropDownCount(item->DropDownCount());
        }
        // A column's float format reaches its own cells through GetFloatFormat; the grid's stays the grid's.
    }
    TZozIvorovOdor::GetCellEditor(ACol, ARow, AEditor);
}

// A column without a link of its own edits with the link the application gave the whole grid, never with the
// link of the column edited before. A link that is not the one a column put there was set by the application.
void TVexColumnGrid::SetColumnEditLink(TEditLink* own)
{
    // For example: the application sets L, and column A has link X, so FGridEditLink becomes L and
    // X is set. Column B has no link; EditLink is X, which equals FColumnEditLink, so L is kept
    // and set again.
    if (EditLink() != FColumnEditLink) {
        FGridEditLink = EditLink();
        WatchReference(FGridEditLink);
    }
    FColumnEditLink = own ? own : FGridEditLink;
    SetEditLink(FColumnEditLink);
}

void TVexColumnGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    // Here the displayed column is turned into a real index before the item is looked up; the
    // other queries use ACol as given.
    const int real = RealColIndex(ACol);
    if (TGridColumnItem* item = ItemOf(real); item && ACol >= FixedCols() && ARow >= FixedRows())
        IsFixed = item->Fixed();
    TZozIvorovOdor::IsFixedCell(ACol, ARow, IsFixed);
}

void TVexColumnGrid::CanModifyCell(int ACol, int ARow, bool& CanModify)
{
    // Starting from false, a cell without an item, in a fixed area or during loading can only be
    // made editable by the event. The base grid is not asked.
    CanModify = false;
    // While the grid is being set up the items are not complete: only the event decides.
    if (!HasState(csLoading))
        if (TGridColumnItem* item = ItemOf(ACol); item && ACol >= FixedCols() && ARow >= FixedRows()) {
            CanModify = !item->ReadOnly() && !item->Fixed();
            if (CanModify && HasCellProperties(ACol, ARow)) CanModify = !GetCellProperties(ACol, ARow)->ReadOnly();
        }
    if (OnCanEditCell) {
        // The event gets the base cell's row before its column.
        const TPoint base = BaseCell(ACol, ARow);
        OnCanEditCell(this, base.Y, base.X, CanModify);
    }
}

void TVexColumnGrid::IsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (TGridColumnItem* item = ItemOf(ACol)) IsPassword = item->Password();
    TZozIvorovOdor::IsPasswordCell(ACol, ARow, IsPassword);
}

bool TVexColumnGrid::HasComboBox(int ACol, int ARow)
{
    bool result = false;
    if (TGridColumnItem* item = ItemOf(ACol); item && ACol >= FixedCols() && ARow >= FixedRows())
        result = item->Editor() == edComboEdit || item->Editor() == edComboList;
    // The application has the last word, starting from the column's answer.
    if (OnHasComboBox) OnHasComboBox(this, ACol, ARow, result);
    return result;
}

// The application has the last word, starting from the column's text (as for HasComboBox).
void TVexColumnGrid::GetCheckTrue(int ACol, int ARow, std::string& Value)
{
    // The grid's text comes first, then the column's for normal cells, then the event's.
    Value = TZozIvorovOdor::CheckTrue();
    if (TGridColumnItem* item = ItemOf(ACol); item && IsNormalCell(ACol, ARow)) Value = item->CheckTrue();
    if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TVexColumnGrid::GetCheckFalse(int ACol, int ARow, std::string& Value)
{
    Value = TZozIvorovOdor::CheckFalse();
    if (TGridColumnItem* item = ItemOf(ACol); item && IsNormalCell(ACol, ARow)) Value = item->CheckFalse();
    if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

TCellType TVexColumnGrid::GetCellType(int ACol, int ARow)
{
    // The cell's own graphic, not the shared one this class answers for empty check-box cells.
    const TCellGraphic* own = TZozIvorovOdor::GetCellGraphic(ACol, ARow);
    const TCellType t = own ? own->CellType() : ctEmpty;
    // A cell with its own type, or any cell during destruction, returns that type unchanged.
    if (HasState(csDestroying) || t != ctEmpty) return t;
    if (TGridColumnItem* item = ItemOf(ACol); item && IsNormalCell(ACol, ARow) && item->Editor() == edDataCheckBox)
        return ctDataCheckBox;
    return t;
}

TCellGraphic* TVexColumnGrid::GetCellGraphic(int ACol, int ARow)
{
    TCellGraphic* g = TZozIvorovOdor::GetCellGraphic(ACol, ARow);
    // The cell's own graphic wins; without the collection or the shared graphic, nothing is added.
    if (g || HasState(csDestroying) || !FColumnCollection || !FCheckGraphic) return g;
    if (TGridColumnItem* item = ItemOf(ACol); item && IsNormalCell(ACol, ARow) && item->Editor() == edDataCheckBox) {
        // A single shared graphic is rewritten on every call, so every data check-box cell without
        // its own graphic gets the same object with the latest settings.
        FCheckGraphic->SetCellType(ctVirtCheckBox);
        FCheckGraphic->SetCellHAlign(haCenter);
        FCheckGraphic->SetCellVAlign(vaCenter);
        // It draws transparent under the flat control style.
        FCheckGraphic->SetCellTransparent(ControlLook()->ControlStyle() == TControlLook::csFlat);
        return FCheckGraphic.get();
    }
    return nullptr;
}

void TVexColumnGrid::GetFloatFormat(int ACol, int ARow, std::string& AFloatFormat)
{
    TGridColumnItem* item = ItemOf(ACol);
    if (!item) return TZozIvorovOdor::GetFloatFormat(ACol, ARow, AFloatFormat);
    // An empty column format falls back to the grid's.
    AFloatFormat = item->FloatFormat().empty() ? FloatFormat() : item->FloatFormat();
}

std::string TVexColumnGrid::GetFormattedCell(int ACol, int ARow)
{
    TGridColumnItem* item = ItemOf(ACol);
    if (!item) return TZozIvorovOdor::GetFormattedCell(ACol, ARow);
    const std::string text = GetCellEx(ACol, ARow);
    std::string format = item->FloatFormat();
    // Without a format and a handler to give one, the text shows as it is: no need to read it as a number.
    if (format.empty() && !OnGetFloatFormat) return text;
    // Empty text counts as not a number.
    const int kind = text.empty() ? nkNotANumber : ClassifyNumberText(text);
    const bool number = kind == nkInteger || kind == nkFloat;
    // The handler may replace the format, and only for text that reads as a number.
    if (number && OnGetFloatFormat) {
        bool isFloat = true;
        OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    }
    if (format.empty() || !number) return text;
    // A format that does not take one number shows the text as typed instead of failing every paint.
    try {
        // The text is normalised before stod reads it.
        return FormatTyped(format, {std::stod(NormalizeNumberText(text))});
    } catch (const std::exception&) {
        return text;
    }
}

namespace {

// A limit of 0 is no limit.
void LimitWidth(int& width, int minSize, int maxSize)
{
    // With min 40 and max 200, 30 becomes 40 and 250 becomes 200; with max 0 there is no cap.
    if (minSize > 0 && width < minSize) width = minSize;
    if (maxSize > 0 && width > maxSize) width = maxSize;
}

}  // namespace

void TVexColumnGrid::UpdateColumnSize(int ACol, int& AWidth)
{
    // The limits apply before the base grid sees the width.
    if (TGridColumnItem* item = ItemOf(ACol)) LimitWidth(AWidth, item->MinSize(), item->MaxSize());
    TZozIvorovOdor::UpdateColumnSize(ACol, AWidth);
}

void TVexColumnGrid::UpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (TGridColumnItem* item = ItemOf(ACol)) LimitWidth(AWidth, item->AutoMinSize(), item->AutoMaxSize());
    TZozIvorovOdor::UpdateAutoColumnSize(ACol, AWidth);
}

void TVexColumnGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (TGridColumnItem* item = ItemOf(ACol)) {
        if (!IsNormalCell(ACol, ARow)) {
            // Fixed and footer cells of a column with an item print in the print settings' fixed
            // font.
            AFont->Assign(PrintSettings()->FixedFont());
        } else {
            if (item->Fixed())
                ABrush->SetColor(FixedColor());
            else if (!(item->ShowBands() && Bands()->Active() && Bands()->Print()))
                ABrush->SetColor(item->PrintColor());
            AFont->Assign(item->PrintFontCustom() ? item->PrintFont() : PrintSettings()->Font());
            if (HasCellProperties(ACol, ARow)) {
                const TCellProperties* p = GetCellProperties(ACol, ARow);
                if (!item->Fixed() && p->BrushColor() != clNone) ABrush->SetColor(p->BrushColor());
                // The cell's own font settings print only with a custom print font; the brush
                // colour applies either way, except for fixed items.
                if (item->PrintFontCustom()) {
                    if (p->FontColor() != clNone) AFont->SetColor(p->FontColor());
                    if (p->FontStyle() != 0) AFont->SetStyle(p->FontStyle());
                    if (p->FontSize() != 0) AFont->SetSize(p->FontSize());
                    if (!p->FontName().empty()) AFont->SetName(p->FontName());
                }
            }
        }
    }
    TZozIvorovOdor::GetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TVexColumnGrid::GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    if (TGridColumnItem* item = ItemOf(ACol);
        item && item->PrintBorderCustom() && ACol >= FixedCols() && ARow >= FixedRows()) {
        // Used only when the item asks for its own print borders, and only outside the fixed area.
        Borders = item->PrintBorders();
        APen->Assign(item->PrintBorderPen());
    }
    TZozIvorovOdor::GetCellPrintBorder(ACol, ARow, APen, Borders);
}

void TVexColumnGrid::GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& APrefix, std::string& ASuffix)
{
    if (TGridColumnItem* item = ItemOf(ACol)) {
        AStyle = item->SortStyle();
        APrefix = item->SortPrefix();
        ASuffix = item->SortSuffix();
    }
    TZozIvorovOdor::GetColumnFormat(ACol, AStyle, APrefix, ASuffix);
}

bool TVexColumnGrid::GetColumnFilter(int Column)
{
    // Left unsorted, so the column's entries keep their order.
    FilterList()->SetSorted(false);
    // The base list is always built, then replaced when the column has entries of its own.
    const bool inherited = TZozIvorovOdor::GetColumnFilter(Column);
    TGridColumnItem* item = ItemOf(Column);
    // A column without Filter entries of its own offers what the grid offers (its values, or the event's).
    if (!item || item->Filter()->Count() == 0) return inherited;
    FilterList()->Clear();
    for (int i = 0; i < item->Filter()->Count(); ++i) {
        std::string display, condition;
        // Each entry splits into display text and a condition; only the display text is listed.
        SplitFilterEntry(item->Filter()->Strings(i), display, condition);
        FilterList()->Add(display);
    }
    return true;
}

void TVexColumnGrid::FilterSelect(TObject* Sender, int ItemIndex)
{
    const int col = FilterColumn();
    TGridColumnItem* item = col >= 0 ? ItemOf(col) : nullptr;
    // A column without Filter entries lists what the grid lists (its values, OnGetColumnFilter): a pick there
    // filters as the grid does, or that list would do nothing.
    if (!item || item->Filter()->Count() == 0) return TZozIvorovOdor::FilterSelect(Sender, ItemIndex);
    // An index out of range only hides the drop-down.
    if (ItemIndex >= 0 && ItemIndex < item->Filter()->Count()) {
        std::string display, condition;
        SplitFilterEntry(item->Filter()->Strings(ItemIndex), display, condition);
        // With FAutoFilterDisplay, the header shows the chosen display text.
        if (FAutoFilterDisplay) item->SetHeader(display);
        // The filter goes off while the condition changes and comes back on below.
        if (AutoFilterUpdate()) SetFilterActive(false);
        if (OnFilterSelect) OnFilterSelect(this, col, ItemIndex, display, condition);
        TFilterData* data = Filter()->GetColFilter(col);
        data->SetCondition(condition);
        data->SetCaseSensitive(item->FilterCaseSensitive());
        if (AutoFilterUpdate()) {
            SetFilterActive(true);
            // The cursor goes to the first data row unless only fixed rows remain.
            if (RowCount() != FixedRows() && !(RowCount() == 1 && FixedRowAlways())) SetRow(FixedRows());
            FilterDone();
        }
    }
    HideFilterDropDown();
}

void TVexColumnGrid::ColumnHeadersChanged()
{
    if (!FColumnCollection) return;
    // Only as many headers as there are both items and header strings are copied.
    const int n = std::min(FColumnCollection->Count(), ColumnHeaders()->Count());
    for (int i = 0; i < n; ++i) FColumnCollection->Items(i)->FColumnHeader = ColumnHeaders()->Strings(i);
}

void TVexColumnGrid::UpdateAllFooters()
{
    TZozIvorovOdor::UpdateAllFooters();
    // Skipped while columns are being inserted or removed, because those calls sync the items
    // themselves afterwards.
    if (!FColumnCollection || FStructureChanging) return;
    const TGridColumnCollection::TUpdatesOff off(*FColumnCollection);
    SyncColumnItems();
}

void TVexColumnGrid::ColWidthsChanged()
{
    TZozIvorovOdor::ColWidthsChanged();
    if (HasState(csLoading) || HasState(csDestroying) || !FColumnCollection) return;
    for (int c = 0; c < ColCount(); ++c)
        if (TGridColumnItem* item = ItemOf(RealColIndex(c))) item->RecordWidth(ColWidths(c));
}

int TVexColumnGrid::GetEditLimit()
{
    const int limit = TZozIvorovOdor::GetEditLimit();
    if (Col() >= FixedCols())
        if (TGridColumnItem* item = ItemOf(RealCol())) return item->EditLength();
    return limit;
}

std::string TVexColumnGrid::GetEditMask(int ACol, int ARow)
{
    std::string mask;
    if (ACol >= FixedCols())
        if (TGridColumnItem* item = ItemOf(RealColIndex(ACol))) mask = item->EditMask();
    const std::string inherited = TZozIvorovOdor::GetEditMask(ACol, ARow);
    // A mask from the base grid wins when it is not empty.
    return inherited.empty() ? mask : inherited;
}

// ---- Column structure

void TVexColumnGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Items belong to real columns: with hidden columns the shown indexes name others.
    const int rf = RealColIndex(FromIndex), rt = RealColIndex(ToIndex);
    {
        const TGridColumnCollection::TUpdatesOff off(*FColumnCollection);
        // The top row is restored after the move if it still exists.
        const int top = TopRow();
        TZozIvorovOdor::ColumnMoved(FromIndex, ToIndex);
        if (rf < FColumnCollection->Count() && rt < FColumnCollection->Count()) {
            BeginUpdate();
            const TFlagGuard moving(FColMoving);
            FColumnCollection->Move(rf, rt);
            // The moved item is rebuilt as a fresh item that takes a copy: what the copy leaves out starts anew.
            TGridColumnItem* item = FColumnCollection->Items(rt);
            // The popup type and print flags are reset to these values.
            item->FColumnPopupType = cpFixedCellsRClick;
            item->FPrintBorderCustom = true;
            item->FPrintFontCustom = true;
            if (top < RowCount()) SetTopRow(top);
            EndUpdate();
        }
    }
    RebuildColumnHeaders();
    // The event gets real column indexes, not displayed ones.
    if (OnAfterColumnMoved) OnAfterColumnMoved(this, rf, rt);
}

void TVexColumnGrid::InsertCols(int ColIndex, int CCount)
{
    const int before = AllColCount();
    {
        // FStructureChanging keeps UpdateAllFooters from syncing the items partway through the
        // insert.
        const TFlagGuard changing(FStructureChanging);
        TZozIvorovOdor::InsertCols(ColIndex, CCount);
    }
    const int added = AllColCount() - before;
    // If the grid added no columns, the items stay as they are.
    if (added <= 0) return;
    {
        const TGridColumnCollection::TUpdatesOff off(*FColumnCollection);
        // For example, a ColIndex of 10 with 8 items inserts at 8.
        const int at = std::clamp(ColIndex, 0, FColumnCollection->Count());
        for (int k = 0; k < added; ++k) FColumnCollection->Insert(at);
        // Items the grid appended meanwhile for its new columns go again.
        SyncColumnItems();
    }
    RebuildColumnHeaders();
}

void TVexColumnGrid::RemoveCols(int ColIndex, int CCount)
{
    // The count from before the removal sets the bounds for the items to delete.
    const int total = TotalColCount();
    {
        const TFlagGuard changing(FStructureChanging);
        TZozIvorovOdor::RemoveCols(ColIndex, CCount);
    }
    if (ColIndex < 0 || ColIndex >= total || CCount <= 0) return;
    {
        const TGridColumnCollection::TUpdatesOff off(*FColumnCollection);
        // For example, CCount 5, total 8, ColIndex 6 and 8 items give min(5, 2, 2) = 2 deletions.
        const int n = std::min({CCount, total - ColIndex, FColumnCollection->Count() - ColIndex});
        for (int k = 0; k < n; ++k) FColumnCollection->Delete(ColIndex);
        // Any difference left between items and columns is settled by the sync.
        SyncColumnItems();
    }
    RebuildColumnHeaders();
}

void TVexColumnGrid::Group(int Colindex)
{
    // As the grid refuses: column 0 and fixed columns cannot be grouped on.
    if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= AllColCount()) return;
    // An earlier grouping is undone first, so that its column gets its own item back and Colindex names the
    // column it names in the ungrouped table.
    if (GroupColumn() != -1) UnGroup();
    // The column's full settings are kept in FSaveCol before the grid groups on it.
    if (TGridColumnItem* item = ItemOf(Colindex)) FSaveCol->AssignAll(item);
    TZozIvorovOdor::Group(Colindex);
}

void TVexColumnGrid::UnGroup()
{
    const int grouped = GroupColumn();
    TZozIvorovOdor::UnGroup();
    // The grid re-inserts only a column above 0.
    if (grouped <= 0 || GroupColumn() != -1) return;
    if (TGridColumnItem* item = ItemOf(grouped)) {
        // The saved settings return to the column's item before the headers are rebuilt.
        item->AssignAll(FSaveCol.get());
        RebuildColumnHeaders();
    }
}

void TVexColumnGrid::WithHiddenColumnsShown(const std::function<void()>& body)
{
    // Hidden items are recorded as items, not indexes, so they are hidden again wherever the body
    // moved them.
    std::vector<TGridColumnItem*> hidden;
    for (int c = 0; c < std::min(AllColCount(), FColumnCollection->Count()); ++c)
        if (IsHiddenColumn(c)) hidden.push_back(FColumnCollection->Items(c));
    UnHideColumnsAll();
    body();
    for (TGridColumnItem* item : hidden)
        if (const int c = FColumnCollection->IndexOf(item); c >= 0) HideColumn(c);
}

// ---- Column popup menus

void TVexColumnGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TZozIvorovOdor::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft && Button != mbRight) return;
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    // The displayed column number picks the item.
    if (col < 0 || row < 0 || !FColumnCollection || col >= FColumnCollection->Count()) return;
    TGridColumnItem* item = FColumnCollection->Items(col);
    TPopupMenu* menu = item->ColumnPopup();
    if (!menu) return;
    const bool left = Button == mbLeft;
    const TColumnPopupType type = item->ColumnPopupType();
    // Each popup type names a button and a region: fixed cells are the header rows, normal cells
    // the data rows, and all cells both.
    const bool fixedCells = type == (left ? cpFixedCellsLClick : cpFixedCellsRClick);
    const bool normalCells = type == (left ? cpNormalCellsLClick : cpNormalCellsRClick);
    const bool allCells = type == (left ? cpAllCellsLClick : cpAllCellsRClick);
    if (!fixedCells && !normalCells && !allCells) return;
    const TRect r = CellRect(col, row);
    // The menu opens at the cell's bottom-left corner, in screen coordinates.
    const TPoint at = ClientToScreen(TPoint(r.Left, r.Bottom));
    // The event fires for every matching popup type before the row check, so it may fire for a
    // click that shows no menu.
    if (OnColumnPopup) OnColumnPopup(this, col, row, menu);
    const bool fixedRow = row < FixedRows();
    if ((fixedRow && (fixedCells || allCells)) || (!fixedRow && (normalCells || allCells))) menu->Popup(at.X, at.Y);
}

namespace {

// Tells the grid when a component that a column names goes away.
class TColumnReferenceWatcher : public TComponent {
public:
    // The watcher has no owner; the grid holds it in FReferenceWatcher.
    explicit TColumnReferenceWatcher(std::function<void(TComponent*)> forget)
        : TComponent(nullptr), FForget(std::move(forget))
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // Every removal is passed to the grid, which clears only the pointers that match.
        if (Operation == TOperation::opRemove) FForget(AComponent);
    }

private:
    std::function<void(TComponent*)> FForget;
};

}  // namespace

void TVexColumnGrid::WatchReference(TComponent* AComponent)
{
    if (!AComponent) return;
    // The watcher is made the first time something needs watching.
    if (!FReferenceWatcher)
        FReferenceWatcher =
            std::make_unique<TColumnReferenceWatcher>([this](TComponent* c) { ForgetReference(c); });
    // Freeing the component then calls the watcher's Notification.
    AComponent->FreeNotification(FReferenceWatcher.get());
}

void TVexColumnGrid::ForgetReference(TComponent* AComponent)
{
    // The grid-wide and column links are cleared along with the item pointers.
    if (FGridEditLink == AComponent) FGridEditLink = nullptr;
    if (FColumnEditLink == AComponent) FColumnEditLink = nullptr;
    if (!FColumnCollection) return;
    const auto forget = [AComponent](TGridColumnItem* item) {
        if (item->FColumnPopup == AComponent) item->FColumnPopup = nullptr;
        if (item->FEditLink == AComponent) item->FEditLink = nullptr;
    };
    for (int i = 0; i < FColumnCollection->Count(); ++i) forget(FColumnCollection->Items(i));
    // The grouped column's copy too: it goes back to its column when ungrouped.
    if (FSaveCol) forget(FSaveCol.get());
}

void TVexColumnGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TZozIvorovOdor::Notification(AComponent, Operation);
    // Components that notify the grid itself are forgotten the same way.
    if (Operation == TOperation::opRemove) ForgetReference(AComponent);
}
