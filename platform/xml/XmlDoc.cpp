#include "platform/xml/XmlDoc.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <climits>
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
};

// Keeps the first error: later ones are mostly echoes of it ("premature end of data").
void CollectFirstError(void* userData, xmlErrorPtr error)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
    auto* first = ctxt ? static_cast<TFirstError*>(ctxt->_private) : nullptr;
    if (!first || !error || !first->Reason.empty() || error->level < XML_ERR_ERROR) return;
    first->Reason = error->message ? error->message : "malformed XML";
    first->Line = error->line;
}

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

xmlDocPtr Parse(const std::string& text, const std::string& name, bool refuseDoctype)
{
    InitLibxml();
    // The parser takes the length as int.
    if (text.size() > static_cast<size_t>(INT_MAX)) throw EXmlParseError(name + ":0: the file is too large");
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw EXmlParseError(name + ":0: out of memory");
    TFirstError first;
    ctxt->_private = &first;
    ctxt->sax->serror = &CollectFirstError;
    if (refuseDoctype) ctxt->sax->internalSubset = &RefuseDoctype;
    // No network, no external entities: project files are plain data.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), name.c_str(), nullptr, options);
    const bool wellFormed = ctxt->wellFormed && !first.Doctype;
    std::string reason = first.Reason.empty() ? std::string("malformed XML") : first.Reason;
    int line = first.Line;
    if (const xmlError* error = xmlCtxtGetLastError(ctxt); first.Reason.empty() && error && error->message) {
        reason = error->message;
        line = error->line;
    }
    xmlFreeParserCtxt(ctxt);
    if (!doc || !wellFormed) {
        if (doc) xmlFreeDoc(doc);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        throw EXmlParseError(Format("%s:%d: %s", name.c_str(), line, MessageText(reason, 200).c_str()));
    }
    return doc;
}

}  // namespace

void TXmlDocument::LoadFromFile(const std::string& path) { LoadFromFile(path, TXmlLoadRules{}); }

void TXmlDocument::LoadFromFile(const std::string& path, const TXmlLoadRules& rules)
{
    FImpl->Free();
    try {
        std::string bytes;
        try {
            bytes = ReadFileBytes(path, rules.MaxBytes);
        } catch (const Exception& e) {
            throw EXmlParseError(e.Message());
        }
        FImpl->Doc = Parse(bytes, path, rules.RefuseDoctype);
    } catch (const std::bad_alloc&) {
        throw EXmlParseError(path + ":0: out of memory while loading the file");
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

void TXmlDocument::SaveToFile(const std::string& path) const
{
    if (!FImpl->Doc) throw EXmlDocError("No document to save to \"" + path + "\"");
    WriteFileAtomic(path, SaveToString());
}
