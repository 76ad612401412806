// The grid drop-down's popup grid: the drop-down's columns, items and looks, sizing to content, and the clicks,
// Return and wheel steps that choose a row.
#include "grid/view/VexGridDropDown.h"

#include "platform/rtl/FlagGuard.h"

#include <algorithm>

namespace VexGridDropDown {

TVexColGrid::TVexColGrid(TComponent* AOwner)
    : TZozIvorovOdor(AOwner), FColumns(std::make_unique<TDropDownColumns>(this)), FHeaderFont(std::make_unique<TFont>())
{
    SetFixedRowAlways(true);
    SetFixedRows(1);
    SetFixedCols(0);
    // Range selection goes, and row select comes on, so a click or key always marks a whole row,
    // which is what DoSelect reports.
    SetOptions((Options() & ~goRangeSelect) | goHorzLine | goRowSelect);
    SetCtl3D(false);
    SetBorderStyle(bsNone);
    // The value is kept in FGridLineWidth while the base grid's own line width is set to 0 (see
    // SetOwnLineWidth).
    SetOwnLineWidth(1);
    // MouseDown refreshes FOldRow with the row that was current before each click.
    FOldRow = Row();
}

// The drop-down's handlers of the grid's events call nothing once the link is gone.
TVexColGrid::~TVexColGrid() { FVexDropDown = nullptr; }

void TVexColGrid::SetImages(TCustomImageList* value)
{
    FImages = value;
    if (value) value->FreeNotification(this);
}

void TVexColGrid::SetOwnLineWidth(int Value)
{
    FGridLineWidth = Value;
    // The base grid draws no lines of its own; the width stays in FGridLineWidth and Invalidate
    // repaints with it.
    SetGridLineWidth(0);
    Invalidate();
}

void TVexColGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TZozIvorovOdor::Notification(AComponent, Operation);
    // A freed image list is forgotten, except while this grid is itself being destroyed.
    if (Operation == TOperation::opRemove && AComponent == FImages && !HasState(csDestroying)) FImages = nullptr;
}

// Gives the form's canvas only while the parent is the drop-down's current popup form; otherwise
// it returns nullptr, and AutoSizeColumn and AutoSizeRowHeights then measure nothing.
TCanvas* TVexColGrid::PopupCanvas() const
{
    auto* form = dynamic_cast<TDropDownForm*>(Parent());
    return form && FVexDropDown && form == FVexDropDown->DropDownForm() ? form->Canvas() : nullptr;
}

void TVexColGrid::ApplyDropDownSettings(TCustomVexGridDropDown* d)
{
    SetDropDown(d);
    FColumns->Assign(d->Columns());
    // The column count only grows here; FillFromItems later sets it to exactly the column count
    // when there are columns.
    if (ColCount() < FColumns->Count()) SetColCount(FColumns->Count());
    // One row per item plus the header row: for example, 5 items give 6 rows.
    if (d->UseItems) SetRowCount(d->Items()->Count() + 1);
    for (int i = 0; i < FColumns->Count(); ++i) SetColWidths(i, FColumns->Items(i)->Width);
    LineColor = d->LineColor;
    FixedLineColor = d->FixedLineColor;
    HeaderColor = d->HeaderColor;
    HeaderColorTo = d->HeaderColorTo;
    HeaderHeight = d->HeaderHeight;
    FHeaderFont->Assign(d->HeaderFont());
    SetHoverRow(d->HoverRow);
    SetHoverRowColor(d->HoverRowColor);
    SetHoverRowColorTo(d->HoverRowColorTo);
    SetImages(d->Images());
    SetDefaultRowHeight(d->DropDownRowHeight);
    // Row 0 is the header and gets HeaderHeight after the default row height is set for all rows.
    SetRowHeights(0, HeaderHeight);
    // Sets or clears a single option bit and leaves the other options as they are.
    const auto flag = [this](TGridOptions option, bool on) {
        SetOptions(on ? Options() | option : Options() & ~option);
    };
    flag(goColSizing, d->ColumnSizing);
    flag(goColMoving, d->ColumnMoving);
    flag(goRowSizing, d->RowSizing);
    flag(goRowMoving, d->RowMoving);
    // With items, the widths come from measuring the item lines; otherwise the base grid sizes the
    // columns from its cells.
    if (d->AutoSizeColumns) {
        if (d->UseItems)
            AutoSizeItemColumns();
        else
            TZozIvorovOdor::AutoSizeColumns(false, 4);
    }
    // Row heights are measured last because wrapped text is measured against the column widths set
    // above.
    AutoSizeRowHeights();
}

void TVexColGrid::FillFromItems()
{
    if (!FVexDropDown) return;
    const int columns = FColumns->Count();
    // An empty column list leaves the column count as it is.
    if (ColCount() != columns && columns > 0) SetColCount(columns);
    for (int i = 0; i < columns; ++i) {
        SetCells(i, 0, FColumns->Items(i)->Header);
        // The header row carries (uintptr_t)-1, which no item index can equal.
        SetObjectEx(i, 0, static_cast<uintptr_t>(-1));
    }
    const TDropDownItems* items = FVexDropDown->Items();
    // With no items, the row count is left as it is.
    if (items->Count() > 0) SetRowCount(FixedRows() + items->Count());
    for (int k = 0; k < items->Count(); ++k) {
        const TDropDownItem* item = items->Items(k);
        for (int i = 0; i < columns; ++i) SetCells(i, k + 1, item->Line(i));
        // Rows map to items through this, so a sorted or narrowed grid still gives the right item.
        SetObjectEx(0, k + 1, static_cast<uintptr_t>(k));
    }
}

int TVexColGrid::GetTotalWidth()
{
    int w = 0;
    for (int i = 0; i < ColCount(); ++i) w += ColWidths(i);
    // The scroll bar's width is added when not every row fits. For example, 3 columns of 80 give
    // 240, plus SM_CXVSCROLL once the rows scroll.
    if (VisibleRowCount() + FixedRows() != RowCount()) w += GetSystemMetrics(SM_CXVSCROLL);
    return w;  // no border: BorderStyle is none
}

namespace {

const TDropDownItem* ItemOfRow(const TCustomVexGridDropDown* d, int row)
{
    // Row 1 is item 0. Row 0, rows past the last item, and a null drop-down all give nullptr.
    return d && row - 1 >= 0 && row - 1 < d->Items()->Count() ? d->Items()->Items(row - 1) : nullptr;
}

}  // namespace

void TVexColGrid::AutoSizeColumn(int Index)
{
    TCanvas* canvas = PopupCanvas();
    if (!canvas || Index < 0 || Index >= FColumns->Count() || !FColumns->Items(Index)->AutoSize) return;
    TDropDownColumn* column = FColumns->Items(Index);
    canvas->SetFont(column->Font());
    int widest = 0;
    for (int r = 1; r < RowCount(); ++r) {
        const TDropDownItem* item = ItemOfRow(FVexDropDown, r);
        // The item's line is used; a row with no item under a drop-down counts as empty; without a
        // drop-down, the cell's own text is used.
        const std::string text = item ? item->Line(Index) : FVexDropDown ? std::string() : Cells(Index, r);
        int need = 0;
        // An image column adds the image width plus 4, but only for an item with an image index of
        // 0 or more.
        if (column->ColumnType == ctImage && FImages && item && item->ImageIndex >= 0) need += FImages->Width() + 4;
        if (!text.empty()) {
            // DT_CALCRECT shrinks this rectangle to the text's size, and 6 is added as padding.
            // For example, 50 px of text after a 16 px image gives 16 + 4 + 50 + 6 = 76.
            TRect calc(0, 0, 1000, 500);
            canvas->DrawText(text, calc, DT_CALCRECT | DT_SINGLELINE);
            need += calc.Width() + 6;
        }
        widest = std::max(widest, need);
    }
    // If every row is empty, the width becomes 0. It is written into both column lists, so
    // applying the drop-down's settings again keeps it.
    column->Width = widest;
    if (FVexDropDown && Index < FVexDropDown->Columns()->Count()) FVexDropDown->Columns()->Items(Index)->Width = widest;
    SetColWidths(Index, widest);
}

void TVexColGrid::AutoSizeItemColumns()
{
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->AutoSize) AutoSizeColumn(i);
}

void TVexColGrid::AutoSizeRowHeights()
{
    TCanvas* canvas = PopupCanvas();
    bool wrap = false;
    // Heights are measured only if at least one column wraps.
    for (int i = 0; i < FColumns->Count(); ++i) wrap = wrap || FColumns->Items(i)->Wordwrap;
    if (!wrap || !canvas) return;
    for (int r = FixedRows(); r < RowCount(); ++r) {
        // Rows past the items (a grid filled by its owner) measure their own cells.
        const TDropDownItem* item = ItemOfRow(FVexDropDown, r);
        // No row ends up lower than 24 px.
        int height = 24;
        for (int i = 0; i < FColumns->Count() && i < ColCount(); ++i) {
            const TDropDownColumn* column = FColumns->Items(i);
            if (!column->Wordwrap) continue;
            int need = 0;
            if (column->ColumnType == ctImage && FImages && item && item->ImageIndex >= 0) need = FImages->Height() + 6;
            const std::string text = item ? item->Line(i) : Cells(i, r);
            if (!text.empty()) {
                canvas->SetFont(column->Font());
                // The text wraps at the column's current width; the height of 500 is only the
                // starting bound for DT_CALCRECT.
                TRect calc(0, 0, ColWidths(i), 500);
                canvas->DrawText(text, calc, DT_CALCRECT | DT_WORDBREAK);
                need = std::max(need, calc.Height() + 6);
            }
            height = std::max(height, need);
        }
        SetRowHeights(r, height);
    }
}

void TVexColGrid::DoSelect()
{
    if (OnSelect) OnSelect(this);
}

void TVexColGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // A key press confirms the choice; the wheel handlers clear FConfirmSelection instead.
    FConfirmSelection = true;
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssAlt)) {
        // The drop-down closes its popup on Alt+Up and Alt+Down.
        if (FVexDropDown) FVexDropDown->Perform(WM_KEYDOWN, Key, 0);
        return;
    }
    if (Key == VK_RETURN) {
        // Key is zeroed so the base grid does nothing with Return; the row is then chosen through
        // DoSelect.
        Key = 0;
        TZozIvorovOdor::KeyDown(Key, Shift);
        DoSelect();
        return;
    }
    TZozIvorovOdor::KeyDown(Key, Shift);
}

void TVexColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FConfirmSelection = true;
    FOldRow = Row();
    TZozIvorovOdor::MouseDown(Button, Shift, X, Y);
}

void TVexColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TZozIvorovOdor::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    // A click outside the cells or in a header row chooses nothing.
    if (col < 0 || row < FixedRows() || row >= RowCount()) return;
    // A click on a check-box cell returns before DoSelect, so the row is not chosen.
    if (HasCheckBox(RealColIndex(col), row)) return;
    DoSelect();
}

bool TVexColGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // FMouseWheelSelection is held by the guard while the base wheel handler moves the row.
    const TFlagGuard wheel(FMouseWheelSelection);
    FConfirmSelection = false;
    return TZozIvorovOdor::DoMouseWheelDown(Shift, MousePos);
}

bool TVexColGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const TFlagGuard wheel(FMouseWheelSelection);
    FConfirmSelection = false;
    return TZozIvorovOdor::DoMouseWheelUp(Shift, MousePos);
}

void TVexColGrid::WndProc(TMessage& m)
{
    if (m.Msg != WM_MOUSEWHEEL) {
        TZozIvorovOdor::WndProc(m);
        return;
    }
    const TWMMouseWheel w(m);
    const TPoint at(w.XPos(), w.YPos());
    // A negative delta means the wheel turned toward the user, which moves down.
    if (w.WheelDelta() < 0)
        DoMouseWheelDown(KeysToShiftState(w.Keys()), at);
    else
        DoMouseWheelUp(KeysToShiftState(w.Keys()), at);
    // The message is answered here and never reaches the base WndProc.
    m.Result = 1;
}

void TVexColGrid::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        if (m.WParam == VK_TAB) return;  // the popup does not move with Tab
        if (m.WParam == VK_RETURN) {
            // The grid itself would hand Return to the form: here it chooses the row.
            uint16_t key = VK_RETURN;
            // GetKeyState is negative while Shift is held.
            KeyDown(key, GetKeyState(VK_SHIFT) < 0 ? TShiftState(ssShift) : TShiftState(0));
            m.Result = 1;
            return;
        }
        TZozIvorovOdor::Dispatch(m);
        return;
    case WM_CHAR:
        // The character that follows a Return already handled as a key-down goes no further.
        if (m.WParam == VK_RETURN) {
            m.Result = 1;
            return;
        }
        TZozIvorovOdor::Dispatch(m);
        return;
    // Arrow and Tab keys are sent to the grid rather than being used by the dialog to move focus.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTTAB; return;
    default: TZozIvorovOdor::Dispatch(m); return;
    }
}

}  // namespace VexGridDropDown
