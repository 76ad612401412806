#pragma once
// The soft border the grid shows around itself while it has the focus: a top-level tool window that never takes
// the focus or the mouse, shaped to a frame and showing a translucent alpha mask (an opaque frame of the same shape
// where the display does not blend windows). The grid creates it, sizes it and shows it.
#include "platform/ui/Controls.h"

class TGridFocusWindow : public TCustomControl {
public:
    explicit TGridFocusWindow(TComponent* AOwner);
    std::string ClassName() const override { return "TGridFocusWindow"; }

protected:
    void CreateParams(TCreateParams& params) override;
};
