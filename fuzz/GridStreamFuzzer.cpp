// The grid stream as a drop or a paste of cells delivers it: read into a small grid, then written again.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestHarness::EnsureApplication();
    TZozIvorovOdor grid(nullptr);
    grid.SetColCount(6);
    grid.SetRowCount(6);
    TMemoryStream in(Input_Text(data, size));
    try {
        grid.LoadAtPointFromBinStream(TPoint{1, 1}, in);
    } catch (const Exception&) {
        // A refused stream keeps what was read before the fault.
    }
    TMemoryStream out;
    grid.SaveToBinStream(out);
    return 0;
}
