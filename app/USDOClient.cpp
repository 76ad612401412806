/*
 * Gives the shared table editor its SDO client settings: ten columns from SdoClientLayout, with
 * loading, checking and saving through USDOClient and File_SDO_Client. Saves go into Stage's
 * target for that file.
 */
#include "app/TableEditors.h"

#include "app/EditorLook.h"
#include "app/data/SdoClientFile.h"
#include "app/data/StagedFiles.h"
#include "model/UComon.h"

using namespace EditorLook;

namespace {

TTableLayout SdoClientLayout()
{
    TTableLayout s{500, 800, USDOClient::Row_Count, USDOClient::Key_Col, USDOClient::Delete_Question_Text, 527, 528, 529, {}};
    s.Columns = {{edNone, 40, clWindow},
                 {edNormal, 70, Yellow},
                 {edNormal, 70, Yellow},
                 {edNormal, 70, Yellow},
                 {edComboList, 95, Green, {"ReadOnly", "ReadWrite"}},
                 {edNormal, 70, Blue},
                 {edNormal, 70, Blue},
                 {edNormal, 70, Blue},
                 {edNormal, 70, Blue},
                 {edNormal, 148, clWhite}};
    return s;
}

}  // namespace

TFSDOClient::TFSDOClient(TComponent* AOwner) : TFTableEditor(AOwner, SdoClientLayout()) {}

TTableLoad TFSDOClient::Load_File() { return USDOClient::Load(File_SDO_Client); }

void TFSDOClient::Save_File(const TCellTable& table, TStagedFiles& files)
{
    USDOClient::Save(files.Stage(File_SDO_Client), table);
}

TCheckResult TFSDOClient::Check(const TCellTable& table) { return USDOClient::Controllo_dati(table); }
