#pragma once
// How a file is saved: TFileReplacement, the one road of every writer. Implemented in FileReplacement.cpp, with
// the target's rules in FileTargets.cpp and the temporaries in FileTemporaries.cpp.
#include "platform/rtl/FolderFiles.h"

#include <atomic>
#include <string>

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
