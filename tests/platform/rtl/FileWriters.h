#pragma once
// The writers of the one file road a test runs each of: the whole-file write and the file stream.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

struct TFileWriter {
    const char* Name;
    std::function<void(const std::string& path, const std::string& text)> Write;
};

inline const TFileWriter FileWriters[] = {
    {"whole file", [](const std::string& path, const std::string& text) { WriteFileAtomic(path, text); }},
    {"file stream",
     [](const std::string& path, const std::string& text) {
         TFileStream s(path, fmCreate);
         s.WriteString(text);
         s.Commit();
     }},
};

// A library that writes by name and makes its file as it likes (libzip: 0600).
inline const TFileWriter ByNameWriter = {
    "by name", [](const std::string& path, const std::string& text) {
        TFileReplacement r(TFileAt{-100, path, path}, TFileReplacement::TWriter::ByName);
        const int fd = ::open(r.Name().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw std::runtime_error("the library's file cannot be made");
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) {
                ::close(fd);
                throw EWriteError("Cannot write file \"" + path + "\". " + SysErrorMessage(errno));
            }
            done += static_cast<size_t>(n);
        }
        ::close(fd);
        r.Commit();
    }};

// The replacements of a test made as on a file system without unnamed files (FAT, network shares).
struct TNoUnnamedFiles {
    TNoUnnamedFiles() { UnnamedTemporariesRefused = true; }
    ~TNoUnnamedFiles() { UnnamedTemporariesRefused = false; }
};
