#pragma once
// TGridUpdateLock: the grid's BeginUpdate/EndUpdate pair as a scope. Code between the two fires events, and an event
// handler that throws would otherwise leave the count up and stop the grid's painting for good.
#include "grid/data/ZozIvorovOdor.h"

class TGridUpdateLock {
public:
    // Takes a level when `take` is set; BeginUpdate takes none for a grid that is not shown, and then none is
    // ended either.
    explicit TGridUpdateLock(TZozIvorovOdor& grid, bool take = true) : FGrid(grid)
    {
        if (!take) return;
        const int before = grid.UpdateCount();
        grid.BeginUpdate();
        FHeld = grid.UpdateCount() > before;
    }
    ~TGridUpdateLock() { Release(); }
    TGridUpdateLock(const TGridUpdateLock&) = delete;
    TGridUpdateLock& operator=(const TGridUpdateLock&) = delete;

    // Ends the level before the scope does: what follows runs with painting on.
    void Release()
    {
        if (!FHeld) return;
        FHeld = false;
        FGrid.EndUpdate();
    }

private:
    TZozIvorovOdor& FGrid;
    bool FHeld = false;
};
