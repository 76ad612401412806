/*
 * Edits the EMCY frame table: Load_File reads it from File_EMCY_Def, Check runs Controllo_dati on
 * it, and Save_File writes it through the staged files. Rows moved in the table are also carried
 * into File_EMCY_Word.
 */
#include "app/TableEditors.h"

#include "app/EditorLook.h"
#include "app/data/EmcyFrameFile.h"
#include "app/data/EmcyRegisterFile.h"
#include "app/data/StagedFiles.h"
#include "model/UComon.h"

using namespace EditorLook;

namespace {

TTableLayout EmcyFrameLayout()
{
    TTableLayout s{700, 700, UEMCYAccess::Row_Count, UEMCYAccess::Key_Col, UEMCYAccess::Delete_Question_Text, 716, 717, 718, {}};
    // Five columns: the first is 40 wide and not editable, then come four editable ones.
    s.Columns = {{edNone, 40, clWindow},
                 {edNormal, 110, Blue},
                 {edNormal, 110, Yellow},
                 {edNormal, 110, Yellow},
                 {edNormal, 300, clWhite}};
    return s;
}

}  // namespace

TFEMCYAccess::TFEMCYAccess(TComponent* AOwner) : TFTableEditor(AOwner, EmcyFrameLayout()) {}

TTableLoad TFEMCYAccess::Load_File() { return UEMCYAccess::Load(File_EMCY_Def); }

void TFEMCYAccess::Save_File(const TCellTable& table, TStagedFiles& files)
{
    UEMCYAccess::Save(files.Stage(File_EMCY_Def), table);
}

TCheckResult TFEMCYAccess::Check(const TCellTable& table) { return UEMCYAccess::Controllo_dati(table); }

void TFEMCYAccess::Follow_Moves(const TRowMoves& moves, TStagedFiles& files)
{
    // The word file is staged in the same set as the frame file.
    UEMCYDefine::Follow_Frame_Moves(File_EMCY_Word, moves, files.Stage(File_EMCY_Word));
}
