// The colour picker's popup panels: colour cube, spectrum and colour boxes.
#include "grid/dropdown/ColorPanels.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// #RRGGBB as the web writes it, to a TColor.
constexpr TColor Web(unsigned rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// clang-format off
constexpr unsigned CubeColors[TVexColorCubePanel::CellCount] = {
    0x003366, 0x336699, 0x3366CC, 0x003399, 0x000099, 0x0000CC, 0x000066,
    0x006666, 0x006699, 0x0099CC, 0x0066CC, 0x0033CC, 0x0000FF, 0x3333FF, 0x333399,
    0x008080, 0x009999, 0x33CCCC, 0x00CCFF, 0x0099FF, 0x0066FF, 0x3366FF, 0x3333CC, 0x666699,
    0x339966, 0x00CC99, 0x00FFCC, 0x00FFFF, 0x33CCFF, 0x3399FF, 0x6699FF, 0x6666FF, 0x6600FF, 0x6600CC,
    0x339933, 0x00CC66, 0x00FF99, 0x66FFCC, 0x66FFFF, 0x66CCFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9900FF,
    0x006600, 0x00CC00, 0x00FF00, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCECFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC00FF, 0x9900CC,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF, 0xCC00CC, 0x660066,
    0x336600, 0x009900, 0x66FF33, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF33CC, 0xCC0099, 0x800080,
    0x333300, 0x669900, 0x99FF33, 0xCCFF66, 0xFFFF99, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xCC3399, 0x990099,
    0x666633, 0x99CC00, 0xCCFF33, 0xFFFF66, 0xFFCC66, 0xFF9966, 0xFF7C80, 0xFF0066, 0xD60093, 0x993366,
    0x808000, 0xCCCC00, 0xFFFF00, 0xFFCC00, 0xFF9933, 0xFF6600, 0xFF5050, 0xCC0066, 0x660033,
    0x996633, 0xCC9900, 0xFF9900, 0xCC6600, 0xFF3300, 0xFF0000, 0xCC0000, 0x990033,
    0x663300, 0x996600, 0xCC3300, 0x993300, 0x990000, 0x800000, 0xA50021,
};

// Sixty colours in the #RRGGBB order that Web reads, ten to a row as AddDefaultColorBoxes walks
// them: row 0 becomes stand-alone boxes, row 1 tops, rows 2 to 4 middles and row 5 bottoms.
constexpr unsigned DefaultBoxColors[60] = {
    0xFFFFFF, 0x000000, 0xEEECE1, 0x1F497D, 0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646,
    0xF2F2F2, 0x7F7F7F, 0xDDD9C3, 0xC2CEDA, 0xDBE5F1, 0xF2DCDB, 0xEBF1DD, 0xE5E0EC, 0xDBEEF3, 0xFDEADA,
    0xD8D8D8, 0x595959, 0xC4BD97, 0x8DB3E2, 0xB8CCE4, 0xE5B9B7, 0xD7E3BC, 0xCCC1D9, 0xB7DDE8, 0xFBD5B5,
    0xBFBFBF, 0x3F3F3F, 0x938953, 0x548DD4, 0x95B3D7, 0xD99694, 0xC3D69B, 0xB2A2C7, 0x92CDDC, 0xFAC08F,
    0xA5A5A5, 0x262626, 0x494429, 0x17365D, 0x366092, 0x953734, 0x76923C, 0x5F497A, 0x31859B, 0xE36C09,
    0x7F7F7F, 0x0C0C0C, 0x1D1B10, 0x0F243E, 0x244061, 0x632423, 0x4F6128, 0x3F3151, 0x205867, 0x974806,
};
// clang-format on

void Hexagon(TCanvas* canvas, int x, int y, int w, int q)
{
    // A hexagon with a point at the top, centred on (x, y): the flanks lie w to each side, the
    // side corners lie q above and below, and the points lie 2q away, so w 5 and q 3 give a shape
    // 10 wide and 12 high.
    canvas->Polygon({{x - w, y - q}, {x, y - 2 * q}, {x + w, y - q}, {x + w, y + q}, {x, y + 2 * q}, {x - w, y + q}});
}

}  // namespace

// ============================================================================ TVexColorCubePanel

TVexColorCubePanel::TVexColorCubePanel(TComponent* AOwner) : TVexCustomColorSelectorPanel(AOwner)
{
    // Fills FCubeCells, which every other method reads through Cell, so it runs before anything
    // else in the panel.
    InitCube();
    SetShowRGBHint(true);
    SetBounds(0, 0, 182, 160);
}

void TVexColorCubePanel::InitCube()
{
    int i = 0;
    // Thirteen rows. Row n holds n + 6 cells up to the middle row and 20 - n after it (7, 8 … 13 …
    // 8, 7, which makes 127 in all). Each row starts 6 further left until row 7 (55, 49 … 19) and
    // then 6 further right. Rows lie 10 apart, and the cells in a row lie 2 * FCubeSize.X apart.
    // FCubeCells is filled from 0 in table order, while the panel's own indices run from 1 to
    // CellCount through Cell.
    for (int n = 1; n <= 13; ++n) {
        const int count = n <= 7 ? n + 6 : 20 - n;
        const int first = n <= 7 ? 55 - 6 * (n - 1) : 19 + 6 * (n - 7);
        for (int k = 0; k < count; ++k, ++i)
            FCubeCells[i] = {first + 2 * FCubeSize.X * k, 20 + 10 * (n - 1), Web(CubeColors[i])};
    }
}

// Drops the hot mark and puts the panel back to its fixed 182 × 160 size, keeping its position.
void TVexColorCubePanel::ResetHot()
{
    FHotIndex = -1;
    SetBounds(Left(), Top(), 182, 160);
}

// The flag also decides whether MouseMove writes the RGB hint text.
void TVexColorCubePanel::SetShowRGBHint(bool Value)
{
    FShowRGBHint = Value;
    SetShowHint(Value);
}

// Selects the first cell whose colour equals Value, or none (-1). FSelectedColor keeps Value
// either way. Nothing is invalidated here, so the mark moves at the next paint.
void TVexColorCubePanel::SetSelectedColor(TColor Value)
{
    FSelectedColor = Value;
    FSelectedIndex = -1;
    for (int i = 1; i <= CellCount; ++i)
        if (Cell(i).Color == Value) {
            FSelectedIndex = i;
            break;
        }
}

// A cell is hit within a circle of radius FCubeSize.X around its centre, compared as squares to
// stay in integers. Where two circles overlap, the cell with the lower index wins. A miss gives
// -1.
int TVexColorCubePanel::CellAtPos(int X, int Y) const
{
    for (int i = 1; i <= CellCount; ++i) {
        const int dx = X - Cell(i).X, dy = Y - Cell(i).Y;
        if (dx * dx + dy * dy <= FCubeSize.X * FCubeSize.X) return i;
    }
    return -1;
}

void TVexColorCubePanel::DrawCell(TCanvas* canvas, int i)
{
    // Out-of-range indices return, so Paint can pass -1 for a missing hot or selected cell.
    if (i < 1 || i > CellCount) return;
    const TCubeCell& c = Cell(i);
    canvas->Pen()->SetWidth(1);
    // The pen takes the fill colour, so neighbouring hexagons meet with no visible outline.
    canvas->Pen()->SetColor(c.Color);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(c.Color);
    Hexagon(canvas, c.X, c.Y, FCubeSize.X, FCubeSize.Y);
    // A mark is two small nested hexagon frames around the centre: an outer one in the given
    // colour and an inner white one.
    const auto mark = [&](TColor outer) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(outer);
        Hexagon(canvas, c.X, c.Y, 5, 3);
        canvas->Pen()->SetColor(clWhite);
        Hexagon(canvas, c.X, c.Y, 4, 2);
    };
    if (i == FHotIndex) mark(clRed);
    // The selected mark is drawn second, so on a cell that is both hot and selected the black mark
    // covers the red one.
    if (i == FSelectedIndex) mark(clBlack);
}

void TVexColorCubePanel::InvalidateCell(int i)
{
    if (i < 1 || i > CellCount || !HandleAllocated()) return;
    const TCubeCell& c = Cell(i);
    // The hexagon's bounding box widened by a pixel on the left and top and by two on the right
    // and bottom, since a rectangle excludes its right and bottom edges and the pen reaches past
    // the points.
    const TRect r(c.X - FCubeSize.X - 1, c.Y - 2 * FCubeSize.Y - 1, c.X + FCubeSize.X + 2, c.Y + 2 * FCubeSize.Y + 2);
    // Background erase is off because DrawCell repaints the whole cell area.
    InvalidateRect(this, &r, false);
}

void TVexColorCubePanel::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    // Marked cells last: their frames lie over the neighbours' edges.
    for (int i = 1; i <= CellCount; ++i)
        if (i != FHotIndex && i != FSelectedIndex) DrawCell(canvas, i);
    // The selected cell is drawn after the hot one, so its frame ends on top.
    DrawCell(canvas, FHotIndex);
    DrawCell(canvas, FSelectedIndex);
}

void TVexColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const int i = CellAtPos(X, Y);
    if (i < 0) return;
    // The old cell is invalidated before FSelectedIndex moves, so its mark gets erased.
    InvalidateCell(FSelectedIndex);
    FSelectedColor = Cell(i).Color;
    FSelectedIndex = i;
    InvalidateCell(i);
    // OnSelect fires only after colour and index are updated, so a handler reads the new
    // selection.
    if (OnSelect) OnSelect(this);
}

void TVexColorCubePanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TVexCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    const int i = CellAtPos(X, Y);
    // Off every cell the hint is cleared, but the hot cell keeps its mark.
    if (i < 0) {
        if (FShowRGBHint) {
            SetHint("");
            if (Application) Application->CancelHint();
        }
        return;
    }
    // Staying on the same cell changes nothing and avoids a repaint and a hint reset.
    if (i == FHotIndex) return;
    InvalidateCell(FHotIndex);
    FHotIndex = i;
    InvalidateCell(i);
    if (FShowRGBHint) {
        const TColor c = Cell(i).Color;
        char text[64];
        // TColor holds red in the low byte, then green, then blue, as Web builds it. For example
        // Web(0x336699) gives 0x996633, which reads Red 51, Green 102, Blue 153.
        std::snprintf(text, sizeof text, "Red: %d,  Green: %d,  Blue: %d", static_cast<int>(c & 0xFF),
                      static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
        SetHint(text);
        // Hides any hint now showing, which still carries the previous cell's text.
        if (Application) Application->CancelHint();
    }
}

void TVexColorCubePanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
    // Any release asks the owner to hide the popup, even one that is not over a cell.
    if (FOnShouldHide) FOnShouldHide(this);
}

// ============================================================================ TVexColorSpectrumPanel

const TBitmap& SpectrumBitmap()
{
    // Built once, on the first call, as a 128 × 128 24-bit bitmap. The function-local static is
    // initialised only once, even across threads.
    static const std::unique_ptr<TBitmap> bitmap = [] {
        auto made = std::make_unique<TBitmap>(128, 128);
        TBitmap& b = *made;
        b.SetPixelFormat(pf24bit);
        for (int y = 0; y < 128; ++y) {
            unsigned char* row = b.ScanLine(y);
            for (int x = 0; x < 128; ++x) {
                // Hue in six sextants across the width.
                const double h = x * 6.0 / 128;
                const int sextant = static_cast<int>(h);
                const double f = h - sextant;
                double rgb[3];
                const double up = f, down = 1 - f;
                switch (sextant) {
                case 0: rgb[0] = 1, rgb[1] = up, rgb[2] = 0; break;
                case 1: rgb[0] = down, rgb[1] = 1, rgb[2] = 0; break;
                case 2: rgb[0] = 0, rgb[1] = 1, rgb[2] = up; break;
                case 3: rgb[0] = 0, rgb[1] = down, rgb[2] = 1; break;
                case 4: rgb[0] = up, rgb[1] = 0, rgb[2] = 1; break;
                default: rgb[0] = 1, rgb[1] = 0, rgb[2] = down; break;
                }
                // White at the top, the full hue in the middle row, black at the bottom.
                for (double& v : rgb) v = y < 64 ? 1 - (1 - v) * y / 64.0 : v * (127 - y) / 63.0;
                // Before this, each row was blended: above row 64 toward white (row 32 turns a 0
                // channel into 0.5), from row 64 down toward black, reaching 0 at row 127. The
                // scan line stores blue, green, red, and + 0.5 rounds each value of 0..1 to the
                // nearest byte from 0 to 255.
                unsigned char* p = row + x * 3;
                p[0] = static_cast<unsigned char>(rgb[2] * 255 + 0.5);
                p[1] = static_cast<unsigned char>(rgb[1] * 255 + 0.5);
                p[2] = static_cast<unsigned char>(rgb[0] * 255 + 0.5);
            }
        }
        return made;
    }();
    return *bitmap;
}

const TBitmap& SpectrumPointerBitmap()
{
    // A 32 × 32 bitmap with an alpha channel, built once like the spectrum.
    static const std::unique_ptr<TBitmap> bitmap = [] {
        auto made = std::make_unique<TBitmap>(32, 32);
        TBitmap& b = *made;
        b.SetPixelFormat(pf32bit);
        b.SetAlphaFormat(afDefined);
        // A pen-like pointer: a shaft from the tip up to the right and a round head, black with a white rim
        // so that it shows on every colour of the spectrum.
        const auto shaft = [](double x, double y) {
            // The distance from (x, y) to the segment from (1, 30) to (21, 10). The projection t
            // is clamped to the ends. For example, (11, 20) lies on the segment at t 0.5, distance
            // 0.
            const double ax = 1, ay = 30, bx = 21, by = 10;
            const double dx = bx - ax, dy = by - ay;
            double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
            t = std::clamp(t, 0.0, 1.0);
            return std::hypot(x - ax - t * dx, y - ay - t * dy);
        };
        for (int y = 0; y < 32; ++y) {
            unsigned char* row = b.ScanLine(y);
            for (int x = 0; x < 32; ++x) {
                const double head = std::hypot(x - 24.0, y - 7.0);
                // Pixels close to the shaft or inside the head are black. A wider band around them
                // is white. Everything else stays fully transparent, with zero colour.
                const bool core = shaft(x, y) <= 1.0 || head <= 4.0;
                const bool rim = shaft(x, y) <= 2.2 || head <= 5.3;
                const unsigned char v = core ? 0 : 255;
                unsigned char* p = row + x * 4;
                p[0] = p[1] = p[2] = rim ? v : 0;
                p[3] = rim ? 255 : 0;
            }
        }
        return made;
    }();
    return *bitmap;
}

namespace {

// Registered once for the application, as a program registers its cursor resource.
void RegisterSpectrumPointer()
{
    // The flag is set only after a cursor has been made. With no Screen, or when creation returns
    // null, a later panel tries again. The hot spot (1, 30) is the tip, where the shaft starts.
    static bool registered = false;
    if (registered || !Screen) return;
    if (const HCURSOR cursor = CreateCursorFromBitmap(SpectrumPointerBitmap(), TPoint(1, 30))) {
        Screen->SetCursors(crSpectrumPointer, cursor);
        registered = true;
    }
}

}  // namespace

TVexColorSpectrumPanel::TVexColorSpectrumPanel(TComponent* AOwner) : TVexCustomColorSelectorPanel(AOwner)
{
    // The image is owned by this panel and sits 128 × 128 so that its pixels line up one to one
    // with SpectrumBitmap, which SpectrumColorAt reads directly.
    FSpectrumImage = new TImage(this);
    FSpectrumImage->SetParent(this);
    FSpectrumImage->SetBounds(0, 0, 128, 128);
    FSpectrumImage->Picture()->SetGraphic(&SpectrumBitmap());
    // The cursor is registered before the image is given its shape.
    RegisterSpectrumPointer();
    FSpectrumImage->SetCursor(crSpectrumPointer);
    FSpectrumImage->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) { ImageMouseMove(s, x, y); };
    FSpectrumImage->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) { ImageMouseDown(x, y); };
    // A release over the image asks the owner to hide the popup.
    FSpectrumImage->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
        if (FOnShouldHide) FOnShouldHide(this);
    };
    // Runs last because it reads the image's bounds.
    LayoutPanel();
}

void TVexColorSpectrumPanel::LayoutPanel()
{
    SetBounds(Left(), Top(), 150, 174);
    // This centres the image: (150 - 128) / 2 is 11, giving bounds 11,10 to 139,138. The selected
    // swatch then spans 10,146 to 73,166, and the hot swatch spans 77,146 to 140,166.
    FSpectrumImage->SetBounds((150 - 128) / 2, 10, 128, 128);
    const TRect image = FSpectrumImage->BoundsRect();
    FSelectedRect = TRect(image.Left - 1, image.Bottom + 8, image.Left + image.Width() / 2 - 2, image.Bottom + 28);
    FHotRect = TRect(FSelectedRect.Right + 4, FSelectedRect.Top, image.Right + 1, FSelectedRect.Bottom);
    FHotColor = clNone;
    Invalidate();
}

TColor TVexColorSpectrumPanel::SpectrumColorAt(int X, int Y) const
{
    const TBitmap& b = SpectrumBitmap();
    // X and Y are relative to the image, because only the image's mouse handlers call this. A
    // point outside the bitmap gives clNone.
    if (X < 0 || Y < 0 || X >= b.Width() || Y >= b.Height()) return clNone;
    const unsigned char* p = b.ScanLine(Y) + X * 3;
    // Reads back the byte order that SpectrumBitmap wrote, blue first.
    return RGB(p[2], p[1], p[0]);
}

void TVexColorSpectrumPanel::ImageMouseMove(TShiftState, int X, int Y)
{
    const TColor c = SpectrumColorAt(X, Y);
    // Moves that leave the image or land on the same colour repaint nothing. Otherwise only the
    // hot swatch is invalidated.
    if (c == clNone || c == FHotColor) return;
    FHotColor = c;
    if (HandleAllocated()) InvalidateRect(this, &FHotRect, false);
}

void TVexColorSpectrumPanel::ImageMouseDown(int X, int Y)
{
    // The colour under the click, also when the mouse never moved over the spectrum before.
    const TColor c = SpectrumColorAt(X, Y);
    if (c == clNone) return;
    FHotColor = c;
    FSelectedColor = c;
    // Both swatches change, so the whole panel is invalidated.
    Invalidate();
    if (OnSelect) OnSelect(this);
}

void TVexColorSpectrumPanel::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetWidth(1);
    TRect frame = FSpectrumImage->BoundsRect();
    // Draws a white frame one pixel around the image, then a grey one two pixels around it.
    InflateRect(frame, 1, 1);
    canvas->Pen()->SetColor(clWhite);
    canvas->Rectangle(frame);
    InflateRect(frame, 1, 1);
    canvas->Pen()->SetColor(0x808080);
    canvas->Rectangle(frame);
    // Draws the selected swatch, then the hot one. Each gets a grey outline one pixel outside and
    // a white pen frame. A clNone colour leaves the brush clear, so that swatch shows only its
    // frame over the background.
    for (const auto& [rect, color] : {std::pair{FSelectedRect, FSelectedColor}, std::pair{FHotRect, FHotColor}}) {
        TRect outline = rect;
        InflateRect(outline, 1, 1);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(0x808080);
        canvas->Rectangle(outline);
        canvas->Pen()->SetColor(clWhite);
        if (color != clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(color);
        }
        canvas->Rectangle(rect);
    }
}

// ============================================================================ TCustomColorSelector

void TColorBoxItem::SetColor(TColor value)
{
    // An unchanged colour sends no change notice. Otherwise the owning TColorBoxItems, if there is
    // one, hears through OnChange.
    if (value == FColor) return;
    FColor = value;
    if (auto* items = dynamic_cast<TColorBoxItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

void TColorBoxItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TColorBoxItem*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    // Goes through SetColor, so the collection's change notice fires. Sources that are not colour
    // box items go to the base class.
    SetColor(s->FColor);
    FEnabled = s->FEnabled;
}

void TColorBoxAppearance::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TColorBoxAppearance*>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // Copies the five border colours. Other source types go to the base class.
    BorderColor = s->BorderColor;
    OuterBorderColorHot = s->OuterBorderColorHot;
    InnerBorderColorHot = s->InnerBorderColorHot;
    OuterBorderColorSelected = s->OuterBorderColorSelected;
    InnerBorderColorSelected = s->InnerBorderColorSelected;
}

TCustomColorSelector::TCustomColorSelector(TComponent* AOwner)
    : TVexCustomColorSelectorPanel(AOwner), FColorBoxAppearance(std::make_unique<TColorBoxAppearance>()),
      FItems(std::make_unique<TColorBoxItems>(this))
{
    // Items and appearance are owned through unique_ptr and live as long as the selector.
    SetParentColor(true);
}

TCustomColorSelector::~TCustomColorSelector() = default;

void TCustomColorSelector::AddDefaultColorBoxes()
{
    // Clears the items, then lays out 60 fresh boxes, with positions that assume ten boxes to a
    // row.
    FItems->Clear();
    for (int i = 0; i < 60; ++i) {
        TColorBoxItem* item = FItems->Add();
        item->SetColor(Web(DefaultBoxColors[i]));
        const int row = i / 10;
        item->SetColorBoxPos(row == 0 ? ipStandAlone : row == 1 ? ipTop : row == 5 ? ipBottom : ipMiddle);
    }
    UpdateItems();
}

// This setter and the three after it lay the boxes out again only when the value actually changes.
void TCustomColorSelector::SetColumns(int value)
{
    if (value == FColumns) return;
    FColumns = value;
    UpdateItems();
}

void TCustomColorSelector::SetColumnGap(int value)
{
    if (value == FColumnGap) return;
    FColumnGap = value;
    UpdateItems();
}

void TCustomColorSelector::SetColorBoxWidth(int value)
{
    if (value == FColorBoxWidth) return;
    FColorBoxWidth = value;
    UpdateItems();
}

void TCustomColorSelector::SetColorBoxHeight(int value)
{
    if (value == FColorBoxHeight) return;
    FColorBoxHeight = value;
    UpdateItems();
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle value)
{
    if (value == FItemColorStyle) return;
    FItemColorStyle = value;
    // Every style other than scCustom puts the default border colours back, dropping any custom
    // ones. scCustom keeps the colours it has.
    if (value != scCustom) *FColorBoxAppearance = TColorBoxAppearance();
    Invalidate();
}

void TCustomColorSelector::GetItemSize(TSize& Size) { Size = TSize(FColorBoxWidth, FColorBoxHeight); }

void TCustomColorSelector::GetInnerRect(TRect& R)
{
    R = ClientRect();
    // The client area shrunk by FOffSetX on the left and right and by FOffSetY on the top and
    // bottom.
    InflateRect(R, -FOffSetX, -FOffSetY);
}

TRect TCustomColorSelector::GetItemRect(int Index) const
{
    // Out of range gives (-1, -1, -1, -1), the same rectangle DrawItem skips.
    if (Index < 0 || Index >= FItems->Count()) return TRect(-1, -1, -1, -1);
    return FItems->Items(Index)->FRect;
}

int TCustomColorSelector::ItemAtPos(int X, int Y) const
{
    // The first box whose rectangle holds the point. Rectangle tests exclude the right and bottom
    // edges, so the gaps between boxes give -1.
    for (int i = 0; i < FItems->Count(); ++i)
        if (PtInRect(FItems->Items(i)->FRect, TPoint(X, Y))) return i;
    return -1;
}

bool TCustomColorSelector::DisabledItem(int Index) const
{
    // False for -1 and for any out-of-range index, so callers can pass "no item" through it.
    return Index >= 0 && Index < FItems->Count() && !FItems->Items(Index)->Enabled();
}

void TCustomColorSelector::InvalidateItem(int Index)
{
    if (Index < 0 || Index >= FItems->Count() || !HandleAllocated()) return;
    TRect r = FItems->Items(Index)->FRect;
    r.Bottom += 1;  // a bottom box's right side runs one pixel further down
    // Background erase is on because DrawItem draws borders only on some sides.
    InvalidateRect(this, &r, true);
}

void TCustomColorSelector::UpdateItems()
{
    // With no items the selector takes a fixed 100 × 50 size.
    if (FItems->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FItemHot = -1;
    TSize size;
    GetItemSize(size);
    const int L = FOffSetX, T = FOffSetY;
    int x = L, y = T, column = 0, widest = 0;
    bool gapPending = false;
    for (int i = 0; i < FItems->Count(); ++i) {
        TColorBoxItem* item = FItems->Items(i);
        item->FRect = TRect(x, y, x + size.cx, y + size.cy);
        ++column;
        // The last box stops the walk before x or y advances, so both still point at it when the
        // size is worked out.
        if (i == FItems->Count() - 1) break;
        if (item->ColorBoxPos() == ipStandAlone) gapPending = true;
        if (column < FColumns) {
            x += size.cx + FColumnGap;
        } else {
            // A row holding a stand-alone box adds one FColumnGap below itself, before the next
            // row starts.
            if (gapPending) y += FColumnGap;
            gapPending = false;
            y += size.cy;
            widest = std::max(widest, x);
            x = L;
            column = 0;
        }
    }
    // For example, with 10 columns, boxes 13 × 13, a gap of 2 and offsets of 4: the last x is 4 +
    // 9 * 15 = 139, so the width is 139 + 13 + 4 + 1 = 157; y is 4 + 5 * 13 + 2 = 71, so the
    // height is 71 + 13 + 4 = 88.
    SetBounds(Left(), Top(), std::max(x, widest) + size.cx + L + 1, y + size.cy + T);
    Invalidate();
}

void TCustomColorSelector::SetItemIndex(int Index)
{
    // A disabled item is refused, and the old selection stays.
    if (DisabledItem(Index)) return;
    if (Index >= FItems->Count()) FItems->Items(Index);  // the collection's index error
    if (FItemIndex != Index && FItemIndex >= 0) {
        const int old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(old);
    }
    FItemIndex = Index;
    // A negative index clears the selection, leaves FSelectedColor as it was and fires no
    // OnItemSelect. Choosing the index already selected fires OnItemSelect again.
    if (Index < 0) return;
    FSelectedColor = FItems->Items(Index)->Color();
    InvalidateItem(Index);
    if (OnItemSelect) OnItemSelect(this);
}

void TCustomColorSelector::SetItemHot(int Index)
{
    // Re-hotting the same item, or hotting a disabled one, changes nothing. -1 clears the hot
    // item.
    if (Index == FItemHot || DisabledItem(Index)) return;
    if (FItemHot >= 0) {
        const int old = FItemHot;
        FItemHot = -1;
        InvalidateItem(old);
    }
    FItemHot = Index;
    if (Index >= 0) InvalidateItem(Index);
}

void TCustomColorSelector::SetSelectedColor(TColor Value)
{
    // A matching item is selected through SetItemIndex, which fires OnItemSelect. With no match
    // the index becomes -1, but FSelectedColor keeps Value.
    if (Value == FSelectedColor) return;
    FSelectedColor = Value;
    if (Value == clNone) SetItemIndex(-1);
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Color() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TCustomColorSelector::SelectFirst()
{
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

void TCustomColorSelector::SelectNext()
{
    // With nothing selected the first item is chosen. At the last item nothing happens.
    const int target = FItemIndex < 0 ? 0 : FItemIndex + 1;
    if (target < FItems->Count()) SetItemIndex(target);
}

void TCustomColorSelector::SelectPrevious()
{
    // Does nothing at the first item or when nothing is selected.
    if (FItemIndex >= 0 && FItemIndex - 1 >= 0) SetItemIndex(FItemIndex - 1);
}

void TCustomColorSelector::HotNext()
{
    const int target = FItemHot < 0 ? 0 : FItemHot + 1;
    if (target < FItems->Count()) SetItemHot(target);
}

void TCustomColorSelector::HotPrevious()
{
    // Does nothing at the first item or when nothing is hot.
    if (FItemHot >= 1) SetItemHot(FItemHot - 1);
}

void TCustomColorSelector::HandleKey(uint16_t Key, bool EditorEnabled, bool DroppedDown)
{
    // VK_PRIOR through VK_DOWN covers Page Up, Page Down, End, Home and the four arrows. Every
    // other key is ignored.
    if (!Enabled() || Key < VK_PRIOR || Key > VK_DOWN) return;
    // While closed with the editor enabled, Left and Right are left for the edit's caret.
    const bool closedWithEditor = !DroppedDown && EditorEnabled;
    switch (Key) {
    case VK_PRIOR:
    case VK_HOME: SelectFirst(); break;
    case VK_NEXT:
    case VK_END: SelectLast(); break;
    case VK_LEFT:
        if (!closedWithEditor) SelectPrevious();
        break;
    case VK_RIGHT:
        if (!closedWithEditor) SelectNext();
        break;
    case VK_UP:
    case VK_DOWN: {
        const bool down = Key == VK_DOWN;
        if (!DroppedDown) {
            if (down) SelectNext();
            else SelectPrevious();
            break;
        }
        // In the open popup, Up and Down move a whole row. With 10 columns, Down from 15 goes to
        // 25, while Down from 55 gives 65, which is past the 60 items and ignored. From no
        // selection the first item is chosen.
        const int target = FItemIndex < 0 ? 0 : FItemIndex + (down ? FColumns : -FColumns);
        if (target >= 0 && target < FItems->Count()) SetItemIndex(target);
        break;
    }
    default: break;
    }
}

void TCustomColorSelector::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    for (int i = 0; i < FItems->Count(); ++i) DrawItem(i, canvas);
}

void TCustomColorSelector::DrawItem(int Index, TCanvas* ACanvas)
{
    if (Index < 0 || Index >= FItems->Count() || !ACanvas) return;
    const TColorBoxItem* item = FItems->Items(Index);
    TRect r = item->FRect;
    if (r.Left < 0 && r.Right < 0) return;
    const TColorBoxAppearance& a = *FColorBoxAppearance;
    // Selected colours override hot ones when an item is both.
    TColor outer = a.BorderColor, inner = clNone;
    const bool hot = Index == FItemHot, selected = Index == FItemIndex;
    if (hot) {
        outer = a.OuterBorderColorHot;
        inner = a.InnerBorderColorHot;
    }
    if (selected) {
        outer = a.OuterBorderColorSelected;
        inner = a.InnerBorderColorSelected;
    }
    ACanvas->Pen()->SetWidth(1);
    // Each box is filled with its own colour. clNone boxes stay unfilled and show the background.
    if (item->Color() != clNone) {
        ACanvas->Pen()->SetColor(item->Color());
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(item->Color());
        ACanvas->FillRect(r);
    }
    // A hot or selected box gets an outer frame and then an inner frame one pixel inside it. A
    // border colour of clNone skips that frame.
    if (hot || selected) {
        ACanvas->Brush()->SetStyle(bsClear);
        if (outer != clNone) {
            ACanvas->Pen()->SetColor(outer);
            ACanvas->Rectangle(r);
        }
        InflateRect(r, -1, -1);
        if (inner != clNone) {
            ACanvas->Pen()->SetColor(inner);
            ACanvas->Rectangle(r);
        }
        return;
    }
    ACanvas->Pen()->SetColor(a.BorderColor);
    const int L = r.Left, T = r.Top, R = r.Right - 1, B = r.Bottom - 1;
    switch (item->ColorBoxPos()) {
    case ipStandAlone:
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->Rectangle(r);
        break;
    case ipTop:
        // Boxes in a column share their edges. A top box leaves its bottom open, a middle box
        // draws only its sides, and a bottom box closes the column. Vertical lines run to B + 1 so
        // that they meet the next box.
        ACanvas->Polyline({{L, B + 1}, {L, T}, {R, T}, {R, B + 1}});
        break;
    case ipMiddle:
        ACanvas->MoveTo(L, T);
        ACanvas->LineTo(L, B + 1);
        ACanvas->MoveTo(R, T);
        ACanvas->LineTo(R, B + 1);
        break;
    case ipBottom:
        ACanvas->Polyline({{L, T}, {L, B}, {R, B}, {R, T - 1}});
        ACanvas->MoveTo(R, B);
        // Extends the right side one pixel below the rectangle. This is the pixel that
        // InvalidateItem's Bottom + 1 covers.
        ACanvas->LineTo(R, B + 2);
        break;
    }
}

void TCustomColorSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    // Misses and disabled items are ignored. SetItemIndex itself fires OnItemSelect.
    if (i >= 0 && !DisabledItem(i)) SetItemIndex(i);
}

void TCustomColorSelector::MouseMove(TShiftState Shift, int X, int Y)
{
    TVexCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    int i = ItemAtPos(X, Y);
    // A disabled item under the mouse counts as none, so the hot mark clears.
    if (DisabledItem(i)) i = -1;
    SetItemHot(i);
}

void TCustomColorSelector::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // When the mouse leaves, the base class handles the message first, then the hot mark is
    // cleared. Every other message passes straight to the base class.
    case CM_MOUSELEAVE:
        TVexCustomColorSelectorPanel::Dispatch(m);
        SetItemHot(-1);
        return;
    default: TVexCustomColorSelectorPanel::Dispatch(m); return;
    }
}
