/*
 * The program's main window: it builds every control in code, reads the command line when it is
 * created, and then either starts an automatic update behind a status panel or leaves the controls
 * for manual use. The button handlers pass their input to the update core, which is given the
 * window and reports back through the Show methods, SetBusy, ProcessMessages, ErrorBox and
 * Confirm. A close asked for while the core is busy is put off: the core is stopped, and
 * SetBusy(false) later disconnects and closes the window.
 */
#include "canupdate/UMain.h"

#include "canupdate/button/EwCheckBox.h"
#include "canupdate/button/LbButton.h"
#include "platform/rtl/SysUtils.h"
#include "platform/serial/Serial.h"
#include "platform/ui/Dialogs.h"

#include <cstdio>

TFMain* FMain = nullptr;

namespace {

// Read only by FormCreate, so SetDrellupArguments has to run before the window is created for the
// arguments to count.
std::vector<std::string> GArguments;

// The window's pale background, also the buttons' face.
constexpr TColor WindowColor = 0xEDF7F8;
// The buttons' orange when pressed, and their dark grey edges.
constexpr TColor ButtonDownColor = 0x0080FF;
constexpr TColor ButtonEdgeColor = 0x333333;

// A magnifier: the port search button has no caption.
std::unique_ptr<TBitmap> SearchGlyph() {
    // The square is filled with fuchsia and fuchsia is then made the transparent colour, so only
    // the drawn magnifier shows on the button.
    auto glyph = std::make_unique<TBitmap>(16, 16);
    TCanvas* c = glyph->Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(0, 0, 16, 16));
    c->Pen()->SetColor(0x404040);
    c->Pen()->SetWidth(2);
    c->Brush()->SetColor(clWhite);
    // A ring from 2 to 11 with a handle from (10,10) out to (14,14).
    c->Ellipse(2, 2, 11, 11);
    c->MoveTo(10, 10);
    c->LineTo(14, 14);
    glyph->SetTransparentColor(clFuchsia);
    return glyph;
}

}  // namespace

void SetDrellupArguments(const std::vector<std::string>& args) { GArguments = args; }

TFMain::TFMain(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("RI41937 CAN Update");
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    Font()->SetName("Verdana");
    Font()->SetSize(8);
    SetColor(WindowColor);
    SetClientSize(370, 647);

    // Each box is 362 wide at x=4 in a 370-wide client area, which leaves 4 pixels on each side.
    auto group = [this](const std::string& caption, int y, int h) {
        auto* g = new TGroupBox(this);
        g->SetParent(this);
        g->SetCaption(caption);
        g->SetBounds(4, y, 362, h);
        return g;
    };

    // The boxes are stacked with 4-pixel gaps: 4+204+4 gives 212, 212+164+4 gives 380, 380+112+4
    // gives 496, and the last box ends at 596.
    GroupBox3 = group(" UPDATE ", 4, 204);
    Label4 = MakeLabel(GroupBox3, "Select COM Port ", 12, 26);
    CB_COMPort_List = MakeList(GroupBox3, 130, 22, 180);
    Btn_Search_COMPort = MakeButton(GroupBox3, "", 318, 20, 32, 25, &TFMain::Btn_Search_COMPortClick);
    Btn_Search_COMPort->SetHint("Search COM Port Avaiable");
    Btn_Search_COMPort->SetShowHint(true);
    Btn_Search_COMPort->SetGlyph(SearchGlyph().get());
    Btn_Connect = MakeButton(GroupBox3, "Connect COMPort", 12, 54, 165, 25, &TFMain::Btn_ConnectClick);
    Btn_Disconnect = MakeButton(GroupBox3, "Disconnect COMPort", 185, 54, 165, 25, &TFMain::Btn_DisconnectClick);
    Label5 = MakeLabel(GroupBox3, "COM Port status : ", 12, 88);
    LStatusCOMPort = MakeLabel(GroupBox3, "---t", 130, 88);
    Label6 = MakeLabel(GroupBox3, "CAN Baudrate", 12, 116);
    CB_CAN_Search = MakeList(GroupBox3, 130, 112, 180);
    CB_CAN_Search->Items()->Add("Search Baudrate");
    // Item 0 is the search entry, so item i holds CanRates[i]; the item index handed to
    // SearchDevice therefore lines up with the CanRates index.
    for (int i = 1; i <= 11; ++i) CB_CAN_Search->Items()->Add(IntToStr(CanRates[i]));
    CB_CAN_Search->SetItemIndex(0);
    BtnSearchDevice = MakeButton(GroupBox3, "Search Device", 12, 142, 165, 25, &TFMain::BtnSearchDeviceClick);
    CreateBin = MakeButton(GroupBox3, "Go to Application", 185, 142, 165, 25, &TFMain::CreateBinClick);
    Label12 = MakeLabel(GroupBox3, "Search Device: ", 12, 178);
    Label7 = MakeLabel(GroupBox3, "--- ", 130, 178);

    GroupBox1 = group(" PROJECT ", 212, 164);
    Label1 = MakeLabel(GroupBox1, "Baudrate CAN 0 ", 12, 26);
    CB_BR_C0 = MakeList(GroupBox1, 130, 22, 120);
    Label2 = MakeLabel(GroupBox1, "Baudrate CAN 1", 12, 54);
    CB_BR_C1 = MakeList(GroupBox1, 130, 50, 120);
    for (TComboBox* list : {CB_BR_C0, CB_BR_C1}) {
        for (int i = 1; i <= 11; ++i) list->Items()->Add(IntToStr(CanRates[i]));
        // These lists have no search entry and start at CanRates[1], so item 7 is CanRates[8].
        list->SetItemIndex(7);  // 250000
    }
    Label3 = MakeLabel(GroupBox1, "ID Board", 12, 82);
    E_ID_Board = MakeEdit(GroupBox1, "0x55", 130, 78);
    LbButton1 = MakeButton(GroupBox1, "Write Project", 12, 108, 165, 25, &TFMain::LbButton1Click);
    LbButton2 = MakeButton(GroupBox1, "Read Project", 185, 108, 165, 25, &TFMain::LbButton2Click);
    Label9 = MakeLabel(GroupBox1, "---", 12, 140);

    GroupBox2 = group(" FIRMWARE ", 380, 112);
    LbButton5 = MakeButton(GroupBox2, "Write Firmware", 12, 22, 165, 25, &TFMain::LbButton5Click);
    CB_Read = new TEwCheckBox(this);
    CB_Read->SetParent(GroupBox2);
    CB_Read->SetBounds(190, 25, 140, 19);
    CB_Read->SetCaption("Read after write");
    CB_Read->SetChecked(true);
    CB_Read->SetColor(WindowColor);
    Label10 = MakeLabel(GroupBox2, "Progress : ", 12, 58);
    Label11 = MakeLabel(GroupBox2, "Label11", 100, 58);
    GPB = MakeProgress(GroupBox2, 12, 80, 338);

    GroupBox4 = group(" PROTECTION ", 496, 100);
    LbButton3 = MakeButton(GroupBox4, "Read Protection", 12, 22, 165, 25, &TFMain::LbButton3Click);
    LbButton4 = MakeButton(GroupBox4, "Write Protection", 185, 22, 165, 25, &TFMain::LbButton4Click);
    Label8 = MakeLabel(GroupBox4, "Protection", 12, 62);
    E_Protection = MakeEdit(GroupBox4, "0x6B", 185, 58);

    // The panel covers the top-left corner over the groups and is shown only in automatic mode,
    // where the client area shrinks to 402 by 162 to fit it.
    Panel_Auto = new TPanel(this);
    Panel_Auto->SetParent(this);
    Panel_Auto->SetBounds(0, 0, 401, 161);
    Panel_Auto->SetCaption("");
    Panel_Auto->SetColor(WindowColor);
    auto status = [this](const std::string& caption, int y, TLabel*& name, TLabel*& value) {
        name = MakeLabel(Panel_Auto, caption, 24, y);
        value = MakeLabel(Panel_Auto, "Waiting...", 140, y);
        value->Font()->SetStyle(fsBold);
    };
    status("INIT :", 18, Label13, LInit);
    status("FIRMWARE :", 46, Label14, LFirm);
    status("PROJECT :", 74, Label15, LProj);
    ProgressBar1 = MakeProgress(Panel_Auto, 24, 104, 352);
    StaticText1 = new TStaticText(this);
    StaticText1->SetParent(Panel_Auto);
    StaticText1->SetBounds(24, 134, 80, 16);
    StaticText1->SetCaption("Ver. 1.002");

    // Stays off until FormCreate starts an automatic run, and fires 300 ms later.
    T_Avvio_Auto = new TTimer(this);
    T_Avvio_Auto->SetEnabled(false);
    T_Avvio_Auto->SetInterval(300);
    T_Avvio_Auto->OnTimer = [this](TObject* s) { T_Avvio_AutoTimer(s); };

    // The core keeps a reference to this window, which is why the destructor frees the core first.
    FCore = std::make_unique<TUpdateCore>(*this);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    // Closing while an operation runs would free the worker under it: the search and the waits stop at once, an
    // operation of the worker ends by itself, and the window closes then.
    OnCloseQuery = [this](TObject*, bool& CanClose) {
        // When nothing is running, CanClose keeps the value it arrived with.
        if (!FCore->Busy()) return;
        CanClose = false;
        FCloseWanted = true;
        FCore->Stop();
    };
}

TFMain::~TFMain() {
    FCore.reset();  // the worker ends before the controls go
}

TLbButton* TFMain::MakeButton(TWinControl* parent, const std::string& caption, int x, int y, int w, int h,
                              void (TFMain::*handler)(TObject*)) {
    auto* b = new TLbButton(this);
    b->SetParent(parent);
    b->SetBounds(x, y, w, h);
    b->SetCaption(caption);
    b->SetStyle(bsEncarta);
    b->SetColor(WindowColor);
    b->SetColorWhenDown(ButtonDownColor);
    b->SetHotTrackColor(clSkyBlue);
    b->SetLightColor(ButtonEdgeColor);
    b->SetShadowColor(ButtonEdgeColor);
    // The member pointer is captured, so each button calls its own handler on this window.
    b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    return b;
}

TLabel* TFMain::MakeLabel(TWinControl* parent, const std::string& caption, int x, int y) {
    auto* l = new TLabel(this);
    l->SetParent(parent);
    l->SetLeft(x);
    l->SetTop(y);
    l->SetCaption(caption);
    return l;
}

TComboBox* TFMain::MakeList(TWinControl* parent, int x, int y, int w) {
    auto* c = new TComboBox(this);
    c->SetParent(parent);
    // A drop-down list only allows its own items, so Text() can only be a listed entry, or empty
    // when nothing is selected.
    c->SetStyle(csDropDownList);
    c->SetBounds(x, y, w, 21);
    return c;
}

TEdit* TFMain::MakeEdit(TWinControl* parent, const std::string& text, int x, int y) {
    auto* e = new TEdit(this);
    e->SetParent(parent);
    e->SetBounds(x, y, 120, 21);
    e->SetText(text);
    return e;
}

// 0..100: ShowProgress sets percent.
TProgressBar* TFMain::MakeProgress(TWinControl* parent, int x, int y, int w) {
    auto* p = new TProgressBar(this);
    p->SetParent(parent);
    p->SetBounds(x, y, w, 18);
    p->SetMin(0);
    p->SetMax(100);
    return p;
}

std::vector<TLbButton*> TFMain::Buttons() const {
    return {Btn_Search_COMPort, Btn_Connect, Btn_Disconnect, BtnSearchDevice, CreateBin,
            LbButton1,          LbButton2,   LbButton5,      LbButton3,       LbButton4};
}

// ---- Start-up

void TFMain::FormCreate(TObject*) {
    const TCommandLine line = ParseCommandLine(GArguments);
    FCore->SetCommandLine(line);
    // The configuration program passes eight parameters; any other count is no run of its.
    if (line.PCount != 0 && line.PCount != AutoParameterCount) {
        // The warning goes to stderr only; the window then falls to the manual path below and
        // returns early at the size it was designed with.
        std::fprintf(stderr, "drellup: %d parameters given, %d expected (PORT RATE FW|NO FR|NO PW|NO PR|NO FIRMWARE "
                             "PROJECT); nothing was sent\n", line.PCount, AutoParameterCount);
    }
    // Eight parameters with neither firmware nor project asked for are not an automatic run
    // either, and end in the early return below.
    if (line.PCount == AutoParameterCount && (line.PFirm || line.PProj)) {
        FPB_Auto = true;
        for (TGroupBox* g : {GroupBox1, GroupBox2, GroupBox3, GroupBox4}) g->Hide();
        Panel_Auto->Show();
        SetClientSize(402, 162);
        T_Avvio_Auto->SetEnabled(true);
        return;
    }
    // No run: the controls are used by hand, without the status panel over them or the designed placeholder texts.
    FPB_Auto = false;
    Panel_Auto->Hide();
    LStatusCOMPort->SetCaption("Disconnect");
    Label11->SetCaption("");
    if (line.PCount != 0) return;  // parameters that start nothing keep the designed size and an empty port list
    SetWidth(378);
    // The two heights differ by 89 pixels, which leaves out the hidden protection box.
    if (Hide_Protection) {
        GroupBox4->Hide();
        SetHeight(592);
    } else {
        SetHeight(681);
    }
    EnumPorts();
}

void TFMain::T_Avvio_AutoTimer(TObject*) {
    // Switched off first so the run starts only once.
    T_Avvio_Auto->SetEnabled(false);
    Download_Auto();
}

void TFMain::Download_Auto() {
    CB_COMPort_List->SetText(FCore->Cmd.Com_Port);
    try {
        FCore->Download_Auto();
    } catch (...) {
        FCore->LogLine("END");
        FAutoRunFinished = true;
        throw;  // the serial component's message goes to the default error box
    }
    FCore->LogLine("END");
    FAutoRunFinished = true;
}

void TFMain::EnumPorts() {
    CB_COMPort_List->Items()->Clear();
    for (const std::string& name : SerialListPorts()) CB_COMPort_List->Items()->Add(name);
    // With no ports the index is -1, so Connect receives an empty port name.
    CB_COMPort_List->SetItemIndex(CB_COMPort_List->Items()->Count() > 0 ? 0 : -1);
}

void TFMain::AggiornaLabel(int Init, int Firm, int Proj) {
    // Each status label takes its text and colour from StatusText for its own code.
    const std::pair<TLabel*, TStatusText> labels[] = {{LInit, StatusText(TStatusLabel::Init, Init)},
                                                      {LFirm, StatusText(TStatusLabel::Firm, Firm)},
                                                      {LProj, StatusText(TStatusLabel::Proj, Proj)}};
    for (const auto& [label, status] : labels) {
        label->SetCaption(status.Text);
        label->Font()->SetColor(static_cast<TColor>(status.Color));
    }
}

// ---- Buttons

void TFMain::Btn_Search_COMPortClick(TObject*) { EnumPorts(); }
void TFMain::Btn_ConnectClick(TObject*) { FCore->Connect(CB_COMPort_List->Text()); }
void TFMain::Btn_DisconnectClick(TObject*) { FCore->Disconnect(); }
void TFMain::BtnSearchDeviceClick(TObject*) { FCore->SearchDevice(CB_CAN_Search->ItemIndex()); }

void TFMain::LbButton3Click(TObject*) {
    // The read starts only when CheckNeeds(false) returns true.
    if (FCore->CheckNeeds(false)) FCore->ReadProtection();
}

void TFMain::LbButton4Click(TObject*) { FCore->WriteProtection(E_Protection->Text()); }

void TFMain::LbButton1Click(TObject*) { FCore->WriteProject(CB_BR_C0->Text(), CB_BR_C1->Text(), E_ID_Board->Text()); }

void TFMain::LbButton2Click(TObject*) { FCore->ReadProject(); }

void TFMain::LbButton5Click(TObject*) { FCore->WriteFirmware(CB_Read->Checked()); }

void TFMain::CreateBinClick(TObject*) { FCore->GoToApplication(); }

// ---- What the update logic shows

void TFMain::ProcessMessages() { Application->ProcessMessages(); }

// Both bars run from 0 to 100; the panel's bar is used in automatic mode and the firmware box's
// bar otherwise.
void TFMain::ShowProgress(int Percent) { (FPB_Auto ? ProgressBar1 : GPB)->SetPosition(Percent); }

void TFMain::ShowConnectStatus(const std::string& Text) { LStatusCOMPort->SetCaption(Text); }
void TFMain::ShowSearchStatus(const std::string& Text) { Label7->SetCaption(Text); }
void TFMain::ShowProtectionStatus(const std::string& Text) { Label8->SetCaption(Text); }
void TFMain::ShowProjectStatus(const std::string& Text) { Label9->SetCaption(Text); }
void TFMain::ShowFirmwareStatus(const std::string& Text) { Label11->SetCaption(Text); }

void TFMain::ShowMissingFile(TStatusLabel Label, const std::string& Path) {
    // The label's text for code 7, followed by the path.
    ShowStepProblem(Label, StatusText(Label, 7).Text + ": " + Path);
}

void TFMain::ShowStepProblem(TStatusLabel Label, const std::string& Text) {
    if (!FPB_Auto) {
        ErrorBox(Text);
        return;
    }
    // The automatic panel has room for the code's text only: the rest shows when the pointer rests on it.
    TLabel* label = Label == TStatusLabel::Proj ? LProj : LFirm;
    label->SetHint(Text);
    label->SetShowHint(true);
}

void TFMain::ShowRunRefused(const std::string& Caption, const std::string& Reason) {
    // A caption short enough for the panel; the whole reason shows when the pointer rests on it.
    LInit->SetCaption(Caption);
    LInit->Font()->SetColor(clRed);
    LInit->SetHint(Reason);
    LInit->SetShowHint(true);
}

void TFMain::ShowProjectHeader(int Rate0Item, int Rate1Item, const std::string& Board) {
    // A negative index leaves the current choice as it is, for instance when a rate is not in the
    // list.
    if (Rate0Item >= 0) CB_BR_C0->SetItemIndex(Rate0Item);
    if (Rate1Item >= 0) CB_BR_C1->SetItemIndex(Rate1Item);
    E_ID_Board->SetText(Board);
}

void TFMain::SetBusy(bool Busy) {
    // All ten buttons are disabled while an operation runs and enabled again once it ends.
    for (TLbButton* b : Buttons()) b->SetEnabled(!Busy);
    if (!Busy && FCloseWanted) {
        FCloseWanted = false;
        // Once the operation has unwound: the port closed and the worker ended before the window goes.
        TThread::Queue([this] {
            FCore->Disconnect();
            Close();
        });
    }
}

void TFMain::ErrorBox(const std::string& Text) { MessageDlg(Text, mtError, mbOK); }

// True only when the user picks Yes.
bool TFMain::Confirm(const std::string& Text) { return MessageDlg(Text, mtConfirmation, mbYesNo) == mrYes; }
