// The save range as a simple XML record list, and any XML document walked into cells.
#include "grid/data/ExchangeSupport.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsNameStart(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0xC0; }
bool IsNameChar(char32_t c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7; }

// An element name as XML 1.0 allows it (letters of other scripts taken as letters).
void CheckElementName(const std::string& name)
{
    const std::u32string chars = ToCodePoints(name);
    bool ok = !chars.empty() && IsNameStart(chars[0]);
    for (size_t i = 1; ok && i < chars.size(); ++i) ok = IsNameChar(chars[i]);
    if (!ok) throw EVexGridError("Invalid XML element name \"" + name + "\"");
}

// How a code point is written in the file's encoding: the bytes, or a character reference when it has none.
class TXmlEncoder {
public:
    explicit TXmlEncoder(std::string encoding) : FEncoding(AnsiUpperCase(encoding))
    {
        FUtf8 = FEncoding == "UTF-8" || FEncoding == "UTF8";
        FLatin1 = FEncoding == "ISO-8859-1" || FEncoding == "LATIN1" || FEncoding == "ISO_8859-1";
        FAscii = FEncoding == "US-ASCII" || FEncoding == "ASCII";
    }

    void Put(std::string& out, char32_t c)
    {
        if (c < 0x80 || FUtf8) {
            AppendUtf8(out, c);
            return;
        }
        if (FLatin1 && c <= 0xFF) {
            out += static_cast<char>(c);
            return;
        }
        if (!FLatin1 && !FAscii) {
            // Other single-byte pages through the converter; a character it lacks comes back as "?".
            try {
                const std::string bytes = Utf8ToCodePage(Utf8Char(c), FEncoding);
                if (!bytes.empty() && bytes != "?") {
                    out += bytes;
                    return;
                }
            } catch (const Exception&) {
            }
        }
        out += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
    }

private:
    std::string FEncoding;
    bool FUtf8 = false, FLatin1 = false, FAscii = false;
};

// A cell text as element content: mark-up characters escaped, CR kept as a reference (parsers turn a raw CR LF
// into LF), and characters XML 1.0 cannot hold replaced by U+FFFD so that the file stays well-formed.
void PutText(std::string& out, const std::string& text, TXmlEncoder& enc)
{
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '>': out += "&gt;"; continue;
        case '<': out += "&lt;"; continue;
        case '"': out += "&quot;"; continue;
        case '\r': out += "&#13;"; continue;
        default: break;
        }
        if (!IsXmlChar(c)) c = 0xFFFD;
        enc.Put(out, c);
    }
}

}  // namespace

// ---- Writing

void TZozIvorovOdor::SaveToXML(const std::string& FileName, const std::string& ListDescr,
                               const std::string& RecordDescr, const TStrings* FieldDescr, bool ExportEmptyCells)
{
    CheckElementName(ListDescr);
    CheckElementName(RecordDescr);
    const std::vector<int> cols = ExportColumns(*this);
    std::vector<std::string> names;
    for (size_t k = 0; k < cols.size(); ++k) {
        names.push_back(FieldDescr && static_cast<int>(k) < FieldDescr->Count() ? (*FieldDescr)[static_cast<int>(k)]
                                                                                : "FIELD" + std::to_string(k));
        CheckElementName(names.back());
    }

    TXmlEncoder enc(XMLEncoding());
    std::string out = "<?xml version=\"1.0\" encoding=\"" + XMLEncoding() + "\" ?>\r\n<" + ListDescr + ">\r\n";
    TProgressReporter progress(this, OnFileProgress);
    ExportNotification(esExportStart, SaveStartRow());
    for (int r = SaveStartRow(); r <= SaveEndRow(); ++r) {
        ExportNotification(esExportNextRow, r);
        out += "<" + RecordDescr + ">\r\n";
        for (size_t k = 0; k < cols.size(); ++k) {
            // Cells covered by a merge are drawn by their base cell and not written.
            if (!IsBaseCell(cols[k], r)) continue;
            std::string text = SaveCell(cols[k], r);
            if (text.empty()) {
                if (!ExportEmptyCells) continue;
                if (QuoteEmptyCells()) text = "\"\"";
            }
            out += "<" + names[k] + ">";
            PutText(out, text, enc);
            out += "</" + names[k] + ">\r\n";
        }
        out += "</" + RecordDescr + ">\r\n";
        progress.Report(std::nearbyint(100.0 * r / std::max(1, SaveEndRow() - SaveStartRow())));
    }
    out += "</" + ListDescr + ">\r\n";
    ExportNotification(esExportDone, -1);
    TMemoryStream ms(std::move(out));
    try {
        ms.SaveToFile(FileName);
    } catch (const EWriteError& e) {
        throw EVexGridError(e.Message());  // made but not written in full: the file and the system's reason
    } catch (const EStreamError&) {
        throw EVexGridError("Cannot Create file " + FileName);
    }
}

// ---- Reading

namespace {

class TXmlWalker {
public:
    TXmlWalker(TZozIvorovOdor& grid, bool levelToRow, bool loadFieldDescr)
        : G(grid), LevelToRow(levelToRow), LoadFieldDescr(loadFieldDescr)
    {
        Col0 = grid.SaveStartCol();
        Row0 = loadFieldDescr || !(grid.SaveFixedCells() || grid.SaveFixedRows()) ? grid.FixedRows() : 0;
        MaxCol = Col0;
        MaxRow = Row0;
        HeaderAllowed = grid.SaveFixedCells() || grid.SaveFixedRows();
    }

    void Document(const TXmlNode& root)
    {
        const TXmlNodeList children = root.ChildNodes();
        for (int i = 0; i < children.Count(); ++i) {
            const TXmlNode child = children[i];
            Col = 0;
            Level = 1;
            if (LevelToRow && i == 0 && child.Attributes().empty()) Row = -1;
            Walk(child);
            if (!LevelToRow) ++Row;
        }
        G.SetColCount(static_cast<int>(std::min<int64_t>(MaxCol + 1, MaxImportCols)));
        G.SetRowCount(static_cast<int>(std::min<int64_t>(MaxRow + 1, MaxImportRows)));
    }

private:
    int64_t TargetCol() const { return Col + Col0; }
    int64_t TargetRow() const { return Row + Row0; }
    bool Fits() const
    {
        return TargetCol() >= 0 && TargetRow() >= 0 && TargetCol() < MaxImportCols && TargetRow() < MaxImportRows;
    }
    // Grows the grid so that the target exists; false for a target beyond what any grid holds.
    bool Grow()
    {
        if (!Fits()) return false;
        if (TargetCol() >= G.ColCount()) G.SetColCount(static_cast<int>(TargetCol() + 1));
        if (TargetRow() >= G.RowCount()) G.SetRowCount(static_cast<int>(TargetRow() + 1));
        return true;
    }
    void Header(const std::string& name)
    {
        if (G.GetGridCell(static_cast<int>(TargetCol()), 0).empty()) G.LoadCell(static_cast<int>(TargetCol()), 0, name);
    }
    void Store(const std::string& value)
    {
        G.LoadCell(static_cast<int>(TargetCol()), static_cast<int>(TargetRow()), value);
        MaxCol = std::max(MaxCol, TargetCol());
        MaxRow = std::max(MaxRow, TargetRow());
    }

    void Walk(const TXmlNode& n)
    {
        bool moved = false;
        const auto attributes = n.IsElement() ? n.Attributes() : std::vector<std::pair<std::string, std::string>>();
        for (const auto& [name, value] : attributes) {
            if (Grow()) {
                if (HeaderAllowed) Header(name);
                Store(value);
            }
            ++Col;
        }
        if (LevelToRow && !attributes.empty()) {
            ++Row;
            Col = Level;
            moved = true;
        }
        const TXmlNodeList children = n.ChildNodes();
        if (children.Count() > 1) {
            if (LevelToRow && !moved) {
                ++Row;
                Col = 0;
            }
            ++Level;
            for (const TXmlNode& child : children) Walk(child);
        } else if (children.Count() == 0) {
            if (TargetCol() >= 0 && TargetRow() >= 0 && TargetCol() < G.ColCount() && TargetRow() < G.RowCount())
                G.LoadCell(static_cast<int>(TargetCol()), static_cast<int>(TargetRow()), "");
            ++Col;
        } else {
            if (Grow()) {
                if (HeaderAllowed && LoadFieldDescr) Header(n.NodeName());
                // The document already decoded its references: the text is taken as it stands.
                std::string value = n.Text();
                if (G.QuoteEmptyCells() && value == "\"\"") value.clear();
                Store(value);
            }
            ++Col;
        }
    }

    TZozIvorovOdor& G;
    bool LevelToRow, LoadFieldDescr, HeaderAllowed = false;
    int64_t Col0 = 0, Row0 = 0, Col = 0, Row = 0, Level = 1, MaxCol = 0, MaxRow = 0;
};

// "file:line: reason" of the parser's error, as line and reason. The file is named as messages show it, and both
// the name and the reason may hold colons: only the digits after the name are the line.
void ParseErrorParts(const std::string& message, const std::string& file, std::string& line, std::string& reason)
{
    const std::string named = MessageText(file, MessagePathChars) + ":";
    const size_t from = message.rfind(named, 0) == 0 ? named.size() : std::string::npos;
    const size_t colon = from == std::string::npos ? std::string::npos : message.find(':', from);
    if (colon != std::string::npos && colon > from && message.find_first_not_of("0123456789", from) == colon) {
        line = message.substr(from, colon - from);
        reason = Trim(message.substr(colon + 1));
    } else {
        line = "0";
        reason = message;
    }
}

}  // namespace

void TZozIvorovOdor::LoadFromXML(const std::string& FileName, bool LevelToRow, bool LoadFieldDescr)
{
    // What stands at the name is refused as such; only a missing file is "not found".
    if (FileName.empty() || !RegularFilePresent(FileName)) throw Exception("XML file not found");
    TXmlDocument doc;
    try {
        doc.LoadFromFile(FileName, TXmlDocument::TXmlLoadRules{.MaxBytes = MaxImportFile});
    } catch (const EXmlFileError& e) {
        throw Exception(e.Message());  // not read at all: the open's own reason, no parse error
    } catch (const EXmlParseError& e) {
        std::string line, reason;
        ParseErrorParts(e.Message(), FileName, line, reason);
        throw Exception("XMLDOM Parsing error " + reason + " on line " + line);
    }
    const TXmlNode root = doc.DocumentElement();
    if (root.IsNull()) return;
    CellsReplaced();
    TXmlWalker(*this, LevelToRow, LoadFieldDescr).Document(root);
}
