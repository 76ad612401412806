#include "platform/ui/MonthCalendar.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const DayNames[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// 0 Monday .. 6 Sunday; day 0 (30 December 1899) was a Saturday.
int WeekDay(TDateTime day) { return static_cast<int>((static_cast<int64_t>(std::floor(day)) % 7 + 7 + 5) % 7); }

}  // namespace

TDateTime AddMonthsClamped(TDateTime date, int months)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    int index = y * 12 + (m - 1) + months;
    y = index / 12;
    m = index % 12 + 1;
    if (y < 1 || y > 9999) return date;
    const double time = date - std::floor(date);
    return EncodeDate(y, m, std::min(d, DaysInAMonth(y, m))) + time;
}

TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetBounds(0, 0, 191, 154);
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    FToday = std::floor(::Date());
    FDate = FToday;
}

void TMonthCalendar::SetDate(TDateTime value)
{
    value = std::floor(value);
    if (FMinDate != 0) value = std::max(value, std::floor(FMinDate));
    if (FMaxDate != 0) value = std::min(value, std::floor(FMaxDate));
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

int TMonthCalendar::TitleHeight() const { return 22; }
int TMonthCalendar::CellWidth() const { return (ClientWidth() - 8) / 7; }
int TMonthCalendar::CellHeight() const { return (ClientHeight() - TitleHeight() - 4) / 7; }

TRect TMonthCalendar::PrevButtonRect() const { return TRect(4, 3, 22, TitleHeight() - 1); }
TRect TMonthCalendar::NextButtonRect() const
{
    return TRect(ClientWidth() - 22, 3, ClientWidth() - 4, TitleHeight() - 1);
}

TRect TMonthCalendar::DayRect(TDateTime day) const
{
    const int index = static_cast<int>(std::floor(day) - FirstShownDay());
    if (index < 0 || index >= 42) return TRect();
    const int x = 4 + (index % 7) * CellWidth();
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
    for (int i = 0; i < 7; ++i) {
        TRect r(4 + i * CellWidth(), TitleHeight(), 4 + (i + 1) * CellWidth(), TitleHeight() + CellHeight());
        c->Font()->SetColor(clGrayText);
        c->DrawText(DayNames[i], r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    c->Pen()->SetColor(clGrayText);
    c->MoveTo(4, TitleHeight() + CellHeight() - 1);
    c->LineTo(4 + 7 * CellWidth(), TitleHeight() + CellHeight() - 1);

    const TDateTime first = FirstShownDay();
    for (int i = 0; i < 42; ++i) {
        const TDateTime day = first + i;
        int dy, dm, dd;
        DecodeDate(day, dy, dm, dd);
        const TRect r = DayRect(day);
        const bool chosen = day == FDate;
        if (chosen) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clHighlight);
            c->FillRect(r);
        }
        c->Brush()->SetStyle(bsClear);
        const bool outside =
            (FMinDate != 0 && day < std::floor(FMinDate)) || (FMaxDate != 0 && day > std::floor(FMaxDate));
        c->Font()->SetColor(chosen ? clHighlightText : (dm != m || outside) ? clGrayText : clWindowText);
        TRect text = r;
        c->DrawText(std::to_string(dd), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (day == FToday) {
            c->Brush()->SetColor(clMaroon);
            c->FrameRect(r);
        }
    }
}

void TMonthCalendar::Choose(TDateTime day)
{
    SetDate(day);
    if (OnSelect) OnSelect(this);
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TPoint p(X, Y);
    if (PrevButtonRect().Contains(p)) {
        SetDate(AddMonthsClamped(FDate, -1));
        return;
    }
    if (NextButtonRect().Contains(p)) {
        SetDate(AddMonthsClamped(FDate, 1));
        return;
    }
    const TDateTime first = FirstShownDay();
    for (int i = 0; i < 42; ++i)
        if (DayRect(first + i).Contains(p)) {
            const TDateTime day = first + i;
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
    case VK_PRIOR: SetDate(AddMonthsClamped(FDate, (shift & ssCtrl) ? -12 : -1)); return true;
    case VK_NEXT: SetDate(AddMonthsClamped(FDate, (shift & ssCtrl) ? 12 : 1)); return true;
    case VK_RETURN: Choose(FDate); return true;
    case VK_ESCAPE:
        if (OnCancel) OnCancel(this);
        return true;
    default: return false;
    }
}

void TMonthCalendar::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key && HandleKey(Key, Shift)) Key = 0;
}
