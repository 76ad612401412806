#include "app/data/StagedFiles.h"

#include "platform/rtl/SysUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

bool IsFile(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The old contents under a second name: a hard link, or a copy where the file system has none.
bool KeepCopy(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    try {
        const std::string bytes = ReadFileBytes(from);
        WriteFileAtomic(to, bytes);
        return true;
    } catch (const Exception&) {
        errno = EIO;
        return false;
    }
}

// The owner and permission bits of the file a written temporary file replaces; 0 or the errno.
int TakeOver(const std::string& temp, const TReplaceTarget& target)
{
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = TakeOverTarget(fd, target);
    ::close(fd);
    return error;
}

}  // namespace

TStagedFiles::~TStagedFiles()
{
    for (const TEntry& e : FEntries) {
        ::unlink(e.Temp.c_str());
        ::unlink(e.Backup.c_str());
    }
}

std::string TStagedFiles::Stage(const std::string& target)
{
    for (const TEntry& e : FEntries)
        if (e.Name == target) return e.Temp;
    // The file the replace lands on, as WriteFileAtomic finds it: a link is written through, a read-only or
    // non-regular target is refused before anything is written.
    const std::string tag = "." + std::to_string(::getpid()) + "." + std::to_string(FEntries.size());
    TEntry e;
    e.Name = target;
    e.Target = ReplaceTarget(target);
    e.Temp = NameBeside(e.Target.Path, tag + ".new");
    e.Backup = NameBeside(e.Target.Path, tag + ".old");
    ::unlink(e.Temp.c_str());
    FEntries.push_back(e);
    return e.Temp;
}

void TStagedFiles::Commit()
{
    for (size_t i = 0; i < FEntries.size(); ++i) {
        TEntry& e = FEntries[i];
        if (!IsFile(e.Temp)) continue;  // nothing to replace this target with
        // The old contents stay reachable under a second name until every file is in place.
        e.Existed = IsFile(e.Target.Path);
        int error = TakeOver(e.Temp, e.Target);
        if (error == 0 && e.Existed && !KeepCopy(e.Target.Path, e.Backup)) error = errno;
        if (error == 0 && ::rename(e.Temp.c_str(), e.Target.Path.c_str()) != 0) error = errno;
        if (error != 0) {
            ::unlink(e.Backup.c_str());
            Restore(i);
            throw Exception("Cannot write file \"" + MessageText(e.Name, MessagePathChars) + "\". " +
                            SysErrorMessage(error));
        }
        e.Replaced = true;
    }
    for (const TEntry& e : FEntries)
        if (e.Replaced) SyncFolderOf(e.Target.Path);
}

void TStagedFiles::Restore(size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const TEntry& e = FEntries[i];
        if (!e.Replaced) continue;
        if (e.Existed)
            ::rename(e.Backup.c_str(), e.Target.Path.c_str());
        else
            ::unlink(e.Target.Path.c_str());  // it did not exist before
    }
}
