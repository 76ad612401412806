/*
 * Exercises TThread, TEvent, TCriticalSection and CheckSynchronize. Calls a worker hands over with
 * Queue or Synchronize run only when the main thread calls CheckSynchronize, so each test that
 * starts a thread polls it until Finished and then calls WaitFor. Errors raised inside a
 * handed-over call come back to whoever waits for it: the worker for Synchronize, and the main
 * thread's CheckSynchronize for Queue. SetMainThreadWakeup installs a process-wide hook, so the
 * test that sets it clears it again.
 */
#include "platform/rtl/Threads.h"

#include <gtest/gtest.h>
#include <chrono>

#include <atomic>
#include <vector>

namespace {

class TCountingThread : public TThread {
public:
    // TThread(true) leaves the thread idle until Start; the first test relies on this by checking
    // that the counter is still 0 after 5 ms.
    explicit TCountingThread(std::atomic<int>& counter) : TThread(true), FCounter(counter) {}
    // Execute loops until Terminated, so the thread must be stopped and joined here, before
    // FCounter and this object are gone.
    ~TCountingThread() override { TerminateAndWait(); }

protected:
    void Execute() override {
        while (!Terminated()) {
            ++FCounter;
            std::this_thread::yield();
        }
    }

private:
    // Refers to a counter owned by the caller, which must outlive the thread.
    std::atomic<int>& FCounter;
};

// Runs one call handed over by a worker and reports where it ran.
class TSyncThread : public TThread {
public:
    std::thread::id RanOn;
    std::vector<int> Order;

protected:
    void Execute() override {
        Queue([this] { Order.push_back(1); });
        Synchronize([this] {
            Order.push_back(2);
            RanOn = std::this_thread::get_id();
        });
        Order.push_back(3);
    }
};

}  // namespace

// Once the block closes, the destructor has joined the thread, so the counter must stay still
// afterwards.
TEST(TThread, RunsOnlyAfterStartAndStopsOnDestruction) {
    std::atomic<int> counter{0};
    {
        TCountingThread thread(counter);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(counter.load(), 0);
        thread.Start();
        while (counter.load() == 0) std::this_thread::yield();
    }
    const int after = counter.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(counter.load(), after);
}

TEST(TThread, SynchronizeRunsOnTheMainThreadAfterEarlierQueuedCalls) {
    TSyncThread thread;
    thread.Start();
    while (!thread.Finished()) CheckSynchronize(5);
    thread.WaitFor();
    EXPECT_EQ(thread.RanOn, MainThreadID());
    EXPECT_EQ(thread.Order, (std::vector<int>{1, 2, 3}));
}

TEST(TThread, SynchronizeOnTheMainThreadRunsAtOnceAndPassesErrorsBack) {
    bool ran = false;
    // On the main thread Synchronize runs the call at once, without CheckSynchronize.
    TThread::Synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);

    struct TRaiser : TThread {
        bool Caught = false;
        void Execute() override {
            try {
                // The exception thrown on the main thread is raised again in the worker, out of
                // Synchronize.
                Synchronize([] { throw Exception("boom"); });
            } catch (const Exception& e) {
                Caught = e.Message() == "boom";
            }
        }
    } raiser;
    raiser.Start();
    while (!raiser.Finished()) CheckSynchronize(5);
    raiser.WaitFor();
    EXPECT_TRUE(raiser.Caught);
}

TEST(TThread, WakeupHookIsCalledWhenACallIsHandedOver) {
    std::atomic<int> wakeups{0};
    // The hook is expected to fire exactly once for one Queue from another thread.
    // CheckSynchronize returns true when it ran a call and false when none was waiting.
    SetMainThreadWakeup([&] { ++wakeups; });
    std::thread other([] { TThread::Queue([] {}); });
    other.join();
    EXPECT_EQ(wakeups.load(), 1);
    EXPECT_TRUE(CheckSynchronize());
    EXPECT_FALSE(CheckSynchronize());
    // Cleared because the hook captures the local wakeups.
    SetMainThreadWakeup(nullptr);
}

TEST(TThread, FreeOnTerminateDeletesItself) {
    // Static so the local struct's destructor can reach it without a capture.
    static std::atomic<int> destroyed{0};
    struct TSelfFree : TThread {
        ~TSelfFree() override { ++destroyed; }
        void Execute() override {}
    };
    auto* t = new TSelfFree;
    t->SetFreeOnTerminate(true);
    t->Start();
    // Waits up to 30000 one-millisecond sleeps for the thread to delete itself.
    for (int i = 0; i < 30000 && destroyed.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(TEvent, ManualAndAutoReset) {
    // Manual stays signalled across waits until ResetEvent; automatic starts signalled and the
    // first wait takes it.
    TEvent manual(true, false);
    EXPECT_EQ(manual.WaitFor(1), TWaitResult::wrTimeout);
    manual.SetEvent();
    EXPECT_EQ(manual.WaitFor(0), TWaitResult::wrSignaled);
    EXPECT_EQ(manual.WaitFor(0), TWaitResult::wrSignaled);
    manual.ResetEvent();
    EXPECT_EQ(manual.WaitFor(0), TWaitResult::wrTimeout);

    TEvent automatic(false, true);
    EXPECT_EQ(automatic.WaitFor(0), TWaitResult::wrSignaled);
    EXPECT_EQ(automatic.WaitFor(0), TWaitResult::wrTimeout);

    TSimpleEvent simple;
    std::thread setter([&] { simple.SetEvent(); });
    EXPECT_EQ(simple.WaitFor(INFINITE), TWaitResult::wrSignaled);
    setter.join();
}

TEST(TCriticalSection, SerialisesAndIsReentrant) {
    TCriticalSection cs;
    int value = 0;
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            // Enter and Acquire nest on the same thread without deadlock; two threads times 10000
            // gives 20000 only if no increment is lost.
            cs.Enter();
            cs.Acquire();
            ++value;
            cs.Release();
            cs.Leave();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(value, 20000);
}

TEST(CheckSynchronize, AQueuedErrorDoesNotStrandTheCallsAfterIt) {
    bool later = false;
    std::thread other([&] {
        TThread::Queue([] { throw Exception("queued"); });
        TThread::Queue([&] { later = true; });
    });
    other.join();
    // The first call's error surfaces here, yet the call queued after it has already run.
    EXPECT_THROW(CheckSynchronize(), Exception);
    EXPECT_TRUE(later);
}
