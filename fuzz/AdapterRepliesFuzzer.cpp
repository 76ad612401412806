// The adapter's reply stream as the bootloader dialogue parses it, with no device: the worker sends
// a command over a link that swallows it, then the input arrives one byte at a time in virtual time
// while the worker collects and decodes the answer.
// Input: byte 0 picks the dialogue (low two bits) and how many milliseconds each byte takes
// (1 to 16, the next four bits); the rest is what the adapter sends.
#include "canupdate/UUSB_CAN.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

class TVirtualClock : public TCanClock {
public:
    void Sleep(unsigned ms) override { FNow += ms; }
    uint64_t Milliseconds() override { return FNow; }

private:
    std::atomic<uint64_t> FNow{0};
};

TVirtualClock Clock;

// Commands go nowhere; the reply arrives at one byte per `ByteTime` ms from the moment it is armed.
class TReplyLink : public ICommPort {
public:
    void Arm(std::string reply, unsigned byteTime)
    {
        FReply = std::move(reply);
        FByteTime = byteTime;
        FStart = Clock.Milliseconds();
        FTaken = 0;
        FArmed = true;
    }
    void Disarm() { FArmed = false; }

    int Write(const void*, int Count) override { return Count; }
    int Read(void* Buf, int Count) override
    {
        const size_t n = std::min(Arrived() - FTaken, static_cast<size_t>(std::max(Count, 0)));
        std::copy_n(FReply.data() + FTaken, n, static_cast<char*>(Buf));
        FTaken += n;
        return static_cast<int>(n);
    }
    int InQueCount() override { return static_cast<int>(Arrived() - FTaken); }
    void PurgeIn() override { FTaken = Arrived(); }
    void PurgeOut() override {}

private:
    size_t Arrived() const
    {
        if (!FArmed) return 0;
        return std::min<size_t>(FReply.size(), (Clock.Milliseconds() - FStart) / FByteTime);
    }
    std::string FReply;
    unsigned FByteTime = 1;
    uint64_t FStart = 0;
    size_t FTaken = 0;
    bool FArmed = false;
};

TReplyLink Link;

// The worker owns its port: it gets a view of the one link.
class TLinkView : public ICommPort {
public:
    int Write(const void* Buf, int Count) override { return Link.Write(Buf, Count); }
    int Read(void* Buf, int Count) override { return Link.Read(Buf, Count); }
    int InQueCount() override { return Link.InQueCount(); }
    void PurgeIn() override { Link.PurgeIn(); }
    void PurgeOut() override { Link.PurgeOut(); }
};

TUSB_CAN& Worker()
{
    static TUSB_CAN worker("fuzz", Clock, [] { return std::unique_ptr<ICommPort>(std::make_unique<TLinkView>()); });
    while (!worker.fOpenDone) std::this_thread::yield();
    return worker;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    TUSB_CAN& worker = Worker();
    const std::string reply = Input_Text(data + 1, size - 1);
    const unsigned byteTime = 1 + ((data[0] >> 2) & 15);
    Link.Disarm();
    switch (data[0] & 3) {
    case 0:
        worker.Write_Read_Command(0, 0x58000, Cmd_Read_Mem, 16);
        Link.Arm(reply, byteTime);
        worker.Wait_Responce_Read_CMD(16);
        break;
    case 1:
        worker.Write_Read_Command(0, 0x8000, Cmd_Read_Mem, 64);
        Link.Arm(reply, byteTime);
        worker.Wait_Responce_Read_CMD(64);
        break;
    case 2:
        worker.Write_Write_Command(0, 0x8000, Cmd_Write_Mem, 64);
        Link.Arm(reply, byteTime);
        worker.Wait_Responce_Write_CMD();
        break;
    default:
        worker.Write_Read_Command(0, 0, Cmd_Ping, 0);
        Link.Arm(reply, byteTime);
        worker.wait_responce_Is_in_Boot();
        break;
    }
    return 0;
}
