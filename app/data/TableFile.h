#pragma once
// What the six table editors share: a table of cell texts as the grid holds it, the table's extent,
// reading a project file into it and writing it back.
#include "app/data/CheckResult.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TXmlDocument;
class TXmlNode;

// Cell texts, rows x columns. Row i is grid row i + 1 (the header row is not held); column c is the
// grid's real column c, hidden ones included, so column 0 holds the row number. Cells a row does not
// hold read as "".
using TCellRow = std::vector<std::string>;
using TCellTable = std::vector<TCellRow>;

const std::string& Cell(const TCellTable& table, int row, int col);
const std::string& Cell(const TCellRow& row, int col);

// `rows` rows of `cols` columns: column 0 the row number 1..rows, every other cell "".
TCellTable Empty_Table(int rows, int cols);

// The number of table rows: rows from the first down to the first whose key cell, trimmed, is empty.
int Table_Extent(const TCellTable& table, int keyCol);

// Rows up to the last that holds data (a column past 0 not empty when trimmed): the rows a loaded file held.
int Rows_Held(const TCellTable& table);

// Rows below the table's end that still hold data. Saving writes only the table, so an editor asks
// before such rows are dropped (an inserted row left empty would otherwise cut off all below it).
int Rows_Below_Table(const TCellTable& table, int keyCol);

// Every project file ends with this comment after its root.
extern const char* const SW_Version_Comment;

struct TTableLoad {
    TCellTable Cells;         // always the full table, `rows` x `cols`
    int Rows_Not_Loaded = 0;  // rows of the file that did not fit into the table
};

// Reads `fileName` the way the editors do: the i-th child element of the root element (whatever its
// name) fills table row i through `readRow`, as in the compile; a comment or text among the rows is
// no row. Attributes missing from the element read as "".
// A missing file gives the empty table; a file that is not well-formed XML raises EXmlParseError.
TTableLoad Load_Table(const std::string& fileName, int rows, int cols,
                      const std::function<void(const TXmlNode& node, TCellRow& row)>& readRow);

// The attributes of one row element as a table file writes them, in the order they are set.
class TRowWriter {
public:
    explicit TRowWriter(std::string& out) : FOut(out) {}
    void SetAttribute(const char* name, const std::string& value);

private:
    std::string& FOut;
};

// Writes the table rows up to the first empty key as `row` elements of `root`, their attributes set
// by `writeRow` in the file's order, followed by the version comment: the text libxml2 writes for that
// tree, made without building one. The file is replaced only when the new one is complete; a failure
// raises Exception and keeps the old file.
void Save_Table(const std::string& fileName, const char* root, const TCellTable& table, int keyCol,
                const std::function<void(const TCellRow& row, TRowWriter& node)>& writeRow);
// The same text, without writing it.
std::string Table_Text(const char* root, const TCellTable& table, int keyCol,
                       const std::function<void(const TCellRow& row, TRowWriter& node)>& writeRow);

// One attribute of a table file's `row`: the cell of column `Col`, or a fixed value when `Fixed` is
// set (then it is written only, never read back).
struct TAttrColumn {
    const char* Name;
    int Col;
    const char* Fixed = nullptr;
};
using TAttrColumns = std::vector<TAttrColumn>;

// Table files whose rows hold cell texts unchanged, one attribute per column, in this order.
TTableLoad Load_Table(const std::string& fileName, int rows, int cols, const TAttrColumns& attrs);
void Save_Table(const std::string& fileName, const char* root, const TCellTable& table, int keyCol,
                const TAttrColumns& attrs);

// An attribute's value, "" when the node has none.
std::string Attr(const TXmlNode& node, const char* name);

// The text of an element that holds text only ("" when it holds nothing); nothing when it holds
// elements, comments or other nodes, which have no text to read.
std::optional<std::string> Element_Text(const TXmlNode& node);

// The root element of a loaded project file, where every reader starts. A comment or declaration
// ahead of it does not hide the rows, so the editors read what the compile reads.
TXmlNode Project_Root(const TXmlDocument& doc);

// The cell, read as a number with default -1, lies in lo..hi.
bool Cell_In_Range(const TCellRow& row, int col, int lo, int hi);

// The editors' OK check: the rows of the table in order, each through `checkRow`, which answers the
// text of the first fault it finds or 0. The first faulty row (counted from 1) is reported with
// `errorRowText`. Before its own checks a row is refused when a cell holds a character XML cannot hold
// (Unstorable_Text, naming the cell by its column's header: the headers are the texts just before
// `errorRowText`, one per column).
TCheckResult Check_Rows(const TCellTable& table, int keyCol, int errorRowText,
                        const std::function<int(const TCellRow& row)>& checkRow);

// Table row operations: the data columns (every column but 0, hidden ones included) of the rows
// below `row` (0-based) move up, the last row becomes empty / the rows from `row` move down, the
// last row's data is lost and `row` becomes empty. Column 0 and the number of rows stay.
void Del_Row(TCellTable& table, int row);
void Ins_Row(TCellTable& table, int row);
