/*
 * Exercises TComm, the serial port class. It checks the defaults while closed, the ECommError text
 * for each failing operation, writing and reading through a pseudo-terminal, receive events
 * delivered on the main thread, recovery after a failed Open, and the flow-control fields written
 * into the control block. Each error text ends with its code in parentheses and a trailing blank.
 * The positive codes seen match errno values (9, 2, 22), while -1 marks a check the class makes
 * itself. Open comes before Read and Write, and both Open and SetDeviceName are refused while the
 * port is open.
 */
#include "canupdate/CommInt.h"

#include "platform/serial/PtyPair.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Only ECommError is caught, so any other exception still fails the test. "(no error)" never
// equals an expected message, so an operation that wrongly succeeds shows up as a mismatch.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ECommError& e) {
        return e.Message();
    }
    return "(no error)";
}

}  // namespace

TEST(TComm, StartsWithItsPublishedDefaults) {
    TComm comm(nullptr);
    EXPECT_EQ(comm.DeviceName(), "Com2");
    EXPECT_EQ(comm.ReadTimeout(), 1000);
    EXPECT_EQ(comm.WriteBufSize(), 2048);
    EXPECT_EQ(comm.BaudRate(), br9600);
    EXPECT_EQ(comm.FlowControl(), fcDefault);
    EXPECT_EQ(comm.MonitorEvents(), AllCommEvents);
    EXPECT_EQ(comm.EventChars().XoffChar(), 19);
    EXPECT_FALSE(comm.Enabled());
    // -1 while closed is kept apart from the 0 of an open, empty queue checked further down.
    EXPECT_EQ(comm.InQueCount(), -1);
    EXPECT_FALSE(comm.CTS());
    comm.SetBaudRate(br3000000);  // closed: only stored
    EXPECT_EQ(comm.BaudRate(), br3000000);
}

TEST(TComm, RaisesWithTheOperationTextAndCode) {
    TComm comm(nullptr);
    const std::string file = std::string(CORVANE_TEST_OUTPUT) + "/comm-regular-file";
    { FILE* f = fopen(file.c_str(), "w"); fclose(f); }
    // All cases share one comm, so each must leave it closed; Enabled is checked after every case.
    const struct { const char* name; std::function<void()> op; std::string message; } cases[] = {
        {"write while closed", [&] { comm.Write("x", 1); }, "Write error (Error: 9) "},
        {"read while closed", [&] { char c; comm.Read(&c, 1); }, "Read error (Error: 9) "},
        {"escape while closed", [&] { comm.SetDTRState(true); }, "Port not open, unable to complete operation (Error: -1) "},
        {"no such device", [&] { comm.SetDeviceName("/dev/no-such-port"); comm.Open(); }, "Error accessing specified device (Error: 2) "},
        {"regular file", [&] { comm.SetDeviceName(file); comm.Open(); }, "Invalid device handle, access denied (Error: -1) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf(c.op), c.message);
        EXPECT_FALSE(comm.Enabled());
    }
}

TEST(TComm, TalksOverAPseudoTerminal) {
    TPty pty;
    TComm comm(nullptr);
    comm.SetDeviceName(pty.Slave);
    comm.SetBaudRate(br3000000);
    comm.SetFlowControl(fcNone);
    comm.Open();
    ASSERT_TRUE(comm.Enabled());
    // While open, both a second Open and a change of device name are refused with the same text,
    // and the port stays open.
    EXPECT_EQ(MessageOf([&] { comm.Open(); }), "Port already assigned (open) (Error: -1) ");
    EXPECT_EQ(MessageOf([&] { comm.SetDeviceName("other"); }), "Port already assigned (open) (Error: -1) ");

    EXPECT_EQ(comm.Write("HELLO\r\n", 7), 7);
    char buf[32];
    // Waits up to 1000 ms for the written bytes to reach the master side.
    pollfd p {pty.Master, POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 1000), 0);
    EXPECT_EQ(read(pty.Master, buf, sizeof buf), 7);

    // Read returns at once with 0 when nothing has arrived; it does not wait for ReadTimeout.
    EXPECT_EQ(comm.Read(buf, sizeof buf), 0);  // nothing there: at once
    ASSERT_EQ(write(pty.Master, "PR=", 3), 3);
    // Checks every millisecond, for up to 30 s, until the three bytes sit in the input queue.
    for (int i = 0; i < 30000 && comm.InQueCount() < 3; ++i) usleep(1000);
    EXPECT_EQ(comm.InQueCount(), 3);
    comm.PurgeIn();
    EXPECT_EQ(comm.InQueCount(), 0);
    comm.SetDTRState(true);  // a pty has no modem lines; that is no error
    comm.SetBREAKState(false);
    comm.Close();
    EXPECT_FALSE(comm.Enabled());
}

TEST(TComm, ReportsReceivedCharactersOnTheWindowThread) {
    TPty pty;
    TComm comm(nullptr);
    comm.SetDeviceName(pty.Slave);
    int count = 0;
    std::thread::id on;
    // The handler gets the number of characters received and records which thread called it.
    comm.OnRxChar = [&](TObject*, int n) {
        count = n;
        on = std::this_thread::get_id();
    };
    comm.Open();
    ASSERT_EQ(write(pty.Master, "abcd", 4), 4);
    // Each CheckSynchronize(10) runs calls queued for the main thread, waiting up to 10 ms, for up
    // to 3000 rounds.
    for (int i = 0; i < 3000 && count == 0; ++i) CheckSynchronize(10);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(on, MainThreadID());
    // Closing while an event waits for the window thread must not hang.
    ASSERT_EQ(write(pty.Master, "e", 1), 1);
    // The pause lets the event for "e" be queued before Close runs.
    usleep(50000);
    comm.Close();
    // Drains anything still queued while comm is alive.
    CheckSynchronize();
}

TEST(TComm, AFailedOpenLeavesNoHalfOpenPort) {
    TPty pty;
    TComm comm(nullptr);
    comm.SetDeviceName(pty.Slave);
    comm.SetDatabits(da4);  // Linux has no 4-bit bytes
    // Setting the attributes fails with code 22, and Enabled being false shows the port was closed
    // again, not left half open.
    EXPECT_EQ(MessageOf([&] { comm.Open(); }), "Error updating DataControlBlock (Error: 22) ");
    EXPECT_FALSE(comm.Enabled());
    comm.SetDatabits(da8);
    comm.Open();  // not "Port already assigned"
    EXPECT_TRUE(comm.Enabled());
}

namespace {

// Reaches the flow-control step of the control block.
class TFlowComm : public TComm {
public:
    using TComm::TComm;
    // Stores the flow setting, then applies it to a copy of the block and returns that copy.
    // TFlowComm exists only to reach the protected ApplyFlowControl.
    TSerialDCB Apply(TFlowControl flow, TSerialDCB dcb) {
        SetFlowControl(flow);  // closed: only stored
        ApplyFlowControl(dcb);
        return dcb;
    }
};

}  // namespace

TEST(TComm, FlowControlSettingsOfTheControlBlock) {
    TFlowComm comm(nullptr);
    TSerialDCB busy;  // every flag of the device switched on
    busy.fBinary = false;
    busy.fParity = busy.fOutxCtsFlow = busy.fOutxDsrFlow = busy.fDsrSensitivity = busy.fTXContinueOnXoff = true;
    busy.fOutX = busy.fInX = busy.fErrorChar = busy.fNull = true;
    busy.fDtrControl = 1;
    busy.fRtsControl = 3;

    // fcNone clears every listed flag, sets fBinary, and zeroes both line controls, whatever the
    // block held before.
    const TSerialDCB none = comm.Apply(fcNone, busy);
    EXPECT_TRUE(none.fBinary);
    EXPECT_FALSE(none.fParity || none.fOutxCtsFlow || none.fOutxDsrFlow || none.fDsrSensitivity ||
                 none.fTXContinueOnXoff || none.fOutX || none.fInX || none.fErrorChar || none.fNull);
    EXPECT_EQ(none.fDtrControl, 0);
    EXPECT_EQ(none.fRtsControl, 0);

    TSerialDCB plain;
    plain.fDtrControl = plain.fRtsControl = 1;
    // fcCTS sets fOutxCtsFlow and RTS control 2 and leaves DTR control at the 1 it was given.
    const TSerialDCB cts = comm.Apply(fcCTS, plain);
    EXPECT_TRUE(cts.fOutxCtsFlow);
    EXPECT_EQ(cts.fRtsControl, 2);
    EXPECT_EQ(cts.fDtrControl, 1);
    // fcDTR mirrors fcCTS: it sets fOutxDsrFlow and DTR control 2, and leaves RTS control at 1.
    const TSerialDCB dtr = comm.Apply(fcDTR, plain);
    EXPECT_TRUE(dtr.fOutxDsrFlow);
    EXPECT_EQ(dtr.fDtrControl, 2);
    EXPECT_EQ(dtr.fRtsControl, 1);
    const TSerialDCB soft = comm.Apply(fcSoftware, plain);
    EXPECT_TRUE(soft.fOutX && soft.fInX);
    EXPECT_FALSE(soft.fOutxCtsFlow);
    // fcDefault leaves the block exactly as given, so busy's fBinary false and RTS control 3
    // survive.
    const TSerialDCB kept = comm.Apply(fcDefault, busy);
    EXPECT_FALSE(kept.fBinary);
    EXPECT_EQ(kept.fRtsControl, 3);
}
