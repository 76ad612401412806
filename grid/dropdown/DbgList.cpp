/*
 * Bounds-checked storage of object pointers: Add appends and answers the new index, Delete and the
 * indexed accessors reject indices outside 0..Count-1, and AssignList copies the other list's
 * pointers.
 */
#include "grid/dropdown/DbgList.h"

#include <string>

int TDbgList::Add(TObject* item)
{
    FItems.push_back(item);
    return Count() - 1;
}

void TDbgList::Delete(int index)
{
    CheckLowerBound(index);
    if (index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    FItems.erase(FItems.begin() + index);
}

void TDbgList::AssignList(const TDbgList& listA)
{
    if (&listA == this)
        return;
    FItems = listA.FItems;
}

// A negative index is the list's own error, as for any list.
void TDbgList::CheckLowerBound(int index) const
{
    if (index < 0)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TObject* TDbgList::GetItemsEx(int index) const
{
    // The upper bound is tested first, so an index at or past Count raises the plain Exception
    // while a negative one raises EListError.
    if (index >= Count())
        throw Exception("Index out of bounds in list read access");
    CheckLowerBound(index);
    return FItems[index];
}

void TDbgList::SetItemsEx(int index, TObject* value)
{
    if (index >= Count())
        throw Exception("Index out of bounds in list write access");
    CheckLowerBound(index);
    FItems[index] = value;
}
