/*
 * Reads and writes the zip packages of office documents and parses their XML parts with libxml2. A
 * Package owns one libzip handle, opened read-only on a duplicate of a descriptor or for writing
 * at a temporary path. Small parts are read whole and parsed as trees by ParseXml, then written
 * back with DumpXml and Put, which must be followed by Close. Large parts stream through OpenEntry
 * into XmlPartReader, whose ReadPart callback feeds libxml2 while counting down the bytes still
 * allowed. TempFile and CopyFile turn the replacement helper's failures into CannotReplace, so a
 * save reports in one form whatever fails.
 */
#include "grid/office/OfficePackage.h"

#include "grid/office/OfficeDocuments.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlstring.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace office::detail {

std::string ReadError(const std::string& fileName, const std::string& reason)
{
    return "Cannot open file \"" + MessageText(fileName, MessagePathChars) + "\". " + reason;
}

int OpenReadFile(const std::string& fileName)
{
    // The handlers are tried in order, so a refusal keeps OpenFileToRead's own message and a file
    // over the limit gets one naming MaxReadFile, before any other Exception becomes OpenError.
    try {
        return OpenFileToRead(fileName, MaxReadFile);
    } catch (const EFileRefused& e) {
        throw NotReadable(e.Message());
    } catch (const EFileTooLarge&) {
        throw NotReadable(
            ReadError(fileName, "It is larger than the limit of " + std::to_string(MaxReadFile) + " bytes."));
    } catch (const Exception& e) {
        throw OpenError(e.Message());
    }
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::unique_ptr<Package> Package::OpenRead(const std::string& path, bool damagedIsFormatError)
{
    // The Fd closes the caller-facing descriptor when this returns; the Package keeps working on
    // the duplicate made in the other OpenRead.
    const Fd fd{OpenReadFile(path)};
    return OpenRead(fd.fd, path, damagedIsFormatError);
}

std::unique_ptr<Package> Package::OpenRead(int fd, const std::string& fileName, bool damagedIsFormatError)
{
    // libzip closes the descriptor it is given, and reads it through stdio (moving its offset).
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // F_DUPFD_CLOEXEC returns the lowest free descriptor at or above 0, marked close-on-exec.
    if (own < 0) throw OpenError(ReadError(fileName, SysErrorMessage(errno)));
    // ZIP_CHECKCONS makes libzip check the archive's consistency at open, so a cut file fails here
    // rather than on a later read.
    int err = 0;
    zip_t* z = zip_fdopen(own, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) {
        // zip_fdopen leaves the descriptor open when it fails, so the duplicate is closed here.
        close(own);
        // A file that is there but no sound archive (cut, no central directory) is damaged, not missing.
        if (err == ZIP_ER_NOENT || err == ZIP_ER_OPEN || !damagedIsFormatError)
            throw OpenError("Cannot open " + fileName);
        // A truncated file reaches this only when damagedIsFormatError is true; with false the
        // same file raises OpenError above.
        throw FormatError("Damaged or no zip archive: " + fileName);
    }
    auto p = std::unique_ptr<Package>(new Package);
    p->FZip = z;
    return p;
}

std::unique_ptr<Package> Package::OpenWrite(const std::string& path, const std::string& fileName, bool truncate)
{
    int err = 0;
    // Without ZIP_CREATE an archive must already exist at path, so OpenWrite with truncate false
    // works only after a zip has been put there, as CopyFile does.
    zip_t* z = zip_open(path.c_str(), truncate ? ZIP_CREATE | ZIP_TRUNCATE : 0, &err);
    if (!z) {
        zip_error_t e;
        // The int from zip_open is wrapped in a zip_error_t to learn whether it carries an errno,
        // reported through SysErrorMessage, or only libzip's own text.
        zip_error_init_with_code(&e, err);
        const std::string reason = zip_error_system_type(&e) == ZIP_ET_SYS ? SysErrorMessage(zip_error_code_system(&e))
                                                                            : zip_error_strerror(&e);
        zip_error_fini(&e);
        RaiseWriteFailed(fileName, reason);
    }
    auto p = std::unique_ptr<Package>(new Package);
    p->FZip = z;
    return p;
}

Package::~Package()
{
    // zip_discard frees the handle without writing, so a Package dropped before Close, as when an
    // exception passes between Put and Close, leaves the file at path as it was.
    if (FZip) zip_discard(FZip);
}

bool Package::Has(const std::string& name) { return zip_name_locate(FZip, name.c_str(), 0) >= 0; }

std::vector<std::pair<std::string, uint64_t>> Package::Entries()
{
    std::vector<std::pair<std::string, uint64_t>> entries;
    const zip_int64_t n = zip_get_num_entries(FZip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Entries whose stat fails or has no name are skipped, and an unknown size is reported as
        // 0, so fewer pairs than zip_get_num_entries can come back.
        if (zip_stat_index(FZip, static_cast<zip_uint64_t>(i), 0, &st) == 0 && st.name)
            entries.emplace_back(st.name, (st.valid & ZIP_STAT_SIZE) ? st.size : 0);
    }
    return entries;
}

std::optional<std::string> Package::Read(const std::string& name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // A missing part, or one whose size the archive does not state, gives nullopt rather than an
    // error.
    if (zip_stat(FZip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    // Parts read whole are small; a claimed size beyond this is a broken or hostile archive.
    if (st.size > (64u << 20)) throw FormatError("Part too large: " + name);
    zip_file_t* f = zip_fopen(FZip, name.c_str(), 0);
    if (!f) throw FormatError("Cannot read " + name);
    // The string is sized from the stated size, so zip_fread must fill it exactly.
    std::string data(static_cast<size_t>(st.size), '\0');
    // An empty part skips zip_fread, so got 0 matches size 0.
    zip_int64_t got = data.empty() ? 0 : zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    // Fewer bytes than stated, or -1 from a failed inflate, fail here; the entry is already
    // closed, so nothing leaks.
    if (got != static_cast<zip_int64_t>(data.size())) throw FormatError("Cannot read " + name);
    return data;
}

zip_file_t* Package::OpenEntry(const std::string& name, size_t maxBytes)
{
    // A missing part gives nullptr, which differs from a part that exists but cannot be opened,
    // which throws.
    if (zip_name_locate(FZip, name.c_str(), 0) < 0) return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    // When the size is not stated no limit is checked here; XmlPartReader still bounds the bytes
    // through FLeft.
    if (zip_stat(FZip, name.c_str(), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > maxBytes)
        throw FormatError("Part too large: " + name);
    zip_file_t* f = zip_fopen(FZip, name.c_str(), 0);
    if (!f) throw FormatError("Cannot read " + name);
    return f;
}

void Package::Put(const std::string& name, std::string data)
{
    // std::list keeps each string at the same address as more are added, so the buffer given to
    // zip_source_buffer without ownership stays valid until zip_close reads it.
    FKeep.push_back(std::move(data));
    const std::string& kept = FKeep.back();
    zip_source_t* src = zip_source_buffer(FZip, kept.data(), kept.size(), 0);
    if (!src) throw FormatError("Cannot write " + name);
    // ZIP_FL_OVERWRITE replaces an entry of the same name. If adding fails, libzip has not taken
    // the source, so it is freed here.
    if (zip_file_add(FZip, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(src);
        throw FormatError("Cannot write " + name);
    }
}

void Package::Remove(const std::string& name)
{
    zip_int64_t i = zip_name_locate(FZip, name.c_str(), 0);
    // A name that is not there is ignored.
    if (i >= 0) zip_delete(FZip, static_cast<zip_uint64_t>(i));
}

void Package::Close(const std::string& fileName)
{
    // On success zip_close frees the handle, hence the null below. On failure RaiseWriteFailed
    // throws first, FZip stays set, and the destructor discards it.
    if (zip_close(FZip) != 0) {
        zip_error_t* e = zip_get_error(FZip);
        RaiseWriteFailed(fileName, zip_error_system_type(e) == ZIP_ET_SYS ? SysErrorMessage(zip_error_code_system(e))
                                                                          : std::string(zip_strerror(FZip)));
    }
    FZip = nullptr;
}

XmlDocPtr ParseXml(const std::string& text)
{
    // xmlReadMemory takes an int length, so a longer text could not be passed whole.
    if (text.size() > static_cast<size_t>(INT32_MAX)) throw FormatError("XML part too large");
    xmlDoc* d = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // With NOERROR and NOWARNING nothing is printed; a null document is the only sign of failure.
    if (!d) throw FormatError("Malformed XML part");
    // The document is owned before the checks below, so their throws free it.
    XmlDocPtr doc(d);
    // Any internal or external DTD subset is refused, even when the parse itself succeeded.
    if (d->intSubset || d->extSubset) throw FormatError("Document type declarations are not accepted");
    if (!xmlDocGetRootElement(d)) throw FormatError("Empty XML part");
    return doc;
}

std::string DumpXml(xmlDoc* doc)
{
    xmlChar* buf = nullptr;
    int len = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &len, "UTF-8");
    // A null buffer means the dump failed; otherwise len bytes are copied and libxml2's buffer is
    // freed.
    if (!buf) throw FormatError("Cannot write XML part");
    std::string s(reinterpret_cast<char*>(buf), static_cast<size_t>(len));
    xmlFree(buf);
    return s;
}

XmlPartReader::XmlPartReader(Package& pkg, const std::string& name, size_t maxBytes)
    : FEntry(pkg.OpenEntry(name, maxBytes)), FName(name), FLeft(maxBytes)
{
    // OpenEntry has already thrown for a part stated as too large; nullptr here means no such
    // part.
    if (!FEntry) throw FormatError("Part missing: " + name);
    // The reader gets this object as context, so ReadPart reaches FEntry. No close callback is
    // given; the entry is closed by the destructor or below.
    FReader = xmlReaderForIO(&XmlPartReader::ReadPart, nullptr, this, nullptr, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!FReader) {
        // A throwing constructor runs no destructor, so the entry is closed here.
        zip_fclose(FEntry);
        throw FormatError("Cannot read " + name);
    }
    // Quiet, but a text node past libxml2's bound is told apart: it is reported as running out of memory.
    xmlTextReaderSetStructuredErrorHandler(
        FReader,
        [](void* self, xmlErrorPtr e) {
            // Both the message and str1 are searched, and a null text never matches.
            auto says = [](const char* text) { return text && std::strstr(text, "huge text node"); };
            // The handler only records the fact; Next decides what to throw.
            if (e && (says(e->message) || says(e->str1))) static_cast<XmlPartReader*>(self)->FHugeText = true;
        },
        this);
}

XmlPartReader::~XmlPartReader()
{
    // The reader is freed before the entry it reads from.
    xmlFreeTextReader(FReader);
    zip_fclose(FEntry);
}

int XmlPartReader::ReadPart(void* context, char* buffer, int length)
{
    auto* self = static_cast<XmlPartReader*>(context);
    if (length <= 0) return 0;
    zip_int64_t got = zip_fread(self->FEntry, buffer, static_cast<zip_uint64_t>(length));
    // A damaged entry (bad data, wrong checksum) and a part larger than allowed end the read as an error.
    if (got < 0 || static_cast<zip_uint64_t>(got) > self->FLeft) {
        // Next checks this flag, so a chunk past the allowance fails even if libxml2 would go on.
        // With maxBytes 100 and 40 left, a chunk of 50 ends the read.
        self->FFailed = true;
        return -1;
    }
    self->FLeft -= static_cast<size_t>(got);
    return static_cast<int>(got);
}

bool XmlPartReader::Next()
{
    int rc = xmlTextReaderRead(FReader);
    // HugeText is raised only when the reader itself failed; a failed ReadPart takes precedence
    // and gives FormatError.
    if (rc < 0 && FHugeText && !FFailed) throw HugeText("A text too long in part " + FName);
    if (rc < 0 || FFailed) throw FormatError("Damaged or malformed part: " + FName);
    if (rc == 0) return false;
    // A DOCTYPE is refused as soon as the reader meets it.
    if (xmlTextReaderNodeType(FReader) == XML_READER_TYPE_DOCUMENT_TYPE)
        throw FormatError("Document type declarations are not accepted");
    return true;
}

int XmlPartReader::Type() const { return xmlTextReaderNodeType(FReader); }

bool XmlPartReader::IsElement(const char* localName) const
{
    return Type() == XML_READER_TYPE_ELEMENT &&
           std::strcmp(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(FReader)), localName) == 0;
}

bool XmlPartReader::IsEndElement(const char* localName) const
{
    return Type() == XML_READER_TYPE_END_ELEMENT &&
           std::strcmp(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(FReader)), localName) == 0;
}

// In libxml2 only a self-closed element such as <x/> counts as empty; <x></x> does not.
bool XmlPartReader::IsEmptyElement() const { return xmlTextReaderIsEmptyElement(FReader) == 1; }

const char* XmlPartReader::Text() const
{
    int t = Type();
    if (t != XML_READER_TYPE_TEXT && t != XML_READER_TYPE_CDATA && t != XML_READER_TYPE_SIGNIFICANT_WHITESPACE)
        return nullptr;
    // The text belongs to the reader and is valid until the next Next.
    return reinterpret_cast<const char*>(xmlTextReaderConstValue(FReader));
}

std::optional<std::string> XmlPartReader::Attr(const char* localName)
{
    std::optional<std::string> found;
    for (int rc = xmlTextReaderMoveToFirstAttribute(FReader); rc == 1; rc = xmlTextReaderMoveToNextAttribute(FReader)) {
        if (std::strcmp(reinterpret_cast<const char*>(xmlTextReaderConstLocalName(FReader)), localName) == 0) {
            const xmlChar* v = xmlTextReaderConstValue(FReader);
            // The first match wins, and a null value becomes an empty string.
            found = v ? reinterpret_cast<const char*>(v) : "";
            break;
        }
    }
    // The reader is moved back even when nothing matched, so Type, IsElement and IsEmptyElement
    // see the element and not an attribute.
    xmlTextReaderMoveToElement(FReader);
    return found;
}

static const char* LocalName(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

bool Is(const xmlNode* n, const char* localName)
{
    // The prefix is not compared, so any namespace matches.
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(LocalName(n), localName) == 0;
}

xmlNode* Child(xmlNode* n, const char* localName)
{
    // A null node gives nullptr. Only direct children are searched, and the first match is
    // returned.
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (Is(c, localName)) return c;
    return nullptr;
}

std::optional<std::string> Attr(const xmlNode* n, const char* localName)
{
    for (xmlAttr* a = n->properties; a; a = a->next) {
        if (std::strcmp(reinterpret_cast<const char*>(a->name), localName) != 0) continue;
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        std::string s = v ? reinterpret_cast<char*>(v) : "";
        xmlFree(v);
        return s;
    }
    return std::nullopt;
}

std::string Text(xmlNode* n)
{
    // For an element, xmlNodeGetContent joins the text of all its descendants.
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    return s;
}

static std::string Clean(const std::string& s, bool xml)
{
    static const char kBad[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size();
    // For "a\x01<" the XML form gives "a", U+FFFD, "&lt;", and the plain form gives "a", U+FFFD,
    // "<".
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        if (c < 0x80) {
            if (!xml) {
                // Tab, LF and CR are kept; every other C0 control becomes U+FFFD.
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    out += kBad;
                else
                    out += static_cast<char>(c);
                ++i;
                continue;
            }
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    out += kBad;
                else if (c == '\r')
                    out += "&#13;";
                else
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // Well-formed UTF-8 passes; anything else becomes U+FFFD so the part stays readable.
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        bool ok = len > 0 && i + len <= n;
        uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // This refuses overlong three-byte forms, surrogates, U+FFFE, U+FFFF, and four-byte values
        // outside 0x10000 to 0x10FFFF. For example, ED A0 80 decodes to 0xD800 and is replaced.
        if (ok && ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)) ||
                   (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        if (ok) {
            out.append(s, i, static_cast<size_t>(len));
            i += static_cast<size_t>(len);
        } else {
            out += kBad;
            // Only the lead byte is consumed, so the following bytes are judged again: "\xC3A"
            // gives U+FFFD then "A".
            ++i;
        }
    }
    return out;
}

std::string Escape(const std::string& s) { return Clean(s, true); }
std::string Sanitize(const std::string& s) { return Clean(s, false); }

TempFile::TempFile(const std::string& fileName) : FFileName(fileName)
{
    try {
        FReplacement = std::make_unique<TFileReplacement>(TFileAt{TFileAt{}.Folder, fileName, fileName},
                                                          TFileReplacement::TWriter::ByName);
    } catch (const Exception& e) {
        // Any Exception from setting up the replacement becomes CannotReplace with the same
        // message.
        throw CannotReplace(e.Message());
    }
}

TempFile::~TempFile() = default;

std::string TempFile::Name() const { return FReplacement->Name(); }

int TempFile::OpenOld()
{
    int old = -1;
    try {
        old = FReplacement->OpenOld();
    } catch (const EFCreateError& e) {
        RaiseWriteFailed(FFileName, FileErrorReason(e.Message(), FFileName));  // replaced: as the commit says it
    } catch (const Exception& e) {
        throw OpenError(e.Message());
    }
    // Kept where there was no file too: a file another save makes meanwhile is never dropped.
    FReplacement->KeepsOld();
    // No file to replace gives -1 after KeepsOld, as the header describes.
    if (old < 0) return -1;
    struct stat st{};
    if (fstat(old, &st) != 0 || st.st_size > MaxReadFile) {
        // errno is saved before close can change it. st starts zeroed, so a failed fstat reads as
        // size 0 and ends as OpenError.
        const int error = errno;
        close(old);
        if (st.st_size > MaxReadFile)
            throw NotReadable(
                ReadError(FFileName, "It is larger than the limit of " + std::to_string(MaxReadFile) + " bytes."));
        throw OpenError(ReadError(FFileName, SysErrorMessage(error)));
    }
    return old;
}

void RaiseWriteFailed(const std::string& fileName, const std::string& reason)
{
    throw CannotReplace("Cannot write file \"" + MessageText(fileName, MessagePathChars) + "\". " + reason);
}

void TempFile::Commit()
{
    try {
        // A failed commit is reported as CannotReplace, with the reason passed through
        // FileErrorReason.
        FReplacement->Commit();
    } catch (const Exception& e) {
        RaiseWriteFailed(FFileName, FileErrorReason(e.Message(), FFileName));
    }
}

void CopyFile(int from, const std::string& to, const std::string& fileName)
{
    // O_EXCL makes the copy fail if `to` already exists; it is created with mode 0600.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) RaiseWriteFailed(fileName, SysErrorMessage(errno));
    char buf[65536];
    int error = 0;
    // pread reads from offset 0 and leaves the offset of `from` as it was.
    for (off_t at = 0; error == 0;) {
        const ssize_t n = pread(from, buf, sizeof buf, at);
        // An interrupted pread is retried at the same offset.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        // A return of 0 means end of file; a negative one has already set error.
        if (n <= 0) break;
        // write may take fewer bytes than asked, so the loop goes on until the whole chunk is
        // written or a non-EINTR error occurs.
        for (ssize_t done = 0; done < n && error == 0;) {
            const ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
            if (w >= 0) done += w;
            else if (errno != EINTR) error = errno;
        }
        at += n;
    }
    // A close error counts only when nothing failed earlier, so the first error is the one
    // reported.
    if (close(out) != 0 && error == 0) error = errno;
    if (error != 0) RaiseWriteFailed(fileName, SysErrorMessage(error));
}

}  // namespace office::detail
