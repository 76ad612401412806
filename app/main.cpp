// Entry point of the configuration program.
#include "app/Corvane.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <cstdio>

int main()
try {
    IgnoreFileSizeSignal();
    SetLinkAdvice(TLinkAdvice::CopyIntoProjects);  // corvane opens only the projects under PROJECTS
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
