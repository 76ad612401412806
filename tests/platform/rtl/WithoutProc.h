#pragma once
// A step run where the process file system is missing: in a child with a mount namespace of its own, an empty
// folder put over /proc.
#include "platform/rtl/SysUtils.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <string>

// What `step` answers (an exception's message counts as its answer) without /proc; NoProcNamespace where the test
// cannot have a mount namespace of its own, or why the child failed.
inline constexpr char NoProcNamespace[] = "no mount namespace of our own";
inline std::string SaysWithoutProc(const std::function<std::string()>& step)
{
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
            ::_exit(77);
        std::string said;
        try {
            said = step();
        } catch (const Exception& e) {
            said = e.Message();
        }
        [[maybe_unused]] const ssize_t n = ::write(pipe[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the child did not end";
    if (WEXITSTATUS(status) == 77) return NoProcNamespace;
    return WEXITSTATUS(status) == 0 ? said : "the child failed";
}
