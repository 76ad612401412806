/*
 * Shared grid-to-XML code for the project's fixed-size tables, where each table is a vector of
 * string rows whose column 0 holds the row number. Load_Table fills an Empty_Table from the file's
 * child elements in order. Save_Table writes only the rows up to Table_Extent, the first row with
 * a blank key cell, as flat row elements built as text through TRowWriter. Check_Rows checks the
 * same rows. Del_Row and Ins_Row shift only the data cells and leave the numbering in column 0 in
 * place.
 */
#include "app/data/TableFile.h"

#include "app/data/CellNumber.h"
#include "model/ProjectXml.h"
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/xml/XmlDoc.h"

const char* const SW_Version_Comment = "SW_VERSION = 1.003";

const std::string& Cell(const TCellRow& row, int col)
{
    // A column out of range gets a reference to a static empty string, so callers can read any
    // column without checking the row's size.
    static const std::string empty;
    if (col < 0 || col >= static_cast<int>(row.size())) return empty;
    return row[static_cast<size_t>(col)];
}

const std::string& Cell(const TCellTable& table, int row, int col)
{
    static const TCellRow none;
    // A row out of range reads through an empty row, so it also yields the empty string.
    if (row < 0 || row >= static_cast<int>(table.size())) return Cell(none, col);
    return Cell(table[static_cast<size_t>(row)], col);
}

TCellTable Empty_Table(int rows, int cols)
{
    // Empty_Table(3, 5) gives three rows numbered "1", "2" and "3" in column 0, with every other
    // cell empty.
    TCellTable table(static_cast<size_t>(rows), TCellRow(static_cast<size_t>(cols)));
    for (int r = 0; r < rows; ++r)
        if (cols > 0) table[static_cast<size_t>(r)][0] = std::to_string(r + 1);
    return table;
}

int Table_Extent(const TCellTable& table, int keyCol)
{
    int n = 0;
    while (n < static_cast<int>(table.size()) && !Trim(Cell(table, n, keyCol)).empty()) ++n;
    return n;
}

namespace {

bool Holds_Data(const TCellRow& row)
{
    // Column 0 is skipped because it always holds the row number.
    for (size_t c = 1; c < row.size(); ++c)
        if (!Trim(row[c]).empty()) return true;
    return false;
}

}  // namespace

int Rows_Held(const TCellTable& table)
{
    int n = static_cast<int>(table.size());
    while (n > 0 && !Holds_Data(table[static_cast<size_t>(n - 1)])) --n;
    return n;
}

int Rows_Below_Table(const TCellTable& table, int keyCol)
{
    int count = 0;
    // These are the rows with data at or past the extent, which a save leaves out.
    for (size_t r = static_cast<size_t>(Table_Extent(table, keyCol)); r < table.size(); ++r)
        if (Holds_Data(table[r])) ++count;
    return count;
}

// A missing attribute reads as an empty string.
std::string Attr(const TXmlNode& node, const char* name) { return node.Attribute(name).value_or(""); }

std::optional<std::string> Element_Text(const TXmlNode& node)
{
    if (!node.IsElement()) return std::nullopt;
    const TXmlNodeList children = node.ChildNodes();
    for (const TXmlNode& child : children) {
        const TXmlNodeType type = child.NodeType();
        // Any child other than text or CDATA, such as an element or a comment, makes the value
        // unreadable.
        if (type != TXmlNodeType::ntText && type != TXmlNodeType::ntCData) return std::nullopt;
    }
    // Whitespace alone is no text node, so such an element is empty.
    return children.Count() == 0 ? std::string() : node.Text();
}

TXmlNode Project_Root(const TXmlDocument& doc) { return doc.DocumentElement(); }

TTableLoad Load_Table(const std::string& fileName, int rows, int cols,
                      const std::function<void(const TXmlNode& node, TCellRow& row)>& readRow)
{
    TTableLoad load;
    load.Cells = Empty_Table(rows, cols);
    // A missing file gives the empty numbered table with Rows_Not_Loaded at 0.
    if (!Project_File_Present(fileName)) return load;
    TXmlDocument doc;
    Load_Project_Document(doc, fileName);
    const TXmlNodeList nodes = Project_Root(doc).ChildElements();
    for (int i = 0; i < nodes.Count(); ++i) {
        // The grid has a fixed number of rows; the editor tells the user about the rest.
        if (i >= rows) {
            // For example, 20 elements loaded into 16 rows give Rows_Not_Loaded 4.
            load.Rows_Not_Loaded = nodes.Count() - rows;
            break;
        }
        // Element i goes into grid row i whatever its name, and its row number in column 0 stays
        // as Empty_Table set it.
        readRow(nodes[i], load.Cells[static_cast<size_t>(i)]);
    }
    return load;
}

void TRowWriter::SetAttribute(const char* name, const std::string& value)
{
    FOut += ' ';
    FOut += name;
    FOut += "=\"";
    // As libxml2 writes an attribute of a UTF-8 document: these escaped, everything else as it is. A character
    // XML cannot hold (the row checks refuse it first) becomes U+FFFD, as the document's writer makes it, so the
    // file always reads back.
    for (const char c : XmlStorableText(value)) {
        switch (c) {
        // Tab, CR and LF are written as character references because a reader's attribute
        // normalisation would turn them into spaces if they stood literally.
        case '\n': FOut += "&#10;"; break;
        case '\r': FOut += "&#13;"; break;
        case '\t': FOut += "&#9;"; break;
        case '"': FOut += "&quot;"; break;
        case '<': FOut += "&lt;"; break;
        case '>': FOut += "&gt;"; break;
        case '&': FOut += "&amp;"; break;
        default: FOut += c; break;
        }
    }
    FOut += '"';
}

std::string Table_Text(const char* root, const TCellTable& table, int keyCol,
                       const std::function<void(const TCellRow& row, TRowWriter& node)>& writeRow)
{
    // Written straight as text: building a document tree and printing it took most of the time of a save.
    const int extent = Table_Extent(table, keyCol);
    std::string out;
    out.reserve(64 + static_cast<size_t>(extent) * 160);
    out += '<';
    out += root;
    // With no rows up to the extent the root is written as "<root/>".
    if (extent == 0) {
        out += "/>";
    } else {
        out += '>';
        TRowWriter writer(out);
        for (int r = 0; r < extent; ++r) {
            out += "<row";
            writeRow(table[static_cast<size_t>(r)], writer);
            out += "/>";
        }
        out += "</";
        out += root;
        out += '>';
    }
    // The version comment follows the root element, with CRLF line ends.
    out += "\r\n<!--";
    out += SW_Version_Comment;
    out += "-->\r\n";
    return out;
}

void Save_Table(const std::string& fileName, const char* root, const TCellTable& table, int keyCol,
                const std::function<void(const TCellRow& row, TRowWriter& node)>& writeRow)
{
    WriteFileAtomic(Project_File_To_Write(fileName), Table_Text(root, table, keyCol, writeRow));
}

TTableLoad Load_Table(const std::string& fileName, int rows, int cols, const TAttrColumns& attrs)
{
    return Load_Table(fileName, rows, cols, [&](const TXmlNode& node, TCellRow& row) {
        // A fixed attribute and a column outside the row are both skipped, so those cells keep
        // their Empty_Table contents.
        for (const TAttrColumn& a : attrs)
            if (!a.Fixed && a.Col >= 0 && a.Col < static_cast<int>(row.size()))
                row[static_cast<size_t>(a.Col)] = Attr(node, a.Name);
    });
}

void Save_Table(const std::string& fileName, const char* root, const TCellTable& table, int keyCol,
                const TAttrColumns& attrs)
{
    Save_Table(fileName, root, table, keyCol, [&](const TCellRow& row, TRowWriter& node) {
        // Attributes are written in list order, and a fixed value takes the place of a cell.
        for (const TAttrColumn& a : attrs) node.SetAttribute(a.Name, a.Fixed ? a.Fixed : Cell(row, a.Col));
    });
}

bool Cell_In_Range(const TCellRow& row, int col, int lo, int hi)
{
    return Number_In_Range(Cell(row, col), lo, hi);
}

TCheckResult Check_Rows(const TCellTable& table, int keyCol, int errorRowText,
                        const std::function<int(const TCellRow& row)>& checkRow)
{
    const int extent = Table_Extent(table, keyCol);
    for (int r = 0; r < extent; ++r) {
        const TCellRow& row = table[static_cast<size_t>(r)];
        // A character the file cannot hold would make a file no reader opens: the cell is named.
        for (size_t c = 0; c < row.size(); ++c)
            if (FirstNonXmlChar(row[c]) != std::string::npos)
                return TCheckError{r + 1, errorRowText, Unstorable_Text,
                                   errorRowText - static_cast<int>(row.size()) + static_cast<int>(c)};
        // The reported row is 1-based, matching the number in column 0.
        if (const int text = checkRow(row)) return TCheckError{r + 1, errorRowText, text};
    }
    return std::nullopt;
}

namespace {

void CopyData(TCellRow& to, const TCellRow& from)
{
    for (size_t c = 1; c < to.size(); ++c) to[c] = Cell(from, static_cast<int>(c));
}

void ClearData(TCellRow& row)
{
    for (size_t c = 1; c < row.size(); ++c) row[c].clear();
}

}  // namespace

void Del_Row(TCellTable& table, int row)
{
    const int n = static_cast<int>(table.size());
    // A row out of range changes nothing.
    if (row < 0 || row >= n) return;
    // In a table of 4 rows, Del_Row at 1 moves the data of rows 2 and 3 up to rows 1 and 2 and
    // clears row 3.
    for (int r = row; r < n - 1; ++r) CopyData(table[static_cast<size_t>(r)], table[static_cast<size_t>(r + 1)]);
    ClearData(table[static_cast<size_t>(n - 1)]);
}

void Ins_Row(TCellTable& table, int row)
{
    const int n = static_cast<int>(table.size());
    if (row < 0 || row >= n) return;
    // The copy runs from the bottom up so that each row is copied before it is overwritten; the
    // data of the last row is lost, and TRowMoves models this as the row being pushed out.
    for (int r = n - 2; r >= row; --r) CopyData(table[static_cast<size_t>(r + 1)], table[static_cast<size_t>(r)]);
    ClearData(table[static_cast<size_t>(row)]);
}
