// Entry point of the CAN update program.
#include "canupdate/UMain.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) try {
    SetDrellupArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const char* speed = std::getenv("DRELLUP_TEST_CLOCK_SPEED")) SetRealCanClockSpeed(std::atoi(speed));
    Application->Initialize();
    Application->CreateForm(FMain);
    Application->Run();
    delete FMain;  // ends the adapter worker before the program's statics go
    FMain = nullptr;
    return 0;
} catch (const ENoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
}
