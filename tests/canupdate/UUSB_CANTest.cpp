/*
 * Tests for the USB-CAN update worker, run against a simulated adapter in virtual time so that
 * retries and time-outs of many seconds finish at once. Each test builds a rig whose worker opens
 * a link to the simulator through a factory, then waits until the open is done. A test starts one
 * operation: a start returns 1 once accepted, -1 while another is running and -2 on bad input. It
 * then polls until the worker is idle and checks the error flag, the packets the simulator logged
 * and its memory. The search tests call the rate search directly and check the adapter lines it
 * sends and their virtual times.
 */
#include "canupdate/UUSB_CAN.h"
#include "canupdate/UpdateCore.h"

#include "canupdate/sim/SimLinks.h"
#include "canupdate/sim/TestFiles.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using simfiles::ReadFile;

namespace {

// Builds the directory under the build's test output path on every call; create_directories does
// nothing when it already exists.
std::string TempDir() {
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/uusb_can";
    std::filesystem::create_directories(dir);
    return dir;
}

// Deterministic bytes: the same length and seed give the same image, so a read-back can be
// compared with what was written.
std::string Bytes(size_t n, int seed) { return simfiles::PatternBytes(n, seed, 31); }

// A read-back copy for the worker: a new empty file, open as the window holds it.
struct TCopy {
    std::string Path;
    // Opened read-write and truncated, so each case starts from an empty file; it holds -1 if the
    // open fails.
    int Fd;
    explicit TCopy(const std::string& name)
        : Path(TempDir() + "/" + name), Fd(::open(Path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
    // Closing here ends only the test's descriptor; one test drops this object while the worker is
    // still writing.
    ~TCopy() { ::close(Fd); }
};

// A link that fails like a pulled cable once told to.
// It also keeps each write with its virtual time.
class TBreakingLink : public TFakeLink {
public:
    // Keeps its own reference to the clock so that each write can be stamped with virtual
    // milliseconds.
    TBreakingLink(TAdapterSim& sim, TFakeClock& clock, std::mutex& simMutex) : TFakeLink(sim, clock, simMutex), FTime(clock) {}
    // Atomic because the test thread sets it while the worker thread calls Write.
    std::atomic<bool> Broken{false};
    std::vector<std::pair<uint64_t, std::string>> Written;
    int Write(const void* Buf, int Count) override {
        // Raises before recording, so a write that fails neither shows up in Written nor reaches
        // the simulator.
        if (Broken) RaiseCommError("Write error", 5);
        Written.emplace_back(FTime.Milliseconds(), std::string(static_cast<const char*>(Buf), static_cast<size_t>(Count)));
        return TFakeLink::Write(Buf, Count);
    }

private:
    TFakeClock& FTime;
};

// A worker over the model in virtual time, with the converter already in its bootloader.
struct TWorkerRig {
    // The members the worker uses are declared before Worker, so the worker is destroyed first and
    // never outlives the simulator, mutex or clock it points to.
    TAdapterSim Sim;
    std::mutex SimMutex;
    TFakeClock Clock;
    // Set by the factory when the worker opens its link; the worker owns the link, and this
    // pointer only observes it.
    TBreakingLink* Link = nullptr;
    std::unique_ptr<TUSB_CAN> Worker;

    // A rig with false leaves the simulator outside its bootloader and feeds it nothing, as the
    // search tests need.
    explicit TWorkerRig(bool inBoot = true) {
        Sim.InBoot = inBoot;
        if (inBoot) Sim.Feed("ENABLE CAN RXTX\r\nBAUDRATE_CAN=000F4240\r\n");
        // The worker calls this factory to open its port, and the lambda captures the rig, which
        // therefore has to live as long as the worker.
        Worker = std::make_unique<TUSB_CAN>("fake", Clock, [this] {
            auto link = std::make_unique<TBreakingLink>(Sim, Clock, SimMutex);
            Link = link.get();
            return std::unique_ptr<ICommPort>(std::move(link));
        });
        while (!Worker->fOpenDone) std::this_thread::yield();
    }
    // The window's wait for the idle state; virtual time passes only through the worker's sleeps.
    void WaitIdle() {
        while (Worker->stato != Stato_Idle) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    template <typename F>
    auto WithSim(F f) {
        // Every access to the simulator goes through SimMutex, which the link also takes, so the
        // test never reads packets or memory mid-update.
        std::lock_guard lock(SimMutex);
        return f(Sim);
    }
    int CountPackets(uint8_t command) {
        return WithSim([&](TAdapterSim& s) {
            int n = 0;
            // The comparison adds 1 for each matching command and 0 for each other one.
            for (const auto& p : s.Packets) n += p.Command == command;
            return n;
        });
    }
};

}  // namespace

TEST(UsbCanWorker, WritesAFileInZeroPaddedBlocksAndRecordsRangeAndSum) {
    TWorkerRig rig;
    const std::string image = Bytes(100, 3);
    int32_t dim = 0;
    // The call only starts the write and returns 1; dim already holds the image length before the
    // wait for idle.
    ASSERT_EQ(rig.Worker->write_mem_prg(0, image, dim), 1);
    EXPECT_EQ(dim, 100);
    rig.WaitIdle();
    EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    // With 64-byte blocks, 100 bytes need two blocks, so 128 bytes are written.
    EXPECT_EQ(rig.CountPackets(Cmd_Write_Mem), 2);
    uint32_t sum = 0;
    for (unsigned char c : image) sum += c;
    // Section 0 starts at 0x8000; the stop address is start plus the image length (100), not plus
    // the padded length (128).
    EXPECT_EQ(rig.Worker->Start_Add_FW(), 0x8000u);
    EXPECT_EQ(rig.Worker->Stop_Add_FW(), 0x8000u + 100);
    // The recorded sum is the plain sum of the image bytes; the padding adds nothing to it because
    // it is zero.
    EXPECT_EQ(rig.Worker->CRC_FW(), sum);
    rig.WithSim([&](TAdapterSim& s) {
        EXPECT_EQ(std::string(s.Memory.begin() + 0x8000, s.Memory.begin() + 0x8000 + 100), image);
        EXPECT_EQ(std::string(s.Memory.begin() + 0x8000 + 100, s.Memory.begin() + 0x8000 + 128), std::string(28, '\0'));
        // The byte after the last block still holds the simulator's 0xFF, which shows that nothing
        // was written past two blocks.
        EXPECT_EQ(s.Memory[0x8000 + 128], 0xFF);
    });

    // The firmware record: start, stop and sum, little-endian, by the internal-write command.
    ASSERT_EQ(rig.Worker->Write_Internal_Data(12, 0, 2), 1);
    rig.WaitIdle();
    EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    rig.WithSim([&](TAdapterSim& s) {
        EXPECT_EQ(s.Packets.back().Command, Cmd_Write_Internal);
        // The record is three 32-bit words at 0x78100, 0x78104 and 0x78108.
        EXPECT_EQ(s.Word(0x78100), 0x8000u);
        EXPECT_EQ(s.Word(0x78104), 0x8000u + 100);
        EXPECT_EQ(s.Word(0x78108), sum);
    });
}

TEST(UsbCanWorker, ReadsBackWholeBlocks) {
    // Reads come in whole 64-byte blocks: 100 and 128 bytes both take two reads, and 1 byte takes
    // one.
    const struct { const char* name; int size; int reads; } cases[] = {{"100 bytes", 100, 2}, {"128 bytes", 128, 2}, {"1 byte", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWorkerRig rig;
        const std::string image = Bytes(static_cast<size_t>(c.size), 9);
        // Section 1 maps to 0x58000; the image is placed there before the read.
        rig.WithSim([&](TAdapterSim& s) { std::copy(image.begin(), image.end(), s.Memory.begin() + 0x58000); });
        const TCopy copy("readback.b79");
        ASSERT_EQ(rig.Worker->read_mem_prg(1, c.size, copy.Fd), 1);
        rig.WaitIdle();
        EXPECT_FALSE(rig.Worker->fErrorLastCommand);
        EXPECT_EQ(rig.CountPackets(Cmd_Read_Mem), c.reads);
        const std::string got = ReadFile(copy.Path);
        // The copy holds every block read, padding included, so it is 64 bytes times the number of
        // reads (128 bytes for a 100-byte image).
        ASSERT_EQ(got.size(), static_cast<size_t>(64 * c.reads));
        EXPECT_EQ(got.substr(0, image.size()), image);
    }
}

TEST(UsbCanWorker, AnEmptyImageStillWritesOneZeroBlock) {
    TWorkerRig rig;
    // Starts at -1 so the check below proves that the worker set it to 0.
    int32_t dim = -1;
    ASSERT_EQ(rig.Worker->write_mem_prg(1, "", dim), 1);
    rig.WaitIdle();
    EXPECT_EQ(dim, 0);
    EXPECT_EQ(rig.CountPackets(Cmd_Write_Mem), 1);
    // The block holds zero padding where the simulator held its erased value, so this byte shows
    // the block really landed.
    rig.WithSim([](TAdapterSim& s) { EXPECT_EQ(s.Memory[0x58000], 0); });
}

TEST(UsbCanWorker, RetriesLostAndCorruptedAnswers) {
    TWorkerRig rig;
    const std::string image = Bytes(192, 5);
    rig.WithSim([](TAdapterSim& s) {
        // Two dropped answers and one corrupted answer all hit the first block, which is therefore
        // sent four times.
        s.Faults.DropAnswers = 2;
        s.Faults.CorruptAnswers = 1;
    });
    int32_t dim = 0;
    ASSERT_EQ(rig.Worker->write_mem_prg(0, image, dim), 1);
    rig.WaitIdle();
    EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    // 192 bytes make three blocks: the first is sent four times and the other two once each, 6 in
    // all.
    EXPECT_EQ(rig.CountPackets(Cmd_Write_Mem), 3 + 3);  // three blocks, three resends of the first
    uint32_t sum = 0;
    for (unsigned char c : image) sum += c;
    EXPECT_EQ(rig.Worker->CRC_FW(), sum);  // a resent block is not summed twice

    rig.WithSim([](TAdapterSim& s) { s.Faults.CorruptAnswers = 1; s.Faults.DropAnswers = 1; });
    const TCopy copy("retry.b79");
    ASSERT_EQ(rig.Worker->read_mem_prg(0, 192, copy.Fd), 1);
    rig.WaitIdle();
    EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    // 192 bytes is a whole number of blocks, so the copy equals the image exactly, with no padding
    // after it.
    EXPECT_EQ(ReadFile(copy.Path), image);
}

TEST(UsbCanWorker, GivesUpABlockAfterTenAttemptsWithinBoundedTime) {
    for (const bool write : {true, false}) {
        SCOPED_TRACE(write ? "write" : "read");
        TWorkerRig rig;
        // The first command still gets its answer, so only the second block fails.
        rig.WithSim([](TAdapterSim& s) { s.Faults.DropAfterCommands = 1; });  // the converter falls silent
        const uint64_t start = rig.Clock.Milliseconds();
        int32_t dim = 256;
        const TCopy copy("silent.b79");
        if (write)
            ASSERT_EQ(rig.Worker->write_mem_prg(0, Bytes(256, 1), dim), 1);
        else
            ASSERT_EQ(rig.Worker->read_mem_prg(0, dim, copy.Fd), 1);
        rig.WaitIdle();
        EXPECT_TRUE(rig.Worker->fErrorLastCommand);
        // One packet for the first block, then Max_Tentativi attempts for the second before the
        // worker gives up.
        EXPECT_EQ(rig.CountPackets(write ? Cmd_Write_Mem : Cmd_Read_Mem), 1 + Max_Tentativi);
        // The memory index stops after the first block, at 0x8000 + 64, where the failing block
        // starts.
        EXPECT_EQ(rig.Worker->indice_memoria.load(), 0x8000u + 64);
        // Each attempt waits about 11 s for an answer that never comes.
        const uint64_t elapsed = rig.Clock.Milliseconds() - start;
        // With ten attempts of about 11 s each, the elapsed time falls between 110 s and 125 s.
        EXPECT_GT(elapsed, 10u * 11000u);
        EXPECT_LT(elapsed, 10u * 12500u);
        // The worker is usable again.
        rig.WithSim([](TAdapterSim& s) { s.Faults.DropAfterCommands = -1; });
        // Switching the silence off again lets a new command succeed, so a give-up leaves the
        // worker usable.
        EXPECT_EQ(rig.Worker->read_protection(), 1);
        rig.WaitIdle();
        EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    }
}

TEST(UsbCanWorker, ProtectionReadTellsAnswerFromNoAnswer) {
    TWorkerRig rig;
    rig.WithSim([](TAdapterSim& s) { s.Faults.ProtectionWord = 0x12345678; });
    ASSERT_EQ(rig.Worker->read_protection(), 1);
    rig.WaitIdle();
    EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    // fReceiveAnswer tells an answer apart from a time-out, even when the answer's value could be
    // any word.
    EXPECT_TRUE(rig.Worker->fReceiveAnswer);
    EXPECT_EQ(rig.Worker->Protection.load(), 0x12345678u);

    rig.WithSim([](TAdapterSim& s) { s.Faults.DropAnswers = 1; });
    ASSERT_EQ(rig.Worker->read_protection(), 1);
    rig.WaitIdle();
    EXPECT_TRUE(rig.Worker->fErrorLastCommand);
    // Without an answer the protection word reads as all ones.
    EXPECT_EQ(rig.Worker->Protection.load(), 0xFFFFFFFFu);
    EXPECT_EQ(rig.CountPackets(Cmd_Read_Mem), 2);  // item reads are not retried

    // An internal write leaves the flag of the failed command as it was.
    ASSERT_EQ(rig.Worker->Write_Internal_Data(4, 0, 0), 1);
    rig.WaitIdle();
    EXPECT_EQ(rig.CountPackets(Cmd_Write_Internal), 1);
    // The internal write sent its one packet but did not clear the error flag left by the failed
    // read.
    EXPECT_TRUE(rig.Worker->fErrorLastCommand);
}

TEST(UsbCanWorker, WritesProtectionAndProjectHeaderWithTheirCommands) {
    TWorkerRig rig;
    // With a third argument of 0, the four bytes of Write_Data go by the internal-write command to
    // 0x78000.
    rig.Worker->Write_Data[3] = 0x6B;
    ASSERT_EQ(rig.Worker->Write_Internal_Data(4, 0, 0), 1);
    rig.WaitIdle();
    for (int i = 0; i < 16; ++i) rig.Worker->Write_Data[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    // With a third argument of 1, sixteen bytes go by a memory write to 0x58000.
    ASSERT_EQ(rig.Worker->Write_Internal_Data(16, 0, 1), 1);
    rig.WaitIdle();
    rig.WithSim([](TAdapterSim& s) {
        ASSERT_EQ(s.Packets.size(), 2u);
        EXPECT_EQ(s.Packets[0].Command, Cmd_Write_Internal);
        EXPECT_EQ(s.Packets[0].Address, 0x78000u);
        EXPECT_EQ(s.Packets[0].Data, (std::vector<uint8_t>{0, 0, 0, 0x6B}));
        EXPECT_EQ(s.Packets[1].Command, Cmd_Write_Mem);
        EXPECT_EQ(s.Packets[1].Address, 0x58000u);
        EXPECT_EQ(s.Packets[1].Count, 16u);
    });
    ASSERT_EQ(rig.Worker->Read_Project(), 1);
    rig.WaitIdle();
    // Write_Data held i + 1 at index i, so index 15 reads back as 16.
    EXPECT_EQ(rig.Worker->Read_Dati()[15], 16);
}

TEST(UsbCanWorker, StartsRefuseWhileBusyAndWhenTheFileFails) {
    TWorkerRig rig;
    const TCopy copy("busy.b79");
    int32_t dim = 0;
    // 640 bytes make ten blocks, so the write is still running while the following starts are
    // tried.
    ASSERT_EQ(rig.Worker->write_mem_prg(0, Bytes(640, 2), dim), 1);
    int32_t other = 0;
    EXPECT_EQ(rig.Worker->write_mem_prg(1, Bytes(64, 1), other), -1);
    EXPECT_EQ(rig.Worker->read_mem_prg(1, 64, copy.Fd), -1);
    EXPECT_EQ(rig.Worker->read_protection(), -1);
    EXPECT_EQ(rig.Worker->Read_Project(), -1);
    EXPECT_EQ(rig.Worker->Write_Internal_Data(4, 0, 0), -1);
    rig.WaitIdle();
    // Every refused start sent nothing, so only the ten blocks of the running write were logged.
    EXPECT_EQ(rig.CountPackets(Cmd_Write_Mem), 10);  // the running write was not disturbed

    // An image past its section's region (the firmware up to the second section, that up to the configuration, the
    // configuration up to the protection word), and a copy that is not open.
    for (const auto& [section, bound] : {std::pair<uint8_t, size_t>{0, 0x48000}, {2, 0x8000}, {1, 0x20000}, {3, 0x20000}})
        EXPECT_EQ(rig.Worker->write_mem_prg(section, std::string(bound + 1, 'x'), dim), -2) << int(section);
    // A descriptor of -1 is refused at the start with -2, before anything is sent.
    EXPECT_EQ(rig.Worker->read_mem_prg(0, 64, -1), -2);
    EXPECT_EQ(rig.Worker->stato.load(), Stato_Idle);
    // None of the rejected starts changed the state or sent a packet.
    rig.WithSim([](TAdapterSim& s) { EXPECT_EQ(s.Packets.size(), 10u); });
}

// The worker writes through a descriptor of its own: the window may close its own meanwhile. A copy that takes no
// write stays short, so it never compares equal with the image.
TEST(UsbCanWorker, WritesTheCopyThroughItsOwnDescriptorAndACopyThatFailsEndsShort) {
    TWorkerRig rig;
    const std::string image = Bytes(130, 6);
    rig.WithSim([&](TAdapterSim& s) { std::copy(image.begin(), image.end(), s.Memory.begin() + 0x8000); });
    auto copy = std::make_unique<TCopy>("own.b79");
    const std::string path = copy->Path;
    ASSERT_EQ(rig.Worker->read_mem_prg(0, 130, copy->Fd), 1);
    // The test's descriptor is closed while the read may still be running; the read-back still
    // arrives.
    copy.reset();
    rig.WaitIdle();
    // 130 bytes take three blocks, so the file holds 192 bytes and only its first 130 are
    // compared.
    EXPECT_EQ(ReadFile(path).substr(0, 130), image);

    const std::string readOnly = TempDir() + "/read-only.b79";
    ::close(::open(readOnly.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600));
    // A read-only descriptor, so each write of the worker into the copy fails.
    const int fd = ::open(readOnly.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(rig.Worker->read_mem_prg(0, 130, fd), 1);
    rig.WaitIdle();
    // A failed write into the copy does not set the error flag; the short copy is what shows it.
    EXPECT_FALSE(rig.Worker->fErrorLastCommand);
    EXPECT_FALSE(Confronta_File(image, fd));
    ::close(fd);
    const int written = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // True even though the file holds 192 bytes against a 130-byte image, so the padding past the
    // image does not count.
    EXPECT_TRUE(Confronta_File(image, written));
    ::close(written);
}

TEST(UsbCanWorker, ALinkFailureInsideAnOperationReturnsToIdleWithTheErrorSet) {
    TWorkerRig rig;
    // Broken from the start, so the first write of the operation raises the error.
    rig.Link->Broken = true;
    int32_t dim = 0;
    ASSERT_EQ(rig.Worker->write_mem_prg(0, Bytes(640, 4), dim), 1);
    rig.WaitIdle();
    EXPECT_TRUE(rig.Worker->fErrorLastCommand);
}

TEST(UsbCanSearch, SearchesTheRatesInOrderAndNeverTriesTheSlowOnes) {
    TWorkerRig rig(false);
    rig.WithSim([](TAdapterSim& s) { s.Faults.ConverterRate = 125000; });
    // Rates are tried in order and found at 125000, which gives 7; in a later test 20000 gives 3,
    // so the result is the index of the rate found.
    EXPECT_EQ(rig.Worker->Search_Slave(0), 7);
    rig.WithSim([](TAdapterSim& s) {
        EXPECT_EQ(s.BootRates, (std::vector<uint32_t>{20000, 50000, 62500, 100000, 125000}));
        // Before searching, the adapter is set up at 250000 (0x3D090) whatever the rate being
        // tried.
        EXPECT_EQ(std::vector<std::string>(s.Lines.begin(), s.Lines.begin() + 4),
                  (std::vector<std::string>{"DISABLE BIN MODE", "DISABLE INFO MESSAGE", "BAUDRATE_CAN=0003D090",
                                            "ENABLE CAN RXTX"}));
    });
    rig.Worker->GO_TO_APP();
    rig.WithSim([](TAdapterSim& s) {
        EXPECT_EQ(s.GoAppCount, 1);
        EXPECT_FALSE(s.InBoot);
        // The line four from the end sets 1000000 (0xF4240), the rate the rig's bootloader setup
        // also uses.
        EXPECT_EQ(s.Lines[s.Lines.size() - 4], "BAUDRATE_CAN=000F4240");
    });
}

// With a nonzero index only one rate is tried; the cases show index 9 trying 500000, and indexes
// 1, 8 and -1 trying 250000.
TEST(UsbCanSearch, OneAttemptAtTheIndexRateAndItsTiming) {
    const struct {
        const char* name;
        int index;
        uint32_t converter;
        bool silent, singlePing;
        int result;
        uint32_t bootRate;
    } cases[] = {
        {"found", 9, 500000, false, false, 9, 500000},
        {"index 1 uses 250k", 1, 250000, false, false, 1, 250000},
        {"index not a number", -1, 250000, false, false, -1, 250000},
        {"converter at another rate", 8, 500000, false, false, -1, 250000},
        {"one ping frame is no bootloader", 8, 250000, false, true, -1, 250000},
        {"silent converter", 8, 250000, true, false, -1, 250000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWorkerRig rig(false);
        rig.WithSim([&](TAdapterSim& s) {
            s.Faults.ConverterRate = c.converter;
            s.Faults.Silent = c.silent;
            s.Faults.SinglePingFrame = c.singlePing;
        });
        const uint64_t start = rig.Clock.Milliseconds();
        EXPECT_EQ(rig.Worker->Search_Slave(c.index), c.result);
        const uint64_t elapsed = rig.Clock.Milliseconds() - start;
        rig.WithSim([&](TAdapterSim& s) { EXPECT_EQ(s.BootRates, std::vector<uint32_t>{c.bootRate}); });
        // About 4.2 s of commands and sleeps, then the boot answer or its 11 s time-out.
        const bool answered = !c.silent && c.converter == c.bootRate;
        // When the converter answers at the rate tried, the search ends after about 4.3 s;
        // otherwise an 11 s time-out comes on top of the 4.23 s.
        if (answered) {
            EXPECT_GE(elapsed, 4300u);
            EXPECT_LE(elapsed, 4450u);
        } else {
            EXPECT_GE(elapsed, 4230u + 10990u);
            EXPECT_LE(elapsed, 4230u + 11100u);
        }
    }
}

TEST(UsbCanSearch, SendsItsLinesAtTheirTimes) {
    // A first field of 01000000 followed by 252 bytes of FF, written as hex pairs.
    const std::string map29 = "MAPPA29=01000000" + [] { std::string f; for (int i = 0; i < 252; ++i) f += "FF"; return f; }();
    const std::string map11 = "MAPPA11=" + std::string(512, '0');
    const std::string sync = "SEND_PACKET=2FFFFFFF000000000000000008", boot = "SEND_PACKET=220559FF424F4F54424F4F5408";
    const std::string ping0 = "SEND_PACKET=22055000303030303030303008", ping1 = "SEND_PACKET=22055008303030353030303008",
                      pingEnd = "SEND_PACKET=220559FE303431303030303008";
    using L = std::vector<std::pair<uint64_t, std::string>>;
    // Set-up lines go out 10 ms apart, starting at the search's start.
    const L setUp250k = {{0, "DISABLE BIN MODE"}, {10, "DISABLE INFO MESSAGE"}, {20, "BAUDRATE_CAN=0003D090"},
                         {30, "ENABLE CAN RXTX"}, {40, map29}, {50, map11}};
    const struct { const char* name; int index; uint32_t converter; L setUp, rest; } cases[] = {
        {"one attempt at 500k", 9, 500000,
         {{0, "DISABLE BIN MODE"}, {10, "DISABLE INFO MESSAGE"}, {20, "BAUDRATE_CAN=0007A120"}, {30, "ENABLE CAN RXTX"},
          {40, map29}, {50, map11}},
         {{60, sync}, {70, sync}, {80, sync}, {90, boot}, {1100, "BAUDRATE_CAN=000F4240"},
          {4200, ping0}, {4210, ping1}, {4230, pingEnd}}},
        {"search, found at the first rate", 0, 20000, setUp250k,
         {{60, "BAUDRATE_CAN=00004E20"}, {160, sync}, {170, sync}, {180, sync}, {190, boot},
          {700, "BAUDRATE_CAN=000F4240"}, {3800, ping0}, {3810, ping1}, {3830, pingEnd}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWorkerRig rig(false);
        rig.WithSim([&](TAdapterSim& s) { s.Faults.ConverterRate = c.converter; });
        // Cleared so that lines sent while the link was opened are not counted.
        rig.Link->Written.clear();
        const uint64_t start = rig.Clock.Milliseconds();
        EXPECT_EQ(rig.Worker->Search_Slave(c.index), c.index == 0 ? 3 : c.index);
        L expected = c.setUp;
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        L sent;
        for (const auto& [at, bytes] : rig.Link->Written) {
            ASSERT_GE(bytes.size(), 2u);
            // Every line ends in CR LF, which is stripped before comparing; times are made
            // relative to the start.
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
            sent.emplace_back(at - start, bytes.substr(0, bytes.size() - 2));
        }
        EXPECT_EQ(sent, expected);
    }
}

TEST(UsbCanWorker, AnswerWaitsPauseAsTheAdapterNeeds) {
    // Answers arrive 2 ms after the closing frame. A read answer is read 100 ms after it shows up, a write
    // answer at once; either wait ends after two empty 10 ms polls.
    TWorkerRig rig;
    uint64_t start = rig.Clock.Milliseconds();
    ASSERT_EQ(rig.Worker->read_protection(), 1);
    rig.WaitIdle();
    // The read takes 170 ms in all, of which the 100 ms pause before reading the answer is the
    // read's own.
    EXPECT_EQ(rig.Clock.Milliseconds() - start, 30u + 10u + 100u + 10u + 20u);  // 2 data frames, closing

    start = rig.Clock.Milliseconds();
    ASSERT_EQ(rig.Worker->Write_Internal_Data(4, 0, 0), 1);
    rig.WaitIdle();
    // The write takes 80 ms: one frame more than the read, but no 100 ms pause before reading its
    // answer.
    EXPECT_EQ(rig.Clock.Milliseconds() - start, 40u + 10u + 10u + 20u);  // 3 data frames, closing
}
