#include "grid/view/VexRichEdit.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridEditorProtocol.h"

using P = TGridEditorProtocol;

TVexRichEdit::TVexRichEdit(TComponent* AOwner) : TRichEdit(AOwner), FGrid(P::GridOf(AOwner))
{
    OnResizeRequest = [this](TObject*, int Width, int Height) { ResizeRequested(Width, Height); };
}

void TVexRichEdit::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        TRichEdit::Dispatch(m);
        m.Result |= DLGC_WANTTAB;
        return;
    case WM_KILLFOCUS: {
        // Focus back to the grid ends the edit: the text is written back and validated.
        const bool toGrid = reinterpret_cast<TWinControl*>(m.WParam) == FGrid;
        TRichEdit::Dispatch(m);
        // A popup that handed the focus back itself does not end the edit.
        if (toGrid && !FGrid->InvokedFocusChange() && P::IsRichEditor(FGrid, this) && Visible()) P::HideEditor(FGrid);
        return;
    }
    default: TRichEdit::Dispatch(m); return;
    }
}

namespace {
// Return is the text's own key; Escape puts back the text the editor opened with and leaves for the grid, whose
// hiding then writes the cell's own text back; Tab under goTabs opens the editor again on the next cell, whose
// hiding wrote this one's text back.
constexpr TLeaveKeys RichEditLeave{
    .Keys = {VK_TAB, VK_ESCAPE},
    .EscapeTo = GridLeave::TEscapeTo::Own,
    .EscapeEnds = GridLeave::TEscapeEnds::ToGrid,
    .Tab = GridLeave::TTab::Reopen,
};
}  // namespace

void TVexRichEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TRichEdit::KeyDown(Key, Shift);
    // Writes nothing by a key; Escape's way back is the document the editor opened with.
    struct TOpenedDocument final : IGridEditorText {
        TVexRichEdit& Edit;
        explicit TOpenedDocument(TVexRichEdit& e) : Edit(e) {}
        void EscapeToOwn() override { Edit.SetRuns(Edit.FOpenedRuns); }
    } text(*this);
    if (P::LeaveByKey(FGrid, text, Key, Shift, RichEditLeave) != TLeft::NotLeaving) return;
    if (LeavesByLine(Key)) {
        // The text goes into its cell as the editor closes (focus back to the grid), then the grid moves.
        FGrid->SetFocus();
        P::GridKeyDown(FGrid, Key, Shift);
        Key = 0;
    }
}

// As in the grid's text edit of lines: Up on the first line and Down on the last leave the editor, the other lines
// take the caret. In a grid of one-line cells Up and Down always leave.
bool TVexRichEdit::LeavesByLine(uint16_t Key)
{
    if (Key != VK_UP && Key != VK_DOWN) return false;
    return (!FGrid->WordWrap() && !FGrid->Multilinecells()) || !CaretMovesBetweenLines(Key);
}

// The row follows the text while the user types; it never shrinks, and stays inside the grid.
void TVexRichEdit::ResizeRequested(int Width, int Height)
{
    FReqWidth = Width;
    FReqHeight = Height;
    if (FLocked || !P::IsRichEditor(FGrid, this) || !FGrid->SizeWhileTyping()->Height()) return;
    const int row = FGrid->Row();
    if (FGrid->RowHeights(row) >= Height + 5) return;
    if (FGrid->CellRect(FGrid->Col(), row).Top + Height + 5 >= FGrid->Height()) return;
    SetHeight(Height + 9);
    // The text keeps its margins in the taller control, as a resized edit's formatting rectangle does.
    PlaceText(Height + 7);
    FGrid->SetRowHeights(row, Height + 10);
    if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, row);
}

void TVexRichEdit::PlaceText(int bottom)
{
    const TPoint o = FGrid->XYOffset();
    const TRect format(2 * o.X, o.X + o.Y, Width() - 2 * o.X, bottom);
    Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
}

void TVexRichEdit::RememberOpened(const std::string& cellText)
{
    FOpenedText = cellText;
    FOpenedRuns = Runs();
}

std::optional<std::string> TVexRichEdit::UnchangedText() const
{
    if (Runs() != FOpenedRuns) return std::nullopt;
    return FOpenedText;
}
