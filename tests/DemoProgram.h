#pragma once
// What every demo program does before and after its window: a usage line for --help, and where there is no display
// to open a window on, a message saying so in place of an uncaught error.
#include "platform/ui/Forms.h"

#include <cstdio>
#include <cstring>

// Prints "usage: PROGRAM OPTIONS" and answers true when an argument is --help or -h.
inline bool AskedForHelp(int argc, char** argv, const char* options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "-h") != 0) continue;
        const char* slash = std::strrchr(argv[0], '/');
        std::printf("usage: %s %s\n", slash ? slash + 1 : argv[0], options);
        return true;
    }
    return false;
}

// Says that there is no display; the exit code of a demo that could not open its window.
inline int NoDisplay(const ENoDisplay& e)
{
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
}
