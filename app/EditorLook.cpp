/*
 * Builds the look the editor windows share: form settings, top and bottom panels on the dialog
 * background, the two grey title labels, styled buttons, and wrappers around MessageDlg. Each
 * control is created with the owner it is given and placed on the parent it is given, so the owner
 * frees it. Title_Panel puts Title_Labels on a panel made by the private Panel helper.
 */
#include "app/EditorLook.h"

#include "canupdate/button/LbButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace EditorLook {

void Dialog_Form(TCustomForm* form)
{
    form->SetBorderStyle(bsSingle);
    form->SetBorderIcons(biSystemMenu);
    form->SetPosition(poScreenCenter);
    form->SetScaled(false);
    form->SetColor(Background);
    form->Font()->SetName("Verdana");
    form->Font()->SetSize(8);
}

namespace {

// A flat, captionless panel docked to one edge at a fixed height; alTop or alBottom makes it span
// the form's width.
TPanel* Panel(TCustomForm* form, TAlign align, int height)
{
    auto* p = new TPanel(form);
    p->SetParent(form);
    p->SetAlign(align);
    p->SetHeight(height);
    p->SetBevelOuter(bvNone);
    p->SetCaption("");
    p->SetColor(Background);
    return p;
}

}  // namespace

// The labels are owned by `owner` but shown on `parent`, so they can stand on a panel. The
// 32-pixel code font starts at y 8 and ends near y 40, just above the description at y 42.
void Title_Labels(TComponent* owner, TWinControl* parent, TLabel*& code, TLabel*& desc)
{
    code = new TLabel(owner);
    code->SetParent(parent);
    code->SetLeft(16);
    code->SetTop(8);
    code->Font()->SetName("Verdana");
    code->Font()->SetHeight(32);
    code->Font()->SetColor(clGray);
    desc = new TLabel(owner);
    desc->SetParent(parent);
    desc->SetLeft(16);
    desc->SetTop(42);
    desc->Font()->SetColor(clGray);
    desc->Font()->SetStyle(fsBold);
}

TPanel* Title_Panel(TCustomForm* form, TLabel*& code, TLabel*& desc)
{
    TPanel* p = Panel(form, alTop, Title_Height);
    Title_Labels(form, p, code, desc);
    return p;
}

TPanel* Button_Panel(TCustomForm* form) { return Panel(form, alBottom, Button_Bar_Height); }

TLbButton* Button(TComponent* owner, TWinControl* parent, int x, int y, int w, int h)
{
    auto* b = new TLbButton(owner);
    b->SetParent(parent);
    b->SetBounds(x, y, w, h);
    b->SetStyle(bsEncarta);
    b->SetColor(Background);
    b->SetHotTrackColor(clYellow);
    b->SetColorWhenDown(ButtonDown);
    return b;
}

// Confirm and the two questions below answer true only on Yes; closing the box any other way gives
// false.
void Error_Box(const std::string& text) { MessageDlg(text, mtError, mbOK); }

bool Confirm(const std::string& text) { return MessageDlg(text, mtConfirmation, mbYesNo) == mrYes; }

// The fifth argument makes No the default button, which Confirm leaves to the dialog.
bool Confirm_Loss(const std::string& text) { return MessageDlg(text, mtConfirmation, mbYesNo, 0, mbNo) == mrYes; }

bool Confirm_Warning(const std::string& text) { return MessageDlg(text, mtWarning, mbYesNo, 0, mbNo) == mrYes; }

}  // namespace EditorLook
