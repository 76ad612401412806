#pragma once
// The editor of edVexGridDropDown cells: the grid drop-down, taught the grid's editing protocol.
#include "grid/view/GridDropDownEditor.h"
#include "grid/view/VexGridDropDown.h"

class TGridVexGridDropDown : public TGridDropDownEditor<TCustomVexGridDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridVexGridDropDown"; }
    // The popup's grid.
    TZozIvorovOdor* GetInnerGrid() const
    {
        return dynamic_cast<TZozIvorovOdor*>(TCustomVexGridDropDown::GetInnerGrid());
    }
};
