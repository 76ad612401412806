// Opens the demo form as a program: a real window on a desktop. "--close-after MS" closes it by itself.
#include "DemoForm.h"
#include "tests/DemoProgram.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
try {
    if (AskedForHelp(argc, argv, "[--close-after MILLISECONDS]")) return 0;
    Application->Initialize();
    Application->SetTitle("Window layer demo");
    TDemoForm* form = nullptr;
    Application->CreateForm(form);
    if (argc == 3 && std::strcmp(argv[1], "--close-after") == 0) {
        auto* closer = new TTimer(form);
        closer->SetInterval(static_cast<unsigned>(std::atoi(argv[2])));
        closer->OnTimer = [form](TObject*) { form->Close(); };
    }
    Application->Run();
    return 0;
} catch (const ENoDisplay& e) {
    return NoDisplay(e);
}
