// Drag and drop over Qt's: outgoing data objects become MIME data read on demand, incoming MIME data is offered
// as a data object, registered windows hear Qt's drag events as IDropTarget calls.
#include "platform/ui/DragDrop.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QApplication>
#include <QByteArray>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMetaType>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// MIME types handled by name here; other types go through the clipboard formats registered for
// them.
constexpr const char* TextMime = "text/plain";
constexpr const char* UriListMime = "text/uri-list";
constexpr const char* RtfMime = "text/rtf";
constexpr const char* HtmlMime = "text/html";

// Formats looked up by name, standing for the RTF, HTML and link blocks.
unsigned RtfFormat() { return RegisterClipboardFormat("Rich Text Format"); }
unsigned HtmlFormat() { return RegisterClipboardFormat("HTML Format"); }
unsigned UrlFormat() { return RegisterClipboardFormat("UniformResourceLocator"); }

// Both conversions carry the size explicitly, so zero bytes inside a block survive.
QByteArray ToBytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }
std::string FromBytes(const QByteArray& b) { return std::string(b.constData(), static_cast<size_t>(b.size())); }

// A text block ends at its first zero byte, or at its end.
std::string TextOfBlock(const std::string& block) { return block.substr(0, block.find('\0')); }

// ---- Effects and keys

Qt::DropActions ActionsOf(uint32_t effects)
{
    // Only copy, move and link are mapped; any other effect bit is dropped.
    Qt::DropActions a;
    if (effects & DROPEFFECT_COPY) a |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE) a |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK) a |= Qt::LinkAction;
    return a;
}

uint32_t EffectsOf(Qt::DropActions actions)
{
    uint32_t e = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction) e |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction) e |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction) e |= DROPEFFECT_LINK;
    return e;
}

// The one action a granted effect stands for; a target that grants several gets the first the source allows.
Qt::DropAction ActionOf(uint32_t effect, Qt::DropActions allowed)
{
    // Move is tried before copy and link: a target granting DROPEFFECT_COPY | DROPEFFECT_MOVE on a
    // drag that allows both gets Qt::MoveAction, on one that allows only copy gets Qt::CopyAction.
    for (const Qt::DropAction a : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
        if ((EffectsOf(a) & effect) && (allowed & a)) return a;
    return Qt::IgnoreAction;
}

TPoint ScreenPoint(const QWidget* w, QPointF local)
{
    // The local point is rounded to whole pixels before it is mapped to the screen.
    const QPoint g = w->mapToGlobal(local.toPoint());
    return {g.x(), g.y()};
}

// ---- File lists

uint32_t ReadLE32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    // Reads the four bytes from at to at + 3, the lowest first, without checking the size; callers
    // make sure they exist.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

void AppendLE32(std::string& b, uint32_t v)
{
    // Lowest byte first, the order ReadLE32 reads back.
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string DropFilesBlock(const std::vector<std::string>& names)
{
    std::string b;
    // The first field is the offset of the names, so they start right after the header.
    AppendLE32(b, static_cast<uint32_t>(DropFilesHeadSize));
    for (int i = 0; i < 4; ++i) AppendLE32(b, 0);  // drop point, fNC, fWide = 0: UTF-8 names
    // Each name ends with a zero byte and one more zero ends the list: {"a", "b"} gives the header
    // followed by "a\0b\0\0".
    for (const std::string& n : names) b += n + '\0';
    b += '\0';
    return b;
}

// The names of a DROPFILES block; every offset is checked against the block, a name without its end is left out.
std::vector<std::string> DropFilesNames(const std::string& b)
{
    std::vector<std::string> names;
    if (b.size() < DropFilesHeadSize) return names;
    // The offset comes from the block itself; one at or past its end yields no names.
    size_t at = ReadLE32(b, 0);
    // The fifth 32-bit field, at byte 16, says whether the names are UTF-16.
    const bool wide = ReadLE32(b, 16) != 0;
    if (wide) {
        while (at + 1 < b.size()) {
            std::u16string name;
            bool ended = false;
            // UTF-16 little endian, two bytes per unit; a trailing odd byte is never read.
            for (; at + 1 < b.size(); at += 2) {
                const auto c = static_cast<char16_t>(static_cast<unsigned char>(b[at]) |
                                                     (static_cast<unsigned char>(b[at + 1]) << 8));
                if (c == 0) {
                    ended = true;
                    at += 2;
                    break;
                }
                name += c;
            }
            // An empty name is the list's closing zero; a name cut off by the block's end is
            // dropped and ends the list.
            if (!ended || name.empty()) break;
            names.push_back(Utf16ToUtf8(name));
        }
    } else {
        while (at < b.size()) {
            const size_t end = b.find('\0', at);
            // No zero after the name, or a zero right away (the list's end), stops the scan.
            if (end == std::string::npos || end == at) break;
            names.push_back(b.substr(at, end - at));
            at = end + 1;
        }
    }
    return names;
}

// ---- A list of formats to enumerate

class TFormatList : public IEnumFORMATETC {
public:
    // index lets Clone carry over the current position.
    explicit TFormatList(std::vector<FORMATETC> formats, size_t index = 0) : FFormats(std::move(formats)), FIndex(index)
    {
    }

    HRESULT Next(uint32_t count, FORMATETC* entries, uint32_t* fetched) override
    {
        // Copies at most count entries from the current position; entries must have room for
        // count.
        uint32_t n = 0;
        while (n < count && FIndex < FFormats.size()) entries[n++] = FFormats[FIndex++];
        if (fetched) *fetched = n;
        // S_FALSE tells the caller that fewer than count were left.
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(uint32_t count) override
    {
        FIndex += count;
        // Skipping past the end leaves the position at the end and answers S_FALSE.
        if (FIndex <= FFormats.size()) return S_OK;
        FIndex = FFormats.size();
        return S_FALSE;
    }
    HRESULT Reset() override
    {
        FIndex = 0;
        return S_OK;
    }
    HRESULT Clone(std::shared_ptr<IEnumFORMATETC>& out) override
    {
        // The clone gets its own copy of the list and starts where this one stands.
        out = std::make_shared<TFormatList>(FFormats, FIndex);
        return S_OK;
    }

private:
    std::vector<FORMATETC> FFormats;
    size_t FIndex;
};

// ---- Incoming: what another window or program drags, as a data object

class TMimeDataObject : public IDataObject {
public:
    // The format list is built once from what Qt offers now; GetData reads the MIME data itself
    // later.
    explicit TMimeDataObject(const QMimeData* data) : FData(data)
    {
        if (!data) return;
        // Windows programs offer both text formats; so do we, in the order they list them.
        // Qt counts links as text; Windows programs offer a file list without text.
        const bool hasText = data->hasFormat(TextMime);
        const QList<QUrl> urls = data->hasUrls() ? data->urls() : QList<QUrl>();
        // Local file URLs become paths for CF_HDROP; every other URL is kept as text for the link
        // and text formats.
        for (const QUrl& u : urls)
            (u.isLocalFile() ? FFiles : FLinks)
                .push_back(FromQString(u.isLocalFile() ? u.toLocalFile() : u.toString()));
        // Links alone also offer text, one link per line.
        if (hasText || !FLinks.empty()) {
            Add(CF_UNICODETEXT);
            Add(CF_TEXT);
        }
        if (!FFiles.empty()) Add(CF_HDROP);
        if (!FLinks.empty()) Add(static_cast<uint16_t>(UrlFormat()));
        if (data->hasFormat(RtfMime) || data->hasFormat("application/rtf")) Add(static_cast<uint16_t>(RtfFormat()));
        if (data->hasHtml()) Add(static_cast<uint16_t>(HtmlFormat()));
        // Every other MIME type is offered under the clipboard format registered for it; a type
        // with no format (0) is skipped, and the four types above are already covered.
        for (const QString& mime : data->formats()) {
            const std::string m = FromQString(mime);
            if (m == TextMime || m == UriListMime || m == RtfMime || m == HtmlMime) continue;
            if (const unsigned f = ClipboardFormatOfMimeType(m)) Add(static_cast<uint16_t>(f));
        }
    }

    HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) override
    {
        // The medium is reset first, so a refused request leaves it empty.
        medium = STGMEDIUM();
        // FData turns null once Qt deletes its MIME data, so a data object kept past the drag
        // refuses every format.
        if (QueryGetData(format) != S_OK || !FData) return DV_E_FORMATETC;
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = Block(format.cfFormat);
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return DV_E_FORMATETC; }
    HRESULT QueryGetData(const FORMATETC& format) override
    {
        // Only the content aspect on an HGLOBAL medium is served.
        if (format.dwAspect != DVASPECT_CONTENT || !(format.tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
        for (const FORMATETC& f : FFormats)
            if (f.cfFormat == format.cfFormat) return S_OK;
        return DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) override
    {
        // out is the input with no target device, returned with E_NOTIMPL.
        out = in;
        out.ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(const FORMATETC&, const STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(uint32_t direction, std::shared_ptr<IEnumFORMATETC>& out) override
    {
        out.reset();
        if (direction != DATADIR_GET) return E_NOTIMPL;
        // Each enumerator starts at the first format.
        out = std::make_shared<TFormatList>(FFormats);
        return S_OK;
    }
    HRESULT DAdvise(const FORMATETC&, uint32_t, uint32_t&) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(uint32_t) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    // Only cfFormat is set; the other FORMATETC members keep their defaults.
    void Add(uint16_t format)
    {
        FORMATETC f;
        f.cfFormat = format;
        FFormats.push_back(f);
    }

    std::string Block(uint16_t format) const
    {
        // Both text formats hold the same UTF-8 text with a zero at its end.
        if (format == CF_UNICODETEXT || format == CF_TEXT) {
            if (FData->hasFormat(TextMime)) return FromQString(FData->text()) + '\0';
            std::string links;
            // Without Qt text, the links are joined with CR LF.
            for (const std::string& l : FLinks) links += (links.empty() ? "" : "\r\n") + l;
            return links + '\0';
        }
        if (format == CF_HDROP) return DropFilesBlock(FFiles);
        // The link format holds only the first link.
        if (format == UrlFormat()) return (FLinks.empty() ? std::string() : FLinks.front()) + '\0';
        if (format == RtfFormat())
            return FromBytes(FData->data(FData->hasFormat(RtfMime) ? RtfMime : "application/rtf")) + '\0';
        if (format == HtmlFormat()) return FromQString(FData->html());
        // Any other registered format is the raw bytes of its MIME type.
        return FromBytes(FData->data(ToQString(ClipboardFormatMimeType(format))));
    }

    QPointer<const QMimeData> FData;  // Qt's, alive while the drag runs
    std::vector<FORMATETC> FFormats;
    std::vector<std::string> FFiles, FLinks;
};

// ---- Outgoing: a data object as MIME data, each block asked for when a target reads it

class TDataObjectMime : public QMimeData {
public:
    // The formats are read once here; each block is asked for only in retrieveData, when a target
    // reads it.
    explicit TDataObjectMime(std::shared_ptr<IDataObject> data) : FData(std::move(data))
    {
        std::shared_ptr<IEnumFORMATETC> list;
        if (FData->EnumFormatEtc(DATADIR_GET, list) != S_OK || !list) return;
        list->Reset();
        FORMATETC f;
        while (list->Next(1, &f, nullptr) == S_OK) {
            // Formats the object lists but will not give for a plain FORMATETC, or that have no
            // MIME type, are left out.
            if (FData->QueryGetData(Plain(f.cfFormat)) != S_OK) continue;
            const std::string mime = MimeOf(f.cfFormat);
            if (mime.empty()) continue;
            // FTypes names each MIME type once, while FFormats keeps every format, so
            // CF_UNICODETEXT and CF_TEXT both sit behind text/plain.
            if (!FTypes.contains(ToQString(mime))) FTypes << ToQString(mime);
            FFormats.emplace_back(mime, f.cfFormat);
        }
    }

    QStringList formats() const override { return FTypes; }
    bool hasFormat(const QString& mimeType) const override { return FTypes.contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        QVariant result;
        GuardedCall([&] {
            const std::string mime = FromQString(mimeType);
            // The first format listed under a type wins: CF_UNICODETEXT before CF_TEXT, files before a link.
            for (const auto& [m, format] : FFormats) {
                if (m != mime) continue;
                STGMEDIUM medium;
                // A format whose GetData fails gives way to the next format listed under the same
                // type.
                if (FData->GetData(Plain(format), medium) != S_OK) continue;
                result = QVariant(ToBytes(MimeBytes(format, medium.hGlobal)));
                return;
            }
        });
        return result;  // null for a type we do not offer, so Qt asks for the next one it knows
    }

private:
    // A request for a format with every other FORMATETC member left at its default.
    static FORMATETC Plain(uint16_t format)
    {
        FORMATETC f;
        f.cfFormat = format;
        return f;
    }

    static std::string MimeOf(uint16_t format)
    {
        // Both text formats go out as text/plain.
        if (format == CF_TEXT || format == CF_UNICODETEXT) return TextMime;
        return ClipboardFormatMimeType(format);
    }

    static std::string MimeBytes(uint16_t format, const std::string& block)
    {
        // Text and RTF are cut at their first zero byte, so the terminator does not reach the
        // target.
        if (format == CF_TEXT || format == CF_UNICODETEXT || format == RtfFormat()) return TextOfBlock(block);
        // An HTML clipboard block is turned back into plain HTML.
        if (format == HtmlFormat()) return HtmlFromClipboardBlock(TextOfBlock(block));
        if (format == CF_HDROP || format == UrlFormat()) {
            // Each file path becomes a fully encoded file URL on its own CR LF-ended line, the
            // text/uri-list layout; a link becomes a single such line.
            std::string list;
            if (format == UrlFormat())
                list = TextOfBlock(block) + "\r\n";
            else
                for (const std::string& n : DropFilesNames(block))
                    list += FromQString(QUrl::fromLocalFile(ToQString(n)).toString(QUrl::FullyEncoded)) + "\r\n";
            return list;
        }
        // Any other block goes out as it is.
        return block;
    }

    std::shared_ptr<IDataObject> FData;
    QStringList FTypes;
    std::vector<std::pair<std::string, uint16_t>> FFormats;  // MIME type and the format behind it, listed order
};

// ---- Drop targets: a registered window's drag events as IDropTarget calls

class TDropFilter : public QObject {
public:
    // Parented to the widget, so it is deleted with it; DropFilterOf finds it among the widget's
    // children.
    TDropFilter(QWidget* widget, std::shared_ptr<IDropTarget> target) : QObject(widget), FTarget(std::move(target)) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        switch (e->type()) {
        case QEvent::DragEnter: {
            auto* de = static_cast<QDragEnterEvent*>(e);
            // Kept so that the drop hands the target the same data object as DragEnter did.
            FEntered = std::make_shared<TMimeDataObject>(de->mimeData());
            // The target starts from every effect the source allows and narrows effect in place.
            uint32_t effect = EffectsOf(de->possibleActions());
            Ask(
                [&] {
                    return FTarget->DragEnter(FEntered, FromQtButtons(de->buttons(), de->modifiers(), TAltInKeys::With),
                                              ScreenPoint(w, de->position()), effect);
                },
                effect);
            // Entering is always welcome, so that every move is heard as OLE's targets hear it; whether a drop
            // may happen here is the action.
            Answer(de, effect);
            if (!de->isAccepted()) {
                de->setDropAction(Qt::IgnoreAction);
                de->accept();
            }
            // Returning true keeps the widget's own drag handlers from seeing the event.
            return true;
        }
        case QEvent::DragMove: {
            auto* de = static_cast<QDragMoveEvent*>(e);
            uint32_t effect = EffectsOf(de->possibleActions());
            Ask(
                [&] {
                    return FTarget->DragOver(FromQtButtons(de->buttons(), de->modifiers(), TAltInKeys::With), ScreenPoint(w, de->position()),
                                             effect);
                },
                effect);
            // Each move answers with the target's current effect.
            Answer(de, effect);
            return true;
        }
        case QEvent::DragLeave:
            // Dropping the kept object on leave makes the next enter build a fresh one.
            FEntered.reset();
            GuardedCall([&] { FTarget->DragLeave(); });
            return true;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            const std::shared_ptr<IDataObject> data =
                FEntered ? FEntered : std::make_shared<TMimeDataObject>(de->mimeData());
            FEntered.reset();
            uint32_t effect = EffectsOf(de->possibleActions());
            Ask(
                [&] {
                    return FTarget->Drop(data, FromQtButtons(de->buttons(), de->modifiers(), TAltInKeys::With), ScreenPoint(w, de->position()),
                                         effect);
                },
                effect);
            Answer(de, effect);
            return true;
        }
        default: return false;
        }
    }

    std::shared_ptr<IDropTarget> Target() const { return FTarget; }

private:
    // A failing or raising target grants nothing.
    template <typename F>
    static void Ask(F&& call, uint32_t& effect)
    {
        bool ok = false;
        // The target's HRESULT decides; ok stays false when the call raises.
        GuardedCall([&] { ok = Succeeded(call()); });
        if (!ok) effect = DROPEFFECT_NONE;
    }

    static void Answer(QDropEvent* e, uint32_t effect)
    {
        // The granted effect is narrowed to one action the source allows; with none the event is
        // ignored and no drop happens here.
        const Qt::DropAction a = ActionOf(effect, e->possibleActions());
        if (a == Qt::IgnoreAction) {
            e->ignore();
            return;
        }
        e->setDropAction(a);
        e->accept();
    }

    std::shared_ptr<IDropTarget> FTarget;
    std::shared_ptr<IDataObject> FEntered;  // what entered, for the drop
};

TDropFilter* DropFilterOf(QWidget* w)
{
    // The first TDropFilter child; RegisterDragDrop refuses a second one for the same widget.
    for (QObject* child : w->children())
        if (auto* f = dynamic_cast<TDropFilter*>(child)) return f;
    return nullptr;
}

// ---- A drag among the program's own windows, for a display without a drag service. It runs OLE's loop: the
// source is asked on every mouse or key change, the window under the mouse hears Qt's drag events.
class TProgramDrag : public QObject {
public:
    TProgramDrag(QMimeData* data, Qt::DropActions allowed, IDropSource* source)
        : FData(data), FAllowed(allowed), FSource(source)
    {
    }

    HRESULT Run(uint32_t& effect)
    {
        // Installed on the application, the filter sees every widget's mouse and key events while
        // the nested loop runs.
        qApp->installEventFilter(this);
        FLoop.exec();
        qApp->removeEventFilter(this);
        // The effect counts only for a drop; a cancel answers DROPEFFECT_NONE.
        effect = FResult == DRAGDROP_S_DROP ? FEffect : DROPEFFECT_NONE;
        return FResult;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // After Finish the loop is still exiting; events then pass on untouched.
        if (FDone) return false;
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            FButtons = me->buttons();
            FModifiers = me->modifiers();
            FLast = me->globalPosition().toPoint();
            Step(false);
            // Mouse events are swallowed during the drag, so the window under the mouse hears only
            // the drag events.
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            FModifiers = ke->modifiers();
            // Only an Escape press asks the source to cancel; other key changes just report the
            // modifiers.
            Step(e->type() == QEvent::KeyPress && ke->key() == Qt::Key_Escape);
            return true;
        }
        // Accepting and swallowing ShortcutOverride keeps shortcuts from firing during the drag.
        case QEvent::ShortcutOverride: e->accept(); return true;
        default: return false;
        }
    }

private:
    void Step(bool escape)
    {
        // A source that raises cancels the drag.
        HRESULT answer = DRAGDROP_S_CANCEL;
        GuardedCall([&] { answer = FSource->QueryContinueDrag(escape, FromQtButtons(FButtons, FModifiers, TAltInKeys::With)); });
        // DRAGDROP_S_DROP drops, S_OK carries on with a move, and any other answer cancels.
        if (answer == DRAGDROP_S_DROP)
            Finish(true);
        else if (answer != S_OK)
            Finish(false);
        else
            Move();
    }

    // The nearest window at the point that takes drops.
    static QWidget* DropWidgetAt(QPoint global)
    {
        // Walks up the parents and stops at the top-level window, so a drop never lands outside
        // the window under the mouse.
        for (QWidget* w = QApplication::widgetAt(global); w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (w->acceptDrops()) return w;
        return nullptr;
    }

    void Move()
    {
        QWidget* w = DropWidgetAt(FLast);
        // On a new widget the old one hears a leave and the new one an enter; on the same widget,
        // a move.
        if (w != FOver) {
            Leave();
            FOver = w;
            if (w) {
                QDragEnterEvent enter(w->mapFromGlobal(FLast), FAllowed, FData, FButtons, FModifiers);
                QApplication::sendEvent(w, &enter);
                // The action the widget accepted is what Finish later needs for a drop.
                FAction = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
            }
        } else if (w) {
            QDragMoveEvent move(w->mapFromGlobal(FLast), FAllowed, FData, FButtons, FModifiers);
            QApplication::sendEvent(w, &move);
            FAction = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
        }
        // FOver is a QPointer, so a widget deleted during the drag counts as none.
        if (!FOver) FAction = Qt::IgnoreAction;
        // The source hears the current effect after every step, DROPEFFECT_NONE included.
        GuardedCall([&] { FSource->GiveFeedback(EffectsOf(FAction)); });
    }

    void Leave()
    {
        if (FOver) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(FOver, &leave);
        }
        FOver = nullptr;
        FAction = Qt::IgnoreAction;
    }

    void Finish(bool drop)
    {
        FDone = true;
        // A drop is sent only to a widget that last accepted an action; otherwise the widget under
        // the mouse just hears a leave.
        if (drop && FOver && FAction != Qt::IgnoreAction) {
            QWidget* w = FOver;
            QDropEvent dropEvent(w->mapFromGlobal(FLast), FAllowed, FData, FButtons, FModifiers);
            QApplication::sendEvent(w, &dropEvent);
            // The drop counts only when the widget accepts it with an action; else FResult stays
            // DRAGDROP_S_CANCEL.
            if (dropEvent.isAccepted() && dropEvent.dropAction() != Qt::IgnoreAction) {
                FResult = DRAGDROP_S_DROP;
                FEffect = EffectsOf(dropEvent.dropAction());
            }
        } else {
            Leave();
        }
        FLoop.exit();
    }

    QMimeData* FData;
    Qt::DropActions FAllowed;
    IDropSource* FSource;
    QEventLoop FLoop;
    QPointer<QWidget> FOver;
    Qt::DropAction FAction = Qt::IgnoreAction;
    // The drag is taken to start with the left button down until the first mouse event reports the
    // buttons.
    Qt::MouseButtons FButtons = Qt::LeftButton;
    Qt::KeyboardModifiers FModifiers;
    QPoint FLast;
    bool FDone = false;
    HRESULT FResult = DRAGDROP_S_CANCEL;
    uint32_t FEffect = DROPEFFECT_NONE;
};

// True while a DoDragDrop runs; a second call in that time answers E_UNEXPECTED.
bool gDragging = false;

bool DesktopHasDragService()
{
    const QString p = QGuiApplication::platformName();
    // The offscreen and minimal platforms run the drag through TProgramDrag instead of QDrag.
    return p != "offscreen" && p != "minimal";
}

}  // namespace

// Blocks are held by value, so releasing only empties the medium.
void ReleaseStgMedium(STGMEDIUM& medium) { medium = STGMEDIUM(); }

HRESULT DoDragDrop(const std::shared_ptr<IDataObject>& data, const std::shared_ptr<IDropSource>& source,
                   uint32_t okEffects, uint32_t& effect)
{
    effect = DROPEFFECT_NONE;
    if (!data || !source || gDragging) return E_UNEXPECTED;
    EnsureQtApplication();
    // Keeps gDragging set for the rest of the call.
    const TFlagGuard dragging(gDragging);
    // Windows' drag takes the mouse capture from the window that started it.
    if (GetCapture()) ReleaseCapture();
    // keep is also captured by the feedback connection below, so the source stays alive as long as
    // the drag object.
    const std::shared_ptr<IDropSource> keep = source;
    auto* mime = new TDataObjectMime(data);  // a QDrag owns it; the program's own drag frees it below
    const Qt::DropActions allowed = ActionsOf(okEffects);
    if (!DesktopHasDragService()) {
        const std::unique_ptr<QMimeData> owned(mime);
        TProgramDrag drag(mime, allowed, keep.get());
        // Run returns only once the source drops or cancels.
        return drag.Run(effect);
    }
    QObject* from = QApplication::activeWindow();
    // The drag is parented to the active window, or to the application when none is active.
    auto* drag = new QDrag(from ? from : qApp);
    drag->setMimeData(mime);
    QObject::connect(drag, &QDrag::actionChanged,
                     [keep](Qt::DropAction a) { GuardedCall([&] { keep->GiveFeedback(EffectsOf(a)); }); });
    // exec runs Qt's own loop until the drop or the cancel.
    const Qt::DropAction result = drag->exec(allowed);
    // The drag object is freed once control is back in the event loop.
    drag->deleteLater();
    // Qt runs the loop itself: the source hears once that the drag has ended.
    GuardedCall([&] { keep->QueryContinueDrag(result == Qt::IgnoreAction, 0); });
    // An ignored drag answers DRAGDROP_S_CANCEL with effect left at DROPEFFECT_NONE.
    if (result == Qt::IgnoreAction) return DRAGDROP_S_CANCEL;
    effect = EffectsOf(result);
    return DRAGDROP_S_DROP;
}

HRESULT RegisterDragDrop(HWND window, std::shared_ptr<IDropTarget> target)
{
    if (!window || !target) return E_INVALIDARG;
    QWidget* w = ControlWidget(window);
    // A window without a widget cannot take drops.
    if (!w) return DRAGDROP_E_INVALIDHWND;
    // One target per window; a second registration is refused.
    if (DropFilterOf(w)) return DRAGDROP_E_ALREADYREGISTERED;
    w->installEventFilter(new TDropFilter(w, std::move(target)));  // the widget owns its filter
    // Qt sends drag events only to widgets that accept drops.
    w->setAcceptDrops(true);
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window)
{
    QWidget* w = window && window->Native() ? window->Native()->Widget : nullptr;
    TDropFilter* f = w ? DropFilterOf(w) : nullptr;
    if (!f) return DRAGDROP_E_NOTREGISTERED;
    // Deleting the filter also takes it off the widget's event filters.
    delete f;
    // The widget then stops taking drops, so RegisterDragDrop can set it up again.
    w->setAcceptDrops(false);
    return S_OK;
}
