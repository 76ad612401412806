/*
 * Runs worker threads and hands calls to the main thread through one process-wide queue guarded by
 * its mutex. Post appends a call and runs the wakeup set by SetMainThreadWakeup; CheckSynchronize
 * drains the queue and runs the calls on its caller's thread. Synchronize blocks on a shared
 * waiter until its call has run, while Queue does not wait. TThread starts on Start, runs Execute,
 * then OnTerminate through Synchronize, marks itself finished and deletes itself when
 * FreeOnTerminate. TEvent is a flag with a condition variable, reset by hand or by each wait.
 */
#include "platform/rtl/Threads.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <utility>
#include <pthread.h>
#include <sched.h>

namespace {

// Captured during static initialisation, which runs on the thread that later runs main().
const std::thread::id GMainThreadID = std::this_thread::get_id();

// One call for the main thread: Waiter is null for Queue and shared with the waiting thread for
// Synchronize.
struct TPendingCall {
    std::function<void()> Method;
    // Set for Synchronize: the caller waits on it.
    struct TWaiter {
        // Done and Error are written under the queue mutex, and the waiter reads them under it.
        bool Done = false;
        std::exception_ptr Error;
    };
    std::shared_ptr<TWaiter> Waiter;
};

struct TSyncQueue {
    std::mutex Mutex;
    std::condition_variable Arrived;   // a call was queued
    std::condition_variable Ran;       // a synchronised call finished
    std::deque<TPendingCall> Calls;
    std::function<void()> Wakeup;
};

TSyncQueue& SyncQueue() {
    static TSyncQueue* queue = new TSyncQueue;  // outlives threads still running at exit
    return *queue;
}

// The wakeup is copied under the lock and called after it is released, so it runs without holding
// the queue mutex.
void Post(TPendingCall call) {
    auto& q = SyncQueue();
    std::function<void()> wakeup;
    {
        std::lock_guard lock(q.Mutex);
        q.Calls.push_back(std::move(call));
        wakeup = q.Wakeup;
    }
    q.Arrived.notify_all();
    if (wakeup) wakeup();
}

}  // namespace

std::thread::id MainThreadID() { return GMainThreadID; }
bool IsMainThread() { return std::this_thread::get_id() == GMainThreadID; }

void SetMainThreadWakeup(std::function<void()> wakeup) {
    auto& q = SyncQueue();
    std::lock_guard lock(q.Mutex);
    q.Wakeup = std::move(wakeup);
}

// Waits up to timeoutMs only when nothing is queued, and does not wait for 0 or less. Swapping the
// whole queue out lets the calls run unlocked; calls they post wait for the next round. Returns
// whether any call ran.
bool CheckSynchronize(int timeoutMs) {
    auto& q = SyncQueue();
    std::deque<TPendingCall> calls;
    {
        std::unique_lock lock(q.Mutex);
        if (q.Calls.empty() && timeoutMs > 0)
            q.Arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !q.Calls.empty(); });
        calls.swap(q.Calls);
    }
    std::exception_ptr queuedError;
    for (auto& call : calls) {
        std::exception_ptr error;
        try {
            call.Method();
        } catch (...) {
            error = std::current_exception();
        }
        // A waiter is marked done even when its call threw, and the error goes to the waiting
        // thread instead of being thrown here.
        if (call.Waiter) {
            {
                std::lock_guard lock(q.Mutex);
                call.Waiter->Done = true;
                call.Waiter->Error = error;
            }
            q.Ran.notify_all();
        } else if (error && !queuedError) {
            queuedError = error;  // a queued call's error belongs to the window thread, after the others ran
        }
    }
    if (queuedError) std::rethrow_exception(queuedError);
    return !calls.empty();
}

// ---- TThread

TThread::TThread(bool CreateSuspended) {
    (void)CreateSuspended;  // never runs before Start; see the header
}

TThread::~TThread() {
    TerminateAndWait();
}

void TThread::TerminateAndWait() {
    Terminate();
    if (FThread.joinable()) {
        // A thread ending its own object cannot join itself, so it detaches.
        if (std::this_thread::get_id() == FThread.get_id())
            FThread.detach();
        else
            FThread.join();
    }
}

void TThread::Start() {
    // Only the first call starts the thread; the lock taken next makes Run wait until FThread and
    // FThreadID are set.
    if (FStarted.exchange(true)) return;
    // Run waits for this lock, so a self-freeing thread cannot end before we are done here.
    std::lock_guard lock(FDoneMutex);
    FThread = std::thread([this] { Run(); });
    FThreadID = FThread.get_id();
    if (FFreeOnTerminate) FThread.detach();
}

void TThread::Run() {
    { std::lock_guard lock(FDoneMutex); }
    try {
        Execute();
    } catch (...) {
        // An error ends the thread; the owner sees Finished.
    }
    // OnTerminate runs through Synchronize; its errors are swallowed so the finish below still
    // happens.
    if (OnTerminate) {
        try {
            Synchronize([this] { OnTerminate(this); });
        } catch (...) {
        }
    }
    // Copied before FFinished is set, since after that a waiting owner may delete the object.
    const bool selfFree = FFreeOnTerminate;
    {
        std::lock_guard lock(FDoneMutex);
        FFinished = true;
    }
    FDoneCond.notify_all();
    if (selfFree) {
        if (FThread.joinable()) FThread.detach();
        delete this;
    }
}

int TThread::WaitFor() {
    if (FThread.joinable() && std::this_thread::get_id() != FThread.get_id()) {
        FThread.join();
    } else if (FStarted) {
        std::unique_lock lock(FDoneMutex);
        FDoneCond.wait(lock, [&] { return FFinished.load(); });
    }
    return FReturnValue;
}

void TThread::SetPriority(TThreadPriority value) {
    // Normal users may not raise priorities on Linux; the value is kept and otherwise advisory.
    FPriority = value;
}

void TThread::Synchronize(const std::function<void()>& method) {
    if (IsMainThread()) {
        method();
        return;
    }
    auto waiter = std::make_shared<TPendingCall::TWaiter>();
    Post({method, waiter});
    auto& q = SyncQueue();
    std::unique_lock lock(q.Mutex);
    // Ran wakes every waiting thread, so each checks its own waiter.
    q.Ran.wait(lock, [&] { return waiter->Done; });
    if (waiter->Error) std::rethrow_exception(waiter->Error);
}

// Does not wait; an error from the method reaches CheckSynchronize's caller.
void TThread::Queue(std::function<void()> method) {
    Post({std::move(method), nullptr});
}

// ---- TEvent

TEvent::TEvent(bool ManualReset, bool InitialState) : FManualReset(ManualReset), FState(InitialState) {}

void TEvent::SetEvent() {
    {
        std::lock_guard lock(FMutex);
        FState = true;
    }
    // Manual reset wakes every waiter and stays set; auto reset wakes one, which clears the state
    // in WaitFor.
    if (FManualReset)
        FCond.notify_all();
    else
        FCond.notify_one();
}

void TEvent::ResetEvent() {
    std::lock_guard lock(FMutex);
    FState = false;
}

bool TEvent::Signaled() const {
    std::lock_guard lock(FMutex);
    return FState;
}

TWaitResult TEvent::WaitFor(uint32_t Timeout) {
    std::unique_lock lock(FMutex);
    if (Timeout == INFINITE) {
        FCond.wait(lock, [&] { return FState; });
    } else if (!FCond.wait_for(lock, std::chrono::milliseconds(Timeout), [&] { return FState; })) {
        return TWaitResult::wrTimeout;
    }
    // Auto reset consumes the signal, so only one waiter passes per SetEvent.
    if (!FManualReset) FState = false;
    return TWaitResult::wrSignaled;
}
