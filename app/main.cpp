// Entry point of the configuration program.
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

#include <cstdio>

int main()
try {
    Application->Initialize();
    Application->SetTitle("Corvane");
    // The project model, the compile and the EDS export are in place; the main window is not part of
    // this build yet, so say so in a window instead of starting half a program.
    MessageDlg("Corvane: the main window is not available in this build yet.\n\n"
               "Projects can be compiled with compile-project and EDS files written with write-eds.",
               mtInformation, mbOK);
    return 0;
} catch (const ENoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
}
