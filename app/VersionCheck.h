#pragma once
#include <functional>
#include <memory>
#include <thread>

// The check for a newer version of the program, on a thread of its own so that the window never waits for the
// maker's host (up to the request's 10 s time-out).
class TVersionCheck {
public:
    TVersionCheck() = default;
    TVersionCheck(const TVersionCheck&) = delete;
    TVersionCheck& operator=(const TVersionCheck&) = delete;
    ~TVersionCheck();  // abandons a running request; its answer is never handed over
    // Starts a request unless one runs (then false). `done` runs later on the window thread with the answer:
    // true when the maker publishes a newer version; a failed or timed-out request, an error status or a reply
    // that is not a version is "no newer version".
    bool Start(std::function<void(bool newer)> done);
    bool Running() const;

private:
    struct TState;
    std::shared_ptr<TState> FState;
    std::thread FThread;
};
