// Fixed-width text from outside: the first bytes give the start positions, the rest is the file.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    TestHarness::EnsureApplication();
    static const std::string file = Fuzz_Dir() + "/fixed.txt";
    TIntList positions;
    for (int i = 0; i < 3; ++i) positions.Add(static_cast<int8_t>(data[i]));
    Put_File(file, Input_Text(data + 4, size - 4));
    TZozIvorovOdor grid(nullptr);
    try {
        grid.LoadFromFixed(file, &positions, data[3] & 1, (data[3] & 2) ? -1 : data[3] >> 2);
    } catch (const Exception&) {
    }
    return 0;
}
