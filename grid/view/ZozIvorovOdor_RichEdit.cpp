// Rich-text cells: the in-place rich edit of edRichEdit cells and the conversions between a cell's RTF and a rich
// edit. A cell keeps its rich text as the 7-bit RTF the grid's own writer makes, so that it stays rich text.
// Tests: tests/grid/view/VexRichEditTest.cpp.
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/EditorKinds.h"
#include "grid/view/VexRichEdit.h"
#include "platform/rtl/FlagGuard.h"

#include <optional>

TVexRichEdit* TZozIvorovOdor::InplaceRichEdit()
{
    if (!FInplaceRichEdit) {
        FInplaceRichEdit = new TVexRichEdit(this);  // a component of the grid
        FInplaceRichEdit->SetVisible(false);
        FInplaceRichEdit->SetParent(this);
        FInplaceRichEdit->OnSelectionChange = [this](TObject* Sender) {
            if (OnRichEditSelectionChange) OnRichEditSelectionChange(Sender);
        };
    }
    return FInplaceRichEdit;
}

void TZozIvorovOdor::CellToRich(int Col, int Row, TRichEdit* Richeditor)
{
    const TPoint base = BaseCell(Col, Row);
    const std::string text = GetCellEx(base.X, base.Y);
    std::vector<TRichRun> runs;
    if (DetectTextKind(text, EnableHTML()) == tkRichText) {
        runs = RtfRuns(text);
    } else if (!text.empty()) {
        // A plain text becomes the document's text.
        runs.push_back(TRichRun{text});
    }
    Richeditor->SetRuns(runs);
}

std::string TZozIvorovOdor::RichToString(TRichEdit* Richeditor)
{
    if (HasState(csDestroying)) return std::string();
    return RtfFromRuns(Richeditor->Runs());
}

void TZozIvorovOdor::RichToCell(int Col, int Row, TRichEdit* Richeditor) { SetCellEx(Col, Row, RichToString(Richeditor)); }

TWinControl* TZozIvorovOdor::TEditorKinds::OpenRich(TZozIvorovOdor& g, const TEditorPlace& at)
{
    const TRect& R = at.R;
    TVexRichEdit* edit = g.InplaceRichEdit();
    const int rc = g.RealCol();
    edit->ReCreate();
    edit->SetBorderStyle(bsNone);
    edit->SetHideSelection(false);
    // Inside the grid lines the cell draws, as the other editors stand.
    edit->SetBounds(R.Left, R.Top, at.W, at.H);
    g.GetEditorProp(rc, g.Row(), nullptr);
    edit->LockResize();
    {
        const TFlagGuard quiet(g.FNoEditChange);
        g.CellToRich(rc, g.Row(), edit);
    }
    const TPoint base = g.BaseCell(rc, g.Row());
    edit->RememberOpened(g.GetCellEx(base.X, base.Y));
    if (g.FNavigation->EditSelectAll()) edit->SelectAll();
    edit->SetVisible(true);
    edit->SetEnabled(true);
    edit->PlaceText(at.H - 1);
    edit->SetColor(at.Color);
    g.FocusEditor(edit);  // replays the character that started the edit
    g.FStartEditChar = 0;
    edit->UnlockResize();
    return edit;
}

void TZozIvorovOdor::TEditorKinds::CloseRich(TZozIvorovOdor& g, int ACol, int ARow)
{
    if (g.FInplaceRichEdit) {
        // An edit that changed nothing leaves the cell's text as it was, also what the editor cannot show.
        const std::optional<std::string> unchanged = g.FInplaceRichEdit->UnchangedText();
        g.SetCellFromEditor(ACol, ARow, unchanged ? *unchanged : g.RichToString(g.FInplaceRichEdit));
        PutAway(g.FInplaceRichEdit);
    }
}
