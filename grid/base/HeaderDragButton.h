#pragma once
// The header button that follows the mouse while a grid column is dragged without a picture of its cells: a
// window of its own at screen coordinates with the look of the grid's top-left fixed cell and the column's header
// text, plain or mark-up.
#include "platform/ui/Controls.h"

class TBaseGrid;
class TImageList;

class THeaderDragButton : public TCustomControl {
public:
    // Hidden, on the owner (a windowed control); the owner is the grid whose header it shows.
    explicit THeaderDragButton(TComponent* AOwner);
    std::string ClassName() const override { return "THeaderDragButton"; }
    // The pictures a mark-up caption shows; the caption's font is the button's Font.
    void SetImages(TImageList* images) { FImages = images; }

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    TBaseGrid* FGrid;
    TImageList* FImages = nullptr;
};
