// CSV as a file from outside: the first byte picks the reader's settings, the rest is the file.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    TestHarness::EnsureApplication();
    const uint8_t flags = data[0];
    TZozIvorovOdor grid(nullptr);
    grid.SetJavaCSV(flags & 1);
    grid.SetLoadFirstRow(!(flags & 2));
    grid.SetSaveFixedCells(!(flags & 4));
    if (flags & 8) grid.SetDelimiter(';');
    TMemoryStream s(Input_Text(data + 1, size - 1));
    try {
        grid.LoadFromCSVStream(s, (flags >> 5) & 3);
    } catch (const Exception&) {
    }
    return 0;
}
