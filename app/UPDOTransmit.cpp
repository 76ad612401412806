#include "app/TableEditors.h"

#include "app/EditorLook.h"
#include "app/data/StagedFiles.h"
#include "app/data/TpdoFile.h"
#include "app/data/TpdoRegisterFile.h"
#include "grid/view/VexColumnGrid.h"
#include "model/ProjectXml.h"
#include "model/UComon.h"

using namespace EditorLook;

namespace {

constexpr int Address_Start_Col = 3;
constexpr int On_Change_Col = 4;
constexpr int On_Timer_Col = 5;
constexpr int Mnemonic_Col = 7;

TTableLayout TpdoLayout()
{
    TTableLayout s{1100, 700, UPDOTransmit::Row_Count, UPDOTransmit::Key_Col, UPDOTransmit::Delete_Question_Text, 1122, 1123, 1124, {}};
    s.Columns = {{edNone, 40, clWindow},
                 {edNormal, 80, Blue},
                 {edNormal, 80, Blue},
                 {edNormal, 90, Pink},
                 {edDataCheckBox, 75, Green},
                 {edDataCheckBox, 70, Green},
                 {edNormal, 80, Green},
                 {edNormal, 250, clWhite}};
    return s;
}

}  // namespace

TFPDOTransmit::TFPDOTransmit(TComponent* AOwner) : TFTableEditor(AOwner, TpdoLayout())
{
    // A flag the compile reads as set ("y" as "Y") shows checked: its own text counts as the checked text, so the
    // file keeps it until the box is clicked, which writes "N".
    ZOD->OnGetCheckTrue = [this](TObject*, int ACol, int ARow, std::string& value) {
        if (ACol != On_Change_Col && ACol != On_Timer_Col) return;
        std::string text = ZOD->Cells(ACol, ARow);
        if (Y_Flag(text)) value = std::move(text);
    };
}

void TFPDOTransmit::Show_Columns()
{
    // Address Start is kept in the file but never shown.
    if (!ZOD->IsHiddenColumn(Address_Start_Col)) ZOD->HideColumn(Address_Start_Col);
    for (int c = On_Change_Col; c <= 6; ++c)
        if (ZOD->IsHiddenColumn(c)) ZOD->UnHideColumn(c);
    ZOD->Columns()->Items(Mnemonic_Col)->SetWidth(250);
}

TTableLoad TFPDOTransmit::Load_File() { return UPDOTransmit::Load(File_Transmit_PDO); }

void TFPDOTransmit::Save_File(const TCellTable& table, TStagedFiles& files)
{
    UPDOTransmit::Save(files.Stage(File_Transmit_PDO), table);
}

TCheckResult TFPDOTransmit::Check(const TCellTable& table) { return UPDOTransmit::Controllo_dati(table); }

void TFPDOTransmit::Follow_Moves(const TRowMoves& moves, TStagedFiles& files)
{
    UTPDODefine::Follow_PDO_Moves(File_Transmit_PDO_Define, moves, files.Stage(File_Transmit_PDO_Define));
}
