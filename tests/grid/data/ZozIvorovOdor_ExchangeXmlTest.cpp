// The XML record list: the bytes written, xmllint as a second reader, and documents from outside walked into cells.
#include "ExchangeTestSupport.h"
#include "FileSizeLimit.h"
#include "PassableFolder.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace exchange_test;

class Xml : public ExchangeFolder {};

std::string RunCommand(const std::string& cmd)
{
    std::string out;
    if (FILE* p = ::popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        if (::pclose(p) != 0) out = "failed: " + out;
    }
    return out;
}

std::unique_ptr<TZozIvorovOdor> TwoByTwo()
{
    auto grid = NewGrid(2, 2);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetCells(0, 0, "a");
    grid->SetCells(1, 0, "b");
    grid->SetCells(0, 1, "c");
    return grid;
}

TEST_F(Xml, OneLinePerRecordTagAndWrittenCell)
{
    auto grid = TwoByTwo();
    const struct { const char* name; bool exportEmpty, quoteEmpty; const char* emptyLine; } cases[] = {
        {"empty cells left out", false, true, ""},
        {"empty cell as two quotes", true, true, "<FIELD1>&quot;&quot;</FIELD1>\r\n"},
        {"empty cell as nothing", true, false, "<FIELD1></FIELD1>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetQuoteEmptyCells(c.quoteEmpty);
        grid->SaveToXML(Path("t.xml"), "rows", "row", nullptr, c.exportEmpty);
        EXPECT_EQ(FileBytes(Path("t.xml")), std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<rows>\r\n"
                                                         "<row>\r\n<FIELD0>a</FIELD0>\r\n<FIELD1>b</FIELD1>\r\n</row>\r\n"
                                                         "<row>\r\n<FIELD0>c</FIELD0>\r\n") +
                                                 c.emptyLine + "</row>\r\n</rows>\r\n");
    }
    TStringList names{"first", "second"};
    grid->SaveToXML(Path("n.xml"), "rows", "row", &names, false);
    EXPECT_NE(FileBytes(Path("n.xml")).find("<first>c</first>"), std::string::npos);
}

TEST_F(Xml, TextsComeBackAsTheyWereAndTheFileIsWellFormedInItsEncoding)
{
    const std::string texts[] = {"a < b & c", "&lt; literal", "two\r\nlines", "caf\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87",
                                 "bell\x07", "'apos' \"quote\""};
    auto grid = NewGrid(4, 8);
    grid->SetFixedRows(1);
    for (int i = 0; i < 7; ++i) {
        grid->SetCells(0, i + 1, std::to_string(i));
        grid->SetCells(1, i + 1, "hidden");
        grid->SetCells(3, i + 1, texts[i]);
    }
    grid->HideColumn(1);
    grid->SaveToXML(Path("t.xml"), "list", "rec", nullptr, false);
    const std::string bytes = FileBytes(Path("t.xml"));
    EXPECT_EQ(bytes.find("hidden"), std::string::npos);
    EXPECT_NE(bytes.find("caf\xE9"), std::string::npos) << "Latin-1 as one byte";
    EXPECT_NE(bytes.find("&#20013;&#25991;"), std::string::npos) << "what Latin-1 lacks as references";
    EXPECT_NE(bytes.find("two&#13;\nlines"), std::string::npos);
    EXPECT_EQ(RunCommand("xmllint --noout --nonet '" + Path("t.xml") + "'"), "") << "well-formed";
    EXPECT_EQ(RunCommand("xmllint --nonet --xpath 'string(/list/rec[5]/FIELD2)' '" + Path("t.xml") + "'"), "caf\xC3\xA9\n");

    auto back = NewGrid(1, 1);
    back->LoadFromXML(Path("t.xml"));
    // The reader places fields by their order in the record: the empty middle column was not written.
    ASSERT_EQ(back->ColCount(), 2);
    for (int i = 0; i < 7; ++i) {
        const std::string expected = i == 5 ? "bell\xEF\xBF\xBD" : texts[i];
        EXPECT_EQ(back->Cells(1, i + 1), expected) << i;
        EXPECT_EQ(back->Cells(0, i + 1), std::to_string(i));
    }

    grid->SetXMLEncoding("UTF-8");
    grid->SaveToXML(Path("u.xml"), "list", "rec", nullptr, false);
    EXPECT_NE(FileBytes(Path("u.xml")).find("\xE4\xB8\xAD\xE6\x96\x87"), std::string::npos);
}

TEST_F(Xml, NamesThatAreNoXmlNamesAreRefused)
{
    auto grid = TwoByTwo();
    TStringList bad{"ok", "two words"};
    const struct { const char* name; std::string list, record; const TStrings* fields; } cases[] = {
        {"blank in the list name", "my rows", "row", nullptr},
        {"mark-up in the record name", "rows", "r<w", nullptr},
        {"digit first", "rows", "1row", nullptr},
        {"blank in a field name", "rows", "row", &bad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(grid->SaveToXML(Path("x.xml"), c.list, c.record, c.fields, false), EVexGridError);
        EXPECT_FALSE(FileExists(Path("x.xml")));
    }
}

// A write that fails once the file is made (here at the file-size limit) says so with the system's reason, as the
// other writers do; a file that cannot be made at all keeps its own message. The old file stays either way.
TEST_F(Xml, AFailedWriteNamesTheFileAndTheReason)
{
    auto grid = NewGrid(1, 2000);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    for (int r = 0; r < 2000; ++r) grid->SetCells(0, r, std::string(60, 'x'));
    PutBytes(Path("old.xml"), "old");
    std::string said;
    {
        const TFileSizeLimit limit(64 * 1024);
        try {
            grid->SaveToXML(Path("old.xml"), "rows", "row", nullptr, false);
            said = "(written)";
        } catch (const EVexGridError& e) {
            said = e.Message();
        }
    }
    EXPECT_EQ(said, "Cannot write file \"" + Path("old.xml") + "\". " + std::strerror(EFBIG));
    EXPECT_EQ(FileBytes(Path("old.xml")), "old");

    try {
        grid->SaveToXML(Path("no/such/folder.xml"), "rows", "row", nullptr, false);
        ADD_FAILURE() << "written";
    } catch (const EVexGridError& e) {
        EXPECT_EQ(e.Message(), "Cannot Create file " + Path("no/such/folder.xml"));
    }
}

TEST_F(Xml, DocumentsAreWalkedIntoCells)
{
    PutBytes(Path("a.xml"), "<list>\n  <rec id=\"7\">\n    <name>n</name>\n    <empty/>\n    <v>x</v>\n  </rec>\n"
                            "  <rec id=\"8\"><name>m</name><empty/><v>y</v></rec>\n</list>\n");
    auto grid = NewGrid(2, 2);
    grid->SetFixedRows(1);
    grid->LoadFromXML(Path("a.xml"), false, true);
    EXPECT_EQ(grid->Cells(0, 0), "id");
    EXPECT_EQ(grid->Cells(1, 0), "name");
    const char* expected[2][4] = {{"7", "n", "", "x"}, {"8", "m", "", "y"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->Cells(c, r + 1), expected[r][c]) << c << "," << r;
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(Xml, BadFilesAreReportedAndNothingIsFetched)
{
    auto grid = NewGrid(2, 2);
    try {
        grid->LoadFromXML(Path("missing.xml"));
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "XML file not found");
    }
    PutBytes(Path("broken.xml"), "<list>\n<rec>\n</list>\n");
    try {
        grid->LoadFromXML(Path("broken.xml"));
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().rfind("XMLDOM Parsing error ", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find(" on line 3"), std::string::npos) << e.Message();
    }
    PutBytes(Path("secret.txt"), "SECRET");
    PutBytes(Path("entity.xml"), "<?xml version=\"1.0\"?>\n<!DOCTYPE list [<!ENTITY s SYSTEM \"file://" +
                                     Path("secret.txt") + "\">]>\n<list><rec><f>&s;</f><g>x</g></rec></list>\n");
    auto target = NewGrid(3, 3);
    target->SetFixedRows(0);
    try {
        target->LoadFromXML(Path("entity.xml"));
    } catch (const Exception&) {
        // Refusing the document is as good as leaving the entity out.
    }
    for (int c = 0; c < target->ColCount(); ++c)
        for (int r = 0; r < target->RowCount(); ++r) EXPECT_EQ(target->Cells(c, r).find("SECRET"), std::string::npos);
}

// What an import says, from a child process: the setup there (a mount namespace, a descriptor limit) never
// reaches the test. "(skipped)" where the setup cannot be made.
std::string ImportMessageInChild(TZozIvorovOdor& grid, const std::string& file, const std::function<bool()>& setup)
{
    int out[2];
    if (::pipe(out) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string message = "(skipped)";
        if (setup()) {
            message = "(loaded)";
            try {
                grid.LoadFromXML(file);
            } catch (const Exception& e) {
                message = e.Message();
            }
        }
        const bool written = ::write(out[1], message.data(), message.size()) == ssize_t(message.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    std::string message;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) message.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "(child failed " + std::to_string(status) + ")";
    return message;
}

// A file that passed the import's checks but cannot be opened is reported as such, with the open's reason whole
// (with or without a colon in it), never as a parse error; a parse error keeps its line and its whole reason
// whatever the file's name holds.
TEST_F(Xml, AFileThatCannotBeOpenedIsNoParseErrorAndNoMessageIsCut)
{
    auto grid = NewGrid(2, 2);
    // Where the test runs as root, the file is read as nobody: from a folder that user can reach.
    const TPassableFolder open("xml-import");
    const bool asRoot = ::geteuid() == 0;
    const std::string file = asRoot && open.Reason().empty() ? open.File("grid.xml") : Path("grid.xml");
    PutBytes(file, "<list><rec><f>1</f><g>2</g></rec></list>\n");
    const struct {
        const char* name;
        std::function<bool()> setup;
        const char* reason;
    } cases[] = {
        // An empty folder over /proc: the checked file cannot be reopened through its descriptor.
        {"no /proc",
         [] {
             return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
         },
         "It cannot be opened safely: /proc is not available."},
        // A file the user may not read (root is made someone else for it).
        {"no read permission",
         [&] {
             if (asRoot && !open.Reason().empty()) return false;
             if (::chmod(file.c_str(), 0) != 0) return false;
             return !asRoot || ::setuid(65534) == 0;
         },
         "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = ImportMessageInChild(*grid, file, c.setup);
        if (message == "(skipped)") {
            std::printf("skipped: %s\n", c.name);
            continue;
        }
        EXPECT_EQ(message, "Cannot open file \"" + file + "\". " + c.reason);
    }

    const std::string odd = Path("odd:2:\tname.xml");
    PutBytes(odd, "<list>\n<rec>\n</list>\n");
    try {
        grid->LoadFromXML(odd);
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "XMLDOM Parsing error Opening and ending tag mismatch: rec line 2 and list on line 3");
    }
}

}  // namespace
