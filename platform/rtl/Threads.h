#pragma once
// Threads and synchronisation objects: TThread with Synchronize/Queue onto the window thread,
// TEvent, TSimpleEvent and TCriticalSection.
#include "platform/rtl/System.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

constexpr uint32_t INFINITE = 0xFFFFFFFFu;

// ---- Window (main) thread and the calls handed to it

// The thread that runs static initialisation, i.e. main(); the window thread of every program.
std::thread::id MainThreadID();
bool IsMainThread();

// Runs the calls that other threads handed to the window thread. With timeoutMs > 0 and nothing
// pending, waits up to that long for a call to arrive. True when at least one call ran.
bool CheckSynchronize(int timeoutMs = 0);

// The ui layer installs a hook that wakes its event loop when a call is handed over, so that
// the loop runs CheckSynchronize. Programs without a window call CheckSynchronize themselves.
void SetMainThreadWakeup(std::function<void()> wakeup);

// ---- TThread

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A thread object: Execute runs on its own thread once Start (or Resume) is called.
// The thread never runs before Start, so a derived class's constructor is complete when Execute
// begins; a class built "not suspended" calls Start at the end of its constructor.
// Destruction terminates the thread and waits for it; a derived class whose Execute uses its own
// members calls TerminateAndWait first thing in its destructor.
class TThread : public TObject {
public:
    explicit TThread(bool CreateSuspended = true);
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    void Resume() { Start(); }
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    // Waits until Execute has returned; returns ReturnValue. Must not be called from the thread itself.
    int WaitFor();
    bool Finished() const { return FFinished; }
    bool Started() const { return FStarted; }

    // The object deletes itself when Execute returns; it must then be created with new and
    // never deleted by anyone else once started.
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }
    TThreadPriority Priority() const { return FPriority; }
    void SetPriority(TThreadPriority value);
    int ReturnValue() const { return FReturnValue; }
    void SetReturnValue(int value) { FReturnValue = value; }

    std::thread::id ThreadID() const { return FThreadID; }

    // Runs method on the window thread and waits until it has run (at once when called there).
    // An exception raised by method is raised again in the caller.
    static void Synchronize(const std::function<void()>& method);
    // Hands method to the window thread to run later; returns at once.
    static void Queue(std::function<void()> method);

    TNotifyEvent OnTerminate;

protected:
    virtual void Execute() = 0;
    void TerminateAndWait();

private:
    void Run();
    std::thread FThread;
    std::thread::id FThreadID;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FStarted{false};
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FFreeOnTerminate{false};
    TThreadPriority FPriority = TThreadPriority::tpNormal;
    int FReturnValue = 0;
    std::mutex FDoneMutex;
    std::condition_variable FDoneCond;
};

// ---- Events and critical sections

enum class TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// A manual- or auto-reset event. WaitFor(INFINITE) waits without limit.
class TEvent : public TObject {
public:
    explicit TEvent(bool ManualReset = true, bool InitialState = false);
    void SetEvent();
    void ResetEvent();
    TWaitResult WaitFor(uint32_t Timeout);
    bool Signaled() const;
    int Error() const { return 0; }

private:
    mutable std::mutex FMutex;
    std::condition_variable FCond;
    bool FManualReset;
    bool FState;
};

// Unnamed, manual reset, not signalled.
class TSimpleEvent : public TEvent {
public:
    TSimpleEvent() : TEvent(true, false) {}
};

class TCriticalSection : public TObject {
public:
    void Acquire() { FMutex.lock(); }
    void Release() { FMutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};
