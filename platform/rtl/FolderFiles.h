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
// name meanwhile. A link at the name is written through as WriteFileAtomic does (a relative one from that folder).
// Errors name `file.Shown`. Both forms (and every writer) also refuse, before anything is made there, a target in
// a folder marked immutable or append-only, in a folder the caller may not write, or another user's file in a
// sticky folder, saying that the folder is the cause, and write through TFileReplacement below.
void WriteFileAtomic(const TFileAt& file, const std::string& bytes);
TReplaceTarget ReplaceTarget(const TFileAt& file);

// A file replaced whole, the one road of every writer (WriteFileAtomic, the file stream's fmCreate, the office
// documents): the new contents go to a temporary beside the target, which is renamed over it once complete.
//
// The temporary is "<name>.tmp-<tag>" in the target's folder, the tag taken from the temporary's own device and
// inode, and its writer holds a lock (flock) on it from before it has a name until it is renamed or removed.
// Where the system gives unnamed files (O_TMPFILE), the temporary has no name until it is complete; elsewhere it
// is made under a provisional name (random digits and a keyed check of them), locked, and then renamed to its tag.
// Every replace of a file first removes the temporaries of that file whose writer has gone: a name whose tag is
// that of its own inode, or an empty file under a provisional name whose check holds, and whose lock is free. So a
// writer killed at any moment leaves nothing behind once the file is written again, while a running writer's
// temporary (locked) and a user's file of a like name (no tag of its own inode, no check) are never touched. A
// provisional file taken so in the moment before its writer locked it is found gone after the lock; the writer
// makes another.
//
// The new file gets what the old one had (TakeOverTarget: ACL, user attributes, SELinux label, owner, bits,
// flags) before the rename; where there is no old file it is made as any new file there (mode 0666, so the
// folder's default ACL or the umask decide) and left so.
class TFileReplacement {
public:
    // Descriptor: the caller writes through Fd(). ByName: for a library that writes by name, the file Name() (not
    // made yet) in a folder of the replacement's own ("<name>.tmp-<tag>.d", removed with the temporary), where the
    // writer may make files of its own.
    enum class TWriter { Descriptor, ByName };
    // Judges the target (ReplaceTarget), removes the leftovers of writers gone and makes the temporary. Raises
    // EFCreateError naming `file.Shown`.
    explicit TFileReplacement(const TFileAt& file, TWriter writer = TWriter::Descriptor);
    ~TFileReplacement();  // a replacement not committed leaves nothing
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    int Fd() const { return FFd; }  // Descriptor: the new file, open for reading and writing
    std::string Name() const;       // ByName: the new file's path (relative to the target's folder when held)
    const TReplaceTarget& Target() const { return FTarget; }
    // Gives the new file what the target had (TakeOverTarget), syncs it, renames it over the target and syncs the
    // folder. Raises EWriteError or EFCreateError naming the file; the old file is then untouched and the
    // temporary gone.
    void Commit();
    // Commit's rename without the end: what the replacement made beside the file (the folder of ByName and
    // anything its writer put there) stays until the object goes, and the folder is not synced.
    void Replace();

private:
    void Discard();
    std::string FShown;
    TReplaceTarget FTarget;
    TWriter FWriter;
    std::string FTemp;  // the temporary's name relative to FTarget.Folder, once it has one
    bool FNamed = false;
    int FFd = -1;       // the temporary (Descriptor) or its lock file (ByName), locked while it is open
};
// Tests only: called by Commit with the temporary's name just before the rename over the target, so a test can
// stop or kill a writer at that moment. Null otherwise.
extern std::atomic<void (*)(const std::string& temporary)> BeforeReplaceHook;
// Tests only: while true, temporaries are made as on a file system without unnamed files (O_TMPFILE refused).
extern std::atomic<bool> UnnamedTemporariesRefused;
// Tests only: called with a provisional temporary's name as soon as it is made, before its writer locks it.
extern std::atomic<void (*)(const std::string& provisional)> ProvisionalMadeHook;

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

// A folder held open (as O_PATH does: searching it is enough) for a step that reads several files in it.
class TOpenFolder {
public:
    // Raises EFOpenError naming the folder with the system's reason.
    explicit TOpenFolder(const std::string& path);
    ~TOpenFolder();
    TOpenFolder(const TOpenFolder&) = delete;
    TOpenFolder& operator=(const TOpenFolder&) = delete;

    int Fd() const { return FFd; }
    const std::string& Path() const { return FPath; }
    TFileIdentity Identity() const { return FIdentity; }
    // Whether the path still names this folder (not removed, renamed away or replaced).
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
// still empty when the object goes is removed again, so a step that failed leaves none behind.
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

private:
    int FParent;
    std::string FName;
    std::string FShown;
    int FFd = -1;
    bool FMade = false;
};
