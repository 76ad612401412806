#pragma once
// The look every editor window shares (background, font, title panel, button colours) and the message boxes
// they show. Controls made here are owned by the form passed in.
#include "platform/graphics/Colors.h"

#include <string>

class TComponent;
class TCustomForm;
class TWinControl;
class TPanel;
class TLabel;
class TLbButton;

namespace EditorLook {

constexpr TColor Background = 0x00EDF7F8;  // #F8F7ED
constexpr TColor Yellow = 0x00A8FFFF;      // #FFFFA8: the Modbus side of a row
constexpr TColor Green = 0x00A8FFA8;       // #A8FFA8: directions, choices, the green fields
constexpr TColor Blue = 0x00FEFAE0;        // #E0FAFE: the CANopen side
constexpr TColor Pink = 0x00F4D6FC;        // #FCD6F4
constexpr TColor ButtonDown = 0x000080FF;  // #FF8000
constexpr int Title_Height = 69;
constexpr int Button_Bar_Height = 40;

// Single border, system menu only, centred, Verdana 8 on the dialogs' background.
void Dialog_Form(TCustomForm* form);

// The top panel with the product code (grey, 32-pixel Verdana) and the dialog's description (grey bold).
TPanel* Title_Panel(TCustomForm* form, TLabel*& code, TLabel*& desc);
// The two title labels standing on `parent` at x 16, y 8 and y 42.
void Title_Labels(TComponent* owner, TWinControl* parent, TLabel*& code, TLabel*& desc);
// The bottom panel that holds a dialog's buttons.
TPanel* Button_Panel(TCustomForm* form);

// A bsEncarta button with the yellow hot track and the orange pressed colour.
TLbButton* Button(TComponent* owner, TWinControl* parent, int x, int y, int w, int h);

// An error box (error icon, OK); a Yes/No question that answers true on Yes.
void Error_Box(const std::string& text);
bool Confirm(const std::string& text);
// A Yes/No question whose Yes loses data: Enter answers No.
bool Confirm_Loss(const std::string& text);
// A Yes/No warning about what OK would write: Enter answers No.
bool Confirm_Warning(const std::string& text);

}  // namespace EditorLook
