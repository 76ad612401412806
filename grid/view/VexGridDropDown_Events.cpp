// The popup grid's events reach the drop-down's OnGrid events through one virtual operation each; a few first apply
// the drop-down's columns or keep the popup from closing while the application's handler runs.
#include "grid/view/VexGridDropDown.h"

#include "platform/rtl/FlagGuard.h"

namespace {

// Sets a grid event to call a drop-down operation with the event's arguments, while the grid belongs to it.
template <class TEvent, class TOperation>
void Connect(TEvent& event, VexGridDropDown::TVexColGrid* g, TCustomVexGridDropDown* d, TOperation operation)
{
    // The lambda keeps the grid, the drop-down and the member pointer by value and checks
    // g->DropDown() at every call rather than once, so an event the grid raises while it belongs
    // to another drop-down does nothing here. The arguments are passed on as named lvalues, so
    // reference parameters such as bool& Allow or std::string& Hint reach the operation, and a
    // handler's change goes back to the grid.
    event = [g, d, operation](auto&&... a) {
        if (g->DropDown() == d) (d->*operation)(a...);
    };
}

}  // namespace

// Each Connect assigns the grid event rather than adding to it, so running this again for the same
// grid rebinds the handlers instead of doubling them. Any handler that was on those grid events
// before is replaced.
void TCustomVexGridDropDown::ConnectGridEvents()
{
    // FVexColGrid is used without a null check, so this may run only after the popup grid exists.
    TVexColGrid* g = FVexColGrid;
    Connect(g->OnAnchorClick, g, this, &TCustomVexGridDropDown::DoGridAnchorClick);
    Connect(g->OnAnchorEnter, g, this, &TCustomVexGridDropDown::DoGridAnchorEnter);
    Connect(g->OnAnchorExit, g, this, &TCustomVexGridDropDown::DoGridAnchorExit);
    Connect(g->OnAnchorHint, g, this, &TCustomVexGridDropDown::DoGridAnchorHint);
    Connect(g->OnButtonClick, g, this, &TCustomVexGridDropDown::DoGridButtonClick);
    Connect(g->OnCanSort, g, this, &TCustomVexGridDropDown::DoGridCanSort);
    Connect(g->OnClickSort, g, this, &TCustomVexGridDropDown::DoGridClickSort);
    Connect(g->OnColumnSize, g, this, &TCustomVexGridDropDown::DoGridColumnSize);
    Connect(g->OnColumnSizing, g, this, &TCustomVexGridDropDown::DoGridColumnSizing);
    Connect(g->OnEndColumnSize, g, this, &TCustomVexGridDropDown::DoGridEndColumnSize);
    Connect(g->OnRowSize, g, this, &TCustomVexGridDropDown::DoGridRowSize);
    Connect(g->OnRowSizing, g, this, &TCustomVexGridDropDown::DoGridRowSizing);
    Connect(g->OnEndRowSize, g, this, &TCustomVexGridDropDown::DoGridEndRowSize);
    Connect(g->OnRowMove, g, this, &TCustomVexGridDropDown::DoGridRowMove);
    Connect(g->OnRowMoving, g, this, &TCustomVexGridDropDown::DoGridRowMoving);
    Connect(g->OnRowMoved, g, this, &TCustomVexGridDropDown::DoGridRowMoved);
    Connect(g->OnColumnMove, g, this, &TCustomVexGridDropDown::DoGridColumnMove);
    Connect(g->OnColumnMoving, g, this, &TCustomVexGridDropDown::DoGridColumnMoving);
    Connect(g->OnColumnMoved, g, this, &TCustomVexGridDropDown::DoGridColumnMoved);
    Connect(g->OnCellBalloon, g, this, &TCustomVexGridDropDown::DoGridCellBalloon);
    Connect(g->OnGetAlignment, g, this, &TCustomVexGridDropDown::DoGridGetAlignment);
    Connect(g->OnGetCellColor, g, this, &TCustomVexGridDropDown::DoGridGetCellColor);
    Connect(g->OnGetCellGradient, g, this, &TCustomVexGridDropDown::DoGridGetCellGradient);
    Connect(g->OnGetFloatFormat, g, this, &TCustomVexGridDropDown::DoGridGetFloatFormat);
    Connect(g->OnGetEditorType, g, this, &TCustomVexGridDropDown::DoGridGetEditorType);
    Connect(g->OnGetEditorProp, g, this, &TCustomVexGridDropDown::DoGridGetEditorProp);
    Connect(g->OnCanEditCell, g, this, &TCustomVexGridDropDown::DoGridCanEditCell);
    Connect(g->OnEllipsClick, g, this, &TCustomVexGridDropDown::DoGridEllipsClick);
    Connect(g->OnGetDisplText, g, this, &TCustomVexGridDropDown::DoGridGetDiplText);
    Connect(g->OnGetFormat, g, this, &TCustomVexGridDropDown::DoGridGetFormat);
    Connect(g->OnGridHint, g, this, &TCustomVexGridDropDown::DoGridHint);
    Connect(g->OnMouseMove, g, this, &TCustomVexGridDropDown::DoGridMouseMove);
    Connect(g->OnMouseDown, g, this, &TCustomVexGridDropDown::DoGridMouseDown);
    Connect(g->OnMouseUp, g, this, &TCustomVexGridDropDown::DoGridMouseUp);
    Connect(g->OnKeyUp, g, this, &TCustomVexGridDropDown::DoGridKeyUp);
    Connect(g->OnRightClickCell, g, this, &TCustomVexGridDropDown::DoGridRightClickCell);
    Connect(g->OnScrollHint, g, this, &TCustomVexGridDropDown::DoGridScrollHint);
    Connect(g->OnTopLeftChanged, g, this, &TCustomVexGridDropDown::DoGridTopLeftChanged);
    Connect(g->OnSearchEditChange, g, this, &TCustomVexGridDropDown::DoGridSearchEditChange);
    Connect(g->OnAutoAddRow, g, this, &TCustomVexGridDropDown::DoGridAutoAddRow);
    // The grid's OnAutoInsertRow, OnAutoInsertCol and OnAutoDeleteRow reach DoGridInsertRow,
    // DoGridInsertCol and DoGridDeleteRow, and through them OnGridInsertRow, OnGridInsertCol and
    // OnGridDeleteRow, while OnAutoAddRow keeps the Auto name down to OnGridAutoAddRow.
    Connect(g->OnAutoInsertRow, g, this, &TCustomVexGridDropDown::DoGridInsertRow);
    Connect(g->OnAutoInsertCol, g, this, &TCustomVexGridDropDown::DoGridInsertCol);
    Connect(g->OnAutoDeleteRow, g, this, &TCustomVexGridDropDown::DoGridDeleteRow);
    Connect(g->OnCanAddRow, g, this, &TCustomVexGridDropDown::DoGridCanAddRow);
    Connect(g->OnCanInsertRow, g, this, &TCustomVexGridDropDown::DoGridCanInsertRow);
    Connect(g->OnCanDeleteRow, g, this, &TCustomVexGridDropDown::DoGridCanDeleteRow);
    // Both draw events are cleared before the conditional connects below, so a draw handler
    // connected by an earlier call does not stay once the matching OnGrid draw event is empty.
    g->OnCustomCellDraw = nullptr;
    g->OnCustomCellBkgDraw = nullptr;
    // Unlike the events above, the two draw events are connected only if the application's handler
    // is already set when this runs. A handler assigned later reaches the grid only after
    // ConnectGridEvents runs again.
    if (OnGridCustomCellDraw) Connect(g->OnCustomCellDraw, g, this, &TCustomVexGridDropDown::DoGridCustomCellDraw);
    if (OnGridCustomCellBkgDraw)
        Connect(g->OnCustomCellBkgDraw, g, this, &TCustomVexGridDropDown::DoGridCustomCellBkgDraw);
    // The check box event calls GridCheckBoxClick directly, without the test Connect makes that
    // the grid still belongs to this drop-down.
    g->OnCheckBoxClick = [this](TObject* s, int c, int r, bool state) { GridCheckBoxClick(s, c, r, state); };
    // With the flag cleared, the next DoGridMouseMove recreates the grid's balloon window once for
    // this connection.
    FBalloonInit = false;
}

// Only forwards to OnGridCheckBoxClick when one is set; with none the click has no effect here.
void TCustomVexGridDropDown::GridCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State)
{
    if (OnGridCheckBoxClick) OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

namespace {

// The popup ignores its own activation changes while an application's handler runs (it may show a window).
class TActivationBlock {
public:
    // A null form blocks nothing. Otherwise activation stays blocked from construction until the
    // destructor runs, which also happens when the handler call exits by an exception.
    explicit TActivationBlock(TDropDownForm* form) : FForm(form)
    {
        if (FForm) FForm->SetBlockActivate(true);
    }
    // The flag is set back to false, not to what it was before, so the form's activation is
    // unblocked once the handler call is over.
    ~TActivationBlock()
    {
        if (FForm) FForm->SetBlockActivate(false);
    }
    // Copying is deleted so that each block that set the flag is matched by exactly one destructor
    // that clears it.
    TActivationBlock(const TActivationBlock&) = delete;
    TActivationBlock& operator=(const TActivationBlock&) = delete;

private:
    // The form is not owned. It must outlive the block, which exists only for the length of one
    // handler call.
    TDropDownForm* FForm;
};

}  // namespace

// The handler is checked before the block is made, so the form's activation flag is only touched
// when an application handler actually runs. The block lives to the end of the method and covers
// the whole call, and AutoHandle reaches the grid with whatever the handler set.
void TCustomVexGridDropDown::DoGridAnchorClick(TObject* Sender, int ARow, int ACol, const std::string& Anchor,
                                               bool& AutoHandle)
{
    if (!OnGridAnchorClick) return;
    const TActivationBlock block(FDropDownForm);
    OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle);
}

// Same pattern as the anchor click: the popup's activation is blocked only while OnGridButtonClick
// runs.
void TCustomVexGridDropDown::DoGridButtonClick(TObject* Sender, int ACol, int ARow)
{
    if (!OnGridButtonClick) return;
    const TActivationBlock block(FDropDownForm);
    OnGridButtonClick(Sender, ACol, ARow);
}

// S is passed by reference, so a text the handler writes while the popup's activation is blocked
// goes back to the grid for the cell.
void TCustomVexGridDropDown::DoGridEllipsClick(TObject* Sender, int ACol, int ARow, std::string& S)
{
    if (!OnGridEllipsClick) return;
    const TActivationBlock block(FDropDownForm);
    OnGridEllipsClick(Sender, ACol, ARow, S);
}

void TCustomVexGridDropDown::DoGridGetAlignment(TObject* Sender, int ARow, int ACol, TAlignment& HAlign,
                                                TVAlignment& VAlign)
{
    // The column's alignment replaces the grid's HAlign only for indices inside FColumns. With
    // three columns, ACol 2 takes Items(2)->Alignment, while ACol 3 or -1 keeps the grid's value.
    // VAlign is never set here, so only the handler can change it.
    if (ACol >= 0 && ACol < FColumns->Count()) HAlign = FColumns->Items(ACol)->Alignment;
    if (OnGridGetAlignment) OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomVexGridDropDown::DoGridGetCellColor(TObject* Sender, int ARow, int ACol, TGridDrawState AState,
                                                TBrush* ABrush, TFont* AFont)
{
    // The header row keeps the grid's fixed look.
    if (ACol >= 0 && ACol < FColumns->Count() && FVexColGrid && ARow >= FVexColGrid->FixedRows())
        ABrush->SetColor(FColumns->Items(ACol)->Color);
    // The handler runs after the column colour is applied and has the last word on ABrush and
    // AFont. For a fixed row, or a column past FColumns, it sees the grid's own brush colour.
    if (OnGridGetCellColor) OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
}

// Numbers show as they are typed unless the handler gives a format.
void TCustomVexGridDropDown::DoGridGetFloatFormat(TObject* Sender, int ACol, int ARow, bool& IsFloat,
                                                  std::string& FloatFormat)
{
    // Whatever the grid placed in FloatFormat is discarded before the handler runs, while IsFloat
    // passes through unchanged. With no handler set, the format ends up empty.
    FloatFormat.clear();
    if (OnGridGetFloatFormat) OnGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomVexGridDropDown::DoGridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
    // The balloon window of the grid is made again for the popup at the first move after a drop-down.
    if (!FBalloonInit && FVexColGrid) {
        // The flag is set before the balloon is checked, so a popup whose balloon is disabled does
        // not repeat the check on every move.
        FBalloonInit = true;
        // Turning Enable off and on again recreates the balloon window. It happens only when the
        // balloon is already enabled, so this never switches balloons on.
        if (FVexColGrid->Balloon()->Enable()) {
            FVexColGrid->Balloon()->SetEnable(false);
            FVexColGrid->Balloon()->SetEnable(true);
        }
    }
    if (OnGridMouseMove) OnGridMouseMove(Sender, Shift, X, Y);
}

void TCustomVexGridDropDown::DoGridTopLeftChanged(TObject*)
{
    // The handler receives the drop-down itself as Sender, not the grid, whereas the other
    // forwarded events pass on the Sender the grid gave.
    if (OnGridTopLeftChanged) OnGridTopLeftChanged(this);
}

void TCustomVexGridDropDown::DoGridAnchorEnter(TObject* Sender, int ARow, int ACol, const std::string& Anchor)
{
    if (OnGridAnchorEnter) OnGridAnchorEnter(Sender, ARow, ACol, Anchor);
}

void TCustomVexGridDropDown::DoGridAnchorExit(TObject* Sender, int ARow, int ACol, const std::string& Anchor)
{
    if (OnGridAnchorExit) OnGridAnchorExit(Sender, ARow, ACol, Anchor);
}

void TCustomVexGridDropDown::DoGridAnchorHint(TObject* Sender, int ARow, int ACol, std::string& Anchor)
{
    if (OnGridAnchorHint) OnGridAnchorHint(Sender, ARow, ACol, Anchor);
}

void TCustomVexGridDropDown::DoGridCanSort(TObject* Sender, int ACol, bool& DoSort)
{
    if (OnGridCanSort) OnGridCanSort(Sender, ACol, DoSort);
}

void TCustomVexGridDropDown::DoGridClickSort(TObject* Sender, int ACol)
{
    if (OnGridClickSort) OnGridClickSort(Sender, ACol);
}

// Res reaches the caller unchanged when no handler is set, so the caller's initial value is the
// result in that case.
void TCustomVexGridDropDown::DoGridCustomCompare(TObject* Sender, const std::string& str1, const std::string& str2,
                                                 int& Res)
{
    if (OnGridCustomCompare) OnGridCustomCompare(Sender, str1, str2, Res);
}

void TCustomVexGridDropDown::DoGridRawCompare(TObject* Sender, int ACol, int Row1, int Row2, int& Res)
{
    if (OnGridRawCompare) OnGridRawCompare(Sender, ACol, Row1, Row2, Res);
}

// Allow keeps the grid's value unless a handler changes it, and the same holds for the other
// Allow, CanEdit, DoSort and Can* flags below.
void TCustomVexGridDropDown::DoGridColumnSize(TObject* Sender, int ACol, bool& Allow)
{
    if (OnGridColumnSize) OnGridColumnSize(Sender, ACol, Allow);
}

void TCustomVexGridDropDown::DoGridColumnSizing(TObject* Sender, int ACol, int ColumnSize)
{
    if (OnGridColumnSizing) OnGridColumnSizing(Sender, ACol, ColumnSize);
}

void TCustomVexGridDropDown::DoGridEndColumnSize(TObject* Sender, int ACol)
{
    if (OnGridEndColumnSize) OnGridEndColumnSize(Sender, ACol);
}

void TCustomVexGridDropDown::DoGridRowSize(TObject* Sender, int ARow, bool& Allow)
{
    if (OnGridRowSize) OnGridRowSize(Sender, ARow, Allow);
}

void TCustomVexGridDropDown::DoGridRowSizing(TObject* Sender, int ARow, int RowSize)
{
    if (OnGridRowSizing) OnGridRowSizing(Sender, ARow, RowSize);
}

void TCustomVexGridDropDown::DoGridEndRowSize(TObject* Sender, int ARow)
{
    if (OnGridEndRowSize) OnGridEndRowSize(Sender, ARow);
}

void TCustomVexGridDropDown::DoGridRowMove(TObject* Sender, int ARow, bool& Allow)
{
    if (OnGridRowMove) OnGridRowMove(Sender, ARow, Allow);
}

void TCustomVexGridDropDown::DoGridRowMoving(TObject* Sender, int ARow, bool& Allow)
{
    if (OnGridRowMoving) OnGridRowMoving(Sender, ARow, Allow);
}

void TCustomVexGridDropDown::DoGridRowMoved(TObject* Sender, int FromIndex, int ToIndex)
{
    if (OnGridRowMoved) OnGridRowMoved(Sender, FromIndex, ToIndex);
}

void TCustomVexGridDropDown::DoGridColumnMove(TObject* Sender, int ACol, bool& Allow)
{
    if (OnGridColumnMove) OnGridColumnMove(Sender, ACol, Allow);
}

void TCustomVexGridDropDown::DoGridColumnMoving(TObject* Sender, int ACol, bool& Allow)
{
    if (OnGridColumnMoving) OnGridColumnMoving(Sender, ACol, Allow);
}

void TCustomVexGridDropDown::DoGridColumnMoved(TObject* Sender, int FromIndex, int ToIndex)
{
    if (OnGridColumnMoved) OnGridColumnMoved(Sender, FromIndex, ToIndex);
}

// OnGridCustomCellDraw is checked again because ConnectGridEvents tested it only at connect time,
// and the application may have cleared it since.
void TCustomVexGridDropDown::DoGridCustomCellDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                  TGridDrawState AState, TRect ARect, bool Printing)
{
    if (OnGridCustomCellDraw) OnGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

// Like the cell draw, this tests the handler again at each call, since the connection was made on
// the handler's state at connect time.
void TCustomVexGridDropDown::DoGridCustomCellBkgDraw(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                     TGridDrawState AState, TRect ARect, bool Printing)
{
    if (OnGridCustomCellBkgDraw) OnGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomVexGridDropDown::DoGridCellBalloon(TObject* Sender, int ACol, int ARow, std::string& ATitle,
                                               std::string& AText, int& AIcon)
{
    if (OnGridCellBalloon) OnGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon);
}

// All five gradient values are passed by reference and keep the grid's values unless the handler
// sets them.
void TCustomVexGridDropDown::DoGridGetCellGradient(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                                                   TColor& ColorMirror, TColor& ColorMirrorTo,
                                                   TCellGradientDirection& GD)
{
    if (OnGridGetCellGradient)
        OnGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomVexGridDropDown::DoGridGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGridGetEditorType) OnGridGetEditorType(Sender, ACol, ARow, AEditor);
}

// AEditLink is passed on as the grid gave it, without a null check, so a handler must not assume
// it is set.
void TCustomVexGridDropDown::DoGridGetEditorProp(TObject* Sender, int ACol, int ARow, TEditLink* AEditLink)
{
    if (OnGridGetEditorProp) OnGridGetEditorProp(Sender, ACol, ARow, AEditLink);
}

void TCustomVexGridDropDown::DoGridCanEditCell(TObject* Sender, int ARow, int ACol, bool& CanEdit)
{
    if (OnGridCanEditCell) OnGridCanEditCell(Sender, ARow, ACol, CanEdit);
}

// Value holds the text the grid would display and comes back to it after the handler runs, changed
// or not.
void TCustomVexGridDropDown::DoGridGetDiplText(TObject* Sender, int ACol, int ARow, std::string& Value)
{
    if (OnGridGetDiplText) OnGridGetDiplText(Sender, ACol, ARow, Value);
}

void TCustomVexGridDropDown::DoGridGetFormat(TObject* Sender, int ACol, TSortStyle& AStyle, std::string& aPrefix,
                                             std::string& aSuffix)
{
    if (OnGridGetFormat) OnGridGetFormat(Sender, ACol, AStyle, aPrefix, aSuffix);
}

// hintstr keeps the grid's hint unless the handler replaces it.
void TCustomVexGridDropDown::DoGridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr)
{
    if (OnGridHint) OnGridHint(Sender, ARow, ACol, hintstr);
}

void TCustomVexGridDropDown::DoGridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnGridMouseDown) OnGridMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomVexGridDropDown::DoGridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnGridMouseUp) OnGridMouseUp(Sender, Button, Shift, X, Y);
}

void TCustomVexGridDropDown::DoGridKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    if (OnGridKeyDown) OnGridKeyDown(Sender, Key, Shift);
}

// Key is passed by reference, so a handler that sets it to 0 changes what the grid sees after the
// event returns.
void TCustomVexGridDropDown::DoGridKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    if (OnGridKeyUp) OnGridKeyUp(Sender, Key, Shift);
}

void TCustomVexGridDropDown::DoGridKeyPress(TObject* Sender, char32_t& Key)
{
    if (OnGridKeyPress) OnGridKeyPress(Sender, Key);
}

void TCustomVexGridDropDown::DoGridRightClickCell(TObject* Sender, int ARow, int ACol)
{
    if (OnGridRightClickCell) OnGridRightClickCell(Sender, ARow, ACol);
}

void TCustomVexGridDropDown::DoGridScrollHint(TObject* Sender, int Index, std::string& Hint)
{
    if (OnGridScrollHint) OnGridScrollHint(Sender, Index, Hint);
}

// DefaultSearch keeps the grid's value unless the handler clears it, so with no handler the grid's
// own search is unchanged.
void TCustomVexGridDropDown::DoGridSearchEditChange(TObject* Sender, const std::string& Value, bool& DefaultSearch)
{
    if (OnGridSearchEditChange) OnGridSearchEditChange(Sender, Value, DefaultSearch);
}

void TCustomVexGridDropDown::DoGridSpinClick(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)
{
    if (OnGridSpinClick) OnGridSpinClick(Sender, ACol, ARow, AValue, UpDown);
}

// ARow is the row the grid reports for the added row, passed on unchanged.
void TCustomVexGridDropDown::DoGridAutoAddRow(TObject* Sender, int ARow)
{
    if (OnGridAutoAddRow) OnGridAutoAddRow(Sender, ARow);
}

void TCustomVexGridDropDown::DoGridInsertRow(TObject* Sender, int ARow)
{
    if (OnGridInsertRow) OnGridInsertRow(Sender, ARow);
}

void TCustomVexGridDropDown::DoGridInsertCol(TObject* Sender, int ACol)
{
    if (OnGridInsertCol) OnGridInsertCol(Sender, ACol);
}

void TCustomVexGridDropDown::DoGridDeleteRow(TObject* Sender, int ARow)
{
    if (OnGridDeleteRow) OnGridDeleteRow(Sender, ARow);
}

// CanAdd keeps the grid's value when no handler is set, as do CanInsert and CanDelete below.
void TCustomVexGridDropDown::DoGridCanAddRow(TObject* Sender, bool& CanAdd)
{
    if (OnGridCanAddRow) OnGridCanAddRow(Sender, CanAdd);
}

void TCustomVexGridDropDown::DoGridCanInsertRow(TObject* Sender, int ARow, bool& CanInsert)
{
    if (OnGridCanInsertRow) OnGridCanInsertRow(Sender, ARow, CanInsert);
}

// Like the other row checks, the delete answer the handler leaves in CanDelete goes back to the
// grid through the reference.
void TCustomVexGridDropDown::DoGridCanDeleteRow(TObject* Sender, int ARow, bool& CanDelete)
{
    if (OnGridCanDeleteRow) OnGridCanDeleteRow(Sender, ARow, CanDelete);
}
