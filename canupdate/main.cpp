// Entry point of the CAN update program.
#include "canupdate/UMain.h"

#include <cstdio>
#include <cstdlib>

#ifdef DRELLUP_TEST_BUILD
namespace {
// Only the test build (drellup_test) has these: the run tests follow the automatic run in a status log,
// against the simulator, which answers at once, may run the protocol's waits faster, and may fix the read-back
// copies' stamp to know their names beforehand. The shipped program reads no such variable.
void ApplyTestKnobs() {
    if (const char* speed = std::getenv("DRELLUP_TEST_CLOCK_SPEED")) SetRealCanClockSpeed(std::atoi(speed));
    if (const char* log = std::getenv("DRELLUP_TEST_LOG")) FMain->Core().SetStatusLog(log);
    if (const char* stamp = std::getenv("DRELLUP_TEST_READBACK_STAMP"))
        FMain->Core().SetReadBackStamp([fixed = std::string(stamp)] { return fixed; });
}
}  // namespace
#endif

int main(int argc, char** argv) try {
    IgnoreFileSizeSignal();
    SetDrellupArguments(std::vector<std::string>(argv + 1, argv + argc));
    Application->Initialize();
    Application->CreateForm(FMain);
#ifdef DRELLUP_TEST_BUILD
    ApplyTestKnobs();
#endif
    Application->Run();
    delete FMain;  // ends the adapter worker before the program's statics go
    FMain = nullptr;
    return 0;
} catch (const ENoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
}
