/*
 * Declares a speed button, a TGraphicControl that draws itself in Paint and reacts to the mouse
 * through the MouseDown, MouseMove and MouseUp overrides. Dispatch routes component messages to
 * the CM handlers, which cover mouse enter and leave, dialog characters, text and enabled changes,
 * and presses of other buttons. Each property is a getter over a private field with a matching
 * setter. The protected FState, FDragging and FMouseInControl carry the press and hover state
 * between the input handlers and Paint.
 */
#pragma once
// The speed button: a windowless push button with an optional glyph, flat look and down state.
#include "platform/ui/Controls.h"

#include <memory>

enum TButtonLayout { blGlyphLeftSB, blGlyphRightSB, blGlyphTopSB, blGlyphBottomSB };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;
    std::string ClassName() const override { return "TSpeedButton"; }

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* value);
    int NumGlyphs() const { return FNumGlyphs; }  // cells side by side: up, disabled, down, exclusive
    void SetNumGlyphs(int value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Down stays only in a group (GroupIndex > 0); one button of a group is down unless AllowAllUp.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    void CMButtonPressed(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMTextChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void UpdateExclusive();

    // Shared by the input handlers and Paint, and open to derived classes.
    TButtonState FState = bsUp;
    bool FDragging = false;
    bool FMouseInControl = false;

private:
    // The button owns its glyph; Glyph() returns a pointer into this member without passing
    // ownership.
    std::unique_ptr<TBitmap> FGlyph;
    int FNumGlyphs = 1;
    bool FFlat = false;
    bool FTransparent = true;
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeftSB;
    int FMargin = -1;
    int FSpacing = 4;
};
