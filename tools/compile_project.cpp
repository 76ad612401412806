// compile-project FOLDER: what the update step does before it starts the updater: compile the project
// and write FOLDER/bin/bank.bin.
#include "model/USaveBincc.h"
#include "tools/ToolProject.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: compile-project FOLDER\n");
        return 2;
    }
    try {
        if (!DirectoryExists(argv[1])) throw EInOutError(Format("Project folder \"%s\" not found", argv[1]));
        Open_Project_Folder(argv[1]);
        Compile_Project();
        Save_Bank_File();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
