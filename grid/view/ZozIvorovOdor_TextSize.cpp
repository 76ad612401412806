// TZozIvorovOdor: the size of a cell's text as the painter draws it, for auto sizing, hints and the editors.
// Tests: tests/grid/view/ZozIvorovOdor_MarkupPaintTest.cpp.
#include "grid/base/CellProperties.h"
#include "grid/base/MarkupRender.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/RichCellLayout.h"
#include "platform/graphics/ImgList.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Builds the font and brush a cell is drawn with. It starts from the fixed font for fixed cells
// and from the grid font for the others. Cell properties then override only what they set: clNone,
// 0 and an empty name leave the font as it is. GetCellColor has the last say over both font and
// brush. ACol is the display column, used for the fixed test; RCol is the real column, used for
// the cell properties.
void TZozIvorovOdor::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont* AFont,
                                       TBrush* ABrush, bool Remap)
{
    // A cell counts as fixed when it is marked so, or when it lies in the fixed columns or fixed
    // rows.
    const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
    AFont->Assign(fixed ? FFixedFont.get() : Font());
    if (HasCellProperties(RCol, ARow)) {
        const TCellProperties* p = GetCellProperties(RCol, ARow);
        if (p->FontColor() != clNone) AFont->SetColor(p->FontColor());
        if (p->FontStyle() != 0) AFont->SetStyle(p->FontStyle());
        if (p->FontSize() != 0) AFont->SetSize(p->FontSize());
        if (!p->FontName().empty()) AFont->SetName(p->FontName());
    }
    GetCellColor(RCol, ARow, AState, ABrush, AFont);
}

// ACol is a real column index; the display index is needed for the cell rectangle and the
// fixed-area test.
TSize TZozIvorovOdor::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    return CalcCellTextSize(ACol, DisplColIndex(ACol), ARow, VS, SB);
}

TSize TZozIvorovOdor::CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB)
{
    std::string text = GetFormattedCell(ACol, ARow);
    int kind = DetectTextKind(text, EnableHTML());
    TCanvas* canvas = Canvas();
    // The canvas font is borrowed for measuring and is put back from the saved copy before each
    // return.
    TFont saved;
    saved.Assign(canvas->Font());
    TBrush brush;
    TGridDrawState state = 0;
    GetFontProperties(DCol, ACol, ARow, state, canvas->Font(), &brush, false);
    // Headers can be drawn in the bold active-cell style, so they are measured bold here too.
    if ((ARow < FixedRows() || DCol < FixedCols()) && ActiveCellShow() && (ActiveCellFont()->Style() & fsBold))
        canvas->Font()->SetStyle(canvas->Font()->Style() | fsBold);
    // The zoom factor adds its value to the font's point size.
    if (FZoomFactor != 0) canvas->Font()->SetSize(canvas->Font()->Size() + FZoomFactor);
    // A formula is measured by its result, and that result is checked again because it may itself
    // be markup.
    if (kind == tkFormula) {
        GetCalculatedCell(ACol, ARow, text);
        kind = DetectTextKind(text, EnableHTML());
    }

    TRect R = CellRect(DCol, ARow);
    R.Left += FXYOffset.X;
    R.Top += FXYOffset.Y;
    if (!FXYOffsetTopLeftOnly) {
        R.Right -= FXYOffset.X;
        R.Bottom -= FXYOffset.Y;
    }
    // SB keeps 17 pixels free at the cell's right edge.
    if (SB) R.Right -= 17;

    TSize size;
    if (kind == tkMarkup) {
        // Markup is laid out with no height limit. Without VS it also has no width limit, so the
        // result is its natural width.
        if (!VS) R.Right = 65535;
        R.Bottom = 65535;
        const TMarkupResult measured = MeasureMarkup(
            canvas, TMarkupRequest{.Text = text,
                                   .Bounds = R,
                                   .Images = GetCellImageList(ACol, ARow),
                                   .Pictures = FPictureContainer,
                                   .PictureCache = ImageCache(),
                                   .HoverOnlyStyle = URLUnderlineOnHover(),
                                   .WordWrap = FWordWrap,
                                   .AnchorColor = URLColor()});
        size = TSize(measured.Width + 2, measured.Height + 2);
    } else if (kind == tkRichText) {
        if (HasState(csDesigning)) {
            canvas->Font()->Assign(&saved);
            // At design time rich text measures as an empty size.
            return TSize();
        }
        // Measured as the painter lays it out, within the cell's width when the grid wraps words.
        const TRichCellLayout layout(canvas, RtfRuns(text), FWordWrap ? R.Width() : 0);
        size = TSize(layout.Size().cx, layout.Size().cy + 4);
    } else if (VS) {
        InflateRect(R, -2, -2);
        // While the current cell is being edited, a text ending in a line break gets a "w" added.
        // This makes DT_CALCRECT count the empty last line's height.
        if (ACol == RealColIndex(Col()) && ARow == Row() && EditMode() && !text.empty() && text.back() == '\n')
            text += "w";
        int angle = 0;
        const bool rotated = IsRotated(ACol, ARow, angle);
        TRect m = R;
        canvas->DrawText(text, m,
                         DT_CALCRECT | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS |
                             (rotated ? DT_SINGLELINE : DT_WORDBREAK));
        size = TSize(m.Right - R.Left, m.Height());
    } else {
        // Only the first line is measured unless cells are multiline. The height is one "gh" line
        // height per line, with at least one line: "a\nbb" gives two line heights.
        int lines = 0, widest = 0;
        const std::vector<std::string> parts = Multilinecells()
                                                   ? SplitString(text, '\n')
                                                   : std::vector<std::string>{text.substr(0, text.find_first_of("\r\n"))};
        for (std::string line : parts) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (URLShow() && !URLFull() && kind == tkPlain) {
                const size_t scheme = line.find("://");
                if (scheme != std::string::npos) line = line.substr(scheme + 3);
                else if (line.rfind("mailto:", 0) == 0) line = line.substr(7);
            }
            widest = std::max(widest, canvas->TextWidth(line));
            ++lines;
        }
        size = TSize(widest, canvas->TextHeight("gh") * std::max(1, lines));
    }

    int angle = 0;
    // The rotated size comes from the sine and cosine parts of the width and height, each
    // truncated, plus 12. At 90 degrees the cosine terms truncate to 0, so a 40 x 16 text becomes
    // 28 x 52: width and height swap.
    if (kind != tkRichText && IsRotated(ACol, ARow, angle)) {
        const double a = angle * std::numbers::pi / 180.0;
        const int hs = std::abs(static_cast<int>(std::trunc(size.cy * std::sin(a))));
        const int wc = std::abs(static_cast<int>(std::trunc(size.cx * std::cos(a))));
        const int hc = std::abs(static_cast<int>(std::trunc(size.cy * std::cos(a))));
        const int ws = std::abs(static_cast<int>(std::trunc(size.cx * std::sin(a))));
        size = TSize(std::abs(hs - wc) + 12, std::abs(hc - ws) + 12);
    }
    canvas->Font()->Assign(&saved);
    return size;
}
