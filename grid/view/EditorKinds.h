#pragma once
// The special editor kinds of the big grid: one row per kind with the pair of functions that open the kind's editor
// over a cell and write its value back. ShowEditControl and HideEditControl keep the steps every kind shares and look
// the kind up here; adding a kind is one row in the table (ZozIvorovOdor_Edit.cpp) and one pair of functions.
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

struct TZozIvorovOdor::TEditorKinds {
    using TOpen = void (*)(TZozIvorovOdor& grid, const TEditorPlace& at);
    // Writes the editor's value into (real column, row) and hides the editor.
    using TClose = void (*)(TZozIvorovOdor& grid, int realCol, int row);
    struct TKind {
        bool (*Serves)(TEditorType kind);
        TOpen Open;
        TClose Close;
    };
    // The row of `kind`; null for the kinds of the text edit and for edNone.
    static const TKind* Find(TEditorType kind);

    // ZozIvorovOdor_Edit.cpp
    static void OpenDataCheckBox(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseDataCheckBox(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenCombo(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseCombo(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenSpin(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseSpin(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenEditBtn(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseEditBtn(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenUnitEditBtn(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseUnitEditBtn(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenCheckBox(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseCheckBox(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenButton(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseButton(TZozIvorovOdor& grid, int realCol, int row);
    static void OpenDropDown(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseDropDown(TZozIvorovOdor& grid, int realCol, int row);
    // ZozIvorovOdor_DateEdit.cpp: the date kinds and edDateTimeEdit.
    static void OpenDate(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseDate(TZozIvorovOdor& grid, int realCol, int row);
    // ZozIvorovOdor_EditLink.cpp: edCustom, the application's link.
    static void OpenLink(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseLink(TZozIvorovOdor& grid, int realCol, int row);
    // ZozIvorovOdor_RichEdit.cpp: edRichEdit.
    static void OpenRich(TZozIvorovOdor& grid, const TEditorPlace& at);
    static void CloseRich(TZozIvorovOdor& grid, int realCol, int row);
};
