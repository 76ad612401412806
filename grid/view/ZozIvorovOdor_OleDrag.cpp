// Drags the grid starts: a press on the selection (or on a header) arms one, a move of more than 3 pixels with the
// button held starts it with the selected cells, or one column, and a move that was dropped clears or removes
// what went away.
// Tests: tests/grid/view/ZozIvorovOdor_MoveTest.cpp.
#include "grid/base/HeaderDragButton.h"
#include "grid/data/GridDropTarget.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Mirror.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The cells' picture is this opaque while it follows the mouse (of 255).
constexpr int MoveFormAlpha = 192;

}  // namespace

bool TZozIvorovOdor::ArmOleDrag(int ACol, int ARow, int X, int Y)
{
    FSelectionClick = false;
    if (!FDragDropSettings->OleDropSource() || HasState(csDesigning)) return false;
    if (ACol < FixedCols()) return false;
    const int realCol = RealColIndex(ACol);
    const bool onSelection = IsSelected(ACol, ARow) || (ARow < FixedRows() && !EnhRowColMove());
    if (!onSelection || (Options() & goEditing) || FEditDisable || HasButton(realCol, ARow) ||
        HasCheckBox(realCol, ARow))
        return false;
    if ((FMouseActions->ColSelect() || FMouseActions->AllSelect()) && ARow < FixedRows()) return false;
    // A press on a column border sizes the column.
    const TRect r = CellRect(ACol, ARow);
    if ((Options() & goColSizing) && (X < r.Left + 4 || X > r.Right - 4)) return false;
    if (CanFocus()) SetFocus();
    if (OnMouseDown) OnMouseDown(this, mbLeft, ssLeft, X, Y);
    FSelectionClick = true;
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    return true;
}

bool TZozIvorovOdor::ReleaseOleDrag(int X, int Y, TShiftState Shift)
{
    if (!FSelectionClick) return false;
    FSelectionClick = false;
    int ACol = -1, ARow = -1;
    MouseToCell(X, Y, ACol, ARow);
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    // No drag came of the press: it selects, as a press that armed nothing would have.
    if (FMouseActions->DisjunctRowSelect()) {
        if ((Shift & ssCtrl) || FMouseActions->DisjunctRowSelectNoCtrl()) {
            SetRowSelect(RowFlagIndex(ARow), !RowSelect(RowFlagIndex(ARow)));
            if (OnMouseUp) OnMouseUp(this, mbLeft, ssCtrl, ACol, ARow);
            return true;
        }
        ClearRowSelect();
    }
    // The row indicator leaves the old current row and shows at the new one.
    const bool indicator = !FRowIndicator->Empty() && FixedCols() > 0;
    if (indicator) RepaintCell(0, Row());
    if (Options() & goRowSelect)
        SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
    else
        SetSelection(TGridRect{ACol, ARow, ACol, ARow});
    if (indicator) RepaintCell(0, Row());
    return false;
}

bool TZozIvorovOdor::StartOleDrag(TShiftState Shift, int X, int Y)
{
    if (!FSelectionClick || !(Shift & ssLeft)) return false;
    if (std::abs(X - FClickPos.X) <= 3 && std::abs(Y - FClickPos.Y) <= 3) return false;
    const TDragDropSettings& dd = *FDragDropSettings;
    if (!dd.OleDropSource() || GridState() == gsColSizing) return false;
    int ACol = -1, ARow = -1;
    MouseToCell(FClickPos.X, FClickPos.Y, ACol, ARow);
    if (ACol < 0 || ARow < 0) return false;
    FSelectionClick = false;
    const int realCol = RealColIndex(ACol);
    bool Allow = true;
    if (dd.OleColumnsOnly() && ARow >= FixedRows())
        Allow = false;
    else if (OnOleDrag)
        OnOleDrag(this, ARow, realCol, Cells(realCol, ARow), Allow);
    if (!Allow) {
        // Refused: the press starts a range selection after all, and this move extends it.
        TMessage press;
        press.Msg = WM_LBUTTONDOWN;
        press.WParam = MK_LBUTTON;
        press.LParam = MakeLParam(FClickPos.X, FClickPos.Y);
        TBaseGrid::Dispatch(press);
        return false;
    }

    auto source = std::make_shared<TGridDropSource>(this);
    if (OnOleDragStart) OnOleDragStart(this, ARow, realCol);
    const TPoint P = Mouse_CursorPos();
    StartBlockFocus();
    const bool columnDrag = ARow < FixedRows() && dd.OleColumnDragDrop();
    const uint32_t okEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    uint32_t effect = DROPEFFECT_NONE;

    if (dd.ShowCells()) {
        // The picture: the grid as it shows, cut to the dragged cells in view.
        const TGridRect s = Selection();
        const TGridRect area = columnDrag ? TGridRect{ACol, 0, ACol, TopRow() + VisibleRowCount()}
                                          : TGridRect{std::max(LeftCol(), s.Left), std::max(TopRow(), s.Top),
                                                      std::min(s.Right, LeftCol() + VisibleColCount()),
                                                      std::min(s.Bottom, TopRow() + VisibleRowCount())};
        if (TForm* form = SelectionToForm(area)) {
            // Right to left the picture reaches left from the pointer, past column 0's width.
            const int x = UseRightToLeftAlignment() ? P.X + ColWidths(0) - form->Width() : P.X;
            form->SetBounds(x, P.Y, form->Width(), form->Height());
            ShowWindow(form, SW_SHOWNOACTIVATE);
            MoveForm = form;
        }
    }

    if (columnDrag) {
        if (!dd.ShowCells()) {
            if (!MoveButton) MoveButton = NewMoveButton();
            MoveButton->SetCaption(Cells(realCol, 0));
            MoveButton->SetBounds(P.X, P.Y - RowHeights(0), ColWidths(ACol), RowHeights(0));
            ShowWindow(MoveButton, SW_SHOWNOACTIVATE);
        }
        const HRESULT r = BeginColumnDrag(source, realCol, okEffects, effect);
        if (r != DRAGDROP_S_CANCEL && OnOleDragStop) OnOleDragStop(this, static_cast<int>(effect));
        if (MoveButton) MoveButton->SetVisible(false);
        if (ArwD) ArwD->SetVisible(false);
        if (ArwU) ArwU->SetVisible(false);
    } else {
        FDropSelection = Selection();
        FDropTargetRect = TGridRect{-1, -1, -1, -1};
        std::unique_ptr<TMemoryStream> ms;
        if (FNavigation->AllowFmtClipboard()) {
            ms = std::make_unique<TMemoryStream>();
            const TGridRect& s = FDropSelection;
            SaveRectToBinStream(TRect{s.Left, s.Top, s.Right, s.Bottom}, *ms);
        }
        const HRESULT r = BeginTextDrag(source, SelectedText(), Cells(realCol, ARow), ms.get(), okEffects, effect);
        if (r != DRAGDROP_S_CANCEL) {
            if (effect == DROPEFFECT_MOVE && !dd.OleCopyAlways()) {
                const TGridRect& s = FDropSelection;
                const TGridRect& t = FDropTargetRect;  // where the cells landed, when on this grid
                const auto landed = [&t](int c, int r) {
                    return t.Left >= 0 && c >= t.Left && c <= t.Right && r >= t.Top && r <= t.Bottom;
                };
                if (dd.OleRemoveRows() && (Options() & goRowSelect)) {
                    if (FMouseActions->DisjunctRowSelect()) {
                        RemoveSelectedRows();
                    } else {
                        // From the bottom up, so the rows above keep their indexes; rows the drop filled stay.
                        for (int row = std::min(s.Bottom, RowCount() - 1); row >= s.Top; --row)
                            if (!(t.Left >= 0 && row >= t.Top && row <= t.Bottom)) RemoveRowsDirect(row, 1);
                    }
                } else if (FMouseActions->DisjunctRowSelect()) {
                    ClearSelection();
                } else {
                    // The dragged block's shown columns, from s.Left on; moved onto itself, only the cells the
                    // drop did not fill are emptied.
                    const std::vector<int> cols = RealColsOf(s.Left, s.Right);
                    TGridUpdateLock update(*this);
                    for (int row = s.Top; row <= s.Bottom; ++row)
                        for (size_t i = 0; i < cols.size(); ++i)
                            if (!landed(s.Left + static_cast<int>(i), row)) ClearRealCells({cols[i]}, row, row);
                    RealColsChanged(cols, s.Top, s.Bottom);
                }
            }
            if (OnOleDragStop) OnOleDragStop(this, static_cast<int>(effect));
        }
    }
    // Whatever the drag's end: the picture goes with it.
    delete MoveForm;
    MoveForm = nullptr;
    return true;
}

TForm* TZozIvorovOdor::SelectionToForm(const TGridRect& ARect)
{
    // Cells scrolled out of view have no place on screen: the picture keeps to what shows.
    const auto inView = [](int i, int fixed, int first, int last) {
        if (i < fixed) return i;
        return std::clamp(i, first, std::max(first, last));
    };
    const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount() - 1);
    const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
    const int wantRight = std::min(std::max(ARect.Left, ARect.Right), ColCount() - 1);
    const int wantBottom = std::min(std::max(ARect.Top, ARect.Bottom), RowCount() - 1);
    const int left = inView(std::min(ARect.Left, ARect.Right), FixedCols(), LeftCol(), lastCol);
    const int right = inView(wantRight, FixedCols(), LeftCol(), lastCol);
    const int top = inView(std::min(ARect.Top, ARect.Bottom), FixedRows(), TopRow(), lastRow);
    const int bottom = inView(wantBottom, FixedRows(), TopRow(), lastRow);
    // Measured left to right; a right-to-left grid shows the cells mirrored, and the picture with them.
    const TMirror m = MirrorOf(this);
    const TRect first = m.Rect(CellRect(left, top)), second = m.Rect(CellRect(right, bottom));
    TRect area(first.Left, first.Top, second.Right + 1, second.Bottom + 1);
    // A column (row) in view only in part shows as far as the window does.
    if (wantRight > lastCol) area.Right = ClientWidth();
    if (wantBottom > lastRow) area.Bottom = ClientHeight();
    area.Right = std::min(area.Right, ClientWidth());
    area.Bottom = std::min(area.Bottom, ClientHeight());
    if (area.Right <= area.Left || area.Bottom <= area.Top) return nullptr;
    area = m.Rect(area);
    TBitmap whole;
    whole.SetSize(ClientWidth(), ClientHeight());
    PaintWindow(whole.Canvas());
    auto* form = new TForm(this);  // a component of the grid; the caller frees it sooner
    form->SetBorderStyle(bsNone);
    form->SetFormStyle(fsStayOnTop);
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(MoveFormAlpha);
    auto* image = new TImage(form);
    image->SetParent(form);
    TBitmap* picture = image->Picture()->Bitmap();
    picture->SetSize(area.Width(), area.Height());
    picture->Canvas()->CopyRect(TRect(0, 0, area.Width(), area.Height()), whole.Canvas(), area);
    // Cut from the cells' inside, a range that starts at the fixed cells still shows their outer line.
    TCanvas* c = picture->Canvas();
    c->Pen()->SetColor(GridFixedLineColor());
    if (left == 0 && FixedCols() > 0 && (Options() & goFixedHorzLine)) {
        const int x = m.On ? area.Width() - 1 : 0;
        c->MoveTo(x, 0);
        c->LineTo(x, area.Height());
    }
    if (top == 0 && FixedRows() > 0 && (Options() & goFixedVertLine)) {
        c->MoveTo(0, 0);
        c->LineTo(area.Width(), 0);
    }
    image->SetBounds(0, 0, area.Width(), area.Height());
    form->SetBounds(0, 0, area.Width(), area.Height());
    form->SetEnabled(false);
    return form;
}
