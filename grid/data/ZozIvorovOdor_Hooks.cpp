// Per-cell query hooks: the grid answers first, then the event may change the answer.
#include "grid/base/TextConversions.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Forms.h"

#include "platform/rtl/SysUtils.h"

namespace {

// Kinds whose cell keeps its own brush colour; the others paint their object over the grid's brush.
bool TakesCellBrush(TCellType t)
{
    // Only for these kinds does GetCellColor apply a cell property's brush colour; other kinds
    // keep the brush they were given.
    return t == ctIcon || t == ctNone || t == ctImageList || t == ctEmpty || t == ctImages || t == ctComment;
}

bool IsSpinKind(TEditorType e)
{
    return e == edSpinEdit || e == edFloatSpinEdit || e == edTimeSpinEdit || e == edDateSpinEdit;
}

}  // namespace

// ---- Node and summary rows

bool TZozIvorovOdor::IsNode(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctNode; }

// The row kind is read from column 0; a negative row is never a summary row.
bool TZozIvorovOdor::IsSummary(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

// ---- Look

void TZozIvorovOdor::GetCellHint(int ACol, int ARow, std::string& Hint, std::string& WideHint)
{
    // Both hint events get the row before the column.
    if (OnGridHint) OnGridHint(this, ARow, ACol, Hint);
    if (OnGridWideHint) OnGridWideHint(this, ARow, ACol, WideHint);
    // A non-empty wide hint replaces whatever OnGridHint put in Hint, in encoded form.
    if (!WideHint.empty()) Hint = EncodeWideText(WideHint);
}

void TZozIvorovOdor::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (FActiveCellShow) {
        // The header cells of the current row and column.
        const int d = DisplColIndex(ACol);
        // The last fixed column of the current row and the last fixed row of the current column
        // are compared in display order: with one fixed column and the current row 5, the cell
        // shown at column 0 in row 5 gets the active font and colour.
        if ((ARow == Row() && FixedCols() > 0 && d == FixedCols() - 1) ||
            (d == Col() && FixedRows() > 0 && ARow == FixedRows() - 1)) {
            AFont->Assign(FActiveCellFont.get());
            ABrush->SetColor(FActiveCellColor);
        }
    }
    // Cell properties come after the active-header colours and so override them; clNone, 0 and an
    // empty name each mean that property is not set.
    if (HasCellProperties(ACol, ARow)) {
        const TCellProperties* props = GetCellProperties(ACol, ARow);
        if (TakesCellBrush(GetCellType(ACol, ARow)) && props->BrushColor() != clNone)
            ABrush->SetColor(props->BrushColor());
        if (props->FontColor() != clNone) AFont->SetColor(props->FontColor());
        if (props->FontStyle() != 0) AFont->SetStyle(props->FontStyle());
        if (props->FontSize() != 0) AFont->SetSize(props->FontSize());
        if (!props->FontName().empty()) AFont->SetName(props->FontName());
    }
    // The event runs last and sees every change made above.
    if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TZozIvorovOdor::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush* ABrush, TFont* AFont)
{
    if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TZozIvorovOdor::GetCellBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    // Borders is replaced, not added to, and column 0 never gets the group lines.
    if (FGrouping->HeaderUnderline() && ACol > 0 && IsNode(ARow)) {
        Borders = CellBorderBit(cbBottom);
        APen->SetColor(FGrouping->HeaderLineColor());
        APen->SetWidth(FGrouping->HeaderLineWidth());
    }
    if (FGrouping->SummaryLine() && ACol > 0 && IsSummary(ARow)) {
        Borders = CellBorderBit(cbTop);
        APen->SetColor(FGrouping->SummaryLineColor());
        APen->SetWidth(FGrouping->SummaryLineWidth());
    }
    if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TZozIvorovOdor::GetCellPrintBorder(int ACol, int ARow, TPen* APen, TCellBorders& Borders)
{
    if (OnGetCellPrintBorder) OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TZozIvorovOdor::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    // HotmailRowSelect centres column 0 before the event may change it.
    if (ACol == 0 && FMouseActions->HotmailRowSelect()) HAlign = taCenter;
    if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TZozIvorovOdor::GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& Prefix, std::string& Suffix)
{
    if (OnGetFormat) OnGetFormat(this, ACol, AStyle, Prefix, Suffix);
}

void TZozIvorovOdor::GetCellWordWrap(int ACol, int ARow, bool& WordWrap)
{
    if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, WordWrap);
}

void TZozIvorovOdor::GetCellCursor(int ACol, int ARow, int X, int Y)
{
    if (!OnGetCellCursor) return;
    // The event starts from the cursor the application gave the grid; the one it answers is the grid's own
    // until the mouse moves where no cell asks for one.
    TCursor cursor = FOldCursor;
    OnGetCellCursor(this, ACol, ARow, X, Y, cursor);
    // Whatever cursor the event left is handed to TakeCursor.
    TakeCursor(cursor);
}

// ---- Editing

void TZozIvorovOdor::GetCellEditorKind(int ACol, int ARow, TEditorType& AEditor)
{
    // Calls the same event with the same arguments as GetCellEditor.
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TZozIvorovOdor::GetCellEditor(int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TZozIvorovOdor::HasNoEditor(int ACol, int ARow)
{
    // Without a handler no cell reports edNone; the event starts from edNormal, not
    // FDefaultEditor.
    if (!OnGetEditorType) return false;
    TEditorType editor = edNormal;
    OnGetEditorType(this, ACol, ARow, editor);
    return editor == edNone;
}

void TZozIvorovOdor::IsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    // A cell already marked fixed stays so, and the event is asked only when the grid's own rules
    // say not fixed, so it can turn fixed on but never off.
    if (IsFixed) return;
    // With FFixedRowAlways, FFixedRowsMin 1 and RowCount() 1, rows 0 and 1 test as fixed (ARow <=
    // min); the column test uses < and so covers columns 0 to FFixedColsMin-1.
    IsFixed = (FFixedRowAlways && ARow <= FFixedRowsMin && RowCount() == FFixedRowsMin) ||
              (FFixedColAlways && ACol < FFixedColsMin && ColCount() == FFixedColsMin) || ACol < FixedCols() ||
              ARow < FixedRows();
    if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TZozIvorovOdor::CanEditCell(int ACol, int ARow, bool& CanEdit)
{
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TZozIvorovOdor::CanModifyCell(int ACol, int ARow, bool& CanModify)
{
    // Merged cells are judged by their base cell.
    const TPoint base = BaseCell(ACol, ARow);
    // Only an incoming true is narrowed here, and only for a cell with properties: ReadOnly
    // decides first, then edit rights go unless goEditing, FEditDisable or RangeSelectAndEdit
    // allow them.
    if (CanModify && HasCellProperties(base.X, base.Y)) {
        CanModify = !ReadOnly(base.X, base.Y);
        if (!(Options() & goEditing) && !FEditDisable && !FMouseActions->RangeSelectAndEdit()) CanModify = false;
    }
    // A base column at or past TotalColCount() is always modifiable and skips the event.
    if (base.X < TotalColCount())
        CanEditCell(base.X, base.Y, CanModify);
    else
        CanModify = true;
}

void TZozIvorovOdor::IsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

bool TZozIvorovOdor::HasComboBox(int ACol, int ARow)
{
    // An assigned handler decides alone, starting from false.
    if (OnHasComboBox) {
        bool result = false;
        OnHasComboBox(this, ACol, ARow, result);
        return result;
    }
    // Without a handler, a combo shows only when drop-downs are always visible and the cell's
    // editor, starting from FDefaultEditor, is one of the two combo kinds.
    if (!FControlLook->DropDownAlwaysVisible()) return false;
    TEditorType kind = FDefaultEditor;
    GetCellEditor(ACol, ARow, kind);
    return kind == edComboEdit || kind == edComboList;
}

bool TZozIvorovOdor::HasSpinEdit(int ACol, int ARow)
{
    // Fixed cells never report a spin editor, not even through the event.
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    if (OnHasSpinEdit) {
        bool result = false;
        OnHasSpinEdit(this, ACol, ARow, result);
        return result;
    }
    if (!FControlLook->SpinButtonsAlwaysVisible()) return false;
    TEditorType kind = FDefaultEditor;
    GetCellEditorKind(ACol, ARow, kind);
    return IsSpinKind(kind);
}

void TZozIvorovOdor::GetCheckTrue(int ACol, int ARow, std::string& Value)
{
    // The event starts from the grid-wide value and may replace it.
    Value = FCheckTrue;
    if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TZozIvorovOdor::GetCheckFalse(int ACol, int ARow, std::string& Value)
{
    Value = FCheckFalse;
    if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

std::string TZozIvorovOdor::GetEditMask(int ACol, int ARow)
{
    std::string value = FEditMask;
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, value);
    return value;
}

// ---- Event relays

void TZozIvorovOdor::SearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction)
{
    if (OnSearchFooterAction) OnSearchFooterAction(this, Value, ACol, ARow, SearchAction);
}

void TZozIvorovOdor::ButtonClick(int ACol, int ARow)
{
    if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

// The events take the row before the column.
void TZozIvorovOdor::ComboCloseUp(int ACol, int ARow)
{
    if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TZozIvorovOdor::ComboDropDown(int ACol, int ARow)
{
    if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

// ---- Filter values and the sort indicator

bool TZozIvorovOdor::GetColumnFilter(int ACol)
{
    // The list is cleared on every call, so with automatic values off the event alone fills it.
    FFilterList.Clear();
    // Fixed columns get automatic values only when FFilterDropDownColumns is fdAll.
    if (FFilterDropDownAuto && (ACol >= FixedCols() || FFilterDropDownColumns == fdAll)) {
        FFilterList.SetSorted(true);
        // A value with a blank gets the exact text as its condition, quoted.
        auto add = [this](const std::string& value) {
            const std::string entry =
                value.find(' ') == std::string::npos ? value : value + "=\"" + value + "\"";
            // Duplicates are skipped while the list is sorted, so each distinct entry appears
            // once.
            if (FFilterList.IndexOf(entry) < 0) FFilterList.Add(entry);
        };
        // Values come from the rows between the fixed rows and the fixed footers, trimmed.
        for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r) add(Trim(GetCellEx(ACol, r)));
        if (!FFilterIncremental)
            for (const auto& item : FGridItems)
                add(ACol < item->Items.Count() ? item->Items[ACol] : std::string());
        // Sorting is switched off before the clear entry is inserted, so that entry stays at the
        // top.
        FFilterList.SetSorted(false);
        if (!FFilterDropDownClear.empty()) FFilterList.Insert(0, FFilterDropDownClear);
    }
    if (OnGetColumnFilter) OnGetColumnFilter(this, ACol, &FFilterList);
    // The result reflects the list after the event has had its turn.
    return FFilterList.Count() > 0;
}

bool TZozIvorovOdor::IsSortIndicatorRow(int ACol, int ARow)
{
    // A merged cell is tested at the row its span reaches: a cell at row 0 with span Y 1 is tested
    // as row 1.
    if (IsMergedCell(ACol, ARow)) ARow += CellSpan(ACol, ARow).Y;
    // With FixedRows() 1, the indicator needs at least 3 rows.
    return ARow == FSortSettings->Row() && FSortSettings->Show() && FixedRows() + 1 < RowCount();
}

void TZozIvorovOdor::ExpandClick(int ACol, int ARow, bool Expanded)
{
    if (OnExpandClick) OnExpandClick(this, ACol, ARow, Expanded);
    // The row height is set after the event, and only for a row inside the grid.
    if (ARow >= 0 && ARow < RowCount()) SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

TCustomForm* TZozIvorovOdor::FindParentForm(TControl* Control)
{
    // The nearest form up the parent chain is returned; nullptr if the chain reaches no form.
    for (TControl* c = Control; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}


// ---- Defaults of a new cell's properties

void TZozIvorovOdor::GetDefaultProps(int ACol, int ARow, TFont* AFont, TBrush* ABrush, TColor& AColorTo,
                                     TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                     bool& WW, TCellGradientDirection& GD)
{
    // ACol is a real column: the look and the fixed state are those of the column it shows as.
    const int displ = DisplColIndex(ACol);
    // A hidden column has no display position, so its real index is passed instead.
    const bool shown = !IsHiddenColumn(ACol);
    // GetVisualProperties starts from an empty state, and the state is tested for gdSelected after
    // the call.
    TGridDrawState state = 0;
    GetVisualProperties(shown ? displ : ACol, ARow, state, false, false, shown, ABrush, AColorTo, AMirrorColor,
                        AMirrorColorTo, AFont, HA, VA, WW, GD);
    // A stored brush would paint over what colours these cells when they are drawn.
    const TBackGroundDisplay bg = BackGround()->Display();
    // The fixed test uses the display index, and both colours are cleared for fixed cells, active
    // bands, a horizontal or vertical gradient background, or a selected state.
    if (IsFixed(displ, ARow) || FBands->Active() || bg == bdGradientHorz || bg == bdGradientVert ||
        (state & gdSelected)) {
        ABrush->SetColor(clNone);
        AColorTo = clNone;
    }
}
