#pragma once
// The about box: program name, product code, version and document code, and the maker's home page.
#include "app/FormParts.h"

class TFAbout : public TForm {
public:
    explicit TFAbout(TComponent* AOwner);
    std::string ClassName() const override { return "TFAbout"; }

    TImage* Image2;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label6;
    TLabel* Label9;
    TLabel* Label3;
    TLabel* Label10;
    TLabel* Label8;
    TLabel* Label12;
    TLabel* Label4;
    TLbButton* LbButton1;

    void FormShow(TObject* Sender);
    void Label4Click(TObject* Sender);
};

extern TFAbout* FAbout;
