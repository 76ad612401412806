#pragma once
// Internal: the zip packages .xlsx and .docx are made of, their XML parts parsed safely, and files replaced only
// when complete.
#include <libxml/tree.h>
#include <zip.h>

#include <list>
#include <memory>
#include <optional>
#include <string>

namespace office::detail {

// An open package; entries added or replaced stay valid until Close.
class Package {
public:
    // Read-only; OpenError when the file is no zip archive.
    static std::unique_ptr<Package> OpenRead(const std::string& path);
    // A package to write at path (a temporary name); copyOf, when given, is its starting contents.
    static std::unique_ptr<Package> OpenWrite(const std::string& path, bool truncate);
    ~Package();
    std::optional<std::string> Read(const std::string& name);
    bool Has(const std::string& name);
    void Put(const std::string& name, std::string data);
    void Remove(const std::string& name);
    // Writes the archive; FormatError on failure.
    void Close();

private:
    zip_t* FZip = nullptr;
    std::list<std::string> FKeep;
};

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// No network, no entity substitution, no DTD; a document type declaration is refused. FormatError on failure.
XmlDocPtr ParseXml(const std::string& text);
std::string DumpXml(xmlDoc* doc);
// Local name compare, any namespace.
bool Is(const xmlNode* n, const char* localName);
xmlNode* Child(xmlNode* n, const char* localName);
// Attribute by local name, any namespace (or none).
std::optional<std::string> Attr(const xmlNode* n, const char* localName);
std::string Text(xmlNode* n);
// Text for XML content: & < > " escaped, characters XML 1.0 cannot hold replaced by U+FFFD.
std::string Escape(const std::string& s);
// Valid UTF-8 without the control characters XML 1.0 cannot hold.
std::string Sanitize(const std::string& s);

// Writes a file under a temporary name in its folder and renames it over fileName once write(tempName) returned;
// the temporary is removed when write throws. The new file keeps an existing file's permissions.
template <class F>
void ReplaceFile(const std::string& fileName, F&& write);
std::string MakeTempName(const std::string& fileName);
void CommitTemp(const std::string& tempName, const std::string& fileName);
void DropTemp(const std::string& tempName);

template <class F>
void ReplaceFile(const std::string& fileName, F&& write)
{
    std::string temp = MakeTempName(fileName);
    try {
        write(temp);
        CommitTemp(temp, fileName);
    } catch (...) {
        DropTemp(temp);
        throw;
    }
}

}  // namespace office::detail
