/*
 * Paints the footer strip under the grid's cells and reports hints and clicks on it back to the
 * grid. Columns are walked in the order the grid shows them: fixed columns first, then the
 * scrolled ones from LeftCol, with x summed from their widths. Layout is worked out left to right
 * and mirrored across the panel for right-to-left grids. Paint picks one of four styles from the
 * floating footer and then draws the optional top border.
 */
#include "grid/view/FooterPanel.h"

#include "grid/base/MarkupRender.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Mirror.h"

#include <stdexcept>

// Replaces each <#n> tag with cellText(n) and keeps the text between tags; a tag whose content is
// not an integer is dropped. For "Sum <#2> ok" with cellText(2) = "9" the result is "Sum 9 ok". At
// the first <# with no closing > the scan stops and the rest is copied unchanged.
std::string ExpandFooterTemplate(const std::string& Template, const std::function<std::string(int)>& cellText)
{
    std::string result;
    size_t from = 0;
    while (from < Template.size()) {
        const size_t open = Template.find("<#", from);
        if (open == std::string::npos) break;
        const size_t close = Template.find('>', open + 2);
        // An unclosed tag is text like the rest.
        if (close == std::string::npos) break;
        result.append(Template, from, open - from);
        int n = 0;
        if (TryStrToInt(Template.substr(open + 2, close - open - 2), n)) result += cellText(n);
        from = close + 1;
    }
    result.append(Template, from, std::string::npos);
    return result;
}

namespace {

// Right to left the footer runs from the panel's right edge, as the grid's columns above it do: the columns are
// laid out left to right and each rectangle is mirrored across the panel.
TMirror MirrorOf(const TZozIvorovOdor* grid, const TControl* panel)
{
    return {grid->UseRightToLeftAlignment(), panel->ClientWidth()};
}

}  // namespace

TFooterPanel::TFooterPanel(TComponent* AOwner) : TCustomPanel(AOwner), FGrid(dynamic_cast<TZozIvorovOdor*>(AOwner))
{
    // Every method reads the grid's columns or events through FGrid, so any other owner is refused
    // at construction.
    if (!FGrid) throw std::invalid_argument("TFooterPanel needs its grid as owner");
}

// visit gets the column index, its left x and its width, and returns false to stop the walk;
// columns between the fixed ones and LeftCol are skipped and take no space.
template <typename F>
void TFooterPanel::ForEachColumn(F&& visit) const
{
    int x = 0;
    const auto step = [&](int c) {
        const int w = FGrid->ColWidths(c);
        const bool go = visit(c, x, w);
        x += w;
        return go;
    };
    for (int c = 0; c < FGrid->FixedCols(); ++c)
        if (!step(c)) return;
    // max keeps the fixed columns from being visited twice when LeftCol is below FixedCols.
    for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c)
        if (!step(c)) return;
}

int TFooterPanel::FooterWidth() const
{
    int width = 0;
    ForEachColumn([&](int, int x, int w) {
        width = x + w;
        return true;
    });
    return width;
}

// X is unmirrored first so the test runs in the left-to-right layout; the answer is -1 right of
// the last column.
int TFooterPanel::ColumnAt(int X) const
{
    int found = -1;
    X = MirrorOf(FGrid, this).X(X);
    ForEachColumn([&](int c, int x, int w) {
        if (X >= x && X < x + w) found = c;
        return found < 0;
    });
    return found;
}

// When ACol is not walked, or has zero width, r stays empty and is returned without mirroring.
TRect TFooterPanel::ColumnRect(int ACol) const
{
    TRect r;
    ForEachColumn([&](int c, int x, int w) {
        if (c == ACol) r = TRect(x, 0, x + w, ClientHeight());
        return c != ACol;
    });
    return r.IsEmpty() ? r : MirrorOf(FGrid, this).Rect(r);
}

void TFooterPanel::CreateWnd()
{
    TCustomPanel::CreateWnd();
    const TFloatingFooter* footer = FGrid->FloatingFooter();
    // Once the window exists the height follows the footer's setting, with 0 while it is hidden.
    SetHeight(footer->Visible() ? footer->Height() : 0);
    if (FGrid->OnCreatedFloatingFooter) FGrid->OnCreatedFloatingFooter(FGrid);
}

// ---- Painting

void TFooterPanel::Paint()
{
    const TFloatingFooter* footer = FGrid->FloatingFooter();
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    // The painted styles cover only the columns' width, clipped to the panel; fsCustomPaint hands
    // the whole client area to OnFooterPaint, and the border then spans it.
    TRect area(0, 0, std::min(FooterWidth(), client.Right), client.Bottom);
    switch (footer->FooterStyle()) {
    case fsFixedLastRow: PaintFixedLastRow(area); break;
    case fsColumnPreview: PaintColumnPreview(area); break;
    case fsCustomPreview: PaintCustomPreview(area); break;
    case fsCustomPaint:
        area = client;
        if (FGrid->OnFooterPaint) FGrid->OnFooterPaint(this, footer->Column(), c, client);
        break;
    }
    // The border is a one-pixel line along the top edge of the painted area, mirrored with the
    // rest.
    if (footer->BorderColor() != clNone) {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(footer->BorderColor());
        const TRect shown = MirrorOf(FGrid, this).Rect(area);
        c->MoveTo(shown.Left, 0);
        c->LineTo(shown.Right, 0);
    }
}

namespace {

void FillWith(TCanvas* c, const TRect& r, TColor color)
{
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
    c->FillRect(r);
}

void Line(TCanvas* c, TColor color, int x0, int y0, int x1, int y1)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(color);
    c->MoveTo(x0, y0);
    c->LineTo(x1, y1);
}

bool LooksRaised(TGridLook look) { return look == glSoft || look == glQex || look == glXP || look == glVista; }

}  // namespace

// Two passes: the first draws every column's lines, the second fills and draws each cell. The area
// right of the last column takes the grid's colour.
void TFooterPanel::PaintFixedLastRow(const TRect& area)
{
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    const TMirror m = MirrorOf(FGrid, this);
    FillWith(c, m.Rect(area), FGrid->FloatingFooter()->Color());
    FillWith(c, m.Rect(TRect(area.Right, 0, client.Right, client.Bottom)), FGrid->Color());
    // A line at x, mirrored with the rest (x is a pixel column).
    const auto vertical = [&](TColor color, int x) { Line(c, color, m.X(x), 0, m.X(x), client.Bottom); };

    const TGridOptions options = FGrid->Options();
    const bool vertLines = options & goFixedVertLine, horzLines = options & goFixedHorzLine;
    const bool raised = LooksRaised(FGrid->Look()) && !FGrid->Flat();
    const int h = client.Bottom;
    ForEachColumn([&](int col, int x, int w) {
        // In the raised looks a white line on the column's left edge gives the bevel; the dark
        // line sits on its last pixel.
        if (vertLines && raised) vertical(clWhite, x);
        if (horzLines) {
            const TRect top = m.Rect(TRect(x, 0, x + w, 1));
            Line(c, FGrid->GridLineColor(), top.Left, 0, top.Right, 0);
        }
        if (vertLines) {
            // Fixed columns and the Vista look use the grid's line colour, the others a mid gray.
            const bool gridColour = col < FGrid->FixedCols() || FGrid->Look() == glVista;
            vertical(gridColour ? FGrid->GridLineColor() : RGB(128, 128, 128), x + w - 1);
        }
        return true;
    });

    const int last = FGrid->RowCount() - 1;
    const int top = horzLines ? 1 : 0;
    // Cells start below the top line and, in the raised looks, right of the white bevel line.
    const int inset = horzLines && raised ? 1 : 0;
    ForEachColumn([&](int col, int x, int w) {
        TRect r(x + inset, top, x + w, h);
        const bool base = FGrid->IsBaseCell(col, last);
        if (base) {
            // A merged footer cell paints over the columns it covers.
            const TPoint span = FGrid->CellSpan(col, last);
            // span.X counts the extra merged columns, e.g. span 2 at column 3 widens r by columns
            // 4 and 5, stopping at the grid's last column. Covered cells that are not the base
            // still fill their colour but draw no content.
            for (int k = 1; k <= span.X && col + k < FGrid->ColCount(); ++k) r.Right += FGrid->ColWidths(col + k);
        }
        r = m.Rect(r);
        // Fixed columns are drawn only through DrawCell and never reach the colour event or
        // OnFooterPaint.
        if (col < FGrid->FixedCols()) {
            if (base) TGridEditorProtocol::DrawCell(FGrid, c, col, last, r, gdFixed);
            return true;
        }
        const int real = FGrid->RealColIndex(col);
        // The brush starts at clNone so an event that leaves it untouched fills nothing.
        if (FGrid->OnGetCellColor) {
            c->Brush()->SetColor(clNone);
            FGrid->OnGetCellColor(FGrid, last, real, gdFixed, c->Brush(), c->Font());
            if (c->Brush()->Color() != clNone) FillWith(c, r, c->Brush()->Color());
        }
        const TColor set = FGrid->Colors(real, last);
        if (set != clNone) FillWith(c, r, set);
        if (!base) return true;
        // When OnFooterPaint is assigned, it replaces the default drawing of every non-fixed base
        // cell.
        if (FGrid->OnFooterPaint)
            FGrid->OnFooterPaint(this, col, c, r);
        else
            TGridEditorProtocol::DrawCell(FGrid, c, col, last, r, gdFixed);
        return true;
    });
}

// Fills the area in the footer colour and the rest in the grid colour, then draws gray bottom and
// right edges and white top and left edges for a raised look.
void TFooterPanel::PaintRaisedFrame(const TRect& ltrArea)
{
    TCanvas* c = Canvas();
    const TMirror m = MirrorOf(FGrid, this);
    const TRect area = m.Rect(ltrArea);
    FillWith(c, area, FGrid->FloatingFooter()->Color());
    FillWith(c, m.Rect(TRect(ltrArea.Right, 0, ClientWidth(), ClientHeight())), FGrid->Color());
    Line(c, clGray, area.Left, area.Bottom - 1, area.Right - 1, area.Bottom - 1);
    Line(c, clGray, area.Right - 1, area.Top, area.Right - 1, area.Bottom);
    Line(c, clWhite, area.Left, area.Top, area.Right - 1, area.Top);
    Line(c, clWhite, area.Left, area.Top, area.Left, area.Bottom - 1);
}

void TFooterPanel::PaintColumnPreview(const TRect& ltrArea)
{
    PaintRaisedFrame(ltrArea);
    const TRect area = MirrorOf(FGrid, this).Rect(ltrArea);
    const int column = FGrid->FloatingFooter()->Column();
    // OnFooterPaint takes over the preview content entirely; without it, an out-of-range column
    // leaves the frame empty.
    if (FGrid->OnFooterPaint) {
        FGrid->OnFooterPaint(this, column, Canvas(), area);
        return;
    }
    if (column < 0 || column >= FGrid->ColCount()) return;
    // The preview shows the current row's cell as plain text, not in the selection's colour.
    TGridEditorProtocol::DrawPlainCell(FGrid, Canvas(), column, FGrid->Row(), area);
}

void TFooterPanel::PaintCustomPreview(const TRect& ltrArea)
{
    PaintRaisedFrame(ltrArea);
    const TRect area = MirrorOf(FGrid, this).Rect(ltrArea);
    TCanvas* c = Canvas();
    const std::string& tmpl = FGrid->FloatingFooter()->CustomTemplate();
    c->SetFont(FGrid->Font());
    c->Brush()->SetStyle(bsClear);
    TRect r = area;
    r.Top += 2;
    // At design time the template is shown as written, with no tags expanded.
    if (HasState(csDesigning)) {
        c->TextOut(r.Left, r.Top, tmpl);
        return;
    }
    const int row = FGrid->Row();
    const std::string text = ExpandFooterTemplate(tmpl, [&](int col) {
        // A tag naming no column of the grid shows nothing.
        if (col < 0 || col >= FGrid->ColCount() || row < 0 || row >= FGrid->RowCount()) return std::string();
        return FGrid->GetFormattedCell(col, row);
    });
    // The expanded text is drawn as markup 2 pixels below the top, with the grid's images and link
    // colour.
    DrawMarkup(c, TMarkupRequest{.Text = text,
                                 .Bounds = r,
                                 .Images = FGrid->GridImages(),
                                 .Pictures = FGrid->PictureContainer(),
                                 .PictureCache = FGrid->ImageCache(),
                                 .BlinkOn = false,
                                 .AnchorColor = FGrid->URLColor(),
                                 .ShadowColor = clGray,
                                 .BiDiMode = static_cast<uint8_t>(FGrid->BiDiMode())});
}

// ---- Hints and clicks

void TFooterPanel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_HINTSHOW: CMHintShow(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    default: TCustomPanel::Dispatch(m); return;
    }
}

// Asks OnGridHint for the hint of the column under the cursor, reported on the last row; a Result
// of 1 suppresses the hint while the footer's ShowHint is off. FLastHintX keeps the column so
// MouseMove can cancel the hint when the mouse leaves it.
void TFooterPanel::CMHintShow(TMessage& m)
{
    auto* info = reinterpret_cast<THintInfo*>(m.LParam);
    const bool show = FGrid->FloatingFooter()->ShowHint();
    if (!info) return;
    const int col = ColumnAt(info->CursorPos.X);
    if (col >= 0 && FGrid->OnGridHint) FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, col, info->HintStr);
    FLastHintX = show ? col : -1;
    m.Result = show ? 0 : 1;
}

void TFooterPanel::CMMouseLeave(TMessage& m)
{
    TCustomPanel::Dispatch(m);
    // Forgetting the column keeps MouseMove from cancelling a hint after the mouse comes back.
    FLastHintX = -1;
}

void TFooterPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomPanel::MouseMove(Shift, X, Y);
    const int col = ColumnAt(X);
    // Each column has its own hint.
    if (FLastHintX >= 0 && col != FLastHintX) {
        Application->CancelHint();
        FLastHintX = col;
    }
}

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomPanel::MouseUp(Button, Shift, X, Y);
    // OnClick fires on every release; OnClickCell names the grid's last row and the display column
    // under X.
    if (FGrid->OnClick) FGrid->OnClick(FGrid);
    const int col = ColumnAt(X);
    // Right of the last column there is no cell to report.
    if (col >= 0 && FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, col);
}
