#include "platform/ui/DateTimePicker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The height of an edit of the default font, as the common control takes.
    SetBounds(0, 0, 186, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

void TDateTimePicker::SetTime(TDateTime value)
{
    const double fraction = value - std::floor(value);
    FTime = fraction;
    Invalidate();
}

void TDateTimePicker::SetFormat(const std::string& value)
{
    FFormat = value;
    FPart = std::min(FPart, PartCount() - 1);
    Invalidate();
}

int TDateTimePicker::PartCount() const { return FFormat.find("ss") != std::string::npos ? 3 : 2; }

std::string TDateTimePicker::Text() const
{
    int h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    std::string text;
    for (size_t i = 0; i < FFormat.size();) {
        const std::string two = FFormat.substr(i, 2);
        char part[4];
        if (two == "HH" || two == "hh" || two == "mm" || two == "nn" || two == "ss") {
            const int v = two[0] == 'H' || two[0] == 'h' ? h : two == "ss" ? s : m;
            std::snprintf(part, sizeof part, "%02d", v);
            text += part;
            i += 2;
        } else {
            text += FFormat[i++];
        }
    }
    return text;
}

void TDateTimePicker::SetPart(int part, int value)
{
    int h, m, s, ms;
    DecodeTime(FTime, h, m, s, ms);
    if (part == 0) h = value;
    else if (part == 1) m = value;
    else s = value;
    const TDateTime t = EncodeTime(h, m, s, 0);
    if (t == FTime) return;
    FTime = t;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TDateTimePicker::Step(int delta)
{
    int v[3], ms;
    DecodeTime(FTime, v[0], v[1], v[2], ms);
    const int range = FPart == 0 ? 24 : 60;
    SetPart(FPart, ((v[FPart] + delta) % range + range) % range);
}

TRect TDateTimePicker::SpinRect() const
{
    // 15 pixels: the up-down pair of the classic look.
    return TRect(Width() - 17, 2, Width() - 2, Height() - 2);
}

void TDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_UP: Step(1); break;
    case VK_DOWN: Step(-1); break;
    case VK_LEFT: FPart = std::max(0, FPart - 1); break;
    case VK_RIGHT: FPart = std::min(PartCount() - 1, FPart + 1); break;
    default: return;
    }
    FTyped = -1;
    Invalidate();
}

void TDateTimePicker::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key < '0' || Key > '9') return;
    const int digit = static_cast<int>(Key - '0');
    const int limit = FPart == 0 ? 23 : 59;
    if (FTyped < 0) {
        FTyped = digit;
        SetPart(FPart, std::min(digit, limit));
    } else {
        SetPart(FPart, std::min(FTyped * 10 + digit, limit));
        FTyped = -1;
        FPart = std::min(PartCount() - 1, FPart + 1);
    }
    Invalidate();
    Key = 0;
}

void TDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (CanFocus() && !Focused()) SetFocus();
    const TRect spin = SpinRect();
    if (Button == mbLeft && spin.Contains(TPoint(X, Y))) {
        Step(Y < spin.Top + spin.Height() / 2 ? 1 : -1);
        return;
    }
    // A click on a part makes it current: parts are about a third of the text wide each.
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    const int partWidth = std::max(1, canvas->TextWidth(Text()) / PartCount());
    FPart = std::clamp((X - 4) / partWidth, 0, PartCount() - 1);
    FTyped = -1;
    Invalidate();
}

void TDateTimePicker::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TCustomControl::Dispatch(m);
        Invalidate();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TDateTimePicker::Paint()
{
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    canvas->FillRect(r);
    canvas->DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    canvas->SetFont(Font());
    const std::string text = Text();
    int x = r.Left + 2;
    const int y = r.Top + (r.Height() - canvas->TextHeight("0")) / 2;
    // Each part of two digits, the current one highlighted while the control has the focus.
    int part = 0;
    for (size_t i = 0; i < text.size();) {
        const bool digits = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) &&
                            std::isdigit(static_cast<unsigned char>(text[i + 1]));
        const std::string piece = digits ? text.substr(i, 2) : text.substr(i, 1);
        const int w = canvas->TextWidth(piece);
        const bool current = digits && part == FPart && Focused();
        if (current) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(TRect(x, y, x + w, y + canvas->TextHeight(piece)));
        }
        canvas->Brush()->SetStyle(bsClear);
        canvas->Font()->SetColor(current ? clHighlightText : (Enabled() ? clWindowText : clGrayText));
        canvas->TextOut(x, y, piece);
        x += w;
        if (digits) ++part;
        i += piece.size();
    }
    TRect spin = SpinRect();
    const TRect up(spin.Left, spin.Top, spin.Right, spin.Top + spin.Height() / 2);
    const TRect down(spin.Left, up.Bottom, spin.Right, spin.Bottom);
    for (TRect b : {up, down}) canvas->DrawFrameControl(b, DFC_SCROLL, b.Top == up.Top ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
}
