// write-eds FOLDER FILE: the EDS file of the project in FOLDER, as the main window's EDS step writes it.
#include "model/UEds.h"
#include "tools/ToolProject.h"

int main(int argc, char** argv)
{
    return Run_Project_Tool(argc, argv, 3, "write-eds FOLDER FILE", [argv] { Write_EDS_File(argv[2], 1); });
}
