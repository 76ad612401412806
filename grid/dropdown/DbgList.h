#pragma once
// A list of object references (not owned) whose indexed access checks the upper bound with its own message;
// the popup panels keep their buttons in it.
#include "platform/rtl/System.h"

#include <vector>

class TDbgList : public TObject {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    int Add(TObject* item);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    // Clears the list and adds the items of `listA` in order.
    void AssignList(const TDbgList& listA);
    TObject* GetItemsEx(int index) const;  // "Index out of bounds in list read access" from Count on
    void SetItemsEx(int index, TObject* value);  // "Index out of bounds in list write access" from Count on

private:
    void CheckLowerBound(int index) const;
    std::vector<TObject*> FItems;
};
