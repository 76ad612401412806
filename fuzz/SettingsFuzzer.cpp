// The settings file beside the program.
#include "app/data/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = Fuzz_Dir() + "/Tessaran.xml";
    Put_File(file, Input_Text(data, size));
    // Every fault gives the default of the value: nothing may escape.
    Read_Settings(file);
    return 0;
}
