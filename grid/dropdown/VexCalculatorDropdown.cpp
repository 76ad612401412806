// The calculator drop-down: key pad, keys typed in the popup and in the edit, and the style of its keys.
#include "grid/dropdown/VexCalculatorDropdown.h"

#include "grid/base/TextRoutines.h"
#include "grid/dropdown/TypedInput.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/KeyData.h"

TVexCalculatorDropdown::TVexCalculatorDropdown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>())
{
    // The base chose its style and made the popup before this class existed: both again, now.
    SetComponentStyle(tsOffice2007Luna);
    CreateDropDownForm();
    SetDropDownColor(clWhite);
    SetDropDownWidth(230);
    // The key pad fills the popup on its own, with no header or footer strip.
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    // etFloat is the plain number mode; SetShowThousandSeparator switches between it and etMoney.
    SetEditType(etFloat);
    SetPrecision(2);
}

TVexCalculatorDropdown::~TVexCalculatorDropdown()
{
    // The pad goes with the base part's popup, after this part is gone.
    if (FVexButtonPanel) FVexButtonPanel->OnButtonClick = nullptr;
}

// Also runs whenever the popup is made again: the pad is created only when none exists, while
// SetControl and the click handler are applied on every call.
void TVexCalculatorDropdown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    // Nothing to add until both the popup and the calculator appearance exist.
    if (!FDropDownForm || !FCalcButtonAppearance) return;
    if (!FVexButtonPanel) {
        // Owned by this component; Notification clears the pointer when the panel is removed, so a
        // later call makes a new one.
        FVexButtonPanel = new TCustomButtonPanel(this);
        FVexButtonPanel->SetParent(FDropDownForm);
        FVexButtonPanel->SetVexDropDown(this);
        FVexButtonPanel->SetHeight(150);
        FVexButtonPanel->CreateButtons();
    }
    SetControl(FVexButtonPanel);
    // The handler captures this, which is why the destructor clears it before the pad outlives
    // this part.
    FVexButtonPanel->OnButtonClick = [this](TObject* s, int i) { ButtonPanelClick(s, i); };
}

void TVexCalculatorDropdown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FVexButtonPanel) FVexButtonPanel = nullptr;
}

// Copies most colours state by state from the drop-down's button appearance into the calculator
// keys' appearance, with exceptions: the checked border takes the disabled border, the checked
// pair takes the disabled-to and hot-to colours, and the two glow colours depend on whether the
// style is one of the three Office 2010 styles.
void TVexCalculatorDropdown::SetComponentStyle(TQexStyle AStyle)
{
    TVexCustomDropDown::SetComponentStyle(AStyle);
    if (!FCalcButtonAppearance) return;
    const TVexButtonAppearance& b = *ButtonAppearance();
    TButtonAppearance& c = *FCalcButtonAppearance;
    c.SetBorderColorChecked(b.BorderColorDisabled());
    c.SetBorderColor(b.BorderColor());
    c.SetBorderColorHot(b.BorderColorHot());
    c.SetBorderColorDown(b.BorderColorDown());
    c.SetColor(b.Color());
    c.SetColorTo(b.ColorTo());
    c.SetColorDown(b.ColorDown());
    c.SetColorDownTo(b.ColorDownTo());
    c.SetColorChecked(b.ColorDisabledTo());
    c.SetColorCheckedTo(b.ColorHotTo());
    c.SetColorDisabled(b.ColorDisabled());
    c.SetColorDisabledTo(b.ColorDisabledTo());
    c.SetColorHot(b.ColorHot());
    c.SetColorHotTo(b.ColorHotTo());
    const bool office2010 = AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black;
    // Outside Office 2010 the down glow is a fixed colour and the hot glow is the end colour of
    // the down gradient.
    c.GlowColorDown = office2010 ? b.ColorHot() : static_cast<TColor>(0xD5C244);
    c.GlowColorHot = office2010 ? b.ColorHot() : b.ColorDownTo();
}

// Changing the edit type and writing the current value back re-renders the same number in the new
// format, with or without separators.
void TVexCalculatorDropdown::SetShowThousandSeparator(bool value)
{
    if (value == FShowThousandSeparator) return;
    FShowThousandSeparator = value;
    SetEditType(value ? etMoney : etFloat);
    SetFloatValue(GetFloatValue());
}

// The engine re-reads the edit's text before every operation, so text typed straight into the edit
// is what the next key works on; the rules are copied in each time as well.
void TVexCalculatorDropdown::LoadEngine()
{
    FEngine.Rules() = Rules();
    FEngine.LoadDisplay(GetText());
}

void TVexCalculatorDropdown::ShowEngine()
{
    // Writes only on a difference, so an unchanged display raises no text change.
    if (FEngine.Display() != GetText()) SetText(FEngine.Display());
}

// Reading can rewrite the edit, since ShowEngine writes back whatever display the engine settled
// on.
double TVexCalculatorDropdown::GetValue()
{
    LoadEngine();
    const double v = FEngine.GetValue();
    ShowEngine();
    return v;
}

void TVexCalculatorDropdown::SetValue(double value)
{
    LoadEngine();
    FEngine.SetValue(value);
    // Writes the text unconditionally, unlike ShowEngine.
    SetText(FEngine.Display());
}

void TVexCalculatorDropdown::CalcResult()
{
    LoadEngine();
    FEngine.CalcEquals();
    ShowEngine();
}

// Before each opening the pad gets the calculator appearance, the popup colour and a fresh layout,
// the engine starts a new entry, and FCalcClosed is cleared so edit keys are treated as typed with
// the popup open.
void TVexCalculatorDropdown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    // The popup is kept open when it loses activation.
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    if (FVexButtonPanel) {
        FVexButtonPanel->ButtonAppearance()->Assign(FCalcButtonAppearance.get());
        FVexButtonPanel->SetColor(DropDownColor());
        FVexButtonPanel->ArrangeButtons();
    }
    FEngine.StartEntry();
    FCalcClosed = false;
}

// A missing pad or an out-of-range index is ignored; the key pressed is the button's Tag, not its
// position.
void TVexCalculatorDropdown::ButtonPanelClick(TObject*, int Index)
{
    if (!FVexButtonPanel || Index < 0 || Index >= FVexButtonPanel->Buttons()->Count()) return;
    PressPadKey(FVexButtonPanel->Buttons()->Items(Index)->Tag());
}

void TVexCalculatorDropdown::PressPadKey(int tag)
{
    BeforeCalcInput();
    LoadEngine();
    // MaxLength bounds how long the display may grow.
    const bool taken = FEngine.Press(tag, MaxLength());
    ShowEngine();
    // A refused key (a full display) changes nothing, the modified flag included.
    if (taken) SetIsModified(true);
}

void TVexCalculatorDropdown::CalcKeyPress(char32_t& Key)
{
    // Closed means before the first opening (FCalcClosed starts true) or whenever the popup is not
    // visible; the engine handles keys differently in the two cases.
    const bool closed = FCalcClosed || (FDropDownForm && !FDropDownForm->Visible());
    LoadEngine();
    const bool taken = FEngine.EditKeyPress(Key, closed);
    ShowEngine();
    // Only a key the engine took moves the caret: one code point past the prefix, with no
    // selection.
    if (!taken) return;
    SetSelStart(CodePointCount(Prefix()) + 1);
    SetSelLength(0);
}

// While Dispatch forwards a WM_CHAR, FCharSeen is set, so a character already run through
// CalcKeyPress is not calculated twice; a Key the engine cleared to 0 stops here.
void TVexCalculatorDropdown::KeyPress(char32_t& Key)
{
    if (!FCharSeen) CalcKeyPress(Key);
    if (Key != 0) TVexCustomDropDown::KeyPress(Key);
}

void TVexCalculatorDropdown::DropDownFormKeyPress(TObject* Sender, char32_t& Key)
{
    // A character that maps to a pad tag is pressed like a click; the flag from the preceding key
    // down lets the keypad's decimal key count as the point.
    const int tag = TCalculatorEngine::PopupPadKey(Key, FKeypadDecimalDown);
    // Cleared after every character, so the flag only covers the character that follows its own
    // key down.
    FKeypadDecimalDown = false;
    if (tag >= 0) {
        PressPadKey(tag);
        return;
    }
    TVexCustomDropDown::DropDownFormKeyPress(Sender, Key);
    ProcessCalcKey(Key);
}

void TVexCalculatorDropdown::ProcessCalcKey(char32_t Key)
{
    BeforeCalcInput();
    LoadEngine();
    // Alt held is passed on to the engine; its answer can close the popup, keeping or cancelling
    // the result.
    const TCalcPopupAction action = FEngine.PopupChar(Key, GetKeyState(VK_MENU) < 0, MaxLength());
    ShowEngine();
    if (action == TCalcPopupAction::CloseAccepted) DoHideDropDown(false);
    else if (action == TCalcPopupAction::CloseCancelled) DoHideDropDown(true);
}

void TVexCalculatorDropdown::DropDownFormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // Its character comes next, without the key data that names the keypad.
    FKeypadDecimalDown = Key == VK_DECIMAL;
    TVexCustomDropDown::DropDownFormKeyDown(Sender, Key, Shift);
    // Tab and F4 close the popup and keep the result; Backspace edits the display through the
    // engine.
    if (Key == VK_TAB || Key == VK_F4) {
        DoHideDropDown(false);
    } else if (Key == VK_BACK) {
        LoadEngine();
        FEngine.PopupBackspace();
        ShowEngine();
    }
}

void TVexCalculatorDropdown::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_CHAR: {
        // The calculator sees every character before the typed input refuses what a number cannot hold
        // ("+", a third decimal), as the key press comes first for real input.
        auto key = static_cast<char32_t>(m.WParam);
        // The keypad's decimal key is the calculator's point, whatever character the keyboard gives it.
        if (IsKeypadDecimalChar(key, static_cast<int32_t>(m.LParam))) key = GetDecimalSeparator();
        CalcKeyPress(key);
        // The engine may replace or clear the key; 0 means it consumed it and the edit never sees
        // it.
        m.WParam = key;
        if (key == 0) return;
        // Held only for the base dispatch, so KeyPress skips CalcKeyPress for this same character.
        const TFlagGuard seen(FCharSeen);
        TVexCustomDropDown::Dispatch(m);
        return;
    }
    case WM_KEYDOWN:
        TVexCustomDropDown::Dispatch(m);
        // A Delete that leaves the edit empty or showing the error text puts "0" back, so the
        // display keeps holding a number.
        if (m.WParam == VK_DELETE && (GetText().empty() || GetText() == ErrorDisplay)) SetText("0");
        return;
    case CM_ENTER:
        // Select all only when the focus arrives without the left button down, so a click can
        // place the caret.
        if (AutoSelect() && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
        TVexCustomDropDown::Dispatch(m);
        return;
    default: TVexCustomDropDown::Dispatch(m); return;
    }
}
