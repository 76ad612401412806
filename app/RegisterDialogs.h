#pragma once
// The three register definition dialogs on the shared TFRegisterDefine.
#include "app/RegisterDialog.h"
#include "app/data/EmcyRegisterFile.h"
#include "app/data/RpdoRegisterFile.h"
#include "app/data/TpdoRegisterFile.h"

// emcyword.xml: the registers of each emergency frame of emcydef.xml.
class TFEMCYDefine : public TRegisterDefineOf<UEMCYDefine::TLista_EMCY_Frame> {
public:
    explicit TFEMCYDefine(TComponent* AOwner);
    std::string ClassName() const override { return "TFEMCYDefine"; }

protected:
    void Load_Files() override;
    bool Save_File() override;
    std::string Frame_Line(int frame) const override;
};

// sdopdo.xml: the registers of each receive PDO of rpdodef.xml.
class TFRPDODefine : public TRegisterDefineOf<URPDODefine::TLista_CAN_Frame> {
public:
    explicit TFRPDODefine(TComponent* AOwner);
    std::string ClassName() const override { return "TFRPDODefine"; }

protected:
    void Load_Files() override;
    bool Save_File() override;
    std::string Frame_Line(int frame) const override;
};

// Transmit_PDO_Define.xml: the registers of each transmit PDO of Transmit_Pdo.xml and whether a write sends it.
class TFTPDODefine : public TRegisterDefineOf<UTPDODefine::TLista_CAN_Frame> {
public:
    explicit TFTPDODefine(TComponent* AOwner);
    std::string ClassName() const override { return "TFTPDODefine"; }

protected:
    void Load_Files() override;
    bool Save_File() override;
    std::string Frame_Line(int frame) const override;
};
