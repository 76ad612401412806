#include "grid/office/OfficeDocuments.h"
#include "grid/office/OfficePackage.h"
#include "grid/office/SheetBuilder.h"
#include "platform/rtl/Unicode.h"

#include <libxml/xmlstring.h>
#include <xlsxwriter.h>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace office {

using namespace detail;

namespace {

const char kMainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kWorksheetType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char kWorksheetContent[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
// The most characters (UTF-16 units) a spreadsheet cell holds.
const size_t kMaxCellText = 32767;
// The most bytes of a cell's text or value that are read.
const size_t kMaxReadText = size_t{1} << 20;
// The most XML a sheet or its shared strings may inflate to; read piece by piece, only time grows with it.
const size_t kMaxStreamedPart = size_t{2} << 30;

// Texts in a workbook's XML carry characters as "_xHHHH_" (a UTF-16 unit in hexadecimal): the library writes a
// carriage return as "_x000D_", and "_x005F_" (the underscore) before such a text keeps it literal.
bool EscapeAt(std::string_view s, size_t i)
{
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
    for (size_t k = i + 2; k < i + 6; ++k)
        if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
    return true;
}

char16_t EscapedUnit(std::string_view s, size_t i)
{
    unsigned v = 0;
    std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
    return static_cast<char16_t>(v);
}

// A text as it is shown, from its form in the file. A character XML cannot hold (a NUL, another control
// character, a lone surrogate) becomes U+FFFD, as the writer stores it.
std::string DecodeEscapes(std::string_view s)
{
    if (s.find("_x") == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (!EscapeAt(s, i)) {
            out += s[i++];
            continue;
        }
        char32_t c = EscapedUnit(s, i);
        i += 7;
        if (c >= 0xD800 && c < 0xDC00 && EscapeAt(s, i)) {
            const char16_t low = EscapedUnit(s, i);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 7;
            }
        }
        AppendUtf8(out, IsXmlChar(c) ? c : U'\uFFFD');
    }
    return out;
}

// A text whose own characters read as an escape keeps them: its underscore is written "_x005F_". The library
// escapes the control characters itself, after this.
std::string EscapeLiteralEscapes(const std::string& s)
{
    if (s.find("_x") == std::string::npos) return s;
    std::string out;
    out.reserve(s.size() + 7);
    for (size_t i = 0; i < s.size(); ++i) {
        if (EscapeAt(s, i)) out += "_x005F";
        out += s[i];
    }
    return out;
}

// libxlsxwriter prints its errors on standard error and has no option to keep quiet; the writer reports them
// itself, so they are sent nowhere while the library runs.
class QuietStandardError {
public:
    QuietStandardError() : FLock(Lock())
    {
        std::fflush(stderr);
        FSaved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (FSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (FSaved < 0) return;
        dup2(FSaved, STDERR_FILENO);
        close(FSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    std::lock_guard<std::mutex> FLock;
    int FSaved = -1;
};

bool EndsWithNoCase(const std::string& s, const std::string& tail)
{
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// libxlsxwriter does not notice when its temporary files cannot be written in full (past the file size limit, on
// a full disk): it then zips the part cut short and reports success. A cut part is no complete XML document, so
// every part of what it wrote is read through before the file may replace the old one.
void CheckLibraryParts(const std::string& fileName, const std::string& written)
{
    // The library's file, in the save's own folder; the messages name the file it replaces.
    const Fd fd{open(written.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (fd.fd < 0) RaiseWriteFailed(fileName, SysErrorMessage(errno));
    std::unique_ptr<Package> pkg;
    try {
        pkg = Package::OpenRead(fd.fd, fileName);
    } catch (const OpenError&) {
        RaiseWriteFailed(fileName, "The spreadsheet library did not write a sound workbook.");
    }
    for (const auto& [name, size] : pkg->Entries()) {
        if (!EndsWithNoCase(name, ".xml") && !EndsWithNoCase(name, ".rels")) continue;
        try {
            XmlPartReader x(*pkg, name, kMaxStreamedPart);
            while (x.Next()) {
            }
        } catch (const FormatError&) {
            // The library's own files stop where the system refused more: the file size limit, when the part
            // reached it; otherwise the reason is not known here.
            rlimit limit{};
            if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size >= limit.rlim_cur)
                RaiseWriteFailed(fileName, SysErrorMessage(EFBIG));
            RaiseWriteFailed(fileName, "The spreadsheet library could not write its temporary files in full.");
        }
    }
}

void RefuseXls(const std::string& fileName)
{
    if (EndsWithNoCase(fileName, ".xls")) throw FormatError("Only .xlsx workbooks are written, not " + fileName);
}

void CheckSheetName(const std::string& name)
{
    if (name.empty() || name.size() > 31 || name.find_first_of("[]:*?/\\") != std::string::npos ||
        name.front() == '\'' || name.back() == '\'')
        throw FormatError("Invalid worksheet name " + name);
}

// "B12" -> column 2, row 12; false when it is no cell reference.
bool ParseRef(const std::string& ref, int& col, int& row)
{
    size_t i = 0;
    long c = 0, r = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])) && c <= 16384)
        c = c * 26 + (std::toupper(static_cast<unsigned char>(ref[i++])) - 'A' + 1);
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(ref[i])) || r > 1048576) return false;
        r = r * 10 + (ref[i] - '0');
    }
    if (c < 1 || c > 16384 || r < 1 || r > 1048576) return false;
    col = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
}

struct WorkbookSheet {
    std::string name, relId, part;
    xmlNode* node = nullptr;
};

struct Workbook {
    XmlDocPtr doc;
    XmlDocPtr rels;
    std::vector<WorkbookSheet> sheets;
    int activeTab = 0;
    bool date1904 = false;
};

std::string ResolveTarget(const std::string& target)
{
    if (!target.empty() && target[0] == '/') return target.substr(1);
    return "xl/" + target;
}

Workbook LoadWorkbook(Package& pkg)
{
    Workbook wb;
    auto text = pkg.Read("xl/workbook.xml");
    auto rels = pkg.Read("xl/_rels/workbook.xml.rels");
    if (!text || !rels) throw FormatError("No workbook in the file");
    wb.doc = ParseXml(*text);
    wb.rels = ParseXml(*rels);
    std::map<std::string, std::string> targets;
    for (xmlNode* r = xmlDocGetRootElement(wb.rels.get())->children; r; r = r->next)
        if (Is(r, "Relationship")) targets[Attr(r, "Id").value_or("")] = Attr(r, "Target").value_or("");
    xmlNode* root = xmlDocGetRootElement(wb.doc.get());
    if (xmlNode* pr = Child(root, "workbookPr")) {
        std::string v = Attr(pr, "date1904").value_or("0");
        wb.date1904 = v == "1" || v == "true";
    }
    if (xmlNode* views = Child(root, "bookViews"))
        if (xmlNode* v = Child(views, "workbookView"))
            wb.activeTab = std::atoi(Attr(v, "activeTab").value_or("0").c_str());
    if (xmlNode* sheets = Child(root, "sheets")) {
        for (xmlNode* s = sheets->children; s; s = s->next) {
            if (!Is(s, "sheet")) continue;
            WorkbookSheet ws;
            ws.name = Attr(s, "name").value_or("");
            ws.relId = Attr(s, "id").value_or("");
            auto t = targets.find(ws.relId);
            ws.part = t == targets.end() ? "" : ResolveTarget(t->second);
            ws.node = s;
            wb.sheets.push_back(std::move(ws));
        }
    }
    return wb;
}

// The text of a string item (<si> or <is>): its plain text or its rich-text runs; phonetic hints are not part of
// the value. The reader stands on the item's start element. A text past kMaxReadText is not kept: tooLong is set
// and the text left empty, so that the cell that uses it can be named.
std::string StringItem(XmlPartReader& x, const char* item, bool& tooLong)
{
    tooLong = false;
    std::string s;
    if (x.IsEmptyElement()) return s;
    int phonetic = 0;
    bool inText = false;
    // Each <t> is decoded whole: an escape does not run from one into the next.
    size_t textStart = 0;
    while (x.Next()) {
        if (x.IsEndElement(item)) break;
        if (x.IsElement("rPh") && !x.IsEmptyElement()) ++phonetic;
        else if (x.IsEndElement("rPh")) --phonetic;
        else if (x.IsElement("t")) {
            inText = !x.IsEmptyElement();
            textStart = s.size();
        } else if (x.IsEndElement("t")) {
            if (inText && !tooLong)
                s.replace(textStart, std::string::npos, DecodeEscapes(std::string_view(s).substr(textStart)));
            inText = false;
        } else if (inText && phonetic == 0 && !tooLong)
            if (const char* t = x.Text()) {
                s += t;
                if (s.size() > kMaxReadText) {
                    tooLong = true;
                    s.clear();
                    s.shrink_to_fit();
                }
            }
    }
    return s;
}

[[noreturn]] void RaiseTextTooLong(const std::string& where)
{
    throw TextTooLong("a text longer than 1 MiB (" + std::to_string(kMaxReadText) + " bytes) in " + where);
}

[[noreturn]] void RaiseTextTooLong(int col, int row) { RaiseTextTooLong("cell " + ColumnName(col) + std::to_string(row)); }

// The shared strings; the indexes of those too long to keep go into tooLong.
std::vector<std::string> SharedStrings(Package& pkg, std::set<size_t>& tooLong)
{
    std::vector<std::string> out;
    if (!pkg.Has("xl/sharedStrings.xml")) return out;
    XmlPartReader x(pkg, "xl/sharedStrings.xml", kMaxStreamedPart);
    try {
        while (x.Next())
            if (x.IsElement("si")) {
                bool over = false;
                out.push_back(StringItem(x, "si", over));
                if (over) tooLong.insert(out.size() - 1);
            }
    } catch (const HugeText&) {
        // The part ends there, so the cells that use the item are not known: the item is named, by its index.
        RaiseTextTooLong("shared string item " + std::to_string(out.size()));
    }
    return out;
}

// Whether a number format shows a date or a time: the built-in ones that do, and custom codes with d, m, y, h or s
// outside quoted text, escapes and bracketed sections (an elapsed-time section such as [h] counts).
bool IsDateFormat(int id, const std::string& code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return true;
    if (code.empty()) return false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            size_t end = code.find('"', i + 1);
            if (end == std::string::npos) return false;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            size_t end = code.find(']', i + 1);
            if (end == std::string::npos) return false;
            std::string inside = code.substr(i + 1, end - i - 1);
            for (char& ch : inside) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (!inside.empty() && inside.find_first_not_of(inside[0]) == std::string::npos &&
                (inside[0] == 'h' || inside[0] == 'm' || inside[0] == 's'))
                return true;
            i = end;
        } else if (c == ';') {
            return false;  // only the first section decides
        } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's') {
            return true;
        }
    }
    return false;
}

// Which cell styles (indexes into cellXfs) show dates or times.
std::vector<bool> DateStyles(Package& pkg)
{
    std::vector<bool> out;
    if (!pkg.Has("xl/styles.xml")) return out;
    std::map<int, std::string> custom;
    std::vector<int> formats;
    XmlPartReader x(pkg, "xl/styles.xml", size_t{64} << 20);
    bool inCellXfs = false;
    while (x.Next()) {
        if (x.IsElement("numFmt")) {
            int id = std::atoi(x.Attr("numFmtId").value_or("-1").c_str());
            custom[id] = x.Attr("formatCode").value_or("");
        } else if (x.IsElement("cellXfs")) {
            inCellXfs = !x.IsEmptyElement();
        } else if (x.IsEndElement("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && x.IsElement("xf")) {
            formats.push_back(std::atoi(x.Attr("numFmtId").value_or("0").c_str()));
            if (formats.size() > 1'000'000) throw FormatError("Too many cell styles");
        }
    }
    out.reserve(formats.size());
    for (int id : formats) {
        auto c = custom.find(id);
        out.push_back(IsDateFormat(id, c == custom.end() ? std::string() : c->second));
    }
    return out;
}

// Days of the 1900 date system as the platform counts them: the spreadsheet counts a 29 February 1900 that was not,
// so its serials before 1 March 1900 are one day ahead; the 1904 system starts 1462 days later.
double PlatformDays(double serial, bool date1904)
{
    if (date1904) return serial + 1462;
    if (serial >= 1 && serial < 61) return serial + 1;
    return serial;
}

bool ParseDouble(const std::string& text, double& v)
{
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    auto [end, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && end == e && std::isfinite(v);
}

struct XlsxContext {
    std::vector<std::string> shared;
    std::set<size_t> sharedTooLong;
    std::vector<bool> dateStyles;
    bool date1904 = false;
};

// One <c> element, the reader on its start; the reader ends on its end.
SheetCell ReadCell(XmlPartReader& x, const XlsxContext& ctx, int rowNo, int& colNo)
{
    SheetCell cell;
    int refRow = rowNo;
    if (auto ref = x.Attr("r")) {
        if (!ParseRef(*ref, colNo, refRow)) throw FormatError("Bad cell reference " + *ref);
    } else {
        ++colNo;
    }
    cell.col = colNo;
    cell.row = refRow;
    const std::string type = x.Attr("t").value_or("n");
    const long style = std::atol(x.Attr("s").value_or("0").c_str());
    std::optional<std::string> value, inlineText;
    if (!x.IsEmptyElement()) try {
        bool inValue = false;
        while (x.Next()) {
            if (x.IsEndElement("c")) break;
            if (x.IsElement("v")) {
                value = "";
                inValue = !x.IsEmptyElement();
            } else if (x.IsEndElement("v")) {
                inValue = false;
            } else if (x.IsElement("is")) {
                bool over = false;
                inlineText = StringItem(x, "is", over);
                if (over) RaiseTextTooLong(cell.col, cell.row);
            } else if (inValue) {
                if (const char* t = x.Text()) {
                    *value += t;
                    if (value->size() > kMaxReadText) RaiseTextTooLong(cell.col, cell.row);
                }
            }
        }
    } catch (const HugeText&) {
        RaiseTextTooLong(cell.col, cell.row);
    }
    if (type == "inlineStr") {
        cell.kind = inlineText ? CellKind::Value : CellKind::Empty;
        cell.text = inlineText.value_or("");
    } else if (!value) {
        // No value (a styled empty cell, or a formula never calculated).
        cell.kind = CellKind::Empty;
    } else if (type == "e") {
        cell.kind = CellKind::Skipped;
    } else if (type == "s") {
        long i = -1;
        auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), i);
        if (ec != std::errc() || end != value->data() + value->size() || i < 0 ||
            static_cast<size_t>(i) >= ctx.shared.size())
            throw FormatError("Bad shared string index");
        if (ctx.sharedTooLong.count(static_cast<size_t>(i))) RaiseTextTooLong(cell.col, cell.row);
        cell.text = ctx.shared[static_cast<size_t>(i)];
    } else if (type == "b") {
        cell.text = *value == "1" || *value == "true" ? "TRUE" : "FALSE";
    } else if (type == "d") {
        // An ISO 8601 date and time written as such.
        if (auto serial = IsoDateTimeSerial(*value)) {
            cell.kind = CellKind::DateTime;
            cell.number = *serial;
        } else {
            cell.text = *value;
        }
    } else if (type == "n") {
        double v = 0;
        if (!ParseDouble(*value, v)) {
            cell.text = *value;
        } else if (style >= 0 && static_cast<size_t>(style) < ctx.dateStyles.size() &&
                   ctx.dateStyles[static_cast<size_t>(style)] && v >= 0 && v < 2958466) {
            cell.kind = CellKind::DateTime;
            cell.number = PlatformDays(v, ctx.date1904);
        } else {
            cell.kind = CellKind::Number;
            cell.number = v;
        }
    } else {
        // "str": the text a formula gave.
        cell.text = DecodeEscapes(*value);
    }
    return cell;
}

SheetData ReadXlsxSheet(Package& pkg, const std::string& part, bool date1904)
{
    if (part.empty() || !pkg.Has(part)) throw FormatError("Worksheet part missing");
    XlsxContext ctx;
    ctx.shared = SharedStrings(pkg, ctx.sharedTooLong);
    ctx.dateStyles = DateStyles(pkg);
    ctx.date1904 = date1904;
    SheetBuilder sheet;
    XmlPartReader x(pkg, part, kMaxStreamedPart);
    bool inData = false;
    int rowNo = 0, colNo = 0;
    while (x.Next()) {
        if (x.IsElement("sheetData")) {
            inData = !x.IsEmptyElement();
        } else if (x.IsEndElement("sheetData")) {
            inData = false;
        } else if (inData && x.IsElement("row")) {
            if (auto rr = x.Attr("r")) {
                long r = std::atol(rr->c_str());
                if (r < 1 || r > MaxSheetRows) throw FormatError("Row out of range");
                rowNo = static_cast<int>(r);
            } else {
                ++rowNo;
            }
            if (rowNo > MaxSheetRows) throw FormatError("Row out of range");
            colNo = 0;
        } else if (inData && x.IsElement("c")) {
            sheet.Add(ReadCell(x, ctx, rowNo, colNo));
        }
    }
    return sheet.Finish();
}

bool IsLegacy(const std::string& fileName)
{
    // Legacy workbooks are compound files; .xlsx ones are zip archives.
    const int fd = OpenReadFile(fileName);
    unsigned char sig[4] = {0, 0, 0, 0};
    const ssize_t n = pread(fd, sig, 4, 0);
    close(fd);
    return n == 4 && sig[0] == 0xD0 && sig[1] == 0xCF && sig[2] == 0x11 && sig[3] == 0xE0;
}

// A number cell's value as the file holds it: the shortest text that reads back as the same number.
std::string XmlNumber(double v)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

std::string SheetXml(const Table& rows, const std::string& decimal)
{
    size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.size());
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"";
    x += kMainNs;
    x += "\" xmlns:r=\"";
    x += kRelNs;
    x += "\">";
    if (!rows.empty() && width > 0)
        x += "<dimension ref=\"A1:" + ColumnName(static_cast<int>(width)) + std::to_string(rows.size()) + "\"/>";
    x += "<sheetData>";
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string rowNo = std::to_string(r + 1);
        x += "<row r=\"" + rowNo + "\">";
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;
            const std::string ref = ColumnName(static_cast<int>(c + 1)) + rowNo;
            double v = 0;
            if (NumberFromText(rows[r][c], decimal, v)) {
                x += "<c r=\"" + ref + "\"><v>" + XmlNumber(v) + "</v></c>";
                continue;
            }
            x += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
            x += Escape(EscapeLiteralEscapes(rows[r][c]));
            x += "</t></is></c>";
        }
        x += "</row>";
    }
    x += "</sheetData></worksheet>";
    return x;
}

// Characters as the spreadsheet counts them: UTF-16 units.
size_t Utf16Length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;  // a character outside the basic plane takes two units
    }
    return n;
}

// A text's length as it is stored: each literal escape gains the six characters of its escaped underscore.
size_t StoredLength(const std::string& s)
{
    size_t n = Utf16Length(s);
    for (size_t i = s.find("_x"); i != std::string::npos; i = s.find("_x", i + 1))
        if (EscapeAt(s, i)) n += 6;
    return n;
}

void CheckTableSize(const Table& rows, int startRow)
{
    if (rows.size() + static_cast<size_t>(startRow) - 1 > 1048576) throw FormatError("Too many rows for a worksheet");
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() > 16384) throw FormatError("Too many columns for a worksheet");
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // Cut silently, a text would come back shorter than it went out; refused by the library, it would
            // fail the whole file naming no cell.
            const std::string& text = rows[r][c];
            if ((text.size() > kMaxCellText || text.find("_x") != std::string::npos) &&
                StoredLength(text) > kMaxCellText) {
                const size_t row = r + static_cast<size_t>(startRow);
                throw FormatError("Text too long for a spreadsheet cell (at most 32767 characters) in cell " +
                                  ColumnName(static_cast<int>(c + 1)) + std::to_string(row) + " (row " +
                                  std::to_string(row) + ", column " + std::to_string(c + 1) + ")");
            }
        }
    }
}

void ReplaceSheet(Package& pkg, const std::string& sheetName, const Table& rows, const std::string& decimal)
{
    Workbook wb = LoadWorkbook(pkg);
    auto ct = pkg.Read("[Content_Types].xml");
    if (!ct) throw FormatError("No content types in the file");
    XmlDocPtr types = ParseXml(*ct);
    xmlNode* typesRoot = xmlDocGetRootElement(types.get());
    xmlNode* relsRoot = xmlDocGetRootElement(wb.rels.get());

    std::string part;
    for (const WorkbookSheet& s : wb.sheets)
        if (s.name == sheetName) part = s.part;
    if (part.empty()) {
        // A new sheet: free part name, relationship id and sheet id.
        int n = 1;
        while (pkg.Has("xl/worksheets/sheet" + std::to_string(n) + ".xml")) ++n;
        part = "xl/worksheets/sheet" + std::to_string(n) + ".xml";
        std::set<std::string> ids;
        for (xmlNode* r = relsRoot->children; r; r = r->next)
            if (Is(r, "Relationship")) ids.insert(Attr(r, "Id").value_or(""));
        int k = 1;
        while (ids.count("rId" + std::to_string(k))) ++k;
        std::string relId = "rId" + std::to_string(k);
        xmlNode* rel = xmlNewChild(relsRoot, relsRoot->ns, BAD_CAST "Relationship", nullptr);
        xmlNewProp(rel, BAD_CAST "Id", BAD_CAST relId.c_str());
        xmlNewProp(rel, BAD_CAST "Type", BAD_CAST kWorksheetType);
        xmlNewProp(rel, BAD_CAST "Target", BAD_CAST part.substr(3).c_str());

        xmlNode* root = xmlDocGetRootElement(wb.doc.get());
        xmlNode* sheets = Child(root, "sheets");
        if (!sheets) throw FormatError("No sheet list in the workbook");
        int maxId = 0;
        for (const WorkbookSheet& s : wb.sheets)
            maxId = std::max(maxId, std::atoi(Attr(s.node, "sheetId").value_or("0").c_str()));
        xmlNs* r = xmlSearchNsByHref(wb.doc.get(), root, BAD_CAST kRelNs);
        if (!r) r = xmlNewNs(root, BAD_CAST kRelNs, BAD_CAST "r");
        xmlNode* sheet = xmlNewChild(sheets, sheets->ns, BAD_CAST "sheet", nullptr);
        xmlNewProp(sheet, BAD_CAST "name", BAD_CAST Sanitize(sheetName).c_str());
        xmlNewProp(sheet, BAD_CAST "sheetId", BAD_CAST std::to_string(maxId + 1).c_str());
        xmlNewNsProp(sheet, r, BAD_CAST "id", BAD_CAST relId.c_str());

        xmlNode* o = xmlNewChild(typesRoot, typesRoot->ns, BAD_CAST "Override", nullptr);
        xmlNewProp(o, BAD_CAST "PartName", BAD_CAST("/" + part).c_str());
        xmlNewProp(o, BAD_CAST "ContentType", BAD_CAST kWorksheetContent);
    }
    // The calculation chain may name cells of the replaced sheet; the spreadsheet program rebuilds it.
    if (pkg.Has("xl/calcChain.xml")) {
        pkg.Remove("xl/calcChain.xml");
        for (xmlNode *r = relsRoot->children, *next; r; r = next) {
            next = r->next;
            if (Is(r, "Relationship") && Attr(r, "Target").value_or("").find("calcChain.xml") != std::string::npos) {
                xmlUnlinkNode(r);
                xmlFreeNode(r);
            }
        }
        for (xmlNode *o = typesRoot->children, *next; o; o = next) {
            next = o->next;
            if (Is(o, "Override") && Attr(o, "PartName").value_or("") == "/xl/calcChain.xml") {
                xmlUnlinkNode(o);
                xmlFreeNode(o);
            }
        }
    }
    pkg.Put(part, SheetXml(rows, decimal));
    pkg.Put("xl/workbook.xml", DumpXml(wb.doc.get()));
    pkg.Put("xl/_rels/workbook.xml.rels", DumpXml(wb.rels.get()));
    pkg.Put("[Content_Types].xml", DumpXml(types.get()));
}

}  // namespace

std::string ColumnName(int col)
{
    std::string s;
    for (int n = col; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

std::vector<std::string> ListSheets(const std::string& fileName)
{
    if (IsLegacy(fileName)) return ListLegacySheets(fileName);
    auto pkg = Package::OpenRead(fileName, true);
    Workbook wb = LoadWorkbook(*pkg);
    std::vector<std::string> names;
    for (const WorkbookSheet& s : wb.sheets) names.push_back(s.name);
    return names;
}

SheetData ReadSheet(const std::string& fileName, const std::string& sheetName)
{
    if (IsLegacy(fileName)) return ReadLegacySheet(fileName, sheetName);
    auto pkg = Package::OpenRead(fileName, true);
    Workbook wb = LoadWorkbook(*pkg);
    const WorkbookSheet* sheet = nullptr;
    if (!sheetName.empty()) {
        for (const WorkbookSheet& s : wb.sheets)
            if (s.name == sheetName) sheet = &s;
        if (!sheet) throw SheetNotFound(sheetName);
    } else if (!wb.sheets.empty()) {
        size_t i = wb.activeTab >= 0 && static_cast<size_t>(wb.activeTab) < wb.sheets.size()
                       ? static_cast<size_t>(wb.activeTab)
                       : 0;
        sheet = &wb.sheets[i];
    }
    if (!sheet) return SheetData{};
    return ReadXlsxSheet(*pkg, sheet->part, wb.date1904);
}

namespace {

// A new workbook of one sheet written by the library into the temporary that replaces fileName.
void WriteNewWorkbookAt(const std::string& fileName, const std::string& temp, const std::string& sheetName,
                        const Table& rows, int startRow, const std::string& decimal)
{
    const QuietStandardError quiet;
    lxw_workbook* wb = workbook_new(temp.c_str());
    if (!wb) throw OpenError("Cannot create " + fileName);
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.empty() ? nullptr : sheetName.c_str());
    lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_SHEETNAME_ALREADY_USED;
    for (size_t r = 0; r < rows.size() && err == LXW_NO_ERROR; ++r) {
        for (size_t c = 0; c < rows[r].size() && err == LXW_NO_ERROR; ++c) {
            if (rows[r][c].empty()) continue;
            const auto row = static_cast<lxw_row_t>(r + startRow - 1);
            const auto col = static_cast<lxw_col_t>(c);
            double v = 0;
            if (NumberFromText(rows[r][c], decimal, v))
                err = worksheet_write_number(ws, row, col, v, nullptr);
            else
                err = worksheet_write_string(ws, row, col, EscapeLiteralEscapes(Sanitize(rows[r][c])).c_str(), nullptr);
        }
    }
    errno = 0;
    const lxw_error closeErr = workbook_close(wb);
    const int closeErrno = errno;
    if (err == LXW_NO_ERROR) err = closeErr;
    if (err == LXW_NO_ERROR) {
        CheckLibraryParts(fileName, temp);
        return;
    }
    // The library's file and zip failures leave the system's reason in errno, as its own message shows it.
    const bool systemFailure = err == LXW_ERROR_CREATING_XLSX_FILE || err == LXW_ERROR_CREATING_TMPFILE ||
                               err == LXW_ERROR_READING_TMPFILE || err == LXW_ERROR_ZIP_FILE_OPERATION ||
                               err == LXW_ERROR_ZIP_CLOSE || err == LXW_ERROR_ZIP_FILE_ADD;
    RaiseWriteFailed(fileName, systemFailure && closeErrno != 0 ? SysErrorMessage(closeErrno) : lxw_strerror(err));
}

}  // namespace

void WriteNewWorkbook(const std::string& fileName, const std::string& sheetName, const Table& rows, int startRow,
                      const std::string& decimal)
{
    RefuseXls(fileName);
    if (!sheetName.empty()) CheckSheetName(sheetName);
    CheckTableSize(rows, startRow);
    ReplaceFile(fileName, [&](const std::string& temp) {
        WriteNewWorkbookAt(fileName, temp, sheetName, rows, startRow, decimal);
    });
}

void WriteWorkbookSheet(const std::string& fileName, const std::string& sheetName, const Table& rows,
                        const std::string& decimal)
{
    RefuseXls(fileName);
    CheckSheetName(sheetName);
    CheckTableSize(rows, 1);
    TempFile temp(fileName);
    // The workbook as the save judged it, read through that one descriptor: what takes its name meanwhile is never
    // read, and the save fails where another one replaced it before the commit.
    const Fd old{temp.OpenOld()};
    if (old.fd < 0) {
        WriteNewWorkbookAt(fileName, temp.Name(), sheetName, rows, 1, decimal);
    } else {
        // Check the file reads as a workbook before anything is written; one that does not (or cannot be read,
        // which a new workbook would lose the other sheets of) is left as it is.
        Package::OpenRead(old.fd, fileName);
        CopyFile(old.fd, temp.Name(), fileName);
        auto pkg = Package::OpenWrite(temp.Name(), fileName, false);
        ReplaceSheet(*pkg, sheetName, rows, decimal);
        pkg->Close(fileName);
    }
    temp.Commit();
}

}  // namespace office
