/*
 * A balloon tooltip window, plus helpers that cut a tip's text and title to their limits. MouseAt
 * restarts a show timer at each move over the grid. When the timer fires, ShowTip asks
 * OnTipRequest for title, text and icon and passes them to ShowTipAt. ShowTipAt measures the
 * content, sizes and shows the window, and starts a hide timer that calls Pop. FRecentlyShown
 * picks the short reshow delay after a tip was just hidden. Draw paints the same picture both on
 * screen and into the bitmap MakeLayered uses for a translucent window.
 */
#include "grid/view/BalloonWindow.h"

#include "grid/data/CellGraphic.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace {

// Kept lengths leave room for the three-character "..." so a cut text is exactly at the maximum.
constexpr size_t MaxTipText = 2048, KeptTipText = 2045;
constexpr size_t MaxTipTitle = 100, KeptTipTitle = 97;
constexpr int MaxTipWidth = 300;
constexpr int Margin = 8, IconSize = 16, Corner = 10;

}  // namespace

std::string BalloonTipText(const std::string& text)
{
    // Counted and cut in UTF-16 units, as the tip's buffer holds them.
    std::u16string t = Utf8ToUtf16(text);
    // Measured before leading characters are stripped, so the length test counts them.
    const bool tooLong = t.size() > MaxTipText;
    size_t first = 0;
    while (first < t.size() && (t[first] == u'\t' || t[first] == u'\n' || t[first] == u'\r')) ++first;
    for (size_t i = first; i + 1 < t.size(); ++i)
        if (t[i] == u'\t') t[i] = u' ';
    if (tooLong) return Utf16ToUtf8(t.substr(first, KeptTipText)) + "...";
    return Utf16ToUtf8(t.substr(first));
}

std::string BalloonTipTitle(const std::string& title)
{
    // An empty title becomes one space.
    if (title.empty()) return " ";
    const std::u16string t = Utf8ToUtf16(title);
    // A title of 100 units or fewer comes back as given. A longer one keeps 97 units plus "..."
    // for 100.
    if (t.size() <= MaxTipTitle) return title;
    return Utf16ToUtf8(t.substr(0, KeptTipTitle)) + "...";
}

TBalloonWindow::TBalloonWindow(TComponent* AOwner) : THintWindow(AOwner)
{
    // Both timers are owned by the window through TComponent, so the defaulted destructor leaves
    // them to the owner.
    FShowTimer = new TTimer(this);
    FShowTimer->SetEnabled(false);
    FShowTimer->OnTimer = [this](TObject*) {
        // Disabled before showing, so the show timer fires once for each rest of the mouse.
        FShowTimer->SetEnabled(false);
        ShowTip();
    };
    FHideTimer = new TTimer(this);
    FHideTimer->SetEnabled(false);
    FHideTimer->OnTimer = [this](TObject*) { Pop(); };
    SetColor(FBackColor);
}

TBalloonWindow::~TBalloonWindow() = default;

void TBalloonWindow::SetDelays(int Initial, int Reshow, int AutoHide)
{
    // -1 leaves a delay as it is, and other negatives become 0.
    if (Initial != -1) FInitialDelay = std::max(0, Initial);
    if (Reshow != -1) FReshowDelay = std::max(0, Reshow);
    if (AutoHide != -1) FAutoHideDelay = std::max(0, AutoHide);
}

void TBalloonWindow::SetColors(TColor Text, TColor Background)
{
    if (Text != clNone) FTextColor = Text;
    if (Background != clNone) FBackColor = Background;
    // Applied even when both colors are clNone, so the window's color always matches FBackColor.
    SetColor(FBackColor);
    Invalidate();
}

void TBalloonWindow::SetTransparency(uint8_t value) { FTransparency = value; }

void TBalloonWindow::MouseAt(TPoint clientPos, TPoint screenPos)
{
    FClientPos = clientPos;
    FScreenPos = screenPos;
    // A negative client X means the mouse left the grid: the tip goes and the timer stops.
    if (clientPos.X < 0) {
        Pop();
        FShowTimer->SetEnabled(false);
        FRecentlyShown = false;  // back over the grid, the next balloon waits the initial delay
        return;
    }
    // While a tip is showing, moves do not restart the timer.
    if (Visible()) return;
    // The tip waits until the mouse rests: each move starts the delay again.
    FShowTimer->SetEnabled(false);
    // The interval is at least 1 ms, so a delay of 0 still goes through the timer.
    FShowTimer->SetInterval(static_cast<unsigned>(std::max(1, FRecentlyShown ? FReshowDelay : FInitialDelay)));
    FShowTimer->SetEnabled(true);
}

void TBalloonWindow::Pop()
{
    FHideTimer->SetEnabled(false);
    if (Visible()) {
        // Set only when a visible tip closes, so the next tip uses the reshow delay.
        FRecentlyShown = true;
        ReleaseHandle();
        SetVisible(false);
    }
}

void TBalloonWindow::ShowTip()
{
    if (!OnTipRequest || FClientPos.X < 0) return;
    std::string title, text;
    int icon = biInfo;
    // A refused or empty tip resets FRecentlyShown, so the next one waits the initial delay.
    if (!OnTipRequest(FClientPos, title, text, icon) || text.empty()) {
        FRecentlyShown = false;
        return;
    }
    // The tip opens 20 pixels below the mouse.
    ShowTipAt(TPoint(FScreenPos.X, FScreenPos.Y + 20), title, text, icon);
}

void TBalloonWindow::ShowTipAt(TPoint screenPos, const std::string& Title, const std::string& Text, int Icon)
{
    FTitle = Title;
    FText = Text;
    FIcon = Icon;

    // Title line (bold, after the icon) over the text, wrapped at the tip's width.
    TCanvas* c = Canvas();
    c->SetFont(Font());
    TRect textRect(0, 0, MaxTipWidth, 0);
    // DT_CALCRECT only measures: the rect keeps its 300-pixel wrap width, and the height is set to
    // what the wrapped text needs.
    c->DrawText(FText, textRect, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    c->Font()->SetStyle(fsBold);
    // An icon takes IconSize plus a 6-pixel gap before the title, matching Draw's advance.
    const int titleWidth = c->TextWidth(FTitle) + (FIcon != biNone ? IconSize + 6 : 0);
    const int titleHeight = std::max(c->TextHeight("Wg"), FIcon != biNone ? IconSize : 0);
    c->SetFont(Font());
    // The window's one-pixel frame takes from the size as well.
    const int w = std::max(textRect.Width(), titleWidth) + 2 * Margin + 2 + 1;
    const int h = titleHeight + 4 + textRect.Height() + 2 * Margin + 2;
    ActivateHint(TRect(screenPos.X, screenPos.Y, screenPos.X + w, screenPos.Y + h), FText);
    // Any nonzero transparency redraws the window as a layered image once it is shown and sized.
    if (FTransparency != 0) MakeLayered();
    FHideTimer->SetEnabled(false);
    FHideTimer->SetInterval(static_cast<unsigned>(std::max(1, FAutoHideDelay)));
    FHideTimer->SetEnabled(true);
}

void TBalloonWindow::Paint() { Draw(Canvas(), ClientRect()); }

void TBalloonWindow::Draw(TCanvas* c, const TRect& r)
{
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FBackColor);
    c->Pen()->SetColor(clGray);
    c->FillRect(r);
    // The gray rounded border is drawn over the fill, and the fill's square corners stay in
    // FBackColor.
    c->RoundRect(r.Left, r.Top, r.Right, r.Bottom, Corner, Corner);

    int x = r.Left + Margin;
    const int y = r.Top + Margin;
    if (FIcon != biNone) {
        // Info blue, warning amber, error red, each with its mark.
        const TColor fill = FIcon == biWarning ? TColor(0x00B4F0)
                            : FIcon == biError ? TColor(0x2020D0)
                                               : TColor(0xC07020);
        c->Brush()->SetColor(fill);
        c->Pen()->SetColor(fill);
        c->Ellipse(x, y, x + IconSize, y + IconSize);
        c->Font()->Assign(Font());
        c->Font()->SetStyle(fsBold);
        c->Font()->SetColor(clWhite);
        c->Brush()->SetStyle(bsClear);
        const std::string mark = FIcon == biInfo ? "i" : FIcon == biWarning ? "!" : "x";
        // The mark is centered on the circle by its own measured size.
        c->TextOut(x + (IconSize - c->TextWidth(mark)) / 2, y + (IconSize - c->TextHeight(mark)) / 2, mark);
        x += IconSize + 6;
    }
    c->Brush()->SetStyle(bsClear);
    c->SetFont(Font());
    c->Font()->SetStyle(fsBold);
    c->Font()->SetColor(FTextColor);
    c->TextOut(x, y, FTitle);
    // Computed as in ShowTipAt, so the text starts where its height was measured.
    const int titleHeight = std::max(c->TextHeight("Wg"), FIcon != biNone ? IconSize : 0);
    c->SetFont(Font());
    c->Font()->SetColor(FTextColor);
    // The text spans the full width between margins, not only the part after the icon, as its
    // measure did.
    TRect tr(r.Left + Margin, y + titleHeight + 4, r.Right - Margin, r.Bottom - Margin);
    c->DrawText(FText, tr, DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
}

void TBalloonWindow::MakeLayered()
{
    // The window's picture at the constant opacity; opaque pixels throughout.
    TBitmap image;
    image.SetPixelFormat(pf32bit);
    image.SetSize(Width(), Height());
    Draw(image.Canvas(), TRect(0, 0, Width(), Height()));
    for (int y = 0; y < image.Height(); ++y) {
        unsigned char* p = image.ScanLine(y);
        // Drawing on the canvas leaves the alpha byte unset, so every pixel gets 255. With full
        // alpha, premultiplied colors stay as drawn.
        for (int x = 0; x < image.Width(); ++x) p[4 * x + 3] = 255;
    }
    image.SetAlphaFormat(afPremultiplied);
    // Transparency 64 gives the whole window an opacity of 191 of 255.
    SetLayeredWindowImage(Handle(), image, static_cast<uint8_t>(255 - FTransparency));
}
