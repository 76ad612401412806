#pragma once
// The analogue clock of the time picker, which can also stand on a form by itself: a dial with tick marks,
// numbers, hands and an AM/PM box. A click inside the dial sets the hour, outside it the minute; the hands
// ease into place on a timer.
#include "grid/dropdown/VexDropDown.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"

#include <memory>

enum TWatchShape { wsCircle, wsRect, wsRoundRect };
enum TPointerStyle { psLine, psShortLine, psPointer, psLineArrow };
enum TAMPMFrame { apRect, apRoundRect };
enum TWatchGradient { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum TTickMarks { tmAll, tmHours, tmQuartHours, tmNone };
enum THourMarkStyle { hmsLine, hmsQuartDblLine };
enum TWatchBorderStyle { wbLine, wbDoubleLine, wbNone };
// clang-format off
enum TWatchStyle {
    wsClassic, wsTower, wsFluorescent, wsEmerald, wsBlueStar, wsFuchsia, wsBlack, wsBlackWhite, wsGray,
    wsSuperNova, wsSports, wsSmooth
};
// clang-format on

// ---- Dial geometry
// The minute a point gives around the centre (cx, cy): 0 straight up, 15 right, 30 down, 45 left.
int MinuteFromPoint(int cx, int cy, int X, int Y);
// The hour a click at minute position `minute` gives: the 12 position keeps the current half of the day.
int HourFromPoint(int minute, bool am);
// The step an animation takes towards a target `distance` away: 1/factor of it, at least 1 (a factor below
// 1 counts as 1).
int AnimationStep(int distance, int factor);
// Whether P lies in the ellipse inscribed in the rectangle.
bool PointInEllipse(TPoint P, int Left, int Top, int Right, int Bottom);
// Draws the picture into `r`, stretched, its bottom-left colour left out.
void DrawPictureTransparent(TCanvas* canvas, const TPicture* picture, const TRect& r);

// The look of a clock; every setter fires OnChange when the value changes.
class TWatchAppearance : public TPersistent {
public:
    TWatchAppearance();
    void Assign(const TPersistent* Source) override;
    // Every value back to what a new appearance has.
    void SetDefaults();

#define WATCH_VALUE(Type, Name)                                                                                  \
    Type Name() const { return F##Name; }                                                                        \
    void Set##Name(Type value)                                                                                   \
    {                                                                                                            \
        if (F##Name == value) return;                                                                            \
        F##Name = value;                                                                                         \
        Changed();                                                                                               \
    }
    WATCH_VALUE(int, Size)
    WATCH_VALUE(TColor, HourPointer)
    WATCH_VALUE(TColor, BackgroundColor)
    WATCH_VALUE(TColor, MinutePointerShadow)
    WATCH_VALUE(TColor, BackgroundColorTo)
    WATCH_VALUE(TColor, HourPointerShadow)
    WATCH_VALUE(TColor, SecondPointerShadow)
    WATCH_VALUE(TColor, SecondPointer)
    WATCH_VALUE(TColor, BorderColor)
    WATCH_VALUE(TColor, MinutePointer)
    WATCH_VALUE(TAMPMFrame, AMPMFrame)
    WATCH_VALUE(TWatchShape, Shape)
    WATCH_VALUE(TPointerStyle, PointerStyle)
    WATCH_VALUE(int, HourPointerSize)
    WATCH_VALUE(int, SecondPointerSize)
    WATCH_VALUE(int, MinutePointerSize)
    WATCH_VALUE(TColor, HourColor)
    WATCH_VALUE(TColor, MinuteColor)
    WATCH_VALUE(int, CenterPointSize)
    WATCH_VALUE(TColor, CenterPointColor)
    WATCH_VALUE(TColor, CenterPointBorderColor)
    WATCH_VALUE(TWatchGradient, BackgroundGradient)
    WATCH_VALUE(int, HourMarkLength)
    WATCH_VALUE(int, HourMarkWidth)
    WATCH_VALUE(int, MinuteMarkLength)
    WATCH_VALUE(int, MinuteMarkWidth)
    WATCH_VALUE(int, BorderWidth)
    WATCH_VALUE(TColor, AMPMColor)
    WATCH_VALUE(TColor, AMPMBorderColor)
    WATCH_VALUE(TColor, CenterPointOuterBorderColor)
    WATCH_VALUE(TTickMarks, TickMarks)
    WATCH_VALUE(THourMarkStyle, HourMarkStyle)
#undef WATCH_VALUE

    TFont* HourFont() const { return FHourFont.get(); }
    void SetHourFont(const TFont* value);
    TFont* AMPMFont() const { return FAMPMFont.get(); }
    void SetAMPMFont(const TFont* value);
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* value);

    TNotifyEvent OnChange;

private:
    // The colour presets store the AM/PM colours without notice.
    friend void ApplyWatchColors(TWatchAppearance& a, TQexStyle AStyle);
    void DefaultFonts();
    void Changed()
    {
        if (OnChange) OnChange(this);
    }

    int FSize = 0;
    TColor FHourPointer = clBlack, FBackgroundColor = clWhite, FMinutePointerShadow = clBtnShadow;
    TColor FBackgroundColorTo = clNone, FHourPointerShadow = clBtnShadow, FSecondPointerShadow = clBtnShadow;
    TColor FSecondPointer = 0x0000FF, FBorderColor = clBlack, FMinutePointer = clBlack;
    std::unique_ptr<TFont> FHourFont, FAMPMFont;
    std::unique_ptr<TPicture> FPicture;
    TAMPMFrame FAMPMFrame = apRect;
    TWatchShape FShape = wsCircle;
    TPointerStyle FPointerStyle = psLine;
    TWatchBorderStyle FBorderStyle = wbLine;
    int FHourPointerSize = 4, FSecondPointerSize = 1, FMinutePointerSize = 3;
    TColor FHourColor = clBlack, FMinuteColor = 0x808080;
    int FCenterPointSize = 4;
    TColor FCenterPointColor = clBlack, FCenterPointBorderColor = clNone;
    TWatchGradient FBackgroundGradient = wgVertical;
    int FRounding = 5;
    int FHourMarkLength = 0, FHourMarkWidth = 1, FMinuteMarkLength = 0, FMinuteMarkWidth = 1;
    int FBorderWidth = 4;
    TColor FAMPMColor = clWhite, FAMPMBorderColor = clBlack, FCenterPointOuterBorderColor = clNone;
    TTickMarks FTickMarks = tmAll;
    THourMarkStyle FHourMarkStyle = hmsLine;
};

// The clock colours of a visual style; the custom style only blackens the fonts and the outer centre ring.
void ApplyWatchColors(TWatchAppearance& a, TQexStyle AStyle);

// Live-clock settings.
class TWatchSettings : public TPersistent {
public:
    void Assign(const TPersistent* Source) override;
    bool Auto() const { return FAuto; }
    void SetAuto(bool value);
    bool Second() const { return FSeconds; }
    void SetSecond(bool value);
    int TimeOffset() const { return FTimeOffset; }
    void SetTimeOffset(int value);
    TNotifyEvent OnChange;

private:
    bool FAuto = false;
    bool FSeconds = true;
    int FTimeOffset = 0;
};

class TVexWatch : public TCustomControl {
public:
    explicit TVexWatch(TComponent* AOwner);
    ~TVexWatch() override;
    std::string ClassName() const override { return "TVexWatch"; }

    TWatchAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(const TWatchAppearance* value) { FAppearance->Assign(value); }
    TWatchSettings* Settings() const { return FSettings.get(); }
    void SetSettings(const TWatchSettings* value) { FSettings->Assign(value); }
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool Animation() const { return FAnimation; }
    void SetAnimation(bool value) { FAnimation = value; }
    int AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(int value) { FAnimationFactor = value; }
    bool ShowAMPM() const { return FShowAMPM; }
    void SetShowAMPM(bool value);
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool value);
    bool AM() const { return FAM; }
    TWatchStyle Style() const { return FStyle; }
    // One of the built-in looks; the appearance starts again from its defaults.
    void SetStyle(TWatchStyle Value);
    // The colours of a visual style.
    void SetComponentStyle(TQexStyle AStyle);

    void SetHour(int Value);
    void SetMinute(int Value);
    void ProcessKey(uint16_t Key);
    // Runs the animation one step, as its timer does.
    void AnimationTimerTick();
    bool Animating() const { return FAnimationTimer->Enabled(); }

    TRect GetFaceRect() const;
    TPoint GetCenter() const;
    TRect GetAMPMRect();

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void Resize() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    TDateTime GetCurrentTime() const;
    void SetTimeInternal(TDateTime Value);
    void SetAM(bool Value);
    void SettingsChanged();
    // The dial must be drawn again.
    void DialChanged();
    bool OverAMPM(int X, int Y);
    // The dial (background, ticks, numbers, AM/PM box) into the cache; the next paint adds the hands.
    void DrawAll();
    // The cache with the hands on it, shown at the next paint: a tick redraws no dial.
    void UpdatePointers();
    // The AM/PM scroll: the two texts one above the other, and the face with the box showing the strip from
    // `top` down.
    std::unique_ptr<TBitmap> MakeAMPMStrip();
    void ShowAMPMScroll(const TBitmap& strip, int top);
    void DrawBackground(TCanvas* canvas, const TRect& r);
    void DrawTickMarks(TCanvas* canvas);
    void DrawNumbers(TCanvas* canvas);
    void DrawAMPM(TCanvas* canvas);
    void DrawPointers(TCanvas* canvas);
    double Radius() const { return GetFaceRect().Width() / 2.0; }
    double OuterRadius() const { return Radius() - FAppearance->BorderWidth() / 2; }

    std::unique_ptr<TWatchAppearance> FAppearance;
    std::unique_ptr<TWatchSettings> FSettings;
    TDateTime FTime = 0;
    std::unique_ptr<TBitmap> FBKGCache;
    bool FCacheValid = false;
    // What the control shows: the cache with the hands drawn on it.
    std::unique_ptr<TBitmap> FFrame;
    bool FFrameValid = false;
    TTimer* FWatchTimer;
    bool FAnimation = true;
    int FAnimationFactor = 10;
    TTimer* FAnimationTimer;
    int FCurrentHourTo = 0;
    int FCurrentMinuteTo = 0;
    int FMinuteFrom = 0;
    bool FHourAnimating = false;
    bool FInternalCall = false;
    bool FAM = true;
    bool FShowAMPM = true;
    bool FShowNumbers = true;
    bool FInternalSet = false;
    TWatchStyle FStyle = wsClassic;
};
