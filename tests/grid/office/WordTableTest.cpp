/*
 * Tests the Word table writers. WriteNewDocument makes a .docx holding a DocTable followed by a
 * text, and AppendToDocument puts a table into a python-docx document, either after the paragraph
 * holding a named bookmark or at the end. Results are read back by python-docx through kDump,
 * which prints body paragraphs and table rows in order, with each cell's non-left alignment. A
 * last test checks that QueryDatabase reports missing or unreadable files as OpenError.
 */
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"

using namespace office;
using namespace office_test;

namespace {

// Prints the body's blocks in order: paragraphs as P:text, tables as T: rows of cells joined by |, with each
// cell's alignment when it is not left.
const char kDump[] = R"(
import sys, docx, docx.table, docx.text.paragraph
from docx.enum.text import WD_ALIGN_PARAGRAPH
d = docx.Document(sys.argv[1])
body = d.element.body
for el in body.iterchildren():
    tag = el.tag.split('}')[1]
    if tag == 'p':
        print('P:' + docx.text.paragraph.Paragraph(el, d).text.replace('\n', '/'))
    elif tag == 'tbl':
        t = docx.table.Table(el, d)
        for row in t.rows:
            cells = []
            for c in row.cells:
                a = c.paragraphs[0].alignment
                cells.append(c.text.replace('\n', '/') + ('' if a is None else '@' + str(int(a))))
            print('T:' + '|'.join(cells))
)";

// aligns covers only the first two rows, so row 3 has none. In kDump, Center shows as @1, Right as
// @2, and Left or unset as nothing. The & and <b> must be escaped, and the newline shows as /.
DocTable Sample()
{
    DocTable t;
    t.rows = {{"Name", "Value"}, {"r\xC3\xA9sum\xC3\xA9 & <b>", "12"}, {"two\nlines", ""}};
    t.aligns = {{CellAlign::Center, CellAlign::Left}, {CellAlign::Left, CellAlign::Right}};
    return t;
}

TEST(WordTable, NewDocumentHoldsTheTableThenTheText)
{
    auto dir = FreshDir("doc_new");
    auto file = dir / "t.docx";
    // The table comes first, then the Caption paragraph, then an empty paragraph.
    WriteNewDocument(file.string(), "Caption", Sample());
    EXPECT_EQ(Python(dir, kDump, Quote(file)),
              "T:Name@1|Value\nT:r\xC3\xA9sum\xC3\xA9 & <b>|12@2\nT:two/lines|\nP:Caption\nP:\n");
    EXPECT_EQ(CountFiles(dir), 1);
}

// A document made by python-docx with a bookmark around the word "here" in its second paragraph.
const char kMakeDoc[] = R"(
import sys, docx, zipfile, shutil
d = docx.Document()
d.add_paragraph('first')
d.add_paragraph('mark here')
d.add_paragraph('last')
d.save(sys.argv[1] + '.tmp')
zin = zipfile.ZipFile(sys.argv[1] + '.tmp')
with zipfile.ZipFile(sys.argv[1], 'w') as zout:
    for item in zin.infolist():
        data = zin.read(item.filename)
        if item.filename == 'word/document.xml':
            data = data.replace(b'<w:r><w:t>mark here</w:t></w:r>',
                b'<w:bookmarkStart w:id="0" w:name="Spot"/><w:r><w:t>mark here</w:t></w:r><w:bookmarkEnd w:id="0"/>')
            assert b'Spot' in data
        zout.writestr(item, data)
import os; os.remove(sys.argv[1] + '.tmp')
)";

TEST(WordTable, AppendGoesAfterTheBookmarkOrAtTheEnd)
{
    auto dir = FreshDir("doc_append");
    struct {
        const char* bookmark;
        const char* expect;
    } cases[] = {
        {"Spot", "P:\nP:first\nP:mark here\nT:a|b\nP:last\n"},
        {"Nowhere", "P:\nP:first\nP:mark here\nP:last\nT:a|b\nP:\n"},
        {"", "P:\nP:first\nP:mark here\nP:last\nT:a|b\nP:\n"},
    };
    for (auto c : cases) {
        auto file = dir / "d.docx";
        // The document is made afresh for each case, so the appends do not pile up in one file.
        std::filesystem::remove(file);
        Python(dir, kMakeDoc, Quote(file));
        DocTable t;
        t.rows = {{"a", "b"}};
        AppendToDocument(file.string(), c.bookmark, "", t);
        EXPECT_EQ(Python(dir, kDump, Quote(file)), c.expect) << c.bookmark;
    }
    // The other parts of the document are kept: it still opens with its styles.
    EXPECT_EQ(
        Python(dir, "import sys, docx\nprint(len(docx.Document(sys.argv[1]).styles) > 10)\n", Quote(dir / "d.docx")),
        "True\n");
}

TEST(WordTable, AppendToAMissingOrBrokenDocumentFailsAndKeepsIt)
{
    auto dir = FreshDir("doc_broken");
    DocTable t;
    t.rows = {{"a"}};
    // A missing document and a file that is not a zip are both OpenError, and the broken file
    // stays the folder's only entry.
    EXPECT_THROW(AppendToDocument((dir / "none.docx").string(), "", "", t), OpenError);
    std::ofstream(dir / "bad.docx") << "plain";
    EXPECT_THROW(AppendToDocument((dir / "bad.docx").string(), "", "", t), OpenError);
    EXPECT_EQ(CountFiles(dir), 1);
}

TEST(Database, MissingOrUnreadableFilesAreOpenErrors)
{
    auto dir = FreshDir("mdb");
    EXPECT_THROW(QueryDatabase((dir / "none.mdb").string(), "SELECT * FROM t"), OpenError);
    // 8192 bytes of x, and then a zero-length file, are OpenError just like a missing database.
    std::ofstream(dir / "junk.mdb") << std::string(8192, 'x');
    EXPECT_THROW(QueryDatabase((dir / "junk.mdb").string(), "SELECT * FROM t"), OpenError);
    std::ofstream(dir / "empty.mdb");
    EXPECT_THROW(QueryDatabase((dir / "empty.mdb").string(), "SELECT * FROM t"), OpenError);
}

}  // namespace
