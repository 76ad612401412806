#pragma once
// Serial devices over POSIX termios, with the operations a Windows-style serial component expects:
// exclusive open, device control block, time-outs, queue sizes and counts, purge, escape functions,
// modem status and an event wait. Pseudo-terminals work: modem-line requests a pty refuses are
// accepted as done, and its modem status reads as all lines off.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TSerialHandle = int;
constexpr TSerialHandle InvalidSerialHandle = -1;

// Device control block. Codes follow Windows' DCB so the component maps its properties 1:1.
struct TSerialDCB {
    uint32_t BaudRate = 9600;
    uint8_t ByteSize = 8;       // 5 to 8 (4 is refused by Linux)
    uint8_t Parity = 0;         // 0 none, 1 odd, 2 even, 3 mark, 4 space
    uint8_t StopBits = 0;       // 0 one, 1 one and a half (sent as two), 2 two
    bool fBinary = true;
    bool fParity = false;       // check parity on input
    bool fOutxCtsFlow = false;
    bool fOutxDsrFlow = false;
    uint8_t fDtrControl = 1;    // 0 disable, 1 enable, 2 handshake
    bool fDsrSensitivity = false;
    bool fTXContinueOnXoff = false;
    bool fOutX = false;
    bool fInX = false;
    bool fErrorChar = false;
    bool fNull = false;
    uint8_t fRtsControl = 1;    // 0 disable, 1 enable, 2 handshake, 3 toggle
    uint16_t XonLim = 0;
    uint16_t XoffLim = 0;
    char XonChar = 17;
    char XoffChar = 19;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
};

// Time-outs in milliseconds, as Windows' COMMTIMEOUTS defines them. Interval MAXDWORD with both read
// totals 0 makes a read return at once with what has arrived.
struct TSerialTimeouts {
    uint32_t ReadIntervalTimeout = 0xFFFFFFFFu;
    uint32_t ReadTotalTimeoutMultiplier = 0;
    uint32_t ReadTotalTimeoutConstant = 0;
    uint32_t WriteTotalTimeoutMultiplier = 0;
    uint32_t WriteTotalTimeoutConstant = 0;
};

// Queue status.
struct TSerialStat {
    uint32_t Flags = 0;  // bit 0 CTS hold, 1 DSR hold, 2 RLSD hold, 3 XOFF hold, 4 XOFF sent
    uint32_t cbInQue = 0;
    uint32_t cbOutQue = 0;
};

// Event bits (event mask and event wait).
constexpr uint32_t EV_RXCHAR = 0x0001;
constexpr uint32_t EV_RXFLAG = 0x0002;
constexpr uint32_t EV_TXEMPTY = 0x0004;
constexpr uint32_t EV_CTS = 0x0008;
constexpr uint32_t EV_DSR = 0x0010;
constexpr uint32_t EV_RLSD = 0x0020;
constexpr uint32_t EV_BREAK = 0x0040;
constexpr uint32_t EV_ERR = 0x0080;
constexpr uint32_t EV_RING = 0x0100;

// Purge flags.
constexpr uint32_t PURGE_TXABORT = 0x0001;
constexpr uint32_t PURGE_RXABORT = 0x0002;
constexpr uint32_t PURGE_TXCLEAR = 0x0004;
constexpr uint32_t PURGE_RXCLEAR = 0x0008;

// Escape functions.
constexpr uint32_t SETXOFF = 1;
constexpr uint32_t SETXON = 2;
constexpr uint32_t SETRTS = 3;
constexpr uint32_t CLRRTS = 4;
constexpr uint32_t SETDTR = 5;
constexpr uint32_t CLRDTR = 6;
constexpr uint32_t SETBREAK = 8;
constexpr uint32_t CLRBREAK = 9;

// Modem status bits.
constexpr uint32_t MS_CTS_ON = 0x0010;
constexpr uint32_t MS_DSR_ON = 0x0020;
constexpr uint32_t MS_RING_ON = 0x0040;
constexpr uint32_t MS_RLSD_ON = 0x0080;

// The device path of a port name: "ttyUSB0" -> "/dev/ttyUSB0"; an absolute path stays as given.
std::string SerialDevicePath(const std::string& portName);

// Opens for reading and writing, non-blocking, without making it the controlling terminal.
// A character device is taken exclusively (no second open, also not by another program);
// EBUSY when someone holds it. Returns 0 or the system error; `handle` is valid only on 0.
int SerialOpen(const std::string& path, TSerialHandle& handle);
bool SerialIsCharDevice(TSerialHandle handle);
void SerialClose(TSerialHandle handle);

// Each returns 0 or the system error.
int SerialGetState(TSerialHandle handle, TSerialDCB& dcb);
int SerialSetState(TSerialHandle handle, const TSerialDCB& dcb);
int SerialGetTimeouts(TSerialHandle handle, TSerialTimeouts& timeouts);
int SerialSetTimeouts(TSerialHandle handle, const TSerialTimeouts& timeouts);
// Linux drivers size their own queues; the sizes are checked and kept for the record.
int SerialSetupQueues(TSerialHandle handle, int inQueue, int outQueue);
int SerialPurge(TSerialHandle handle, uint32_t flags);
int SerialEscape(TSerialHandle handle, uint32_t function);
int SerialModemStatus(TSerialHandle handle, uint32_t& status);
// Reads the queue status and clears the error state; `errors` receives the error bits since the last call.
int SerialClearError(TSerialHandle handle, uint32_t& errors, TSerialStat& stat);

// Transfers under the handle's time-outs (read) or the given limit (write).
// Results: bytes transferred (0 or more), -1 with `error` 0 on time-out, -1 with `error` set on failure.
int SerialRead(TSerialHandle handle, void* buffer, int count, int& error);
int SerialWrite(TSerialHandle handle, const void* buffer, int count, uint32_t timeoutMs, int& error);

// Waits for the events of a mask, until one occurs or Cancel is called from another thread.
// Received characters and output-empty are reported when they happen, not while they persist.
class TSerialEventWait {
public:
    TSerialEventWait(TSerialHandle handle, uint32_t mask);
    ~TSerialEventWait();
    TSerialEventWait(const TSerialEventWait&) = delete;
    TSerialEventWait& operator=(const TSerialEventWait&) = delete;

    void SetMask(uint32_t mask) { FMask = mask; }
    // True with the events that occurred; false when cancelled or the device failed.
    bool Wait(uint32_t& events);
    void Cancel();

private:
    TSerialHandle FHandle;
    std::atomic<uint32_t> FMask;
    int FWakeFd = -1;
    std::atomic<bool> FCancelled{false};
    int FLastIn = 0;
    int FLastOut = 0;
    int FLastModem = -1;
};

// True when the line has hung up (the adapter was unplugged, the far end of a pseudo-terminal closed):
// nothing more will pass over it.
bool SerialHungUp(TSerialHandle handle);

// The group that owns a device, "" when it cannot be told: the group whose members may open it.
std::string SerialDeviceGroup(const std::string& path);

// Test seam: while set, SerialOpen asks it first and fails with the error it answers (0 opens as usual).
// Tests run as root, who may open any device, so a refused permission is handed in here.
using TSerialOpenCheck = std::function<int(const std::string& path)>;
void SetSerialOpenCheck(TSerialOpenCheck check);

// Where the port list looks; tests point it at folders of their own.
struct TSerialScan {
    std::string TtyClass = "/sys/class/tty";        // the kernel's terminal devices
    std::string DevFolder = "/dev";                 // device nodes, and the tty* links udev rules make
    std::vector<std::string> LinkFolders = {"/dev/serial/by-id"};
    std::string TtyDrivers = "/proc/tty/drivers";   // device numbers of the terminal drivers
};

// The serial ports of the system: the kernel's serial devices (terminal devices with a driver; a UART slot
// whose port type is unknown has no hardware and is left out) and the links udev rules give them, when they
// lead to a terminal device. A device or link directly in the device folder is listed by its name, in name
// order (numbers compared as numbers: ttyUSB2 before ttyUSB10); a link found in another folder follows by its
// absolute path. No device is opened: an open resets some adapters, and a device the user may not open is
// listed all the same (the open then says why it failed).
std::vector<std::string> SerialListPorts(const TSerialScan& scan = {});
