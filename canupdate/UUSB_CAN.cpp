/*
 * Runs the adapter worker. The thread opens the serial link, or a factory's port, then loops:
 * while stato is idle it sleeps on FWake, otherwise it runs one pass of the current operation per
 * turn. Start operations run on the caller's thread while the worker is idle. They fill the
 * addresses, counters and image or copy, and set stato last. Each pass sends one packet of up to
 * 64 data bytes as CAN frames over the adapter's text lines, collects the answer and advances
 * indice_memoria; reaching indice_memoria_end or giving up returns it to idle.
 */
#include "canupdate/UUSB_CAN.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Collection buffers of the answer waits: answers, and the bootloader's reply to the ping.
constexpr size_t AnswerBufferSize = 10000;
constexpr size_t BootBufferSize = 2556;
// Empty polls of 10 ms before an answer wait gives up.
constexpr int MaxEmptyPolls = 1100;

// Least significant byte first: 0x8000 is stored as 00 80 00 00.
void PutLE(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TUSB_CAN::TUSB_CAN(const std::string& Com_Port, TCanClock& Clock, TPortFactory Factory)
    : TThread(false), FClock(Clock), FFactory(std::move(Factory)), FCom_Port(Com_Port) {
    // Every member is initialised before this call, so Execute sees them ready; it begins at once
    // and opens the port after init_USB's 200 ms sleep.
    Start();
}

TUSB_CAN::~TUSB_CAN() {
    // End the thread before the port goes: an operation in progress must not lose its link.
    Terminate();
    // Wakes an idle worker from its 50 ms wait so that Terminate is seen without waiting out the
    // slice.
    FWake.SetEvent();
    TerminateAndWait();
    // A copy descriptor is still held here only if a read was cut off before EndFileOperation.
    if (FileHandle >= 0) ::close(FileHandle);
    deinit_USB();
}

ICommPort& TUSB_CAN::Link() {
    if (!FPort) RaiseCommError("Write error", 9);  // the port was never made: as writing to a closed one
    return *FPort;
}

// FLinkLost stays set once raised, so LinkLost keeps answering true after the port has been freed.
void TUSB_CAN::CheckLink(ICommPort& port) {
    if (!port.LinkLost()) return;
    FLinkLost = true;
    RaiseCommError("Read error", EIO);
}

bool TUSB_CAN::LinkLost() const {
    if (FLinkLost) return true;
    // The port is made on the worker thread before fOpenDone and kept until the worker ends.
    return fOpenDone && FPort && FPort->LinkLost();
}

// ---- Thread body

void TUSB_CAN::init_USB() {
    FClock.Sleep(200);
    // With a factory the port is whatever it returns; a null result counts as a failed open, and
    // fOpenDone is still set so that Connect stops waiting.
    if (FFactory) {
        FFakePort = FFactory();
        FPort = FFakePort.get();
        res_connessione = FPort ? 1 : 0;
        fOpenDone = true;
        return;
    }
    // FPort points at the TComm before Open, so deinit_USB closes and frees it whether or not the
    // open succeeded.
    FComm1 = std::make_unique<TComm>(nullptr);
    FPort = FComm1.get();
    try {
        // 3,000,000 baud, 8 data bits, no parity, one stop bit and no flow control, with 2 s read
        // and write time-outs.
        FComm1->SetBaudRate(br3000000);
        FComm1->SetDatabits(da8);
        FComm1->SetParity(paNone);
        FComm1->SetStopbits(sb10);
        FComm1->SetFlowControl(fcNone);
        FComm1->SetReadBufSize(8192);
        FComm1->SetWriteBufSize(4096);
        FComm1->SetReadTimeout(2000);
        FComm1->SetWriteTimeout(2000);
        FComm1->SetDeviceName(FCom_Port);
        FComm1->Open();
        res_connessione = 1;
    } catch (const ECommError& e) {
        // The system code lets the core name the group for EACCES or EPERM; any other exception
        // leaves OpenError at 0.
        OpenError = e.ErrorCode();
        res_connessione = 0;
    } catch (const std::exception&) {
        res_connessione = 0;
    }
    // Set after res_connessione, so a thread that sees fOpenDone also sees the outcome.
    fOpenDone = true;
}

void TUSB_CAN::deinit_USB() {
    if (FComm1) FComm1->Close();
    FComm1.reset();
    FFakePort.reset();
    FPort = nullptr;
}

void TUSB_CAN::Execute() {
    init_USB();
    while (!Terminated()) {
        // Read once per turn, so a state written mid-pass takes effect on the next turn.
        const int32_t state = stato;
        if (state == Stato_Idle) {
            FWake.WaitFor(50);  // woken by a start operation
            continue;
        }
        try {
            switch (state) {
            case Stato_Read_File: PassReadFile(); break;
            case Stato_Write_File: PassWriteFile(); break;
            case Stato_Read_Item: PassReadItem(); break;
            case Stato_Write_Internal: PassWriteInternal(); break;
            default: stato = Stato_Idle; break;
            }
        } catch (const std::exception&) {
            // The link failed under us: report it and stay usable, so the window's waits end.
            if (FPort && FPort->LinkLost()) FLinkLost = true;
            fErrorLastCommand = true;
            fReceiveAnswer = true;
            EndFileOperation();
        }
        // Yields between passes so the window thread and the search thread get the CPU.
        FClock.Sleep(0);
    }
}

// Closes the copy, drops the image and goes idle last, so a waiter that sees idle finds the
// descriptor released; fErrorLastCommand keeps whatever the last pass left.
void TUSB_CAN::EndFileOperation() {
    if (FileHandle >= 0) {
        ::close(FileHandle);
        FileHandle = -1;
    }
    FImage.clear();
    FImageAt = 0;
    stato = Stato_Idle;
}

// Loops over partial writes: a 64-byte block taken as 40 and then 24 bytes goes in whole, and an
// interrupted write is retried.
void TUSB_CAN::AppendToCopy(const uint8_t* bytes, size_t count) {
    while (FileHandle >= 0 && count > 0) {
        const ssize_t n = ::write(FileHandle, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Nothing more goes in: the copy ends short and compares as different from the image.
            ::close(FileHandle);
            FileHandle = -1;
            return;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

// One 64-byte block per pass. For Dim 200 from 0x58000, blocks are read at 0x58000, 0x58040,
// 0x58080 and 0x580C0; the index then reaches 0x58100, which is at least the end 0x580C8, so the
// read ends.
void TUSB_CAN::PassReadFile() {
    Write_Read_Command(static_cast<uint8_t>(tipo_memoria), indice_memoria, Cmd_Read_Mem, 64);
    if (Wait_Responce_Read_CMD(64)) {
        AppendToCopy(buf_rd.data(), buf_count);
        fErrorLastCommand = false;
        tentativi = 0;
        ++nciclo;
        indice_memoria += 64;
    } else {
        fErrorLastCommand = true;
        // The tenth failure on the same block gives up with fErrorLastCommand still true, so the
        // waiting core reports the failure.
        if (++tentativi >= Max_Tentativi) {
            EndFileOperation();
            return;
        }
        FClock.Sleep(50);
        FClock.Sleep(50);
    }
    if (indice_memoria >= indice_memoria_end) EndFileOperation();
}

// After a failure the same buf_rd is sent again without being summed again, so FCRC_FW counts each
// block once.
void TUSB_CAN::PassWriteFile() {
    if (fErrorLastCommand) {
        fErrorLastCommand = false;  // resend the same block
    } else {
        buf_rd.fill(0);
        // Only the last block is short: a 200-byte image ends with an 8-byte block at offset 192,
        // and its remaining bytes stay zero.
        const size_t at = std::min(FImageAt, FImage.size());
        const size_t n = std::min<size_t>(64, FImage.size() - at);
        std::copy_n(FImage.data() + at, n, buf_rd.begin());
        FImageAt = at + n;
        // Bytes 64 to 127 were zeroed above, so the 128-byte sum equals the sum of the copied
        // bytes: a block 01 02 03 adds 6.
        uint32_t sum = FCRC_FW;
        for (int i = 0; i < 128; ++i) sum += buf_rd[static_cast<size_t>(i)];
        FCRC_FW = sum;
    }
    Write_Write_Command(static_cast<uint8_t>(tipo_memoria), indice_memoria, Cmd_Write_Mem, 64);
    if (Wait_Responce_Write_CMD()) {
        tentativi = 0;
        ++nciclo;
        indice_memoria += 64;
    } else {
        fErrorLastCommand = true;
        if (++tentativi >= Max_Tentativi) {
            EndFileOperation();
            return;
        }
    }
    if (indice_memoria >= indice_memoria_end) EndFileOperation();
}

// Always a single pass that ends idle, with or without an answer; the waiter tells the two apart
// by fErrorLastCommand.
void TUSB_CAN::PassReadItem() {
    Write_Read_Command(static_cast<uint8_t>(tipo_memoria), indice_memoria, Cmd_Read_Mem, 16);
    const bool valid = Wait_Responce_Read_CMD(16);
    if (!valid) fErrorLastCommand = true;
    // Without an answer the old buffer would pass for one: the protection word stays "unknown".
    if (valid) {
        std::lock_guard lock(FResultMutex);
        const uint32_t address = indice_memoria;
        // Add_Protection is the same address as Add_Internal_Data. A valid answer at any other
        // address is received and then dropped.
        if (address == Add_Protection) {
            // Most significant byte first: bytes 12 34 56 78 give 0x12345678.
            Protection = (uint32_t(buf_rd[0]) << 24) | (uint32_t(buf_rd[1]) << 16) | (uint32_t(buf_rd[2]) << 8) | buf_rd[3];
        } else if (address == Add_MacAddress) {
            std::copy_n(buf_rd.begin(), 6, FMacAdd.begin());
        } else if (address == Add_Project) {
            std::copy_n(buf_rd.begin(), 16, FRead_Dati.begin());
        }
    }
    // Set before going idle, so a waiter that sees idle also sees the answer flag.
    fReceiveAnswer = true;
    stato = Stato_Idle;
}

// No retries here. Each pass sends the next 64 bytes of Write_Data at nciclo × 64. A 16-byte
// project write is one pass: the index goes from 0x58000 to 0x58040, past the end at 0x58010.
void TUSB_CAN::PassWriteInternal() {
    const size_t offset = static_cast<size_t>(nciclo) * 64;
    buf_rd.fill(0);
    // Write_Data holds 4096 bytes, so block 63 is the last one copied; later blocks go out as
    // zeros.
    if (offset + 64 <= Write_Data.size()) std::copy_n(Write_Data.begin() + static_cast<long>(offset), 64, buf_rd.begin());
    const uint32_t n = static_cast<uint32_t>(std::clamp<int32_t>(N_PP, 0, 64));
    Write_Write_Command(static_cast<uint8_t>(tipo_memoria), indice_memoria,
                        Type_request == 1 ? Cmd_Write_Mem : Cmd_Write_Internal, n);
    if (!Wait_Responce_Write_CMD()) fErrorLastCommand = true;
    fReceiveAnswer = true;
    ++nciclo;
    indice_memoria += 64;
    if (indice_memoria >= indice_memoria_end) stato = Stato_Idle;
}

// ---- Start operations

void TUSB_CAN::StartState(int32_t state) {
    stato = state;  // last: the worker acts on the state, so every field is ready before it
    FWake.SetEvent();
}

int TUSB_CAN::write_mem_prg(uint8_t section, const std::string& Image, int32_t& Dim) {
    if (stato != Stato_Idle) return -1;
    FStart_Add_FW = 0;
    FStop_Add_FW = 0;
    FCRC_FW = 0;
    fErrorLastCommand = false;
    tipo_memoria = 0;
    const uint32_t start = SectionAddress(section);
    indice_memoria_start = start;
    indice_memoria = start;
    FStart_Add_FW = start;
    // The bound is inclusive: firmware may be up to 0x48000 bytes (0x50000 minus 0x8000), and an
    // image of exactly that size is accepted.
    if (Image.size() > SectionBytes(section)) return -2;
    FImage = Image;
    FImageAt = 0;
    const uint32_t size = static_cast<uint32_t>(Image.size());
    indice_memoria_end = start + size;
    Dim = static_cast<int32_t>(size);
    // Start, stop and FCRC_FW form the firmware record that a later Write_Internal_Data of type 2
    // sends.
    FStop_Add_FW = start + size;
    nciclo = 0;
    tentativi = 0;
    StartState(Stato_Write_File);
    return 1;
}

int TUSB_CAN::read_mem_prg(uint8_t section, int32_t Dim, int Copy) {
    if (stato != Stato_Idle) return -1;
    fErrorLastCommand = false;
    tipo_memoria = 0;
    const uint32_t start = SectionAddress(section);
    indice_memoria_start = start;
    // A negative or zero Dim makes the end equal to the start; the first pass still reads one
    // block and then ends.
    indice_memoria_end = start + static_cast<uint32_t>(std::max<int32_t>(Dim, 0));
    indice_memoria = start;
    // Drops any copy left open by an earlier read before taking the new one.
    if (FileHandle >= 0) ::close(FileHandle);
    // A duplicate of its own: the window may close its descriptor while a stopped read still ends.
    FileHandle = Copy < 0 ? -1 : ::fcntl(Copy, F_DUPFD_CLOEXEC, 0);
    if (FileHandle < 0) return -2;
    nciclo = 0;
    tentativi = 0;
    StartState(Stato_Read_File);
    return 1;
}

int TUSB_CAN::StartReadItem(uint32_t address) {
    if (stato != Stato_Idle) return -1;
    fErrorLastCommand = false;
    // Cleared so that a waiter can watch it turn true at the end of the pass.
    fReceiveAnswer = false;
    tipo_memoria = 0;
    indice_memoria_start = address;
    indice_memoria = address;
    nciclo = 0;
    StartState(Stato_Read_Item);
    return 1;
}

int TUSB_CAN::read_protection() {
    if (stato != Stato_Idle) return -1;
    // Set only after the busy check, so a running read keeps its word; a new read that gets no
    // answer leaves the word at all ones.
    Protection = 0xFFFFFFFFu;
    return StartReadItem(Add_Protection);
}

int TUSB_CAN::Read_Project() { return StartReadItem(Add_Project); }

int TUSB_CAN::read_MACAddress() { return StartReadItem(Add_MacAddress); }

int TUSB_CAN::Write_Internal_Data(int32_t NByte, int32_t offset, int32_t Type_data) {
    if (stato != Stato_Idle) return -1;
    tipo_memoria = 0;
    uint32_t start = 0;
    switch (Type_data) {
    case 0:
        // Type 0 writes at Add_Internal_Data, the protection word's address; the core writes the
        // protection word as 4 bytes at offset 0.
        start = Add_Internal_Data + static_cast<uint32_t>(offset);
        Type_request = 0;
        break;
    case 1:
        start = Add_Project + static_cast<uint32_t>(offset);
        Type_request = 1;
        break;
    default:
        // The 12-byte record is the start at 0, the stop at 4 and the sum at 8, each least
        // significant byte first. It is built from the last write_mem_prg, so it must follow the
        // firmware write.
        PutLE(&Write_Data[0], FStart_Add_FW);
        PutLE(&Write_Data[4], FStop_Add_FW);
        PutLE(&Write_Data[8], FCRC_FW);
        start = Add_Info_FW + static_cast<uint32_t>(offset);
        Type_request = 0;
        break;
    }
    indice_memoria_start = start;
    indice_memoria = start;
    // A negative NByte gives end equal to start, so one pass is still made.
    indice_memoria_end = start + static_cast<uint32_t>(std::max<int32_t>(NByte, 0));
    N_PP = NByte;
    nciclo = 0;
    StartState(Stato_Write_Internal);
    return 1;
}

std::array<uint8_t, 16> TUSB_CAN::Read_Dati() const {
    // Copied under the mutex that PassReadItem holds while filling, so a reader never sees a
    // half-written record.
    std::lock_guard lock(FResultMutex);
    return FRead_Dati;
}

std::array<uint8_t, 6> TUSB_CAN::MacAdd() const {
    std::lock_guard lock(FResultMutex);
    return FMacAdd;
}

// ---- Protocol

void TUSB_CAN::Send_Frame(const std::string& text) {
    // Cut to MaxCommandLength and ended with CR LF. Both directions are purged first, so leftovers
    // are not taken as this command's answer.
    std::string line = text.substr(0, MaxCommandLength) + "\r\n";
    ICommPort& port = Link();
    port.PurgeOut();
    port.PurgeIn();
    port.Write(line.data(), static_cast<int>(line.size()));
}

void TUSB_CAN::Send_CAN_Frames(int Num_Byte) {
    const std::string packet = Buff_Ser.substr(0, static_cast<size_t>(std::clamp(Num_Byte, 0, MaxPacketLength)));
    ICommPort& port = Link();
    port.PurgeOut();
    port.PurgeIn();
    for (const std::string& frame : PacketDataFrames(packet)) {
        const std::string line = frame + "\r\n";
        port.Write(line.data(), static_cast<int>(line.size()));
        FClock.Sleep(10);
    }
    FClock.Sleep(10);
    const std::string closing = PacketClosingFrame(static_cast<int>(packet.size())) + "\r\n";
    // Purged again just before the closing frame, so nothing received during the data frames
    // counts as the answer.
    port.PurgeIn();
    port.Write(closing.data(), static_cast<int>(closing.size()));
}

void TUSB_CAN::Write_Read_Command(uint8_t tipo, uint32_t indice, uint8_t Comando, uint32_t NByte) {
    Buff_Ser = ReadPacket(tipo, indice, Comando, NByte);
    Send_CAN_Frames(static_cast<int>(Buff_Ser.size()));
}

void TUSB_CAN::Write_Write_Command(uint8_t tipo, uint32_t indice, uint8_t Comando, uint32_t NByte) {
    NByte = std::min<uint32_t>(NByte, 128);  // buf_rd holds 128 bytes
    Buff_Ser = WritePacket(tipo, indice, Comando, buf_rd.data(), NByte);
    Send_CAN_Frames(static_cast<int>(Buff_Ser.size()));
}

// Returns once data has arrived and two 10 ms polls in a row found nothing, once the buffer is
// full, or once stopped. If nothing arrives at all, it gives up after 1101 empty polls, about 11
// s.
std::string TUSB_CAN::CollectAnswer(bool readAtOnce) {
    ICommPort& port = Link();
    std::string collected;
    int empty = 0;
    char chunk[512];
    for (;;) {
        if (port.InQueCount() <= 0) {
            CheckLink(port);
            ++empty;
            FClock.Sleep(10);
        } else {
            // Reads wait 100 ms so that more of a longer answer is queued before it is taken;
            // write answers are read at once.
            if (!readAtOnce) FClock.Sleep(100);
            // Never more than the buffer holds; whatever is left over is not part of this answer.
            int present = port.InQueCount();
            while (present > 0 && collected.size() < AnswerBufferSize) {
                const int want = static_cast<int>(std::min<size_t>({sizeof chunk, static_cast<size_t>(present),
                                                                    AnswerBufferSize - collected.size()}));
                const int got = port.Read(chunk, want);
                if (got <= 0) break;
                collected.append(chunk, static_cast<size_t>(got));
                present -= got;
            }
            FClock.Sleep(10);
            empty = 0;
            if (collected.size() >= AnswerBufferSize) break;
        }
        if ((!collected.empty() && empty >= 2) || empty > MaxEmptyPolls || Terminated()) break;
    }
    return collected;
}

bool TUSB_CAN::Wait_Responce_Read_CMD(int Num_Byte) {
    const std::string text = CollectAnswer(false);
    // Zeroed first, so a failed decode leaves buf_count 0 and buf_rd untouched.
    buf_count = 0;
    uint8_t bytes[128] = {};
    const int n = std::clamp(Num_Byte, 0, 128);
    if (!DecodeReadAnswer(text, n, bytes)) return false;
    std::copy_n(bytes, n, buf_rd.begin());
    buf_count = static_cast<uint8_t>(n);
    return true;
}

bool TUSB_CAN::Wait_Responce_Write_CMD() {
    return DecodeWriteAnswer(CollectAnswer(true));
}

// Reads only once the queued count stops growing between 10 ms polls, then after a further 100 ms:
// counts 20, 40, 40 read on the third poll. Silence ends the wait after 1100 polls, about 11 s.
bool TUSB_CAN::wait_responce_Is_in_Boot() {
    ICommPort& port = Link();
    int empty = 0;
    int last = 0;
    std::string text;
    for (;;) {
        const int n = port.InQueCount();
        // Checked before each poll, so StopSearch ends the wait within one 10 ms slice.
        if (Terminated() || FStopSearch) break;
        if (n <= 0) {
            CheckLink(port);
            if (++empty >= MaxEmptyPolls) break;
            FClock.Sleep(10);
        } else if (n != last) {
            last = n;
            FClock.Sleep(10);
        } else {
            FClock.Sleep(100);
            char buffer[BootBufferSize];
            const int got = port.Read(buffer, std::min<int>(port.InQueCount(), static_cast<int>(BootBufferSize)));
            // A single read; with no read or an empty one, DecodeBootAnswer is handed empty text.
            if (got > 0) text.assign(buffer, static_cast<size_t>(got));
            break;
        }
    }
    return DecodeBootAnswer(text);
}

bool TUSB_CAN::SearchPause(unsigned ms) {
    // In slices, so that closing the window ends a search within one of them.
    const uint64_t end = FClock.Milliseconds() + ms;
    // A 25 ms pause sleeps 10, 10 and then 5 ms, checking FStopSearch between slices.
    for (uint64_t now = FClock.Milliseconds(); now < end && !FStopSearch; now = FClock.Milliseconds())
        FClock.Sleep(static_cast<unsigned>(std::min<uint64_t>(10, end - now)));
    return !FStopSearch;
}

// Returns the rate index that answered the ping: baud itself when one is given, otherwise the
// first of indexes 3 to 11. Anything else returns -1. SearchTried counts the pings made, out of
// SearchRates, which is 1 or 9.
int TUSB_CAN::Search_Slave(int baud) {
    // Each step answers false once the search was stopped; the search then ends with -1.
    auto command = [this](const std::string& text, unsigned pause) {
        if (FStopSearch) return false;
        Send_Frame(text);
        return SearchPause(pause);
    };
    auto bootFrames = [&] {
        const uint8_t zeros[8] = {};
        for (int i = 0; i < 3; ++i)
            if (!command(FrameCommand(ID_CAN_Sync, zeros), 10)) return false;
        const uint8_t boot[8] = {'B', 'O', 'O', 'T', 'B', 'O', 'O', 'T'};
        return command(FrameCommand(ID_CAN_Boot, boot), 10);
    };
    auto ping = [this] {
        if (FStopSearch) return false;
        Write_Read_Command(0, 0, Cmd_Ping, 0);
        const bool inBoot = wait_responce_Is_in_Boot();
        if (FStopSearch) return false;
        ++SearchTried;
        return inBoot;
    };

    SearchTried = 0;
    SearchRates = baud != 0 ? 1 : 9;
    // Sets up the adapter in this order, at SearchRate(baud); a stop at any step ends the search
    // at once.
    const bool ready = command("DISABLE BIN MODE", 10) && command("DISABLE INFO MESSAGE", 10) &&
                       command(BaudrateCommand(SearchRate(baud)), 10) && command("ENABLE CAN RXTX", 10) &&
                       command(Map29Command(), 10) && command(Map11Command(), 10);
    if (!ready) return -1;

    if (baud != 0) {
        // The rate was already set during setup. After the BOOT frames and 1 s, the adapter
        // switches to 1 Mbit/s and waits 3 s before the ping.
        const bool inBoot = bootFrames() && SearchPause(1000) && command(BaudrateCommand(1000000), 100) &&
                            SearchPause(3000) && ping();
        return inBoot ? baud : -1;
    }
    for (int index = 3; index <= 11; ++index) {
        // For each rate the pauses alone add up to about 3.7 s (10 ms per command), before the
        // ping's own answer wait.
        const bool inBoot = command(BaudrateCommand(SearchRate(index)), 100) && bootFrames() && SearchPause(500) &&
                            command(BaudrateCommand(1000000), 100) && SearchPause(3000) && ping();
        if (inBoot) return index;
        // A stopped search tries no further rates.
        if (FStopSearch) return -1;
    }
    return -1;
}

void TUSB_CAN::GO_TO_APP() {
    // The adapter goes to 1 Mbit/s first, as for the ping; the start command that follows waits
    // for no answer.
    Send_Frame(BaudrateCommand(1000000));
    FClock.Sleep(100);
    Write_Read_Command(0, 0, Cmd_Go_App, 0);
}
