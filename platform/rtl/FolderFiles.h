#pragma once
// Files read inside a folder held open: a step that reads several files of one folder (a project's compile)
// opens the folder once and reads each file relative to it (openat), so they all come from that folder whatever
// happens to its name meanwhile. Implemented beside the path forms in SysUtils.cpp.
#include "platform/rtl/SysUtils.h"

#include <atomic>
#include <cstdint>
#include <string>

// A file named inside a folder held open (openat's pair of folder and name), shown in messages as `Shown`.
// Folder -100 (AT_FDCWD) takes `Name` as a path.
struct TFileAt {
    int Folder = -100;
    std::string Name;
    std::string Shown;
};

// RegularFilePresent, the judged open and the bounded ReadFileBytes for such a file.
bool RegularFilePresent(const TFileAt& file);
int OpenFileToRead(const TFileAt& file, int64_t maxBytes);
std::string ReadFileBytes(const TFileAt& file, int64_t maxBytes);

// WriteFileAtomic and ReplaceTarget for a file of a folder held open: the target is judged, the temporary file
// made, synced and renamed relative to `file.Folder`, so the file lands in that folder whatever happens to its
// name meanwhile. A link at the name is written through as WriteFileAtomic does (a relative one from that folder)
// where it is the caller's own or root's (ResolveName); another user's is refused naming it.
// Errors name `file.Shown`. Both forms (and every writer) also refuse, before anything is made there, a target in
// a folder marked immutable or append-only, in a folder the caller may not write, or another user's file in a
// sticky folder, saying that the folder is the cause, and write through TFileReplacement (FileReplacement.h).
void WriteFileAtomic(const TFileAt& file, const std::string& bytes);
TReplaceTarget ReplaceTarget(const TFileAt& file);

// ExistingNameCaseIn inside a folder held open, answering the entry's name. Where `name` is not there as written
// and the folder cannot be listed (searched but not read), raises EFOpenError with the listing's reason: a file in
// another letter case would otherwise pass for a missing one.
std::string ExistingNameCaseIn(int folderFd, const std::string& shownFolder, const std::string& name);

// What a file or folder is, across renames: device and inode.
struct TFileIdentity {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    bool operator==(const TFileIdentity&) const = default;
};

// A file as a read found it: which file, and its size and last modification as then (a save in place keeps the
// file but not these). {} for no file.
struct TFileVersion {
    TFileIdentity File;
    int64_t Size = -1;
    int64_t ModifiedSec = 0;
    int64_t ModifiedNsec = 0;
    bool operator==(const TFileVersion&) const = default;
};
// The file open at `fd` as it is now; {} where it cannot be told.
TFileVersion VersionOf(int fd);

// For a file read now and written back later from what was read (an append, a settings file). ReadFileBytes, also
// answering the file its descriptor read as it was then (device, inode, size, modification). WriteFileAtomic, only
// over that file unchanged (`read`; {} where none was read: only where there is still none), else EWriteError
// "Cannot write file "X". It was changed since it was read."; the save also fails where another one replaces or
// rewrites the file before it is put in place, so a change made meanwhile is never dropped. `read` then holds the
// file written, for the next such write.
std::string ReadFileBytes(const TFileAt& file, int64_t maxBytes, TFileVersion& read);
void WriteFileOverRead(const TFileAt& file, const std::string& bytes, TFileVersion& read);

// Whether the link open at `link` (a path-only descriptor of the link itself, O_PATH | O_NOFOLLOW) may be
// followed: its owner is the caller or root, and it has one name (a link with a second name may be anyone's). So a
// colleague's link planted in a shared folder never steers what the programs read, write, hold or list.
bool LinkMayBeFollowed(int link);

// What a refusal of a link advises, after the reason, which stays the same. A program that opens any path (the
// command-line tools, drellup) says to open what the link names by its own path. corvane opens only the projects
// under PROJECTS, so its advice depends on the place: for a project folder named under PROJECTS, copy the project
// there (a folder on its way, PROJECTS or above, is to be replaced with a folder); for PROJECTS itself, replace it
// with a folder; for a project's own files, replace the link with the file (a folder on the way: the folder) it
// names; for a target chosen in a save dialog, pick another name or folder.
enum class TLinkAdvice { OpenByItsOwnPath, CopyIntoProjects, ReplaceWithAFolder, ReplaceWithWhatItNames, PickAnotherName };
// The program's advice, set once at its start.
void SetLinkAdvice(TLinkAdvice advice);
// Another advice for the refusals made on this thread while it lives: a place that knows what the name stands for.
class TLinkAdviceScope {
public:
    explicit TLinkAdviceScope(TLinkAdvice advice);
    ~TLinkAdviceScope();
    TLinkAdviceScope(const TLinkAdviceScope&) = delete;
    TLinkAdviceScope& operator=(const TLinkAdviceScope&) = delete;

private:
    TLinkAdvice FAdvice;
    const TLinkAdvice* FOuter;
};

// A name as the programs follow it: every part opened without following a link, and a link followed only where
// LinkMayBeFollowed, judged on its own descriptor, its text read through it and walked the same way (a link of
// the process file system, /dev/fd/N included, leads to what it holds). Hands back the folder holding the last
// part, held open (path-only), and that part, which is never a link that may be followed: it may be missing.
class TResolvedName {
public:
    TResolvedName() = default;
    ~TResolvedName();
    TResolvedName(TResolvedName&& other) noexcept;
    TResolvedName& operator=(TResolvedName&& other) noexcept;

    int Folder() const { return FFolder; }
    int Release();                  // the folder's descriptor, handed to the caller
    std::string Name;               // the last part in Folder(): "." for a path that ends in a folder
    bool ThroughLink = false;       // a link was followed on the way
    bool NameWasLink = false;       // the last part as given was a link, followed (also where a later step failed)
    int Error = 0;                  // the errno of the step that failed (Folder() is then -1)
    // Or why a link was not followed and what the user can do instead (Folder() is then -1): "It is another
    // user's link; it is not followed. ..." for the path itself, else naming the link ("\"L\" is ..."). A link
    // with a second name is said to be one. The one wording of a refused link, for every reader, writer and window.
    std::string Refusal;
    std::string RefusedLink;        // that link, as walked
    bool Resolved() const { return FFolder >= 0; }
    // "It ..." or the system's reason, for a message naming the path.
    std::string Reason() const;
    // Refusal naming the link even where it is the path itself, for a message that names no path.
    std::string NamedRefusal() const;

private:
    friend TResolvedName ResolveName(int folder, const std::string& path, const std::string& shownFolder);
    int FFolder = -1;
    std::string FLinkReason;
};
// `path` relative to `folder` (-100, AT_FDCWD: the current folder; an absolute path from the root). The parts
// walked are named after `shownFolder`, the folder `folder` is as the user knows it (ending in a delimiter).
TResolvedName ResolveName(int folder, const std::string& path, const std::string& shownFolder = {});
// The file's Name relative to its Folder, the parts walked named as in its Shown.
TResolvedName ResolveName(const TFileAt& file);

// Whether `name` in `folder` (a link not followed) is the file or folder open at `fd`: its device and inode.
bool NamesFile(int folder, const std::string& name, int fd);
// Whether the descriptors `a` and `b` hold the same file or folder: device and inode.
bool SameFile(int a, int b);
// Removes the name `name` of `folder` (unlinkat's `flags`) only while it names the file open at `fd`: whatever was
// put at that name meanwhile stays.
void RemoveIfSame(int folder, const std::string& name, int fd, int flags = 0);

// A folder held open (as O_PATH does: searching it is enough) for a step that reads several files in it.
class TOpenFolder {
public:
    // Raises EFOpenError naming the folder with the system's reason, or ELinkNotFollowed with the link that was not
    // followed (ResolveName): the folder is the one the path names as the programs follow links.
    explicit TOpenFolder(const std::string& path);
    ~TOpenFolder();
    TOpenFolder(const TOpenFolder&) = delete;
    TOpenFolder& operator=(const TOpenFolder&) = delete;

    int Fd() const { return FFd; }
    const std::string& Path() const { return FPath; }
    TFileIdentity Identity() const { return FIdentity; }
    // Whether the path, found as the constructor finds it, still names this folder (not removed, renamed away or
    // replaced, by another folder or by a link that may not be followed).
    bool StillAtPath() const;
    TFileAt File(const std::string& name) const { return {FFd, name, IncludeTrailingPathDelimiter(FPath) + name}; }

private:
    std::string FPath;
    int FFd = -1;
    TFileIdentity FIdentity;
};

// A folder inside a held folder that a step writes into (a project's `bin`): made when missing and opened without
// following a link, so what is written through File() lands inside the held folder. A link in its place is
// refused, whatever it names (it could lead out of the held folder), as is a file. A folder made here that is
// still empty when the object goes is removed again, so a step that failed leaves none behind, unless the step
// made it to stay (Keep).
class TFolderWithin {
public:
    // Raises EFCreateError "Cannot create folder" naming the folder, with what stands in its place or the
    // system's reason.
    TFolderWithin(const TOpenFolder& parent, const std::string& name);
    ~TFolderWithin();
    TFolderWithin(const TFolderWithin&) = delete;
    TFolderWithin& operator=(const TFolderWithin&) = delete;

    int Fd() const { return FFd; }
    TFileAt File(const std::string& name) const { return {FFd, name, IncludeTrailingPathDelimiter(FShown) + name}; }
    // The folder stays, empty or not: the step that made it has succeeded.
    void Keep() { FMade = false; }

private:
    int FParent;
    std::string FName;
    std::string FShown;
    int FFd = -1;
    bool FMade = false;
};
