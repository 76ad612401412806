#pragma once
// Row commands of the table editors on their column grid: row 0 is the header, column 0 the row numbers, and the
// number of rows is fixed.
class TVexColumnGrid;

// Moves the data of the rows below `Row` up by one and empties the last row. Every data column moves, hidden
// ones included, so a row keeps the values the user does not see.
void Del_Row(int Row, TVexColumnGrid* Grid);
// Moves `Row` and the rows below it down by one and empties `Row`; the last row's data is lost, so callers
// first ask Last_Row_Holds_Data.
void Ins_Row(int Row, TVexColumnGrid* Grid);
// Whether any data column of the last row holds text (blanks alone count as none).
bool Last_Row_Holds_Data(TVexColumnGrid* Grid);
