// Cell objects besides check boxes and buttons: images, pictures, progress, comments, shapes, balloons.
// Tests: tests/grid/data/ZozIvorovOdor_CellObjectsTest.cpp.
#include "grid/base/FilePicture.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "platform/graphics/ImgList.h"

#include <algorithm>

namespace {

// True only for check boxes, data check boxes and radio buttons, the types that can carry a
// balloon alongside their own content; standalone ctBalloon graphics are tested separately by
// callers.
bool CarriesBalloon(TCellType t) { return t == ctCheckBox || t == ctDataCheckBox || t == ctRadioButton; }

// Returns the title/text list of a balloon, or null. A ctBalloon graphic qualifies outright; a
// carrier type qualifies only when CellAngle is 1, the flag AddBalloon sets on a carrier. The
// dynamic_cast also yields null if CellBitmap holds an object that is not a TStringList.
TStringList* BalloonList(const TCellGraphic* g)
{
    if (!g) return nullptr;
    if (g->CellType() == ctBalloon || (CarriesBalloon(g->CellType()) && g->CellAngle() == 1))
        return dynamic_cast<TStringList*>(g->CellBitmap());
    return nullptr;
}

}  // namespace

// True for exactly the four types in the switch; every other type, including a plain ctCheckBox,
// gives false. It is a free function that takes the grid rather than a member.
bool IsDataGraphicCell(TZozIvorovOdor* Grid, int ACol, int ARow)
{
    switch (Grid->GetCellType(ACol, ARow)) {
    case ctDataCheckBox: case ctDataImage: case ctVirtCheckBox: case ctRowCheckBox: return true;
    default: return false;
    }
}

// ---- Balloons

void TZozIvorovOdor::AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text,
                                TBalloonIcon Icon)
{
    // Any existing graphic of a non-carrier type (picture, comment, shape and so on) makes the
    // call do nothing, so a balloon never replaces other content.
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (g && !CarriesBalloon(g->CellType())) return;
    if (!g) {
        // With no graphic at all, a standalone balloon graphic is created at the cell BaseCell
        // returns, not necessarily at ACol/ARow itself.
        const TPoint base = BaseCell(ACol, ARow);
        g = CreateCellGraphic(base.X, base.Y);
        g->SetCellType(ctBalloon);
    } else if (g->CellAngle() == 1) {
        delete g->CellBitmap();  // the check box's earlier balloon (or its own glyph)
    }
    auto* list = new TStringList;  // owned by the graphic
    // Title is stored at index 0 and Text at index 1; IsBalloon reads them back by these
    // positions.
    list->Add(Title);
    list->Add(Text);
    g->SetCellBitmap(list);
    // The icon is kept as an int in CellIndex and cast back to TBalloonIcon by IsBalloon.
    g->SetCellIndex(Icon);
    // Standalone balloons keep angle 0, while carriers get 1; BalloonList and RemoveBalloon test
    // this 1 to tell a carried balloon from a bare check box.
    g->SetCellAngle(g->CellType() == ctBalloon ? 0 : 1);
}

void TZozIvorovOdor::RemoveBalloon(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return;
    // A standalone balloon owns the whole graphic, so the graphic is removed entirely.
    if (g->CellType() == ctBalloon) {
        RemoveCellGraphicType(ACol, ARow, ctBalloon);
    } else if (CarriesBalloon(g->CellType()) && g->CellAngle() == 1) {
        delete g->CellBitmap();
        g->SetCellBitmap(nullptr);
        g->SetCellAngle(0);
        g->SetCellIndex(0);
    }
}

// Only standalone ctBalloon cells count here; a check box carrying a balloon returns false,
// although IsBalloon reports its balloon.
bool TZozIvorovOdor::HasBalloon(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctBalloon; }

bool TZozIvorovOdor::IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    const TStringList* list = BalloonList(g);
    // The outputs are left untouched when there is no balloon list.
    if (!list) return false;
    // A list with fewer entries gives empty strings instead of reading past its end.
    Title = list->Count() > 0 ? list->Strings(0) : std::string();
    Text = list->Count() > 1 ? list->Strings(1) : std::string();
    Icon = static_cast<TBalloonIcon>(g->CellIndex());
    return true;
}

// ---- Comments

void TZozIvorovOdor::AddComment(int ACol, int ARow, const std::string& Comment)
{
    // The colour comes from FControlLook, so plain comments follow the control's look.
    AddColorComment(ACol, ARow, Comment, FControlLook->CommentColor());
}

void TZozIvorovOdor::AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color)
{
    // A check box holds the cell's value: a comment in its place would lose the state and show the raw text.
    if (HasCheckBox(ACol, ARow)) return;
    // The comment graphic is created at the base cell, but the repaint below uses the requested
    // cell's display column.
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctComment);
    g->SetCellText(Comment);
    // The colour is stored cast to int in CellIndex.
    g->SetCellIndex(static_cast<int>(Color));
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(ACol), ARow);
}

std::string TZozIvorovOdor::GetComment(int ACol, int ARow)
{
    std::string comment;
    // IsComment leaves the string untouched when there is no comment, so the result is then empty.
    IsComment(ACol, ARow, comment);
    return comment;
}

void TZozIvorovOdor::SetComment(int ACol, int ARow, const std::string& Value)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // With no graphic at all, a new comment in the default colour is added.
    if (!g) {
        AddComment(ACol, ARow, Value);
    } else if (g->CellType() == ctComment) {
        g->SetCellText(Value);
        RepaintCell(DisplColIndex(ACol), ARow);
    }
}

bool TZozIvorovOdor::IsComment(int ACol, int ARow, std::string& comment)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctComment) return false;
    comment = g->CellText();
    return true;
}

void TZozIvorovOdor::RemoveComment(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctComment); }

void TZozIvorovOdor::RemoveAllComments()
{
    // The lock object lives for the whole loop, so every per-cell removal happens while it is
    // held.
    TGridUpdateLock update(*this);
    // Columns are walked by display position and mapped through RealColIndex, so each displayed
    // column is visited for every row.
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r) RemoveComment(RealColIndex(c), r);
}

// ---- Markers

void TZozIvorovOdor::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // A marker needs a graphic to hold its range. With none, a ctEmpty graphic is created just to
    // carry it, which RemoveMarker later deletes outright.
    if (!g) {
        const TPoint base = BaseCell(ACol, ARow);
        g = CreateCellGraphic(base.X, base.Y);
        g->SetCellType(ctEmpty);
    }
    // ErrFrom/ErrLen hold start and length, e.g. ErrPos 3 and ErrLen 4 mark four characters from
    // position 3. On an existing graphic these two fields are written whatever its type; progress
    // and scroll bar graphics in this file use the same fields for their own values.
    g->SetCellErrFrom(ErrPos);
    g->SetCellErrLen(ErrLen);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveMarker(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return;
    // A ctEmpty graphic exists only for the marker, so it is removed as a whole.
    if (g->CellType() == ctEmpty) {
        RemoveCellGraphicType(ACol, ARow, ctEmpty);
        return;
    }
    // Any other graphic keeps its content and only has its range zeroed.
    g->SetCellErrFrom(0);
    g->SetCellErrLen(0);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveAllMarkers()
{
    TGridUpdateLock update(*this);
    for (int c = 0; c < ColCount(); ++c)
        for (int r = 0; r < RowCount(); ++r) RemoveMarker(RealColIndex(c), r);
}

void TZozIvorovOdor::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Both outputs are 0 when the cell has no graphic; otherwise the two fields are returned
    // whatever the graphic's type.
    ErrPos = g ? g->CellErrFrom() : 0;
    ErrLen = g ? g->CellErrLen() : 0;
}

// ---- Progress bars, pies and range indicators

void TZozIvorovOdor::AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                          TColor BKTextColor, const std::string& Fmt, int Min, int Max)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctProgress);
    // Progress settings are packed into general fields. The foreground colour goes in BitmapColor
    // and the background in IconColor. The two text colours go, cast to int, in CellIndex and
    // CellAngle. Min/Max go in ErrFrom/ErrLen and the format in CellText.
    g->SetCellBitmapColor(FGColor);
    g->SetCellIconColor(BKColor);
    g->SetCellIndex(static_cast<int>(FGTextColor));
    g->SetCellAngle(static_cast<int>(BKTextColor));
    g->SetCellErrFrom(Min);
    g->SetCellErrLen(Max);
    g->SetCellText(Fmt);
    // True marks the text colours as supplied; AddProgress clears it.
    g->SetCellBoolean(true);
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    // With FAutoNumAlign set, the cell is also right-justified.
    if (FAutoNumAlign) SetAlignments(ACol, ARow, taRightJustify);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                   TColor BKTextColor)
{
    // Same bar with an empty format and a range of 0 to 100.
    AddProgressFormatted(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor, "", 0, 100);
}

void TZozIvorovOdor::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor)
{
    AddProgressFormatted(ACol, ARow, FGColor, 0, BKColor, 0, "", 0, 100);
    // Without text colours the painter picks its own.
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // The bar is re-fetched after creation to clear the flag and zero both text colour fields.
    g->SetCellBoolean(false);
    g->SetCellIndex(0);
    g->SetCellAngle(0);
}

void TZozIvorovOdor::RemoveProgress(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctProgress); }

// Only ctProgress counts; ctXPProgress and pie cells give false.
bool TZozIvorovOdor::HasProgress(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctProgress; }

void TZozIvorovOdor::AddVexProgress(int ACol, int ARow, int Min, int Max)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    // This bar stores only its range, in ErrFrom/ErrLen, with no colours or text.
    g->SetCellType(ctXPProgress);
    g->SetCellErrFrom(Min);
    g->SetCellErrLen(Max);
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveVexProgress(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctXPProgress); }

void TZozIvorovOdor::AddProgressPie(int ACol, int ARow, TColor Color, int Value)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctProgressPie);
    g->SetCellBitmapColor(Color);
    // The pie value lives in CellAngle, which SetProgressPie updates in place.
    g->SetCellAngle(Value);
    g->SetCellHAlign(haBeforeText);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::SetProgressPie(int ACol, int ARow, int Value)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Ignored without repaint unless the cell holds a pie.
    if (!g || g->CellType() != ctProgressPie) return;
    g->SetCellAngle(Value);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveProgressPie(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctProgressPie); }

void TZozIvorovOdor::AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor,
                                       bool ShowValue)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctRangeIndicator);
    // Range goes in CellIndex, the negative colour in BitmapColor, the positive colour in
    // IconColor, and ShowValue in CellBoolean.
    g->SetCellIndex(Range);
    g->SetCellBitmapColor(NegColor);
    g->SetCellIconColor(PosColor);
    g->SetCellBoolean(ShowValue);
    g->SetCellHAlign(haLeft);
    g->SetCellVAlign(vaTop);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveRangeIndicator(int ACol, int ARow)
{
    RemoveCellGraphicType(ACol, ARow, ctRangeIndicator);
}

// ---- Shapes and ratings

void TZozIvorovOdor::AddShape(int ACol, int ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                              TCellHAlign hal, TCellVAlign val)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctShape);
    // The shape kind goes in CellAngle and the line colour in BitmapColor. The fill colour goes in
    // CellIndex, the field SetShapeColor and GetShapeColor use.
    g->SetCellAngle(static_cast<int>(Shape));
    g->SetCellIndex(static_cast<int>(FillColor));
    g->SetCellBitmapColor(LineColor);
    g->SetCellHAlign(hal);
    g->SetCellVAlign(val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveShape(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctShape); }

void TZozIvorovOdor::SetShapeColor(int ACol, int ARow, TColor Color)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctShape) return;
    g->SetCellIndex(static_cast<int>(Color));
    RepaintCell(DisplColIndex(ACol), ARow);
}

TColor TZozIvorovOdor::GetShapeColor(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // clNone means the cell has no shape.
    return g && g->CellType() == ctShape ? static_cast<TColor>(g->CellIndex()) : clNone;
}

void TZozIvorovOdor::AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctRating);
    // Scale goes in CellAngle, the fill colour in CellIndex and the empty colour in BitmapColor.
    g->SetCellAngle(Scale);
    g->SetCellIndex(static_cast<int>(FillColor));
    g->SetCellBitmapColor(EmptyColor);
    g->SetCellHAlign(haFull);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveRating(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctRating); }

bool TZozIvorovOdor::HasRating(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctRating; }

bool TZozIvorovOdor::RatingChange(int ACol, int ARow, double& NewRate)
{
    // A change is allowed by default. An OnRatingChange handler may veto it through allow, and may
    // alter NewRate, which is passed back to the caller by reference.
    bool allow = true;
    if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

// ---- Cell scroll bars

void TZozIvorovOdor::AddScrollBar(int ACol, int ARow, bool AutoRange)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctScrollbar);
    // Scroll bar fields are: position in CellIndex (starts at 0), page size in CellAngle (starts
    // at 0), range in ErrFrom (starts at 100), and the auto-range flag in CellBoolean. The
    // position and prop accessors below use the same mapping.
    g->SetCellIndex(0);
    g->SetCellAngle(0);
    g->SetCellErrFrom(100);
    g->SetCellBoolean(AutoRange);
    // Auto-range bars get their page size and range from the current text at once, at the base
    // cell where the graphic lives.
    if (AutoRange) CellContentChanged(base.X, base.Y);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveScrollBar(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctScrollbar); }

bool TZozIvorovOdor::HasScrollBar(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctScrollbar; }

bool TZozIvorovOdor::HasAutoRangeScrollBar(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType() == ctScrollbar && g->CellBoolean();
}

void TZozIvorovOdor::SetScrollPosition(int ACol, int ARow, int Position)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctScrollbar) return;
    g->SetCellIndex(Position);
    RepaintCell(DisplColIndex(ACol), ARow);
}

int TZozIvorovOdor::GetScrollPosition(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // -1 signals that the cell has no scroll bar.
    return g && g->CellType() == ctScrollbar ? g->CellIndex() : -1;
}

void TZozIvorovOdor::SetScrollProp(int ACol, int ARow, TScrollProp Prop)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctScrollbar) return;
    g->SetCellAngle(Prop.PageSize);
    g->SetCellErrFrom(Prop.Range);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TScrollProp TZozIvorovOdor::GetScrollProp(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // {-1, -1} signals that the cell has no scroll bar.
    if (!g || g->CellType() != ctScrollbar) return TScrollProp{-1, -1};
    return TScrollProp{g->CellAngle(), g->CellErrFrom()};
}

void TZozIvorovOdor::CellContentChanged(int ACol, int ARow)
{
    // Only auto-range scroll bars react to content changes.
    if (!HasAutoRangeScrollBar(ACol, ARow)) return;
    const std::string text = GetCellEx(ACol, ARow);
    // The line count is the newline count plus one, so "a\nb" gives 2 and empty text gives 1.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // The canvas takes the grid font before measuring, so TextHeight matches what is drawn.
    Canvas()->Font()->Assign(Font());
    // For example, 3 lines with a TextHeight of 16 and padding of 4 give 52.
    const int textHeight = lines * Canvas()->TextHeight("gh") + GetVertPadding();
    // Rows at or beyond RowCount use DefaultRowHeight.
    const int row = ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight();
    // The page size is the row height and the range is the text height, e.g. page 20 and range 52
    // for the numbers above.
    SetScrollProp(ACol, ARow, TScrollProp{row, textHeight});
}

// ---- Expand buttons

void TZozIvorovOdor::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    const TPoint base = BaseCell(ACol, ARow);
    TCellGraphic* g = CreateCellGraphic(base.X, base.Y);
    g->SetCellType(ctExpand);
    // The expanded height goes in CellAngle and the current row height in CellIndex as the
    // collapsed height; GetExpandHeight picks between the two.
    g->SetCellAngle(ExpandedHeight);
    g->SetCellIndex(ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight());
    // The state starts as int64 0, meaning collapsed.
    g->SetCellVar(TCellVar(int64_t(0)));
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveExpand(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctExpand); }

bool TZozIvorovOdor::HasExpand(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctExpand; }

bool TZozIvorovOdor::ToggleExpand(int ACol, int ARow)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctExpand) return false;
    // The new state is the inverse of the stored one and is returned. A missing expand graphic
    // also gives false, which the caller cannot tell apart from collapsing.
    const bool expanded = !GetExpandState(ACol, ARow);
    g->SetCellVar(TCellVar(int64_t(expanded ? 1 : 0)));
    return expanded;
}

bool TZozIvorovOdor::GetExpandState(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctExpand) return false;
    // get_if gives null if the variant holds another alternative, which is treated as collapsed.
    const auto* v = std::get_if<int64_t>(&g->CellVar());
    return v && *v != 0;
}

int TZozIvorovOdor::GetExpandHeight(int ACol, int ARow, bool Expanded)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Without an expand graphic, DefaultRowHeight is returned for either state.
    if (!g || g->CellType() != ctExpand) return DefaultRowHeight();
    return Expanded ? g->CellAngle() : g->CellIndex();
}

TRect TZozIvorovOdor::GetExpandButtonRect(int ACol, int ARow)
{
    // An empty rect means there is no button. Otherwise the box is derived from the cell rect at
    // the display column.
    if (!HasExpand(ACol, ARow)) return TRect(0, 0, 0, 0);
    return ExpandButtonBox(CellRect(DisplColIndex(ACol), ARow));
}

// ---- Pictures and images

void TZozIvorovOdor::AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                               TCellVAlign val)
{
    const TPoint base = BaseCell(ACol, ARow);
    // SetBitmap fills the new graphic from the caller's bitmap and placement.
    CreateCellGraphic(base.X, base.Y)->SetBitmap(ABmp, Transparent, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TBitmap* TZozIvorovOdor::CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    auto* bmp = new TBitmap;  // owned by the graphic (CellCreated)
    AddBitmap(ACol, ARow, bmp, Transparent, hal, val);
    // Only the Create* variants set CellCreated, after AddBitmap has made the graphic; AddBitmap
    // itself does not set it here.
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return bmp;
}

TBitmap* TZozIvorovOdor::GetBitmap(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Null when the cell has no ctBitmap graphic or its stored object is not a TBitmap.
    return g && g->CellType() == ctBitmap ? dynamic_cast<TBitmap*>(g->CellBitmap()) : nullptr;
}

void TZozIvorovOdor::RemoveBitmap(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctBitmap); }

void TZozIvorovOdor::AddPicture(int ACol, int ARow, TPicture* APicture, bool Transparent, TStretchMode StretchMode,
                                int padding, TCellHAlign hal, TCellVAlign val)
{
    const TPoint base = BaseCell(ACol, ARow);
    CreateCellGraphic(base.X, base.Y)->SetPicture(APicture, Transparent, StretchMode, padding, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TPicture* TZozIvorovOdor::CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int padding,
                                        TCellHAlign hal, TCellVAlign val)
{
    auto* picture = new TPicture;  // owned by the graphic (CellCreated)
    AddPicture(ACol, ARow, picture, Transparent, StretchMode, padding, hal, val);
    // Same pattern as CreateBitmap: the picture is added first, then flagged as created by the
    // graphic.
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return picture;
}

TPicture* TZozIvorovOdor::GetPicture(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Null unless the graphic is ctPicture and holds a TPicture.
    return g && g->CellType() == ctPicture ? dynamic_cast<TPicture*>(g->CellBitmap()) : nullptr;
}

void TZozIvorovOdor::RemovePicture(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctPicture); }

void TZozIvorovOdor::AddFilePicture(int ACol, int ARow, TFilePicture* APicture, bool Transparent,
                                    TStretchMode StretchMode, int padding, TCellHAlign hal, TCellVAlign val)
{
    const TPoint base = BaseCell(ACol, ARow);
    CreateCellGraphic(base.X, base.Y)->SetFilePicture(APicture, Transparent, StretchMode, padding, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TFilePicture* TZozIvorovOdor::CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode,
                                                int padding, TCellHAlign hal, TCellVAlign val)
{
    auto* picture = new TFilePicture;  // owned by the graphic (CellCreated)
    AddFilePicture(ACol, ARow, picture, Transparent, StretchMode, padding, hal, val);
    // Flagged as created by the graphic, like the other Create* variants.
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return picture;
}

TFilePicture* TZozIvorovOdor::GetFilePicture(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Null unless the graphic is ctFilePicture and holds a TFilePicture.
    return g && g->CellType() == ctFilePicture ? dynamic_cast<TFilePicture*>(g->CellBitmap()) : nullptr;
}

void TZozIvorovOdor::RemoveFilePicture(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctFilePicture); }

void TZozIvorovOdor::AddIcon(int ACol, int ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val)
{
    const TPoint base = BaseCell(ACol, ARow);
    CreateCellGraphic(base.X, base.Y)->SetIcon(AIcon, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TIcon* TZozIvorovOdor::CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val)
{
    auto* icon = new TIcon;  // owned by the graphic (CellCreated)
    AddIcon(ACol, ARow, icon, hal, val);
    // The icon graphic gets the same created flag as bitmaps and pictures.
    GetCellGraphic(ACol, ARow)->SetCellCreated(true);
    return icon;
}

void TZozIvorovOdor::RemoveIcon(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctIcon); }

void TZozIvorovOdor::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    // Image-list cells need FGridImages; without it nothing is added or repainted.
    if (!FGridImages) return;
    const TPoint base = BaseCell(ACol, ARow);
    CreateCellGraphic(base.X, base.Y)->SetImageIdx(Aidx, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

bool TZozIvorovOdor::GetImageIdx(int ACol, int ARow, int& idx)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Reports false whenever FGridImages is unset, even if an image-list graphic exists.
    if (!FGridImages || !g || g->CellType() != ctImageList) return false;
    idx = g->CellIndex();
    return true;
}

void TZozIvorovOdor::SetImageIdx(int ACol, int ARow, int Idx)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Silently ignored otherwise; no repaint follows either way.
    if (FGridImages && g && g->CellType() == ctImageList) g->SetCellIndex(Idx);
}

void TZozIvorovOdor::RemoveImageIdx(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctImageList); }

void TZozIvorovOdor::AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!FGridImages) return;
    // An empty cell is given the index as text (e.g. index 5 gives "5"), so the value lives in the
    // cell data; existing text is kept.
    if (GetCellEx(ACol, ARow).empty()) SetCellEx(ACol, ARow, IntToStr(Aidx));
    const TPoint base = BaseCell(ACol, ARow);
    CreateCellGraphic(base.X, base.Y)->SetDataImage(Aidx, hal, val);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveDataImage(int ACol, int ARow)
{
    // The cell text is cleared only when a data image was actually removed.
    if (RemoveCellGraphicType(ACol, ARow, ctDataImage)) SetCellEx(ACol, ARow, "");
}

bool TZozIvorovOdor::HasDataImage(int ACol, int ARow) { return GetCellType(ACol, ARow) == ctDataImage; }

void TZozIvorovOdor::AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!FGridImages) return;
    const TPoint base = BaseCell(ACol, ARow);
    // The callback captures this and repaints the cell it is given at its display column, so the
    // graphic must not call it after the grid is gone.
    CreateCellGraphic(base.X, base.Y)->SetMultiImage(base.X, base.Y, Dir, hal, val, [this](TObject*, int c, int r) {
        RepaintCell(DisplColIndex(c), r);
    });
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveMultiImage(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctImages); }

// ---- Rotated text and interfaced cells

void TZozIvorovOdor::AddRotated(int ACol, int ARow, int16_t AAngle, const std::string& s)
{
    // The angle is set first, creating a graphic if needed, and then the text is stored.
    SetRotated(ACol, ARow, AAngle);
    SetCellEx(ACol, ARow, s);
}

void TZozIvorovOdor::SetRotated(int ACol, int ARow, int16_t AAngle)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // An existing graphic of any type is reused; only a missing one is created at the base cell.
    if (!g) {
        const TPoint base = BaseCell(ACol, ARow);
        g = CreateCellGraphic(base.X, base.Y);
    }
    g->SetAngle(AAngle);
    RepaintCell(DisplColIndex(ACol), ARow);
}

void TZozIvorovOdor::RemoveRotated(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctRotated); }

bool TZozIvorovOdor::IsRotated(int ACol, int ARow, int& aAngle)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Only ctRotated graphics are reported, with the angle read from CellAngle.
    if (!g || g->CellType() != ctRotated) return false;
    aAngle = g->CellAngle();
    return true;
}

void TZozIvorovOdor::AddInterfacedCell(int ACol, int ARow, TPersistent* AObject)
{
    const TPoint base = BaseCell(ACol, ARow);
    CreateCellGraphic(base.X, base.Y)->SetInterfacedCell(AObject);
    RepaintCell(DisplColIndex(ACol), ARow);
}

TPersistent* TZozIvorovOdor::GetInterfacedCell(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Null unless the graphic is ctInterface and its stored object is a TPersistent.
    return g && g->CellType() == ctInterface ? dynamic_cast<TPersistent*>(g->CellBitmap()) : nullptr;
}

void TZozIvorovOdor::RemoveInterfacedCell(int ACol, int ARow) { RemoveCellGraphicType(ACol, ARow, ctInterface); }
