/*
 * Gives the shared table editor its SDO server settings: nine columns from SdoServerLayout, with
 * loading, checking and saving through USDOServer and File_SDO_Server. Saves go into Stage's
 * target for that file.
 */
#include "app/TableEditors.h"

#include "app/EditorLook.h"
#include "app/data/SdoServerFile.h"
#include "app/data/StagedFiles.h"
#include "model/UComon.h"

using namespace EditorLook;

namespace {

TTableLayout SdoServerLayout()
{
    TTableLayout s{600, 800, USDOServer::Row_Count, USDOServer::Key_Col, USDOServer::Delete_Question_Text, 625, 626, 627, {}};
    s.Columns = {{edNone, 40, clWindow},
                 {edNormal, 70, Yellow},
                 {edNormal, 70, Yellow},
                 {edNormal, 70, Yellow},
                 {edComboList, 95, Green, {"ReadOnly", "ReadWrite"}},
                 {edNormal, 70, Blue},
                 {edNormal, 70, Blue},
                 {edNormal, 70, Blue},
                 {edNormal, 218, clWhite}};
    return s;
}

}  // namespace

TFSDOServer::TFSDOServer(TComponent* AOwner) : TFTableEditor(AOwner, SdoServerLayout()) {}

TTableLoad TFSDOServer::Load_File() { return USDOServer::Load(File_SDO_Server); }

void TFSDOServer::Save_File(const TCellTable& table, TStagedFiles& files)
{
    USDOServer::Save(files.Stage(File_SDO_Server), table);
}

TCheckResult TFSDOServer::Check(const TCellTable& table) { return USDOServer::Controllo_dati(table); }
