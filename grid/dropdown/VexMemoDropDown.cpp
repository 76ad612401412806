#include "grid/dropdown/VexMemoDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "platform/rtl/FlagGuard.h"

TVexMemoDropDown::TVexMemoDropDown(TComponent* AOwner)
    : TVexCustomDropDown(AOwner), FMemoText(std::make_unique<TStringList>())
{
    FMemoText->OnChange = [this](TObject*) { MemoTextChanged(); };
    // The base made the popup before this class existed: the memo comes now.
    CreateDropDownForm();
}

TVexMemoDropDown::~TVexMemoDropDown() { FMemoText->OnChange = nullptr; }

void TVexMemoDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm || FMemo || !FMemoText) return;
    FMemo = new TMemo(this);
    FMemo->SetParent(FDropDownForm);
    FMemo->SetHeight(100);
    FMemo->OnChange = [this](TObject*) {
        if (OnMemoChange) OnMemoChange(this);
    };
    FMemo->SetBorderStyle(bsNone);
    SetControl(FMemo);
}

void TVexMemoDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
    TVexCustomDropDown::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    if (AComponent == FMemo) FMemo = nullptr;
    if (AComponent == FMemoPopup) FMemoPopup = nullptr;
}

void TVexMemoDropDown::SetMemoText(const TStringList& Value)
{
    FMemoText->Assign(Value);
    if (FMemo) FMemo->Lines()->Assign(Value);
}

void TVexMemoDropDown::SetMemoReadOnly(bool Value)
{
    FMemoReadOnly = Value;
    if (FDroppedDown && FMemo) FMemo->SetReadOnly(Value);
}

void TVexMemoDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    if (!FMemo) return;
    FMemo->Lines()->SetText(FMemoText->Text());
    FMemo->SetPopupMenu(FMemoPopup);
    FMemo->SetMaxLength(MaxLength());
    FMemo->SetScrollBars(FMemoScrollBars);
    FMemo->SetReadOnly(FMemoReadOnly);
}

void TVexMemoDropDown::DoHideDropDown(bool Cancelled)
{
    // The focus coming back to the edit must not open the popup again.
    const bool autoDrop = FAutoDrop;
    FAutoDrop = false;
    if (Cancelled && FMemo) FMemo->Lines()->Assign(*FMemoText);
    {
        // Cancelling writes the old edit text back; that is a summary, not the lines.
        const TFlagGuard internal(FInternalUpdate);
        TVexCustomDropDown::DoHideDropDown(Cancelled);
    }
    if (Cancelled) MemoTextChanged();
    FAutoDrop = autoDrop;
}

void TVexMemoDropDown::DropDownFormHide(TObject* Sender)
{
    TVexCustomDropDown::DropDownFormHide(Sender);
    if (FMemo) {
        const TNotifyEvent onChange = std::move(FMemoText->OnChange);
        FMemoText->OnChange = nullptr;
        FMemoText->SetText(FMemo->Lines()->Text());
        FMemoText->OnChange = onChange;
    }
    MemoTextChanged();
    SetSelStart(0);
    SetSelLength(0);
}

void TVexMemoDropDown::MemoTextChanged()
{
    std::string s;
    if (FMemoText->Count() == 0 || FEditorEnabled) {
        // The lines joined by line breaks; the one the list adds after its last line is no part of the text.
        s = FMemoText->Text();
        if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) s.resize(s.size() - 2);
    } else {
        s = FMemoText->Strings(0);
        const int available = GetEditRect().Width();
        TBitmap probe;
        probe.Canvas()->Font()->Assign(Font());
        TSize size;
        GetTextSize(probe.Canvas(), s, size);
        if (size.cx < available) {
            if (FMemoText->Count() > 1) s += "...";
        } else {
            s = FitTextToWidth(probe.Canvas(), s, available, true);
        }
    }
    const TFlagGuard internal(FInternalUpdate);
    SetTextDirect(s);
}

void TVexMemoDropDown::DoChange()
{
    if (!FInternalUpdate) {
        // The summary is not rewritten from what the user types.
        const TNotifyEvent onChange = std::move(FMemoText->OnChange);
        FMemoText->OnChange = nullptr;
        FMemoText->SetText(TCustomMaskEdit::Text());
        FMemoText->OnChange = onChange;
    }
    TVexCustomDropDown::DoChange();
}

void TVexMemoDropDown::DoEnter()
{
    TVexCustomDropDown::DoEnter();
    if (FAutoDrop) DoShowDropDown();
}

void TVexMemoDropDown::ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    // Alt+Up and Alt+Down close the memo as they close every drop-down; the memo's own arrows move its caret.
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssAlt) && DroppedDown()) {
        DoHideDropDown(false);
        Key = 0;
        return;
    }
    if ((Shift & ssAlt) || Key == VK_ESCAPE || Key == VK_F4) TVexCustomDropDown::ControlKeyDown(Sender, Key, Shift);
    if (Key == 'A' && (Shift & ssCtrl) && FMemo) FMemo->SelectAll();
}

void TVexMemoDropDown::ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    if ((Shift & ssAlt) || Key == VK_ESCAPE || Key == VK_F4) TVexCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

void TVexMemoDropDown::ControlKeyPress(TObject* Sender, char32_t& Key)
{
    if (GetKeyState(VK_MENU) < 0 || Key == 27) TVexCustomDropDown::ControlKeyPress(Sender, Key);
}
