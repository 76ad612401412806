// Entry point of the configuration program.
#include "app/Corvane.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <cstdio>

int main()
try {
    IgnoreFileSizeSignal();
    // The files corvane reads and writes are those of a project under PROJECTS; the places naming PROJECTS, a project
    // folder or a target chosen in a save dialog give their own advice (TLinkAdviceScope).
    SetLinkAdvice(TLinkAdvice::ReplaceWithWhatItNames);
    Application->Initialize();
    Application->SetTitle("Corvane");
    Create_Corvane_Forms();
    Application->Run();
    Free_Corvane_Forms();
    return 0;
} catch (const ENoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
}
