#pragma once
// A test step run as another user: in a child process with that user's ids and supplementary groups where the test
// runs as root, else as the test's own user. What the step answers (an exception's message counts as its answer),
// or why it could not run.
#include "platform/rtl/SysUtils.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Takes on `uid`, `gid` and `groups` in this process, where it runs as root. False where that failed.
inline bool Become(uid_t uid, gid_t gid, const std::vector<gid_t>& groups = {})
{
    if (::geteuid() != 0) return true;
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

// What `step` answers in a child process once `enter` has set it up there (an exception's message counts as its
// answer), or `refused` where `enter` failed.
inline std::string InChild(const std::function<bool()>& enter, const std::function<std::string()>& step,
                           const std::string& refused)
{
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (!enter()) ::_exit(10);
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
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : refused;
}

inline std::string As(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<std::string()>& step)
{
    return InChild([&] { return Become(uid, gid, groups); }, step, "the step could not run as that user");
}

// With no other groups.
inline std::string As(uid_t uid, gid_t gid, const std::function<std::string()>& step) { return As(uid, gid, {}, step); }

// Each step in a child process of its own, the children let go together (each waits at a pipe the parent closes once
// all are started), so their work meets: what each answered (an exception's message counts as its answer), or that it
// ended without a word.
inline std::vector<std::string> StartedTogether(const std::vector<std::function<std::string()>>& steps)
{
    int start[2];
    if (::pipe(start) != 0) return {};
    std::vector<std::pair<pid_t, int>> children;
    for (const auto& step : steps) {
        int answer[2];
        if (::pipe(answer) != 0) break;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            ::close(answer[0]);
            char c;
            [[maybe_unused]] const ssize_t n = ::read(start[0], &c, 1);
            std::string said;
            try {
                said = step();
            } catch (const Exception& e) {
                said = e.Message();
            } catch (const std::exception& e) {
                said = e.what();
            }
            [[maybe_unused]] const ssize_t w = ::write(answer[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(answer[1]);
        children.emplace_back(child, answer[0]);
    }
    ::close(start[0]);
    ::close(start[1]);
    std::vector<std::string> answers;
    for (const auto& [child, answer] : children) {
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(answer, buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
        ::close(answer);
        int status = 0;
        const bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status);
        answers.push_back(said.empty() ? "ended without a word (" + std::to_string(ended ? WEXITSTATUS(status) : -1) + ")"
                                       : said);
    }
    return answers;
}
