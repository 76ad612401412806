#pragma once
// A bindfs (FUSE) mount of a fresh folder, as a share or a FUSE file system shows it: a path-based file system that
// keeps an unlinked open file under a hidden name and forgets a file once another is renamed over its name. Every
// user reaches it (allow_other), with the folder's own owners and bits. Where FUSE or bindfs is missing, Ready() is
// false and Why() says so, for the test's skip.
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

extern char** environ;

class TFuseMount {
public:
    // `options`: more of bindfs's options (e.g. "--enable-lock-forwarding").
    explicit TFuseMount(const std::vector<std::string>& options = {}) : FScratch("fuse")
    {
        ::chmod(FScratch.Path().c_str(), 0755);  // made 0700: the way to the mount open to every user
        ::mkdir(Beneath().c_str(), 0755);
        ::mkdir(Path().c_str(), 0755);
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            FWhy = "FUSE is not available here (/dev/fuse)";
            return;
        }
        std::vector<std::string> args = {"bindfs", "--multithreaded", "-o", "allow_other"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(Beneath());
        args.push_back(Path());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = -1;
        int status = 0;
        if (::posix_spawnp(&child, "bindfs", nullptr, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            FWhy = "bindfs is not installed or could not mount a folder here";
            return;
        }
        struct statfs fs{};
        constexpr long FuseMagic = 0x65735546;
        FMounted = ::statfs(Path().c_str(), &fs) == 0 && fs.f_type == FuseMagic;
        if (!FMounted) FWhy = "bindfs did not mount a FUSE file system";
    }
    ~TFuseMount()
    {
        // The bindfs process ends with its mount; a mount still busy goes once its last user has let it go.
        if (FMounted && ::umount(Path().c_str()) != 0) ::umount2(Path().c_str(), MNT_DETACH);
    }
    TFuseMount(const TFuseMount&) = delete;
    TFuseMount& operator=(const TFuseMount&) = delete;

    bool Ready() const { return FMounted; }
    const std::string& Why() const { return FWhy; }
    // The mount, and the folder it shows.
    std::string Path() const { return FScratch.File("mount"); }
    std::string Beneath() const { return FScratch.File("beneath"); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }

private:
    TScratchFolder FScratch;
    bool FMounted = false;
    std::string FWhy;
};

// At the start of a test that needs the mount.
#define SKIP_WITHOUT_FUSE(mount)                                                                                      \
    if (!(mount).Ready()) GTEST_SKIP() << (mount).Why()
