#include "canupdate/UpdateCore.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <thread>

const int CanRates[12] = {0, 5000, 10000, 20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000};

namespace {

// Longest wait for the worker to open the port; the open itself starts 200 ms after the worker.
constexpr unsigned ConnectLimitMs = 5000;
// An item read or internal write without an answer ends in the worker after about 11 s.
constexpr unsigned ItemLimitMs = 30000;

// Status label colours, 0x00BBGGRR as the window's colours are.
constexpr uint32_t clBlack = 0x000000, clLime = 0x00FF00, clRed = 0x0000FF, clGreen = 0x008000, clBlue = 0xFF0000,
                   clGrey = 0x808080;

// Integer text of the command line and the edits: decimal, or hexadecimal after "$", "x" or "0x",
// as a 32-bit integer; a text out of that range is not a number (nothing gets written from it).
bool ParseInteger(const std::string& text, int64_t& value) {
    int v = 0;
    if (!TryStrToInt(text, v)) return false;
    value = v;
    return true;
}

}  // namespace

std::string STR_Baudrate(int Baud) {
    static const char* const texts[12] = {"",           "5 Kbit/s",   "10 Kbit/s",  "20 Kbit/s",
                                          "50 Kbit/s",  "62.5 Kbit/s", "100 Kbit/s", "125 Kbit/s",
                                          "250 Kbit/s", "500 Kbit/s", "800 Kbit/s", "1 Mbit/s"};
    return Baud >= 1 && Baud <= 11 ? texts[Baud] : "";
}

TStatusText StatusText(TStatusLabel label, int code) {
    switch (label) {
    case TStatusLabel::Init:
        switch (code) {
        case 0: return {"Waiting...", clBlack};
        case 1: return {"OK", clLime};
        case 2: return {"Device Not Found", clRed};
        case 3: return {"PROTECTION", clRed};
        default: return {"Error", clGrey};
        }
    case TStatusLabel::Firm:
    case TStatusLabel::Proj: {
        const bool firm = label == TStatusLabel::Firm;
        switch (code) {
        case 0: return {"Not Used", clGrey};
        case 1: return {"Waiting...", clBlack};
        case 2: return {"OK", clLime};
        case 3: return {"Write in Progress...", clGreen};
        case 4: return {"Read in Progress...", clBlue};
        case 5: return {"Error", clRed};
        case 6: return {"Error After Read", clRed};
        case 7: return {firm ? "File Firmware not found" : "File Project not found", clRed};
        case 8: return firm ? TStatusText{"PROTECTION", clRed} : TStatusText{"Error", clGrey};
        case 9: return firm ? TStatusText{"Error", clGrey} : TStatusText{"PROTECTION", clRed};
        default: return {"Error", clGrey};
        }
    }
    }
    return {"Error", clGrey};
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine c;
    c.PCount = static_cast<int>(args.size());
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    c.Com_Port = arg(0);
    int64_t baud = 0;
    c.CAN_Baud = ParseInteger(arg(1), baud) ? static_cast<int>(baud) : -1;
    c.PFirm = UpperCase(arg(2)) == "FW";
    c.PRFirm = UpperCase(arg(3)) == "FR" && c.PFirm;
    c.PProj = UpperCase(arg(4)) == "PW";
    c.PRProj = UpperCase(arg(5)) == "PR" && c.PProj;
    c.Firm_File = arg(6);
    c.Proj_File = arg(7);
    return c;
}

std::string ReadBackStamp() {
    const TDateTime now = Now();
    int y, mo, d, h, mi, s, ms;
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, s, ms);
    return Format("%04d%02d%02d%02d%02d%02d%03d", y, mo, d, h, mi, s, ms);
}

std::string UniqueReadBackName(const std::string& prefix) {
    const std::string stamp = ReadBackStamp();
    std::string name = prefix + stamp + ".b79";
    // Never replace a file that is there: it is deleted after the comparison.
    for (int n = 1; FileExists(name) || DirectoryExists(name); ++n) name = prefix + stamp + "_" + IntToStr(n) + ".b79";
    return name;
}

bool Confronta_File(const std::string& Firm_File, const std::string& FWrite) {
    bool equal = false;
    {
        std::ifstream a(Firm_File, std::ios::binary);
        std::ifstream b(FWrite, std::ios::binary);
        if (a && b) {
            equal = true;
            char ca[200], cb[200];
            while (equal) {
                a.read(ca, sizeof ca);
                const std::streamsize n = a.gcount();
                if (n <= 0) break;
                b.read(cb, n);
                if (b.gcount() < n || std::memcmp(ca, cb, static_cast<size_t>(n)) != 0) equal = false;
            }
        }
    }
    DeleteFile(FWrite);
    return equal;
}

int ProgressPercent(uint32_t index, uint32_t start, uint32_t end) {
    if (index == start || end == start) return 0;
    const int64_t p = (static_cast<int64_t>(index) - start) * 100 / (static_cast<int64_t>(end) - start);
    return static_cast<int>(std::clamp<int64_t>(p, 0, 100));  // the last partial block would pass 100
}

// ---- Core

TUpdateCore::TUpdateCore(IUpdateView& View, TCanClock& Clock) : FView(View), FClock(Clock) {
    FProgramFolder = ProgramFolder();
    // Operations nest (the automatic run connects, Search Device reads the protection): the window sees one busy
    // period from the first entry to the last exit.
    FBusy.OnFirst = [this] { FView.SetBusy(true); };
    FBusy.OnLast = [this] { FView.SetBusy(false); };
}

TUpdateCore::~TUpdateCore() {
    FreeWorker();
}

void TUpdateCore::LogLine(const std::string& Line) {
    if (FStatusLog.empty()) return;
    if (std::FILE* f = std::fopen(FStatusLog.c_str(), "a")) {
        std::fprintf(f, "%s\n", Line.c_str());
        std::fclose(f);
    }
}

void TUpdateCore::Show(int Init, int Firm, int Proj) {
    FInit = Init;
    FFirm = Firm;
    FProj = Proj;
    FView.ShowCodes(Init, Firm, Proj);
    LogLine(Format("CODES %d %d %d", Init, Firm, Proj));
    FView.ProcessMessages();
}

void TUpdateCore::Pause(unsigned ms, bool messages) {
    if (!messages) {
        FClock.Sleep(ms);
        return;
    }
    const uint64_t end = FClock.Milliseconds() + ms;
    while (FClock.Milliseconds() < end) {
        FView.ProcessMessages();
        const uint64_t now = FClock.Milliseconds();
        FClock.Sleep(static_cast<unsigned>(std::min<uint64_t>(10, end > now ? end - now : 0)));
    }
}

void TUpdateCore::WaitForWorker() {
    if (!FUSB_CAN) return;
    uint64_t next = FClock.Milliseconds() + 500;
    for (;;) {
        FView.ProcessMessages();
        FClock.Sleep(10);
        if (FClock.Milliseconds() < next) continue;
        next += 500;
        // The progress timer's tick: show the progress, stop when the worker has finished.
        FView.ShowProgress(ProgressPercent(FUSB_CAN->indice_memoria, FUSB_CAN->indice_memoria_start,
                                           FUSB_CAN->indice_memoria_end));
        FView.ProcessMessages();
        if (FUSB_CAN->stato == Stato_Idle) return;
    }
}

bool TUpdateCore::WaitForIdle(unsigned limitMs) {
    if (!FUSB_CAN) return false;
    // The worker ends every operation by itself (answer time-outs, bounded retries); the limit
    // only guards against a worker that is gone, so it runs on the real clock.
    const uint64_t end = RealCanClock().Milliseconds() + limitMs;
    while (FUSB_CAN->stato != Stato_Idle) {
        if (FUSB_CAN->Finished() || RealCanClock().Milliseconds() >= end) return false;
        FClock.Sleep(50);
        FView.ProcessMessages();
    }
    return true;
}

void TUpdateCore::FreeWorker() {
    FUSB_CAN.reset();  // ends the thread, waits for it, then closes its port
}

bool TUpdateCore::Connect(const std::string& PortName) {
    const TCountGuard busy(FBusy);
    FProtection_OK = false;
    FreeWorker();  // a second connect must not leave the first worker holding the port
    FUSB_CAN = std::make_unique<TUSB_CAN>(SerialDevicePath(PortName), FClock, FFactory);
    const uint64_t end = RealCanClock().Milliseconds() + ConnectLimitMs;
    while (!FUSB_CAN->fOpenDone && RealCanClock().Milliseconds() < end) FClock.Sleep(10);
    if (FUSB_CAN->res_connessione == 1) {
        FView.ShowConnectStatus("COM Port Connected");
        FDo_init = true;
        return true;
    }
    FreeWorker();  // no half-open port left behind
    FView.ShowConnectStatus("Error!!");
    FDo_init = false;
    return false;
}

void TUpdateCore::Disconnect() {
    FreeWorker();
    FView.ShowConnectStatus("Disconnect");
    FDo_init = false;
    FProtection_OK = false;
}

bool TUpdateCore::CheckNeeds(bool NeedAccepted) {
    if (!FDo_init || !FUSB_CAN) {
        FView.ErrorBox("Error! Connect ComPort and Search the device before");
        return false;
    }
    if (NeedAccepted && !FProtection_OK) {
        FView.ErrorBox("Error! Protection not accepted");
        return false;
    }
    return true;
}

int TUpdateCore::RunSearch(int Index) {
    // The search runs beside the window thread so the window keeps repainting; its own sleeps,
    // and so the wire timing, are those of a search on the window thread.
    int result = -1;
    std::exception_ptr error;
    std::atomic<bool> done{false};
    TUSB_CAN* worker = FUSB_CAN.get();
    std::thread search([&] {
        try {
            result = worker->Search_Slave(Index);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    while (!done) {
        FView.ProcessMessages();
        FClock.Sleep(10);
    }
    search.join();
    if (error) std::rethrow_exception(error);
    return result;
}

int TUpdateCore::SearchDevice(int Index) {
    if (!CheckNeeds(false)) return -1;
    const TCountGuard busy(FBusy);
    FView.ShowSearchStatus("Searching...");
    FView.ProcessMessages();
    const int r = RunSearch(Index);
    if (r <= 0) {
        FView.ShowSearchStatus("Error! Device Not Found");
        return r;
    }
    // Name the rate the search really used (indexes 1 and 2 are tried at 250 kbit/s).
    FView.ShowSearchStatus("Device Found (@ " + STR_Baudrate(SearchRateIndex(r)) + ")");
    if (Hide_Protection) ReadProtection();
    return r;
}

TProtectionResult TUpdateCore::ReadProtection() {
    if (!FUSB_CAN) return TProtectionResult::NoAnswer;
    const TCountGuard busy(FBusy);
    TProtectionResult result = TProtectionResult::NoAnswer;
    // Wait for the worker's own verdict instead of a fixed time, so a slow answer is not a refusal.
    if (FUSB_CAN->read_protection() == 1 && WaitForIdle(ItemLimitMs) && !FUSB_CAN->fErrorLastCommand) {
        const uint32_t word = FUSB_CAN->Protection;
        if (word == 0 || word == Protection_Key) {
            FView.ShowProtectionStatus("OK " + IntToHex(word, 8));
            FProtection_OK = true;
            return TProtectionResult::Accepted;
        }
        FView.ShowProtectionStatus("NO");
        FProtection_OK = false;
        return TProtectionResult::Refused;
    }
    FView.ShowProtectionStatus("No answer");
    return result;
}

void TUpdateCore::WriteProtection(const std::string& Text) {
    if (!CheckNeeds(false)) return;
    int64_t value = 0;
    if (!ParseInteger(Text, value)) return;
    const TCountGuard busy(FBusy);
    const uint32_t word = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) FUSB_CAN->Write_Data[static_cast<size_t>(i)] = static_cast<uint8_t>(word >> (24 - 8 * i));
    if (FUSB_CAN->Write_Internal_Data(4, 0, 0) == 1) WaitForIdle(ItemLimitMs);
}

void TUpdateCore::WriteProject(const std::string& Rate0, const std::string& Rate1, const std::string& Board) {
    if (!CheckNeeds(true)) return;
    FView.ShowProjectStatus("");
    FView.ProcessMessages();
    int64_t r0 = 0, r1 = 0, id = 0;
    if (!ParseInteger(Rate0, r0) || !ParseInteger(Rate1, r1) || !ParseInteger(Board, id)) return;
    const TCountGuard busy(FBusy);
    auto& d = FUSB_CAN->Write_Data;
    const uint32_t fields[4] = {static_cast<uint32_t>(r0), static_cast<uint32_t>(r1), static_cast<uint32_t>(id), 0};
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 4; ++i) d[static_cast<size_t>(4 * f + i)] = static_cast<uint8_t>(fields[f] >> (8 * i));
    if (FUSB_CAN->Write_Internal_Data(16, 0, 1) == 1) WaitForIdle(ItemLimitMs);
}

void TUpdateCore::ReadProject() {
    FView.ShowProjectStatus("");
    FView.ProcessMessages();
    if (!CheckNeeds(true)) return;
    const TCountGuard busy(FBusy);
    FView.ShowProjectStatus("Reading project...");
    if (FUSB_CAN->Read_Project() != 1 || !WaitForIdle(ItemLimitMs) || FUSB_CAN->fErrorLastCommand) {
        FView.ShowProjectStatus("Error on Read Project data");
        return;
    }
    const auto h = FUSB_CAN->Read_Dati();
    auto le = [&](int at) {
        return static_cast<uint32_t>(h[static_cast<size_t>(at)]) | (static_cast<uint32_t>(h[static_cast<size_t>(at + 1)]) << 8) |
               (static_cast<uint32_t>(h[static_cast<size_t>(at + 2)]) << 16) | (static_cast<uint32_t>(h[static_cast<size_t>(at + 3)]) << 24);
    };
    auto item = [](uint32_t rate) {
        for (int i = 1; i <= 11; ++i)
            if (static_cast<uint32_t>(CanRates[i]) == rate) return i - 1;
        return -1;
    };
    const int i0 = item(le(0)), i1 = item(le(4));
    std::string errors;
    if (i0 < 0) errors += "Error Baud CAN 0 ";
    if (i1 < 0) errors += "Error Baud CAN 1 ";
    FView.ShowProjectHeader(i0, i1, "0x" + IntToHex(le(8), 2));
    FView.ShowProjectStatus(errors.empty() ? "Project readed correctly" : "Project error - " + errors);
}

void TUpdateCore::WriteFirmware(bool ReadAfterWrite) {
    if (!CheckNeeds(true)) return;
    if (!FView.Confirm("Do you really want to update the firmware?")) return;
    const TCountGuard busy(FBusy);
    const std::string image = IncludeTrailingPathDelimiter(FProgramFolder) + "master/Sim41xxx.sim";
    FUSB_CAN->filename = image;
    int32_t size = 0;
    if (FUSB_CAN->write_mem_prg(0, size) != 1) {
        // Nothing was written: no firmware record and no read-back for it.
        FView.ShowFirmwareStatus("Error in Write Firmware");
        FView.ProcessMessages();
        return;
    }
    FView.ShowFirmwareStatus("Write Firmware");
    FView.ProcessMessages();
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) {
        FView.ShowFirmwareStatus("Error in Write Firmware");
        FView.ProcessMessages();
        return;
    }
    if (!FirmwareRecordStep()) {
        // The converter did not take the record of the new firmware: the update is not done.
        FView.ShowFirmwareStatus("Error in Write Firmware");
        FView.ProcessMessages();
        return;
    }
    if (!ReadAfterWrite) {
        FView.ShowFirmwareStatus("Update Done");
    } else {
        const std::string copy = UniqueReadBackName(IncludeTrailingPathDelimiter(FProgramFolder) + "master/" +
                                                    ChangeFileExt(ExtractFileName(image), ""));
        FUSB_CAN->filename = copy;
        if (FUSB_CAN->read_mem_prg(0, size) != 1) {
            FView.ShowFirmwareStatus("Error in Read Firmware");
        } else {
            FView.ShowFirmwareStatus("Read Firmware");
            WaitForWorker();
            if (FUSB_CAN->fErrorLastCommand) {
                DeleteFile(copy);
                FView.ShowFirmwareStatus("Error in Read Firmware");
            } else {
                FView.ShowFirmwareStatus(Confronta_File(image, copy) ? "Update Done" : "Error after read");
            }
        }
    }
    FView.ProcessMessages();
}

void TUpdateCore::GoToApplication() {
    if (!CheckNeeds(true)) return;
    const TCountGuard busy(FBusy);
    FUSB_CAN->GO_TO_APP();
    LogLine("GO_TO_APP");
}

// ---- Automatic run

int TUpdateCore::FirmwareStep() {
    if (!FileExists(Cmd.Firm_File)) return 7;
    FUSB_CAN->filename = Cmd.Firm_File;
    int32_t size = 0;
    if (FUSB_CAN->write_mem_prg(0, size) != 1) return 5;  // nothing written: no record, no read-back
    Show(FInit, 3, FProj);
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) return 5;
    Pause(500, false);
    if (!FirmwareRecordStep()) return 5;
    if (!Cmd.PRFirm) return 2;
    return ReadBackStep(0, size, Cmd.Firm_File, UniqueReadBackName(ExtractFilePath(Cmd.Firm_File) + "USB"), 4, FProj);
}

bool TUpdateCore::FirmwareRecordStep() {
    if (FUSB_CAN->Write_Internal_Data(12, 0, 2) != 1) return false;
    // The converter takes about a second to store the record; the window stays responsive meanwhile.
    Pause(1100, true);
    WaitForIdle(ItemLimitMs);  // a slow answer to the record must not make the read-back "busy"
    return !(FUSB_CAN->stato == Stato_Idle && FUSB_CAN->fErrorLastCommand);
}

int TUpdateCore::ProjectStep() {
    if (!FileExists(Cmd.Proj_File)) return 7;
    FUSB_CAN->filename = Cmd.Proj_File;
    int32_t size = 0;
    if (FUSB_CAN->write_mem_prg(1, size) != 1) return 5;
    Show(FInit, FFirm, 3);
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) return 5;
    Pause(500, false);
    if (!Cmd.PRProj) return 2;
    return ReadBackStep(1, size, Cmd.Proj_File, UniqueReadBackName(Cmd.Proj_File + "ParGen_"), FFirm, 4);
}

int TUpdateCore::ReadBackStep(uint8_t section, int32_t size, const std::string& original, const std::string& copy,
                              int firmShow, int projShow) {
    FUSB_CAN->filename = copy;
    if (FUSB_CAN->read_mem_prg(section, size) != 1) return 5;
    Show(FInit, firmShow, projShow);
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) {
        DeleteFile(copy);
        return 5;
    }
    return Confronta_File(original, copy) ? 2 : 6;
}

void TUpdateCore::Download_Auto() {
    const TCountGuard busy(FBusy);
    Show(0, Cmd.PFirm ? 1 : 0, Cmd.PProj ? 1 : 0);
    auto fail = [&] { Show(4, Cmd.PFirm ? 5 : 0, Cmd.PProj ? 5 : 0); };

    if (!Connect(Cmd.Com_Port)) {
        fail();  // nothing to talk to
        return;
    }
    if (RunSearch(Cmd.CAN_Baud) <= 0) {
        Show(2, 8, 9);
        return;
    }
    Pause(100, false);
    switch (ReadProtection()) {
    case TProtectionResult::Accepted: break;
    case TProtectionResult::Refused: Show(3, 8, 9); return;
    case TProtectionResult::NoAnswer: fail(); return;
    }
    Show(1, FFirm, FProj);
    Pause(500, false);

    if (Cmd.PFirm) Show(FInit, FirmwareStep(), FProj);
    Pause(500, false);
    if (FFirm != 0 && FFirm != 2) {
        Pause(500, false);
        FUSB_CAN->GO_TO_APP();
        LogLine("GO_TO_APP");
        return;
    }
    if (Cmd.PProj) Show(FInit, FFirm, ProjectStep());
    if (FProj == 2 || FProj == 7) {
        Pause(500, false);
        FUSB_CAN->GO_TO_APP();
        LogLine("GO_TO_APP");
    }
}
