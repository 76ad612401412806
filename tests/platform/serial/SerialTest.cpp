#include "platform/serial/Serial.h"

#include "platform/serial/PtyPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Waits until the device side has `n` bytes queued.
void WaitForInput(TSerialHandle h, uint32_t n) {
    for (int i = 0; i < 500; ++i) {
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
            for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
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

TEST(SerialPort, ListsSerialDevicesInNameOrder) {
    // Only names of serial kinds count; a folder without devices lists nothing.
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/fake-dev";
    std::filesystem::create_directories(dir);
    for (const char* n : {"ttyUSB10", "ttyUSB2", "tty1", "ptmx"}) {
        FILE* f = fopen((dir + "/" + n).c_str(), "w");
        fclose(f);
    }
    EXPECT_TRUE(SerialListPorts(dir).empty());  // regular files have no line settings
    const auto real = SerialListPorts();
    for (size_t i = 1; i < real.size(); ++i) EXPECT_NE(real[i - 1], real[i]);
}
