/*
 * Gives the shared table editor its RPDO settings: five columns from RpdoLayout, with loading,
 * checking and saving through UPDOReceive and File_RPDO_Def. Row moves are passed on to
 * File_SDO_PDO.
 */
#include "app/TableEditors.h"

#include "app/EditorLook.h"
#include "app/data/RpdoFile.h"
#include "app/data/RpdoRegisterFile.h"
#include "app/data/StagedFiles.h"
#include "grid/view/VexColumnGrid.h"
#include "model/UComon.h"

using namespace EditorLook;

namespace {

// These are grid column indices and must match the column order in RpdoLayout, where 3 is the
// green column and 4 the 330-wide last one.
constexpr int TimeOut_Col = 3;
constexpr int Mnemonic_Col = 4;

TTableLayout RpdoLayout()
{
    TTableLayout s{900, 700, UPDOReceive::Row_Count, UPDOReceive::Key_Col, UPDOReceive::Delete_Question_Text, 916, 917, 918, {}};
    s.Columns = {{edNone, 40, clWindow},
                 {edNormal, 100, Blue},
                 {edNormal, 100, Blue},
                 {edNormal, 100, Green},
                 {edNormal, 330, clWhite}};
    return s;
}

}  // namespace

TFPDOReceive::TFPDOReceive(TComponent* AOwner) : TFTableEditor(AOwner, RpdoLayout()) {}

void TFPDOReceive::Show_Columns()
{
    if (ZOD->IsHiddenColumn(TimeOut_Col)) ZOD->UnHideColumn(TimeOut_Col);
    ZOD->Columns()->Items(Mnemonic_Col)->SetWidth(330);
}

TTableLoad TFPDOReceive::Load_File() { return UPDOReceive::Load(File_RPDO_Def); }

void TFPDOReceive::Save_File(const TCellTable& table, TStagedFiles& files)
{
    UPDOReceive::Save(files.Stage(File_RPDO_Def), table);
}

TCheckResult TFPDOReceive::Check(const TCellTable& table) { return UPDOReceive::Controllo_dati(table); }

// When rows move, URPDODefine::Follow_PDO_Moves is given File_SDO_PDO and that file's staged
// target, so the other file is written with the moves applied.
void TFPDOReceive::Follow_Moves(const TRowMoves& moves, TStagedFiles& files)
{
    URPDODefine::Follow_PDO_Moves(File_SDO_PDO, moves, files.Stage(File_SDO_PDO));
}
