// The temporaries beside a file being saved: tagged by their own inode, locked by their writer, and removed by a
// later save once their writer has gone.
#include "platform/rtl/FileRoad.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <random>
#include <vector>

using namespace FileRoad;

namespace FileRoad {

// `values` mixed with a key of this program (splitmix64 rounds).
uint64_t KeyedHash(std::initializer_list<uint64_t> values)
{
    uint64_t h = 0x436F7276616E6554ull;
    for (const uint64_t v : values) {
        h += v + 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        h ^= h >> 31;
    }
    return h;
}

// The tag of the temporary open at `fd`: its own device, inode and birth time (where the file system keeps one)
// under the key. A name alone never makes a file one of ours, nor does a copy of a leftover under its name, even
// where the copy gets the inode number the leftover had.
std::string TemporaryTag(int fd)
{
    struct statx stx{};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &stx) != 0) return {};
    const uint64_t born = (stx.stx_mask & STATX_BTIME)
                              ? static_cast<uint64_t>(stx.stx_btime.tv_sec) * 1000000000u + stx.stx_btime.tv_nsec
                              : 0;
    const uint64_t h = KeyedHash({(static_cast<uint64_t>(stx.stx_dev_major) << 32) | stx.stx_dev_minor,
                                  static_cast<uint64_t>(stx.stx_ino), born});
    return Format("%012llx", static_cast<unsigned long long>(h & 0xFFFFFFFFFFFFull));
}

bool EndsInTagOf(const std::string& name, int fd)
{
    const std::string tag = TemporaryTag(fd);
    return !tag.empty() && name.size() > TagDigits && name.compare(name.size() - TagDigits, TagDigits, tag) == 0;
}

// The keys of the checks of provisional names: a temporary's, and a copy's while it is written, which bears the
// temporary's mark too, so no name beginning with the copy's mark is ever a copy partly written.
constexpr uint64_t TemporaryCheck = 0x50726F76u, CopyCheck = 0x436F7079u;

// The name part of a file made before it can have its tag (no unnamed files): random digits and a check of them
// under the same key, so the name says with the same certainty that this program made it, and what for.
std::string ProvisionalPart(uint32_t random, uint64_t check)
{
    random &= 0xFFFFFF;
    const uint64_t digest = KeyedHash({random, check}) & 0xFFFFFFFFu;
    return Format("%06x%08x", static_cast<unsigned>(random), static_cast<unsigned>(digest));
}

bool IsProvisionalPart(const std::string& part, uint64_t check)
{
    return part.size() == ProvisionalDigits &&
           ProvisionalPart(static_cast<uint32_t>(std::stoul(part.substr(0, 6), nullptr, 16)), check) == part;
}

std::string StemBeside(int folder, const std::string& target)
{
    const std::string room = std::string(TemporaryMark) + std::string(TagDigits, 'x') + WorkFolderSuffix;
    std::string stem = NameBesideAt(folder, target, room);
    stem.resize(stem.size() - room.size());
    const std::string path = ExtractFilePath(target), name = ExtractFileName(target);
    const size_t fits = stem.size() - path.size();
    if (fits >= name.size()) return stem;
    // Cut between whole characters, and told apart from every other name cut alike by a digest of the whole name
    // (its bytes taken little-endian, so every machine sharing the folder reads the same).
    uint64_t h = name.size();
    for (size_t at = 0; at < name.size(); at += 8) {
        uint64_t chunk = 0;
        for (size_t i = 0; i < 8 && at + i < name.size(); ++i)
            chunk |= static_cast<uint64_t>(static_cast<unsigned char>(name[at + i])) << (8 * i);
        h = KeyedHash({h, chunk});
    }
    const std::string digest = Format("~%08x", static_cast<unsigned>(h & 0xFFFFFFFFu));
    size_t cut = fits > digest.size() ? fits - digest.size() : 0;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80; ++back) --cut;
    return path + name.substr(0, cut) + digest;
}

// AT_EMPTY_PATH needs a privilege, "/proc/self/fd/N" does not.
// 0 or the errno.
int LinkUnnamed(int fd, int folder, const std::string& name)
{
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return errno;
    const std::string proc = SelfPath(fd);
    return ::linkat(AT_FDCWD, proc.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

namespace {

// The provisional `from` renamed to `to`, never over anything at `to`, and only while `from` is still the file open
// at `fd`: a file a neighbour put at the provisional name meanwhile is put back under it. 0 or the errno.
int RenameProvisional(int fd, int folder, const std::string& from, const std::string& to)
{
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL) return errno;
        // A file system that takes no such rename: nothing there now is the most it can be told.
        struct stat st{};
        if (::fstatat(folder, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
        if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0) return errno;
    }
    if (NamesFile(folder, to, fd)) return 0;
    ::renameat2(folder, to.c_str(), folder, from.c_str(), RENAME_NOREPLACE);
    return EEXIST;
}

// A fresh file for `stem` + `mark`, made with `mode`: unnamed where the file system has them (`provisional` then
// empty), else under a provisional name (the temporary's mark, and the check of `mark`'s kind), never over anything
// there. -1 with errno.
int MakeFresh(int folder, const std::string& stem, const char* mark, mode_t mode, std::string& provisional)
{
    // Without /proc an unprivileged process may have no way to name an unnamed file (older kernels).
    static const bool canLink = ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0;
    provisional.clear();
    if (canLink && !UnnamedTemporariesRefused.load()) {
        const int fd = ::openat(folder, FolderPart(stem).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    }
    const uint64_t check = std::strcmp(mark, CopyMark) == 0 ? CopyCheck : TemporaryCheck;
    thread_local std::mt19937 generator{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        provisional = stem + TemporaryMark + ProvisionalPart(generator(), check);
        const int fd = ::openat(folder, provisional.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// What the file `made`, just made with mode 0666, got as a new file of its folder (the folder's default ACL or the
// umask): `like` for TakeOverTarget.
std::string NewFileLike(int made, TReplaceTarget& like)
{
    struct stat st{};
    if (::fstat(made, &st) != 0) return SysErrorMessage(errno);
    like.Exists = true;
    like.Mode = st.st_mode & 07777;
    like.Uid = st.st_uid;
    like.Gid = st.st_gid;
    return ReadAcl(made, like.Acl) ? std::string() : SysErrorMessage(errno);
}

}  // namespace

int NameTagged(int fd, int folder, const std::string& unnamedYet, const std::string& temp)
{
    if (unnamedYet.empty()) return LinkUnnamed(fd, folder, temp);
    return RenameProvisional(fd, folder, unnamedYet, temp);
}

int MakeLockedTemporary(int folder, const std::string& stem, const char* mark, mode_t mode, bool nameNow,
                        std::string& temp, bool& named, int (*prepare)(int fd, int context), int context,
                        std::string* unnamedYet)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string provisional;
        const int fd = MakeFresh(folder, stem, mark, mode, provisional);
        if (fd < 0) return -1;
        if (!provisional.empty())
            if (const auto hook = ProvisionalMadeHook.load()) hook(provisional);
        ::flock(fd, LOCK_EX);
        // Until it was locked, another write could take a provisional file for a killed writer's and remove it:
        // then another.
        if (!provisional.empty() && !NamesFile(folder, provisional, fd)) {
            ::close(fd);
            continue;
        }
        temp = stem + mark + TemporaryTag(fd);
        int error = prepare ? prepare(fd, context) : 0;
        const bool tagNow = provisional.empty() ? nameNow : !unnamedYet;
        if (!error && tagNow) error = NameTagged(fd, folder, provisional, temp);
        if (error) {
            if (!provisional.empty()) RemoveIfSame(folder, provisional, fd, 0);
            ::close(fd);
            errno = error;
            return -1;
        }
        if (unnamedYet) *unnamedYet = provisional;
        named = tagNow;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

std::string NewFileLikeBeside(int folder, const std::string& stem, TReplaceTarget& like)
{
    std::string probe;
    const int fd = MakeFresh(folder, stem, TemporaryMark, 0666, probe);
    if (fd < 0) return SysErrorMessage(errno);
    const std::string why = NewFileLike(fd, like);
    if (!probe.empty()) RemoveIfSame(folder, probe, fd, 0);
    ::close(fd);
    return why;
}

namespace {

// What a save by name writes in its lock file: its folder's device and inode under the key, so a later save knows
// that folder for the one that save made.
std::string WorkFolderRecord(const struct stat& st)
{
    const auto device = static_cast<uint64_t>(st.st_dev), inode = static_cast<uint64_t>(st.st_ino);
    return Format("writer's folder %llx %llx %012llx\n", static_cast<unsigned long long>(device),
                  static_cast<unsigned long long>(inode),
                  static_cast<unsigned long long>(KeyedHash({device, inode, 0x576F726Bu}) & 0xFFFFFFFFFFFFull));
}

// The names in the folder open at `fd`, listed through a descriptor of its own.
std::vector<std::string> NamesIn(int fd)
{
    std::vector<std::string> names;
    const int list = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = list < 0 ? nullptr : ::fdopendir(list);
    if (!dir) {
        if (list >= 0) ::close(list);
        names.emplace_back(".");  // cannot be listed: not known to be empty
        return names;
    }
    while (const dirent* e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    ::closedir(dir);
    return names;
}

}  // namespace

int MakeWorkFolder(int folder, const std::string& work, int temp, std::string& why)
{
    // The file system's clock, to tell the folder made now from an older one of the writer's moved to its name.
    struct timespec before{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &before);
    if (::mkdirat(folder, work.c_str(), 0700) != 0) {
        why = errno == EEXIST ? "" : SysErrorMessage(errno);
        return -1;
    }
    if (const auto hook = WorkFolderMadeHook.load()) hook(work);
    const std::string replaced = "The folder it makes beside it was replaced while it was made.";
    // What stands at the name now, never followed: used only where it is an empty folder of the writer's own.
    const int at = ::openat(folder, work.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (at < 0) {
        why = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? replaced : SysErrorMessage(errno);
        return -1;
    }
    struct stat mine{}, made{};
    why = ::fstat(temp, &mine) == 0 && ::fstat(at, &made) == 0 ? "" : SysErrorMessage(errno);
    struct statx born{};
    const bool fresh = ::statx(at, "", AT_EMPTY_PATH, STATX_BTIME, &born) != 0 || !(born.stx_mask & STATX_BTIME) ||
                       born.stx_btime.tv_sec >= before.tv_sec - 2;  // the coarsest creation times kept
    const bool own = why.empty() && S_ISDIR(made.st_mode) && made.st_uid == mine.st_uid && fresh;
    if (why.empty() && !own) why = replaced;
    // Recorded before anything goes in: a later save empties a killed save's folder only where it is this one.
    const std::string record = WorkFolderRecord(made);
    if (why.empty() && ::pwrite(temp, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size()))
        why = SysErrorMessage(errno ? errno : EIO);
    // Its writer's alone, whatever a default ACL of the folder gave it (one without x for its owner): set through
    // its descriptor's name, as a path-only descriptor takes no fchmod.
    const std::string self = SelfPath(at);
    if (why.empty() && ::chmod(self.c_str(), 0700) != 0) why = SysErrorMessage(errno);
    const int fd = why.empty() ? ::open(self.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (why.empty() && fd < 0) why = SysErrorMessage(errno);
    if (why.empty() && !NamesIn(fd).empty()) why = replaced;
    // A folder of its own that cannot be used goes again, while it is empty and still at the name.
    if (!why.empty() && own) RemoveIfSame(folder, work, at, AT_REMOVEDIR);
    ::close(at);
    if (why.empty()) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

void RemoveWorkFolder(int folder, const std::string& name, int fd)
{
    for (const std::string& entry : NamesIn(fd)) ::unlinkat(fd, entry.c_str(), 0);
    RemoveIfSame(folder, name, fd, AT_REMOVEDIR);
}

// A removal cut short still leaves the tagged name for the next one.
void RemoveTemporary(int folder, const std::string& temp, int fd)
{
    const std::string work = temp + WorkFolderSuffix;
    struct stat st{};
    if (::fstatat(folder, work.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // Only the folder the record names, the temporary's writer's; a record others may write proves nothing.
        struct stat own{};
        std::string record(128, '\0');
        const ssize_t n = ::pread(fd, record.data(), record.size(), 0);
        record.resize(n > 0 ? static_cast<size_t>(n) : 0);
        const int dir = ::fstat(fd, &own) == 0 && !OthersMayWrite(fd, own.st_mode)
                            ? ::openat(folder, work.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                            : -1;
        const bool made = dir >= 0 && ::fstat(dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == own.st_uid &&
                          record == WorkFolderRecord(st);
        if (made) RemoveWorkFolder(folder, work, dir);
        if (dir >= 0) ::close(dir);
        // Anything else at that name stays, and the temporary with it, which says whose the name is.
        if (!made || ::fstatat(folder, work.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return;
    } else if (errno != ENOENT) {
        return;
    }
    RemoveIfSame(folder, temp, fd, 0);
}

namespace {

// The regular file `name` of `dir` opened for reading where `ours` says it is one of ours, judged on a path-only
// descriptor first so no device sees an open. -1 otherwise; its status in `st`.
template <class Ours>
int OpenOurs(int dir, const std::string& name, struct stat& st, const Ours& ours)
{
    const int at = ::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (at < 0) return -1;
    const bool open = ::fstat(at, &st) == 0 && S_ISREG(st.st_mode) && ours(at);
    const std::string proc = SelfPath(at);
    const int fd = open ? ::open(proc.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    ::close(at);
    return fd;
}

// Whether the writer of the file open at `fd` still runs: it holds its lock. Tested with a shared lock, which a
// file open for reading can take on every file system; held until `fd` is closed.
bool WriterRuns(int fd) { return ::flock(fd, LOCK_SH | LOCK_NB) != 0; }

}  // namespace

// Removes the leftover `name` of the folder `dir` when it is certainly one and its writer has gone: a regular file
// bearing the tag of its own inode, or, under a `provisional` name whose check holds, an empty temporary (its writer
// was killed before it had its tag) or a copy of any size (one is tagged only once whole, before the file is
// touched: a provisional one is never the only whole version). A temporary only its writer (or root) removes: it
// stays private to its writer; a copy anyone who may read it.
void RemoveIfWriterGone(int dir, const std::string& name, bool provisional, bool copy)
{
    const bool anyones = copy || ::geteuid() == 0;
    struct stat st{};
    const int fd = OpenOurs(dir, name, st, [&](int at) {
        return (anyones || st.st_uid == ::geteuid()) && (provisional ? copy || st.st_size == 0 : EndsInTagOf(name, at));
    });
    if (fd < 0) return;
    struct stat now{}, locked{};
    if (!WriterRuns(fd) && ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        now.st_dev == st.st_dev && now.st_ino == st.st_ino && ::fstat(fd, &locked) == 0) {
        if (!provisional) RemoveTemporary(dir, name, fd);
        else if (copy || locked.st_size == 0) ::unlinkat(dir, name.c_str(), 0);  // it never had a folder of its own
    }
    ::close(fd);
}

namespace {

// What a name beside a file (`file`: its stem's own part) is, where this program may have made it: a tagged
// temporary or copy, a provisional temporary, or a copy partly written. That has the temporary's mark with a copy's
// check, or, as saves spelled it before, the copy's mark with a temporary's check: still a copy partly written.
enum class TLeftover { None, Temporary, ProvisionalTemporary, Copy, PartialCopy };

TLeftover LeftoverOf(const std::string& name, const std::string& file)
{
    const auto part = [&](const char* mark) -> std::string {
        const std::string prefix = file + mark;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789abcdef", prefix.size()) != std::string::npos)
            return {};
        return name.substr(prefix.size());
    };
    if (const std::string p = part(TemporaryMark); !p.empty()) {
        if (p.size() == TagDigits) return TLeftover::Temporary;
        if (IsProvisionalPart(p, TemporaryCheck)) return TLeftover::ProvisionalTemporary;
        if (IsProvisionalPart(p, CopyCheck)) return TLeftover::PartialCopy;
    } else if (const std::string q = part(CopyMark); !q.empty()) {
        if (q.size() == TagDigits) return TLeftover::Copy;
        if (IsProvisionalPart(q, TemporaryCheck)) return TLeftover::PartialCopy;
    }
    return TLeftover::None;
}

bool IsCopy(TLeftover kind) { return kind == TLeftover::Copy || kind == TLeftover::PartialCopy; }

DIR* OpenFolderOf(int folder, const std::string& stem)
{
    const int fd = ::openat(folder, FolderPart(stem).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir && fd >= 0) ::close(fd);
    return dir;  // a folder that cannot be listed keeps what it holds
}

}  // namespace

void RemoveLeftovers(int folder, const std::string& stem, std::vector<std::string>& copies)
{
    const std::string file = ExtractFileName(stem);
    DIR* const dir = OpenFolderOf(folder, stem);
    if (!dir) return;
    std::vector<std::pair<std::string, bool>> found;
    while (const dirent* e = ::readdir(dir)) {
        const TLeftover kind = LeftoverOf(e->d_name, file);
        if (IsCopy(kind)) copies.emplace_back(e->d_name);
        else if (kind != TLeftover::None) found.emplace_back(e->d_name, kind == TLeftover::ProvisionalTemporary);
    }
    for (const auto& [name, provisional] : found) RemoveIfWriterGone(::dirfd(dir), name, provisional, false);
    ::closedir(dir);
}

void RemoveGoneCopies(int folder, const std::string& stem, const std::vector<std::string>& copies)
{
    if (copies.empty()) return;
    DIR* const dir = OpenFolderOf(folder, stem);
    if (!dir) return;
    const std::string file = ExtractFileName(stem);
    for (const std::string& name : copies) {
        const TLeftover kind = LeftoverOf(name, file);
        if (IsCopy(kind)) RemoveIfWriterGone(::dirfd(dir), name, kind == TLeftover::PartialCopy, true);
    }
    ::closedir(dir);
}

bool CopyBeingWritten(int folder, const std::string& stem)
{
    DIR* const dir = OpenFolderOf(folder, stem);
    if (!dir) return false;
    const std::string file = ExtractFileName(stem);
    bool runs = false;
    while (const dirent* e = ::readdir(dir)) {
        if (!IsCopy(LeftoverOf(e->d_name, file))) continue;
        struct stat st{};
        const int fd = OpenOurs(::dirfd(dir), e->d_name, st, [](int) { return true; });
        runs = fd >= 0 && WriterRuns(fd);
        if (fd >= 0) ::close(fd);
        if (runs) break;
    }
    ::closedir(dir);
    return runs;
}

}  // namespace FileRoad
