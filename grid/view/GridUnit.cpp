#include "grid/view/GridUnit.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

std::string GetShortTimeFormat() { return "HH" + Utf8Char(GetTimeSeparator()) + "mm"; }

std::string GetLongTimeFormat()
{
    const std::string sep = Utf8Char(GetTimeSeparator());
    return "HH" + sep + "mm" + sep + "ss";
}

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
