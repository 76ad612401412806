#pragma once
// Starting other programs and opening links: a program gets an argument vector and never a shell, so
// blanks, quotes, '$' or backquotes in paths stay what they are; a link goes to the desktop's opener.
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

enum class TProcessState { Running, Ended, Unknown };

// A descriptor of ours that a started program gets open under the number `As` (every other one is closed as it
// starts), so it can be named to it as /dev/fd/As: what we opened, not a path that may lead elsewhere meanwhile.
struct TInheritedFd {
    int Fd;
    int As;
};

// A program started by StartProgram. The process is reaped when it is seen to have ended; one that is
// left running is reaped later by any poll of another child.
class TChildProcess {
public:
    TChildProcess() = default;
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Starts `program` (a path) with `args` (without the program's name), in the current folder, handing it
    // `inherit`. Raises EOSError naming the program when it is missing, not executable or cannot be started.
    void Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<TInheritedFd>& inherit = {});
    // Asks the system (waitpid) without waiting; Ended once the process has gone, whatever its exit code.
    TProcessState Poll();
    pid_t Pid() const { return FPid; }
    bool Started() const { return FPid > 0; }
    // The exit status when it ended normally, else -1.
    int ExitCode() const { return FExitCode; }

private:
    pid_t FPid = 0;
    bool FEnded = false;
    int FExitCode = -1;
};

// True for the addresses a link may open: http, https and mailto (the scheme without regard to case).
bool IsOpenableURL(const std::string& url);
// Opens `url` with the desktop's opener (xdg-open). Other schemes are refused (false, nothing started); an
// opener that is missing or cannot start raises EOSError.
bool ShellOpenURL(const std::string& url);
// Opens a file with the desktop's opener (the program that handles its type), given as the file:// address of its
// absolute path. False, and nothing started, when there is no such file.
bool ShellOpenFile(const std::string& path);
// The file:// address of an absolute path, every byte other than letters, digits and "-._~/" percent-encoded.
std::string FileURL(const std::string& absolutePath);
// Test seam: while set, ShellOpenURL and ShellOpenFile hand an allowed address to it instead of starting the
// opener.
using TUrlOpener = std::function<void(const std::string& url)>;
TUrlOpener SetUrlOpener(TUrlOpener opener);
