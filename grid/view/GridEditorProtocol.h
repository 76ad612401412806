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
#include <optional>
#include <string>

class TCustomEdit;
class TZozIvorovOdor;

namespace GridEditorKeys {
// Whether a key is one of a few.
inline bool OneOf(uint16_t key, std::initializer_list<uint16_t> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace GridEditorKeys

// How one editor ends an edit by a key. The sequence is the protocol's (`LeaveByKey`); what an editor does
// differently is a value here, declared beside the editor's class with the reason.
namespace GridLeave {
// Where Escape takes the editor's value back from.
enum class TEscapeTo : uint8_t {
    CurrentCell,    // the cell, which typing left alone
    OriginalValue,  // the cell's text from before the edit
    Own,            // the editor's own way (IGridEditorText::EscapeToOwn)
    RestoreCell,    // the grid puts the cell's value from before the edit back; the editor shows nothing
};
// How Escape ends the edit.
enum class TEscapeEnds : uint8_t {
    Done,    // through Done, which validates nothing
    ToGrid,  // the editor leaves for the grid, and hiding it validates the text that came back
};
// The grid's text an editor shows after a commit or a refusal.
enum class TShows : uint8_t { CurrentCell, NewCellText };
// How Tab leaves.
enum class TTab : uint8_t {
    WhenWanted,    // a Tab the grid wants commits, then goes through TabOut; another one ends the edit
    CommitAlways,  // Tab commits as Return does; a wanted Tab then goes through TabOut
    GoTabs,        // Tab commits as Return does; with goTabs the next cell (TabOut), without it the edit ends
    Claimed,       // a wanted Tab goes to the next cell even without goTabs, committing nothing; another one is
                   // the editor's own key
    Reopen,        // with goTabs the grid takes the focus and opens the editor again on the next cell
    Link,          // the editor link's: its editor closes, and the next cell opens its own by F2 (the grid has
                   // the focus already)
};
// How the other keys end the edit.
enum class TEnd : uint8_t {
    Done,          // through Done
    ToGrid,        // the editor leaves for the grid; Return goes on to the next edit cell, Up and Down move the grid
    ReturnToGrid,  // through Done, except Return with AdvanceOnEnter, which ends as ToGrid does
};
}  // namespace GridLeave

struct TLeaveKeys {
    std::initializer_list<uint16_t> Keys;  // the keys the editor hands to the protocol
    GridLeave::TEscapeTo EscapeTo = GridLeave::TEscapeTo::CurrentCell;
    GridLeave::TEscapeEnds EscapeEnds = GridLeave::TEscapeEnds::Done;
    bool CommitsUpDown = true;  // Up and Down commit as Return does
    GridLeave::TShows Committed = GridLeave::TShows::CurrentCell;
    GridLeave::TShows Refused = GridLeave::TShows::NewCellText;
    bool RefusalTakesKey = true;  // a refused key is spent (else it goes back to the control)
    bool RestoresKind = false;    // a refusal puts back the editor kind the validation may have changed
    GridLeave::TTab Tab = GridLeave::TTab::WhenWanted;
    GridLeave::TEnd End = GridLeave::TEnd::Done;
};

// What `LeaveByKey` needs of an editor: its value, showing a text again, showing a refusal. The defaults suit an
// editor that writes nothing back by a key (a check box, a button, the rich edit).
class IGridEditorText {
public:
    // The value the cell gets; none when there is nothing to write (an unchanged value, a button).
    virtual std::optional<std::string> LeavingText() { return std::nullopt; }
    // Shows a text of the grid's again: the cell's after a commit, Escape's.
    virtual void ShowCellText(const std::string&) {}
    // A refused value: shows `text` and selects for the correction (Key is the key that was refused).
    virtual void ShowRefused(const std::string&, uint16_t) {}
    // Escape's way back when the editor's value is no cell text.
    virtual void EscapeToOwn() {}
    // The last step before Done (an open popup closes, a key may be spent); false when the edit stays open.
    virtual bool BeforeDone(uint16_t&, TShiftState) { return true; }

protected:
    ~IGridEditorText() = default;
};

// An editor that writes nothing back by a key (the editor link's control).
class TNothingToWrite final : public IGridEditorText {};

// What `LeaveByKey` did with a key.
enum class TLeft : uint8_t {
    NotLeaving,  // not a leaving key: the editor's own
    Taken,       // spent (a refusal, a Tab out, the editor left for the grid)
    Done,        // the edit ended through Done; the key is 0
};

struct TGridEditorProtocol {
    // The grid that owns an editor; raises EInvalidOperation when the owner is no TZozIvorovOdor.
    static TZozIvorovOdor* GridOf(TComponent* owner);

    // ---- Ending an edit
    // The one sequence of the keys that leave an editor, in this order: Escape (the value back, and out), a commit
    // on Return, the arrows or Tab (a refusal keeps the user in the editor), Tab out, the end by `rules.End` and
    // `Done`.
    static TLeft LeaveByKey(TZozIvorovOdor* grid, IGridEditorText& editor, uint16_t& Key, TShiftState Shift,
                            const TLeaveKeys& rules);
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
    // Where a one-line editor over the current cell puts its text so that it stands where the cell drew it: in from
    // its left edge by one pixel less than the cell's XYOffset (the edit keeps a margin of its own), and the top and
    // bottom, from its client top, of the formatting rectangle in which its one centred line in `font` stands on the
    // cell's line.
    struct TOneLinePlace {
        int Inset, Top, Bottom;
    };
    // `firstLine`: the line is the first of a text the cell lays out in lines (word wrap, multi-line cells), which
    // stands at the top whatever the vertical alignment.
    static TOneLinePlace OneLinePlace(TZozIvorovOdor* grid, const TControl* editor, const TFont* font,
                                      bool firstLine = false);
    // Moves the formatting rectangle of a one-line edit over the current cell to its OneLinePlace, its right edge
    // kept (a button may stand there).
    static void PlaceOneLine(TZozIvorovOdor* grid, TCustomEdit* edit);
    // An editor narrower than its text shows the text's start, the caret before it (taking the focus selects the
    // whole text, which scrolls it to its end); one that shows all of its text keeps its caret and selection.
    static void ShowTextStart(TCustomEdit* edit);
    // The edit's text is as wide as its formatting rectangle or wider: part of it is scrolled out of sight.
    static bool TextOverflows(TCustomEdit* edit);

    // ---- The footer panel paints cells as the grid does
    static void DrawCell(TZozIvorovOdor* grid, TCanvas* ACanvas, int ACol, int ARow, const TRect& R,
                         TGridDrawState State);
    // Cell (ACol, ARow) into R of ACanvas, its text not in the selection's colour.
    static void DrawPlainCell(TZozIvorovOdor* grid, TCanvas* ACanvas, int ACol, int ARow, const TRect& R);
};
