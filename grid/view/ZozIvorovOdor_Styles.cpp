// TZozIvorovOdor: switching the whole grid to a colour look. The operations only set grid, control-look, footer
// and editor properties; the painter reads them.
#include "grid/base/DrawRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/EditorTones.h"
#include "grid/view/FloatingFooter.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/SysUtils.h"

#include <mutex>

namespace {

// The flat check and radio glyphs of the tones look, 16 x 16 on a fuchsia background that the drawing leaves
// out (the bottom-left pixel is the transparent colour).
constexpr int MetroGlyphSize = 16;
constexpr TColor MetroFrame = 0x808080;
constexpr TColor MetroMark = 0x333333;

void DrawMetroGlyph(TBitmap& b, bool radio, bool on)
{
    b.SetSize(MetroGlyphSize, MetroGlyphSize);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(TRect(0, 0, MetroGlyphSize, MetroGlyphSize));
    c->Pen()->SetColor(MetroFrame);
    c->Pen()->SetWidth(1);
    c->Brush()->SetColor(clWhite);
    if (radio) {
        c->Ellipse(1, 1, 15, 15);
        if (on) {
            c->Pen()->SetColor(MetroMark);
            c->Brush()->SetColor(MetroMark);
            c->Ellipse(5, 5, 11, 11);
        }
        return;
    }
    c->Rectangle(1, 1, 15, 15);
    if (!on) return;
    c->Pen()->SetColor(MetroMark);
    c->Pen()->SetWidth(2);
    c->Polyline({TPoint(4, 8), TPoint(7, 11), TPoint(12, 5)});
}

// The program carries the glyphs as resources; they are drawn once and registered under their names, unless
// something registered its own first.
void RegisterMetroGlyphs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const struct {
            const char* name;
            bool radio, on;
        } glyphs[] = {{"metrocheckon", false, true},
                      {"metrocheckoff", false, false},
                      {"metroradioon", true, true},
                      {"metroradiooff", true, false}};
        for (const auto& g : glyphs) {
            if (FindResource(g.name)) continue;
            TBitmap b;
            DrawMetroGlyph(b, g.radio, g.on);
            RegisterResource(g.name, b.SaveToBytes());
        }
    });
}

void LoadResourceGlyph(TBitmap& b, const char* name)
{
    if (const std::string* bytes = FindResource(name)) {
        try {
            b.LoadFromBytes(*bytes);
        } catch (const Exception&) {
            b.SetSize(0, 0);  // a damaged resource leaves the glyph empty: the box is not drawn
        }
    }
}

}  // namespace

void TZozIvorovOdor::SetColorTones(const TColorTones& ATones)
{
    FTones = ATones;
    SetLook(glClassic);
    SetFlat(true);
    SetScrollType(ssMetro);

    const std::string uiFont = DefaultUIFontName();
    SetFixedColor(ATones.Foreground.BrushColor);
    FFixedFont->SetColor(ATones.Foreground.TextColor);
    FFixedFont->SetName(uiFont);
    SetColor(ATones.Background.BrushColor);
    Font()->SetColor(ATones.Background.TextColor);
    Font()->SetName(uiFont);

    SetSelectionColor(ATones.Selected.BrushColor);
    SetSelectionTextColor(ATones.Selected.TextColor);
    SetSelectionColorTo(clNone);

    SetGridLineColor(0xE6E6E6);
    SetGridFixedLineColor(ScaleColorPercent(ATones.Foreground.BrushColor, -20));
    SetBorderStyle(bsNone);

    FControlLook->SetControlStyle(TControlLook::csGlyph);
    RegisterMetroGlyphs();
    const struct {
        const char* name;
        void (TControlLook::*set)(const TBitmap*);
    } glyphs[] = {{"metrocheckon", &TControlLook::SetCheckedGlyph},
                  {"metrocheckoff", &TControlLook::SetUnCheckedGlyph},
                  {"metroradioon", &TControlLook::SetRadioOnGlyph},
                  {"metroradiooff", &TControlLook::SetRadioOffGlyph}};
    for (const auto& g : glyphs) {
        TBitmap b;
        LoadResourceGlyph(b, g.name);
        (FControlLook.get()->*g.set)(&b);
    }

    if (!HasState(csDesigning)) {
        SetEditorButtonTones(EditBtn, ATones);
        SetEditorButtonTones(UnitEditBtn, ATones);
        SetEditorButtonTones(FEditSpin, ATones);
        SetEditorButtonTones(EditCombo, ATones, Color());
        SetEditorButtonTones(FEditDate, ATones);
        SetEditorButtonTones(FEditDateTime, ATones);
    }
    for (TWinControl* editor : FDropDownEditors)
        if (auto* tones = dynamic_cast<IQexTones*>(editor)) tones->SetColorTones(ATones);

    FControlLook->SetFlatButton(true);
    FFloatingFooter->SetColor(ATones.Foreground.BrushColor);
    FSearchFooter->SetColor(ATones.Foreground.BrushColor);
    FSearchFooter->SetColorTo(ATones.Foreground.BrushColor);
    FCellNode->SetNodeType(cnFlat);
}
