#pragma once
// A drop-down with a selector list whose type-ahead timer the test holds: the search is forgotten when the test
// ticks the timer, never because a busy machine let half a second pass between two keys.
#include "platform/ui/ExtCtrls.h"

template <class TDropDown>
class TTypeAheadProbe : public TDropDown {
public:
    using TDropDown::TDropDown;
    // Stops the timer's own ticks (a day is longer than any test); answers the period the drop-down gave it.
    unsigned HoldTypeAheadTimer()
    {
        TTimer* timer = this->FList.KeyTimer;
        const unsigned period = timer->Interval();
        timer->SetInterval(24u * 60 * 60 * 1000);
        return period;
    }
    // The tick the timer would give now; a stopped timer gives none.
    void TypeAheadTick()
    {
        TTimer* timer = this->FList.KeyTimer;
        if (timer->Enabled() && timer->OnTimer) timer->OnTimer(timer);
    }
};
