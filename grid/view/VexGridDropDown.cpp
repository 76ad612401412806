// The grid drop-down: entries and their lookup, completion and narrowing while typing, the keys of the edit and of
// the popup grid, choosing a row, the popup's size and the style presets.
#include "grid/view/VexGridDropDown.h"

#include "grid/base/TextRoutines.h"
#include "grid/dropdown/ListKeys.h"
#include "grid/dropdown/TypedInput.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>

using namespace VexGridDropDown;
using VexMultiColumnDropDown::IndexIgnoringCase;
using VexMultiColumnDropDown::LookupBackspace;
using VexMultiColumnDropDown::LookupKeyDown;
using VexMultiColumnDropDown::ReturnActsAsTab;
using VexMultiColumnDropDown::SwallowReturnAsTab;

TCustomVexGridDropDown::TCustomVexGridDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner),
      FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FSearchFooter(std::make_unique<TSearchFooter>(this, false)),
      FBands(std::make_unique<TBands>()),
      FNavigation(std::make_unique<TNavigation>()),
      FMouseActions(std::make_unique<TMouseActions>(this))
{
    // FItems must be set before CreateDropDownForm below, because that method returns without
    // creating the grid while FItems is null.
    FItems.reset(CreateItems(this));
    SetDropDownHeight(200);
    FNavigation->SetHomeEndKey(heFirstLastRow);
    SetSelectionColorStyle(scOffice2007);
    // The base made the popup before this class existed: the grid comes now.
    CreateDropDownForm();
    // At design time the drop-down starts with three empty columns.
    if (ComponentState() & csDesigning) {
        FColumns->Clear();
        for (int i = 0; i < 3; ++i) FColumns->Add();
    }
}

TCustomVexGridDropDown::~TCustomVexGridDropDown()
{
    // The grid's OnSelectCell handler and the OnSelect handler set in DoBeforeDropDown capture
    // this object. They and the grid's drop-down link are cleared here, before this object is
    // gone.
    if (FVexColGrid) {
        FVexColGrid->OnSelectCell = nullptr;
        FVexColGrid->OnSelect = nullptr;
        FVexColGrid->SetDropDown(nullptr);
    }
}

TCustomVexGridDropDown::TDropDownItems* TCustomVexGridDropDown::CreateItems(TComponent* AOwner)
{
    return new TDropDownItems(AOwner);
}

void TCustomVexGridDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    // Only removals matter. Any pointer to the component being freed is cleared, and the popup
    // grid is made to drop the image list as well.
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FVexColGrid) FVexColGrid = nullptr;
    if (AComponent == FGridImages) {
        FGridImages = nullptr;
        if (FVexColGrid) FVexColGrid->SetGridImages(nullptr);
    }
}

void TCustomVexGridDropDown::Loaded()
{
    // After streaming, the lookup strings are rebuilt from the loaded items, and the grid is
    // linked and refilled from them.
    TVexCustomDropDown::Loaded();
    BuildLookupItems();
    if (FVexColGrid) {
        FVexColGrid->SetDropDown(this);
        FVexColGrid->FillFromItems();
    }
}

void TCustomVexGridDropDown::SetGridImages(TImageList* Value)
{
    FGridImages = Value;
    // FreeNotification makes Notification run with opRemove when the image list is freed, so that
    // FGridImages does not keep a stale pointer.
    if (Value) Value->FreeNotification(this);
    if (FVexColGrid) FVexColGrid->SetGridImages(Value);
}

void TCustomVexGridDropDown::SetStyle(TDropDownStyle Value)
{
    FStyle = Value;
    // Only dsDropDown lets the user type into the edit. With any other style, Dispatch turns
    // WM_KEYDOWN into look-up characters itself.
    SetEditorEnabled(Value == dsDropDown);
}

// ---- Entries

int TCustomVexGridDropDown::ItemCount() const
{
    // In item mode this is the number of items. Otherwise it is the grid's data rows: 11 rows with
    // 1 fixed row give 10, a grid with no data rows gives 0, and no grid gives 0.
    if (UseItems) return FItems->Count();
    return FVexColGrid ? std::max(0, FVexColGrid->RowCount() - FVexColGrid->FixedRows()) : 0;
}

void TCustomVexGridDropDown::SetItemIndex(int Value)
{
    std::string text;
    if (UseItems) {
        // Only values past the last item are rejected. Negative values are accepted and leave the
        // text empty; for example, -1 clears the choice.
        if (Value >= FItems->Count()) return;
        FItemIndex = Value;
        if (Value >= 0 && LookupColumn >= 0) text = FItems->Items(Value)->Line(LookupColumn);
    } else {
        if (!FVexColGrid) {
            FItemIndex = Value;
            return;
        }
        // Row Value + 1 must exist.
        if (Value == FItemIndex || Value + 1 >= FVexColGrid->RowCount()) return;
        FItemIndex = Value;
        if (Value >= 0 && LookupColumn >= 0 && LookupColumn < FVexColGrid->ColCount())
            text = FVexColGrid->Cells(LookupColumn, Value + 1);
    }
    // The entry's own text is no typing to complete.
    const TFlagGuard completing(FCompleting);
    // With FCompleting set, DoChange returns before it marks the edit modified or tries a
    // completion.
    SetText(text);
}

int TCustomVexGridDropDown::RowToItemIndex(int ARow) const
{
    if (!FVexColGrid || ARow >= FVexColGrid->RowCount()) return ARow;
    // The item number of a row is stored as the object of column 0. This is how a sorted popup
    // still maps rows to items. A row past the end is returned unchanged.
    return static_cast<int>(static_cast<intptr_t>(FVexColGrid->GetObjectEx(0, ARow)));
}

int TCustomVexGridDropDown::ItemIndexToRow(int AIndex) const
{
    // Searches the data rows in a linear scan for the one whose stored item number equals AIndex.
    // If there is no grid, or no row matches, AIndex is returned as it is.
    if (!FVexColGrid || AIndex < 0) return AIndex;
    for (int r = FVexColGrid->FixedRows(); r < FVexColGrid->RowCount(); ++r)
        if (RowToItemIndex(r) == AIndex) return r;
    return AIndex;
}

void TCustomVexGridDropDown::BuildLookupItems()
{
    // With no lookup column or no items, the previous FLookupItems are kept instead of being
    // emptied.
    if (LookupColumn < 0 || FItems->Count() == 0) return;
    FLookupItems.clear();
    for (int i = 0; i < FItems->Count(); ++i) FLookupItems.push_back(FItems->Items(i)->Line(LookupColumn));
}

std::string TCustomVexGridDropDown::MatchCaseText(const std::string& text) const
{
    return MatchCase ? text : AnsiUpperCase(text);
}

bool TCustomVexGridDropDown::FindLookupRow(const std::string& text, std::string& found, int& row) const
{
    // Returns the first entry that begins with text. In item mode, row is an item index; in grid
    // mode, it is a grid row that counts the fixed rows. Callers must convert it accordingly.
    // Empty text matches nothing.
    if (text.empty()) return false;
    const auto matches = [&](const std::string& s) { return BeginsWith(s, text, CaseSensitive) != std::string::npos; };
    if (UseItems) {
        for (int i = 0; i < FItems->Count(); ++i)
            if (matches(FItems->Items(i)->Line(LookupColumn))) {
                found = FItems->Items(i)->Line(LookupColumn);
                row = i;
                return true;
            }
        return false;
    }
    if (!FVexColGrid || LookupColumn < 0 || LookupColumn >= FVexColGrid->ColCount()) return false;
    for (int r = FVexColGrid->FixedRows(); r < FVexColGrid->RowCount(); ++r)
        if (matches(FVexColGrid->Cells(LookupColumn, r))) {
            found = FVexColGrid->Cells(LookupColumn, r);
            row = r;
            return true;
        }
    return false;
}

// ---- Moving the choice without the popup

void TCustomVexGridDropDown::SelectFirst()
{
    if (ItemCount() > 0) SetItemIndex(0);
}

void TCustomVexGridDropDown::SelectLast()
{
    if (ItemCount() > 0) SetItemIndex(ItemCount() - 1);
}

void TCustomVexGridDropDown::SelectNext()
{
    const int n = ItemCount();
    if (n == 0) return;
    // With no choice yet, the first entry is taken. At the last entry the choice stays where it
    // is.
    if (FItemIndex < 0)
        SetItemIndex(0);
    else if (FItemIndex + 1 < n)
        SetItemIndex(FItemIndex + 1);
}

void TCustomVexGridDropDown::SelectPrevious()
{
    if (ItemCount() == 0) return;
    if (FItemIndex < 0)
        SetItemIndex(0);
    else if (FItemIndex - 1 >= 0)
        SetItemIndex(FItemIndex - 1);
}

// Ten entries a page.
void TCustomVexGridDropDown::SelectNextPage()
{
    const int n = ItemCount();
    if (n == 0) return;
    // For example, with index 5 and 12 entries, min(15, 11) selects 11. With no choice yet, entry
    // 0 is taken.
    SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 10, n - 1));
}

void TCustomVexGridDropDown::SelectPreviousPage()
{
    if (ItemCount() == 0) return;
    // For example, index 15 moves to 5. Index 7, or no choice at all, moves to 0.
    SetItemIndex(FItemIndex >= 0 && FItemIndex - 10 >= 0 ? FItemIndex - 10 : 0);
}

// ---- Styles

void TCustomVexGridDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    // The selection lines are applied before the base class stores the style.
    VexMultiColumnDropDown::ApplySelectionLines(*this, Value);
    TVexCustomDropDown::SetSelectionColorStyle(Value);
}

void TCustomVexGridDropDown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    if (!FHeaderFont) return;  // inside the base's constructor
    // The Office 2010 styles leave the grid's colours as they are.
    if (AStyle >= tsOffice2010Blue) return;
    // Only styles that have a table entry change the grid's colours; other styles keep the current
    // ones.
    if (const auto* s = VexMultiColumnDropDown::TableStyle(AStyle)) VexMultiColumnDropDown::ApplyTableStyle(*this, *s);
}

// ---- The popup

void TCustomVexGridDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm || !FItems) return;
    // The grid is created once and kept across later calls. Each call re-links it, sets its height
    // to 180 and re-applies the colour and navigation settings.
    if (!FVexColGrid) {
        FVexColGrid = new TVexColGrid(this);
        FVexColGrid->SetParent(FDropDownForm);
    }
    FVexColGrid->SetDropDown(this);
    FVexColGrid->SetBounds(0, 0, FVexColGrid->Width(), 180);
    FVexColGrid->SetColor(DropDownColor());
    FVexColGrid->SetDoubleBuffered(true);
    FVexColGrid->Navigation()->SetHomeEndKey(heFirstLastRow);
}

void TCustomVexGridDropDown::DropDownFormDestroy(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormDestroy(Sender);
    // Outside this object's own destruction, the pointer is cleared together with the form, so the
    // next CreateDropDownForm makes a new grid.
    if (!(ComponentState() & csDestroying)) FVexColGrid = nullptr;
}

void TCustomVexGridDropDown::DoBeforeDropDown()
{
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    TVexColGrid* g = FVexColGrid;
    // Without a grid, only the base handler runs, and the index and text are recorded so that a
    // cancel or a modified check has something to compare against.
    if (!g) {
        TVexCustomDropDown::DoBeforeDropDown();
        FOldItemIndex = FItemIndex;
        FOldValue = Text();
        return;
    }
    // Each time the list opens, the drop-down's own settings and the helper objects kept in this
    // class are pushed into the grid, because the grid keeps no link back to them.
    g->ApplyDropDownSettings(this);
    g->SetColor(DropDownColor());
    g->SortSettings()->SetShow(Sorting != gsNone);
    g->SortSettings()->SetIndexShow(Sorting == gsMultiColumn);
    g->SetImages(Images());

    g->OnStartBlockFocus = [](TObject*) {};
    g->OnEndBlockFocus = [this](TObject*) {
        if (FDropDownForm) FDropDownForm->SetBlockActivate(false);
    };
    g->OnSelect = [this](TObject*) { GridSelect(); };
    ConnectGridEvents();

    g->SearchFooter()->Assign(FSearchFooter.get());
    g->MouseActions()->Assign(FMouseActions.get());
    g->Navigation()->Assign(FNavigation.get());
    g->Bands()->Assign(FBands.get());
    // Thumb tracking is always on. Row selection and editing follow RowSelect and GridEditable in
    // both directions.
    TGridOptions options = g->Options() | goThumbTracking;
    options = RowSelect ? options | goRowSelect : options & ~goRowSelect;
    options = GridEditable ? options | goEditing : options & ~goEditing;
    g->SetOptions(options);
    g->SetGridImages(FGridImages);

    // A sort by a header click keeps the chosen entry's row current.
    g->OnCanSort = [this](TObject*, int, bool&) { FTempItemIndex = FItemIndex; };
    g->OnClickSort = [this](TObject*, int) {
        if (FTempItemIndex >= 0 && FVexColGrid) FVexColGrid->SetRow(ItemIndexToRow(FTempItemIndex));
    };
    g->OnSelectCell = [this](TObject*, int, int r, bool&) { GridSelectCell(r); };
    g->SetComponentStyle(GetComponentStyle());

    // The base handler runs before the fill so that changes made to the items by the handler show
    // up. The grid gets one fixed header row plus one row per item.
    if (UseItems) {
        // The handler can still change the items.
        TVexCustomDropDown::DoBeforeDropDown();
        g->SetRowCount(FItems->Count() + 1);
        g->SetFixedRows(1);
        g->FillFromItems();
        const int row = ItemIndexToRow(FItemIndex);
        if (row >= g->FixedRows() && row < g->RowCount()) g->SetRow(row);
    } else {
        // In grid mode, the row whose lookup cell begins with the current text is chosen.
        // Otherwise the first data row is chosen, if there is one.
        std::string found;
        int row = -1;
        if (FindLookupRow(Text(), found, row))
            g->SetRow(row);
        else if (g->RowCount() > g->FixedRows())
            g->SetRow(g->FixedRows());
    }
    if (g->SortSettings()->Column() >= 0 && g->SortSettings()->Show()) g->QSort();
    // FOldItemIndex is what DoHideDropDown restores on a cancel. FOldValue is the baseline for
    // DoChange's modified flag.
    FOldItemIndex = FItemIndex;
    FOldValue = Text();
    if (!UseItems) TVexCustomDropDown::DoBeforeDropDown();
}

void TCustomVexGridDropDown::PlaceDropDownControl()
{
    SetControl(FVexColGrid);
    TVexCustomDropDown::PlaceDropDownControl();
}

void TCustomVexGridDropDown::AdjustDropDownHeight(int& H)
{
    // Worked example: header 20 visible, footer hidden, HeaderHeight 24, DropDownRowHeight 18, H
    // 200. Then rows = (200-20-24-2)/18 = 8, and H becomes 20+24+2+144+4 = 194. A row height of 0
    // leaves no rows.
    const int h = (DropDownHeader()->Visible() ? DropDownHeader()->Height() : 0) +
                  (DropDownFooter()->Visible() ? DropDownFooter()->Height() : 0);
    // Whole rows only.
    const int rows = DropDownRowHeight > 0 ? (H - h - HeaderHeight - 2) / DropDownRowHeight : 0;
    H = h + HeaderHeight + 2 + DropDownRowHeight * rows + 4;
}

void TCustomVexGridDropDown::DoShowDropDown()
{
    TVexCustomDropDown::DoShowDropDown();
    TVexColGrid* g = FVexColGrid;
    if (!g) return;
    // In grid mode, columns are added until FColumns matches the grid's count. Extra columns are
    // never removed.
    if (!UseItems)
        while (FColumns->Count() < g->ColCount()) FColumns->Add();
    if (DroppedDown()) SizeColumnsToDropDown();
    if (g->RowCount() > g->VisibleRowCount() + g->FixedRows()) {
        // A row shown only in part just past the whole ones causes no scroll.
        if (g->TopRow() + g->VisibleRowCount() < g->Row()) g->SetTopRow(g->Row());
        if (g->Row() < g->TopRow()) g->SetTopRow(g->Row());
    }
    // FSelRow starts at the shown row, so a confirmed close without any cell change picks that
    // row.
    FSelRow = g->Row();
    g->SetTabStop(true);
    if (g->CanFocus()) g->SetFocus();
}

void TCustomVexGridDropDown::UpdateDropDownSize()
{
    TVexCustomDropDown::UpdateDropDownSize();
    if (!DropDownAutoWidth || !FDropDownForm || !FVexColGrid) return;
    const int w = FVexColGrid->GetTotalWidth();
    // The grid is taken out of client alignment so that its width can be set. The form is then
    // widened by both borders, and the alignment is restored.
    FVexColGrid->SetAlign(alNone);
    FVexColGrid->SetWidth(w);
    FDropDownForm->SetWidth(w + 2 * DropDownBorderWidth());
    FVexColGrid->SetAlign(alClient);
}

void TCustomVexGridDropDown::SizeColumnsToDropDown()
{
    if (!ColumnSizeWithDropDown || !FVexColGrid || !FDropDownForm) return;
    // Vertical scroll bars are set even when no column widths follow.
    FVexColGrid->SetScrollBars(ssVertical);
    if (FColumns->Count() == 0) return;
    std::vector<int> widths;
    for (int i = 0; i < FColumns->Count() && i < FVexColGrid->ColCount(); ++i)
        widths.push_back(FColumns->Items(i)->Width);
    int available = FDropDownForm->Width();
    // The vertical scroll bar's width is taken off only when some data rows are hidden.
    if (FVexColGrid->VisibleRowCount() < FVexColGrid->RowCount() - FVexColGrid->FixedRows())
        available -= GetSystemMetrics(SM_CXVSCROLL);
    const std::vector<int> spread = VexMultiColumnDropDown::SpreadWidths(widths, available, true);
    for (size_t i = 0; i < spread.size(); ++i) FVexColGrid->SetColWidths(static_cast<int>(i), spread[i]);
}

void TCustomVexGridDropDown::DropDownFormSizing(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormSizing(Sender);
    SizeColumnsToDropDown();
}

// ---- Choosing in the popup

void TCustomVexGridDropDown::GridSelectCell(int ARow)
{
    // FSelRow is recorded even for wheel selections, which otherwise change nothing here.
    // DoHideDropDown reads it on a confirmed close.
    FSelRow = ARow;
    if (!FVexColGrid || FVexColGrid->MouseWheelSelection()) return;
    if (UseItems) {
        SetItemIndex(RowToItemIndex(ARow));
        return;
    }
    if (LookupColumn >= 0 && LookupColumn < FVexColGrid->ColCount()) {
        const TFlagGuard completing(FCompleting);
        SetText(FVexColGrid->Cells(LookupColumn, ARow));
    }
    // In grid mode, the entry index is the row minus the fixed rows, matching SetItemIndex's row =
    // index + 1 for one fixed row.
    FItemIndex = ARow - FVexColGrid->FixedRows();
}

void TCustomVexGridDropDown::GridSelect()
{
    // The choice changes only when the selection was confirmed, for example by Return in Dispatch.
    // An editable grid stays open, and OnSelect fires either way.
    if (FVexColGrid && FVexColGrid->ConfirmSelection()) {
        const int row = FVexColGrid->Row();
        SetItemIndex(UseItems ? RowToItemIndex(row) : row - 1);
    }
    if (!GridEditable) DoHideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TCustomVexGridDropDown::DoHideDropDown(bool Cancelled)
{
    if (FDropDownForm && FDropDownForm->Visible()) {
        // A cancel restores the index from when the list opened. A confirmed close takes FSelRow.
        // The confirmation is then reset so the next opening starts unconfirmed.
        if (Cancelled) {
            SetItemIndex(FOldItemIndex);
        } else if (FVexColGrid && FVexColGrid->ConfirmSelection()) {
            SetItemIndex(UseItems ? RowToItemIndex(FSelRow) : FSelRow - FVexColGrid->FixedRows());
        }
        FOldItemIndex = FItemIndex;
        if (FVexColGrid) FVexColGrid->SetConfirmSelection(false);
    }
    TVexCustomDropDown::DoHideDropDown(Cancelled);
}

bool TCustomVexGridDropDown::GridEditing() const
{
    return FVexColGrid && (FVexColGrid->Options() & goEditing) && FVexColGrid->EditorMode();
}

// ---- Typing

void TCustomVexGridDropDown::DoEnter()
{
    TVexCustomDropDown::DoEnter();
    // Narrowing filters from an earlier visit are removed, the typed look-up starts empty, and the
    // current text becomes the baseline for the modified check.
    if (FVexColGrid) FVexColGrid->RemoveAllFilters();
    FLookupEntry.clear();
    FOldValue = Text();
}

void TCustomVexGridDropDown::DoChange()
{
    TVexCustomDropDown::DoChange();
    // Skipped while designing, outside work mode, or while the text is being written by code that
    // holds FCompleting. The guard below also blocks re-entry while the completion runs.
    if ((ComponentState() & csDesigning) || !FWorkMode || FCompleting) return;
    const TFlagGuard completing(FCompleting);
    FItemChange = false;
    const std::string text = Text();
    // Changed against the value the edit had when it got the focus or the list opened.
    SetModified(text != FOldValue);
    const std::optional<TTypedCompletion> c = TypeCompletion(FLookupItems, MatchCase);
    // The completion is only recorded here. KeyUp applies it once the key is released, by setting
    // the index and selecting the untyped part.
    if (c && c->Index >= 0) {
        FItemIndex = FItemIdx = c->Index;
        FItemSel = c->TypedChars;
        FItemChange = true;
    }
}

int TCustomVexGridDropDown::LookupChar(char32_t Ch)
{
    // The guard covers every path below, so writing the text never starts DoChange's completion.
    if (LookupMethod == lmNone) return -1;
    // The lookup writes the text itself: no completion on top of it.
    const TFlagGuard completing(FCompleting);
    if (Ch == VK_BACK) {
        LookupBackspace(*this, FLookupEntry);
        return -1;
    }
    // Tab adds no character but still repeats the look-up on what has been typed so far. The
    // search key is trimmed, while the selection counts the raw typed characters.
    if (Ch != VK_TAB) FLookupEntry += Utf8Char(Ch);
    const std::string key = Trim(FLookupEntry);
    const int typed = CodePointCount(FLookupEntry);
    // For example, after typing "ap" into "apple", the selection starts at 2 and is 3 long, so the
    // next key replaces "ple". Only dsDropDown shows this selection.
    const auto selectRest = [this, typed] {
        if (FStyle != dsDropDown) return;
        SetSelStart(typed);
        SetSelLength(std::max(0, CodePointCount(Text()) - typed));
    };
    // Narrowing filters the grid to matching rows and returns the first data row. An empty key
    // removes all filters instead.
    if (LookupMethod == lmNarrowDown) {
        if (!FVexColGrid) return -1;
        if (key.empty()) {
            FVexColGrid->RemoveAllFilters();
        } else {
            FVexColGrid->SetFixedRowAlways(true);
            FVexColGrid->NarrowDown(key, LookupColumn);
            const int first = FVexColGrid->FixedRows();
            if (FStyle == dsDropDown && first < FVexColGrid->RowCount() && LookupColumn >= 0 &&
                LookupColumn < FVexColGrid->ColCount()) {
                SetTextDirect(FVexColGrid->Cells(LookupColumn, first));
                selectRest();
            }
        }
        return FVexColGrid->FixedRows();
    }
    std::string found;
    int row = -1;
    const auto take = [&] {
        // Without items the row is a grid row; the entry index is one less, as everywhere else.
        FItemIndex = UseItems ? row : row - (FVexColGrid ? FVexColGrid->FixedRows() : 1);
        SetTextDirect(found);
    };
    if (FindLookupRow(key, found, row)) {
        take();
        selectRest();
        return row;
    }
    // Styles other than dsDropDown start again from the key just pressed. For example, "ab" with
    // no match retries with "b".
    if (FStyle == dsDropDown) return -1;
    if (FindLookupRow(Utf8Char(Ch), found, row)) {
        take();
        FLookupEntry = Utf8Char(Ch);
        return row;
    }
    // With no match at all, the typed entry is dropped. The return value is an item index in item
    // mode and a grid row otherwise.
    FLookupEntry.clear();
    return -1;
}

namespace {

// In Windows key code order, this range covers PageUp, PageDown, End, Home, Left, Up, Right and
// Down.
bool IsNavigationKey(uint16_t key) { return key >= VK_PRIOR && key <= VK_DOWN; }

}  // namespace

void TCustomVexGridDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Return while the grid's in-place editor is open closes the editor, takes the lookup cell of
    // the current row as the text, and consumes the key.
    if (GridEditing() && Key == VK_RETURN && !(Shift & ssShift)) {
        FVexColGrid->HideInplaceEdit();
        if (LookupColumn >= 0 && LookupColumn < FVexColGrid->ColCount())
            SetText(FVexColGrid->Cells(LookupColumn, FVexColGrid->Row()));
        FItemIndex = FVexColGrid->Row() - FVexColGrid->FixedRows();
        Key = 0;
        return;
    }
    // Without a lookup column or any entries, only the base class handles the key.
    if (LookupColumn < 0 || ItemCount() == 0) {
        TVexCustomDropDown::KeyDown(Key, Shift);
        return;
    }
    LookupKeyDown(
        *this, Key, FLookupItems, FWorkMode, VexMultiColumnDropDown::TReturnMatch::KeepsSelection,
        [this](int i) { SetItemIndex(i); }, [this] { DoChange(); });
    if (Key == VK_ESCAPE || IsNavigationKey(Key)) FLookupEntry.clear();
    // Escape is checked before the base call, which takes Key by reference.
    const bool escape = Key == VK_ESCAPE;
    TVexCustomDropDown::KeyDown(Key, Shift);
    // The text stays; only the entry it names is looked up again.
    if (escape) FItemIndex = IndexIgnoringCase(FLookupItems, Text());
}

void TCustomVexGridDropDown::KeyUp(uint16_t& Key, TShiftState Shift)
{
    // KeyUp applies the completion recorded by DoChange. For example, with 2 typed characters and
    // text "apple", the selection covers "ple".
    if (!ReturnActsAsTab(*this, Key)) TVexCustomDropDown::KeyUp(Key, Shift);
    if (GridEditing() && Key == VK_RETURN && !(Shift & ssShift)) {
        if (FVexColGrid->Col() == LookupColumn)
            DoHideDropDown(false);
        else
            FVexColGrid->HideInplaceEdit();
    }
    if (FItemChange) {
        SetItemIndex(FItemIdx);
        SetSelStart(FItemSel);
        SetSelLength(std::max(0, CodePointCount(Text()) - FItemSel));
        FItemChange = false;
    }
}

void TCustomVexGridDropDown::KeyPress(char32_t& Key)
{
    // Return is passed on to the base class only when SwallowReturnAsTab does not take it.
    if (!SwallowReturnAsTab(*this, Key)) TVexCustomDropDown::KeyPress(Key);
}

void TCustomVexGridDropDown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN: {
        const auto key = static_cast<uint16_t>(m.WParam);
        // Return marks the grid's selection as confirmed, so that GridSelect and DoHideDropDown
        // adopt the grid's row.
        if (key == VK_RETURN && FVexColGrid) FVexColGrid->SetConfirmSelection(true);
        TVexCustomDropDown::Dispatch(m);
        // An edit that cannot be typed into gets no characters: the list style looks up the key's character.
        if (!EditorEnabled() && Enabled() && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_CONTROL) >= 0)
            if (char32_t ch = TypeAheadChar(key)) {
                // A letter key without Shift is turned into lower case; for example, the A key
                // gives 'a'.
                if (ch >= U'A' && ch <= U'Z' && GetKeyState(VK_SHIFT) >= 0) ch += U'a' - U'A';
                LookupChar(ch);
                if (AutoShowDropDown && !DroppedDown()) ShowDropDown();
                return;
            }
        if (!Enabled() || GetKeyState(VK_MENU) < 0 || !IsNavigationKey(key)) return;
        FLookupEntry.clear();
        // Home and End choose only in the list style without Shift; Left and Right change nothing.
        const bool list = FStyle == dsDropDownList && GetKeyState(VK_SHIFT) >= 0;
        switch (key) {
        case VK_PRIOR: SelectPreviousPage(); break;
        case VK_NEXT: SelectNextPage(); break;
        case VK_UP: SelectPrevious(); break;
        case VK_DOWN: SelectNext(); break;
        case VK_END:
            if (list) SelectLast();
            break;
        case VK_HOME:
            if (list) SelectFirst();
            break;
        default: break;
        }
        return;
    }
    case WM_CHAR: {
        const auto ch = static_cast<char32_t>(m.WParam);
        TVexCustomDropDown::Dispatch(m);
        // Each character typed outside the designer feeds the look-up, and the list opens when
        // AutoShowDropDown is set.
        if (!(ComponentState() & csDesigning)) LookupChar(ch);
        if (AutoShowDropDown && !DroppedDown()) ShowDropDown();
        return;
    }
    default: TVexCustomDropDown::Dispatch(m); return;
    }
}

void TCustomVexGridDropDown::DoWheelDown()
{
    // The wheel moves the choice by one entry after the base handling.
    TVexCustomDropDown::DoWheelDown();
    SelectNext();
}

void TCustomVexGridDropDown::DoWheelUp()
{
    TVexCustomDropDown::DoWheelUp();
    SelectPrevious();
}

// ---- Keys in the popup

void TCustomVexGridDropDown::ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // The grid moves its row itself.
    const bool gridKey =
        GridEditorKeys::OneOf(Key, {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN}) && !(Shift & ssAlt);
    // The user's OnGridKeyDown handler sees every key, including those the grid handles.
    if (!gridKey) TVexCustomDropDown::ControlKeyDown(Sender, Key, Shift);
    if (OnGridKeyDown) OnGridKeyDown(this, Key, Shift);
}

void TCustomVexGridDropDown::ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // Navigation keys release the typed look-up, so the next letter starts a new search from the
    // moved row.
    if (GridEditorKeys::OneOf(Key, {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN}) && !(Shift & ssAlt))
        FLookupEntry.clear();
    else
        TVexCustomDropDown::ControlKeyUp(Sender, Key, Shift);
    if (OnGridKeyUp) OnGridKeyUp(this, Key, Shift);
}

void TCustomVexGridDropDown::ControlKeyPress(TObject*, char32_t& Key)
{
    const bool alt = GetKeyState(VK_MENU) < 0;
    // Return or Escape without Alt, or any key in an editable grid, only clears the typed look-up.
    if (((Key == VK_RETURN || Key == VK_ESCAPE) && !alt) || GridEditable) {
        FLookupEntry.clear();
    } else if (FVexColGrid) {
        const int found = LookupChar(Key);
        // An entry found by lookup is an item; its row is found through the row's item number, so a sorted
        // popup still shows the right one.
        const int r = found < 0 ? -1 : UseItems && LookupMethod == lmLookup ? ItemIndexToRow(found) : found;
        TVexColGrid* g = FVexColGrid;
        // A row outside the data rows, including -1 for no match, clears the entry. Otherwise the
        // row is scrolled to the top when the grid scrolls, selected in column 0 and repainted.
        if (r < g->FixedRows() || r >= g->RowCount()) {
            FLookupEntry.clear();
        } else {
            if (g->RowCount() > g->VisibleRowCount() + g->FixedRows()) g->SetTopRow(r);
            g->SetRow(r);
            g->SetCol(0);
            g->RepaintRow(r);
        }
    }
    if (OnGridKeyPress) OnGridKeyPress(this, Key);
}
