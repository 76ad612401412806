/*
 * Records row deletions and insertions against a table of fixed capacity and replays them, so
 * New_Position can map a row's old position to its new one; a position outside 0..capacity-1 is
 * not recorded.
 */
#include "app/data/RowMoves.h"

void TRowMoves::Delete(int pos)
{
    if (pos >= 0 && pos < FCapacity) FMoves.push_back({false, pos});
}

void TRowMoves::Insert(int pos)
{
    if (pos >= 0 && pos < FCapacity) FMoves.push_back({true, pos});
}

void TRowMoves::Keep(int count) { FKept = count < 0 ? 0 : count; }

// Replays the moves in order: with capacity 16, Insert 2 and then Delete 0, old row 5 goes to 6
// and then back to 5. A row at or past the Keep count gives -1.
int TRowMoves::New_Position(int oldPos) const
{
    if (oldPos < 0 || oldPos >= FCapacity) return -1;
    int q = oldPos;
    for (const TMove& m : FMoves) {
        if (m.Insert) {
            if (q >= m.Pos && ++q >= FCapacity) return -1;
        } else if (q == m.Pos) {
            return -1;
        } else if (q > m.Pos) {
            --q;
        }
    }
    return FKept >= 0 && q >= FKept ? -1 : q;
}
