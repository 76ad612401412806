#pragma once
// Internal: the zip packages .xlsx and .docx are made of, their XML parts parsed safely, and files replaced only
// when complete.
#include "grid/office/OfficeDocuments.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <unistd.h>
#include <zip.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace office::detail {

// Opens a file named by the user to read through the judged open (OpenFileToRead): NotReadable for anything but a
// regular file (or a link to one) of at most MaxReadFile bytes, refused by name without an open; OpenError with
// the system's reason when it does not open. The descriptor is the caller's to close.
int OpenReadFile(const std::string& fileName);
// "Cannot open file "<fileName>". <reason>", the form of every reader's failure.
std::string ReadError(const std::string& fileName, const std::string& reason);
// The name under which a library that opens files by name itself opens the file behind our descriptor, whatever
// has taken the file's own name since it was checked.
std::string DescriptorPath(int fd);
// A descriptor closed when it goes.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

// An open package; entries added or replaced stay valid until Close.
class Package {
public:
    // Read-only; OpenError when the file cannot be opened or, unless damagedIsFormatError, is no sound zip archive
    // (then a FormatError).
    static std::unique_ptr<Package> OpenRead(const std::string& path, bool damagedIsFormatError = false);
    // The same for the file open at `fd`, read through a descriptor of its own (the offset of `fd` moves, so read
    // it with pread alone); the messages name `fileName`.
    static std::unique_ptr<Package> OpenRead(int fd, const std::string& fileName, bool damagedIsFormatError = false);
    // A package to write at path, a temporary name standing for fileName (which its failures name, CannotReplace):
    // what is there already is its starting contents unless truncate.
    static std::unique_ptr<Package> OpenWrite(const std::string& path, const std::string& fileName, bool truncate);
    ~Package();
    // A whole part, for the small ones parsed as a tree; FormatError past 64 MB.
    std::optional<std::string> Read(const std::string& name);
    // A part to read piece by piece; nullptr when there is none of that name. FormatError when the archive says
    // it inflates to more than maxBytes: refused before anything is inflated.
    zip_file_t* OpenEntry(const std::string& name, size_t maxBytes);
    bool Has(const std::string& name);
    // Every entry's name and the size it inflates to, in the archive's order.
    std::vector<std::pair<std::string, uint64_t>> Entries();
    void Put(const std::string& name, std::string data);
    void Remove(const std::string& name);
    // Writes the archive; CannotReplace naming fileName (the file the archive replaces) and the reason on failure.
    void Close(const std::string& fileName);

private:
    zip_t* FZip = nullptr;
    std::list<std::string> FKeep;
};

// A text node past libxml2's own bound (10,000,000 bytes; XML_PARSE_HUGE stays off) ended the part. It is far past
// the bound a cell's text is read to, so the caller refuses it as such, naming the cell.
class HugeText : public FormatError {
public:
    using FormatError::FormatError;
};

// A part read node by node through libxml2's reader, so that memory follows what the caller keeps, not the XML.
// The same safety as ParseXml; at most maxBytes of XML are read. Every fault raises FormatError.
class XmlPartReader {
public:
    // FormatError when the part is missing.
    XmlPartReader(Package& pkg, const std::string& name, size_t maxBytes);
    ~XmlPartReader();
    XmlPartReader(const XmlPartReader&) = delete;
    XmlPartReader& operator=(const XmlPartReader&) = delete;
    // The next node; false at the end of the part. HugeText for a text node past libxml2's bound.
    bool Next();
    int Type() const;  // XML_READER_TYPE_*
    bool IsElement(const char* localName) const;
    bool IsEndElement(const char* localName) const;
    bool IsEmptyElement() const;
    // The text of a text, CDATA or significant-whitespace node, else nullptr.
    const char* Text() const;
    // An attribute of the current element by local name, any namespace.
    std::optional<std::string> Attr(const char* localName);

private:
    static int ReadPart(void* context, char* buffer, int length);
    zip_file_t* FEntry = nullptr;
    xmlTextReaderPtr FReader = nullptr;
    std::string FName;
    size_t FLeft;
    bool FFailed = false;
    bool FHugeText = false;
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

// Writes a file under a temporary name beside it and renames it over fileName once write(tempName) returned;
// nothing of it stays when write throws, and what a killed writer left the next write of the file removes. The
// target rules and the temporary are every writer's (TFileReplacement, for a library that writes by name): a link
// is written through to the regular file it names, which keeps its owner and permission bits; a folder, FIFO,
// device, dangling link, read-only file or a folder marked append-only is refused before anything is written
// (CannotReplace, naming the file and why); the folder is synced after the rename.
template <class F>
void ReplaceFile(const std::string& fileName, F&& write);

// The temporary a library writes by name, its failures raised as CannotReplace.
class TempFile {
public:
    explicit TempFile(const std::string& fileName);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::string Name() const;
    // The file to replace as the save judged it, open for reading (the caller's to close), or -1 where there was
    // none: what the new file keeps of the old one is read through it, never by its name again, and the commit then
    // fails, naming the file, where its name no longer leads to that file (another save replaced it meanwhile), or
    // where there was none, no longer leads to nothing (another save made it meanwhile).
    // NotReadable past MaxReadFile, OpenError where it cannot be opened, both naming the file.
    int OpenOld();
    void Commit();

private:
    std::string FFileName;  // as the caller named it, for messages
    std::unique_ptr<TFileReplacement> FReplacement;
};
// CannotReplace "Cannot write file "<fileName>". <reason>", the form of every writer's failure.
[[noreturn]] void RaiseWriteFailed(const std::string& fileName, const std::string& reason);
// Copies the old file open at `from` (TempFile::OpenOld) whole into the temporary file `to`, with pread; a failed
// copy raises CannotReplace naming fileName with the system's reason.
void CopyFile(int from, const std::string& to, const std::string& fileName);

template <class F>
void ReplaceFile(const std::string& fileName, F&& write)
{
    TempFile temp(fileName);
    write(temp.Name());
    temp.Commit();
}

}  // namespace office::detail
