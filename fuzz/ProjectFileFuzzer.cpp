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

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::string F(int index) { return Project_Dir + "/" + Project_File_Names[index]; }

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "FAULT: %s\n", what);
    std::abort();
}

// Where an editor saves what it loaded: beside the project, so the project files stay the input.
std::string Saved_Copy()
{
    const std::string path = Fuzz_Dir() + "/saved.xml";
    std::remove(path.c_str());
    return path;
}

// The editor loads, checks, saves and loads again: saving must lose nothing of the table.
template <class TLoad, class TSave, class TCheck>
void Table_Round_Trip(const std::string& file, int keyCol, TLoad load, TSave save, TCheck check)
{
    const TCellTable first = load(file).Cells;
    check(first);
    const std::string copy = Saved_Copy();
    save(copy, first);
    const TCellTable second = load(copy).Cells;
    const int extent = Table_Extent(first, keyCol);
    if (Table_Extent(second, keyCol) != extent) Fail("the saved table has another number of rows");
    for (int r = 0; r < extent; ++r)
        if (first[static_cast<size_t>(r)] != second[static_cast<size_t>(r)]) Fail("a saved row reads back changed");
}

// The frame each register of a map table belongs to, as the compile stored it.
uint32_t Compiled_Frame(int mapTable, uint32_t entry)
{
    switch (mapTable) {
    case 4: return RPDO_Map_Table[entry].PDO_Number;
    case 6: return TPDO_Map_Table[entry].PDO_Number;
    default: return EMCY_Word_Table[entry].EMCY_Index;
    }
}

// The same for a register list file, whose frames come from the frame file beside it. When the
// compile took the files, the editor shows the frames and, under each, the registers it compiled.
template <class TLoad, class TSave>
void List_Round_Trip(const std::string& frameFile, const std::string& listFile, int frameTable, int mapTable,
                     TLoad load, TSave save)
{
    const auto first = load(frameFile, listFile);
    if (Bank_Length == Bank_File_Length) {
        if (first.size() != Param_Block.Row_Counts[frameTable]) Fail("the editor shows other frames than compiled");
        std::vector<size_t> compiled(first.size());
        for (uint32_t i = 0; i < Param_Block.Row_Counts[mapTable]; ++i) ++compiled.at(Compiled_Frame(mapTable, i));
        for (size_t f = 0; f < first.size(); ++f)
            if (first[f].Lista_Mod_Reg.size() != compiled[f]) Fail("the editor shows other registers than compiled");
    }
    const std::string copy = Saved_Copy();
    save(copy, first);
    if (load(frameFile, copy) != first) Fail("a saved register list reads back changed");
}

void Edit_SDO_Client() { Table_Round_Trip(F(1), USDOClient::Key_Col, USDOClient::Load, USDOClient::Save, USDOClient::Controllo_dati); }
void Edit_SDO_Server() { Table_Round_Trip(F(2), USDOServer::Key_Col, USDOServer::Load, USDOServer::Save, USDOServer::Controllo_dati); }
void Edit_EMCY_Frames() { Table_Round_Trip(F(3), UEMCYAccess::Key_Col, UEMCYAccess::Load, UEMCYAccess::Save, UEMCYAccess::Controllo_dati); }
void Edit_EMCY_Lists() { List_Round_Trip(F(3), F(4), 8, 9, UEMCYDefine::Load, UEMCYDefine::Save); }
void Edit_RPDO_Frames() { Table_Round_Trip(F(5), UPDOReceive::Key_Col, UPDOReceive::Load, UPDOReceive::Save, UPDOReceive::Controllo_dati); }
void Edit_RPDO_Lists() { List_Round_Trip(F(5), F(6), 3, 4, URPDODefine::Load, URPDODefine::Save); }
void Edit_TPDO_Frames() { Table_Round_Trip(F(7), UPDOTransmit::Key_Col, UPDOTransmit::Load, UPDOTransmit::Save, UPDOTransmit::Controllo_dati); }
void Edit_TPDO_Lists() { List_Round_Trip(F(7), F(8), 5, 6, UTPDODefine::Load, UTPDODefine::Save); }
void Edit_NodeGuard() { Table_Round_Trip(F(9), UNodeGuard::Key_Col, UNodeGuard::Load, UNodeGuard::Save, UNodeGuard::Controllo_dati); }

struct TReaders {
    void (*Compile)();
    void (*Edit)();
    int Companion;  // the file this one needs beside it, or -1
};

const TReaders Readers[Project_File_Count] = {
    {Read_ParGen_File, [] { UParGen::Controllo_Dati(UParGen::Load(F(0))); }, -1},
    {Read_SDO_Client_File, Edit_SDO_Client, -1},
    {Read_SDO_Server_File, Edit_SDO_Server, -1},
    {Read_EMCY_Files, [] { Edit_EMCY_Frames(); Edit_EMCY_Lists(); }, 4},
    {Read_EMCY_Files, Edit_EMCY_Lists, 3},
    {Read_RPDO_Files, [] { Edit_RPDO_Frames(); Edit_RPDO_Lists(); }, 6},
    {Read_RPDO_Files, Edit_RPDO_Lists, 5},
    {Read_TPDO_Files, [] { Edit_TPDO_Frames(); Edit_TPDO_Lists(); }, 8},
    {Read_TPDO_Files, Edit_TPDO_Lists, 7},
    {Read_NodeGuard_File, Edit_NodeGuard, -1},
};

const TReaders& Reader = Readers[PROJECT_FILE];

// What a compile that did not refuse the file must have made: counts within the tables, map entries
// naming a frame that was read, a whole image.
void Check_Compile()
{
    const uint32_t capacity[10] = {SDO_Client_Capacity, SDO_Object_Capacity, SDO_Map_Capacity, RPDO_Capacity,
                                   RPDO_Map_Capacity,   TPDO_Capacity,       TPDO_Map_Capacity, NodeGuard_Capacity,
                                   EMCY_Capacity,       EMCY_Word_Capacity};
    for (int t = 0; t < 10; ++t)
        if (Param_Block.Row_Counts[t] > capacity[t]) Fail("a table count past its capacity");
    const uint32_t* counts = Param_Block.Row_Counts;
    for (uint32_t i = 0; i < counts[4]; ++i)
        if (RPDO_Map_Table[i].PDO_Number >= counts[3]) Fail("a receive map entry names no PDO");
    for (uint32_t i = 0; i < counts[6]; ++i)
        if (TPDO_Map_Table[i].PDO_Number >= counts[5]) Fail("a transmit map entry names no PDO");
    for (uint32_t i = 0; i < counts[9]; ++i)
        if (EMCY_Word_Table[i].EMCY_Index >= counts[8]) Fail("an emergency register names no frame");
    if (counts[1] > counts[2]) Fail("more SDO objects than rows");
    if (Bank_Length != Bank_File_Length) Fail("no whole image");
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
