/*
 * Declares the demo form as a TForm that makes its controls in its constructor. Each control is
 * kept in a public pointer field, so tests can drive it and check it directly. The form owns all
 * of them.
 */
#pragma once
// A form with one of every control of the window layer, laid out like the update program's window.
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TDemoForm : public TForm {
public:
    explicit TDemoForm(TComponent* owner);
    // Returns the form's own class name and not the name of the TForm base.
    std::string ClassName() const override { return "TDemoForm"; }

    TPanel* Header;
    TGroupBox* PortGroup;
    TLabel* PortLabel;
    TComboBox* PortList;
    TEdit* BoardId;
    TUpDown* BoardStep;
    TButton* Connect;
    TCheckBox* ReadBack;
    TRadioButton* Fast;
    TRadioButton* Slow;
    TGroupBox* LogGroup;
    TMemo* Log;
    TListBox* Files;
    TPopupMenu* FilesMenu;
    TMenuItem* ClearItem;
    TProgressBar* Progress;
    TTrackBar* Speed;
    TStaticText* Status;
    TLinkLabel* Link;
    TBevel* Line;
    TSpeedButton* Search;
    TImage* Picture;
    TPageControl* Pages;
    TTabSheet* General;
    TTabSheet* Advanced;
    TLabel* AdvancedNote;
    TButton* Ok;
    TButton* Cancel;
    TStatusBar* StatusBar;
    TTimer* Ticker;
};
