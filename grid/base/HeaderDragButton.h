#pragma once
// The header button that follows the mouse while a grid column is dragged without a picture of its cells: a
// raised panel with the column's header text, in a window of its own at screen coordinates.
#include "platform/ui/ExtCtrls.h"

class THeaderDragButton : public TPanel {
public:
    // Hidden, on the owner (a windowed control).
    explicit THeaderDragButton(TComponent* AOwner);
    std::string ClassName() const override { return "THeaderDragButton"; }

protected:
    void CreateParams(TCreateParams& params) override;
};
