#pragma once
// A member's save of a shared file of root's (root:staff 0664: the member cannot give it root's owner, so it writes
// in place) at the moment a save of root's that keeps part of the file has passed its last check and not yet renamed
// its new file over it (RenameCheckedHook).
#include "platform/rtl/FileReplacement.h"

#include "Deadline.h"
#include "Hooked.h"
#include "SharedFolder.h"
#include "WriterAtRename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <system_error>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

enum class TMemberAt {
    EndsMeanwhile,    // the member's save runs whole at that moment, its wait for the file's lock cut short
    WaitsForTheLock,  // it is let go at that moment, and root's save goes on once it has opened the file to lock it
};

struct TBothSaid {
    std::string Root, Member;  // "saved", or what the save said ("failed" for a member's save that waited)
};

// Whether process `pid` has the file `file` open for writing; nothing once it has ended (its descriptors gone).
inline std::optional<bool> OpenForWriting(pid_t pid, const struct stat& file)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code error;
    bool open = false;
    for (const auto& e : std::filesystem::directory_iterator(proc + "/fd", error)) {
        open = true;
        struct stat st{};
        if (::stat(e.path().c_str(), &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino) continue;
        std::ifstream info(proc + "/fdinfo/" + e.path().filename().string());
        for (std::string key; info >> key;) {
            unsigned flags = 0;
            if (key == "flags:" && info >> std::oct >> flags && (flags & O_ACCMODE) == O_WRONLY) return true;
        }
    }
    if (!open) return std::nullopt;
    return false;
}

// Root's `save` of `path`, and the member's save of `text` there (FileWriters[0]) at its moment, as `at` says.
inline TBothSaid MemberSavesAtRootsRename(const std::string& path, const std::string& text, TMemberAt at,
                                          const std::function<void()>& save)
{
    TBothSaid said;
    // Started before root's save, so it holds nothing of root's; held before it opens the file.
    std::optional<TWriterAtRename> waiting;
    if (at == TMemberAt::WaitsForTheLock) {
        waiting.emplace(TWriterAtRename::Hold, Saving(path, text), InPlaceStepHook, "file judged");
        if (!waiting->Started()) return {"", "the member's save did not start"};
    }
    const int wait = InPlaceLockWait;
    {
        const THooked hook(RenameCheckedHook, [&](const std::string&) {
            if (!said.Member.empty()) return;
            said.Member = "running";
            if (!waiting) {
                InPlaceLockWait = 100;
                said.Member = SaveAsMember(FileWriters[0], path, text);
                InPlaceLockWait = wait;
                return;
            }
            const struct stat file = StatOf(path);
            TDeadline deadline("a member's save reaching the file's lock", std::chrono::seconds(20));
            waiting->LetGo();
            while (OpenForWriting(waiting->Child(), file) == false) ::usleep(1000);
        });
        try {
            save();
            said.Root = "saved";
        } catch (const std::exception& e) {
            said.Root = e.what();
        }
    }
    InPlaceLockWait = wait;
    if (waiting) said.Member = waiting->Finish() == 0 ? "saved" : "failed";
    return said;
}

// Root's `save` of `path` with the member's save at each moment, on the file as `make` leaves it: root's save says
// "saved"; the member's fails once its wait for the lock runs out, the file then root's (`roots` tells it), or
// waits, the file then holding the member's contents. Nothing is left beside the file.
inline void ExpectNeverDropped(const std::string& path, const std::function<void()>& make,
                               const std::function<void()>& save, const std::function<bool(const std::string&)>& roots)
{
    const std::string members = "member's\r\n";
    const std::filesystem::path file(path);
    for (const TMemberAt at : {TMemberAt::EndsMeanwhile, TMemberAt::WaitsForTheLock}) {
        const bool waits = at == TMemberAt::WaitsForTheLock;
        SCOPED_TRACE(waits ? "the member's save waits for the lock" : "the member's save ends meanwhile");
        make();
        const TBothSaid said = MemberSavesAtRootsRename(path, members, at, save);
        EXPECT_EQ(said.Root, "saved");
        const std::string bytes = ReadFileBytes(path);
        if (waits) {
            EXPECT_EQ(said.Member, "saved");
            EXPECT_TRUE(bytes == members) << "the member's contents are gone";
        } else {
            EXPECT_EQ(said.Member,
                      "Cannot create file \"" + path + "\". Another save of it or another program holds it locked.");
            EXPECT_TRUE(roots(bytes)) << "root's file is not in place";
        }
        EXPECT_EQ(Entries(file.parent_path().string()), std::vector<std::string>{file.filename().string()});
    }
}
