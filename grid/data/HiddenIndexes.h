#pragma once
// Real and display indexes of a grid that hides rows and columns, and the one rule that moves row indexes when
// rows are inserted or removed. Written as functions of the hidden sets so that they are tested without a grid;
// the grid applies their results to its hidden-row items, flag lists and placed controls.
#include <algorithm>
#include <array>
#include <vector>

// ---- Rows
// Hidden rows are given by their real indexes, ascending, without repeats: as a vector, or as a count and a
// function answering the i-th index, for a store that keeps them inside its own items.

// The number of hidden rows below real row `realRow`.
template <class IdxAt>
int HiddenRowsBelow(int realRow, int count, IdxAt idxAt)
{
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (idxAt(mid) < realRow)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The hidden rows that come before display row `displRow`: idxAt(i) - i, the visible rows before the i-th hidden
// row, never falls, so they are those with at most displRow visible rows before them.
template <class IdxAt>
int HiddenRowsBeforeDisplay(int displRow, int count, IdxAt idxAt)
{
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (idxAt(mid) - mid <= displRow)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The real index of display row `displRow`, i.e. of the (displRow + 1)-th row that is not hidden. With hidden
// rows a negative index gives -1; past the last row the count simply goes on.
int RealRowOf(int displRow, const std::vector<int>& hiddenRows);
// The display index of real row `realRow`; for a hidden row, that of the next visible row.
int DisplRowOf(int realRow, const std::vector<int>& hiddenRows);
// Whether `realRow` is one of the hidden rows.
bool IsHiddenRowOf(int realRow, const std::vector<int>& hiddenRows);

// Rows inserted (Count > 0) or removed (Count < 0) at display row At.
struct TRowShift {
    int At = 0;
    int Count = 0;
};

// Where real row `realRow` is after the shift, or -1 when it was one of the removed rows. A hidden row keeps its
// place among the visible rows: rows inserted at the display row right after it go behind it.
int ShiftedRealRow(int realRow, const std::vector<int>& hiddenRows, TRowShift shift);
// Applies ShiftedRealRow to every hidden row; hidden rows are never removed by a shift, so the list keeps its
// size and its order.
void ShiftHiddenRows(std::vector<int>& hiddenRows, TRowShift shift);

// A list kept per display row (selection, modified and disabled flags): inserted rows get `fill`, removed rows
// lose their entries. A list that does not reach At is left alone; a removal is cut to the list's end.
template <class T>
void ShiftRowList(std::vector<T>& list, TRowShift shift, const T& fill)
{
    const auto size = static_cast<int>(list.size());
    if (shift.At < 0 || shift.Count == 0) return;
    if (shift.Count > 0) {
        if (shift.At <= size) list.insert(list.begin() + shift.At, static_cast<size_t>(shift.Count), fill);
        return;
    }
    if (shift.At >= size) return;
    const int end = std::min(size, shift.At - shift.Count);
    list.erase(list.begin() + shift.At, list.begin() + end);
}

// ---- Columns
// Columns 0 to 511 can be hidden; a column from 512 on is always visible.
constexpr int MaxHideableColumns = 512;
// One flag per hideable column, and one more that is always true.
using TVisibleColumns = std::array<bool, MaxHideableColumns + 1>;

// The real index of display column `displCol`; 0 for a negative index. Past the hideable columns the visible
// count goes on, so every display column reaches its own real column.
int RealColOf(int displCol, const TVisibleColumns& visible, int numHidden);
// The display index of real column `realCol`; for a hidden column, that of the next visible column.
int DisplColOf(int realCol, const TVisibleColumns& visible, int numHidden);

// ---- Column order
// Whether `order` holds each of 0 .. size - 1 exactly once: a saved column order is used only then.
bool IsPermutation(const std::vector<int>& order);
