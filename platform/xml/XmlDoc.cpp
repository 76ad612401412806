#include "platform/xml/XmlDoc.h"

#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlstring.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>

namespace {

xmlNodePtr N(void* p) { return static_cast<xmlNodePtr>(p); }
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

std::string TakeString(xmlChar* s)
{
    std::string r = S(s);
    xmlFree(s);
    return r;
}

bool IsBlankText(xmlNodePtr node)
{
    if (node->type != XML_TEXT_NODE) return false;
    for (const xmlChar* c = node->content; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
    return true;
}

// The nodes a reader sees: whitespace-only text, the declaration and entity plumbing are not nodes.
bool IsVisible(xmlNodePtr node)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return true;
    case XML_TEXT_NODE:
        return !IsBlankText(node);
    default:
        return false;
    }
}

void InitLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace

// ---- TXmlNode

TXmlNodeType TXmlNode::NodeType() const
{
    if (!FNode) return TXmlNodeType::ntOther;
    switch (N(FNode)->type) {
    case XML_ELEMENT_NODE: return TXmlNodeType::ntElement;
    case XML_TEXT_NODE: return TXmlNodeType::ntText;
    case XML_CDATA_SECTION_NODE: return TXmlNodeType::ntCData;
    case XML_COMMENT_NODE: return TXmlNodeType::ntComment;
    case XML_PI_NODE: return TXmlNodeType::ntProcessingInstr;
    default: return TXmlNodeType::ntOther;
    }
}

std::string TXmlNode::NodeName() const
{
    if (!FNode) return {};
    switch (N(FNode)->type) {
    case XML_TEXT_NODE: return "#text";
    case XML_COMMENT_NODE: return "#comment";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    default: return S(N(FNode)->name);
    }
}

TXmlNodeList TXmlNode::ChildNodes() const
{
    TXmlNodeList list;
    if (!FNode) return list;
    for (xmlNodePtr c = N(FNode)->children; c; c = c->next)
        if (IsVisible(c)) list.FNodes.push_back(TXmlNode(c));
    return list;
}

TXmlNodeList TXmlNode::ChildElements() const
{
    TXmlNodeList list;
    if (!FNode) return list;
    for (xmlNodePtr c = N(FNode)->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) list.FNodes.push_back(TXmlNode(c));
    return list;
}

TXmlNode TXmlNode::FindChild(const std::string& name) const
{
    if (!FNode) return {};
    for (xmlNodePtr c = N(FNode)->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && S(c->name) == name) return TXmlNode(c);
    return {};
}

TXmlNode TXmlNode::ParentNode() const
{
    if (!FNode || !N(FNode)->parent || N(FNode)->parent->type == XML_DOCUMENT_NODE) return {};
    return TXmlNode(N(FNode)->parent);
}

std::string TXmlNode::Text() const
{
    if (!FNode) return {};
    return TakeString(xmlNodeGetContent(N(FNode)));
}

void TXmlNode::SetText(const std::string& text)
{
    if (!FNode) throw EXmlDocError("Cannot set the text of a null node");
    // xmlNodeSetContent parses entities; a new text node keeps the text as it is.
    xmlNodePtr node = N(FNode);
    if (node->type == XML_ELEMENT_NODE) {
        while (node->children) {
            xmlNodePtr c = node->children;
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        if (!text.empty()) xmlAddChild(node, xmlNewDocText(node->doc, X(XmlStorableText(text))));
    } else {
        xmlNodeSetContentLen(node, nullptr, 0);
        xmlNodeAddContent(node, X(XmlStorableText(text)));
    }
}

std::optional<std::string> TXmlNode::Attribute(const std::string& name) const
{
    if (!FNode || N(FNode)->type != XML_ELEMENT_NODE) return std::nullopt;
    xmlAttrPtr attr = xmlHasProp(N(FNode), X(name));
    if (!attr || attr->type != XML_ATTRIBUTE_NODE) return std::nullopt;
    return TakeString(xmlNodeListGetString(N(FNode)->doc, attr->children, 1));
}

std::vector<std::pair<std::string, std::string>> TXmlNode::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> result;
    if (!FNode || N(FNode)->type != XML_ELEMENT_NODE) return result;
    for (xmlAttrPtr a = N(FNode)->properties; a; a = a->next)
        result.emplace_back(S(a->name), TakeString(xmlNodeListGetString(N(FNode)->doc, a->children, 1)));
    return result;
}

void TXmlNode::SetAttribute(const std::string& name, const std::string& value)
{
    if (!FNode || N(FNode)->type != XML_ELEMENT_NODE) throw EXmlDocError("Attributes need an element");
    // xmlSetProp escapes the value as written; an existing attribute keeps its place.
    if (!xmlSetProp(N(FNode), X(name), X(XmlStorableText(value))))
        throw EXmlDocError("Cannot set attribute \"" + name + "\"");
}

TXmlNode TXmlNode::AddChild(const std::string& name)
{
    if (!FNode) throw EXmlDocError("Cannot add to a null node");
    xmlNodePtr child = xmlNewDocNode(N(FNode)->doc, nullptr, X(name), nullptr);
    if (!child) throw EXmlDocError("Invalid element name \"" + name + "\"");
    xmlAddChild(N(FNode), child);
    return TXmlNode(child);
}

TXmlNode TXmlNode::AddComment(const std::string& text)
{
    if (!FNode) throw EXmlDocError("Cannot add to a null node");
    xmlNodePtr c = xmlNewDocComment(N(FNode)->doc, X(XmlStorableText(text)));
    xmlAddChild(N(FNode), c);
    return TXmlNode(c);
}

TXmlNode TXmlNode::AddText(const std::string& text)
{
    if (!FNode) throw EXmlDocError("Cannot add to a null node");
    xmlNodePtr c = xmlNewDocText(N(FNode)->doc, X(XmlStorableText(text)));
    xmlAddChild(N(FNode), c);
    return TXmlNode(c);
}

void TXmlNode::Remove()
{
    if (!FNode) return;
    xmlUnlinkNode(N(FNode));
    xmlFreeNode(N(FNode));
    FNode = nullptr;
}

// ---- TXmlNodeList

TXmlNode TXmlNodeList::Get(int index) const
{
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return FNodes[static_cast<size_t>(index)];
}

// ---- TXmlDocument

struct TXmlDocument::TImpl {
    xmlDocPtr Doc = nullptr;
    ~TImpl() { Free(); }
    void Free()
    {
        if (Doc) xmlFreeDoc(Doc);
        Doc = nullptr;
    }
};

TXmlDocument::TXmlDocument() : FImpl(std::make_unique<TImpl>()) { InitLibxml(); }
TXmlDocument::~TXmlDocument() = default;

namespace {

struct TFirstError {
    std::string Reason;
    int Line = 0;
    bool Doctype = false;
    bool OutOfMemory = false;
};

constexpr const char* Out_Of_Memory = "out of memory while loading the file";

void Note(TFirstError& first, const xmlError* error)
{
    if (!error) return;
    // libxml2 may go on after a failed allocation and answer a tree with parts missing: never a success.
    if (error->code == XML_ERR_NO_MEMORY) first.OutOfMemory = true;
    if (!first.Reason.empty() || error->level < XML_ERR_ERROR) return;
    first.Reason = error->code == XML_ERR_NO_MEMORY ? Out_Of_Memory
                   : error->message                 ? error->message
                                                    : "malformed XML";
    first.Line = error->line;
}

// Keeps the first error: later ones are mostly echoes of it ("premature end of data").
void CollectFirstError(void* userData, xmlErrorPtr error)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    if (auto* first = ctxt ? static_cast<TFirstError*>(ctxt->_private) : nullptr) Note(*first, error);
}

// Errors raised outside the parser's context (encoding conversion, buffers, allocations) would go to
// libxml2's generic channel, standard error; they belong to the file being read.
void CollectOtherError(void* userData, xmlErrorPtr error) { Note(*static_cast<TFirstError*>(userData), error); }

void SayNothing(void*, const char*, ...) {}

// libxml2's error channels are the calling thread's: they point at `first` for one parse.
class TErrorChannels {
public:
    explicit TErrorChannels(TFirstError& first)
        : FStructured(xmlStructuredError), FStructuredContext(xmlStructuredErrorContext), FGeneric(xmlGenericError),
          FGenericContext(xmlGenericErrorContext)
    {
        xmlSetStructuredErrorFunc(&first, &CollectOtherError);
        xmlSetGenericErrorFunc(nullptr, &SayNothing);
    }
    ~TErrorChannels()
    {
        xmlSetStructuredErrorFunc(FStructuredContext, FStructured);
        xmlSetGenericErrorFunc(FGenericContext, FGeneric);
    }
    TErrorChannels(const TErrorChannels&) = delete;
    TErrorChannels& operator=(const TErrorChannels&) = delete;

private:
    xmlStructuredErrorFunc FStructured;
    void* FStructuredContext;
    xmlGenericErrorFunc FGeneric;
    void* FGenericContext;
};

// A DOCTYPE stops the parse before its declarations are read: entity expansion can take minutes and
// gigabytes out of a few kilobytes.
void RefuseDoctype(void* userData, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    auto* first = static_cast<TFirstError*>(ctxt->_private);
    if (first->Reason.empty()) {
        first->Reason = "a DOCTYPE is refused in this file (our programs never write one)";
        first->Line = xmlSAX2GetLineNumber(ctxt);
    }
    first->Doctype = true;
    xmlStopParser(ctxt);
}

// A file's name as its errors show it: control and bidirectional characters escaped.
std::string Shown(const std::string& name) { return MessageText(name, MessagePathChars); }

// `encoding`: the one the text is read in, whatever it declares; none: the parser finds it.
xmlDocPtr Parse(const std::string& text, const std::string& name, bool refuseDoctype, const char* encoding = nullptr)
{
    InitLibxml();
    // The parser takes the length as int.
    if (text.size() > static_cast<size_t>(INT_MAX)) throw EXmlParseError(Shown(name) + ":0: the file is too large");
    TFirstError first;
    const TErrorChannels channels(first);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw EXmlParseError(Shown(name) + ":0: " + Out_Of_Memory);
    ctxt->_private = &first;
    ctxt->sax->serror = &CollectFirstError;
    if (refuseDoctype) ctxt->sax->internalSubset = &RefuseDoctype;
    // No network, no external entities: project files are plain data.
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | (encoding ? XML_PARSE_IGNORE_ENC : 0);
    xmlDocPtr doc =
        xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), name.c_str(), encoding, options);
    if (ctxt->errNo == XML_ERR_NO_MEMORY) first.OutOfMemory = true;
    const xmlError* last = xmlCtxtGetLastError(ctxt);
    // No tree and no error at all: the parser could not even set up its input.
    if (!doc && first.Reason.empty() && (!last || last->code == XML_ERR_OK)) first.OutOfMemory = true;
    const bool wellFormed = ctxt->wellFormed && !first.Doctype && !first.OutOfMemory;
    std::string reason = first.OutOfMemory    ? std::string(Out_Of_Memory)
                         : first.Reason.empty() ? std::string("malformed XML")
                                                : first.Reason;
    int line = first.OutOfMemory ? 0 : first.Line;
    if (!first.OutOfMemory && first.Reason.empty() && last && last->message) {
        reason = last->message;
        line = last->line;
    }
    xmlFreeParserCtxt(ctxt);
    if (!doc || !wellFormed) {
        if (doc) xmlFreeDoc(doc);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        throw EXmlParseError(Format("%s:%d: %s", Shown(name).c_str(), line, MessageText(reason, 200).c_str()));
    }
    return doc;
}

bool StartsWith(const char* p, const char* end, const char* word)
{
    const size_t n = std::strlen(word);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, word, n) == 0;
}

// The line of the first start tag with more than `limit` attributes, or 0. A scan, not a parse: it counts the
// '=' outside quoted values of each start tag and steps over comments, CDATA sections, processing
// instructions and declarations whole, so what they hold is never counted.
int AttributeFloodLine(const std::string& text, int limit)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    int line = 1;
    const auto lineTo = [&](const char* to) {
        line += static_cast<int>(std::count(p, to, '\n'));
        p = to;
    };
    const auto skipPast = [&](const char* closing) {
        const char* found = std::search(p, end, closing, closing + std::strlen(closing));
        lineTo(found == end ? end : found + std::strlen(closing));
    };
    while (p < end) {
        const char* open = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!open) break;
        lineTo(open + 1);
        if (StartsWith(p, end, "!--")) {
            skipPast("-->");
        } else if (StartsWith(p, end, "![CDATA[")) {
            skipPast("]]>");
        } else if (StartsWith(p, end, "?")) {
            skipPast("?>");
        } else if (StartsWith(p, end, "!")) {
            // A declaration, with an internal subset in brackets whose quoted texts and comments may hold '>'.
            int depth = 0;
            char quote = 0;
            while (p < end) {
                if (quote) {
                    if (*p == quote) quote = 0;
                } else if (StartsWith(p, end, "<!--")) {
                    skipPast("-->");
                    continue;
                } else if (*p == '"' || *p == '\'') {
                    quote = *p;
                } else if (*p == '[') {
                    ++depth;
                } else if (*p == ']') {
                    depth = std::max(0, depth - 1);
                } else if (*p == '>' && depth == 0) {
                    ++p;
                    break;
                }
                if (*p++ == '\n') ++line;
            }
        } else if (StartsWith(p, end, "/")) {
            skipPast(">");
        } else {
            const int tagLine = line;
            int count = 0;
            char quote = 0;
            for (; p < end; ++p) {
                const char c = *p;
                if (c == '\n') ++line;
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++count > limit) return tagLine;
                } else if (c == '>' || c == '<') {
                    break;  // a '<' here is the parser's to report
                }
            }
            if (p < end && *p == '>') ++p;
        }
    }
    return 0;
}

// How a file's text reaches the parser: its bytes as they are (`Unit` 1, in the encoding `Name`), or decoded
// from UTF-16 or UTF-32 (`Unit` 2 or 4) after a byte-order mark of `Bom` bytes. `Refused`: no sound way.
struct TFileEncoding {
    std::string Name = "UTF-8";
    int Unit = 1;
    bool BigEndian = false;
    size_t Bom = 0;
    bool Refused = false;
};

// Encodings in which every byte below 0x80 is that ASCII character, so the scan may read the bytes.
bool KeepsAscii(const std::string& name)
{
    const std::string n = UpperCase(name);
    const auto numbered = [&](const char* prefix) {
        const size_t len = std::strlen(prefix);
        return n.size() > len && n.compare(0, len, prefix) == 0 &&
               std::all_of(n.begin() + static_cast<long>(len), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const char* plain : {"UTF-8", "UTF8", "US-ASCII", "ASCII", "EUC-JP", "EUCJP", "EUC-KR", "EUCKR", "EUC-CN",
                              "EUCCN", "EUC-TW", "EUCTW"})
        if (n == plain) return true;
    return numbered("ISO-8859-") || numbered("ISO8859-") || numbered("ISO_8859-") || numbered("LATIN") ||
           numbered("WINDOWS-125") || numbered("CP125");
}

// The encoding a declaration at the start names, or empty (none, or one that cannot be read: the parser then
// refuses the declaration itself).
std::string DeclaredEncoding(const std::string& text, size_t from)
{
    if (text.compare(from, 5, "<?xml") != 0 || text.size() <= from + 5 || !std::strchr(" \t\r\n", text[from + 5]))
        return {};
    const size_t end = text.find("?>", from);
    const size_t key = text.find("encoding", from);
    if (end == std::string::npos || key == std::string::npos || key > end) return {};
    size_t at = text.find_first_not_of(" \t\r\n", key + 8);
    if (at >= end || text[at] != '=') return {};
    at = text.find_first_not_of(" \t\r\n", at + 1);
    if (at >= end || (text[at] != '"' && text[at] != '\'')) return {};
    const size_t close = text.find(text[at], at + 1);
    return close > end ? std::string() : text.substr(at + 1, close - at - 1);
}

// The encoding of a file as the parser would find it: a byte-order mark, the bytes of the first '<' (UTF-16,
// UTF-32, EBCDIC), then the declaration; without any, UTF-8.
TFileEncoding FileEncodingOf(const std::string& text)
{
    const auto starts = [&](const char* bytes, size_t n) {
        return text.size() >= n && text.compare(0, n, bytes, n) == 0;
    };
    if (starts("\x00\x00\xFE\xFF", 4)) return {"UTF-32BE", 4, true, 4};
    if (starts("\xFF\xFE\x00\x00", 4)) return {"UTF-32LE", 4, false, 4};
    if (starts("\xFE\xFF", 2)) return {"UTF-16BE", 2, true, 2};
    if (starts("\xFF\xFE", 2)) return {"UTF-16LE", 2, false, 2};
    if (starts("\xEF\xBB\xBF", 3)) return {"UTF-8", 1, false, 0};
    if (starts("\x00\x00\x00\x3C", 4)) return {"UTF-32BE", 4, true};
    if (starts("\x3C\x00\x00\x00", 4)) return {"UTF-32LE", 4, false};
    if (starts("\x00\x00\x3C\x00", 4) || starts("\x00\x3C\x00\x00", 4))
        return {.Name = "UCS-4 in an unusual byte order", .Refused = true};
    if (starts("\x00\x3C", 2)) return {"UTF-16BE", 2, true};
    if (starts("\x3C\x00", 2)) return {"UTF-16LE", 2, false};
    if (starts("\x4C\x6F\xA7\x94", 4)) return {.Name = "EBCDIC", .Refused = true};
    const std::string declared = DeclaredEncoding(text, 0);
    if (declared.empty() || KeepsAscii(declared)) return {declared.empty() ? "UTF-8" : declared};
    // Labelled UTF-16 or UTF-32 without their bytes: the parser reads such a file as UTF-8.
    const std::string upper = UpperCase(declared);
    for (const char* wide : {"UTF-16", "UTF16", "UTF-32", "UTF32", "UCS-2", "UCS2", "UCS-4", "UCS4", "ISO-10646-UCS"})
        if (upper.rfind(wide, 0) == 0) return {};
    return {.Name = declared, .Refused = true};
}

// The text of a UTF-16 or UTF-32 file as UTF-8; a unit that is no character (a lone surrogate, a value past
// U+10FFFF, a cut unit) is refused naming the file's line.
std::string DecodeWide(const std::string& bytes, const TFileEncoding& encoding, const std::string& name)
{
    const size_t unit = static_cast<size_t>(encoding.Unit);
    const auto read = [&](size_t at) {
        uint32_t value = 0;
        for (size_t k = 0; k < unit; ++k)
            value |= uint32_t{static_cast<unsigned char>(bytes[at + k])} << 8 * (encoding.BigEndian ? unit - 1 - k : k);
        return value;
    };
    std::string out;
    out.reserve(bytes.size());
    int line = 1;
    for (size_t at = encoding.Bom; at < bytes.size(); at += unit) {
        uint32_t c = at + unit <= bytes.size() ? read(at) : 0x110000;
        if (unit == 2 && c >= 0xD800 && c <= 0xDBFF && at + 2 * unit <= bytes.size()) {
            const uint32_t low = read(at + unit);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += unit;
            }
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            throw EXmlParseError(
                Format("%s:%d: the file is not valid %s", Shown(name).c_str(), line, encoding.Name.c_str()));
        if (c == '\n') ++line;
        AppendUtf8(out, static_cast<char32_t>(c));
    }
    return out;
}

}  // namespace

void TXmlDocument::LoadFromFile(const std::string& path) { LoadFromFile(path, TXmlLoadRules{}); }

void TXmlDocument::LoadFromFile(const std::string& path, const TXmlLoadRules& rules)
{
    LoadFromFile(TFileAt{.Name = path, .Shown = path}, rules);
}

void TXmlDocument::LoadFromFile(const TFileAt& file, const TXmlLoadRules& rules)
{
    FImpl->Free();
    const std::string& name = file.Shown;
    try {
        std::string bytes;
        try {
            bytes = ReadFileBytes(file, rules.MaxBytes);
        } catch (const Exception& e) {
            throw EXmlFileError(e.Message());
        }
        if (rules.MaxAttributes <= 0) {
            FImpl->Doc = Parse(bytes, name, rules.RefuseDoctype);
            return;
        }
        const TFileEncoding encoding = FileEncodingOf(bytes);
        if (encoding.Refused)
            throw EXmlParseError(
                Format("%s:1: the encoding \"%s\" is refused in this file; it is read in UTF-8, UTF-16, "
                       "UTF-32 or an encoding that keeps ASCII characters as they are",
                       Shown(name).c_str(), MessageText(encoding.Name).c_str()));
        // Decoded, the text is handed to the parser as UTF-8: what it parses is what was scanned.
        const std::string decoded = encoding.Unit > 1 ? DecodeWide(bytes, encoding, name) : std::string();
        const std::string& text = encoding.Unit > 1 ? decoded : bytes;
        if (const int line = AttributeFloodLine(text, rules.MaxAttributes))
            throw EXmlParseError(
                Format("%s:%d: an element with more than %d attributes or namespace "
                       "declarations is refused",
                       Shown(name).c_str(), line, rules.MaxAttributes));
        FImpl->Doc = Parse(text, name, rules.RefuseDoctype, encoding.Unit > 1 ? "UTF-8" : encoding.Name.c_str());
    } catch (const std::bad_alloc&) {
        throw EXmlParseError(Shown(name) + ":0: " + Out_Of_Memory);
    }
}

void TXmlDocument::LoadFromString(const std::string& text)
{
    FImpl->Free();
    FImpl->Doc = Parse(text, "(text)", false);
}

void TXmlDocument::Clear() { FImpl->Free(); }

bool TXmlDocument::Active() const { return FImpl->Doc != nullptr; }

TXmlNodeList TXmlDocument::ChildNodes() const
{
    TXmlNodeList list;
    if (!FImpl->Doc) return list;
    for (xmlNodePtr c = FImpl->Doc->children; c; c = c->next)
        if (IsVisible(c)) list.FNodes.push_back(TXmlNode(c));
    return list;
}

TXmlNode TXmlDocument::DocumentElement() const
{
    if (!FImpl->Doc) return {};
    return TXmlNode(xmlDocGetRootElement(FImpl->Doc));
}

TXmlNode TXmlDocument::CreateDocument(const std::string& rootName)
{
    FImpl->Free();
    FImpl->Doc = xmlNewDoc(X("1.0"));
    xmlNodePtr root = xmlNewDocNode(FImpl->Doc, nullptr, X(rootName), nullptr);
    if (!root) throw EXmlDocError("Invalid element name \"" + rootName + "\"");
    xmlDocSetRootElement(FImpl->Doc, root);
    return TXmlNode(root);
}

TXmlNode TXmlDocument::AddComment(const std::string& text)
{
    if (!FImpl->Doc) throw EXmlDocError("No document to add a comment to");
    xmlNodePtr c = xmlNewDocComment(FImpl->Doc, X(XmlStorableText(text)));
    xmlAddChild(reinterpret_cast<xmlNodePtr>(FImpl->Doc), c);
    return TXmlNode(c);
}

std::string TXmlDocument::SaveToString() const
{
    if (!FImpl->Doc) return {};
    // With no encoding on the document libxml2 escapes every non-ASCII character; we write plain UTF-8.
    const xmlChar* savedEncoding = FImpl->Doc->encoding;
    FImpl->Doc->encoding = reinterpret_cast<const xmlChar*>("UTF-8");
    std::string out;
    for (xmlNodePtr c = FImpl->Doc->children; c; c = c->next) {
        if (c->type == XML_DTD_NODE) continue;
        xmlBufferPtr buf = xmlBufferCreate();
        xmlNodeDump(buf, FImpl->Doc, c, 0, 0);
        out.append(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
        xmlBufferFree(buf);
        out += "\r\n";
    }
    FImpl->Doc->encoding = savedEncoding;
    return out;
}

void TXmlDocument::SaveToFile(const std::string& path) const { SaveToFile(TFileAt{.Name = path, .Shown = path}); }

void TXmlDocument::SaveToFile(const TFileAt& file) const
{
    if (!FImpl->Doc) throw EXmlDocError("No document to save to \"" + file.Shown + "\"");
    WriteFileAtomic(file, SaveToString());
}
