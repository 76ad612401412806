// Rich text from the clipboard: taken as a cell's text, its plain text read, and written back as 8-bit RTF.
#include "fuzz/FuzzSupport.h"
#include "grid/data/ClipboardText.h"
#include "grid/data/RtfText.h"
#include "platform/rtl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string cell = RtfFromClipboard(Input_Text(data, size));
    for (const char c : cell)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') __builtin_trap();  // 7-bit, no zero byte
    const std::string plain = RtfPlainText(cell);
    if (!IsValidUtf8(plain)) __builtin_trap();
    RtfPlainText(Input_Text(data, size));
    const std::string back = RtfToClipboard(plain);
    for (const char c : back)
        if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    return 0;
}
