// The register definition dialogs driven with real clicks and keys: frames picked from the list, registers created,
// modified, deleted, copied and pasted through the green fields, refused with the dialog's texts, and written on
// OK; the capacity of the compile's tables is kept.
#include "EditorTestSupport.h"

#include "app/RegisterDialogs.h"
#include "canupdate/button/LbButton.h"
#include "platform/ui/StdCtrls.h"

#include <memory>

namespace {

using namespace TestHarness;

using RegisterDialog = EditorTest;

// Clicks at x 20 and the vertical middle of row index, so with an item height of 16, index 1 is
// clicked at y 24; this holds only while the list is scrolled to its top.
void ClickItem(TListBox* list, int index)
{
    const int h = list->ItemHeight();
    Click(list, 20, index * h + h / 2);
    ProcessEvents();
}

// The click gives the field the focus, and SelectAll makes the typed text replace what the field
// held instead of being added to it.
void TypeInto(TEdit* edit, const std::string& text)
{
    Click(edit, 5, 5);
    ProcessEvents();
    edit->SelectAll();
    TypeText(edit, text);
    ProcessEvents();
}

// Picks an item of a drop-down list from the keyboard, as a user without the mouse does.
void PickItem(TComboBox* list, int index)
{
    list->SetFocus();
    ProcessEvents();
    PressKey(list, VK_HOME);
    for (int i = 0; i < index; ++i) PressKey(list, VK_DOWN);
    ProcessEvents();
}

// Collects the list's strings in order, so that a whole list is compared in one expectation.
std::vector<std::string> Lines(const TListBox* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Items()->Strings(i));
    return lines;
}

// The form has no owner and belongs to the returned pointer; events are processed so that what the
// dialog does on showing has run before the test reads it.
template <class TF>
std::unique_ptr<TF> Show()
{
    auto form = std::make_unique<TF>(nullptr);
    ShowAndActivate(form.get());
    ProcessEvents();
    return form;
}

TEST_F(RegisterDialog, EmergencyRegistersCreatedThroughTheGreenFieldsAreCheckedAndWritten)
{
    // The one EMCY_ROW belongs to the first frame; Dati_Byte 37 is 0x25, whose high nibble 2 and
    // low nibble 5 are shown as Byte 2 and Byte 5.
    Write(File_EMCY_Def, R"(<EMCY><row ID_EMCY="3" EMCY_Error_Code="0x8130" Error_Register="0x11"/><row ID_EMCY="4" EMCY_Error_Code="0x1000" Error_Register="1"/></EMCY>)");
    Write(File_EMCY_Word, R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="0x64" Dati_Byte="37"/></EMCY_ROW></EMCY_Word>)");
    auto d = Show<TFEMCYDefine>();
    EXPECT_EQ(d->Caption(), "Define Emergency");
    EXPECT_EQ(d->ClientWidth(), 629);
    EXPECT_EQ(Lines(d->LB_Frames), (std::vector<std::string>{"3\t0x8130\t0x11", "4\t0x1000\t1"}));
    EXPECT_EQ(d->LB_Frames->ItemIndex(), -1);
    EXPECT_EQ(d->CB_Byte_High_Part->Items()->Count(), 1) << "no frame selected: only None";

    // Selecting a frame fills the register list from that frame's row in the word file.
    ClickItem(d->LB_Frames, 0);
    EXPECT_EQ(Lines(d->LB_Modbus_Regs), std::vector<std::string>{"0x64; Byte 2; Byte 5;"});
    ClickItem(d->LB_Modbus_Regs, 0);
    EXPECT_EQ(d->E_Index_Modbus->Text(), "0x64");
    EXPECT_EQ(d->CB_Byte_High_Part->Text(), "Byte 2");
    EXPECT_EQ(d->CB_Byte_Low_Part->Text(), "Byte 5");
    // The copy is kept across frames and is pasted later into the second frame.
    ClickControl(d->Btn_Copy);

    ClickItem(d->LB_Frames, 1);
    EXPECT_EQ(d->E_Index_Modbus->Text(), "") << "another frame empties the green fields";
    EXPECT_EQ(d->CB_Byte_High_Part->Items()->Count(), 6) << "None and Byte 1 .. Byte 5";
    // "100" is refused because 0x64 on the first frame is 100: indexes are compared as numbers
    // across all frames, whether written in hex or decimal.
    const struct {
        const char* name;
        const char* index;
        const char* box;
    } refused[] = {{"taken on another frame", "100", "Error!! Index of Modbus Register is already used"},
                   {"out of range", "70000", "Error!! Index of Modbus Register must be between 0 and 65535"},
                   {"not a number", "12a", "Error!! Index of Modbus Register must be between 0 and 65535"}};
    // Each refusal shows exactly one box and leaves the second frame without registers.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        TypeInto(d->E_Index_Modbus, r.index);
        ClickControl(d->Btn_Create);
        EXPECT_EQ(Boxes(), std::vector<std::string>{r.box});
        EXPECT_EQ(d->LB_Modbus_Regs->Count(), 0);
    }
    // Item 1 of the high part is Byte 1; the low part stays None, giving "101; Byte 1; None;".
    TypeInto(d->E_Index_Modbus, "101");
    PickItem(d->CB_Byte_High_Part, 1);
    ClickControl(d->Btn_Create);
    EXPECT_TRUE(Boxes().empty());
    // Paste fills only the green fields, with the copied 0x64 and its bytes; the index is retyped
    // to 102 because 0x64 is already taken.
    ClickControl(d->Btn_Paste);
    EXPECT_EQ(d->E_Index_Modbus->Text(), "0x64");
    EXPECT_EQ(d->CB_Byte_Low_Part->Text(), "Byte 5");
    TypeInto(d->E_Index_Modbus, "102");
    ClickControl(d->Btn_Create);
    EXPECT_EQ(Lines(d->LB_Modbus_Regs), (std::vector<std::string>{"101; Byte 1; None;", "102; Byte 2; Byte 5;"}));

    // Modify keeps its own index; Delete takes the register away.
    ClickItem(d->LB_Modbus_Regs, 0);
    // Item 3 of the low part is Byte 3. Modify does not refuse 101 as taken, because the index
    // belongs to the register being modified.
    PickItem(d->CB_Byte_Low_Part, 3);
    ClickControl(d->Btn_Modify);
    EXPECT_TRUE(Boxes().empty());
    ClickItem(d->LB_Modbus_Regs, 1);
    ClickControl(d->Btn_Delete);
    EXPECT_EQ(Lines(d->LB_Modbus_Regs), std::vector<std::string>{"101; Byte 1; Byte 3;"});
    ClickItem(d->LB_Frames, 1);
    Picture(d.get(), "emcy_register_dialog");

    // The first frame's row is written as read. Register 101 is stored with Byte 1 as the high
    // nibble and Byte 3 as the low one: 0x13, which is 19.
    ClickControl(d->Btn_OK);
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_EMCY_Word),
              R"(<EMCY_Word><EMCY_ROW><Dati Dati_Word="0x64" Dati_Byte="37"/></EMCY_ROW>)"
              R"(<EMCY_ROW><Dati Dati_Word="101" Dati_Byte="19"/></EMCY_ROW></EMCY_Word>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");
}

TEST_F(RegisterDialog, TransmitPdoRegistersKeepTheirSendChoice)
{
    // NrPdo counts PDOs from 1, so the stored register belongs to 0x182; PosComp 129 is 0x81,
    // which is Byte 8 high and Byte 1 low.
    Write(File_Transmit_PDO, R"(<Trasmit_PDO><row COB-ID="0x181" Dimension="2"/><row COB-ID="0x182" Dimension="x"/></Trasmit_PDO>)");
    Write(File_Transmit_PDO_Define, R"(<Transmit_PDO_Define><row Index="7" NrPdo="2" PosComp="129"/></Transmit_PDO_Define>)");
    auto d = Show<TFTPDODefine>();
    ASSERT_NE(d->CB_SendCAN_OnModWrite, nullptr);
    EXPECT_EQ(d->L_Send_on_Write->Caption(), "Send PDO frame on Modbus Write");
    ClickItem(d->LB_Frames, 0);
    // A Dimension of 2 offers None plus two bytes.
    EXPECT_EQ(d->CB_Byte_High_Part->Items()->Count(), 3) << "None, Byte 1, Byte 2";
    TypeInto(d->E_Index_Modbus, "8");
    // Item 1 of the send choice is stored as Send_on_Write="1".
    PickItem(d->CB_SendCAN_OnModWrite, 1);
    ClickControl(d->Btn_Create);
    ClickItem(d->LB_Frames, 1);
    EXPECT_EQ(d->CB_Byte_High_Part->Items()->Count(), 9) << "a dimension that is no number offers eight bytes";
    EXPECT_EQ(d->CB_SendCAN_OnModWrite->Text(), "False") << "another PDO resets the send choice";
    ClickItem(d->LB_Modbus_Regs, 0);
    EXPECT_EQ(d->CB_Byte_High_Part->Text(), "Byte 8");
    EXPECT_EQ(d->CB_SendCAN_OnModWrite->Text(), "False") << "no Send_on_Write stored reads as 0";
    Picture(d.get(), "tpdo_register_dialog");
    ClickControl(d->Btn_OK);
    // Rows are written in the order of their frames, so the new register of PDO 1 comes first.
    // Both parts are None, so its PosComp is 0, and the stored row gains Send_on_Write="0".
    EXPECT_EQ(Read(File_Transmit_PDO_Define),
              R"(<Transmit_PDO_Define><row Index="8" NrPdo="1" PosComp="0" Send_on_Write="1"/>)"
              R"(<row Index="7" NrPdo="2" PosComp="129" Send_on_Write="0"/></Transmit_PDO_Define>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");
}

// Each case fills both map files with exactly capacity registers, indexes 0 to capacity - 1, so
// whichever dialog is shown starts full.
TEST_F(RegisterDialog, CreateRefusesARegisterPastTheCompilesCapacity)
{
    const struct {
        const char* name;
        // Both dialogs are driven through their common type, so one loop checks both.
        std::function<std::unique_ptr<TFRegisterDefine>()> show;
        int capacity;
    } cases[] = {
        {"receive PDO", [] { return std::unique_ptr<TFRegisterDefine>(Show<TFRPDODefine>()); }, 512},
        {"emergency", [] { return std::unique_ptr<TFRegisterDefine>(Show<TFEMCYDefine>()); }, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rpdo = "<rpdodef><row cobid=\"0x201\" dimension=\"8\"/><row cobid=\"0x202\" dimension=\"8\"/></rpdodef>";
        std::string map = "<sdopdo>", emcyWord = "<EMCY_Word><EMCY_ROW>";
        for (int i = 0; i < c.capacity; ++i) {
            map += "<row index=\"" + std::to_string(i) + "\" nrpdo=\"1\" poscomp=\"0\"/>";
            emcyWord += "<Dati Dati_Word=\"" + std::to_string(i) + "\" Dati_Byte=\"0\"/>";
        }
        Write(File_RPDO_Def, rpdo);
        Write(File_SDO_PDO, map + "</sdopdo>");
        Write(File_EMCY_Def, R"(<EMCY><row ID_EMCY="1"/><row ID_EMCY="2"/></EMCY>)");
        Write(File_EMCY_Word, emcyWord + "</EMCY_ROW></EMCY_Word>");
        auto d = c.show();
        // The new register goes to the second frame while the first holds all the others, so the
        // limit counts registers over all frames, not per frame.
        ClickItem(d->LB_Frames, 1);
        // 60000 is inside 0..65535 and above every index taken, so only the capacity can refuse
        // it.
        TypeInto(d->E_Index_Modbus, "60000");
        ClickControl(d->Btn_Create);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        // The box names the limit, for example "512" for the receive PDOs.
        EXPECT_NE(boxes[0].find(std::to_string(c.capacity)), std::string::npos) << boxes[0];
        EXPECT_EQ(d->LB_Modbus_Regs->Count(), 0);
    }
}

TEST_F(RegisterDialog, ReceivePdoDialogWithoutPdosLeavesItsFileAlone)
{
    // No receive PDO file is written, so the dialog has no frames to attach these rows to.
    Write(File_SDO_PDO, R"(<sdopdo><row index="5" subindex="0" nrpdo="1" poscomp="17"/></sdopdo>)");
    auto d = Show<TFRPDODefine>();
    EXPECT_EQ(d->LB_Frames->Count(), 0);
    ClickControl(d->Btn_OK);
    EXPECT_EQ(d->ModalResult(), mrOk);
    // The file must match byte for byte, with not even the version comment added by a save.
    EXPECT_EQ(Read(File_SDO_PDO), R"(<sdopdo><row index="5" subindex="0" nrpdo="1" poscomp="17"/></sdopdo>)")
        << "the lists belong to PDOs that could not be read";

    Write(File_RPDO_Def, R"(<rpdodef><row cobid="0x201" dimension="2"/></rpdodef>)");
    // The dialog is hidden and its result reset so that showing it again reads the files anew and
    // OK can set the result once more.
    d->Hide();
    d->SetModalResult(mrNone);
    ShowAndActivate(d.get());
    ProcessEvents();
    ClickItem(d->LB_Frames, 0);
    // poscomp 17 is 0x11, which gives Byte 1 on both parts.
    EXPECT_EQ(Lines(d->LB_Modbus_Regs), std::vector<std::string>{"5; Byte 1; Byte 1;"});
    Picture(d.get(), "rpdo_register_dialog");
}

}  // namespace

namespace {

// OK without an edit used to bring every stored byte inside its PDO: poscomp 37 of a 2-byte PDO became 34.
// A byte past the PDO is shown as it is, OK names its register in a warning, and Yes writes it as stored.
TEST_F(RegisterDialog, AnUntouchedRegisterKeepsItsStoredBytes)
{
    // In this fixture the first receive PDO has a Dimension of 2, while poscomp 37 (0x25) stores
    // Byte 5 as the low part.
    Copy_Fixture("shrunk_pdo");
    const std::string file = Read(File_SDO_PDO);
    ASSERT_NE(file.find(R"(poscomp="37")"), std::string::npos);
    auto d = Show<TFRPDODefine>();
    ClickItem(d->LB_Frames, 0);
    EXPECT_EQ(Lines(d->LB_Modbus_Regs), std::vector<std::string>{"301; Byte 2; Byte 5;"});
    ClickItem(d->LB_Modbus_Regs, 0);
    EXPECT_EQ(d->CB_Byte_High_Part->Text(), "Byte 2");
    EXPECT_EQ(d->CB_Byte_Low_Part->Text(), "Byte 5") << "shown as stored, past the PDO's two bytes";
    ClickControl(d->Btn_Modify);  // nothing changed in the green fields
    EXPECT_TRUE(Boxes().empty());

    // The scripted answer is given to the next question box, here the one OK asks.
    Script->Answer(mrNo);
    ClickControl(d->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"These Modbus Registers take bytes past the Dimension of their PDO:\n"
                                                "0x181 2: 301; Byte 2; Byte 5;\n"
                                                "Do you want to save them as they are?"});
    EXPECT_EQ(Script->Requests().back().DefaultButton, mbNo) << "Enter stays in the dialog";
    EXPECT_EQ(d->ModalResult(), mrNone) << "No stays in the dialog";
    Script->Answer(mrYes);
    ClickControl(d->Btn_OK);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(d->ModalResult(), mrOk);
    // After Yes, the file is left byte for byte as it was.
    EXPECT_EQ(Read(File_SDO_PDO), file);
}

// A transmit PDO shrunk from 4 to 2 bytes: three of its registers take bytes 3 and 4. They used to end on byte 2
// at the next OK. Now OK names them; what the user picks stays inside the PDO's two bytes.
TEST_F(RegisterDialog, RegistersPastAShrunkPdoAreNamedAndKeptUnlessChanged)
{
    // The first transmit PDO, 0x201, has 2 bytes; registers 401, 402 and 403 store Byte 3 or Byte
    // 4.
    Copy_Fixture("shrunk_pdo");
    const std::string file = Read(File_Transmit_PDO_Define);
    auto d = Show<TFTPDODefine>();
    Script->Answer(mrNo);
    ClickControl(d->Btn_OK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"These Modbus Registers take bytes past the Dimension of their PDO:\n"
                                                "0x201 2: 401; Byte 3; Byte 4;\n"
                                                "0x201 2: 402; None; Byte 3;\n"
                                                "0x201 2: 403; Byte 4; None;\n"
                                                "Do you want to save them as they are?"});
    EXPECT_EQ(d->ModalResult(), mrNone);
    // After No, nothing is written.
    EXPECT_EQ(Read(File_Transmit_PDO_Define), file);

    ClickItem(d->LB_Frames, 0);
    ClickItem(d->LB_Modbus_Regs, 1);
    EXPECT_EQ(d->CB_Byte_High_Part->Text(), "Byte 3");
    EXPECT_EQ(d->CB_Byte_Low_Part->Text(), "Byte 4");
    EXPECT_EQ(d->CB_SendCAN_OnModWrite->Text(), "True");
    Picture(d.get(), "tpdo_register_dialog_past_bytes");
    // High part Byte 1 and low part Byte 2 is PosComp 0x12, which is 18, inside the PDO.
    PickItem(d->CB_Byte_High_Part, 1);
    PickItem(d->CB_Byte_Low_Part, 2);
    ClickControl(d->Btn_Modify);
    EXPECT_EQ(Lines(d->LB_Modbus_Regs),
              (std::vector<std::string>{"400; Byte 1; Byte 2;", "401; Byte 1; Byte 2;", "402; None; Byte 3;", "403; Byte 4; None;"}));
    ClickItem(d->LB_Modbus_Regs, 1);
    // The low part now offers None, Byte 1 and Byte 2 only, because its stored bytes no longer run
    // past the PDO.
    EXPECT_EQ(d->CB_Byte_Low_Part->Items()->Count(), 3) << "a register inside the PDO offers its bytes only";
    // Pasted into a register of the shorter PDO, a byte past it is its last byte.
    ClickItem(d->LB_Frames, 1);
    ClickItem(d->LB_Modbus_Regs, 0);
    ClickControl(d->Btn_Copy);
    ClickItem(d->LB_Frames, 0);
    ClickItem(d->LB_Modbus_Regs, 3);
    // Paste only fills the green fields: without Modify, register 403 keeps its stored 64 (0x40,
    // Byte 4 and None), as the written file shows.
    ClickControl(d->Btn_Paste);
    EXPECT_EQ(d->CB_Byte_High_Part->Text(), "Byte 2");
    EXPECT_EQ(d->CB_Byte_Low_Part->Text(), "Byte 2");
    ClickItem(d->LB_Modbus_Regs, 2);  // selected, but left as stored

    Script->Answer(mrYes);
    ClickControl(d->Btn_OK);
    // 401 no longer appears, because Modify brought it inside the PDO; 402 and 403 are still
    // listed as stored.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"These Modbus Registers take bytes past the Dimension of their PDO:\n"
                                                "0x201 2: 402; None; Byte 3;\n"
                                                "0x201 2: 403; Byte 4; None;\n"
                                                "Do you want to save them as they are?"});
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_EQ(Read(File_Transmit_PDO_Define),
              R"(<Transmit_PDO_Define><row Index="400" NrPdo="1" PosComp="18" Send_on_Write="0"/>)"
              R"(<row Index="401" NrPdo="1" PosComp="18" Send_on_Write="1"/>)"
              R"(<row Index="402" NrPdo="1" PosComp="3" Send_on_Write="0"/>)"
              R"(<row Index="403" NrPdo="1" PosComp="64" Send_on_Write="0"/>)"
              R"(<row Index="410" NrPdo="2" PosComp="120" Send_on_Write="0"/></Transmit_PDO_Define>)"
              "\r\n<!--SW_VERSION = 1.003-->\r\n");
}

}  // namespace
