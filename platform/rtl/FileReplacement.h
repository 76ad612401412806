#pragma once
// How a file is saved: TFileReplacement, the one road of every writer. Implemented in FileReplacement.cpp, with
// the target's rules in FileTargets.cpp and the temporaries in FileTemporaries.cpp.
#include "platform/rtl/FolderFiles.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// A file replaced whole, the one road of every writer (WriteFileAtomic, the file stream's fmCreate, the office
// documents): the new contents go to a temporary beside the target, which is renamed over it once complete.
//
// The target's folder is reached once, when the target is judged (ResolveName: a link at the name or on the way
// followed only where it is the caller's own or root's, with one name; another user's is refused naming it), and
// held open for the whole save: the temporary, the copy, the writer's folder, the rename, the folder's sync and the
// removals all go relative to it, so a folder renamed or put at its name meanwhile gets nothing. Before the file is
// put in place, and after, the name must still lead to that folder, else the save fails: it never says saved for a
// file its name no longer leads to. The message says the folder where the folder changed (the name's folder part
// leads elsewhere, or the held folder is no longer where it was), else that the file was replaced (a link or
// anything else at its name). A target that another save replaces between its judgement and its open is judged
// afresh, by the same rules, a few times. Only the save's own file is renamed into place (a file or FIFO put at the
// temporary's name stays there), and after the rename the name must hold it, else the save fails ("replaced while
// it was put in place") and removes nothing; the renames of saves in one folder take turns (a lock on the folder
// for that moment, waited for a second at most), so another save's rename right after is not taken for a swap.
//
// The temporary is "<name>.tmp-<tag>" in the target's folder, the tag taken from the temporary's own device and
// inode, and its writer holds a lock (flock) on it from before it has a name until it is renamed or removed.
// <name> is the target's name, or where a temporary's folder beside it would pass the folder's name limit, its
// beginning cut between whole UTF-8 characters and followed by a keyed digest of the whole name (StemBeside), so
// two names cut alike never take each other's leftovers; a save counts only those of its own <name>. (Leftovers of
// names cut before there was a digest cannot be told apart: a save of a file named exactly that cut beginning takes
// them for its own.)
// Where the system gives unnamed files (O_TMPFILE), the temporary has no name until it is complete; elsewhere it
// is made under a provisional name (random digits and a keyed check of them), locked, and then renamed to its tag.
// Whatever a later save trusts (the lock file and its record, every copy) is its writer's alone to write from the
// moment it has a name: made with mode 0600, so a folder's default ACL cannot widen it, and given its rights before
// it is named.
// Every replace of a file first removes the temporaries of that file whose writer has gone: a name whose tag is
// that of its own inode, or an empty file under a provisional name whose check holds, and whose lock is free; only
// the caller's own (root: anyone's), as a temporary stays its writer's. So a writer killed at any moment leaves
// nothing behind once the same user or root writes the file again, while a running writer's temporary (locked) and
// a user's file of a like name (no tag of its own inode, no check) are never touched. A
// provisional file taken so in the moment before its writer locked it is found gone after the lock; the writer
// makes another.
//
// The new file gets what the old one had (TakeOverTarget: ACL, user attributes, SELinux label, owner, bits,
// flags) before the rename; where there is no old file it gets what any new file there gets (the folder's default
// ACL or the umask), read from a file made with mode 0666 that nothing trusts (NewFileLikeBeside) and given just
// before the rename.
//
// Only root can give a file another user's ownership. Where the new file did not get the old one's owner and group
// (another user's file, the owner outside the file's group, root on a share that maps root to nobody), the file is
// rewritten in place instead, so it keeps its inode, owner, group, ACL, attributes and other names; the new contents
// stay the writer's alone. The file's old contents are first copied whole beside it ("<name>.old-<tag>", made and
// locked as a temporary is and read by the file's readers alone, GiveFilesReaders, from before anything goes in; it
// gets its tagged name only once whole and synced, then its folder is synced: a copy's name always holds the file's
// contents from before the save, and a save killed while it copies leaves nothing (an unnamed copy) or one under its
// provisional name ("<name>.tmp-" and a check of its own; as earlier saves spelt it, "<name>.old-" and a provisional
// part), which the next save of anyone who may read it removes whatever its size), then the file (still the
// one judged, reopened through the judged descriptor) is written from its start, cut to its new length and synced, and
// only then does the copy go. Where another save replaced the file before this one touched it (found once the file
// is locked, and again before it is written), the commit starts again on the file now at the name: judged afresh (it
// must be in the folder held, under the same name), its road chosen anew and its copy taken anew, a few times at
// most; a copy of the file replaced is never used. A save that KeepsOld fails instead. Where the copy cannot be
// named, the save fails before the file is touched and leaves nothing. A write that fails puts the old contents back
// from the copy; where even that fails, the copy stays and the message names it. While a file is written in place its
// writer holds a lock on the file itself, so a second such save waits for it (at most InPlaceLockWait), as does one
// behind another program's lock; the message then names a save where a running copy shows one, a save or another
// program where the lock is exclusive (a save's kind), and another program only where readers share it. A save that
// KeepsOld and renames takes the same lock, before the folder's turn, from its last check until its rename is done:
// a rewrite in place of the file ends before that check (the save then fails) or waits and judges afresh the file
// put in place, never lands between them. A copy whose writer was killed stays until a later save has put the file
// whole on disk, whoever makes it, where that user may read the copy and remove it.
class TFileReplacement {
public:
    // Descriptor: the caller writes through Fd(). ByName: for a library that writes by name, the file Name() (not
    // made yet) in a folder of the replacement's own ("<name>.tmp-<tag>.d"), where the writer may make files of its
    // own. That folder is made fresh, opened without following a link and used only where it is an empty folder of
    // the writer's own; it is reached only through its descriptor (Name() is a path under /proc/self/fd: without
    // /proc a save by name is refused), and its device and inode are recorded in the lock file, so a later save
    // removes a killed save's folder only where it is certainly that one (RemoveTemporary). Where something already
    // stands at that folder's name, it stays: the save takes another temporary (a few times), else fails saying what
    // is in the way. The folder's file is closed before the folder is removed, and a folder that cannot be removed
    // (a file in it held open, which FUSE and NFS keep under a hidden name) keeps its temporary for a later save.
    enum class TWriter { Descriptor, ByName };
    // Judges the target (ReplaceTarget), removes the leftovers of writers gone and makes the temporary. Raises
    // EFCreateError naming `file.Shown`. `file.Folder`, where it is a held folder, stays open until the object goes.
    explicit TFileReplacement(const TFileAt& file, TWriter writer = TWriter::Descriptor);
    ~TFileReplacement();  // a replacement not committed leaves nothing
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    int Fd() const { return FFd; }  // Descriptor: the new file, open for reading and writing
    std::string Name() const;       // ByName: the new file's path, through the writer's folder's descriptor
    const TReplaceTarget& Target() const { return FTarget; }
    // Gives the new file what the target had (TakeOverTarget), syncs it and puts it in the target's place (a
    // rename, or the rewrite in place), then Finish. Raises EWriteError or EFCreateError naming the file; the old
    // file is then as it was and the temporary gone.
    void Commit();
    // Commit without Finish. With `keepOld`, the old file stays at hand for Restore until the object goes: a
    // second name of it in the replacement's folder (ByName), or the copy of a file rewritten in place.
    void Replace(bool keepOld = false);
    // After Replace: removes what the replacement made beside the file, syncs the folder and removes the copies
    // that killed saves of the file left.
    void Finish();
    // After Replace(true): puts the old file back (renamed back, or its old contents written back in place; a file
    // that did not exist is removed). Raises EWriteError naming the file, and where the old contents stay beside
    // it, the copy.
    void Restore();
    // Whether Replace rewrote the file in place.
    bool InPlace() const { return FInPlace; }
    // The file judged (its device and inode), or {} where there was none.
    TFileIdentity Judged() const;
    // The file judged as it is now (its size and modification too), or {} where there was none.
    TFileVersion JudgedVersion() const;
    // The old file as judged, opened for reading through the descriptor the save judged and holds, never by its
    // name again: a new descriptor the caller closes, or -1 where there was no file. Raises EFOpenError naming the
    // file, with the system's reason, where it cannot be opened; EFCreateError "It was replaced while it was saved."
    // where another file took its name and the file system no longer reaches the one judged (FUSE, NFS), as the
    // commit would fail.
    int OpenOld();
    // The new contents keep part of the old file (read through OpenOld, or read before the save and found to be the
    // file judged): the save then fails, naming the file, where its name no longer leads to the file judged (another
    // save replaced it meanwhile, or rewrote it in place: its contents changed since it was kept), or where there was
    // none, to nothing (another save made it: the new file never goes over it), rather than drop that save's change;
    // it is never judged afresh, on either road.
    void KeepsOld();

private:
    // A descriptor the replacement holds, closed when it goes.
    struct THeld {
        int Fd = -1;
        ~THeld();
        operator int() const { return Fd; }
    };
    // Where the name led when the file was judged: the folder its folder part names, and the held folder's path as
    // the system gave it. What changed since is told by them (FolderMoved).
    struct TNamedPlace {
        TFileIdentity NamedIn;
        std::string HeldAt;
    };
    static TNamedPlace PlaceOf(const TFileAt& file, int held);
    void Discard();
    bool RewriteInPlace(int data, bool keepCopy);
    void JudgeAfresh();
    bool MayJudgeAfresh() const;
    std::string WhatChanged(bool placed) const;
    bool FolderMoved() const;
    int OpenJudged(bool writing);
    std::string WhatHoldsTheLock() const;
    std::string CopyShown() const;
    int PutBack(int file) const;
    void DropCopy();
    bool FolderStillNamed() const;
    bool StillJudged() const;
    TFileAt FFile;  // as the caller named it (the caller's folder, not held here)
    std::string FShown;
    std::string FFolderShown;  // the folder holding the target as the user finds it, with its delimiter
    THeld FJudged;  // path-only descriptor of the existing target as judged (set while FTarget is)
    TReplaceTarget FTarget;
    THeld FFolder;  // FTarget.Folder: the folder holding the target, reached once when it was judged
    TNamedPlace FPlace = PlaceOf(FFile, FTarget.Folder);  // taken as the target is judged (after FTarget)
    int FJudgedAgain = 0;  // how often the commit started again on another save's file
    TWriter FWriter;
    std::string FStem;  // the target's name as temporaries and copies beside it begin
    std::string FTemp;  // the temporary's name relative to FTarget.Folder, once it has one
    bool FNamed = false;
    int FFd = -1;  // the temporary (Descriptor) or its lock file (ByName), locked while it is open
    int FWork = -1;  // ByName: the writer's folder, open for reading while the temporary is
    TReplaceTarget FMadeLike;  // no old file: what a new file of the folder gets
    std::vector<std::string> FCopiesFound;  // copies beside the file when the save began
    bool FInPlace = false;
    // The copy of the old contents (in place: its provisional name, or empty while unnamed, until it is whole), or
    // the old file's second name (renamed).
    std::string FCopy;
    int FCopyFd = -1;   // the copy, locked while it is open
    bool FOldKept = false;
    bool FSecondName = false;  // ByName, Replace(true): the old file is "old" in the writer's folder
    bool FKeepsOld = false;    // KeepsOld
    TFileVersion FKept;        // KeepsOld: the file judged as kept (its size and modification time)
};
// Tests only: called by Commit with the temporary's name just before the rename over the target, so a test can
// stop or kill a writer at that moment. Null otherwise.
extern std::atomic<void (*)(const std::string& temporary)> BeforeReplaceHook;
// Tests only: called as BeforeReplaceHook is, inside the folder's turn once the last checks have passed, just before
// the rename (a save that keeps part of the old file holds the file's lock then). Null otherwise.
extern std::atomic<void (*)(const std::string& temporary)> RenameCheckedHook;
// Tests only: called at each step of a rewrite in place with the step's name ("file judged", "copy partly
// written", "copy named", "copy synced", "file partly written", "file written", "file synced"). Null otherwise.
extern std::atomic<void (*)(const std::string& step)> InPlaceStepHook;
// Tests only: called with the file's name as shown once its target is judged, before the file judged is opened
// (another save may replace it then).
extern std::atomic<void (*)(const std::string& shown)> TargetJudgedHook;
// Tests only: called with the writer's folder's name as soon as a save by name has made it, before it is opened.
extern std::atomic<void (*)(const std::string& work)> WorkFolderMadeHook;
// How long a rewrite in place waits for another one of the same file to end, in milliseconds.
extern std::atomic<int> InPlaceLockWait;
// Tests only: while true, temporaries are made as on a file system without unnamed files (O_TMPFILE refused).
extern std::atomic<bool> UnnamedTemporariesRefused;
// Tests only: called with a provisional temporary's name as soon as it is made, before its writer locks it.
extern std::atomic<void (*)(const std::string& provisional)> ProvisionalMadeHook;
