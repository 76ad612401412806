#pragma once
// Small settings objects of the grid's view: the modified-row marker, the background picture or gradient behind
// the cells, the look of the level progress bars and the margins of scrolling while something is dragged. The
// grid owns one of each; each reports a change through OnChange, which the grid points at a repaint.
#include "platform/graphics/Graphics.h"
#include "platform/rtl/Classes.h"

#include <cstdint>
#include <functional>
#include <memory>

// A 4-pixel bar of Color at the right edge of column 0 marks each modified row while Enabled.
class TShowModified : public TPersistent {
public:
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // From another marker setting only; other sources are ignored.
    void Assign(const TPersistent* source) override;
    TNotifyEvent OnChange;

private:
    bool FEnabled = false;
    TColor FColor = clYellow;
};

// The grid's balloon tooltips: whether they are on, their delays in ms (-1 leaves the system's), how transparent
// they are (0 opaque .. 255) and their colours, which are kept and saved with the grid's look. Init says that
// the grid has set its tooltip up.
class TBalloonSettings : public TPersistent {
public:
    bool Enable() const { return FEnable; }
    void SetEnable(bool value);
    int InitialDelay() const { return FInitialDelay; }
    void SetInitialDelay(int value) { FInitialDelay = value; }
    int ReshowDelay() const { return FReshowDelay; }
    void SetReshowDelay(int value) { FReshowDelay = value; }
    int AutoHideDelay() const { return FAutoHideDelay; }
    void SetAutoHideDelay(int value) { FAutoHideDelay = value; }
    uint8_t Transparency() const { return FTransparency; }
    void SetTransparency(uint8_t value) { FTransparency = value; }
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor value) { FBackgroundColor = value; }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor value) { FTextColor = value; }
    bool Init() const { return FInit; }
    void SetInit(bool value) { FInit = value; }
    // From other balloon settings only, Transparency excepted; Enable without OnEnableChange.
    void Assign(const TPersistent* source) override;
    TNotifyEvent OnEnableChange;

private:
    bool FInit = false;
    TColor FBackgroundColor = clNone;
    TColor FTextColor = clNone;
    int FReshowDelay = -1;
    int FInitialDelay = -1;
    int FAutoHideDelay = -1;
    uint8_t FTransparency = 0;
    bool FEnable = false;
};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

// A bitmap (tiled, or at Left/Top in client coordinates) or a grid-wide gradient from Color to ColorTo behind
// the cells that Cells names. Each cell paints its own share of it.
class TBackGround : public TPersistent {
public:
    TBackGround();
    ~TBackGround() override;
    int Top() const { return FTop; }
    void SetTop(int value);
    int Left() const { return FLeft; }
    void SetLeft(int value);
    TBackGroundDisplay Display() const { return FDisplay; }
    void SetDisplay(TBackGroundDisplay value);
    TBackGroundCells Cells() const { return FCells; }
    void SetCells(TBackGroundCells value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value);
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetBitmap(const TBitmap* value);  // copies
    TNotifyEvent OnChange;

private:
    void Changed();
    int FTop = 0;
    int FLeft = 0;
    TBackGroundDisplay FDisplay = bdTile;
    TBackGroundCells FCells = bcNormal;
    TColor FColorTo = clBtnFace;
    TColor FColor = clWindow;
    std::unique_ptr<TBitmap> FBitmap;
};

enum TProgressStyle { psXP, psClassic };

// Colours and switches of the level progress bars of ctXPProgress cells.
class TGridProgressAppearance : public TPersistent {
public:
    // From another progress appearance only (OnChange stays); other sources are ignored.
    void Assign(const TPersistent* source) override;
    void Changed();

#define CORVANE_PROGRESS_PROPERTY(type, name, init)                                                                \
public:                                                                                                            \
    type name() const { return F##name; }                                                                          \
    void Set##name(type value)                                                                                     \
    {                                                                                                              \
        if (F##name == value) return;                                                                              \
        F##name = value;                                                                                           \
        Changed();                                                                                                 \
    }                                                                                                              \
                                                                                                                   \
private:                                                                                                           \
    type F##name = init;

    CORVANE_PROGRESS_PROPERTY(TColor, UnCompleteFontColor, clWindowText)
    CORVANE_PROGRESS_PROPERTY(TColor, CompleteColor, TColor(0x0000FF))
    CORVANE_PROGRESS_PROPERTY(TColor, UnCompleteColor, clNone)
    CORVANE_PROGRESS_PROPERTY(TColor, CompleteFontColor, TColor(0xFF0000))
    CORVANE_PROGRESS_PROPERTY(bool, Stacked, false)
    CORVANE_PROGRESS_PROPERTY(bool, ShowPercentage, true)
    CORVANE_PROGRESS_PROPERTY(bool, ShowBorder, false)
    CORVANE_PROGRESS_PROPERTY(bool, CompletionSmooth, true)
    CORVANE_PROGRESS_PROPERTY(bool, ShowGradient, true)
    CORVANE_PROGRESS_PROPERTY(int, Level2Perc, 90)
    CORVANE_PROGRESS_PROPERTY(int, Level1Perc, 70)
    CORVANE_PROGRESS_PROPERTY(int, Steps, 11)
    CORVANE_PROGRESS_PROPERTY(TColor, Level3Color, TColor(0x0000FF))
    CORVANE_PROGRESS_PROPERTY(TColor, Level1Color, TColor(0x00FFFF))
    CORVANE_PROGRESS_PROPERTY(TColor, Level0Color, TColor(0x00FF00))
    CORVANE_PROGRESS_PROPERTY(TColor, Level3ColorTo, TColor(0xCACAFF))
    CORVANE_PROGRESS_PROPERTY(TColor, Level2ColorTo, TColor(0xA8D3FF))
    CORVANE_PROGRESS_PROPERTY(TColor, Level0ColorTo, TColor(0xE1FFE1))
    CORVANE_PROGRESS_PROPERTY(TColor, Level1ColorTo, TColor(0xCAFFFF))
    CORVANE_PROGRESS_PROPERTY(TColor, BorderColor, TColor(0))
    CORVANE_PROGRESS_PROPERTY(TColor, Level2Color, TColor(0x53A9FF))
    CORVANE_PROGRESS_PROPERTY(TProgressStyle, Style, psXP)
#undef CORVANE_PROGRESS_PROPERTY

public:
    TNotifyEvent OnChange;
};

// Where a drag over the grid is: come in, moving over it, or gone.
enum TGridDragState { gdsDragEnter, gdsDragLeave, gdsDragMove };

// Scrolling while something is dragged near an edge of the grid.
class TDragScrollDelays : public TPersistent {
public:
    int InitialDelay() const { return FInitialDelay; }  // ms before the first step
    void SetInitialDelay(int value) { FInitialDelay = value; }
    int RepeatDelay() const { return FRepeatDelay; }  // ms between further steps
    void SetRepeatDelay(int value) { FRepeatDelay = value; }
    void Assign(const TPersistent* source) override;

private:
    int FInitialDelay = 1000;
    int FRepeatDelay = 250;
};

// Bands along the grid's edges, in pixels, in which a drag scrolls.
class TDragScrollMargins : public TPersistent {
public:
    int TopMargin() const { return FTopMargin; }
    void SetTopMargin(int value) { FTopMargin = value; }
    int BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(int value) { FBottomMargin = value; }
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int value) { FLeftMargin = value; }
    int RightMargin() const { return FRightMargin; }
    void SetRightMargin(int value) { FRightMargin = value; }
    void Assign(const TPersistent* source) override;

private:
    int FTopMargin = 50, FBottomMargin = 50, FLeftMargin = 50, FRightMargin = 50;
};

class TDragScrollOptions : public TPersistent {
public:
    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    TDragScrollDelays* Delays() { return &FDelays; }
    const TDragScrollDelays* Delays() const { return &FDelays; }
    TDragScrollMargins* Margins() { return &FMargins; }
    const TDragScrollMargins* Margins() const { return &FMargins; }
    void Assign(const TPersistent* source) override;

private:
    bool FActive = false;
    TDragScrollDelays FDelays;
    TDragScrollMargins FMargins;
};

// While the user types into a cell: Height grows or shrinks the row to the text, Width sizes the column to its
// content (grow only). Both off after construction.
class TSizeWhileTyping : public TPersistent {
public:
    bool Height() const { return FHeight; }
    void SetHeight(bool value) { FHeight = value; }
    bool Width() const { return FWidth; }
    void SetWidth(bool value) { FWidth = value; }
    // From another such setting only; other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    bool FHeight = false;
    bool FWidth = false;
};

// A settings object whose changes call Changed (the grid's repaint).
template <class T>
std::unique_ptr<T> MakeViewSetting(std::function<void()> Changed)
{
    auto setting = std::make_unique<T>();
    setting->OnChange = [Changed](TObject*) { Changed(); };
    return setting;
}
