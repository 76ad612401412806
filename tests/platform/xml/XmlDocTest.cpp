#include "platform/xml/XmlDoc.h"

#include "Deadline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>
#include <unistd.h>

TEST(TXmlDocument, WhitespaceBetweenRowsIsNotANode)
{
    TXmlDocument doc;
    doc.LoadFromString("<?xml version=\"1.0\"?>\n<!-- c -->\n<sdo>\n  <row a=\"1\"/>\n  <row a=\"2\"> </row>\n  text\n  <!--x-->\n</sdo>\n");
    const TXmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.NodeName(), "sdo");
    const TXmlNodeList rows = root.ChildNodes();
    ASSERT_EQ(rows.Count(), 4);
    EXPECT_EQ(rows[1].ChildNodes().Count(), 0);
    EXPECT_EQ(rows[2].NodeType(), TXmlNodeType::ntText);
    EXPECT_EQ(rows[3].NodeType(), TXmlNodeType::ntComment);
    // The declaration is not a node; the leading comment is.
    EXPECT_EQ(doc.ChildNodes().Count(), 2);
    EXPECT_EQ(doc.ChildNodes()[0].NodeType(), TXmlNodeType::ntComment);

    // The elements alone: what the readers take as rows.
    const TXmlNodeList elements = root.ChildElements();
    ASSERT_EQ(elements.Count(), 2);
    EXPECT_EQ(elements[0].Attribute("a"), "1");
    EXPECT_EQ(elements[1].Attribute("a"), "2");
    EXPECT_EQ(TXmlNode().ChildElements().Count(), 0);
}

TEST(TXmlDocument, AttributesAreNullWhenAbsentAndExactByName)
{
    TXmlDocument doc;
    doc.LoadFromString("<r><row Index=\"0x2000\" Empty=\"\" amp=\"a&amp;b\"/></r>");
    const TXmlNode row = doc.DocumentElement().ChildNodes()[0];
    EXPECT_EQ(row.Attribute("Index"), "0x2000");
    EXPECT_EQ(row.Attribute("Empty"), "");
    EXPECT_EQ(row.Attribute("index"), std::nullopt);
    EXPECT_EQ(row.Attribute("amp"), "a&b");
    EXPECT_EQ(TXmlNode().Attribute("Index"), std::nullopt);
    EXPECT_THROW(doc.DocumentElement().ChildNodes()[1], EListError);
}

TEST(TXmlDocument, MalformedFileNamesFileLineAndReason)
{
    const std::string path = std::string(CORVANE_TEST_OUTPUT) + "/malformed.xml";
    WriteFileAtomic(path, "<sdo>\n<row a=\"1\">\n</sdo>\n");
    TXmlDocument doc;
    try {
        doc.LoadFromFile(path);
        FAIL() << "malformed file loaded";
    } catch (const EXmlParseError& e) {
        EXPECT_EQ(e.Message().rfind(path + ":3: ", 0), 0u) << e.Message();
    }
    EXPECT_FALSE(doc.Active());
    EXPECT_THROW(doc.LoadFromFile(path + ".missing"), EXmlParseError);
    EXPECT_THROW(doc.LoadFromString(""), EXmlParseError);
}

TEST(TXmlDocument, SavesRootThenCommentWithoutDeclarationOrIndentation)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("sdo");
    TXmlNode row = root.AddChild("row");
    row.SetAttribute("conf", "0");
    row.SetAttribute("IndexA", "0x2000");
    row.SetAttribute("mnemonico", "a<b & \"c\"");
    root.AddChild("row").SetAttribute("conf", "1");
    doc.AddComment("SW_VERSION = 1.003");
    EXPECT_EQ(doc.SaveToString(),
              "<sdo><row conf=\"0\" IndexA=\"0x2000\" mnemonico=\"a&lt;b &amp; &quot;c&quot;\"/><row conf=\"1\"/></sdo>\r\n"
              "<!--SW_VERSION = 1.003-->\r\n");

    TXmlDocument empty;
    empty.CreateDocument("sdo");
    empty.AddComment("SW_VERSION = 1.003");
    EXPECT_EQ(empty.SaveToString(), "<sdo/>\r\n<!--SW_VERSION = 1.003-->\r\n");

    const std::string path = std::string(CORVANE_TEST_OUTPUT) + "/saved.xml";
    doc.SaveToFile(path);
    TXmlDocument back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.DocumentElement().ChildNodes()[0].Attributes(),
              (std::vector<std::pair<std::string, std::string>>{{"conf", "0"}, {"IndexA", "0x2000"}, {"mnemonico", "a<b & \"c\""}}));
    EXPECT_EQ(back.ChildNodes()[1].Text(), "SW_VERSION = 1.003");
}

TEST(TXmlDocument, ElementTextAndFirstChildByName)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("GeneralParameter");
    root.AddChild("CAN_ID").SetText("5");
    root.AddChild("CAN_ID").SetText("6");
    root.AddChild("Empty");
    EXPECT_EQ(root.FindChild("CAN_ID").Text(), "5");
    EXPECT_EQ(root.FindChild("Empty").Text(), "");
    EXPECT_TRUE(root.FindChild("Missing").IsNull());
    root.AddChild("Name").SetText("Caf\xC3\xA8 \xE2\x82\xAC");
    EXPECT_NE(doc.SaveToString().find("<Name>Caf\xC3\xA8 \xE2\x82\xAC</Name>"), std::string::npos);
    root.FindChild("Name").Remove();
    EXPECT_EQ(doc.SaveToString(), "<GeneralParameter><CAN_ID>5</CAN_ID><CAN_ID>6</CAN_ID><Empty/></GeneralParameter>\r\n");
}

namespace {

struct TTempFile {
    TTempFile(const std::string& bytes)
    {
        char tmpl[] = "/tmp/xml-test-XXXXXX";
        const int fd = ::mkstemp(tmpl);
        ::close(fd);
        Path = tmpl;
        if (!bytes.empty()) WriteFileAtomic(Path, bytes);
    }
    ~TTempFile() { ::unlink(Path.c_str()); }
    std::string Path;
};

std::string LoadError(const std::string& path, const TXmlDocument::TXmlLoadRules& rules)
{
    TXmlDocument doc;
    try {
        doc.LoadFromFile(path, rules);
    } catch (const EXmlParseError& e) {
        EXPECT_FALSE(doc.Active());
        return e.Message();
    }
    return "loaded";
}

}  // namespace

// A file only our programs write is refused before parsing when it carries a DOCTYPE (entity expansion) or is
// larger than the limit; the error names the file and the reason.
TEST(TXmlDocument, LoadRulesRefuseDoctypeAndOversizedFilesBeforeParsing)
{
    std::string entities = "<!DOCTYPE sdo [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><sdo>";
    for (int i = 0; i < 5000; ++i) entities += "<row Mnemonic=\"&b;&b;&b;&b;&b;\"/>";
    entities += "</sdo>";
    const TTempFile withEntities(entities);
    const TTempFile doctypeOnly("<!DOCTYPE sdo SYSTEM \"sdo.dtd\"><sdo/>");
    const TTempFile plain("<sdo><row a=\"1\"/></sdo>");
    const TTempFile sparse("");
    ASSERT_EQ(std::system(("truncate -s 100M " + sparse.Path).c_str()), 0);

    const TXmlDocument::TXmlLoadRules rules{.MaxBytes = 1 << 20, .RefuseDoctype = true};
    const struct { const std::string& path; const char* reason; } cases[] = {
        {withEntities.Path, "DOCTYPE"}, {doctypeOnly.Path, "DOCTYPE"}, {sparse.Path, "limit of 1048576 bytes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string message = LoadError(c.path, rules);
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(LoadError(plain.Path, rules), "loaded");
    // Without the rules a DOCTYPE without entities still loads, for files of other programs.
    EXPECT_EQ(LoadError(doctypeOnly.Path, {}), "loaded");
}

// What XML cannot hold (a control character, a NUL) is written as U+FFFD, so the file reads back; nothing is
// cut at a NUL.
TEST(TXmlDocument, WrittenDocumentsAlwaysReadBack)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("Conf_Settings");
    root.AddChild("projectname").SetText(std::string("a\x01" "b\0c", 5));
    root.AddChild("row").SetAttribute("Mnemonic", "x\x1Fy");
    const TTempFile file("");
    doc.SaveToFile(file.Path);
    TXmlDocument back;
    back.LoadFromFile(file.Path);
    EXPECT_EQ(back.DocumentElement().FindChild("projectname").Text(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
    EXPECT_EQ(back.DocumentElement().FindChild("row").Attribute("Mnemonic"), "x\xEF\xBF\xBDy");
}

// The attribute scan before the parse counts the attributes of start tags only: what comments, CDATA sections,
// processing instructions, declarations and quoted values hold is never counted.
TEST(TXmlDocument, LoadRulesRefuseAnAttributeFloodByAScanOfTheText)
{
    const struct {
        const char* text;
        int line;  // of the refused element; 0: the file loads
    } cases[] = {
        {"<r a=\"1\" b=\"2\" c=\"3\"/>", 0},
        {"<r a=\"1\" b=\"2\" c=\"3\" d=\"4\"/>", 1},
        {"<r a = \"1\" b= '2' c =\"3\"\n d\n=\n'4'/>", 1},
        {"<r xmlns:a=\"u:a\" xmlns:b=\"u:b\" xmlns:c=\"u:c\"/>", 0},
        {"<r xmlns:a=\"u:a\" xmlns:b=\"u:b\" xmlns:c=\"u:c\" xmlns=\"u:d\"/>", 1},
        {"<r a=\"1\" xmlns:b=\"u:b\" c=\"3\" xmlns:d=\"u:d\"/>", 1},
        {"<r>\n<row a=\"1\"/>\n<row a=\"1\" b=\"2\" c=\"3\" d=\"4\"/>\n</r>", 3},
        {"<r a=\"x>y=z=w\" b='=>=\"' c=\"3\"/>", 0},
        {"<r a=\">\" b=\"2\" c=\"3\" d=\"4\"/>", 1},
        {"<r a=\"1\"><!-- <x a=\"1\" b=\"2\" c=\"3\" d=\"4\"> --></r>", 0},
        {"<r><![CDATA[<x a=\"1\" b=\"2\" c=\"3\" d=\"4\"/>]]></r>", 0},
        {"<?pi x > a=\"1\" b=\"2\" c=\"3\" d=\"4\"?><r/>", 0},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><r a=\"1\" b=\"2\" c=\"3\"/>", 0},
        {"<!DOCTYPE r [<!ENTITY e \"x>a=1 b=2 c=3 d=4\"><!-- ' > -->]><r a=\"1\">a=b=c=d=e&gt;</r>", 0},
        {"<!-- a=b=c=d=e --><r>\n<![CDATA[\n]]>\n<x a=\"1\" b=\"2\" c=\"3\" d=\"4\"/></r>", 4},
    };
    const TXmlDocument::TXmlLoadRules rules{.MaxAttributes = 3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TTempFile file(c.text);
        const std::string message = LoadError(file.Path, rules);
        if (c.line == 0)
            EXPECT_EQ(message, "loaded");
        else
            EXPECT_EQ(message, file.Path + ":" + std::to_string(c.line) +
                                   ": an element with more than 3 attributes or namespace declarations is refused");
    }
}

namespace {

// What the code under test writes to standard error while `work` runs.
std::string StandardErrorOf(const std::function<void()>& work)
{
    const TTempFile capture("");
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int fd = ::open(capture.Path.c_str(), O_WRONLY | O_TRUNC);
    ::dup2(fd, 2);
    ::close(fd);
    work();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return ReadFileBytes(capture.Path);
}

// libxml2's allocations, counted, and failing from the n-th on while armed.
std::atomic<long> Allocations{0};
std::atomic<long> AllocationsLeft{-1};
bool Allocate()
{
    ++Allocations;
    long left = AllocationsLeft.load();
    while (left >= 0 && !AllocationsLeft.compare_exchange_weak(left, left - 1)) {}
    return left != 0;
}
void* FailingMalloc(size_t n) { return Allocate() ? std::malloc(n) : nullptr; }
void* FailingRealloc(void* p, size_t n) { return Allocate() ? std::realloc(p, n) : nullptr; }
char* FailingStrdup(const char* s) { return Allocate() ? ::strdup(s) : nullptr; }

// Runs `work` with libxml2 allocating through the functions above; answers how many allocations it asked for
// (none: the parser never saw a file).
long LibxmlAllocationsDuring(const std::function<void()>& work)
{
    xmlFreeFunc freeFunc;
    xmlMallocFunc mallocFunc;
    xmlReallocFunc reallocFunc;
    xmlStrdupFunc strdupFunc;
    xmlMemGet(&freeFunc, &mallocFunc, &reallocFunc, &strdupFunc);
    xmlMemSetup(std::free, FailingMalloc, FailingRealloc, FailingStrdup);
    Allocations = 0;
    work();
    xmlMemSetup(freeFunc, mallocFunc, reallocFunc, strdupFunc);
    return Allocations;
}

}  // namespace

// libxml2 meets a failed allocation in many places: some end the parse, some leave a tree with parts missing and
// still call it well formed, some leave no error at all. Each reads as running out of memory, naming the file;
// a load that succeeds has the whole document; libxml2 says nothing on standard error.
TEST(TXmlDocument, RunningOutOfMemoryIsSaidSoAndNeverGivesAPartialTree)
{
    std::string text = "<?xml version=\"1.0\"?>\r\n<sdo>";
    for (int i = 0; i < 20; ++i) text += "<row Index=\"" + std::to_string(i) + "\" Mnemonic=\"a&amp;b\"/>";
    text += "</sdo>\r\n<!--SW_VERSION = 1.003-->\r\n";
    const TTempFile file(text);
    int refused = 0;
    int loaded = 0;
    std::string output;
    LibxmlAllocationsDuring([&] {
        output = StandardErrorOf([&] {
            for (long n = 0; n < 400; ++n) {
                SCOPED_TRACE(n);
                TXmlDocument doc;
                AllocationsLeft = n;
                try {
                    doc.LoadFromFile(file.Path);
                    AllocationsLeft = -1;
                    ++loaded;
                    ASSERT_EQ(doc.DocumentElement().ChildElements().Count(), 20);
                    EXPECT_EQ(doc.DocumentElement().ChildElements()[19].Attribute("Mnemonic"), "a&b");
                    EXPECT_EQ(doc.ChildNodes().Count(), 2);
                } catch (const EXmlParseError& e) {
                    AllocationsLeft = -1;
                    ++refused;
                    EXPECT_EQ(e.Message(), file.Path + ":0: out of memory while loading the file");
                }
            }
        });
    });
    EXPECT_GT(refused, 20);
    EXPECT_GT(loaded, 0);
    EXPECT_EQ(output, "");
}

// A damaged file whose bytes do not fit its declared encoding: the conversion's reason, nothing on standard error.
TEST(TXmlDocument, ADamagedFileSaysNothingOnStandardError)
{
    const TTempFile file("<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n<sdo><row Mnemonic=\"\xFF\xFF\xFF\"/></sdo>");
    std::string message;
    const std::string output = StandardErrorOf([&] { message = LoadError(file.Path, {}); });
    EXPECT_EQ(output, "");
    EXPECT_NE(message.find("input conversion failed"), std::string::npos) << message;
}

namespace {

// `text` (UTF-8) in UTF-16 or UTF-32, in either byte order, with or without a byte-order mark.
std::string Wide(const std::string& text, int unit, bool bigEndian, bool bom)
{
    std::string out;
    const auto put = [&](uint32_t value) {
        for (int k = 0; k < unit; ++k) out += static_cast<char>(value >> 8 * (bigEndian ? unit - 1 - k : k));
    };
    if (bom) put(0xFEFF);
    if (unit == 2)
        for (const char16_t c : Utf8ToUtf16(text)) put(c);
    else
        for (size_t at = 0; at < text.size();) put(NextCodePoint(text, at));
    return out;
}

}  // namespace

// The attribute scan reads the characters the parser reads: a UTF-16 or UTF-32 file is decoded first, so a name
// character holding the byte '>' (U+3E00) does not end the tag early; an encoding whose bytes below 0x80 are not
// ASCII (ISO-2022-JP, UTF-7, EBCDIC) is refused naming it. Either refusal comes before the parser sees the file.
TEST(TXmlDocument, TheAttributeScanReadsTheFileInItsEncoding)
{
    const TDeadline deadline("loading the attribute floods", std::chrono::seconds(60));
    const std::string name = "a\xE3\xB8\x80";  // U+3E00: 00 3E in UTF-16LE, 3E 00 in UTF-16BE
    const auto row = [&](int count) {
        std::string text = "<r>\n<row";
        for (int i = 0; i < count; ++i) text += Format(" %s%d=\"%d\"", name.c_str(), i, i);
        return text + "/>\n</r>";
    };
    const std::string declared16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    const std::string flood = ": an element with more than 3 attributes or namespace declarations is refused";
    const std::string refused =
        "\" is refused in this file; it is read in UTF-8, UTF-16, UTF-32 or an encoding that "
        "keeps ASCII characters as they are";
    const struct {
        const char* name;
        std::string bytes;
        std::string error;  // after the path; empty: the file loads
    } cases[] = {
        {"UTF-16LE with a mark", Wide(row(4000), 2, false, true), ":2" + flood},
        {"UTF-16BE with a mark", Wide(row(4000), 2, true, true), ":2" + flood},
        {"UTF-16LE by its bytes", Wide(row(4000), 2, false, false), ":2" + flood},
        {"UTF-16BE declared", Wide(declared16 + row(4000), 2, true, false), ":3" + flood},
        {"UTF-32LE", Wide(row(4000), 4, false, true), ":2" + flood},
        {"UTF-32BE by its bytes", Wide(row(4000), 4, true, false), ":2" + flood},
        {"ISO-2022-JP", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n<r>\n<row a\x1B$B>!\x1B(B=\"1\"/>\n</r>",
         ":1: the encoding \"ISO-2022-JP" + refused},
        {"UTF-7", "<?xml version='1.0' encoding='UTF-7'?><r/>", ":1: the encoding \"UTF-7" + refused},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93", ":1: the encoding \"EBCDIC" + refused},
        {"a lone surrogate", Wide(row(1), 2, false, true) + std::string("\x00\xD8", 2),
         ":3: the file is not valid UTF-16LE"},
        {"UTF-16LE within the limit", Wide(row(3), 2, false, true), ""},
        {"UTF-16BE within the limit", Wide(declared16 + row(3), 2, true, false), ""},
        {"UTF-32BE within the limit", Wide(row(3), 4, true, true), ""},
    };
    const TXmlDocument::TXmlLoadRules rules{.MaxAttributes = 3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFile file(c.bytes);
        TXmlDocument doc;
        std::string message = "loaded";
        const long allocations = LibxmlAllocationsDuring([&] {
            try {
                doc.LoadFromFile(file.Path, rules);
            } catch (const EXmlParseError& e) {
                message = e.Message();
            }
        });
        if (!c.error.empty()) {
            EXPECT_EQ(message, file.Path + c.error);
            EXPECT_EQ(allocations, 0) << "the parser saw the file";
            continue;
        }
        ASSERT_EQ(message, "loaded");
        const TXmlNode read = doc.DocumentElement().FindChild("row");
        EXPECT_EQ(read.Attributes().size(), 3u);
        EXPECT_EQ(read.Attribute(name + "2"), "2");
    }
}

// Files in encodings that keep ASCII are read by their bytes as before, in the encoding they declare or start with.
TEST(TXmlDocument, FilesInEncodingsThatKeepAsciiReadAsTheyDeclare)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF<r a=\"\xC3\xA9\"/>"},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xE9\"/>"},
        {"windows-1252", "<?xml version='1.0' encoding='windows-1252'?><r a=\"\xE9\"/>"},
        {"a mark wins over the declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xC3\xA9\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFile file(c.bytes);
        TXmlDocument doc;
        doc.LoadFromFile(file.Path, {.MaxAttributes = 3});
        EXPECT_EQ(doc.DocumentElement().Attribute("a"), "\xC3\xA9");
    }
}
