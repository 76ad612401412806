/*
 * A form that is also the IUpdateView through which its TUpdateCore reports. The core calls the
 * view methods below for status codes, progress, status texts, refusals and questions. It calls
 * ProcessMessages from its wait loops, so the window keeps repainting and taking input while an
 * operation runs.
 */
#pragma once
// Drellup's only window: manual operations behind its buttons, or, with a command line, the status
// panel of the automatic run. The logic lives in TUpdateCore; the window shows what it reports.
#include "canupdate/UpdateCore.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class TLbButton;
class TEwCheckBox;

// The program's arguments (without its name), read by FormCreate.
void SetDrellupArguments(const std::vector<std::string>& args);

class TFMain : public TForm, public IUpdateView {
public:
    explicit TFMain(TComponent* AOwner);
    ~TFMain() override;
    std::string ClassName() const override { return "TFMain"; }

    // Controls, top to bottom.
    TGroupBox* GroupBox3;
    TLabel* Label4;
    TComboBox* CB_COMPort_List;
    TLbButton* Btn_Search_COMPort;
    TLbButton* Btn_Connect;
    TLbButton* Btn_Disconnect;
    TLabel* Label5;
    TLabel* LStatusCOMPort;
    TLabel* Label6;
    TComboBox* CB_CAN_Search;
    TLbButton* BtnSearchDevice;
    TLabel* Label12;
    TLabel* Label7;
    TLbButton* CreateBin;
    TGroupBox* GroupBox1;
    TLabel* Label1;
    TComboBox* CB_BR_C0;
    TLabel* Label2;
    TComboBox* CB_BR_C1;
    TLabel* Label3;
    TEdit* E_ID_Board;
    TLbButton* LbButton1;
    TLbButton* LbButton2;
    TLabel* Label9;
    TGroupBox* GroupBox2;
    TLbButton* LbButton5;
    TEwCheckBox* CB_Read;
    TLabel* Label10;
    TLabel* Label11;
    TProgressBar* GPB;
    TGroupBox* GroupBox4;
    TLbButton* LbButton3;
    TLbButton* LbButton4;
    TLabel* Label8;
    TEdit* E_Protection;
    TPanel* Panel_Auto;
    TLabel* Label13;
    TLabel* LInit;
    TLabel* Label14;
    TLabel* LFirm;
    TLabel* Label15;
    TLabel* LProj;
    TProgressBar* ProgressBar1;
    TStaticText* StaticText1;
    TTimer* T_Avvio_Auto;

    // Handlers.
    void FormCreate(TObject* Sender);
    void Btn_Search_COMPortClick(TObject* Sender);
    void Btn_ConnectClick(TObject* Sender);
    void Btn_DisconnectClick(TObject* Sender);
    void BtnSearchDeviceClick(TObject* Sender);
    void LbButton3Click(TObject* Sender);
    void LbButton4Click(TObject* Sender);
    void LbButton1Click(TObject* Sender);
    void LbButton2Click(TObject* Sender);
    void LbButton5Click(TObject* Sender);
    void CreateBinClick(TObject* Sender);
    void T_Avvio_AutoTimer(TObject* Sender);

    void EnumPorts();
    // Takes the Init, Firm and Proj codes that TUpdateCore::Show sends each time it changes them.
    // StatusText gives Init texts for 0 to 3 and Firm/Proj texts for 0 to 9; any other code reads
    // as a grey "Error".
    void AggiornaLabel(int Init, int Firm, int Proj);
    void Download_Auto();

    // Dereferences FCore unchecked, so it may only be called once FCore has been made.
    TUpdateCore& Core() { return *FCore; }
    bool PB_Auto() const { return FPB_Auto; }
    bool AutoRunFinished() const { return FAutoRunFinished; }

    // IUpdateView
    void ProcessMessages() override;
    void ShowCodes(int Init, int Firm, int Proj) override { AggiornaLabel(Init, Firm, Proj); }
    // A percentage from 0 to 100. ProgressPercent clamps the memory progress; the search reports
    // rates tried times 100 over their count, so 3 of 9 gives 33.
    void ShowProgress(int Percent) override;
    void ShowConnectStatus(const std::string& Text) override;
    void ShowSearchStatus(const std::string& Text) override;
    void ShowProtectionStatus(const std::string& Text) override;
    void ShowProjectStatus(const std::string& Text) override;
    void ShowFirmwareStatus(const std::string& Text) override;
    // Used only when nothing is at the image's name. ShowStepProblem gets every other reason an
    // image or a read-back copy cannot be used, as a sentence.
    void ShowMissingFile(TStatusLabel Label, const std::string& Path) override;
    void ShowStepProblem(TStatusLabel Label, const std::string& Text) override;
    void ShowRunRefused(const std::string& Caption, const std::string& Reason) override;
    // Rate items index the rates from 5 kbit/s (0) to 1 Mbit/s (10). A stored 250000 is
    // CanRates[8], so item 7, and a rate matching none arrives as -1.
    void ShowProjectHeader(int Rate0Item, int Rate1Item, const std::string& Board) override;
    // The core calls it with true on the first entry of nested busy periods and with false on the
    // last exit, so nested operations show one busy span.
    void SetBusy(bool Busy) override;
    void ErrorBox(const std::string& Text) override;
    bool Confirm(const std::string& Text) override;

private:
    TLbButton* MakeButton(TWinControl* parent, const std::string& caption, int x, int y, int w, int h,
                          void (TFMain::*handler)(TObject*));
    TLabel* MakeLabel(TWinControl* parent, const std::string& caption, int x, int y);
    TComboBox* MakeList(TWinControl* parent, int x, int y, int w);
    TEdit* MakeEdit(TWinControl* parent, const std::string& text, int x, int y);
    TProgressBar* MakeProgress(TWinControl* parent, int x, int y, int w);
    std::vector<TLbButton*> Buttons() const;

    std::unique_ptr<TUpdateCore> FCore;
    bool FPB_Auto = false;
    bool FAutoRunFinished = false;
    bool FCloseWanted = false;
};

extern TFMain* FMain;
