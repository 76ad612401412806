// The grid's own text format, as a file and as a stream, read into a small grid.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestHarness::EnsureApplication();
    static const std::string file = Fuzz_Dir() + "/grid.txt";
    const std::string input = Input_Text(data, size);
    Put_File(file, input);
    {
        TZozIvorovOdor grid(nullptr);
        try {
            grid.LoadFromFile(file);
        } catch (const Exception&) {
        }
    }
    TZozIvorovOdor grid(nullptr);
    grid.SetSaveFixedCells(false);
    TMemoryStream s(input);
    try {
        grid.LoadFromStream(s);
    } catch (const Exception&) {
    }
    return 0;
}
