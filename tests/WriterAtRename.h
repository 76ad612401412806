#pragma once
// A writer run in a child process and stopped at the rename that would put its new file in place: killed there
// (what a killed program leaves), or held there until the test lets it go on (a write still running). Another
// moment of the same form can be named instead (ProvisionalMadeHook).
#include "platform/rtl/FileReplacement.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class TWriterAtRename {
public:
    enum TAction { Kill, Hold };

    using THook = std::atomic<void (*)(const std::string&)>;
    // Starts `write` in a child process. With Hold, returns once the child is at its rename (at `hook`; where
    // `moment` is given, only when the hook is called with that text).
    TWriterAtRename(TAction action, const std::function<void()>& write, THook& hook = BeforeReplaceHook,
                    const std::string& moment = "")
    {
        if (::pipe(FReport) != 0 || ::pipe(FResume) != 0) return;
        Report = FReport[1];
        Resume = FResume[0];
        FChild = ::fork();
        if (FChild == 0) {
            Hooked = &hook;
            Moment = moment;
            hook = action == Kill ? KillSelf : ReportAndWait;
            try {
                write();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        char c = 0;
        if (action == Hold && ::read(FReport[0], &c, 1) != 1) FChild = -1;
    }
    ~TWriterAtRename()
    {
        if (FChild > 0 && FStatus < 0) {
            ::kill(FChild, SIGKILL);
            Finish();
        }
        for (const int fd : {FReport[0], FReport[1], FResume[0], FResume[1]}) ::close(fd);
    }
    TWriterAtRename(const TWriterAtRename&) = delete;
    TWriterAtRename& operator=(const TWriterAtRename&) = delete;

    bool Started() const { return FChild > 0; }
    pid_t Child() const { return FChild; }
    // Lets a held writer go on, without waiting for it.
    void LetGo()
    {
        if (FLetGo || FChild <= 0) return;
        FLetGo = true;
        const char c = 1;
        [[maybe_unused]] const ssize_t sent = ::write(FResume[1], &c, 1);  // a killed writer reads nothing
    }
    // Lets a held writer go on and waits for it: its exit code, 2 for an exception, 1000 + the signal that
    // ended it.
    int Finish()
    {
        if (FStatus >= 0 || FChild <= 0) return FStatus;
        LetGo();
        int status = 0;
        if (::waitpid(FChild, &status, 0) == FChild)
            FStatus = WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
        return FStatus;
    }

private:
    static inline int Report = -1, Resume = -1;
    static inline THook* Hooked = nullptr;
    static inline std::string Moment;
    static void KillSelf(const std::string& at)
    {
        if (Moment.empty() || at == Moment) ::raise(SIGKILL);
    }
    // Held once: the moment coming again (a writer that makes another temporary) goes on.
    static void ReportAndWait(const std::string& at)
    {
        if (!Moment.empty() && at != Moment) return;
        char c = 1;
        if (::write(Report, &c, 1) != 1 || ::read(Resume, &c, 1) != 1) ::_exit(3);
        *Hooked = nullptr;
    }
    int FReport[2] = {-1, -1}, FResume[2] = {-1, -1};
    pid_t FChild = -1;
    int FStatus = -1;
    bool FLetGo = false;
};
