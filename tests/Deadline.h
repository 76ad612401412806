#pragma once
// A guard for test steps that could block (a read of a FIFO or a device): when the step has not returned within
// the limit, the run ends with a message instead of hanging the whole suite.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class TDeadline {
public:
    TDeadline(const std::string& what, std::chrono::seconds limit)
        : FThread([this, what, limit] {
              std::unique_lock lock(FMutex);
              if (!FChanged.wait_for(lock, limit, [this] { return FDone; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~TDeadline()
    {
        {
            std::lock_guard lock(FMutex);
            FDone = true;
        }
        FChanged.notify_one();
        FThread.join();
    }
    TDeadline(const TDeadline&) = delete;
    TDeadline& operator=(const TDeadline&) = delete;

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FDone = false;
    std::thread FThread;  // last: it uses the members above
};
