#pragma once
// The grid's side of the editing protocol every in-place editor shares: the text edit, the special editors, the
// drop-down wrappers, the editor link and the fixed-cell and form-control editors (and the footer panel, which
// paints cells as the grid does). The only friend of the grid for editing: an editor reaches the grid's editing
// state through these operations, so that committing, leaving a cell and the end of an edit are written once.
#include "grid/base/GridTypes.h"
#include "grid/data/CellGraphic.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <initializer_list>
#include <string>

class TZozIvorovOdor;

namespace GridEditorKeys {
// Whether a key is one of a few.
inline bool OneOf(uint16_t key, std::initializer_list<uint16_t> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace GridEditorKeys

struct TGridEditorProtocol {
    // The grid that owns an editor; raises EInvalidOperation when the owner is no TZozIvorovOdor.
    static TZozIvorovOdor* GridOf(TComponent* owner);

    // ---- Ending an edit
    // Writes the editor's text into the current cell and validates it; false keeps the user in the editor.
    static bool Commit(TZozIvorovOdor* grid, const std::string& value);
    // The one way an edit ends by a key: the editor closes and writes back, and the grid moves for the key (Tab,
    // the arrows, Return's advance); Escape leaves the cell as the editor put it back. Return reopens the editor on
    // the next cell when the navigation asks.
    static void Done(TZozIvorovOdor* grid, uint16_t Key, TShiftState Shift);
    // Tab with goTabs goes to the next cell (true); without it the grid gets the Tab as a key of its own.
    static bool TabOut(TZozIvorovOdor* grid, TShiftState Shift);
    // The caret walked out of the editor's text: the editor closes and the next editable cell that way is current,
    // in edit again with CursorWalkAlwaysEdit.
    static void WalkOut(TZozIvorovOdor* grid, bool forward);
    // Hides the editor, writing its value back, and gives the focus to the grid.
    static void LeaveToGrid(TZozIvorovOdor* grid);
    static void HideEditor(TZozIvorovOdor* grid);
    // Hides the editor without the direct combo close the mouse would ask for.
    static void HideKeepingCombo(TZozIvorovOdor* grid);
    // The editor link's end: the cell is selected again, which validates, and a refused value opens the link's
    // editor again (answers whether the value was accepted).
    static bool FinishLinkEdit(TZozIvorovOdor* grid);
    // The text edit lost the focus to another window than the grid: no edit is open any more.
    static void EditLeftGrid(TZozIvorovOdor* grid);
    // An edited value waits for its validation.
    static bool ValidationWaits(TZozIvorovOdor* grid);
    // The text edit took Return in a word-wrapped cell as its own: no validation waits.
    static void DropPendingEdit(TZozIvorovOdor* grid);

    // ---- Keys
    // Return and Escape belong to the editor; Tab when the grid wants it (with a validation handler too, or only
    // with goTabs).
    static void WantSpecialKey(TZozIvorovOdor* grid, TMessage& m, bool tabWithValidation);
    static bool WantsTab(TZozIvorovOdor* grid);
    // A key the editor hands on to the grid's own key handling (a move, say).
    static void GridKeyDown(TZozIvorovOdor* grid, uint16_t& Key, TShiftState Shift);
    static void GridKeyPress(TZozIvorovOdor* grid, char32_t& Key);
    static void KeyPressToGrid(TZozIvorovOdor* grid, TObject* editor, char32_t& Key);

    // ---- The editor's text and the grid
    // OnEditChange for the user's change; nothing while the program itself sets the editor's text.
    static void ReportChange(TZozIvorovOdor* grid, const std::string& text);
    // A drop-down's text changed: the memo writes it through to the cell.
    static void DropDownChanged(TZozIvorovOdor* grid);
    // Holds back OnEditChange while the program sets the editor's text.
    [[nodiscard]] static TFlagGuard Quiet(TZozIvorovOdor* grid);
    // The editor has the focus: from now on a change is the user's.
    static void EditorFocused(TZozIvorovOdor* grid);
    static std::string CurrentCell(TZozIvorovOdor* grid);
    // What the current cell shows (an image-list cell, a shape...).
    static TCellType CurrentCellType(TZozIvorovOdor* grid);
    // The text the last validation left.
    static std::string NewCellText(TZozIvorovOdor* grid);
    // The cell's text when editing began.
    static std::string OriginalCellValue(TZozIvorovOdor* grid);
    // The reference a validation compares against; an editor that keeps the user after a refusal puts it back.
    static std::string OldCellText(TZozIvorovOdor* grid);
    static void SetOldCellText(TZozIvorovOdor* grid, const std::string& text);
    // The date-and-time editor's value when editing began.
    static double OriginalDateTime(TZozIvorovOdor* grid);
    // The kind in edit; a validation that reopened an editor may have changed it, and the editor puts its own back.
    static void RestoreKind(TZozIvorovOdor* grid, TEditorType kind);
    // Whether editing began with a click (and clears that), and the character that began it is spent.
    static bool TakeClickStart(TZozIvorovOdor* grid);
    // Puts the caret of an editor that a click opened at the character under that click, nothing selected;
    // false when the click lies outside the editor.
    static bool PlaceCaretAtClick(TZozIvorovOdor* grid, TWinControl* editor);
    static void ClearStartChar(TZozIvorovOdor* grid);
    // Whether `editor` is the grid's in-place rich edit.
    static bool IsRichEditor(TZozIvorovOdor* grid, const TWinControl* editor);
    // A form control of a cell was edited: Tab moves to the next control of that cell.
    static void NextFormControl(TZozIvorovOdor* grid);

    // ---- Sizing while typing
    // The length the editor takes (the column's limit in a column grid).
    static int EditLimit(TZozIvorovOdor* grid);
    static void SetRowHeightForLines(TZozIvorovOdor* grid, int ARow, int Lines);
    static int ColumnContentWidth(TZozIvorovOdor* grid, int ACol);

    // ---- The footer panel paints cells as the grid does
    static void DrawCell(TZozIvorovOdor* grid, TCanvas* ACanvas, int ACol, int ARow, const TRect& R,
                         TGridDrawState State);
    // Cell (ACol, ARow) into R of ACanvas, its text not in the selection's colour.
    static void DrawPlainCell(TZozIvorovOdor* grid, TCanvas* ACanvas, int ACol, int ARow, const TRect& R);
};
