/*
 * Keeps window handles in a vector in the order they were added or inserted. Every indexed access
 * goes through Check, which raises EListError with the bad index in its message.
 */
#include "grid/base/HandleList.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

void THandleList::Check(int Index, int Limit) const
{
    if (Index < 0 || Index >= Limit) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void THandleList::Insert(int Index, HWND Value)
{
    // The limit is Count() + 1, so Index may equal Count and the value is appended at the end.
    Check(Index, Count() + 1);
    FItems.insert(FItems.begin() + Index, Value);
}

void THandleList::Delete(int Index)
{
    Check(Index, Count());
    FItems.erase(FItems.begin() + Index);
}

void THandleList::DeleteValue(HWND Value)
{
    // Only the first equal handle is removed; any later duplicates stay in the list.
    const auto it = std::find(FItems.begin(), FItems.end(), Value);
    if (it != FItems.end()) FItems.erase(it);
}

bool THandleList::HasValue(HWND Value) const { return std::find(FItems.begin(), FItems.end(), Value) != FItems.end(); }

HWND THandleList::GetInteger(int Index) const
{
    Check(Index, Count());
    return FItems[static_cast<size_t>(Index)];
}

void THandleList::SetInteger(int Index, HWND Value)
{
    Check(Index, Count());
    FItems[static_cast<size_t>(Index)] = Value;
}
