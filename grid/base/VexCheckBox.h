#pragma once
// The grid's owner-drawn check box (its search bar's match-case switch): a themed or classic box, a caption with
// an accelerator, and optional transparency over its parent with a cached copy of the parent's background.
#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>

class TVexCheckBox : public TCustomControl {
public:
    explicit TVexCheckBox(TComponent* AOwner);
    ~TVexCheckBox() override;
    std::string ClassName() const override { return "TVexCheckBox"; }

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState value);  // repaints the box only
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool value);
    bool Down() const { return FDown; }
    void SetDown(bool value) { FDown = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool value) { FReturnIsTab = value; }
    // Which side the box is on: taLeftJustify (box left of the text) or taRightJustify.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout ButtonVertAlign() const { return FBtnVAlign; }
    void SetButtonVertAlign(TTextLayout value);
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Keep the parent's background between paints (spelled as the stored forms spell it).
    bool TransparentChaching() const { return FTransparentCaching; }
    void SetTransparentChaching(bool value) { FTransparentCaching = value; }

    // Unless read-only, checked becomes unchecked and anything else checked.
    virtual void Toggle();

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Dispatch(TMessage& message) override;

private:
    TRect BoxArea() const;  // the 16 x 16 pixels around the box
    void InvalidateBox(bool erase);
    void DrawParentBackground(TCanvas* canvas);
    void WMKeyUp(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void CMDialogChar(TMessage& m);

    bool FDown = false;
    TCheckBoxState FState = cbUnchecked;
    bool FFocused = false;
    bool FReturnIsTab = false;
    TTextLayout FBtnVAlign = tlTop;
    TAlignment FAlignment = taLeftJustify;
    bool FEllipsis = false;
    bool FIsWinXP = false;
    bool FHot = false;
    bool FClicksDisabled = false;
    bool FReadOnly = false;
    bool FMouseDown = false;
    std::unique_ptr<TBitmap> FBkgBmp;
    bool FBkgCache = false;
    bool FTransparentCaching = false;
    bool FTransparent = false;
};
