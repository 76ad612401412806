/*
 * Shows the CAN update wizard: page 1 takes the port and the bit rate, page 2 the operations, and
 * the update button starts drellup with Command_Line while the held project's bin is open. Next
 * refuses an empty port. Each time the dialog appears, FormShow refills the port list and goes
 * back to page 1. The two free functions turn four check boxes into operation words, and words
 * into one line of text.
 */
#include "app/UBootCAN.h"

#include "app/UTessaraneFirmWare.h"
#include "app/data/DialogHelpers.h"
#include "model/UComon.h"
#include "platform/ui/Dialogs.h"

TFBootCAN* FBootCAN = nullptr;

std::vector<std::string> Operation_Arguments(bool firmware, bool readFirmware, bool configuration,
                                             bool readConfiguration)
{
    // Each box gives its own word or "NO", always in this order, so drellup reads the operations
    // by position. For example, firmware and configuration checked give {"FW", "NO", "PW", "NO"}.
    return {firmware ? "FW" : "NO", readFirmware ? "FR" : "NO", configuration ? "PW" : "NO",
            readConfiguration ? "PR" : "NO"};
}

std::string Operation_Line(const std::vector<std::string>& words)
{
    std::string line;
    // No words give an empty line; otherwise a blank follows the last word too.
    for (const std::string& word : words) line += word + " ";
    return line;
}

TFBootCAN::TFBootCAN(TComponent* AOwner)
    : TUpdateWizard(
          AOwner, [this](TObject* s) { Btn_NextClick(s); }, [this](TObject* s) { Btn_UpdateClick(s); })
{
    L_COM_List = Make_Label(this, this, 16, 75);
    CB_Com = Make_List(this, this, 36, 97, 150);
    Btn_COM_List = Make_Button(this, this, 191, 94, 34, 28, [this](TObject* s) { Btn_COM_ListClick(s); });
    Btn_COM_List->SetGlyph(Make_Glyph("refresh").get());
    Btn_COM_List->SetNumGlyphs(1);
    Btn_COM_List->SetShowHint(true);
    L_Baud = Make_Label(this, this, 16, 136);
    CB_CAN_Search = Make_List(this, this, 36, 158, 150);
    Make_Operations_Page();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFBootCAN::FormCreate(TObject*)
{
    Init_Wizard();
    Set_Lang();
}

void TFBootCAN::Set_Lang()
{
    SetCaption(Txt(1600));
    L_SW_Desc->SetCaption(Txt(1601));
    Btn_COM_List->SetHint(Txt(1602));
    L_COM_List->SetCaption(Txt(1603));
    L_Baud->SetCaption(Txt(1604));
    Fill_List(CB_CAN_Search, 1605, 1616);
    L_Options->SetCaption(Txt(1617));
    CB_Firmware->SetCaption(Txt(1618));
    CB_Read_Firm->SetCaption(Txt(1619));
    CB_Conf->SetCaption(Txt(1620));
    CB_Read_Conf->SetCaption(Txt(1621));
    Btn_Cancel->SetCaption(Txt(1622));
    Btn_Next->SetCaption(Txt(1623));
    Btn_Update->SetCaption(Txt(1624));
}

void TFBootCAN::FormShow(TObject*)
{
    update_ComPort();
    Show_Page(1);
}

// Ports are listed by the names the system gives them; drellup opens a name as it stands.
void TFBootCAN::update_ComPort() { Fill_Port_List(CB_Com); }

void TFBootCAN::Btn_COM_ListClick(TObject*) { update_ComPort(); }

void TFBootCAN::Btn_NextClick(TObject*)
{
    if (CB_Com->Text().empty()) {
        MessageDlg(Txt(1625), mtError, mbOK);
        return;
    }
    Show_Page(2);
}

std::vector<std::string> TFBootCAN::Command_Line() const
{
    // Example: port ttyUSB0 and the fourth bit rate give {"ttyUSB0", "3", the four operation
    // words, the sim file in Master_Dir, "/dev/fd/3/bank.bin"}. The rate goes as its list
    // position, not its text.
    std::vector<std::string> args = {CB_Com->Text(), IntToStr(CB_CAN_Search->ItemIndex())};
    for (std::string& word : Chosen_Operation_Arguments()) args.push_back(std::move(word));
    args.push_back(Master_Dir + "/sim41937.sim");
    args.push_back("/dev/fd/" + std::to_string(Image_Folder_Fd) + "/bank.bin");
    return args;
}

void TFBootCAN::Btn_UpdateClick(TObject*)
{
    const TOpenFolder* project = Held_Project_Folder();
    // Nothing starts without a held project, because the image path names that project's bin.
    if (!project) {
        MessageDlg(Txt(18), mtError, mbOK);
        return;
    }
    try {
        // `bin` opened inside the held folder, never through a link (TFolderWithin), for as long as drellup runs.
        const TFolderWithin bin(*project, "bin");
        FTessaraneFirmWare->Start_Program(Exe_Dir + "/drellup", Command_Line(), 0, {{bin.Fd(), Image_Folder_Fd}});
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
}

std::vector<TControl*> TFBootCAN::First_Page() const
{
    return {L_COM_List, CB_Com, Btn_COM_List, L_Baud, CB_CAN_Search};
}
