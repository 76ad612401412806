#pragma once
// The windows the office-theme watch thread tells of a change, in the order they registered.
#include "platform/ui/Messages.h"

#include <vector>

class THandleList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Add(HWND Value) { FItems.push_back(Value); }
    void Insert(int Index, HWND Value);  // raises EListError outside 0 .. Count
    void Delete(int Index);              // raises EListError outside the list
    void DeleteValue(HWND Value);        // the first entry equal to Value; nothing when absent
    bool HasValue(HWND Value) const;
    HWND GetInteger(int Index) const;        // raises EListError outside the list
    void SetInteger(int Index, HWND Value);  // likewise

private:
    void Check(int Index, int Limit) const;
    std::vector<HWND> FItems;
};
