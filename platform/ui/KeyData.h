#pragma once
// What the key data of a key or character message tells beyond the shift state (KeyDataToShiftState).
#include "platform/ui/Messages.h"

#include <cstdint>

// A "." or "," typed with the numeric keypad's decimal key (scan code 0x53, not the extended Delete that shares it),
// whichever of the two the keyboard layout gives the key.
inline bool IsKeypadDecimalChar(char32_t c, int32_t keyData)
{
    return (c == U'.' || c == U',') && (keyData & (ScanCodeMask | ExtendedKeyMask)) == (0x53 << 16);
}
