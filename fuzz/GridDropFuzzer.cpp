// A drop from another program onto a grid: the blocks of its data object, each as a format byte, a 16-bit length
// (little-endian) and the bytes, dragged over a cell and dropped there.
#include "fuzz/FuzzSupport.h"
#include "grid/data/GridDropTarget.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestDataObject.h"
#include "platform/ui/TestHarness.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

using TBlocks = TestHarness::TDataBlocks;


TBlocks Blocks(const uint8_t* data, size_t size)
{
    const uint16_t formats[] = {
        static_cast<uint16_t>(CF_TEXT),
        static_cast<uint16_t>(CF_UNICODETEXT),
        static_cast<uint16_t>(CF_HDROP),
        static_cast<uint16_t>(RegisterClipboardFormat("Rich Text Format")),
        static_cast<uint16_t>(RegisterClipboardFormat("UniformResourceLocator")),
        static_cast<uint16_t>(RegisterClipboardFormat("TZozIvorovOdor Cells")),
        static_cast<uint16_t>(RegisterClipboardFormat("Grid Column")),
    };
    TBlocks blocks;
    size_t at = 0;
    while (at + 3 <= size) {
        const uint16_t format = formats[data[at] % std::size(formats)];
        size_t length = data[at + 1] | (size_t{data[at + 2]} << 8);
        at += 3;
        length = std::min(length, size - at);
        blocks.emplace_back(format, std::string(reinterpret_cast<const char*>(data + at), length));
        at += length;
    }
    return blocks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestHarness::EnsureApplication();
    // Errors a drop raises are reported to the user; here they only must not crash.
    Application->OnException = [](TObject*, const std::exception&) {};
    EnableRTFDragDrop(size > 0 && (data[0] & 0x80));
    TZozIvorovOdor grid(nullptr);
    grid.SetBounds(0, 0, 400, 200);
    grid.SetColCount(6);
    grid.SetRowCount(6);
    grid.DragDropSettings()->SetOleInsertRows(size > 0 && (data[0] & 0x40));
    // Dropped files are named by the input: none is opened.
    grid.OnOleDropFile = [](TObject*, int, int, const std::string&, bool& Allow) { Allow = false; };

    auto target = std::make_shared<TGridDropTarget>(&grid);
    auto object = std::make_shared<TestHarness::TFixedDataObject>(Blocks(data, size), TestHarness::TFixedDataObject::TOptions{true, false});
    const TRect cell = grid.CellRect(2, 2);
    const TPoint at = grid.ClientToScreen(TPoint(cell.Left + 3, cell.Top + 3));
    uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(object, MK_LBUTTON, at, effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_LBUTTON, at, effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(object, 0, at, effect);
    return 0;
}
