// The files the editors write are the files the compile reads: one project written through the data
// side, compiled, and its tables checked.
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

#include "TableTestUtil.h"
#include "TestFiles.h"

#include "model/UComon.h"
#include "model/USaveBincc.h"

#include <gtest/gtest.h>

using tabletest::Table;

TEST(ProjectCompile, ReadsWhatTheEditorsWrite)
{
    // Project_Dir is assigned and Set_Files called before anything else, ahead of every save
    // through a File_ path and ahead of the compile.
    Project_Dir = testfiles::TestDir();
    Set_Files();

    // CAN_BR_Index 4 is saved as CAN_BR 5, and the compile turns it into the bit rate of 250000
    // checked below.
    UParGen::TParGen par;
    par.CAN_ID = "0x20";
    par.CAN_BR_Index = 4;
    par.Modbus_Slave_Parity_Index = 2;
    par.Modbus_Slave_ID_Dev = "17";
    UParGen::Save(File_ParGen, par);
    USDOClient::Save(File_SDO_Client, Table(1500, 10, {{"100", "3", "1", "ReadWrite", "5", "0x2000", "1", "2", "m"}}));
    USDOServer::Save(File_SDO_Server, Table(1500, 9, {{"40", "1", "2", "ReadWrite", "0x2100", "3", "2", ""}}));
    UPDOReceive::Save(File_RPDO_Def, Table(16, 5, {{"0x181", "4", "500", ""}, {"0x182", "2", "0", ""}}));
    UPDOTransmit::Save(File_Transmit_PDO, Table(16, 8, {{"0x201", "2", "", "Y", "Y", "250", ""}}));
    UNodeGuard::Save(File_NodeGuard, Table(32, 5, {{"9", "1000", "3", ""}}));
    UEMCYAccess::Save(File_EMCY_Def, Table(100, 5, {{"5", "0x8130", "0x11", ""}}));

    // The EMCY frames are loaded from the frame file saved just above, so there is one frame; its
    // register list is set and written to File_EMCY_Word.
    auto emcy = UEMCYDefine::Load(File_EMCY_Def, File_EMCY_Word);
    emcy[0].Lista_Mod_Reg = {{"300", 2, 5}};
    UEMCYDefine::Save(File_EMCY_Word, emcy);
    // The list goes on the second PDO, 0x182; the compiled map entry carries PDO_Number 1 and
    // Lo_Select 2.
    auto rpdo = URPDODefine::Load(File_RPDO_Def, File_SDO_PDO);
    rpdo[1].Lista_Mod_Reg = {{"400", 1, 2}};
    URPDODefine::Save(File_SDO_PDO, rpdo);
    auto tpdo = UTPDODefine::Load(File_Transmit_PDO, File_Transmit_PDO_Define);
    // The fourth value is Send_on_Write, which reaches TPDO_Map_Table as 1.
    tpdo[0].Lista_Mod_Reg = {{"500", 2, 1, 1}};
    UTPDODefine::Save(File_Transmit_PDO_Define, tpdo);

    // Compile_Project reads the files back and fills the global tables checked below.
    Compile_Project();

    // Node ID 0x20 comes from the text "0x20", so hex text is read; parity index 2 arrives as
    // parity 2 unchanged.
    EXPECT_EQ(Param_Block.CAN_Node_ID, 0x20u);
    EXPECT_EQ(Param_Block.CAN_Bit_Rate, 250000u);
    EXPECT_EQ(Param_Block.Modbus_Parity, 2u);
    EXPECT_EQ(Param_Block.Modbus_Slave_ID, 17u);
    EXPECT_EQ(SDO_Client_Table[0].IndexA, 100);
    EXPECT_EQ(SDO_Client_Table[0].conf, 113);
    EXPECT_EQ(SDO_Client_Table[0].IndexB, 0x2000);
    EXPECT_EQ(SDO_Map_Table[0].Address, 40);
    EXPECT_EQ(SDO_Map_Table[0].R_W, 1);
    EXPECT_EQ(RPDO_Table[1].cobid, 0x182);
    EXPECT_EQ(RPDO_Map_Table[0].Register, 400);
    EXPECT_EQ(RPDO_Map_Table[0].PDO_Number, 1);
    EXPECT_EQ(RPDO_Map_Table[0].Lo_Select, 2);
    EXPECT_EQ(TPDO_Table[0].Timer, 250u);
    EXPECT_EQ(TPDO_Map_Table[0].Register, 500);
    EXPECT_EQ(TPDO_Map_Table[0].Send_on_Write, 1);
    EXPECT_EQ(NodeGuard_Table[0].NodeID, 9);
    EXPECT_EQ(EMCY_Table[0].EMCY_Error_Code, 0x8130);
    // Hi_Select 2 and Lo_Select 5 come from the register {"300", 2, 5} set on the EMCY frame.
    EXPECT_EQ(EMCY_Word_Table[0].Dati_Word, 300);
    EXPECT_EQ(EMCY_Word_Table[0].Hi_Select, 2);
    EXPECT_EQ(EMCY_Word_Table[0].Lo_Select, 5);
}
