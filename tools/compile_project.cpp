// compile-project FOLDER: what the update step does before it starts the updater: compile the project
// and write FOLDER/bin/bank.bin.
#include "model/USaveBincc.h"
#include "tools/ToolProject.h"

int main(int argc, char** argv)
{
    return Run_Project_Tool(argc, argv, 2, "compile-project FOLDER", [] {
        Compile_Project();
        Save_Bank_File();
    });
}
