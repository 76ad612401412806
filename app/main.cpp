// Entry point of the configuration program.
#include "platform/rtl/SysUtils.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The project model, the compile and the EDS export work without a window; the main window
    // is not part of this build yet, so say so instead of starting half a program.
    std::fprintf(stderr, "corvane: the main window is not available in this build yet.\n"
                         "Use compile-project and write-eds (built with the tests) to compile a project folder.\n");
    return 0;
}
