// The rich edit over Qt's rich text editor: runs of formatted characters in and out, the selection's vertical
// offset, and the content size as the text grows.
#include "platform/ui/RichEdit.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QAbstractTextDocumentLayout>
#include <QChar>
#include <QFrame>
#include <QPalette>
#include <QSizeF>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFormat>
#include <QTextFragment>

#include <cmath>

namespace {

// The two positions the control knows, as the vertical offsets of a character in twips.
constexpr int RaisedTwips = 40;

// Only superscript and subscript map to an offset, ±40 twips; every other alignment reads as 0.
int OffsetOf(const QTextCharFormat& f)
{
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: return RaisedTwips;
    case QTextCharFormat::AlignSubScript: return -RaisedTwips;
    default: return 0;
    }
}

// Only the sign counts: 10 and 200 twips both give superscript, which OffsetOf later reads back as
// 40.
QTextCharFormat::VerticalAlignment AlignmentOf(int twips)
{
    return twips > 0 ? QTextCharFormat::AlignSuperScript
           : twips < 0 ? QTextCharFormat::AlignSubScript
                       : QTextCharFormat::AlignNormal;
}

QTextCharFormat FormatOf(const TRichRun& run)
{
    QTextCharFormat f;
    f.setVerticalAlignment(AlignmentOf(run.Offset));
    f.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.Italic);
    f.setFontUnderline(run.Underline);
    f.setFontStrikeOut(run.Strike);
    if (!run.FontName.empty()) f.setFontFamilies(QStringList{ToQString(run.FontName)});
    // FontSize is in half points, so 24 becomes 12 pt; 0 or less leaves the size unset.
    if (run.FontSize > 0) f.setFontPointSize(run.FontSize / 2.0);
    // Color holds red in its low byte, green next and blue above, so 0x0000FF is red. A negative
    // value leaves the colour unset.
    if (run.Color >= 0) f.setForeground(QColor(run.Color & 0xFF, (run.Color >> 8) & 0xFF, (run.Color >> 16) & 0xFF));
    return f;
}

// What a format does not set stays unset in the run: the control's own font, size and colour.
TRichRun RunFormat(const QTextCharFormat& f)
{
    TRichRun run;
    run.Offset = OffsetOf(f);
    // Any weight from Bold up counts as bold; lighter weights, semibold included, read as not
    // bold.
    run.Bold = f.fontWeight() >= QFont::Bold;
    run.Italic = f.fontItalic();
    run.Underline = f.fontUnderline();
    run.Strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty()) run.FontName = FromQString(families.first());
    }
    // Back to half points, rounded: 10.5 pt gives 21.
    if (f.hasProperty(QTextFormat::FontPointSize)) run.FontSize = static_cast<int>(std::lround(f.fontPointSize() * 2));
    if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.foreground().color();
        run.Color = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    return run;
}

// Appends `text` in the format of `format`, joined to the last run when that has the same format.
void AppendRun(std::vector<TRichRun>& runs, const TRichRun& format, const std::string& text)
{
    // AppendRun never adds an empty run.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().SameFormat(format)) {
        runs.back().Text += text;
        return;
    }
    runs.push_back(format);
    runs.back().Text = text;
}

std::string PlainOf(const std::vector<TRichRun>& runs)
{
    std::string text;
    for (const TRichRun& r : runs) text += r.Text;
    return text;
}

QTextEdit* Editor(const TRichEdit* edit) { return InnerAs<QTextEdit>(edit); }

}  // namespace

TRichEdit::TRichEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
    FWidth = 185;
    FHeight = 89;
    FAutoSelect = false;
}

TRichEdit::~TRichEdit() { DestroyWnd(); }

void TRichEdit::CreateEditor()
{
    auto* e = new QTextEdit(FNative->Widget);
    e->setFrameShape(QFrame::NoFrame);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(false);
    // Pasted text takes the typing format: formats come in through the runs only.
    e->setAcceptRichText(false);
    e->document()->setDocumentMargin(1);
    FNative->SetInner(e);
    // Fills the new editor from the runs kept while it had none. SetRuns then clears them, since
    // the document holds the text from here on.
    SetRuns(FRuns);
    QObject::connect(e, &QTextEdit::textChanged, e, [this] {
        // SetRuns holds FSettingText while it fills the editor, so text set by code does not mark
        // the edit modified; EN_CHANGE is sent either way.
        if (!FSettingText) FModified = true;
        GuardedCall([this] { SendCommandNotify(this, EN_CHANGE); });
    });
    QObject::connect(e, &QTextEdit::selectionChanged, e, [this] {
        GuardedCall([this] {
            if (OnSelectionChange) OnSelectionChange(this);
        });
    });
    // The content size is rounded up to whole pixels: a document 120.2 wide asks for 121.
    QObject::connect(e->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, e,
                     [this](const QSizeF& size) {
                         GuardedCall([this, size] {
                             if (OnResizeRequest)
                                 OnResizeRequest(this, static_cast<int>(std::ceil(size.width())),
                                                 static_cast<int>(std::ceil(size.height())));
                         });
                     });
    UpdateNative();
    // The selection is set again after the content, since SetRuns leaves the cursor at the start.
    SetSelStart(FSelStart);
    SetSelLength(FSelLength);
}

void TRichEdit::UpdateNative()
{
    TWinControl::UpdateNative();
    auto* e = Editor(this);
    if (!e) return;
    FNative->LayoutInner();
    e->setReadOnly(FReadOnly);
    e->setLineWrapMode(QTextEdit::WidgetWidth);
    ApplyFontAndColors(e, this, true);
    // A hidden selection shows in the text colours while another control has the focus.
    QPalette p = e->palette();
    if (FHideSelection) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    }
    e->setPalette(p);
}

void TRichEdit::Dispatch(TMessage& m)
{
    TCustomEdit::Dispatch(m);
    // Added after the base class answers, so the editor receives every key, Tab and Enter
    // included.
    if (m.Msg == WM_GETDLGCODE) m.Result |= DLGC_WANTALLKEYS;
}

void TRichEdit::SetHideSelection(bool value)
{
    FHideSelection = value;
    UpdateNative();
}

std::string TRichEdit::Text() const
{
    // With an editor the text is read back from the document; before that, from the stored runs.
    if (Editor(this)) return PlainOf(Runs());
    return PlainOf(FRuns);
}

void TRichEdit::SetText(const std::string& value)
{
    // Setting the same plain text keeps the formatting as it is and raises no change.
    if (value == Text()) return;
    // New text comes in as one run with the default format.
    SetRuns(value.empty() ? std::vector<TRichRun>{} : std::vector<TRichRun>{TRichRun{value}});
}

std::vector<TRichRun> TRichEdit::Runs() const
{
    auto* e = Editor(this);
    if (!e) return FRuns;
    std::vector<TRichRun> runs;
    const QTextDocument* doc = e->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // Blocks are joined by CR LF in the block's character format, merged into the previous run
        // when the formats match.
        if (block != doc->begin()) AppendRun(runs, RunFormat(block.charFormat()), "\r\n");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // Soft line breaks inside a block come out as CR LF too.
            text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
            AppendRun(runs, RunFormat(fragment.charFormat()), FromQString(text));
        }
    }
    return runs;
}

void TRichEdit::SetRuns(const std::vector<TRichRun>& runs)
{
    std::vector<TRichRun> joined;  // `runs` may be FRuns itself
    for (const TRichRun& r : runs) AppendRun(joined, r, r.Text);
    FRuns = std::move(joined);
    auto* e = Editor(this);
    if (!e) {
        // Without an editor the runs are only stored, and Change is called directly.
        Change();
        return;
    }
    {
        const TFlagGuard setting(FSettingText);
        e->clear();
        // Reset so the typing format left from earlier content does not carry into the new text.
        e->setCurrentCharFormat(QTextCharFormat());
        QTextCursor c(e->document());
        for (const TRichRun& r : FRuns) {
            const QTextCharFormat f = FormatOf(r);
            // Lines end in CR LF, CR or LF; each starts a block.
            const std::string& s = r.Text;
            size_t start = 0;
            // The loop runs to i == size so the last line is flushed. For "a" CR LF "b" it inserts
            // a, one block, skips the LF, then inserts b; "a" CR CR "b" gives two blocks, an empty
            // line between.
            for (size_t i = 0; i <= s.size(); ++i) {
                if (i < s.size() && s[i] != '\r' && s[i] != '\n') continue;
                if (i > start) c.insertText(ToQString(s.substr(start, i - start)), f);
                if (i < s.size()) {
                    // The new block takes the run's character format, so an empty line keeps it.
                    c.insertBlock(QTextBlockFormat(), f);
                    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                }
                start = i + 1;
            }
        }
        e->moveCursor(QTextCursor::Start);
    }
    // Cleared because the document now holds the text, and Runs reads it back from there.
    FRuns.clear();
}

int TRichEdit::SelOffset() const
{
    auto* e = Editor(this);
    if (!e) return 0;
    const QTextCursor sel = e->textCursor();
    // With nothing selected the answer is the format typing would use.
    if (!sel.hasSelection()) return OffsetOf(e->currentCharFormat());
    // The format of a character is the one the cursor after it reports.
    QTextCursor first(e->document());
    // A selection from 5 to 9 reads the format at position 6, which is that of the character at 5.
    first.setPosition(sel.selectionStart() + 1);
    return OffsetOf(first.charFormat());
}

void TRichEdit::SetSelOffset(int twips)
{
    // Creates the editor if needed. The merge changes only the vertical alignment of the
    // selection, or with no selection, of the text typed next.
    HandleNeeded();
    auto* e = Editor(this);
    if (!e) return;
    QTextCharFormat f;
    f.setVerticalAlignment(AlignmentOf(twips));
    e->mergeCurrentCharFormat(f);
}
