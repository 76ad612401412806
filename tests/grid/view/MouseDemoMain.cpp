// A column grid that opens nodes, follows cell links, takes ratings, selects scattered rows with Ctrl, drags its
// selection larger by the resizer and edits at once on a press: a real window to drive by hand or with xdotool.
// "--right-to-left" lays it out right to left (in an Arabic or Hebrew locale, e.g. LANG=he_IL.UTF-8).
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/Forms.h"

#include <string>

int main(int argc, char** argv)
{
    Application->Initialize();
    Application->SetTitle("Grid mouse demo");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Grid mouse demo");
    form->SetBounds(40, 40, 720, 420);
    if (argc > 1 && std::string(argv[1]) == "--right-to-left") form->SetBiDiMode(bdRightToLeft);
    auto* grid = new TVexColumnGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetColCount(5);
    grid->SetRowCount(101);
    grid->SetColWidths(1, 110);
    grid->SetColWidths(2, 90);
    grid->SetColWidths(4, 160);
    const char* headers[] = {"", "Name", "Value", "Link", "Rating"};
    for (int c = 0; c < 5; ++c) grid->SetCells(c, 0, headers[c]);
    for (int r = 1; r < 101; ++r) {
        grid->SetCells(1, r, "Object " + std::to_string(r));
        grid->SetCells(2, r, std::to_string(r * 10));
    }
    grid->SetCells(3, 2, "<a href=\"CELL://R40C2\">to row 40</a>");
    grid->AddNode(5, 4);
    grid->AddRating(4, 3, 5, clYellow, clSilver);
    grid->SetOptions(grid->Options() | goEditing | goRangeSelect);
    grid->MouseActions()->SetDisjunctRowSelect(true);
    grid->MouseActions()->SetDirectEdit(true);
    grid->MouseActions()->SetCaretPositioning(true);
    grid->SetSelectionRectangle(true);
    grid->SetSelectionResizer(true);
    grid->Navigation()->SetAllowSmartClipboard(true);
    Application->Run();
    return 0;
}
