// write-eds FOLDER FILE: the EDS file of the project in FOLDER, as the main window's EDS step writes it.
#include "model/UEds.h"
#include "tools/ToolProject.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: write-eds FOLDER FILE\n");
        return 2;
    }
    try {
        if (!DirectoryExists(argv[1])) throw EInOutError(Format("Project folder \"%s\" not found", argv[1]));
        Open_Project_Folder(argv[1]);
        Write_EDS_File(argv[2], 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
