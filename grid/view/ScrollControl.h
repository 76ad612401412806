#pragma once
// The thin scroll control of the Metro scroll type: a bar along the grid's right (or bottom) edge whose thumb
// shows the visible rows (columns); a press before or after the thumb pages, a drag on it scrolls. A child of
// the grid; any other parent makes it do nothing.
#include "grid/data/ZozIvorovOdor.h"

enum TScrollDirection { sdVertical, sdHorizontal };

class TScrollControl : public TCustomControl {
public:
    explicit TScrollControl(TComponent* AOwner);
    std::string ClassName() const override { return "TScrollControl"; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) override;
    TScrollDirection Direction() const { return FDirection; }
    void SetDirection(TScrollDirection value) { FDirection = value; }
    // The thumb's start and length along the control, in pixels; length 0 when nothing scrolls.
    void ThumbExtent(int& Position, int& Size) const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TZozIvorovOdor* Grid() const { return dynamic_cast<TZozIvorovOdor*>(Parent()); }
    TColor FColor = 0xC0C0C0;
    int FScrollWidth = 4;
    bool FDownOnScroller = false;
    int FDownPos = 0;
    int FDownRow = 0;
    TScrollDirection FDirection = sdVertical;
};
