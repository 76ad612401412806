/*
 * Builds every control of the demo form in its constructor, each with fixed bounds in client
 * coordinates. Make creates a control with the form as its owner, sets its parent, which is either
 * the form or a group box, tab sheet or panel, and places it. The form's public fields keep
 * pointers to the controls so that tests can reach them. A few controls are wired together: the
 * label gives the focus to the port list, a popup menu item clears the file list, and a timer
 * steps the progress bar.
 */
#include "DemoForm.h"

#include "platform/rtl/SysUtils.h"

namespace {

// The form is passed as owner, and the parent may be another control, so each control is placed in
// its parent's client area.
template <typename T>
T* Make(TForm* form, TWinControl* parent, int left, int top, int width, int height)
{
    auto* c = new T(form);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

}  // namespace

TDemoForm::TDemoForm(TComponent* owner) : TForm(owner)
{
    SetCaption("RI41937 CAN Update");
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    Font()->SetName("Verdana");
    Font()->SetSize(8);
    SetColor(15595512);
    SetClientSize(420, 560);

    // With alTop the header is stretched across the top of the form whatever width it is given
    // here.
    Header = Make<TPanel>(this, this, 0, 0, 420, 32);
    Header->SetAlign(alTop);
    Header->SetCaption("Window layer demo");
    Header->Font()->SetStyle(fsBold);

    PortGroup = Make<TGroupBox>(this, this, 8, 40, 404, 120);
    PortGroup->SetCaption(" UPDATE ");
    PortLabel = Make<TLabel>(this, PortGroup, 12, 24, 100, 13);
    PortLabel->SetCaption("Select COM &Port ");
    PortList = Make<TComboBox>(this, PortGroup, 130, 20, 120, 21);
    PortList->SetStyle(csDropDownList);
    PortList->SetDropDownCount(9);
    for (const char* s : {"ttyUSB0", "ttyUSB1", "ttyACM0"}) PortList->Items()->Add(s);
    // Items are added first so that index 0 points at an existing entry.
    PortList->SetItemIndex(0);
    // The & in the label's caption makes Alt+P move the focus to the port list and not to the
    // label.
    PortLabel->SetFocusControl(PortList);
    Connect = Make<TButton>(this, PortGroup, 270, 18, 120, 25);
    Connect->SetCaption("&Connect COMPort");
    BoardId = Make<TEdit>(this, PortGroup, 130, 52, 80, 21);
    BoardId->SetText("0x55");
    BoardStep = Make<TUpDown>(this, PortGroup, 210, 52, 17, 21);
    // The up-down allows 0 to 255 here, the range of a single byte such as 0x55.
    BoardStep->SetMax(255);
    ReadBack = Make<TCheckBox>(this, PortGroup, 12, 84, 130, 17);
    ReadBack->SetCaption("&Read after write");
    ReadBack->SetChecked(true);
    Fast = Make<TRadioButton>(this, PortGroup, 160, 84, 80, 17);
    Fast->SetCaption("Fast");
    Fast->SetChecked(true);
    Slow = Make<TRadioButton>(this, PortGroup, 250, 84, 80, 17);
    Slow->SetCaption("Slow");

    LogGroup = Make<TGroupBox>(this, this, 8, 168, 404, 130);
    LogGroup->SetCaption(" LOG ");
    Log = Make<TMemo>(this, LogGroup, 10, 20, 240, 100);
    Log->SetScrollBars(ssVertical);
    Log->Lines()->Add("Connected to ttyUSB0");
    Log->Lines()->Add("Search Device: found at 250 Kbit/s");
    Files = Make<TListBox>(this, LogGroup, 260, 20, 134, 100);
    // Each line holds a tab, so the tab width puts the names in a column after numbers of
    // different widths.
    Files->SetTabWidth(24);
    for (const char* line : {"1\tbank.bin", "2\tmaster.bin", "10\tproject.xml"}) Files->Items()->Add(line);
    FilesMenu = new TPopupMenu(this);
    ClearItem = new TMenuItem(FilesMenu);
    ClearItem->SetCaption("&Clear");
    FilesMenu->Items()->Add(ClearItem);
    // The item works on Files and owns no list of its own, so Clear empties the list shown under
    // the menu.
    ClearItem->OnClick = [this](TObject*) { Files->Clear(); };
    Files->SetPopupMenu(FilesMenu);

    Progress = Make<TProgressBar>(this, this, 8, 306, 300, 16);
    Progress->SetPosition(40);
    Search = Make<TSpeedButton>(this, this, 316, 302, 23, 22);
    // The glyph is a local bitmap drawn here, an olive square with a navy circle, and handed over
    // before it goes out of scope.
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clOlive);
    glyph.Canvas()->FillRect(TRect(0, 0, 16, 16));
    glyph.Canvas()->Brush()->SetColor(clNavy);
    glyph.Canvas()->Ellipse(3, 3, 12, 12);
    Search->SetGlyph(&glyph);
    Search->SetHint("Search COM Port Avaiable");
    Search->SetShowHint(true);
    Picture = Make<TImage>(this, this, 348, 302, 32, 32);
    TBitmap picture(32, 32);
    picture.Canvas()->GradientFill(TRect(0, 0, 32, 32), clRed, clYellow, GRADIENT_FILL_RECT_V);
    Picture->Picture()->SetGraphic(&picture);
    Speed = Make<TTrackBar>(this, this, 8, 328, 200, 30);
    Speed->SetMax(10);
    Speed->SetPosition(4);
    Status = Make<TStaticText>(this, this, 220, 336, 120, 17);
    Status->SetBorderStyle(sbsSunken);
    Status->SetCaption("Protection OK");
    Link = Make<TLinkLabel>(this, this, 8, 500, 200, 17);
    Link->SetCaption(R"(Check for <a href="https://example.org/update">updates</a>)");
    Line = Make<TBevel>(this, this, 8, 362, 404, 2);
    Line->SetShape(bsTopLine);

    Pages = Make<TPageControl>(this, this, 8, 370, 404, 110);
    General = new TTabSheet(this);
    General->SetCaption("General");
    // Setting the page control adds the sheet as a page. General is added first and comes first.
    General->SetPageControl(Pages);
    Advanced = new TTabSheet(this);
    Advanced->SetCaption("Advanced");
    Advanced->SetPageControl(Pages);
    auto* generalNote = Make<TLabel>(this, General, 8, 8, 200, 13);
    generalNote->SetCaption("Firmware: master/firmware.bin");
    AdvancedNote = Make<TLabel>(this, Advanced, 8, 8, 200, 13);
    AdvancedNote->SetCaption("Hidden protection word");

    Ok = Make<TButton>(this, this, 240, 492, 80, 25);
    Ok->SetCaption("OK");
    // As the default button OK answers Enter, and Cancel as the cancel button answers Escape.
    // Their modal results end ShowModal with mrOk or mrCancel.
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Cancel = Make<TButton>(this, this, 330, 492, 80, 25);
    Cancel->SetCaption("Cancel");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);

    StatusBar = new TStatusBar(this);
    StatusBar->SetParent(this);
    // The first panel gets a fixed width of 120. The second takes what is left.
    StatusBar->Panels()->Add()->SetWidth(120);
    StatusBar->Panels()->Items(0)->SetText("COM Port status");
    StatusBar->Panels()->Add()->SetText("---");

    Ticker = new TTimer(this);
    Ticker->SetInterval(10);
    // The timer starts disabled. Once enabled, it steps the progress bar every 10 milliseconds.
    Ticker->SetEnabled(false);
    Ticker->OnTimer = [this](TObject*) { Progress->StepIt(); };
}
