// A column grid that opens nodes, follows cell links, takes ratings, selects scattered rows with Ctrl, drags its
// selection larger by the resizer, edits at once on a press (a memo drop-down too), selects a merged cell from its
// base cell, shows a button of a read-only column disabled, sizes and moves columns by their headers and copies and
// pastes cells with Ctrl+C and Ctrl+V: a real window to drive by hand or with xdotool. The caption counts the grid's
// clicks. "--right-to-left" lays it out right to left (in an Arabic or Hebrew locale, e.g. LANG=he_IL.UTF-8).
// "--row-select" selects whole rows in columns wider than the window, which stay scrolled as the user left them
// (KeepHorizScroll). "--hidden-column" hides the Value column and selects columns by their headers (Ctrl adds
// one): F8 removes the selected columns, Shift+F8 clears them.
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/Forms.h"
#include "tests/DemoProgram.h"

#include <set>
#include <string>

int main(int argc, char** argv)
try {
    if (AskedForHelp(argc, argv, "[--right-to-left] [--row-select] [--hidden-column]\n"
                                        "  --hidden-column: F8 removes the selected columns, Shift+F8 clears them")) return 0;
    const std::set<std::string> args(argv + 1, argv + argc);
    Application->Initialize();
    Application->SetTitle("Grid mouse demo");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Grid mouse demo");
    form->SetBounds(40, 40, 720, 420);
    if (args.count("--right-to-left")) form->SetBiDiMode(bdRightToLeft);
    auto* grid = new TVexColumnGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetColCount(8);
    grid->SetRowCount(101);
    grid->SetColWidths(1, 110);
    grid->SetColWidths(2, 90);
    grid->SetColWidths(4, 100);
    grid->SetColWidths(5, 120);
    const char* headers[] = {"", "Name", "Value", "Link", "Rating", "Note", "Fixed", "Open"};
    for (int c = 0; c < 8; ++c) grid->Columns()->Items(c)->SetHeader(headers[c]);
    for (int r = 1; r < 101; ++r) {
        grid->SetCells(1, r, "Object " + std::to_string(r));
        grid->SetCells(2, r, std::to_string(r * 10));
        grid->SetCells(5, r, "note of row " + std::to_string(r));
    }
    grid->Columns()->Items(5)->SetEditor(edMemoDropDown);
    grid->Navigation()->SetAllowClipboardShortCuts(true);
    grid->Columns()->Items(6)->SetReadOnly(true);
    grid->AddButton(6, 2, 50, 18, "Run", haLeft, vaTop);
    grid->AddButton(7, 2, 50, 18, "Run", haLeft, vaTop);
    grid->MergeCells(1, 10, 2, 2);
    grid->SetCells(1, 10, "merged (1..2, 10..11)");
    int clicks = 0, buttons = 0;
    auto caption = [form, &clicks, &buttons] {
        form->SetCaption("Grid mouse demo - clicks " + std::to_string(clicks) + ", buttons " + std::to_string(buttons));
    };
    grid->OnClick = [&](TObject*) {
        ++clicks;
        caption();
    };
    grid->OnButtonClick = [&](TObject*, int, int) {
        ++buttons;
        caption();
    };
    grid->SetCells(3, 2, "<a href=\"CELL://R40C2\">to row 40</a>");
    grid->AddNode(5, 4);
    grid->AddRating(4, 3, 5, clYellow, clSilver);
    grid->AddCheckBox(1, 6, false, false);
    grid->SetCells(5, 8, "{\\rtf1\\ansi{\\colortbl;\\red200\\green0\\blue0;}\\cf1 rich\\cf0  text}");
    grid->SetOptions(grid->Options() | goEditing | goRangeSelect | goColSizing | goColMoving);
    grid->SetHoverFixedCells(hfFixedRows);
    grid->MouseActions()->SetDisjunctRowSelect(true);
    grid->MouseActions()->SetDirectEdit(true);
    grid->MouseActions()->SetCaretPositioning(true);
    grid->SetSelectionRectangle(true);
    grid->SetSelectionResizer(true);
    grid->Navigation()->SetAllowSmartClipboard(true);
    if (args.count("--row-select")) {
        for (int c = 1; c < 8; ++c) grid->SetColWidths(c, 160);
        grid->SetOptions(grid->Options() | goRowSelect);
        grid->Navigation()->SetKeepHorizScroll(true);
        grid->MouseActions()->SetWheelAction(waMoveSelection);
    }
    if (args.count("--hidden-column")) {
        grid->HideColumn(2);
        grid->MouseActions()->SetDisjunctRowSelect(false);
        grid->MouseActions()->SetColSelect(true);
        grid->MouseActions()->SetDisjunctColSelect(true);
        grid->OnKeyDown = [grid](TObject*, uint16_t& key, TShiftState shift) {
            if (key != VK_F8) return;
            if (shift & ssShift)
                grid->ClearSelection();
            else
                grid->RemoveSelectedCols();
            key = 0;
        };
    }
    Application->Run();
    return 0;
} catch (const ENoDisplay& e) {
    return NoDisplay(e);
}
