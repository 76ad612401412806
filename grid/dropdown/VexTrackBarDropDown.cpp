#include "grid/dropdown/VexTrackBarDropDown.h"

#include "platform/rtl/SysUtils.h"

TVexTrackBarDropDown::TVexTrackBarDropDown(TComponent* AOwner) : TVexCustomDropDown(AOwner)
{
    // The base made the popup before this class existed: the track bar comes now.
    CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetEditType(etNumeric);
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    SetForceShadow(true);
}

void TVexTrackBarDropDown::CreateDropDownForm()
{
    TVexCustomDropDown::CreateDropDownForm();
    if (!FDropDownForm) return;
    if (!FTrackBar) {
        FTrackBar = new TTrackBar(this);
        FTrackBar->SetParent(FDropDownForm);
        FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    }
    FTrackBar->OnChange = [this](TObject* s) { TrackChange(s); };
}

void TVexTrackBarDropDown::DoBeforeDropDown()
{
    TVexCustomDropDown::DoBeforeDropDown();
    // The position is written without SetText: cancelling goes back to the value the popup opened with.
    FOldText = GetText();
    if (FDropDownForm) FDropDownForm->SetCancelOnDeActivate(false);
    if (!FTrackBar) return;
    FTrackBar->SetMin(FMin);
    FTrackBar->SetMax(FMax);
    FTrackBar->SetPosition(FPosition);
    FTrackBar->SetPageSize(FPageSize);
    FTrackBar->SetFrequency(FFrequency);
    FTrackBar->SetWidth(Width());
    SetControl(FTrackBar);
}

void TVexTrackBarDropDown::SetMin(int Value)
{
    FMin = Value;
    if (FTrackBar) {
        FTrackBar->SetMin(Value);
        FMin = FTrackBar->Min();
    }
}

void TVexTrackBarDropDown::SetMax(int Value)
{
    FMax = Value;
    if (FTrackBar) {
        FTrackBar->SetMax(Value);
        FMax = FTrackBar->Max();
    }
}

void TVexTrackBarDropDown::SetPosition(int Value)
{
    FPosition = Value;
    if (FTrackBar) {
        FTrackBar->SetPosition(Value);
        FPosition = FTrackBar->Position();
    }
}

void TVexTrackBarDropDown::SetFrequency(int Value)
{
    FFrequency = Value;
    if (FTrackBar) FTrackBar->SetFrequency(Value);
}

void TVexTrackBarDropDown::SetPageSize(int Value)
{
    FPageSize = Value;
    if (FTrackBar) FTrackBar->SetPageSize(Value);
}

void TVexTrackBarDropDown::TrackChange(TObject*)
{
    FPosition = FTrackBar->Position();
    SetTextDirect(IntToStr(FPosition));
    if (OnTrackChange) OnTrackChange(this);
}

void TVexTrackBarDropDown::DoChange()
{
    TVexCustomDropDown::DoChange();
    // A text that is no integer ("", "-", a paste) leaves the position as it is.
    int value = 0;
    if (TryStrToInt(GetText(), value)) SetPosition(value);
}

void TVexTrackBarDropDown::Dispatch(TMessage& m)
{
    if (m.Msg != WM_KEYDOWN) {
        TVexCustomDropDown::Dispatch(m);
        return;
    }
    const auto key = static_cast<uint16_t>(m.WParam);
    TVexCustomDropDown::Dispatch(m);
    if (FEditorEnabled || GetKeyState(VK_MENU) < 0) return;
    // Up goes down and Down goes up, as the track bar's own keys do.
    if (key == VK_UP && FPosition - FFrequency >= FMin) SetPosition(FPosition - FFrequency);
    else if (key == VK_DOWN && FPosition + FFrequency <= FMax) SetPosition(FPosition + FFrequency);
}

void TVexTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexCustomDropDown::MouseDown(Button, Shift, X, Y);
    if (!FDropDownEnabled || FEditorEnabled) return;
    FMouseX = X;
    FMouseDraging = true;
}

void TVexTrackBarDropDown::MouseMove(TShiftState Shift, int X, int Y)
{
    TVexCustomDropDown::MouseMove(Shift, X, Y);
    if (!FMouseDraging || !FDropDownEnabled || FEditorEnabled) return;
    // Without a page size the drag has no scale: it does not move.
    if (FPageSize >= 1) SetPosition(FPosition + (X - FMouseX) / FPageSize);
    FMouseX = X;
}

void TVexTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexCustomDropDown::MouseUp(Button, Shift, X, Y);
    FMouseDraging = false;
}
