#pragma once
// TFTableEditor: the window the six table editors share. A title panel, the table grid `ZOD` and a button bar with
// OK, Cancel, Delete Row and Insert Row. Each showing loads the editor's project file into the grid; OK checks every
// row, reports the first fault and stays open, or writes the file and closes. A descendant names its columns,
// texts and file through its TTableLayout and the three file operations.
#include "app/data/RowMoves.h"
#include "app/data/TableFile.h"
#include "grid/base/GridTypes.h"
#include "platform/ui/Forms.h"

#include <string>
#include <vector>

class TStagedFiles;
class TLbButton;
class TLabel;
class TPanel;
class TVexColumnGrid;

struct TTableColumn {
    TEditorType Editor;
    int Width;
    TColor Color;
    std::vector<std::string> ComboItems = {};
};

struct TTableLayout {
    int TextBase;           // caption; then description, the four buttons and the headers follow
    int ClientWidth;        // the client area is ClientWidth x 337
    int Rows;               // table rows, the header row not counted
    int KeyCol;             // the table ends at the first row whose key cell, trimmed, is empty
    int DeleteQuestion;     // asked with the row number before a row goes
    int TableFullText;      // Insert Row refused: the last row holds data
    int RowsBelowText;      // OK would drop rows below the first empty key
    int RowsNotLoadedText;  // OK would drop rows of the file that did not fit
    std::vector<TTableColumn> Columns;
};

class TFTableEditor : public TForm {
public:
    ~TFTableEditor() override;

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_OK;
    TLbButton* Btn_Cancel;
    TLbButton* Btn_DelRow;
    TLbButton* Btn_InsRow;
    TVexColumnGrid* ZOD;

    // Texts from the UI text table; the main window calls it again when the language changes.
    void Set_Lang();
    // Checks the table; on a fault shows it in an error box and answers false.
    bool Controllo_dati();

    void FormShow(TObject* Sender);
    void Btn_OKClick(TObject* Sender);
    void Btn_DelRowClick(TObject* Sender);
    void Btn_InsRowClick(TObject* Sender);

    // The grid's rows as a table (row i is grid row i + 1), every real column.
    TCellTable Grid_Table() const;
    const TTableLayout& TableLayout() const { return FLayout; }

protected:
    TFTableEditor(TComponent* AOwner, TTableLayout layout);

    virtual TTableLoad Load_File() = 0;
    // Writes the table to the temporary file `files` gives for the editor's file.
    virtual void Save_File(const TCellTable& table, TStagedFiles& files) = 0;
    virtual TCheckResult Check(const TCellTable& table) = 0;
    // Column layout that every showing restores (hidden columns, widths).
    virtual void Show_Columns() {}
    // With the table: files that hold lists by row follow the row moves, and lose the lists of rows the save
    // leaves out, written to the temporary files `files` gives for them, so that the table and its lists replace
    // their files together.
    virtual void Follow_Moves(const TRowMoves& moves, TStagedFiles& files)
    {
        (void)moves;
        (void)files;
    }

    void Put_Table(const TCellTable& table);

private:
    void Apply_Options();

    TTableLayout FLayout;
    TRowMoves FMoves;
    int FRowsNotLoaded = 0;
    int FFileRows = 0;  // rows the file held when it was loaded or saved
};
