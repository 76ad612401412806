/*
 * Builds WordprocessingML for a bordered table and a text paragraph, then either writes a new
 * package holding them or splices them into an existing document. String helpers produce the
 * markup, and Wrap turns it into a complete main part. WriteNewDocument writes a minimal package
 * from that markup. AppendToDocument reads the main part named by the package relationships and
 * parses it. It then inserts parsed copies of the new markup and copies the old package into the
 * temporary file. Only the main part is replaced before the commit.
 */
#include "grid/office/OfficeDocuments.h"
#include "grid/office/OfficePackage.h"

#include <algorithm>
#include <cerrno>

namespace office {

using namespace detail;

namespace {

// Namespace bound to the w prefix by Wrap, so both whole parts and fragments parse with it.
const char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string Runs(const std::string& text)
{
    // Line breaks inside a cell or paragraph become breaks of the run.
    std::string x = "<w:r>";
    size_t start = 0;
    // Carriage returns are dropped first, so "a\r\nb" gives one break, like "a\nb": the text "a",
    // then a break, then the text "b".
    std::string s;
    for (char c : text)
        if (c != '\r') s += c;
    for (;;) {
        size_t lf = s.find('\n', start);
        // preserve keeps leading, trailing and repeated spaces that XML would otherwise let a
        // reader collapse.
        x += "<w:t xml:space=\"preserve\">" +
             Escape(s.substr(start, lf == std::string::npos ? std::string::npos : lf - start)) + "</w:t>";
        if (lf == std::string::npos) break;
        x += "<w:br/>";
        start = lf + 1;
    }
    return x + "</w:r>";
}

std::string Paragraph(const std::string& text, CellAlign align = CellAlign::Left)
{
    std::string x = "<w:p>";
    // Left is the default justification, so it writes no paragraph properties.
    if (align != CellAlign::Left)
        x += std::string("<w:pPr><w:jc w:val=\"") + (align == CellAlign::Right ? "right" : "center") + "\"/></w:pPr>";
    // Empty text still yields an empty paragraph, just with no run.
    if (!text.empty()) x += Runs(text);
    return x + "</w:p>";
}

std::string TableXml(const DocTable& t)
{
    // The widest row sets the column count, and shorter rows are padded with empty cells below, so
    // every row has the same number of cells.
    size_t cols = 0;
    for (const auto& r : t.rows) cols = std::max(cols, r.size());
    std::string x = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        x += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>";
    x += "</w:tblBorders><w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    // Splits 9000 twips evenly, dropping the remainder: 4 columns give 2250 each, 7 give 1285.
    int width = cols ? static_cast<int>(9000 / cols) : 9000;
    for (size_t c = 0; c < cols; ++c) x += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
    x += "</w:tblGrid>";
    for (size_t r = 0; r < t.rows.size(); ++r) {
        x += "<w:tr>";
        for (size_t c = 0; c < cols; ++c) {
            std::string text = c < t.rows[r].size() ? t.rows[r][c] : "";
            // aligns may be shorter than rows in either direction, and any missing entry is Left.
            CellAlign a = r < t.aligns.size() && c < t.aligns[r].size() ? t.aligns[r][c] : CellAlign::Left;
            x += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/></w:tcPr>" +
                 Paragraph(text, a) + "</w:tc>";
        }
        x += "</w:tr>";
    }
    return x + "</w:tbl>";
}

std::string Wrap(const std::string& body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") + kW +
           "\"><w:body>" + body + "</w:body></w:document>";
}

// Writes three parts: the content types, a root relationship pointing at word/document.xml, and
// that main part.
void WriteNew(Package& pkg, const std::string& body)
{
    pkg.Put("[Content_Types].xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/word/document.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
            "</Types>");
    pkg.Put("_rels/.rels",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
            "Target=\"word/document.xml\"/></Relationships>");
    pkg.Put("word/document.xml", Wrap(body));
}

// The main part named by the package relationships, word/document.xml in the usual case.
std::string MainPart(Package& pkg)
{
    // With no relationships part, or no officeDocument relationship in it, the usual name is
    // assumed.
    if (auto rels = pkg.Read("_rels/.rels")) {
        XmlDocPtr doc = ParseXml(*rels);
        for (xmlNode* r = xmlDocGetRootElement(doc.get())->children; r; r = r->next) {
            if (Is(r, "Relationship") && Attr(r, "Type").value_or("").ends_with("/officeDocument")) {
                std::string t = Attr(r, "Target").value_or("");
                // A leading slash marks a package-absolute target and is stripped to match part
                // names. A relative target is returned unchanged.
                return !t.empty() && t[0] == '/' ? t.substr(1) : t;
            }
        }
    }
    return "word/document.xml";
}

// Depth-first in document order, it returns the first bookmarkStart with that name, or nullptr.
xmlNode* FindBookmark(xmlNode* n, const std::string& name)
{
    for (xmlNode* c = n->children; c; c = c->next) {
        if (Is(c, "bookmarkStart") && Attr(c, "name").value_or("") == name) return c;
        if (c->type == XML_ELEMENT_NODE)
            if (xmlNode* f = FindBookmark(c, name)) return f;
    }
    return nullptr;
}

// The nodes of the body part built from xml, copied into doc.
std::vector<xmlNode*> Fragment(xmlDoc* doc, const std::string& xml)
{
    // Wrapping supplies the w namespace declaration so the prefixed markup parses. Deep copies
    // into doc outlive part, which is freed on return.
    XmlDocPtr part = ParseXml(Wrap(xml));
    xmlNode* body = Child(xmlDocGetRootElement(part.get()), "body");
    std::vector<xmlNode*> nodes;
    for (xmlNode* c = body->children; c; c = c->next) nodes.push_back(xmlDocCopyNode(c, doc, 1));
    return nodes;
}

}  // namespace

void WriteNewDocument(const std::string& fileName, const std::string& text, const DocTable& table)
{
    ReplaceFile(fileName, [&](const std::string& temp) {
        auto pkg = Package::OpenWrite(temp, fileName, true);
        // Order in the body: table, then the text paragraph, then an empty paragraph.
        WriteNew(*pkg, TableXml(table) + Paragraph(text) + "<w:p/>");
        pkg->Close(fileName);
    });
}

void AppendToDocument(const std::string& fileName, const std::string& bookmark, const std::string& text,
                      const DocTable& table)
{
    TempFile temp(fileName);
    // The document as the save judged it, read once through that descriptor: its body here, the copy below; the
    // save fails where another one replaced it before the commit.
    const Fd old{temp.OpenOld()};
    // A negative descriptor is reported as a missing file.
    if (old.fd < 0) throw OpenError(ReadError(fileName, SysErrorMessage(ENOENT)));
    auto src = Package::OpenRead(old.fd, fileName);
    std::string mainPart = MainPart(*src);
    auto main = src->Read(mainPart);
    if (!main) throw FormatError("No document body in " + fileName);
    // The reader is released once the main part is read; the copy below reads through old.fd
    // again.
    src.reset();
    XmlDocPtr doc = ParseXml(*main);
    xmlNode* body = Child(xmlDocGetRootElement(doc.get()), "body");
    if (!body) throw FormatError("No document body in " + fileName);

    // The text goes at the start, where the document opens; the table at the bookmark or the end.
    for (xmlNode* n : Fragment(doc.get(), Paragraph(text))) {
        // Paragraph always yields exactly one node, so inserting before the first child puts it
        // first, even when the body is empty.
        if (body->children)
            xmlAddPrevSibling(body->children, n);
        else
            xmlAddChild(body, n);
    }
    // An empty bookmark name, or one not found, sends the table to the end of the body.
    xmlNode* mark = bookmark.empty() ? nullptr : FindBookmark(body, bookmark);
    if (mark) {
        // A table cannot sit inside a paragraph: it follows the block holding the bookmark.
        xmlNode* block = mark;
        while (block->parent && !Is(block->parent, "body") && !Is(block->parent, "tc")) block = block->parent;
        xmlNode* after = block;
        for (xmlNode* n : Fragment(doc.get(), TableXml(table))) {
            xmlAddNextSibling(after, n);
            // Advancing after keeps the fragment nodes in their original order.
            after = n;
        }
        // A table directly at the end of a cell needs a paragraph after it.
        if (Is(after->parent, "tc") && !after->next)
            for (xmlNode* n : Fragment(doc.get(), "<w:p/>")) xmlAddNextSibling(after, n);
    } else {
        // The last sectPr child is found so the table and its paragraph go before it, keeping
        // section properties at the end of the body.
        xmlNode* sect = nullptr;
        for (xmlNode* c = body->children; c; c = c->next)
            if (Is(c, "sectPr")) sect = c;
        for (xmlNode* n : Fragment(doc.get(), TableXml(table) + "<w:p/>")) {
            if (sect)
                xmlAddPrevSibling(sect, n);
            else
                xmlAddChild(body, n);
        }
    }
    // Fixes the namespace references of the copied nodes against declarations in the tree.
    xmlReconciliateNs(doc.get(), xmlDocGetRootElement(doc.get()));
    std::string out = DumpXml(doc.get());
    // The old package is copied whole into the temporary file, so every other part is kept. Only
    // the main part is then replaced, and the commit comes last.
    CopyFile(old.fd, temp.Name(), fileName);
    auto pkg = Package::OpenWrite(temp.Name(), fileName, false);
    pkg->Put(mainPart, std::move(out));
    pkg->Close(fileName);
    temp.Commit();
}

}  // namespace office
