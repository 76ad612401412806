#include "platform/graphics/Canvas_p.h"

#include <QChar>

#include <algorithm>

namespace {

// One line of formatted text and the characters its prefixes underline.
struct TTextLine {
    QString Text;
    std::vector<int> Underlines;
    int Width = -1;  // measured once: shaping the text is the costly part of drawing it
};

// Measures and draws text with tab stops every eight average characters when tabs are expanded.
class TTextMeasure {
public:
    TTextMeasure(const QFontMetrics& fm, bool expandTabs) : FMetrics(fm), FExpandTabs(expandTabs) {}

    int Width(TTextLine& line) const {
        if (line.Width < 0) line.Width = Width(line.Text);
        return line.Width;
    }

    int Width(const QString& s, int from = 0, int to = -1) const {
        if (to < 0) to = static_cast<int>(s.size());
        if (!FExpandTabs) return FMetrics.horizontalAdvance(s.mid(from, to - from));
        int x = 0;
        int segment = from;
        for (int i = from; i <= to; ++i) {
            if (i == to || s[i] == u'\t') {
                x += FMetrics.horizontalAdvance(s.mid(segment, i - segment));
                if (i < to) x = (x / TabWidth() + 1) * TabWidth();
                segment = i + 1;
            }
        }
        return x;
    }

    // The longest start of `s` whose width stays within `room`, from one pass over the character advances
    // (tab stops included). Kerning is left out, so the answer may be a character long; callers measure it.
    int FittingLength(const QString& s, int room) const {
        int x = 0;
        const int n = static_cast<int>(s.size());
        for (int i = 0; i < n;) {
            const int len = s[i].isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate() ? 2 : 1;
            if (FExpandTabs && s[i] == u'\t')
                x = (x / TabWidth() + 1) * TabWidth();
            else
                x += len == 1 ? FMetrics.horizontalAdvance(s[i]) : FMetrics.horizontalAdvance(s.mid(i, 2));
            if (x > room) return i;
            i += len;
        }
        return n;
    }

    void Draw(QPainter* p, int x, int baseline, const QString& s) const {
        if (!FExpandTabs) {
            p->drawText(QPoint(x, baseline), s);
            return;
        }
        int segment = 0;
        for (int i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == u'\t') {
                if (i > segment) p->drawText(QPoint(x + Width(s, 0, segment), baseline), s.mid(segment, i - segment));
                segment = i + 1;
            }
        }
    }

private:
    const QFontMetrics& FMetrics;
    bool FExpandTabs;
    // Eight average characters, looked up only for text with a tab.
    int TabWidth() const {
        if (FTabWidth == 0) FTabWidth = std::max(1, 8 * FMetrics.averageCharWidth());
        return FTabWidth;
    }
    mutable int FTabWidth = 0;
};

// "&x" underlines x, "&&" is one "&", a lone "&" at the end disappears.
TTextLine StripPrefixes(const QString& s) {
    TTextLine line;
    line.Text.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 >= s.size()) break;
            ++i;
            if (s[i] != u'&') line.Underlines.push_back(static_cast<int>(line.Text.size()));
        }
        line.Text.append(s[i]);
    }
    return line;
}

TTextLine SubLine(const TTextLine& line, int from, int to) {
    TTextLine sub{line.Text.mid(from, to - from), {}};
    for (int u : line.Underlines)
        if (u >= from && u < to) sub.Underlines.push_back(u - from);
    return sub;
}

std::vector<QString> SplitParagraphs(const QString& text, bool singleLine) {
    std::vector<QString> paragraphs;
    QString current;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (singleLine) continue;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            paragraphs.push_back(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    paragraphs.push_back(current);
    return paragraphs;
}

// Breaks a paragraph at blanks into lines no wider than `width`. A word wider than a line stays whole,
// unless `breakWords` (edit-control behaviour) splits it between characters.
void WrapParagraph(const TTextLine& para, int width, bool breakWords, const TTextMeasure& m, std::vector<TTextLine>& out) {
    const QString& s = para.Text;
    const int n = static_cast<int>(s.size());
    if (n == 0) {
        out.push_back(para);
        return;
    }
    auto isBlank = [&](int i) { return s[i] == u' ' || s[i] == u'\t'; };
    int start = 0;
    while (start < n) {
        int end = -1;
        // The longest run of whole words that fits, by bisection over the word ends: long paragraphs
        // would otherwise be measured once per word.
        std::vector<int> wordEnds;
        for (int i = start + 1; i <= n; ++i)
            if ((i == n || isBlank(i)) && !isBlank(i - 1)) wordEnds.push_back(i);
        int lo = -1, hi = static_cast<int>(wordEnds.size());
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (m.Width(s, start, wordEnds[static_cast<size_t>(mid)]) <= width)
                lo = mid;
            else
                hi = mid;
        }
        if (lo >= 0) end = wordEnds[static_cast<size_t>(lo)];
        if (end < 0) {
            int wordEnd = start;
            while (wordEnd < n && !isBlank(wordEnd)) ++wordEnd;
            if (breakWords) {
                int fit = start + 1, over = wordEnd + 1;
                while (over - fit > 1) {
                    const int mid = (fit + over) / 2;
                    if (m.Width(s, start, mid) <= width)
                        fit = mid;
                    else
                        over = mid;
                }
                end = fit;
            } else {
                end = wordEnd;
            }
        }
        out.push_back(SubLine(para, start, end));
        start = end;
        while (start < n && isBlank(start)) ++start;  // the blanks at a break are not shown
    }
}

const QString Ellipsis = QStringLiteral("...");

// Shortens `line` to fit `width` with "..." at its end (or, for words, after the last whole word). The cut comes
// from one pass over the character advances; measuring the shaped text then corrects it where kerning differs.
void EndEllipsis(TTextLine& line, int width, bool atWord, const TTextMeasure& m, bool force = false) {
    if (!force && m.Width(line) <= width) return;
    const int ellipsis = m.Width(Ellipsis);
    int keep = m.FittingLength(line.Text, width - ellipsis);
    while (keep > 0 && m.Width(line.Text, 0, keep) + ellipsis > width) --keep;
    if (atWord) {
        int k = keep;
        while (k > 0 && line.Text[k - 1] != u' ') --k;
        if (k > 0) keep = k;
    }
    while (keep > 0 && line.Text[keep - 1] == u' ') --keep;
    line = SubLine(line, 0, keep);
    line.Text += Ellipsis;
}

// Keeps the last path element and as much of the start as fits, with "..." between.
void PathEllipsis(TTextLine& line, int width, const TTextMeasure& m) {
    if (m.Width(line) <= width) return;
    const int slash = static_cast<int>(std::max(line.Text.lastIndexOf(u'\\'), line.Text.lastIndexOf(u'/')));
    if (slash < 0) {
        EndEllipsis(line, width, false, m);
        return;
    }
    const QString tail = line.Text.mid(slash);
    int keep = slash;
    while (keep > 0 && m.Width(line.Text.left(keep) + Ellipsis + tail) > width) --keep;
    line = TTextLine{line.Text.left(keep) + Ellipsis + tail, {}};
}

// Text that is one line as it stands: no line break, no tab, and no "&" where prefixes count.
bool IsPlainLine(const std::string& text, unsigned flags) {
    for (const char c : text)
        if (c == '\r' || c == '\n' || c == '\t' || (c == '&' && !(flags & DT_NOPREFIX))) return false;
    return true;
}

}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (FImpl->Mapped()) {
        const TPoint d = FImpl->ToDevice({x, y});
        int width = 0;
        {
            TDeviceSpace device(*this, true, false);
            TextOut(d.X, d.Y, text);
            width = FPenPos.X - d.X;
        }
        FPenPos = {x + FImpl->LogicalLength(width, false), y};
        return;
    }
    const QFontMetrics& fm = FImpl->FontMetrics();
    const QString s = ToQString(text);
    const int width = fm.horizontalAdvance(s);
    {
        TDrawing d(*this);
        if (QPainter* p = FImpl->Begin()) {
            FImpl->SetQFont();
            const QColor bk = ToQColor(FImpl->State.BkColor);
            const bool opaque = FImpl->State.BkMode == OPAQUE;
            p->setPen(ToQColor(FImpl->State.TextColor));
            if (FFont->Orientation() != 0) {
                p->save();
                p->translate(x, y);
                p->rotate(-FFont->Orientation() / 10.0);
                if (opaque) p->fillRect(QRect(0, 0, width, fm.height()), bk);
                p->drawText(QPoint(0, fm.ascent()), s);
                p->restore();
            } else {
                if (opaque) p->fillRect(QRect(x, y, width, fm.height()), bk);
                p->drawText(QPoint(x, y + fm.ascent()), s);
            }
        }
    }
    FPenPos = {x + width, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    if (FImpl->Mapped()) {
        const TRect dr = FImpl->ToDevice(r);
        const TPoint d = FImpl->ToDevice({x, y});
        TDeviceSpace device(*this, true, false);
        TextRect(dr, d.X, d.Y, text);
        return;
    }
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return;
    FImpl->SetQFont();
    const QFontMetrics& fm = FImpl->FontMetrics();
    p->save();
    p->setClipRect(ToQRect(r), Qt::IntersectClip);
    if (FBrush->Style() != bsClear)
        p->fillRect(ToQRect(r), ToQColor(FImpl->State.BkColor));
    p->setPen(ToQColor(FImpl->State.TextColor));
    p->drawText(QPoint(x, y + fm.ascent()), ToQString(text));
    p->restore();
}

int TCanvas::TextWidth(const std::string& text) const { return TextExtent(text).cx; }
int TCanvas::TextHeight(const std::string& text) const { return TextExtent(text).cy; }

TSize TCanvas::TextExtent(const std::string& text) const {
    if (FImpl->Mapped()) {
        TSize d;
        {
            TDeviceSpace device(const_cast<TCanvas&>(*this), true, false);
            d = TextExtent(text);
        }
        return TSize(FImpl->LogicalLength(d.cx, false), FImpl->LogicalLength(d.cy, true));
    }
    const QFontMetrics& fm = FImpl->FontMetrics();
    return TSize(fm.horizontalAdvance(ToQString(text)), fm.height());
}

TTextMetric TCanvas::TextMetrics() const {
    const QFontMetrics& fm = FImpl->FontMetrics();
    TTextMetric tm;
    tm.tmHeight = fm.height();
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmInternalLeading = std::max(0, fm.height() - ToQFont(*FFont).pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    return tm;
}

int TCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
    if (FImpl->Mapped()) {
        TRect d = FImpl->ToDevice(r);
        int height = 0;
        {
            TDeviceSpace device(*this, true, false);
            height = DrawText(text, d, flags);
        }
        if (flags & DT_CALCRECT) {
            // y grows upwards: the text reaches down from the top.
            r.Right = r.Left + FImpl->LogicalLength(d.Width(), false);
            r.Bottom = r.Top - FImpl->LogicalLength(d.Height(), true);
        }
        return FImpl->LogicalLength(height, true);
    }
    const QFontMetrics& fm = FImpl->FontMetrics();
    const TTextMeasure m(fm, flags & DT_EXPANDTABS);
    const bool singleLine = flags & DT_SINGLELINE;
    const bool prefixes = !(flags & DT_NOPREFIX);
    const int width = r.Width();
    const int lineHeight = fm.height() + ((flags & DT_EXTERNALLEADING) ? std::max(0, fm.leading()) : 0);

    std::vector<TTextLine> lines;
    const bool plainLine = !text.empty() && IsPlainLine(text, flags);
    if (plainLine && (singleLine || !(flags & DT_WORDBREAK))) {
        // One line with no break, prefix or tab to handle: the common cell text goes straight to measuring.
        lines.push_back(TTextLine{ToQString(text), {}});
    } else if (!text.empty()) {
        // A word-wrapped plain line that fits as it stands is that one line.
        TTextLine whole{ToQString(text), {}};
        if (plainLine && text.back() != ' ' && m.Width(whole) <= width) {
            lines.push_back(std::move(whole));
        } else {
            for (QString para : SplitParagraphs(whole.Text, singleLine)) {
                if (!(flags & DT_EXPANDTABS)) para.replace(u'\t', u' ');
                TTextLine line = prefixes ? StripPrefixes(para) : TTextLine{para, {}};
                if ((flags & DT_WORDBREAK) && !singleLine)
                    WrapParagraph(line, width, flags & DT_EDITCONTROL, m, lines);
                else
                    lines.push_back(line);
            }
        }
    }

    // Lines below the rectangle: edit-control formatting leaves out a line that is only partly visible,
    // end ellipsis marks that text was left out.
    if (!singleLine && (flags & (DT_EDITCONTROL | DT_END_ELLIPSIS)) && (flags & DT_WORDBREAK) && !(flags & DT_CALCRECT)) {
        const size_t fits = std::max<size_t>(1, static_cast<size_t>(std::max(0, r.Height() / lineHeight)));
        if (lines.size() > fits) {
            lines.resize(fits);
            if (flags & DT_END_ELLIPSIS) EndEllipsis(lines.back(), width, flags & DT_WORD_ELLIPSIS, m, true);
        }
    }
    for (TTextLine& line : lines) {
        if (flags & DT_PATH_ELLIPSIS)
            PathEllipsis(line, width, m);
        else if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            EndEllipsis(line, width, flags & DT_WORD_ELLIPSIS, m);
    }

    int maxWidth = 0;
    std::vector<int> widths;
    for (TTextLine& line : lines) {
        widths.push_back(m.Width(line));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int total = static_cast<int>(lines.size()) * lineHeight;
    if (flags & DT_CALCRECT) {
        r.Right = r.Left + maxWidth;
        r.Bottom = r.Top + total;
        return total;
    }

    int y = r.Top;
    if (singleLine && (flags & DT_VCENTER))
        y = r.Top + (r.Height() - lineHeight) / 2;
    else if (singleLine && (flags & DT_BOTTOM))
        y = r.Bottom - lineHeight;
    const int result = singleLine && (flags & (DT_VCENTER | DT_BOTTOM)) ? y - r.Top + lineHeight : total;
    if (lines.empty()) return result;

    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    if (!p) return result;
    FImpl->SetQFont();
    std::vector<int> xs;
    for (int lineWidth : widths) {
        if (flags & DT_CENTER)
            xs.push_back(r.Left + (width - lineWidth) / 2);
        else if (flags & DT_RIGHT)
            xs.push_back(r.Right - lineWidth);
        else
            xs.push_back(r.Left);
    }
    // Clipping costs a painter save and restore; most cell texts fit, the overhangs of their first and last
    // glyphs included, and need none.
    bool fits = y >= r.Top && y + total <= r.Bottom;
    for (size_t i = 0; i < xs.size() && fits; ++i) {
        const QString& t = lines[i].Text;
        const int overhangLeft = t.isEmpty() ? 0 : std::max(0, -fm.leftBearing(t.front()));
        const int overhangRight = t.isEmpty() ? 0 : std::max(0, -fm.rightBearing(t.back()));
        fits = xs[i] - overhangLeft >= r.Left && xs[i] + widths[i] + overhangRight <= r.Right;
    }
    const bool clip = !(flags & DT_NOCLIP) && !fits;
    if (clip) {
        p->save();
        p->setClipRect(ToQRect(r), Qt::IntersectClip);
    }
    const QColor textColor = ToQColor(FImpl->State.TextColor);
    const bool opaque = FImpl->State.BkMode == OPAQUE;
    const bool underline = prefixes && !(flags & DT_HIDEPREFIX);
    p->setPen(textColor);
    // Right-to-left reading: the paragraph runs from the right, so neutral characters and mixed runs take their
    // places from that end.
    const Qt::LayoutDirection direction = p->layoutDirection();
    if (flags & DT_RTLREADING) p->setLayoutDirection(Qt::RightToLeft);
    for (size_t i = 0; i < lines.size(); ++i, y += lineHeight) {
        const TTextLine& line = lines[i];
        const int x = xs[i];
        if (opaque && widths[i] > 0)
            p->fillRect(QRect(x, y, widths[i], lineHeight), ToQColor(FImpl->State.BkColor));
        if (!(flags & DT_PREFIXONLY))
            m.Draw(p, x, y + fm.ascent(), line.Text);
        if (underline) {
            // The prefix underline: one pixel below the baseline, under the whole character.
            for (int u : line.Underlines) {
                const int x0 = m.Width(line.Text, 0, u), x1 = m.Width(line.Text, 0, u + 1);
                p->fillRect(QRect(x + x0, y + fm.ascent() + 1, x1 - x0, 1), textColor);
            }
        }
    }
    p->setLayoutDirection(direction);
    if (clip) p->restore();
    return result;
}
