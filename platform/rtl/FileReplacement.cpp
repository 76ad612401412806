// A save: the new contents whole in a temporary, then put in the file's place.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/FileRoad.h"
#include "platform/rtl/SysUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <vector>

using namespace FileRoad;

void WriteFileAtomic(const std::string& path, const std::string& bytes)
{
    WriteFileAtomic(TFileAt{AT_FDCWD, path, path}, bytes);
}

namespace {

// WriteFileAtomic; with `read`, WriteFileOverRead.
void WriteWhole(const TFileAt& file, const std::string& bytes, TFileVersion* read)
{
    TFileReplacement temp(file);
    // A change made since the file was read is never dropped: one before this point is seen here, one after it at
    // the commit.
    if (read) temp.KeepsOld();
    if (read && temp.JudgedVersion() != *read)
        throw EWriteError(FileError("write", file.Shown, "It was changed since it was read."));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temp.Fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EWriteError(FileError("write", file.Shown, SysErrorMessage(errno)));
        }
        done += static_cast<size_t>(n);
    }
    const TFileVersion made = VersionOf(temp.Fd());
    temp.Commit();
    // The file now at the name: the one judged where it was written in place, else the temporary.
    if (read) *read = temp.InPlace() ? temp.JudgedVersion() : made;
}

}  // namespace

void WriteFileAtomic(const TFileAt& file, const std::string& bytes) { WriteWhole(file, bytes, nullptr); }

void WriteFileOverRead(const TFileAt& file, const std::string& bytes, TFileVersion& read)
{
    WriteWhole(file, bytes, &read);
}

std::atomic<void (*)(const std::string& temporary)> BeforeReplaceHook{nullptr};
std::atomic<void (*)(const std::string& temporary)> RenameCheckedHook{nullptr};
std::atomic<bool> UnnamedTemporariesRefused{false};
std::atomic<void (*)(const std::string& provisional)> ProvisionalMadeHook{nullptr};
std::atomic<void (*)(const std::string& step)> InPlaceStepHook{nullptr};
std::atomic<int> InPlaceLockWait{20000};
std::atomic<void (*)(const std::string& work)> WorkFolderMadeHook{nullptr};

namespace {

constexpr char ReplacedReason[] = "It was replaced while it was saved.";
constexpr char RemovedReason[] = "It was removed while it was saved.";
constexpr char MadeMeanwhileReason[] = "Another file was put at its name while it was saved.";
constexpr char PutInPlaceReason[] = "It was replaced while it was put in place.";
constexpr char FolderMovedReason[] = "The folder holding it was renamed or replaced while it was saved.";
constexpr char WrittenInFolderAsJudged[] =
    "The folder holding it was renamed or replaced while it was saved; it was written into that folder as it was "
    "when the save began, not into the folder now at its name.";
// How often a save starts its commit where another save replaced the file before this one touched it.
constexpr int CommitTries = 5;

void Step(const char* step)
{
    if (const auto hook = InPlaceStepHook.load()) hook(step);
}

// The whole of `from` written over `to` from its start (pread and pwrite: neither offset moves), then `to` cut
// to that length. `partly` is called once after the first block. 0, or the errno of the call that failed.
int CopyWhole(int from, int to, void (*partly)() = nullptr)
{
    std::vector<char> block(size_t{1} << 16);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, block.data(), block.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, block.data() + done, static_cast<size_t>(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            done += w;
        }
        if (at == 0 && partly) partly();
        at += n;
    }
    return ::ftruncate(to, at) == 0 ? 0 : errno;
}

}  // namespace

TFileReplacement::THeld::~THeld()
{
    if (Fd >= 0) ::close(Fd);
}

namespace {

// How many temporaries a save by name takes where the name of the folder it makes beside the file is taken.
constexpr size_t WorkFolderTries = 8;

}  // namespace

TFileReplacement::TFileReplacement(const TFileAt& file, TWriter writer)
    : FFile(file), FShown(file.Shown), FTarget(JudgeTarget(file, &FJudged.Fd, &FFolderShown)),
      FFolder{FTarget.Folder}, FWriter(writer)
{
    const int folder = FTarget.Folder;
    auto refuse = [&](const std::string& why) {
        if (FFd >= 0) Discard();
        throw EFCreateError(FileError("create", FShown, why));
    };
    // The library's path goes through the writer's folder's descriptor: without /proc there is none to give.
    if (writer == TWriter::ByName && !ProcessFilesPresent())
        refuse("It cannot be written safely: /proc is not available.");
    // Beside the target, so the rename stays in its folder and on one file system.
    FStem = StemBeside(folder, FTarget.Path);
    RemoveLeftovers(folder, FStem, FCopiesFound);
    // What a new file of the folder gets, learnt from a file nothing trusts, and given to the new file just before it
    // takes the target's name.
    if (!FTarget.Exists)
        if (const std::string why = NewFileLikeBeside(folder, FStem, FMadeLike); !why.empty()) refuse(why);
    // The writer's alone from before it has a name, whatever the folder's default ACL gives a new file: a later save
    // trusts the record its lock file holds.
    const auto writersAlone = [](int fd, int) { return WritersAlone(fd); };
    FFd = MakeLockedTemporary(folder, FStem, TemporaryMark, 0600, writer == TWriter::ByName, FTemp, FNamed,
                              writersAlone);
    if (FFd < 0) refuse(SysErrorMessage(errno));
    if (writer != TWriter::ByName) return;
    // A name taken by something this save did not make (a folder a save left where a file system kept it busy) stays
    // as it is: the save takes another temporary, made while the ones before it are held, so its tag differs.
    struct TPassedOver {
        int Folder;
        std::vector<std::pair<std::string, int>> Temps;
        ~TPassedOver()
        {
            for (const auto& [name, fd] : Temps) {
                RemoveIfSame(Folder, name, fd, 0);
                ::close(fd);
            }
        }
    } passedOver{folder, {}};
    std::string why, inTheWay;
    while ((FWork = MakeWorkFolder(folder, FTemp + WorkFolderSuffix, FFd, why)) < 0) {
        if (!why.empty()) refuse(why);
        if (inTheWay.empty()) inTheWay = FTemp + WorkFolderSuffix;
        if (passedOver.Temps.size() + 1 >= WorkFolderTries)
            refuse("\"" + MessageText(FFolderShown + inTheWay, MessagePathChars) +
                   "\" is in the way of the folder the save makes beside it; remove it and save again.");
        passedOver.Temps.emplace_back(FTemp, FFd);
        FFd = MakeLockedTemporary(folder, FStem, TemporaryMark, 0600, true, FTemp, FNamed, writersAlone);
        if (FFd < 0) refuse(SysErrorMessage(errno));
    }
}

TFileReplacement::~TFileReplacement()
{
    if (FFd >= 0) Discard();
    DropCopy();
}

std::string TFileReplacement::Name() const { return SelfPath(FWork) + "/new"; }

void TFileReplacement::Discard()
{
    // What the save put in its folder goes through the folder's descriptor, and the folder's name only while it
    // names that folder. One that stays (a file in it another holds open, which FUSE and NFS keep under a hidden
    // name) keeps the temporary, whose record lets a later save remove it once that file is closed.
    if (FWork >= 0) {
        const std::string work = FTemp + WorkFolderSuffix;
        RemoveWorkFolder(FTarget.Folder, work, FWork);
        if (NamesFile(FTarget.Folder, work, FWork)) FNamed = false;
        ::close(FWork);
        FWork = -1;
    }
    if (FNamed) RemoveIfSame(FTarget.Folder, FTemp, FFd, 0);
    FNamed = false;
    // Closing releases the lock, after the names are gone.
    ::close(FFd);
    FFd = -1;
}

// Whether the name the caller gave still leads to the target's place: the folder judged and held, the same name.
bool TFileReplacement::FolderStillNamed() const
{
    const TResolvedName now = ResolveName(FFile.Folder, FFile.Name);
    return now.Resolved() && now.Name == FTarget.Path && SameFile(now.Folder(), FTarget.Folder);
}

// The copy of the old contents goes (a second name of the old file went with the replacement's folder; an unnamed
// one with its descriptor); one whose contents could not be put back stays.
void TFileReplacement::DropCopy()
{
    if (FCopyFd < 0) return;
    // Only while the name is still the copy's.
    if (!FOldKept && !FCopy.empty()) RemoveIfSame(FTarget.Folder, FCopy, FCopyFd);
    ::close(FCopyFd);
    FCopyFd = -1;
}

// The copy as the user finds it: beside the file, in the folder the file was named in or the one its link led to.
std::string TFileReplacement::CopyShown() const { return MessageText(FFolderShown + FCopy, MessagePathChars); }

// The copy's contents written back over the file open at `file`, and synced. 0, or the errno.
int TFileReplacement::PutBack(int file) const
{
    const int error = CopyWhole(FCopyFd, file);
    return error ? error : ::fsync(file) == 0 ? 0 : errno;
}

TFileIdentity TFileReplacement::Judged() const
{
    return FTarget.Exists ? TFileIdentity{FTarget.Device, FTarget.Inode} : TFileIdentity{};
}

TFileVersion TFileReplacement::JudgedVersion() const { return FTarget.Exists ? VersionOf(FJudged) : TFileVersion{}; }

int TFileReplacement::OpenOld()
{
    if (!FTarget.Exists) return -1;
    const int fd = ::open(SelfPath(FJudged).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // Replaced meanwhile where the file system no longer reaches the file judged: the save fails as its commit
        // would.
        if (GoneFromName(error, FTarget.Folder, FTarget.Path))
            throw EFCreateError(FileError("create", FShown, ReplacedReason));
        throw EFOpenError(FileError("open", FShown, SysErrorMessage(error)));
    }
    return fd;
}

void TFileReplacement::KeepsOld()
{
    FKeepsOld = true;
    FKept = JudgedVersion();
}

// Whether the target's name (in the folder held) still holds the file judged, or still nothing where there was none;
// for a save that keeps part of it, with the contents it kept (a rewrite in place keeps the inode).
bool TFileReplacement::StillJudged() const
{
    if (FTarget.Exists && FKeepsOld && JudgedVersion() != FKept) return false;
    if (FTarget.Exists) return NamesFile(FTarget.Folder, FTarget.Path, FJudged);
    struct stat st{};
    return ::fstatat(FTarget.Folder, FTarget.Path.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

void TFileReplacement::Commit()
{
    Replace();
    Finish();
}

void TFileReplacement::Finish()
{
    if (FFd >= 0) Discard();
    DropCopy();
    SyncFolderAt(FTarget.Folder, FTarget.Path, FShown);
    RemoveGoneCopies(FTarget.Folder, FStem, FCopiesFound);
}

namespace {

// The folder open at `folder` locked for a save's rename and the look that follows it: saves of the folder's files
// put them in place one at a time, so what a save finds at the name just after its rename is what it renamed there,
// unless something else was swapped in. A lock held longer (another program's) is waited for a second at most; the
// save then goes on without it, and its look may take another save's file for a swap, never a swap for its own.
class TFolderTurn {
public:
    explicit TFolderTurn(int folder) : FFd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        for (int waited = 0; FFd >= 0 && ::flock(FFd, LOCK_EX | LOCK_NB) != 0; ++waited) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= 1000) break;
            ::usleep(1000);
        }
    }
    ~TFolderTurn()
    {
        if (FFd >= 0) ::close(FFd);  // releases the lock
    }
    TFolderTurn(const TFolderTurn&) = delete;
    TFolderTurn& operator=(const TFolderTurn&) = delete;

private:
    int FFd;
};

}  // namespace

// The held folder's path only where it leads back to that folder (not where /proc is missing, or a folder on the way
// cannot be searched).
TFileReplacement::TNamedPlace TFileReplacement::PlaceOf(const TFileAt& file, int held)
{
    std::string path = FolderPath(held);
    struct stat st{};
    if (!path.empty() &&
        (::fstat(held, &st) != 0 || FolderReached(AT_FDCWD, path) != TFileIdentity{st.st_dev, st.st_ino}))
        path.clear();
    return {FolderReached(file.Folder, FolderPart(file.Name)), path};
}

// Whether the folder holding the file changed since it was judged: the name's folder part leads to another, or the
// held folder is no longer where it was (the one a link at the name led to). Else it is the name that changed.
bool TFileReplacement::FolderMoved() const
{
    struct stat held{};
    if (::fstat(FTarget.Folder, &held) != 0) return true;
    return FolderReached(FFile.Folder, FolderPart(FFile.Name)) != FPlace.NamedIn ||
           (!FPlace.HeldAt.empty() &&
            FolderReached(AT_FDCWD, FPlace.HeldAt) != TFileIdentity{held.st_dev, held.st_ino});
}

// Why the name no longer leads to the file judged, before the save put its file in place or after (`placed`).
std::string TFileReplacement::WhatChanged(bool placed) const
{
    if (FolderMoved()) return placed ? WrittenInFolderAsJudged : FolderMovedReason;
    return placed ? PutInPlaceReason : ReplacedReason;
}

bool TFileReplacement::MayJudgeAfresh() const { return !FKeepsOld && FJudgedAgain < CommitTries - 1; }

// The file now at the name, put there by another save before this one touched the file judged, judged as at the
// start; it must be at the same name in the folder held. Raises EFCreateError naming the file.
void TFileReplacement::JudgeAfresh()
{
    ++FJudgedAgain;
    THeld judged, folder;
    std::string folderShown;
    TReplaceTarget target = JudgeTarget(FFile, &judged.Fd, &folderShown);
    folder.Fd = target.Folder;
    if (target.Path != FTarget.Path || !SameFile(target.Folder, FTarget.Folder))
        throw EFCreateError(FileError("create", FShown, WhatChanged(false)));
    if (!target.Exists) throw EFCreateError(FileError("create", FShown, RemovedReason));
    target.Folder = FTarget.Folder;
    FTarget = std::move(target);
    std::swap(FJudged.Fd, judged.Fd);
    FFolderShown = folderShown;
    FPlace = PlaceOf(FFile, FTarget.Folder);
}

void TFileReplacement::Replace(bool keepOld)
{
    const int folder = FTarget.Folder;
    // The writer's folder's file, closed before the folder goes: a file system that keeps a removed open file under
    // a hidden name (FUSE, NFS) would keep the folder too.
    THeld opened;
    const auto release = [&] {
        if (opened.Fd >= 0) ::close(opened.Fd);
        opened.Fd = -1;
    };
    auto fail = [&](const std::string& reason, bool writing) {
        release();
        Discard();
        if (writing) throw EWriteError(FileError("write", FShown, reason));
        throw EFCreateError(FileError("create", FShown, reason));
    };
    // What the old file had; a new one keeps what it was made with.
    if (FWriter == TWriter::ByName) opened.Fd = ::openat(FWork, "new", O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const int data = FWriter == TWriter::ByName ? opened.Fd : FFd;
    if (data < 0) fail(SysErrorMessage(errno), true);
    // Only root gives a file another owner: where the new file cannot have the old one's owner and group, the old
    // file is kept and written in place, and the new contents stay the writer's alone, never given the old file's
    // readers.
    if (FTarget.Exists) {
        struct stat got{};
        if (::fstat(data, &got) != 0) fail(SysErrorMessage(errno), true);
        FInPlace = (got.st_uid != FTarget.Uid || got.st_gid != FTarget.Gid) &&
                   ::fchown(data, static_cast<uid_t>(FTarget.Uid), static_cast<gid_t>(FTarget.Gid)) != 0;
    }
    std::string why;
    if (FInPlace) {
        if (const int error = WritersAlone(data)) why = SysErrorMessage(error);
    } else {
        why = TakeOverTarget(data, FTarget.Exists ? FTarget : FMadeLike);
    }
    if (why.empty() && ::fsync(data) != 0) why = SysErrorMessage(errno);
    if (!why.empty()) fail(why, true);
    if (FInPlace) {
        // Another save's file found at the name before this one touched the file: the commit starts again on it, its
        // road chosen anew.
        bool done = false;
        try {
            done = RewriteInPlace(data, keepOld);
            if (!done) JudgeAfresh();
        } catch (...) {
            release();
            Discard();
            throw;
        }
        release();
        if (!done) Replace(keepOld);
        return;
    }
    if (!FNamed) {
        if (const int e = LinkUnnamed(FFd, folder, FTemp)) fail(SysErrorMessage(e), false);
        FNamed = true;
    }
    // The old file under a second name in the replacement's folder, for Restore.
    if (keepOld && FTarget.Exists && FWriter == TWriter::ByName) {
        // A copy where the file system has no second names.
        if (::linkat(folder, FTarget.Path.c_str(), FWork, "old", 0) != 0) {
            const int from = OpenJudged(false);
            if (from < 0) fail(ReplacedReason, false);
            const int to = ::openat(FWork, "old", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            int error = to < 0 ? errno : CopyWhole(from, to);
            if (!error && ::fsync(to) != 0) error = errno;
            ::close(from);
            if (to >= 0) ::close(to);
            if (error) fail(SysErrorMessage(error), false);
        }
        FSecondName = true;
    }
    const bool byName = FWriter == TWriter::ByName;
    if (const auto hook = BeforeReplaceHook.load()) hook(byName ? Name() : FTemp);
    // Only into the folder the name still leads to: a folder put in its place meanwhile gets nothing, and the held
    // one, no longer the named file's, does not get it either.
    if (!FolderStillNamed()) fail(WhatChanged(false), false);
    {
        // A rewrite in place of the file kept ends before the check below or waits until the rename, then judges
        // afresh the file put in place: the file's own lock, as that road takes it, and before the folder's turn,
        // which that road never takes, so no two saves wait on each other.
        THeld kept;
        if (FKeepsOld && FTarget.Exists) {
            try {
                kept.Fd = OpenJudged(true);
            } catch (const Exception& e) {
                fail(FileErrorReason(e.Message(), FShown), false);
            }
            // Gone from its name (a file system that forgets a file renamed over): another save replaced it.
            if (kept.Fd < 0) fail(ReplacedReason, false);
        }
        const TFolderTurn turn(folder);
        // What keeps part of the old file never drops the change of a save that replaced it meanwhile.
        if (FKeepsOld && !StillJudged()) fail(FTarget.Exists ? ReplacedReason : MadeMeanwhileReason, false);
        // Only the file this save wrote goes in place: a file or FIFO put at the temporary's name stays there.
        if (!byName && !NamesFile(folder, FTemp, FFd)) fail(PutInPlaceReason, false);
        if (const auto hook = RenameCheckedHook.load()) hook(byName ? Name() : FTemp);
        const int from = byName ? FWork : folder;
        const char* const name = byName ? "new" : FTemp.c_str();
        // Nor over a file another save made since that check, where this one found none and keeps what it found.
        const bool noReplace = FKeepsOld && !FTarget.Exists;
        int moved = noReplace ? ::renameat2(from, name, folder, FTarget.Path.c_str(), RENAME_NOREPLACE) : -1;
        if (!noReplace || (moved != 0 && errno == EINVAL))  // a file system without it: the check above stands
            moved = ::renameat(from, name, folder, FTarget.Path.c_str());
        if (moved != 0) {
            const int error = errno;
            if (noReplace && error == EEXIST) fail(MadeMeanwhileReason, false);
            // The folder may have changed since the target was judged: said so where it is the cause.
            const std::string cause = error == EPERM || error == EACCES ? FolderRefusal(FTarget) : "";
            fail(cause.empty() ? SysErrorMessage(error) : cause, false);
        }
        if (!byName) FNamed = false;  // its name is the target's now
        // Never "saved" for a file the save did not put there; whatever holds the name now stays.
        if (!NamesFile(folder, FTarget.Path, data)) fail(PutInPlaceReason, true);
    }
    // Never "saved" for a file the name no longer leads to.
    if (!FolderStillNamed()) fail(WhatChanged(true), true);
}

// The judged file opened for reading, or for writing and locked, through its path-only descriptor, never by name: a
// FIFO, device or link put at the name meanwhile is never opened. -1 where another file took its name and the file
// system no longer reaches it (FUSE, NFS). Raises EFCreateError naming the file.
int TFileReplacement::OpenJudged(bool writing)
{
    const std::string self = SelfPath(FJudged);
    const int fd =
        FJudged < 0 ? -1 : ::open(self.c_str(), (writing ? O_WRONLY : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = FJudged < 0 ? EBADF : errno;
        if (FJudged >= 0 && GoneFromName(error, FTarget.Folder, FTarget.Path)) return -1;
        throw EFCreateError(FileError("create", FShown,
                                      writing ? NotWritableReason(error)
                                              : "Its old contents cannot be read to keep a copy while it is written "
                                                "in place: " +
                                                    SysErrorMessage(error) + "."));
    }
    if (!writing) return fd;
    // One rewrite in place of a file at a time; a bounded wait for another.
    for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 20) {
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // no locks here: nothing to wait for
        if (waited >= InPlaceLockWait.load()) {
            ::close(fd);
            throw EFCreateError(FileError("create", FShown, WhatHoldsTheLock()));
        }
        ::usleep(20000);
    }
    return fd;
}

// What the lock a rewrite in place waited for says of its holder. A save holds it exclusively, and a running copy
// beside the file shows it, where the waiter may read that copy; a lock that readers may share is never a save's.
std::string TFileReplacement::WhatHoldsTheLock() const
{
    if (CopyBeingWritten(FTarget.Folder, FStem)) return "Another save of it has not ended.";
    const std::string self = SelfPath(FJudged);
    const int fd = ::open(self.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const bool shared = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return shared ? "Another program holds it locked." : "Another save of it or another program holds it locked.";
}

// False where another save replaced the file before this one touched it, to be judged afresh.
bool TFileReplacement::RewriteInPlace(int data, bool keepCopy)
{
    const int folder = FTarget.Folder;
    Step("file judged");
    const int source = OpenJudged(false);
    int file = -1;
    auto close = [&] {
        if (source >= 0) ::close(source);
        if (file >= 0) ::close(file);  // releases the lock
    };
    // Only the file judged, still at its name (and `reached` through its descriptor): one renamed over it meanwhile is
    // not written behind its back, but judged afresh (false) where the save may be; else the save fails saying what
    // changed.
    auto stillJudged = [&](bool reached = true) {
        if (reached && FolderStillNamed() && StillJudged()) return true;
        const std::string why = WhatChanged(false);
        if (why == ReplacedReason && MayJudgeAfresh()) return false;
        throw EFCreateError(FileError("create", FShown, why));
    };
    try {
        if (source >= 0) file = OpenJudged(true);
        if (!stillJudged(file >= 0)) {
            close();
            return false;
        }
        // The old contents whole beside the file first, on disk with their name: readable by the file's readers,
        // whose file it is while it may be torn, and by no one else; given them as soon as it is made, so a copy
        // that another reader's save could not remove is never left beside the file. It has its tag only once
        // whole and synced: a "NAME.old-TAG" always holds the file's contents from before this save, while one
        // killed partway is unnamed or under its provisional name, never the only whole version.
        bool named = false;
        std::string tagged;
        FCopyFd =
            MakeLockedTemporary(folder, FStem, CopyMark, 0600, false, tagged, named, GiveFilesReaders, source, &FCopy);
        if (FCopyFd < 0) throw EFCreateError(FileError("create", FShown, SysErrorMessage(errno)));
        int error = CopyWhole(source, FCopyFd, [] { Step("copy partly written"); });
        if (!error && ::fsync(FCopyFd) != 0) error = errno;
        if (error) {
            DropCopy();
            throw EWriteError(FileError("write", FShown, SysErrorMessage(error)));
        }
        if (const int e = NameTagged(FCopyFd, folder, FCopy, tagged)) {
            DropCopy();
            throw EFCreateError(FileError("create", FShown, SysErrorMessage(e)));
        }
        FCopy = tagged;
        Step("copy named");
        SyncFolderAt(folder, FCopy, FShown);
        Step("copy synced");
        // Not written where the name no longer leads to the file judged (the copy goes with the object, or now,
        // where the file is judged afresh: a copy of the file replaced is never used).
        if (!stillJudged()) {
            DropCopy();
            close();
            return false;
        }
        error = CopyWhole(data, file, [] { Step("file partly written"); });
        if (!error) Step("file written");
        if (!error && ::fsync(file) != 0) error = errno;
        if (error) {
            std::string reason = SysErrorMessage(error);
            if (const int lost = PutBack(file)) {
                FOldKept = true;
                reason += ". Its old contents could not be put back (" + SysErrorMessage(lost) + ") and are kept in \"" +
                          CopyShown() + "\".";
            }
            DropCopy();
            throw EWriteError(FileError("write", FShown, reason));
        }
        Step("file synced");
        if (!FolderStillNamed()) throw EWriteError(FileError("write", FShown, WhatChanged(true)));
    } catch (...) {
        close();
        throw;
    }
    close();
    if (!keepCopy) DropCopy();
    return true;
}

void TFileReplacement::Restore()
{
    const int folder = FTarget.Folder;
    if (!FInPlace) {
        const int rc = !FTarget.Exists ? ::unlinkat(folder, FTarget.Path.c_str(), 0)
                       : !FSecondName  ? 0
                                       : ::renameat(FWork, "old", folder, FTarget.Path.c_str());
        if (rc != 0) throw EWriteError(FileError("restore", FShown, SysErrorMessage(errno)));
        return;
    }
    if (FCopyFd < 0) return;
    const std::string keptIn = " Its old contents are kept in \"" + CopyShown() + "\".";
    int error = 0;
    try {
        const int file = OpenJudged(true);
        if (file < 0) throw EWriteError(FileError("restore", FShown, ReplacedReason));
        error = PutBack(file);
        ::close(file);
    } catch (const Exception& e) {
        FOldKept = true;
        throw EWriteError(FileError("restore", FShown, FileErrorReason(e.Message(), FShown) + keptIn));
    }
    if (error) {
        FOldKept = true;
        throw EWriteError(FileError("restore", FShown, SysErrorMessage(error) + "." + keptIn));
    }
}
