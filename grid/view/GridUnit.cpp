#include "grid/view/GridUnit.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

namespace {

// The locale's time format with its separator as it is now.
std::string WithTimeSeparator(const std::string& format)
{
    const std::string sep = Utf8Char(GetTimeSeparator());
    std::string out;
    for (const char c : format) {
        if (c == ':') out += sep;
        else out += c;
    }
    return out;
}

}  // namespace

std::string GetShortTimeFormat() { return WithTimeSeparator(FormatSettings().ShortTimeFormat); }

std::string GetLongTimeFormat() { return WithTimeSeparator(FormatSettings().LongTimeFormat); }

void MakeWindowTransparent(HWND window)
{
    if (TWinControl* control = FindControl(window))
        control->SetWindowExStyle(control->WindowExStyle() | WS_EX_TRANSPARENT);
}

int64_t QueryFileVersion(const std::string& fileName)
{
    // Windows finds a system library by its name in any letter case.
    if (UpperCase(fileName) == "COMCTL32.DLL") return 0x00050052;
    return -1;
}
