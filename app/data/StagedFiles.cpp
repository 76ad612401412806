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

}  // namespace

TStagedFiles::~TStagedFiles() = default;

std::string TStagedFiles::Stage(const std::string& target)
{
    for (const TEntry& e : FEntries)
        if (e.Name == target) return e.Temp;
    // The file the replace lands on, as WriteFileAtomic finds it: a link is written through, a read-only or
    // non-regular target is refused before anything is written.
    TEntry e;
    e.Name = target;
    e.Replacement = std::make_unique<TFileReplacement>(TFileAt{TFileAt{}.Folder, target, target},
                                                       TFileReplacement::TWriter::ByName);
    e.Temp = e.Replacement->Name();
    e.Backup = e.Temp + ".old";
    FEntries.push_back(std::move(e));
    return FEntries.back().Temp;
}

void TStagedFiles::Commit()
{
    for (size_t i = 0; i < FEntries.size(); ++i) {
        TEntry& e = FEntries[i];
        if (!IsFile(e.Temp)) continue;  // nothing to replace this target with
        const std::string& target = e.Replacement->Target().Path;
        // The old contents stay reachable under a second name until every file is in place.
        e.Existed = IsFile(target);
        std::string reason;
        if (e.Existed && !KeepCopy(target, e.Backup)) reason = SysErrorMessage(errno);
        if (reason.empty()) {
            try {
                e.Replacement->Replace();
            } catch (const Exception& error) {
                reason = FileErrorReason(error.Message(), e.Name);
            }
        }
        if (!reason.empty()) {
            Restore(i);
            throw Exception("Cannot write file \"" + MessageText(e.Name, MessagePathChars) + "\". " + reason);
        }
        e.Replaced = true;
    }
    for (TEntry& e : FEntries) {
        const std::string target = e.Replacement->Target().Path;
        e.Replacement.reset();
        if (e.Replaced) SyncFolderOf(target);
    }
}

void TStagedFiles::Restore(size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const TEntry& e = FEntries[i];
        if (!e.Replaced) continue;
        const std::string& target = e.Replacement->Target().Path;
        if (e.Existed)
            ::rename(e.Backup.c_str(), target.c_str());
        else
            ::unlink(target.c_str());  // it did not exist before
    }
}
