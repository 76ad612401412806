/*
 * Converts between real and display indexes, using either a sorted list of hidden rows or a
 * visibility flag per column. It also moves single rows and the hidden-row list when display rows
 * are inserted or removed. Row lookups binary-search the list, and column lookups walk the flags.
 */
#include "grid/data/HiddenIndexes.h"

namespace {

int HiddenBelow(int realRow, const std::vector<int>& hiddenRows)
{
    // Counts the hidden indexes below realRow. That count is also the slot where realRow sits in
    // the list, or would go.
    return HiddenRowsBelow(realRow, static_cast<int>(hiddenRows.size()), [&](int i) { return hiddenRows[i]; });
}

}  // namespace

int RealRowOf(int displRow, const std::vector<int>& hiddenRows)
{
    if (hiddenRows.empty()) return displRow;
    if (displRow < 0) return -1;
    // Example: hidden {2, 4} and display row 3. idx - i gives 2 and 3, both at most 3, so the
    // result is 3 + 2 = real row 5.
    return displRow +
           HiddenRowsBeforeDisplay(displRow, static_cast<int>(hiddenRows.size()), [&](int i) { return hiddenRows[i]; });
}

int DisplRowOf(int realRow, const std::vector<int>& hiddenRows)
{
    return realRow - HiddenBelow(realRow, hiddenRows);
}

bool IsHiddenRowOf(int realRow, const std::vector<int>& hiddenRows)
{
    return std::binary_search(hiddenRows.begin(), hiddenRows.end(), realRow);
}

int ShiftedRealRow(int realRow, const std::vector<int>& hiddenRows, TRowShift shift)
{
    if (shift.Count == 0) return realRow;
    const int rank = HiddenBelow(realRow, hiddenRows);
    // The rank doubles as the list position, so a single comparison tells whether realRow itself
    // is hidden.
    const bool hidden = rank < static_cast<int>(hiddenRows.size()) && hiddenRows[rank] == realRow;
    const int visibleBefore = realRow - rank;
    if (shift.Count > 0) {
        // A visible row at the insertion point moves down; a hidden row just above it stays.
        const bool behind = hidden ? visibleBefore > shift.At : visibleBefore >= shift.At;
        return behind ? realRow + shift.Count : realRow;
    }
    const int removed = -shift.Count;
    // Example: At 1, Count -2, no hidden rows. Row 2 has 2 visible rows before it, which lies
    // inside [1, 3), so it gives -1. Row 4 moves up by clamp(3, 0, 2) = 2, to row 2.
    if (!hidden && visibleBefore >= shift.At && visibleBefore < shift.At + removed) return -1;
    return realRow - std::clamp(visibleBefore - shift.At, 0, removed);
}

void ShiftHiddenRows(std::vector<int>& hiddenRows, TRowShift shift)
{
    if (shift.Count == 0) return;
    // Each hidden row moves by the rows inserted or removed among the visible rows before it, which is its real
    // index minus its rank; computed on the old list, then written.
    for (size_t i = 0; i < hiddenRows.size(); ++i) {
        const int rank = static_cast<int>(i);
        const int visibleBefore = hiddenRows[i] - rank;
        if (shift.Count > 0) {
            // Strictly greater keeps a hidden row in place when its visible-before count equals
            // At. This is the same rule ShiftedRealRow applies to hidden rows.
            if (visibleBefore > shift.At) hiddenRows[i] += shift.Count;
        } else {
            hiddenRows[i] -= std::clamp(visibleBefore - shift.At, 0, -shift.Count);
        }
    }
}

int RealColOf(int displCol, const TVisibleColumns& visible, int numHidden)
{
    if (numHidden == 0) return displCol;
    if (displCol < 0) return 0;
    int seen = 0;
    for (int j = 0; j < MaxHideableColumns; ++j) {
        if (!visible[j]) continue;
        if (seen == displCol) return j;
        ++seen;
    }
    // Example: with two of columns 0..511 hidden, seen ends at 510, so display column 511 maps to
    // 512 + 1 = 513.
    return MaxHideableColumns + (displCol - seen);
}

int DisplColOf(int realCol, const TVisibleColumns& visible, int numHidden)
{
    if (numHidden == 0 || realCol <= 0) return realCol;
    // Columns from 512 on are never hidden, so the count stops there.
    const int upto = std::min(realCol, MaxHideableColumns);
    int hidden = 0;
    for (int j = 0; j < upto; ++j)
        if (!visible[j]) ++hidden;
    return realCol - hidden;
}

bool IsPermutation(const std::vector<int>& order)
{
    std::vector<bool> seen(order.size(), false);
    for (const int v : order) {
        if (v < 0 || v >= static_cast<int>(order.size()) || seen[v]) return false;
        seen[v] = true;
    }
    return true;
}
