#pragma once
// The Ethernet update dialog: the converter's address and a ping, then the operations. Its update button
// builds a command line and starts nothing; no step button shows it.
#include "app/UpdateWizard.h"

#include <array>

class TFBootTCP : public TUpdateWizard {
public:
    explicit TFBootTCP(TComponent* AOwner);
    std::string ClassName() const override { return "TFBootTCP"; }

    int ping_ = 0;
    bool Esegui_Ping = false;

    TLabel* L_IP_Address;
    std::array<TEdit*, 4> E_IP;     // E_IP1 .. E_IP4
    std::array<TLabel*, 3> L_Dots;  // Label2 .. Label4
    TLabel* L_Ping;
    TLbButton* Btn_Ping;
    TLabel* LPing;

    std::string Last_Command_Line;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void LbButton1Click(TObject* Sender);  // ping
    void LbButton2Click(TObject* Sender);  // next
    void LbButton4Click(TObject* Sender);  // update
    void E_IPKeyPress(TObject* Sender, char32_t& Key);
    void PingReply(bool answered);
    void Set_Lang();
    bool Valid_IP(const std::string& ip, std::string& p1, std::string& p2, std::string& p3, std::string& p4);
    void Compile_XML_Parameter();

private:
    std::vector<TControl*> First_Page() const override;
    std::string Address() const;
};

extern TFBootTCP* FBootTCP;
