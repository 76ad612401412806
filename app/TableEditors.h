#pragma once
// The six table editors: their columns, texts, files and checks on the shared TFTableEditor.
#include "app/TableEditor.h"

// sdo.xml: Modbus registers served by SDO transfers to other CANopen devices.
class TFSDOClient : public TFTableEditor {
public:
    explicit TFSDOClient(TComponent* AOwner);
    std::string ClassName() const override { return "TFSDOClient"; }

protected:
    TTableLoad Load_File() override;
    void Save_File(const TCellTable& table, TStagedFiles& files) override;
    TCheckResult Check(const TCellTable& table) override;
};

// sdo_server.xml: Modbus registers published as objects of the converter's own dictionary.
class TFSDOServer : public TFTableEditor {
public:
    explicit TFSDOServer(TComponent* AOwner);
    std::string ClassName() const override { return "TFSDOServer"; }

protected:
    TTableLoad Load_File() override;
    void Save_File(const TCellTable& table, TStagedFiles& files) override;
    TCheckResult Check(const TCellTable& table) override;
};

// emcydef.xml: the emergency frames; their register lists in emcyword.xml follow inserted and deleted rows.
class TFEMCYAccess : public TFTableEditor {
public:
    explicit TFEMCYAccess(TComponent* AOwner);
    std::string ClassName() const override { return "TFEMCYAccess"; }

protected:
    TTableLoad Load_File() override;
    void Save_File(const TCellTable& table, TStagedFiles& files) override;
    TCheckResult Check(const TCellTable& table) override;
    void Follow_Moves(const TRowMoves& moves, TStagedFiles& files) override;
};

// rpdodef.xml: the receive PDOs; the rows of sdopdo.xml follow inserted and deleted PDOs.
class TFPDOReceive : public TFTableEditor {
public:
    explicit TFPDOReceive(TComponent* AOwner);
    std::string ClassName() const override { return "TFPDOReceive"; }

protected:
    TTableLoad Load_File() override;
    void Save_File(const TCellTable& table, TStagedFiles& files) override;
    TCheckResult Check(const TCellTable& table) override;
    void Show_Columns() override;
    void Follow_Moves(const TRowMoves& moves, TStagedFiles& files) override;
};

// Transmit_Pdo.xml: the transmit PDOs, with the Address Start column kept hidden; the rows of
// Transmit_PDO_Define.xml follow inserted and deleted PDOs.
class TFPDOTransmit : public TFTableEditor {
public:
    explicit TFPDOTransmit(TComponent* AOwner);
    std::string ClassName() const override { return "TFPDOTransmit"; }

protected:
    TTableLoad Load_File() override;
    void Save_File(const TCellTable& table, TStagedFiles& files) override;
    TCheckResult Check(const TCellTable& table) override;
    void Show_Columns() override;
    void Follow_Moves(const TRowMoves& moves, TStagedFiles& files) override;
};

// NodeGuard.xml: the CANopen devices the converter guards.
class TFNodeGuard : public TFTableEditor {
public:
    explicit TFNodeGuard(TComponent* AOwner);
    std::string ClassName() const override { return "TFNodeGuard"; }

protected:
    TTableLoad Load_File() override;
    void Save_File(const TCellTable& table, TStagedFiles& files) override;
    TCheckResult Check(const TCellTable& table) override;
};
