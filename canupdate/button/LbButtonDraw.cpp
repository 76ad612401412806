/*
 * Draws the push button's face from a TLbFace snapshot and keeps no state beyond two lookup
 * tables. LbDrawButton fills the background for the look and draws the frame, then PrepareCaption
 * shortens and measures the caption and LbPlaceContent positions caption and glyph before both are
 * drawn, followed by an optional popup arrow. The shaped look instead centres glyph and caption,
 * and the button also calls LbDrawShapeCaption directly. Colour blending by fade step, glyph cell
 * choice, caption width and gradient bands are small helpers the drawing leans on.
 */
#include "canupdate/button/LbButtonDraw.h"

#include "canupdate/button/ButtonBitmaps.h"

#include <algorithm>

// Indexed by TLbColorStyle value in SetColorStyle, so the rows must keep the enum's order and
// count.
const TLbColorScheme LbColorStyleColors[11] = {
    /* lcsCustom     */ {clBtnFace, 0x000000, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal},
    /* lcsGold       */ {0x00C0C0, 0x000000, 0x00FFFF, 0x008080, 0x00DFDF, clNone, false, bsModern},
    /* lcsChrome     */ {0xC0C0C0, 0x000000, 0xFFFFFF, 0x808080, clNone, clNone, false, bsModern},
    /* lcsBlue       */ {0xFF8000, 0x000000, 0xFFFF00, 0xFF0000, clNone, clNone, false, bsModern},
    /* lcsRed        */ {0x0000FF, 0x000000, 0xC0C0FF, 0x0000C0, clNone, clNone, false, bsModern},
    /* lcsUltraFlat1 */ {clBtnFace, 0x000000, 0xB59284, 0xB59284, 0xDED3D6, 0xB59284, true, bsNormal},
    /* lcsUltraFlat2 */ {clBtnFace, 0x000000, 0x000000, 0x000000, 0x8CF6E4, 0x24DABC, true, bsNormal},
    /* lcsUltraFlatXP*/ {0xD1D8DB, 0x000000, 0xB59284, 0xB59285, 0xD2BDB6, 0xB59285, true, bsNormal},
    /* lcsAqua       */ {0xECCE94, 0x000000, 0xFCE6D4, 0x000000, clNone, clNone, false, bsModern},
    /* lcsDefault    */ {clBtnFace, 0x000000, 0xFFFFFF, 0x808080, clNone, clNone, false, bsNormal},
    /* lcsQuicken    */ {0x603000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0xCEAE9C, 0xAD6529, false, bsQuicken},
};

// Indexed by TLbButtonKind value in SetKind; each row gives the modal result, the bitmap resource
// and the caption. Help and Close carry mrNone, so they set no modal result on the form.
const TLbKindInfo LbKinds[11] = {
    /* bkCustom */ {mrNone, "", ""},
    /* bkOK     */ {mrOk, "LBOK", "OK"},
    /* bkCancel */ {mrCancel, "LBCANCEL", "Abbrechen"},
    /* bkHelp   */ {mrNone, "LBHELP", "Hilfe"},
    /* bkYes    */ {mrYes, "LBYES", "Ja"},
    /* bkNo     */ {mrNo, "LBNO", "Nein"},
    /* bkClose  */ {mrNone, "LBCLOSE", "Schließen"},
    /* bkAbort  */ {mrAbort, "LBABORT", "Abbrechen"},
    /* bkRetry  */ {mrRetry, "LBRETRY", "Wiederholen"},
    /* bkIgnore */ {mrIgnore, "LBIGNORE", "Ignorieren"},
    /* bkAll    */ {mrAll, "LBALL", "Alle"},
};

// Mixes each RGB channel linearly in eighths: step 0 gives the face, 8 the hot colour. With face
// red 200, hot red 100 and step 3, t is 0.375 and red becomes 200*0.625+100*0.375 = 162.5,
// truncated to 162.
TColor LbBlendColor(TColor face, TColor hot, int step) {
    // System colour constants are resolved to RGB first so their channels can be taken apart.
    const TColor f = ColorToRGB(face);
    const TColor h = ColorToRGB(hot);
    const double t = step / 8.0;
    auto mix = [t](int a, int b) { return static_cast<int>(a * (1 - t) + b * t); };
    return RGB(mix(GetRValue(f), GetRValue(h)), mix(GetGValue(f), GetGValue(h)), mix(GetBValue(f), GetBValue(h)));
}

// Cell 0 is normal, 1 disabled, 2 pressed and 3 hot; pressed needs at least three cells and hot
// four, and a chosen cell beyond the strip falls back to 0. With two cells a disabled button shows
// cell 1 but a pressed one cell 0.
int LbGlyphCell(bool enabled, bool hot, bool down, int numGlyphs) {
    int cell = 0;
    if (!enabled)
        cell = 1;
    else if (down && numGlyphs > 2)
        cell = 2;
    else if (hot && numGlyphs > 3)
        cell = 3;
    return cell < numGlyphs ? cell : 0;
}

// 4 pixels of margin each side, less a side glyph and its 4-pixel gap: width 100 with a 16-pixel
// cell gives 100-8-20 = 72. Glyphs above or below, and the shaped look, take no width, and the
// result never drops below 0.
int LbCaptionLimit(TLbButtonStyle style, TLbButtonLayout layout, int width, int cellWidth) {
    int tw = width - 8;
    if (style != bsShape && (layout == blGlyphLeft || layout == blGlyphRight) && cellWidth > 0) tw -= cellWidth + 4;
    return std::max(tw, 0);
}

// Each round drops the last character, not byte, until fits accepts the text: the index steps back
// over UTF-8 continuation bytes (10xxxxxx) to the character's first byte, so a two-byte ß goes in
// one round. Returns empty when nothing fits.
std::string LbShortenCaption(const std::string& caption, const std::function<bool(const std::string&)>& fits) {
    std::string text = caption;
    while (!text.empty() && !fits(text)) {
        size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // continuation bytes
        text.erase(end);
    }
    return text;
}

TLbPlacement LbPlaceContent(const TLbFace& face, int off, int cw, int gh, int tw, int th, int tx) {
    (void)tw;
    const int w = face.Width;
    const int h = face.Height;
    // tg is the caption's drawn width plus a 4-pixel gap, or 0 with no caption so the glyph alone
    // is centred.
    const int tg = face.Caption.empty() ? 0 : tx + 4;
    TLbPlacement p;
    switch (face.Layout) {
    case blGlyphLeft:
        p.TextLeft = off + 4 + (cw > 0 ? cw + 4 : 0);
        p.TextTop = (h - th) / 2 + off;
        p.GlyphTop = (h - gh) / 2 + off;
        p.GlyphLeft = off + 4;
        // With word wrap the glyph stays at the left edge whatever the alignment.
        if (!face.WordWrap) {
            if (face.Alignment == taRightJustify) p.GlyphLeft = w - 4 - cw - tg + off;
            // Example: width 100, 16-pixel cell and 40-pixel caption give tg 44 and the glyph at
            // 42-22 = 20 to 36; the text rectangle starts at 24 and its 72 pixels centre the
            // caption from 40 to 80, 4 pixels after the glyph.
            if (face.Alignment == taCenter) p.GlyphLeft = (w - cw) / 2 + off - tg / 2;
        }
        break;
    case blGlyphRight:
        p.TextLeft = off + 4;
        p.TextTop = (h - th) / 2 + off;
        p.GlyphTop = (h - gh) / 2 + off;
        // The glyph follows the text's left edge by the caption's drawn width and gap.
        p.GlyphLeft = p.TextLeft + tg;
        if (!face.WordWrap) {
            if (face.Alignment == taRightJustify) p.GlyphLeft = w - 4 + off - cw;
            if (face.Alignment == taCenter) p.GlyphLeft = (w - cw) / 2 + off + tg / 2;
        }
        break;
    case blGlyphTop:
    case blGlyphBottom: {
        // Caption and glyph are stacked as one block centred vertically, with a 4-pixel gap only
        // when there is a glyph.
        const int block = th + (gh > 0 ? gh + 4 : 0);
        p.TextLeft = off + 4;
        if (face.Layout == blGlyphTop) {
            p.TextTop = (h - block) / 2 + gh + off;
            p.GlyphTop = (h - block) / 2 + off;
        } else {
            p.TextTop = (h - block) / 2 + off;
            p.GlyphTop = (h - block) / 2 + th + off;
        }
        switch (face.Alignment) {
        case taLeftJustify: p.GlyphLeft = off + 4; break;
        case taRightJustify: p.GlyphLeft = w - cw - 4 + off; break;
        case taCenter: p.GlyphLeft = (w - cw) / 2 + off; break;
        }
        break;
    }
    }
    return p;
}

// Fills 32 bands, band i being i/31 of the way from one colour to the other. Each band starts at
// i*span/31 and is span/31+1 tall so rounding leaves no gaps: span 40 gives 2-pixel bands starting
// at 0, 1, 2, 3, 5 and so on, clipped at the bottom. The pen is cleared while filling and its
// style restored afterwards.
void LbGradientFill(TCanvas* canvas, TColor from, TColor to, int left, int top, int right, int bottom) {
    const TPenStyle penStyle = canvas->Pen()->Style();
    canvas->Pen()->SetStyle(psClear);
    const TColor a = ColorToRGB(from);
    const TColor b = ColorToRGB(to);
    const int span = bottom - top;
    const int step = span / 31 + 1;
    double r = GetRValue(a), g = GetGValue(a), bl = GetBValue(a);
    const double dr = (GetRValue(b) - GetRValue(a)) / 31.0;
    const double dg = (GetGValue(b) - GetGValue(a)) / 31.0;
    const double db = (GetBValue(b) - GetBValue(a)) / 31.0;
    for (int i = 0; i <= 31; ++i) {
        canvas->Brush()->SetColor(RGB(static_cast<int>(r), static_cast<int>(g), static_cast<int>(bl)));
        const int y = top + i * span / 31;
        canvas->FillRect(TRect(left, y, right, std::min(bottom, y + step)));
        r += dr;
        g += dg;
        bl += db;
    }
    canvas->Pen()->SetStyle(penStyle);
}

namespace {

// Draws one cell of the strip with the cell's bottom-left pixel left out.
void LbDrawGlyph(TCanvas* canvas, const TBitmap* glyph, int x, int y, int cellOffset, int cellWidth, int height) {
    if (!glyph || glyph->Empty() || cellWidth <= 0 || height <= 0) return;
    try {
        TBitmap cell(cellWidth, height);
        // The whole strip is drawn shifted left by the cell's offset into a cell-sized bitmap,
        // which crops out that one cell.
        cell.Canvas()->Draw(-cellOffset, 0, glyph);
        cell.SetTransparentMode(tmAuto);
        cell.SetTransparent(true);
        canvas->Draw(x, y, &cell);
    } catch (const Exception&) {
        // A glyph that cannot be copied is simply not shown.
    }
}

// Lines stop one pixel short of their end point, which is why some run to -1 to reach column 0.
void DrawFrame(TCanvas* canvas, const TLbFace& f, bool down, TColor faceColor) {
    const int w = f.Width;
    const int h = f.Height;
    TPen* pen = canvas->Pen();
    switch (f.Style) {
    case bsNormal:
    case bsEncarta:
        // Light top-left and shadow bottom-right, swapped when pressed to look sunken.
        pen->SetColor(down ? f.ShadowColor : f.LightColor);
        canvas->MoveTo(0, h - 1);
        canvas->LineTo(0, 0);
        canvas->LineTo(w - 1, 0);
        pen->SetColor(down ? f.LightColor : f.ShadowColor);
        canvas->LineTo(w - 1, h - 1);
        canvas->LineTo(0, h - 1);
        break;
    case bsOld:
        if (!down) {
            pen->SetColor(f.ShadowColor);
            canvas->MoveTo(w - 2, 0);
            canvas->LineTo(w - 2, h - 2);
            canvas->LineTo(0, h - 2);
            pen->SetColor(f.LightColor);
            canvas->MoveTo(0, h - 1);
            canvas->LineTo(0, 0);
            canvas->LineTo(w - 1, 0);
            pen->SetColor(cl3DDkShadow);
            canvas->LineTo(w - 1, h - 1);
            canvas->LineTo(-1, h - 1);
        } else {
            pen->SetColor(f.ShadowColor);
            canvas->MoveTo(1, h - 3);
            canvas->LineTo(1, 1);
            canvas->LineTo(w - 2, 1);
            pen->SetColor(cl3DDkShadow);
            canvas->MoveTo(0, h - 1);
            canvas->LineTo(0, 0);
            canvas->LineTo(w - 1, 0);
            pen->SetColor(f.LightColor);
            canvas->LineTo(w - 1, h - 1);
            canvas->LineTo(-1, h - 1);
        }
        break;
    case bsModern:
        // An inner rectangle in the face colour, or in shadow when pressed, inside a rounded
        // outline in the shadow colour.
        pen->SetColor(down ? f.ShadowColor : faceColor);
        canvas->Rectangle(1, 1, w - 1, h - 1);
        pen->SetColor(f.ShadowColor);
        canvas->RoundRect(0, 0, w, h, 6, 6);
        break;
    case bsQuicken:
        // LbDrawButton gives this look no background fill; this rounded fill in the face colour is
        // its background, with shadow lines along top and bottom only.
        canvas->Brush()->SetColor(faceColor);
        pen->SetStyle(psClear);
        canvas->RoundRect(0, 1, w, h, 4, 4);
        canvas->Brush()->SetStyle(bsClear);
        pen->SetStyle(psSolid);
        pen->SetColor(f.ShadowColor);
        canvas->MoveTo(4, 0);
        canvas->LineTo(w - 5, 0);
        canvas->MoveTo(4, h - 1);
        canvas->LineTo(w - 5, h - 1);
        break;
    case bsShape:
        break;
    }
}

struct TLbCaption {
    std::string Text;  // shortened to fit unless wrapped
    unsigned Format;
    int Limit;         // TW
    int Height;        // TH
    int Width;         // TX
};

// Font, shortening and measuring of the caption; leaves the canvas with the caption's font and a clear brush.
TLbCaption PrepareCaption(TCanvas* canvas, const TLbFace& f, bool down, int cw) {
    if (f.Font) canvas->Font()->Assign(f.Font);
    // The Encarta look shows a press by a bold caption instead of a one-pixel shift.
    if (f.Style == bsEncarta && down) canvas->Font()->SetStyle(canvas->Font()->Style() | fsBold);
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBkMode(TRANSPARENT);  // the device may still hold an opaque mode from an earlier brush
    TLbCaption c;
    c.Limit = LbCaptionLimit(f.Style, f.Layout, f.Width, cw);
    c.Text = f.Caption;
    if (!f.WordWrap)
        c.Text = LbShortenCaption(c.Text, [&](const std::string& t) { return canvas->TextWidth(t) <= c.Limit; });
    // Word break is always set; a caption already shortened to fit the limit stays on one line, so
    // only a wrapping caption breaks.
    c.Format = DT_WORDBREAK;
    if (f.Alignment == taRightJustify) c.Format |= DT_RIGHT;
    if (f.Alignment == taCenter) c.Format |= DT_CENTER;
    TRect measured(0, 0, c.Limit, 0);
    // DT_CALCRECT measures at the limit width without drawing, so Height counts every wrapped
    // line.
    canvas->DrawText(c.Text, measured, c.Format | DT_CALCRECT);
    c.Height = measured.Height();
    c.Width = measured.Width();
    return c;
}

}  // namespace

void LbDrawShapeCaption(TCanvas* canvas, const TLbFace& f) {
    const bool down = f.Down && f.Enabled;
    const int off = down ? 1 : 0;
    // Cell width is the strip width divided by its cells; no glyph or no cells gives 0.
    const int cw = f.Glyph && f.NumGlyphs > 0 ? f.Glyph->Width() / f.NumGlyphs : 0;
    const TLbCaption c = PrepareCaption(canvas, f, down, cw);
    // Centred whatever the alignment, in the font's own colour also when disabled.
    TRect r(off, (f.Height - c.Height) / 2 + off, f.Width, f.Height);
    canvas->DrawText(c.Text, r, DT_WORDBREAK | DT_CENTER);
}

void LbDrawButton(TCanvas* canvas, const TLbFace& f) {
    const int w = f.Width;
    const int h = f.Height;
    const bool down = f.Down && f.Enabled;  // a disabled button never looks pressed
    // Pressed content shifts one pixel right and down, except in the Encarta look, which turns
    // bold instead.
    const int off = down && f.Style != bsEncarta ? 1 : 0;

    TColor faceColor = ColorToRGB(f.Color);
    // The fade step, not Hot, sets the blend: at step 0 the plain face colour stays.
    if (f.Enabled && f.HotTrackColor != clNone) faceColor = LbBlendColor(f.Color, f.HotTrackColor, f.HotTrackStep);
    // A colour for the pressed state overrides the blend.
    if (down && f.ColorWhenDown != clNone) faceColor = f.ColorWhenDown;

    // Background.
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
    switch (f.Style) {
    case bsShape:
        // The shaped look starts all see-through, so only glyph and caption land on the parent.
        canvas->Brush()->SetColor(LbSeeThrough);
        canvas->FillRect(TRect(-1, -1, w + 1, h + 1));
        break;
    case bsNormal:
    case bsEncarta:
    case bsOld:
        canvas->Brush()->SetColor(faceColor);
        canvas->FillRect(TRect(-1, -1, w + 1, h + 1));
        break;
    case bsModern:
        // Light fades into the face colour over the top quarter, then back to light down to the
        // bottom.
        LbGradientFill(canvas, f.LightColor, faceColor, 2, 2, w - 2, h / 4 + off);
        LbGradientFill(canvas, faceColor, f.LightColor, 2, h / 4 + off, w - 2, h - 1);
        break;
    case bsQuicken:
        break;
    }

    // Frame.
    canvas->Brush()->SetStyle(bsClear);
    const bool classic = f.Style == bsNormal || f.Style == bsEncarta || f.Style == bsOld;
    // The three classic looks lose their frame when flat and neither hot nor pressed, and a
    // disabled flat button never gets one; the other looks always draw theirs.
    const bool framed = (f.Enabled && (!f.Flat || f.Hot || down)) || (!f.Enabled && !f.Flat);
    if (!classic || framed) DrawFrame(canvas, f, down, faceColor);
    canvas->Brush()->SetStyle(bsClear);

    const int gh = f.Glyph ? f.Glyph->Height() : 0;
    const int cw = f.Glyph && f.NumGlyphs > 0 ? f.Glyph->Width() / f.NumGlyphs : 0;
    const int cell = LbGlyphCell(f.Enabled, f.Hot, down, f.NumGlyphs);
    if (f.Style == bsShape) {
        LbDrawGlyph(canvas, f.Glyph, (w - cw) / 2, (h - gh) / 2, cell * cw, cw, gh);
        if (!f.Caption.empty()) LbDrawShapeCaption(canvas, f);
    } else {
        const TLbCaption c = PrepareCaption(canvas, f, down, cw);
        TLbFace placed = f;
        // The shortened caption is passed on so LbPlaceContent's empty check sees what will be
        // drawn: a caption shortened to nothing leaves no gap beside the glyph.
        placed.Caption = c.Text;
        const TLbPlacement p = LbPlaceContent(placed, off, cw, gh, c.Limit, c.Height, c.Width);
        // Disabled captions turn grey in every look but the shaped one.
        if (!f.Enabled) canvas->Font()->SetColor(0x808080);
        TRect r(p.TextLeft, p.TextTop, p.TextLeft + c.Limit, p.TextTop + c.Height);
        canvas->DrawText(c.Text, r, c.Format);
        LbDrawGlyph(canvas, f.Glyph, p.GlyphLeft, p.GlyphTop, cell * cw, cw, gh);
    }

    if (f.HasPopupMenu) {
        TBitmap arrow;
        // The arrow goes near the right edge, about mid-height, and only if its resource loads.
        if (LoadButtonBitmap(arrow, "LBARROW")) {
            arrow.SetTransparent(true);
            canvas->Draw(w - 11, h / 2 - 1, &arrow);
        }
    }
}
