#include "app/data/StagedFiles.h"

#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool IsFile(const std::string& path)
{
    struct stat st{};
    return ::fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

TStagedFiles::~TStagedFiles() = default;

std::string TStagedFiles::Stage(const std::string& target)
{
    for (const TEntry& e : FEntries)
        if (e.Name == target) return e.Temp;
    // The file the replace lands on, as WriteFileAtomic finds it: a link is written through, a read-only or
    // non-regular target is refused before anything is written. A file of the open project is replaced inside the
    // folder that was opened, and refused when another has taken its name.
    TEntry e;
    e.Name = target;
    const TFileAt file = Project_File_To_Write(target);
    e.Replacement = std::make_unique<TFileReplacement>(file, TFileReplacement::TWriter::ByName);
    e.Temp = e.Replacement->Name();
    FEntries.push_back(std::move(e));
    return FEntries.back().Temp;
}

void TStagedFiles::Commit()
{
    for (size_t i = 0; i < FEntries.size(); ++i) {
        TEntry& e = FEntries[i];
        if (!IsFile(e.Temp)) continue;  // nothing to replace this target with
        try {
            // The old file stays at hand until every file is in place.
            e.Replacement->Replace(true);
        } catch (const Exception& error) {
            const std::string notBack = Restore(i);
            throw Exception("Cannot write file \"" + MessageText(e.Name, MessagePathChars) + "\". " +
                            FileErrorReason(error.Message(), e.Name) + notBack);
        }
        e.Replaced = true;
    }
    for (TEntry& e : FEntries) {
        if (e.Replaced) e.Replacement->Finish();
        e.Replacement.reset();
    }
}

std::string TStagedFiles::NamingTargets(std::string message) const
{
    for (const TEntry& e : FEntries) {
        const std::string temp = MessageText(e.Temp, MessagePathChars), name = MessageText(e.Name, MessagePathChars);
        for (size_t at = 0; (at = message.find(temp, at)) != std::string::npos; at += name.size())
            message.replace(at, temp.size(), name);
    }
    return message;
}

// Puts the first `count` files back; what could not be put back, said after the error that caused it.
std::string TStagedFiles::Restore(size_t count)
{
    std::string notBack;
    for (size_t i = 0; i < count; ++i) {
        if (!FEntries[i].Replaced) continue;
        try {
            FEntries[i].Replacement->Restore();
        } catch (const Exception& error) {
            notBack += " " + error.Message();
        }
    }
    return notBack;
}
