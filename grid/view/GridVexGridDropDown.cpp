/*
 * Instantiates the shared drop-down editor for the grid drop-down and gives the two hooks that
 * make one for a grid and load a cell's text into it, picking the matching lookup row when the
 * editor lists items.
 */
#include "grid/view/GridVexGridDropDown.h"

#include "grid/view/GridDropDownEditorImpl.h"

template class TGridDropDownEditor<TCustomVexGridDropDown>;

namespace GridVexGridDropDown {

TVexCustomDropDown* Make(TComponent* grid) { return new TGridVexGridDropDown(grid); }

void Fill(TVexCustomDropDown* editor, const std::string& text)
{
    auto* drop = static_cast<TGridVexGridDropDown*>(editor);
    if (TZozIvorovOdor* inner = drop->GetInnerGrid()) inner->SetFixedRowAlways(true);
    drop->BeginUpdate();
    drop->EndUpdate();
    if (drop->UseItems) {
        std::string found;
        // Row starts at 0, so an empty text selects the first entry rather than none.
        int row = 0;
        // A text no entry starts with selects nothing.
        if (!text.empty() && !drop->FindLookupRow(text, found, row)) row = -1;
        drop->SetItemIndex(row);
    }
    drop->SetText(text);
}

}  // namespace GridVexGridDropDown
