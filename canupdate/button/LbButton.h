#pragma once
// The push button of every window of both programs: an owner-drawn control with six looks, colour schemes,
// a glyph strip, hot tracking with an optional fade, predefined kinds, Default/Cancel keys, accelerators and a
// modal result it hands to its form. Owned by its form like any control.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ImgList.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Controls.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

enum TLbButtonStyle { bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken };
enum TLbColorStyle {
    lcsCustom, lcsGold, lcsChrome, lcsBlue, lcsRed, lcsUltraFlat1, lcsUltraFlat2, lcsUltraFlatXP, lcsAqua,
    lcsDefault, lcsQuicken
};
enum TLbButtonKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TLbButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Times the fade of a button's highlight: every 30 ms it hands one tick to the window thread and waits until
// the tick has run. It waits without ticking while suspended; it starts suspended.
class TLbButtonThread : public TThread {
public:
    explicit TLbButtonThread(TNotifyEvent Notify);
    ~TLbButtonThread() override;

    void Resume();
    void Suspend();
    bool Suspended() const;
    void Terminate();
    // Called on the window thread, it runs the ticks the thread hands over until the thread has ended.
    int WaitFor();

protected:
    void Execute() override;
    void DoEvent();

private:
    TNotifyEvent FNotify;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    bool FSuspended = true;
};

class TLbButton : public TCustomControl {
public:
    explicit TLbButton(TComponent* AOwner);
    ~TLbButton() override;
    std::string ClassName() const override { return "TLbButton"; }

    // ---- Look
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // Setting the caption through a base pointer also works; this one repaints as well.
    void SetCaption(const std::string& value);
    // Applies a scheme's colours and style; the property itself always reads lcsCustom.
    TLbColorStyle ColorStyle() const { return FDummyStyle; }
    void SetColorStyle(TLbColorStyle value);
    TColor ColorWhenDown() const { return FColorWhenDown; }
    void SetColorWhenDown(TColor value) { FColorWhenDown = value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* value);  // null empties the glyph
    TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(TColor value) { FHotTrackColor = value; }
    TFont* HotTrackFont() const { return FHTFont.get(); }
    void SetHotTrackFont(const TFont* value);
    bool UseHotTrackFont() const { return FUseHTFont; }
    void SetUseHotTrackFont(bool value) { FUseHTFont = value; }
    TLbButtonKind Kind() const { return FKind; }
    void SetKind(TLbButtonKind value);
    TLbButtonLayout Layout() const { return FLayout; }
    void SetLayout(TLbButtonLayout value);
    TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int value);
    bool SlowDecease() const { return FSlowDecease; }
    void SetSlowDecease(bool value);
    TLbButtonStyle Style() const { return FStyle; }
    void SetStyle(TLbButtonStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    // ---- Behaviour
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value);
    void SetEnabled(bool value) override;

    // Hides the base control's OnClick on purpose: the button's own event fires from its click handling (mouse,
    // keys, accelerators) before the modal result and the popup menu, and the base control's event stays free for
    // a linked action, which the inherited click runs last.
    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;

    void Click() override;

    // For tests and for whoever shows the fade: the highlight strength in eighths, and the fade timer.
    int HotTrackStep() const { return FHotTrackStep; }
    TLbButtonThread* FadeThread() const { return FThread.get(); }
    bool IsDown() const { return bDown; }
    bool IsCursorOnButton() const { return bCursorOnButton; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    // A linked action with an image gives a button without glyph its picture.
    void ActionChange(TObject* Sender, bool CheckDefaults) override;

    // Runs on the window thread for each tick of the fade thread.
    void HotTrackTick(TObject* Sender);

private:
    void DoClick();
    void LbImageToGlyph(const TImageList* images, int index);
    void PaintNow();
    void FreeThread();
    bool Hot() const;

    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CNKeyDown(TMessage& m);
    void CNKeyUp(TMessage& m);

    TAlignment FAlignment = taCenter;
    TColor FShadowColor = 0x808080;
    TColor FColorWhenDown = clNone;
    bool FEnabled = true;  // the enabled state as the setter last stored it
    bool FFlat = false;
    bool FWordWrap = false;
    std::unique_ptr<TBitmap> FGlyph;
    TColor FHotTrackColor = clNone;
    std::unique_ptr<TFont> FHTFont;
    TLbButtonKind FKind = bkCustom;
    TLbButtonLayout FLayout = blGlyphLeft;
    TColor FLightColor = 0xFFFFFF;
    TModalResult FModalResult = mrNone;
    int FNumGlyphs = 0;
    bool FUseHTFont = false;
    TLbColorStyle FDummyStyle = lcsCustom;
    TLbButtonStyle FStyle = bsNormal;
    bool FDefault = false;
    bool FCancel = false;
    bool FSlowDecease = false;
    bool bDown = false;
    bool bCursorOnButton = false;
    std::unique_ptr<TLbButtonThread> FThread;  // absent after SlowDecease was switched off
    int FHotTrackStep = 0;
    bool FDestroyingButton = false;
};
