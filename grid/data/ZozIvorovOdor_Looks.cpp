#include "grid/data/ZozIvorovOdor.h"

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
    case glVista: SetSelectionStyle(ssVista); break;
    case glWin7: SetSelectionStyle(ssWin7); break;
    case glOffice2007: SetSelectionStyle(ssOffice2007); break;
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
    SetBorderStyle(bsSingle);
    // The XP-style border.
    SetBorderColor(TColor(0x00B99D7F));
    RepaintGrid();
    if (!loading) UpdateFooter();
}
