#pragma once
// Read-back names taken before an update, as another user sharing the images' folders may take them: links out of
// the folder, FIFOs, folders and files at the names drellup will try, the tests fixing the names' stamp.
#include "canupdate/sim/TestFiles.h"
#include "FolderEntries.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace planted {

// The stamp the tests fix for the read-back copies' names, so they know the names beforehand.
inline const std::string Stamp = "20261215093005007";

// The read-back name drellup tries `n`-th: the stamp's own first, then with a count.
inline std::string ReadBackName(const std::string& prefix, const std::string& stamp, size_t n) {
    return prefix + stamp + (n == 0 ? "" : "_" + std::to_string(n)) + ".b79";
}

inline mode_t ModeOf(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// What another user may put at a read-back name before the update.
enum class TPlant { LinkOut, LinkToFile, Fifo, Folder, File };
inline const std::vector<TPlant> PlantKinds = {TPlant::LinkOut, TPlant::LinkToFile, TPlant::Fifo, TPlant::Folder, TPlant::File};
inline const std::string PlantedText = "planted";

// Puts something at the names `from` to `from` + `count` - 1 of `folder`, the kinds in turn; the links lead into
// `outside`: to a name there that does not exist, or to its file "kept". Empty, or what failed.
inline std::string PlantAll(const std::string& folder, const std::string& prefix, size_t from, size_t count,
                     const std::string& outside) {
    for (size_t i = 0; i < count; ++i) {
        const std::string name = ReadBackName(prefix, Stamp, from + i);
        const std::string path = folder + "/" + name;
        int r = -1;
        switch (PlantKinds[i % PlantKinds.size()]) {
        case TPlant::LinkOut: r = ::symlink((outside + "/" + name).c_str(), path.c_str()); break;
        case TPlant::LinkToFile: r = ::symlink((outside + "/kept").c_str(), path.c_str()); break;
        case TPlant::Fifo: r = ::mkfifo(path.c_str(), 0666); break;
        case TPlant::Folder: r = ::mkdir(path.c_str(), 0777); break;
        case TPlant::File:
            if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); fd >= 0)
                r = ::write(fd, PlantedText.data(), PlantedText.size()) == static_cast<ssize_t>(PlantedText.size()) ? ::close(fd) : -1;
            break;
        }
        if (r != 0) return path + ": " + std::strerror(errno);
    }
    return "";
}

// Whether what PlantAll put there is still there as it was: empty, or what changed.
inline std::string PlantsIntact(const std::string& folder, const std::string& prefix, size_t from, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const std::string path = folder + "/" + ReadBackName(prefix, Stamp, from + i);
        const mode_t type = ModeOf(path) & S_IFMT;
        bool same = false;
        switch (PlantKinds[i % PlantKinds.size()]) {
        case TPlant::LinkOut:
        case TPlant::LinkToFile: same = type == S_IFLNK; break;
        case TPlant::Fifo: same = type == S_IFIFO; break;
        case TPlant::Folder: same = type == S_IFDIR && Entries(path).empty(); break;
        case TPlant::File: same = type == S_IFREG && simfiles::ReadFile(path) == PlantedText; break;
        }
        if (!same) return path + " changed";
    }
    return "";
}

}  // namespace planted
