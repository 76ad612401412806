/*
 * Carries a Windows-style serial interface (device control block, timeouts, purge and escape
 * functions, modem flags and comm events) onto POSIX terminal descriptors. SerialOpen opens the
 * device non-blocking and exclusively, sets raw mode and creates a per-descriptor record in a map
 * guarded by one mutex; SerialClose removes it, and most calls given a handle without a record
 * answer EBADF. The last applied DCB, the timeouts and the queue sizes live only in that record.
 * Reads and writes turn timeouts into deadlines and wait with poll, TSerialEventWait samples the
 * device every 10 ms, and SerialListPorts matches device numbers against the kernel's tty driver
 * list.
 */
#include "platform/serial/Serial.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <exception>
#include <fstream>
#include <grp.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <utility>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

// Rates without a B constant go through termios2 (SerialBaud.cpp, which cannot share termios.h).
int SerialSetCustomBaud(int fd, uint32_t baud);

namespace {

// Dcb is what SerialGetState returns: the settings last applied by SerialSetState or, after open,
// only a BaudRate read back from the device; termios is not read again.
struct THandleState {
    TSerialDCB Dcb;
    TSerialTimeouts Timeouts;
    int InQueue = 0;
    int OutQueue = 0;
};

std::mutex GStatesMutex;
// Every access to the map goes through GStatesMutex.
std::map<int, THandleState>& States() {
    static std::map<int, THandleState> states;
    return states;
}

// Runs fn on the record with the lock held and answers false when the handle has none. fn must
// therefore not call WithState or take GStatesMutex itself.
bool WithState(TSerialHandle handle, const auto& fn) {
    std::lock_guard lock(GStatesMutex);
    auto it = States().find(handle);
    if (it == States().end()) return false;
    fn(it->second);
    return true;
}

// Only exact rates have a constant. B0 stands for none and makes SerialSetState use
// SerialSetCustomBaud, so 14400 goes that way while 9600 does not.
speed_t SpeedConstant(uint32_t baud) {
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return B0;
    }
}

// Modem requests a pseudo-terminal or a plain tty refuses are not errors for us.
bool Refused(int error) { return error == ENOTTY || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Steady clock, so read and write deadlines are not moved by changes to the wall clock.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int InQueue(TSerialHandle handle) {
    int n = 0;
    return ioctl(handle, FIONREAD, &n) == 0 ? n : 0;
}

int OutQueue(TSerialHandle handle) {
    int n = 0;
    return ioctl(handle, TIOCOUTQ, &n) == 0 ? n : 0;
}

// Natural order: digit runs compare as numbers.
bool NameLess(const std::string& a, const std::string& b) {
    // Example: ttyS2 and ttyS10 reach their digit runs together and compare 2 < 10, so ttyS2 sorts
    // first where a plain compare puts ttyS10 first. At most 18 digits of a run are converted,
    // which always fits an unsigned long long; runs such as 07 and 7 count as equal and comparison
    // continues after them.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const unsigned long long na = std::stoull(a.substr(i, std::min<size_t>(ei - i, 18)));
            const unsigned long long nb = std::stoull(b.substr(j, std::min<size_t>(ej - j, 18)));
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // With one string used up, the one with fewer characters left is less; equal strings are not
    // less, as std::sort requires.
    return a.size() - i < b.size() - j;
}

}  // namespace

std::string SerialDevicePath(const std::string& portName) {
    // ttyUSB0 becomes /dev/ttyUSB0; an absolute path, such as a link path from SerialListPorts, is
    // used as given.
    if (!portName.empty() && portName[0] == '/') return portName;
    return "/dev/" + portName;
}

namespace {

std::mutex GOpenCheckMutex;
// Consulted by SerialOpen before the device is touched, and a nonzero result is returned as the
// error. It runs with GOpenCheckMutex held, so it must not call SetSerialOpenCheck.
TSerialOpenCheck& OpenCheck() {
    static TSerialOpenCheck check;
    return check;
}

}  // namespace

void SetSerialOpenCheck(TSerialOpenCheck check) {
    std::lock_guard lock(GOpenCheckMutex);
    OpenCheck() = std::move(check);
}

// Returns 0 or an errno value, with handle left invalid on failure. O_NONBLOCK keeps open from
// waiting for carrier and makes read and write return at once; all waiting happens in poll.
int SerialOpen(const std::string& path, TSerialHandle& handle) {
    handle = InvalidSerialHandle;
    {
        std::lock_guard lock(GOpenCheckMutex);
        if (OpenCheck())
            if (const int refused = OpenCheck()(path)) return refused;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    // Locking applies only to character devices; any other file opened here is not locked.
    if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
        // No sharing: the lock keeps out other programs (also root, which TIOCEXCL does not stop),
        // TIOCEXCL keeps out programs that do not lock.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A port locked by another process is reported as EBUSY rather than EWOULDBLOCK.
            const int e = errno == EWOULDBLOCK ? EBUSY : errno;
            ::close(fd);
            return e;
        }
        ioctl(fd, TIOCEXCL);
    }
    THandleState state;
    termios tio {};
    if (tcgetattr(fd, &tio) == 0) {
        // A communications device never edits lines or echoes, whatever it was left at.
        tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
        tio.c_oflag &= ~OPOST;
        tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &tio);
        // BaudRate is replaced only when the current output speed matches one of these rates;
        // otherwise, and when tcgetattr fails, the record keeps TSerialDCB's default.
        const speed_t sp = cfgetospeed(&tio);
        for (uint32_t b : {110u, 300u, 600u, 1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u,
                           230400u, 460800u, 500000u, 921600u, 1000000u, 1500000u, 2000000u, 3000000u})
            if (SpeedConstant(b) == sp) state.Dcb.BaudRate = b;
    }
    {
        std::lock_guard lock(GStatesMutex);
        States()[fd] = state;
    }
    handle = fd;
    return 0;
}

bool SerialIsCharDevice(TSerialHandle handle) {
    struct stat st {};
    return fstat(handle, &st) == 0 && S_ISCHR(st.st_mode);
}

bool SerialHungUp(TSerialHandle handle) {
    pollfd pfd {handle, POLLIN, 0};
    if (poll(&pfd, 1, 0) < 0) return false;
    return pfd.revents & (POLLHUP | POLLERR | POLLNVAL);
}

std::string SerialDeviceGroup(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return "";
    group g {};
    group* found = nullptr;
    std::vector<char> buffer(4096);
    if (getgrgid_r(st.st_gid, &g, buffer.data(), buffer.size(), &found) != 0 || !found) return "";
    return found->gr_name;
}

void SerialClose(TSerialHandle handle) {
    if (handle < 0) return;
    {
        // The record is removed while the number still belongs to this handle; after close the
        // same number can be given to another open.
        std::lock_guard lock(GStatesMutex);
        States().erase(handle);
    }
    ioctl(handle, TIOCNXCL);
    ::close(handle);  // also drops the flock
}

int SerialGetState(TSerialHandle handle, TSerialDCB& dcb) {
    termios tio {};
    // tcgetattr only checks that the handle is a usable terminal; the DCB comes from the record.
    if (tcgetattr(handle, &tio) != 0) return errno;
    if (!WithState(handle, [&](THandleState& s) { dcb = s.Dcb; })) return EBADF;
    return 0;
}

// ByteSize (5 to 8) and Parity are checked before anything is applied, so an invalid value returns
// EINVAL with the device unchanged. Parity 0 is none, 1 odd, 2 even, and 3 and 4 are the sticky
// mark and space parity CMSPAR gives with and without PARODD. Any nonzero StopBits sets two stop
// bits.
int SerialSetState(TSerialHandle handle, const TSerialDCB& dcb) {
    termios tio {};
    if (tcgetattr(handle, &tio) != 0) return errno;
    // Raw bytes in both directions: the link carries protocol data, not terminal text.
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (dcb.ByteSize) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return EINVAL;
    }
    switch (dcb.Parity) {
    case 0: break;
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default: return EINVAL;
    }
    if (dcb.fParity) tio.c_iflag |= INPCK;
    if (dcb.StopBits != 0) tio.c_cflag |= CSTOPB;
    if (dcb.fOutxCtsFlow || dcb.fRtsControl == 2) tio.c_cflag |= CRTSCTS;
    if (dcb.fOutX) tio.c_iflag |= IXON;
    if (dcb.fInX) tio.c_iflag |= IXOFF;
    tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    // For a rate without a constant the termios speed is left as it was, and the rate is set
    // afterwards by SerialSetCustomBaud once the other settings are in place.
    const speed_t sp = SpeedConstant(dcb.BaudRate);
    if (sp != B0) {
        cfsetispeed(&tio, sp);
        cfsetospeed(&tio, sp);
    }
    if (tcsetattr(handle, TCSANOW, &tio) != 0) return errno;
    if (sp == B0) {
        if (const int e = SerialSetCustomBaud(handle, dcb.BaudRate)) return e;
    }
    // DTR and RTS lines follow the control settings where the device has them.
    int lines = 0;
    if (dcb.fDtrControl == 1) lines |= TIOCM_DTR;
    if (dcb.fRtsControl == 1) lines |= TIOCM_RTS;
    // Mode 1 raises a line and mode 0 drops it; DTR mode 2 and RTS modes 2 and up leave it alone.
    // Example: DTR 1 and RTS 0 give on = DTR and off = RTS. Errors in Refused are ignored so a
    // pseudo-terminal accepts the settings.
    int on = lines, off = (TIOCM_DTR | TIOCM_RTS) & ~lines;
    if (dcb.fDtrControl == 2) off &= ~TIOCM_DTR;
    if (dcb.fRtsControl >= 2) off &= ~TIOCM_RTS;
    if (on && ioctl(handle, TIOCMBIS, &on) != 0 && !Refused(errno)) return errno;
    if (off && ioctl(handle, TIOCMBIC, &off) != 0 && !Refused(errno)) return errno;
    // The record changes only when every step succeeded; an earlier return keeps the previous DCB
    // recorded.
    WithState(handle, [&](THandleState& s) { s.Dcb = dcb; });
    return 0;
}

int SerialGetTimeouts(TSerialHandle handle, TSerialTimeouts& timeouts) {
    // Only recorded here; SerialRead reads them on each call.
    return WithState(handle, [&](THandleState& s) { timeouts = s.Timeouts; }) ? 0 : EBADF;
}

int SerialSetTimeouts(TSerialHandle handle, const TSerialTimeouts& timeouts) {
    return WithState(handle, [&](THandleState& s) { s.Timeouts = timeouts; }) ? 0 : EBADF;
}

int SerialSetupQueues(TSerialHandle handle, int inQueue, int outQueue) {
    if (inQueue < 0 || outQueue < 0) return EINVAL;
    return WithState(handle, [&](THandleState& s) {
        s.InQueue = inQueue;
        s.OutQueue = outQueue;
    }) ? 0 : EBADF;
}

namespace {

bool IsPseudoTerminal(TSerialHandle handle) {
    struct stat st {};
    if (fstat(handle, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143;  // the kernel's pseudo-terminal slaves
}

}  // namespace

int SerialPurge(TSerialHandle handle, uint32_t flags) {
    // Transfers never stay pending here (every call completes before it returns), so an abort
    // has nothing left to stop; clearing empties the driver's queues.
    const bool in = flags & PURGE_RXCLEAR;
    // A pseudo-terminal has no transmit queue: what was written already waits in the peer's input,
    // and flushing "output" would throw away commands the peer has simply not read yet.
    const bool out = (flags & PURGE_TXCLEAR) && !IsPseudoTerminal(handle);
    if (!in && !out) return 0;
    if (tcflush(handle, in && out ? TCIOFLUSH : in ? TCIFLUSH : TCOFLUSH) != 0) return errno;
    return 0;
}

// SETXON and SETXOFF resume and suspend output with tcflow. A failure whose errno is in Refused,
// as from a pseudo-terminal without modem lines, counts as success.
int SerialEscape(TSerialHandle handle, uint32_t function) {
    int bits = 0;
    int r = 0;
    switch (function) {
    case SETDTR: bits = TIOCM_DTR; r = ioctl(handle, TIOCMBIS, &bits); break;
    case CLRDTR: bits = TIOCM_DTR; r = ioctl(handle, TIOCMBIC, &bits); break;
    case SETRTS: bits = TIOCM_RTS; r = ioctl(handle, TIOCMBIS, &bits); break;
    case CLRRTS: bits = TIOCM_RTS; r = ioctl(handle, TIOCMBIC, &bits); break;
    case SETBREAK: r = ioctl(handle, TIOCSBRK); break;
    case CLRBREAK: r = ioctl(handle, TIOCCBRK); break;
    case SETXON: r = tcflow(handle, TCOON); break;
    case SETXOFF: r = tcflow(handle, TCOOFF); break;
    default: return EINVAL;
    }
    if (r != 0) {
        const int e = errno;
        if (e == EBADF || !Refused(e)) return e;
    }
    return 0;
}

int SerialModemStatus(TSerialHandle handle, uint32_t& status) {
    status = 0;
    int lines = 0;
    if (ioctl(handle, TIOCMGET, &lines) != 0) {
        const int e = errno;
        return Refused(e) ? 0 : e;  // a pty has no modem lines: all off
    }
    if (lines & TIOCM_CTS) status |= MS_CTS_ON;
    if (lines & TIOCM_DSR) status |= MS_DSR_ON;
    if (lines & TIOCM_RNG) status |= MS_RING_ON;
    if (lines & TIOCM_CAR) status |= MS_RLSD_ON;
    return 0;
}

int SerialClearError(TSerialHandle handle, uint32_t& errors, TSerialStat& stat) {
    // errors is always 0 here; only the two queue counts are filled in, and a failing FIONREAD is
    // returned as the error.
    errors = 0;
    stat = {};
    int n = 0;
    if (ioctl(handle, FIONREAD, &n) != 0) return errno;
    stat.cbInQue = static_cast<uint32_t>(n);
    stat.cbOutQue = static_cast<uint32_t>(OutQueue(handle));
    return 0;
}

// Three modes come from the recorded timeouts. Immediate (interval 0xFFFFFFFF, both totals 0)
// returns what one read gives, possibly 0. With a total, the deadline is constant + multiplier ×
// count, e.g. 100 + 10 × 5 = 150 ms, and reaching it returns the bytes read or -1 with error 0.
// With no total the call waits without limit for a first byte, then returns once a read finds
// nothing more. ReadIntervalTimeout only selects the immediate mode.
int SerialRead(TSerialHandle handle, void* buffer, int count, int& error) {
    error = 0;
    if (count <= 0) return 0;
    TSerialTimeouts to;
    if (!WithState(handle, [&](THandleState& s) { to = s.Timeouts; })) {
        error = EBADF;
        return -1;
    }
    const bool immediate = to.ReadIntervalTimeout == 0xFFFFFFFFu && to.ReadTotalTimeoutConstant == 0 &&
                           to.ReadTotalTimeoutMultiplier == 0;
    const bool total = to.ReadTotalTimeoutConstant != 0 || to.ReadTotalTimeoutMultiplier != 0;
    // The multiplier product is taken in 64 bits so a large count cannot overflow it.
    const int64_t deadline = NowMs() + to.ReadTotalTimeoutConstant +
                             static_cast<int64_t>(to.ReadTotalTimeoutMultiplier) * count;
    auto* p = static_cast<char*>(buffer);
    int done = 0;
    for (;;) {
        const ssize_t n = ::read(handle, p + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            if (done == count || immediate) return done;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            error = errno;
            return -1;
        }
        if (immediate) return done;
        if (n == 0 && done == 0 && !total) return 0;
        int wait = 50;
        if (total) {
            const int64_t left = deadline - NowMs();
            // Each wait is the time left, capped at 50 ms, so the deadline is checked at least
            // that often.
            if (left <= 0) return done > 0 ? done : -1;
            wait = static_cast<int>(std::min<int64_t>(left, 50));
        } else if (done > 0) {
            return done;
        }
        pollfd pfd {handle, POLLIN, 0};
        poll(&pfd, 1, wait);
    }
}

// Writes until all count bytes are out or timeoutMs has passed. On timeout it returns -1 with
// error 0 whatever part was already written; with timeoutMs 0 the first full buffer ends the call.
int SerialWrite(TSerialHandle handle, const void* buffer, int count, uint32_t timeoutMs, int& error) {
    error = 0;
    const auto* p = static_cast<const char*>(buffer);
    int done = 0;
    const int64_t deadline = NowMs() + timeoutMs;
    while (done < count) {
        const ssize_t n = ::write(handle, p + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            error = errno;
            return -1;
        }
        const int64_t left = deadline - NowMs();
        if (left <= 0) return -1;
        pollfd pfd {handle, POLLOUT, 0};
        poll(&pfd, 1, static_cast<int>(std::min<int64_t>(left, 50)));
    }
    return done;
}

// ---- Event wait

TSerialEventWait::TSerialEventWait(TSerialHandle handle, uint32_t mask)
    : FHandle(handle), FMask(mask), FWakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // Baselines, so the first Wait reports only changes after construction.
    FLastIn = InQueue(handle);
    FLastOut = OutQueue(handle);
}

TSerialEventWait::~TSerialEventWait() {
    if (FWakeFd >= 0) ::close(FWakeFd);
}

// The eventfd write makes a poll in Wait return at once instead of at its 10 ms timeout. The
// counter is never read back, so the fd stays readable, and FCancelled ends every later Wait.
void TSerialEventWait::Cancel() {
    FCancelled = true;
    const uint64_t one = 1;
    if (FWakeFd >= 0) (void)!::write(FWakeFd, &one, sizeof one);
}

bool TSerialEventWait::Wait(uint32_t& events) {
    events = 0;
    // The device is sampled every few milliseconds: a pty offers no edge notification for
    // "a character arrived" once data sits unread, nor any for its modem lines.
    while (!FCancelled) {
        const uint32_t mask = FMask;
        // The device entry asks for no events, so poll reports only POLLERR, POLLHUP and POLLNVAL
        // for it; the 10 ms timeout is the sampling interval. A wake fd of -1 is ignored by poll.
        pollfd pfd[2] = {{FWakeFd, POLLIN, 0}, {FHandle, 0, 0}};
        poll(pfd, 2, 10);
        if (FCancelled) break;
        if (pfd[1].revents & POLLNVAL) return false;
        int n = 0;
        if (ioctl(FHandle, FIONREAD, &n) != 0) return false;
        const int out = OutQueue(FHandle);
        // EV_RXCHAR when the unread count grew since the last sample; EV_TXEMPTY only on the
        // change from a non-empty to an empty output queue.
        if (n > FLastIn) events |= EV_RXCHAR;
        if (out == 0 && FLastOut > 0) events |= EV_TXEMPTY;
        FLastIn = n;
        FLastOut = out;
        int lines = 0;
        if (ioctl(FHandle, TIOCMGET, &lines) == 0) {
            // Changes are judged against a previous successful sample; while FLastModem is
            // negative only the baseline is stored. Ring is reported only on its rising edge.
            if (FLastModem >= 0) {
                const int changed = lines ^ FLastModem;
                if (changed & TIOCM_CTS) events |= EV_CTS;
                if (changed & TIOCM_DSR) events |= EV_DSR;
                if (changed & TIOCM_CAR) events |= EV_RLSD;
                if ((changed & TIOCM_RNG) && (lines & TIOCM_RNG)) events |= EV_RING;
            }
            FLastModem = lines;
        }
        if (pfd[1].revents & (POLLERR | POLLHUP)) events |= EV_ERR;
        // Events outside the mask are dropped and sampling goes on; the baselines have already
        // moved, so a masked change is not reported later. Wait returns false after Cancel, for an
        // invalid handle, or when FIONREAD fails.
        events &= mask;
        if (events) return true;
        if (pfd[1].revents & (POLLERR | POLLHUP)) {
            // A hung-up line keeps reporting; do not spin on it.
            pollfd wake {FWakeFd, POLLIN, 0};
            poll(&wake, 1, 100);
        }
    }
    return false;
}

// ---- Port list

namespace {

// Device numbers of terminal drivers, from the system's list of them: serial lines, and for links also
// pseudo-terminal slaves (a link may name one, as tests do for an adapter). The system's own terminals and
// consoles are never ports.
struct TTtyRange {
    unsigned Major, MinorFrom, MinorTo;
};

// Each line needs five fields; the minors field is a range such as 0-511 or one number such as 64,
// read as 64 to 64. Lines that do not parse are skipped and a missing file gives no ranges. Only
// type serial is kept, plus pty:slave when withPtySlaves is set.
std::vector<TTtyRange> PortDriverRanges(const std::string& driversFile, bool withPtySlaves) {
    std::vector<TTtyRange> ranges;
    std::ifstream in(driversFile);
    std::string line;
    while (std::getline(in, line)) {
        // "usbserial  /dev/ttyUSB  188 0-511 serial"
        std::istringstream fields(line);
        std::string driver, node, minors, type;
        unsigned major = 0;
        if (!(fields >> driver >> node >> major >> minors >> type)) continue;
        if (type != "serial" && !(withPtySlaves && type == "pty:slave")) continue;
        unsigned from = 0, to = 0;
        const size_t dash = minors.find('-');
        try {
            from = static_cast<unsigned>(std::stoul(minors.substr(0, dash)));
            to = dash == std::string::npos ? from : static_cast<unsigned>(std::stoul(minors.substr(dash + 1)));
        } catch (const std::exception&) {
            continue;
        }
        ranges.push_back({major, from, to});
    }
    return ranges;
}

bool InRanges(unsigned maj, unsigned min, const std::vector<TTtyRange>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const TTtyRange& r) { return r.Major == maj && min >= r.MinorFrom && min <= r.MinorTo; });
}

bool LeadsToPort(const std::string& path, const std::vector<TTtyRange>& ranges) {
    struct stat st {};
    // stat follows symbolic links, so a link is judged by the device it points to.
    if (stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    return InRanges(major(st.st_rdev), minor(st.st_rdev), ranges);
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// A kernel serial device: a terminal device bound to a driver, or one a serial driver serves without a bus
// device of its own (Bluetooth lines). Virtual consoles, the console and ptmx are neither; a UART slot reports
// its port type, and 0 (unknown) means no hardware answers there.
bool KernelSerialDevice(const std::string& classEntry, const std::vector<TTtyRange>& ranges) {
    // An entry bound to a driver needs no range check; one without needs its dev file, in
    // major:minor form, inside a serial driver range. A missing or non-numeric type file does not
    // refuse it.
    if (!Exists(classEntry + "/device/driver")) {
        std::ifstream dev(classEntry + "/dev");
        unsigned maj = 0, min = 0;
        char colon = 0;
        if (!(dev >> maj >> colon >> min) || colon != ':' || !InRanges(maj, min, ranges)) return false;
    }
    std::ifstream type(classEntry + "/type");
    int portType = -1;
    if (type >> portType && portType == 0) return false;
    return true;
}

}  // namespace

// The result mixes bare names and full paths: kernel serial devices that have a node in DevFolder
// and tty links in DevFolder that reach a port, sorted naturally together, then the links of each
// LinkFolders entry, sorted within each folder and kept in folder order. SerialDevicePath opens
// either kind.
std::vector<std::string> SerialListPorts(const TSerialScan& scan) {
    const std::vector<TTtyRange> ranges = PortDriverRanges(scan.TtyDrivers, true);
    // Class entries are matched only against serial drivers, so a pseudo-terminal is listed only
    // when a link names it.
    const std::vector<TTtyRange> serialRanges = PortDriverRanges(scan.TtyDrivers, false);
    std::vector<std::string> names;
    for (const std::string& name : FolderEntries(scan.TtyClass))
        if (KernelSerialDevice(scan.TtyClass + "/" + name, serialRanges) && Exists(scan.DevFolder + "/" + name))
            names.push_back(name);
    for (const std::string& name : FolderEntries(scan.DevFolder)) {
        const std::string path = scan.DevFolder + "/" + name;
        // Only symbolic links are taken here, and a name already found in the class folder is not
        // added twice.
        if (name.rfind("tty", 0) == 0 && IsLink(path) && LeadsToPort(path, ranges) &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), NameLess);

    std::vector<std::string> paths;
    for (const std::string& folder : scan.LinkFolders) {
        std::vector<std::string> found;
        for (const std::string& name : FolderEntries(folder)) {
            const std::string path = folder + "/" + name;
            if (LeadsToPort(path, ranges)) found.push_back(path);
        }
        std::sort(found.begin(), found.end(), NameLess);
        paths.insert(paths.end(), found.begin(), found.end());
    }
    names.insert(names.end(), paths.begin(), paths.end());
    return names;
}
