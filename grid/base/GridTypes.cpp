/*
 * Finds a name's position in a name list by case-insensitive linear search; the first match wins.
 */
#include "grid/base/GridTypes.h"

#include "platform/rtl/SysUtils.h"

bool EnumOrdinalFromName(const char* const* names, size_t count, const std::string& name, int& ordinal)
{
    for (size_t i = 0; i < count; ++i) {
        if (SameText(names[i], name)) {
            ordinal = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
