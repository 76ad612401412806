// Defaults, Assign and setter effects of the grid's settings objects.
#include "grid/data/CellNode.h"
#include "grid/data/ColumnSize.h"
#include "grid/data/DragDropSettings.h"
#include "grid/data/Filter.h"
#include "grid/data/Grouping.h"
#include "grid/data/HTMLSettings.h"
#include "grid/data/PrintSettings.h"
#include "grid/data/SortSettings.h"

#include "GridSettingsRecorder.h"
#include "grid/SettingsChecks.h"

#include <gtest/gtest.h>

namespace {

// Builds an instance with a null owner, for classes whose constructor takes the owning grid. It is
// passed to CheckAssignCopies as the factory for those types.
template <class T>
std::unique_ptr<T> MakeUnowned() { return std::make_unique<T>(nullptr); }

// Used in the same factory slot as MakeUnowned, but for classes that are constructed without an
// owner argument.
template <class T>
std::unique_ptr<T> MakeDefault() { return std::make_unique<T>(); }

}  // namespace

TEST(CellNode, DefaultsAssignAndRepaints)
{
    // Has no owner, so it is used only to read the initial getter values.
    TCellNode n(nullptr);
    CheckDefaults({
        {"Color", n.Color(), clSilver},
        {"ExpandOne", n.ExpandOne(), false},
        {"NodeType", n.NodeType(), cnXP},
        {"NodeColor", n.NodeColor(), clBlack},
        {"NodeIndent", n.NodeIndent(), 12},
        {"ExpandGlyph empty", n.ExpandGlyph()->Empty(), true},
        {"ContractGlyph empty", n.ContractGlyph()->Empty(), true},
        {"ShowTree", n.ShowTree(), true},
        {"ShowTreeFull", n.ShowTreeFull(), true},
        {"TreeColor", n.TreeColor(), clGray},
    });

    using T = TCellNode;
    // Each case value differs from the default checked just above, for example Color clRed against
    // clSilver and NodeIndent 20 against 12. A copy that kept the default would therefore not
    // match the source.
    CheckAssignCopies<T>(MakeUnowned<T>, {
        ASSIGN_CASE(T, Color, clRed), ASSIGN_CASE(T, ExpandOne, true), ASSIGN_CASE(T, NodeType, cnFlat),
        ASSIGN_CASE(T, NodeColor, clBlue), ASSIGN_CASE(T, NodeIndent, 20), ASSIGN_BITMAP(T, ExpandGlyph),
        ASSIGN_BITMAP(T, ContractGlyph), ASSIGN_CASE(T, ShowTree, false), ASSIGN_CASE(T, ShowTreeFull, false),
        ASSIGN_CASE(T, TreeColor, clGreen),
    });

    // With the recorder as owner, the three setters below must leave Log empty even though each
    // one changes its value.
    TGridSettingsRecorder grid;
    T owned(&grid);
    owned.SetColor(clRed);
    owned.SetExpandOne(true);
    owned.SetNodeColor(clRed);
    EXPECT_TRUE(grid.Log.empty()) << "stored only";
    // The next five setters change NodeType, NodeIndent, ShowTree, ShowTreeFull and TreeColor once
    // each. Only the number of Log entries is checked, not which repaint callback produced them.
    owned.SetNodeType(cn3D);
    owned.SetNodeIndent(14);
    owned.SetShowTree(false);
    owned.SetShowTreeFull(false);
    owned.SetTreeColor(clRed);
    // Repeats the value just set. If this call also logged, Log would hold six entries instead of
    // five.
    owned.SetTreeColor(clRed);
    EXPECT_EQ(grid.Log.size(), 5u) << "look changes repaint, unchanged values do not";
}

TEST(Grouping, DefaultsAndAssignOfEveryProperty)
{
    // Unlike TCellNode, this class is constructed with no owner argument, so it uses MakeDefault
    // below.
    TGrouping g;
    CheckDefaults({
        {"AutoSelectGroup", g.AutoSelectGroup(), false}, {"AutoCheckGroup", g.AutoCheckGroup(), false},
        {"HeaderColor", g.HeaderColor(), clNone},         {"HeaderColorTo", g.HeaderColorTo(), clNone},
        {"HeaderTextColor", g.HeaderTextColor(), clNone}, {"HeaderUnderline", g.HeaderUnderline(), false},
        {"HeaderLineColor", g.HeaderLineColor(), clBlue}, {"HeaderLineWidth", g.HeaderLineWidth(), 2},
        {"MergeHeader", g.MergeHeader(), false},          {"MergeSummary", g.MergeSummary(), false},
        {"ShowGroupCount", g.ShowGroupCount(), false},    {"Summary", g.Summary(), false},
        {"SummaryColor", g.SummaryColor(), clNone},       {"SummaryColorTo", g.SummaryColorTo(), clNone},
        {"SummaryTextColor", g.SummaryTextColor(), clNone}, {"SummaryLine", g.SummaryLine(), false},
        {"SummaryLineColor", g.SummaryLineColor(), clBlue}, {"SummaryLineWidth", g.SummaryLineWidth(), 2},
    });
    EXPECT_EQ(g.GroupCountFormat(), "");

    // Regression: Summary and the four line settings were not copied.
    using T = TGrouping;
    // GroupCountFormat is given the non-empty value " [%d]" against its empty default, and
    // HeaderLineWidth and SummaryLineWidth are given 3 and 4 against their default of 2.
    CheckAssignCopies<T>(MakeDefault<T>, {
        ASSIGN_CASE(T, AutoSelectGroup, true), ASSIGN_CASE(T, AutoCheckGroup, true),
        ASSIGN_CASE(T, GroupCountFormat, " [%d]"), ASSIGN_CASE(T, HeaderColor, clRed),
        ASSIGN_CASE(T, HeaderColorTo, clRed), ASSIGN_CASE(T, HeaderTextColor, clRed),
        ASSIGN_CASE(T, HeaderUnderline, true), ASSIGN_CASE(T, HeaderLineColor, clRed),
        ASSIGN_CASE(T, HeaderLineWidth, 3), ASSIGN_CASE(T, MergeHeader, true), ASSIGN_CASE(T, MergeSummary, true),
        ASSIGN_CASE(T, ShowGroupCount, true), ASSIGN_CASE(T, Summary, true), ASSIGN_CASE(T, SummaryColor, clRed),
        ASSIGN_CASE(T, SummaryColorTo, clRed), ASSIGN_CASE(T, SummaryTextColor, clRed),
        ASSIGN_CASE(T, SummaryLine, true), ASSIGN_CASE(T, SummaryLineColor, clRed),
        ASSIGN_CASE(T, SummaryLineWidth, 4),
    });
}

TEST(SortSettings, DefaultsAndAssignOfEveryProperty)
{
    // Column starts at -1 and Row at 0. The StringForm test expects a fresh object to still report
    // Column -1 after loading "ux".
    TSortSettings s(nullptr);
    CheckDefaults({
        {"AutoSortForGrouping", s.AutoSortForGrouping(), true}, {"AutoColumnMerge", s.AutoColumnMerge(), false},
        {"Column", s.Column(), -1},                         {"Show", s.Show(), false},
        {"IndexShow", s.IndexShow(), false},                 {"IndexColor", s.IndexColor(), clYellow},
        {"IndexSortKey", s.IndexSortKey(), ikShift},         {"Full", s.Full(), true},
        {"SingleColumn", s.SingleColumn(), false},           {"IgnoreBlanks", s.IgnoreBlanks(), false},
        {"BlankPos", s.BlankPos(), blFirst},                 {"AutoFormat", s.AutoFormat(), true},
        {"Direction", s.Direction(), sdAscending},           {"UpGlyph empty", s.UpGlyph()->Empty(), true},
        {"DownGlyph empty", s.DownGlyph()->Empty(), true},   {"IgnoreCase", s.IgnoreCase(), false},
        {"IndexUpGlyph empty", s.IndexUpGlyph()->Empty(), true},
        {"IndexDownGlyph empty", s.IndexDownGlyph()->Empty(), true},
        {"InitSortDirection", s.InitSortDirection(), sdAscending}, {"FixedCols", s.FixedCols(), false},
        {"NormalCellsOnly", s.NormalCellsOnly(), false},     {"Row", s.Row(), 0},
        {"UndoSort", s.UndoSort(), false},                   {"SortOnVirtualCells", s.SortOnVirtualCells(), true},
        {"HeaderColor", s.HeaderColor(), clNone},            {"HeaderColorTo", s.HeaderColorTo(), clNone},
        {"HeaderMirrorColor", s.HeaderMirrorColor(), clNone},
        {"HeaderMirrorColorTo", s.HeaderMirrorColorTo(), clNone},
    });

    // Regression: IgnoreCase and SortOnVirtualCells were not copied.
    using T = TSortSettings;
    // Enumerated values are switched away from their defaults as well, for example IndexSortKey
    // from ikShift to ikCtrl and BlankPos from blFirst to blLast.
    CheckAssignCopies<T>(MakeUnowned<T>, {
        ASSIGN_CASE(T, AutoSortForGrouping, false), ASSIGN_CASE(T, AutoColumnMerge, true),
        ASSIGN_CASE(T, Column, 3), ASSIGN_CASE(T, Show, true), ASSIGN_CASE(T, IndexShow, true),
        ASSIGN_CASE(T, IndexColor, clRed), ASSIGN_CASE(T, IndexSortKey, ikCtrl), ASSIGN_CASE(T, Full, false),
        ASSIGN_CASE(T, SingleColumn, true), ASSIGN_CASE(T, IgnoreBlanks, true), ASSIGN_CASE(T, BlankPos, blLast),
        ASSIGN_CASE(T, AutoFormat, false), ASSIGN_CASE(T, Direction, sdDescending), ASSIGN_BITMAP(T, UpGlyph),
        ASSIGN_BITMAP(T, DownGlyph), ASSIGN_CASE(T, IgnoreCase, true), ASSIGN_BITMAP(T, IndexUpGlyph),
        ASSIGN_BITMAP(T, IndexDownGlyph), ASSIGN_CASE(T, InitSortDirection, sdDescending),
        ASSIGN_CASE(T, FixedCols, true), ASSIGN_CASE(T, NormalCellsOnly, true), ASSIGN_CASE(T, Row, 2),
        ASSIGN_CASE(T, UndoSort, true), ASSIGN_CASE(T, SortOnVirtualCells, false),
        ASSIGN_CASE(T, HeaderColor, clRed), ASSIGN_CASE(T, HeaderColorTo, clRed),
        ASSIGN_CASE(T, HeaderMirrorColor, clRed), ASSIGN_CASE(T, HeaderMirrorColorTo, clRed),
    });
}

TEST(SortSettings, StringForm)
{
    TGridSettingsRecorder grid;
    TSortSettings s(&grid);
    // SaveToString writes a direction letter followed by the column, so Column 2 with the default
    // ascending direction gives "u2".
    s.SetColumn(2);
    EXPECT_EQ(s.SaveToString(), "u2");
    // A column of -1 is written as it is, which gives "d-1" once the direction is descending.
    s.SetColumn(-1);
    s.SetDirection(sdDescending);
    EXPECT_EQ(s.SaveToString(), "d-1");
    // With IndexShow on, the output is "i;" followed by the owner's SaveSortIndexes text, which
    // here is "u1;d3".
    grid.SortIndexes = "u1;d3";
    s.SetIndexShow(true);
    EXPECT_EQ(s.SaveToString(), "i;u1;d3");

    // Each row pairs an input string with the state and the last Log entry expected after loading
    // it. "u4" sets Show, Column 4 and ascending, then sorts with QSort. "ux" still sets Show but
    // leaves Column at -1 and does not sort. "i;" turns on IndexShow without sorting, while
    // "i;d2;u0" calls QSortIndexed. The empty string leaves Show off.
    const struct {
        const char* value;
        bool show, indexShow;
        int column;
        TSortDirection direction;
        const char* sorted;
    } cases[] = {
        {"u4", true, false, 4, sdAscending, "QSort"},
        {"d0", true, false, 0, sdDescending, "QSort"},
        {"ux", true, false, -1, sdAscending, ""},
        {"i;", true, true, -1, sdAscending, ""},
        {"i;d2;u0", true, true, -1, sdAscending, "QSortIndexed"},
        {"", false, false, -1, sdAscending, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Uses a fresh recorder for each case, so Log.back() reflects only this one load.
        TGridSettingsRecorder g;
        TSortSettings t(&g);
        t.LoadFromString(c.value);
        EXPECT_EQ(t.Show(), c.show);
        EXPECT_EQ(t.IndexShow(), c.indexShow);
        EXPECT_EQ(t.Column(), c.column);
        EXPECT_EQ(t.Direction(), c.direction);
        // An empty Log maps to "", which is what the cases that must not sort expect. Otherwise
        // only the last entry is compared.
        EXPECT_EQ(g.Log.empty() ? std::string() : g.Log.back(), c.sorted);
    }

    // Reuses the first recorder, whose SortIndexes still holds "u1;d3".
    TSortSettings t(&grid);
    grid.Log.clear();
    t.LoadFromString("i;d2;u0");
    // The text after the "i;" prefix reaches the owner's LoadSortIndexes and replaces the earlier
    // "u1;d3".
    EXPECT_EQ(grid.SortIndexes, "d2;u0");
    // A direction letter with no column after it must throw this Exception, whereas "ux" above
    // loads without throwing. FAIL() is reached only if nothing is thrown.
    try {
        t.LoadFromString("u");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid sort settings specifier");
    }
}

TEST(SortSettings, RowIsBoundByTheFixedRowsAndHeaderColoursRepaintTheSortRow)
{
    TGridSettingsRecorder grid;
    // With FixedRows at 2, the valid sort rows are 0 and 1. SetRow(2) must throw and leave Row at
    // 1.
    grid.FixedRows = 2;
    TSortSettings s(&grid);
    s.SetRow(1);
    EXPECT_EQ(s.Row(), 1);
    try {
        s.SetRow(2);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Sort row should be smaller than number of fixed rows");
    }
    EXPECT_EQ(s.Row(), 1);

    // Each header colour setter is expected to repaint the current sort row, so two setters give
    // two "RepaintRow 1" entries.
    s.SetHeaderColor(clRed);
    s.SetHeaderMirrorColorTo(clRed);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"RepaintRow 1", "RepaintRow 1"}));
    grid.Log.clear();
    // With no fixed rows, nothing is repainted even though Row is still 1.
    grid.FixedRows = 0;
    s.SetHeaderColorTo(clRed);
    EXPECT_TRUE(grid.Log.empty()) << "no fixed rows, no sort row";

    grid.FixedRows = 1;
    grid.SortIndexes = "u1";
    s.SetColumn(4);
    // Remove must reset Column to -1, empty the owner's SortIndexes and log exactly one repaint,
    // of row 0, even though Row is still 1.
    s.Remove();
    EXPECT_EQ(s.Column(), -1);
    EXPECT_EQ(grid.SortIndexes, "");
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"RepaintRow 0"}));
    // Each call flips the direction, so two calls bring it back to ascending.
    s.ToggleDirection();
    EXPECT_EQ(s.Direction(), sdDescending);
    s.ToggleDirection();
    EXPECT_EQ(s.Direction(), sdAscending);
}

TEST(Filter, DataDefaultsAndAssign)
{
    TFilterData d;
    CheckDefaults({
        {"Column", d.Column(), 0}, {"CaseSensitive", d.CaseSensitive(), true}, {"Data", d.Data(), fcVirtual},
        {"Operation", d.Operation(), foSHORT}, {"Method", d.Method(), fmExpression},
    });
    EXPECT_EQ(d.Condition(), "");

    // Regression: Method was not copied.
    using T = TFilterData;
    CheckAssignCopies<T>(MakeDefault<T>, {
        ASSIGN_CASE(T, Column, 3), ASSIGN_CASE(T, Condition, ">5"), ASSIGN_CASE(T, CaseSensitive, false),
        ASSIGN_CASE(T, Data, fcRow), ASSIGN_CASE(T, Prefix, "$"), ASSIGN_CASE(T, Suffix, " kg"),
        ASSIGN_CASE(T, Operation, foOR), ASSIGN_CASE(T, Method, fmLiteral),
    });
    // Condition is set to "x" first, so that an Assign which reset its fields would show up in the
    // check below.
    d.SetCondition("x");
    d.Assign(nullptr);
    EXPECT_EQ(d.Condition(), "x") << "a missing source changes nothing";
    TGrouping other;
    // A source of another settings class must throw EConvertError rather than be partly copied.
    EXPECT_THROW(d.Assign(&other), EConvertError);
}

TEST(Filter, ConditionsPerColumn)
{
    TGridSettingsRecorder grid;
    TFilter f(&grid);
    TFilterData* first = f.Add();
    EXPECT_EQ(first->Operation(), foNONE) << "the only condition combines with nothing";
    first->SetColumn(2);
    // A condition added after an existing one combines with it by foAND.
    TFilterData* second = f.Add();
    EXPECT_EQ(second->Operation(), foAND);
    second->SetColumn(5);

    // GetColFilter returns the existing entry for a column. For a column with no entry, such as 7,
    // it appends a new entry with that Column, which raises Count to 3 and gives the entry foAND.
    EXPECT_EQ(f.GetColFilter(5), second);
    TFilterData* created = f.GetColFilter(7);
    EXPECT_EQ(f.Count(), 3);
    EXPECT_EQ(created->Column(), 7);
    EXPECT_EQ(created->Operation(), foAND);
    EXPECT_TRUE(f.HasFilter(2));
    EXPECT_FALSE(f.HasFilter(3));

    // Regression: Insert appended whatever index it was given.
    TFilterData* inserted = f.Insert(0);
    EXPECT_EQ(f.Items(0), inserted);
    EXPECT_EQ(inserted->Index(), 0);
    EXPECT_EQ(inserted->Operation(), foSHORT);
    // Column 5 now has two entries, second and inserted.
    inserted->SetColumn(5);

    // Removing the filters for column 5 must delete both of its entries, keep first and created in
    // their order, and repaint cell (5,0) only once.
    f.RemoveColumnFilter(5);
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Items(0), first);
    EXPECT_EQ(f.Items(1), created);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"RepaintCell 5,0"}));
    // After the removal, index 2 is past the end and must throw EListError.
    EXPECT_THROW(f.Items(2), EListError);

    // The copy must hold new entries with the same values, not the source's pointers.
    TFilter copy(nullptr);
    copy.Assign(&f);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(1)->Column(), 7);
    EXPECT_NE(copy.Items(1), created);
}

TEST(Filter, DropDownDefaultsAssignAndGlyphNotices)
{
    TFilterDropDown d;
    CheckDefaults({
        {"AutoSize", d.AutoSize(), false}, {"Color", d.Color(), clWindow}, {"ColumnWidth", d.ColumnWidth(), false},
        {"Height", d.Height(), 150},        {"Width", d.Width(), 150},      {"Glyph empty", d.Glyph()->Empty(), true},
        {"GlyphActive empty", d.GlyphActive()->Empty(), true},
    });

    // Regression: AutoSize was not copied.
    using T = TFilterDropDown;
    CheckAssignCopies<T>(MakeDefault<T>, {
        ASSIGN_CASE(T, AutoSize, true), ASSIGN_CASE(T, Color, clRed), ASSIGN_CASE(T, ColumnWidth, true),
        ASSIGN_FONT(T, Font), ASSIGN_CASE(T, Height, 200), ASSIGN_CASE(T, Width, 80), ASSIGN_BITMAP(T, Glyph),
        ASSIGN_BITMAP(T, GlyphActive),
    });

    // OnChange must fire only from the glyph setters. The Color and Height changes leave the
    // counter at 0, and each glyph setter adds one.
    int changes = 0;
    d.OnChange = [&](TObject*) { ++changes; };
    d.SetColor(clRed);
    d.SetHeight(10);
    EXPECT_EQ(changes, 0);
    // The same 4x4 bitmap is passed to both glyph setters, and two notifications are still
    // expected.
    TBitmap glyph(4, 4);
    d.SetGlyph(&glyph);
    d.SetGlyphActive(&glyph);
    EXPECT_EQ(changes, 2);
}

TEST(ColumnSize, DefaultsAssignAndStretch)
{
    TColumnSize c(nullptr);
    CheckDefaults({
        {"Rows", c.Rows(), arAll},           {"Save", c.Save(), false},
        {"Stretch", c.Stretch(), false},     {"StretchColumn", c.StretchColumn(), -1},
        {"SynchWithGrid", c.SynchWithGrid(), false}, {"SynchNormalCellsOnly", c.SynchNormalCellsOnly(), false},
        {"Location", c.Location(), clRegistry},
    });
    EXPECT_EQ(c.Key(), "");
    EXPECT_EQ(c.Section(), "");

    using T = TColumnSize;
    CheckAssignCopies<T>(MakeUnowned<T>, {
        ASSIGN_CASE(T, Rows, arFixed), ASSIGN_CASE(T, Save, true), ASSIGN_CASE(T, Key, "grid.ini"),
        ASSIGN_CASE(T, Section, "Widths"), ASSIGN_CASE(T, Stretch, true), ASSIGN_CASE(T, StretchColumn, 2),
        ASSIGN_CASE(T, SynchWithGrid, true), ASSIGN_CASE(T, SynchNormalCellsOnly, true),
        ASSIGN_CASE(T, Location, clIniFile),
    });

    TGridSettingsRecorder grid;
    TColumnSize owned(&grid);
    // With HasParentWindow returning false, turning Stretch on must not call StretchColumn.
    grid.ParentWindow = false;
    owned.SetStretch(true);
    EXPECT_TRUE(grid.Log.empty()) << "no window yet: nothing to fit";
    grid.ParentWindow = true;
    // Across SetStretchColumn(3) and a SetStretch(true) that repeats the current value, exactly
    // one StretchColumn call, for column 3, is expected.
    owned.SetStretchColumn(3);
    owned.SetStretch(true);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"StretchColumn 3"}));
}

TEST(DragDropSettings, DefaultsAssignAndTheDropTarget)
{
    TDragDropSettings d(nullptr);
    CheckDefaults({
        {"ShowCells", d.ShowCells(), true},          {"OleAcceptFiles", d.OleAcceptFiles(), true},
        {"OleAcceptText", d.OleAcceptText(), true},  {"OleAcceptURLs", d.OleAcceptURLs(), true},
        {"OleAppendRows", d.OleAppendRows(), false}, {"OleColumnDragDrop", d.OleColumnDragDrop(), false},
        {"OleColumnReorder", d.OleColumnReorder(), false}, {"OleColumnsOnly", d.OleColumnsOnly(), false},
        {"OleCopyAlways", d.OleCopyAlways(), false}, {"OleDropTarget", d.OleDropTarget(), false},
        {"OleDropSource", d.OleDropSource(), false}, {"OleEntireRows", d.OleEntireRows(), false},
        {"OleInsertRows", d.OleInsertRows(), false}, {"OleRemoveRows", d.OleRemoveRows(), false},
        {"OleDropRTF", d.OleDropRTF(), false},
    });

    using T = TDragDropSettings;
    CheckAssignCopies<T>(MakeUnowned<T>, {
        ASSIGN_CASE(T, ShowCells, false), ASSIGN_CASE(T, OleAcceptFiles, false), ASSIGN_CASE(T, OleAcceptText, false),
        ASSIGN_CASE(T, OleAcceptURLs, false), ASSIGN_CASE(T, OleAppendRows, true),
        ASSIGN_CASE(T, OleColumnDragDrop, true), ASSIGN_CASE(T, OleColumnReorder, true),
        ASSIGN_CASE(T, OleColumnsOnly, true), ASSIGN_CASE(T, OleCopyAlways, true),
        ASSIGN_CASE(T, OleDropTarget, true), ASSIGN_CASE(T, OleDropSource, true),
        ASSIGN_CASE(T, OleEntireRows, true), ASSIGN_CASE(T, OleInsertRows, true),
        ASSIGN_CASE(T, OleRemoveRows, true), ASSIGN_CASE(T, OleDropRTF, true),
    });

    TGridSettingsRecorder grid;
    TDragDropSettings owned(&grid);
    // Three target calls are expected to yield two entries, and the RTF switch adds a third, all
    // in call order.
    owned.SetOleDropTarget(true);
    owned.SetOleDropTarget(true);
    owned.SetOleDropTarget(false);
    owned.SetOleDropRTF(true);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"DropTarget on", "DropTarget off", "RTF on"}))
        << "a second switch-on registers no second target";
}

TEST(PrintSettings, DefaultsAndAssignByValue)
{
    TPrintSettings p;
    CheckDefaults({
        {"Time", p.Time(), ppNone},          {"Date", p.Date(), ppNone},
        {"PageNr", p.PageNr(), ppNone},      {"Title", p.Title(), ppNone},
        {"Borders", p.Borders(), pbSingle},  {"BorderStyle", p.BorderStyle(), psSolid},
        {"TitleLines", p.TitleLines()->Count(), 0}, {"Centered", p.Centered(), true},
        {"RepeatFixedRows", p.RepeatFixedRows(), false}, {"RepeatFixedCols", p.RepeatFixedCols(), false},
        {"FooterSize", p.FooterSize(), 0},   {"HeaderSize", p.HeaderSize(), 0},
        {"LeftSize", p.LeftSize(), 0},       {"RightSize", p.RightSize(), 0},
        {"ColumnSpacing", p.ColumnSpacing(), 0}, {"RowSpacing", p.RowSpacing(), 0},
        {"TitleSpacing", p.TitleSpacing(), 0}, {"Orientation", p.Orientation(), poPortrait},
        {"FixedHeight", p.FixedHeight(), 0}, {"UseFixedHeight", p.UseFixedHeight(), false},
        {"FixedWidth", p.FixedWidth(), 0},   {"UseFixedWidth", p.UseFixedWidth(), false},
        {"FitToPage", p.FitToPage(), fpNever}, {"NoAutoSize", p.NoAutoSize(), false},
        {"PrintGraphics", p.PrintGraphics(), false}, {"NoAutoSizeRow", p.NoAutoSizeRow(), false},
        {"PageNumberOffset", p.PageNumberOffset(), 0}, {"MaxPagesOffset", p.MaxPagesOffset(), 0},
        {"UseDisplayFont", p.UseDisplayFont(), true}, {"UseDefaultOrientation", p.UseDefaultOrientation(), false},
        {"FixedCellsAlways", p.FixedCellsAlways(), false}, {"BorderColor", p.BorderColor(), clBlack},
    });
    EXPECT_EQ(p.PageNumSep(), "/");
    EXPECT_EQ(p.DateFormat(), "dd/mm/yyyy");
    EXPECT_EQ(p.TitleText(), "");
    EXPECT_EQ(p.PagePrefix(), "");
    EXPECT_EQ(p.PageSuffix(), "");
    EXPECT_EQ(p.JobName(), "");
    // Compared with the name of a freshly built TFont rather than with a fixed font name.
    EXPECT_EQ(p.Font()->Name(), TFont().Name());

    using T = TPrintSettings;
    // TitleLines has its own case, which adds one line and compares the Text of both lists.
    // FixedCellsAlways is the only case here that goes through ASSIGN_KEPT.
    CheckAssignCopies<T>(MakeDefault<T>, {
        ASSIGN_CASE(T, Time, ppTopLeft), ASSIGN_CASE(T, Date, ppTopRight), ASSIGN_CASE(T, PageNr, ppBottomCenter),
        ASSIGN_CASE(T, PageNumSep, ""), ASSIGN_CASE(T, DateFormat, "yyyy-mm-dd"), ASSIGN_CASE(T, Title, ppTopCenter),
        ASSIGN_FONT(T, Font), ASSIGN_FONT(T, HeaderFont), ASSIGN_FONT(T, FooterFont), ASSIGN_FONT(T, FixedFont),
        ASSIGN_CASE(T, Borders, pbDouble), ASSIGN_CASE(T, BorderStyle, psDot), ASSIGN_CASE(T, TitleText, "Title"),
        TAssignCase<T>{"TitleLines", [](T& o) { o.TitleLines()->Add("line"); },
                       [](const T& a, const T& b) { return a.TitleLines()->Text() == b.TitleLines()->Text(); }},
        ASSIGN_CASE(T, Centered, false), ASSIGN_CASE(T, RepeatFixedRows, true), ASSIGN_CASE(T, RepeatFixedCols, true),
        ASSIGN_CASE(T, FooterSize, 1), ASSIGN_CASE(T, HeaderSize, 2), ASSIGN_CASE(T, LeftSize, 3),
        ASSIGN_CASE(T, RightSize, 4), ASSIGN_CASE(T, ColumnSpacing, 5), ASSIGN_CASE(T, RowSpacing, 6),
        ASSIGN_CASE(T, TitleSpacing, 7), ASSIGN_CASE(T, Orientation, poLandscape), ASSIGN_CASE(T, PagePrefix, "p."),
        ASSIGN_CASE(T, PageSuffix, "."), ASSIGN_CASE(T, FixedHeight, 8), ASSIGN_CASE(T, UseFixedHeight, true),
        ASSIGN_CASE(T, FixedWidth, 9), ASSIGN_CASE(T, UseFixedWidth, true), ASSIGN_CASE(T, FitToPage, fpShrink),
        ASSIGN_CASE(T, NoAutoSize, true), ASSIGN_CASE(T, PrintGraphics, true), ASSIGN_CASE(T, JobName, "job"),
        ASSIGN_CASE(T, NoAutoSizeRow, true), ASSIGN_CASE(T, PageNumberOffset, 10),
        ASSIGN_CASE(T, MaxPagesOffset, 11), ASSIGN_CASE(T, UseDisplayFont, false),
        ASSIGN_CASE(T, UseDefaultOrientation, true), ASSIGN_CASE(T, BorderColor, clRed),
        ASSIGN_KEPT(T, FixedCellsAlways, true),
    });

    // Both objects start with default fonts, and only the source font is renamed after the Assign.
    TPrintSettings source, copy;
    copy.Assign(&source);
    source.Font()->SetName("Courier New");
    EXPECT_NE(copy.Font()->Name(), "Courier New") << "fonts are copied by value";
    TGrouping other;
    // As with TFilterData, a TGrouping source must throw EConvertError.
    EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST(HTMLSettings, DefaultsAndAssignOfEveryProperty)
{
    THTMLSettings h;
    CheckDefaults({
        {"AutoPreview", h.AutoPreview(), false}, {"BorderSize", h.BorderSize(), 1},
        {"CellSpacing", h.CellSpacing(), 0},     {"CellPadding", h.CellPadding(), 0},
        {"ConvertSpecialChars", h.ConvertSpecialChars(), false}, {"ExportImages", h.ExportImages(), true},
        {"NonBreakingText", h.NonBreakingText(), false}, {"SaveColor", h.SaveColor(), true},
        {"SaveFonts", h.SaveFonts(), true},      {"Width", h.Width(), 100},
        {"XHTML", h.XHTML(), false},
    });
    // Joins the six string properties so that one assertion checks all of them. Any non-empty
    // property would make the joined string non-empty.
    EXPECT_EQ(h.FooterFile() + h.HeaderFile() + h.PrefixTag() + h.SuffixTag() + h.Summary() + h.TableStyle(), "");

    EXPECT_EQ(h.ColWidths()->Count(), 0);

    // Regression: ExportImages and ColWidths were not copied.
    using T = THTMLSettings;
    // ColWidths gets a hand-written case that adds 40 and 60 and then compares the StrValue of the
    // source and the copy.
    CheckAssignCopies<T>(MakeDefault<T>, {
        ASSIGN_CASE(T, AutoPreview, true), ASSIGN_CASE(T, BorderSize, 0), ASSIGN_CASE(T, CellSpacing, 2),
        ASSIGN_CASE(T, CellPadding, 3), ASSIGN_CASE(T, ConvertSpecialChars, true),
        ASSIGN_CASE(T, ExportImages, false), ASSIGN_CASE(T, FooterFile, "f.txt"),
        ASSIGN_CASE(T, HeaderFile, "h.txt"), ASSIGN_CASE(T, NonBreakingText, true),
        ASSIGN_CASE(T, PrefixTag, "<p>"), ASSIGN_CASE(T, SaveColor, false), ASSIGN_CASE(T, SaveFonts, false),
        ASSIGN_CASE(T, SuffixTag, "</p>"), ASSIGN_CASE(T, Summary, "s"), ASSIGN_CASE(T, TableStyle, "style=x"),
        ASSIGN_CASE(T, Width, 50), ASSIGN_CASE(T, XHTML, true),
        TAssignCase<T>{"ColWidths",
                       [](T& o) {
                           o.ColWidths()->Add(40);
                           o.ColWidths()->Add(60);
                       },
                       [](const T& a, const T& b) { return a.ColWidths()->StrValue() == b.ColWidths()->StrValue(); }},
    });
}
