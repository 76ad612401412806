#pragma once
// What the pieces of the file road share among themselves (Files.cpp, FileTargets.cpp, FileTemporaries.cpp,
// FileReplacement.cpp); not for use outside platform/rtl.
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FileRoad {

inline constexpr char FolderMarkedReason[] = "The folder holding it is marked immutable or append-only.";
inline constexpr char FolderNotWritableReason[] = "The folder holding it cannot be written.";
inline constexpr char AclAttribute[] = "system.posix_acl_access";
inline constexpr char LabelAttribute[] = "security.selinux";

// "Cannot <what> file "<path>". <reason>", the form of every file error.
std::string FileError(const char* what, const std::string& path, const std::string& reason);
// Whether anything is at `name` in `folder`; `what` then says, after a name, how it stands where a folder should
// be (a link to nothing, a link loop, a file, FIFO, device or socket), or is empty for a folder or a link to one.
bool EntryInTheWay(int folder, const std::string& name, std::string& what);
// The folder part of a name for the *at calls: "." for a bare name.
std::string FolderPart(const std::string& name);
// Whether statx reports any of `attributes` (STATX_ATTR_APPEND, STATX_ATTR_IMMUTABLE) for `name`.
bool MarkedUnchangeable(int folder, const std::string& name, int flags, uint64_t attributes);
// Whether /proc/self/fd is the process file system, through which a descriptor's file is reached again.
bool ProcessFilesPresent();
// The name under /proc/self/fd through which the file open at `fd` is reached again.
inline std::string SelfPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }
// Why a file judged is not opened where another took its name (or a link appeared there) meanwhile.
inline constexpr char OpenedReplacedReason[] = "It was replaced while it was opened.";
// Whether `error`, met reaching a file through a descriptor that holds it, may say the file is gone: a path-based file
// system (FUSE; NFS answers ESTALE) forgets a file once another is renamed over its name.
inline bool LostFromItsName(int error) { return error == ENOENT || error == ESTALE; }
// Whether `error`, met reaching a judged file again through its path-only descriptor, says it is gone from `name` in
// `folder`: a path-based file system (FUSE; NFS answers ESTALE) forgets a file once another is renamed over its
// name, where a local one still reaches it. The name is looked at again, a link there not followed: `occupied` (where
// given) says whether anything is there now; where that cannot be told, the error stands. Its inode number tells
// nothing: the file system beneath may have given it to the file now there.
bool GoneFromName(int error, int folder, const std::string& name, bool* occupied = nullptr);
// The path of the folder open at `fd`, as the system names it, with its delimiter; empty without /proc.
std::string FolderPath(int fd);
// The identity of the folder `path` (relative to `folder`) leads to as the programs follow names (ResolveName), or
// {} where it leads to none.
TFileIdentity FolderReached(int folder, const std::string& path);
// NameBeside for a target relative to `folder`.
std::string NameBesideAt(int folder, const std::string& target, const std::string& suffix);
// Syncs the folder holding `name` (relative to `folder`). Raises EWriteError naming `shown`.
void SyncFolderAt(int folder, const std::string& name, const std::string& shown);
// Why the folder holding the target keeps a save from happening, or empty: the caller may not write in it (no
// place for a temporary or a copy), or it is marked immutable or append-only.
std::string FolderRefusal(const TReplaceTarget& target);
// ReplaceTarget, handing out in `judged` (where not null) a path-only descriptor of the existing file judged. The
// target's Folder is the folder holding it, held open (path-only) for the caller to close, and Path its name there;
// `folderShown` (where not null) gets that folder as the user finds it, ending in a delimiter (empty: the current
// folder).
TReplaceTarget JudgeTarget(const TFileAt& file, int* judged, std::string* folderShown = nullptr);

// What `read(into, size)` gives (an xattr call's answer: the size, or -1 with errno), read whole however it grows
// meanwhile. False with errno (ENODATA: none).
template <class Read>
bool ReadSized(const Read& read, std::string& value)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t n = read(value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;  // it grew meanwhile
    }
}

// The access ACL of the file open at `fd`, as stored; empty where it has none or the file system keeps none. False
// with errno where it cannot be read.
inline bool ReadAcl(int fd, std::string& acl)
{
    const auto read = [fd](char* into, size_t size) { return ::fgetxattr(fd, AclAttribute, into, size); };
    if (ReadSized(read, acl)) return true;
    acl.clear();
    return errno == ENODATA || errno == EOPNOTSUPP;
}

// ---- Who may read what a save leaves beside a file (FileReaders.cpp)

// Makes the file open at `fd` readable by its writer alone: no ACL (a folder's default one included), mode 0600.
// 0, or the errno.
int WritersAlone(int fd);
// Whether anyone but its owner may write the file open at `fd` (of `mode`): a group or others' write bit, or an entry
// of its ACL, whatever its mask, giving anyone else write. True where its ACL cannot be read.
bool OthersMayWrite(int fd, mode_t mode);
// Makes the copy open at `fd` (its writer's) readable by whom the file open at `file` lets read and by no one else,
// as far as the copy can carry them: an ACL set whole, naming the file's owner and every user and group the file's
// ACL names (under its mask), else the file's group and read bits where they give no one more, else its writer
// alone. Nobody but its writer may write it. 0, or the errno where not even that could be made sure of.
int GiveFilesReaders(int fd, int file);

// ---- Temporaries (FileTemporaries.cpp)

// Names beside a target: "<stem>.tmp-<tag>" for a temporary (its writer's folder "<...>.d"), "<stem>.old-<tag>"
// for the copy of a file's old contents while it is written in place, once whole. Before a file has its tag (no
// unnamed files) it is "<stem>.tmp-" and a provisional part, whose check tells a temporary from a copy partly
// written: no "<stem>.old-" name is ever a partial copy (saves once named those "<stem>.old-" and a provisional part
// with a temporary's check, still taken for partial copies).
inline constexpr char TemporaryMark[] = ".tmp-";
inline constexpr char CopyMark[] = ".old-";
inline constexpr size_t TagDigits = 12;
inline constexpr char WorkFolderSuffix[] = ".d";
// A provisional name's part: six random digits and eight of their check, no longer than a tag and the suffix.
inline constexpr size_t ProvisionalDigits = 14;
static_assert(ProvisionalDigits <= TagDigits + sizeof WorkFolderSuffix - 1, "room kept beside the target");
static_assert(sizeof CopyMark == sizeof TemporaryMark, "a copy's name is no longer than a temporary's");

// The name the temporaries and copies of `target` (relative to `folder`) begin with: the target's own name where
// a temporary's folder beside it fits the folder's name limit; else cut between whole UTF-8 characters, with "~"
// and eight hexadecimal digits of a keyed digest of the whole name, so two names cut alike keep theirs apart.
std::string StemBeside(int folder, const std::string& target);
// Gives the unnamed file `fd` the name `name`. 0 or the errno.
int LinkUnnamed(int fd, int folder, const std::string& name);
// A file for `stem` + `mark`, made with `mode` and locked before it has its tagged name: an unnamed file where the
// file system has them (named now only when `nameNow`), else a file made under a provisional name, locked and then
// renamed to its tag. `prepare` (where given) sees it before it has its tag (0, or the errno that ends it). With
// `unnamedYet` (and not `nameNow`) it gets no tag yet: `unnamedYet` is then its provisional name, or empty for an
// unnamed file, until NameTagged. -1 with errno on failure. What a later save trusts is its writer's alone from
// birth: `mode` then lets no one else write (0600), and `prepare` gives rights no wider.
int MakeLockedTemporary(int folder, const std::string& stem, const char* mark, mode_t mode, bool nameNow,
                        std::string& temp, bool& named, int (*prepare)(int fd, int context) = nullptr, int context = -1,
                        std::string* unnamedYet = nullptr);
// Gives the file `fd`, made by MakeLockedTemporary with `unnamedYet`, its tagged name `temp`. 0 or the errno.
int NameTagged(int fd, int folder, const std::string& unnamedYet, const std::string& temp);
// The writer's folder of a save by name, `work` in `folder`: made fresh, opened without following a link, and used
// only where what was opened is an empty folder of the owner of the lock file `temp`; its device and inode are
// recorded in `temp` and its rights set through its descriptor. The folder open for reading, or -1 and why not
// (empty where something already stands at the name).
int MakeWorkFolder(int folder, const std::string& work, int temp, std::string& why);
// Empties the folder open at `fd` through it, then removes its name `name` in `folder` while that names it.
void RemoveWorkFolder(int folder, const std::string& name, int fd);
// What a killed writer left of `temp` (open at `fd`): its writer's folder, where it is certainly the one the
// temporary's record names (emptied and removed as RemoveWorkFolder), then the temporary. The record counts only
// where no one but the temporary's owner may write it (OthersMayWrite). Anything else at the folder's name is left,
// and the temporary with it.
void RemoveTemporary(int folder, const std::string& temp, int fd);
// Removes the temporaries of `stem` whose writers have gone, where they are the caller's (root: anyone's), and adds
// to `copies` the names of the copies beside it (which go only once the file is whole again: RemoveGoneCopies).
void RemoveLeftovers(int folder, const std::string& stem, std::vector<std::string>& copies);
// Those of `copies` whose writers have gone, whoever's they are, where the caller may read them and the folder
// lets the caller remove them.
void RemoveGoneCopies(int folder, const std::string& stem, const std::vector<std::string>& copies);
// Whether a copy beside `stem` is held by a save still running.
bool CopyBeingWritten(int folder, const std::string& stem);
// What a new file of the folder holding `stem` gets (its default ACL or the umask), `like` for TakeOverTarget: read
// from a file made there with mode 0666 that nothing trusts, unnamed where the file system has them, else under a
// provisional temporary's name and removed at once (an empty one left by a killed writer goes as such). Empty, or
// why it cannot be read.
std::string NewFileLikeBeside(int folder, const std::string& stem, TReplaceTarget& like);

}  // namespace FileRoad
