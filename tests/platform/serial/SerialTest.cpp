#include "platform/serial/Serial.h"

#include "platform/serial/PtyPair.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Waits until the device side has `n` bytes queued.
void WaitForInput(TSerialHandle h, uint32_t n) {
    for (int i = 0; i < 15000; ++i) {
        uint32_t errors;
        TSerialStat stat;
        SerialClearError(h, errors, stat);
        if (stat.cbInQue >= n) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

TEST(SerialPort, DevicePathOfAPortName) {
    EXPECT_EQ(SerialDevicePath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(SerialDevicePath("/dev/pts/3"), "/dev/pts/3");
}

TEST(SerialPort, OpensExclusivelyAndCarriesRawBytesAt3MBaud) {
    TPty pty;
    TSerialHandle h;
    ASSERT_EQ(SerialOpen(pty.Slave, h), 0);
    EXPECT_TRUE(SerialIsCharDevice(h));
    TSerialHandle second;
    EXPECT_EQ(SerialOpen(pty.Slave, second), EBUSY);

    TSerialDCB dcb;
    ASSERT_EQ(SerialGetState(h, dcb), 0);
    dcb.BaudRate = 3000000;
    dcb.ByteSize = 8;
    dcb.Parity = 0;
    dcb.StopBits = 0;
    dcb.fDtrControl = 0;
    dcb.fRtsControl = 0;
    ASSERT_EQ(SerialSetState(h, dcb), 0);  // modem lines a pty refuses are not an error
    ASSERT_EQ(SerialSetTimeouts(h, TSerialTimeouts{}), 0);
    ASSERT_EQ(SerialSetupQueues(h, 8192, 4096), 0);
    TSerialDCB back;
    ASSERT_EQ(SerialGetState(h, back), 0);
    EXPECT_EQ(back.BaudRate, 3000000u);

    // Raw: CR LF and control bytes pass unchanged both ways.
    const std::string out = "SEND\r\n\x03\x11\x13\xff";
    int error = 0;
    EXPECT_EQ(SerialWrite(h, out.data(), static_cast<int>(out.size()), 2000, error), static_cast<int>(out.size()));
    EXPECT_EQ(pty.ReadAll(), out);

    char buf[64];
    EXPECT_EQ(SerialRead(h, buf, sizeof buf, error), 0);  // nothing arrived: returns at once
    const std::string in = "PR=1\r\n\x00\x7f";
    ASSERT_EQ(write(pty.Master, in.data(), in.size()), static_cast<ssize_t>(in.size()));
    WaitForInput(h, static_cast<uint32_t>(in.size()));
    EXPECT_EQ(SerialRead(h, buf, 3, error), 3);
    EXPECT_EQ(SerialRead(h, buf + 3, sizeof buf - 3, error), static_cast<int>(in.size()) - 3);
    EXPECT_EQ(std::string(buf, in.size()), in);

    SerialClose(h);
    ASSERT_EQ(SerialOpen(pty.Slave, second), 0);  // free again once closed
    SerialClose(second);
}

TEST(SerialPort, OtherRatesPurgeEscapesAndModemStatusOnAPty) {
    TPty pty;
    TSerialHandle h;
    ASSERT_EQ(SerialOpen(pty.Slave, h), 0);
    TSerialDCB dcb;
    SerialGetState(h, dcb);
    for (uint32_t rate : {110u, 14400u, 56000u, 128000u, 256000u, 1500000u}) {
        SCOPED_TRACE(rate);
        dcb.BaudRate = rate;
        EXPECT_EQ(SerialSetState(h, dcb), 0);
    }
    dcb.ByteSize = 4;
    EXPECT_EQ(SerialSetState(h, dcb), EINVAL);

    ASSERT_EQ(write(pty.Master, "abc", 3), 3);
    WaitForInput(h, 3);
    EXPECT_EQ(SerialPurge(h, PURGE_RXABORT | PURGE_RXCLEAR), 0);
    uint32_t errors;
    TSerialStat stat;
    ASSERT_EQ(SerialClearError(h, errors, stat), 0);
    EXPECT_EQ(stat.cbInQue, 0u);

    // What was written already sits with the peer: an output purge must not take back a command the
    // peer has not read yet.
    int error = 0;
    EXPECT_EQ(SerialWrite(h, "CMD\r\n", 5, 2000, error), 5);
    EXPECT_EQ(SerialPurge(h, PURGE_TXABORT | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_RXCLEAR), 0);
    EXPECT_EQ(pty.ReadAll(), "CMD\r\n");

    for (uint32_t f : {SETDTR, CLRDTR, SETRTS, CLRRTS, SETBREAK, CLRBREAK, SETXOFF, SETXON}) EXPECT_EQ(SerialEscape(h, f), 0) << f;
    EXPECT_EQ(SerialEscape(h, 77), EINVAL);
    uint32_t status = 1;
    EXPECT_EQ(SerialModemStatus(h, status), 0);
    SerialClose(h);
}

TEST(SerialPort, OpenFailuresAndRegularFiles) {
    TSerialHandle h;
    EXPECT_EQ(SerialOpen("/dev/no-such-port", h), ENOENT);
    EXPECT_EQ(h, InvalidSerialHandle);
    const std::string file = std::string(CORVANE_TEST_OUTPUT) + "/not-a-port";
    { FILE* f = fopen(file.c_str(), "w"); fclose(f); }
    ASSERT_EQ(SerialOpen(file, h), 0);
    EXPECT_FALSE(SerialIsCharDevice(h));
    SerialClose(h);
    int error = 0;
    char c;
    EXPECT_EQ(SerialRead(12345, &c, 1, error), -1);
    EXPECT_EQ(error, EBADF);
}

TEST(SerialPort, EventWaitReportsArrivalsAndCanBeCancelled) {
    TPty pty;
    TSerialHandle h;
    ASSERT_EQ(SerialOpen(pty.Slave, h), 0);
    uint32_t events = 0;
    {
        TSerialEventWait wait(h, EV_RXCHAR | EV_TXEMPTY);
        std::atomic<bool> done{false};
        std::thread feeder([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            (void)!write(pty.Master, "x", 1);
            for (int i = 0; i < 3000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wait.Cancel();  // a wait that missed the byte must not hang the test
        });
        EXPECT_TRUE(wait.Wait(events));
        EXPECT_TRUE(events & EV_RXCHAR);
        done = true;
        feeder.join();
    }
    // Data that stays unread is not reported again.
    TSerialEventWait wait(h, EV_RXCHAR | EV_TXEMPTY);
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wait.Cancel();
    });
    EXPECT_FALSE(wait.Wait(events));
    canceller.join();
    SerialClose(h);
}

TEST(SerialPort, ListsKernelDevicesAndUdevLinksWithoutOpeningThem) {
    namespace fs = std::filesystem;
    const std::string root = std::string(CORVANE_TEST_OUTPUT) + "/port-scan";
    fs::remove_all(root);
    const std::string sys = root + "/sys", dev = root + "/dev", byId = root + "/by-id";
    for (const std::string& d : {sys, dev, byId}) fs::create_directories(d);
    auto touch = [](const std::string& path, const std::string& text = "") {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    };
    // The kernel's view: drivers behind USB, ACM and Bluetooth lines and two UART slots, one without hardware;
    // a virtual console without a device; a USB line whose node is not in the device folder.
    for (const char* n : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyUSB7"})
        fs::create_directories(sys + "/" + n + "/device/driver");
    // A Bluetooth line has no bus device, but a serial driver serves its number; a console's number is not serial.
    touch(sys + "/rfcomm0/dev", "216:0\n");
    touch(sys + "/tty1/dev", "4:1\n");
    touch(sys + "/ttyS0/type", "0\n");
    touch(sys + "/ttyS1/type", "4\n");
    for (const char* n : {"ttyUSB10", "ttyUSB2", "ttyACM0", "rfcomm0", "ttyS0", "ttyS1", "tty1", "ttyUSB3"})
        touch(dev + "/" + n);
    // A device nobody may open is listed all the same: listing opens nothing.
    fs::permissions(dev + "/ttyUSB2", fs::perms::none);

    // Links udev rules make: to a terminal device (a pseudo-terminal stands in for the adapter), and ones that
    // lead nowhere, to a plain file or to the system's own terminal.
    TPty adapter;
    fs::create_symlink(adapter.Slave, dev + "/ttyMyAdapter");
    fs::create_symlink(root + "/missing", dev + "/ttyGone");
    fs::create_symlink(dev + "/ttyS1", dev + "/ttyPlainFile");
    fs::create_symlink("/dev/tty", dev + "/ttyConsole");
    fs::create_symlink(adapter.Slave, dev + "/serialAdapter");  // not named tty*
    fs::create_symlink(adapter.Slave, byId + "/usb-FTDI_FT232R_A10K1234-if00-port0");
    fs::create_symlink(root + "/missing", byId + "/usb-gone");

    struct stat pts {};
    ASSERT_EQ(stat(adapter.Slave.c_str(), &pts), 0);
    const std::string drivers = root + "/drivers";
    touch(drivers, "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
                   "serial               /dev/ttyS       4 64-111 serial\n"
                   "rfcomm               /dev/rfcomm   216 0-255 serial\n"
                   "pty_slave            /dev/pts      " + std::to_string(major(pts.st_rdev)) + " 0-1048575 pty:slave\n"
                   "unknown              /dev/tty        4 1-63 console\n");

    TSerialScan scan;
    scan.TtyDrivers = drivers;
    scan.TtyClass = sys;
    scan.DevFolder = dev;
    scan.LinkFolders = {byId};
    EXPECT_EQ(SerialListPorts(scan),
              (std::vector<std::string>{"rfcomm0", "ttyACM0", "ttyMyAdapter", "ttyS1", "ttyUSB2", "ttyUSB10",
                                        byId + "/usb-FTDI_FT232R_A10K1234-if00-port0"}));

    scan.TtyClass = root + "/no-sys";
    scan.LinkFolders = {root + "/no-such-folder"};
    EXPECT_EQ(SerialListPorts(scan), (std::vector<std::string>{"ttyMyAdapter"}));

    const auto real = SerialListPorts();
    for (size_t i = 1; i < real.size(); ++i) EXPECT_NE(real[i - 1], real[i]);
}

TEST(SerialPort, AHungUpLineIsToldApart) {
    auto adapter = std::make_unique<TPty>();
    TSerialHandle h;
    ASSERT_EQ(SerialOpen(adapter->Slave, h), 0);
    EXPECT_FALSE(SerialHungUp(h));
    adapter.reset();  // the cable is pulled
    EXPECT_TRUE(SerialHungUp(h));
    SerialClose(h);
}

TEST(SerialPort, APermissionRefusalNamesTheGroupThatMayOpen) {
    TPty adapter;
    struct stat st {};
    ASSERT_EQ(stat(adapter.Slave.c_str(), &st), 0);
    const group* g = getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(SerialDeviceGroup(adapter.Slave), g->gr_name);
    EXPECT_EQ(SerialDeviceGroup("/dev/no-such-port"), "");

    // A user outside the device's group is refused by the system: the open runs in a child that dropped to nobody.
    ASSERT_EQ(chmod(adapter.Slave.c_str(), 0660), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
        TSerialHandle h;
        _exit(SerialOpen(adapter.Slave, h));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EACCES);

    // The seam hands the same refusal to tests that run as root.
    SetSerialOpenCheck([&](const std::string& path) { return path == adapter.Slave ? EACCES : 0; });
    TSerialHandle h;
    EXPECT_EQ(SerialOpen(adapter.Slave, h), EACCES);
    EXPECT_EQ(h, InvalidSerialHandle);
    SetSerialOpenCheck(nullptr);
    ASSERT_EQ(SerialOpen(adapter.Slave, h), 0);
    SerialClose(h);
}
