// Rich-text cells: the in-place rich edit of edRichEdit cells and the conversions between a cell's RTF and a rich
// edit. A cell keeps its rich text as the 7-bit RTF the grid's own writer makes, so that it stays rich text.
#include "grid/base/TextRoutines.h"
#include "grid/data/ClipboardText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/VexRichEdit.h"
#include "platform/rtl/FlagGuard.h"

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
        for (const TRtfRun& r : RtfRuns(text)) runs.push_back(TRichRun{r.Text, r.Offset, r.Bold, r.Italic, r.Underline});
    } else if (!text.empty()) {
        // A plain text becomes the document's text.
        runs.push_back(TRichRun{text});
    }
    Richeditor->SetRuns(runs);
}

std::string TZozIvorovOdor::RichToString(TRichEdit* Richeditor)
{
    if (HasState(csDestroying)) return std::string();
    std::vector<TRtfRun> runs;
    for (const TRichRun& r : Richeditor->Runs()) runs.push_back(TRtfRun{r.Text, r.Offset, r.Bold, r.Italic, r.Underline});
    return RtfFromRuns(runs);
}

void TZozIvorovOdor::RichToCell(int Col, int Row, TRichEdit* Richeditor) { SetCellEx(Col, Row, RichToString(Richeditor)); }

void TZozIvorovOdor::ShowRichEditor(const TRect& R, TColor Color)
{
    TVexRichEdit* edit = InplaceRichEdit();
    const int rc = RealCol();
    FEditMode = true;
    edit->ReCreate();
    edit->SetBorderStyle(bsNone);
    edit->SetHideSelection(false);
    edit->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    GetEditorProp(rc, Row(), nullptr);
    edit->LockResize();
    {
        const TFlagGuard quiet(FNoEditChange);
        CellToRich(rc, Row(), edit);
    }
    if (FNavigation->EditSelectAll()) edit->SelectAll();
    edit->SetVisible(true);
    edit->SetEnabled(true);
    const TRect format(2, 2, R.Right - R.Left - 2, R.Bottom - R.Top - 2);
    edit->Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
    edit->SetColor(Color);
    FocusEditor(edit);
    const char32_t c = FStartEditChar;
    FStartEditChar = 0;
    if (c != 0) PostMessage(edit->Handle(), WM_CHAR, c, 0);
    edit->UnlockResize();
    EditCtrl = edit;
}

void TZozIvorovOdor::HideRichEditor(int ACol, int ARow)
{
    if (FInplaceRichEdit) {
        SetCellFromEditor(ACol, ARow, RichToString(FInplaceRichEdit));
        FInplaceRichEdit->SetEnabled(false);
        FInplaceRichEdit->SetVisible(false);
    }
    FEditMode = false;
}
