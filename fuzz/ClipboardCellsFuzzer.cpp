// What a paste takes from the clipboard: the first byte picks the block of cells (the grid's own format) or the
// text; the rest is the block, pasted into a small grid that may grow, then copied again.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/TestHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    TestHarness::EnsureApplication();
    TZozIvorovOdor grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation()->SetAllowFmtClipboard(true);
    grid.Navigation()->SetAllowSmartClipboard((data[0] & 2) != 0);
    if (data[0] & 4) grid.Navigation()->SetClipboardPasteAction(paInsert);
    const std::string block = Input_Text(data + 1, size - 1);
    if (data[0] & 1) Clipboard()->SetData(RegisterClipboardFormat("TZozIvorovOdor Cells"), block);
    else Clipboard()->SetAsText(block);
    grid.SetSelection(TGridRect{1, 1, 2, 3});
    try {
        grid.PasteSelectionFromClipboard();
    } catch (const Exception&) {
        // A refused block keeps what was pasted before the fault.
    }
    grid.SetSelection(TGridRect{0, 0, grid.ColCount() - 1, grid.RowCount() - 1});
    grid.CopySelectionToClipboard();
    return 0;
}
