// Timer, panel, bevel and image.
#include "platform/ui/ExtCtrls.h"

#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/WindowTimers_p.h"

#include <algorithm>
#include <cctype>

// ============================================================================ TTimer

struct TTimer::TImpl {
    std::unique_ptr<TPostedTicker> Ticker;
};

// A new timer is enabled with a 1000 ms interval, so the constructor starts it at once. Ticks that
// come before OnTimer is assigned do nothing, because Timer checks the handler.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FImpl(std::make_unique<TImpl>()) { UpdateTimer(); }

TTimer::~TTimer() = default;

// An unchanged value returns before UpdateTimer, so Start is not called again and a wait already
// running goes on undisturbed.
void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled) return;
    FEnabled = value;
    UpdateTimer();
}

// Only a changed interval reaches UpdateTimer, which calls Start again with the new value.
void TTimer::SetInterval(unsigned value)
{
    if (value == FInterval) return;
    FInterval = value;
    UpdateTimer();
}

// An interval of 0 counts as disabled. The ticker is then only stopped, not destroyed, so a later
// enable reuses it. The Qt application is made sure of before the ticker is first created.
void TTimer::UpdateTimer()
{
    if (!FEnabled || FInterval == 0) {
        if (FImpl->Ticker) FImpl->Ticker->Stop();
        return;
    }
    EnsureQtApplication();
    if (!FImpl->Ticker) FImpl->Ticker = std::make_unique<TPostedTicker>([this] { Timer(); });
    FImpl->Ticker->Start(FInterval);
}

// Virtual, so a subclass can act on each tick before or instead of raising OnTimer.
void TTimer::Timer()
{
    if (OnTimer) OnTimer(this);
}

// ============================================================================ TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    // csOpaque matches the default FParentBackground of false; SetParentBackground removes and
    // restores it.
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks |
                    csReplicatable;
    FWidth = 185;
    FHeight = 41;
    FColor = clBtnFace;
    FParentColor = false;
}

// Each bevel and border setter calls Realign because AdjustClientRect reserves room for them.
// Aligned children then move inward or outward before the repaint.
void TCustomPanel::SetBevelInner(TBevelCut value)
{
    FBevelInner = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    FBevelOuter = value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    // A width below 1 is raised to 1, so a value of 0 or -3 gives 1-pixel bevels.
    FBevelWidth = std::max(1, value);
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderSingle(bool value)
{
    FBorderSingle = value;
    Realign();
    Invalidate();
}

// Alignment only places the caption inside the painted area, so a repaint is enough and no realign
// is needed.
void TCustomPanel::SetAlignment(TAlignment value)
{
    FAlignment = value;
    Invalidate();
}

// With a parent background the panel is neither opaque nor filled by Paint, and the window is
// marked WS_EX_TRANSPARENT so what lies under it shows through.
void TCustomPanel::SetParentBackground(bool value)
{
    FParentBackground = value;
    if (value) FControlStyle &= ~static_cast<unsigned>(csOpaque);
    else FControlStyle |= csOpaque;
    SetWindowExStyle(value ? (FExStyle | WS_EX_TRANSPARENT) : (FExStyle & ~WS_EX_TRANSPARENT));
}

void TCustomPanel::SetShowCaption(bool value)
{
    FShowCaption = value;
    Invalidate();
}

// Paint works from the outside in on one rectangle: the 1-pixel single border, the outer bevel, a
// gap of FBorderWidth, the inner bevel, then the fill. The caption is drawn in what remains.
void TCustomPanel::Paint()
{
    TCanvas* c = FCanvas.get();
    TRect r = ClientRect();
    if (FBorderSingle) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
    const auto bevel = [&](TBevelCut cut) {
        // bvSpace draws nothing but still takes its width from the rectangle.
        if (cut == bvNone) return;
        if (cut == bvSpace) {
            InflateRect(r, -FBevelWidth, -FBevelWidth);
            return;
        }
        const bool raised = cut == bvRaised;
        Frame3D(c, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, FBevelWidth);
    };
    bevel(FBevelOuter);
    InflateRect(r, -FBorderWidth, -FBorderWidth);
    bevel(FBevelInner);
    if (!FParentBackground) {
        c->Brush()->SetColor(FColor);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    // The caption is drawn on one line, vertically centred, over a clear brush so the fill or the
    // parent's background stays visible behind it.
    if (!FShowCaption || FText.empty()) return;
    c->SetFont(FFont.get());
    if (!FEnabled) c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    c->DrawText(FText, r, DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | AlignmentTextFlag(FAlignment));
}

// The inset is 1 for the single border plus BevelWidth for each bevel that is not bvNone. For
// example, a single border with raised outer and lowered inner bevels of width 2 gives 1 + 2 + 2 =
// 5 pixels on every side.
void TCustomPanel::AdjustClientRect(TRect& rect)
{
    TCustomControl::AdjustClientRect(rect);
    int bevel = 0;
    if (FBorderSingle) bevel += 1;
    if (FBevelOuter != bvNone) bevel += FBevelWidth;
    if (FBevelInner != bvNone) bevel += FBevelWidth;
    InflateRect(rect, -bevel, -bevel);
}

void TCustomPanel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(m); return;
    default: TCustomControl::Dispatch(m); return;
    }
}

// The panel repaints so the new caption shows, then passes the message on so the base handling
// still runs.
void TCustomPanel::CMTextChanged(TMessage& m)
{
    Invalidate();
    TCustomControl::Dispatch(m);
}

// ============================================================================ TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    FControlStyle |= csReplicatable;
    FWidth = 50;
    FHeight = 50;
}

void TBevel::SetShape(TBevelShape value)
{
    FShape = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value)
{
    FStyle = value;
    Invalidate();
}

// bsLowered draws the shadow colour first (top and left) and the highlight second; bsRaised swaps
// them. Each line shape is two 1-pixel lines side by side in those colours.
void TBevel::Paint()
{
    TCanvas* c = FCanvas.get();
    const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = FWidth, h = FHeight;
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    const auto line = [c](TColor color, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(color);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    switch (FShape) {
    case bsBox: {
        TRect r(0, 0, w, h);
        Frame3D(c, r, first, second, 1);
        break;
    }
    // bsFrame draws two 1-pixel frames one pixel apart. The second-colour frame starts at (1,1),
    // the first-colour frame ends at (w-1,h-1), and together they give an etched look.
    case bsFrame: {
        TRect r(1, 1, w, h);
        Frame3D(c, r, second, second, 1);
        r = TRect(0, 0, w - 1, h - 1);
        Frame3D(c, r, first, first, 1);
        break;
    }
    case bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    // A spacer only takes up room; nothing is drawn.
    case bsSpacer: break;
    }
}

// ============================================================================ TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>())
{
    FControlStyle |= csReplicatable;
    FWidth = 105;
    FHeight = 105;
    // Every change to the picture re-applies transparency, auto-size and a repaint through
    // PictureChanged.
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

// The hook is cleared before FPicture is destroyed, so the lambda that captures this is not left
// set while the image's members are torn down.
TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::SetStretch(bool value)
{
    FStretch = value;
    Invalidate();
}

void TImage::SetCenter(bool value)
{
    FCenter = value;
    Invalidate();
}

void TImage::SetProportional(bool value)
{
    FProportional = value;
    Invalidate();
}

void TImage::SetTransparent(bool value)
{
    FTransparent = value;
    // Only the graphic held now is changed; a graphic loaded later gets transparency from
    // PictureChanged.
    if (TGraphic* g = FPicture->Graphic()) g->SetTransparent(value);
    Invalidate();
}

void TImage::SetAutoSize(bool value)
{
    // Turning auto-size on resizes the control to the picture straight away.
    FAutoSize = value;
    PictureChanged();
}

void TImage::PictureChanged()
{
    // This only ever sets transparency on; a new graphic while Transparent is false is left as it
    // came.
    if (TGraphic* g = FPicture->Graphic(); g && FTransparent) g->SetTransparent(true);
    // A picture with a zero width or height leaves the bounds alone. Left and top are kept.
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
    Invalidate();
}

// Scaling happens with Stretch, or with Proportional when the picture is larger than the control;
// a smaller picture keeps its size unless Stretch is set. For example, a 200x200 picture in a
// 100x50 proportional control gives 100*200 = 20000, which is not below 50*200 = 10000. So h = 50
// and w = 200*50/200 = 50, and Center puts it at x = 25. The products are computed in 64 bits so
// large sizes do not overflow.
TRect TImage::DestRect() const
{
    const int pw = FPicture->Width(), ph = FPicture->Height();
    int w = pw, h = ph;
    if (FStretch || (FProportional && (pw > FWidth || ph > FHeight))) {
        if (FProportional && pw > 0 && ph > 0) {
            // Fit inside, keeping the picture's proportions.
            if (static_cast<int64_t>(FWidth) * ph < static_cast<int64_t>(FHeight) * pw) {
                w = FWidth;
                h = static_cast<int>(static_cast<int64_t>(ph) * FWidth / pw);
            } else {
                h = FHeight;
                w = static_cast<int>(static_cast<int64_t>(pw) * FHeight / ph);
            }
        } else {
            w = FWidth;
            h = FHeight;
        }
    }
    int x = 0, y = 0;
    // The offset goes negative when an unscaled picture is larger than the control, which shows
    // its middle part.
    if (FCenter) {
        x = (FWidth - w) / 2;
        y = (FHeight - h) / 2;
    }
    return Bounds(x, y, w, h);
}

void TImage::Paint()
{
    TCanvas* c = FCanvas.get();
    const TGraphic* g = FPicture->Graphic();
    if (!g || g->Empty()) return;
    const TRect r = DestRect();
    // A picture at its natural size is drawn directly; any other size is stretched into the
    // rectangle.
    if (r.Width() == g->Width() && r.Height() == g->Height()) c->Draw(r.Left, r.Top, g);
    else c->StretchDraw(r, g);
}

// ============================================================================ TLinkLabel

std::vector<TLinkLabel::TRun> ParseLinkText(const std::string& caption)
{
    std::vector<TLinkLabel::TRun> runs;
    size_t i = 0;
    // Searching a lower-cased copy makes "<A HREF" match. Each character maps to exactly one
    // character, so positions in low are the same as in caption.
    const auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string low = lower(caption);
    while (i < caption.size()) {
        const size_t open = low.find("<a", i);
        // The tag counts only as "<a>" or "<a " followed by more text, so "<abbr>" or a trailing
        // "<a" is not taken for a link.
        const bool tagStart = open != std::string::npos && open + 2 < caption.size() &&
                              (caption[open + 2] == '>' || caption[open + 2] == ' ');
        const size_t close = tagStart ? low.find('>', open) : std::string::npos;
        const size_t end = close != std::string::npos ? low.find("</a>", close) : std::string::npos;
        // A missing or unclosed tag turns everything from i onward into one plain run, markup and
        // all; for example, "see <a href" gives the single run "see <a href". An empty caption
        // gives no runs.
        if (!tagStart || close == std::string::npos || end == std::string::npos) {
            runs.push_back({caption.substr(i), "", false, TRect()});
            break;
        }
        // Text before the tag becomes a plain run only when it is not empty.
        if (open > i) runs.push_back({caption.substr(i, open - i), "", false, TRect()});
        TLinkLabel::TRun link;
        link.IsLink = true;
        // The link text is cut from caption rather than low, so it keeps its case.
        link.Text = caption.substr(close + 1, end - close - 1);
        const std::string attributes = caption.substr(open + 2, close - open - 2);
        // href is looked for before id, and the first one found is used. A quoted value runs to
        // the matching quote, so href='a b' gives "a b". An unquoted value ends at the next space;
        // a value with no closing quote or space runs to the end of the attributes.
        for (const char* name : {"href=", "id="}) {
            const size_t at = lower(attributes).find(name);
            if (at == std::string::npos) continue;
            size_t v = at + std::string(name).size();
            const char quote = v < attributes.size() && (attributes[v] == '"' || attributes[v] == '\'') ? attributes[v++] : ' ';
            const size_t stop = attributes.find(quote == ' ' ? ' ' : quote, v);
            link.Link = attributes.substr(v, stop == std::string::npos ? std::string::npos : stop - v);
            break;
        }
        // With neither attribute, or an empty value, clicking reports the link's own text.
        if (link.Link.empty()) link.Link = link.Text;
        runs.push_back(link);
        // Parsing resumes just past the four characters of "</a>".
        i = end + 4;
    }
    return runs;
}

TLinkLabel::TLinkLabel(TComponent* AOwner) : TCustomControl(AOwner)
{
    FWidth = 60;
    FHeight = 17;
    FControlStyle |= csReplicatable;
}

void TLinkLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    Layout();
}

std::string TLinkLabel::DisplayText() const
{
    std::string out;
    for (const TRun& r : ParseLinkText(FText)) out += r.Text;
    return out;
}

// The runs are laid out left to right on one line from x = 0, each measured in the label's font.
// The line height comes from "Wg", whose letters reach both the ascender and the descender.
void TLinkLabel::Layout()
{
    FRuns = ParseLinkText(FText);
    TCanvas* c = FCanvas.get();
    c->SetFont(FFont.get());
    int x = 0;
    const int h = c->TextHeight("Wg");
    for (TRun& r : FRuns) {
        const int w = c->TextWidth(r.Text);
        r.Bounds = TRect(x, 0, x + w, h);
        x += w;
    }
    // Auto-size waits while the label is still loading, and keeps a width of at least 1 pixel when
    // the caption is empty.
    if (FAutoSize && !HasState(csLoading)) SetBounds(FLeft, FTop, std::max(1, x), h);
}

void TLinkLabel::Paint()
{
    TCanvas* c = FCanvas.get();
    c->Brush()->SetColor(FColor);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    c->Brush()->SetStyle(bsClear);
    for (const TRun& r : FRuns) {
        // The font is reset for every run, because link styling changes the canvas font and would
        // otherwise carry into the runs that follow.
        c->SetFont(FFont.get());
        if (r.IsLink) {
            c->Font()->SetColor(FEnabled ? clHotLight : clGrayText);
            c->Font()->SetStyle(c->Font()->Style() | fsUnderline);
        } else if (!FEnabled) {
            c->Font()->SetColor(clGrayText);
        }
        c->TextOut(r.Bounds.Left, r.Bounds.Top, r.Text);
    }
}

void TLinkLabel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    bool overLink = false;
    for (const TRun& r : FRuns) overLink |= r.IsLink && r.Bounds.Contains(TPoint(X, Y));
    // The cursor becomes a pointing hand over any link and goes back to the control's own cursor
    // elsewhere; nothing is set before a native widget exists.
    if (HandleAllocated()) Native()->Widget->setCursor(overLink ? Qt::PointingHandCursor : ToQtCursor(FCursor));
}

void TLinkLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Only a left click on an enabled label counts. The first link under the point is reported,
    // always as sltURL.
    if (Button != mbLeft || !FEnabled) return;
    for (const TRun& r : FRuns)
        if (r.IsLink && r.Bounds.Contains(TPoint(X, Y))) {
            if (OnLinkClick) OnLinkClick(this, r.Link, sltURL);
            return;
        }
}

void TLinkLabel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED: CMTextOrFontChanged(m); return;
    case CM_FONTCHANGED: CMTextOrFontChanged(m); return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TLinkLabel::CMTextOrFontChanged(TMessage& m)
{
    // The base runs first so the new text or font is in place before Layout measures the runs
    // again.
    TCustomControl::Dispatch(m);
    Layout();
    Invalidate();
}
