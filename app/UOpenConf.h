#pragma once
// The open-project dialog: lists the project folders under PROJECTS and answers the one chosen in Name_Conf.
#include "app/FormParts.h"

#include <memory>
#include <string>
#include <vector>

class TFOpenConf : public TForm {
public:
    explicit TFOpenConf(TComponent* AOwner);
    std::string ClassName() const override { return "TFOpenConf"; }

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_OK;
    TLbButton* Btn_Cancel;
    TLabel* Label1;
    TListBox* ListBox1;

    std::unique_ptr<TStringList> SL;
    std::string Name_Conf;
    // Why entries of PROJECTS (or PROJECTS itself) were passed over because of a link, one line each, naming it.
    std::vector<std::string> Passed_Over;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ListBox1Click(TObject* Sender);
    void Btn_OKClick(TObject* Sender);
    void Set_Lang();
    void Load_Existing_Configuration();
    int Search_Open_Conf(const std::string& name) const;
};

extern TFOpenConf* FOpenConf;
