// A column grid with its search footer, balloon tips, a comment, a clock drop-down column, a rich-text column and
// names that may not be empty, as a program: a real window to drive by hand or with xdotool. "--right-to-left" lays it out right to left (in an
// Arabic or Hebrew locale, e.g. LANG=he_IL.UTF-8); "--tabs" lets Tab walk the cells (goTabs), also out of an editor.
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/Forms.h"
#include "tests/DemoProgram.h"

#include <set>
#include <string>

int main(int argc, char** argv)
try {
    if (AskedForHelp(argc, argv, "[--right-to-left] [--tabs]")) return 0;
    const std::set<std::string> args(argv + 1, argv + argc);
    Application->Initialize();
    Application->SetTitle("Grid search demo");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Grid search demo");
    form->SetBounds(40, 40, 720, 420);
    if (args.count("--right-to-left")) form->SetBiDiMode(bdRightToLeft);
    auto* grid = new TVexColumnGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetColCount(6);
    grid->SetRowCount(301);
    grid->SetColWidths(1, 110);
    grid->SetColWidths(2, 90);
    grid->SetColWidths(5, 200);
    grid->SetOptions(grid->Options() | goEditing | goColSizing);
    if (args.count("--tabs")) grid->SetOptions(grid->Options() | goTabs);
    grid->Columns()->Items(4)->SetEditor(edTimePickerDropDown);
    grid->Columns()->Items(5)->SetEditor(edRichEdit);
    const char* headers[] = {"", "Name", "Access", "Note", "Time", "Rich"};
    for (int c = 0; c < 6; ++c) grid->SetCells(c, 0, headers[c]);
    for (int r = 1; r < 301; ++r) {
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(1, r, "Object " + std::to_string(r));
        grid->SetCells(2, r, r % 2 ? "ReadOnly" : "ReadWrite");
        grid->SetCells(3, r, r % 5 ? "Note " + std::to_string(r % 7) : std::string("הערה"));
        grid->SetCells(4, r, "08:" + std::to_string(10 + r % 50));
        grid->SetCells(5, r, "{\\rtf1{\\fonttbl{\\f1 Serif;}}{\\colortbl;\\red200\\green0\\blue0;}"
                             "{\\f1\\fs24\\cf1 Red serif} {\\strike gone} " + std::to_string(r) + "}");
    }
    grid->AddComment(2, 2, "Checked by the night shift");
    grid->SetShowHint(true);
    TSearchFooter* f = grid->SearchFooter();
    f->SetFindNextCaption("Find &next");
    f->SetFindPrevCaption("Find &previous");
    f->SetHighLightCaption("Highlight");
    f->SetMatchCaseCaption("Match case");
    f->SetHintClose("Close");
    f->SetVisible(true);
    grid->Balloon()->SetInitialDelay(300);
    grid->Balloon()->SetEnable(true);
    grid->AddBalloon(1, 3, "Object three", "A balloon of its own over this cell.", biInfo);
    // A name may not be left empty: the refused entry shows the invalid-entry balloon under the editor.
    grid->SetInvalidEntryTitle("Name missing");
    grid->SetInvalidEntryText("Every object needs a name.");
    grid->OnCellValidate = [](TObject*, int col, int, std::string& value, bool& valid) {
        if (col == 1) valid = !value.empty();
    };
    Application->Run();
    return 0;
} catch (const ENoDisplay& e) {
    return NoDisplay(e);
}
