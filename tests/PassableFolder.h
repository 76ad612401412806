#pragma once
// A fresh folder that every user may pass, for test steps that run as another user (root's tests drop to
// nobody): the checkout, and with it the build tree, may lie under a folder only its owner may enter (a clone
// under /root or in a `mktemp -d` folder), where that user reaches neither the files nor the programs. It is
// made in the system's temporary folder, the first of TMPDIR, /tmp and /var/tmp whose whole path others may
// pass; where none is, Reason() says so and the test skips with it. Removed with all it holds at scope end.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

class TPassableFolder {
public:
    explicit TPassableFolder(const std::string& name)
    {
        std::vector<std::string> bases;
        if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) bases.push_back(tmp);
        bases.insert(bases.end(), {"/tmp", "/var/tmp"});
        std::string refused;
        for (const std::string& base : bases) {
            const std::string closed = ClosedStep(base);
            if (!closed.empty()) {
                refused += (refused.empty() ? "" : ", ") + closed;
                continue;
            }
            std::string pattern = base + "/corvane-" + name + "-XXXXXX";
            if (!::mkdtemp(pattern.data())) {
                refused += (refused.empty() ? "" : ", ") + base + ": " + std::strerror(errno);
                continue;
            }
            ::chmod(pattern.c_str(), 0755);  // made 0700
            FPath = pattern;
            return;
        }
        FReason = "needs a temporary folder every user may pass, for the steps run as another user; none of "
                  "TMPDIR, /tmp and /var/tmp is one (" + refused + ")";
    }
    ~TPassableFolder()
    {
        if (FPath.empty()) return;
        // Tests close folders inside; open them again so that a user without root's rights can remove them.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(FPath, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0755);
        std::filesystem::remove_all(FPath, ec);
    }
    TPassableFolder(const TPassableFolder&) = delete;
    TPassableFolder& operator=(const TPassableFolder&) = delete;

    // Empty when the folder is there; otherwise why not, for GTEST_SKIP.
    const std::string& Reason() const { return FReason; }
    const std::string& Path() const { return FPath; }
    std::string File(const std::string& name) const { return FPath + "/" + name; }

    // A copy of `file` (a program, a file a program reads) that every user may read and run.
    std::string Copy_In(const std::string& file) const
    {
        const std::string copy = File(std::filesystem::path(file).filename().string());
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        ::chmod(copy.c_str(), 0755);
        return copy;
    }

private:
    // The first folder on the way to `folder` (links resolved) that others may not pass or that is not there;
    // empty when the whole way is open.
    static std::string ClosedStep(const std::string& folder)
    {
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(folder, ec);
        if (ec) return folder + ": " + ec.message();
        std::filesystem::path step;
        for (const auto& part : real) {
            step /= part;
            struct stat st{};
            if (::stat(step.c_str(), &st) != 0) return step.string() + ": " + std::strerror(errno);
            if (!S_ISDIR(st.st_mode) || (st.st_mode & S_IXOTH) == 0) return step.string() + " is closed to others";
        }
        return "";
    }

    std::string FPath;
    std::string FReason;
};
