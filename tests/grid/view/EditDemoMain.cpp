// A column grid to edit in, as a program: a real window in which to drive the text edit by hand or with xdotool.
// Column 3 may not be changed; what is typed shows in the cell as it is typed; columns 4 and 5 edit times in
// narrow cells, column 6 is a data check box ("yes" or "no"), column 7 edits with the calculator drop-down, column 8
// with the date picker and column 9 with the date-and-time picker (dates in the locale's short date); Ctrl+C,
// Ctrl+X and Ctrl+V copy, cut and paste cells. "--always-edit" keeps the edit open
// (Navigation.AlwaysEdit). "--walk-lookup" lets the cursor keys walk out of the editors, completes typing from a lookup
// list and gives column 2 an edit combo. Keyboard switches, any of them together: "--dblclick-edit"
// (MouseActions.EditOnDblClickOnly), "--range-edit" (MouseActions.RangeSelectAndEdit), "--tab-down" (Tab walks
// top to bottom), "--home-end-rows" (Home and End go to the first and last row), "--footer" (a floating footer
// keeps the last row, "Total"), "--preview-footer" (the footer previews the current row's Name instead; the last row
// stays an ordinary row), "--move-rows" (Ctrl+Up and Ctrl+Down move the selected rows), "--advance" (Enter moves to
// the next cell), "--advance-insert" (Enter and Tab on the last cell add a row), "--tall-rows" (rows 40 pixels
// high, the text 5 pixels in from the cell's corner and centred on one line, the Note column with the memo
// drop-down), "--right-column" (the Note column right-aligned and typed in mixed case), "--check-box" (the Done
// column edited with the platform check box), "--colour" (the Note column with the colour drop-down, the Index
// column an editable list of access rights), "--case-numbers" (the Name column upper case, the Note column a
// numeric edit button). The caption shows the selection the grid last reported and how many
// reports came.
#include "grid/view/VexColumnGrid.h"

#include "grid/base/TextRoutines.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridUnit.h"
#include "platform/ui/Forms.h"
#include "tests/DemoProgram.h"

#include <set>
#include <string>

int main(int argc, char** argv)
try {
    if (AskedForHelp(argc, argv,
                     "[--always-edit] [--walk-lookup] [--dblclick-edit] [--range-edit] [--tab-down] [--home-end-rows] "
                     "[--footer] [--preview-footer] [--move-rows] [--advance] [--advance-insert] [--tall-rows] "
                     "[--right-column] [--check-box] [--colour] [--case-numbers]"))
        return 0;
    Application->Initialize();
    Application->SetTitle("Grid edit demo");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Grid edit demo");
    form->SetBounds(40, 40, 1080, 300);
    auto* grid = new TVexColumnGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetColCount(10);
    grid->SetRowCount(21);
    grid->SetColWidths(1, 140);
    grid->SetColWidths(2, 140);
    grid->SetColWidths(3, 140);
    grid->SetOptions(grid->Options() | goEditing | goTabs);
    grid->Columns()->Items(3)->SetReadOnly(true);
    const std::set<std::string> args(argv + 1, argv + argc);
    auto has = [&](const char* option) { return args.count(option) > 0; };
    if (has("--always-edit")) grid->Navigation()->SetAlwaysEdit(true);
    // Two narrow time columns: the spin editor and the time picker.
    grid->SetColWidths(4, 44);
    grid->SetColWidths(5, 44);
    grid->Columns()->Items(4)->SetEditor(edTimeSpinEdit);
    grid->Columns()->Items(5)->SetEditor(edTimeEdit);
    grid->Columns()->Items(6)->SetEditor(edDataCheckBox);
    grid->Columns()->Items(6)->SetCheckTrue("yes");
    grid->Columns()->Items(6)->SetCheckFalse("no");
    grid->Navigation()->SetAllowClipboardShortCuts(true);
    grid->Columns()->Items(7)->SetEditor(edCalculatorDropDown);
    grid->SetColWidths(8, 110);
    grid->SetColWidths(9, 150);
    grid->Columns()->Items(8)->SetEditor(edDateEdit);
    grid->Columns()->Items(9)->SetEditor(edDateTimeEdit);
    const char* headers[] = {"", "Name", "Note", "Index", "Time", "At", "Done", "Sum", "Date", "Date and time"};
    for (int c = 0; c < 10; ++c) grid->Columns()->Items(c)->SetHeader(headers[c]);
    const std::string dateAndTime = GetShortDateFormat() + " " + GetShortTimeFormat();
    for (int r = 1; r < 21; ++r) {
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(1, r, "Object " + std::to_string(r));
        grid->SetCells(2, r, "Note " + std::to_string(r % 7));
        grid->SetCells(3, r, std::to_string(0x2000 + r));
        grid->SetCells(4, r, std::to_string(10 + r % 10) + ":30:15");
        grid->SetCells(5, r, std::to_string(10 + r % 10) + ":45:00");
        grid->SetCells(6, r, r % 2 ? "yes" : "no");
        grid->SetCells(7, r, std::to_string(r * 3));
        const TDateTime day = EncodeDate(2026, 12, 1 + r % 28);
        grid->SetCells(8, r, GridDateText::Format(GetShortDateFormat(), day));
        grid->SetCells(9, r, GridDateText::Format(dateAndTime, day + EncodeTime(8 + r % 10, 30, 0, 0)));
    }
    if (has("--walk-lookup")) {
        grid->Navigation()->SetCursorWalkEditor(true);
        grid->SetLookup(true);
        for (const char* entry : {"K\xC3\xA4" "fer", "K\xC3\xA4" "se", "Kiwi"}) grid->LookupItems()->Add(entry);
        grid->Columns()->Items(2)->SetEditor(edComboEdit);
        for (const char* item : {"Note 1", "Note 2"}) grid->Columns()->Items(2)->ComboItems()->Add(item);
    }
    if (has("--dblclick-edit")) grid->MouseActions()->SetEditOnDblClickOnly(true);
    if (has("--range-edit")) {
        grid->SetOptions(grid->Options() & ~goEditing);
        grid->MouseActions()->SetRangeSelectAndEdit(true);
    }
    if (has("--tab-down")) grid->Navigation()->SetTabAdvanceDirection(adTopBottom);
    if (has("--home-end-rows")) grid->Navigation()->SetHomeEndKey(heFirstLastRow);
    if (has("--footer") || has("--preview-footer")) {
        grid->SetCells(1, grid->RowCount() - 1, "Total");
        if (has("--preview-footer")) {
            grid->FloatingFooter()->SetFooterStyle(fsColumnPreview);
            grid->FloatingFooter()->SetColumn(1);
        }
        grid->FloatingFooter()->SetVisible(true);
    }
    if (has("--move-rows")) grid->Navigation()->SetCursorMoveRows(true);
    if (has("--advance")) grid->Navigation()->SetAdvanceOnEnter(true);
    if (has("--advance-insert")) grid->Navigation()->SetAdvanceInsert(true);
    if (has("--right-column")) {
        grid->Columns()->Items(2)->SetAlignment(taRightJustify);
        grid->Columns()->Items(2)->SetEditor(edMixedCase);
    }
    if (has("--check-box")) grid->Columns()->Items(6)->SetEditor(edCheckBox);
    if (has("--tall-rows")) {
        grid->SetDefaultRowHeight(40);
        grid->SetXYOffset(TPoint(5, 5));
        grid->SetVAlignment(vtaCenter);
        grid->SetWordWrap(false);
        grid->Columns()->Items(2)->SetEditor(edMemoDropDown);
    }
    if (has("--colour")) {
        grid->Columns()->Items(2)->SetEditor(edColorPickerDropDown);
        grid->Columns()->Items(3)->SetReadOnly(false);
        grid->Columns()->Items(3)->SetEditor(edComboList);
        for (const char* access : {"ReadOnly", "ReadWrite", "WriteOnly"})
            grid->Columns()->Items(3)->ComboItems()->Add(access);
        for (int r = 1; r < 21; ++r) grid->SetCells(3, r, r % 2 ? "ReadOnly" : "WriteOnly");
    }
    if (has("--case-numbers")) {
        grid->Columns()->Items(1)->SetEditor(edUpperCase);
        grid->Columns()->Items(2)->SetEditor(edNumericEditBtn);
    }
    int notices = 0;
    grid->OnSelectionChanged = [form, &notices](TObject*, int left, int top, int right, int bottom) {
        form->SetCaption("Grid edit demo - selection " + std::to_string(left) + "," + std::to_string(top) + " to " +
                         std::to_string(right) + "," + std::to_string(bottom) + " (notice " +
                         std::to_string(++notices) + ")");
    };
    Application->Run();
    return 0;
} catch (const ENoDisplay& e) {
    return NoDisplay(e);
}
