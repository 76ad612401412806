/*
 * Lays out and draws mark-up text line by line on a canvas. RenderMarkup packs its many parameters
 * into TMarkupRenderArgs and runs one TMarkupRenderer; DrawMarkup, MeasureMarkup and HitTestMarkup
 * build that call from a TMarkupRequest and collect the outputs in a TMarkupResult. Run
 * preprocesses the text and then takes one line at a time: a layout pass measures the pieces and
 * decides where the line ends, and unless only measuring, a draw or hit-test pass replays the same
 * line text from the state carried over. Tag applies each tag to the canvas font, the brush and
 * renderer fields, and these persist from line to line.
 */
#include "grid/base/MarkupRender.h"

#include "grid/base/MarkupLanguage.h"
#include "grid/base/MarkupRenderState.h"
#include "grid/base/MarkupUtils.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// Text as the prefix processing of text output shows it: "&x" is x, "&&" one "&".
std::string WithoutPrefixes(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An "&" is skipped and the character after it is always copied. Example: "a&&b" becomes
        // "a&b" and "&x" becomes "x"; a lone "&" at the end is dropped.
        if (s[i] == '&') {
            if (++i >= s.size()) break;
        }
        out += s[i];
    }
    return out;
}

// The entities of the whole text, replaced outside tags: a control's VALUE or an anchor's HREF keeps its
// "&amp;", which its own reader decodes.
std::string ReplaceTextEntities(const std::string& text)
{
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t lt = text.find('<', at);
        // From a "<" that has no ">" after it, the rest is treated as text and gets its entities
        // replaced.
        const size_t gt = lt == std::string::npos ? std::string::npos : text.find('>', lt);
        if (gt == std::string::npos) {
            out += ReplaceMarkupEntities(text.substr(at));
            break;
        }
        out += ReplaceMarkupEntities(text.substr(at, lt - at));
        // The tag is copied unchanged, its ">" included.
        out += text.substr(lt, gt - lt + 1);
        at = gt + 1;
    }
    return out;
}

}  // namespace

bool RenderMarkup(TCanvas* Canvas, const std::string& Text, TRect Bounds, TCustomImageList* Images, int MouseX,
                  int MouseY, int FocusAnchor, int HoverAnchor, int ShadowOffset, bool HitTestOnly, bool MeasureOnly,
                  bool Printing, bool KeepFontColor, bool BlinkOn, bool HoverOnlyStyle, bool WordWrap,
                  bool MousePressed, double PrintScale, TColor AnchorColor, TColor HoverBackColor,
                  TColor HoverFontColor, TColor ShadowColor, std::string& AnchorAtPoint, std::string& PlainText,
                  std::string& FocusedAnchorRef, std::string& AnchorTitleAtPoint, int& MaxLineWidth, int& TotalHeight,
                  int& AnchorCount, int& AnchorNumberAtPoint, TRect& AnchorRectAtPoint, TRect& ControlRect,
                  std::string& ControlID, std::string& ControlValue, std::string& ControlType,
                  THTMLPictureCache* PictureCache, TPictureContainer* Pictures, HWND ThemeWindow, uint8_t BiDiMode)
{
    TMarkupRenderArgs args{Canvas,           Bounds,          Images,          MouseX,           MouseY,
                           FocusAnchor,      HoverAnchor,     ShadowOffset,    HitTestOnly,      MeasureOnly,
                           Printing,         KeepFontColor,   BlinkOn,         HoverOnlyStyle,   WordWrap,
                           MousePressed,     PrintScale,      AnchorColor,     HoverBackColor,   HoverFontColor,
                           ShadowColor,      AnchorAtPoint,   PlainText,       FocusedAnchorRef, AnchorTitleAtPoint,
                           MaxLineWidth,     TotalHeight,     AnchorCount,     AnchorNumberAtPoint,
                           AnchorRectAtPoint, ControlRect,    ControlID,       ControlValue,     ControlType,
                           PictureCache,     Pictures,        ThemeWindow,     BiDiMode};
    TMarkupRenderer renderer(args);
    return renderer.Run(Text);
}

namespace {

TMarkupResult RunRequest(TCanvas* canvas, const TMarkupRequest& q, TPoint at, bool hitTest, bool measure,
                         const std::string& controlID)
{
    // The result starts with the caller's control ID, which Run keeps for a hit test because it
    // clears ControlID only when not hit-testing.
    TMarkupResult r;
    r.ControlID = controlID;
    r.Hit = RenderMarkup(canvas, q.Text, q.Bounds, q.Images, at.X, at.Y, q.FocusAnchor, q.HoverAnchor, q.ShadowOffset,
                         hitTest, measure, q.Printing, q.KeepFontColor, q.BlinkOn, q.HoverOnlyStyle, q.WordWrap,
                         q.MousePressed, q.PrintScale, q.AnchorColor, q.HoverBackColor, q.HoverFontColor,
                         q.ShadowColor, r.AnchorAtPoint, r.PlainText, r.FocusedAnchorRef, r.AnchorTitle, r.Width,
                         r.Height, r.AnchorCount, r.AnchorNumber, r.AnchorRect, r.ControlRect, r.ControlID,
                         r.ControlValue, r.ControlType, q.PictureCache, q.Pictures, q.ThemeWindow, q.BiDiMode);
    return r;
}

}  // namespace

TMarkupResult DrawMarkup(TCanvas* Canvas, const TMarkupRequest& Request)
{
    // Hover and anchor tests use the request's own mouse point.
    return RunRequest(Canvas, Request, Request.Mouse, false, false, {});
}

TMarkupResult MeasureMarkup(TCanvas* Canvas, const TMarkupRequest& Request)
{
    return RunRequest(Canvas, Request, TPoint(-1, -1), false, true, {});
}

TMarkupResult HitTestMarkup(TCanvas* Canvas, const TMarkupRequest& Request, TPoint At, const std::string& ControlID)
{
    // The hit test lays the lines out as a measure does and tests the point in each line's second pass.
    return RunRequest(Canvas, Request, At, true, true, ControlID);
}

unsigned BiDiDrawTextFlags(unsigned flags, uint8_t biDiMode)
{
    // Outside a Middle East locale the flags pass through unchanged.
    if (!MiddleEastLocale()) return flags;
    // Mode 1 mirrors the horizontal alignment: right becomes the default left, left becomes right,
    // and centre stays.
    if (biDiMode == 1) {
        if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
        else if (!(flags & DT_CENTER))
            flags |= DT_RIGHT;
    }
    // Example: the renderer's flags with mode 1 gain both DT_RIGHT and DT_RTLREADING.
    if (biDiMode != 0) flags |= DT_RTLREADING;
    return flags;
}

int SelectRotatedFont(TCanvas* canvas, int degrees)
{
    // The font's orientation is in tenths of a degree, so 90 degrees is set as 900. The old value
    // is returned so that RestoreUnrotatedFont can put it back.
    const int previous = canvas->Font()->Orientation();
    canvas->Font()->SetOrientation(degrees * 10);
    return previous;
}

void RestoreUnrotatedFont(TCanvas* canvas, int previous) { canvas->Font()->SetOrientation(previous); }

// ============================================================================ One render

int TMarkupRenderer::GH() const { return C->TextHeight("gh"); }

// A clear brush is reported as clNone. Together with SetBack, this lets a tag save the background
// and restore it later, clear state included.
TColor TMarkupRenderer::Back() const { return C->Brush()->Style() == bsClear ? clNone : C->Brush()->Color(); }

// A background of clNone is a clear brush: text is then drawn without one.
void TMarkupRenderer::SetBack(TColor color)
{
    if (color == clNone)
        C->Brush()->SetStyle(bsClear);
    else
        C->Brush()->SetColor(color);
}

// With HoverOnlyStyle, only the anchor whose number equals HoverAnchor is styled. That number
// counts from 1 because the anchor tag has already incremented AnchorCount, while FocusAnchor is
// compared with AnchorCount - 1.
bool TMarkupRenderer::Styled() const { return !A.HoverOnlyStyle || A.AnchorCount == A.HoverAnchor; }

TMarkupCarry TMarkupRenderer::Carry() const
{
    // Snapshots the state that the layout pass changes, so the second pass of the same line starts
    // exactly where the first did. Fonts are not part of the snapshot; FLayoutFont and FDrawFont
    // carry them for each pass.
    return {FInAnchor, FHref, FTitle, A.AnchorCount, FListLevel, FPictureCounter, FHidden, FShadow, FErrorMark};
}

void TMarkupRenderer::Restore(const TMarkupCarry& carry)
{
    FInAnchor = carry.InAnchor;
    FHref = carry.Href;
    FTitle = carry.Title;
    A.AnchorCount = carry.AnchorCount;
    FListLevel = carry.ListLevel;
    FPictureCounter = carry.PictureCounter;
    FHidden = carry.Hidden;
    FShadow = carry.Shadow;
    FErrorMark = carry.ErrorMark;
}

bool TMarkupRenderer::Run(const std::string& source)
{
    // Pen, brush and font are saved here and restored once all lines are done.
    const TColor penColor = C->Pen()->Color();
    const int penWidth = C->Pen()->Width();
    TBrush entryBrush;
    entryBrush.Assign(C->Brush());
    TFont entryFont;
    entryFont.Assign(C->Font());
    // All three fonts start as copies of the canvas font. FBaseFont is what the end tags fall back
    // to, and the other two carry each pass's font from one line to the next, so a font tag left
    // open still applies on the following line.
    for (auto* font : {&FBaseFont, &FLayoutFont, &FDrawFont}) {
        *font = std::make_unique<TFont>();
        (*font)->Assign(C->Font());
    }
    // The brush colour on entry is the colour that blink-off text is drawn in.
    FEntryBrushColor = C->Brush()->Color();
    SetBack(clNone);
    FThemed = MarkupSystemSupportsThemes() && MarkupThemesActive();

    A.ControlRect = TRect();
    A.PlainText.clear();
    A.FocusedAnchorRef.clear();
    A.AnchorTitleAtPoint.clear();
    A.ControlValue.clear();
    A.ControlType.clear();
    if (!A.HitTestOnly) A.ControlID.clear();
    A.MaxLineWidth = 0;
    A.TotalHeight = 0;
    A.AnchorCount = 0;
    // AnchorNumberAtPoint stays -1 when no anchor lies under the point.
    A.AnchorNumberAtPoint = -1;
    bool result = false;

    const int left = A.Bounds.Left + 1;
    int top = A.Bounds.Top;
    C->SetBkMode(TRANSPARENT);
    // Pieces are bottom-aligned single lines, so each one sits on the bottom of its line band. The
    // ellipsis is added only without word wrap.
    FFlags = BiDiDrawTextFlags(DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING, A.BiDiMode);
    if (!A.WordWrap) FFlags |= DT_END_ELLIPSIS;

    std::string text = LineBreaksToBR(UnbracketHashTags(ReplaceTextEntities(source)), true);
    // Each round of the loop takes one line from the front of text.
    while (!text.empty()) {
        C->Font()->Assign(FLayoutFont.get());
        const TMarkupCarry carry = Carry();
        FSub = FSup = false;
        TMarkupLine line;
        // The line height starts as the text height of "gh", so a line with no text still has
        // height. h0 is kept for the stop test at the end of the round.
        line.Height = GH();
        const int h0 = line.Height;
        const size_t before = text.size();
        const std::string lineText = Pass(text, TRect(left, top, A.Bounds.Right, A.Bounds.Bottom), line, TPass::Layout);
        if (text.size() == before) text.clear();  // a line that takes nothing would come back for ever
        // The font left by this line's tags becomes the starting font for the next line's layout.
        FLayoutFont->Assign(C->Font());

        if (!A.MeasureOnly) {
            // The second pass starts the line as the first did.
            Restore(carry);
            FSub = FSup = false;
            TRect aligned(left, top, A.Bounds.Right, A.Bounds.Bottom);
            // FAlign comes from the latest P tag seen in layout; 1 is right and 2 is centre. Right
            // alignment moves Left so the line ends at Right, but never past the original left
            // edge.
            if (FAlign == 1) {
                if (aligned.Right - line.X > aligned.Left) aligned.Left = aligned.Right - line.X;
            } else if (FAlign == 2) {
                // Example: Left 1, Right 200 and line.X 99 leave 100 spare pixels, so Left moves
                // by 50 to 51.
                if (aligned.Right - aligned.Left - line.X > 0) aligned.Left += (aligned.Right - aligned.Left - line.X) / 2;
            }
            aligned.Left += FIndent;
            // The bottom is sized to this line's height plus its sub and sup room, so the
            // bottom-aligned pieces land on this line.
            aligned.Bottom = top + line.Height + line.SubDepth + line.SupHeight;
            C->Font()->Assign(FDrawFont.get());
            // The second pass consumes a copy of the line text.
            std::string again = lineText;
            Pass(again, aligned, line, A.HitTestOnly ? TPass::HitTest : TPass::Draw);
            const int gh = GH();
            // The result is true for an item hit reported for the line, or in a hit test for an
            // anchor hit where the mouse lies within the gh pixels above the lifted bottom.
            if (line.ItemHit ||
                (A.HitTestOnly && line.AnchorHit && aligned.Bottom - line.Lift - gh < A.MouseY &&
                 A.MouseY < aligned.Bottom - line.Lift))
                result = true;
            FDrawFont->Assign(C->Font());
        }

        const int advance = line.Height + line.SubDepth + line.SupHeight;
        top += advance;
        A.TotalHeight += advance;
        // Drawing stops once another line of the first line's height would not fit. A measure goes
        // on to the end to get the total height.
        if (top + h0 > A.Bounds.Bottom && !A.MeasureOnly) break;
    }

    C->Pen()->SetColor(penColor);
    C->Pen()->SetWidth(penWidth);
    C->Brush()->Assign(&entryBrush);
    // The entry font also takes back a turn whose closing tag is missing.
    C->Font()->Assign(&entryFont);
    // Empty text still reports the height of one line.
    if (A.TotalHeight == 0) A.TotalHeight = GH();
    // A measure always returns false.
    return result && !A.MeasureOnly;
}

int TMarkupRenderer::PieceBottom(const TRect& lineRect, const TMarkupLine& line) const
{
    // A superscript rises by SupHeight and a subscript drops by SubDepth, then the lift applies.
    // Example: bottom 30 with SupHeight 3 and Lift 0 gives 27.
    int bottom = lineRect.Bottom;
    if (FSup) bottom -= line.SupHeight;
    if (FSub) bottom += line.SubDepth;
    return bottom - line.Lift;
}

std::string TMarkupRenderer::Pass(std::string& text, const TRect& rect, TMarkupLine& line, TPass pass)
{
    std::string out;
    TRect lineRect = rect;
    // The bottom is pulled up by SubDepth, leaving room below the line for subscripts.
    lineRect.Bottom -= line.SubDepth;
    // line.X is the running width from the line's start, reset for each pass.
    line.X = 0;
    line.AnchorHit = false;
    line.ItemHit = false;
    FListItemOnLine = false;
    FLineVisible.clear();
    FAnchorStartedOnLine = false;
    FTrailing = 0;
    const bool drawing = Drawing(pass);
    // Right to left the pieces follow each other from the line's right edge leftwards.
    const bool fromRight = (FFlags & DT_RTLREADING) && (FFlags & DT_RIGHT) && A.BiDiMode == 1;
    // Words, Places and WordAnchors are built only in the layout pass and reused by the second
    // pass.
    if (pass == TPass::Layout) {
        line.Words.clear();
        line.Places.clear();
        line.WordAnchors.clear();
    }
    size_t nextWord = 0;
    constexpr size_t NoWord = static_cast<size_t>(-1);
    // The distances from the right edge a word covers: a word of a left-to-right stretch where the stretch puts
    // it, any other where its reading order does.
    const auto span = [&](size_t w, int start, int width) {
        if (w < line.Places.size() && line.Places[w].InStretch)
            return std::pair(line.Places[w].Left - width, line.Places[w].Left);
        return std::pair(start, start + width);
    };

    // While a paragraph band is open, each drawn line fills its band across the full width of the
    // bounds before its pieces are drawn.
    if (drawing && FParaBand && Back() != clNone) {
        C->Pen()->SetColor(C->Brush()->Color());
        C->FillRect(TRect(A.Bounds.Left, lineRect.Top, A.Bounds.Right, lineRect.Top + line.Height));
    }
    // A focused anchor carried over from the previous line restarts its focus rectangle at this
    // line's start.
    if (drawing && FFocusOpen) FFocusRect = TRect(lineRect.Left + 1, lineRect.Top, lineRect.Left + 1, lineRect.Top);

    bool ended = false;
    bool hadPiece = false;
    while (!text.empty() && !ended) {
        const size_t lt = text.find('<');
        const size_t blank = A.WordWrap ? text.find(' ') : std::string::npos;
        std::string source;
        // A piece runs up to and including the next blank when that blank comes before any "<",
        // otherwise up to the "<". Example with wrap: "ab cd<b>" gives "ab ", then "cd", then the
        // tag.
        if (lt == std::string::npos || (blank != std::string::npos && blank < lt)) {
            const size_t b = text.find(' ');
            source = b == std::string::npos ? text : text.substr(0, b + 1);
        } else {
            source = text.substr(0, lt);
        }
        // Entities are replaced after the split, so "&nbsp;" never counts as a break point.
        const std::string piece = ReplacePieceEntities(source);

        if (!piece.empty()) {
            TRect measured(0, 0, 0, 0);
            // The piece is measured without the ellipsis, so its width is the full text width.
            C->DrawText(piece, measured, (FFlags & ~DT_END_ELLIPSIS) | DT_CALCRECT);
            const int width = measured.Width(), height = measured.Height();
            line.Height = std::max(line.Height, height);
            // Sub and sup reserve a quarter of the piece height. Example: a height of 16 reserves
            // 4.
            if (FSub) line.SubDepth = std::max(line.SubDepth, height / 4);
            if (FSup) line.SupHeight = std::max(line.SupHeight, height / 4);
            // Plain text is collected in the layout pass only, hidden text included.
            if (pass == TPass::Layout) A.PlainText += piece;

            if (FHidden) {
                // A hidden piece takes no width and is not added to out, so the second pass never
                // sees it.
                text.erase(0, source.size());
            } else {
                const int start = line.X;
                line.X += width;
                const int dx = lineRect.Left + start;
                size_t word = NoWord;
                if (fromRight && pass == TPass::Layout) {
                    // Measured now, placed once the line is laid out: a stretch needs the words after it.
                    std::string ink = piece;
                    while (!ink.empty() && ink.back() == ' ') ink.pop_back();
                    TRect inkRect(0, 0, 0, 0);
                    // The ink width leaves out trailing blanks and is measured only when there
                    // were any.
                    if (ink.size() < piece.size()) C->DrawText(ink, inkRect, (FFlags & ~DT_END_ELLIPSIS) | DT_CALCRECT);
                    word = line.Words.size();
                    line.Words.push_back(
                        {start, width, ink.size() < piece.size() ? inkRect.Width() : width, WordDirection(piece)});
                } else if (fromRight) {
                    while (nextWord < line.Words.size() && line.Words[nextWord].Start < start) ++nextWord;
                    if (nextWord < line.Words.size() && line.Words[nextWord].Start == start) word = nextWord++;
                }
                // In right-to-left layout, anchors are recorded per word and tested once the words
                // are placed at the end of the pass.
                if (HitPass(pass) && FInAnchor && !FHref.empty() && fromRight && pass == TPass::Layout) {
                    line.WordAnchors.push_back({word, FHref, FTitle, A.AnchorCount});
                } else if (HitPass(pass) && FInAnchor && !FHref.empty()) {
                    // The mouse position is taken as a distance from the right edge when
                    // right-to-left, and from the left edge otherwise.
                    const int mouse = fromRight ? lineRect.Right - A.MouseX : A.MouseX - lineRect.Left;
                    const auto [from, to] = fromRight ? span(word, start, width) : std::pair(start, line.X);
                    if (mouse >= from && mouse <= to && A.MouseY >= lineRect.Top &&
                        A.MouseY < BandBottom(rect, line, pass)) {
                        line.AnchorHit = true;
                        A.AnchorAtPoint = FHref;
                        A.AnchorTitleAtPoint = FTitle;
                        FRecordAnchor = true;
                    }
                }
                if (drawing) {
                    const bool inStretch = word < line.Places.size() && line.Places[word].InStretch;
                    // In reading order right-to-left, a piece covers from right - width to right,
                    // where right is lineRect.Right - start.
                    const int right = fromRight ? lineRect.Right - start : lineRect.Right;
                    int pieceLeft = fromRight ? right - width : dx;
                    if (inStretch) {
                        // Left to right inside the stretch, its blanks after it.
                        pieceLeft = lineRect.Right - line.Places[word].Left;
                        const TValueGuard<unsigned> leftToRight(FFlags, FFlags & ~(DT_RIGHT | DT_RTLREADING));
                        DrawPiece(piece, TRect(pieceLeft, lineRect.Top, pieceLeft + width, PieceBottom(lineRect, line)),
                                  width);
                    } else {
                        DrawPiece(
                            piece,
                            TRect(fromRight ? lineRect.Left : dx, lineRect.Top, right, PieceBottom(lineRect, line)),
                            width);
                    }
                    // The href of the focused anchor is reported when that anchor is drawn.
                    if (FInAnchor && !FHref.empty() && A.AnchorCount - 1 == A.FocusAnchor) A.FocusedAnchorRef = FHref;
                    if (FErrorMark) DrawZigzag(pieceLeft, pieceLeft + width, lineRect.Bottom);
                }
                // A piece ends in a blank only if entity replacement kept its length. That blank's
                // width goes into FTrailing, which is taken off the line width when the pass ends.
                const bool endsInBlank = source.back() == ' ' && piece.size() == source.size();
                if (pass == TPass::Layout) {
                    // A piece that continues a word stays with it: words are not split.
                    const bool fits = line.X < lineRect.Width() || width >= lineRect.Width() ||
                                      (!FLineVisible.empty() && FLineVisible.back() != ' ');
                    FLineVisible += piece;
                    if (fits || !A.WordWrap) {
                        text.erase(0, source.size());
                        out += source;
                        FTrailing = endsInBlank ? C->TextWidth(" ") : 0;
                        // Without word wrap the line ends with the piece that overflows it, drawn with an ellipsis.
                        if (!fits && hadPiece) text.clear();
                    } else {
                        ended = true;
                        // Its width is undone and its source stays in text for the next line.
                        line.X -= width;
                        // The word goes to the next line, and its anchor with it.
                        if (word != NoWord) {
                            line.Words.pop_back();
                            if (!line.WordAnchors.empty() && line.WordAnchors.back().Word == word)
                                line.WordAnchors.pop_back();
                        }
                    }
                } else {
                    // The second pass consumes the whole line text and makes no line-end
                    // decisions.
                    text.erase(0, source.size());
                    out += source;
                    FTrailing = endsInBlank ? C->TextWidth(" ") : 0;
                }
                hadPiece = true;
            }
        } else if (!source.empty()) {
            text.erase(0, source.size());  // entities that stand for nothing
            out += source;
        }
        // Only a "<" at the front goes on to tag handling.
        if (ended || text.empty() || text[0] != '<') continue;

        // "<" with at most one character after it cannot form a tag, so the rest of the text is
        // dropped.
        if (text.size() <= 2) {
            text.clear();
            break;
        }
        const size_t gt = text.find('>');
        if (gt == std::string::npos) {  // a "<" without a ">" ends the visible text
            text.clear();
            break;
        }
        const std::string tag = text.substr(0, gt + 1);
        bool lineEnds = false;
        // Tag returns false for a second list item on a line and when Picture or Control return
        // false. The tag then stays in text.
        if (!Tag(tag, lineRect, rect, line, pass, lineEnds)) break;  // it starts the next line
        text.erase(0, gt + 1);
        out += tag;
        if (lineEnds) ended = true;
    }

    line.X -= FTrailing;
    // The widest line is taken from the layout pass only.
    if (pass == TPass::Layout) A.MaxLineWidth = std::max(A.MaxLineWidth, line.X);
    if (fromRight && pass == TPass::Layout) {
        // Places can be worked out only once the whole line is known. The anchor tests follow, and
        // when spans overlap the last match wins.
        line.Places = PlaceWordsFromRight(line.Words);
        const int mouse = lineRect.Right - A.MouseX;
        for (const TMarkupLine::TWordAnchor& a : line.WordAnchors) {
            const TLineWord& w = line.Words[a.Word];
            const auto [from, to] = span(a.Word, w.Start, w.Width);
            if (mouse < from || mouse > to || A.MouseY < lineRect.Top || A.MouseY >= BandBottom(rect, line, pass))
                continue;
            line.AnchorHit = true;
            A.AnchorAtPoint = a.Href;
            A.AnchorTitleAtPoint = a.Title;
            A.AnchorNumberAtPoint = a.Number;
            // The distances from the right edge are turned back into x coordinates.
            A.AnchorRectAtPoint =
                TRect(lineRect.Right - to, lineRect.Top, lineRect.Right - from, BandBottom(rect, line, pass));
        }
    }
    // A focused anchor still open at the end of the line gets its focus rectangle drawn up to the
    // line's end.
    if (drawing && FFocusOpen) {
        TRect focus(FFocusRect.Left - 1, FFocusRect.Top, lineRect.Left + line.X + 1, lineRect.Bottom);
        C->DrawFocusRect(focus);
    }
    return out;
}

int TMarkupRenderer::BandBottom(const TRect& rect, const TMarkupLine& line, TPass pass) const
{
    // The layout pass runs on the whole height that is left; its line ends where its height says.
    return pass == TPass::Layout ? rect.Top + line.Height + line.SubDepth + line.SupHeight : rect.Bottom;
}

void TMarkupRenderer::DrawPiece(const std::string& piece, const TRect& r, int width)
{
    // Rotated text goes through TextOut with prefixes resolved by hand, placed gh above the bottom
    // of r. The shadow is drawn first so the text lies on top.
    if (C->Font()->Orientation() != 0) {
        const std::string shown = WithoutPrefixes(piece);
        const int y = r.Bottom - GH();
        if (FShadow) {
            const TColor color = C->Font()->Color();
            C->Font()->SetColor(A.ShadowColor);
            C->TextOut(r.Left + A.ShadowOffset, y + A.ShadowOffset, shown);
            C->Font()->SetColor(color);
        }
        C->TextOut(r.Left, y, shown);
        return;
    }
    std::string shown = piece;
    // A trailing blank that alone overflows the line is not drawn: it would turn the word into an ellipsis.
    if (r.Left + width > r.Right && shown.back() == ' ' && r.Left + width - C->TextWidth(" ") <= r.Right)
        shown.pop_back();
    if (FShadow) {
        const TColor color = C->Font()->Color();
        C->Font()->SetColor(A.ShadowColor);
        TRect s = r;
        OffsetRect(s, A.ShadowOffset, A.ShadowOffset);
        C->DrawText(shown, s, FFlags);
        C->Font()->SetColor(color);
    }
    TRect t = r;
    C->DrawText(shown, t, FFlags);
}

void TMarkupRenderer::DrawZigzag(int left, int right, int bottom)
{
    const TColor color = C->Pen()->Color();
    const int width = C->Pen()->Width();
    C->Pen()->SetColor(clRed);
    C->Pen()->SetWidth(1);
    // x is rounded down to an even number, and the starting phase depends on x mod 4, so the
    // zigzags of neighbouring pieces line up. Example: left 7 gives x 6 and d 0.
    int x = left / 2 * 2;
    int d = x % 4 == 0 ? 2 : 0;
    C->MoveTo(x, bottom - 1 + d);
    while (x < right) {
        x += 2;
        d = 2 - d;
        C->LineTo(x, bottom - 1 + d);
    }
    // The pen is put back as it was.
    C->Pen()->SetColor(color);
    C->Pen()->SetWidth(width);
}

// ============================================================================ Tags

bool TMarkupRenderer::Tag(const std::string& tag, const TRect& lineRect, const TRect& rect, TMarkupLine& line,
                          TPass pass, bool& lineEnds)
{
    using T = TMarkupTag;
    const bool drawing = Drawing(pass);
    // The upper-cased copy serves attributes whose values are tested in upper case.
    const std::string upper = UpperCase(tag);
    TFont* font = C->Font();
    // dx is where the next piece would start.
    const int dx = lineRect.Left + line.X;
    switch (ClassifyMarkupTag(tag)) {
    // None, Control and Image change nothing here; Image and Control are handled by the second
    // switch.
    case T::None:
    case T::Control:
    case T::Image:
        break;

    case T::Anchor: {
        // Anchors are numbered from 1 as they open, and Carry lets the second pass number them the
        // same way.
        ++A.AnchorCount;
        FInAnchor = true;
        FHref = MarkupAttribute(tag, "HREF");
        FTitle = MarkupAttribute(tag, "TITLE");
        bool hoverText = false;
        if (drawing && Styled()) {
            font->SetStyle(font->Style() | fsUnderline);
            // A hover colour applies only when it is not clNone. The old colour is saved for
            // AnchorEnd.
            FAnchorBackSet = A.HoverBackColor != clNone;
            if (FAnchorBackSet) {
                FAnchorBack = Back();
                SetBack(A.HoverBackColor);
            }
            FAnchorTextSet = A.HoverFontColor != clNone;
            if (FAnchorTextSet) {
                FAnchorText = font->Color();
                font->SetColor(A.HoverFontColor);
                // With HoverOnlyStyle, the hover font colour is kept instead of AnchorColor.
                hoverText = A.HoverOnlyStyle;
            }
        }
        if (!A.KeepFontColor && !hoverText) font->SetColor(A.AnchorColor);
        // The focus rectangle opens at the start of the focused anchor.
        if (drawing && A.AnchorCount - 1 == A.FocusAnchor) {
            FFocusOpen = true;
            FFocusRect = TRect(dx, lineRect.Top, dx, lineRect.Top);
        }
        FAnchorStartX = dx;
        FAnchorStartedOnLine = true;
        break;
    }
    case T::AnchorEnd:
        if (drawing && Styled()) {
            font->SetStyle(font->Style() & ~fsUnderline);
            if (FAnchorBackSet) SetBack(FAnchorBack);
            if (FAnchorTextSet) font->SetColor(FAnchorText);
        }
        FAnchorBackSet = FAnchorTextSet = false;
        if (!A.KeepFontColor) font->SetColor(FBaseFont->Color());
        // The anchor's rectangle runs from its start, or from the line's start when it began on an
        // earlier line, to the current x.
        if (FRecordAnchor && HitPass(pass)) {
            A.AnchorRectAtPoint = TRect(FAnchorStartedOnLine ? FAnchorStartX : lineRect.Left, lineRect.Top, dx,
                                        BandBottom(rect, line, pass));
            A.AnchorNumberAtPoint = A.AnchorCount;
            FRecordAnchor = false;
        }
        // The focus rectangle covers a band gh high that ends at the piece bottom.
        if (FFocusOpen && A.AnchorCount - 1 == A.FocusAnchor) {
            const int bottom = PieceBottom(lineRect, line);
            TRect focus(FFocusRect.Left - 1, bottom - GH(), dx + 1, bottom);
            if (drawing) C->DrawFocusRect(focus);
            FFocusOpen = false;
        }
        FInAnchor = false;
        FHref.clear();
        FTitle.clear();
        break;

    case T::Bold: font->SetStyle(font->Style() | fsBold); break;
    case T::BoldEnd: font->SetStyle(font->Style() & ~fsBold); break;
    case T::Italic: font->SetStyle(font->Style() | fsItalic); break;
    case T::ItalicEnd: font->SetStyle(font->Style() & ~fsItalic); break;
    case T::Underline: font->SetStyle(font->Style() | fsUnderline); break;
    case T::UnderlineEnd: font->SetStyle(font->Style() & ~fsUnderline); break;
    case T::Strike: font->SetStyle(font->Style() | fsStrikeOut); break;
    case T::StrikeEnd: font->SetStyle(font->Style() & ~fsStrikeOut); break;

    case T::LineBreak:
        lineEnds = true;
        // Each line break adds "\r" to the plain text.
        if (pass == TPass::Layout) A.PlainText += "\r";
        break;

    case T::Blink:
        // Blink-off text takes the entry brush colour, so it blends into the background.
        if (!A.BlinkOn) font->SetColor(FEntryBrushColor);
        break;
    case T::BlinkEnd: font->SetColor(FBaseFont->Color()); break;

    case T::Body: {
        if (!drawing) break;
        const std::string background = MarkupAttribute(tag, "BACKGROUND");
        if (!background.empty()) BodyBackground(background);
        // BGCOLOR is read from the upper-cased tag, so it is tested for "CL" and '#' in upper
        // case. A value with neither leaves no fill.
        const std::string color = MarkupAttribute(upper, "BGCOLOR");
        TColor fill = clNone;
        if (color.find("CL") != std::string::npos)
            fill = MarkupColorByName(color);
        else if (color.find('#') != std::string::npos)
            fill = MarkupHexColor(color);
        if (fill != clNone) {
            const TColor back = Back();
            SetBack(fill);
            // The whole bounds are filled and the brush is then restored. The fill is kept in
            // FFontBack, so a closing FONT tag returns to it.
            C->FillRect(A.Bounds);
            SetBack(back);
            FFontBack = fill;
        }
        break;
    }

    case T::Error: FErrorMark = true; break;
    case T::ErrorEnd: FErrorMark = false; break;

    case T::Font: {
        const std::string face = MarkupAttribute(tag, "FACE");
        if (!face.empty()) font->SetName(face);
        // " COLOR" has a leading blank so that it does not match inside BGCOLOR.
        if (!A.KeepFontColor && MarkupHasAttribute(upper, " COLOR")) font->SetColor(MarkupColor(MarkupAttribute(upper, " COLOR")));
        if (drawing && !A.KeepFontColor && MarkupHasAttribute(upper, "BGCOLOR")) {
            // The background is saved for FontEnd.
            FFontBack = Back();
            SetBack(MarkupColor(MarkupAttribute(upper, "BGCOLOR")));
        }
        const int size = MarkupFontSizeValue(upper);
        // Example: SIZE="2" gives 10 points and SIZE="20" gives 20 points; -1 leaves the size
        // alone.
        if (size >= 0) font->SetSize(MarkupFontSize(size));
        break;
    }
    case T::FontEnd:
        // The base font's face and size come back.
        font->SetName(FBaseFont->Name());
        font->SetSize(FBaseFont->Size());
        if (drawing && !A.KeepFontColor) {
            font->SetColor(FBaseFont->Color());
            SetBack(FFontBack);
        }
        break;

    case T::Highlight:
        if (drawing) {
            // One saved pair of colours serves HighlightEnd.
            FHiText = font->Color();
            FHiBack = Back();
            font->SetColor(MarkupHighlightTextColor);
            SetBack(MarkupHighlightBrushColor);
        }
        break;
    case T::HighlightEnd:
        if (drawing) {
            font->SetColor(FHiText);
            SetBack(FHiBack);
        }
        break;

    // A rule ends the line and is drawn along the bottom of the line rectangle.
    case T::Rule:
        lineEnds = true;
        if (drawing) {
            const TColor color = C->Pen()->Color();
            C->Pen()->SetColor(clBlack);
            C->MoveTo(lineRect.Left, lineRect.Bottom);
            C->LineTo(lineRect.Right, lineRect.Bottom);
            C->Pen()->SetColor(color);
        }
        break;

    case T::Indent: {
        int indent = 0;
        if (MarkupLetterNumber(tag, 'x', indent)) {
            // The indent is in pixels from Bounds.Left and only ever moves X forward. Example:
            // Bounds.Left 0, lineRect.Left 1 and x="40" give 39; an X already at 50 stays.
            const int x = A.Bounds.Left + indent - lineRect.Left;
            if (x > line.X) line.X = x;
            FTrailing = 0;
        }
        break;
    }

    case T::ListItem: {
        // A second list item on one line returns false, so the line ends before it and the tag
        // starts the next line.
        if (FListItemOnLine) return false;
        FListItemOnLine = true;
        // Each level indents 12 pixels. The bullet is drawn 12 pixels left of the indented start;
        // at level 1 it is drawn at dx.
        line.X += FListLevel * 12;
        FTrailing = 0;
        if (drawing) {
            // The bullet of the classic Symbol font, from the current font: "o" for even levels.
            TRect r(dx + FListLevel * 12 - 12, lineRect.Top, lineRect.Right, lineRect.Bottom);
            C->DrawText(FListLevel % 2 ? "\u2022" : "o", r, DT_NOPREFIX);
        }
        break;
    }
    case T::ListItemEnd: lineEnds = true; break;

    case T::Paragraph: {
        const std::string align = MarkupAttribute(upper, "ALIGN");
        // CENTER is checked last, so it wins over the others. FAlign and FIndent stay until
        // another P tag sets them; the paragraph end leaves them.
        if (align.find("RIGHT") != std::string::npos) FAlign = 1;
        if (align.find("LEFT") != std::string::npos) FAlign = 0;
        if (align.find("CENTER") != std::string::npos) FAlign = 2;
        if (MarkupHasAttribute(upper, "INDENT")) FIndent = LeadingNumber(MarkupAttribute(upper, "INDENT"));
        if (drawing && MarkupHasAttribute(upper, "BGCOLOR")) {
            const std::string value = MarkupAttribute(upper, "BGCOLOR");
            // An empty BGCOLOR gives a clear background.
            const TColor color = value.empty() ? clNone : MarkupColor(value);
            FParaBack = Back();
            SetBack(color);
            if (color != clNone) C->FillRect(TRect(A.Bounds.Left, lineRect.Top, A.Bounds.Right, lineRect.Top + line.Height));
            // The open band makes later lines fill their own band, as the start of Pass shows.
            FParaBand = true;
        }
        break;
    }
    case T::ParagraphEnd:
        lineEnds = true;
        if (drawing) {
            SetBack(FParaBack);
            FParaBand = false;
        }
        break;

    case T::Rotate: {
        int degrees = 0;
        if (MarkupLetterNumber(tag, 'a', degrees)) {
            const int previous = SelectRotatedFont(C, degrees);
            // Only the first rotation's old orientation is saved, so the first end tag goes back
            // to the unrotated font.
            if (!FTurned) FTurnSaved = previous;
            FTurned = true;
        }
        break;
    }
    case T::RotateEnd:
        if (FTurned) RestoreUnrotatedFont(C, FTurnSaved);
        FTurned = false;
        break;

    case T::Shadow: FShadow = true; break;
    case T::ShadowEnd: FShadow = false; break;
    case T::Sub: FSub = true; break;
    case T::Sup: FSup = true; break;
    case T::SubSupEnd: FSub = FSup = false; break;

    case T::List:
        ++FListLevel;
        // A list opens a new line one level deeper.
        lineEnds = true;
        break;
    case T::ListEnd:
        if (FListLevel > 0)
            --FListLevel;
        else
            font->SetStyle(font->Style() & ~fsUnderline);
        break;

    case T::Hidden: FHidden = true; break;
    case T::HiddenEnd: FHidden = false; break;
    }

    // The return value of Picture or Control decides whether the tag is consumed on this line.
    switch (ClassifyMarkupTag(tag)) {
    case T::Image: return Picture(tag, lineRect, line, pass);
    case T::Control: return Control(tag, lineRect, line, pass);
    default: return true;
    }
}
