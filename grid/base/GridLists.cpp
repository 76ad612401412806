/*
 * Keeps integer lists that report changes through OnChange with their cell, sort entries packing a
 * column and direction into one integer, and a list of owned cell-control records. TSortIndexList
 * works only through TIntList's checked getters and setters, so every change it makes to an entry
 * is reported. A bad index raises EListError from each checked access.
 */
#include "grid/base/GridLists.h"

#include "platform/rtl/SysUtils.h"

namespace {
// An entry such as AddIndex(5, false) is 0x80000005, stored as a negative int; masking with the
// column bits gives 5.
constexpr uint32_t kDescendingBit = 0x80000000u;
constexpr uint32_t kColumnBits = 0x7FFFFFFFu;

// Never returns, so callers use the index unchecked after it.
[[noreturn]] void ListIndexError(int index) { throw EListError(Format("List index out of bounds (%d)", index)); }
}  // namespace

// ---- TIntList

void TIntList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) ListIndexError(Index);
}

void TIntList::Changed()
{
    if (OnChange) OnChange(this, FCol, FRow);
}

void TIntList::Add(int Value)
{
    FItems.push_back(Value);
    Changed();
}

void TIntList::Insert(int Index, int Value)
{
    if (Index < 0 || Index > Count()) ListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Value);
}

void TIntList::Delete(int Index)
{
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

// Goes through Delete, so the removal is reported.
void TIntList::DeleteValue(int Value)
{
    for (int i = 0; i < Count(); ++i) {
        if (FItems[static_cast<size_t>(i)] == Value) {
            Delete(i);
            return;
        }
    }
}

bool TIntList::HasValue(int Value) const
{
    for (const int32_t v : FItems)
        if (v == Value) return true;
    return false;
}

int TIntList::GetInteger(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TIntList::SetInteger(int Index, int Value)
{
    CheckIndex(Index);
    FItems[static_cast<size_t>(Index)] = Value;
    Changed();
}

std::string TIntList::StrValue() const
{
    std::string s;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i > 0) s += ',';
        s += IntToStr(FItems[i]);
    }
    return s;
}

void TIntList::SetStrValue(const std::string& value)
{
    FItems.clear();
    TStringList items;
    items.SetCommaText(value);
    // Clear reports nothing, but each Add does: three items fire OnChange three times.
    for (const std::string& item : items) Add(StrToInt(item));
}

// ---- TSortIndexList

void TSortIndexList::AddIndex(int ColumnIndex, bool Ascending)
{
    // Column bits keep only 31 bits, so a negative column cannot set the descending bit by itself.
    uint32_t entry = static_cast<uint32_t>(ColumnIndex) & kColumnBits;
    if (!Ascending) entry |= kDescendingBit;
    Add(static_cast<int>(entry));
}

int TSortIndexList::FindIndex(int ColumnIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetSortColumns(i) == ColumnIndex) return i;
    return -1;
}

void TSortIndexList::ToggleIndex(int ColumnIndex)
{
    const int i = FindIndex(ColumnIndex);
    // Flips bit 31 in place: 0x80000005 becomes 5, descending turns ascending, and the change is
    // reported.
    if (i >= 0) SetInteger(i, static_cast<int>(static_cast<uint32_t>(GetInteger(i)) ^ kDescendingBit));
}

int TSortIndexList::GetSortColumns(int i) const
{
    return static_cast<int>(static_cast<uint32_t>(GetInteger(i)) & kColumnBits);
}

void TSortIndexList::SetSortColumns(int i, int Value)
{
    const uint32_t entry = static_cast<uint32_t>(GetInteger(i));
    // Example: entry 0x80000005 set to column 9 becomes 0x80000009, still descending.
    SetInteger(i, static_cast<int>((entry & kDescendingBit) | (static_cast<uint32_t>(Value) & kColumnBits)));
}

bool TSortIndexList::GetSortDirections(int i) const
{
    return (static_cast<uint32_t>(GetInteger(i)) & kDescendingBit) == 0;
}

void TSortIndexList::SetSortDirections(int i, bool Ascending)
{
    const uint32_t entry = static_cast<uint32_t>(GetInteger(i));
    SetInteger(i, static_cast<int>(Ascending ? entry & kColumnBits : entry | kDescendingBit));
}

std::string TSortIndexList::SaveToString() const
{
    std::string s;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) s += ';';
        // Two entries, column 2 ascending and 5 descending, save as "u2;d5".
        s += GetSortDirections(i) ? 'u' : 'd';
        // The whole column: a text of the low 16 bits would restore column 70000 as 4464.
        s += IntToStr(GetSortColumns(i));
    }
    return s;
}

void TSortIndexList::LoadFromString(const std::string& s)
{
    Clear();
    std::string rest = s;
    while (!rest.empty()) {
        std::string part;
        const size_t semicolon = rest.find(';');
        if (semicolon == std::string::npos) {
            part = rest;
            rest.clear();
        } else {
            part = rest.substr(0, semicolon);
            rest.erase(0, semicolon + 1);
        }
        // Skips empty parts from ";;" or a trailing ";" and a lone letter.
        if (part.size() < 2) continue;
        int column = 0;
        // Settings files are outside data: a column that does not read, or reads negative, is column 0.
        if (!TryStrToInt(part.substr(1), column) || column < 0) column = 0;
        // Any first letter other than 'u' means descending: "x3" loads as column 3 descending.
        AddIndex(column, part[0] == 'u');
    }
}

// ---- TControlList

void TControlList::CheckIndex(int i) const
{
    if (i < 0 || i >= Count()) ListIndexError(i);
}

void TControlList::AddControl(int X, int Y, TControl* AObject)
{
    FItems.push_back(std::make_unique<TControlItem>(X, Y, AObject));
}

void TControlList::RemoveControl(int i)
{
    CheckIndex(i);
    FItems.erase(FItems.begin() + i);
}

int TControlList::ControlIndex(int X, int Y) const
{
    for (int i = 0; i < Count(); ++i) {
        const TControlItem& item = *FItems[static_cast<size_t>(i)];
        // Returns the first match, so a second control in the same cell is found only by index.
        if (item.X() == X && item.Y() == Y) return i;
    }
    return -1;
}

TControlItem* TControlList::GetControl(int i) const
{
    CheckIndex(i);
    return FItems[static_cast<size_t>(i)].get();
}

bool TControlList::HasHandle(HWND Handle) const
{
    for (const auto& item : FItems) {
        // Controls that are not windowed are skipped.
        auto* window = dynamic_cast<TWinControl*>(item->Control());
        if (window && window->Handle() == Handle) return true;
    }
    return false;
}
