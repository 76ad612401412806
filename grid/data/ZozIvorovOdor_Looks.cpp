// The grid's looks and styles (SetLook, SetStyle, themes) and the colours that repaint when set.
#include "grid/base/ArrowWindow.h"
#include "grid/base/MarkupUtils.h"
#include "grid/base/ThemeNotifier.h"
#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace {

// The colours of one grid style. A preset without colours (the custom and terminal styles) leaves everything
// but the selection, sort header and control look resets alone.
struct TStylePreset {
    // HasLook decides whether SetStyle calls SetLook with Look; HasColours gates every colour
    // field below it.
    bool HasLook = false;
    TGridLook Look = glXP;
    bool HasColours = false;
    TColor QexFrom = clNone, QexTo = clNone;
    bool HasMirrors = false;  // else the header's mirror colours stay as they are
    TColor QexMirrorFrom = clNone, QexMirrorTo = clNone;
    TColor ActiveFrom = clNone, ActiveTo = clNone;
    TColor LookFrom = clNone, LookTo = clNone;  // the control look's own gradient
    TColor FooterFrom = clNone, FooterTo = clNone;
    TColor Lines = clNone, FixedLines = clNone;
    bool HasSelection = false;  // else the system's selection colours of the reset stay
    TColor Selection = clNone, SelectionTo = clNone;
};

// Wraps a numeric literal as a TColor so the tables can list colours as plain numbers.
constexpr TColor C(uint32_t rgb) { return static_cast<TColor>(rgb); }

// Selection blue and orange of the Office looks, and their active cell gradient.
constexpr TColor OfficeYellow = C(0x94E6FB), OfficeOrange = C(0x1595EE);

// By TVexGridStyle.
const TStylePreset StylePresets[] = {
    // gsOffice2003Blue, gsOffice2003Silver, gsOffice2003Olive, gsOffice2003Classic
    {true, glXP, true, C(0xFCE1CB), C(0xE0A57D), true, clNone, clNone, OfficeYellow, OfficeOrange, C(0xFCE1CB),
     C(0xE0A57D), C(0xFCE1CB), clNone, C(0xC0C0C0), C(0x808080), true, OfficeYellow, OfficeOrange},
    {true, glXP, true, C(0xECE2E1), C(0xB39698), true, clNone, clNone, OfficeYellow, OfficeOrange, C(0xECE2E1),
     C(0xB39698), C(0xECE2E1), clNone, C(0xC0C0C0), C(0x808080), true, OfficeYellow, OfficeOrange},
    {true, glXP, true, C(0xCFF0EA), C(0x8CC0B1), true, clNone, clNone, OfficeYellow, OfficeOrange, C(0xCFF0EA),
     C(0x8CC0B1), C(0xCFF0EA), clNone, C(0xC0C0C0), C(0x808080), true, OfficeYellow, OfficeOrange},
    {true, glXP, true, C(0xFFFFFF), C(0xCCD4D8), true, clNone, clNone, C(0xD8D5D4), C(0xD8D5D4), clNone, clNone,
     C(0xFFFFFF), clNone, C(0xC0C0C0), C(0x808080), false, clNone, clNone},
    // gsOffice2007Luna, gsOffice2007Obsidian
    {true, glOffice2007, true, C(0xFBF9F6), C(0xE8DBD2), true, clNone, clNone, C(0x9DD8F9), C(0x5EC1F1),
     C(0xFBF9F6), C(0xE8DBD2), C(0xFBF9F6), clNone, C(0xF1EDEB), C(0xD1BBA4), true, C(0x5EC1F1), clNone},
    {true, glOffice2007, true, C(0xF7F7F7), C(0xDEDEDE), true, clNone, clNone, C(0x9DD8F9), C(0x5EC1F1),
     C(0xF7F7F7), C(0xDEDEDE), C(0xF7F7F7), clNone, C(0xE5D7D0), C(0x808080), true, C(0x5EC1F1), clNone},
    // gsWindowsXP, gsWhidbey, gsCustom
    {true, glXP, true, clBtnFace, clBtnFace, true, clNone, clNone, clBtnFace, clBtnFace, clNone, clNone, clBtnFace,
     clNone, C(0xC0C0C0), C(0x808080), false, clNone, clNone},
    {false, glXP, true, C(0xFFFFFF), clBtnFace, true, clNone, clNone, OfficeYellow, OfficeOrange, clNone, clNone,
     C(0xFFFFFF), clNone, C(0xC0C0C0), C(0x808080), false, clNone, clNone},
    {},
    // gsOffice2007Silver: its footer's second colour is the header's mirror colour, whatever that is then.
    {true, glOffice2007, true, C(0xF3F3F1), C(0xCAC9C8), false, clNone, clNone, C(0x99CCFF), C(0x699CFF),
     C(0xF3F3F1), C(0xCAC9C8), C(0xF3F3F1), clNone, C(0xE5D7D0), C(0x808080), true, C(0x95C7F5), clNone},
    // gsWindowsVista, gsWindows7
    {true, glVista, true, C(0xFFFFFF), C(0xFFFFFF), true, C(0xFAF8F7), C(0xF4F2F1), C(0xFDF8F1), C(0xFCEFD5), clNone,
     clNone, C(0xFFFFFF), C(0xF4F2F1), C(0xECECF0), C(0xD4D2D1), true, C(0xEACAB6), clNone},
    {true, glWin7, true, C(0xFDFCFA), C(0xFAF0E6), true, C(0xF4E6DC), C(0xF7E9DD), C(0xFCEBDC), C(0xFCDBC1), clNone,
     clNone, C(0xFDFCFA), C(0xF7E9DD), C(0xECECF0), C(0xD4D2D1), true, C(0xEACAB6), clNone},
    // gsTerminal
    {true, glStandard},
    // gsOffice2010Blue, gsOffice2010Silver, gsOffice2010Black: one colour for the whole header
    {true, glOffice2007, true, C(0xF5E7DA), C(0xF5E7DA), true, C(0xF5E7DA), C(0xF5E7DA), C(0x5BD5FF), C(0x71EFFF),
     clNone, clNone, C(0xF5E7DA), C(0xF5E7DA), C(0xC0C0C0), C(0xC7B0A0), true, C(0xFFDBB7), clNone},
    {true, glOffice2007, true, C(0xE8E3DF), C(0xE8E3DF), true, C(0xE8E3DF), C(0xE8E3DF), C(0x5BD5FF), C(0x71EFFF),
     clNone, clNone, C(0xE8E3DF), C(0xE8E3DF), C(0xC0C0C0), C(0xBAB5B1), true, C(0xFFDBB7), clNone},
    {true, glOffice2007, true, C(0x6A6A6A), C(0x6A6A6A), true, C(0x6A6A6A), C(0x6A6A6A), C(0x5BD5FF), C(0x71EFFF),
     clNone, clNone, C(0x6A6A6A), C(0x6A6A6A), C(0xC0C0C0), C(0x444444), true, C(0xFFDBB7), clNone},
};
// Rows follow the TVexGridStyle order from 0 to gsOffice2010Black, one row per style; adding a
// style without a row here fails this check, but rows in the wrong order do not.
static_assert(std::size(StylePresets) == gsOffice2010Black + 1);

// The header's colours under the mouse and pressed, in the control look: From, To, MirrorFrom, MirrorTo, Border.
void SetHoverAndDown(TControlLook& look, const std::array<TColor, 5>& hover, const std::array<TColor, 5>& down,
                     bool withHoverBorder)
{
    // Both arrays are read as From, To, MirrorFrom, MirrorTo, Border; the down border is always
    // set, the hover border only when withHoverBorder is true.
    look.SetFixedGradientHoverFrom(hover[0]);
    look.SetFixedGradientHoverTo(hover[1]);
    look.SetFixedGradientHoverMirrorFrom(hover[2]);
    look.SetFixedGradientHoverMirrorTo(hover[3]);
    if (withHoverBorder) look.SetFixedGradientHoverBorder(hover[4]);
    look.SetFixedGradientDownFrom(down[0]);
    look.SetFixedGradientDownTo(down[1]);
    look.SetFixedGradientDownMirrorFrom(down[2]);
    look.SetFixedGradientDownMirrorTo(down[3]);
    look.SetFixedGradientDownBorder(down[4]);
}

void SetSortHeader(TSortSettings& sort, TColor color, TColor colorTo, TColor mirror, TColor mirrorTo)
{
    sort.SetHeaderColor(color);
    sort.SetHeaderColorTo(colorTo);
    sort.SetHeaderMirrorColor(mirror);
    sort.SetHeaderMirrorColorTo(mirrorTo);
}

}  // namespace

// ---- Look presets

void TZozIvorovOdor::LookToText(TGridLook Value, std::string& Text)
{
    // Any other value, glCustom among them, leaves Text as it came in.
    switch (Value) {
    case glStandard: Text = "Standard"; break;
    case glSoft: Text = "Soft"; break;
    case glClassic: Text = "Classic"; break;
    case glQex: Text = "Qex"; break;
    case glXP: Text = "Windows XP"; break;
    case glListView: Text = "ListView"; break;
    case glVista: Text = "Windows Vista"; break;
    case glWin7: Text = "Windows 7"; break;
    case glOffice2007: Text = "Office2007"; break;
    default: break;
    }
}

void TZozIvorovOdor::LookToIdentText(TGridLook Value, std::string& Text)
{
    switch (Value) {
    case glStandard: Text = "glStandard"; break;
    case glSoft: Text = "glSoft"; break;
    case glClassic: Text = "glClassic"; break;
    case glQex: Text = "glQex"; break;
    case glXP: Text = "glXP"; break;
    case glListView: Text = "glListView"; break;
    case glVista: Text = "glVista"; break;
    case glWin7: Text = "glWin7"; break;
    case glOffice2007: Text = "glOffice2007"; break;
    default: break;
    }
}

void TZozIvorovOdor::SetHighlightColor(TColor value)
{
    // An unchanged value returns before the markup colours are pushed and before a repaint.
    if (FHighlightColor == value) return;
    FHighlightColor = value;
    // Both colours are always passed together, so changing either one keeps the other in the
    // markup renderer.
    SetMarkupHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TZozIvorovOdor::SetHighlightTextColor(TColor value)
{
    if (FHighlightTextColor == value) return;
    FHighlightTextColor = value;
    SetMarkupHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TZozIvorovOdor::SetURLColor(TColor value)
{
    // The colour is stored in any case, but the grid repaints only while URLs are shown.
    if (FURLColor == value) return;
    FURLColor = value;
    if (FURLShow) Invalidate();
}

void TZozIvorovOdor::SetURLFull(bool value)
{
    // With no equality check, the grid repaints on every call while URLs are shown, even for the
    // same value.
    FURLFull = value;
    if (FURLShow) Invalidate();
}

void TZozIvorovOdor::SetURLShow(bool value)
{
    if (FURLShow == value) return;
    FURLShow = value;
    Invalidate();
}

void TZozIvorovOdor::SetURLShowInText(bool value)
{
    if (FURLShowInText == value) return;
    FURLShowInText = value;
    Invalidate();
}

void TZozIvorovOdor::SetLook(TGridLook Value)
{
    // FLook is set before the switch, so when SetStyle calls back into SetLook with the same look,
    // that inner call ends here.
    if (Value == FLook) return;
    FLook = Value;
    // Read once, so the same loading state governs the defaults below and the footer update at the
    // end.
    const bool loading = HasState(csLoading);
    TControlLook* look = FControlLook.get();
    // Any look but glCustom first clears the header gradients of both the control look and the
    // grid, and the sort header colour.
    if (Value != glCustom) {
        look->SetFixedGradientMirrorFrom(clNone);
        look->SetFixedGradientMirrorTo(clNone);
        look->SetFixedGradientFrom(clNone);
        look->SetFixedGradientTo(clNone);
        for (TFixedGradient part : {TFixedGradient::From, TFixedGradient::To, TFixedGradient::MirrorFrom,
                                    TFixedGradient::MirrorTo})
            SetFixedGradientColor(part, clNone);
        FSortSettings->SetHeaderColor(clNone);
    }
    switch (Value) {
    // Setting the style sets this look again, which then changes nothing.
    case glVista:
        // SetStyle resets FStyle through this look, so FStyle is set after it returns.
        SetStyle(gsWindowsVista);
        FStyle = tsWindowsVista;
        SetSelectionStyle(ssVista);
        break;
    case glWin7:
        SetStyle(gsWindows7);
        FStyle = tsWindows7;
        SetSelectionStyle(ssWin7);
        break;
    case glOffice2007:
        SetStyle(gsOffice2007Luna);
        FStyle = tsOffice2007Luna;
        SetSelectionStyle(ssOffice2007);
        break;
    // glCustom keeps every colour as it is, though the scroll type and border below still change.
    case glCustom: break;
    default: {
        // Drop-down editors are restyled only at run time.
        if (!HasState(csDesigning)) SetDropDownEditorsStyle(tsWindowsXP);
        SetSelectionStyle(ssDefault);
        // While loading, the streamed colours are kept: the break leaves the switch, so only the
        // scroll type, border and repaint below still run.
        if (loading) break;
        // The three plain looks use the button face as the fixed colour and a flat header with no
        // end colour.
        const bool plain = Value == glStandard || Value == glSoft || Value == glClassic;
        if (plain) {
            SetFixedColor(clBtnFace);
            look->SetFixedGradientFrom(clBtnFace);
            look->SetFixedGradientTo(clNone);
        } else {
            look->SetFixedGradientFrom(clWhite);
            look->SetFixedGradientTo(clBtnFace);
        }
        SetGridFixedLineColor(clGray);
        look->SetFixedGradientMirrorFrom(clNone);
        look->SetFixedGradientMirrorTo(clNone);
        SetFixedGradientColor(TFixedGradient::MirrorFrom, clNone);
        SetFixedGradientColor(TFixedGradient::MirrorTo, clNone);
        SetGridLineColor(clSilver);
        // The plain looks and glListView keep the system selection colours; the others use the XP
        // blue.
        if (plain || Value == glListView) {
            SetActiveCellColor(clGray);
            SetActiveCellColorTo(clNone);
            SetSelectionColor(clHighlight);
            SetSelectionTextColor(clHighlightText);
            FSearchFooter->SetColor(clBtnFace);
            FSearchFooter->SetColorTo(clBtnFace);
        } else {
            // The XP selection blue.
            const TColor xpBlue = TColor(0x00EACAB6);
            SetActiveCellColor(xpBlue);
            SetActiveCellColorTo(clNone);
            SetSelectionColor(xpBlue);
            SetSelectionColorTo(clNone);
            SetSelectionTextColor(clBlack);
            // The search footer takes the grid's current Qex gradient colours.
            FSearchFooter->SetColor(QexGradientFrom());
            FSearchFooter->SetColorTo(QexGradientTo());
            look->SetFixedGradientFrom(clWhite);
            // glXP ends the header gradient in the button face, the other looks in silver.
            look->SetFixedGradientTo(Value == glXP ? clBtnFace : clSilver);
            look->SetFixedGradientHoverFrom(TColor(0x00CFD0D1));
            look->SetFixedGradientHoverTo(TColor(0x00BEC6C8));
            look->SetFixedGradientHoverMirrorFrom(TColor(0x00BEC6C8));
            look->SetFixedGradientHoverMirrorTo(TColor(0x00ABBCBF));
            look->SetFixedGradientDownFrom(TColor(0x00868788));
            look->SetFixedGradientDownTo(TColor(0x00737C7E));
            look->SetFixedGradientDownMirrorFrom(TColor(0x00737C7E));
            look->SetFixedGradientDownMirrorTo(TColor(0x00627376));
        }
        break;
    }
    }
    // Every preset brings the window's own scroll bars back.
    SetScrollType(ssNormal);
    // Every look sets a single border and the same border colour.
    SetBorderStyle(bsSingle);
    // The XP-style border.
    SetBorderColor(TColor(0x00B99D7F));
    RepaintGrid();
    // The footer is left alone while loading.
    if (!loading) UpdateFooter();
}

// ---- Colour styles

namespace {

// The colours one TXPColorScheme value sets: the Qex gradient with its mirrors, the active cell
// gradient and the search footer gradient.
struct TThemeColours {
    TColor From, To, MirrorFrom, MirrorTo, Active, ActiveTo, Footer, FooterTo;
};

// By TXPColorScheme.
constexpr TThemeColours ThemeColours[] = {
    {0xFCE1CB, 0xE0A57D, clNone, clNone, 0x94E6FB, 0x1595EE, 0xFCE1CB, 0xE0A57D},        // xpBlue
    {0xCFF0EA, 0x8CC0B1, clNone, clNone, 0x94E6FB, 0x1595EE, 0xCFF0EA, 0x8CC0B1},        // xpGreen
    {0xECE2E1, 0xB39698, clNone, clNone, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698},        // xpGray
    {0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, 0x94E6FB, 0x1595EE, 0xECE2E1, 0xB39698},    // vistaAero
    {0xFFFFFF, clBtnFace, clNone, clNone, 0xFFFFFF, 0xFFD9B3, 0xFFFFFF, 0xFFD9B3},       // xpNone
};

}  // namespace

void TZozIvorovOdor::SetTheme(TXPColorScheme Scheme)
{
    // The scheme is clamped to the table's range, so a value past xpNone uses the xpNone row.
    const TThemeColours& t = ThemeColours[std::clamp<int>(Scheme, xpBlue, xpNone)];
    SetQexGradientFrom(t.From);
    SetQexGradientTo(t.To);
    SetQexGradientMirrorFrom(t.MirrorFrom);
    SetQexGradientMirrorTo(t.MirrorTo);
    // The active cell colours are assigned directly rather than through their setters, and
    // SetTheme itself never repaints.
    FActiveCellColor = t.Active;
    FActiveCellColorTo = t.ActiveTo;
    FSearchFooter->SetColor(t.Footer);
    FSearchFooter->SetColorTo(t.FooterTo);
    // xpNone clears the control look's header gradient; every other scheme copies its Qex colours
    // into it.
    FControlLook->SetFixedGradientFrom(Scheme == xpNone ? clNone : t.From);
    FControlLook->SetFixedGradientTo(Scheme == xpNone ? clNone : t.To);
}

void TZozIvorovOdor::SetStyle(TVexGridStyle AStyle)
{
    // Every style starts from the system selection colours, the default selection style, no sort
    // header colour and a freshly initialised control look; a preset without colours keeps only
    // this reset.
    SetSelectionColor(clHighlight);
    SetSelectionColorTo(clNone);
    SetSelectionTextColor(clHighlightText);
    SetSelectionStyle(ssDefault);
    SetSortHeader(*FSortSettings, clNone, clNone, clNone, clNone);
    // The control look starts again from its own colours; its mirror colours reach the header as clNone.
    TControlLook* look = FControlLook.get();
    look->Init();

    // A style out of range uses the first or the last row of the table.
    const TStylePreset& p = StylePresets[std::clamp<int>(AStyle, 0, gsOffice2010Black)];
    // The look goes first: a look that changes sets colours of its own, which the style then overrides.
    if (p.HasLook) SetLook(p.Look);
    if (p.HasColours) {
        SetQexGradientFrom(p.QexFrom);
        SetQexGradientTo(p.QexTo);
        if (p.HasMirrors) {
            SetQexGradientMirrorFrom(p.QexMirrorFrom);
            SetQexGradientMirrorTo(p.QexMirrorTo);
        }
        SetActiveCellColor(p.ActiveFrom);
        SetActiveCellColorTo(p.ActiveTo);
        FSearchFooter->SetColor(p.FooterFrom);
        FSearchFooter->SetColorTo(AStyle == gsOffice2007Silver ? QexGradientMirrorTo() : p.FooterTo);
        SetGridLineColor(p.Lines);
        SetGridFixedLineColor(p.FixedLines);
        // Black selection text comes only with a preset selection colour; otherwise the system
        // highlight text from the reset stays.
        if (p.HasSelection) {
            SetSelectionColor(p.Selection);
            SetSelectionTextColor(clBlack);
            SetSelectionColorTo(p.SelectionTo);
        }
        // Set last in the colour block, after any colours that SetLook gave the control look.
        look->SetFixedGradientFrom(p.LookFrom);
        look->SetFixedGradientTo(p.LookTo);
    }

    // What some styles set beyond the table. The control look hands its hover and pressed colours on to the
    // header, so where both are set, the control look's stay.
    switch (AStyle) {
    case gsOffice2007Luna:
        SetHoverAndDown(*look, {C(0xE4E2DF), C(0xDBD3CD), C(0xDBD3CD), C(0xD2C5BC), C(0xB79F87)},
                        {C(0xE4C19D), C(0xE4C19D), C(0xE4C19D), C(0xE4C19D), C(0xE4C19D)}, true);
        // Luna's selection style needs the Office 2007 look, which the preset's SetLook call has
        // just set.
        if (FLook == glOffice2007) SetSelectionStyle(ssOffice2007);
        break;
    case gsWindowsVista:
        // Vista and Windows 7 set the grid's own hover colours and then the control look's, which
        // SetHoverAndDown overwrites in full.
        SetFixedGradientColor(TFixedGradient::HoverFrom, C(0xFFF7E3));
        SetFixedGradientColor(TFixedGradient::HoverTo, C(0xFFF7E3));
        SetFixedGradientColor(TFixedGradient::HoverMirrorFrom, C(0xFFEDBD));
        SetFixedGradientColor(TFixedGradient::HoverMirrorTo, C(0xFBE7B7));
        SetFixedGradientColor(TFixedGradient::HoverBorder, C(0xE3C993));
        look->SetFixedGradientMirrorFrom(C(0xFAF8F7));
        look->SetFixedGradientMirrorTo(C(0xF4F2F1));
        SetHoverAndDown(*look, {C(0xFFF7E3), C(0xFFF7E3), C(0xFFEDBD), C(0xFBE7B7), clNone},
                        {C(0xF9E4BC), C(0xF9E4BC), C(0xF7D68D), C(0xF5D18A), C(0xAE904F)}, false);
        SetSortHeader(*FSortSettings, C(0xFCF9F2), C(0xFCF9F2), C(0xF9F1E1), C(0xF6ECD8));
        SetSelectionStyle(ssVista);
        break;
    case gsWindows7:
        SetFixedGradientColor(TFixedGradient::HoverFrom, C(0xFDF8F3));
        SetFixedGradientColor(TFixedGradient::HoverTo, C(0xF9F3EF));
        SetFixedGradientColor(TFixedGradient::HoverMirrorFrom, clNone);
        SetFixedGradientColor(TFixedGradient::HoverMirrorTo, clNone);
        SetFixedGradientColor(TFixedGradient::HoverBorder, C(0xEEE8E3));
        look->SetFixedGradientMirrorFrom(C(0xF4E6DC));
        look->SetFixedGradientMirrorTo(C(0xF7E9DD));
        SetHoverAndDown(*look, {C(0xFEFBF8), C(0xFAF2ED), C(0xF4E4D7), C(0xE8D2C1), clNone},
                        {C(0xF1E8DD), C(0xF1E4D8), C(0xECDBCF), C(0xEDDCCF), C(0xD5BCAA)}, false);
        SetSortHeader(*FSortSettings, C(0xFCF9F2), C(0xFCF9F2), C(0xF9F1E1), C(0xF6ECD8));
        SetSelectionStyle(ssWin7);
        break;
    case gsOffice2010Blue:
    case gsOffice2010Silver:
    case gsOffice2010Black: {
        // The Office 2010 styles clear the grid's hover colours, so only the control look's hover
        // and pressed colours apply.
        for (TFixedGradient part : {TFixedGradient::HoverFrom, TFixedGradient::HoverTo, TFixedGradient::HoverMirrorFrom,
                                    TFixedGradient::HoverMirrorTo, TFixedGradient::HoverBorder})
            SetFixedGradientColor(part, clNone);
        // Both mirror colours equal the preset's QexFrom, so the header shows one colour from top
        // to bottom.
        look->SetFixedGradientMirrorFrom(p.QexFrom);
        look->SetFixedGradientMirrorTo(p.QexFrom);
        SetHoverAndDown(*look, {C(0x6BDFFF), C(0xAFEFFF), C(0xAFEFFF), C(0xE6FCFF), C(0x3ABFE8)},
                        {C(0x5BD5FF), C(0x64E0FF), C(0x64E0FF), C(0x71EFFF), C(0x308AC2)}, true);
        // The sort header uses one colour for all four parts, chosen by the variant.
        const TColor sort = AStyle == gsOffice2010Blue ? C(0xD6CEC7) : AStyle == gsOffice2010Silver ? C(0xAAAAAA)
                                                                                                    : C(0xBABABA);
        SetSortHeader(*FSortSettings, sort, sort, sort, sort);
        SetSelectionStyle(ssDefault);
        break;
    }
    default: break;
    }
    // One repaint after every colour is set.
    RepaintGrid();
}

void TZozIvorovOdor::SetComponentStyle(TQexStyle AStyle)
{
    // The two lists name the same styles in the same order. A look the style brings remembers its own style;
    // the one asked for wins.
    SetStyle(static_cast<TVexGridStyle>(AStyle));
    // Replaces the FStyle that SetLook stored for the look the style brought, so
    // gsOffice2007Silver is kept rather than tsOffice2007Luna.
    FStyle = AStyle;
    if (!HasState(csDesigning)) SetDropDownEditorsStyle(AStyle);
    // The Metro scroll bars are kept only for the custom style.
    if (AStyle != tsCustom && FScrollType == ssMetro) SetScrollType(ssNormal);
}

void TZozIvorovOdor::AdaptToOfficeTheme()
{
    // At design time the style never follows the Office theme.
    if (HasState(csDesigning)) return;
    const TOfficeTheme theme = DetectOfficeTheme();
    // The style changes only when the detected theme differs from the last one seen; a theme
    // outside ot2003Blue to ot2010Black leaves the style alone.
    if (theme != FLastOfficeTheme) {
        static constexpr TQexStyle Styles[] = {tsOffice2003Blue,    tsOffice2003Silver,  tsOffice2003Olive,
                                               tsOffice2003Classic, tsOffice2007Luna,    tsOffice2007Silver,
                                               tsOffice2007Obsidian, tsOffice2010Blue,   tsOffice2010Silver,
                                               tsOffice2010Black};
        // Ten styles, indexed by the theme value itself.
        if (theme >= ot2003Blue && theme <= ot2010Black) SetComponentStyle(Styles[theme]);
    }
    // Updated whether or not a style was applied, so the same theme is not applied again on the
    // next call.
    FLastOfficeTheme = theme;
}

void TZozIvorovOdor::SetAutoThemeAdapt(bool value)
{
    if (FAutoThemeAdapt == value) return;
    FAutoThemeAdapt = value;
    // The search footer gets the same flag as the grid.
    FSearchFooter->SetAutoThemeAdapt(value);
    // Switching on adapts and repaints at once; switching off keeps the current style.
    if (value) {
        AdaptToOfficeTheme();
        Invalidate();
    }
    // A streamed grid registers once loaded; one without a window does so when it gets one.
    if (!HasState(csLoading)) RegisterThemeWindow(value);
}

void TZozIvorovOdor::RegisterThemeWindow(bool on)
{
    // Repeat calls with the same state do nothing.
    if (on == FThemeWindowRegistered) return;
    if (on) {
        // When registration cannot happen yet, the flag stays false, so a later call with on still
        // registers.
        if (HasState(csDesigning) || HasState(csDestroying) || !HandleAllocated()) return;
        SharedThemeNotifier(this)->RegisterWindow(this);
    } else if (TThemeNotifier* notifier = ExistingSharedThemeNotifier()) {
        notifier->UnRegisterWindow(this);
    }
    FThemeWindowRegistered = on;
}

void TZozIvorovOdor::SetArrowColor(TColor value)
{
    // The colour is stored even when no arrow window exists yet; null arrows are skipped.
    FArrowColor = value;
    for (TArrowWindow* arrow : {ArwU, ArwD, ArwL, ArwR})
        if (arrow) arrow->SetColor(value);
}

void TZozIvorovOdor::SetDropDownEditorsStyle(TQexStyle AStyle)
{
    // Editors that do not implement IQexStyle are skipped.
    for (TWinControl* editor : FDropDownEditors)
        if (auto* styled = dynamic_cast<IQexStyle*>(editor)) styled->SetComponentStyle(AStyle);
}
