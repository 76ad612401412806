/*
 * Shows a hint either as mark-up, measured and drawn by the mark-up renderer, or, when
 * DetectTextKind reports wide text, as one decoded line of plain text drawn with the grid's font
 * name. ActivateHintData picks up images, pictures and font name from a TZozIvorovOdor passed as
 * data, then hands on to the base activation. ActivateHint measures the hint, keeps its size in
 * FTextWidth and FTextHeight and its decoded text in FWideCaption, then sizes and places the
 * window. Paint reads those fields back, so it relies on ActivateHint having run first, and it
 * picks the same path by whether FWideCaption is empty.
 */
#include "grid/view/HTMLHintWindow.h"

#include "grid/base/MarkupRender.h"
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Forms.h"

namespace {

// Wide enough for any hint line; the text is laid out in it, then the window takes the text's size.
constexpr int MeasureWidth = 1008;

// CalcHintRect and ActivateHint both branch on this test, so a hint is measured the same way by
// each of them.
bool IsWideHint(const std::string& hint) { return DetectTextKind(hint, true) == tkWideText; }

}  // namespace

THTMLHintWindow::THTMLHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}

void THTMLHintWindow::CreateParams(TCreateParams& params)
{
    THintWindow::CreateParams(params);
    // The window draws its own 3-D frame; the system answers as a version with drop shadows.
    params.Style &= ~WS_BORDER;
    params.WindowClassStyle |= CS_DROPSHADOW;
}

void THTMLHintWindow::ActivateHintData(TRect Rect, const std::string& AHint, void* AData)
{
    // Only the grid hands itself as hint data; anything else keeps what the window had.
    if (auto* grid = dynamic_cast<TZozIvorovOdor*>(static_cast<TObject*>(AData))) {
        FImages = grid->GridImages();
        FPictureContainer = grid->PictureContainer();
        FFontName = grid->Font()->Name();
    }
    THintWindow::ActivateHintData(Rect, AHint, AData);
}

TSize THTMLHintWindow::RenderHint(const std::string& AHint, TRect Bounds, bool MeasureOnly)
{
    TCanvas* c = Canvas();
    // The canvas font is reset from the window's font first, because the wide-text paths rename
    // the canvas font to the grid's font, and that name would otherwise carry over into measuring
    // mark-up.
    c->SetFont(Font());
    const TMarkupRequest request{.Text = AHint,
                                 .Bounds = Bounds,
                                 .Images = FImages,
                                 .Pictures = FPictureContainer,
                                 .BlinkOn = false,
                                 .ShadowColor = clGray};
    // Both calls answer the rendered size, so measuring and drawing lay out the same request
    // alike.
    const TMarkupResult done = MeasureOnly ? MeasureMarkup(c, request) : DrawMarkup(c, request);
    return TSize(done.Width, done.Height);
}

TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*)
{
    // The size is answered without margins; ActivateHint adds its own, 8 or 16 pixels across and 4
    // down.
    if (IsWideHint(AHint)) {
        TCanvas* c = Canvas();
        c->SetFont(Font());
        if (!FFontName.empty()) c->Font()->SetName(FFontName);
        const std::string text = DecodeWideText(AHint);
        return TRect(0, 0, c->TextWidth(text), c->TextHeight(text));
    }
    const TSize size = RenderHint(AHint, TRect(0, 0, MaxWidth, 0), true);
    return TRect(0, 0, size.cx, size.cy);
}

void THTMLHintWindow::ActivateHint(TRect Rect, const std::string& AHint)
{
    SetCaption(AHint);
    // The hint is laid out in a rectangle MeasureWidth pixels wide starting at Rect's left edge;
    // only its size is kept.
    TRect r(Rect.Left, Rect.Top, Rect.Left + MeasureWidth, Rect.Bottom);
    int margin = 16;
    TSize size;
    if (IsWideHint(AHint)) {
        FWideCaption = DecodeWideText(AHint);
        TCanvas* c = Canvas();
        c->SetFont(Font());
        if (!FFontName.empty()) c->Font()->SetName(FFontName);
        size = TSize(c->TextWidth(FWideCaption), c->TextHeight(FWideCaption));
        margin = 8;
    } else {
        FWideCaption.clear();
        size = RenderHint(AHint, r, true);
    }
    FTextWidth = size.cx;
    FTextHeight = size.cy;
    // For example, mark-up measured as 200 by 30 with Rect at (100, 50) gives the rectangle (100,
    // 50, 316, 84).
    r.Right = r.Left + FTextWidth + margin;
    r.Bottom = r.Top + FTextHeight + 4;

    // Kept on the monitor, 2 pixels inside its right and bottom edges.
    const TRect monitor = Screen->MonitorWorkArea(TPoint(r.Left, r.Top));
    // The rectangle is only moved, never shrunk: with monitor.Right 1920 and r.Right 2000, the
    // offset is 1920 - 2 - 2000 = -82, so r.Right becomes 1918.
    if (r.Right > monitor.Right) OffsetRect(r, monitor.Right - 2 - r.Right, 0);
    if (r.Bottom > monitor.Bottom) OffsetRect(r, 0, monitor.Bottom - 2 - r.Bottom);
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // SW_SHOWNOACTIVATE shows the hint without taking activation from the window the user is
    // working in.
    ShowWindow(this, SW_SHOWNOACTIVATE);
    Invalidate();
}

void THTMLHintWindow::Paint()
{
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(client);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(cl3DLight);
    // A raised 3-D frame: light on the left and top edges, dark on the right and bottom edges.
    c->MoveTo(client.Left, client.Bottom - 1);
    c->LineTo(client.Left, client.Top);
    c->LineTo(client.Right - 1, client.Top);
    c->Pen()->SetColor(cl3DDkShadow);
    c->LineTo(client.Right - 1, client.Bottom - 1);
    c->LineTo(client.Left - 1, client.Bottom - 1);

    // The text box starts 4 pixels in and is centred vertically: a client height of 34 with
    // FTextHeight 30 gives Top 2 and Bottom 40.
    TRect r(client.Left + 4, (client.Height() - FTextHeight) / 2, client.Right - 4, 0);
    r.Bottom = r.Top + FTextHeight + 8;
    c->Brush()->SetStyle(bsClear);
    if (!FWideCaption.empty()) {
        c->SetFont(Font());
        if (!FFontName.empty()) c->Font()->SetName(FFontName);
        // DT_NOPREFIX keeps an ampersand in the text as a plain character.
        c->DrawText(FWideCaption, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    // ActivateHint stored the hint as the caption, so the mark-up is drawn from Caption().
    RenderHint(Caption(), r, false);
}
