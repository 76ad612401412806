#pragma once
// A character device node made for a test (with /dev/null's numbers, so an open does no harm) whose opens are
// counted through inotify: the kernel reports every open of the node, by this process or any other, before the
// open returns, so the count needs no waiting. Where no device node can be made or its opens are not seen (no
// permission for mknod, a file system mounted nodev), Usable() is false and the test skips.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <cerrno>
#include <cstring>
#include <string>

class TWatchedDevice {
public:
    explicit TWatchedDevice(std::string path) : FPath(std::move(path))
    {
        ::unlink(FPath.c_str());
        if (::mknod(FPath.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            FWhy = "mknod: " + std::string(std::strerror(errno));
            return;
        }
        FInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (FInotify < 0 || ::inotify_add_watch(FInotify, FPath.c_str(), IN_OPEN) < 0) {
            FWhy = "inotify: " + std::string(std::strerror(errno));
            return;
        }
        // The watch must see an open of ours before it can vouch that nothing else opened the node.
        const int fd = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            FWhy = "the node does not open: " + std::string(std::strerror(errno));
            return;
        }
        ::close(fd);
        if (Opens() != 1) {
            FWhy = "its open was not reported";
            return;
        }
        FUsable = true;
    }
    ~TWatchedDevice()
    {
        if (FInotify >= 0) ::close(FInotify);
        ::unlink(FPath.c_str());
    }
    TWatchedDevice(const TWatchedDevice&) = delete;
    TWatchedDevice& operator=(const TWatchedDevice&) = delete;

    bool Usable() const { return FUsable; }
    const std::string& Why() const { return FWhy; }
    const std::string& Path() const { return FPath; }

    // The opens of the node since the last call.
    int Opens()
    {
        int n = 0;
        alignas(inotify_event) char buf[4096];
        for (;;) {
            const ssize_t got = ::read(FInotify, buf, sizeof buf);
            if (got <= 0) return n;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                n += (e->mask & IN_OPEN) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    std::string FPath;
    std::string FWhy;
    int FInotify = -1;
    bool FUsable = false;
};

// In a test: makes the node at `path`, or skips the test saying why it cannot be watched.
#define WATCHED_DEVICE_OR_SKIP(name, path)                                          \
    TWatchedDevice name(path);                                                      \
    if (!name.Usable()) GTEST_SKIP() << "no watched device node: " << name.Why()
