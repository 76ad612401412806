// Printing and print preview: the page layout engine (column widths, fit to page, column bands, pages of
// rows with repeated fixed rows, header and footer, page frame) and the drawing of cells on the page. Pages are
// laid out under MM_LOMETRIC: tenths of a millimetre, y growing upwards from the page top at y = 0, so a
// position below the top (its depth) is drawn at y = -depth.
#include "grid/data/ZozIvorovOdor.h"

#include "grid/base/DrawRoutines.h"
#include "grid/base/MarkupRender.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/CellPaintState.h"
#include "platform/graphics/GdiConst.h"
#include "platform/graphics/MeasureCanvas.h"
#include "platform/graphics/WorldTransform.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Printers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The blank-joined header and footer items: in front at a left position, behind elsewhere.
void AddItem(std::string& text, const std::string& item, bool left)
{
    text = left ? item + " " + text : text + " " + item;
}

std::string JoinWithBlank(const std::string& A, const std::string& B)
{
    if (B.empty()) return A;
    if (A.empty()) return B;
    return A + " " + B;
}

bool IsTop(TPrintPosition p) { return p >= ppTopLeft && p <= ppTopCenter; }
bool IsBottom(TPrintPosition p) { return p >= ppBottomLeft && p <= ppBottomCenter; }
bool IsLeft(TPrintPosition p) { return p == ppTopLeft || p == ppBottomLeft; }

// The lines of a cell text: one, or one per line break with multi-line cells; URL protocols left out when the
// grid shows links without them.
std::vector<std::string> CellLines(std::string text, bool multiLine, bool stripUrls)
{
    std::vector<std::string> lines;
    if (!multiLine) {
        lines.push_back(text);
    } else {
        const int n = CountLines(text, true);
        for (int i = 0; i < n; ++i) {
            std::string line;
            CutFirstLine(text, true, line);
            lines.push_back(line);
        }
    }
    if (stripUrls)
        for (std::string& line : lines) StripURLProtocol(line);
    return lines;
}

// Text is measured as on a 2540 DPI device whatever the page is drawn on (a device pixel is then a hundredth of
// a millimetre, so rounding stays below a logical unit): the preview and the paper break at the same rows.
constexpr int MeasureDpi = 2540;

// Drawn transparent where a cell graphic leaves its bitmap untouched.
constexpr TColor GraphicKey = 0x00FF00FF;

// A cell graphic is painted at most this many times its screen size, on at most this many pixels.
constexpr int MaxGraphicScale = 8;
constexpr long long MaxGraphicPixels = 16'000'000;

// Controls that work on screen only (buttons, comment marks, balloons, scroll bars) stay off the page.
bool PrintsOnPaper(TCellType t)
{
    switch (t) {
    case ctButton:
    case ctBitButton:
    case ctExpand:
    case ctComment:
    case ctBalloon:
    case ctScrollbar:
    case ctRotated: return false;
    default: return true;
    }
}

// Cells whose own text is replaced by the state they show.
bool ShowsNoText(TCellType t)
{
    return t == ctDataCheckBox || t == ctDataImage || t == ctVirtCheckBox || t == ctRowCheckBox;
}

// The box a text rotated counter-clockwise by `degrees` takes, and where its start point lies in that box:
// the text is written from (Left + X, Top + Y) of the box it is placed in.
struct TRotatedExtent {
    int Width, Height;
    int X, Y;
};
TRotatedExtent RotatedExtent(int textWidth, int lineHeight, int degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double cs = std::cos(a), sn = std::sin(a);
    // Corners of the text box turned about its start point, y growing downwards.
    const double xs[] = {0, textWidth * cs, lineHeight * sn, textWidth * cs + lineHeight * sn};
    const double ys[] = {0, -textWidth * sn, lineHeight * cs, -textWidth * sn + lineHeight * cs};
    const double minX = *std::min_element(std::begin(xs), std::end(xs));
    const double maxX = *std::max_element(std::begin(xs), std::end(xs));
    const double minY = *std::min_element(std::begin(ys), std::end(ys));
    const double maxY = *std::max_element(std::begin(ys), std::end(ys));
    return {static_cast<int>(std::lround(maxX - minX)), static_cast<int>(std::lround(maxY - minY)),
            static_cast<int>(std::lround(-minX)), static_cast<int>(std::lround(-minY))};
}

}  // namespace

// ============================================================================ One run of the engine

struct TZozIvorovOdor::TPrintRun {
    TZozIvorovOdor& G;
    TPrintSettings& S;
    TCanvas* C;
    int Pass;
    bool SelectedOnly;
    int PageCount;
    TMeasureCanvas M{MeasureDpi};  // every text measure of the layout, whatever C is
    TCanvas MarkupMeasure;         // mark-up is laid out in screen pixels

    int Spacing = 0;  // s: an eighth of a text line of the print font
    int Pad = 0;      // inner cell margin: half a "g"
    int HeaderLine = 0, FooterLine = 0;
    double Px = 254.0 / 96;  // tenths of a millimetre per screen pixel
    int ColumnExtra = 0;     // m
    double Scale = 1.0;
    int PageWidth = 0, PageBottom = 0;  // PageBottom is a negative y
    int PageIndex = 0, Band = 0, PageInBand = 0;
    bool MultiBand = false;
    int HeaderHeight = 0, FooterHeight = 0;
    std::string MarkupTitle;  // the title lines when they are mark-up: one block below the header line
    int MarkupTitleHeight = 0;
    bool Cancel = false;
    bool RepeatCols = false;
    int CachedRow = -1, CachedHeight = 0;

    TPrintRun(TZozIvorovOdor& grid, TCanvas* canvas, int pass, bool selectedOnly, int pageCount)
        : G(grid), S(*grid.FPrintSettings), C(canvas), Pass(pass), SelectedOnly(selectedOnly), PageCount(pageCount)
    {
    }

    bool Draws() const { return Pass == gppPreview || Pass == gppPrint; }
    int PageNumber() const { return PageIndex + 1; }
    bool PageInRange(int n) const { return n >= G.FPrintPageFrom && n <= G.FPrintPageTo; }
    bool DrawsPage() const { return Draws() && PageInRange(PageNumber()); }
    int PageHeight() const { return -PageBottom; }
    int Y(int depth) const { return -depth; }
    int Width(int c) const { return c >= 0 && c < static_cast<int>(G.MaxWidths.size()) ? G.MaxWidths[c] : 0; }
    int& Indent(int c)
    {
        if (c >= static_cast<int>(G.Indents.size())) G.Indents.resize(c + 1, 0);
        return G.Indents[c];
    }
    int Round(double v) const { return static_cast<int>(std::lround(v)); }
    // A logical length in device pixels of the canvas drawn on.
    int DeviceLength(double logical) const { return Round(logical * GetDeviceCaps(C, LOGPIXELSY) / 254.0); }

    // ---- Selection
    bool IsRowPrinted(int r) const
    {
        if (!SelectedOnly) return true;
        if (r < G.FixedRows() && S.FixedCellsAlways()) return true;
        if (G.MouseActions()->DisjunctRowSelect())
            return G.RowSelectFlag(G.MouseActions()->RowSelectPersistent() ? G.RealRowIndex(r) : r);
        const TGridRect sel = G.Selection();
        return r >= sel.Top && r <= sel.Bottom;
    }
    bool IsColPrinted(int c) const
    {
        if (!SelectedOnly || G.MouseActions()->DisjunctRowSelect()) return true;
        if (c < G.FixedCols() && S.FixedCellsAlways()) return true;
        if (G.MouseActions()->DisjunctColSelect()) return G.ColSelect(c);
        const TGridRect sel = G.Selection();
        return c >= sel.Left && c <= sel.Right;
    }

    // ---- Fonts: the canvas drawn on and the measuring canvas always hold the same one
    void UseFont(const TFont* font, double scale = 1.0)
    {
        C->Font()->Assign(font);
        const double saved = G.FFontScaleFactor;
        G.FFontScaleFactor = scale;
        C->Font()->SetHeight(G.MapFontHeight(font->Size()));
        G.FFontScaleFactor = saved;
        M.Font()->Assign(C->Font());
    }
    void UseRotation(int degrees)
    {
        C->Font()->SetOrientation(degrees * 10);
        M.Font()->SetOrientation(degrees * 10);
    }
    using TLook = TCellLook;
    // The cell's printing font, colours, alignment and word wrap; `c` is the display column.
    void CellLook(int c, int r, TLook& look)
    {
        look = G.CellLook(c, r, true);
        G.GetCellWordWrap(G.RealColIndex(c), r, look.WordWrap);
    }
    // The text a cell prints: none for cells that show only their state, a formula's result.
    std::string CellText(int rc, int r)
    {
        const TPoint base = G.BaseCell(rc, r);
        if (const TCellGraphic* g = G.GetCellGraphic(base.X, base.Y); g && ShowsNoText(g->CellType())) return "";
        std::string text = G.GetFormattedCell(rc, r);
        if (DetectTextKind(text, G.EnableHTML()) == tkFormula) G.GetCalculatedCell(rc, r, text);
        return text;
    }
    bool StripUrls() const { return G.URLShow() && !G.URLFull(); }
    // Word-wrapped text fills its column when columns keep their screen widths.
    bool Wraps(const TLook& look, bool rotated) const { return look.WordWrap && S.NoAutoSize() && !rotated; }
    // The width word-wrapped text is broken in: the text box of PrintRow for the cell at display column c.
    int WrapWidth(int c, int ex, TAlignment ha)
    {
        int w = 0;
        for (int i = 0; i <= ex; ++i) w += Width(c + i) + ColumnExtra;
        return std::max(1, w - Round(2 * Px) - (ha == taCenter ? 2 * Pad : Pad));
    }

    // Printed mark-up: with the grid's pictures, no blinking, no hover.
    TMarkupRequest PrintMarkupRequest(const std::string& text, const TRect& bounds, bool wordWrap, double scale)
    {
        return TMarkupRequest{.Text = text,
                              .Bounds = bounds,
                              .Images = G.GridImages(),
                              .Pictures = G.PictureContainer(),
                              .PictureCache = G.ImageCache(),
                              .ShadowOffset = 0,
                              .Printing = true,
                              .BlinkOn = false,
                              .WordWrap = wordWrap,
                              .PrintScale = scale,
                              .AnchorColor = G.URLColor()};
    }

    // ---- Measuring a cell: width and height in logical units
    // At the fit scale, as the mark-up is printed: its font and its width grow with the columns.
    TSize MeasureMarkup(const std::string& text, const TFont& font, int c, bool wordWrap)
    {
        MarkupMeasure.Font()->Assign(&font);
        if (Scale != 1.0)
            MarkupMeasure.Font()->SetHeight(
                -std::max(1, Round(font.Size() * ScreenPixelsPerInch / 72.0 * Scale)));
        const int width = S.NoAutoSize() ? Round((G.ColWidths(c) + 12) * Scale) : 65535;
        TMarkupRequest request = PrintMarkupRequest(text, TRect(0, 0, width, 65535), wordWrap, 1.0);
        const TMarkupResult measured = ::MeasureMarkup(&MarkupMeasure, request);
        return TSize(Round(measured.Width * Px), Round(measured.Height * Px) - Round(Spacing * Px));
    }
    TSize MeasureCell(int c, int r)
    {
        const int rc = G.RealColIndex(c);
        TLook look;
        CellLook(c, r, look);
        std::string text = CellText(rc, r);
        const int kind = DetectTextKind(text, G.EnableHTML());
        TPoint graphic(0, 0);
        if (S.PrintGraphics()) {
            if (const TCellGraphic* g = G.GetCellGraphic(rc, r)) {
                graphic = G.GetCellGraphicSize(rc, r);
                // The size above leaves out the height of a picture beside the text (the screen adds it to the
                // text's); on paper the row holds the taller of the two, so the picture's own height counts.
                if (g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText)
                    graphic.Y = std::max(graphic.Y, G.GetScaledCellGraphicSize(rc, r, G.ColWidths(c),
                                                                               G.RowHeights(r), 1.0).Y);
                graphic = TPoint(Round(graphic.X * Px), Round(graphic.Y * Px));
            }
        }
        TSize size;
        if (kind == tkMarkup) {
            size = MeasureMarkup(text, look.Font, c, look.WordWrap);
        } else {
            if (kind == tkRichText) text = RtfPlainText(text);
            int angle = 0;
            const bool rotated = G.IsRotated(rc, r, angle);
            // Measured at the scale the row is printed at, so that grown text keeps to its row.
            UseFont(&look.Font, Scale);
            if (text.empty()) text = "gh";
            if (Wraps(look, rotated)) {
                const TPoint ext = G.CellExt(rc, r);
                TRect box(0, 0, WrapWidth(c, ext.X, look.HA), 0);
                M.DrawText(text, box, G.DrawTextBiDiModeFlags(DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL));
                size = TSize(box.Right - box.Left, box.Top - box.Bottom);
            } else {
                int widest = 0;
                const std::vector<std::string> lines = CellLines(text, G.Multilinecells(), StripUrls());
                for (const std::string& line : lines) widest = std::max(widest, M.TextWidth(line));
                const int height = M.TextHeight("gh") * static_cast<int>(lines.size());
                size = TSize(widest + graphic.X, height);
                if (rotated) {
                    const double a = angle * M_PI / 180.0;
                    size = TSize(Round(std::fabs(std::cos(a)) * size.cx) + Round(std::fabs(std::sin(a)) * height),
                                 Round(std::fabs(std::sin(a)) * widest) + Round(std::fabs(std::cos(a)) * height));
                }
            }
            UseFont(S.Font());
        }
        size.cx = std::max<int>(size.cx, graphic.X);
        size.cy = std::max<int>(size.cy, graphic.Y);
        if (G.OnCustomCellSize) {
            TPoint p(size.cx, size.cy);
            G.OnCustomCellSize(&G, C, rc, r, p, true);
            size = TSize(p.X, p.Y);
        }
        return size;
    }

    // ---- Row heights
    int RowHeight(int r)
    {
        if (r == CachedRow) return CachedHeight;
        int h = 0;
        if (S.NoAutoSizeRow()) {
            h = Round(G.RowHeights(r) * Px) - 4;
        } else if (S.UseFixedHeight()) {
            h = S.FixedHeight();
        } else {
            int last = 0;
            bool any = false;
            for (int c = G.FPrintRect.Left; c <= G.FPrintRect.Right; ++c) {
                const int rc = G.RealColIndex(c);
                last = MeasureCell(c, r).cy;
                if (G.CellExt(rc, r).Y > 0) continue;  // merged across rows: the rows share its height
                h = std::max(h, last);
                any = true;
            }
            if (!any) h = last;
            h += h / 8;
            if (G.OnPrintSetRowHeight) G.OnPrintSetRowHeight(&G, r, h);
        }
        CachedRow = r;
        CachedHeight = h;
        return h;
    }
    // What a row takes on the page.
    int PrintedHeight(int r) { return 2 * Spacing + RowHeight(r) + S.RowSpacing(); }

    // Runs draw(device rectangle) with the canvas in device pixels under MM_TEXT; `box` is in depths. Mark-up,
    // cell graphics and the custom draw event work in pixels.
    template <class F>
    void InDevicePixels(const TRect& box, F&& draw)
    {
        TPoint p[2] = {{box.Left, Y(box.Top)}, {box.Right, Y(box.Bottom)}};
        LPtoDP(C, p, 2);
        TFont font;
        font.Assign(C->Font());
        const int saved = C->SaveDC();
        SetMapMode(C, MM_TEXT);
        C->SetViewportOrg(0, 0);
        C->SetWindowOrg(0, 0);
        try {
            draw(TRect(std::min(p[0].X, p[1].X), std::min(p[0].Y, p[1].Y), std::max(p[0].X, p[1].X),
                       std::max(p[0].Y, p[1].Y)));
        } catch (...) {
            C->RestoreDC(saved);
            C->Font()->Assign(&font);
            throw;
        }
        C->RestoreDC(saved);
        C->Font()->Assign(&font);
    }

    // ---- Set-up and column widths
    void SetUp();
    void ColumnWidths();
    void FitToPage();
    int Run();
    void HeaderFooterHeights();
    void MeasureMarkupTitle();
    void PageLoop(int bandEnd, int& lastPageRow, bool& finishedLast, int& depth);
    int PrintRow(int depth, int firstCol, int lastCol, int r);
    // `back` is the box the background fills.
    void PrintCellContent(int c, int rc, int r, const TRect& box, const TRect& back, const TPoint& ext, int lastCol);
    void PrintCellText(const std::string& text, int kind, int rc, int r, TRect textBox, const TRect& box,
                       const TPoint& ext, int lastCol, const TLook& look);
    void PrintMarkup(const std::string& text, TRect box, const TLook& look, double scale);
    void PrintRotated(const std::string& text, int angle, TRect box, const TLook& look);
    void PrintGraphic(int c, int rc, int r, const TRect& box, const TLook& look, int textWidth);
    void PrintFixedPart(int depth, int r);
    void PrintHeaderFooter();
    std::string PageNumberText();
    void PageFrame(int depth, int bandEnd);
    void StartNextPage();
};

void TZozIvorovOdor::TPrintRun::SetUp()
{
    // Device resolution against the screen the grid measures its columns on.
    const double ratio = GetDeviceCaps(C, LOGPIXELSX) / static_cast<double>(ScreenPixelsPerInch);
    SetMapMode(C, MM_LOMETRIC);
    G.FFontScaleFactor = 1.0;
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(S.BorderStyle());
    C->Pen()->SetWidth(S.Borders() == pbDouble ? 10 : 2);
    UseFont(S.HeaderFont());
    HeaderLine = M.TextHeight("gh");
    UseFont(S.FooterFont());
    FooterLine = M.TextHeight("gh");
    UseFont(S.Font());
    Spacing = static_cast<int16_t>(M.TextHeight("gh") / 8);
    Pad = static_cast<int16_t>(M.TextWidth("g") / 2);
    switch (Pass) {
    case gppPreview:
    case gppCountPreview: {
        // The display rectangle, in device pixels of this canvas, measured in tenths of a millimetre.
        TPoint corners[] = {{G.PrevRect.Left, G.PrevRect.Top}, {G.PrevRect.Right, G.PrevRect.Bottom}};
        const TPoint org = C->SetViewportOrg(0, 0);
        DPtoLP(C, corners, 2);
        C->SetViewportOrg(org.X, org.Y);
        G.PrevRect = TRect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
        PageWidth = G.PrevRect.Right - G.PrevRect.Left;
        PageBottom = G.PrevRect.Bottom - G.PrevRect.Top;
        break;
    }
    case gppPrint: {
        const TRect clip = C->GetClipBox();
        PageWidth = clip.Right - clip.Left;
        PageBottom = clip.Bottom;
        break;
    }
    default:
        PageWidth = G.PrevRect.Right - G.PrevRect.Left;
        PageBottom = -G.PrevRect.Bottom - G.PrevRect.Top;
        break;
    }
    G.FPrintPageRect = TRect(0, 0, PageWidth, PageBottom);
    Px = 254.0 / GetDeviceCaps(C, LOGPIXELSX) * ratio;
    ColumnExtra = S.UseFixedWidth() ? 0 : S.ColumnSpacing() + 20;
    Scale = 1.0;
    MeasureMarkupTitle();
}

void TZozIvorovOdor::TPrintRun::ColumnWidths()
{
    // Sized by the columns: a grid of any width has its table (columns 0..511 at least, as readers expect).
    G.MaxWidths.assign(std::max({G.ColCount(), G.FPrintRect.Right + 1, MaxHideableColumns}), 0);
    G.Indents.assign(G.MaxWidths.size() + 1, 0);
    const TGridRect& R = G.FPrintRect;
    if (S.NoAutoSize()) {
        for (int c = R.Left; c <= R.Right; ++c)
            if (IsColPrinted(c)) G.MaxWidths[c] = static_cast<int>(std::lround(G.ColWidths(c) * Px));
        return;
    }
    const bool fixedRows = S.RepeatFixedRows();
    for (int r = 0; r <= R.Bottom || (fixedRows && r < G.FixedRows()); ++r) {
        const bool inRange = r >= R.Top && r <= R.Bottom;
        if (!inRange && !(fixedRows && r < G.FixedRows())) continue;
        for (int c = R.Left; c <= R.Right; ++c) {
            if (!IsColPrinted(c)) continue;
            const int rc = G.RealColIndex(c);
            if (G.CellExt(rc, r).X > 0 || !G.IsBaseCell(rc, r)) continue;  // merged across columns
            const int w = S.UseFixedWidth() ? S.FixedWidth() : MeasureCell(c, r).cx;
            G.MaxWidths[c] = std::max(G.MaxWidths[c], w);
        }
    }
}

void TZozIvorovOdor::TPrintRun::FitToPage()
{
    if (S.FitToPage() == fpNever) return;
    const TGridRect& R = G.FPrintRect;
    int total = 0;
    for (int c = R.Left; c <= R.Right; ++c)
        if (IsColPrinted(c)) total += G.MaxWidths[c] + ColumnExtra;
    const int spacing = (R.Right - R.Left + 1) * ColumnExtra;
    double scale = 1.0;
    if (total != spacing)
        scale = static_cast<double>(PageWidth - S.RightSize() - S.LeftSize() - spacing) / (total - spacing);
    if (S.FitToPage() == fpShrink && scale > 1) scale = 1;
    if (S.FitToPage() == fpGrow && scale < 1) scale = 1;
    if (S.FitToPage() == fpCustom && scale != 1) {
        bool allow = true;
        if (G.OnFitToPage) G.OnFitToPage(&G, scale, allow);
        if (!allow) scale = 1;
    }
    if (scale == 1) return;
    Scale = scale;
    CachedRow = -1;  // a height measured before the scale was known
    for (int c = R.Left; c <= R.Right; ++c) G.MaxWidths[c] = static_cast<int>(G.MaxWidths[c] * scale);
}

// The title lines form one mark-up block when they are mark-up. It is measured in every pass, so that the
// counting pass gives the header the room the printing pass uses.
void TZozIvorovOdor::TPrintRun::MeasureMarkupTitle()
{
    MarkupTitle.clear();
    MarkupTitleHeight = 0;
    if (S.Title() == ppNone || !S.TitleText().empty() || S.TitleLines()->Count() == 0) return;
    std::string joined;
    for (int i = 0; i < S.TitleLines()->Count(); ++i) joined += (*S.TitleLines())[i];
    if (DetectTextKind(joined, true) != tkMarkup) return;
    MarkupTitle = joined;
    MarkupTitleHeight = MeasureMarkup(joined, *S.HeaderFont(), 0, false).cy + Round(Spacing * Px);
}

void TZozIvorovOdor::TPrintRun::HeaderFooterHeights()
{
    const TPrintPosition items[] = {S.Time(), S.Date(), S.PageNr(), S.Title()};
    const bool top = std::any_of(std::begin(items), std::end(items), IsTop);
    const bool bottom = std::any_of(std::begin(items), std::end(items), IsBottom);
    const int titleLines = S.TitleLines()->Count();
    const bool markup = !MarkupTitle.empty();
    HeaderHeight = S.HeaderSize();
    if (top) {
        HeaderHeight += Spacing + HeaderLine;
        if (titleLines > 0 && IsTop(S.Title()))
            HeaderHeight += markup ? MarkupTitleHeight + S.HeaderSize() : (titleLines - 1) * HeaderLine;
    }
    FooterHeight = Spacing + FooterLine + S.FooterSize();
    if (bottom) {
        FooterHeight = 2 * (Spacing + FooterLine) + S.FooterSize();
        if (titleLines > 0 && IsBottom(S.Title()))
            FooterHeight += markup ? MarkupTitleHeight : (titleLines - 1) * FooterLine;
    }
}

std::string TZozIvorovOdor::TPrintRun::PageNumberText()
{
    std::string text;
    int pageNum = PageIndex + 1;
    if (MultiBand) {
        pageNum = PageInBand + 1;
        text = std::to_string(pageNum) + "-" + std::to_string(Band);
    } else {
        text = std::to_string(PageIndex + 1 + S.PageNumberOffset());
        // Without a counting pass there is no page count to show.
        if (!S.PageNumSep().empty() && G.FPrintCounted && PageCount > 1)
            text += S.PageNumSep() + std::to_string(static_cast<long long>(PageCount) + S.MaxPagesOffset());
    }
    G.PrintGetPageNum(pageNum, Band, text);
    return text;
}

void TZozIvorovOdor::TPrintRun::PrintHeaderFooter()
{
    if (!DrawsPage()) return;
    // Top left, top right, top centre, bottom left, bottom right, bottom centre.
    std::string texts[7];
    const auto add = [&](TPrintPosition p, const std::string& item) {
        if (p != ppNone) AddItem(texts[p], item, IsLeft(p));
    };
    add(S.Time(), FormatDateTime("hh:nn", Now()));
    add(S.Date(), FormatDateTime(S.DateFormat(), Now()));
    add(S.PageNr(), S.PagePrefix() + " " + PageNumberText() + " " + S.PageSuffix());
    const TStringList& lines = *S.TitleLines();
    if (S.Title() != ppNone) {
        if (!S.TitleText().empty()) {
            add(S.Title(), S.TitleText());
        } else if (lines.Count() > 0 && MarkupTitle.empty()) {
            std::string& t = texts[S.Title()];
            t = IsLeft(S.Title()) ? JoinWithBlank(lines[0], t) : JoinWithBlank(t, lines[0]);
        }
    }
    const int saved = C->SaveDC();
    C->Brush()->SetStyle(bsClear);
    const auto place = [&](TPrintPosition p, const std::string& text, int depth) {
        const int w = C->TextWidth(text);
        int x = S.LeftSize();
        if (p == ppTopRight || p == ppBottomRight) x = PageWidth - w - S.RightSize() - 20;
        if (p == ppTopCenter || p == ppBottomCenter) x = (PageWidth - w) / 2;
        C->TextOut(x, Y(depth), text);
    };
    const bool moreTitleLines = S.TitleText().empty() && lines.Count() > 1 && MarkupTitle.empty();
    UseFont(S.HeaderFont());
    for (TPrintPosition p : {ppTopLeft, ppTopRight, ppTopCenter}) place(p, texts[p], S.HeaderSize());
    if (IsTop(S.Title()) && moreTitleLines)
        for (int i = 1; i < lines.Count(); ++i) place(S.Title(), lines[i], S.HeaderSize() + i * HeaderLine);
    UseFont(S.FooterFont());
    const int footerTop = PageHeight() - S.FooterSize() - Spacing - FooterLine;
    for (TPrintPosition p : {ppBottomLeft, ppBottomRight, ppBottomCenter}) place(p, texts[p], footerTop);
    if (IsBottom(S.Title()) && moreTitleLines)
        for (int i = 1; i < lines.Count(); ++i) place(S.Title(), lines[i], footerTop + i * FooterLine);
    C->RestoreDC(saved);
    if (!MarkupTitle.empty()) {
        // Below the header's line of texts, or above the footer's.
        const int top =
            IsTop(S.Title()) ? S.HeaderSize() + Spacing + HeaderLine : PageHeight() - FooterHeight + S.FooterSize();
        TLook look;
        look.Font.Assign(S.HeaderFont());
        PrintMarkup(MarkupTitle,
                    TRect(S.LeftSize() - Pad, top - Spacing, PageWidth - S.RightSize(), top + MarkupTitleHeight), look,
                    1.0);
    }
    UseFont(S.Font());
}

void TZozIvorovOdor::TPrintRun::PageFrame(int depth, int bandEnd)
{
    if (!DrawsPage()) return;
    const TPrintBorders b = S.Borders();
    const int left = RepeatCols ? Indent(0) : Indent(G.FPrintColStart);
    const int right = Indent(bandEnd + 1);
    const int top = HeaderHeight + S.TitleSpacing();
    const int bottom = depth - Spacing / 2;
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(S.BorderStyle());
    C->Pen()->SetWidth(b == pbDouble ? 10 : 2);
    if (b == pbAround || b == pbAroundVertical || b == pbAroundHorizontal) {
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(left, Y(top), right, Y(bottom));
    }
    if (b == pbDouble || b == pbHorizontal || b == pbAroundHorizontal) {
        C->MoveTo(left, Y(bottom));
        C->LineTo(right, Y(bottom));
    }
    if ((b == pbDouble || b == pbVertical || b == pbAroundVertical) && RepeatCols)
        for (int c = 0; c <= G.FixedCols(); ++c) {
            C->MoveTo(Indent(c), Y(top));
            C->LineTo(Indent(c), Y(bottom));
        }
}

void TZozIvorovOdor::TPrintRun::StartNextPage()
{
    const int n = PageIndex + 2;
    if (!PageInRange(n)) return;
    if (Pass == gppPrint && n - 1 >= G.FPrintPageFrom) {
        Printer()->NewPage();
        C = Printer()->Canvas();
    }
    SetMapMode(C, MM_LOMETRIC);
    if (Draws() && G.OnPrintPage) G.OnPrintPage(&G, C, n, PageWidth, PageBottom);
}

int TZozIvorovOdor::TPrintRun::PrintRow(int depth, int firstCol, int lastCol, int r)
{
    const int rowHeight = RowHeight(r);
    const int R = 2 * Spacing + rowHeight + S.RowSpacing();
    if (!DrawsPage()) return R;
    const double savedScale = G.FFontScaleFactor;
    G.FFontScaleFactor = Scale;
    const bool print = Pass == gppPrint;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (!IsColPrinted(c)) continue;
        const int rc = G.RealColIndex(c);
        const TPoint ext = G.CellExt(rc, r);
        int W = 0;
        for (int i = 0; i <= ext.X; ++i) W += Width(c + i) + ColumnExtra;
        int B = R;
        for (int k = r + 1; k <= r + ext.Y; ++k) {
            const int t = static_cast<int>((G.RowHeights(k) - 4) * Px);
            B += t + t / 8 + 2 * Spacing + S.RowSpacing();
        }
        const TRect box(Indent(c), depth, Indent(c) + W, depth + B);  // in depths, turned into y when drawn
        const TPrintBorders b = S.Borders();
        TCellBorders sides = 0;
        if (b == pbSingle || b == pbDouble) sides = AllCellBorders;
        if (b == pbHorizontal || b == pbAroundHorizontal) sides = CellBorderBit(cbTop) | CellBorderBit(cbBottom);
        if (b == pbVertical || b == pbAroundVertical) sides = CellBorderBit(cbLeft) | CellBorderBit(cbRight);
        TPen pen;
        pen.SetWidth(1);
        pen.SetColor(S.BorderColor());
        G.GetCellPrintBorder(rc, r, &pen, sides);

        if (G.IsBaseCell(rc, r)) {
            // Where a side has no line the background keeps two pen widths off it.
            TRect back = box;
            if (!(sides & CellBorderBit(cbLeft))) back.Left += 2 * pen.Width();
            if (!(sides & CellBorderBit(cbTop))) back.Top += 2 * pen.Width();
            PrintCellContent(c, rc, r, box, back, ext, lastCol);
        }

        // Border lines: a merged area keeps its outline only.
        if (!G.IsBaseCell(rc, r)) {
            const TPoint base = G.BaseCell(rc, r);
            const TPoint span = G.CellExt(base.X, base.Y);
            if (span.X > 0) sides &= ~(CellBorderBit(cbLeft) | CellBorderBit(cbRight));
            if (span.Y > 0) sides &= ~(CellBorderBit(cbTop) | CellBorderBit(cbBottom));
        }
        const int width = print ? std::max(1, Round(pen.Width() * Px)) : pen.Width();
        C->Pen()->SetColor(pen.Color());
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(width);
        TRect line = box;
        if (line.Bottom > PageHeight() - S.FooterSize()) {
            line.Bottom = line.Top + R;
            sides &= ~CellBorderBit(cbBottom);
        }
        if (line.Right > PageWidth) line.Right = std::min(line.Right, Indent(lastCol + 1));
        const int lx = rc > firstCol ? line.Left - width : line.Left;
        if (sides & CellBorderBit(cbLeft)) C->MoveTo(lx, Y(line.Top)), C->LineTo(lx, Y(line.Bottom));
        if (sides & CellBorderBit(cbRight)) C->MoveTo(line.Right, Y(line.Top)), C->LineTo(line.Right, Y(line.Bottom));
        if (sides & CellBorderBit(cbTop)) C->MoveTo(line.Left, Y(line.Top)), C->LineTo(line.Right, Y(line.Top));
        if (sides & CellBorderBit(cbBottom))
            C->MoveTo(line.Left, Y(line.Bottom)), C->LineTo(line.Right, Y(line.Bottom));
    }
    G.FFontScaleFactor = savedScale;
    return R;
}

// Background, text, graphic and the custom draw event of a base cell.
void TZozIvorovOdor::TPrintRun::PrintCellContent(int c, int rc, int r, const TRect& box, const TRect& back,
                                                  const TPoint& ext, int lastCol)
{
    TLook look;
    CellLook(c, r, look);
    const TRect area(back.Left, Y(back.Top), back.Right, Y(back.Bottom));
    if (look.Brush.Color() != clNone && look.ColorTo != clNone) {
        InDevicePixels(back, [&](const TRect& d) {
            FillGradient(C, look.Brush.Color(), look.ColorTo, 64, d, look.Gradient == GradientHorizontal);
        });
    } else if (look.Brush.Color() != clNone) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(look.Brush.Color());
        C->FillRect(area);
    }

    const std::string text = CellText(rc, r);
    const int kind = DetectTextKind(text, G.EnableHTML());
    // Where a graphic is printed, the text keeps clear of it.
    TRect textBox = box;
    bool showText = true;
    int graphicWidth = 0, graphicHeight = 0;
    TCellGraphic* graphic = nullptr;
    if (S.PrintGraphics()) {
        TCellHAlign ha = haLeft;
        TCellVAlign va = vaTop;
        graphic = G.GetCellGraphicLayout(rc, r, graphicWidth, graphicHeight, showText, ha, va);
        if (graphic && !PrintsOnPaper(graphic->CellType())) {
            graphic = nullptr;
            showText = true;
        }
        if (graphic && showText && graphicWidth > 0) {
            const TCellType t = graphic->CellType();
            const int room = Round(graphicWidth * Px);  // as much as measuring gave the cell for it
            const bool check = IsCheckOrRadioButtonKind(t);
            if (check ? look.HA == taLeftJustify : (ha == haLeft || (ha == haBeforeText && look.HA == taLeftJustify)))
                textBox.Left += room;
            else if (!check && (ha == haRight || (ha == haAfterText && look.HA == taRightJustify)))
                textBox.Right -= room;
            if (!check && va == vaAboveText) textBox.Top += Round((G.XYOffset().Y + graphicHeight) * Px);
        }
    }
    UseFont(&look.Font, Scale);
    C->Font()->SetColor(look.Font.Color());
    C->Brush()->SetStyle(bsClear);
    int textWidth = 0;
    if (showText)
        for (const std::string& line : CellLines(text, G.Multilinecells(), StripUrls()))
            textWidth = std::max(textWidth, C->TextWidth(line));
    // The graphic's bitmap covers the cell: it goes first, the text keeps clear of the graphic.
    if (graphic) PrintGraphic(c, rc, r, box, look, textWidth);
    textBox.Left = std::min(textBox.Left, textBox.Right);
    textBox.Top = std::min(textBox.Top, textBox.Bottom);
    if (showText) PrintCellText(text, kind, rc, r, textBox, box, ext, lastCol, look);
    UseFont(S.Font());

    if (G.OnCustomCellDraw)
        InDevicePixels(box, [&](const TRect& d) {
            C->Font()->Assign(S.Font());
            G.OnCustomCellDraw(&G, C, rc, r, 0, d, true);
        });
}

void TZozIvorovOdor::TPrintRun::PrintCellText(const std::string& text, int kind, int rc, int r, TRect t,
                                              const TRect& box, const TPoint& ext, int lastCol, const TLook& look)
{
    const int R = 2 * Spacing + RowHeight(r) + S.RowSpacing();
    // Past the page's right edge the cell is cut at the band's end.
    if (t.Right > PageWidth) t.Right = std::min(t.Right, Indent(lastCol + 1));
    if (kind == tkMarkup) {
        PrintMarkup(text, t, look, Scale);
        return;
    }
    if (kind == tkRichText) {
        // The painter keeps its own margin inside the box.
        G.PaintRichTextCell(rc, r, TRect(t.Left, Y(t.Top + Spacing), t.Right, Y(t.Bottom)), C);
        return;
    }
    int angle = 0;
    const bool rotated = G.IsRotated(rc, r, angle);
    if (rotated) {
        PrintRotated(CellLines(text, G.Multilinecells(), StripUrls()).front(), angle, t, look);
        return;
    }
    if (Wraps(look, false)) {
        t.Left += Round(2 * Px);
        unsigned flags = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;
        if (look.HA == taRightJustify)
            flags |= DT_RIGHT, t.Right -= Pad;
        else if (look.HA == taCenter)
            flags |= DT_CENTER, t.Left += Pad, t.Right -= Pad;
        else
            t.Left += Pad;
        TRect area(t.Left, Y(t.Top + Spacing), t.Right, Y(t.Bottom));
        C->DrawText(text, area, flags);
        return;
    }
    const std::vector<std::string> lines = CellLines(text, G.Multilinecells(), StripUrls());
    if (lines.size() <= 1) {
        TRect area(t.Left, Y(t.Top), t.Right, Y(t.Top + R + S.RowSpacing()));
        if (ext.Y > 0) area.Bottom = Y(t.Bottom);
        unsigned flags = DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL;
        if (look.HA == taRightJustify)
            flags |= DT_RIGHT;
        else if (look.HA == taCenter)
            flags |= DT_CENTER;
        if (G.EnhTextSize() && S.NoAutoSize()) {
            // Laid out as the screen lays it: from the text offset, cut with an ellipsis at the column's end.
            area.Left += G.XYOffset().X;
            area.Top += G.XYOffset().Y;
            flags |= DT_END_ELLIPSIS;
        } else {
            if (look.HA != taRightJustify) area.Left += Pad;
            if (look.HA != taLeftJustify) area.Right -= Pad;
            area.Top = Y(t.Top + Spacing);
            if (look.VA == vtaCenter)
                flags |= DT_VCENTER;
            else if (look.VA == vtaBottom)
                flags |= DT_BOTTOM;
        }
        C->DrawText(lines.empty() ? std::string() : lines[0], area, flags);
        return;
    }
    const int L = M.TextHeight("gh") + S.RowSpacing();
    const int count = static_cast<int>(lines.size());
    int o = 0;
    if (ext.Y == 0 && look.VA == vtaCenter) o = (R - (L - S.RowSpacing()) * count) / 2;
    if (ext.Y == 0 && look.VA == vtaBottom) o = R - (L - S.RowSpacing()) * count;
    const TRect clip(t.Left, Y(t.Top), t.Right, Y(box.Bottom));
    int lineTop = t.Top + o;
    for (const std::string& line : lines) {
        const int w = C->TextWidth(line);
        int x = t.Left + Pad;
        if (look.HA == taRightJustify) x = t.Right - Pad - w;
        if (look.HA == taCenter) x = t.Left + (t.Right - t.Left - w) / 2;
        C->TextRect(clip, x, Y(lineTop), line);
        lineTop += L - S.RowSpacing();
    }
}

// Mark-up is rendered in device pixels, with the cell font as large on the page as its point size says.
void TZozIvorovOdor::TPrintRun::PrintMarkup(const std::string& text, TRect box, const TLook& look, double scale)
{
    box.Left += Pad;
    box.Right -= Pad + Round(2 * Px);
    box.Top += Spacing;
    InDevicePixels(box, [&](const TRect& d) {
        const double dpi = GetDeviceCaps(C, LOGPIXELSY);
        C->Font()->Assign(&look.Font);
        C->Font()->SetHeight(-std::max(1, Round(look.Font.Size() * dpi / 72.0 * scale)));
        C->Brush()->SetStyle(bsClear);
        DrawMarkup(C, PrintMarkupRequest(text, d, look.WordWrap, dpi / ScreenPixelsPerInch * scale));
    });
}

// A rotated line placed by the cell's alignment in the cell less its margins, clipped to the cell.
void TZozIvorovOdor::TPrintRun::PrintRotated(const std::string& text, int angle, TRect box, const TLook& look)
{
    InDevicePixels(box, [&](const TRect& d) {
        C->Font()->SetHeight(-std::max(1, DeviceLength(std::abs(C->Font()->Height()))));
        C->Font()->SetOrientation(0);
        const TRotatedExtent e = RotatedExtent(C->TextWidth(text), C->TextHeight("gh"), angle);
        TRect inner = d;
        const int pad = DeviceLength(Pad);
        InflateRect(inner, -pad, -pad);
        int x = inner.Left, y = inner.Top;
        if (look.HA == taRightJustify) x = inner.Right - e.Width;
        if (look.HA == taCenter) x = inner.Left + (inner.Width() - e.Width) / 2;
        if (look.VA == vtaBottom) y = inner.Bottom - e.Height;
        if (look.VA == vtaCenter) y = inner.Top + (inner.Height() - e.Height) / 2;
        C->IntersectClipRect(d.Left, d.Top, d.Right, d.Bottom);
        C->SetBkMode(TRANSPARENT);
        C->Font()->SetOrientation(angle * 10);
        C->TextOut(x + e.X, y + e.Y, text);
    });
}

// The graphic as the grid paints it on screen, on a bitmap of the cell's screen size and transparent where it
// draws nothing, stretched over the cell: pictures keep their screen size on the page. The bitmap has the page's
// resolution (a whole multiple of the screen's), so that lines, edges and text come out sharp on paper.
void TZozIvorovOdor::TPrintRun::PrintGraphic(int c, int rc, int r, const TRect& box, const TLook& look, int textWidth)
{
    TCellPaintState P;
    P.ACol = c;
    P.ARow = r;
    P.RCol = rc;
    P.SelRow = r;
    P.HA = look.HA;
    P.VA = look.VA;
    P.WW = look.WordWrap;
    P.Graphic =
        G.GetCellGraphicLayout(rc, r, P.GraphicWidth, P.GraphicHeight, P.ShowText, P.GraphicHAlign, P.GraphicVAlign);
    if (!P.Graphic) return;
    P.TextWidth = Round(textWidth / Px);
    const int width = std::max(1, Round((box.Right - box.Left) / Px));
    const int height = std::max(1, Round((box.Bottom - box.Top) / Px));
    P.R = TRect(0, 0, width, height);
    int k = std::clamp(Round(static_cast<double>(DeviceLength(box.Right - box.Left)) / width), 1, MaxGraphicScale);
    while (k > 1 && static_cast<long long>(width) * height * k * k > MaxGraphicPixels) --k;
    TBitmap picture(width * k, height * k);
    TCanvas* pc = picture.Canvas();
    XFORM scale;
    scale.eM11 = scale.eM22 = static_cast<float>(k);
    SetWorldTransform(pc, scale);
    // On a plain background the bitmap takes the cell's colour, so that smoothed edges blend with it; over a
    // gradient or no colour at all it is transparent.
    const TColor back = look.Brush.Color();
    const bool transparent = back == clNone || look.ColorTo != clNone;
    pc->Brush()->SetColor(transparent ? GraphicKey : back);
    pc->FillRect(P.R);
    pc->Brush()->SetColor(back == clNone ? clWhite : back);
    pc->Font()->Assign(&look.Font);
    G.DrawCellGraphic(pc, P, P.R);
    if (transparent) {
        picture.SetTransparentColor(GraphicKey);
        picture.SetTransparent(true);
    }
    C->StretchDraw(TRect(box.Left, Y(box.Top), box.Right, Y(box.Bottom)), &picture);
}

void TZozIvorovOdor::TPrintRun::PrintFixedPart(int depth, int r)
{
    if (RepeatCols) PrintRow(depth, 0, G.FixedCols() - 1, r);
}

void TZozIvorovOdor::TPrintRun::PageLoop(int bandEnd, int& lastPageRow, bool& finishedLast, int& depth)
{
    const TGridRect& R = G.FPrintRect;
    // Once per page: the first page of a later band was announced when it was started.
    if (Draws() && Band == 1 && PageInRange(PageNumber()) && G.OnPrintPage)
        G.OnPrintPage(&G, C, PageNumber(), PageWidth, PageBottom);
    int row = R.Top;
    int rowsOnPage = 0;
    bool bodyOnPage = false;
    finishedLast = false;
    // Rows of the whole grid are new rows; a part of it reports its rows as selected ones.
    const bool whole = R.Top <= G.FixedRows() && R.Bottom >= G.RowCount() - G.FixedFooters() - 1;
    while (row <= R.Bottom && !Cancel) {
        G.ExportNotification(whole ? esExportNewRow : esExportSelRow, row);
        if (rowsOnPage == 0) {
            depth = HeaderHeight;
            PrintHeaderFooter();
            depth += S.TitleSpacing();
            const bool repeat =
                S.RepeatFixedRows() && G.FixedRows() > 0 && (row != 0 && (PageIndex > 0 || R.Top >= G.FixedRows()));
            if (repeat)
                for (int f = 0; f < G.FixedRows() && f < row; ++f) {
                    PrintFixedPart(depth, f);
                    depth += PrintRow(depth, G.FPrintColStart, bandEnd, f);
                }
            ++rowsOnPage;
        }
        if (IsRowPrinted(row)) {
            const int h = PrintedHeight(row);
            // A row taller than the whole room prints alone on its page, cut at the page's end.
            if (depth + h < PageHeight() - FooterHeight || !bodyOnPage) {
                PrintFixedPart(depth, row);
                depth += PrintRow(depth, G.FPrintColStart, bandEnd, row);
                bodyOnPage = true;
                ++row;
            }
        } else {
            ++row;
        }
        ++rowsOnPage;
        bool newPage = false;
        if (G.OnPrintNewPage) G.OnPrintNewPage(&G, row, newPage);
        const bool rowsLeft = row <= R.Bottom;
        bool ends = newPage;
        if (rowsLeft && !ends) {
            // The next printed row does not fit below what the page holds.
            int next = row;
            while (next <= R.Bottom && !IsRowPrinted(next)) ++next;
            ends = next <= R.Bottom && depth + PrintedHeight(next) >= PageHeight() - FooterHeight;
        }
        if (Draws() && (ends || !rowsLeft) && PageInRange(PageNumber())) {
            if (G.OnPrintPageDone) G.OnPrintPageDone(&G, C, row, Y(depth), PageNumber(), PageWidth, PageBottom);
            if (G.OnPrintCancel) G.OnPrintCancel(&G, PageNumber(), Cancel);
        }
        if (!rowsLeft && !newPage) break;
        if (!ends) continue;
        PageFrame(depth, bandEnd);
        lastPageRow = row;
        finishedLast = true;
        StartNextPage();
        if (G.FFastPrint && PageIndex > G.FPrintPageFrom) row = R.Bottom + 1;
        ++PageIndex;
        ++PageInBand;
        HeaderFooterHeights();
        rowsOnPage = 0;
        bodyOnPage = false;
        if (row > R.Bottom) finishedLast = true;
    }
    if (row <= R.Bottom || rowsOnPage > 0) finishedLast = false;
}

int TZozIvorovOdor::TPrintRun::Run()
{
    SetUp();
    ColumnWidths();
    FitToPage();
    const TGridRect& R = G.FPrintRect;
    if (G.OnPrintSetColumnWidth)
        for (int c = R.Left; c <= R.Right; ++c) G.OnPrintSetColumnWidth(&G, c, G.MaxWidths[c]);
    int bandStart = R.Left;
    PageIndex = 0;
    Band = 0;
    MultiBand = false;
    while (bandStart <= R.Right && !Cancel) {
        ++Band;
        PageInBand = 0;
        RepeatCols = G.FixedCols() > 0 && S.RepeatFixedCols() && !(Band == 1 && R.Left <= G.FixedCols());
        int fixedWidth = 0;
        if (RepeatCols)
            for (int c = 0; c < G.FixedCols(); ++c) fixedWidth += Width(c) + ColumnExtra;
        int width = fixedWidth, last = bandStart - 1;
        for (int c = bandStart; c <= R.Right; ++c) {
            width += Width(c) + ColumnExtra;
            if (width > PageWidth - S.RightSize()) break;
            last = c;
        }
        // A band always takes two columns when one does not fit.
        if (last <= bandStart) last = std::min(bandStart + 1, R.Right);
        if (last < R.Right) MultiBand = true;
        G.FPrintPageWidth = fixedWidth;
        for (int c = bandStart; c <= last; ++c) G.FPrintPageWidth += Width(c) + ColumnExtra;
        const int base = S.Centered() ? 0 : S.LeftSize();
        Indent(bandStart) = base;
        Indent(0) = base;
        for (int c = bandStart; c <= last; ++c)
            Indent(c + 1) = Indent(c) + (IsColPrinted(c) ? Width(c) + ColumnExtra : 0);
        if (RepeatCols)
            for (int k = 1; k <= G.FixedCols(); ++k) Indent(k) = Indent(k - 1) + Width(k - 1) + ColumnExtra;
        if (S.Centered() && G.FPrintPageWidth < PageWidth) {
            const int shift = (PageWidth - G.FPrintPageWidth) / 2;
            for (int c = bandStart; c <= last + 1; ++c) Indent(c) += shift;
            if (RepeatCols)
                for (int c = 0; c <= G.FixedCols(); ++c) Indent(c) += shift;
        }
        for (int c = bandStart; c <= last + 1; ++c) Indent(c) += fixedWidth;
        G.FPrintColStart = bandStart;
        G.FPrintColEnd = last;
        HeaderFooterHeights();
        int lastPageRow = -1, depth = 0;
        bool finished = false;
        PageLoop(last, lastPageRow, finished, depth);
        if (!finished) PageFrame(depth, last);
        bandStart = last + 1;
        if (bandStart <= R.Right && !Cancel) StartNextPage();
        ++PageIndex;
    }
    G.FFontScaleFactor = 1.0;
    return PageIndex;
}

// ============================================================================ The grid's side

int TZozIvorovOdor::PrintPages(TCanvas* Canvas, int Pass, bool SelectedOnly, int PageCount)
{
    TPrintRun run(*this, Canvas, Pass, SelectedOnly, PageCount);
    try {
        return run.Run();
    } catch (...) {
        FFontScaleFactor = 1.0;
        throw;
    }
}

TGridRect TZozIvorovOdor::WholePrintRange() const { return TGridRect{0, 0, ColCount() - 1, RowCount() - 1}; }

void TZozIvorovOdor::PrintRange(const TGridRect& Range, bool SelectedOnly)
{
    ExportNotification(esExportStart, -1);
    FPrintRect = Range;
    TPrinter* printer = Printer();
    if (!FPrintSettings->UseDefaultOrientation()) printer->SetOrientation(FPrintSettings->Orientation());
    const double res = printer->Resolution();
    PrevRect = TRect(0, 0, static_cast<int>(std::lround(254 / res * printer->PageWidth())),
                     static_cast<int>(std::lround(254 / res * printer->PageHeight())));
    printer->SetTitle(FPrintSettings->JobName());
    printer->BeginDoc();
    TCanvas* canvas = printer->Canvas();
    int count = INT_MAX;
    FPrintCounted = !FFastPrint;
    try {
        if (!FFastPrint) {
            const int mode = GetMapMode(canvas);
            SetMapMode(canvas, MM_LOMETRIC);
            count = PrintPages(canvas, gppCountPrint, SelectedOnly, -1);
            SetMapMode(canvas, mode);
        }
    } catch (...) {
        printer->Abort();
        throw;
    }
    FPrintPageFrom = 1;
    FPrintPageTo = count;
    FPrintPageNum = count;
    if (OnPrintStart) {
        // The application picks the pages; the job opened to measure is dropped.
        printer->Abort();
        OnPrintStart(this, count, FPrintPageFrom, FPrintPageTo);
        if (FPrintPageFrom == 0 || FPrintPageTo == 0 || FPrintPageTo < FPrintPageFrom) return;
        printer->BeginDoc();
        canvas = printer->Canvas();
    }
    FPrintPageNum = FPrintPageTo;
    const int mode = GetMapMode(canvas);
    try {
        SetMapMode(canvas, MM_LOMETRIC);
        PrintPages(canvas, gppPrint, SelectedOnly, count);
    } catch (...) {
        SetMapMode(printer->Canvas(), mode);
        printer->EndDoc();
        throw;
    }
    SetMapMode(printer->Canvas(), mode);
    printer->EndDoc();
    ExportNotification(esExportDone, -1);
}

void TZozIvorovOdor::PreviewRange(TCanvas* Canvas, TRect Displayrect, const TGridRect& Range, bool SelectedOnly)
{
    ExportNotification(esExportStart, -1);
    FPrintRect = Range;
    const int mode = GetMapMode(Canvas);
    const int saved = Canvas->SaveDC();
    try {
        // The page's top-left corner is the display rectangle's, and nothing is drawn outside it.
        Canvas->IntersectClipRect(Displayrect.Left, Displayrect.Top, Displayrect.Right, Displayrect.Bottom);
        const TPoint org = Canvas->ViewportOrg();
        Canvas->SetViewportOrg(org.X + Displayrect.Left, org.Y + Displayrect.Top);
        const TRect page(0, 0, Displayrect.Width(), Displayrect.Height());
        SetMapMode(Canvas, MM_LOMETRIC);
        PrevRect = page;
        int count = 1;
        FPrintCounted = !FFastPrint;
        if (!FFastPrint) {
            // Counting touches no page: the range chosen for drawing stays.
            const int from = FPrintPageFrom, to = FPrintPageTo;
            FPrintPageFrom = 1, FPrintPageTo = INT_MAX;
            count = PrintPages(Canvas, gppCountPreview, SelectedOnly, -1);
            FPrintPageFrom = from, FPrintPageTo = to;
            FPrintPageNum = count;
        }
        int fromPage = 1, toPage = count;
        SetIsPrintPreview(true);
        if (OnPrintStart) OnPrintStart(this, count, fromPage, toPage);
        if (fromPage > 0 && toPage > 0 && toPage >= fromPage) {
            PrevRect = page;
            PrintPages(Canvas, gppPreview, SelectedOnly, count);
        }
    } catch (...) {
        SetMapMode(Canvas, mode);
        Canvas->RestoreDC(saved);
        SetIsPrintPreview(false);
        ExportNotification(esExportDone, -1);
        throw;
    }
    SetMapMode(Canvas, mode);
    Canvas->RestoreDC(saved);
    SetIsPrintPreview(false);
    ExportNotification(esExportDone, -1);
}

void TZozIvorovOdor::Print() { PrintRange(WholePrintRange(), false); }
void TZozIvorovOdor::PrintSelection() { PrintRange(Selection(), false); }
void TZozIvorovOdor::PrintRect(const TGridRect& Gridrect) { PrintRange(Gridrect, false); }
void TZozIvorovOdor::PrintSelectedRows() { PrintRange(WholePrintRange(), true); }
void TZozIvorovOdor::PrintSelectedCols() { PrintRange(WholePrintRange(), true); }

void TZozIvorovOdor::PrintPreview(TCanvas* Canvas, TRect Displayrect)
{
    PreviewRange(Canvas, Displayrect, WholePrintRange(), false);
}
void TZozIvorovOdor::PrintPreviewRect(TCanvas* Canvas, TRect Displayrect, const TGridRect& Gridrect)
{
    PreviewRange(Canvas, Displayrect, Gridrect, false);
}
void TZozIvorovOdor::PrintPreviewSelection(TCanvas* Canvas, TRect Displayrect)
{
    PreviewRange(Canvas, Displayrect, Selection(), false);
}
void TZozIvorovOdor::PrintPreviewSelectedRows(TCanvas* Canvas, TRect Displayrect)
{
    PreviewRange(Canvas, Displayrect, WholePrintRange(), true);
}
void TZozIvorovOdor::PrintPreviewSelectedCols(TCanvas* Canvas, TRect Displayrect)
{
    PreviewRange(Canvas, Displayrect, WholePrintRange(), true);
}

void TZozIvorovOdor::PrintDraw(TCanvas* Canvas, TRect DrawRect) { PrintDrawRect(Canvas, DrawRect, WholePrintRange()); }

void TZozIvorovOdor::PrintDrawRect(TCanvas* Canvas, TRect DrawRect, const TGridRect& Gridrect)
{
    FPrintRect = Gridrect;
    PrevRect = DrawRect;
    FPrintPageFrom = FPrintPageTo = 1;
    FPrintPageNum = 1;
    FPrintCounted = true;
    const int mode = GetMapMode(Canvas);
    SetMapMode(Canvas, MM_LOMETRIC);
    try {
        PrintPages(Canvas, gppPrint, false, 1);
    } catch (...) {
        SetMapMode(Canvas, mode);
        throw;
    }
    SetMapMode(Canvas, mode);
}
