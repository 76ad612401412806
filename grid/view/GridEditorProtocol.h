#pragma once
// The grid's side of the editing protocol its special editors share: commit and validate, leave to the grid, Tab
// and the end of an edit. A friend of the grid, used by the editor wrappers only.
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
    // Writes the editor's text into the current cell and validates it; false keeps the user in the editor.
    static bool Commit(TZozIvorovOdor* grid, const std::string& value);
    // Hides the editor, writing its value back, and gives the focus to the grid.
    static void LeaveToGrid(TZozIvorovOdor* grid);
    static void HideEditor(TZozIvorovOdor* grid);
    // Hides the editor without the direct combo close the mouse would ask for.
    static void HideKeepingCombo(TZozIvorovOdor* grid);
    // Tab with goTabs goes to the next cell (true); without it the grid gets the Tab as a key of its own.
    static bool TabOut(TZozIvorovOdor* grid, TShiftState Shift);
    // The edit is over: the grid moves for the key, and opens the next cell's editor when the navigation asks.
    static void Done(TZozIvorovOdor* grid, uint16_t Key, TShiftState Shift);
    // Return and Escape belong to the editor; Tab when the grid wants it (with a validation handler too, or only
    // with goTabs).
    static void WantSpecialKey(TZozIvorovOdor* grid, TMessage& m, bool tabWithValidation);
    static bool WantsTab(TZozIvorovOdor* grid);
    static void ReportChange(TZozIvorovOdor* grid, const std::string& text);
    static void KeyPressToGrid(TZozIvorovOdor* grid, TObject* editor, char32_t& Key);
    static std::string CurrentCell(TZozIvorovOdor* grid);
    // The text the last validation left.
    static std::string NewCellText(TZozIvorovOdor* grid);
    // The cell's text when editing began.
    static std::string OriginalCellValue(TZozIvorovOdor* grid);
};
