#pragma once
// Two ways to put the adapter model behind the program: a fake link in virtual time (unit tests),
// and a pseudo-terminal served by a thread in real time (the drellup binary, the benchmark).
#include "canupdate/CanClock.h"
#include "canupdate/CommInt.h"
#include "canupdate/sim/AdapterSim.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Virtual time: Sleep advances the clock at once.
class TFakeClock : public TCanClock {
public:
    void Sleep(unsigned ms) override;
    uint64_t Milliseconds() override { return FNow.load(); }
    std::atomic<uint64_t> FNow{1000000};
};

// A link whose other end is the model; answers arrive `AnswerDelayMs` of virtual time after the
// command that caused them.
class TFakeLink : public ICommPort {
public:
    TFakeLink(TAdapterSim& sim, TFakeClock& clock, std::mutex& simMutex) : FSim(sim), FClock(clock), FSimMutex(simMutex) {}
    int Write(const void* Buf, int Count) override;
    int Read(void* Buf, int Count) override;
    int InQueCount() override;
    void PurgeIn() override;
    void PurgeOut() override {}
    bool LinkLost() override;

    unsigned AnswerDelayMs = 2;

private:
    struct TChunk {
        uint64_t At;
        std::string Bytes;
    };
    TAdapterSim& FSim;
    TFakeClock& FClock;
    std::mutex& FSimMutex;
    std::deque<TChunk> FIn;
};

// The model behind a pseudo-terminal. Path() is the device the program opens.
class TPtySim {
public:
    TPtySim();
    ~TPtySim();
    const std::string& Path() const { return FPath; }
    // Read or change the model while the link runs.
    template <typename F>
    auto With(F f) {
        std::lock_guard lock(FMutex);
        return f(FSim);
    }

private:
    void Run();
    std::mutex FMutex;
    TAdapterSim FSim;
    int FMaster = -1;
    int FSlaveKeep = -1;  // keeps the line up while the program has not opened it yet
    std::string FPath;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};
