#pragma once
// The look every window of the configuration program shares and the small builders its windows use: the pale
// background, Verdana 8, the title panel with the product code, the bottom button panel, the buttons.
#include "canupdate/button/LbButton.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>

class TLangTexts;

constexpr TColor Form_Color = 0xEDF7F8;         // RGB #F8F7ED
constexpr TColor Button_Down_Color = 0x0080FF;  // RGB #FF8000
constexpr TColor Button_Edge_Color = 0x333333;

// Single border with only the system menu, centred, not scaled, pale background, Verdana 8.
void Setup_Dialog(TForm* form, int clientWidth, int clientHeight);

// The title panel (69 pixels at the top): the product code in grey 32-pixel Verdana and the description in
// grey bold. The caller sets the texts.
TPanel* Make_Title_Panel(TForm* form, TLabel*& codeLabel, TLabel*& descLabel);
// The button panel (40 pixels at the bottom).
TPanel* Make_Button_Panel(TForm* form);

// A TLbButton of the program's look (bsEncarta, orange when pressed, sky-blue hot track).
TLbButton* Make_Button(TComponent* owner, TWinControl* parent, int x, int y, int width, int height,
                       TNotifyEvent onClick = {});
TLabel* Make_Label(TComponent* owner, TWinControl* parent, int x, int y, const std::string& caption = "");
TComboBox* Make_List(TComponent* owner, TWinControl* parent, int x, int y, int width);
TCheckBox* Make_Check(TComponent* owner, TWinControl* parent, int x, int y, int width);

// Fills a drop-down list with texts first .. last of the text table and selects item 0.
void Fill_List(TComboBox* list, int first, int last);
// Text `number` of the program's text table.
const std::string& Txt(int number);

// A 16 x 16 glyph drawn in code, by name: "refresh" (the port list buttons).
std::unique_ptr<TBitmap> Make_Glyph(const std::string& name, int size = 16);
