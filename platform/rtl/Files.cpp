// Reading files and finding folders: the judged open, bounded reads, names in another letter case, folders held
// open and made within them, and the path forms.
#include "platform/rtl/FileRoad.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace FileRoad;

bool FileExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace FileRoad {

std::string FileError(const char* what, const std::string& path, const std::string& reason)
{
    return Format("Cannot %s file \"%s\". %s", what, MessageText(path, MessagePathChars).c_str(), reason.c_str());
}

// What a name is, links followed as ResolveName follows them, judged without opening it: a regular file (Refusal
// and Error empty, St its identity), something else or a link not followed (Refusal says what), or no answer from
// the system (Error).
struct TJudgedName {
    struct stat St {};
    std::string Refusal;
    bool LinkRefused = false;  // the refusal is of a link not followed
    int Error = 0;
};

// Why a file of this kind is not read: null for a regular file.
const char* NotRegularReason(const struct stat& st)
{
    if (S_ISREG(st.st_mode)) return nullptr;
    return S_ISDIR(st.st_mode) ? "It is a folder, not a file." : "It is not a regular file.";
}

// Why a name that did not resolve is not read: the link not followed, or a link loop or a link to nothing at the
// name itself, said so; empty for the system's reason alone.
std::string UnresolvedReason(const TResolvedName& name, int error)
{
    if (!name.Refusal.empty()) return name.Refusal;
    if (name.NameWasLink && error == ELOOP) return "It is a link loop.";
    if (name.NameWasLink && error == ENOENT) return "It is a link to nothing.";
    return {};
}

TJudgedName JudgeName(const TFileAt& file)
{
    TJudgedName j;
    const TResolvedName name = file.Name.empty() ? TResolvedName() : ResolveName(file);
    if (!name.Resolved()) {
        j.Error = file.Name.empty() ? ENOENT : name.Error;
        j.Refusal = UnresolvedReason(name, j.Error);
        j.LinkRefused = !name.Refusal.empty();
    } else if (::fstatat(name.Folder(), name.Name.c_str(), &j.St, AT_SYMLINK_NOFOLLOW) == 0) {
        // A link here was put at the name since it was resolved.
        if (const char* why = NotRegularReason(j.St)) j.Refusal = why;
    } else {
        j.Error = errno;
        j.Refusal = UnresolvedReason(name, j.Error);
    }
    return j;
}

[[noreturn]] void RaiseJudged(const std::string& path, const TJudgedName& j)
{
    if (j.LinkRefused) throw ELinkNotFollowed(FileError("open", path, j.Refusal));
    if (!j.Refusal.empty()) throw EFileRefused(FileError("open", path, j.Refusal));
    throw EFOpenError(FileError("open", path, SysErrorMessage(j.Error)));
}

std::string TooLarge(int64_t maxBytes)
{
    return Format("It is larger than the limit of %lld bytes.", static_cast<long long>(maxBytes));
}

}  // namespace FileRoad

static_assert(AT_FDCWD == -100, "TFileAt's default folder");

bool RegularFilePresent(const std::string& path) { return RegularFilePresent(TFileAt{AT_FDCWD, path, path}); }

bool RegularFilePresent(const TFileAt& file)
{
    const TJudgedName j = JudgeName(file);
    if (j.Refusal.empty() && j.Error == 0) return true;
    if (j.Refusal.empty() && j.Error == ENOENT && !file.Name.empty()) return false;
    RaiseJudged(file.Shown, j);
}

std::atomic<void (*)(const std::string& shown)> AfterOpenCheckHook{nullptr};

int OpenFileToRead(const std::string& path, int64_t maxBytes)
{
    return OpenFileToRead(TFileAt{AT_FDCWD, path, path}, maxBytes);
}

namespace {

// One judged open of OpenFileToRead; -1 where the file judged was replaced before it was opened and a path-based file
// system no longer reaches it (not on the last try), to be judged afresh.
int OpenJudgedToRead(const TFileAt& file, int64_t maxBytes, bool lastTry)
{
    const std::string& path = file.Shown;
    // The name is found as the programs follow links (ResolveName: another user's link, at the name or on the way,
    // is refused naming it), its last part opened as a path only (O_PATH: no driver sees it, a FIFO does not wait)
    // and judged on that descriptor; the file itself is then opened through the descriptor, never by name again,
    // so whatever takes the name meanwhile (a serial line, a watchdog that acts on the open itself) is never opened.
    const TResolvedName name = file.Name.empty() ? TResolvedName() : ResolveName(file);
    const int at = name.Resolved() ? ::openat(name.Folder(), name.Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (at < 0) {
        const int e = file.Name.empty() ? ENOENT : name.Resolved() ? errno : name.Error;
        if (!name.Refusal.empty()) throw ELinkNotFollowed(FileError("open", path, name.Refusal));
        if (const std::string why = UnresolvedReason(name, e); !why.empty())
            throw EFileRefused(FileError("open", path, why));
        throw EFOpenError(FileError("open", path, SysErrorMessage(e)));
    }
    // The descriptor's file: a regular file (the one judged, when `before` is given) within the bound, else the
    // descriptor is closed and the refusal raised. False where it is to be judged afresh.
    auto check = [&](int fd, struct stat& st, const struct stat* before) {
        const bool reached = ::fstat(fd, &st) == 0;
        // A path-based file system reaches a path-only descriptor no more once its file is renamed over.
        const bool gone = !reached && !before && LostFromItsName(errno);
        const char* refusal =
            !reached ? (gone ? OpenedReplacedReason : "It is not a regular file.") : NotRegularReason(st);
        // A link here was put at the name since it was resolved.
        if (reached && S_ISLNK(st.st_mode)) refusal = OpenedReplacedReason;
        const bool other = reached && before && (st.st_dev != before->st_dev || st.st_ino != before->st_ino);
        if (!refusal && other) refusal = OpenedReplacedReason;
        if (refusal) {
            ::close(fd);
            if ((gone || other) && !lastTry) return false;
            throw EFileRefused(FileError("open", path, refusal));
        }
        if (st.st_size > maxBytes) {
            ::close(fd);
            throw EFileTooLarge(FileError("read", path, TooLarge(maxBytes)));
        }
        return true;
    };
    struct stat judged{};
    if (!check(at, judged, nullptr)) return -1;
    if (const auto hook = AfterOpenCheckHook.load()) hook(path);
    // Only the process file system reopens a descriptor's own file; whatever else stands at /proc is not opened.
    if (!ProcessFilesPresent()) {
        ::close(at);
        throw EFOpenError(FileError("open", path, "It cannot be opened safely: /proc is not available."));
    }
    // No wait on a FIFO, no terminal taken over, should the descriptor's file be one after all.
    const std::string self = SelfPath(at);
    const int fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    const int openError = errno;
    ::close(at);
    if (fd < 0) {
        // Replaced meanwhile: the next try judges the file at the name, or finds nothing there. A look at the name
        // during another rename may find nothing on such a file system, so only the last try looks.
        const bool gone = LostFromItsName(openError);
        if (gone && !lastTry) return -1;
        bool occupied = false;
        if (gone && GoneFromName(openError, name.Folder(), name.Name, &occupied) && occupied)
            throw EFileRefused(FileError("open", path, OpenedReplacedReason));
        throw EFOpenError(FileError("open", path, SysErrorMessage(openError)));
    }
    struct stat st{};
    return check(fd, st, &judged) ? fd : -1;
}

}  // namespace

int OpenFileToRead(const TFileAt& file, int64_t maxBytes)
{
    // Another save may replace the file by rename between its judgement and its open: where the file system then no
    // longer reaches the file judged (FUSE, NFS), the file now at the name is judged and read, a few times.
    constexpr int Tries = 5;
    for (int attempt = 1;; ++attempt)
        if (const int fd = OpenJudgedToRead(file, maxBytes, attempt == Tries); fd >= 0) return fd;
}

bool DirectoryExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The entry of the open folder `dir` whose name differs from `name` only in letter case (the first in name order),
// or empty. Closes `dir`; none (a folder that could not be listed) answers empty.
std::string NameCaseVariant(DIR* dir, const std::string& name)
{
    std::vector<std::string> matches;
    if (dir) {
        const std::string lower = LowerCase(name);
        while (const dirent* e = ::readdir(dir))
            if (e->d_name != std::string(".") && e->d_name != std::string("..") && LowerCase(e->d_name) == lower)
                matches.push_back(e->d_name);
        ::closedir(dir);
    }
    return matches.empty() ? std::string() : *std::min_element(matches.begin(), matches.end());
}

std::string NameCaseVariant(const std::string& folder, const std::string& name)
{
    return NameCaseVariant(::opendir(folder.empty() ? "." : folder.c_str()), name);
}

}  // namespace

std::string ExistingFileNameCase(const std::string& path)
{
    struct stat st{};
    if (path.empty() || ::lstat(path.c_str(), &st) == 0) return path;
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t at = path[0] == '/' ? 1 : 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::string folder = resolved.empty() ? "." : resolved;
        std::string chosen = part;
        if (::lstat((IncludeTrailingPathDelimiter(folder) + part).c_str(), &st) != 0) {
            chosen = NameCaseVariant(folder, part);
            if (chosen.empty()) return path;
        }
        resolved = resolved.empty() ? chosen : IncludeTrailingPathDelimiter(resolved) + chosen;
    }
    return resolved;
}

std::string ExistingNameCaseIn(const std::string& folder, const std::string& name)
{
    const std::string exact = IncludeTrailingPathDelimiter(folder) + name;
    struct stat st{};
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    const std::string variant = NameCaseVariant(folder, name);
    return variant.empty() ? exact : IncludeTrailingPathDelimiter(folder) + variant;
}

std::string ExistingNameCaseIn(int folderFd, const std::string& shownFolder, const std::string& name)
{
    struct stat st{};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    // O_PATH gives no listing: the folder is opened again for reading, relative to itself.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw EFOpenError(Format("Cannot list folder \"%s\" for \"%s\" in another letter case. %s",
                                 MessageText(shownFolder, MessagePathChars).c_str(), MessageText(name).c_str(),
                                 SysErrorMessage(error).c_str()));
    }
    const std::string variant = NameCaseVariant(dir, name);
    return variant.empty() ? name : variant;
}

bool NamesFile(int folder, const std::string& name, int fd)
{
    struct stat there{}, held{};
    return ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &held) == 0 &&
           there.st_dev == held.st_dev && there.st_ino == held.st_ino;
}

bool FileRoad::GoneFromName(int error, int folder, const std::string& name, bool* occupied)
{
    if (!LostFromItsName(error)) return false;
    struct stat there{};
    const bool found = ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (occupied) *occupied = found;
    return found || errno == ENOENT;
}

bool SameFile(int a, int b)
{
    struct stat st_a{}, st_b{};
    return ::fstat(a, &st_a) == 0 && ::fstat(b, &st_b) == 0 && st_a.st_dev == st_b.st_dev && st_a.st_ino == st_b.st_ino;
}

void RemoveIfSame(int folder, const std::string& name, int fd, int flags)
{
    if (NamesFile(folder, name, fd)) ::unlinkat(folder, name.c_str(), flags);
}

namespace {
std::atomic<TLinkAdvice> Link_Advice{TLinkAdvice::OpenByItsOwnPath};
thread_local const TLinkAdvice* Scoped_Link_Advice = nullptr;
}  // namespace

void SetLinkAdvice(TLinkAdvice advice) { Link_Advice = advice; }

TLinkAdviceScope::TLinkAdviceScope(TLinkAdvice advice) : FAdvice(advice), FOuter(Scoped_Link_Advice)
{
    Scoped_Link_Advice = &FAdvice;
}

TLinkAdviceScope::~TLinkAdviceScope() { Scoped_Link_Advice = FOuter; }

bool LinkMayBeFollowed(int link)
{
    struct stat st{};
    return ::fstat(link, &st) == 0 && S_ISLNK(st.st_mode) && st.st_nlink == 1 &&
           (st.st_uid == ::geteuid() || st.st_uid == 0);
}

TResolvedName::~TResolvedName()
{
    if (FFolder >= 0) ::close(FFolder);
}

TResolvedName::TResolvedName(TResolvedName&& other) noexcept
    : Name(std::move(other.Name)), ThroughLink(other.ThroughLink), NameWasLink(other.NameWasLink), Error(other.Error),
      Refusal(std::move(other.Refusal)), RefusedLink(std::move(other.RefusedLink)), FFolder(other.Release()),
      FLinkReason(std::move(other.FLinkReason))
{
}

TResolvedName& TResolvedName::operator=(TResolvedName&& other) noexcept
{
    if (this != &other) {
        if (FFolder >= 0) ::close(FFolder);
        FFolder = other.Release();
        Name = std::move(other.Name);
        ThroughLink = other.ThroughLink;
        NameWasLink = other.NameWasLink;
        Error = other.Error;
        Refusal = std::move(other.Refusal);
        RefusedLink = std::move(other.RefusedLink);
        FLinkReason = std::move(other.FLinkReason);
    }
    return *this;
}

int TResolvedName::Release()
{
    const int fd = FFolder;
    FFolder = -1;
    return fd;
}

std::string TResolvedName::Reason() const { return Refusal.empty() ? SysErrorMessage(Error) : Refusal; }

std::string TResolvedName::NamedRefusal() const
{
    return RefusedLink.empty() ? Refusal : "\"" + MessageText(RefusedLink, MessagePathChars) + "\"" + FLinkReason;
}

namespace {

// The parts of a path in walking order, kept reversed so the next is at the back.
void PushParts(std::vector<std::string>& pending, const std::string& path)
{
    std::vector<std::string> parts;
    for (size_t at = 0; at <= path.size();) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (end > at) parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

bool OnProcessFileSystem(int fd)
{
    struct statfs fs{};
    return ::fstatfs(fd, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// Why the link open at `link` is not followed, after the words naming it, and what the user can do instead:
// `onTheWay`, a folder the walk goes through, else the last part of the name.
std::string LinkNotFollowed(int link, bool onTheWay)
{
    struct stat st{};
    const bool ownersRule = ::fstat(link, &st) == 0 && (st.st_uid == ::geteuid() || st.st_uid == 0);
    const TLinkAdvice advice = Scoped_Link_Advice ? *Scoped_Link_Advice : Link_Advice.load();
    if (!ownersRule) {
        const std::string why = " is another user's link; it is not followed. ";
        switch (advice) {
        case TLinkAdvice::OpenByItsOwnPath:
            return why + "Open what it names by its own path, or ask the link's owner to replace it.";
        case TLinkAdvice::CopyIntoProjects:
            if (!onTheWay)
                return why + "Ask the link's owner to replace it with the folder or file it names, or copy the "
                             "project into PROJECTS.";
            [[fallthrough]];  // PROJECTS, or a folder above it
        case TLinkAdvice::ReplaceWithAFolder: return why + "Ask the link's owner to replace it with a folder.";
        case TLinkAdvice::ReplaceWithWhatItNames:
            return why + "Ask the link's owner to replace it with the " + (onTheWay ? "folder" : "file") +
                   " it names.";
        case TLinkAdvice::PickAnotherName:
            return why + "Pick another name or folder, or ask the link's owner to replace it.";
        }
    }
    // Anyone who may write a folder may give a link there a second name: it is no longer its owner's alone.
    const std::string why = " is a link with more than one name; it is not followed. ";
    const bool own = st.st_uid == ::geteuid();
    const std::string replace =
        own ? "replace it with a link of one name." : "ask the link's owner to replace it with a link of one name.";
    switch (advice) {
    case TLinkAdvice::OpenByItsOwnPath: return why + "Open what it names by its own path, or " + replace;
    case TLinkAdvice::PickAnotherName: return why + "Pick another name or folder, or " + replace;
    default: return why + static_cast<char>(std::toupper(static_cast<unsigned char>(replace[0]))) + replace.substr(1);
    }
}

// The folder of `file.Shown` that `file.Name` is relative to, ending in a delimiter, where Shown ends in Name;
// else empty (the parts walked are then named as given).
std::string ShownFolder(const TFileAt& file)
{
    const std::string& shown = file.Shown;
    if (file.Name.empty() || file.Name[0] == '/' || shown.size() <= file.Name.size() ||
        shown.compare(shown.size() - file.Name.size(), file.Name.size(), file.Name) != 0 ||
        shown[shown.size() - file.Name.size() - 1] != '/')
        return {};
    return shown.substr(0, shown.size() - file.Name.size());
}

}  // namespace

TResolvedName ResolveName(int folder, const std::string& path, const std::string& shownFolder)
{
    TResolvedName r;
    auto fail = [&](int error) {
        if (r.FFolder >= 0) ::close(r.FFolder);
        r.FFolder = -1;
        r.Error = error;
        return std::move(r);
    };
    if (path.empty()) return fail(ENOENT);
    const bool absolute = path[0] == '/';
    r.FFolder = ::openat(absolute ? AT_FDCWD : folder, absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (r.FFolder < 0) return fail(errno);
    std::vector<std::string> pending;
    PushParts(pending, path);
    // The path as walked so far, to name a link that is not followed.
    std::string walked = absolute ? "/" : shownFolder;
    const std::string whole = absolute ? path : shownFolder + path;
    int links = 0, replaced = 0;
    r.Name = ".";
    // One step down, into the folder open at `fd`, named `shown`.
    auto enter = [&](int fd, const std::string& shown) {
        ::close(r.FFolder);
        r.FFolder = fd;
        walked = shown;
        r.Name = ".";
    };
    while (!pending.empty()) {
        const std::string part = pending.back();
        pending.pop_back();
        const int at = ::openat(r.FFolder, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (at < 0 && errno == ENOENT && pending.empty()) {
            r.Name = part;  // a file still to be made
            return r;
        }
        if (at < 0) return fail(errno);
        struct stat st{};
        if (::fstat(at, &st) != 0) {
            const int error = errno;
            ::close(at);
            // A path-based file system (FUSE, NFS) reaches the file opened no more once another is renamed over its
            // name: the name is opened again, a few times.
            if (LostFromItsName(error) && ++replaced < 5) {
                pending.push_back(part);
                continue;
            }
            return fail(error);
        }
        const std::string shown = walked.empty() || walked.back() == '/' ? walked + part : walked + "/" + part;
        if (S_ISLNK(st.st_mode)) {
            if (!LinkMayBeFollowed(at)) {
                r.RefusedLink = shown;
                r.FLinkReason = LinkNotFollowed(at, !pending.empty());
                ::close(at);
                ::close(r.FFolder);
                r.FFolder = -1;
                // The name asked for itself is "It", as the message names it already.
                r.Refusal = shown == whole ? "It" + r.FLinkReason : r.NamedRefusal();
                return r;
            }
            if (++links > 40) {
                ::close(at);
                return fail(ELOOP);
            }
            r.ThroughLink = true;
            if (pending.empty()) r.NameWasLink = true;
            // A link of the process file system names what a process holds, not a path: the system follows it.
            if (OnProcessFileSystem(at)) {
                ::close(at);
                const int held = ::openat(r.FFolder, part.c_str(), O_PATH | O_CLOEXEC);
                if (held < 0) return fail(errno);
                // Only a folder a process holds: a file's has no folder to be named in.
                if (::fstat(held, &st) != 0 || !S_ISDIR(st.st_mode)) {
                    ::close(held);
                    return fail(ENOTDIR);
                }
                enter(held, shown);
                continue;
            }
            std::string text(PATH_MAX, '\0');
            const ssize_t n = ::readlinkat(at, "", text.data(), text.size());
            const int error = errno;
            ::close(at);
            if (n < 0) return fail(error);
            text.resize(static_cast<size_t>(n));
            if (text.empty()) return fail(ENOENT);
            if (text[0] == '/') {
                ::close(r.FFolder);
                r.FFolder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (r.FFolder < 0) return fail(errno);
                walked = "/";
            }
            PushParts(pending, text);
            if (pending.empty()) r.Name = ".";  // a link to "/"
            continue;
        }
        if (pending.empty()) {
            ::close(at);
            r.Name = part;
            return r;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(at);
            return fail(ENOTDIR);
        }
        enter(at, shown);
    }
    return r;
}

TResolvedName ResolveName(const TFileAt& file) { return ResolveName(file.Folder, file.Name, ShownFolder(file)); }

TOpenFolder::TOpenFolder(const std::string& path) : FPath(path)
{
    const TResolvedName name = ResolveName(AT_FDCWD, path);
    FFd = name.Resolved() ? ::openat(name.Folder(), name.Name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                          : -1;
    if (!name.Resolved()) errno = name.Error;
    struct stat st{};
    if (FFd < 0 || ::fstat(FFd, &st) != 0) {
        const int error = errno;
        if (FFd >= 0) ::close(FFd);
        // A link put at the last part since it was judged is no folder here.
        const std::string reason = !name.Refusal.empty() ? name.Refusal
                                   : error == ELOOP      ? OpenedReplacedReason
                                                         : SysErrorMessage(error);
        const std::string message =
            Format("Cannot open folder \"%s\". %s", MessageText(path, MessagePathChars).c_str(), reason.c_str());
        if (!name.Refusal.empty()) throw ELinkNotFollowed(message);
        throw EFOpenError(message);
    }
    FIdentity = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

TOpenFolder::~TOpenFolder() { ::close(FFd); }

// The path found as it was when opened: another user's link put in the folder's place leads nowhere.
bool TOpenFolder::StillAtPath() const { return FileRoad::FolderReached(AT_FDCWD, FPath) == FIdentity; }

TFileIdentity FileRoad::FolderReached(int folder, const std::string& path)
{
    const TResolvedName r = ResolveName(folder, path);
    const int fd =
        r.Resolved() ? ::openat(r.Folder(), r.Name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    struct stat st{};
    const bool found = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0) ::close(fd);
    return found ? TFileIdentity{st.st_dev, st.st_ino} : TFileIdentity{};
}

TFolderCheck FolderCheckOf(int statError, bool isFolder, int enterError)
{
    if (statError == ENOENT || statError == ENOTDIR) return {TFolderState::Missing, statError};
    if (statError != 0) return {TFolderState::Blocked, statError};
    if (!isFolder) return {TFolderState::NotFolder, ENOTDIR};
    if (enterError != 0) return {TFolderState::Blocked, enterError};
    return {};
}

TFolderCheck CheckFolder(const std::string& path)
{
    if (path.empty()) return FolderCheckOf(ENOENT, false, 0);
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return FolderCheckOf(errno, false, 0);
    if (!S_ISDIR(st.st_mode)) return FolderCheckOf(0, false, 0);
    // Looking up "." inside asks for the search permission the kernel checks for every file in it.
    const int entered = ::stat((IncludeTrailingPathDelimiter(path) + ".").c_str(), &st) == 0 ? 0 : errno;
    return FolderCheckOf(0, true, entered);
}

bool CreateDir(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool ForceDirectories(const std::string& path)
{
    const std::string dir = ExcludeTrailingPathDelimiter(path);
    if (dir.empty()) {
        errno = ENOENT;
        return false;
    }
    if (DirectoryExists(dir)) return true;
    const std::string parent = ExtractFileDir(dir);
    if (!parent.empty() && parent != dir && !DirectoryExists(parent) && !ForceDirectories(parent)) return false;
    if (CreateDir(dir)) return true;
    // The reason of the mkdir that failed, not of the test after it.
    const int error = errno;
    if (DirectoryExists(dir)) return true;
    errno = error;
    return false;
}

namespace FileRoad {

// Whether anything is at `name` in `folder`; `what` then says, after a name, how it stands where a folder should
// be (a link to nothing, a link loop, no folder), or is empty for a folder or a link to one.
bool EntryInTheWay(int folder, const std::string& name, std::string& what)
{
    struct stat st{};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    what.clear();
    if (S_ISLNK(st.st_mode) && ::fstatat(folder, name.c_str(), &st, 0) != 0)
        what = errno == ELOOP ? " is a link loop." : " is a link to nothing.";
    else if (S_ISFIFO(st.st_mode))
        what = " is a FIFO, not a folder.";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        what = " is a device, not a folder.";
    else if (S_ISSOCK(st.st_mode))
        what = " is a socket, not a folder.";
    else if (!S_ISDIR(st.st_mode))
        what = " is a file, not a folder.";
    return true;
}

}  // namespace FileRoad

std::string FolderCreateReason(const std::string& path, int error)
{
    // The part of the path that stands in the way: the deepest one that exists at all.
    for (std::string at = ExcludeTrailingPathDelimiter(path); !at.empty();) {
        std::string what;
        if (EntryInTheWay(AT_FDCWD, at, what)) {
            if (what.empty()) break;
            const std::string who = at == ExcludeTrailingPathDelimiter(path)
                                        ? std::string("It")
                                        : "\"" + MessageText(at, MessagePathChars) + "\"";
            return who + what;
        }
        const std::string parent = ExtractFileDir(at);
        if (parent == at) break;
        at = parent;
    }
    return SysErrorMessage(error);
}

bool DeleteFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

int64_t FileSize(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

std::string ExtractFilePath(const std::string& path)
{
    const size_t p = path.rfind('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileDir(const std::string& path)
{
    const size_t p = path.rfind('/');
    if (p == std::string::npos) return {};
    return p == 0 ? std::string("/") : path.substr(0, p);
}

std::string ExtractFileName(const std::string& path)
{
    const size_t p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    const std::string name = ExtractFileName(path);
    const size_t p = name.rfind('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    const std::string name = ExtractFileName(path);
    const size_t p = name.rfind('.');
    const std::string stem = p == std::string::npos ? path : path.substr(0, path.size() - (name.size() - p));
    return stem + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path)
{
    return !path.empty() && path.back() == '/' ? path : path + '/';
}

std::string ExcludeTrailingPathDelimiter(const std::string& path)
{
    std::string r = path;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

std::string GetCurrentDir()
{
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string ProgramFileName()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() { return ExtractFileDir(ProgramFileName()); }

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!extension.empty() && !SameText(ExtractFileExt(name), extension)) continue;
        if (FileExists(IncludeTrailingPathDelimiter(folder) + name)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string SysErrorMessage(int error) { return std::strerror(error); }

std::string FileErrorReason(const std::string& message, const std::string& path)
{
    const std::string after = "\"" + MessageText(path, MessagePathChars) + "\". ";
    const size_t at = message.find(after);
    return at == std::string::npos ? message : message.substr(at + after.size());
}

std::string ReadFileBytes(const std::string& path) { return ReadFileBytes(path, INT64_MAX); }

std::string ReadFileBytes(const std::string& path, int64_t maxBytes)
{
    return ReadFileBytes(TFileAt{AT_FDCWD, path, path}, maxBytes);
}

std::string ReadFileBytes(const TFileAt& file, int64_t maxBytes)
{
    TFileVersion read;
    return ReadFileBytes(file, maxBytes, read);
}

TFileVersion VersionOf(int fd)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0) return {};
    return {{st.st_dev, st.st_ino}, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

std::string ReadFileBytes(const TFileAt& file, int64_t maxBytes, TFileVersion& read)
{
    const std::string& path = file.Shown;
    const int fd = OpenFileToRead(file, maxBytes);
    read = VersionOf(fd);
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            throw EReadError(FileError("read", path, SysErrorMessage(e)));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (static_cast<int64_t>(data.size()) + n > maxBytes) {
            ::close(fd);
            throw EFileTooLarge(FileError("read", path, TooLarge(maxBytes)));
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

TFolderWithin::TFolderWithin(const TOpenFolder& parent, const std::string& name)
    : FParent(parent.Fd()), FName(name), FShown(IncludeTrailingPathDelimiter(parent.Path()) + name)
{
    auto refuse = [&](int error) {
        std::string reason = SysErrorMessage(error), what;
        struct stat st{};
        // A link is refused even when it names a folder: it could lead out of the held folder.
        if (::fstatat(FParent, FName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode) &&
            ::fstatat(FParent, FName.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode))
            reason = "It is a link, not a folder. Remove the link, or ask its owner to; the folder is then made in "
                     "its place.";
        else if (EntryInTheWay(FParent, FName, what) && !what.empty())
            reason = "It" + what;
        else if (error == EPERM && MarkedUnchangeable(FParent, ".", 0, STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE))
            reason = FolderMarkedReason;
        else if (error == EACCES && ::faccessat(FParent, ".", W_OK, 0) != 0)
            reason = FolderNotWritableReason;
        throw EFCreateError(Format("Cannot create folder \"%s\". %s", MessageText(FShown, MessagePathChars).c_str(),
                                   reason.c_str()));
    };
    FMade = ::mkdirat(FParent, FName.c_str(), 0777) == 0;
    if (!FMade && errno != EEXIST) refuse(errno);
    FFd = ::openat(FParent, FName.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st{};
    if (FFd < 0 || ::fstat(FFd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        const int error = FFd < 0 ? errno : ENOTDIR;
        if (FFd >= 0) ::close(FFd);
        if (FMade) ::unlinkat(FParent, FName.c_str(), AT_REMOVEDIR);
        refuse(error);
    }
}

TFolderWithin::~TFolderWithin()
{
    // Only the folder made here, and only while it is empty (rmdir refuses a folder with anything in it).
    if (FMade) RemoveIfSame(FParent, FName, FFd, AT_REMOVEDIR);
    ::close(FFd);
}
