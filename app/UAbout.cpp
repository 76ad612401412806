/*
 * Builds the about box in code. Its logo is drawn into the image's picture once, at construction,
 * and the name, code, version and link labels are filled on each showing. A click on either the
 * logo or the underlined link label goes to Label4Click, which opens the home page.
 */
#include "app/UAbout.h"

#include "app/USoftOptions.h"
#include "app/UTessaraneFirmWare.h"
#include "model/UComon.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

TFAbout* FAbout = nullptr;

namespace {

// The picture kept with the window: the product code on a blue tile.
void Draw_Logo(TPicture* picture)
{
    // 81 x 81, the same size as Image2's bounds, so the stretch at SetStretch leaves the drawing
    // unscaled.
    TBitmap logo(81, 81);
    TCanvas* c = logo.Canvas();
    c->Brush()->SetColor(0x8C4A1E);
    c->FillRect(Rect(0, 0, 81, 81));
    // A band across the tile from y 62 to 70, below the product code text that starts at y 46.
    c->Brush()->SetColor(0x0080FF);
    c->FillRect(Rect(0, 62, 81, 70));
    // A clear brush lets the text be drawn over the tile without a filled background box.
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("Verdana");
    c->Font()->SetColor(clWhite);
    c->Font()->SetStyle(fsBold);
    c->Font()->SetHeight(-30);
    c->TextOut(14, 14, "Q");
    c->Font()->SetHeight(-11);
    c->TextOut(14, 46, "RI41937");
    // The bitmap is local and ends with this function, so the image keeps only what Assign gives
    // its picture.
    picture->Assign(&logo);
}

}  // namespace

TFAbout::TFAbout(TComponent* AOwner) : TForm(AOwner)
{
    Setup_Dialog(this, 406, 148);
    Font()->SetColor(0x333333);
    SetCaption("About");
    Image2 = new TImage(this);
    Image2->SetParent(this);
    Image2->SetBounds(32, 24, 81, 81);
    Image2->SetStretch(true);
    Image2->SetCursor(crHandPoint);
    Draw_Logo(Image2->Picture());
    // The logo and the link label share one click handler.
    Image2->OnClick = [this](TObject* s) { Label4Click(s); };
    Label1 = Make_Label(this, this, 128, 24, "Software Tessaran ");
    Label1->Font()->SetStyle(fsBold);
    Label1->Font()->SetHeight(-13);
    Label2 = Make_Label(this, this, 128, 39);
    Label6 = Make_Label(this, this, 128, 62, "Software Code : ");
    Label9 = Make_Label(this, this, 240, 62);
    Label3 = Make_Label(this, this, 128, 77, "Version :");
    Label10 = Make_Label(this, this, 240, 77);
    Label8 = Make_Label(this, this, 128, 93, "Document Code :");
    Label12 = Make_Label(this, this, 240, 93);
    Label4 = Make_Label(this, this, 297, 131);
    Label4->Font()->SetColor(clBlue);
    Label4->Font()->SetStyle(fsUnderline);
    Label4->SetCursor(crHandPoint);
    Label4->OnClick = [this](TObject* s) { Label4Click(s); };
    LbButton1 = Make_Button(this, this, 32, 115, 81, 22);
    LbButton1->SetCaption("OK");
    LbButton1->SetModalResult(mrOk);
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFAbout::FormShow(TObject*)
{
    Label2->SetCaption(Const_Model_Desc);
    Label9->SetCaption("RI41937");
    Label10->SetCaption(Program_Version);
    Label12->SetCaption("VI41937");
    const size_t scheme = Maker_Host.find("://");
    Label4->SetCaption(scheme == std::string::npos ? Maker_Host : Maker_Host.substr(scheme + 3));
    // Restores the same 406 x 148 client size that Setup_Dialog set at construction.
    SetClientHeight(148);
    SetClientWidth(406);
}

void TFAbout::Label4Click(TObject*)
{
    // A failure to open the page is shown in an error box rather than leaving the click handler.
    try {
        ShellOpenURL(Home_Page_URL());
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
}
