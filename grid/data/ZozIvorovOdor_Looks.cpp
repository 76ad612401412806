#include "grid/data/ZozIvorovOdor.h"

namespace {

// The colours of a control look's fixed-cell gradients, in TFixedGradient order.
struct TLookGradients {
    TColor From, To, MirrorFrom, MirrorTo;
    TColor HoverFrom, HoverTo, HoverMirrorFrom, HoverMirrorTo, HoverBorder;
    TColor DownFrom, DownTo, DownMirrorFrom, DownMirrorTo, DownBorder;
};

void SetGradients(TControlLook& look, const TLookGradients& g)
{
    look.SetFixedGradientFrom(g.From);
    look.SetFixedGradientTo(g.To);
    look.SetFixedGradientMirrorFrom(g.MirrorFrom);
    look.SetFixedGradientMirrorTo(g.MirrorTo);
    look.SetFixedGradientHoverFrom(g.HoverFrom);
    look.SetFixedGradientHoverTo(g.HoverTo);
    look.SetFixedGradientHoverMirrorFrom(g.HoverMirrorFrom);
    look.SetFixedGradientHoverMirrorTo(g.HoverMirrorTo);
    look.SetFixedGradientHoverBorder(g.HoverBorder);
    look.SetFixedGradientDownFrom(g.DownFrom);
    look.SetFixedGradientDownTo(g.DownTo);
    look.SetFixedGradientDownMirrorFrom(g.DownMirrorFrom);
    look.SetFixedGradientDownMirrorTo(g.DownMirrorTo);
    look.SetFixedGradientDownBorder(g.DownBorder);
}

// One colour style of the Vista, Windows 7 and Office 2007 looks: header, active cell, search footer, grid
// lines and selection. `hover` and `down` are the header's colours under the mouse and pressed.
struct TLookStyle {
    TColor QexFrom, QexTo, QexMirrorFrom, QexMirrorTo;
    TColor LookFrom, LookTo;  // the control look's own gradient
    TColor ActiveFrom, ActiveTo;
    TColor FooterFrom, FooterTo;
    TColor Lines, FixedLines;
    TColor Selection;
    TColor Hover[5], Down[5];       // From, To, MirrorFrom, MirrorTo, Border
    TColor SortHeader[4];           // Color, ColorTo, MirrorColor, MirrorColorTo
};

const TLookStyle VistaStyle = {0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, clNone, clNone, 0xFDF8F1, 0xFCEFD5, 0xFFFFFF, 0xF4F2F1,
                               0xECECF0, 0xD4D2D1, 0xEACAB6,
                               {0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993},
                               {0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F},
                               {0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8}};
const TLookStyle Win7Style = {0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, clNone, clNone, 0xFCEBDC, 0xFCDBC1, 0xFDFCFA, 0xF7E9DD,
                              0xECECF0, 0xD4D2D1, 0xEACAB6,
                              {0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3},
                              {0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA},
                              {0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8}};
const TLookStyle Office2007Style = {0xFBF9F6, 0xE8DBD2, clNone, clNone, 0xFBF9F6, 0xE8DBD2,
                                    0x9DD8F9, 0x5EC1F1, 0xFBF9F6, clNone,
                                    0xF1EDEB, 0xD1BBA4, 0x5EC1F1,
                                    {0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87},
                                    {0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D},
                                    {clNone, clNone, clNone, clNone}};

// The colour style a look brings with it. The control look starts again from its own colours, so that nothing of
// an earlier style is left behind; its gradient setters pass the header colours on to the grid.
void ApplyLookStyle(TZozIvorovOdor& grid, TGridLook Value)
{
    const TLookStyle* style = Value == glVista ? &VistaStyle : Value == glWin7 ? &Win7Style : &Office2007Style;
    TControlLook* look = grid.ControlLook();
    const TControlLook defaults(nullptr);
    SetGradients(*look, {defaults.FixedGradientFrom(), defaults.FixedGradientTo(), clNone, clNone,
                         defaults.FixedGradientHoverFrom(), defaults.FixedGradientHoverTo(), clNone, clNone,
                         defaults.FixedGradientHoverBorder(), defaults.FixedGradientDownFrom(),
                         defaults.FixedGradientDownTo(), clNone, clNone, defaults.FixedGradientDownBorder()});
    grid.SetQexGradientFrom(style->QexFrom);
    grid.SetQexGradientTo(style->QexTo);
    grid.SetActiveCellColor(style->ActiveFrom);
    grid.SetActiveCellColorTo(style->ActiveTo);
    grid.SearchFooter()->SetColor(style->FooterFrom);
    grid.SearchFooter()->SetColorTo(style->FooterTo);
    grid.SetGridLineColor(style->Lines);
    grid.SetGridFixedLineColor(style->FixedLines);
    grid.SetSelectionColor(style->Selection);
    grid.SetSelectionTextColor(clBlack);
    grid.SetSelectionColorTo(clNone);
    SetGradients(*look, {style->LookFrom, style->LookTo, style->QexMirrorFrom, style->QexMirrorTo, style->Hover[0],
                         style->Hover[1], style->Hover[2], style->Hover[3], style->Hover[4], style->Down[0],
                         style->Down[1], style->Down[2], style->Down[3], style->Down[4]});
    // The control look passes only colours on, never clNone: the grid's header colours are set last.
    grid.SetQexGradientFrom(style->QexFrom);
    grid.SetQexGradientTo(style->QexTo);
    grid.SetQexGradientMirrorFrom(style->QexMirrorFrom);
    grid.SetQexGradientMirrorTo(style->QexMirrorTo);
    TSortSettings* sort = grid.SortSettings();
    sort->SetHeaderColor(style->SortHeader[0]);
    sort->SetHeaderColorTo(style->SortHeader[1]);
    sort->SetHeaderMirrorColor(style->SortHeader[2]);
    sort->SetHeaderMirrorColorTo(style->SortHeader[3]);
}

}  // namespace

// ---- Look presets

void TZozIvorovOdor::LookToText(TGridLook Value, std::string& Text)
{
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

void TZozIvorovOdor::SetLook(TGridLook Value)
{
    if (Value == FLook) return;
    FLook = Value;
    const bool loading = HasState(csLoading);
    TControlLook* look = FControlLook.get();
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
    case glVista:
        ApplyLookStyle(*this, Value);
        SetSelectionStyle(ssVista);
        break;
    case glWin7:
        ApplyLookStyle(*this, Value);
        SetSelectionStyle(ssWin7);
        break;
    case glOffice2007:
        ApplyLookStyle(*this, Value);
        SetSelectionStyle(ssOffice2007);
        break;
    case glCustom: break;
    default: {
        SetSelectionStyle(ssDefault);
        if (loading) break;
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
            FSearchFooter->SetColor(QexGradientFrom());
            FSearchFooter->SetColorTo(QexGradientTo());
            look->SetFixedGradientFrom(clWhite);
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
    SetBorderStyle(bsSingle);
    // The XP-style border.
    SetBorderColor(TColor(0x00B99D7F));
    RepaintGrid();
    if (!loading) UpdateFooter();
}
