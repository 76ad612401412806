#pragma once
// A fresh folder of a test's or a benchmark's own in the system's temporary folder (TMPDIR, else /tmp), made by
// mkdtemp: no one else can have put anything at its name first, as they could at a fixed or process-numbered one.
// Removed with all it holds at scope end.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TScratchFolder {
public:
    explicit TScratchFolder(const std::string& name)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-" + name + "-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no scratch folder " + pattern + ": " + std::strerror(errno));
        FPath = pattern;
    }
    ~TScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};
