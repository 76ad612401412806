// An "HTML Format" block from the clipboard: the offsets of its header are outside data.
#include "fuzz/FuzzSupport.h"
#include "grid/base/TextConversions.h"
#include "platform/ui/Clipbrd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string block = Input_Text(data, size);
    const std::string html = HtmlFromClipboardBlock(block);
    if (html.size() > block.size()) __builtin_trap();
    const std::string page = HTMLClipboardPage(block);
    if (page.size() > block.size()) __builtin_trap();
    return 0;
}
