// The whole compile of a project folder: the input packs the ten files (see Split_Project).
#include "fuzz/FuzzSupport.h"
#include "model/UComon.h"
#include "model/USaveBincc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Project_Dir = Fuzz_Dir() + "/project";
        Set_Files();
        return true;
    }();
    (void)ready;
    Write_Project(Project_Dir, Input_Text(data, size));
    try {
        Compile_Project();
        const uint32_t capacity[10] = {SDO_Client_Capacity, SDO_Object_Capacity, SDO_Map_Capacity, RPDO_Capacity,
                                       RPDO_Map_Capacity,   TPDO_Capacity,       TPDO_Map_Capacity, NodeGuard_Capacity,
                                       EMCY_Capacity,       EMCY_Word_Capacity};
        for (int t = 0; t < 10; ++t)
            if (Param_Block.Row_Counts[t] > capacity[t]) __builtin_trap();
        if (Bank_Length != Bank_File_Length) __builtin_trap();
    } catch (const Exception&) {
        // A failed compile must not leave an image to be saved.
        if (Bank_Length != 0) __builtin_trap();
    }
    return 0;
}
