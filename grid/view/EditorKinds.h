#pragma once
// The special editor kinds of the big grid: one row per kind with the pair of functions that open the kind's editor
// over a cell and write its value back. ShowEditControl and HideEditControl keep the steps every kind shares (the
// editing flags, EditCtrl, the done notice) and look the kind up here; adding a kind is one row in the table
// (ZozIvorovOdor_Edit.cpp) and one pair of functions.
#include "grid/data/ZozIvorovOdor.h"

#include <string>

// What an editor opens with: the cell (display column ACol), the area it covers and the look of the cell.
struct TEditorPlace {
    int Col = 0, Row = 0, RealCol = 0;
    TRect R;
    int W = 0, H = 0;  // the cell without its grid lines
    TColor Color = clWindow;
    const TFont* Font = nullptr;
    std::string Text;  // the cell's edit text
};

// A special editor made on first use: hidden and disabled until an edit places it, a child of the grid.
template <class T>
T* MakeHiddenEditor(TZozIvorovOdor* grid)
{
    T* editor = new T(grid);
    editor->SetVisible(false);
    editor->SetEnabled(false);
    editor->SetParent(grid);
    return editor;
}

struct TZozIvorovOdor::TEditorKinds {
    // Opens the kind's editor over the cell; answers the control it placed, null when it placed none.
    using TOpen = TWinControl* (*)(TZozIvorovOdor& grid, const TEditorPlace& at);
    // Writes the editor's value into (real column, row) and hides the editor.
    using TClose = void (*)(TZozIvorovOdor& grid, int realCol, int row);
    struct TKind {
        bool (*Serves)(TEditorType kind);
        TOpen Open;
        TClose Close;
    };
    // The row of `kind`; null for the kinds of the text edit and for edNone.
    static const TKind* Find(TEditorType kind);

    // Puts an editor over its cell: at.R's corner, at.W by at.H, enabled and shown, in the cell's colour unless
    // at.Color is clNone and in its font unless at.Font is null.
    static void PlaceOver(const TEditorPlace& at, TWinControl* editor);
    // PlaceOver, then the focus and the character that started the edit (FocusEditor). The kinds whose
    // application properties come after the look and before the focus place and focus apart.
    static void ShowOver(TZozIvorovOdor& grid, const TEditorPlace& at, TWinControl* editor);
    // Hidden and disabled between edits.
    static void PutAway(TWinControl* editor);

    // ZozIvorovOdor_Edit.cpp
    static TWinControl* OpenDataCheckBox(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseDataCheckBox(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenCombo(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseCombo(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenSpin(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseSpin(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenEditBtn(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseEditBtn(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenUnitEditBtn(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseUnitEditBtn(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenCheckBox(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseCheckBox(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenButton(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseButton(TZozIvorovOdor& grid, int realCol, int row);
    static TWinControl* OpenDropDown(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseDropDown(TZozIvorovOdor& grid, int realCol, int row);
    // ZozIvorovOdor_DateEdit.cpp: the date kinds and edDateTimeEdit.
    static TWinControl* OpenDate(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseDate(TZozIvorovOdor& grid, int realCol, int row);
    // ZozIvorovOdor_EditLink.cpp: edCustom, the application's link.
    static TWinControl* OpenLink(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseLink(TZozIvorovOdor& grid, int realCol, int row);
    // ZozIvorovOdor_RichEdit.cpp: edRichEdit.
    static TWinControl* OpenRich(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseRich(TZozIvorovOdor& grid, int realCol, int row);
};
