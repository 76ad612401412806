/*
 * Provides an analogue clock control with its appearance and settings objects. The appearance and
 * settings report changes through OnChange: the clock turns the first into a redraw (DialChanged)
 * and the second into a timer and time update (SettingsChanged). Painting has two layers. DrawAll
 * renders the face, marks, numbers and AM/PM box into FBKGCache, and UpdatePointers copies that
 * into FFrame and adds the hands, so a change of time redraws only the hands; Paint then copies
 * FFrame to the screen. In Auto mode a 100 ms timer shows the current time plus an offset;
 * otherwise the time comes from code, keys or clicks. With animation on, hour and minute changes
 * are walked to their target by a fast timer.
 */
#include "grid/dropdown/VexWatch.h"

#include "grid/dropdown/DropDownDraw.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Degrees to radians.
constexpr double Deg = std::numbers::pi / 180;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

struct THms {
    int h, m, s, ms;
};

THms Split(TDateTime t)
{
    THms r{};
    DecodeTime(t, r.h, r.m, r.s, r.ms);
    return r;
}

// Keeps the date of day and replaces its time of day.
TDateTime Join(TDateTime day, int h, int m, int s, int ms) { return std::floor(day) + EncodeTime(h, m, s, ms); }

}  // namespace

// ============================================================================ Geometry

int MinuteFromPoint(int cx, int cy, int X, int Y)
{
    // Distances are at least 1, so the division never sees zero. f is the angle from the
    // horizontal in 6-degree minute steps, 0 to 15.
    const int dy = std::max(1, std::abs(cy - Y)), dx = std::max(1, std::abs(cx - X));
    const int f = RoundEven(std::atan(static_cast<double>(dy) / dx) / Deg / 6);
    int m;
    // Each quadrant turns f into a minute counted clockwise from 12, with y growing downward.
    // Straight right gives f 0 and minute 15, and straight down gives f 15 and minute 30.
    if (X >= cx && Y >= cy) m = 15 + f;
    else if (X <= cx && Y >= cy) m = 45 - f;
    else if (X <= cx && Y <= cy) m = 45 + f;
    else m = 15 - f;
    // Straight up lands in the upper-left branch as 45 + 15 = 60, which this clamp turns into 0.
    return m < 0 || m > 59 ? 0 : m;
}

int HourFromPoint(int minute, bool am)
{
    // The 12 position is 0 in the morning and 12 in the afternoon, whichever side of it was clicked.
    const int c = RoundEven(minute / 5.0) % 12;
    return am ? c : c + 12;
}

int AnimationStep(int distance, int factor)
{
    // Each step covers about 1/factor of the remaining distance and is at least 1; a factor below
    // 1 counts as 1. For example, distance 25 with factor 10 gives 2 (2.5 rounds to even), and
    // distance 3 gives 1.
    const long long f = std::max(1, factor);
    return static_cast<int>(std::max<long long>(1, RoundEven(static_cast<double>(std::abs(distance)) / f)));
}

bool PointInEllipse(TPoint P, int Left, int Top, int Right, int Bottom)
{
    // True when P lies in the ellipse bounded by the four edges.
    return PtInRegion(CreateEllipticRgn(Left, Top, Right, Bottom), P.X, P.Y);
}

void DrawPictureTransparent(TCanvas* canvas, const TPicture* picture, const TRect& r)
{
    // Draws nothing for a missing or empty picture or an empty rectangle. Otherwise the graphic is
    // drawn at its own size into a bitmap the size of r, which is then stretched onto r with
    // transparency.
    if (!canvas || !picture || !picture->Graphic() || picture->Graphic()->Empty() || r.Width() <= 0 || r.Height() <= 0)
        return;
    TBitmap bitmap(r.Width(), r.Height());
    bitmap.Canvas()->Draw(0, 0, picture->Graphic());
    bitmap.SetTransparentMode(tmAuto);
    bitmap.SetTransparent(true);
    canvas->StretchDraw(r, &bitmap);
}

// ============================================================================ Appearance and settings

TWatchAppearance::TWatchAppearance()
    : FHourFont(std::make_unique<TFont>()), FAMPMFont(std::make_unique<TFont>()), FPicture(std::make_unique<TPicture>())
{
    // Both fonts start as Tahoma: 8 points for the hours and 10 for AM/PM.
    DefaultFonts();
}

void TWatchAppearance::SetDefaults()
{
    // A freshly built appearance holds the defaults. Changed is called after the copy whether or
    // not Assign reported anything.
    const TWatchAppearance defaults;
    Assign(&defaults);
    Changed();
}

void TWatchAppearance::DefaultFonts()
{
    FAMPMFont->SetName("Tahoma");
    FAMPMFont->SetSize(10);
    FHourFont->SetName("Tahoma");
    FHourFont->SetSize(8);
}

void TWatchAppearance::SetHourFont(const TFont* value)
{
    FHourFont->Assign(value);
    // Each setter copies the value into the owned object and then notifies through Changed.
    Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont* value)
{
    FAMPMFont->Assign(value);
    Changed();
}

void TWatchAppearance::SetPicture(const TPicture* value)
{
    FPicture->Assign(value);
    Changed();
}

void TWatchAppearance::Assign(const TPersistent* Source)
{
    // A source of any other type goes to TPersistent::Assign.
    auto* s = dynamic_cast<const TWatchAppearance*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // The source's values for the three members that are set through setters are kept aside,
    // together with this object's own values and handler.
    const TNotifyEvent onChange = OnChange;
    const TColor outer = s->FCenterPointOuterBorderColor;
    const TTickMarks ticks = s->FTickMarks;
    const THourMarkStyle markStyle = s->FHourMarkStyle;
    const TColor ownOuter = FCenterPointOuterBorderColor;
    const TTickMarks ownTicks = FTickMarks;
    const THourMarkStyle ownMarkStyle = FHourMarkStyle;
    FHourFont->Assign(s->FHourFont.get());
    FAMPMFont->Assign(s->FAMPMFont.get());
    FPicture->Assign(s->FPicture.get());
    // The bulk copy assigns fields directly and raises no notification.
    auto copyValues = [&] {
        FSize = s->FSize;
        FHourPointer = s->FHourPointer;
        FBackgroundColor = s->FBackgroundColor;
        FMinutePointerShadow = s->FMinutePointerShadow;
        FBackgroundColorTo = s->FBackgroundColorTo;
        FHourPointerShadow = s->FHourPointerShadow;
        FSecondPointerShadow = s->FSecondPointerShadow;
        FSecondPointer = s->FSecondPointer;
        FBorderColor = s->FBorderColor;
        FMinutePointer = s->FMinutePointer;
        FAMPMFrame = s->FAMPMFrame;
        FShape = s->FShape;
        FPointerStyle = s->FPointerStyle;
        FBorderStyle = s->FBorderStyle;
        FHourPointerSize = s->FHourPointerSize;
        FSecondPointerSize = s->FSecondPointerSize;
        FMinutePointerSize = s->FMinutePointerSize;
        FHourColor = s->FHourColor;
        FMinuteColor = s->FMinuteColor;
        FCenterPointSize = s->FCenterPointSize;
        FCenterPointColor = s->FCenterPointColor;
        FCenterPointBorderColor = s->FCenterPointBorderColor;
        FBackgroundGradient = s->FBackgroundGradient;
        FRounding = s->FRounding;
        FHourMarkLength = s->FHourMarkLength;
        FHourMarkWidth = s->FHourMarkWidth;
        FMinuteMarkLength = s->FMinuteMarkLength;
        FMinuteMarkWidth = s->FMinuteMarkWidth;
        FBorderWidth = s->FBorderWidth;
        FAMPMColor = s->FAMPMColor;
        FAMPMBorderColor = s->FAMPMBorderColor;
    };
    copyValues();
    // The three members hold their own values again, so that their setters compare against the old
    // value and can report a real change through the kept OnChange.
    FCenterPointOuterBorderColor = ownOuter;
    FTickMarks = ownTicks;
    FHourMarkStyle = ownMarkStyle;
    OnChange = onChange;
    SetCenterPointOuterBorderColor(outer);
    SetTickMarks(ticks);
    SetHourMarkStyle(markStyle);
}

void TWatchSettings::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TWatchSettings*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Seconds and TimeOffset are copied silently; only Auto goes through its setter, which
    // notifies only when it changes.
    FSeconds = s->FSeconds;
    FTimeOffset = s->FTimeOffset;
    SetAuto(s->FAuto);
}

void TWatchSettings::SetAuto(bool value)
{
    // Each settings setter notifies OnChange only when the value really changes.
    if (value == FAuto) return;
    FAuto = value;
    if (OnChange) OnChange(this);
}

void TWatchSettings::SetSecond(bool value)
{
    if (value == FSeconds) return;
    FSeconds = value;
    if (OnChange) OnChange(this);
}

void TWatchSettings::SetTimeOffset(int value)
{
    if (value == FTimeOffset) return;
    FTimeOffset = value;
    if (OnChange) OnChange(this);
}

// ============================================================================ TVexWatch

TVexWatch::TVexWatch(TComponent* AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>())
{
    // Appearance changes redraw the dial; settings changes also start or stop the live clock.
    FAppearance->OnChange = [this](TObject*) { DialChanged(); };
    FSettings->OnChange = [this](TObject*) { SettingsChanged(); };
    FWatchTimer = new TTimer(this);
    FWatchTimer->SetInterval(100);
    // The watch timer redraws the hands every 100 ms and runs only in Auto mode.
    FWatchTimer->SetEnabled(FSettings->Auto());
    FWatchTimer->OnTimer = [this](TObject*) { UpdatePointers(); };
    FAnimationTimer = new TTimer(this);
    // The animation timer drives AnimationTimerTick; SetHour and SetMinute start it.
    FAnimationTimer->SetInterval(1);
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->OnTimer = [this](TObject*) { AnimationTimerTick(); };
    SetBounds(FLeft, FTop, 180, 180);
    // Cache and frame start at the control's 180 x 180 size; DrawAll and UpdatePointers later
    // resize them to the client area.
    FBKGCache = std::make_unique<TBitmap>(180, 180);
    FFrame = std::make_unique<TBitmap>(180, 180);
}

TVexWatch::~TVexWatch()
{
    // The handlers are detached, so appearance or settings changes can no longer call into the
    // clock once its destructor has begun.
    FAppearance->OnChange = nullptr;
    FSettings->OnChange = nullptr;
}

TDateTime TVexWatch::GetCurrentTime() const
{
    // Auto mode shows the current time shifted by TimeOffset minutes, at 1440 per day: an offset
    // of 60 adds 1/24 of a day, which is one hour.
    if (FSettings->Auto()) return Now() + FSettings->TimeOffset() / 1440.0;
    return FTime;
}

void TVexWatch::SetTime(TDateTime Value)
{
    // The hands are redrawn only when the value changes.
    if (Value == FTime) return;
    SetTimeInternal(Value);
    UpdatePointers();
}

void TVexWatch::SetTimeInternal(TDateTime Value)
{
    if (Value == FTime) return;
    FTime = Value;
    // FInternalSet makes SetAM switch the AM/PM text without scrolling it.
    const TFlagGuard internalSet(FInternalSet);
    SetAM(Split(Value).h < 12);
}

void TVexWatch::SetAM(bool Value)
{
    if (Value == FAM) return;
    FAM = Value;
    // The AM/PM text scrolls only when animation is on, the box is shown and filled, the call is
    // not internal and the window has a handle.
    if (FAnimation && FShowAMPM && FAppearance->AMPMColor() != clNone && !FInternalSet && HandleAllocated()) {
        const std::unique_ptr<TBitmap> strip = MakeAMPMStrip();
        // h is the height of one text in the strip: AM fills the top half and PM the bottom.
        const int h = strip->Height() / 2;
        // The window onto the strip slides from the old text to the new one.
        for (int i = 0; i < h; ++i) {
            // Switching to AM moves the window's offset from h (PM) up to 1; switching to PM moves
            // it from 0 down to h - 1. Each frame is painted and held for 10 ms, so the switch
            // blocks for about h x 10 ms.
            ShowAMPMScroll(*strip, Value ? h - i : i);
            Repaint();
            Sleep(10);
        }
    }
    // The final state is drawn by a full redraw of the dial.
    DialChanged();
}

void TVexWatch::DialChanged()
{
    // Both bitmaps are marked stale; the next Paint rebuilds them.
    FCacheValid = false;
    FFrameValid = false;
    Invalidate();
}

void TVexWatch::SettingsChanged()
{
    FWatchTimer->SetEnabled(FSettings->Auto());
    // Entering Auto mode jumps to the current time and its half of the day without scrolling the
    // AM/PM box.
    if (FSettings->Auto()) {
        const TDateTime now = Now();
        SetTime(now);
        const TFlagGuard internalSet(FInternalSet);
        SetAM(Split(now).h < 12);
    }
    Invalidate();
}

void TVexWatch::SetShowAMPM(bool value)
{
    if (value == FShowAMPM) return;
    FShowAMPM = value;
    DialChanged();
}

void TVexWatch::SetShowNumbers(bool value)
{
    if (value == FShowNumbers) return;
    FShowNumbers = value;
    DialChanged();
}

void TVexWatch::SetHour(int Value)
{
    // The comparison uses the hour on display, which in Auto mode is the live one.
    const THms t = Split(GetCurrentTime());
    if (Value == t.h) return;
    const bool quiet = ComponentState() & (csDesigning | csLoading);
    // With animation on, outside design and loading, and not called from the animation itself,
    // only the target is recorded and the timer started. AnimationTimerTick then calls back step
    // by step with FInternalCall set.
    if (FAnimation && !FInternalCall && !quiet) {
        FCurrentHourTo = Value;
        FHourAnimating = true;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    // A direct set keeps minutes, seconds and milliseconds. OnChange fires only when Value equals
    // FCurrentHourTo, so the intermediate steps of an animation stay silent.
    SetTimeInternal(Join(FTime, Value, t.m, t.s, t.ms));
    UpdatePointers();
    if (Value == FCurrentHourTo && OnChange) OnChange(this);
}

void TVexWatch::SetMinute(int Value)
{
    // Values of 60 and above throw.
    if (Value >= 60) throw Exception("Invalid time");
    const THms t = Split(GetCurrentTime());
    if (Value == t.m) return;
    const bool quiet = ComponentState() & (csDesigning | csLoading);
    if (FAnimation && !FInternalCall && !quiet) {
        FCurrentMinuteTo = Value;
        FHourAnimating = false;
        // FMinuteFrom records where the sweep started, so its last step can tell whether it
        // crossed 12.
        FMinuteFrom = t.m;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    // Without animation, the start is simply the current minute.
    if (!FAnimation) FMinuteFrom = t.m;
    int h = t.h;
    // Reaching minute 0 from past the half hour means the hand moved forward across 12, so the
    // hour advances, 23 wrapping to 0. For example, 10:45 set to 0 gives 11:00, and 10:20 gives
    // 10:00. FMinuteFrom is reset so the carry happens only once.
    if (Value == 0 && FMinuteFrom > 30) {
        h = (h + 1) % 24;
        FMinuteFrom = 0;
    }
    SetTimeInternal(Join(FTime, h, Value, t.s, t.ms));
    UpdatePointers();
    if (Value == FCurrentMinuteTo && OnChange) OnChange(this);
}

void TVexWatch::AnimationTimerTick()
{
    if (!FAnimation || (ComponentState() & (csDesigning | csLoading))) return;
    const THms t = Split(GetCurrentTime());
    // Calls made from here apply at once instead of starting a new animation.
    const TFlagGuard internalCall(FInternalCall);
    if (FHourAnimating) {
        // On arrival the timer stops.
        if (t.h == FCurrentHourTo) {
            FAnimationTimer->SetEnabled(false);
            SetHour(FCurrentHourTo);
            return;
        }
        // The hour moves toward the target without overshooting, and the timer stops on the step
        // that lands on it. From 3 to 20 with factor 10 the first step is 2 (17/10 rounds to 2).
        const int step = AnimationStep(FCurrentHourTo - t.h, FAnimationFactor);
        const int h = t.h < FCurrentHourTo ? std::min(FCurrentHourTo, t.h + step) : std::max(FCurrentHourTo, t.h - step);
        if (h == FCurrentHourTo) FAnimationTimer->SetEnabled(false);
        SetHour(h);
        return;
    }
    if (t.m == FCurrentMinuteTo) {
        FAnimationTimer->SetEnabled(false);
        SetMinute(FCurrentMinuteTo);
        return;
    }
    int m;
    // A target of 0 from past the half hour runs forward through 59 and wraps to 0, rather than
    // going back down. From 45 with factor 10 the first step is 2 (1.5 rounds to even), giving 47.
    if (FCurrentMinuteTo == 0 && t.m > 30) {
        m = t.m + AnimationStep(60 - t.m, FAnimationFactor);
        if (m >= 60) m = 0;
    } else {
        const int step = AnimationStep(FCurrentMinuteTo - t.m, FAnimationFactor);
        m = t.m < FCurrentMinuteTo ? std::min(FCurrentMinuteTo, t.m + step) : std::max(FCurrentMinuteTo, t.m - step);
    }
    if (m == FCurrentMinuteTo) FAnimationTimer->SetEnabled(false);
    SetMinute(m);
}

void TVexWatch::ProcessKey(uint16_t Key)
{
    // Keys do nothing while the clock runs live.
    if (FSettings->Auto()) return;
    const THms t = Split(GetCurrentTime());
    // Runs a change with FInternalCall set, so the hand jumps instead of sweeping; it is used for
    // the wraps between 23 and 0 and for Home.
    auto immediately = [this](auto f) {
        const TFlagGuard internalCall(FInternalCall);
        f();
    };
    switch (Key) {
    // 'A' and 'P' move to the same hour in the morning or the afternoon.
    case 'A':
        if (t.h >= 12) SetHour(t.h - 12);
        break;
    case 'P':
        if (t.h < 12) SetHour(t.h + 12);
        break;
    // Page Up and Page Down step the hour, wrapping between 23 and 0.
    case VK_PRIOR:
        if (t.h == 23) immediately([&] { SetHour(0); });
        else SetHour(t.h + 1);
        break;
    case VK_NEXT:
        if (t.h == 0) immediately([&] { SetHour(23); });
        else SetHour(t.h - 1);
        break;
    case VK_HOME: immediately([&] { SetHour(12); }); break;
    // End sets minute 0, which carries into the next hour when the minute was past 30 (see
    // SetMinute).
    case VK_END: SetMinute(0); break;
    case VK_LEFT:
        // Left from minute 0 goes straight to :59 of the previous hour through SetTime, with no
        // animation. Right from 59 goes to 0, which SetMinute carries into the next hour.
        if (t.m == 0) SetTime(Join(FTime, t.h == 0 ? 23 : t.h - 1, 59, t.s, t.ms));
        else SetMinute(t.m - 1);
        break;
    case VK_RIGHT:
        if (t.m == 59) SetMinute(0);
        else SetMinute(t.m + 1);
        break;
    default: break;
    }
}

void TVexWatch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Clicks do nothing while the clock runs live.
    if (FSettings->Auto()) return;
    const TRect face = GetFaceRect();
    const TPoint c = GetCenter();
    // A release outside the face ellipse sets the minute from its angle. Inside, a release on the
    // AM/PM box flips the half of the day; anywhere else the angle picks the hour in the current
    // half.
    if (!PointInEllipse({X, Y}, face.Left, face.Top, face.Right, face.Bottom)) {
        SetMinute(MinuteFromPoint(c.X, c.Y, X, Y));
        return;
    }
    if (OverAMPM(X, Y)) {
        // With animation the AM/PM text scrolls first. The hour then jumps by 12 without
        // animating, and because FCurrentHourTo equals it, OnChange fires.
        if (FAnimation) SetAM(!FAM);
        const TFlagGuard internalCall(FInternalCall);
        const int h = Split(GetCurrentTime()).h;
        FCurrentHourTo = h < 12 ? h + 12 : h - 12;
        SetHour(FCurrentHourTo);
        return;
    }
    SetHour(HourFromPoint(MinuteFromPoint(c.X, c.Y, X, Y), FAM));
}

void TVexWatch::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // With TabStop, the clock asks for the arrow keys and all other keys, so dialog navigation
    // does not take them.
    case WM_GETDLGCODE: m.Result = TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0; return;
    case WM_SETCURSOR: {
        // After the default handling, and outside design time, the cursor is a hand over the AM/PM
        // box and an arrow elsewhere. A Result of 1 marks the message handled.
        TCustomControl::Dispatch(m);
        if (ComponentState() & csDesigning) return;
        TPoint p;
        GetCursorPos(p);
        p = ScreenToClient(p);
        ::SetCursor(OverAMPM(p.X, p.Y) ? crHandPoint : crArrow);
        m.Result = 1;
        return;
    }
    default: TCustomControl::Dispatch(m); return;
    }
}

// ============================================================================ Geometry of the dial

TRect TVexWatch::GetFaceRect() const
{
    const TRect c = ClientRect();
    const int w = c.Width(), h = c.Height();
    int s = FAppearance->Size();
    // A positive Size is used, clipped to the client area; otherwise the face is the smaller
    // client side less 20. The square is centred: in a 180 x 200 client with no Size, the face is
    // 160 pixels square at (10, 20).
    if (s > 0) s = std::min(std::min(s, h), w);
    else s = std::min(w, h) - 20;
    const int left = c.Left + (w - s) / 2, top = c.Top + (h - s) / 2;
    return {left, top, left + s, top + s};
}

TPoint TVexWatch::GetCenter() const
{
    const TRect f = GetFaceRect();
    return {f.Left + f.Width() / 2, f.Top + f.Height() / 2};
}

bool TVexWatch::OverAMPM(int X, int Y)
{
    // A hidden AM/PM box is never hit.
    if (!FShowAMPM) return false;
    const TRect r = GetAMPMRect();
    return X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
}

TRect TVexWatch::GetAMPMRect()
{
    // The box is sized for "AM" in the AM/PM font plus 8 pixels, centred horizontally, and placed
    // below the centre by a third of the radius less the text height. It changes the font of the
    // control's canvas.
    if (!FShowAMPM) return {-1, -1, -1, -1};
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(FAppearance->AMPMFont());
    const int tw = canvas->TextWidth("AM"), th = canvas->TextHeight("AM");
    const TPoint c = GetCenter();
    const int left = c.X - (tw + 8) / 2;
    const int top = c.Y + RoundEven((Radius() - th) / 3);
    return {left, top, left + tw + 8, top + th};
}

// ============================================================================ Painting

void TVexWatch::Paint()
{
    const TRect client = ClientRect();
    // The cache is rebuilt when it is stale or when its size no longer matches the client; the
    // frame is rebuilt when it is stale.
    if (!FCacheValid || FBKGCache->Width() != client.Width() || FBKGCache->Height() != client.Height()) DrawAll();
    if (!FFrameValid) UpdatePointers();
    Canvas()->Draw(0, 0, FFrame.get());
}

void TVexWatch::Resize()
{
    TCustomControl::Resize();
    // A new size changes the face's geometry, so both layers are rebuilt.
    DialChanged();
}

void TVexWatch::DrawAll()
{
    const TRect client = ClientRect();
    // At least 1 x 1, so an empty client still has a bitmap.
    FBKGCache->SetSize(std::max(1, client.Width()), std::max(1, client.Height()));
    TCanvas* canvas = FBKGCache->Canvas();
    // Each layer is drawn over the previous one: background, marks, numbers, then the AM/PM box.
    DrawBackground(canvas, client);
    DrawTickMarks(canvas);
    DrawNumbers(canvas);
    DrawAMPM(canvas);
    FCacheValid = true;
    // The hands must be drawn again over the new dial.
    FFrameValid = false;
}

void TVexWatch::UpdatePointers()
{
    if (FSettings->Auto()) {
        // A live clock crossing noon or midnight shows the other half of the day.
        const TFlagGuard internalSet(FInternalSet);
        SetAM(Split(GetCurrentTime()).h < 12);
    }
    // The frame is a copy of the dial with the hands on top; Invalidate schedules its paint.
    if (!FCacheValid) DrawAll();
    FFrame->SetSize(FBKGCache->Width(), FBKGCache->Height());
    FFrame->Canvas()->Draw(0, 0, FBKGCache.get());
    DrawPointers(FFrame->Canvas());
    FFrameValid = true;
    Invalidate();
}

std::unique_ptr<TBitmap> TVexWatch::MakeAMPMStrip()
{
    const TWatchAppearance& a = *FAppearance;
    TRect inner = GetAMPMRect();
    // The box less its 1-pixel frame.
    InflateRect(inner, -1, -1);
    const int w = std::max(1, inner.Width()), h = std::max(1, inner.Height());
    // The strip is twice the inner box height, AM centred in the top half and PM in the bottom on
    // the AM/PM colour. ShowAMPMScroll shows a window of it one box high.
    auto strip = std::make_unique<TBitmap>(w, 2 * h);
    TCanvas* c = strip->Canvas();
    c->Brush()->SetColor(a.AMPMColor());
    c->FillRect({0, 0, w, 2 * h});
    c->Font()->Assign(a.AMPMFont());
    c->Brush()->SetStyle(bsClear);
    TRect am{0, 0, w, h}, pm{0, h, w, 2 * h};
    c->DrawText("AM", am, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    c->DrawText("PM", pm, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return strip;
}

void TVexWatch::ShowAMPMScroll(const TBitmap& strip, int top)
{
    const TWatchAppearance& a = *FAppearance;
    if (!FCacheValid) DrawAll();
    const TRect box = GetAMPMRect();
    TRect inner = box;
    InflateRect(inner, -1, -1);
    // Builds a frame from the dial cache, with the strip's window copied top pixels down and the
    // box frame and the hands drawn over it. It does not invalidate; SetAM repaints.
    const int h = strip.Height() / 2;
    FFrame->SetSize(FBKGCache->Width(), FBKGCache->Height());
    TCanvas* c = FFrame->Canvas();
    c->Draw(0, 0, FBKGCache.get());
    c->CopyRect({inner.Left, inner.Top, inner.Left + strip.Width(), inner.Top + h},
                const_cast<TBitmap&>(strip).Canvas(), {0, top, strip.Width(), top + h});
    // Without a border colour, the frame takes the fill colour.
    c->Pen()->SetColor(a.AMPMBorderColor() == clNone ? a.AMPMColor() : a.AMPMBorderColor());
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsClear);
    if (a.AMPMFrame() == apRect) c->Rectangle(box);
    else c->RoundRect(box, 5, 5);
    c->Brush()->SetStyle(bsSolid);
    DrawPointers(c);
    FFrameValid = true;
}

namespace {

// A rounded rectangle as a region: the cross of two rectangles and the four corner ellipses.
TRegion RoundRectRegion(const TRect& r, int cw, int ch)
{
    // The horizontal band is shortened by half a corner width at each end and the vertical band by
    // half a corner height; the corner ellipses round the ends. For (0, 0, 100, 60) with 20 x 20
    // corners the bands are (10, 0, 90, 60) and (0, 10, 100, 50).
    TRegion rgn = TRegion::Combine(TRegion(TRect(r.Left + cw / 2, r.Top, r.Right - cw / 2, r.Bottom)),
                                   TRegion(TRect(r.Left, r.Top + ch / 2, r.Right, r.Bottom - ch / 2)), RGN_OR);
    const TRect corners[] = {{r.Left, r.Top, r.Left + cw, r.Top + ch},
                             {r.Right - cw, r.Top, r.Right, r.Top + ch},
                             {r.Left, r.Bottom - ch, r.Left + cw, r.Bottom},
                             {r.Right - cw, r.Bottom - ch, r.Right, r.Bottom}};
    for (const TRect& c : corners) rgn = TRegion::Combine(rgn, TRegion::Ellipse(c), RGN_OR);
    return rgn;
}

}  // namespace

void TVexWatch::DrawBackground(TCanvas* canvas, const TRect& client)
{
    const TWatchAppearance& a = *FAppearance;
    // Outside the dial the parent's colour shows, or the button face colour without a parent.
    const TColor around = Parent() ? Parent()->Color() : clBtnFace;
    canvas->Brush()->SetColor(around);
    canvas->FillRect(client);
    // A circle fills the face square; the other shapes fill the whole client area.
    const TRect shape = a.Shape() == wsCircle ? GetFaceRect() : client;
    // Round shapes keep their fill inside the ellipse or the rounded rectangle (widened by one pixel at left and
    // top, two at right and bottom).
    if (a.Shape() != wsRect) {
        const TRect widened{shape.Left - 1, shape.Top - 1, shape.Right + 2, shape.Bottom + 2};
        const TRegion inside = a.Shape() == wsCircle ? TRegion::Ellipse(widened) : RoundRectRegion(widened, 20, 20);
        canvas->SelectClipRgn(&inside);
    }
    if (a.BackgroundColor() != clNone) {
        // A gradient from BackgroundColor to BackgroundColorTo, radial when BackgroundGradient
        // asks for it; without a second colour the fill is flat.
        if (a.BackgroundColorTo() != clNone)
            DrawGradient(canvas, a.BackgroundColor(), a.BackgroundColorTo(), 80, shape, a.BackgroundGradient() == wgRadial);
        else {
            canvas->Brush()->SetColor(a.BackgroundColor());
            canvas->FillRect(shape);
        }
    }
    // The border is drawn inside the same clip, so that nothing of it shows outside the dial.
    if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
        canvas->Pen()->SetColor(a.BorderColor());
        canvas->Pen()->SetWidth(a.BorderWidth());
        canvas->Brush()->SetStyle(bsClear);
        if (a.Shape() == wsCircle) canvas->Ellipse(shape);
        else if (a.Shape() == wsRoundRect) canvas->RoundRect(shape.Left, shape.Top, shape.Right, shape.Bottom, 20, 20);
        else canvas->Rectangle(shape);
        canvas->Pen()->SetWidth(1);
        canvas->Brush()->SetStyle(bsSolid);
    }
    // The clip ends before the picture, which covers the whole client area.
    canvas->SelectClipRgn(nullptr);
    DrawPictureTransparent(canvas, a.Picture(), client);
}

void TVexWatch::DrawTickMarks(TCanvas* canvas)
{
    const TWatchAppearance& a = *FAppearance;
    if (a.TickMarks() == tmNone) return;
    const TPoint c = GetCenter();
    // Angles are in degrees, 0 pointing right and growing clockwise on screen, since y grows
    // downward.
    const double ro = OuterRadius();
    auto line = [&](double angle, double r1, double r2, int dx, int dy) {
        canvas->MoveTo(c.X + RoundEven(std::cos(angle * Deg) * r1) + dx, c.Y + RoundEven(std::sin(angle * Deg) * r1) + dy);
        canvas->LineTo(c.X + RoundEven(std::cos(angle * Deg) * r2) + dx, c.Y + RoundEven(std::sin(angle * Deg) * r2) + dy);
    };
    // Hour marks run from OuterRadius less HourMarkLength out to the rim, or from 90% of it when
    // the length is 0.
    const double ri = a.HourMarkLength() != 0 ? ro - a.HourMarkLength() : 0.9 * ro;
    canvas->Pen()->SetColor(a.HourColor());
    canvas->Pen()->SetWidth(a.HourMarkWidth());
    for (int q = 0; q < 360; q += 90) {
        if (a.HourMarkStyle() == hmsQuartDblLine) {
            const bool horizontal = q == 0 || q == 180;
            line(q, ri, ro, horizontal ? 0 : -2, horizontal ? -2 : 0);
            line(q, ri, ro, horizontal ? 0 : 2, horizontal ? 2 : 0);
        } else {
            line(q, ri, ro, 0, 0);
        }
    }
    // The other eight hour marks appear only for tmAll and tmHours.
    if (a.TickMarks() == tmAll || a.TickMarks() == tmHours)
        for (int h = 30; h < 360; h += 30)
            if (h % 90 != 0) line(h, ri, ro, 0, 0);
    // tmAll adds 48 minute marks, one for each minute not on an hour; they start from 95% of the
    // radius when no length is set.
    if (a.TickMarks() == tmAll) {
        const double rm = a.MinuteMarkLength() != 0 ? ro - a.MinuteMarkLength() : 0.95 * ro;
        canvas->Pen()->SetColor(a.MinuteColor());
        canvas->Pen()->SetWidth(a.MinuteMarkWidth());
        for (int m = 6; m < 360; m += 6)
            if (m % 30 != 0) line(m, rm, ro, 0, 0);
    }
    canvas->Pen()->SetWidth(1);
}

void TVexWatch::DrawNumbers(TCanvas* canvas)
{
    const TWatchAppearance& a = *FAppearance;
    // Numbers are drawn only when shown and when the tick style includes them: none for tmNone or
    // tmHours, and only 3, 6, 9 and 12 for tmQuartHours.
    if (!FShowNumbers || a.TickMarks() == tmNone || a.TickMarks() == tmHours) return;
    canvas->Font()->Assign(a.HourFont());
    canvas->Brush()->SetStyle(bsClear);
    const TPoint c = GetCenter();
    const double ro = OuterRadius();
    // l is the hour mark length, or the default 10% rounded plus 2; the numbers sit around ro - 2l
    // - 2 + l/2 from the centre.
    const int l = a.HourMarkLength() != 0 ? a.HourMarkLength() : RoundEven(ro - 0.9 * ro) + 2;
    const double rn = ro - 2 * l - 2;
    for (int i = 1; i <= 12; ++i) {
        if (a.TickMarks() == tmQuartHours && i % 3 != 0) continue;
        const std::string text = std::to_string(i);
        const int tw = canvas->TextWidth(text), th = canvas->TextHeight(text);
        // 10 and 11 are pulled inward by a fraction of the text height.
        const int d = i == 10 ? RoundEven(0.2 * th) : i == 11 ? RoundEven(0.15 * th) : 0;
        const double r = rn - d + l / 2;
        const double t = 30 * i * Deg;
        // Number i sits at 30i degrees clockwise from 12: sine gives x and minus cosine gives y;
        // the text is then centred on that point.
        const int x0 = RoundEven(std::sin(t) * r) + c.X + 1, y0 = c.Y - RoundEven(std::cos(t) * r) + 1;
        canvas->TextOut(x0 - tw / 2 - 1, y0 - th / 2 - 1, text);
    }
    canvas->Brush()->SetStyle(bsSolid);
}

void TVexWatch::DrawAMPM(TCanvas* canvas)
{
    if (!FShowAMPM) return;
    const TWatchAppearance& a = *FAppearance;
    TRect r = GetAMPMRect();
    // The box is drawn when it has a fill or a border colour, with a clear brush when it has no
    // fill; the text is AM or PM as FAM says.
    if (a.AMPMColor() != clNone || a.AMPMBorderColor() != clNone) {
        canvas->Brush()->SetStyle(a.AMPMColor() == clNone ? bsClear : bsSolid);
        if (a.AMPMColor() != clNone) canvas->Brush()->SetColor(a.AMPMColor());
        canvas->Pen()->SetColor(a.AMPMBorderColor() == clNone ? a.AMPMColor() : a.AMPMBorderColor());
        if (a.AMPMFrame() == apRect) canvas->Rectangle(r);
        else canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, 5, 5);
    }
    canvas->Font()->Assign(a.AMPMFont());
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(FAM ? "AM" : "PM", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas->Brush()->SetStyle(bsSolid);
}

void TVexWatch::DrawPointers(TCanvas* canvas)
{
    const TWatchAppearance& a = *FAppearance;
    const THms t = Split(GetCurrentTime());
    const TPoint c = GetCenter();
    const double R = Radius();
    // Angles are radians clockwise from 12. The hour hand moves half a degree per minute: 3:30
    // gives 90 + 15 = 105 degrees.
    const double hourAngle = (30 * (t.h % 12) + 6.0 * t.m / 12) * Deg, minuteAngle = 6.0 * t.m * Deg;
    auto at = [&](double angle, double r, int dx, int dy) {
        return TPoint{c.X + RoundEven(std::sin(angle) * r) + dx, c.Y - RoundEven(std::cos(angle) * r) + dy};
    };
    // A line through the centre, from a tail behind it to the tip, both given as fractions of
    // Radius.
    auto lineHand = [&](double angle, double tail, double tip, TColor color, int width, int dx, int dy) {
        canvas->Pen()->SetColor(color);
        canvas->Pen()->SetWidth(width);
        const TPoint p1 = at(angle + std::numbers::pi, tail * R, dx, dy), p2 = at(angle, tip * R, dx, dy);
        canvas->MoveTo(p1.X, p1.Y);
        canvas->LineTo(p2.X, p2.Y);
    };
    // A four-point diamond: the tail 0.1 R behind the centre, the sides 0.05 R out and the tip
    // ahead.
    auto pointerHand = [&](double angle, double tip, TColor color, int dx, int dy) {
        canvas->Pen()->SetColor(color);
        canvas->Pen()->SetWidth(1);
        canvas->Brush()->SetColor(color);
        canvas->Polygon({at(angle + std::numbers::pi, 0.1 * R, dx, dy), at(angle - std::numbers::pi / 2, 0.05 * R, dx, dy),
                         at(angle, tip * R, dx, dy), at(angle + std::numbers::pi / 2, 0.05 * R, dx, dy)});
    };
    // Shadows are drawn first, shifted down and sideways, and the hands go over them; in the line
    // style the shadows are also shorter.
    if (a.PointerStyle() == psLine) {
        if (a.HourPointerShadow() != clNone) lineHand(hourAngle, 0.1, 0.46, a.HourPointerShadow(), a.HourPointerSize(), -1, 3);
        if (a.MinutePointerShadow() != clNone)
            lineHand(minuteAngle, 0.1, 0.65, a.MinutePointerShadow(), a.MinutePointerSize(), 0, 3);
        lineHand(hourAngle, 0.1, 0.5, a.HourPointer(), a.HourPointerSize(), 0, 0);
        lineHand(minuteAngle, 0.1, 0.7, a.MinutePointer(), a.MinutePointerSize(), 0, 0);
    } else if (a.PointerStyle() == psPointer) {
        if (a.HourPointerShadow() != clNone) pointerHand(hourAngle, 0.5, a.HourPointerShadow(), 1, 3);
        pointerHand(hourAngle, 0.5, a.HourPointer(), 0, 0);
        if (a.MinutePointerShadow() != clNone) pointerHand(minuteAngle, 0.7, a.MinutePointerShadow(), 1, 3);
        pointerHand(minuteAngle, 0.7, a.MinutePointer(), 0, 0);
    }
    // The second hand appears only on a live clock with Second on.
    if ((a.PointerStyle() == psLine || a.PointerStyle() == psPointer) && FSettings->Auto() && FSettings->Second())
        lineHand(6.0 * t.s * Deg, 0.2, 0.9, a.SecondPointer(), a.SecondPointerSize(), 0, 0);
    const int s = a.CenterPointSize();
    // A size of 0 or less draws no centre point.
    if (s <= 0) return;
    const int x = RoundEven(c.X - s / 2.0), y = RoundEven(c.Y - s / 2.0);
    canvas->Pen()->SetWidth(1);
    if (a.CenterPointColor() != clNone) {
        canvas->Pen()->SetColor(a.CenterPointColor());
        canvas->Brush()->SetColor(a.CenterPointColor());
        canvas->Ellipse(x, y, x + s, y + s);
    }
    int w = 0;
    canvas->Brush()->SetStyle(bsClear);
    if (a.CenterPointOuterBorderColor() != clNone) {
        // The outer ring uses a pen 20% of the size wide, and the inner border shrinks by that
        // width: size 10 gives a ring 2 wide and an inner circle 8 across with a pen 1 wide.
        w = RoundEven(0.2 * s);
        canvas->Pen()->SetColor(a.CenterPointOuterBorderColor());
        canvas->Pen()->SetWidth(w);
        canvas->Ellipse(x, y, x + s, y + s);
    }
    if (a.CenterPointBorderColor() != clNone) {
        const int d = s - w;
        const int bx = RoundEven(c.X - d / 2.0), by = RoundEven(c.Y - d / 2.0);
        canvas->Pen()->SetColor(a.CenterPointBorderColor());
        canvas->Pen()->SetWidth(RoundEven(0.1 * s));
        canvas->Ellipse(bx, by, bx + d, by + d);
    }
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetStyle(bsSolid);
}
