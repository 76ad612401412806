// Entry point of the CAN update program.
#include "canupdate/UMain.h"

int main(int argc, char** argv) {
    SetDrellupArguments(std::vector<std::string>(argv + 1, argv + argc));
    Application->Initialize();
    Application->CreateForm(FMain);
    Application->Run();
    delete FMain;  // ends the adapter worker before the program's statics go
    FMain = nullptr;
    return 0;
}
