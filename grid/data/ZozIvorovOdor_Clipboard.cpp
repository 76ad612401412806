// The clipboard: cells out as text, rich text and the grid's own cells format; in from the richest of these.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/base/UndoRedo.h"
#include "grid/view/GridViewSettings.h"

// ---- Hooks

void TZozIvorovOdor::PasteToCell(int ACol, int ARow, const std::string& Value)
{
    const int c = RealColIndex(ACol);
    // The undo history holds real columns, and the text the cell had before the paste.
    if (UndoRedo()) UndoRedo()->RegisterChange(c, ARow, GetCellEx(c, ARow), Value);
    if (HasCheckBox(c, ARow)) SetCheckBoxState(c, ARow, Value == CheckTrue());
    else SetCellEx(c, ARow, Value);
    if (c != ACol) RepaintCell(ACol, ARow);
}

void TZozIvorovOdor::CellsPasted(TPoint TopLeft, const TRect& Rect, TClipOperation Op)
{
    if (!ShowModified()->Enabled()) return;
    for (int r = std::max(0, Rect.Top); r <= Rect.Bottom && r < RowCount(); ++r) SetRowModified(r, true);
}

bool TZozIvorovOdor::AllowFMTClipboard() { return Navigation()->AllowFmtClipboard(); }
