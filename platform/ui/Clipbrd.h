#pragma once
// The clipboard: one set of formats at a time, each read back by its format. Formats are numbered as in Windows:
// the standard ones by their constants, named ones from 0xC000 by registration. On Linux each format travels under
// a MIME type, so other programs read the text, HTML and rich text we put there.
#include <memory>
#include <string>

constexpr unsigned CF_TEXT = 1;
constexpr unsigned CF_UNICODETEXT = 13;
constexpr unsigned CF_HDROP = 15;

// The number of a named format. The same name gives the same number, compared without case as Windows does.
// Raises EInvalidArgument for an empty name.
unsigned RegisterClipboardFormat(const std::string& name);
// The name a format was registered under; "" for a standard or unknown format.
std::string ClipboardFormatName(unsigned format);
// The MIME type a format travels under: text/plain for the text formats, text/uri-list for file lists and
// "UniformResourceLocator", text/html for "HTML Format", text/rtf for "Rich Text Format", and
// application/x-corvane-<name in lower case> for any other name. "" for an unknown number.
std::string ClipboardFormatMimeType(unsigned format);
// The named format registered in this program that travels under `mimeType`; 0 when none does.
unsigned ClipboardFormatOfMimeType(const std::string& mimeType);
// The HTML a Windows "HTML Format" block frames (its "Version:" header gives the offsets); other text as it is.
std::string HtmlFromClipboardBlock(const std::string& block);

// The clipboard of the desktop. Text is UTF-8; other formats are bytes as given.
//
// Open and Close bracket a set of changes that other programs see at once, at the outermost Close. Inside a
// bracket, SetData adds a format to what the clipboard holds (replacing the same format), Clear empties it, and
// reads see the changes made so far. Outside a bracket, each SetData or SetAsText replaces the whole content with
// that one format, as the Windows class library's clipboard object does.
class TClipboard {
public:
    // Desktop: the clipboard every program shares. Private: one of the program's own, held in memory, which no
    // other program sees and which leaves the desktop's as it is.
    enum class TStore { Desktop, Private };
    explicit TClipboard(TStore store = TStore::Desktop);
    ~TClipboard();
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    void Open();
    void Close();  // a Close without an Open does nothing
    void Clear();

    bool HasFormat(unsigned format) const;
    // The bytes of a format; "" when the clipboard does not hold it. "HTML Format" reads as the HTML itself.
    std::string GetData(unsigned format) const;
    // A block in Windows' "HTML Format" (a "Version:" header giving the HTML's offsets) is stored as the HTML it
    // frames; zero bytes at the end of a text, HTML or rich-text block are left out. Raises EInvalidArgument for a
    // format that was never registered.
    void SetData(unsigned format, const std::string& bytes);
    std::string AsText() const;  // "" when there is no text
    void SetAsText(const std::string& value) { SetData(CF_UNICODETEXT, value); }

    // Any format by its MIME type, including those other programs put there.
    std::string GetFormat(const std::string& mimeType) const;
    void SetFormat(const std::string& mimeType, const std::string& bytes);

private:
    struct TPending;
    void Put(const std::string& mimeType, std::string bytes);
    std::unique_ptr<TPending> FPending;  // the changes of the open bracket
    std::unique_ptr<TPending> FPrivate;  // what a private clipboard holds
    int FOpenCount = 0;
};

// The one clipboard of the program; while a TClipboardRedirect lives, the clipboard it names.
TClipboard* Clipboard();

// Makes Clipboard() answer another clipboard (a private one) for its lifetime, so that code written for the
// desktop's clipboard moves data through it. GUI thread only.
class TClipboardRedirect {
public:
    explicit TClipboardRedirect(TClipboard& to);
    ~TClipboardRedirect();
    TClipboardRedirect(const TClipboardRedirect&) = delete;
    TClipboardRedirect& operator=(const TClipboardRedirect&) = delete;

private:
    TClipboard* FPrevious;
};

// Keeps the clipboard open for its lifetime, also when an exception leaves the scope.
class TClipboardBracket {
public:
    explicit TClipboardBracket(TClipboard& clipboard) : FClipboard(clipboard) { FClipboard.Open(); }
    ~TClipboardBracket() { FClipboard.Close(); }
    TClipboardBracket(const TClipboardBracket&) = delete;
    TClipboardBracket& operator=(const TClipboardBracket&) = delete;

private:
    TClipboard& FClipboard;
};
