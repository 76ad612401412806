// The table editors as a user meets them: filled through the grid with real keys and clicks, checked on OK (error
// box, the window stays open, nothing written), saved once fixed; rows deleted and inserted with every column and
// the register lists kept with their frames; the table options; files that cannot be read. Pictures are saved
// for a person to look at.
#include "EditorTestSupport.h"

#include "app/Editors.h"
#include "app/RegisterDialogs.h"
#include "app/TableEditors.h"
#include "canupdate/button/LbButton.h"
#include "grid/view/GridCombo.h"
#include "app/data/NodeGuardFile.h"
#include "app/data/ParGenFile.h"
#include "model/USaveBincc.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

#include "LinkRefusals.h"
#include "ReplacedProject.h"

namespace {

using namespace TestHarness;

template <class TF>
struct Shown {
    Shown() : Form(new TF(nullptr))
    {
        ShowAndActivate(Form.get());
        ProcessEvents();
    }
    TF* operator->() const { return Form.get(); }
    TF* get() const { return Form.get(); }
    std::unique_ptr<TF> Form;
};

using TableEditor = EditorTest;

const std::string SdoRow = R"(<row conf="113" IndexA="16" SubindexA="0" devIDB="5" IndexB="0x2000" SubindexB="1" nbyteB="2" mnemonico="Speed"/>)";

TEST_F(TableEditor, SdoClientFilledThroughTheGridRefusesABadRowThenSaves)
{
    Shown<TFSDOClient> ed;
    TVexColumnGrid* g = ed->ZOD;
    EXPECT_EQ(ed->ClientWidth(), 800);
    EXPECT_EQ(ed->ClientHeight(), 337);
    EXPECT_EQ(g->Cells(0, 1500), "1500");
    EXPECT_EQ(g->RowCount(), 1501);

    const char* row1[] = {"", "100", "1", "2", "ReadWrite", "200", "0x2000", "3", "2", "Pressure"};
    for (int c = 1; c < 10; ++c) {
        SCOPED_TRACE(c);
        TypeCell(g, c, 1, row1[c]);
        EXPECT_EQ(g->Cells(c, 1), row1[c]);
    }
    Picture(ed.get(), "sdo_client_editor");

    ClickControl(ed->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error row 1!! Device ID must be between 1 and 127"});
    EXPECT_EQ(ed->ModalResult(), mrNone) << "the window stays open";
    EXPECT_FALSE(FileExists(File_SDO_Client)) << "nothing is written";

    // The fix is still in the cell's editor when OK is clicked: it belongs to the table.
    ClickCell(g, 5, 1);
    TypeText(g, "5");
    ProcessEvents();
    ASSERT_TRUE(g->EditorMode());
    ClickControl(ed->Btn_OK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ed->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_SDO_Client),
              R"(<sdo><row conf="50" IndexA="100" SubindexA="0" devIDB="5" IndexB="0x2000" SubindexB="3" nbyteB="2" mnemonico="Pressure"/></sdo>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");
}

TEST_F(TableEditor, EveryTableEditorIsFilledThroughItsGridCheckedAndSaved)
{
    // Each editor gets one row typed cell by cell with one bad value; OK refuses it, the fix is typed, OK writes.
    const struct {
        const char* name;
        std::function<TFTableEditor*()> make;
        const std::string* file;
        int width, rows;
        const char* caption;
        std::vector<std::pair<int, std::string>> typed;  // column, text
        int badCol;
        const char *fix, *error, *written;
    } cases[] = {
        {"sdo_server_editor", [] { return new TFSDOServer(nullptr); }, &File_SDO_Server, 800, 1500, "Set Server SDO",
         {{1, "7"}, {2, "0"}, {3, "1"}, {4, "ReadOnly"}, {5, "0x1FFF"}, {6, "0"}, {7, "2"}, {8, "Srv"}}, 5, "0x2000",
         "Error row 1!! Index must be between 0x2000 and 0x5FFF",
         R"(<SDO_Server><row Address="7" HiWord="0" LoWord="1" R_W="ReadOnly" Index="0x2000" SubIndex="0" nByte="2" Mnemonic="Srv"/></SDO_Server>)"},
        {"emcy_frame_editor", [] { return new TFEMCYAccess(nullptr); }, &File_EMCY_Def, 700, 100, "Set Emergency",
         {{1, "3"}, {2, "0x8130"}, {3, "256"}, {4, "Guard"}}, 3, "0x11",
         "Error row 1!! Error Register must be between 0x00 and 0xFF",
         R"(<EMCY><row ID_EMCY="3" EMCY_Error_Code="0x8130" Error_Register="0x11" Mnemonic="Guard"/></EMCY>)"},
        {"rpdo_editor", [] { return new TFPDOReceive(nullptr); }, &File_RPDO_Def, 700, 16, "Set Receive PDO",
         {{1, "0x201"}, {2, "9"}, {3, "100"}, {4, "In"}}, 2, "8", "Error row 1!! Dimension must be between 1 and 8",
         R"(<rpdodef><row cobid="0x201" id_dev_orig="1" dimension="8" posind="0" n_tpdo="0" TimeOut="100" Mnemonic="In"/></rpdodef>)"},
        {"tpdo_editor", [] { return new TFPDOTransmit(nullptr); }, &File_Transmit_PDO, 700, 16, "Set Transmit PDO",
         {{1, "0x181"}, {2, "4"}, {6, "-5"}, {7, "Out"}}, 6, "50",
         "Error row 1!! Timer must be between 0 and 100000000 ms",
         R"(<Trasmit_PDO><row COB-ID="0x181" Dimension="4" SMA="" OnChange="" OnTimer="Y" Timer="50" Mnemonic="Out"/></Trasmit_PDO>)"},
        {"node_guard_editor", [] { return new TFNodeGuard(nullptr); }, &File_NodeGuard, 700, 32, "Set Node Guarding",
         {{1, "9"}, {2, "0"}, {3, "3"}, {4, "Pump"}}, 2, "0xFFFF", "Error row 1!! Guard Time must be between 1 and 65535 ms",
         R"(<Node_Guarding><row NodeID="9" GuardTime="0xFFFF" LifeTimeFactor="3" Mnemonic="Pump"/></Node_Guarding>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TFTableEditor> ed(c.make());
        ShowAndActivate(ed.get());
        ProcessEvents();
        TVexColumnGrid* g = ed->ZOD;
        EXPECT_EQ(ed->Caption(), c.caption);
        EXPECT_EQ(ed->ClientWidth(), c.width);
        EXPECT_EQ(g->RowCount(), c.rows + 1);
        EXPECT_TRUE(g->Options() & goEditing) << "every table is edited in place";
        for (const auto& [col, text] : c.typed) TypeCell(g, col, 1, text);
        if (ed->ClassName() == "TFPDOTransmit") ClickCell(g, g->DisplColIndex(5), 1);  // On Timer's check box
        Picture(ed.get(), c.name);
        ClickControl(ed->Btn_OK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.error});
        EXPECT_EQ(ed->ModalResult(), mrNone);
        EXPECT_FALSE(FileExists(*c.file));
        TypeCell(g, c.badCol, 1, c.fix);
        ClickControl(ed->Btn_OK);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(ed->ModalResult(), mrOk);
        EXPECT_EQ(Read(*c.file), std::string(c.written) + "\r\n<!--SW_VERSION = 1.003-->\r\n");
    }
}

// A control character pasted into a Mnemonic cell: OK refuses it naming the row and the cell, as its other checks
// do, and writes nothing; once it is gone the file is written and reads back in the editor.
TEST_F(TableEditor, ACharacterTheFileCannotHoldIsRefusedAtOkNamingTheCell)
{
    Shown<TFNodeGuard> ed;
    TVexColumnGrid* g = ed->ZOD;
    for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{{1, "9"}, {2, "100"}, {3, "3"}})
        TypeCell(g, col, 1, text);
    Clipboard()->SetAsText("Pu\x01mp");
    ClickCell(g, 4, 1);
    PressKey(g, VK_F2);  // the cell's editor, where the text is pasted
    ProcessEvents();
    PressKeyFocused('V', ssCtrl);
    ProcessEvents();
    ASSERT_EQ(g->Cells(4, 1), "Pu\x01mp");
    ClickControl(ed->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Error row 1!! Mnemonic holds a character a project file cannot store (a control character)"});
    EXPECT_EQ(ed->ModalResult(), mrNone);
    EXPECT_FALSE(FileExists(File_NodeGuard));
    TypeCell(g, 4, 1, "Pump");
    ClickControl(ed->Btn_OK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ed->ModalResult(), mrOk);
    EXPECT_EQ(UNodeGuard::Load(File_NodeGuard).Cells[0][4], "Pump");
}

TEST_F(TableEditor, TransmitPdoRowsMoveWithTheirHiddenColumnAndRegisterRows)
{
    Write(File_Transmit_PDO,
          R"(<Trasmit_PDO><row COB-ID="0x181" Dimension="2" SMA="10" OnChange="Y" OnTimer="N" Timer="" Mnemonic="A"/>)"
          R"(<row COB-ID="0x182" Dimension="4" SMA="20" OnChange="N" OnTimer="Y" Timer="50" Mnemonic="B"/>)"
          R"(<row COB-ID="0x183" Dimension="8" SMA="30" OnChange="" OnTimer="" Timer="" Mnemonic="C"/></Trasmit_PDO>)");
    Write(File_Transmit_PDO_Define,
          R"(<Transmit_PDO_Define><row Index="1" NrPdo="1" PosComp="17" Send_on_Write="0"/>)"
          R"(<row Index="2" NrPdo="2" PosComp="18" Send_on_Write="1"/><row Index="3" NrPdo="3" PosComp="0" Send_on_Write="0"/></Transmit_PDO_Define>)");
    Shown<TFPDOTransmit> ed;
    TVexColumnGrid* g = ed->ZOD;
    ASSERT_TRUE(g->IsHiddenColumn(3));
    EXPECT_EQ(g->ColCount(), 7);
    // Columns right of the hidden one keep their own colours: On Change green, Mnemonic white.
    const TRect onChange = g->CellRect(3, 5), mnemonic = g->CellRect(6, 5);
    EXPECT_EQ(PixelAt(g, onChange.Left + 4, onChange.Top + 4), TColor{0x00A8FFA8});
    EXPECT_EQ(PixelAt(g, mnemonic.Left + 4, mnemonic.Top + 4), clWhite);

    ClickCell(g, 1, 1);
    Script->Answer(mrYes);
    ClickControl(ed->Btn_DelRow);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Are you sure to delete the Row number 1"});
    const struct {
        int row;
        const char *cob, *sma, *mnemonic;
    } afterDelete[] = {{1, "0x182", "20", "B"}, {2, "0x183", "30", "C"}, {3, "", "", ""}};
    for (const auto& r : afterDelete) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(g->Cells(1, r.row), r.cob);
        EXPECT_EQ(g->Cells(3, r.row), r.sma) << "the hidden column moves too";
        EXPECT_EQ(g->Cells(7, r.row), r.mnemonic) << "the column past the hidden one moves too";
    }

    ClickCell(g, 1, 2);
    ClickControl(ed->Btn_InsRow);
    EXPECT_TRUE(Boxes().empty()) << "inserting does not ask";
    EXPECT_EQ(g->Cells(1, 2), "");
    EXPECT_EQ(g->Cells(3, 3), "30");
    TypeCell(g, 1, 2, "0x190");
    TypeCell(g, 2, 2, "1");
    ClickControl(ed->Btn_OK);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(ed->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_Transmit_PDO),
              R"(<Trasmit_PDO><row COB-ID="0x182" Dimension="4" SMA="20" OnChange="N" OnTimer="Y" Timer="50" Mnemonic="B"/>)"
              R"(<row COB-ID="0x190" Dimension="1" SMA="" OnChange="" OnTimer="" Timer="" Mnemonic=""/>)"
              R"(<row COB-ID="0x183" Dimension="8" SMA="30" OnChange="" OnTimer="" Timer="" Mnemonic="C"/></Trasmit_PDO>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");
    // Register 1 went with its PDO; 2 and 3 follow theirs to positions 1 and 3.
    EXPECT_EQ(Read(File_Transmit_PDO_Define),
              R"(<Transmit_PDO_Define><row Index="2" NrPdo="1" PosComp="18" Send_on_Write="1"/>)"
              R"(<row Index="3" NrPdo="3" PosComp="0" Send_on_Write="0"/></Transmit_PDO_Define>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");
}

// The compile sends a PDO whose OnTimer or OnChange reads "y" as it sends one with "Y"; the editor showed its
// boxes unchecked. Shown checked now, the file keeps the "y" until the box is clicked.
TEST_F(TableEditor, TransmitPdoFlagsInLowerCaseShowCheckedUntilTheBoxIsClicked)
{
    Copy_Fixture("shrunk_pdo");
    const std::string file = Read(File_Transmit_PDO);
    ASSERT_NE(file.find(R"(OnChange="y" OnTimer="y")"), std::string::npos);
    ASSERT_NE(file.find(R"(OnChange="N" OnTimer="n")"), std::string::npos);
    Shown<TFPDOTransmit> ed;
    TVexColumnGrid* g = ed->ZOD;
    const struct {
        int col, row;
        bool checked;
    } boxes[] = {{4, 1, true}, {5, 1, true}, {4, 2, false}, {5, 2, false}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(std::to_string(b.col) + "," + std::to_string(b.row));
        bool state = !b.checked;
        ASSERT_TRUE(g->GetCheckBoxState(b.col, b.row, state));
        EXPECT_EQ(state, b.checked);
    }
    // Painted as a "Y" is: the middle of the box, where the check mark goes.
    const auto boxPixels = [&](int col, int row) {
        const TRect r = g->CellRect(g->DisplColIndex(col), row);
        const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        std::vector<TColor> pixels;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x) pixels.push_back(PixelAt(g, x, y));
        return pixels;
    };
    const std::vector<TColor> lowerY = boxPixels(5, 1), lowerN = boxPixels(5, 2);
    Picture(ed.get(), "tpdo_editor_lower_case_flags");
    EXPECT_NE(lowerY, lowerN);

    ClickControl(ed->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    ASSERT_EQ(ed->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_Transmit_PDO), file) << "nothing clicked, nothing changed";

    ed->Hide();
    ed->SetModalResult(mrNone);
    ShowAndActivate(ed.get());
    ProcessEvents();
    ClickCell(g, g->DisplColIndex(5), 2);  // "n" becomes "Y"
    EXPECT_EQ(g->Cells(5, 2), "Y");
    EXPECT_EQ(boxPixels(5, 2), lowerY);
    ClickCell(g, g->DisplColIndex(5), 1);  // a click unchecks the box that showed checked
    EXPECT_EQ(g->Cells(5, 1), "N");
    ClickControl(ed->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    ASSERT_EQ(ed->ModalResult(), mrOk);
    const std::string saved = Read(File_Transmit_PDO);
    EXPECT_NE(saved.find(R"(OnChange="y" OnTimer="N")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"(OnChange="N" OnTimer="Y")"), std::string::npos) << saved;
}

// Rows a save leaves out used to leave their register lists behind, which the next frame typed in their row then
// took: Define Emergency showed registers 500 and 502 under a new frame 9.
TEST_F(TableEditor, RowsTheSaveLeavesOutTakeTheirRegisterListsAlong)
{
    Write(File_EMCY_Def, R"(<EMCY><row ID_EMCY="1" EMCY_Error_Code="1" Error_Register="1" Mnemonic="a"/>)"
                         R"(<row ID_EMCY="2" EMCY_Error_Code="2" Error_Register="2" Mnemonic="b"/></EMCY>)");
    Write(File_EMCY_Word, R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="100" Dati_Byte="16"/></EMCY_ROW>)"
                          R"(<EMCY_ROW><Dati Dati_Word="500" Dati_Byte="1"/><Dati Dati_Word="502" Dati_Byte="2"/></EMCY_ROW></EMCY_Word>)");
    {
        Shown<TFEMCYAccess> ed;
        // Frame 2's Device ID typed away: its row is below the first empty key and the save leaves it out.
        ClickCell(ed->ZOD, 1, 2);
        TypeText(ed->ZOD, "x");
        ProcessEvents();
        PressKeyFocused(VK_BACK);
        PressKeyFocused(VK_RETURN);
        ProcessEvents();
        ASSERT_EQ(ed->ZOD->Cells(1, 2), "");
        Script->Answer(mrYes);
        ClickControl(ed->Btn_OK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Rows below the first empty row are not saved. Do you want to save anyway?"});
        ASSERT_EQ(ed->ModalResult(), mrOk);
        EXPECT_EQ(Read(File_EMCY_Word), R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="100" Dati_Byte="16"/></EMCY_ROW></EMCY_Word>)"
                                        "\r\n<!--SW_VERSION = 1.003-->\r\n");
    }
    {
        Shown<TFEMCYAccess> ed;
        for (int c = 1; c <= 3; ++c) TypeCell(ed->ZOD, c, 2, "9");
        ClickControl(ed->Btn_OK);
        ASSERT_EQ(ed->ModalResult(), mrOk);
    }
    auto define = std::make_unique<TFEMCYDefine>(nullptr);
    ShowAndActivate(define.get());
    ProcessEvents();
    ASSERT_EQ(define->LB_Frames->Count(), 2);
    define->LB_Frames->SetItemIndex(1);
    define->LB_FramesClick(define->LB_Frames);
    EXPECT_EQ(define->LB_Frames->Items()->Strings(1), "9\t9\t9");
    EXPECT_EQ(define->LB_Modbus_Regs->Count(), 0) << "the new frame has no registers";
}

TEST_F(TableEditor, EmergencyRegisterListsFollowAnInsertedFrame)
{
    Write(File_EMCY_Def, R"(<EMCY><row ID_EMCY="1" EMCY_Error_Code="1" Error_Register="1" Mnemonic="a"/>)"
                         R"(<row ID_EMCY="2" EMCY_Error_Code="2" Error_Register="2" Mnemonic="b"/></EMCY>)");
    Write(File_EMCY_Word, R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="100" Dati_Byte="16"/></EMCY_ROW>)"
                          R"(<EMCY_ROW><Dati Dati_Word="200" Dati_Byte="1"/></EMCY_ROW></EMCY_Word>)");
    Shown<TFEMCYAccess> ed;
    ClickCell(ed->ZOD, 1, 2);
    ClickControl(ed->Btn_InsRow);
    for (int c = 1; c <= 3; ++c) TypeCell(ed->ZOD, c, 2, "9");
    ClickControl(ed->Btn_OK);
    ASSERT_EQ(ed->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_EMCY_Word),
              R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="100" Dati_Byte="16"/></EMCY_ROW><EMCY_ROW/>)"
              R"(<EMCY_ROW><Dati Dati_Word="200" Dati_Byte="1"/></EMCY_ROW></EMCY_Word>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");

    // Cancel leaves both files as they are, moves and all.
    const std::string word = Read(File_EMCY_Word);
    ed->Hide();
    ed->SetModalResult(mrNone);
    ShowAndActivate(ed.get());
    ProcessEvents();
    ClickCell(ed->ZOD, 1, 1);
    Script->Answer(mrYes);
    ClickControl(ed->Btn_DelRow);
    ClickControl(ed->Btn_Cancel);
    EXPECT_EQ(ed->ModalResult(), mrCancel);
    EXPECT_EQ(Read(File_EMCY_Word), word);
}

TEST_F(TableEditor, DeleteRowWithEnterDeletesExactlyOneRow)
{
    Write(File_NodeGuard, R"(<Node_Guarding><row NodeID="1" GuardTime="100" LifeTimeFactor="3" Mnemonic="A"/>)"
                          R"(<row NodeID="2" GuardTime="100" LifeTimeFactor="3" Mnemonic="B"/>)"
                          R"(<row NodeID="3" GuardTime="100" LifeTimeFactor="3" Mnemonic="C"/></Node_Guarding>)");
    Shown<TFNodeGuard> ed;
    TVexColumnGrid* g = ed->ZOD;
    ClickCell(g, 1, 1);
    // The question ends on the press of Enter on its Yes; the release comes back to the button that asked.
    Script->Answer(mrYes);
    Script->Answer(mrYes);
    ed->Btn_DelRow->SetFocus();
    ProcessEvents();
    KeyDown(ed->Btn_DelRow, VK_RETURN);
    KeyUp(ed->Btn_DelRow, VK_RETURN);
    KeyUp(ed->Btn_DelRow, VK_RETURN);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Are you sure to delete the Row number 1"});
    EXPECT_EQ(g->Cells(1, 1), "2");
    EXPECT_EQ(g->Cells(1, 2), "3");
    // The same after a click on the button.
    ClickControl(ed->Btn_DelRow);
    KeyUp(ed->Btn_DelRow, VK_RETURN);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(g->Cells(1, 1), "3");
    EXPECT_EQ(g->Cells(1, 2), "");
}

TEST_F(TableEditor, EveryTableEditorOpensWithTheFocusInItsGrid)
{
    // Enter on a focused OK would write the file at once.
    const std::function<TFTableEditor*()> editors[] = {
        [] { return new TFSDOClient(nullptr); },  [] { return new TFSDOServer(nullptr); },
        [] { return new TFEMCYAccess(nullptr); }, [] { return new TFPDOReceive(nullptr); },
        [] { return new TFPDOTransmit(nullptr); }, [] { return new TFNodeGuard(nullptr); }};
    for (const auto& make : editors) {
        std::unique_ptr<TFTableEditor> ed(make());
        SCOPED_TRACE(ed->ClassName());
        ShowAndActivate(ed.get());
        ProcessEvents();
        EXPECT_EQ(ed->ActiveControl(), ed->ZOD);
        EXPECT_EQ(FocusedControl(), ed->ZOD);
    }
}

TEST_F(TableEditor, TheListOfAComboCellInTheModalEditorTakesTheMouse)
{
    // Opened as the main window opens it: modally. The list is the editor window's, so the mouse reaches it.
    TComponent owner(nullptr);
    TWinControl* listOwner = nullptr;
    std::string picked;
    RunLater([&] {
        auto* form = dynamic_cast<TFSDOClient*>(Screen->ActiveForm());
        ASSERT_NE(form, nullptr);
        TVexColumnGrid* g = form->ZOD;
        const int rw = g->DisplColIndex(4);
        ClickCell(g, rw, 1);
        PressKey(g, VK_F2);  // opens the cell's editor
        TGridCombo* combo = g->Combobox();
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->Visible());
        if (!combo->DroppedDown()) combo->SetDroppedDown(true);
        listOwner = DroppedListTransientParent(combo);
        EXPECT_TRUE(SystemClickDroppedItem(combo, 1));
        ClickCell(g, 1, 1);  // leaves the cell
        picked = g->Cells(4, 1);
        form->SetModalResult(mrCancel);
    });
    ShowSdoClientEditor(&owner);
    EXPECT_NE(dynamic_cast<TFSDOClient*>(listOwner), nullptr);
    EXPECT_EQ(picked, "ReadWrite");
}

TEST_F(TableEditor, TheCellBeingEditedKeepsItsGridLines)
{
    Shown<TFNodeGuard> ed;
    TVexColumnGrid* g = ed->ZOD;
    ClickCell(g, 1, 2);
    TypeText(g, "7");
    ASSERT_TRUE(g->EditorMode());
    const TRect r = g->CellRect(1, 2);
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(ScreenPixelAt(g, r.Right - 1, y), g->GridLineColor()) << "the line on its right";
    EXPECT_EQ(ScreenPixelAt(g, x, r.Bottom - 1), g->GridLineColor()) << "the line below it";
    Picture(ed.get(), "editing_keeps_lines");
}

TEST_F(TableEditor, RegisterListsThatCannotFollowLeaveBothFilesAsTheyWere)
{
    const std::string frames = R"(<EMCY><row ID_EMCY="1" EMCY_Error_Code="1" Error_Register="1" Mnemonic="a"/></EMCY>)";
    Write(File_EMCY_Def, frames);
    // Damaged after the editor opened: the lists cannot be read to move them.
    const std::string damaged = R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="100")";
    Write(File_EMCY_Word, damaged);
    Shown<TFEMCYAccess> ed;
    ClickCell(ed->ZOD, 1, 1);
    ClickControl(ed->Btn_InsRow);
    for (int c = 1; c <= 3; ++c) TypeCell(ed->ZOD, c, 1, "9");
    ClickControl(ed->Btn_OK);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("emcyword.xml"), std::string::npos) << boxes[0];
    EXPECT_EQ(ed->ModalResult(), mrNone);
    EXPECT_EQ(Read(File_EMCY_Def), frames);
    EXPECT_EQ(Read(File_EMCY_Word), damaged);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Project_Dir), std::filesystem::directory_iterator()),
              2);
}

// The open project's folder replaced by a member after it was opened, by their folder or their link: the editor's
// save is refused saying so, nothing is written into what stands at the name nor into the folder opened, and the
// editor stays open with its edits. The parameters' save (a document written whole) is refused alike.
TEST_F(TableEditor, ASaveIntoAProjectFolderReplacedSinceItWasOpenedIsRefusedAndKeepsTheEdits)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to drop to a member";
    const TPassableFolder passable("held-editor");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const std::string shared = passable.File("shared");
    ASSERT_TRUE(CreateDir(shared));
    ASSERT_EQ(::chown(shared.c_str(), 0, Staff), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    for (const TReplacement how : {TReplacement::MembersFolder, TReplacement::MembersLink}) {
        SCOPED_TRACE(ReplacementName(how));
        const std::string project = shared + (how == TReplacement::MembersFolder ? "/folder" : "/link");
        ASSERT_TRUE(CreateDir(project));
        Hold_Project_Folder(project);
        Project_Dir = project;
        Set_Files();
        const std::string saved =
            R"(<Node_Guarding><row NodeID="9" GuardTime="100" LifeTimeFactor="3" Mnemonic="Pump"/></Node_Guarding>)"
            "\r\n<!--SW_VERSION = 1.003-->\r\n";
        {
            // Saved into the folder held while it is still at its name.
            Shown<TFNodeGuard> first;
            const std::pair<int, const char*> row[] = {{1, "9"}, {2, "100"}, {3, "3"}, {4, "Pump"}};
            for (const auto& [col, text] : row) TypeCell(first->ZOD, col, 1, text);
            ClickControl(first->Btn_OK);
            ASSERT_EQ(first->ModalResult(), mrOk);
            ASSERT_EQ(Read(project + "/NodeGuard.xml"), saved);
        }
        Shown<TFNodeGuard> ed;
        const std::pair<int, const char*> typed[] = {{1, "9"}, {2, "200"}, {3, "3"}, {4, "Valve"}};
        for (const auto& [col, text] : typed) TypeCell(ed->ZOD, col, 1, text);
        ASSERT_EQ(ReplaceAsMember(project, how), "");

        ClickControl(ed->Btn_OK);
        const std::string refused = "Project folder \"" + project +
                                    "\" was removed, renamed or replaced since it was opened; nothing is written.";
        EXPECT_EQ(Boxes(), std::vector<std::string>{refused});
        EXPECT_EQ(ed->ModalResult(), mrNone) << "the editor stays open";
        for (const auto& [col, text] : typed) EXPECT_EQ(ed->ZOD->Cells(col, 1), text);
        try {
            UParGen::Save(File_ParGen, UParGen::TParGen{});
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), refused);
        }
        const std::string members = how == TReplacement::MembersFolder ? project : Members_Own(project);
        EXPECT_EQ(Entries(members), std::vector<std::string>{"mine"});
        EXPECT_EQ(Entries(Moved_Aside(project)), std::vector<std::string>{"NodeGuard.xml"});
        EXPECT_EQ(Read(Moved_Aside(project) + "/NodeGuard.xml"), saved);
    }
    Hold_Project_Folder("");
}

// A member who may write a shared project puts their link at its table file, leading to root's own file in a 0700
// folder: root's editor refuses it naming the link and shows none of its rows; root's own link there is read.
TEST_F(TableEditor, AMembersLinkAtTheTableFileIsNotRead)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to drop to a member";
    const TPassableFolder passable("linked-table");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const std::string kept = passable.File("kept"), project = passable.File("P");
    ASSERT_TRUE(CreateDir(kept));
    ASSERT_EQ(::chmod(kept.c_str(), 0700), 0);
    const std::string roots = kept + "/NodeGuard.xml";
    Write(roots, R"(<Node_Guarding><row NodeID="7" GuardTime="100" LifeTimeFactor="3" Mnemonic="Kept"/></Node_Guarding>)");
    ASSERT_TRUE(CreateDir(project));
    ASSERT_EQ(::chown(project.c_str(), 0, Staff), 0);
    ASSERT_EQ(::chmod(project.c_str(), 0775), 0);
    const std::string file = project + "/NodeGuard.xml";
    ASSERT_EQ(As(Member, MemberGroup, InStaff,
                 [&] { return std::string(::symlink(roots.c_str(), file.c_str()) == 0 ? "" : "no link"); }),
              "");
    Hold_Project_Folder(project);
    Project_Dir = project;
    Set_Files();
    {
        Shown<TFNodeGuard> ed;
        EXPECT_EQ(Boxes(),
                  std::vector<std::string>{"Cannot open file \"" + file + "\". " + OthersLinkInAProject("It", false)});
        EXPECT_EQ(ed->ModalResult(), mrCancel) << "the window closes without writing";
        EXPECT_EQ(ed->ZOD->Cells(4, 1), "");
    }
    ASSERT_EQ(::unlink(file.c_str()), 0);
    ASSERT_EQ(::symlink(roots.c_str(), file.c_str()), 0);
    {
        Shown<TFNodeGuard> ed;
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        EXPECT_EQ(ed->ZOD->Cells(4, 1), "Kept");
    }
    Hold_Project_Folder("");
}

TEST_F(TableEditor, InsertRowOnAFullTableIsRefused)
{
    std::string rows;
    for (int i = 1; i <= 32; ++i)
        rows += R"(<row NodeID=")" + std::to_string(i) + R"(" GuardTime="100" LifeTimeFactor="3" Mnemonic="n)" +
                std::to_string(i) + R"("/>)";
    Write(File_NodeGuard, "<Node_Guarding>" + rows + "</Node_Guarding>");
    Shown<TFNodeGuard> ed;
    ClickCell(ed->ZOD, 1, 1);
    ClickControl(ed->Btn_InsRow);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("full"), std::string::npos) << boxes[0];
    EXPECT_EQ(ed->ZOD->Cells(1, 1), "1");
    EXPECT_EQ(ed->ZOD->Cells(4, 32), "n32") << "the last row keeps its data";

    // A full table of 32 devices passes and is written whole.
    ClickControl(ed->Btn_OK);
    ASSERT_EQ(ed->ModalResult(), mrOk);
    EXPECT_NE(Read(File_NodeGuard).find(R"(Mnemonic="n32")"), std::string::npos);
}

TEST_F(TableEditor, TableOptionsDriveEnterAndDoubleClickSizing)
{
    Shown<TFNodeGuard> ed;
    EXPECT_FALSE(ed->ZOD->Navigation()->AdvanceOnEnter()) << "both options are off by default";
    EXPECT_FALSE(ed->ZOD->MouseActions()->AutoSizeColOnDblClick());
    ClickCell(ed->ZOD, 1, 1);
    PressKey(ed->ZOD, VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(ed->ZOD->Col(), 1) << "Enter stays in the cell";
    // A long text in column 2; a double click on its header border sizes it only with the option on.
    const auto doubleClickBorder = [&] {
        ed->ZOD->SetCells(2, 3, "A much longer mnemonic than the column shows");
        const TRect r = ed->ZOD->CellRect(2, 0);
        DoubleClick(ed->ZOD, r.Right - 1, (r.Top + r.Bottom) / 2);
        ProcessEvents();
    };
    const int width = ed->ZOD->ColWidths(2);
    doubleClickBorder();
    EXPECT_EQ(ed->ZOD->ColWidths(2), width);

    Opt_Jump_Field_Tables = true;
    Opt_Double_Click_Auto_Size = true;
    ed->Hide();
    ShowAndActivate(ed.get());  // the options apply from the next showing on
    ProcessEvents();
    EXPECT_TRUE(ed->ZOD->Navigation()->AdvanceOnEnter());
    EXPECT_TRUE(ed->ZOD->MouseActions()->AutoSizeColOnDblClick());
    ClickCell(ed->ZOD, 1, 1);
    PressKey(ed->ZOD, VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(ed->ZOD->Col(), 2) << "Enter jumps into the next field";
    doubleClickBorder();
    EXPECT_GT(ed->ZOD->ColWidths(2), width) << "the column grows to its longest text";
}

// A project copied in from a file system that ignores letter case: the editor reads RPDODEF.XML, writes it back
// under that name, so one file stays, and the compile reads what it wrote.
TEST_F(TableEditor, AFileInAnotherLetterCaseIsEditedUnderItsOwnName)
{
    Write(Project_Dir + "/RPDODEF.XML",
          R"(<rpdodef><row cobid="0x181" id_dev_orig="1" dimension="8" posind="0" n_tpdo="0" TimeOut="100" Mnemonic="In"/></rpdodef>)");
    Set_Files();  // as the main window does before each step
    {
        Shown<TFPDOReceive> ed;
        EXPECT_EQ(ed->ZOD->Cells(1, 1), "0x181");
        for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{{1, "0x182"}, {2, "2"}, {3, "0"}, {4, "Out"}})
            TypeCell(ed->ZOD, col, 2, text);
        ClickControl(ed->Btn_OK);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_EQ(ed->ModalResult(), mrOk);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Project_Dir))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"RPDODEF.XML"});
    Compile_Project();
    EXPECT_EQ(Param_Block.Row_Counts[3], 2u) << "the receive PDOs";
    EXPECT_EQ(RPDO_Table[1].cobid, 0x182);
}

TEST_F(TableEditor, RowsAreTheRootsElementsAndAnUnreadableFileIsNotOverwritten)
{
    // Comments and text between rows are no rows; a comment ahead of the root does not hide them.
    Write(File_NodeGuard, "<!--x--><Node_Guarding>\n  <row NodeID=\"1\"/>\n  <!--note-->text<row NodeID=\"2\"/></Node_Guarding>");
    {
        Shown<TFNodeGuard> ed;
        EXPECT_EQ(ed->ZOD->Cells(1, 1), "1");
        EXPECT_EQ(ed->ZOD->Cells(1, 2), "2");
        EXPECT_EQ(ed->ZOD->Cells(1, 3), "");
    }
    const std::string broken = "<Node_Guarding><row NodeID=\"1\"></Node_Guarding>";
    Write(File_NodeGuard, broken);
    Shown<TFNodeGuard> ed;
    EXPECT_EQ(Boxes().size(), 1u) << "the reading error is shown";
    EXPECT_EQ(ed->ModalResult(), mrCancel) << "the window closes without writing";
    EXPECT_EQ(Read(File_NodeGuard), broken);
}

TEST_F(TableEditor, SavingAsksBeforeRowsBelowAnEmptyKeyAreDropped)
{
    Write(File_NodeGuard, R"(<Node_Guarding><row NodeID="1" GuardTime="1" LifeTimeFactor="1"/><row NodeID="2" GuardTime="1" LifeTimeFactor="1"/></Node_Guarding>)");
    Shown<TFNodeGuard> ed;
    ClickCell(ed->ZOD, 1, 2);
    ClickControl(ed->Btn_InsRow);  // leaves row 2 empty above device 2
    Script->Answer(mrNo);
    ClickControl(ed->Btn_OK);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Script->Requests().back().DefaultButton, mbNo) << "Enter keeps the rows";
    EXPECT_EQ(ed->ModalResult(), mrNone);
    EXPECT_NE(Read(File_NodeGuard).find(R"(NodeID="2")"), std::string::npos) << "nothing written on No";
}

TEST_F(TableEditor, SavingAsksBeforeRowsTheTableCouldNotHoldAreDropped)
{
    std::string rows;
    for (int i = 1; i <= 33; ++i) rows += R"(<row NodeID="1" GuardTime="1" LifeTimeFactor="1"/>)";
    const std::string file = "<Node_Guarding>" + rows + "</Node_Guarding>";
    Write(File_NodeGuard, file);
    Shown<TFNodeGuard> ed;
    EXPECT_EQ(ed->ZOD->Cells(1, 32), "1");
    Script->Answer(mrNo);
    ClickControl(ed->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{Lang_Texts[1318]});
    EXPECT_EQ(Script->Requests().back().DefaultButton, mbNo) << "Enter keeps the rows";
    EXPECT_EQ(ed->ModalResult(), mrNone);
    EXPECT_EQ(Read(File_NodeGuard), file);
    Script->Answer(mrYes);
    ClickControl(ed->Btn_OK);
    EXPECT_EQ(ed->ModalResult(), mrOk);
    EXPECT_NE(Read(File_NodeGuard), file);
}

TEST_F(TableEditor, EntryFunctionShowsOneWindowModallyAndTranslatesIt)
{
    TComponent owner(nullptr);
    RunLater([] {
        auto* form = dynamic_cast<TFSDOClient*>(Screen->ActiveForm());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ZOD->Columns()->Items(1)->Header(), "Address");
        ClickControl(form->Btn_Cancel);
    });
    EXPECT_FALSE(ShowSdoClientEditor(&owner));

    Lang_Texts.Read_Lng_Text("STR500 = Client SDO\nSTR507 = Indirizzo\n");
    SetEditorsLang();
    RunLater([] {
        auto* form = dynamic_cast<TFSDOClient*>(Screen->ActiveForm());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Caption(), "Client SDO");
        EXPECT_EQ(form->ZOD->Columns()->Items(1)->Header(), "Indirizzo");
        ClickControl(form->Btn_OK);  // an empty table passes and is written
    });
    EXPECT_TRUE(ShowSdoClientEditor(&owner));
    EXPECT_EQ(Read(File_SDO_Client), "<sdo/>\r\n<!--SW_VERSION = 1.003-->\r\n");

    // The other windows follow a language change too, made before or after their first showing.
    const auto cancelIfCaptioned = [](const char* caption) {
        RunLater([caption] {
            TCustomForm* form = Screen->ActiveForm();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->Caption(), caption);
            form->SetModalResult(mrCancel);
        });
    };
    cancelIfCaptioned("Parametri");
    Lang_Texts.Read_Lng_Text("STR400 = Parametri\n");
    EXPECT_FALSE(ShowParGenEditor(&owner));
    cancelIfCaptioned("Define Transmit PDO");
    EXPECT_FALSE(ShowTpdoRegisterDialog(&owner));
    Lang_Texts.Read_Lng_Text("STR1200 = Registri TPDO\n");
    SetEditorsLang();
    cancelIfCaptioned("Registri TPDO");
    EXPECT_FALSE(ShowTpdoRegisterDialog(&owner));
}

}  // namespace
