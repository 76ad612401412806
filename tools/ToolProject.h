#pragma once
// Opens a project folder for the command-line tools the way the main window opens one.
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

// The folder is opened once, as the main window opens a project (another user's link in its place is refused,
// naming it), and every step of the run works inside it.
inline void Open_Project_Folder(const std::string& folder)
{
    const std::string dir = ExcludeTrailingPathDelimiter(folder);
    Hold_Project_Folder(dir);
    Project_Dir = dir;
    Project_Name = ExtractFileName(Project_Dir);
    Set_Files();
}

// A tool's main: `argc` must be `wantArgc` (2 on wrong use), the project folder argv[1] is opened and held for
// the whole run, and `work` runs; a failure prints its message and answers 1. A folder without any of the ten
// project files is refused: a run that read no project file must not write an image or an EDS file of defaults
// (the program's own steps work on the new folders it makes, which have none yet).
inline int Run_Project_Tool(int argc, char** argv, int wantArgc, const char* usage, const std::function<void()>& work)
{
    IgnoreFileSizeSignal();
    if (argc != wantArgc) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    // A run inside a test leaves nothing held for the next.
    struct TRelease {
        ~TRelease() { Hold_Project_Folder(""); }
    } const release;
    try {
        if (const std::string problem = Project_Folder_Problem(argv[1]); !problem.empty()) throw EInOutError(problem);
        Open_Project_Folder(argv[1]);
        const TProjectFolderHold held;
        if (!held.Holds_Project_File())
            throw EInOutError(
                Format("\"%s\" is not a project folder", MessageText(Project_Dir, MessagePathChars).c_str()));
        work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
