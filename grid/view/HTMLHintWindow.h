#pragma once
// The hint window that shows cell mark-up as the cells do (tags, images, links), drawn by the mark-up renderer; a
// hint in the grid's wide-text notation shows decoded, as one line of plain text. The grid uses it for its scroll
// hints and for cell hints that carry mark-up; UseHTMLHints makes it the application's hint window.
#include "platform/graphics/ImgList.h"
#include "platform/ui/HintWindow.h"

#include <string>

class TPictureContainer;

class THTMLHintWindow : public THintWindow {
public:
    explicit THTMLHintWindow(TComponent* AOwner);
    std::string ClassName() const override { return "THTMLHintWindow"; }
    // AData is null or a TObject. A grid as AData lends its images and picture container (and its font, for
    // wide-text hints); other data leaves the ones kept.
    void ActivateHintData(TRect Rect, const std::string& AHint, void* AData) override;
    TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData) override;
    void ActivateHint(TRect Rect, const std::string& AHint) override;

    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    // Measures (or draws into Bounds) AHint with the mark-up renderer; answers its size.
    TSize RenderHint(const std::string& AHint, TRect Bounds, bool MeasureOnly);

    TCustomImageList* FImages = nullptr;           // not owned
    TPictureContainer* FPictureContainer = nullptr;  // not owned
    int FTextHeight = 0;
    int FTextWidth = 0;
    std::string FWideCaption;
    std::string FFontName;  // of the grid that last showed a hint here
};
