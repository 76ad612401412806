#include "grid/office/OfficeDocuments.h"
#include "grid/office/OfficePackage.h"

#include <freexl.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace office {

using namespace detail;

namespace {

const char kMainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kWorksheetType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char kWorksheetContent[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
// The most characters a spreadsheet cell holds (bytes here, a safe bound).
const size_t kMaxCellText = 32767;

bool EndsWithNoCase(const std::string& s, const std::string& tail)
{
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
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

std::vector<std::string> SharedStrings(Package& pkg)
{
    std::vector<std::string> out;
    auto text = pkg.Read("xl/sharedStrings.xml");
    if (!text) return out;
    XmlDocPtr doc = ParseXml(*text);
    for (xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next) {
        if (!Is(si, "si")) continue;
        std::string s;
        // Plain text, or rich-text runs; phonetic hints are not part of the value.
        for (xmlNode* c = si->children; c; c = c->next) {
            if (Is(c, "t"))
                s += Text(c);
            else if (Is(c, "r"))
                if (xmlNode* t = Child(c, "t")) s += Text(t);
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::string InlineText(xmlNode* is)
{
    std::string s;
    for (xmlNode* c = is->children; c; c = c->next) {
        if (Is(c, "t"))
            s += Text(c);
        else if (Is(c, "r"))
            if (xmlNode* t = Child(c, "t")) s += Text(t);
    }
    return s;
}

void SetUsedRange(SheetData& data)
{
    if (data.cells.empty()) return;
    data.firstCol = data.firstRow = 1 << 30;
    data.lastCol = data.lastRow = 0;
    for (const SheetCell& c : data.cells) {
        data.firstCol = std::min(data.firstCol, c.col);
        data.firstRow = std::min(data.firstRow, c.row);
        data.lastCol = std::max(data.lastCol, c.col);
        data.lastRow = std::max(data.lastRow, c.row);
    }
}

SheetData ReadXlsxSheet(Package& pkg, const std::string& part)
{
    auto text = pkg.Read(part);
    if (!text) throw FormatError("Worksheet part missing");
    std::vector<std::string> shared = SharedStrings(pkg);
    XmlDocPtr doc = ParseXml(*text);
    SheetData data;
    xmlNode* sheetData = Child(xmlDocGetRootElement(doc.get()), "sheetData");
    int rowNo = 0;
    for (xmlNode* r = sheetData ? sheetData->children : nullptr; r; r = r->next) {
        if (!Is(r, "row")) continue;
        if (auto rr = Attr(r, "r"))
            rowNo = std::atoi(rr->c_str());
        else
            ++rowNo;
        if (rowNo < 1 || rowNo > 1048576) throw FormatError("Row out of range");
        int colNo = 0;
        for (xmlNode* c = r->children; c; c = c->next) {
            if (!Is(c, "c")) continue;
            SheetCell cell;
            int refRow = rowNo;
            if (auto ref = Attr(c, "r")) {
                if (!ParseRef(*ref, colNo, refRow)) throw FormatError("Bad cell reference " + *ref);
            } else {
                ++colNo;
            }
            if (colNo > 16384) throw FormatError("Column out of range");
            cell.col = colNo;
            cell.row = refRow;
            std::string type = Attr(c, "t").value_or("n");
            xmlNode* v = Child(c, "v");
            xmlNode* is = Child(c, "is");
            if (type == "inlineStr") {
                cell.kind = is ? CellKind::Value : CellKind::Empty;
                cell.text = is ? InlineText(is) : "";
            } else if (!v) {
                cell.kind = CellKind::Empty;
            } else if (type == "e") {
                cell.kind = CellKind::Skipped;
            } else if (type == "s") {
                std::string idx = Text(v);
                char* end = nullptr;
                long i = std::strtol(idx.c_str(), &end, 10);
                if (idx.empty() || *end || i < 0 || static_cast<size_t>(i) >= shared.size())
                    throw FormatError("Bad shared string index");
                cell.text = shared[static_cast<size_t>(i)];
            } else if (type == "b") {
                cell.text = Text(v) == "1" ? "TRUE" : "FALSE";
            } else {
                cell.text = Text(v);
            }
            data.cells.push_back(std::move(cell));
        }
    }
    SetUsedRange(data);
    return data;
}

struct XlsHandle {
    const void* h = nullptr;
    ~XlsHandle()
    {
        if (h) freexl_close(h);
    }
};

void OpenXls(const std::string& fileName, XlsHandle& x)
{
    int rc = freexl_open(fileName.c_str(), &x.h);
    if (rc != FREEXL_OK) {
        if (rc == FREEXL_FILE_NOT_FOUND) throw OpenError("Cannot open " + fileName);
        throw FormatError("Not a legacy spreadsheet");
    }
}

std::vector<std::string> ListXlsSheets(const std::string& fileName)
{
    XlsHandle x;
    OpenXls(fileName, x);
    unsigned int count = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw FormatError("Not a legacy spreadsheet");
    std::vector<std::string> names;
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(x.h, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            throw FormatError("Not a legacy spreadsheet");
        names.push_back(name ? name : "");
    }
    return names;
}

SheetData ReadXlsSheet(const std::string& fileName, const std::string& sheetName)
{
    std::vector<std::string> names = ListXlsSheets(fileName);
    int index = names.empty() ? -1 : 0;
    if (!sheetName.empty()) {
        index = -1;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == sheetName) index = static_cast<int>(i);
        if (index < 0) throw SheetNotFound(sheetName);
    }
    SheetData data;
    if (index < 0) return data;
    XlsHandle x;
    OpenXls(fileName, x);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(x.h, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(x.h, &rows, &cols) != FREEXL_OK)
        throw FormatError("Not a legacy spreadsheet");
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) throw FormatError("Not a legacy spreadsheet");
            SheetCell cell;
            cell.col = c + 1;
            cell.row = static_cast<int>(r) + 1;
            char buf[40];
            switch (v.type) {
            case FREEXL_CELL_NULL: continue;
            case FREEXL_CELL_INT:
                std::snprintf(buf, sizeof buf, "%d", v.value.int_value);
                cell.text = buf;
                break;
            case FREEXL_CELL_DOUBLE:
                std::snprintf(buf, sizeof buf, "%.15g", v.value.double_value);
                cell.text = buf;
                break;
            default: cell.text = v.value.text_value ? v.value.text_value : ""; break;
            }
            data.cells.push_back(std::move(cell));
        }
    }
    SetUsedRange(data);
    return data;
}

bool IsLegacy(const std::string& fileName)
{
    // Legacy workbooks are compound files; .xlsx ones are zip archives.
    FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return false;
    unsigned char sig[4] = {0, 0, 0, 0};
    size_t n = std::fread(sig, 1, 4, f);
    std::fclose(f);
    return n == 4 && sig[0] == 0xD0 && sig[1] == 0xCF && sig[2] == 0x11 && sig[3] == 0xE0;
}

std::string SheetXml(const Table& rows)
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
            x += "<c r=\"" + ColumnName(static_cast<int>(c + 1)) + rowNo +
                 "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
            x += Escape(rows[r][c]);
            x += "</t></is></c>";
        }
        x += "</row>";
    }
    x += "</sheetData></worksheet>";
    return x;
}

void CheckTableSize(const Table& rows, int startRow)
{
    if (rows.size() + static_cast<size_t>(startRow) - 1 > 1048576) throw FormatError("Too many rows for a worksheet");
    for (const auto& r : rows)
        if (r.size() > 16384) throw FormatError("Too many columns for a worksheet");
}

void ReplaceSheet(Package& pkg, const std::string& sheetName, const Table& rows)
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
    pkg.Put(part, SheetXml(rows));
    pkg.Put("xl/workbook.xml", DumpXml(wb.doc.get()));
    pkg.Put("xl/_rels/workbook.xml.rels", DumpXml(wb.rels.get()));
    pkg.Put("[Content_Types].xml", DumpXml(types.get()));
}

void CopyFile(const std::string& from, const std::string& to)
{
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) throw OpenError("Cannot open " + from);
    FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        throw OpenError("Cannot create " + to);
    }
    char buf[65536];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = ok && std::fwrite(buf, 1, n, out) == n;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    ok = std::fclose(out) == 0 && ok;
    if (!ok) throw FormatError("Cannot copy " + from);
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
    if (IsLegacy(fileName)) return ListXlsSheets(fileName);
    auto pkg = Package::OpenRead(fileName);
    Workbook wb = LoadWorkbook(*pkg);
    std::vector<std::string> names;
    for (const WorkbookSheet& s : wb.sheets) names.push_back(s.name);
    return names;
}

SheetData ReadSheet(const std::string& fileName, const std::string& sheetName)
{
    if (IsLegacy(fileName)) return ReadXlsSheet(fileName, sheetName);
    auto pkg = Package::OpenRead(fileName);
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
    return ReadXlsxSheet(*pkg, sheet->part);
}

void WriteNewWorkbook(const std::string& fileName, const std::string& sheetName, const Table& rows, int startRow)
{
    RefuseXls(fileName);
    if (!sheetName.empty()) CheckSheetName(sheetName);
    CheckTableSize(rows, startRow);
    ReplaceFile(fileName, [&](const std::string& temp) {
        lxw_workbook* wb = workbook_new(temp.c_str());
        if (!wb) throw OpenError("Cannot create " + fileName);
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.empty() ? nullptr : sheetName.c_str());
        lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_SHEETNAME_ALREADY_USED;
        for (size_t r = 0; r < rows.size() && err == LXW_NO_ERROR; ++r) {
            for (size_t c = 0; c < rows[r].size() && err == LXW_NO_ERROR; ++c) {
                if (rows[r][c].empty()) continue;
                std::string plain = Sanitize(rows[r][c]);
                if (plain.size() > kMaxCellText) {
                    size_t n = kMaxCellText;
                    while (n > 0 && (static_cast<unsigned char>(plain[n]) & 0xC0) == 0x80) --n;
                    plain.resize(n);
                }
                err = worksheet_write_string(ws, static_cast<lxw_row_t>(r + startRow - 1), static_cast<lxw_col_t>(c),
                                             plain.c_str(), nullptr);
            }
        }
        lxw_error closeErr = workbook_close(wb);
        if (err == LXW_NO_ERROR) err = closeErr;
        if (err != LXW_NO_ERROR) throw FormatError(std::string("Cannot write ") + fileName + ": " + lxw_strerror(err));
    });
}

void WriteWorkbookSheet(const std::string& fileName, const std::string& sheetName, const Table& rows)
{
    RefuseXls(fileName);
    CheckSheetName(sheetName);
    CheckTableSize(rows, 1);
    FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) {
        WriteNewWorkbook(fileName, sheetName, rows, 1);
        return;
    }
    std::fclose(f);
    // Check the file reads as a workbook before anything is written.
    Package::OpenRead(fileName);
    ReplaceFile(fileName, [&](const std::string& temp) {
        CopyFile(fileName, temp);
        auto pkg = Package::OpenWrite(temp, false);
        ReplaceSheet(*pkg, sheetName, rows);
        pkg->Close();
    });
}

}  // namespace office
