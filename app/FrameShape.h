#pragma once
// A frame or a line on a window: an outline in the pen colour, or, one pixel high or wide, a filled line.
#include "platform/ui/Controls.h"

class TFrameShape : public TGraphicControl {
public:
    explicit TFrameShape(TComponent* AOwner);
    std::string ClassName() const override { return "TFrameShape"; }
    TColor PenColor = clBlack;

protected:
    void Paint() override;
};
