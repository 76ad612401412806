#pragma once
// A step run where the process file system is missing: in a child with a mount namespace of its own, an empty
// folder put over /proc.
#include "AsUser.h"

#include <sched.h>
#include <sys/mount.h>
#include <functional>
#include <string>

// What `step` answers without /proc (an exception's message counts as its answer), or NoProcNamespace where the
// test cannot have a mount namespace of its own.
inline constexpr char NoProcNamespace[] = "no mount namespace of our own";
inline std::string SaysWithoutProc(const std::function<std::string()>& step)
{
    return InChild(
        [] {
            return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
        },
        step, NoProcNamespace);
}
