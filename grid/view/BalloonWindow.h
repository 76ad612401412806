#pragma once
// The grid's balloon tooltip: a top-level tip window with a title, an icon and the text, shown when the mouse
// rests over a cell and gone when it leaves the cell, after a while, or when the mouse leaves the grid. The grid
// owns it; the window belongs to the grid's window (kept above it, also while a modal dialog runs).
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/HintWindow.h"

#include <functional>
#include <string>

// The text a balloon shows: every TAB before the last character a blank, leading TAB, LF and CR left out; a
// text of more than 2048 characters (counted before that) keeps 2045 of them and gets "...".
std::string BalloonTipText(const std::string& text);
// A title of more than 100 characters keeps 97 and gets "..."; an empty one is one blank.
std::string BalloonTipTitle(const std::string& title);

class TBalloonWindow : public THintWindow {
public:
    explicit TBalloonWindow(TComponent* AOwner);
    ~TBalloonWindow() override;
    std::string ClassName() const override { return "TBalloonWindow"; }

    // What the window shows for the cell under the client point of the grid; false shows nothing.
    using TTipRequest = std::function<bool(TPoint clientPos, std::string& Title, std::string& Text, int& Icon)>;
    TTipRequest OnTipRequest;

    // Delays in ms; -1 takes the usual ones (half a second, a tenth, five seconds).
    void SetDelays(int Initial, int Reshow, int AutoHide);
    void SetColors(TColor Text, TColor Background);  // clNone keeps the tip colours
    // 0 opaque .. 255; without a compositing display the window stays opaque.
    void SetTransparency(uint8_t value);

    // The mouse at a client point of the grid (screen point `screenPos`); (-1, -1) when it left the grid.
    void MouseAt(TPoint clientPos, TPoint screenPos);
    // Hides the balloon; the next one comes after the reshow delay.
    void Pop();
    // Shows a tip now, its top-left corner at the screen point, until Pop or the auto-hide delay.
    void ShowTipAt(TPoint screenPos, const std::string& Title, const std::string& Text, int Icon);

    const std::string& Title() const { return FTitle; }
    const std::string& TipText() const { return FText; }
    int Icon() const { return FIcon; }

protected:
    void Paint() override;

private:
    void ShowTip();
    void Draw(TCanvas* c, const TRect& r);
    void MakeLayered();

    TTimer* FShowTimer;
    TTimer* FHideTimer;
    int FInitialDelay = 500, FReshowDelay = 100, FAutoHideDelay = 5000;
    TColor FTextColor = clInfoText, FBackColor = clInfoBk;
    uint8_t FTransparency = 0;
    TPoint FClientPos{-1, -1}, FScreenPos{-1, -1};
    bool FRecentlyShown = false;
    std::string FTitle, FText;
    int FIcon = 0;
};
