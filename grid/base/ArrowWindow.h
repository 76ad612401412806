#pragma once
// A small arrow-shaped popup the grid shows at the drop position while a column or row is dragged. The horizontal
// directions name the side of the drop position the arrow stands on: arrLeft points right, arrRight points left.
#include "platform/ui/ExtCtrls.h"

#include <array>

enum TArrowDirection { arrUp, arrDown, arrLeft, arrRight };

class TArrowWindow : public TPanel {
public:
    // Hidden, green, on the owner (a windowed control).
    TArrowWindow(TComponent* AOwner, TArrowDirection direction);
    std::string ClassName() const override { return "TArrowWindow"; }
    TArrowDirection Direction() const { return Dir; }
    // The window's outline, set when its window is made.
    const std::array<TPoint, 7>& Outline() const { return Arrow; }
    // The outline of an arrow window of that direction.
    static std::array<TPoint, 7> OutlineOf(TArrowDirection direction);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    TArrowDirection Dir;
    std::array<TPoint, 7> Arrow{};
};
