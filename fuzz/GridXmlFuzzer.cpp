// Any XML document walked into a grid; the first byte picks the walk's settings.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    TestHarness::EnsureApplication();
    static const std::string file = Fuzz_Dir() + "/grid.xml";
    Put_File(file, Input_Text(data + 1, size - 1));
    TZozIvorovOdor grid(nullptr);
    grid.SetSaveFixedCells(data[0] & 4);
    try {
        grid.LoadFromXML(file, data[0] & 1, data[0] & 2);
    } catch (const Exception&) {
    }
    return 0;
}
