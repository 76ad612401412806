#pragma once
// Helpers the grid's exchange files share (grid/data/ZozIvorovOdor_Exchange*.cpp); not part of the grid's interface.
#include "grid/data/GridEvents.h"
#include "platform/ui/Messages.h"

#include <cstdint>

// OnFileProgress, fired only when the percentage differs from the last one.
class TProgressReporter {
public:
    TProgressReporter(TObject* Sender, const TGridProgressEvent& Event) : FSender(Sender), FEvent(Event) {}
    bool Active() const { return static_cast<bool>(FEvent); }
    void Report(double percent)
    {
        if (!FEvent) return;
        const auto p = static_cast<int16_t>(static_cast<int>(percent));
        if (p == FLast) return;
        FLast = p;
        FEvent(FSender, p);
    }

private:
    TObject* FSender;
    const TGridProgressEvent& FEvent;
    int FLast = INT32_MIN;
};

// The stream's writer ID: the window folded into 32 bits, compared only with the reader's own.
inline int32_t GridStreamID(HWND window)
{
    const auto v = reinterpret_cast<uintptr_t>(window);
    return static_cast<int32_t>(static_cast<uint32_t>(v) ^ static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}
