/*
 * TRetEdit is an edit that turns Return, Ctrl+Return and Escape into its own events and swallows
 * the CR and LF characters. The search glyphs are drawn once into the resource table and loaded
 * from it by name. TSearchPanel must be owned by a TZozIvorovOdor; it builds the edit, the buttons
 * and the check box, routes the edit's keys and the buttons' clicks to the panel's own events, and
 * keeps find and highlight disabled until EditChange sees text. LayoutControls places the controls
 * left to right, or mirrored from the right edge, and runs again on window creation, on resizing
 * while mirrored, and on a change of reading direction.
 */
#include "grid/view/SearchPanel.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/dropdown/DropDownDraw.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

// ---- TRetEdit

void TRetEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Key is zeroed so the base edit does not handle Return as well; Return is swallowed even when
    // the chosen handler is unset.
    if (Key == VK_RETURN) {
        const TNotifyEvent& handler = (Shift & ssCtrl) ? OnCtrlReturn : OnReturn;
        Key = 0;
        if (handler) handler(this);
        return;
    }
    // Escape is taken only when OnEscape is set; otherwise it goes on to the base edit.
    if (Key == VK_ESCAPE && OnEscape) {
        Key = 0;
        OnEscape(this);
        return;
    }
    TEdit::KeyDown(Key, Shift);
}

void TRetEdit::Dispatch(TMessage& message)
{
    // CR and LF characters go only to OnKeyPress and never reach the base edit, so the edit's text
    // does not receive them.
    if (message.Msg == WM_CHAR && (message.WParam == '\n' || message.WParam == '\r')) {
        char32_t key = static_cast<char32_t>(message.WParam);
        if (OnKeyPress) OnKeyPress(this, key);
        message.Result = 0;
        return;
    }
    TEdit::Dispatch(message);
}

// ---- Glyphs

namespace {

// The bar's glyphs, drawn once and registered under their resource names unless something registered its
// own first. The bottom-left pixel's colour is the transparent one.
constexpr TColor GlyphBack = clFuchsia;

void StartGlyph(TBitmap& b, int size)
{
    b.SetPixelFormat(pf24bit);
    b.SetSize(size, size);
    b.Canvas()->Brush()->SetColor(GlyphBack);
    b.Canvas()->FillRect(TRect(0, 0, size, size));
}

void DrawArrow(TBitmap& b, bool down, bool enabled)
{
    StartGlyph(b, 16);
    TCanvas* c = b.Canvas();
    const TColor colour = enabled ? TColor(0x2E8B2E) : TColor(0xA0A0A0);
    c->Pen()->SetColor(colour);
    c->Brush()->SetColor(colour);
    if (down) {
        // Down: a shaft from the top with the head pointing down; the up arrow mirrors it
        // vertically.
        c->FillRect(TRect(6, 2, 10, 9));
        c->Polygon({TPoint(2, 8), TPoint(13, 8), TPoint(8, 13), TPoint(7, 13)});
    } else {
        c->FillRect(TRect(6, 7, 10, 14));
        c->Polygon({TPoint(2, 7), TPoint(13, 7), TPoint(8, 2), TPoint(7, 2)});
    }
}

void DrawClose(TBitmap& b, int state)
{
    StartGlyph(b, 14);
    TCanvas* c = b.Canvas();
    // State 0 is plain, 1 hot and 2 pressed, matching the VXGCLOSE, VXGCLOSEH and VXGCLOSED names
    // registered below.
    if (state > 0) {
        // Hot and pressed show a box behind the cross.
        c->Pen()->SetColor(state == 1 ? TColor(0x808080) : TColor(0x404040));
        c->Brush()->SetColor(state == 1 ? TColor(0xE0E0E0) : TColor(0xC0C0C0));
        c->Rectangle(0, 0, 14, 14);
    }
    c->Pen()->SetColor(0x202020);
    c->Pen()->SetWidth(2);
    c->MoveTo(4, 4);
    c->LineTo(10, 10);
    c->MoveTo(10, 4);
    c->LineTo(4, 10);
}

void DrawHighlight(TBitmap& b, bool enabled)
{
    StartGlyph(b, 16);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(enabled ? TColor(0x404040) : TColor(0xA0A0A0));
    c->Brush()->SetColor(enabled ? TColor(0x00FFFF) : TColor(0xD0D0D0));
    c->Polygon({TPoint(3, 12), TPoint(10, 2), TPoint(14, 5), TPoint(7, 14)});
    c->Brush()->SetColor(enabled ? TColor(0x404040) : TColor(0xA0A0A0));
    c->FillRect(TRect(1, 14, 6, 16));
}

void RegisterSearchGlyphs()
{
    static std::once_flag once;
    // call_once runs the registration a single time, even when several panels are created from
    // different threads.
    std::call_once(once, [] {
        const struct {
            const char* name;
            void (*draw)(TBitmap&);
        } glyphs[] = {{"VXGARDOWN", [](TBitmap& b) { DrawArrow(b, true, true); }},
                      {"VXGARDOWND", [](TBitmap& b) { DrawArrow(b, true, false); }},
                      {"VXGARUP", [](TBitmap& b) { DrawArrow(b, false, true); }},
                      {"VXGARUPD", [](TBitmap& b) { DrawArrow(b, false, false); }},
                      {"VXGCLOSE", [](TBitmap& b) { DrawClose(b, 0); }},
                      {"VXGCLOSEH", [](TBitmap& b) { DrawClose(b, 1); }},
                      {"VXGCLOSED", [](TBitmap& b) { DrawClose(b, 2); }},
                      {"VXGHI", [](TBitmap& b) { DrawHighlight(b, true); }},
                      {"VXGHID", [](TBitmap& b) { DrawHighlight(b, false); }}};
        for (const auto& g : glyphs) {
            if (FindResource(g.name)) continue;
            TBitmap b;
            g.draw(b);
            RegisterResource(g.name, b.SaveToBytes());
        }
    });
}

// The glyph registered under `name`; empty when it is missing or damaged.
void LoadGlyph(TBitmap& b, const char* name)
{
    // The glyphs are registered before the lookup, so the drawn ones are found by the first panel
    // too.
    RegisterSearchGlyphs();
    if (const std::string* bytes = FindResource(name)) {
        try {
            b.LoadFromBytes(*bytes);
        } catch (const Exception&) {
            // Bytes that fail to load leave an empty 0 by 0 bitmap; a missing name leaves b as it
            // was passed in.
            b.SetSize(0, 0);
        }
    }
}

void ShowHintIfAny(TControl* control, const std::string& hint)
{
    control->SetHint(hint);
    // The hint is shown only when there is hint text.
    control->SetShowHint(!hint.empty());
}

// 90 pixels, or as wide as the glyph, the gap and the caption need with some room at both ends.
int ButtonWidth(TVexGridButton* button)
{
    // A 1 by 1 bitmap supplies a canvas for measuring with DT_CALCRECT, which fills in the text
    // rectangle without drawing.
    TBitmap sheet(1, 1);
    TCanvas* c = sheet.Canvas();
    c->Font()->Assign(button->Font());
    TRect text(0, 0, 0, 0);
    c->DrawText(button->Caption(), text, DT_CALCRECT | DT_SINGLELINE);
    const int glyph = button->Glyph()->Empty() ? 0 : button->Glyph()->Width() + button->Spacing();
    // Example: a 16-pixel glyph, spacing 4 and a caption 50 wide need 86, so the button is 90
    // wide; a caption 80 wide gives 116.
    return std::max(90, glyph + text.Width() + 2 * 8);
}

}  // namespace

// ---- TSearchPanel

TSearchPanel::TSearchPanel(TComponent* AOwner) : TCustomPanel(AOwner), FGrid(dynamic_cast<TZozIvorovOdor*>(AOwner))
{
    // FGrid is used without a null check in CreateWnd and Paint, so construction fails at once
    // without a grid as owner.
    if (!FGrid) throw std::invalid_argument("TSearchPanel needs its grid as owner");
    SetShowCaption(false);
    FEdit = new TRetEdit(this);
    FExitButton = new TVexGridButton(this);
    FForwardButton = new TVexGridButton(this);
    FBackwardButton = new TVexGridButton(this);
    FHiliteButton = new TVexGridButton(this);
    FMatchCase = new TVexCheckBox(this);
    for (TControl* c : std::initializer_list<TControl*>{FExitButton, FEdit, FForwardButton, FBackwardButton,
                                                        FHiliteButton, FMatchCase})
        c->SetParent(this);

    FEdit->OnChange = [this](TObject* s) { EditChange(s); };
    // The edit's keys and the buttons' clicks fire the panel's events.
    const auto relay = [this](TNotifyEvent TSearchPanel::*event) {
        return [this, event](TObject*) {
            if (this->*event) (this->*event)(this);
        };
    };
    FEdit->OnReturn = relay(&TSearchPanel::OnForwardClick);
    FEdit->OnCtrlReturn = relay(&TSearchPanel::OnBackwardClick);
    FEdit->OnEscape = relay(&TSearchPanel::OnExitClick);
    FForwardButton->OnClick = relay(&TSearchPanel::OnForwardClick);
    FBackwardButton->OnClick = relay(&TSearchPanel::OnBackwardClick);
    FExitButton->OnClick = relay(&TSearchPanel::OnExitClick);
    FHiliteButton->OnClick = relay(&TSearchPanel::OnHighlightClick);

    TBitmap close, closeHot, closeDown;
    LoadGlyph(close, "VXGCLOSE");
    LoadGlyph(closeHot, "VXGCLOSEH");
    LoadGlyph(closeDown, "VXGCLOSED");
    FExitButton->SetGlyph(&close);
    FExitButton->SetGlyphHot(&closeHot);
    FExitButton->SetGlyphDown(&closeDown);
    FExitButton->SetCaption("");
    const struct {
        TVexGridButton* button;
        const char *glyph, *disabled;
    } buttons[] = {{FForwardButton, "VXGARDOWN", "VXGARDOWND"},
                   {FBackwardButton, "VXGARUP", "VXGARUPD"},
                   {FHiliteButton, "VXGHI", "VXGHID"}};
    for (const auto& b : buttons) {
        TBitmap glyph, disabled;
        LoadGlyph(glyph, b.glyph);
        LoadGlyph(disabled, b.disabled);
        b.button->SetGlyphDisabled(&disabled);
        b.button->SetGlyph(&glyph);
        // Find and highlight stay disabled until EditChange sees text in the edit.
        b.button->SetEnabled(false);
    }
    FHiliteButton->SetStyle(tasCheck);
    // Style 0 clears every font style on the highlight button.
    FHiliteButton->Font()->SetStyle(0);
    LayoutControls();
}

TSearchPanel::~TSearchPanel() = default;

void TSearchPanel::SetColorTo(TColor value)
{
    FColorTo = value;
    Invalidate();
}

void TSearchPanel::LayoutControls()
{
    const bool mirrored = UseRightToLeftAlignment();
    // Mirrored, x is measured from the right edge: Width 600, x 5 and width 14 give 581.
    const auto left = [&](int x, int width) { return mirrored ? Width() - width - x : x; };
    FExitButton->SetBounds(left(5, 14), 7, 14, 14);
    ShowHintIfAny(FExitButton, HintClose);
    FEdit->SetBounds(left(25, 110), 6, 110, FEdit->Height());
    const struct {
        TVexGridButton* button;
        const std::string& caption;
        const std::string& hint;
    } buttons[] = {{FForwardButton, FindNextCaption, HintFindNext},
                   {FBackwardButton, FindPrevCaption, HintFindPrev},
                   {FHiliteButton, HighLightCaption, HintHighlight}};
    // Buttons start at 140 and follow 5 pixels apart; a hidden button gets height 0 but still
    // takes up its width.
    int x = 140;
    int hiliteX = x;
    for (const auto& b : buttons) {
        b.button->SetCaption(b.caption);
        const int width = ButtonWidth(b.button);
        if (b.button == FHiliteButton) hiliteX = x;
        b.button->SetBounds(left(x, width), 5, width, b.button->Visible() ? 23 : 0);
        ShowHintIfAny(b.button, b.hint);
        x += width + 5;
    }
    // The box is mirrored too: left where it was, it would lie over the mirrored buttons.
    const int boxX = FHiliteButton->Visible() ? x : hiliteX;
    FMatchCase->SetBounds(left(boxX, FMatchCase->Width()), 8, FMatchCase->Width(),
                          FMatchCase->Visible() ? 18 : 0);
    FMatchCase->SetCaption(MatchCaseCaption);
}

// Mirrored controls keep their distance from the right edge.
void TSearchPanel::Resize()
{
    TCustomPanel::Resize();
    if (UseRightToLeftAlignment()) LayoutControls();
}

void TSearchPanel::Dispatch(TMessage& message)
{
    TCustomPanel::Dispatch(message);
    // The layout runs after the base handling, so it sees the new reading direction.
    if (message.Msg == CM_BIDIMODECHANGED) LayoutControls();
}

void TSearchPanel::CreateWnd()
{
    TCustomPanel::CreateWnd();
    LayoutControls();
    // The grid's OnCreatedSearchFooter fires with the grid as sender, after the controls have
    // their places.
    if (FGrid->OnCreatedSearchFooter) FGrid->OnCreatedSearchFooter(FGrid);
}

void TSearchPanel::Paint()
{
    TCustomPanel::Paint();
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Pen()->SetColor(Color());
    const TRect r = ClientRect();
    // clNone as FColorTo fills with the plain colour; any other value draws a gradient from
    // Color() to FColorTo.
    if (FColorTo == clNone)
        c->FillRect(r);
    else
        DrawGradient(c, Color(), FColorTo, 32, r, false);
    // A line in the grid's line colour along the top edge separates the panel from the grid.
    c->Pen()->SetColor(FGrid->GridLineColor());
    c->MoveTo(0, 0);
    c->LineTo(Width(), 0);
}

void TSearchPanel::EditChange(TObject*)
{
    // Emptying the edit disables all three buttons again.
    const bool any = !FEdit->Text().empty();
    FForwardButton->SetEnabled(any);
    FBackwardButton->SetEnabled(any);
    FHiliteButton->SetEnabled(any);
    if (OnEditChange) OnEditChange(this);
}
