// Pictures of every button look and state and of every check box look, saved for a person to look at.
#include "ButtonTestSupport.h"
#include "canupdate/button/ButtonBitmaps.h"
#include "canupdate/button/EwCheckBox.h"
#include "canupdate/button/LbButtonDraw.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <string>

namespace {

// Creates the output directory on every call (create_directories leaves an existing one as it is),
// so any test can be the first to save; the file name is joined to it with a forward slash.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(CORVANE_TEST_OUTPUT);
    return std::string(CORVANE_TEST_OUTPUT) + "/" + name;
}

// Copies the bitmap into a PNG image through Assign and writes it under the output directory.
void SavePng(TBitmap& bitmap, const std::string& name) {
    TPngImage png;
    png.Assign(&bitmap);
    png.SaveToFile(OutputPath(name));
}

// The look of the update program's buttons: Encarta on a pale face, orange when pressed.
void UpdateProgramColours(TLbFace& f) {
    // Sets the face, pressed and hot colours of the update program's buttons; the light and shadow
    // edges share one value.
    f.Color = 0xEDF7F8;
    f.ColorWhenDown = 0x0080FF;
    f.HotTrackColor = clSkyBlue;
    f.LightColor = 0x333333;
    f.ShadowColor = 0x333333;
}

}  // namespace

// Draws every look in every state, one per cell, with a column per look and a row per state, and
// saves the sheet; only the glyph loading is checked, because the picture is meant for the eye.
TEST(ButtonPictures, EveryStyleInEveryState) {
    // apply runs on a face that already has its look's colours, so a state overrides the look:
    // "flat" sets Flat after a scheme may have cleared it.
    struct TState {
        const char* name;
        void (*apply)(TLbFace&);
    };
    // HotTrackStep counts eighths of the way from the face colour to the hot colour (see
    // LbBlendColor), so 8 is fully hot and "half faded" stops at 4 without Hot set.
    static const TState states[] = {
        {"normal", [](TLbFace&) {}},
        {"hot", [](TLbFace& f) { f.Hot = true; f.HotTrackStep = 8; }},
        {"half faded", [](TLbFace& f) { f.HotTrackStep = 4; }},
        {"pressed", [](TLbFace& f) { f.Hot = true; f.Down = true; f.HotTrackStep = 8; }},
        {"disabled", [](TLbFace& f) { f.Enabled = false; }},
        {"flat", [](TLbFace& f) { f.Flat = true; }},
        {"flat hot", [](TLbFace& f) { f.Flat = true; f.Hot = true; f.HotTrackStep = 8; }},
        {"glyph left", [](TLbFace& f) { f.NumGlyphs = 2; }},
        {"glyph right, popup", [](TLbFace& f) { f.NumGlyphs = 2; f.Layout = blGlyphRight; f.HasPopupMenu = true; }},
        {"glyph disabled", [](TLbFace& f) { f.NumGlyphs = 2; f.Enabled = false; }},
        {"long caption", [](TLbFace& f) { f.Caption = "Disconnect COMPort now"; }},
        {"left aligned", [](TLbFace& f) { f.Alignment = taLeftJustify; }},
    };
    // style chooses how the face is drawn; scheme chooses which row of LbColorStyleColors colours
    // it.
    struct TLook {
        const char* name;
        TLbButtonStyle style;
        TLbColorStyle scheme;  // lcsCustom: the update program's colours
    };
    static const TLook looks[] = {
        {"normal", bsNormal, lcsDefault}, {"encarta", bsEncarta, lcsCustom}, {"modern aqua", bsModern, lcsAqua},
        {"modern gold", bsModern, lcsGold}, {"old", bsOld, lcsDefault}, {"shape", bsShape, lcsDefault},
        {"quicken", bsQuicken, lcsQuicken}, {"ultra flat XP", bsNormal, lcsUltraFlatXP},
    };
    // Each cell is W x H with Gap pixels around it; with 8 looks and 12 states the sheet is 8 + 8
    // * 108 = 872 wide and 8 + 12 * 31 = 380 high.
    constexpr int W = 100, H = 23, Gap = 8;
    // The counts come from the arrays, so adding a look or a state grows the sheet with no other
    // change.
    constexpr int cols = sizeof(looks) / sizeof(looks[0]);
    constexpr int rows = sizeof(states) / sizeof(states[0]);
    TBitmap sheet(Gap + cols * (W + Gap), Gap + rows * (H + Gap));
    // The see-through parts of each face show this background.
    sheet.Canvas()->Brush()->SetColor(0xD8E9EC);
    sheet.Canvas()->FillRect(TRect(0, 0, sheet.Width(), sheet.Height()));
    TBitmap glyph;
    // A missing glyph ends the test here, before any picture is saved.
    ASSERT_TRUE(LoadButtonBitmap(glyph, "LBOK"));
    // One font serves every cell and each face only points at it, so its colour is set again for
    // each cell before that cell is drawn.
    TFont font;
    font.SetName("Verdana");
    font.SetSize(8);

    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            // Each cell gets a fresh face, so no setting leaks from one cell into the next.
            TLbFace f;
            f.Caption = "&Connect";
            f.Style = looks[c].style;
            if (looks[c].scheme == lcsCustom) {
                UpdateProgramColours(f);
            } else {
                // Copies the colours from the table row the scheme indexes; this also sets Flat,
                // which a state may override afterwards.
                const TLbColorScheme& s = LbColorStyleColors[looks[c].scheme];
                f.Color = s.Face;
                f.LightColor = s.Light;
                f.ShadowColor = s.Shadow;
                f.HotTrackColor = s.HotTrack;
                f.ColorWhenDown = s.WhenDown;
                f.Flat = s.Flat;
            }
            // Only the lcsQuicken scheme gets white text.
            font.SetColor(looks[c].scheme == lcsQuicken ? clWhite : clBlack);
            f.Font = &font;
            f.Glyph = &glyph;
            // The state is applied last, so it wins over anything the look set.
            states[r].apply(f);
            // The see-through looks are drawn as the control draws them: over the sheet, caption last.
            TBitmap face(W, H);
            // The key colour fills the face first; whatever LbDrawButton leaves unpainted keeps it
            // and becomes see-through once that colour is made transparent below.
            face.Canvas()->Brush()->SetColor(0xFF00FF);
            face.Canvas()->FillRect(TRect(0, 0, W, H));
            // A copy is drawn so that, for bsShape, the face goes without its caption while f
            // keeps it for LbDrawShapeCaption.
            TLbFace bare = f;
            if (f.Style == bsShape) bare.Caption.clear();
            LbDrawButton(face.Canvas(), bare);
            face.SetTransparentColor(0xFF00FF);
            face.SetTransparent(true);
            // Example: column 1, row 2 lands at x = 8 + 108 = 116, y = 8 + 2 * 31 = 70.
            const int x = Gap + c * (W + Gap), y = Gap + r * (H + Gap);
            sheet.Canvas()->Draw(x, y, &face);
            if (f.Style == bsShape) {
                // Moving the viewport origin lets LbDrawShapeCaption draw in the face's own
                // coordinates; RestoreDC puts the origin back before the next cell.
                const int saved = sheet.Canvas()->SaveDC();
                sheet.Canvas()->SetViewportOrg(x, y);
                LbDrawShapeCaption(sheet.Canvas(), f);
                sheet.Canvas()->RestoreDC(saved);
            }
        }
    // Saved once, after every cell is drawn.
    SavePng(sheet, "LbButton_styles.png");
}

// Lays all 22 button pictures out six to a row, each drawn at Zoom times its size, and saves the
// sheet.
TEST(ButtonPictures, BitmapResourcesEnlarged) {
    const char* names[] = {"LBOK", "LBCANCEL", "LBHELP", "LBYES", "LBNO", "LBCLOSE", "LBABORT", "LBRETRY",
                           "LBIGNORE", "LBALL", "LBARROW", "Blank", "BlankRound", "BlankFlat", "BlankFlatRound",
                           "Disabled", "DisabledRound", "DisabledFlat", "DisabledFlatRound", "ImCheck", "ImCross",
                           "ImRound"};
    // A cell is 160 wide and 80 high (Cell / 2); LBALL, the tallest at 36 x 19, becomes 144 x 76
    // and with the 4-pixel inset fills its row exactly.
    constexpr int Zoom = 4, Cell = 40 * Zoom;
    // 22 pictures at six to a row need 4 rows, so the sheet is 6 * 160 by 4 * 80, that is 960 x
    // 320.
    TBitmap sheet(6 * Cell, 4 * Cell / 2);
    sheet.Canvas()->Brush()->SetColor(0xC8D0D4);
    sheet.Canvas()->FillRect(TRect(0, 0, sheet.Width(), sheet.Height()));
    int i = 0;
    for (const char* name : names) {
        TBitmap b;
        ASSERT_TRUE(LoadButtonBitmap(b, name));
        // Example: i = 7 goes to column 1, row 1, at x = 164, y = 84.
        const int x = (i % 6) * Cell + 4, y = (i / 6) * (Cell / 2) + 4;
        sheet.Canvas()->StretchDraw(TRect(x, y, x + b.Width() * Zoom, y + b.Height() * Zoom), &b);
        ++i;
    }
    SavePng(sheet, "Button_bitmaps.png");
}

namespace {

// A button dressed as on the update program's window.
TLbButton* UpdateProgramButton(TWinControl* parent, const std::string& caption, int left, int top) {
    // The given control is both owner and parent; every button gets the same 120 x 25 size, and
    // the colours repeat UpdateProgramColours through the control's setters.
    auto* b = new TLbButton(parent);
    b->SetParent(parent);
    b->SetBounds(left, top, 120, 25);
    b->SetCaption(caption);
    b->SetStyle(bsEncarta);
    b->SetColor(0xEDF7F8);
    b->SetColorWhenDown(0x0080FF);
    b->SetHotTrackColor(clSkyBlue);
    b->SetLightColor(0x333333);
    b->SetShadowColor(0x333333);
    return b;
}

// Every check box made here is 150 x 19.
TEwCheckBox* NewCheck(TWinControl* parent, const std::string& caption, int left, int top) {
    auto* c = new TEwCheckBox(parent);
    c->SetParent(parent);
    c->SetBounds(left, top, 150, 19);
    c->SetCaption(caption);
    return c;
}

}  // namespace

// Puts buttons in many states on one shown form and saves a screenshot; the expectations only
// confirm that the hot, pressed and focused states took hold before the shot.
TEST(ButtonPictures, ButtonsOnAWindowInTheirStates) {
    // The application must exist before the form draws any text.
    TestHarness::EnsureApplication();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Buttons");
    form->SetClientSize(420, 275);
    form->SetColor(0xEDF7F8);
    form->Font()->SetName("Verdana");
    form->Font()->SetSize(8);

    // Row one is at y 10 and row two at y 45, with columns 130 apart.
    UpdateProgramButton(form.get(), "Connect COMPort", 10, 10);
    TLbButton* hot = UpdateProgramButton(form.get(), "Hot", 140, 10);
    TLbButton* pressed = UpdateProgramButton(form.get(), "Pressed", 270, 10);
    TLbButton* disabled = UpdateProgramButton(form.get(), "&Disabled", 10, 45);
    disabled->SetEnabled(false);
    TLbButton* focused = UpdateProgramButton(form.get(), "&Focused", 140, 45);
    TLbButton* ok = UpdateProgramButton(form.get(), "", 270, 45);
    ok->SetKind(bkOK);

    const struct {
        TLbColorStyle scheme;
        const char* caption;
    } schemes[] = {{lcsGold, "Gold"},   {lcsChrome, "Chrome"}, {lcsBlue, "Blue"},
                   {lcsRed, "Red"},     {lcsAqua, "Aqua"},     {lcsUltraFlat1, "Ultra flat 1"},
                   {lcsUltraFlat2, "Ultra flat 2"}, {lcsUltraFlatXP, "Ultra flat XP"}, {lcsQuicken, "Quicken"}};
    // Scheme buttons run three to a row, 130 across and 32 down from y 85: i = 4 sits at (140,
    // 117), and the last row, at y 149, ends at 174, clear of the row at 185.
    int i = 0;
    for (const auto& s : schemes) {
        auto* b = new TLbButton(form.get());
        b->SetParent(form.get());
        b->SetBounds(10 + (i % 3) * 130, 85 + (i / 3) * 32, 120, 25);
        b->SetCaption(s.caption);
        b->SetColorStyle(s.scheme);
        ++i;
    }
    const TLbButtonStyle shapes[] = {bsOld, bsShape};
    for (int k = 0; k < 2; ++k) {
        auto* b = new TLbButton(form.get());
        b->SetParent(form.get());
        b->SetBounds(10 + k * 130, 185, 120, 25);
        b->SetCaption(k == 0 ? "Old" : "Shape");
        b->SetStyle(shapes[k]);
        b->SetKind(k == 0 ? bkRetry : bkHelp);
        // The caption is set again after SetKind, so this caption shows whatever SetKind did to
        // it.
        b->SetCaption(k == 0 ? "Old" : "Shape");
    }
    // 40 high so the wrapped second line has room; it ends at y 225, above the row at 240.
    auto* wrapped = new TLbButton(form.get());
    wrapped->SetParent(form.get());
    wrapped->SetBounds(270, 185, 120, 40);
    wrapped->SetWordWrap(true);
    wrapped->SetCaption("A caption that wraps onto a second line");
    const TLbButtonKind kinds[] = {bkClose, bkAll, bkCancel};
    for (int k = 0; k < 3; ++k) {
        auto* b = new TLbButton(form.get());
        b->SetParent(form.get());
        b->SetBounds(10 + k * 130, 240, 120, 25);
        b->SetKind(kinds[k]);
        // Only the last of the three kinds, bkCancel, is disabled.
        b->SetEnabled(k != 2);
    }

    // The form must be shown and active before focus and input can reach its controls.
    TestHarness::ShowAndActivate(form.get());
    // Held down by the space bar, so that the focus can move on while it stays pressed.
    pressed->SetFocus();
    TestHarness::KeyDown(pressed, VK_SPACE);
    // Focus moves on while the space bar stays down, so the pressed and the focused buttons are
    // two different buttons in the shot.
    focused->SetFocus();
    // (30, 10) lies inside the 120 x 25 button.
    TestHarness::MouseMove(hot, 30, 10);
    // Handles the queued input before the states are checked.
    TestHarness::ProcessEvents();
    // EXPECT rather than ASSERT, so the picture is still saved when a state failed to take hold.
    EXPECT_TRUE(hot->IsCursorOnButton());
    EXPECT_TRUE(pressed->IsDown());
    EXPECT_TRUE(focused->Focused());
    EXPECT_TRUE(TestHarness::SaveToPng(form.get(), OutputPath("LbButton_window.png")));
    // Releases the key and the mouse before the form is destroyed at the end of the scope.
    TestHarness::KeyUp(pressed, VK_SPACE);
    TestHarness::MouseLeave();
    TestHarness::ProcessEvents();
}

// Shows twelve check box looks in a 3 x 4 grid, plus a see-through and an opaque box on a coloured
// panel, then saves a screenshot.
TEST(ButtonPictures, CheckBoxLooks) {
    TestHarness::EnsureApplication();
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Check boxes");
    form->SetClientSize(500, 200);
    form->Font()->SetName("Verdana");
    form->Font()->SetSize(8);

    const struct {
        const char* caption;
        void (*dress)(TEwCheckBox*);
    } looks[] = {
        {"Read after write", [](TEwCheckBox* c) { c->SetChecked(true); }},
        {"Unchecked", [](TEwCheckBox*) {}},
        {"Round, dot", [](TEwCheckBox* c) { c->SetRound(true); c->SetGlyph(igRound); c->SetChecked(true); }},
        {"Flat, cross", [](TEwCheckBox* c) { c->SetFlat(true); c->SetGlyph(igCross); c->SetChecked(true); }},
        {"Flat round", [](TEwCheckBox* c) { c->SetFlat(true); c->SetRound(true); c->SetChecked(true); c->SetGlyph(igRound); }},
        {"Disabled checked", [](TEwCheckBox* c) { c->SetChecked(true); c->SetEnabled(false); }},
        {"Disabled round", [](TEwCheckBox* c) { c->SetRound(true); c->SetEnabled(false); }},
        {"Lowered margin", [](TEwCheckBox* c) { c->SetStyle(bmLowered); c->SetChecked(true); }},
        {"Raised margin", [](TEwCheckBox* c) { c->SetStyle(bmRaised); }},
        {"Caption on the left", [](TEwCheckBox* c) { c->SetAlignment(TLeft::taLeftJustify); c->SetChecked(true); }},
        {"&Hot under the mouse", [](TEwCheckBox* c) { c->SetHot(true); c->SetHotColor(clRed); }},
        {"Focused", [](TEwCheckBox*) {}},
    };
    // Kept in the order of looks, so boxes[10] is the hot one and boxes.back() is the focused one.
    std::vector<TEwCheckBox*> boxes;
    int i = 0;
    for (const auto& l : looks) {
        // Columns are 160 apart and rows 30: i = 10 sits at (170, 100), and the fourth row ends
        // above the panel at y 135.
        TEwCheckBox* c = NewCheck(form.get(), l.caption, 10 + (i % 3) * 160, 10 + (i / 3) * 30);
        l.dress(c);
        boxes.push_back(c);
        ++i;
    }
    // See-through over a coloured panel, beside an opaque one.
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 135, 480, 50);
    panel->SetColor(0xB0E0B0);
    // These are children of the panel, so their positions count from the panel's corner.
    TEwCheckBox* seeThrough = NewCheck(panel, "Transparent", 10, 15);
    seeThrough->SetTransparent(true);
    seeThrough->SetChecked(true);
    TEwCheckBox* opaque = NewCheck(panel, "Opaque", 200, 15);
    opaque->SetColor(clYellow);

    TestHarness::ShowAndActivate(form.get());
    boxes.back()->SetFocus();
    // (40, 8) lies inside the 150 x 19 hot box.
    TestHarness::MouseMove(boxes[10], 40, 8);
    TestHarness::ProcessEvents();
    // Only focus is checked; the hover shows in the picture alone.
    EXPECT_TRUE(boxes.back()->Focused());
    EXPECT_TRUE(TestHarness::SaveToPng(form.get(), OutputPath("EwCheckBox_looks.png")));
    TestHarness::MouseLeave();
    TestHarness::ProcessEvents();
}
