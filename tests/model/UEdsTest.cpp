// The EDS file: text of a whole project, the PDO and object sections, dates, and refused projects.
#include "model/UEds.h"
#include "model/USaveBincc.h"
#include "model/ModelTestSupport.h"
#include "platform/xml/XmlDoc.h"

#include <gtest/gtest.h>
#include <algorithm>

using namespace model_test;

namespace {

// Fixes the clock for one test.
class TFixedClock {
public:
    // Replaces the global EDS_Clock, which the export reads for its date and time, with one that
    // returns when and counts each call. The old clock is saved first so the destructor can put it
    // back.
    explicit TFixedClock(TDateTime when) : FOld(EDS_Clock)
    {
        // This lambda captures this so that Readings counts the calls. The object therefore has to
        // outlive every export run while it is installed, which a local in the test's scope does.
        EDS_Clock = [this, when] {
            ++Readings;
            return when;
        };
    }
    // Restoring in the destructor also runs when an assertion ends the test early, so the next
    // test never starts with a fixed time.
    ~TFixedClock() { EDS_Clock = FOld; }
    // Lets a test check how often the export read the clock during one run.
    int Readings = 0;

private:
    std::function<TDateTime()> FOld;
};

// The file's lines; every line must end in CR LF.
std::vector<std::string> Eds_Lines(const std::string& path)
{
    // Raw bytes are read so that the split below sees each CR LF exactly as it was written.
    const std::string text = ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Lines are split only at CR LF. A lone LF stays inside a line and is flagged below, and
        // trailing text with no CR LF is a failure rather than a last line. For example, "A\r\nB"
        // gives ["A"] and one failure.
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text after the last CR LF";
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // The line number reported is 1-based because it is taken after the push.
        EXPECT_EQ(lines.back().find('\n'), std::string::npos) << "bare line feed in line " << lines.size();
        // Steps past both characters of CR LF. A file ending in "\r\n" leaves start equal to the
        // size, which ends the loop with no failure.
        start = end + 2;
    }
    return lines;
}

// The lines of one section, header excluded, up to its empty line; empty when there is no such section.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& header)
{
    std::vector<std::string> body;
    // Headers are matched as whole lines, so "[1A02]" never matches "[1A02sub0]".
    auto it = std::find(lines.begin(), lines.end(), "[" + header + "]");
    if (it == lines.end()) return body;
    // Each section ends at its first empty line. A section with no empty line after it runs to the
    // end of the file.
    for (++it; it != lines.end() && !it->empty(); ++it) body.push_back(*it);
    return body;
}

std::string Value(const std::vector<std::string>& lines, const std::string& header, const std::string& key)
{
    for (const std::string& line : Section(lines, header))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    // A missing section or key yields this text, which none of the expected values here equal, so
    // an absence shows up as a plain mismatch.
    return "(none)";
}

std::string Pdo_Rows(const char* cob, const char* dim, int count, const std::function<int(int)>& dimension)
{
    std::string rows;
    // Row i gets COB-ID 0x181 + i (385, 386, ...) and dimension(i). The attribute names are
    // parameters because the receive file spells them "cobid"/"dimension" and the transmit file
    // "COB-ID"/"Dimension".
    for (int i = 0; i < count; ++i) rows += Format("<row %s=\"%d\" %s=\"%d\"/>", cob, 0x181 + i, dim, dimension(i));
    return rows;
}

// One fixed moment shared by the tests, so the date and time lines match the stored expected file.
const TDateTime Morning = EncodeDate(2024, 3, 10) + EncodeTime(9, 5, 0, 0);

}  // namespace

// Exports the fixture project and compares it with a stored expected file. Each line is checked in
// turn, so the first difference is reported with its number before the line counts are compared.
TEST(Write_EDS_File, TextOfAProjectLineByLine)
{
    const TProjectFolder folder("eds_project");
    folder.Copy_Fixture("eds");
    const std::string out = folder.File("out.eds");
    // If the export wrote over this longer file without truncating it, leftover '#' bytes would
    // show up as text after the last CR LF.
    Write_Text_File(out, std::string(20000, '#'));  // an older, longer file is replaced completely
    const TFixedClock clock(Morning);
    Write_EDS_File(out, 1);

    const std::vector<std::string> actual = Eds_Lines(out);
    TStringList expected;
    expected.LoadFromFile(std::string(CORVANE_FIXTURES) + "/model/eds/expected.eds");
    // Comparing only the shared prefix keeps the index within both lists. The count check
    // afterwards reports a missing or extra tail.
    const size_t common = std::min<size_t>(actual.size(), expected.Count());
    for (size_t i = 0; i < common; ++i)
        ASSERT_EQ(actual[i], expected[static_cast<int>(i)]) << "line " << i + 1;
    EXPECT_EQ(actual.size(), static_cast<size_t>(expected.Count()));
    // One reading keeps the date and the time consistent with each other even at a minute or day
    // boundary.
    EXPECT_EQ(clock.Readings, 1) << "date and time from one reading of the clock";
}

// A hand edit's comments, processing instructions and text among the rows are no PDOs and no objects:
// the file is the one of the project without them.
TEST(Write_EDS_File, CommentsAndTextAmongTheRowsDescribeNothing)
{
    // The unedited fixture, exported under the same fixed clock, gives the reference bytes for the
    // edited copy.
    const TProjectFolder plain("eds_plain");
    plain.Copy_Fixture("eds");
    const TFixedClock clock(Morning);
    Write_EDS_File(plain.File("out.eds"), 1);

    const TProjectFolder edited("eds_hand_edited");
    edited.Copy_Fixture("eds");
    for (const char* name : {"rpdodef.xml", "Transmit_Pdo.xml", "sdo_server.xml"}) {
        std::string text = ReadFileBytes(edited.File(name));
        // Inserts a 30-character prefix before each "<row ". The next search starts 40 characters
        // past the old match, which skips the prefix and that row's own "<row " now 30 characters
        // further on.
        for (size_t at = text.find("<row "); at != std::string::npos; at = text.find("<row ", at + 40))
            text.insert(at, "<!-- checked -->note<?tool x?>");
        edited.Write(name, text);
    }
    Write_EDS_File(edited.File("out.eds"), 1);
    // Equal bytes show that none of the inserted nodes adds a PDO or an object or changes a count.
    EXPECT_EQ(ReadFileBytes(edited.File("out.eds")), ReadFileBytes(plain.File("out.eds")));
}

TEST(Write_EDS_File, TimeOnTheTwelveHourClockAndDate)
{
    // Covers the ends of the twelve-hour clock: hour 0 shows as 12 AM, hour 12 as 12 PM, and hour
    // 13 as 01 PM, always with two digits.
    const struct { int hour, minute; const char* text; } cases[] = {
        {9, 5, "09:05AM"}, {0, 0, "12:00AM"}, {0, 30, "12:30AM"}, {11, 59, "11:59AM"},
        {12, 0, "12:00PM"}, {12, 30, "12:30PM"}, {13, 5, "01:05PM"}, {23, 59, "11:59PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(EDS_Time_Text(c.hour, c.minute), c.text);
    // Month first, then day, then year, with the month and day padded: year 2025, month 12, day 1
    // gives "12-01-2025".
    EXPECT_EQ(EDS_Date_Text(2024, 3, 10), "03-10-2024");
    EXPECT_EQ(EDS_Date_Text(2025, 12, 1), "12-01-2025");

    // The last moment of a year: date and time of the same reading.
    const TProjectFolder folder("eds_midnight");
    // One millisecond before the year turns. The date and both times must all come from this one
    // moment, and the seconds are dropped, so 23:59:59 shows as "11:59PM".
    const TFixedClock clock(EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999));
    Write_EDS_File(folder.File("out.eds"), 1);
    const auto lines = Eds_Lines(folder.File("out.eds"));
    EXPECT_EQ(Value(lines, "FileInfo", "CreationDate"), "12-31-2024");
    EXPECT_EQ(Value(lines, "FileInfo", "CreationTime"), "11:59PM");
    EXPECT_EQ(Value(lines, "FileInfo", "ModificationTime"), "11:59PM");
}

TEST(Write_EDS_File, ProjectWithoutPdosOrObjects)
{
    // No PDO file and no server object file exist in this folder, so only the fixed parts of the
    // file are written.
    const TProjectFolder folder("eds_empty");
    const TFixedClock clock(Morning);
    Write_EDS_File(folder.File("out.eds"), 1);
    const auto lines = Eds_Lines(folder.File("out.eds"));

    EXPECT_EQ(Value(lines, "DeviceInfo", "NrOfRXPDO"), "0");
    EXPECT_EQ(Value(lines, "DeviceInfo", "NrOfTXPDO"), "0");
    // Three optional objects are written even with no PDOs, and SupportedObjects equals the number
    // of entries that follow it.
    EXPECT_EQ(Section(lines, "OptionalObjects"),
              (std::vector<std::string>{"SupportedObjects=3", "1=0x1008", "2=0x1017", "3=0x1280"}));
    EXPECT_EQ(Section(lines, "ManufacturerObjects"), (std::vector<std::string>{"SupportedObjects=0"}));
    ASSERT_GE(lines.size(), 3u);
    // The file ends with the last sub-object's PDOMapping line and then two empty lines: one
    // closing that section and one more after it.
    EXPECT_EQ(lines[lines.size() - 3], "PDOMapping=0");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines[lines.size() - 1], "") << "two empty lines at the end";
    // "[1280sub3]" sits eight lines from the end: its header, its keys ending in PDOMapping=0, and
    // the two empty lines.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "[1280sub3]") + 8, lines.end()) << "the last object is 1280sub3";
}

TEST(Write_EDS_File, ManyPdosInTheSixThousandRange)
{
    const TProjectFolder folder("eds_many");
    // Ten receive PDOs of dimension 2 each.
    folder.Write("rpdodef.xml",
                 Editor_File("<rpdodef>" + Pdo_Rows("cobid", "dimension", 10, [](int) { return 2; }) + "</rpdodef>"));
    // Sixteen transmit PDOs of dimension 8, except the third (i == 2), which has dimension 3.
    folder.Write("Transmit_Pdo.xml",
                 Editor_File("<Trasmit_PDO>" +
                             Pdo_Rows("COB-ID", "Dimension", 16, [](int i) { return i == 2 ? 3 : 8; }) +
                             "</Trasmit_PDO>"));
    const TFixedClock clock(Morning);
    Write_EDS_File(folder.File("out.eds"), 0);
    const auto lines = Eds_Lines(folder.File("out.eds"));

    EXPECT_EQ(Value(lines, "OptionalObjects", "SupportedObjects"), "81");
    // The last optional object is 0x605F. Since 0x605A is TPDO11, 0x6050 belongs to the first
    // transmit PDO and 0x605F to the sixteenth.
    EXPECT_EQ(Value(lines, "OptionalObjects", "81"), "0x605F");
    EXPECT_EQ(Value(lines, "1401", "ParameterName"), "Receive PDO Communication Parameter 2");
    EXPECT_EQ(Value(lines, "1800", "ParameterName"), "Transmit PDO Communication Parameter 1");
    // The second transmit row's COB-ID, 0x181 + 1 = 0x182, appears in the low bits of its default
    // value.
    EXPECT_EQ(Value(lines, "1801sub1", "DefaultValue"), "0x40000182");
    EXPECT_EQ(Value(lines, "1A0Asub8", "DefaultValue"), "0x605A0808");
    // 0x1A0F is 0x1A00 + 15, the mapping of the sixteenth transmit row. With sixteen rows no
    // 0x1A10 section is written.
    EXPECT_EQ(Section(lines, "1A0F").size(), 3u) << "the sixteenth transmit mapping";
    EXPECT_TRUE(Section(lines, "1A10").empty());
    // A PDO of three bytes maps three entries.
    EXPECT_EQ(Value(lines, "1A02", "SubNumber"), "4");
    EXPECT_EQ(Value(lines, "1A02sub0", "DefaultValue"), "0x03");
    EXPECT_FALSE(Section(lines, "1A02sub3").empty());
    EXPECT_TRUE(Section(lines, "1A02sub4").empty());
    EXPECT_EQ(Value(lines, "6052", "SubNumber"), "4");
    // The same count of 3 is written "0x3" here but "0x03" in the mapping's sub0, so the two kinds
    // of section use different widths.
    EXPECT_EQ(Value(lines, "6052sub0", "DefaultValue"), "0x3");

    const struct { const char* header; const char* key; const char* value; } cases[] = {
        {"6000sub0", "AccessType", "ro"}, {"6001sub0", "AccessType", "ro"}, {"6002sub0", "AccessType", "rw"},
        {"6050sub0", "AccessType", "rw"}, {"6007sub1", "ParameterName", "j1"}, {"6008sub1", "ParameterName", "k1"},
        {"6009sub2", "ParameterName", "i2"}, {"605A", "ParameterName", "TPDO11"}, {"605Asub1", "ParameterName", "ca1"},
        {"605Fsub8", "ParameterName", "cf8"}, {"605Fsub8", "AccessType", "rwr"}, {"6000sub1", "AccessType", "rww"},
    };
    // Each failure names its section header, as many cases share one key.
    for (const auto& c : cases) EXPECT_EQ(Value(lines, c.header, c.key), c.value) << c.header;
}

TEST(Write_EDS_File, ManufacturerObjectsInFileOrderWithSortedSubIndexes)
{
    const TProjectFolder folder("eds_objects");
    // The indexes use mixed notations: "0x2100", decimal 8192 (that is 0x2000), and "$2100". The
    // rows for each index are out of sub-index order, and sub-index 26 appears twice, as "26" and
    // "0x1A".
    folder.Write("sdo_server.xml",
                 Editor_File("<SDO_Server>"
                             "<row Index=\"0x2100\" SubIndex=\"1\" nByte=\"2\"/>"
                             "<row Index=\"8192\" SubIndex=\"26\" nByte=\"1\"/>"
                             "<row Index=\"0x2000\" SubIndex=\"16\" nByte=\"2\"/>"
                             "<row Index=\"$2100\" SubIndex=\"0\" nByte=\"4\"/>"
                             "<row Index=\"0x2000\" SubIndex=\"1\" nByte=\"4\"/>"
                             "<row Index=\"0x2000\" SubIndex=\"0x1A\" nByte=\"2\"/>"
                             "</SDO_Server>"));
    const TFixedClock clock(Morning);
    Write_EDS_File(folder.File("out.eds"), 1);
    const auto lines = Eds_Lines(folder.File("out.eds"));

    // Rows of one index merge into one object, listed in order of first appearance. Row 1 names
    // 0x2100 and row 2 names 0x2000, so 0x2100 comes first.
    EXPECT_EQ(Section(lines, "ManufacturerObjects"),
              (std::vector<std::string>{"SupportedObjects=2", "1=0x2100", "2=0x2000"}));
    // Sizes give the data type: 1 byte gives 0x0005 with limits 0xFF, 2 bytes give 0x0006 with
    // 0xFFFF, and 4 bytes give 0x0007 with 0xFFFFFFFF. For 0x2100, sub0 comes from a row, so it is
    // written as a variable and SubNumber is 2. For 0x2000, sub0 is generated with the largest
    // sub-index, 0x1A, and SubNumber is 4: sub0 plus 1, 0x10 and 0x1A.
    const std::vector<std::string> expected = {
        "[2100]", "SubNumber=2", "ParameterName=App Vars", "ObjectType=0x9", "",
        "[2100sub0]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0007", "AccessType=rw",
        "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000", "PDOMapping=0", "",
        "[2100sub1]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0006", "AccessType=rw",
        "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000", "PDOMapping=0", "",
        "[2000]", "SubNumber=4", "ParameterName=App Vars", "ObjectType=0x9", "",
        "[2000sub0]", "ParameterName=Largest Sub-Index supported", "ObjectType=0x7", "DataType=0x0005",
        "AccessType=ro", "DefaultValue=0x1A", "PDOMapping=0", "",
        "[2000sub1]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0007", "AccessType=rw",
        "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000", "PDOMapping=0", "",
        "[2000sub10]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0006", "AccessType=rw",
        "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000", "PDOMapping=0", "",
        // The first row of sub-index 26 gives its size.
        "[2000sub1A]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0005", "AccessType=rw",
        "LowLimit=0x00", "HighLimit=0xFF", "DefaultValue=0x00", "PDOMapping=0", "",
        "",
    };
    // The comparison runs from "[2100]" to the end of the file, so it also covers the final empty
    // line.
    const auto first = std::find(lines.begin(), lines.end(), "[2100]");
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(std::vector<std::string>(first, lines.end()), expected);
}

TEST(Write_EDS_File, AMissingPdoFileCountsNoPdosAfterAProjectWithSome)
{
    const TProjectFolder with("eds_with_pdos");
    with.Copy_Fixture("eds");
    const TFixedClock clock(Morning);
    Write_EDS_File(with.File("out.eds"), 1);
    // Num_RPDO is a global left set by the export. The next export must reset it rather than keep
    // this 1.
    EXPECT_EQ(Num_RPDO, 1);

    const TProjectFolder without("eds_without_pdos");
    Write_EDS_File(without.File("out.eds"), 1);
    const auto lines = Eds_Lines(without.File("out.eds"));
    EXPECT_EQ(Value(lines, "DeviceInfo", "NrOfRXPDO"), "0");
    EXPECT_EQ(Value(lines, "ManufacturerObjects", "SupportedObjects"), "0");
}

TEST(Write_EDS_File, RefusedProjectsLeaveTheFileAsItWas)
{
    // Seventeen receive rows, one more than the sixteen the transmit case above fills.
    const std::string seventeen =
        Editor_File("<rpdodef>" + Pdo_Rows("cobid", "dimension", 17, [](int) { return 8; }) + "</rpdodef>");
    // Each case gives the file to write, its text and a part of the expected message. The messages
    // name the file, the 1-based row and the attribute. The "sub-index no number" case shows that
    // a comment before the rows does not count as a row.
    const struct {
        const char* name;
        const char* file;
        std::string text;
        const char* message;
    } cases[] = {
        {"seventeen receive PDOs", "rpdodef.xml", seventeen, "/rpdodef.xml\" has 17 PDOs"},
        {"COB-ID missing", "rpdodef.xml", Editor_File("<rpdodef><row dimension=\"8\"/></rpdodef>"),
         "/rpdodef.xml\", row 1: cobid: '' is not a valid integer value"},
        {"dimension no number", "Transmit_Pdo.xml",
         Editor_File("<Trasmit_PDO><row COB-ID=\"385\" Dimension=\"8\"/><row COB-ID=\"386\" Dimension=\"eight\"/>"
                     "</Trasmit_PDO>"),
         "/Transmit_Pdo.xml\", row 2: Dimension: 'eight' is not a valid integer value"},
        {"COB-ID wider than 16 bits", "Transmit_Pdo.xml",
         Editor_File("<Trasmit_PDO><row COB-ID=\"70000\" Dimension=\"8\"/></Trasmit_PDO>"),
         "/Transmit_Pdo.xml\", row 1: COB-ID 70000 is out of range (0 to 65535)"},
        {"size missing", "sdo_server.xml", Editor_File("<SDO_Server><row Index=\"0x2000\" SubIndex=\"1\"/></SDO_Server>"),
         "/sdo_server.xml\", row 1: nByte: Could not convert variant of type (Null) into type (Integer)"},
        {"sub-index no number", "sdo_server.xml",
         Editor_File("<SDO_Server><!-- first --><row Index=\"0x2000\" SubIndex=\"1\" nByte=\"2\"/>"
                     "<row Index=\"0x2000\" SubIndex=\"one\" nByte=\"2\"/></SDO_Server>"),
         "/sdo_server.xml\", row 2: SubIndex: Could not convert variant of type (String) into type (Integer)"},
        {"index wider than 16 bits", "sdo_server.xml",
         Editor_File("<SDO_Server><row Index=\"0x2000\" SubIndex=\"1\" nByte=\"2\"/>"
                     "<row Index=\"0x12000\" SubIndex=\"1\" nByte=\"2\"/></SDO_Server>"),
         "row 2: Index 73728 is out of range (0 to 65535)"},
        {"size wider than 8 bits", "sdo_server.xml",
         Editor_File("<SDO_Server><row Index=\"0x2000\" SubIndex=\"1\" nByte=\"256\"/></SDO_Server>"),
         "nByte 256 is out of range (0 to 255)"},
        {"negative sub-index", "sdo_server.xml",
         Editor_File("<SDO_Server><row Index=\"0x2000\" SubIndex=\"-1\" nByte=\"2\"/></SDO_Server>"),
         "SubIndex -1 is out of range"},
        {"malformed XML", "sdo_server.xml", "<SDO_Server><row></SDO_Server>", "sdo_server.xml"},
    };
    const TFixedClock clock(Morning);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProjectFolder folder("eds_refused");
        folder.Write(c.file, c.text);
        // Every refusal has to leave these bytes exactly as they were.
        Write_Text_File(folder.File("out.eds"), "previous file");
        try {
            Write_EDS_File(folder.File("out.eds"), 1);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // Only part of the message is matched, since the full text also holds the folder's
            // path.
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadFileBytes(folder.File("out.eds")), "previous file");
    }
}

// Found by fuzzing the EDS export: an SDO server object at index 0x1000 was written as a second [1000]
// section beside the device type. Objects outside the manufacturer area are refused, as the editor does.
TEST(Write_EDS_File, SectionWrittenTwiceForAnObjectAtAFixedIndex)
{
    const TProjectFolder folder("eds_index_1000");
    folder.Copy_Fixture("fuzz_eds_index_1000");
    Write_Text_File(folder.File("out.eds"), "previous file");
    const TFixedClock clock(Morning);
    try {
        Write_EDS_File(folder.File("out.eds"), 1);
        ADD_FAILURE() << "no error";
    } catch (const EProjectFileError& e) {
        // The message gives the row, the index in hex and the allowed range.
        EXPECT_NE(e.Message().find("/sdo_server.xml\", row 3: Index 0x1000 is not a manufacturer object (0x2000 to 0x5FFF)"),
                  std::string::npos)
            << e.Message();
    }
    EXPECT_EQ(ReadFileBytes(folder.File("out.eds")), "previous file");

    // The edges of the area are objects like any other.
    for (const char* index : {"0x2000", "0x5FFF"}) {
        SCOPED_TRACE(index);
        // One row at each edge of the range, each written by a fresh export over out.eds.
        folder.Write("sdo_server.xml", Editor_File(std::string("<SDO_Server><row Index=\"") + index +
                                                   "\" SubIndex=\"1\" nByte=\"2\"/></SDO_Server>"));
        Write_EDS_File(folder.File("out.eds"), 1);
        EXPECT_EQ(Value(Eds_Lines(folder.File("out.eds")), "ManufacturerObjects", "1"), std::string(index));
    }
}

TEST(Write_EDS_File, AFileThatCannotBeCreatedIsAnErrorNamingIt)
{
    const TProjectFolder folder("eds_uncreatable");
    // The parent folder does not exist, so the file cannot be created, and the error has to
    // contain this full path.
    const std::string out = folder.File("no such folder/out.eds");
    try {
        Write_EDS_File(out, 1);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(out), std::string::npos) << e.Message();
    }
}
