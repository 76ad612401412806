#include "app/TableEditor.h"

#include "app/EditorForms.h"
#include "app/EditorLook.h"
#include "app/GridRows.h"
#include "app/data/LangTexts.h"
#include "app/data/StagedFiles.h"
#include "canupdate/button/LbButton.h"
#include "grid/view/VexColumnGrid.h"
#include "model/UComon.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <utility>

using namespace EditorLook;

namespace {

constexpr int Client_Height = 337;
constexpr int Row_Height = 22;

}  // namespace

TFTableEditor::TFTableEditor(TComponent* AOwner, TTableLayout layout)
    : TForm(AOwner), FLayout(std::move(layout)), FMoves(FLayout.Rows)
{
    Dialog_Form(this);
    SetClientSize(FLayout.ClientWidth, Client_Height);

    P_Title = Title_Panel(this, L_SW_Code, L_SW_Desc);
    L_SW_Code->SetCaption(Model_Code);
    P_Button = Button_Panel(this);
    // 110 x 28 each, left to right from x 16 with 8-pixel gaps.
    TLbButton** buttons[] = {&Btn_OK, &Btn_Cancel, &Btn_DelRow, &Btn_InsRow};
    for (int i = 0; i < 4; ++i) *buttons[i] = Button(this, P_Button, 16 + i * 118, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
    Btn_DelRow->OnClick = [this](TObject* s) { Btn_DelRowClick(s); };
    Btn_InsRow->OnClick = [this](TObject* s) { Btn_InsRowClick(s); };

    ZOD = new TVexColumnGrid(this);
    ZOD->SetParent(this);
    ZOD->SetAlign(alClient);
    ZOD->SetColCount(static_cast<int>(FLayout.Columns.size()));
    ZOD->SetRowCount(FLayout.Rows + 1);
    ZOD->SetFixedRows(1);
    ZOD->SetFixedCols(1);
    ZOD->SetDefaultRowHeight(Row_Height);
    // Every table is edited in place.
    ZOD->SetOptions(ZOD->Options() | goEditing);
    for (int c = 0; c < static_cast<int>(FLayout.Columns.size()); ++c) {
        const TTableColumn& column = FLayout.Columns[static_cast<size_t>(c)];
        TGridColumnItem* item = ZOD->Columns()->Items(c);
        item->SetWidth(column.Width);
        item->SetColor(column.Color);
        item->SetEditor(column.Editor);
        if (column.Editor == edDataCheckBox) item->SetAlignment(taCenter);
        for (const std::string& s : column.ComboItems) item->ComboItems()->Add(s);
    }

    OnShow = [this](TObject* s) { FormShow(s); };
    Set_Lang();
}

TFTableEditor::~TFTableEditor() { Forget_Editor(this); }

void TFTableEditor::Set_Lang()
{
    const TLangTexts& t = Lang_Texts;
    const int b = FLayout.TextBase;
    SetCaption(t[b]);
    L_SW_Desc->SetCaption(t[b + 1]);
    Btn_OK->SetCaption(t[b + 2]);
    Btn_Cancel->SetCaption(t[b + 3]);
    Btn_DelRow->SetCaption(t[b + 4]);
    Btn_InsRow->SetCaption(t[b + 5]);
    for (int c = 0; c < static_cast<int>(FLayout.Columns.size()); ++c) ZOD->Columns()->Items(c)->SetHeader(t[b + 6 + c]);
}

void TFTableEditor::Apply_Options()
{
    // The user's table options, which may change while this window lives.
    ZOD->Navigation()->SetAdvanceOnEnter(Opt_Jump_Field_Tables);
    ZOD->MouseActions()->SetAutoSizeColOnDblClick(Opt_Double_Click_Auto_Size);
    // A double click sizes a column at its header border, so the borders take the mouse while the option is on.
    ZOD->SetOptions(Opt_Double_Click_Auto_Size ? ZOD->Options() | goColSizing : ZOD->Options() & ~goColSizing);
}

void TFTableEditor::FormShow(TObject*)
{
    // The table has the keys: Enter on a focused OK would write the file at once.
    if (ZOD->CanFocus()) SetActiveControl(ZOD);
    Apply_Options();
    ZOD->HideEditor();
    FMoves.Clear();
    FRowsNotLoaded = 0;
    FFileRows = 0;
    Show_Columns();
    TTableLoad load;
    try {
        load = Load_File();
    } catch (const Exception& e) {
        // A file that cannot be read is not shown as an empty table, which OK would write over it.
        Error_Box(e.Message());
        SetModalResult(mrCancel);
        return;
    }
    FRowsNotLoaded = load.Rows_Not_Loaded;
    FFileRows = Rows_Held(load.Cells) + load.Rows_Not_Loaded;
    Put_Table(load.Cells);
    ZOD->SetTopRow(1);
    ZOD->SetCol(1);
    ZOD->SetRow(1);
}

void TFTableEditor::Put_Table(const TCellTable& table)
{
    const int cols = ZOD->AllColCount();
    ZOD->BeginUpdate();
    for (int r = 0; r < FLayout.Rows; ++r)
        for (int c = 0; c < cols; ++c) ZOD->SetCells(c, r + 1, Cell(table, r, c));
    ZOD->EndUpdate();
}

TCellTable TFTableEditor::Grid_Table() const
{
    const int cols = ZOD->AllColCount();
    TCellTable table(static_cast<size_t>(FLayout.Rows), TCellRow(static_cast<size_t>(cols)));
    for (int r = 0; r < FLayout.Rows; ++r)
        for (int c = 0; c < cols; ++c) table[static_cast<size_t>(r)][static_cast<size_t>(c)] = ZOD->Cells(c, r + 1);
    return table;
}

bool TFTableEditor::Controllo_dati()
{
    ZOD->HideEditor();  // the text being typed belongs to the table
    if (const TCheckResult fault = Check(Grid_Table())) {
        Error_Box(fault->Message(Lang_Texts));
        return false;
    }
    return true;
}

void TFTableEditor::Btn_OKClick(TObject*)
{
    if (!Controllo_dati()) return;
    const TCellTable table = Grid_Table();
    // Saving writes the table only: rows the file held past the grid, and rows below the first empty key, go.
    if (FRowsNotLoaded > 0 && !Confirm_Loss(Lang_Texts[FLayout.RowsNotLoadedText])) return;
    if (Rows_Below_Table(table, FLayout.KeyCol) > 0 && !Confirm_Loss(Lang_Texts[FLayout.RowsBelowText])) return;
    // The table and the lists that follow its rows are both written in full before either replaces its file.
    TStagedFiles files;
    try {
        Save_File(table, files);
        // Frames the save leaves out take their lists with them, or a frame typed in their row would get them.
        TRowMoves moves = FMoves;
        const int extent = Table_Extent(table, FLayout.KeyCol);
        if (!moves.Empty() || extent < FFileRows) moves.Keep(extent);
        Follow_Moves(moves, files);
        files.Commit();
    } catch (const Exception& e) {
        Error_Box(files.NamingTargets(e.Message()));
        return;
    }
    FMoves.Clear();
    FRowsNotLoaded = 0;
    FFileRows = Table_Extent(table, FLayout.KeyCol);
    SetModalResult(mrOk);
}

void TFTableEditor::Btn_DelRowClick(TObject*)
{
    ZOD->HideEditor();
    const int row = ZOD->Row();
    if (row < 1) return;
    if (!Confirm(Lang_Texts[FLayout.DeleteQuestion] + std::to_string(row))) return;
    Del_Row(row, ZOD);
    FMoves.Delete(row - 1);
}

void TFTableEditor::Btn_InsRowClick(TObject*)
{
    ZOD->HideEditor();
    const int row = ZOD->Row();
    if (row < 1) return;
    if (Last_Row_Holds_Data(ZOD)) {
        Error_Box(Lang_Texts[FLayout.TableFullText]);
        return;
    }
    Ins_Row(row, ZOD);
    FMoves.Insert(row - 1);
}
