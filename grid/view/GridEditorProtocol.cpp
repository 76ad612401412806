/*
 * Carries out the grid's side of in-place editing for every editor: each editor hands its grid and
 * a key to LeaveByKey, which picks Escape, commit, Tab and ending steps from a TLeaveKeys table.
 * The steps come in a fixed order: Escape first, then Commit and its refusal, then the Tab modes,
 * then rules.End, and Done last. The other operations are thin gates onto the grid's editing
 * fields. They let editors read or set the cell texts, hold back OnEditChange, place a one-line
 * edit's text where the cell draws it, and paint cells for the footer panel.
 */
#include "grid/view/GridEditorProtocol.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/VexRichEdit.h"
#include "platform/ui/StdCtrls.h"

TZozIvorovOdor* TGridEditorProtocol::GridOf(TComponent* owner)
{
    // A null owner also fails the cast, so it raises the same EInvalidOperation.
    auto* grid = dynamic_cast<TZozIvorovOdor*>(owner);
    if (!grid) throw EInvalidOperation("Invalid class typecast");
    return grid;
}

// ---- Ending an edit

bool TGridEditorProtocol::Commit(TZozIvorovOdor* grid, const std::string& value)
{
    {
        // The braces release the guard on FValidating before ValidateCell runs, so only
        // SetCurrentCell sees it held.
        const TFlagGuard validating(grid->FValidating);
        grid->SetCurrentCell(value);
    }
    return grid->ValidateCell(value);
}

namespace {
std::string Shown(TZozIvorovOdor* grid, GridLeave::TShows what)
{
    using P = TGridEditorProtocol;
    // Any value other than CurrentCell reads FNewCellText, the text the last validation left.
    return what == GridLeave::TShows::CurrentCell ? P::CurrentCell(grid) : P::NewCellText(grid);
}
}  // namespace

TLeft TGridEditorProtocol::LeaveByKey(TZozIvorovOdor* grid, IGridEditorText& editor, uint16_t& Key, TShiftState Shift,
                                      const TLeaveKeys& rules)
{
    using namespace GridLeave;
    // Keys outside the editor's own list are handed back untouched; the caller passes them to its
    // base control.
    if (!GridEditorKeys::OneOf(Key, rules.Keys)) return TLeft::NotLeaving;
    const bool tabWanted = Key == VK_TAB && WantsTab(grid);
    // Claimed gives up every Tab the grid does not want, and Reopen gives up every Tab without
    // goTabs. Later cases in the Tab switch rely on this filter.
    if (Key == VK_TAB && rules.Tab == TTab::Claimed && !tabWanted) return TLeft::NotLeaving;
    if (Key == VK_TAB && rules.Tab == TTab::Reopen && !(grid->Options() & goTabs)) return TLeft::NotLeaving;

    if (Key == VK_ESCAPE) {
        // A refused commit may have left the validation's correction in the cell: the text from before the edit
        // comes back first, whatever the editor shows.
        if (grid->GetCurrentCellEx() != OriginalCellValue(grid)) {
            grid->RestoreOriginalCellValue();
            // The text that comes back is the cell's own: nothing is left to validate.
            grid->SaveOldCellValue(grid->Col(), grid->Row());
        }
        // RestoreCell puts the original value back even when the check above already did, and it
        // shows the editor nothing.
        switch (rules.EscapeTo) {
        case TEscapeTo::CurrentCell: editor.ShowCellText(CurrentCell(grid)); break;
        case TEscapeTo::OriginalValue: editor.ShowCellText(OriginalCellValue(grid)); break;
        case TEscapeTo::Own: editor.EscapeToOwn(); break;
        case TEscapeTo::RestoreCell: grid->RestoreOriginalCellValue(); break;
        }
        // With TEscapeEnds::Done, Escape goes on past the commit, which never includes Escape. It
        // then reaches rules.End: under TEnd::ToGrid it still leaves for the grid, otherwise it
        // ends through BeforeDone and Done.
        if (rules.EscapeEnds == TEscapeEnds::ToGrid) {
            LeaveToGrid(grid);
            Key = 0;
            return TLeft::Taken;
        }
    }

    // WhenWanted commits only a Tab the grid wants, and CommitAlways and GoTabs commit every Tab.
    // Claimed, Reopen and Link never commit one.
    const bool tabCommits =
        rules.Tab == TTab::WhenWanted ? tabWanted : rules.Tab == TTab::CommitAlways || rules.Tab == TTab::GoTabs;
    // The page keys move the cell as Up and Down do: the value is validated in its own cell before it is left.
    const bool commits = Key == VK_RETURN || ((Key == VK_UP || Key == VK_DOWN) && rules.CommitsUpDown) ||
                         Key == VK_PRIOR || Key == VK_NEXT || (Key == VK_TAB && tabCommits);
    if (commits) {
        // An editor with nothing to write, such as an unchanged value, skips Commit and the key
        // goes on to the later steps.
        if (const std::optional<std::string> text = editor.LeavingText()) {
            // The kind is read before Commit, because a validation that reopens an editor may
            // change EditControl.
            const TEditorType kind = grid->EditControl();
            if (!Commit(grid, *text)) {
                editor.ShowRefused(Shown(grid, rules.Refused), Key);
                if (rules.RestoresKind) RestoreKind(grid, kind);
                // Taken is returned either way. Without RefusalTakesKey the key stays nonzero, so
                // the caller can still give it to the control.
                if (rules.RefusalTakesKey) Key = 0;
                return TLeft::Taken;
            }
            editor.ShowCellText(Shown(grid, rules.Committed));
        }
    }

    if (Key == VK_TAB) {
        switch (rules.Tab) {
        case TTab::WhenWanted:
        case TTab::CommitAlways:
            // When TabOut finds no goTabs it posts the Tab to the grid and returns false. The key
            // then falls through to the end of the edit.
            if (tabWanted && TabOut(grid, Shift)) {
                Key = 0;
                return TLeft::Taken;
            }
            break;
        case TTab::GoTabs:
            // Without goTabs, GoTabs breaks out, and the already committed Tab ends the edit
            // through rules.End or Done.
            if (grid->Options() & goTabs) {
                TabOut(grid, Shift);
                Key = 0;
                return TLeft::Taken;
            }
            break;
        case TTab::Claimed:
            // The editor claimed the Tab: it goes to the next cell whether or not the grid has goTabs.
            LeaveToGrid(grid);
            grid->TabToNextCell((Shift & ssShift) != 0);
            Key = 0;
            return TLeft::Taken;
        case TTab::Reopen:
            // The key is cleared before the grid takes the focus, so the Tab is never handled
            // again.
            Key = 0;
            grid->SetFocus();
            grid->TabToNextCell((Shift & ssShift) != 0);
            grid->ShowInplaceEdit();
            return TLeft::Taken;
        case TTab::Link: {
            grid->HideEditControl(grid->Col(), grid->Row());
            const TPoint before(grid->Col(), grid->Row());
            grid->TabToNextCell((Shift & ssShift) != 0);
            // F2 goes out only when the Tab really moved the cell and the new cell has no click
            // control. A Tab at the last cell, for example, reopens nothing.
            if (TPoint(grid->Col(), grid->Row()) != before && !grid->HasClickControl(grid->RealCol(), grid->Row()))
                PostMessage(grid->Handle(), WM_KEYDOWN, VK_F2, 0);
            Key = 0;
            return TLeft::Taken;
        }
        }
    }

    const bool returnToGrid =
        rules.End == TEnd::ReturnToGrid && Key == VK_RETURN && grid->Navigation()->AdvanceOnEnter();
    if (rules.End == TEnd::ToGrid || returnToGrid) {
        LeaveToGrid(grid);
        if (Key == VK_RETURN) grid->MoveToNextEditCell(grid->Col(), grid->Row(), false, true, true, false, true);
        // Up and Down reach the grid's own key handling before Key is cleared, so the grid moves
        // its cell.
        if (rules.End == TEnd::ToGrid && (Key == VK_UP || Key == VK_DOWN)) GridKeyDown(grid, Key, Shift);
        Key = 0;
        return TLeft::Taken;
    }

    // A false answer leaves the edit open, for example while a popup is still closing, and the key
    // is spent.
    if (!editor.BeforeDone(Key, Shift)) {
        Key = 0;
        return TLeft::Taken;
    }
    // Done gets the real key, so the grid can move for it, before the caller sees Key as 0.
    Done(grid, Key, Shift);
    Key = 0;
    return TLeft::Done;
}

void TGridEditorProtocol::Done(TZozIvorovOdor* grid, uint16_t Key, TShiftState Shift)
{
    grid->DoneInplaceEdit(Key, Shift);
    TNavigation* nav = grid->Navigation();
    // Reopening needs Return and both navigation settings, AdvanceOnEnter and AdvanceAutoEdit.
    if (Key == VK_RETURN && nav->AdvanceOnEnter() && nav->AdvanceAutoEdit()) grid->ShowInplaceEdit();
}

bool TGridEditorProtocol::TabOut(TZozIvorovOdor* grid, TShiftState Shift)
{
    // With goTabs the editor hides, writing back, before the move, so its value lands in the cell
    // it was opened on.
    if (grid->Options() & goTabs) {
        LeaveToGrid(grid);
        grid->TabToNextCell((Shift & ssShift) != 0);
        return true;
    }
    PostMessage(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
    return false;
}

void TGridEditorProtocol::WalkOut(TZozIvorovOdor* grid, bool forward)
{
    LeaveToGrid(grid);
    TNavigation* nav = grid->Navigation();
    {
        const auto across = OptionForCall(nav, &TNavigation::AdvanceDirection, &TNavigation::SetAdvanceDirection,
                                          adLeftRight);
        grid->MoveToNextEditCell(grid->Col(), grid->Row(), true, true, forward, false, true);
    }
    // The editor reopens on the new cell only when CursorWalkAlwaysEdit is set; otherwise the grid
    // keeps the focus.
    if (nav->CursorWalkAlwaysEdit()) grid->ShowEditor();
}

void TGridEditorProtocol::LeaveToGrid(TZozIvorovOdor* grid)
{
    grid->HideInplaceEdit();
    // The focus moves only when the grid can take it, for example when it is visible and enabled.
    if (grid->CanFocus()) grid->SetFocus();
}

void TGridEditorProtocol::HideEditor(TZozIvorovOdor* grid) { grid->HideInplaceEdit(); }

void TGridEditorProtocol::HideKeepingCombo(TZozIvorovOdor* grid)
{
    TMouseActions* mouse = grid->MouseActions();
    const auto keep = OptionForCall(mouse, &TMouseActions::DirectComboClose, &TMouseActions::SetDirectComboClose, false);
    grid->HideInplaceEdit();
}

bool TGridEditorProtocol::FinishLinkEdit(TZozIvorovOdor* grid)
{
    grid->EditEnds();
    grid->SelectCell(grid->Col(), grid->Row());
    // FLastValidation is false only after a refused value.
    if (grid->FLastValidation) return true;
    // A refused value: the link edits the same cell again, unless the refusal reopened it already.
    grid->FLastValidation = true;
    // The flag is reset first, so the next end starts accepted. The editor opens again only if the
    // refusal did not leave the grid in edit mode.
    if (!grid->FEditMode) grid->ShowEditControl(grid->Col(), grid->Row());
    return false;
}

void TGridEditorProtocol::EditLeftGrid(TZozIvorovOdor* grid)
{
    grid->EditSettles();
    grid->EditEnds();
}

bool TGridEditorProtocol::ValidationWaits(TZozIvorovOdor* grid) { return grid->FEditing; }

// ---- Keys

void TGridEditorProtocol::WantSpecialKey(TZozIvorovOdor* grid, TMessage& m, bool tabWithValidation)
{
    const auto key = static_cast<uint16_t>(m.WParam);
    // With a validation handler, Tab belongs to the editor when the grid's EditorWantsTab says so.
    // Otherwise it belongs to the editor only under goTabs.
    const bool tab = tabWithValidation ? grid->EditorWantsTab() : (grid->Options() & goTabs) != 0;
    // A result of 1 claims the key for the editor. Other keys keep whatever result the default
    // handling set.
    if (key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && tab)) m.Result = 1;
}

bool TGridEditorProtocol::WantsTab(TZozIvorovOdor* grid) { return grid->EditorWantsTab(); }

void TGridEditorProtocol::GridKeyDown(TZozIvorovOdor* grid, uint16_t& Key, TShiftState Shift)
{
    grid->KeyDown(Key, Shift);
}

void TGridEditorProtocol::GridKeyPress(TZozIvorovOdor* grid, char32_t& Key) { grid->KeyPress(Key); }

void TGridEditorProtocol::KeyPressToGrid(TZozIvorovOdor* grid, TObject* editor, char32_t& Key)
{
    if (grid->OnKeyPress) grid->OnKeyPress(editor, Key);
}

// ---- The editor's text and the grid

void TGridEditorProtocol::ReportChange(TZozIvorovOdor* grid, const std::string& text)
{
    // Nothing is reported while FNoEditChange is set, for example during Quiet, or when no handler
    // is assigned.
    if (!grid->FNoEditChange && grid->OnEditChange) grid->OnEditChange(grid, grid->Col(), grid->Row(), text);
}

void TGridEditorProtocol::DropDownChanged(TZozIvorovOdor* grid) { grid->MemoDropDownChange(); }

TFlagGuard TGridEditorProtocol::Quiet(TZozIvorovOdor* grid) { return TFlagGuard(grid->FNoEditChange); }

// Clearing the flag here ends any hold a Quiet left behind, so typing after the focus arrives is
// reported.
void TGridEditorProtocol::EditorFocused(TZozIvorovOdor* grid) { grid->FNoEditChange = false; }

std::string TGridEditorProtocol::CurrentCell(TZozIvorovOdor* grid) { return grid->GetCurrentCell(); }

TCellType TGridEditorProtocol::CurrentCellType(TZozIvorovOdor* grid)
{
    return grid->GetCellType(grid->RealColIndex(grid->Col()), grid->Row());
}

std::string TGridEditorProtocol::NewCellText(TZozIvorovOdor* grid) { return grid->FNewCellText; }

std::string TGridEditorProtocol::OriginalCellValue(TZozIvorovOdor* grid) { return grid->OriginalCellValue(); }

std::string TGridEditorProtocol::OldCellText(TZozIvorovOdor* grid) { return grid->FOldCellText; }

void TGridEditorProtocol::SetOldCellText(TZozIvorovOdor* grid, const std::string& text) { grid->FOldCellText = text; }

double TGridEditorProtocol::OriginalDateTime(TZozIvorovOdor* grid) { return grid->FOriginalDateTime; }

void TGridEditorProtocol::RestoreKind(TZozIvorovOdor* grid, TEditorType kind) { grid->FEditControl = kind; }

bool TGridEditorProtocol::TakeClickStart(TZozIvorovOdor* grid)
{
    // The flag is read and then cleared, so only the first call after a click answers true.
    const bool click = grid->FLButFlg;
    grid->FLButFlg = false;
    return click;
}

bool TGridEditorProtocol::PlaceCaretAtClick(TZozIvorovOdor* grid, TWinControl* editor)
{
    // The editor lies over the clicked cell: the press in its coordinates.
    const TPoint p(grid->FClickPos.X - editor->Left(), grid->FClickPos.Y - editor->Top());
    // The bounds are half-open, so a press on the right or bottom edge, at X equal to Width, lies
    // outside.
    if (p.X < 0 || p.Y < 0 || p.X >= editor->Width() || p.Y >= editor->Height()) return false;
    // EM_CHARFROMPOS puts the character index in the low word. Masking to 0xFFFF drops the line
    // number in the high word.
    const int at = static_cast<int>(editor->Perform(EM_CHARFROMPOS, 0, MakeLParam(p.X, p.Y)) & 0xFFFF);
    editor->Perform(EM_SETSEL, at, at);
    return true;
}

void TGridEditorProtocol::ClearStartChar(TZozIvorovOdor* grid) { grid->FStartEditChar = 0; }

bool TGridEditorProtocol::IsRichEditor(TZozIvorovOdor* grid, const TWinControl* editor)
{
    // A null editor never matches, even when the grid has no rich edit.
    return editor && static_cast<const TWinControl*>(grid->FInplaceRichEdit) == editor;
}

void TGridEditorProtocol::NextFormControl(TZozIvorovOdor* grid)
{
    // FCtrlXY.X holds a real column, so it is turned into a display column before the grid looks
    // for the next control.
    grid->FocusNextFormControl(grid->DisplColIndex(grid->FCtrlXY.X), grid->FCtrlXY.Y, grid->FCtrlID);
}

// ---- Sizing while typing

int TGridEditorProtocol::EditLimit(TZozIvorovOdor* grid) { return grid->GetEditLimit(); }

void TGridEditorProtocol::SetRowHeightForLines(TZozIvorovOdor* grid, int ARow, int Lines)
{
    grid->SetRowHeightForLines(ARow, Lines, grid->GetVertPadding());
}

int TGridEditorProtocol::ColumnContentWidth(TZozIvorovOdor* grid, int ACol) { return grid->ColumnContentWidth(ACol); }

TGridEditorProtocol::TOneLinePlace TGridEditorProtocol::OneLinePlace(TZozIvorovOdor* grid, const TControl* editor,
                                                                     const TFont* font, bool firstLine)
{
    TAlignment ha = taLeftJustify;
    TVAlignment va = grid->VAlignment();
    grid->CalcCellAlignment(grid->RealCol(), grid->Row(), ha, va);
    // The first line of a wrapped text stands at the top whatever the vertical alignment of the
    // cell.
    if (firstLine) va = vtaTop;
    TCanvas measure;
    measure.SetFont(font);
    // "Wg" gives a line height that covers both an ascender and a descender.
    const int lineHeight = measure.TextHeight("Wg");
    const TRect cell = grid->CellRect(grid->Col(), grid->Row());
    const TPoint offset = grid->XYOffset();
    // The top is taken relative to the editor, because the formatting rectangle is in its client
    // coordinates.
    const int top = OneLineTextTop(cell, grid->GridLineWidth(), offset.Y, va, lineHeight) - editor->Top();
    const auto [bandTop, bandBottom] = CentredLineBand(top, lineHeight, editor->ClientHeight());
    // The edit keeps a margin of its own, so the inset is one less than XYOffset.X. An offset of 2
    // gives 1, and an offset of 0 is clamped to 0.
    return {std::max(0, offset.X - 1), bandTop, bandBottom};
}

bool TGridEditorProtocol::TextOverflows(TCustomEdit* edit)
{
    TRect room;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    TCanvas measure;
    measure.SetFont(edit->Font());
    // A text exactly as wide as the formatting rectangle counts as overflowing.
    return measure.TextWidth(edit->Text()) >= room.Width();
}

void TGridEditorProtocol::ShowTextStart(TCustomEdit* edit)
{
    if (TextOverflows(edit)) edit->SetSelStart(0);
}

void TGridEditorProtocol::PlaceOneLine(TZozIvorovOdor* grid, TCustomEdit* edit)
{
    TRect r;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    const TOneLinePlace place = OneLinePlace(grid, edit, edit->Font());
    // Only Left, Top and Bottom change, so the right edge from EM_GETRECT stays where a button may
    // stand.
    r.Left = place.Inset;
    r.Top = place.Top;
    r.Bottom = place.Bottom;
    // EM_SETRECTNP sets the rectangle without redrawing the edit.
    edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

// ---- The footer panel

void TGridEditorProtocol::DrawCell(TZozIvorovOdor* grid, TCanvas* ACanvas, int ACol, int ARow, const TRect& R,
                                   TGridDrawState State)
{
    grid->DrawCellContent(ACanvas, ACol, ARow, R, State);
}

void TGridEditorProtocol::DrawPlainCell(TZozIvorovOdor* grid, TCanvas* ACanvas, int ACol, int ARow, const TRect& R)
{
    const TValueGuard<TColor> plain(grid->FSelectionTextColor, clBlack);
    // A State of 0 draws the cell with no selected or focused flags.
    grid->DrawCellContent(ACanvas, ACol, ARow, R, 0);
}
