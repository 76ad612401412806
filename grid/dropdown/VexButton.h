#pragma once
// The small owner-drawn button of the popup's header and footer strips, coloured by the drop-down's button
// appearance. A footer button closes the popup by its modal result. Owned by its strip panel.
#include "grid/dropdown/VexButtonAppearance.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"

class TVexCustomDropDown;

enum TVexButtonStyle { tasButton, tasCheck };
enum TVexButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };

class TVexButton : public TCustomControl {
public:
    explicit TVexButton(TComponent* AOwner);
    std::string ClassName() const override { return "TVexButton"; }

    TVexButtonAppearance* Appearance() const { return FAppearance; }
    void SetAppearance(TVexButtonAppearance* value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TVexCustomDropDown* VexDropDown() const { return FVexDropDown; }
    void SetVexDropDown(TVexCustomDropDown* value);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    TVexButtonStyle Style() const { return FStyle; }
    void SetStyle(TVexButtonStyle value) { FStyle = value; }
    TVexButtonState State() const { return FState; }
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }
    bool MouseInControl() const { return FMouseInControl; }

    // Sizes the button to its caption (in the appearance's font) and image, with a 4 + 4 and 2 + 2 pixel margin.
    void AutoSizeToCaption();
    // The parent form takes the modal result; results that answer the popup close it.
    void Click() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    virtual void DrawButton();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    void CMDialogChar(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMButtonPressed(TMessage& m);
    void WMKeyDown(TMessage& m);
    bool IsInside(int X, int Y) const;
    void SyncHoverState();
    void NotifyGroup();
    // While hot: ends the hover state once the pointer has left without a leave message (it left through a
    // window that opened over the button, or the button moved away from under it).
    void UnHotTimerTick();

    int FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    bool FMouseInControl = false;
    TVexButtonStyle FStyle = tasButton;
    TVexButtonState FState = absUp;
    bool FMouseDownInControl = false;
    bool FDragging = false;
    bool FInitialDown = false;
    bool FInternalClick = false;
    TVexButtonAppearance* FAppearance = nullptr;  // the drop-down's; not owned
    TCustomImageList* FImages = nullptr;
    int FImageIndex = -1;
    TModalResult FModalResult = mrNone;
    TVexCustomDropDown* FVexDropDown = nullptr;
    TTimer* FUnHotTimer = nullptr;  // owned by the button
};
