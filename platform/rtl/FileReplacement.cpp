// A save: the new contents whole in a temporary, then put in the file's place.
#include "platform/rtl/FileRoad.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <initializer_list>
#include <linux/fs.h>
#include <linux/magic.h>
#include <random>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using namespace FileRoad;

void WriteFileAtomic(const std::string& path, const std::string& bytes)
{
    WriteFileAtomic(TFileAt{AT_FDCWD, path, path}, bytes);
}

void WriteFileAtomic(const TFileAt& file, const std::string& bytes)
{
    TFileReplacement temp(file);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(temp.Fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EWriteError(FileError("write", file.Shown, SysErrorMessage(errno)));
        }
        done += static_cast<size_t>(n);
    }
    temp.Commit();
}

std::atomic<void (*)(const std::string& temporary)> BeforeReplaceHook{nullptr};
std::atomic<bool> UnnamedTemporariesRefused{false};
std::atomic<void (*)(const std::string& provisional)> ProvisionalMadeHook{nullptr};

TFileReplacement::TFileReplacement(const TFileAt& file, TWriter writer)
    : FShown(file.Shown), FTarget(ReplaceTarget(file)), FWriter(writer)
{
    const int folder = FTarget.Folder;
    // Beside the target, so the rename stays in its folder and on one file system; one stem for the temporary and
    // its folder, short enough for the longer name.
    const std::string room = std::string(TemporaryMark) + std::string(TagDigits, 'x') + WorkFolderSuffix;
    std::string stem = NameBesideAt(folder, FTarget.Path, room);
    stem.resize(stem.size() - room.size());
    RemoveLeftovers(folder, stem, TemporaryMark);
    // Made as any new file of the folder where there is no old one; else the writer's alone until it has what the
    // old file had.
    FFd = MakeLockedTemporary(folder, stem, TemporaryMark, FTarget.Exists ? 0600 : 0666, writer == TWriter::ByName, FTemp, FNamed);
    if (FFd < 0) throw EFCreateError(FileError("create", FShown, SysErrorMessage(errno)));
    // The writer's own folder, whatever a default ACL of the folder would give it (one without x for its owner).
    const std::string work = FTemp + WorkFolderSuffix;
    if (writer == TWriter::ByName &&
        (::mkdirat(folder, work.c_str(), 0700) != 0 || ::fchmodat(folder, work.c_str(), 0700, 0) != 0)) {
        const int error = errno;
        Discard();
        throw EFCreateError(FileError("create", FShown, SysErrorMessage(error)));
    }
}

TFileReplacement::~TFileReplacement()
{
    if (FFd >= 0) Discard();
}

std::string TFileReplacement::Name() const { return FTemp + WorkFolderSuffix + "/new"; }

void TFileReplacement::Discard()
{
    if (FNamed) RemoveTemporary(FTarget.Folder, FTemp);
    FNamed = false;
    // Closing releases the lock, after the names are gone.
    ::close(FFd);
    FFd = -1;
}

void TFileReplacement::Commit()
{
    Replace();
    Discard();
    SyncFolderAt(FTarget.Folder, FTarget.Path, FShown);
}

void TFileReplacement::Replace()
{
    const int folder = FTarget.Folder;
    auto fail = [&](const std::string& reason, bool writing) {
        Discard();
        if (writing) throw EWriteError(FileError("write", FShown, reason));
        throw EFCreateError(FileError("create", FShown, reason));
    };
    // What the old file had; a new one keeps what it was made with.
    const int data = FWriter == TWriter::ByName ? ::openat(folder, Name().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)
                                                : FFd;
    if (data < 0) fail(SysErrorMessage(errno), true);
    std::string why = FTarget.Exists ? TakeOverTarget(data, FTarget) : data != FFd ? TakeOverNewFile(FFd, data) : "";
    if (why.empty() && ::fsync(data) != 0) why = SysErrorMessage(errno);
    if (data != FFd) ::close(data);
    if (!why.empty()) fail(why, true);
    if (!FNamed) {
        if (const int e = LinkUnnamed(FFd, folder, FTemp)) fail(SysErrorMessage(e), false);
        FNamed = true;
    }
    const std::string complete = FWriter == TWriter::ByName ? Name() : FTemp;
    if (const auto hook = BeforeReplaceHook.load()) hook(complete);
    if (::renameat(folder, complete.c_str(), folder, FTarget.Path.c_str()) != 0) {
        const int error = errno;
        // The folder may have changed since the target was judged: said so where it is the cause.
        struct stat st{};
        const bool there = ::fstatat(folder, FTarget.Path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        const std::string cause =
            error == EPERM || error == EACCES ? FolderRefusal(FTarget, there ? &st : nullptr) : "";
        fail(cause.empty() ? SysErrorMessage(error) : cause, false);
    }
    if (FWriter == TWriter::Descriptor) FNamed = false;  // its name is the target's now
}
