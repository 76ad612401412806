#pragma once
// What Drellup's window does, without the window: command line, connect, search, protection,
// project header, firmware write with read-back, the automatic run, read-back names and the file
// comparison. The window (TFMain) owns one and shows what it reports through IUpdateView, so
// the whole behaviour runs and is tested headless.
#include "canupdate/CanClock.h"
#include "canupdate/UUSB_CAN.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/FolderFiles.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The protection word the program itself proposes; the converter is accepted when its word is 0 or this.
constexpr uint32_t Protection_Key = 0x0000006B;
// The manual layout hides the PROTECTION group and reads the word after each successful search.
constexpr int Hide_Protection = 1;

// CAN bit rates of the rate indexes 1 to 11 (index 0 = search).
extern const int CanRates[12];
// Result text of a rate index ("250 Kbit/s"); empty outside 1 to 11.
std::string STR_Baudrate(int Baud);

// Text and colour of an automatic status label for a code.
struct TStatusText {
    std::string Text;
    uint32_t Color;
};
enum class TStatusLabel { Init, Firm, Proj };
TStatusText StatusText(TStatusLabel label, int code);
// A firmware or project step the automatic run never reached: its line shows the grey "Error" (a code the label table
// does not name). Used where the designed codes would tell of a protection the converter was never asked for.
constexpr int Code_NotReached = 10;

// Command line as the configuration program passes it (arguments without the program name).
struct TCommandLine {
    int PCount = 0;
    bool PFirm = false, PRFirm = false, PProj = false, PRProj = false;
    std::string Firm_File, Proj_File, Com_Port;
    int CAN_Baud = -1;
    std::string CAN_Baud_Text;  // parameter 2 as given
};
TCommandLine ParseCommandLine(const std::vector<std::string>& args);
// The configuration program always passes this many; the automatic run starts with no other count.
constexpr int AutoParameterCount = 8;
// A rate index the automatic run accepts: 0 (search) to 11. Any other, or a text that is not a number, would send
// the BOOT frames at a rate the bus may not run.
bool ValidRateIndex(int Index);
// A command-line value as a message quotes it: in double quotes, control characters escaped ("\n", "\x1B"), cut
// after `Limit` characters, "..." marking the cut.
std::string ShownArgument(const std::string& Value, size_t Limit);

// Read-back copy names: a stamp of the local time with zero-padded fields (TReadBackCopy makes it unique).
std::string ReadBackStamp();
// An image as drellup sends it: read once, through the judged open, from its folder held open. Exactly these bytes
// are sent and compared with the read-back, which goes into the same folder whatever happens to the names.
struct TImageFile {
    std::unique_ptr<TOpenFolder> Folder;  // where it was read and where its read-back copy goes
    std::string FolderShown;              // that folder as messages name it (ShownPath)
    std::string Name;                     // its name in that folder
    std::string Bytes;
};
// A path as messages name it: one through a folder descriptor (/dev/fd/N/NAME, as the configuration program hands
// the image on) by the path of the folder that descriptor holds, as the system reports it, and the rest; any
// other as given. The descriptor's own path tells the user nothing.
std::string ShownPath(const std::string& Path);
// Reads the image at `Path`, at most `MaxBytes` (its section's bound, SectionBytes). Raises the reason it cannot be
// sent, naming it by ShownPath: EFOpenError, EFileRefused for anything but a regular file, ELinkNotFollowed for a
// link not followed (a folder of its path refused is named as what is refused, as is something else where a
// folder of its path should be: "\"D/bin\" is a FIFO, not a folder."), EFileTooLarge past the bound.
TImageFile ReadImageFile(const std::string& Path, uint32_t MaxBytes);
// Compares an image with the read-back copy open at `Copy`, from its start, over the image's length; false when
// the copy is shorter or cannot be read.
bool Confronta_File(const std::string& Image, int Copy);
// Progress of the worker's current operation, 0 to 100.
int ProgressPercent(uint32_t index, uint32_t start, uint32_t end);
// What Connect says when the system refused to open `Device`: the device and the group whose members may.
std::string PermissionText(const std::string& Device);

// The window's side of the operations.
class IUpdateView {
public:
    virtual ~IUpdateView() = default;
    virtual void ProcessMessages() = 0;
    virtual void ShowCodes(int Init, int Firm, int Proj) = 0;  // automatic status panel
    virtual void ShowProgress(int Percent) = 0;
    virtual void ShowConnectStatus(const std::string& Text) = 0;   // beside "COM Port status : "
    virtual void ShowSearchStatus(const std::string& Text) = 0;    // beside "Search Device: "
    virtual void ShowProtectionStatus(const std::string& Text) = 0;
    virtual void ShowProjectStatus(const std::string& Text) = 0;
    virtual void ShowFirmwareStatus(const std::string& Text) = 0;
    // Nothing is at an image file's name: where it was looked for (Firm or Proj).
    virtual void ShowMissingFile(TStatusLabel Label, const std::string& Path) = 0;
    // Why a step ended in its error, where its status does not tell (an image that is there but cannot be used, a
    // read-back copy that could not be made).
    virtual void ShowStepProblem(TStatusLabel Label, const std::string& Text) = 0;
    // The automatic run was refused before it opened the port: `Caption` goes on the INIT line, `Reason` says why.
    virtual void ShowRunRefused(const std::string& Caption, const std::string& Reason) = 0;
    // A project header read back: rate list positions (-1 = not in the list) and the board id text.
    virtual void ShowProjectHeader(int Rate0Item, int Rate1Item, const std::string& Board) = 0;
    // Buttons are disabled while an operation or a wait runs.
    virtual void SetBusy(bool Busy) = 0;
    virtual void ErrorBox(const std::string& Text) = 0;
    virtual bool Confirm(const std::string& Text) = 0;
};

enum class TProtectionResult { Accepted, Refused, NoAnswer };

class TUpdateCore {
public:
    TUpdateCore(IUpdateView& View, TCanClock& Clock = RealCanClock());
    ~TUpdateCore();

    // Tests run the worker over a fake link.
    void SetPortFactory(TUSB_CAN::TPortFactory Factory) { FFactory = std::move(Factory); }
    // Folder of the program: "master/Sim41xxx.sim" is the manual firmware image.
    void SetProgramFolder(const std::string& Folder) { FProgramFolder = Folder; }
    // Each status change of the automatic run is appended to this file (tests follow the run).
    void SetStatusLog(const std::string& Path) { FStatusLog = Path; }
    // The stamp of the read-back copies' names; tests fix it to know the names beforehand.
    void SetReadBackStamp(std::function<std::string()> Stamp) { FStamp = std::move(Stamp); }
    void LogLine(const std::string& Line);

    void SetCommandLine(const TCommandLine& Line) { Cmd = Line; }
    TCommandLine Cmd;

    bool Do_init() const { return FDo_init; }
    bool Protection_OK() const { return FProtection_OK; }
    bool DeviceFound() const { return FDeviceFound; }
    TUSB_CAN* USB_CAN() const { return FUSB_CAN.get(); }
    bool Busy() const { return FBusy.Active(); }

    // The window is closing: a search, the connect wait and the pauses end at once, and the automatic run ends
    // after its current step; an operation the worker runs ends by itself.
    void Stop();
    bool Stopping() const { return FStopping; }

    // Window operations.
    bool Connect(const std::string& PortName);
    void Disconnect();
    // Tests the needs of a device operation and shows the error box when one is missing.
    bool CheckNeeds(bool NeedAccepted);
    int SearchDevice(int Index);
    TProtectionResult ReadProtection();
    void WriteProtection(const std::string& Text);
    void WriteProject(const std::string& Rate0, const std::string& Rate1, const std::string& Board);
    void ReadProject();
    void WriteFirmware(bool ReadAfterWrite);
    void GoToApplication();

    // The automatic run of the command-line mode.
    void Download_Auto();

private:
    void Show(int Init, int Firm, int Proj);
    // Every wait of the window's thread handles its messages.
    void Pause(unsigned ms);
    // Waits with message handling until the worker is idle, updating the progress every 500 ms.
    void WaitForWorker();
    // Waits for an item read or internal write; false when the worker did not get idle in time.
    bool WaitForIdle(unsigned limitMs);
    // Runs a dialogue with the converter on a thread of its own while the window handles its messages; with
    // SearchProgress the bar shows the share of the rates the search has tried.
    void RunBeside(const std::function<void()>& Dialogue, bool SearchProgress);
    int RunSearch(int Index);
    void FreeWorker();
    // The converter is no longer known to be in its bootloader: nothing found, no protection word.
    void ForgetDevice();
    // When the worker's link was cut (the adapter unplugged): frees the worker and shows the port as not
    // connected, so the next button asks for a new connection. True then; the caller ends its operation.
    bool LinkCut();
    // Starts the converter's application; it then leaves its bootloader, and a write needs a new search.
    void SendGoToApp();
    // Reads the images the run was asked to write, before the port opens; false when one cannot be read.
    bool ImagesReadable(TImageFile& Firm, TImageFile& Proj);
    int FirmwareStep(const TImageFile& Image);
    // Writes the record of the firmware just written (start, end, checksum) and waits for the converter's answer;
    // false when it was refused. Both the window's write and the automatic run end a firmware write with it.
    bool FirmwareRecordStep();
    int ProjectStep(const TImageFile& Image);
    // Reads `section` back into a new copy `prefix` + stamp + ".b79" beside `Image` and compares it with the image's
    // bytes: 2 the same, 6 different, 5 the read did not start (a copy that could not be made is said for `Label`)
    // or failed. `Started` shows that the read runs. The copy is removed.
    int ReadBackStep(uint8_t section, const TImageFile& Image, const std::string& prefix, TStatusLabel Label,
                     const std::function<void()>& Started);

    IUpdateView& FView;
    TCanClock& FClock;
    TUSB_CAN::TPortFactory FFactory;
    std::unique_ptr<TUSB_CAN> FUSB_CAN;
    std::string FProgramFolder;
    std::string FStatusLog;
    std::function<std::string()> FStamp = ReadBackStamp;
    bool FDo_init = false;
    bool FProtection_OK = false;
    bool FDeviceFound = false;        // the last search found the converter in its bootloader
    bool FProtectionRefused = false;  // the converter answered a protection word that is not accepted
    TNestCount FBusy;
    std::atomic<bool> FStopping{false};
    int FInit = 0, FFirm = 0, FProj = 0;
};
