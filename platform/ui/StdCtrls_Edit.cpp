// Edits: the single- and multi-line edit, the masked edit and the memo. The window paints the face and the frame;
// the native editor sits inside, where the formatting rectangle puts it.
#include "platform/ui/StdCtrls.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/TextPositions_p.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QChar>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <functional>

namespace {

// Text set from code is no edit by the user (Modified stays). A flag of its own: derived controls use
// FSettingText to hold back their change handling.
bool gSettingNativeText = false;

std::string CrLf(const QString& text) { return StringReplaceAll(FromQString(text), "\n", "\r\n"); }

// The lines of a plain-text editor as typed: toPlainText would turn a no-break space into a plain one.
QString LinesOf(const QPlainTextEdit* p)
{
    // toRawText keeps the editor's paragraph separators (U+2029) and line separators (U+2028) as
    // they are, and the loop turns both into '\n'. That gives the caller a text with one '\n' per
    // break.
    QString text = p->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    return text;
}

std::string OneBreakEach(const std::string& text)
{
    // The "\r\n" pairs are replaced before the lone "\r", so "a\r\nb\rc" becomes "a\nb\nc". In the
    // other order "\r\n" would first turn into "\n\n" and count as two breaks.
    return StringReplaceAll(StringReplaceAll(text, "\r\n", "\n"), "\r", "\n");
}

QString FromCrLf(const std::string& text) { return ToQString(OneBreakEach(text)); }

// ES_MULTILINE alone keeps one line: controls set it for the formatting rectangle, which Windows grants
// multi-line edits only. Lines are made for an edit that takes Enter or breaks its lines at words.
bool HoldsLines(bool multiLine, uint32_t style)
{
    // Examples: a multi-line style with ES_AUTOHSCROLL and no ES_WANTRETURN gives false, so a
    // single-line editor is used. A multi-line style without ES_AUTOHSCROLL gives true, since it
    // wraps. A style that is not multi-line always gives false.
    return multiLine && ((style & ES_WANTRETURN) || !(style & ES_AUTOHSCROLL));
}

// The multi-line editors, plain and rich, share the text-cursor calls: `f` runs on the one the edit holds.
template <class F>
bool WithTextBox(const TWinControl* control, F&& f)
{
    // The plain editor is tried before the rich one. When neither is inside, nothing runs and
    // false tells the caller to fall back on its stored fields.
    if (auto* p = InnerAs<QPlainTextEdit>(control)) {
        f(*p);
        return true;
    }
    if (auto* r = InnerAs<QTextEdit>(control)) {
        f(*r);
        return true;
    }
    return false;
}

// Selects from `anchor` to `caret` (characters, either way round) in the native edit, the caret at `caret`.
void SelectNative(const TWinControl* control, int anchor, int caret)
{
    if (auto* e = InnerAs<QLineEdit>(control)) {
        // Positions arrive as code points and are converted to UTF-16 units, then clamped to the
        // text's length. The signed length handed to setSelection then puts the caret at `caret`,
        // and a negative length selects backwards.
        const auto units = static_cast<int>(e->text().size());
        const int from = std::min(UnitsFromChars(e->text(), anchor), units);
        e->setSelection(from, std::min(UnitsFromChars(e->text(), caret), units) - from);
    } else
        WithTextBox(control, [&](auto& p) {
            // characterCount includes the document's closing paragraph separator, so the last
            // position a cursor may take is one less.
            const int last = p.document()->characterCount() - 1;
            const QString text = p.toPlainText();
            QTextCursor c = p.textCursor();
            // The anchor is placed first, and the second call moves with KeepAnchor. This keeps
            // the anchor fixed and leaves the caret at `caret`.
            c.setPosition(std::min(UnitsFromChars(text, anchor), last));
            c.setPosition(std::min(UnitsFromChars(text, caret), last), QTextCursor::KeepAnchor);
            p.setTextCursor(c);
        });
}

// The single-line editor; a masked edit types through its hook, which takes the keys the mask decides.
class TEditLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // The hook returns true when it has consumed the key.
    std::function<bool(QKeyEvent*)> KeyHook;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // A key the hook took is accepted and never reaches QLineEdit, so the native editor cannot
        // change the text behind the mask's back.
        if (KeyHook && KeyHook(e)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

// The visual line (wrapped lines count) that holds position `pos` (UTF-16 units) of a document.
int VisualLineOf(const QTextDocument* doc, int pos)
{
    // This running total holds the visual lines of all blocks before the current one.
    int line = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // The rich editor lays its text out lazily: the block's lines are counted once it is laid out.
        doc->documentLayout()->blockBoundingRect(b);
        const QTextLayout* layout = b.layout();
        // A block that has no layout, or whose layout has no lines yet, still counts as one line.
        const int lines = layout ? std::max(1, layout->lineCount()) : 1;
        // A block's length includes its separator, so a position on the break itself belongs to
        // that block. Example: the first block wraps into 3 lines and pos sits on the first line
        // of the second block; the result is 3.
        if (pos < b.position() + b.length()) {
            if (!layout || layout->lineCount() == 0) return line;
            return line + std::max(0, layout->lineForTextPosition(pos - b.position()).lineNumber());
        }
        line += lines;
    }
    // A position past the last block maps to the last visual line, and to 0 for an empty document.
    return std::max(0, line - 1);
}

}  // namespace

// Breaks are reduced to one '\n' before counting, so "ab\r\nc" has 4 characters and EditTextLength
// returns 4.
std::u32string EditTextChars(const std::string& text) { return ToCodePoints(OneBreakEach(text)); }
int EditTextLength(const std::string& text) { return static_cast<int>(EditTextChars(text).size()); }
std::string FromEditTextChars(const std::u32string& chars)
{
    // The reverse of EditTextChars: each '\n' goes back to "\r\n".
    return StringReplaceAll(FromCodePoints(chars), "\n", "\r\n");
}

uint32_t ClipboardMessageOfChar(char32_t c)
{
    // These are the control characters that Ctrl+C, Ctrl+V and Ctrl+X type. Any other character
    // maps to 0, meaning no clipboard message.
    switch (c) {
    case 0x03: return WM_COPY;
    case 0x16: return WM_PASTE;
    case 0x18: return WM_CUT;
    default: return 0;
    }
}

// ============================================================================ TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    FWidth = 121;
    FHeight = 21;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
}

TCustomEdit::~TCustomEdit() { DestroyWnd(); }

void TCustomEdit::CreateParams(TCreateParams& params)
{
    // ES_AUTOHSCROLL is added to every edit's creation style. Both frame bits are cleared before
    // one is set, so a change of Ctl3D or BorderStyle leaves no stale frame behind.
    TWinControl::CreateParams(params);
    params.Style |= ES_AUTOHSCROLL;
    // The frame is the window's: a sunken client edge in the 3-D look, else a single line.
    params.Style &= ~WS_BORDER;
    params.ExStyle &= ~WS_EX_CLIENTEDGE;
    if (FBorderStyle != bsNone) {
        if (FCtl3D) params.ExStyle |= WS_EX_CLIENTEDGE;
        else params.Style |= WS_BORDER;
    }
}

void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    // The native editor is made after the base window because it is parented to FNative->Widget.
    CreateEditor();
}

void TCustomEdit::CreateEditor()
{
    // The kind of editor follows HoldsLines: a plain-text editor for an edit that holds lines,
    // else the single-line TEditLine.
    if (HoldsLines(MultiLine(), FStyle)) {
        auto* e = new QPlainTextEdit(FNative->Widget);
        // The window draws the frame, so the editor draws none. Its scroll bars are off too.
        e->setFrameShape(QFrame::NoFrame);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->document()->setDocumentMargin(1);
        // FText keeps "\r\n" breaks, and the editor takes single '\n' ones.
        e->setPlainText(FromCrLf(FText));
        // textChanged fires for typing and for setPlainText alike, so only gSettingNativeText
        // tells a code edit from a user edit. Every change is still sent as EN_CHANGE.
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
            if (!gSettingNativeText) FModified = true;
            GuardedCall([this] { SendCommandNotify(this, EN_CHANGE); });
        });
        FNative->SetInner(e);
    } else {
        auto* e = new TEditLine(FNative->Widget);
        e->setFrame(false);
        e->setText(ToQString(FText));
        // For the line edit, textChanged carries EN_CHANGE, while textEdited fires for user edits
        // only and alone sets Modified.
        QObject::connect(e, &QLineEdit::textChanged, e,
                         [this](const QString&) { GuardedCall([this] { SendCommandNotify(this, EN_CHANGE); }); });
        QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString&) { FModified = true; });
        FNative->SetInner(e);
    }
    // UpdateNative applies read-only, alignment, font and colours before the stored selection is
    // put back.
    UpdateNative();
    SetSelStart(FSelStart);
    SetSelLength(FSelLength);
}

void TCustomEdit::UpdateNative()
{
    TWinControl::UpdateNative();
    // Without an editor there is nothing to update, and the stored fields wait for CreateEditor.
    if (!FNative || !FNative->Inner) return;
    // The creation parameters changed between single and multi line: the window is made again.
    const bool multi = InnerAs<QPlainTextEdit>(this) != nullptr;
    // The memo is left out because it always uses a plain-text editor.
    if (multi != HoldsLines(MultiLine(), FStyle) && !dynamic_cast<TMemo*>(this)) {
        // The text is saved before the old editor goes, since Text reads it from the editor.
        // CreateEditor calls UpdateNative itself, hence the return.
        FText = Text();
        delete FNative->Inner.data();
        CreateEditor();
        return;
    }
    FNative->LayoutInner();
    // Right-to-left alignment mirrors left and right, as the class library did when it made the window.
    const bool right = ((FStyle & ES_RIGHT) != 0) != UseRightToLeftAlignment();
    const Qt::Alignment horizontal = (FStyle & ES_CENTER) ? Qt::AlignHCenter
                                     : right              ? Qt::AlignRight | Qt::AlignAbsolute
                                                          : Qt::AlignLeft | Qt::AlignAbsolute;
    if (auto* e = InnerAs<QLineEdit>(this)) {
        // A MaxLength of 0 means no limit of the edit's own, which is passed on as 32767.
        e->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
        e->setReadOnly(FReadOnly);
        e->setAlignment(horizontal | Qt::AlignVCenter);
        if (FPasswordChar) {
            e->setEchoMode(QLineEdit::Password);
            // The cast through unsigned char keeps a password character above 127 from turning
            // into a negative code.
            e->setStyleSheet(QString("lineedit-password-character: %1")
                                 .arg(static_cast<int>(static_cast<unsigned char>(FPasswordChar))));
        } else {
            e->setEchoMode(QLineEdit::Normal);
            e->setStyleSheet(QString());
        }
    } else if (auto* p = InnerAs<QPlainTextEdit>(this); p && !dynamic_cast<TMemo*>(this)) {
        p->setReadOnly(FReadOnly);
        // Without ES_AUTOHSCROLL a multi-line edit breaks its lines at words, as Windows' edit does.
        p->setLineWrapMode((FStyle & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        QTextOption o = p->document()->defaultTextOption();
        o.setAlignment(horizontal);
        p->document()->setDefaultTextOption(o);
    }
    ApplyFontAndColors(FNative->Inner, this, true);
}

TRect TCustomEdit::InnerRect()
{
    // The client area, or the formatting rectangle inside it.
    const TRect area = ClientRect();
    // An empty formatting rectangle means the whole client area. A set one is clipped to the
    // client area.
    if (FFormatRect.IsEmpty()) return area;
    TRect r;
    IntersectRect(r, FFormatRect, area);
    return r;
}

std::string TCustomEdit::Text() const
{
    // The live text comes from the editor when there is one, and FText is used only before the
    // editor exists.
    if (auto* e = InnerAs<QLineEdit>(this)) return FromQString(e->text());
    if (auto* p = InnerAs<QPlainTextEdit>(this)) return CrLf(LinesOf(p));
    return FText;
}

void TCustomEdit::SetText(const std::string& value)
{
    std::string text = value;
    // The case conversion runs before the comparison, so a value that only differs in case from
    // the converted text changes nothing.
    if (FCharCase == ecUpperCase) text = UpperCase(text);
    else if (FCharCase == ecLowerCase) text = LowerCase(text);
    if (text == Text()) return;
    // FText is stored as well, so the value survives until an editor is made.
    FText = text;
    const bool native = InnerAs<QLineEdit>(this) || InnerAs<QPlainTextEdit>(this);
    {
        // The guard keeps the plain-text editor's signal from setting Modified. The line edit's
        // textEdited does not fire for setText anyway.
        const TFlagGuard setting(gSettingNativeText);
        if (auto* e = InnerAs<QLineEdit>(this)) e->setText(ToQString(text));  // its change signal notifies
        else if (auto* p = InnerAs<QPlainTextEdit>(this)) p->setPlainText(FromCrLf(text));
    }
    // With an editor, the native change signal sends EN_CHANGE, which comes back through CNCommand
    // as Change. Only without one is Change called here, so it runs once either way.
    if (!native) Change();
    Perform(CM_TEXTCHANGED);
}

void TCustomEdit::SetMaxLength(int value)
{
    // Negative values become 0, which means no limit.
    FMaxLength = std::max(0, value);
    UpdateNative();
}

void TCustomEdit::SetReadOnly(bool value)
{
    FReadOnly = value;
    UpdateNative();
}

void TCustomEdit::SetPasswordChar(char value)
{
    FPasswordChar = value;
    UpdateNative();
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    FCharCase = value;
    // Running the current text back through SetText converts it to the new case.
    SetText(Text());
}

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    // Any style other than bsNone is stored as bsSingle. The frame lives in the creation
    // parameters, so a new window is needed.
    value = value == bsNone ? bsNone : bsSingle;
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    RecreateWnd();
}

int TCustomEdit::SelStart() const
{
    if (auto* e = InnerAs<QLineEdit>(this))
        return CharsFromUnits(e->text(), e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
    int start = FSelStart;
    if (WithTextBox(this, [&](auto& p) { start = CharsFromUnits(p.toPlainText(), p.textCursor().selectionStart()); }))
        return start;
    return FSelStart;
}

void TCustomEdit::SetSelStart(int value)
{
    // Setting the start collapses the selection to a caret there, clamped to the document's last
    // position.
    FSelStart = std::max(0, value);
    FSelLength = 0;
    if (auto* e = InnerAs<QLineEdit>(this)) e->setCursorPosition(UnitsFromChars(e->text(), FSelStart));
    else
        WithTextBox(this, [&](auto& p) {
            QTextCursor c = p.textCursor();
            c.setPosition(std::min(UnitsFromChars(p.toPlainText(), FSelStart), p.document()->characterCount() - 1));
            p.setTextCursor(c);
        });
}

int TCustomEdit::SelLength() const
{
    // The length is counted in code points of the selected text, so a surrogate pair counts once.
    if (auto* e = InnerAs<QLineEdit>(this)) return CharsFromUnits(e->selectedText(), static_cast<int>(e->selectedText().size()));
    int length = FSelLength;
    WithTextBox(this, [&](auto& p) {
        const QTextCursor c = p.textCursor();
        const QString text = p.toPlainText();
        // The difference of the two ends, each counted in code points.
        length = CharsFromUnits(text, c.selectionEnd()) - CharsFromUnits(text, c.selectionStart());
    });
    return length;
}

void TCustomEdit::SetSelLength(int value)
{
    FSelLength = std::max(0, value);
    // The current start is kept and the caret goes to the end of the new selection.
    const int start = SelStart();
    FSelStart = start;
    SelectNative(this, start, start + FSelLength);
}

std::string TCustomEdit::SelText() const
{
    if (auto* e = InnerAs<QLineEdit>(this)) return FromQString(e->selectedText());
    // selectedText marks breaks with U+2029, which become '\n' and then "\r\n". A rich editor
    // gives an empty result here.
    if (auto* p = InnerAs<QPlainTextEdit>(this)) return CrLf(p->textCursor().selectedText().replace(QChar(0x2029), '\n'));
    return "";
}

void TCustomEdit::SetSelText(const std::string& value)
{
    // HandleNeeded makes sure an editor exists. insert replaces the selection or types at the
    // caret.
    HandleNeeded();
    if (auto* e = InnerAs<QLineEdit>(this)) e->insert(ToQString(value));
    else if (auto* p = InnerAs<QPlainTextEdit>(this)) p->insertPlainText(FromCrLf(value));
}

void TCustomEdit::SelectAll()
{
    if (auto* e = InnerAs<QLineEdit>(this)) e->selectAll();
    else WithTextBox(this, [](auto& p) { p.selectAll(); });
}

void TCustomEdit::CopyToClipboard()
{
    if (auto* e = InnerAs<QLineEdit>(this)) e->copy();
    else if (auto* p = InnerAs<QPlainTextEdit>(this)) p->copy();
}

void TCustomEdit::CutToClipboard()
{
    if (auto* e = InnerAs<QLineEdit>(this)) e->cut();
    else if (auto* p = InnerAs<QPlainTextEdit>(this)) p->cut();
}

void TCustomEdit::PasteFromClipboard()
{
    if (auto* e = InnerAs<QLineEdit>(this)) e->paste();
    else if (auto* p = InnerAs<QPlainTextEdit>(this)) p->paste();
}

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter()
{
    // Entering with the left button held leaves the caret where the click puts it, instead of
    // selecting everything. GetKeyState is negative while the key is down.
    if (FAutoSelect && !(GetKeyState(VK_LBUTTON) < 0)) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    case CN_COMMAND: CNCommand(m); return;
    case EM_SETSEL: EMSetSel(m); return;
    case EM_GETSEL: EMGetSel(m); return;
    case EM_SETRECT: EMSetRect(m); return;
    // Both messages share one handler, which checks the message again to decide on the repaint.
    case EM_SETRECTNP: EMSetRect(m); return;
    case EM_GETRECT: EMGetRect(m); return;
    case EM_POSFROMCHAR: EMPosFromChar(m); return;
    case EM_CHARFROMPOS: EMCharFromPos(m); return;
    case EM_LINEFROMCHAR: EMLineFromChar(m); return;
    case WM_CUT: WMCut(m); return;
    case WM_COPY: WMCopy(m); return;
    case WM_PASTE: WMPaste(m); return;
    case WM_CLEAR: WMClear(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TCustomEdit::WMGetDlgCode(TMessage& m)
{
    // Enter goes to the edit only when it holds lines and takes Enter. Otherwise the dialog keeps
    // Enter for its default button.
    m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    // A multi-line edit that breaks lines on Enter keeps it from the dialog.
    if (HoldsLines(MultiLine(), FStyle) && (FStyle & ES_WANTRETURN)) m.Result |= DLGC_WANTALLKEYS;
}

// The edit's own EN_CHANGE, reflected by the parent.
void TCustomEdit::CNCommand(TMessage& m)
{
    if (TWMCommand(m).NotifyCode() == EN_CHANGE) Change();
}

void TCustomEdit::EMSetSel(TMessage& m)
{
    // Going through intptr_t keeps a -1 passed in WParam negative.
    const auto start = static_cast<int>(static_cast<intptr_t>(m.WParam));
    const auto end = static_cast<int>(m.LParam);
    // Windows: a start of -1 removes the selection; an end of -1 selects to the end. The caret stands at the end,
    // so a start past the end selects backwards with the caret before the selection.
    if (start < 0) {
        SetSelStart(SelStart());
        return;
    }
    if (end < 0 || end >= start) {
        SetSelStart(start);
        // Example: with text "abc", start 1 and end -1 select from 1 to 3, a length of 2.
        SetSelLength((end < 0 ? CodePointCount(Text()) : end) - start);
        return;
    }
    // Example: start 5 and end 2 store FSelStart 2 and FSelLength 3, while the native edit keeps
    // its anchor at 5 and its caret at 2.
    FSelStart = end;
    FSelLength = start - end;
    SelectNative(this, start, end);
}

// The start goes in the low half of the result and the end in the high half, both in code points.
void TCustomEdit::EMGetSel(TMessage& m) { m.Result = MakeLParam(SelStart(), SelStart() + SelLength()); }

// EM_SETRECT repaints; EM_SETRECTNP does not.
void TCustomEdit::EMSetRect(TMessage& m)
{
    // A null LParam clears the rectangle, so the editor fills the client area again. The editor is
    // laid out anew either way.
    FFormatRect = m.LParam ? *reinterpret_cast<const TRect*>(m.LParam) : TRect();
    if (FNative) FNative->LayoutInner();
    if (m.Msg == EM_SETRECT) Invalidate();
}

void TCustomEdit::EMGetRect(TMessage& m)
{
    // A stored rectangle is returned unclipped. Without one, the client area is returned.
    if (!m.LParam) return;
    if (!FFormatRect.IsEmpty()) {
        *reinterpret_cast<TRect*>(m.LParam) = FFormatRect;
        return;
    }
    *reinterpret_cast<TRect*>(m.LParam) = InnerRect();
}

void TCustomEdit::EMPosFromChar(TMessage& m)
{
    // The result stays -1 when there is no editor.
    m.Result = -1;
    const TRect inner = InnerRect();
    const auto index = static_cast<int>(m.WParam);
    if (auto* p = InnerAs<QPlainTextEdit>(this)) {
        QTextCursor c(p->document());
        c.setPosition(std::clamp(UnitsFromChars(p->toPlainText(), index), 0, p->document()->characterCount() - 1));
        // cursorRect is in the editor's own coordinates, and the offset of the inner rectangle
        // turns it into client coordinates.
        const QRect r = p->cursorRect(c);
        m.Result = MakeLParam(inner.Left + r.left(), inner.Top + r.top());
        return;
    }
    auto* e = InnerAs<QLineEdit>(this);
    if (!e) return;
    // Client position of the character's left edge: the line edit keeps 2 pixels beside its text.
    const QString text = e->displayText();
    // displayText is measured, so a password edit places characters as they are shown.
    const int at = std::clamp(UnitsFromChars(text, index), 0, static_cast<int>(text.size()));
    const QFontMetrics fm(e->font());
    const QMargins margins = e->textMargins();
    const int left = 2 + margins.left(), right = e->width() - 2 - margins.right();
    const int width = fm.horizontalAdvance(text);
    const Qt::Alignment align = e->alignment();
    // Example: right is 98, left is 2 and the text is 40 pixels wide. Right alignment starts the
    // text at 58; the character at index 2 then adds the advance of the first two characters.
    const int start = (align & Qt::AlignRight)     ? right - width
                      : (align & Qt::AlignHCenter) ? (left + right - width) / 2
                                                   : left;
    const int top = (e->height() - fm.height()) / 2;
    m.Result = MakeLParam(inner.Left + start + fm.horizontalAdvance(text.left(at)), inner.Top + std::max(0, top));
}

void TCustomEdit::EMCharFromPos(TMessage& m)
{
    const TRect inner = InnerRect();
    // The client point is moved into the editor's coordinates first.
    const QPoint p(GetXLParam(m.LParam) - inner.Left, GetYLParam(m.LParam) - inner.Top);
    if (auto* e = InnerAs<QLineEdit>(this)) m.Result = MakeLParam(CharsFromUnits(e->text(), e->cursorPositionAt(p)), 0);
    else if (auto* pe = InnerAs<QPlainTextEdit>(this)) {
        const int pos = pe->cursorForPosition(p).position();
        m.Result = MakeLParam(CharsFromUnits(pe->toPlainText(), pos), VisualLineOf(pe->document(), pos));
    }
}

// Windows counts the lines as shown: a wrapped line counts once per visual line. -1 asks for the caret's line.
void TCustomEdit::EMLineFromChar(TMessage& m)
{
    m.Result = 0;
    const auto index = static_cast<int>(static_cast<intptr_t>(m.WParam));
    const int chars = index < 0 ? SelStart() : index;
    WithTextBox(this, [&](auto& p) { m.Result = VisualLineOf(p.document(), UnitsFromChars(p.toPlainText(), chars)); });
}

bool TCustomEdit::CaretMovesBetweenLines(uint16_t Key)
{
    if (Key != VK_UP && Key != VK_DOWN) return false;
    // Up moves between lines unless the caret is on the first visual line. Down compares the
    // caret's line with the line of the text's last character.
    const auto line = Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
    if (Key == VK_UP) return line > 0;
    return line < Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(EditTextLength(Text())), 0);
}

void TCustomEdit::WMCut(TMessage&) { CutToClipboard(); }
void TCustomEdit::WMCopy(TMessage&) { CopyToClipboard(); }
void TCustomEdit::WMPaste(TMessage&) { PasteFromClipboard(); }
// Each clipboard message runs the matching method, so messages and calls behave alike.
void TCustomEdit::WMClear(TMessage&) { ClearSelection(); }

// ============================================================================ TCustomMaskEdit

void TCustomMaskEdit::SetEditMask(const std::string& value)
{
    if (value == FEditMask) return;
    // The text is read under the old mask before the mask changes, then laid out again under the
    // new one.
    const std::string text = Text();
    FEditMask = value;
    UpdateNative();
    SetText(text);
}

void TCustomMaskEdit::UpdateNative()
{
    TCustomEdit::UpdateNative();
    // Only the line editor can carry the hook. An unmasked edit drops it so every key is native
    // again.
    auto* e = InnerAs<TEditLine>(this);
    if (!e) return;
    if (!IsMasked()) {
        e->KeyHook = nullptr;
        return;
    }
    // The keys that change the text go through the mask; the caret keys stay the native edit's, so the caret
    // may rest on a literal as in Windows' masked edit.
    e->KeyHook = [this](QKeyEvent* k) {
        auto* line = InnerAs<TEditLine>(this);
        // The mask is parsed anew on each key. shown is a working copy that the mask calls edit
        // together with start and length.
        const TEditMaskInfo info = ParseEditMask(FEditMask);
        std::string shown = FromQString(line->text());
        int start = SelStart(), length = SelLength();
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        bool changed = false;
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            // A read-only edit swallows the key without change, so the native editor cannot edit
            // either.
            if (FReadOnly) return true;
            if (k->key() == Qt::Key_Delete && shift && length > 0) line->copy();  // Shift+Delete cuts
            MaskDelete(info, shown, start, length, k->key() == Qt::Key_Backspace);
            changed = true;
        } else if ((ctrl && k->key() == Qt::Key_V) || (shift && k->key() == Qt::Key_Insert) ||
                   (ctrl && k->key() == Qt::Key_X)) {
            if (FReadOnly) return true;
            // Ctrl+X copies the selection first and then deletes it through the mask, which keeps
            // the literals.
            if (k->key() == Qt::Key_X) {
                line->copy();
                MaskDelete(info, shown, start, length, false);
            } else {
                // Pasted text is typed one character at a time, so each one must fit the mask
                // position it lands on.
                for (const char32_t c : QApplication::clipboard()->text().toUcs4())
                    MaskTypeChar(info, shown, start, length, c);
            }
            changed = true;
        } else if (!ctrl && !k->text().isEmpty() && k->text().at(0) >= QChar(' ')) {
            if (FReadOnly) return true;
            for (const char32_t c : k->text().toUcs4())
                if (MaskTypeChar(info, shown, start, length, c)) changed = true;
                else MessageBeep(0);
        } else {
            // Caret keys and the rest go to QLineEdit.
            return false;
        }
        // The result is written back in one go, and then the selection or caret is placed.
        if (changed) {
            FModified = true;
            line->setText(ToQString(shown));  // its change signal notifies
            line->setSelection(start, length);
            if (length == 0) line->setCursorPosition(start);
        }
        // A key the hook handled always counts as consumed, even when the mask changed nothing.
        return true;
    };
    // The editor's text is brought into line with the mask under the guard, so this does not set
    // Modified.
    const std::string shown = FormatMaskText(ParseEditMask(FEditMask), FText);
    if (FromQString(e->text()) != shown) {
        const TFlagGuard setting(gSettingNativeText);
        e->setText(ToQString(shown));
    }
}

std::string TCustomMaskEdit::EditText() const
{
    // EditText is the text as shown, with literals and blanks. Without an editor it is laid out
    // from FText.
    if (auto* e = InnerAs<QLineEdit>(this); e && IsMasked()) return FromQString(e->text());
    if (IsMasked()) return FormatMaskText(ParseEditMask(FEditMask), FText);
    return TCustomEdit::Text();
}

void TCustomMaskEdit::SetEditText(const std::string& value)
{
    if (!IsMasked()) {
        TCustomEdit::SetText(value);
        return;
    }
    const TEditMaskInfo info = ParseEditMask(FEditMask);
    // Read back as the mask saves it, then laid out again: a shown text always fits its mask.
    TEditMaskInfo shown = info;
    shown.SaveLiterals = true;
    SetText(MaskedValue(info, FormatMaskText(shown, value)));
}

std::string TCustomMaskEdit::Text() const
{
    // Text is the value the mask extracts from the shown text. FText already holds that value.
    if (!IsMasked()) return TCustomEdit::Text();
    if (!InnerAs<QLineEdit>(this)) return FText;
    return MaskedValue(ParseEditMask(FEditMask), EditText());
}

void TCustomMaskEdit::SetText(const std::string& value)
{
    if (!IsMasked()) {
        TCustomEdit::SetText(value);
        return;
    }
    const TEditMaskInfo info = ParseEditMask(FEditMask);
    const std::string shown = FormatMaskText(info, value);
    auto* e = InnerAs<QLineEdit>(this);
    // FText keeps the value, and the editor shows the laid-out text.
    FText = MaskedValue(info, shown);
    if (!e) {
        // Without an editor no native signal follows, so Change runs here.
        Change();
        Perform(CM_TEXTCHANGED);
        return;
    }
    if (FromQString(e->text()) == shown) return;
    {
        const TFlagGuard setting(gSettingNativeText);
        e->setText(ToQString(shown));  // its change signal notifies
    }
    Perform(CM_TEXTCHANGED);
}

// ============================================================================ TMemo

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TStringList>())
{
    // A memo does not select all its text on entry.
    FWidth = 185;
    FHeight = 89;
    FAutoSelect = false;
    // The string list is the memo's store: each change to it reaches the editor through
    // LinesChanged.
    FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

TMemo::~TMemo()
{
    DestroyWnd();
    // The handler is cleared after the window goes, so a later change to the list no longer calls
    // into this memo.
    FLines->OnChange = nullptr;
}

void TMemo::CreateEditor()
{
    auto* e = new QPlainTextEdit(FNative->Widget);
    // Tab is typed into the memo instead of moving focus. KeyPress and WMGetDlgCode decide on
    // WantTabs.
    e->setTabChangesFocus(false);
    e->setFrameShape(QFrame::NoFrame);
    e->setPlainText(FromCrLf(TMemo::Text()));
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
        // FSyncing stops the echo of a text that LinesChanged has just pushed in.
        if (FSyncing) return;
        GuardedCall([this] {
            auto* ed = InnerAs<QPlainTextEdit>(this);
            {
                const TFlagGuard syncing(FSyncing);
                // The user's edit is copied into the list under FSyncing, so LinesChanged returns
                // early. Modified and Change then run once.
                FLines->SetText(CrLf(ed->toPlainText()));
            }
            FModified = true;
            Change();
        });
    });
    FNative->SetInner(e);
    UpdateNative();
}

void TMemo::UpdateNative()
{
    // TCustomEdit::UpdateNative is skipped, since it could rebuild the editor from HoldsLines.
    TWinControl::UpdateNative();
    if (auto* e = InnerAs<QPlainTextEdit>(this)) {
        FNative->LayoutInner();
        e->setReadOnly(FReadOnly);
        e->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        const bool h = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
        const bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
        // A scroll bar that is asked for is always shown, and one that is not asked for is never
        // shown.
        e->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        ApplyFontAndColors(e, this, true);
    }
}

void TMemo::LinesChanged()
{
    // Changes that come from the editor are already in the list.
    if (FSyncing) return;
    if (auto* e = InnerAs<QPlainTextEdit>(this)) {
        const TFlagGuard syncing(FSyncing);
        // The list changed from code: the editor takes the joined text under the guard, so its
        // signal does not copy it back.
        e->setPlainText(FromCrLf(Text()));
    }
    Change();
}

std::string TMemo::Text() const
{
    std::string text;
    for (int i = 0; i < FLines->Count(); ++i) {
        // The lines are joined with "\r\n" and no break after the last one, so "a", "b" and "c"
        // give "a\r\nb\r\nc".
        if (i > 0) text += "\r\n";
        text += FLines->Strings(i);
    }
    return text;
}

void TMemo::SetText(const std::string& value)
{
    if (value == Text()) return;
    // An unchanged text returns early above, so no change event runs.
    FLines->SetText(value);  // its change event updates the window and runs Change
    Perform(CM_TEXTCHANGED);
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    FScrollBars = value;
    UpdateNative();
}

void TMemo::SetWordWrap(bool value)
{
    FWordWrap = value;
    UpdateNative();
}

void TMemo::SetAlignment(TAlignment value)
{
    FAlignment = value;
    // The alignment reaches an editor that exists now. FAlignment keeps the value.
    if (auto* e = InnerAs<QPlainTextEdit>(this)) {
        QTextOption o = e->document()->defaultTextOption();
        o.setAlignment(value == taRightJustify ? Qt::AlignRight : value == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        e->document()->setDefaultTextOption(o);
    }
}

void TMemo::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomEdit::KeyDown(Key, Shift);
    // Without WantReturns only Ctrl+Enter breaks a line.
    if (Key == VK_RETURN && !FWantReturns && !(Shift & ssCtrl)) Key = 0;
}

void TMemo::KeyPress(char32_t& Key)
{
    TCustomEdit::KeyPress(Key);
    // Without WantTabs the typed tab is dropped.
    if (Key == U'\t' && !FWantTabs) Key = 0;
}

void TMemo::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    default: TCustomEdit::Dispatch(m); return;
    }
}

void TMemo::WMGetDlgCode(TMessage& m)
{
    m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    // The dialog gets Enter only when WantReturns is off, and Tab only when WantTabs is off.
    if (FWantReturns) m.Result |= DLGC_WANTALLKEYS;
    if (FWantTabs) m.Result |= DLGC_WANTTAB;
}
