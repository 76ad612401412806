#include "platform/shell/Shell.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Children nobody polls any more (left running after a wait gave up, link openers): reaped by later polls so
// they do not stay behind as zombies.
std::mutex GOrphansLock;
std::vector<pid_t> GOrphans;

void AddOrphan(pid_t pid)
{
    const std::lock_guard<std::mutex> lock(GOrphansLock);
    GOrphans.push_back(pid);
}

void ReapOrphans()
{
    const std::lock_guard<std::mutex> lock(GOrphansLock);
    std::erase_if(GOrphans, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// The descriptors a child is handed: each one duplicated in the child to its number, which dup2 leaves open across
// exec. Every other one past 2 is closed in the child, also those we inherited without close-on-exec from
// whoever started us: a child gets 0, 1, 2 and what it is handed, nothing else.
class TSpawnDescriptors {
public:
    explicit TSpawnDescriptors(const std::vector<TInheritedFd>& inherit)
    {
        posix_spawn_file_actions_init(&FActions);
        int above = 2;
        for (const TInheritedFd& d : inherit) above = std::max(above, d.As);
        for (const TInheritedFd& d : inherit) {
            // A copy numbered above every target, so no dup2 lands on its own number (which would keep the
            // close-on-exec flag) or on a copy still to be handed.
            const int copy = ::fcntl(d.Fd, F_DUPFD_CLOEXEC, above + 1);
            if (copy < 0) {
                const int error = errno;
                Release();
                throw EOSError(Format("Cannot hand on descriptor %d: %s", d.Fd, std::strerror(error)));
            }
            FCopies.push_back(copy);
            posix_spawn_file_actions_adddup2(&FActions, copy, d.As);
        }
        // The numbers between the handed ones (a close of one that is not open is no error), then all above them.
        for (int fd = 3; fd <= above; ++fd)
            if (std::none_of(inherit.begin(), inherit.end(), [fd](const TInheritedFd& d) { return d.As == fd; }))
                posix_spawn_file_actions_addclose(&FActions, fd);
        posix_spawn_file_actions_addclosefrom_np(&FActions, above + 1);
    }
    ~TSpawnDescriptors() { Release(); }
    TSpawnDescriptors(const TSpawnDescriptors&) = delete;
    TSpawnDescriptors& operator=(const TSpawnDescriptors&) = delete;
    const posix_spawn_file_actions_t* Actions() const { return &FActions; }

private:
    void Release()
    {
        posix_spawn_file_actions_destroy(&FActions);
        for (const int copy : FCopies) ::close(copy);
        FCopies.clear();
    }
    posix_spawn_file_actions_t FActions;
    std::vector<int> FCopies;
};

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath,
            const std::vector<TInheritedFd>& inherit = {})
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const TSpawnDescriptors descriptors(inherit);
    pid_t pid = 0;
    // glibc's posix_spawn reports a failed exec as its result, so a start that cannot happen is seen here.
    const int error =
        searchPath ? posix_spawnp(&pid, program.c_str(), descriptors.Actions(), nullptr, raw.data(), environ)
                   : posix_spawn(&pid, program.c_str(), descriptors.Actions(), nullptr, raw.data(), environ);
    if (error != 0) throw EOSError(Format("Cannot start \"%s\": %s", program.c_str(), std::strerror(error)));
    return pid;
}

TUrlOpener GUrlOpener;

}  // namespace

TChildProcess::~TChildProcess()
{
    if (FPid > 0 && !FEnded) AddOrphan(FPid);
}

void TChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<TInheritedFd>& inherit)
{
    if (FPid > 0 && !FEnded) AddOrphan(FPid);
    FPid = 0;
    FEnded = false;
    FExitCode = -1;
    struct stat st{};
    if (stat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EOSError(Format("The program \"%s\" was not found.", program.c_str()));
    if (access(program.c_str(), X_OK) != 0)
        throw EOSError(Format("The program \"%s\" may not be run: %s", program.c_str(), std::strerror(errno)));
    FPid = Spawn(program, args, false, inherit);
}

TProcessState TChildProcess::Poll()
{
    ReapOrphans();
    if (FPid <= 0) return TProcessState::Unknown;
    if (FEnded) return TProcessState::Ended;
    int status = 0;
    const pid_t r = waitpid(FPid, &status, WNOHANG);
    if (r == 0) return TProcessState::Running;
    if (r == FPid) {
        FEnded = true;
        if (WIFEXITED(status)) FExitCode = WEXITSTATUS(status);
        return TProcessState::Ended;
    }
    // Someone else reaped it (or it was never ours): it is gone all the same.
    FEnded = true;
    return TProcessState::Ended;
}

bool IsOpenableURL(const std::string& url)
{
    const std::string lower = LowerCase(url);
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        const size_t n = std::strlen(scheme);
        if (lower.size() > n && lower.compare(0, n, scheme) == 0) return true;
    }
    return false;
}

// Hands an address to the test's opener or to xdg-open, which runs on by itself; `what` names it in the error.
static bool OpenWithDesktop(const std::string& url, const char* what)
{
    if (GUrlOpener) {
        GUrlOpener(url);
        return true;
    }
    ReapOrphans();
    pid_t pid = 0;
    try {
        pid = Spawn("xdg-open", {url}, true);
    } catch (const EOSError&) {
        throw EOSError(std::string("Cannot open the ") + what +
                       ": the desktop opener xdg-open is not installed or cannot start.");
    }
    AddOrphan(pid);
    return true;
}

bool ShellOpenURL(const std::string& url)
{
    if (!IsOpenableURL(url)) return false;
    // Control characters have no place in an address and would reach the opener's own parsing.
    for (const unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return OpenWithDesktop(url, "link");
}

std::string FileURL(const std::string& absolutePath)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) && c < 0x80) url += ch;
        else if (std::strchr("-._~/", ch) && ch != '\0') url += ch;
        else url += {'%', hex[c >> 4], hex[c & 15]};
    }
    return url;
}

bool ShellOpenFile(const std::string& path)
{
    if (path.empty() || !FileExists(path)) return false;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return false;
    const std::string url = FileURL(real);
    std::free(real);
    return OpenWithDesktop(url, "file");
}

TUrlOpener SetUrlOpener(TUrlOpener opener)
{
    std::swap(GUrlOpener, opener);
    return opener;
}
