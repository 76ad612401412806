/*
 * Lays out rich runs as lines of pieces. The constructor sets each run's font on the canvas,
 * splits the run's text at CR LF into paragraphs and each paragraph into words with their trailing
 * blanks, and starts a new line when a word's visible part would pass the width. endLine fixes
 * each line's base line, height and top from its pieces' ascent, descent and lift. DrawPieces
 * applies each piece's run font again and places the piece either at its stored X or, right to
 * left, through PlaceWordsFromRight. The constructor and DrawPieces each put back the canvas font
 * they found.
 */
#include "grid/view/RichCellLayout.h"

#include "grid/base/TextDirection.h"
#include "platform/graphics/GdiConst.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cmath>

namespace {

// Pieces of a paragraph: each word with the blanks that follow it.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        // A piece runs on to the first non-blank after its first blank, so "  ab cd" gives "  ",
        // "ab " and "cd".
        end = end == std::string::npos ? text.size() : text.find_first_not_of(' ', end);
        // When only blanks follow, they all belong to the last piece.
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// A word without the blanks that follow it.
std::string Trimmed(const std::string& word) { return word.substr(0, word.find_last_not_of(' ') + 1); }

}  // namespace

void TRichCellLayout::ApplyFont(TCanvas* canvas, size_t run) const
{
    const TRichRun& r = FRuns[run];
    TFont* f = canvas->Font();
    // Each run starts again from the base font, so the style and colour of the run applied before
    // never leak into this one.
    f->Assign(&FBase);
    if (!r.FontName.empty()) f->SetName(r.FontName);
    // The size is halved, rounding up: 21 gives 11 points and 24 gives 12; a size of 0 or less
    // keeps the base font's size.
    int points = r.FontSize > 0 ? (r.FontSize + 1) / 2 : FBase.Size();
    // Raised and lowered text is set smaller, as a rich edit sets it.
    if (r.Offset != 0) points = std::max(1, points * 2 / 3);
    f->SetSize(points);
    TFontStyles style = 0;
    if (r.Bold) style |= fsBold;
    if (r.Italic) style |= fsItalic;
    if (r.Underline) style |= fsUnderline;
    if (r.Strike) style |= fsStrikeOut;
    f->SetStyle(style);
    // A negative colour keeps the base font's colour.
    if (r.Color >= 0) f->SetColor(static_cast<TColor>(r.Color));
}

TRichCellLayout::TRichCellLayout(TCanvas* canvas, const std::vector<TRichRun>& runs, int width) : FRuns(runs)
{
    FBase.Assign(canvas->Font());
    // Vertical dots per inch, kept at 1 or more; these convert offsets from twips to pixels.
    FDpi = std::max(1, GetDeviceCaps(canvas, LOGPIXELSY));
    TFont saved;
    saved.Assign(canvas->Font());
    // Measured in the canvas font before any run's font is applied; used for empty lines and the
    // minimum lift.
    const int baseHeight = canvas->TextHeight("gh");

    TLine line;
    int x = 0;
    const auto endLine = [&] {
        // The base line lies below the highest piece; the line ends below the lowest.
        int above = line.Pieces.empty() ? baseHeight : 0, below = 0;
        for (const TPiece& p : line.Pieces) {
            above = std::max(above, p.Ascent + p.Lift);
            // Lift raises a piece, so it adds to the room above the base line and takes from the
            // room below: ascent 10, descent 3 and lift 4 give 14 above and 0 below.
            below = std::max(below, p.Descent - p.Lift);
        }
        line.Base = above;
        line.Height = std::max(1, above + below);
        line.Top = FSize.cy;
        FSize.cy += line.Height;
        // x includes the trailing blanks of the line's last piece, so those count toward the
        // widest line.
        FSize.cx = std::max(FSize.cx, x);
        FLines.push_back(std::move(line));
        line = TLine();
        x = 0;
    };

    for (size_t run = 0; run < FRuns.size(); ++run) {
        ApplyFont(canvas, run);
        const TTextMetric tm = canvas->TextMetrics();
        int lift = 0;
        if (FRuns[run].Offset != 0) {
            // The offset in twips, at least a third of the line: text that is raised must look raised.
            const int twips = static_cast<int>(std::lround(std::abs(FRuns[run].Offset) * FDpi / 1440.0));
            lift = std::max(twips, baseHeight / 3) * (FRuns[run].Offset > 0 ? 1 : -1);
        }
        const std::string& text = FRuns[run].Text;
        size_t at = 0;
        // An empty paragraph between two CR LFs still reaches endLine and so gives a blank line; a
        // CR LF at the very end adds no line.
        while (at <= text.size()) {
            size_t cr = text.find("\r\n", at);
            const std::string paragraph = text.substr(at, cr == std::string::npos ? std::string::npos : cr - at);
            for (const std::string& word : Words(paragraph)) {
                const int w = canvas->TextWidth(word);
                const std::string visible = word.substr(0, word.find_last_not_of(' ') + 1);
                const int ink = visible.empty() ? 0 : canvas->TextWidth(visible);
                // Wrapping tests only the visible ink, so trailing blanks may hang past the width;
                // a first piece on a line is never wrapped, however wide.
                if (width > 0 && !line.Pieces.empty() && x + ink > width) endLine();
                line.Pieces.push_back(TPiece{word, run, x, w, tm.tmAscent, tm.tmDescent, lift});
                x += w;
            }
            if (cr == std::string::npos) break;
            endLine();
            at = cr + 2;
        }
    }
    // A layout with no words keeps a size of 0 by 0.
    if (!line.Pieces.empty()) endLine();
    canvas->Font()->Assign(&saved);
}

void TRichCellLayout::Draw(TCanvas* canvas, int left, int top, TColor color) const
{
    DrawPieces(canvas, left, top, color, false);
}

void TRichCellLayout::DrawFromRight(TCanvas* canvas, int right, int top, TColor color) const
{
    DrawPieces(canvas, right, top, color, true);
}

void TRichCellLayout::DrawPieces(TCanvas* canvas, int x0, int top, TColor color, bool fromRight) const
{
    TFont saved;
    saved.Assign(canvas->Font());
    // Pieces are drawn over what is already on the canvas, without filling a background.
    canvas->SetBkMode(TRANSPARENT);
    const auto put = [&](const TLine& line, const TPiece& p, int x, const std::string& text) {
        ApplyFont(canvas, p.Run);
        // The colour override comes after ApplyFont because ApplyFont sets the run's own colour.
        if (color != clNone) canvas->Font()->SetColor(color);
        // Each piece's top is set so that its base line meets the line's base line less its lift:
        // line top 20, base 14, lift 4 and ascent 10 put it at top + 20.
        canvas->TextOut(x, top + line.Top + line.Base - p.Lift - p.Ascent, text);
    };
    for (const TLine& line : FLines) {
        if (!fromRight) {
            for (const TPiece& p : line.Pieces) put(line, p, x0 + p.X, p.Text);
            continue;
        }
        // Right to left the words follow each other leftwards from the right edge; a stretch of left-to-right
        // words (with the neutral ones between them) keeps its own order, as the reading order has it.
        std::vector<TLineWord> words;
        int start = 0;
        for (const TPiece& p : line.Pieces) {
            ApplyFont(canvas, p.Run);
            // Each word gives its start and full width, the width of its text without blanks, and
            // its reading direction; places[k].Left is then taken as a distance to the left of x0.
            words.push_back({start, p.Width, canvas->TextWidth(Trimmed(p.Text)), WordDirection(p.Text)});
            start += p.Width;
        }
        const std::vector<TWordPlace> places = PlaceWordsFromRight(words);
        for (size_t k = 0; k < words.size(); ++k)
            put(line, line.Pieces[k], x0 - places[k].Left, Trimmed(line.Pieces[k].Text));
    }
    canvas->Font()->Assign(&saved);
}
