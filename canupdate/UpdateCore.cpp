#include "canupdate/UpdateCore.h"

#include "canupdate/ReadBackCopy.h"

#include "platform/graphics/Colors.h"
#include "platform/rtl/SysUtils.h"
#include "platform/serial/Serial.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

const int CanRates[12] = {0, 5000, 10000, 20000, 50000, 62500, 100000, 125000, 250000, 500000, 800000, 1000000};

namespace {

// The worker opens the port 200 ms after it starts and the open does not block, so Connect waits for the
// open's own outcome: a loaded machine or a slow driver must not turn a port that opens into "Error!!".
// The limit only guards against a worker that never runs.
constexpr auto ConnectLimit = std::chrono::seconds(10);
// An item read or internal write without an answer ends in the worker after about 11 s.
constexpr unsigned ItemLimitMs = 30000;

// Why an image cannot be sent, for a message: `kind` ("firmware", "configuration"), the image as ShownPath names it
// and the reason of ReadImageFile's error; one past its section's bound names the bound.
std::string ImageProblem(const char* kind, const std::string& shown, const Exception& e, uint8_t section) {
    const std::string image = std::string(kind) + " image " + ShownArgument(shown, MessagePathChars);
    if (dynamic_cast<const EFileTooLarge*>(&e))
        return image + Format(" cannot be sent: it is larger than its region of the converter's memory, %u bytes "
                              "(0x%X) from 0x%X",
                              SectionBytes(section), SectionBytes(section), SectionAddress(section));
    // A link not followed is said so, with what the user can do; what else is at the name, as the layer says it
    // ("It is a link loop.": "a link loop").
    std::string reason = shown.empty() ? "no file named" : FileErrorReason(e.Message(), shown);
    if (dynamic_cast<const EFileRefused*>(&e) && !dynamic_cast<const ELinkNotFollowed*>(&e) &&
        reason.compare(0, 6, "It is ") == 0)
        reason.erase(0, 6);
    if (!reason.empty() && reason.back() == '.') reason.pop_back();  // the message goes on after it
    return image + " cannot be read: " + reason;
}

// Whether nothing is at the image's name: only then is it "not found"; anything else there says why it is not used.
bool ImageMissing(const std::string& shown, const Exception& e) {
    return shown.empty() || (!dynamic_cast<const EFileRefused*>(&e) && !dynamic_cast<const EFileTooLarge*>(&e) &&
                             FileErrorReason(e.Message(), shown) == SysErrorMessage(ENOENT));
}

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
        default: return {"Error", clGray};
        }
    case TStatusLabel::Firm:
    case TStatusLabel::Proj: {
        const bool firm = label == TStatusLabel::Firm;
        switch (code) {
        case 0: return {"Not Used", clGray};
        case 1: return {"Waiting...", clBlack};
        case 2: return {"OK", clLime};
        case 3: return {"Write in Progress...", clGreen};
        case 4: return {"Read in Progress...", clBlue};
        case 5: return {"Error", clRed};
        case 6: return {"Error After Read", clRed};
        case 7: return {firm ? "File Firmware not found" : "File Project not found", clRed};
        case 8: return firm ? TStatusText{"PROTECTION", clRed} : TStatusText{"Error", clGray};
        case 9: return firm ? TStatusText{"Error", clGray} : TStatusText{"PROTECTION", clRed};
        default: return {"Error", clGray};
        }
    }
    }
    return {"Error", clGray};
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    TCommandLine c;
    c.PCount = static_cast<int>(args.size());
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    c.Com_Port = arg(0);
    int64_t baud = 0;
    c.CAN_Baud_Text = arg(1);
    c.CAN_Baud = ParseInteger(c.CAN_Baud_Text, baud) ? static_cast<int>(baud) : -1;
    c.PFirm = UpperCase(arg(2)) == "FW";
    c.PRFirm = UpperCase(arg(3)) == "FR" && c.PFirm;
    c.PProj = UpperCase(arg(4)) == "PW";
    c.PRProj = UpperCase(arg(5)) == "PR" && c.PProj;
    c.Firm_File = arg(6);
    c.Proj_File = arg(7);
    return c;
}

bool ValidRateIndex(int Index) { return Index >= 0 && Index <= 11; }

std::string ShownArgument(const std::string& Value, size_t Limit) { return "\"" + MessageText(Value, Limit) + "\""; }

std::string ReadBackStamp() {
    const TDateTime now = Now();
    int y, mo, d, h, mi, s, ms;
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, s, ms);
    return Format("%04d%02d%02d%02d%02d%02d%03d", y, mo, d, h, mi, s, ms);
}

std::string ShownPath(const std::string& Path) {
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (Path.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t end = Path.find('/', prefix.size());
        const std::string number = Path.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size());
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return Path;
        const std::string rest = end == std::string::npos ? "" : Path.substr(end);
        std::string held(PATH_MAX, '\0');
        const ssize_t n = ::readlink(("/proc/self/fd/" + number).c_str(), held.data(), held.size());
        held = n > 0 ? held.substr(0, static_cast<size_t>(n)) : "(descriptor " + number + ", not open)";
        return held + rest;
    }
    return Path;
}

TImageFile ReadImageFile(const std::string& Path, uint32_t MaxBytes) {
    const std::string shown = ShownPath(Path);
    const auto cannotOpen = [&](const std::string& reason) {
        return Format("Cannot open file \"%s\". %s", MessageText(shown, MessagePathChars).c_str(), reason.c_str());
    };
    TImageFile image;
    image.Name = ExtractFileName(Path);
    if (image.Name.empty()) throw EFOpenError(cannotOpen(SysErrorMessage(ENOENT)));
    const std::string folder = ExtractFileDir(Path).empty() ? "." : ExtractFileDir(Path);
    image.FolderShown = ShownPath(folder);
    try {
        image.Folder = std::make_unique<TOpenFolder>(folder);
    } catch (const EFOpenError& e) {
        // The image is what the user named; a folder refused on its way is named as the thing refused, as a link
        // refused further up already is: "It" of the folder's reason is the folder, never the image. The system's
        // reason (nothing there, no search permission) holds for the image's path as it stands.
        std::string reason = FileErrorReason(e.Message(), folder);
        // Something else where a folder should be is said so, as a compile says it of a project's bin: the system's
        // "Not a directory" names no part of the path, and a link loop there is no folder replaced.
        if (reason == SysErrorMessage(ENOTDIR) || reason == "It was replaced while it was opened.")
            if (const std::string inTheWay = FolderCreateReason(folder, ENOTDIR); inTheWay != SysErrorMessage(ENOTDIR))
                reason = inTheWay;
        if (reason.compare(0, 3, "It ") == 0)
            reason = "\"" + MessageText(image.FolderShown, MessagePathChars) + "\"" + reason.substr(2);
        if (dynamic_cast<const ELinkNotFollowed*>(&e)) throw ELinkNotFollowed(cannotOpen(reason));
        throw EFOpenError(cannotOpen(reason));
    }
    image.Bytes = ReadFileBytes(TFileAt{image.Folder->Fd(), image.Name, shown}, MaxBytes);
    return image;
}

bool Confronta_File(const std::string& Image, int Copy) {
    char chunk[200];
    for (size_t at = 0; at < Image.size();) {
        const size_t want = std::min(sizeof chunk, Image.size() - at);
        const ssize_t n = ::pread(Copy, chunk, want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // shorter than the image, or not readable
        if (std::memcmp(chunk, Image.data() + at, static_cast<size_t>(n)) != 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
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

void TUpdateCore::Pause(unsigned ms) {
    const uint64_t end = FClock.Milliseconds() + ms;
    while (FClock.Milliseconds() < end && !FStopping) {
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
        // The progress timer's tick: show the progress, stop when the worker has finished. Idle is read first: the
        // worker moves the index before it goes idle, so the last tick shows where it ended.
        const bool finished = FUSB_CAN->stato == Stato_Idle;
        FView.ShowProgress(ProgressPercent(FUSB_CAN->indice_memoria, FUSB_CAN->indice_memoria_start,
                                           FUSB_CAN->indice_memoria_end));
        FView.ProcessMessages();
        if (finished) return;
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

void TUpdateCore::ForgetDevice() {
    FDeviceFound = false;
    FProtection_OK = false;
    FProtectionRefused = false;
}

bool TUpdateCore::LinkCut() {
    if (!FUSB_CAN || !FUSB_CAN->LinkLost()) return false;
    FreeWorker();
    FDo_init = false;
    ForgetDevice();
    FView.ShowConnectStatus("Error!! Connection lost");
    FView.ShowSearchStatus("--- ");
    LogLine("LINK LOST");
    return true;
}

std::string PermissionText(const std::string& Device) {
    const std::string group = SerialDeviceGroup(Device);
    std::string text = "Permission denied on " + Device;
    if (!group.empty()) text += ": the user must be in the group " + group;
    return text;
}

void TUpdateCore::Stop() {
    FStopping = true;
    if (FUSB_CAN) FUSB_CAN->StopSearch();
}

bool TUpdateCore::Connect(const std::string& PortName) {
    const TCountGuard busy(FBusy);
    ForgetDevice();
    FreeWorker();  // a second connect must not leave the first worker holding the port
    FUSB_CAN = std::make_unique<TUSB_CAN>(SerialDevicePath(PortName), FClock, FFactory);
    if (FStopping) FUSB_CAN->StopSearch();
    // Real time, not the clock tests speed up: the open itself is not sped up.
    const auto end = std::chrono::steady_clock::now() + ConnectLimit;
    while (!FUSB_CAN->fOpenDone && !FStopping && std::chrono::steady_clock::now() < end) {
        FView.ProcessMessages();
        FClock.Sleep(10);
    }
    if (FUSB_CAN->res_connessione == 1 && !FStopping) {
        FView.ShowConnectStatus("COM Port Connected");
        FDo_init = true;
        return true;
    }
    const int error = FUSB_CAN->OpenError;
    const std::string device = FUSB_CAN->Com_Port();
    FreeWorker();  // no half-open port left behind
    FView.ShowConnectStatus("Error!!");
    FDo_init = false;
    // A device the user may not open is the usual first trouble on a fresh system: say which group may.
    if (error == EACCES || error == EPERM) FView.ErrorBox(PermissionText(device));
    return false;
}

void TUpdateCore::Disconnect() {
    FreeWorker();
    FView.ShowConnectStatus("Disconnect");
    FDo_init = false;
    ForgetDevice();
}

bool TUpdateCore::CheckNeeds(bool NeedAccepted) {
    const char* const connectFirst = "Error! Connect ComPort and Search the device before";
    // A link cut while idle shows now, and the button asks for a new connection.
    if (LinkCut() || !FDo_init || !FUSB_CAN) {
        FView.ErrorBox(connectFirst);
        return false;
    }
    if (NeedAccepted && !FProtection_OK) {
        // The protection message only for a word the converter answered and refused; without a found device the
        // search is what is missing.
        FView.ErrorBox(FDeviceFound && FProtectionRefused ? "Error! Protection not accepted" : connectFirst);
        return false;
    }
    return true;
}

void TUpdateCore::RunBeside(const std::function<void()>& Dialogue, bool SearchProgress) {
    // The dialogue runs beside the window thread so the window keeps repainting, moving and taking its close box;
    // its own sleeps, and so the wire timing, are those of a dialogue on the window thread.
    std::exception_ptr error;
    std::atomic<bool> done{false};
    TUSB_CAN* worker = FUSB_CAN.get();
    std::thread beside([&] {
        try {
            Dialogue();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    int tried = -1;
    while (!done) {
        FView.ProcessMessages();
        FClock.Sleep(10);
        // The bar moves on with each rate the search has tried.
        if (const int now = worker->SearchTried; SearchProgress && now != tried && worker->SearchRates > 0) {
            tried = now;
            FView.ShowProgress(now * 100 / worker->SearchRates);
        }
    }
    beside.join();
    // A cut link is the caller's to report (LinkCut); any other serial error goes on to the window.
    if (error && !worker->LinkLost()) std::rethrow_exception(error);
}

int TUpdateCore::RunSearch(int Index) {
    int result = -1;
    FView.ShowProgress(0);
    TUSB_CAN* worker = FUSB_CAN.get();
    worker->SearchTried = 0;
    RunBeside([&] { result = worker->Search_Slave(Index); }, true);
    return FStopping || worker->LinkLost() ? -1 : result;
}

void TUpdateCore::SendGoToApp() {
    TUSB_CAN* worker = FUSB_CAN.get();
    try {
        RunBeside([worker] { worker->GO_TO_APP(); }, false);
    } catch (const ECommError&) {
        if (!LinkCut()) throw;
        return;
    }
    if (LinkCut()) return;
    LogLine("GO_TO_APP");
    // The converter has left its bootloader: a write needs a new search.
    ForgetDevice();
    FView.ShowSearchStatus("--- ");
}

int TUpdateCore::SearchDevice(int Index) {
    if (!CheckNeeds(false)) return -1;
    const TCountGuard busy(FBusy);
    FDeviceFound = false;
    FProtectionRefused = false;
    FView.ShowSearchStatus("Searching...");
    FView.ProcessMessages();
    const int r = RunSearch(Index);
    if (LinkCut()) return -1;
    if (FStopping) return -1;  // the window is closing
    if (r <= 0) {
        FView.ShowSearchStatus("Error! Device Not Found");
        return r;
    }
    FDeviceFound = true;
    // Name the rate the search really used (indexes 1 and 2 are tried at 250 kbit/s).
    FView.ShowSearchStatus("Device Found (@ " + STR_Baudrate(SearchRateIndex(r)) + ")");
    if (Hide_Protection) {
        ReadProtection();
        LinkCut();
    }
    return r;
}

TProtectionResult TUpdateCore::ReadProtection() {
    if (!FUSB_CAN) return TProtectionResult::NoAnswer;
    const TCountGuard busy(FBusy);
    // Wait for the worker's own verdict instead of a fixed time, so a slow answer is not a refusal.
    if (FUSB_CAN->read_protection() == 1 && WaitForIdle(ItemLimitMs) && !FUSB_CAN->fErrorLastCommand) {
        const uint32_t word = FUSB_CAN->Protection;
        FProtectionRefused = word != 0 && word != Protection_Key;
        FProtection_OK = !FProtectionRefused;
        FView.ShowProtectionStatus(FProtection_OK ? "OK " + IntToHex(word, 8) : "NO");
        return FProtection_OK ? TProtectionResult::Accepted : TProtectionResult::Refused;
    }
    FView.ShowProtectionStatus("No answer");
    return TProtectionResult::NoAnswer;
}

void TUpdateCore::WriteProtection(const std::string& Text) {
    if (!CheckNeeds(false)) return;
    int64_t value = 0;
    if (!ParseInteger(Text, value)) return;
    const TCountGuard busy(FBusy);
    const uint32_t word = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) FUSB_CAN->Write_Data[static_cast<size_t>(i)] = static_cast<uint8_t>(word >> (24 - 8 * i));
    if (FUSB_CAN->Write_Internal_Data(4, 0, 0) == 1) WaitForIdle(ItemLimitMs);
    LinkCut();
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
    LinkCut();
}

void TUpdateCore::ReadProject() {
    FView.ShowProjectStatus("");
    FView.ProcessMessages();
    if (!CheckNeeds(true)) return;
    const TCountGuard busy(FBusy);
    FView.ShowProjectStatus("Reading project...");
    if (FUSB_CAN->Read_Project() != 1 || !WaitForIdle(ItemLimitMs) || FUSB_CAN->fErrorLastCommand) {
        FView.ShowProjectStatus("Error on Read Project data");
        LinkCut();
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
    FView.ShowProgress(0);
    const std::string path = ExistingFileNameCase(IncludeTrailingPathDelimiter(FProgramFolder) + "master/Sim41xxx.sim");
    TImageFile image;
    try {
        image = ReadImageFile(path, Max_Firmware_Bytes);
    } catch (const Exception& e) {
        FView.ShowFirmwareStatus("Error in Write Firmware");
        // One that is there (too large, a link not followed, a FIFO) is not "not found": why is said.
        const std::string shown = ShownPath(path);
        if (ImageMissing(shown, e))
            FView.ShowMissingFile(TStatusLabel::Firm, shown);
        else
            FView.ShowStepProblem(TStatusLabel::Firm, ImageProblem("firmware", shown, e, 0) + ".");
        return;
    }
    int32_t size = 0;
    if (FUSB_CAN->write_mem_prg(0, image.Bytes, size) != 1) {
        // Nothing was written: no firmware record and no read-back for it.
        FView.ShowFirmwareStatus("Error in Write Firmware");
        FView.ProcessMessages();
        return;
    }
    FView.ShowFirmwareStatus("Write Firmware");
    FView.ProcessMessages();
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand || !FirmwareRecordStep()) {
        // The image or the record of the new firmware did not get through: the update is not done.
        FView.ShowFirmwareStatus("Error in Write Firmware");
        FView.ProcessMessages();
        LinkCut();
        return;
    }
    if (!ReadAfterWrite) {
        FView.ShowFirmwareStatus("Update Done");
    } else {
        FView.ShowProgress(0);
        const int result = ReadBackStep(0, image, ChangeFileExt(image.Name, ""), TStatusLabel::Firm,
                                        [&] { FView.ShowFirmwareStatus("Read Firmware"); });
        FView.ShowFirmwareStatus(result == 2 ? "Update Done" : result == 6 ? "Error after read" : "Error in Read Firmware");
    }
    FView.ProcessMessages();
    LinkCut();
}

void TUpdateCore::GoToApplication() {
    if (!CheckNeeds(true)) return;
    const TCountGuard busy(FBusy);
    SendGoToApp();
}

// ---- Automatic run

bool TUpdateCore::ImagesReadable(TImageFile& Firm, TImageFile& Proj) {
    const struct {
        bool wanted;
        TStatusLabel label;
        const std::string& path;
        const char* name;
        uint8_t section;
        TImageFile& image;
    } images[] = {{Cmd.PFirm, TStatusLabel::Firm, Cmd.Firm_File, "firmware", 0, Firm},
                  {Cmd.PProj, TStatusLabel::Proj, Cmd.Proj_File, "configuration", 1, Proj}};
    int codes[2] = {FFirm, FProj};
    std::string reasons;
    for (size_t i = 0; i < 2; ++i) {
        if (!images[i].wanted) continue;
        const std::string file = ExistingFileNameCase(images[i].path);
        std::string shown, problem;
        bool missing = false;
        try {
            // Read once: what is judged here is what is sent and compared, whatever happens to the name later.
            images[i].image = ReadImageFile(file, SectionBytes(images[i].section));
            continue;
        } catch (const Exception& e) {
            shown = ShownPath(file);
            problem = ImageProblem(images[i].name, shown, e, images[i].section);
            missing = ImageMissing(shown, e);
        }
        // The line keeps its code's text; its hover says "not found" only where nothing is there, else why.
        codes[i] = 7;
        if (missing)
            FView.ShowMissingFile(images[i].label, shown);
        else
            FView.ShowStepProblem(images[i].label, problem + ".");
        reasons += (reasons.empty() ? "" : "; ") + problem;
    }
    if (reasons.empty()) return true;
    const std::string text = reasons + "; nothing was sent";
    std::fprintf(stderr, "drellup: %s\n", text.c_str());
    auto other = [](int code, bool wanted) { return code == 7 ? 7 : wanted ? Code_NotReached : 0; };
    Show(4, other(codes[0], Cmd.PFirm), other(codes[1], Cmd.PProj));
    FView.ShowRunRefused("Nothing sent", text);
    LogLine("IMAGES REFUSED");
    return false;
}

int TUpdateCore::FirmwareStep(const TImageFile& Image) {
    FView.ShowProgress(0);
    int32_t size = 0;
    if (FUSB_CAN->write_mem_prg(0, Image.Bytes, size) != 1) return 5;  // nothing written: no record, no read-back
    Show(FInit, 3, FProj);
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) return 5;
    Pause(500);
    if (!FirmwareRecordStep()) return 5;
    if (!Cmd.PRFirm) return 2;
    return ReadBackStep(0, Image, "USB", TStatusLabel::Firm, [&] { Show(FInit, 4, FProj); });
}

bool TUpdateCore::FirmwareRecordStep() {
    if (FUSB_CAN->Write_Internal_Data(12, 0, 2) != 1) return false;
    // The converter takes about a second to store the record; the window stays responsive meanwhile.
    Pause(1100);
    WaitForIdle(ItemLimitMs);  // a slow answer to the record must not make the read-back "busy"
    return !(FUSB_CAN->stato == Stato_Idle && FUSB_CAN->fErrorLastCommand);
}

int TUpdateCore::ProjectStep(const TImageFile& Image) {
    FView.ShowProgress(0);
    int32_t size = 0;
    if (FUSB_CAN->write_mem_prg(1, Image.Bytes, size) != 1) return 5;
    Show(FInit, FFirm, 3);
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) return 5;
    Pause(500);
    if (!Cmd.PRProj) return 2;
    // The image's full name, extension included, begins the copy's.
    return ReadBackStep(1, Image, Image.Name + "ParGen_", TStatusLabel::Proj, [&] { Show(FInit, FFirm, 4); });
}

int TUpdateCore::ReadBackStep(uint8_t section, const TImageFile& Image, const std::string& prefix, TStatusLabel Label,
                              const std::function<void()>& Started) {
    FView.ShowProgress(0);
    std::unique_ptr<TReadBackCopy> copy;
    try {
        copy = std::make_unique<TReadBackCopy>(*Image.Folder, Image.FolderShown, prefix, FStamp());
    } catch (const Exception& e) {
        // As a read that could not start; the status says only that, so the reason goes with it.
        std::fprintf(stderr, "drellup: %s\n", e.Message().c_str());
        FView.ShowStepProblem(Label, e.Message());
        return 5;
    }
    if (FUSB_CAN->read_mem_prg(section, static_cast<int32_t>(Image.Bytes.size()), copy->Fd()) != 1) return 5;
    Started();
    WaitForWorker();
    if (FUSB_CAN->fErrorLastCommand) return 5;
    return Confronta_File(Image.Bytes, copy->Fd()) ? 2 : 6;
}

void TUpdateCore::Download_Auto() {
    const TCountGuard busy(FBusy);
    Show(0, Cmd.PFirm ? 1 : 0, Cmd.PProj ? 1 : 0);
    auto fail = [&] { Show(4, Cmd.PFirm ? 5 : 0, Cmd.PProj ? 5 : 0); };
    // The BOOT frames go out at the given rate: a rate the bus may not run is refused before the port opens.
    if (!ValidRateIndex(Cmd.CAN_Baud)) {
        const std::string text = "CAN bit-rate index " + ShownArgument(Cmd.CAN_Baud_Text, 40) +
                                 " refused: it must be a number from 0 to 11; nothing was sent";
        std::fprintf(stderr, "drellup: %s\n", text.c_str());
        fail();
        FView.ShowRunRefused("Bad bit rate " + ShownArgument(Cmd.CAN_Baud_Text, 12), text);
        LogLine("RATE REFUSED");
        return;
    }
    // A missing image found half-way would leave the converter in its bootloader for nothing.
    TImageFile firm, proj;
    if (!ImagesReadable(firm, proj)) return;
    // A cut link ends the run: every step not done yet shows its error instead of waiting for ever.
    auto cut = [&] {
        if (!LinkCut()) return false;
        auto ended = [](int code) { return code == 1 || code == 3 || code == 4 ? 5 : code; };
        Show(FInit == 0 ? 4 : FInit, ended(FFirm), ended(FProj));
        return true;
    };

    if (!Connect(Cmd.Com_Port)) {
        fail();  // nothing to talk to
        return;
    }
    const int found = RunSearch(Cmd.CAN_Baud);
    if (cut() || FStopping) return;
    if (found <= 0) {
        // Not the designed (2, 8, 9): their "PROTECTION" would tell of a converter that was never found.
        Show(2, Cmd.PFirm ? Code_NotReached : 0, Cmd.PProj ? Code_NotReached : 0);
        return;
    }
    FDeviceFound = true;
    Pause(100);
    const TProtectionResult protection = ReadProtection();
    if (cut() || FStopping) return;
    switch (protection) {
    case TProtectionResult::Accepted: break;
    case TProtectionResult::Refused: Show(3, 8, 9); return;
    case TProtectionResult::NoAnswer: fail(); return;
    }
    Show(1, FFirm, FProj);
    Pause(500);

    if (Cmd.PFirm) Show(FInit, FirmwareStep(firm), FProj);
    if (cut() || FStopping) return;
    Pause(500);
    if (FFirm != 0 && FFirm != 2) {
        Pause(500);
        SendGoToApp();
        return;
    }
    if (Cmd.PProj) Show(FInit, FFirm, ProjectStep(proj));
    if (cut() || FStopping) return;
    if (FProj == 2 || FProj == 7) {
        Pause(500);
        SendGoToApp();
    }
}
