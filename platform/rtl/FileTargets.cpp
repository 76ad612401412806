// What a save writes over: the target judged (links followed, what keeps it from being written), what the new file
// takes over from the old one (ACL, attributes, label, owner, bits, flags), and names beside it.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileRoad.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>

using namespace FileRoad;

namespace FileRoad {

// The folder part of a name for the *at calls: "." for a bare name.
std::string FolderPart(const std::string& name)
{
    const size_t p = name.rfind('/');
    return p == std::string::npos ? "." : p == 0 ? "/" : name.substr(0, p);
}

// chattr +a or +i, as statx reports it. The access test lets an append-only file pass, but the rename over it
// would fail with a bare EPERM; in such a folder a temporary could be made but never renamed or removed again.
bool MarkedUnchangeable(int folder, const std::string& name, int flags, uint64_t attributes)
{
    struct statx stx{};
    return ::statx(folder, name.c_str(), flags, 0, &stx) == 0 && (stx.stx_attributes_mask & attributes & stx.stx_attributes);
}

// NAME_MAX of the folder `dir` (empty: `folder` itself), or -1.
long NameMaxAt(int folder, const std::string& dir)
{
    if (folder == AT_FDCWD) return ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX);
    if (dir.empty()) return ::fpathconf(folder, _PC_NAME_MAX);
    const int fd = ::openat(folder, dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const long max = ::fpathconf(fd, _PC_NAME_MAX);
    ::close(fd);
    return max;
}

std::string NameBesideAt(int folder, const std::string& target, const std::string& suffix)
{
    std::string name = ExtractFileName(target);
    long max = NameMaxAt(folder, ExtractFileDir(target));
    if (max <= 0) max = NAME_MAX;
    const size_t room = static_cast<size_t>(max) > suffix.size() ? static_cast<size_t>(max) - suffix.size() : 1;
    if (name.size() > room) name.resize(room);
    return ExtractFilePath(target) + name + suffix;
}

void SyncFolderAt(int folder, const std::string& name, const std::string& shown)
{
    const std::string dir = ExtractFileDir(name);
    const int fd = ::openat(folder, dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // a folder we cannot open we cannot sync either; the rename itself is done
    const int rc = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; that is not a failure of the write.
    if (rc != 0 && e != EINVAL && e != ENOTSUP && e != EROFS)
        throw EWriteError(FileError("write", shown, SysErrorMessage(e)));
}

// The file flags a user may set that a replaced file keeps (chattr's s, u, c, S, d, A, m, t and C); never
// immutable or append-only, which would keep the file from its next save.
constexpr unsigned KeptFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                               FS_NOCOMP_FL | FS_NOTAIL_FL | FS_NOCOW_FL;

bool ProcessFilesPresent()
{
    struct statfs proc{};
    return ::statfs("/proc/self/fd", &proc) == 0 && proc.f_type == PROC_SUPER_MAGIC;
}

bool SelinuxPresent()
{
    static const bool present = [] {
        struct statfs fs{};
        return ::statfs("/sys/fs/selinux", &fs) == 0 && fs.f_type == SELINUX_MAGIC;
    }();
    return present;
}

// An extended attribute, or the list of names (`name` null), of the file at `path`: a descriptor's name under
// /proc (`follow`) or a plain path, whose last link is not followed. False with errno (ENODATA: none).
bool ReadAttribute(const std::string& path, bool follow, const char* name, std::string& value)
{
    return ReadSized(
        [&](char* into, size_t size) {
            if (!name) return follow ? ::listxattr(path.c_str(), into, size) : ::llistxattr(path.c_str(), into, size);
            return follow ? ::getxattr(path.c_str(), name, into, size) : ::lgetxattr(path.c_str(), name, into, size);
        },
        value);
}

// ReadKeptAttributes of the file open at `at` (path-only): through its /proc name, else (no /proc) by `plain`, a
// path naming it without a link (empty: none). `error` gets the errno of a read that failed.
std::string ReadAttributesOf(int at, TReplaceTarget& target, const std::string& plain, int& error)
{
    const bool viaProc = ProcessFilesPresent();
    const std::string source = viaProc ? SelfPath(at) : plain;
    if (source.empty()) return "It cannot be written safely: /proc is not available.";
    auto unreadable = [&error](int e, const std::string& what) {
        error = e;
        return what + " cannot be read: " + SysErrorMessage(e) + ".";
    };
    const auto absent = [](int error) { return error == ENODATA || error == EOPNOTSUPP; };
    std::string value;
    if (ReadAttribute(source, viaProc, AclAttribute, value)) target.Acl = value;
    else if (const int e = errno; !absent(e)) return unreadable(e, "Its access control list");
    std::string names;
    if (!ReadAttribute(source, viaProc, nullptr, names)) {
        if (const int e = errno; !absent(e)) return unreadable(e, "Its extended attributes");
        names.clear();
    }
    for (size_t p = 0, end; p < names.size(); p = end + 1) {
        end = std::min(names.find('\0', p), names.size());
        const std::string name = names.substr(p, end - p);
        if (name.rfind("user.", 0) != 0) continue;
        if (ReadAttribute(source, viaProc, name.c_str(), value)) target.Attributes.emplace_back(name, value);
        else if (const int e = errno; e != ENODATA)
            return unreadable(e, "Its extended attribute \"" + MessageText(name) + "\"");
    }
    if (SelinuxPresent() && ReadAttribute(source, viaProc, LabelAttribute, value)) target.Label = value;
    // The flags need an open file: the one judged, through its descriptor, where the caller may read it.
    const int fd = viaProc ? ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) target.Flags = flags;
    if (fd >= 0) ::close(fd);
    return {};
}

// What the existing target (`judged`) gives the new file besides owner and bits: its ACL, user.* attributes,
// SELinux label and flags, read through a path-only descriptor of it, so no device sees an open. Empty, or why
// they cannot be read; `replaced` where another file took the name since it was judged (or none is there now).
// The descriptor is handed to `keep` where asked for, else closed.
std::string ReadKeptAttributes(TReplaceTarget& target, const struct stat& judged, int* keep, const std::string& plain,
                               bool& replaced)
{
    const int at = ::openat(target.Folder, target.Path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st{};
    if (at < 0 || ::fstat(at, &st) != 0) {
        const int error = errno;
        if (at >= 0) ::close(at);
        replaced = LostFromItsName(error);
        return SysErrorMessage(error);
    }
    // Its inode number may be the one the file judged had, freed meanwhile: what the judgement rests on (kind, bits,
    // owner and group) must be the same too. Writes into the file (another save in place) change none of them.
    replaced = st.st_dev != judged.st_dev || st.st_ino != judged.st_ino || st.st_mode != judged.st_mode ||
               st.st_uid != judged.st_uid || st.st_gid != judged.st_gid;
    int error = 0;
    std::string why = replaced ? OpenedReplacedReason : ReadAttributesOf(at, target, plain, error);
    // A path-based file system no longer reaches the file once another is renamed over its name.
    if (!why.empty() && GoneFromName(error, target.Folder, target.Path)) {
        replaced = true;
        why = OpenedReplacedReason;
    }
    if (keep && why.empty()) *keep = at;
    else ::close(at);
    return why;
}

std::string FolderRefusal(const TReplaceTarget& target)
{
    if (::faccessat(target.Folder, FolderPart(target.Path).c_str(), W_OK, AT_EACCESS) == 0) return {};
    switch (errno) {
    case EACCES: return FolderNotWritableReason;
    case EPERM: return FolderMarkedReason;
    default: return NotWritableReason(errno);
    }
}

// The flags of `wanted` a user may set, given to the file `fd` as far as it takes them: one the file system
// refuses keeps none of the others from it.
void KeepFlags(int fd, int wanted)
{
    int now = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &now) != 0) return;
    const unsigned kept = static_cast<unsigned>(wanted) & KeptFlags;
    const int goal = static_cast<int>((static_cast<unsigned>(now) & ~KeptFlags) | kept);
    if (goal == now || ::ioctl(fd, FS_IOC_SETFLAGS, &goal) == 0) return;
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        if (!(bit & KeptFlags & static_cast<unsigned>(goal ^ now))) continue;
        const int next = static_cast<int>(static_cast<unsigned>(now) ^ bit);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &next) == 0) now = next;
    }
}

}  // namespace FileRoad

TReplaceTarget ReplaceTarget(const std::string& path) { return ReplaceTarget(TFileAt{AT_FDCWD, path, path}); }

TReplaceTarget ReplaceTarget(const TFileAt& file)
{
    TReplaceTarget target = FileRoad::JudgeTarget(file, nullptr);
    ::close(target.Folder);
    target.Folder = -1;
    return target;
}

std::atomic<void (*)(const std::string& shown)> TargetJudgedHook{nullptr};

std::string FileRoad::FolderPath(int fd)
{
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink(SelfPath(fd).c_str(), path.data(), path.size());
    if (n <= 0) return {};
    path.resize(static_cast<size_t>(n));
    return IncludeTrailingPathDelimiter(path);
}

namespace {

// One judgement of the target; false where the file judged was replaced before it was opened (another save of
// it), to be judged afresh.
bool JudgeOnce(const TFileAt& file, int* judged, std::string* folderShown, TReplaceTarget& target, bool lastTry)
{
    const std::string& path = file.Shown;
    auto refuse = [&](const std::string& why) { throw EFCreateError(FileError("create", path, why)); };
    // The folder reached once and held: every later step of the save goes relative to it. Another user's link,
    // at the name or on the way, is never followed.
    TResolvedName r = ResolveName(file);
    if (!r.Resolved())
        refuse(r.Refusal.empty() && r.Error == ENOENT && r.NameWasLink ? "It is a link to nothing." : r.Reason());
    target = TReplaceTarget{};
    target.Folder = r.Folder();
    if (folderShown) *folderShown = r.ThroughLink ? FolderPath(target.Folder) : ExtractFilePath(path);
    target.Path = r.Name;
    const char* const name = target.Path.c_str();
    if (MarkedUnchangeable(target.Folder, ".", 0, STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE))
        refuse(FolderMarkedReason);
    struct stat st{};
    if (::fstatat(target.Folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) refuse(SysErrorMessage(errno));
        // A link to nothing would create a file wherever it points.
        if (r.NameWasLink) refuse("It is a link to nothing.");
        if (const std::string why = FolderRefusal(target); !why.empty()) refuse(why);
        target.Folder = r.Release();
        return true;
    }
    if (!S_ISREG(st.st_mode))
        refuse(S_ISDIR(st.st_mode) ? "It is a folder, not a file." : "It is not a regular file.");
    // Writing over a file the caller may not write would bypass its protection. The system answers for the
    // caller's effective ids and the file's ACL; it also tells a read-only mount and an immutable file apart.
    if (::faccessat(target.Folder, name, W_OK, AT_EACCESS) != 0) refuse(NotWritableReason(errno));
    if (MarkedUnchangeable(target.Folder, target.Path, AT_SYMLINK_NOFOLLOW, STATX_ATTR_APPEND))
        refuse(NotWritableReason(EPERM));
    // Root may write anything; it still keeps a file that no one may write.
    if (::geteuid() == 0 && (st.st_mode & 0222) == 0) refuse(NotWritableReason(EACCES));
    target.Exists = true;
    target.Mode = st.st_mode & 07777;
    target.Uid = st.st_uid;
    target.Gid = st.st_gid;
    target.Device = st.st_dev;
    target.Inode = st.st_ino;
    std::string why = FolderRefusal(target);
    if (!why.empty()) refuse(why);
    if (const auto hook = TargetJudgedHook.load()) hook(path);
    // Without /proc the attributes are read by the path the caller gave, where no link was followed on it.
    const std::string plain = file.Folder == AT_FDCWD && !r.ThroughLink ? file.Name : std::string();
    bool replaced = false;
    why = ReadKeptAttributes(target, st, judged, plain, replaced);
    if (replaced && !lastTry) return false;
    if (!why.empty()) refuse(why);
    target.Folder = r.Release();
    return true;
}

}  // namespace

TReplaceTarget FileRoad::JudgeTarget(const TFileAt& file, int* judged, std::string* folderShown)
{
    // Another save of the file may replace it between its judgement and its open: judged afresh, by the same
    // rules, a few times.
    constexpr int Tries = 5;
    TReplaceTarget target;
    for (int attempt = 1; !JudgeOnce(file, judged, folderShown, target, attempt == Tries); ++attempt) {
    }
    return target;
}

std::string NotWritableReason(int error)
{
    switch (error) {
    case EACCES: return "The file is read-only.";
    case EROFS: return "The file system holding it is mounted read-only.";
    case EPERM: return "The file is marked immutable or append-only.";
    default: return SysErrorMessage(error);
    }
}

std::string TakeOverTarget(int fd, const TReplaceTarget& target, TChangeOwner changeOwner, TSetAttribute setAttribute)
{
    if (!target.Exists) return {};
    const auto set = [&](const char* name, const std::string& value) {
        return (setAttribute ? setAttribute : ::fsetxattr)(fd, name, value.data(), value.size(), 0) == 0 ? 0 : errno;
    };
    auto refused = [](const std::string& what, int error) {
        return what + " cannot be given to the new file: " + SysErrorMessage(error) + ".";
    };
    // Who may read it first, while the new file is still the writer's alone: the old ACL, or none, whatever the
    // folder's default ACL gave the new file.
    if (!target.Acl.empty()) {
        if (const int e = set(AclAttribute, target.Acl)) return refused("Its access control list", e);
    } else if (::fremovexattr(fd, AclAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
        return refused("Its access control list", errno);
    }
    for (const auto& [name, value] : target.Attributes)
        if (const int e = set(name.c_str(), value))
            return refused("Its extended attribute \"" + MessageText(name) + "\"", e);
    if (!target.Label.empty()) set(LabelAttribute, target.Label);  // as far as the policy lets it be given
    mode_t mode = static_cast<mode_t>(target.Mode);
    struct stat st{};
    // A file written by root for a user stays the user's; chown clears the set-ID bits, so it comes first.
    if (::fstat(fd, &st) == 0 && (st.st_uid != target.Uid || st.st_gid != target.Gid)) {
        const int rc = changeOwner ? changeOwner(fd, target.Uid, target.Gid)
                                   : ::fchown(fd, static_cast<uid_t>(target.Uid), static_cast<gid_t>(target.Gid));
        if (rc != 0) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    }
    // The bits agree with the ACL given: its mask and theirs are the old file's.
    if (::fchmod(fd, mode) != 0) return SysErrorMessage(errno);
    if (target.Flags >= 0) KeepFlags(fd, target.Flags);
    return {};
}

std::string NameBeside(const std::string& target, const std::string& suffix)
{
    return NameBesideAt(AT_FDCWD, target, suffix);
}

void SyncFolderOf(const std::string& path) { SyncFolderAt(AT_FDCWD, path, path); }
