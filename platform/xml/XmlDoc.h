#pragma once
// XML documents over libxml2 with the behaviour the program's readers and editors rely on:
// whitespace-only text is not a node, absent attributes are null, saved files have no declaration
// and no indentation.
#include "platform/rtl/System.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

CORVANE_EXCEPTION(EXmlParseError, Exception)   // "<file>:<line>: <reason>"
// The file could not be opened or read: the runtime's own message ("Cannot open file "X". <reason>"), not the
// parser's form. A parse error still, for the readers that treat every failed load alike.
CORVANE_EXCEPTION(EXmlFileError, EXmlParseError)
CORVANE_EXCEPTION(EXmlDocError, Exception)

enum class TXmlNodeType { ntElement, ntText, ntCData, ntComment, ntProcessingInstr, ntOther };

class TXmlNodeList;
struct TFileAt;

// A handle to a node inside a TXmlDocument; valid while the document holds the node.
// A null handle answers empty values and its IsNull() is true.
class TXmlNode {
public:
    TXmlNode() = default;

    bool IsNull() const { return FNode == nullptr; }
    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode& other) const { return FNode == other.FNode; }

    TXmlNodeType NodeType() const;
    bool IsElement() const { return NodeType() == TXmlNodeType::ntElement; }
    std::string NodeName() const;   // element name; "#text", "#comment", "#cdata-section" otherwise

    TXmlNodeList ChildNodes() const;                        // every child node, whitespace-only text left out
    TXmlNodeList ChildElements() const;                     // the child elements only, in order
    TXmlNode FindChild(const std::string& name) const;      // first child element of that name, or null
    TXmlNode ParentNode() const;

    // Text content of the node and everything under it (for comments, the comment's text).
    std::string Text() const;
    void SetText(const std::string& text);  // replaces the children with one text node

    std::optional<std::string> Attribute(const std::string& name) const;  // nullopt when absent
    bool HasAttribute(const std::string& name) const { return Attribute(name).has_value(); }
    std::vector<std::pair<std::string, std::string>> Attributes() const;  // in document order
    void SetAttribute(const std::string& name, const std::string& value);  // new ones are appended

    TXmlNode AddChild(const std::string& name);         // element, appended
    TXmlNode AddComment(const std::string& text);       // comment, appended
    TXmlNode AddText(const std::string& text);
    void Remove();                                      // unlinks and frees this node

private:
    friend class TXmlDocument;
    friend class TXmlNodeList;
    explicit TXmlNode(void* node) : FNode(node) {}
    void* FNode = nullptr;
};

class TXmlNodeList {
public:
    int Count() const { return static_cast<int>(FNodes.size()); }
    TXmlNode Get(int index) const;  // raises EListError "List index out of bounds (%d)"
    TXmlNode operator[](int index) const { return Get(index); }
    TXmlNode First() const { return FNodes.empty() ? TXmlNode() : FNodes.front(); }
    std::vector<TXmlNode>::const_iterator begin() const { return FNodes.begin(); }
    std::vector<TXmlNode>::const_iterator end() const { return FNodes.end(); }

private:
    friend class TXmlNode;
    friend class TXmlDocument;
    std::vector<TXmlNode> FNodes;
};

class TXmlDocument {
public:
    TXmlDocument();
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument&) = delete;
    TXmlDocument& operator=(const TXmlDocument&) = delete;

    // Loading replaces the document; a malformed file raises EXmlParseError naming file, line and reason, and
    // so does running out of memory while loading ("out of memory"), even where libxml2 would answer a partial
    // tree; a missing or unreadable file raises EXmlFileError. The document is then left empty. libxml2 writes
    // nothing to standard error while a document is parsed.
    void LoadFromFile(const std::string& path);
    // With limits for files only our own programs write, applied before the file is parsed.
    struct TXmlLoadRules {
        int64_t MaxBytes = INT64_MAX;  // a larger file is refused (the message names the limit)
        bool RefuseDoctype = false;    // a DOCTYPE (and so any entity declaration) is refused
        // An element with more attributes than this (namespace declarations count as attributes) is refused
        // by a scan of the text before the parse: the parser compares each attribute with all earlier ones.
        // 0: no limit. With a limit the file's encoding is checked first, so the scan sees the characters the
        // parser sees: the bytes as they are where every byte below 0x80 is that ASCII character (UTF-8, ISO-8859-x,
        // Windows-125x, EUC), the text decoded from UTF-16 or UTF-32 (by byte-order mark, by the bytes of the
        // first '<' or by the declaration); any other encoding (ISO-2022-*, UTF-7, EBCDIC, one not known to keep
        // ASCII) is refused naming it.
        int MaxAttributes = 0;
    };
    void LoadFromFile(const std::string& path, const TXmlLoadRules& rules);
    // The same for a file inside a folder held open; errors name file.Shown.
    void LoadFromFile(const TFileAt& file, const TXmlLoadRules& rules);
    void LoadFromString(const std::string& text);
    void Clear();
    bool Active() const;  // holds a document (loaded or created)

    TXmlNodeList ChildNodes() const;          // document-level nodes (declaration excluded, comments included)
    TXmlNode DocumentElement() const;         // the root element, or null

    // Building: a new document with this root element; AddComment appends a comment after it.
    TXmlNode CreateDocument(const std::string& rootName);
    TXmlNode AddComment(const std::string& text);

    // No declaration, no indentation, each document-level node followed by CR LF, UTF-8.
    std::string SaveToString() const;
    // Written under a temporary name and renamed: an existing file is replaced only when the write succeeded.
    void SaveToFile(const std::string& path) const;
    // The same for a file inside a folder held open (WriteFileAtomic of TFileAt).
    void SaveToFile(const TFileAt& file) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
