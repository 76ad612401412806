/*
 * Draws and drives a month calendar: the title strip with two arrows, a row of day names, six
 * weeks of days starting on a Monday, and optional week-number and today rows. Layout comes from
 * CellWidth, CellHeight and the title height, and the rectangle methods share it, so Paint and
 * MouseDown agree on where each day lies. Every change of the chosen day goes through SetDate,
 * which floors it to a whole day, clamps it to the bounds and fires OnChange only on a real
 * change. Choose adds OnSelect on top of SetDate, for clicks and Enter.
 */
#include "platform/ui/MonthCalendar.h"

#include "platform/rtl/Locale.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const DayNames[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// 0 Monday .. 6 Sunday; day 0 (30 December 1899) was a Saturday.
int WeekDay(TDateTime day) { return static_cast<int>((static_cast<int64_t>(std::floor(day)) % 7 + 7 + 5) % 7); }

// A date in the locale's short date format ("d", "M", "y" letters as Windows writes them).
std::string ShortDateText(TDateTime day)
{
    // Reads the format in runs of one repeated letter; n is the run's length and i jumps past the
    // whole run.
    int y, m, d;
    DecodeDate(day, y, m, d);
    const std::string& f = FormatSettings().ShortDateFormat;
    std::string out;
    for (size_t i = 0; i < f.size();) {
        const char ch = f[i];
        size_t n = 1;
        while (i + n < f.size() && f[i + n] == ch) ++n;
        const auto number = [&](int value, size_t width) {
            std::string s = std::to_string(value);
            if (s.size() < width) s.insert(0, width - s.size(), '0');
            out += s;
        };
        // A run of one "d" or "M" gives no padding, two or more pad to two digits; "y" or "yy"
        // gives the year mod 100 in two digits (year 2007 gives "07"), longer runs give four; any
        // other run is copied as it is.
        if (ch == 'd') number(d, n >= 2 ? 2 : 1);
        else if (ch == 'M') number(m, n >= 2 ? 2 : 1);
        else if (ch == 'y') number(n <= 2 ? y % 100 : y, n <= 2 ? 2 : 4);
        else out.append(n, ch);
        i += n;
    }
    return out;
}

std::string TodayText(TDateTime today) { return "Today: " + ShortDateText(today); }

// Room round the days, in pixels.
constexpr int Margin = 4;

}  // namespace

int IsoWeekNumber(TDateTime day)
{
    // The week's Thursday decides its year.
    const TDateTime thursday = std::floor(day) - WeekDay(day) + 3;
    int y, m, d;
    DecodeDate(thursday, y, m, d);
    // Whole weeks from the 1st of January of the Thursday's year: a Thursday on the 1st or the 7th
    // both give 0 / 7 + 1 = week 1, one on the 8th gives week 2.
    return static_cast<int>(thursday - EncodeDate(y, 1, 1)) / 7 + 1;
}

TDateTime AddMonthsClamped(TDateTime date, int months)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    // Months counted from year 0, so that adding or subtracting carries across years: December (m
    // = 12) plus 1 gives index % 12 = 0, month 1 of the next year.
    int index = y * 12 + (m - 1) + months;
    y = index / 12;
    m = index % 12 + 1;
    // A result outside years 1..9999 leaves the date as it was.
    if (y < 1 || y > 9999) return date;
    // The time of day is carried over onto the new day.
    const double time = date - std::floor(date);
    return EncodeDate(y, m, std::min(d, DaysInAMonth(y, m))) + time;
}

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Seven rows of days and titles plus the today line, in the default font.
    SetBounds(0, 0, 191, 170);
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    // Floored so that today compares equal to the whole day it is drawn on.
    FToday = std::floor(::Date());
    FDate = FToday;
}

void TMonthCalendar::SetDate(TDateTime value)
{
    value = std::floor(value);
    // A bound of 0 means no bound; the bounds are floored as well, so a bound with a time still
    // allows its whole day.
    if (FMinDate != 0) value = std::max(value, std::floor(FMinDate));
    if (FMaxDate != 0) value = std::min(value, std::floor(FMaxDate));
    // No repaint and no OnChange when the clamped day is already chosen.
    if (value == FDate) return;
    FDate = value;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TMonthCalendar::SetToday(TDateTime value)
{
    FToday = std::floor(value);
    Invalidate();
}

TDateTime TMonthCalendar::FirstShownDay() const
{
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    const TDateTime first = EncodeDate(y, m, 1);
    // A month that starts on a Monday shows the week before it, as Windows' calendar does.
    const int back = WeekDay(first) == 0 ? 7 : WeekDay(first);
    return first - back;
}

void TMonthCalendar::SetWeekNumbers(bool value)
{
    FWeekNumbers = value;
    Invalidate();
}

void TMonthCalendar::SetShowToday(bool value)
{
    FShowToday = value;
    Invalidate();
}

void TMonthCalendar::SetShowTodayCircle(bool value)
{
    FShowTodayCircle = value;
    Invalidate();
}

int TMonthCalendar::TitleHeight() const { return 22; }
// Seven day columns, or eight with the week-number column; with the default 191 pixels, (191 - 8)
// / 7 = 26 each.
int TMonthCalendar::CellWidth() const { return (ClientWidth() - 2 * Margin) / (FWeekNumbers ? 8 : 7); }
// A row of day names plus six weeks, plus one for the today line; the default 170 pixels give (170
// - 22 - 4) / 8 = 18.
int TMonthCalendar::CellHeight() const { return (ClientHeight() - TitleHeight() - Margin) / (FShowToday ? 8 : 7); }
int TMonthCalendar::DaysLeft() const { return Margin + (FWeekNumbers ? CellWidth() : 0); }

TRect TMonthCalendar::MinReqRect()
{
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // Cells fit a two-digit day with 10 pixels to spare, and a line of text with 4.
    const int cellWidth = c->TextWidth("00") + 10, cellHeight = c->TextHeight("0") + 4;
    int width = 2 * Margin + (FWeekNumbers ? 8 : 7) * cellWidth;
    // The longest title between its two arrows.
    width = std::max(width, 2 * 22 + c->TextWidth("September 0000") + 8);
    // One cell's width is left before the today text, for its frame.
    if (FShowToday) width = std::max(width, 2 * Margin + cellWidth + c->TextWidth(TodayText(FToday)) + 4);
    const int height = TitleHeight() + Margin + (FShowToday ? 8 : 7) * cellHeight;
    return TRect(0, 0, width, height);
}

TRect TMonthCalendar::WeekNumberRect(int week) const
{
    if (!FWeekNumbers || week < 0 || week >= 6) return TRect();
    // Row 0 is the day names, so week w is row 1 + w.
    const int y = TitleHeight() + (1 + week) * CellHeight();
    return TRect(Margin, y, Margin + CellWidth(), y + CellHeight());
}

TRect TMonthCalendar::TodayRect() const
{
    if (!FShowToday) return TRect();
    // Below the names row and the six weeks.
    const int y = TitleHeight() + 7 * CellHeight();
    return TRect(Margin, y, ClientWidth() - Margin, y + CellHeight());
}

TRect TMonthCalendar::PrevButtonRect() const { return TRect(4, 3, 22, TitleHeight() - 1); }
TRect TMonthCalendar::NextButtonRect() const
{
    return TRect(ClientWidth() - 22, 3, ClientWidth() - 4, TitleHeight() - 1);
}

TRect TMonthCalendar::DayRect(TDateTime day) const
{
    // Column is index % 7, row 1 + index / 7; index 9 is the third day of the second week.
    const int index = static_cast<int>(std::floor(day) - FirstShownDay());
    if (index < 0 || index >= 42) return TRect();
    const int x = DaysLeft() + (index % 7) * CellWidth();
    const int y = TitleHeight() + (1 + index / 7) * CellHeight();
    return TRect(x, y, x + CellWidth(), y + CellHeight());
}

void TMonthCalendar::Paint()
{
    TCanvas* c = Canvas();
    const TRect all = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(all);
    c->SetFont(Font());
    int y, m, d;
    DecodeDate(FDate, y, m, d);

    // Title: the month between its arrows.
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, all.Right, TitleHeight()));
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clBtnText);
    TRect title(0, 0, all.Right, TitleHeight());
    c->DrawText(std::string(MonthNames[m - 1]) + " " + std::to_string(y), title,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    TRect prev = PrevButtonRect(), next = NextButtonRect();
    c->DrawFrameControl(prev, DFC_SCROLL, DFCS_SCROLLLEFT | DFCS_FLAT);
    c->DrawFrameControl(next, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_FLAT);

    // Week days, then a line under them.
    const int left = DaysLeft();
    for (int i = 0; i < 7; ++i) {
        TRect r(left + i * CellWidth(), TitleHeight(), left + (i + 1) * CellWidth(), TitleHeight() + CellHeight());
        c->Font()->SetColor(clGrayText);
        c->DrawText(DayNames[i], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    c->Pen()->SetColor(clGrayText);
    c->MoveTo(left, TitleHeight() + CellHeight() - 1);
    c->LineTo(left + 7 * CellWidth(), TitleHeight() + CellHeight() - 1);

    // Week numbers, apart from the days by a line.
    if (FWeekNumbers) {
        for (int w = 0; w < 6; ++w) {
            TRect r = WeekNumberRect(w);
            c->Font()->SetColor(clGrayText);
            // Each row's number comes from its Monday, FirstShownDay + 7 * w.
            c->DrawText(std::to_string(IsoWeekNumber(FirstShownDay() + 7 * w)), r,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        c->MoveTo(left - 1, TitleHeight() + CellHeight());
        c->LineTo(left - 1, TitleHeight() + 7 * CellHeight());
    }

    const TDateTime first = FirstShownDay();
    for (int i = 0; i < 42; ++i) {
        const TDateTime day = first + i;
        int dy, dm, dd;
        DecodeDate(day, dy, dm, dd);
        const TRect r = DayRect(day);
        // Exact comparison holds because SetDate and FirstShownDay keep whole days.
        const bool chosen = day == FDate;
        if (chosen) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clHighlight);
            c->FillRect(r);
        }
        c->Brush()->SetStyle(bsClear);
        const bool outside =
            (FMinDate != 0 && day < std::floor(FMinDate)) || (FMaxDate != 0 && day > std::floor(FMaxDate));
        // Days of the neighbouring months and days outside the bounds are gray.
        c->Font()->SetColor(chosen ? clHighlightText : (dm != m || outside) ? clGrayText : clWindowText);
        TRect text = r;
        c->DrawText(std::to_string(dd), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (day == FToday && FShowTodayCircle) {
            c->Brush()->SetColor(clMaroon);
            // FrameRect draws in the brush colour, so the brush is set to maroon first.
            c->FrameRect(r);
        }
    }

    // "Today:" under the days, after a small frame like today's when the circle shows.
    if (FShowToday) {
        TRect r = TodayRect();
        c->Brush()->SetStyle(bsClear);
        if (FShowTodayCircle) {
            const int h = r.Height();
            c->Brush()->SetColor(clMaroon);
            c->FrameRect(TRect(r.Left + 2, r.Top + 3, r.Left + 2 + h, r.Bottom - 3));
            c->Brush()->SetStyle(bsClear);
        }
        // The text starts past a square of the line's height plus 6, whether or not the frame is
        // drawn.
        r.Left += r.Height() + 6;
        c->Font()->SetColor(clWindowText);
        const TFontStyles style = c->Font()->Style();
        c->Font()->SetStyle(style | fsBold);
        c->DrawText(TodayText(FToday), r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // The saved style is put back so the bold does not reach later text.
        c->Font()->SetStyle(style);
    }
}

void TMonthCalendar::Choose(TDateTime day)
{
    // SetDate runs first, so OnSelect handlers read the new Date.
    SetDate(day);
    if (OnSelect) OnSelect(this);
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TPoint p(X, Y);
    // Arrows are checked before the today line and the days; arrow moves are clamped to the bounds
    // by SetDate.
    if (PrevButtonRect().Contains(p)) {
        SetDate(AddMonthsClamped(FDate, -1));
        return;
    }
    if (NextButtonRect().Contains(p)) {
        SetDate(AddMonthsClamped(FDate, 1));
        return;
    }
    if (FShowToday && TodayRect().Contains(p)) {
        // Today outside the bounds is ignored rather than clamped.
        if ((FMinDate != 0 && FToday < std::floor(FMinDate)) || (FMaxDate != 0 && FToday > std::floor(FMaxDate)))
            return;
        Choose(FToday);
        return;
    }
    const TDateTime first = FirstShownDay();
    for (int i = 0; i < 42; ++i)
        if (DayRect(first + i).Contains(p)) {
            const TDateTime day = first + i;
            // A day outside the bounds is ignored, and the chosen day stays.
            if ((FMinDate != 0 && day < std::floor(FMinDate)) || (FMaxDate != 0 && day > std::floor(FMaxDate))) return;
            Choose(day);
            return;
        }
}

bool TMonthCalendar::HandleKey(uint16_t key, TShiftState shift)
{
    switch (key) {
    case VK_LEFT: SetDate(FDate - 1); return true;
    case VK_RIGHT: SetDate(FDate + 1); return true;
    case VK_UP: SetDate(FDate - 7); return true;
    case VK_DOWN: SetDate(FDate + 7); return true;
    // Ctrl turns Page Up and Page Down into a year's move instead of a month's.
    case VK_PRIOR: SetDate(AddMonthsClamped(FDate, (shift & ssCtrl) ? -12 : -1)); return true;
    case VK_NEXT: SetDate(AddMonthsClamped(FDate, (shift & ssCtrl) ? 12 : 1)); return true;
    case VK_RETURN: Choose(FDate); return true;
    case VK_ESCAPE:
        if (OnCancel) OnCancel(this);
        return true;
    // Unused keys answer false so the caller can pass them on.
    default: return false;
    }
}

void TMonthCalendar::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // A key the calendar took is zeroed so nothing else acts on it; a key already zeroed by the
    // base class is skipped.
    if (Key && HandleKey(Key, Shift)) Key = 0;
}
