// Highlighting and marking found text, and checking cells with the cell checker.
#include "grid/base/MarkupUtils.h"
#include "grid/base/SpellCheck.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"

// Highlights ("hi") and error marks ("e") are mark-up tags in the cell texts, drawn by the cell renderer.

namespace {

// Each text and range method below passes one of these two tags to the markup helpers, so
// highlights and error marks are added and removed independently of each other in the same cell
// text.
const std::string HiTag = "hi";
const std::string MarkTag = "e";

}  // namespace

// ---- Texts

std::string TZozIvorovOdor::HilightText(bool DoCase, const std::string& S, const std::string& Text)
{
    // A pure string operation that reads and writes no cell; S is the text searched and Text the
    // text to wrap, and DoCase moves from the first argument here to the last in the helper.
    return HighlightMarkupText(S, Text, HiTag, DoCase);
}

std::string TZozIvorovOdor::UnHilightText(const std::string& S) { return UnhighlightMarkupText(S, HiTag); }

std::string TZozIvorovOdor::MarkText(bool DoCase, const std::string& S, const std::string& Text)
{
    return HighlightMarkupText(S, Text, MarkTag, DoCase);
}

std::string TZozIvorovOdor::UnMarkText(const std::string& S) { return UnhighlightMarkupText(S, MarkTag); }

// ---- Ranges of cells

std::string TZozIvorovOdor::HighlightSource(int ACol, int ARow)
{
    // With an OnGetDisplText handler assigned, the source text is read through GetCellEx,
    // otherwise straight from GetGridCell; either way the range methods write the result back with
    // SetCellEx.
    return OnGetDisplText ? GetCellEx(ACol, ARow) : GetGridCell(ACol, ARow);
}

void TZozIvorovOdor::HighlightRange(const std::string& HiText, const std::string& Tag, int FromCol, int FromRow,
                                    int ToCol, int ToRow, bool DoCase)
{
    const std::string search = EncodeHTMLEntities(HiText, false);
    // The update lock is held for the whole range loop and released when the function returns,
    // also on an exception.
    TGridUpdateLock update(*this);
    // Bounds are clamped rather than checked: with 10 rows, FromRow -3 and ToRow 100 visit rows 0
    // to 9, and a From greater than its To visits nothing.
    for (int r = std::max(0, FromRow); r <= ToRow && r < RowCount(); ++r)
        for (int c = std::max(0, FromCol); c <= ToCol && c < TotalColCount(); ++c) {
            // A covered cell belongs to its base cell, which is changed when it lies in the range.
            if (!IsBaseCell(c, r)) continue;
            const std::string t = EncodeHTMLEntities(HighlightSource(c, r), false);
            SetCellEx(c, r, HighlightMarkupText(t, search, Tag, DoCase));
        }
}

void TZozIvorovOdor::UnhighlightRange(const std::string& Tag, int FromCol, int FromRow, int ToCol, int ToRow)
{
    TGridUpdateLock update(*this);
    for (int r = std::max(0, FromRow); r <= ToRow && r < RowCount(); ++r)
        for (int c = std::max(0, FromCol); c <= ToCol && c < TotalColCount(); ++c) {
            if (!IsBaseCell(c, r)) continue;
            // Removal decodes the entities of the cell text before the tag is stripped, so the
            // text written back is in decoded form.
            const std::string t = DecodeHTMLEntities(HighlightSource(c, r), false);
            SetCellEx(c, r, UnhighlightMarkupText(t, Tag));
        }
}

// For example, 20 rows with 2 fixed footers give 17; with no normal rows left the result can fall
// below FixedRows(), and the range loops then run zero times.
int TZozIvorovOdor::LastNormalRow() const { return RowCount() - FFixedFooters - 1; }
// For example, ColCount() 10 with one visible fixed right column gives 8.
int TZozIvorovOdor::LastNormalCol() const { return ColCount() - VisibleFixedRightCols() - 1; }

void TZozIvorovOdor::HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText)
{
    HighlightRange(HiText, HiTag, Col, Row, Col, Row, DoCase);
}

void TZozIvorovOdor::HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText)
{
    // DoFixed spans every row from 0 to RowCount()-1, fixed header and footer rows included;
    // otherwise FixedRows() to LastNormalRow().
    HighlightRange(HiText, HiTag, Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow(),
                   DoCase);
}

void TZozIvorovOdor::HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText)
{
    HighlightRange(HiText, HiTag, DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : LastNormalCol(), Row,
                   DoCase);
}

void TZozIvorovOdor::HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText)
{
    if (DoFixed)
        HighlightRange(HiText, HiTag, 0, 0, ColCount() - 1, RowCount() - 1, DoCase);
    else
        HighlightRange(HiText, HiTag, FixedCols(), FixedRows(), ColCount() + NumHiddenColumns() - FFixedRightCols - 1,
                       LastNormalRow(), DoCase);
}

void TZozIvorovOdor::MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText)
{
    HighlightRange(HiText, MarkTag, Col, Row, Col, Row, DoCase);
}

void TZozIvorovOdor::MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText)
{
    HighlightRange(HiText, MarkTag, Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow(),
                   DoCase);
}

void TZozIvorovOdor::MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText)
{
    HighlightRange(HiText, MarkTag, DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : LastNormalCol(), Row,
                   DoCase);
}

void TZozIvorovOdor::MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText)
{
    if (DoFixed)
        HighlightRange(HiText, MarkTag, 0, 0, ColCount() - 1, RowCount() - 1, DoCase);
    else
        HighlightRange(HiText, MarkTag, FixedCols(), FixedRows(), LastNormalCol(), LastNormalRow(), DoCase);
}

void TZozIvorovOdor::UnHilightInCell(int Col, int Row) { UnhighlightRange(HiTag, Col, Row, Col, Row); }
void TZozIvorovOdor::UnMarkInCell(int Col, int Row) { UnhighlightRange(MarkTag, Col, Row, Col, Row); }

void TZozIvorovOdor::UnHilightInCol(bool DoFixed, int Col)
{
    UnhighlightRange(HiTag, Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow());
}

void TZozIvorovOdor::UnMarkInCol(bool DoFixed, int Col)
{
    UnhighlightRange(MarkTag, Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow());
}

void TZozIvorovOdor::UnHilightInRow(bool DoFixed, int Row)
{
    const int hidden = NumHiddenColumns();
    // Both branches add the hidden columns: ColCount() 8 with 2 hidden ends at column 9 when
    // DoFixed is set.
    UnhighlightRange(HiTag, DoFixed ? 0 : FixedCols(), Row,
                     DoFixed ? ColCount() + hidden - 1 : ColCount() + hidden - FFixedRightCols - 1, Row);
}

void TZozIvorovOdor::UnMarkInRow(bool DoFixed, int Row)
{
    const int hidden = NumHiddenColumns();
    UnhighlightRange(MarkTag, DoFixed ? 0 : FixedCols(), Row,
                     DoFixed ? ColCount() + hidden - 1 : ColCount() + hidden - FFixedRightCols - 1, Row);
}

void TZozIvorovOdor::UnHilightInGrid(bool DoFixed)
{
    const int hidden = NumHiddenColumns();
    if (DoFixed)
        UnhighlightRange(HiTag, 0, 0, ColCount() + hidden - 1, RowCount() - 1);
    else
        UnhighlightRange(HiTag, FixedCols(), FixedRows(), ColCount() + hidden - FFixedRightCols - 1, LastNormalRow());
}

void TZozIvorovOdor::UnMarkInGrid(bool DoFixed)
{
    const int hidden = NumHiddenColumns();
    if (DoFixed)
        UnhighlightRange(MarkTag, 0, 0, ColCount() + hidden - 1, RowCount() - 1);
    else
        UnhighlightRange(MarkTag, FixedCols(), FixedRows(), ColCount() + hidden - FFixedRightCols - 1,
                         LastNormalRow());
}

// ---- Cell checking

bool TZozIvorovOdor::CheckCell(int Col, int Row)
{
    // With no checker assigned, every cell passes and is left untouched.
    if (!FCellChecker) return true;
    // Old error marks are stripped first, so marks from an earlier check neither survive nor count
    // as a change.
    const std::string plain = UnMarkText(GetCellEx(Col, Row));
    // With GotoCell set, the grid's current cell follows each checked cell before it is corrected.
    if (FCellChecker->GotoCell()) MoveToCell(Col, Row);
    std::string t = plain;
    // Correction runs before marking, so MarkError sees the corrected text.
    if (FCellChecker->UseCorrect()) t = FCellChecker->Correct(Col, Row, t);
    if (FCellChecker->UseMarkError()) t = FCellChecker->MarkError(Col, Row, t);
    // The cell is written even when nothing changed, which also removes the stripped marks.
    SetCellEx(Col, Row, t);
    // A cell passes only if correction and marking together leave the unmarked text equal: a cell
    // holding old marks that now checks clean returns true and loses its marks.
    return t == plain;
}

bool TZozIvorovOdor::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    if (!FCellChecker) return true;
    // StartCheck and StopCheck bracket every CheckCell call of one range.
    FCellChecker->StartCheck();
    // The current cell is saved because CheckCell moves it when GotoCell is set; it is restored
    // after the loop.
    const int row = Row(), col = Col();
    bool ok = true;
    // Unlike the highlight loops, these bounds are not clamped and go to CheckCell exactly as
    // given.
    for (int r = FromRow; r <= ToRow; ++r)
        for (int c = FromCol; c <= ToCol; ++c) ok = CheckCell(c, r) && ok;
    FCellChecker->StopCheck();
    if (FCellChecker->GotoCell()) {
        SetRow(row);
        SetCol(col);
    }
    return ok;
}

bool TZozIvorovOdor::CheckCol(bool DoFixed, int Col)
{
    return CheckCells(Col, DoFixed ? 0 : FixedRows(), Col, DoFixed ? RowCount() - 1 : LastNormalRow());
}

bool TZozIvorovOdor::CheckRow(bool DoFixed, int Row)
{
    return CheckCells(DoFixed ? 0 : FixedCols(), Row, DoFixed ? ColCount() - 1 : LastNormalCol(), Row);
}

bool TZozIvorovOdor::CheckGrid(bool DoFixed)
{
    if (DoFixed) return CheckCells(0, 0, ColCount() - 1, RowCount() - 1);
    return CheckCells(FixedCols(), FixedRows(), LastNormalCol(), LastNormalRow());
}

