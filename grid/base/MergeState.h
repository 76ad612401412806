#pragma once
// What the base grid's files share about a cell's merge fields.
#include "grid/base/CellProperties.h"

// The base cell of a block larger than one cell: the only kind of merge the merge count counts.
inline bool IsRealMergeBase(const TCellProperties* p)
{
    return p && p->IsBaseCell() && (p->CellSpanX() > 0 || p->CellSpanY() > 0);
}
