// The clipboard over Qt's, each format under its MIME type.
#include "platform/ui/Clipbrd.h"

#include "platform/graphics/Graphics_p.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/QtApplication_p.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// text/plain goes through QMimeData's text accessors, not raw bytes; see BoardData, BoardHas and
// Close.
constexpr const char* TextMime = "text/plain";
constexpr const char* HtmlMime = "text/html";
constexpr const char* RtfMime = "text/rtf";
constexpr const char* UriListMime = "text/uri-list";

// ---- Registered formats

// Windows numbers registered formats from 0xC000.
constexpr unsigned FirstRegisteredFormat = 0xC000;

// One registered format: the name as given, matched without regard to case, and the MIME type
// chosen once at registration.
struct TFormatName {
    std::string Name;
    std::string Mime;
};

// Every reader and writer of gFormats below holds this lock.
std::mutex gFormatsLock;
std::vector<TFormatName> gFormats;  // index = format - FirstRegisteredFormat

// Names other programs know on Linux under a standard type.
std::string StandardMime(const std::string& name)
{
    if (SameText(name, "HTML Format")) return HtmlMime;
    if (SameText(name, "Rich Text Format")) return RtfMime;
    if (SameText(name, "UniformResourceLocator")) return UriListMime;
    // An empty result makes RegisterClipboardFormat build a private type.
    return "";
}

// A private type for our own formats: the name in lower case, anything but letters and digits as '-'.
std::string PrivateMime(const std::string& name)
{
    std::string r = "application/x-corvane-";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Non-ASCII bytes also count as separators, and a run of separators yields one '-'. For
        // example, "My Format!" gives application/x-corvane-my-format-.
        if (std::isalnum(u) && u < 0x80) r += static_cast<char>(std::tolower(u));
        else if (r.back() != '-') r += '-';
    }
    return r;
}

bool IsTextMime(const std::string& mime) { return mime == TextMime || mime == HtmlMime || mime == RtfMime; }

// Windows' "HTML Format" block: "Version:..." lines with the byte offsets of the HTML, then the HTML. Linux
// programs expect the HTML alone. Offsets that do not fit the block fall back to everything from the first tag.
}  // namespace

std::string HtmlFromClipboardBlock(const std::string& block)
{
    // Text without the header passes through unchanged, so plain HTML is stored as it is.
    if (block.compare(0, 8, "Version:") != 0) return block;
    // Reads the number after `key` up to the end of the line, or -1 when the key is missing or the
    // text is not a number. When no line break follows, substr runs to the end of the block.
    auto offset = [&](const char* key) -> int64_t {
        const size_t at = block.find(key);
        int64_t value;
        if (at == std::string::npos) return -1;
        const size_t start = at + std::char_traits<char>::length(key);
        const size_t end = block.find_first_of("\r\n", start);
        return TryStrToInt64(Trim(block.substr(start, end - start)), value) ? value : -1;
    };
    const int64_t start = offset("StartHTML:"), end = offset("EndHTML:");
    const auto size = static_cast<int64_t>(block.size());
    // The start must be positive and the range must lie inside the block. For example,
    // StartHTML:100 and EndHTML:250 in a 300-byte block give bytes 100 to 249.
    if (start > 0 && start <= end && end <= size) return block.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    const size_t tag = block.find('<');
    // With no usable offsets and no '<', the result is empty.
    return tag == std::string::npos ? std::string() : block.substr(tag);
}

namespace {

QClipboard* Board()
{
    EnsureQtApplication();
    return QGuiApplication::clipboard();
}

QByteArray ToBytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

std::string BoardData(const std::string& mime)
{
    const QMimeData* data = Board()->mimeData();
    if (!data) return "";
    // Text comes through QMimeData::text so that Qt decodes it; other types come back as raw
    // bytes.
    if (mime == TextMime) return FromQString(data->text());
    return data->data(ToQString(mime)).toStdString();
}

bool BoardHas(const std::string& mime)
{
    const QMimeData* data = Board()->mimeData();
    if (!data) return false;
    return mime == TextMime ? data->hasText() : data->hasFormat(ToQString(mime));
}

}  // namespace

unsigned RegisterClipboardFormat(const std::string& name)
{
    if (name.empty()) throw EInvalidArgument("A clipboard format needs a name");
    const std::lock_guard<std::mutex> lock(gFormatsLock);
    // Names are compared without case, so "html format" and "HTML Format" get one number.
    for (size_t i = 0; i < gFormats.size(); ++i)
        if (SameText(gFormats[i].Name, name)) return FirstRegisteredFormat + static_cast<unsigned>(i);
    std::string mime = StandardMime(name);
    if (mime.empty()) {
        // Two names that differ only in punctuation must not share a type.
        mime = PrivateMime(name);
        const std::string base = mime;
        // For example, "a.b" and "a b" both become ...-a-b; the second name registered gets
        // ...-a-b-2, and a third would get ...-a-b-3.
        for (int n = 2; std::any_of(gFormats.begin(), gFormats.end(), [&](const TFormatName& f) { return f.Mime == mime; }); ++n)
            mime = base + "-" + std::to_string(n);
    }
    gFormats.push_back({name, mime});
    // Numbers follow the order of registration: the first name gets 0xC000, the next 0xC001.
    return FirstRegisteredFormat + static_cast<unsigned>(gFormats.size() - 1);
}

std::string ClipboardFormatName(unsigned format)
{
    const std::lock_guard<std::mutex> lock(gFormatsLock);
    // The unsigned subtraction wraps for a number below 0xC000, so the explicit comparison is what
    // rejects the standard numbers.
    const size_t i = format - FirstRegisteredFormat;
    return format >= FirstRegisteredFormat && i < gFormats.size() ? gFormats[i].Name : std::string();
}

std::string ClipboardFormatMimeType(unsigned format)
{
    switch (format) {
    case CF_TEXT:
    // Both text formats map to one type, so setting one replaces the other.
    case CF_UNICODETEXT: return TextMime;
    case CF_HDROP: return UriListMime;
    default: break;
    }
    const std::lock_guard<std::mutex> lock(gFormatsLock);
    const size_t i = format - FirstRegisteredFormat;
    return format >= FirstRegisteredFormat && i < gFormats.size() ? gFormats[i].Mime : std::string();
}

unsigned ClipboardFormatOfMimeType(const std::string& mimeType)
{
    const std::lock_guard<std::mutex> lock(gFormatsLock);
    for (size_t i = 0; i < gFormats.size(); ++i)
        if (gFormats[i].Mime == mimeType) return FirstRegisteredFormat + static_cast<unsigned>(i);
    // Only registered names are searched; when two names share a standard type, the first one
    // registered is returned.
    return 0;
}

// ---- TClipboard

// What the open bracket changed: whether it emptied the clipboard first, then the formats set, by MIME type.
struct TClipboard::TPending {
    // Set by Clear inside a bracket. It makes Close drop what the store holds before adding
    // Formats, and it stops reads from looking past the pending set.
    bool Cleared = false;
    // Pairs of MIME type and bytes, with at most one entry per type, kept in the order each type
    // was first set.
    std::vector<std::pair<std::string, std::string>> Formats;

    const std::string* Find(const std::string& mime) const
    {
        for (const auto& f : Formats)
            if (f.first == mime) return &f.second;
        return nullptr;
    }
};

TClipboard::TClipboard(TStore store)
{
    if (store == TStore::Private) FPrivate = std::make_unique<TPending>();
}

TClipboard::~TClipboard() = default;

void TClipboard::Open()
{
    // Only the outermost Open starts a fresh pending set; nested calls only count.
    if (FOpenCount++ == 0) FPending = std::make_unique<TPending>();
}

void TClipboard::Close()
{
    // A Close without an Open is ignored, and inner Closes only count down.
    if (FOpenCount == 0 || --FOpenCount > 0) return;
    const std::unique_ptr<TPending> pending = std::move(FPending);
    if (!pending->Cleared && pending->Formats.empty()) return;
    // For the private store, apply a pending clear first, then replace or append each format by
    // its type.
    if (FPrivate) {
        if (pending->Cleared) FPrivate->Formats.clear();
        for (auto& format : pending->Formats) {
            auto same = std::find_if(FPrivate->Formats.begin(), FPrivate->Formats.end(),
                                     [&](const auto& f) { return f.first == format.first; });
            if (same != FPrivate->Formats.end())
                same->second = std::move(format.second);
            else
                FPrivate->Formats.push_back(std::move(format));
        }
        return;
    }
    auto* data = new QMimeData;  // the clipboard takes it
    // Adding to what is there: keep every format the clipboard holds, ours or another program's.
    if (!pending->Cleared)
        if (const QMimeData* current = Board()->mimeData())
            for (const QString& f : current->formats()) data->setData(f, current->data(f));
    for (const auto& [mime, bytes] : pending->Formats) {
        if (mime == TextMime) data->setText(ToQString(bytes));
        else data->setData(ToQString(mime), ToBytes(bytes));
    }
    // A single setMimeData call publishes the whole set, so other programs see every change of the
    // bracket at once.
    Board()->setMimeData(data);
}

void TClipboard::Clear()
{
    if (FOpenCount == 0) {
        if (FPrivate)
            FPrivate->Formats.clear();
        else
            Board()->clear();
        return;
    }
    FPending->Cleared = true;
    FPending->Formats.clear();
}

void TClipboard::Put(const std::string& mimeType, std::string bytes)
{
    // For example, "abc\0\0" is stored as "abc".
    if (IsTextMime(mimeType))
        while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    if (mimeType == HtmlMime) bytes = HtmlFromClipboardBlock(bytes);
    // When no outer bracket is open, this bracket's Close at the end of the scope publishes the
    // change.
    const TClipboardBracket bracket(*this);
    // A lone change replaces everything; inside an outer bracket it adds.
    if (FOpenCount == 1) Clear();
    for (auto& f : FPending->Formats)
        if (f.first == mimeType) {
            f.second = std::move(bytes);
            return;
        }
    FPending->Formats.emplace_back(mimeType, std::move(bytes));
}

void TClipboard::SetData(unsigned format, const std::string& bytes)
{
    const std::string mime = ClipboardFormatMimeType(format);
    if (mime.empty()) throw EInvalidArgument(Format("Unknown clipboard format %u", format));
    Put(mime, bytes);
}

void TClipboard::SetFormat(const std::string& mimeType, const std::string& bytes) { Put(mimeType, bytes); }

std::string TClipboard::GetFormat(const std::string& mimeType) const
{
    // Reads prefer the pending set of an open bracket; a pending Clear hides anything not set
    // since.
    if (FPending) {
        if (const std::string* bytes = FPending->Find(mimeType)) return *bytes;
        if (FPending->Cleared) return "";
    }
    if (FPrivate) {
        const std::string* bytes = FPrivate->Find(mimeType);
        return bytes ? *bytes : std::string();
    }
    return BoardData(mimeType);
}

bool TClipboard::HasFormat(unsigned format) const
{
    const std::string mime = ClipboardFormatMimeType(format);
    if (mime.empty()) return false;
    if (FPending) {
        if (FPending->Find(mime)) return true;
        if (FPending->Cleared) return false;
    }
    if (FPrivate) return FPrivate->Find(mime) != nullptr;
    return BoardHas(mime);
}

std::string TClipboard::GetData(unsigned format) const
{
    const std::string mime = ClipboardFormatMimeType(format);
    return mime.empty() ? std::string() : GetFormat(mime);
}

std::string TClipboard::AsText() const { return GetData(CF_UNICODETEXT); }

namespace {

TClipboard* gRedirect = nullptr;

}  // namespace

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    // While a redirect lives, its target is returned instead; the static desktop clipboard is
    // built on the first call.
    return gRedirect ? gRedirect : &clipboard;
}

// Redirects nest: each one remembers the previous target and restores it when destroyed, so they
// must end in reverse order.
TClipboardRedirect::TClipboardRedirect(TClipboard& to) : FPrevious(gRedirect) { gRedirect = &to; }

TClipboardRedirect::~TClipboardRedirect() { gRedirect = FPrevious; }
