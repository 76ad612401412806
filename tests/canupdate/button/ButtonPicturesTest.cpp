// Pictures of every button look and state and of every check box look, saved for a person to look at.
#include "canupdate/button/ButtonBitmaps.h"
#include "canupdate/button/LbButtonDraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(CORVANE_TEST_OUTPUT);
    return std::string(CORVANE_TEST_OUTPUT) + "/" + name;
}

void SavePng(TBitmap& bitmap, const std::string& name) {
    TPngImage png;
    png.Assign(&bitmap);
    png.SaveToFile(OutputPath(name));
}

// The look of the update program's buttons: Encarta on a pale face, orange when pressed.
void UpdateProgramColours(TLbFace& f) {
    f.Color = 15595512;
    f.ColorWhenDown = 33023;
    f.HotTrackColor = clSkyBlue;
    f.LightColor = 3355443;
    f.ShadowColor = 3355443;
}

}  // namespace

TEST(ButtonPictures, EveryStyleInEveryState) {
    struct TState {
        const char* name;
        void (*apply)(TLbFace&);
    };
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
    constexpr int W = 100, H = 23, Gap = 8;
    constexpr int cols = sizeof(looks) / sizeof(looks[0]);
    constexpr int rows = sizeof(states) / sizeof(states[0]);
    TBitmap sheet(Gap + cols * (W + Gap), Gap + rows * (H + Gap));
    sheet.Canvas()->Brush()->SetColor(0xD8E9EC);
    sheet.Canvas()->FillRect(TRect(0, 0, sheet.Width(), sheet.Height()));
    TBitmap glyph;
    ASSERT_TRUE(LoadButtonBitmap(glyph, "LBOK"));
    TFont font;
    font.SetName("Verdana");
    font.SetSize(8);

    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            TLbFace f;
            f.Caption = "&Connect";
            f.Style = looks[c].style;
            if (looks[c].scheme == lcsCustom) {
                UpdateProgramColours(f);
            } else {
                const TLbColorScheme& s = LbColorStyleColors[looks[c].scheme];
                f.Color = s.Face;
                f.LightColor = s.Light;
                f.ShadowColor = s.Shadow;
                f.HotTrackColor = s.HotTrack;
                f.ColorWhenDown = s.WhenDown;
                f.Flat = s.Flat;
            }
            font.SetColor(looks[c].scheme == lcsQuicken ? clWhite : clBlack);
            f.Font = &font;
            f.Glyph = &glyph;
            states[r].apply(f);
            // The see-through looks are drawn as the control draws them: over the sheet, caption last.
            TBitmap face(W, H);
            face.Canvas()->Brush()->SetColor(0xFF00FF);
            face.Canvas()->FillRect(TRect(0, 0, W, H));
            TLbFace bare = f;
            if (f.Style == bsShape) bare.Caption.clear();
            LbDrawButton(face.Canvas(), bare);
            face.SetTransparentColor(0xFF00FF);
            face.SetTransparent(true);
            const int x = Gap + c * (W + Gap), y = Gap + r * (H + Gap);
            sheet.Canvas()->Draw(x, y, &face);
            if (f.Style == bsShape) {
                const int saved = sheet.Canvas()->SaveDC();
                sheet.Canvas()->SetViewportOrg(x, y);
                LbDrawShapeCaption(sheet.Canvas(), f);
                sheet.Canvas()->RestoreDC(saved);
            }
        }
    SavePng(sheet, "LbButton_styles.png");
}

TEST(ButtonPictures, BitmapResourcesEnlarged) {
    const char* names[] = {"LBOK", "LBCANCEL", "LBHELP", "LBYES", "LBNO", "LBCLOSE", "LBABORT", "LBRETRY",
                           "LBIGNORE", "LBALL", "LBARROW", "Blank", "BlankRound", "BlankFlat", "BlankFlatRound",
                           "Disabled", "DisabledRound", "DisabledFlat", "DisabledFlatRound", "ImCheck", "ImCross",
                           "ImRound"};
    constexpr int Zoom = 4, Cell = 40 * Zoom;
    TBitmap sheet(6 * Cell, 4 * Cell / 2);
    sheet.Canvas()->Brush()->SetColor(0xC8D0D4);
    sheet.Canvas()->FillRect(TRect(0, 0, sheet.Width(), sheet.Height()));
    int i = 0;
    for (const char* name : names) {
        TBitmap b;
        ASSERT_TRUE(LoadButtonBitmap(b, name));
        const int x = (i % 6) * Cell + 4, y = (i / 6) * (Cell / 2) + 4;
        sheet.Canvas()->StretchDraw(TRect(x, y, x + b.Width() * Zoom, y + b.Height() * Zoom), &b);
        ++i;
    }
    SavePng(sheet, "Button_bitmaps.png");
}
