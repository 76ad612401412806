#include "canupdate/sim/SimLinks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

void TFakeClock::Sleep(unsigned ms) {
    FNow += ms;
    // Threads sharing the clock take turns now and then; a yield at every sleep would hand a loaded machine's
    // core away thousands of times per simulated minute and stretch a second's test into minutes. A yield promises
    // no other thread a turn: a test that needs one at a given point holds its thread there (see the core tests).
    thread_local unsigned sinceTurn = 0;
    sinceTurn += ms;
    if (sinceTurn >= 250) {
        sinceTurn = 0;
        std::this_thread::yield();
    }
}

int TFakeLink::Write(const void* Buf, int Count) {
    std::string answer;
    {
        std::lock_guard lock(FSimMutex);
        // As a hung-up terminal answers a write.
        if (FSim.LinkClosed) RaiseCommError("Write error", EIO);
        answer = FSim.Feed(std::string(static_cast<const char*>(Buf), static_cast<size_t>(Count)));
    }
    if (!answer.empty()) FIn.push_back({FClock.Milliseconds() + AnswerDelayMs, answer});
    return Count;
}

bool TFakeLink::LinkLost() {
    std::lock_guard lock(FSimMutex);
    return FSim.LinkClosed;
}

int TFakeLink::InQueCount() {
    {
        std::lock_guard lock(FSimMutex);
        if (FSim.LinkClosed) ++FSim.PollsAfterClose;
    }
    const uint64_t now = FClock.Milliseconds();
    int n = 0;
    for (const auto& c : FIn)
        if (c.At <= now) n += static_cast<int>(c.Bytes.size());
    return n;
}

int TFakeLink::Read(void* Buf, int Count) {
    const uint64_t now = FClock.Milliseconds();
    auto* out = static_cast<char*>(Buf);
    int done = 0;
    while (done < Count && !FIn.empty() && FIn.front().At <= now) {
        auto& c = FIn.front();
        const size_t n = std::min(c.Bytes.size(), static_cast<size_t>(Count - done));
        std::memcpy(out + done, c.Bytes.data(), n);
        done += static_cast<int>(n);
        c.Bytes.erase(0, n);
        if (c.Bytes.empty()) FIn.pop_front();
    }
    return done;
}

void TFakeLink::PurgeIn() {
    const uint64_t now = FClock.Milliseconds();
    while (!FIn.empty() && FIn.front().At <= now) FIn.pop_front();
}

// ---- Pseudo-terminal

TPtySim::TPtySim() {
    FMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0) throw std::runtime_error("no pty");
    // ptsname's static buffer is shared: simulators are made on several threads at once.
    char name[128];
    if (ptsname_r(FMaster, name, sizeof name) != 0) throw std::runtime_error("no pty name");
    FPath = name;
    FSlaveKeep = ::open(FPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio {};
    tcgetattr(FSlaveKeep, &tio);
    cfmakeraw(&tio);
    tcsetattr(FSlaveKeep, TCSANOW, &tio);
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    FThread = std::thread([this] { Run(); });
}

TPtySim::~TPtySim() {
    FStop = true;
    FThread.join();
    if (FMaster >= 0) ::close(FMaster);
    if (FSlaveKeep >= 0) ::close(FSlaveKeep);
}

void TPtySim::Run() {
    // drellup purges the port's output before each command, which on a pseudo-terminal drops what this
    // thread has not read yet; a real adapter takes each command at once. Where the system allows it the
    // thread runs ahead of ordinary ones so a loaded machine does not make it lag (else it runs as it is).
    sched_param realtime {};
    realtime.sched_priority = sched_get_priority_min(SCHED_FIFO);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &realtime);
    char buf[4096];
    while (!FStop) {
        if (FMaster < 0) {
            usleep(10000);
            continue;
        }
        pollfd p {FMaster, POLLIN, 0};
        poll(&p, 1, 10);
        const ssize_t n = ::read(FMaster, buf, sizeof buf);
        if (n <= 0) continue;
        std::string answer;
        bool close = false;
        {
            std::lock_guard lock(FMutex);
            answer = FSim.Feed(std::string(buf, static_cast<size_t>(n)));
            close = FSim.LinkClosed;
        }
        // One burst, as the adapter reports a whole answer at once.
        size_t done = 0;
        while (done < answer.size() && !FStop) {
            const ssize_t w = ::write(FMaster, answer.data() + done, answer.size() - done);
            if (w > 0)
                done += static_cast<size_t>(w);
            else if (errno == EAGAIN)
                usleep(1000);
            else
                break;
        }
        if (close) {
            // The cable is pulled: the program's side of the line hangs up.
            ::close(FMaster);
            FMaster = -1;
            ::close(FSlaveKeep);
            FSlaveKeep = -1;
        }
    }
}
