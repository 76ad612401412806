#pragma once
// The check box of the update program's window: a caption beside a 16 x 16 box picture (square or round,
// 3D or flat) with a tick, cross or dot, an optional hot caption colour, 3D margin and see-through
// background. TEwCustomCheck holds the behaviour; TEwCheckBox makes it public. Owned by its form.
#include "platform/graphics/Graphics.h"
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <string>

enum TImageType { igCheck, igCross, igRound };
enum TMargine { bmNone, bmLowered, bmRaised };
// Scoped: the caption side shares its value names with TAlignment.
enum class TLeft { taRightJustify, taLeftJustify };

using TOnMouseOverEvent = std::function<void(TObject* Sender)>;
using TOnMouseOutEvent = std::function<void(TObject* Sender)>;

class TEwCustomCheck : public TCustomControl {
public:
    explicit TEwCustomCheck(TComponent* AOwner);
    ~TEwCustomCheck() override;
    std::string ClassName() const override { return "TEwCustomCheck"; }

    void FireClick();

    TOnMouseOverEvent OnMouseEnter;
    TOnMouseOutEvent OnMouseExit;

    // The check box's own background colour; the base control's colour is not used for painting.
    TColor Color() const { return VColor; }
    void SetColor(TColor value) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void Dispatch(TMessage& message) override;
    void ParentColorChanged() override;

    void PaintFrame();
    void PaintParentBackground();
    void PaintCaption();
    void PaintDisabledCaption();
    void PaintBox();
    void PaintMark();

    // ---- Property accessors, made public by TEwCheckBox
    bool Transparent() const { return VTransparent; }
    void SetTransparent(bool value);
    bool ShowFocused() const { return VShowFocused; }
    void SetShowFocused(bool value) { VShowFocused = value; }
    bool Flat() const { return VFlat; }
    void SetFlat(bool value);
    bool Round() const { return VRound; }
    void SetRound(bool value);
    bool Hot() const { return VHot; }
    void SetHot(bool value);
    TColor HotColor() const { return VHotColor; }
    void SetHotColor(TColor value);
    bool Checked() const { return VChecked; }
    void SetChecked(bool value);
    TLeft Alignment() const { return VLeft; }
    void SetAlignment(TLeft value);
    TImageType Glyph() const { return VGlyph; }
    void SetGlyph(TImageType value);
    TMargine Style() const { return VMargine; }
    void SetStyle(TMargine value);

    TColor VHotColor = clHighlight;
    TRect R;
    TRect CaptRect;
    int BiDiFlags = 0;
    bool VShowFocused = true;
    TColor VColor = clBtnFace;
    bool VFlat = false;
    bool VRound = false;
    bool VTransparent = false;
    TColor VTransColor = clNone;
    int Index = 0;
    bool VChecked = false;
    bool VHot = false;
    TImageType VGlyph = igCheck;
    TMargine VMargine = bmNone;
    TLeft VLeft = TLeft::taRightJustify;
    std::unique_ptr<TBitmap> VBitmap;

private:
    bool FSpaceDown = false;  // Space went down on this box: only then does its release toggle
    void Toggle();
    void DrawPicture(const char* name);
    void CMDialogChar(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void WMFocusChanged(TMessage& m);
    void CMLookChanged(TMessage& m);
};

class TEwCheckBox : public TEwCustomCheck {
public:
    explicit TEwCheckBox(TComponent* AOwner) : TEwCustomCheck(AOwner) {}
    std::string ClassName() const override { return "TEwCheckBox"; }

    using TEwCustomCheck::Transparent;
    using TEwCustomCheck::SetTransparent;
    using TEwCustomCheck::ShowFocused;
    using TEwCustomCheck::SetShowFocused;
    using TEwCustomCheck::Flat;
    using TEwCustomCheck::SetFlat;
    using TEwCustomCheck::Round;
    using TEwCustomCheck::SetRound;
    using TEwCustomCheck::Hot;
    using TEwCustomCheck::SetHot;
    using TEwCustomCheck::HotColor;
    using TEwCustomCheck::SetHotColor;
    using TEwCustomCheck::Checked;
    using TEwCustomCheck::SetChecked;
    using TEwCustomCheck::Alignment;
    using TEwCustomCheck::SetAlignment;
    using TEwCustomCheck::Glyph;
    using TEwCustomCheck::SetGlyph;
    using TEwCustomCheck::Style;
    using TEwCustomCheck::SetStyle;
};
