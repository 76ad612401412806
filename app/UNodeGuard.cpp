/*
 * Gives the shared table editor its node-guard settings: NodeGuardLayout fixes the grid's five
 * columns, and loading, checking and saving all go through UNodeGuard with File_NodeGuard, so this
 * form keeps no table state of its own.
 */
#include "app/TableEditors.h"

#include "app/EditorLook.h"
#include "app/data/NodeGuardFile.h"
#include "app/data/StagedFiles.h"
#include "model/UComon.h"

using namespace EditorLook;

namespace {

TTableLayout NodeGuardLayout()
{
    TTableLayout s{1300, 700, UNodeGuard::Row_Count, UNodeGuard::Key_Col, UNodeGuard::Delete_Question_Text, 1316, 1317, 1318, {}};
    s.Columns = {{edNone, 40, clWindow},
                 {edNormal, 120, Blue},
                 {edNormal, 120, Yellow},
                 {edNormal, 120, Yellow},
                 {edNormal, 275, clWhite}};
    return s;
}

}  // namespace

TFNodeGuard::TFNodeGuard(TComponent* AOwner) : TFTableEditor(AOwner, NodeGuardLayout()) {}

TTableLoad TFNodeGuard::Load_File() { return UNodeGuard::Load(File_NodeGuard); }

void TFNodeGuard::Save_File(const TCellTable& table, TStagedFiles& files)
{
    // UNodeGuard::Save writes into what Stage returns for File_NodeGuard, not into that file
    // directly.
    UNodeGuard::Save(files.Stage(File_NodeGuard), table);
}

TCheckResult TFNodeGuard::Check(const TCellTable& table) { return UNodeGuard::Controllo_dati(table); }
