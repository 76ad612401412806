// The built-in looks of the clock and its colours per visual style.
#include "grid/dropdown/VexWatch.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes only what the caller passes. A null name keeps the font's name, a size of zero or below
// keeps its size, and clNone keeps its colour. The style is always replaced, so passing 0 clears
// bold or italic. For example, LookFont(f, "MS Sans Serif", 0, 0) renames f and clears its style
// but leaves its size and colour as they were.
void LookFont(TFont* font, const char* name, int size, TFontStyles style, TColor color = clNone)
{
    if (name) font->SetName(name);
    if (size > 0) font->SetSize(size);
    font->SetStyle(style);
    if (color != clNone) font->SetColor(color);
}

// Per visual style: AM/PM border and box, background from and to, border, centre border and centre, the
// marks and hands, their shadows, the second hand.
struct TWatchColors {
    // One row of colours for one visual style. Hands colours the hour and minute marks and both of
    // their pointers alike, and Shadows colours the shadows of those two pointers.
    TColor AMPMBorder, AMPM, Background, BackgroundTo, Border, CenterBorder, Center, Hands, Shadows, Second;
};

// Indexed directly by the numeric value of TQexStyle, so the rows must stay in the enum's order.
// The empty row holds the tsCustom slot so that the rows after it keep their index, and
// ApplyWatchColors never reads that row.
constexpr TWatchColors WatchColors[] = {
    {0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xD68759, 0xD68759, 0xD68759, clWhite, clWhite},
    {0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, 0xBDA4A5, clWhite, clWhite},
    {0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0x82C0AF, 0x82C0AF, 0x82C0AF, clWhite, clWhite},
    {0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080, 0x808080, 0x808080, clWhite, 0x808080},
    {0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, clWhite, 0x723708},
    {0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xFFEFE3, 0xFFEFE3, 0xF2F1F0, clWhite, 0xF2F1F0},
    {clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clWhite, clBlack},
    {0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898, 0x7E9898, 0x7E9898, clWhite, 0x7E9898},
    {},  // tsCustom
    {0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0xE8E0DB, 0xE8E0DB, 0x74706F, 0x74706F, clWhite, 0x74706F},
    {0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, 0xFEDF9A, clWhite, 0xFEDF9A},
    {0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, 0xFBD6B8, clWhite, 0xFBD6B8},
    {0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080, 0x808080, 0x808080, clWhite, 0x808080},
    {0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F, 0xC7B29F, 0xC7B29F, clWhite, 0xC7B29F},
    {0xD2CDC8, 0xEDE5E0, clWhite, clWhite, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0, 0xD2CDC8},
    {0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, 0x6D6D6D, clWhite, 0x6D6D6D},
};

}  // namespace

// Recolours the appearance object for the given visual style and schedules a repaint. Shape, sizes
// and font faces are left as they are.
void TVexWatch::SetComponentStyle(TQexStyle AStyle)
{
    ApplyWatchColors(*FAppearance, AStyle);
    Invalidate();
}

void ApplyWatchColors(TWatchAppearance& a, TQexStyle AStyle)
{
    // These three resets run for every style, including tsCustom and out-of-range values. Even a
    // custom style therefore ends up with a black centre outer border and black hour and AM/PM
    // text.
    a.SetCenterPointOuterBorderColor(clBlack);
    a.HourFont()->SetColor(clBlack);
    a.AMPMFont()->SetColor(clBlack);
    // tsCustom and values outside the accepted range stop here, keeping every colour the caller
    // set apart from the three reset above. The range test also keeps the table index below from
    // running past the table.
    if (AStyle == tsCustom || AStyle < 0 || AStyle > tsOffice2010Black) return;
    const TWatchColors& c = WatchColors[AStyle];
    // The two AM/PM colours are written straight into the fields, while every other colour goes
    // through its setter.
    a.FAMPMBorderColor = c.AMPMBorder;
    a.FAMPMColor = c.AMPM;
    a.SetBackgroundColor(c.Background);
    a.SetBackgroundColorTo(c.BackgroundTo);
    a.SetBorderColor(c.Border);
    a.SetCenterPointBorderColor(c.CenterBorder);
    a.SetCenterPointColor(c.Center);
    a.SetHourColor(c.Hands);
    a.SetMinuteColor(c.Hands);
    a.SetHourPointer(c.Hands);
    a.SetMinutePointer(c.Hands);
    a.SetHourPointerShadow(c.Shadows);
    a.SetMinutePointerShadow(c.Shadows);
    a.SetSecondPointer(c.Second);
    // Must stay after the resets at the top, because it overrides their black text with this
    // style's light text colour.
    if (AStyle == tsOffice2007Obsidian) {
        a.AMPMFont()->SetColor(0xF2F1F0);
        a.HourFont()->SetColor(0xF2F1F0);
    }
}

void TVexWatch::SetStyle(TWatchStyle Value)
{
    // Choosing the current style again returns at once, so colours or sizes changed since that
    // style was chosen are not wiped.
    if (Value == FStyle) return;
    FStyle = Value;
    TWatchAppearance& a = *FAppearance;
    // Every look starts from the appearance defaults, so each case below lists only what differs
    // from them.
    a.SetDefaults();
    // Read once, when the style is set, for the looks whose mark and centre sizes scale with the
    // control. With side 90, wsSuperNova gets hour marks of 20 and minute marks of 30, and
    // wsSports gets a centre point of 25.
    const int side = std::min(Width(), Height());
    // There is no default branch, so a style not listed here gets only the defaults and a repaint.
    switch (Value) {
    case wsClassic:
        LookFont(a.AMPMFont(), "MS Sans Serif", 0, 0);
        LookFont(a.HourFont(), "Comic Sans MS", 10, fsBold);
        a.SetHourMarkLength(8);
        a.SetHourPointer(clBlack);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetMinuteMarkLength(4);
        // Only this look sets the animation fields, and it writes them directly rather than
        // through setters. No other case changes them.
        FAnimation = true;
        FAnimationFactor = 10;
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsTower:
        LookFont(a.AMPMFont(), "MS Sans Serif", 0, 0);
        a.SetAMPMFrame(apRect);
        a.SetBorderWidth(1);
        a.SetBackgroundColor(0xB1F0FE);
        a.SetBackgroundColorTo(0x54C9E7);
        a.SetBackgroundGradient(wgDiagonalForward);
        a.SetCenterPointColor(0x002BD5);
        a.SetCenterPointSize(6);
        LookFont(a.HourFont(), "Century", 0, fsBold, clWindowText);
        a.SetHourPointer(clBlack);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetSecondPointer(0x002BD5);
        a.SetShape(wsRect);
        a.SetPointerStyle(psPointer);
        // Overrides the gradient end set a few lines up, so 0x5BCCE8 is the value that stays.
        a.SetBackgroundColorTo(0x5BCCE8);
        // Reads the background colour back after it was set earlier in this case, so the AM/PM box
        // takes 0xB1F0FE. Moving this above that setter would copy the default background instead.
        a.SetAMPMColor(a.BackgroundColor());
        SetShowNumbers(false);
        a.SetTickMarks(tmHours);
        break;
    case wsFluorescent:
        LookFont(a.AMPMFont(), "MS Sans Serif", 10, 0, clWindowText);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFF3E3E);
        a.SetBackgroundColor(clBlack);
        a.SetBackgroundColorTo(clBlack);
        a.SetCenterPointColor(0xFF3E3E);
        a.SetCenterPointBorderColor(clBlack);
        a.SetCenterPointOuterBorderColor(clBlack);
        a.SetCenterPointSize(20);
        LookFont(a.HourFont(), "MS Sans Serif", 8, 0, clWindowText);
        a.SetHourColor(0xFF3E3E);
        a.SetHourMarkLength(10);
        a.SetHourPointer(0xFF3E3E);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0xFF3E3E);
        a.SetMinutePointer(0xFF3E3E);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetMinutePointerSize(2);
        a.SetShape(wsRoundRect);
        a.SetHourMarkWidth(2);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetTickMarks(tmHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsEmerald:
        LookFont(a.AMPMFont(), "MS Sans Serif", 0, 0, 0xA00000);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0x3AE800);
        a.SetBackgroundColor(0x3AE800);
        a.SetBackgroundColorTo(clBlack);
        a.SetBackgroundGradient(wgDiagonalForward);
        a.SetCenterPointBorderColor(0x40FF00);
        a.SetCenterPointColor(0x38E100);
        a.SetCenterPointSize(16);
        LookFont(a.HourFont(), "MS Sans Serif", 0, 0, 0x3AE800);
        a.SetHourPointer(0x40FF00);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointer(0x40FF00);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetShape(wsRect);
        a.SetPointerStyle(psPointer);
        a.SetAMPMColor(clNone);
        a.SetCenterPointOuterBorderColor(clBlack);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetHourColor(0x3AE800);
        a.SetSecondPointer(0x00FFFF);
        a.SetTickMarks(tmHours);
        SetShowNumbers(false);
        SetShowAMPM(false);
        break;
    case wsBlueStar:
        LookFont(a.AMPMFont(), "MS Sans Serif", 10, 0, 0xA00000);
        a.SetAMPMBorderColor(clNone);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFFD5D5);
        a.SetBackgroundColor(0xFFD5D5);
        a.SetBackgroundColorTo(0xA00000);
        a.SetBackgroundGradient(wgRadial);
        LookFont(a.HourFont(), "MS Sans Serif", 8, 0, 0xFFD5D5);
        a.SetHourPointer(0xA00000);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointer(0xA00000);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetShape(wsRoundRect);
        a.SetPointerStyle(psPointer);
        a.SetAMPMColor(clNone);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsFuchsia:
        LookFont(a.AMPMFont(), "MS Sans Serif", 10, 0, clWindowText);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFFD0FF);
        a.SetBackgroundColor(clBlack);
        a.SetBackgroundColorTo(clBlack);
        a.SetCenterPointBorderColor(0xDD68DD);
        a.SetCenterPointSize(20);
        LookFont(a.HourFont(), "MS Sans Serif", 8, 0, clWindowText);
        a.SetHourColor(0xFFD0FF);
        a.SetHourMarkLength(10);
        a.SetHourPointer(0xFFD0FF);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0xFFD0FF);
        a.SetMinutePointer(0xFFD0FF);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetMinutePointerSize(2);
        a.SetShape(wsRect);
        a.SetCenterPointOuterBorderColor(clBlack);
        a.SetHourMarkWidth(2);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetSecondPointer(0xDD68DD);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsBlack:
        LookFont(a.AMPMFont(), "MS Sans Serif", 0, 0);
        a.SetBackgroundColor(0x202020);
        a.SetBackgroundColorTo(clNone);
        a.SetBorderColor(clBlack);
        a.SetCenterPointBorderColor(clWhite);
        a.SetCenterPointOuterBorderColor(clWhite);
        a.SetCenterPointColor(clWhite);
        a.SetHourColor(0x585858);
        // Passing the font's current style keeps it unchanged, since LookFont always writes the
        // style. wsGray and wsSports/wsSmooth use the same pattern.
        LookFont(a.HourFont(), "Century Gothic", 11, a.HourFont()->Style(), clWhite);
        a.SetHourPointer(clWhite);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(5);
        a.SetMinuteColor(0x585858);
        a.SetMinutePointer(clWhite);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetMinuteMarkLength(4);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsBlackWhite:
        // This look does not call LookFont for the AM/PM font, so that font stays as SetDefaults
        // left it.
        a.SetBackgroundColor(clWhite);
        a.SetBackgroundColorTo(clNone);
        a.SetBorderColor(clBlack);
        a.SetBorderWidth(8);
        a.SetCenterPointBorderColor(clBlack);
        a.SetCenterPointOuterBorderColor(clBlack);
        a.SetCenterPointColor(clBlack);
        a.SetCenterPointSize(8);
        a.SetHourColor(0x585858);
        LookFont(a.HourFont(), "Century Gothic", 14, fsBold, clBlack);
        a.SetHourPointer(clBlack);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetHourPointerSize(5);
        a.SetMinutePointer(clBlack);
        a.SetMinutePointerShadow(clBtnShadow);
        a.SetMinuteMarkLength(4);
        a.SetSecondPointer(0x000080);
        a.SetPointerStyle(psPointer);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    case wsGray:
        LookFont(a.AMPMFont(), "MS Sans Serif", 10, a.AMPMFont()->Style());
        a.SetBackgroundColor(0xD1D1D1);
        a.SetBackgroundColorTo(0x6C6C6C);
        a.SetBackgroundGradient(wgRadial);
        a.SetBorderColor(0x454545);
        a.SetCenterPointBorderColor(0x454545);
        a.SetCenterPointColor(clBlack);
        a.SetCenterPointOuterBorderColor(clNone);
        a.SetHourColor(clBlack);
        LookFont(a.HourFont(), "Comic Sans MS", 8, 0);
        a.SetHourPointer(0x4E4E4E);
        a.SetHourPointerShadow(clNone);
        a.SetHourPointerSize(1);
        a.SetMinuteColor(0x808080);
        a.SetMinutePointer(0x4E4E4E);
        a.SetMinutePointerShadow(clNone);
        a.SetMinutePointerSize(1);
        a.SetSecondPointer(0x0000FF);
        SetShowAMPM(true);
        SetShowNumbers(true);
        break;
    case wsSuperNova:
        // No fonts are touched and the background start colour stays at its default; only the
        // gradient end and the marks change.
        a.SetBackgroundColorTo(0xD1D3D3);
        a.SetBorderColor(clNone);
        a.SetCenterPointOuterBorderColor(clBlack);
        a.SetCenterPointSize(10);
        // Rounds to the nearest integer, so side 100 gives 100 / 4.5 ≈ 22.2, which becomes 22.
        a.SetHourMarkLength(static_cast<int>(std::nearbyint(side / 4.5)));
        a.SetHourPointer(clBlack);
        a.SetHourPointerShadow(clBtnShadow);
        a.SetMinuteColor(0x808080);
        // Integer division truncates, so side 100 gives minute marks of 33.
        a.SetMinuteMarkLength(side / 3);
        a.SetMinutePointer(clBlack);
        SetShowAMPM(false);
        SetShowNumbers(false);
        break;
    case wsSports:
    // Both looks share one body, with each difference chosen through sports. The braces give that
    // local its own scope, so the switch may jump to later labels past its initialisation.
    case wsSmooth: {
        const bool sports = Value == wsSports;
        a.SetBackgroundColor(sports ? clBlack : clWhite);
        a.SetBackgroundColorTo(sports ? clNone : 0xABB0B1);
        a.SetBorderColor(sports ? clBlack : 0x585858);
        a.SetBorderWidth(1);
        a.SetCenterPointBorderColor(sports ? 0xFF0000 : clBlack);
        a.SetCenterPointOuterBorderColor(sports ? clBlack : 0x4A4A4A);
        a.SetCenterPointColor(sports ? 0x191919 : clWhite);
        // The sports centre point grows with the control, with side 72 giving 72 / 3.6 = 20.
        // Smooth keeps a fixed size of 6.
        a.SetCenterPointSize(sports ? static_cast<int>(std::nearbyint(side / 3.6)) : 6);
        // Both looks share these mark colours, the hour font and the pointer sizes; only the
        // ternaries differ between them.
        a.SetHourColor(0xABB0B1);
        LookFont(a.HourFont(), "Times New Roman", 9, a.HourFont()->Style(), 0x797979);
        a.SetHourPointer(sports ? 0x0000FF : 0x4A4A4A);
        a.SetHourPointerShadow(sports ? clNone : 0xB2B2B2);
        a.SetHourPointerSize(2);
        a.SetMinuteColor(0x808080);
        a.SetMinutePointer(sports ? 0x00FFFF : 0x4A4A4A);
        a.SetMinutePointerSize(2);
        a.SetMinutePointerShadow(sports ? clNone : 0xB2B2B2);
        a.SetMinuteMarkLength(1);
        a.SetSecondPointer(sports ? 0x188BFE : 0x4A4A4A);
        a.SetTickMarks(tmQuartHours);
        SetShowAMPM(false);
        SetShowNumbers(true);
        break;
    }
    }
    // One repaint after all the changes, including for styles that have no case of their own.
    Invalidate();
}
