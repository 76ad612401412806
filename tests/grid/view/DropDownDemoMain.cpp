// A column grid whose "Fruit" column edits with the grid drop-down and "Note" with the memo drop-down, and the same
// in a modal dialog, as a program: a real window to drive by hand or with xdotool. "--right-to-left" lays it out
// right to left (in an Arabic or Hebrew locale, e.g. LANG=he_IL.UTF-8).
#include "grid/view/GridVexGridDropDown.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/DemoProgram.h"

#include <string>

namespace {

// Builds a four-column grid on `form` from `top` pixels down to the form's bottom and returns it;
// main calls it twice, for the main form and the dialog, and uses neither returned pointer.
TVexColumnGrid* MakeGrid(TForm* form, int top)
{
    auto* grid = new TVexColumnGrid(form);
    grid->SetParent(form);
    // The height is the client height less `top`. With top 34 the grid starts just under the
    // button, which spans pixels 4 to 30; the dialog passes 0 and gets its whole client area.
    grid->SetBounds(0, top, form->ClientWidth(), form->ClientHeight() - top);
    grid->SetColCount(4);
    // Row 0 holds the headers set below; the data loop fills rows 1 to 40.
    grid->SetRowCount(41);
    grid->SetOptions(grid->Options() | goEditing);
    const char* headers[] = {"", "Name", "Fruit", "Note"};
    for (int c = 0; c < 4; ++c) grid->Columns()->Items(c)->SetHeader(headers[c]);
    grid->Columns()->Items(2)->SetWidth(140);
    grid->Columns()->Items(2)->SetEditor(edVexGridDropDown);
    grid->Columns()->Items(3)->SetWidth(140);
    grid->Columns()->Items(3)->SetEditor(edMemoDropDown);
    // Column 2 is left empty in every row; its values come from the drop-down's list below.
    for (int r = 1; r < 41; ++r) {
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(1, r, "Object " + std::to_string(r));
        grid->SetCells(3, r, "Note " + std::to_string(r));
    }
    // The drop-down object is asked of the grid for its editor kind and cast to its concrete type,
    // so that its columns, items and LookupColumn can be set.
    auto* drop = dynamic_cast<TGridVexGridDropDown*>(grid->DropDownEditor(edVexGridDropDown));
    for (const char* h : {"Code", "Fruit", "Colour"}) drop->Columns()->Add()->Header = h;
    // The headers were added in order Code, Fruit, Colour, so index 1 is the "Fruit" column.
    drop->LookupColumn = 1;
    // Each inner array lists one item's texts in the order of the drop-down's columns: code, name,
    // colour.
    const char* fruits[][3] = {{"A1", "Apple", "red"},     {"B2", "Banana", "yellow"}, {"C3", "Cherry", "dark red"},
                               {"D4", "Date", "brown"},    {"E5", "Elder", "black"},   {"F6", "Fig", "purple"},
                               {"G7", "Grape", "green"},   {"K8", "Kiwi", "brown"},    {"L9", "Lemon", "yellow"},
                               {"M10", "Mango", "orange"}, {"N11", "Nut", "brown"},    {"P12", "Plum", "blue"}};
    // BeginUpdate and EndUpdate bracket all twelve additions, and EndUpdate comes after the loop.
    drop->BeginUpdate();
    for (const auto& f : fruits) {
        auto* item = drop->Items()->Add();
        // Each item's Text list gets one string per drop-down column, three per fruit.
        for (const char* t : f) item->Text()->Add(t);
    }
    drop->EndUpdate();
    return grid;
}

}  // namespace

int main(int argc, char** argv)
try {
    // Returns at once when a help request is found, with the option text given for the usage.
    if (AskedForHelp(argc, argv, "[--right-to-left]")) return 0;
    Application->Initialize();
    Application->SetTitle("Grid drop-down demo");
    TForm* form = nullptr;
    // CreateForm sets `form`, which stays null until this call.
    Application->CreateForm(form);
    form->SetCaption("Grid drop-down demo");
    form->SetBounds(40, 40, 520, 420);
    // Only argv[1] is compared, so the switch has to be the first argument. It is set on the main
    // form before its grid is built; the dialog is a separate form.
    if (argc > 1 && std::string(argv[1]) == "--right-to-left") form->SetBiDiMode(bdRightToLeft);
    auto* open = new TButton(form);
    open->SetParent(form);
    open->SetBounds(4, 4, 100, 26);
    open->SetCaption("Dialog...");
    // The main grid starts at 34, just below the "Dialog..." button.
    MakeGrid(form, 34);
    // The dialog is created once, owned by the main form, with its own grid; each click shows that
    // same dialog again.
    auto* dialog = new TForm(form);
    dialog->SetCaption("Grid drop-down dialog");
    dialog->SetBounds(120, 120, 420, 300);
    MakeGrid(dialog, 0);
    // The lambda captures the dialog pointer by value, so it stays valid after main's locals;
    // ShowModal does not return until the dialog closes.
    open->OnClick = [dialog](TObject*) { dialog->ShowModal(); };
    Application->Run();
    return 0;
} catch (const ENoDisplay& e) {
    // Without a display, the ENoDisplay thrown during setup becomes main's exit code through
    // NoDisplay.
    return NoDisplay(e);
}
