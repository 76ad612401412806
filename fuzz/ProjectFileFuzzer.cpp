// One project file as the compile reads it and as its editor loads it (and checks it for OK). Built
// once per file: PROJECT_FILE is the file's position in Project_File_Names. A register list needs
// its frames beside it; those come from the typical fixture project.
#include "app/data/EmcyFrameFile.h"
#include "app/data/EmcyRegisterFile.h"
#include "app/data/NodeGuardFile.h"
#include "app/data/ParGenFile.h"
#include "app/data/RpdoFile.h"
#include "app/data/RpdoRegisterFile.h"
#include "app/data/SdoClientFile.h"
#include "app/data/SdoServerFile.h"
#include "app/data/TpdoFile.h"
#include "app/data/TpdoRegisterFile.h"
#include "fuzz/FuzzSupport.h"
#include "model/UComon.h"
#include "model/USaveBincc.h"

namespace {

std::string F(int index) { return Project_Dir + "/" + Project_File_Names[index]; }

struct TReaders {
    void (*Compile)();
    void (*Edit)();
    int Companion;  // the file this one needs beside it, or -1
};

const TReaders Readers[Project_File_Count] = {
    {Read_ParGen_File, [] { UParGen::Controllo_Dati(UParGen::Load(F(0))); }, -1},
    {Read_SDO_Client_File, [] { USDOClient::Controllo_dati(USDOClient::Load(F(1)).Cells); }, -1},
    {Read_SDO_Server_File, [] { USDOServer::Controllo_dati(USDOServer::Load(F(2)).Cells); }, -1},
    {Read_EMCY_Files,
     [] {
         UEMCYAccess::Controllo_dati(UEMCYAccess::Load(F(3)).Cells);
         UEMCYDefine::Load(F(3), F(4));
     },
     4},
    {Read_EMCY_Files, [] { UEMCYDefine::Load(F(3), F(4)); }, 3},
    {Read_RPDO_Files,
     [] {
         UPDOReceive::Controllo_dati(UPDOReceive::Load(F(5)).Cells);
         URPDODefine::Load(F(5), F(6));
     },
     6},
    {Read_RPDO_Files, [] { URPDODefine::Load(F(5), F(6)); }, 5},
    {Read_TPDO_Files,
     [] {
         UPDOTransmit::Controllo_dati(UPDOTransmit::Load(F(7)).Cells);
         UTPDODefine::Load(F(7), F(8));
     },
     8},
    {Read_TPDO_Files, [] { UTPDODefine::Load(F(7), F(8)); }, 7},
    {Read_NodeGuard_File, [] { UNodeGuard::Controllo_dati(UNodeGuard::Load(F(9)).Cells); }, -1},
};

const TReaders& Reader = Readers[PROJECT_FILE];

// What a compile that did not refuse the file must have made: counts within the tables, a whole image.
void Check_Compile()
{
    const uint32_t capacity[10] = {SDO_Client_Capacity, SDO_Object_Capacity, SDO_Map_Capacity, RPDO_Capacity,
                                   RPDO_Map_Capacity,   TPDO_Capacity,       TPDO_Map_Capacity, NodeGuard_Capacity,
                                   EMCY_Capacity,       EMCY_Word_Capacity};
    for (int t = 0; t < 10; ++t)
        if (Param_Block.Row_Counts[t] > capacity[t]) __builtin_trap();
    if (Bank_Length != Bank_File_Length) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Project_Dir = Fuzz_Dir();
        Set_Files();
        if (Reader.Companion >= 0)
            Put_File(F(Reader.Companion), Fixture_File(std::string("model/typical/") + Project_File_Names[Reader.Companion]));
        return true;
    }();
    (void)ready;
    Put_File(F(PROJECT_FILE), Input_Text(data, size));

    try {
        Bank_Length = 0;
        Set_Default_Parameters();
        Clear_Tables();
        Reader.Compile();
        Build_Bank_Image();
        Check_Compile();
    } catch (const Exception&) {
        // Refused with a message: what a reader should do with bad input.
    }
    try {
        Reader.Edit();
    } catch (const Exception&) {
    }
    return 0;
}
