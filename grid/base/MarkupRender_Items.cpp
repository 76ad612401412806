/*
 * Measures and draws the inline items of cell mark-up: pictures (image-list entries, shell icons,
 * named or downloaded pictures) and form controls. Each item handler works out a width and height,
 * checks whether the mouse is over the item to record the anchor or control at the point, and
 * calls Fit to advance line.X and grow line.Height. Drawing happens only in drawing passes, and
 * always after Fit has accepted the item. Picture numbers pictures with FPictureCounter so that
 * the one under the mouse, stored in FPictureAtPoint, can show its ALT source in later passes.
 * TToolsScope puts the canvas's pen and brush back after an item changes them.
 */
#include "grid/base/MarkupLanguage.h"
#include "grid/base/MarkupRenderState.h"
#include "grid/base/MarkupUtils.h"
#include "grid/base/PictureContainer.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ShellIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

bool MarkupThemesActive() { return false; }

void StretchBitmapDIB(TCanvas* canvas, const TRect& rect, TBitmap* bitmap) { canvas->StretchDraw(rect, bitmap); }

bool IsDirectoryPath(const std::string& path) { return DirectoryExists(path); }

// Fills `size` from the icon and draws it only when `draw` is set, so a call with `draw` false
// only measures. A numeric source picks the icon by index; any other source is first resolved to
// an existing path ignoring case, and the source itself is used when that fails. It returns false
// when no icon could be made, and the caller then leaves the item out.
bool DrawShellIcon(TCanvas* canvas, int x, int y, TSize& size, double scale, bool printing, bool draw, bool large,
                   const std::string& source)
{
    // Icons are made once per source: every render asks twice per line.
    static std::map<std::string, std::unique_ptr<TGraphic>> icons;
    // Small and large icons of one source are cached apart, for example "S12" and "L12".
    const std::string key = (large ? "L" : "S") + source;
    auto it = icons.find(key);
    if (it == icons.end()) {
        int index = 0;
        std::unique_ptr<TGraphic> icon;
        if (TryStrToInt(source, index)) {
            icon = ShellIcon(index, large);
        } else {
            const std::string path = ExistingPathIgnoringCase(source);
            icon = ShellIcon(path.empty() ? source : path, large);
        }
        // A failed lookup is stored as well (a null icon), so later renders find the key and
        // return false without asking again.
        it = icons.emplace(key, std::move(icon)).first;
    }
    const TGraphic* icon = it->second.get();
    if (!icon) return false;
    size = TSize(icon->Width(), icon->Height());
    if (!draw) return true;
    if (!printing) {
        canvas->Draw(x, y, icon);
        return true;
    }
    // When printing, the icon is copied into a bitmap of its own size and stretched by `scale`: a
    // 16 by 16 icon at scale 2.5 fills a 40 by 40 rectangle.
    TBitmap bitmap(size.cx, size.cy);
    bitmap.Canvas()->Draw(0, 0, icon);
    StretchBitmapDIB(canvas, TRect(x, y, x + static_cast<int>(std::lround(size.cx * scale)),
                                   y + static_cast<int>(std::lround(size.cy * scale))), &bitmap);
    return true;
}

namespace {

// Converts 96-dpi pixels to screen pixels with truncating integer division: 16 at 120 dpi gives
// 16*120/96 = 20.
int Scaled(int size, const TCanvas* canvas)
{
    (void)canvas;  // every canvas has the screen's resolution
    return size * ScreenPixelsPerInch / 96;
}

// Rounds to the nearest pixel instead: 16 at 1.3 gives 21.
int RoundScaled(int size, double scale) { return static_cast<int>(std::lround(size * scale)); }

// Pen, brush and font kept around the drawing of an item.
class TToolsScope {
public:
    // Copies the pen and brush so the destructor can restore them, including after the early
    // returns inside drawing lambdas.
    explicit TToolsScope(TCanvas* canvas) : FCanvas(canvas)
    {
        FPen.Assign(canvas->Pen());
        FBrush.Assign(canvas->Brush());
    }
    ~TToolsScope()
    {
        FCanvas->Pen()->Assign(&FPen);
        FCanvas->Brush()->Assign(&FBrush);
    }
    // Not copyable, so the saved tools are restored exactly once.
    TToolsScope(const TToolsScope&) = delete;
    TToolsScope& operator=(const TToolsScope&) = delete;

private:
    TCanvas* FCanvas;
    TPen FPen;
    TBrush FBrush;
};

}  // namespace

// Only the layout pass refuses an item. It refuses one that would overflow the line, unless the
// item is at least as wide as the line, which could never fit anywhere and so is placed. With line
// width 200 and X 150, an item 60 wide is refused, and one 250 wide is placed.
bool TMarkupRenderer::Fit(int width, int height, const TRect& lineRect, TMarkupLine& line, TPass pass)
{
    if (pass == TPass::Layout && line.X + width > lineRect.Width() && width < lineRect.Width()) return false;
    line.X += width;
    line.Height = std::max(line.Height, height);
    FTrailing = 0;
    return true;
}

// A source without ':' is a name looked up in A.Pictures. One with ':' but no "://" (such as a
// drive path) gives null. A URL is looked up in A.PictureCache and, when missing, added and loaded
// synchronously.
THTMLPicture* TMarkupRenderer::FindPicture(const std::string& source)
{
    if (source.find(':') == std::string::npos) return A.Pictures ? A.Pictures->FindPicture(source) : nullptr;
    if (source.find("://") == std::string::npos || !A.PictureCache) return nullptr;
    THTMLPicture* picture = A.PictureCache->FindPicture(source);
    if (!picture) {
        picture = A.PictureCache->AddPicture();
        picture->SetAsynch(false);
        try {
            picture->LoadFromURL(source);
        } catch (const Exception&) {
            // A picture that does not decode stays empty and shows nothing.
        }
    }
    return picture;
}

void TMarkupRenderer::BodyBackground(const std::string& source)
{
    THTMLPicture* picture = FindPicture(source);
    // The size check also keeps the tiling loops below from stepping by zero.
    if (!picture || picture->Empty() || picture->Width() <= 0 || picture->Height() <= 0) return;
    // The clip to A.Bounds is undone by RestoreDC, so later drawing is not clipped.
    const int saved = C->SaveDC();
    C->IntersectClipRect(A.Bounds.Left, A.Bounds.Top, A.Bounds.Right, A.Bounds.Bottom);
    for (int y = A.Bounds.Top; y < A.Bounds.Bottom; y += picture->Height())
        for (int x = A.Bounds.Left; x < A.Bounds.Right; x += picture->Width()) C->Draw(x, y, picture);
    C->RestoreDC(saved);
}

// ============================================================================ Pictures

bool TMarkupRenderer::Picture(const std::string& tag, const TRect& lineRect, TMarkupLine& line, TPass pass)
{
    // Numbers the pictures in their order within a pass. Every early return and every refused fit
    // takes the number back, so the same picture gets the same number in each pass.
    ++FPictureCounter;
    std::string source = MarkupAttribute(tag, "SRC");
    const std::string alt = MarkupAttribute(tag, "ALT");
    // The picture whose number was recorded under the mouse takes its source from ALT instead of
    // SRC.
    if (!alt.empty() && FPictureCounter == FPictureAtPoint) source = alt;
    // An absent or non-numeric attribute gives 0, which means the dimension was not requested.
    const int requestedWidth = LeadingNumber(MarkupAttribute(tag, "WIDTH"));
    const int requestedHeight = LeadingNumber(MarkupAttribute(tag, "HEIGHT"));
    const bool drawing = Drawing(pass);
    const int px = lineRect.Left + line.X;
    const int py = lineRect.Top;
    const std::string upper = UpperCase(source);

    int width = 0, height = 0;
    std::function<void()> draw;
    int index = -1;
    TSize size;  // of a shell icon
    // "IDX:3" draws entry 3 of A.Images. A missing list or a bad index leaves the item out while
    // returning true, so the line goes on.
    if (upper.rfind("IDX:", 0) == 0) {
        if (!A.Images || !TryStrToInt(source.substr(4), index) || index < 0 || index >= A.Images->Count()) {
            --FPictureCounter;
            return true;
        }
        width = Scaled(A.Images->Width(), C);
        height = Scaled(A.Images->Height(), C);
        // The lambda captures locals by reference; it runs only inside this call, after Fit, so
        // they are still alive.
        draw = [&] {
            if (!A.Printing) {
                A.Images->Draw(C, px, py, index);
                return;
            }
            TBitmap bitmap;
            A.Images->GetBitmap(index, &bitmap);
            // The printed size is scaled by A.PrintScale: a 16-pixel image at 3.0 becomes 48.
            StretchBitmapDIB(C, TRect(px, py, px + RoundScaled(A.Images->Width(), A.PrintScale),
                                      py + RoundScaled(A.Images->Height(), A.PrintScale)), &bitmap);
        };
    } else if (upper.rfind("SSYS:", 0) == 0 || upper.rfind("LSYS:", 0) == 0) {
        // "SSYS:" asks for the small icon and "LSYS:" for the large one; the rest after the
        // five-character prefix is the icon source.
        const bool large = upper[0] == 'L';
        if (!DrawShellIcon(C, px, py, size, A.PrintScale, A.Printing, false, large, source.substr(5))) {
            --FPictureCounter;
            return true;
        }
        width = Scaled(size.cx, C);
        height = Scaled(size.cy, C);
        draw = [&, large] { DrawShellIcon(C, px, py, size, A.PrintScale, A.Printing, true, large, source.substr(5)); };
    } else {
        THTMLPicture* picture = FindPicture(source);
        if (!picture || picture->Empty() || picture->Width() <= 0 || picture->Height() <= 0) {
            --FPictureCounter;
            return true;
        }
        // A missing dimension follows the aspect ratio: a 200 by 100 picture with WIDTH 50 gets
        // height lround(100*50/200) = 25.
        const bool requested = requestedWidth > 0 || requestedHeight > 0;
        if (requestedWidth > 0 && requestedHeight > 0) {
            width = requestedWidth;
            height = requestedHeight;
        } else if (requestedWidth > 0) {
            width = requestedWidth;
            height = static_cast<int>(std::lround(double(picture->Height()) * requestedWidth / picture->Width()));
        } else if (requestedHeight > 0) {
            height = requestedHeight;
            width = static_cast<int>(std::lround(double(picture->Width()) * requestedHeight / picture->Height()));
        }
        // `width` and `height` are captured by reference, so the stretch uses the screen-scaled
        // values assigned below, not the requested ones.
        draw = [&, picture, requested] {
            if (requested) {
                picture->SetStretch(true);
                C->StretchDraw(TRect(px, py, px + width, py + height), picture);
                return;
            }
            if (picture->FrameCount() > 1) {
                // The previous frame goes first: a frame covers only its own part of the animation area.
                const TToolsScope tools(C);
                C->Brush()->SetColor(FEntryBrushColor);
                C->Pen()->SetColor(FEntryBrushColor);
                C->Rectangle(px, py, px + picture->MaxWidth(), py + picture->MaxHeight());
                C->Draw(px + picture->FrameXPos(), py + picture->FrameYPos(), picture);
                return;
            }
            C->Draw(px, py, picture);
        };
        if (requested) {
            width = Scaled(width, C);
            height = Scaled(height, C);
        } else {
            // Without a request, the room is the full animation area, so every frame gets the same
            // size.
            width = Scaled(picture->MaxWidth(), C);
            height = Scaled(picture->MaxHeight(), C);
        }
    }

    // Under the point inside an anchor: the following passes show ALT.
    const bool over = lineRect.Left + line.X < A.MouseX && A.MouseX < lineRect.Left + line.X + width && py < A.MouseY &&
                      A.MouseY < py + height;
    // Hover counts only inside an anchor with an href. FPictureAtPoint is set in any pass, while
    // the anchor and title are recorded only in the hit pass.
    if (over && FInAnchor && !FHref.empty()) {
        FPictureAtPoint = FPictureCounter;
        if (HitPass(pass)) {
            line.ItemHit = true;
            A.AnchorAtPoint = FHref;
            A.AnchorTitleAtPoint = FTitle;
        }
    }
    if (!Fit(width, height, lineRect, line, pass)) {
        --FPictureCounter;
        return false;
    }
    // `px` was read before Fit advanced line.X, so the picture is drawn at its own start.
    if (drawing) draw();
    // Only a quoted TOP or MIDDLE value is matched; any other ALIGN value leaves Lift as it is.
    // Lift is taken from the line height after this picture was fitted.
    if (MarkupHasAttribute(tag, "ALIGN")) {
        const std::string upperTag = UpperCase(tag);
        if (upperTag.find("\"TOP") != std::string::npos)
            line.Lift = line.Height - GH();
        else if (upperTag.find("\"MIDDLE") != std::string::npos)
            line.Lift = (line.Height - GH()) / 2;
    }
    return true;
}

// ============================================================================ Form controls

bool TMarkupRenderer::Control(const std::string& tag, const TRect& lineRect, TMarkupLine& line, TPass pass)
{
    // The first eight characters of the tag, the length of "<CONTROL", are skipped before parsing.
    const TMarkupControl c = ParseControlTag(tag.size() > 8 ? tag.substr(8) : std::string());
    // A control takes its room from WIDTH: without a whole number there it is left out.
    int width = 0;
    if (!TryStrToInt(c.Width, width) || width < 0) return true;
    // The default height is 25. The line height is 16 for check and radio boxes and 23 otherwise,
    // and a HEIGHT above 25 gives HEIGHT - 2, so 30 gives 28.
    int controlHeight = 25;
    int value = 0;
    if (TryStrToInt(c.Height, value)) controlHeight = value;
    const bool box = c.Type == "CHECK" || c.Type == "RADIO";
    int lineHeight = box ? 16 : 23;
    if (controlHeight > 25) lineHeight = controlHeight - 2;

    // The hit area is WIDTH by GH() + 10 in general, 16 by 16 for boxes, and 24 high for buttons
    // while drawing.
    int hitWidth = width;
    int hitHeight = GH() + 10;
    if (box) hitWidth = hitHeight = 16;
    if (c.Type == "BUTTON") hitHeight = 24;

    const int px = lineRect.Left + line.X;
    // Controls are drawn upward from the bottom of the piece.
    const int bottom = PieceBottom(lineRect, line);
    const bool checked = UpperCase(c.Value) == "TRUE";
    if (Drawing(pass)) {
        // mouseOver is used only to draw a pressed button, and its area is shifted 2 pixels left
        // and up.
        const bool mouseOver = px - 2 < A.MouseX && A.MouseX < px + hitWidth - 2 && bottom - hitHeight - 2 < A.MouseY &&
                               A.MouseY < bottom - 2;
        const TToolsScope tools(C);
        auto editBox = [&] {
            // The border colour depends on FThemed. The brush is cleared afterwards so the
            // following text leaves the white box visible.
            C->Pen()->SetColor(FThemed ? 0xB99D7F : 0x808080);
            C->Brush()->SetColor(clWhite);
            C->Rectangle(px, bottom - lineHeight + 4, px + width, bottom + 2);
            C->Brush()->SetStyle(bsClear);
        };
        if (c.Type == "EDIT" || c.Type == "MASK" || c.Type == "PASSWORD") {
            editBox();
            TRect r(px + 2, bottom - lineHeight + 4, px + width, bottom);
            // A password shows one '*' per code point of its value.
            C->DrawText(c.Type == "PASSWORD" ? PasswordMask(c.Value) : c.Value, r,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        } else if (c.Type == "COMBO") {
            editBox();
            // The right 18 pixels are kept for the drop-down button.
            TRect r(px + 4, bottom - lineHeight + 4, px + width - 18, bottom);
            C->DrawText(c.Value, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            TRect button(px + width - 18, bottom - lineHeight + 5, px + width - 1, bottom + 1);
            C->DrawFrameControl(button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        } else if (c.Type == "CHECK") {
            TRect r(px + 2, bottom - 15, px + 15, bottom);
            C->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
        } else if (c.Type == "RADIO") {
            TRect r(px + 2, bottom - 14, px + 14, bottom);
            C->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
        } else if (c.Type == "BUTTON") {
            TRect r(px + 2, bottom - controlHeight, px + width - 2, bottom);
            C->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | (A.MousePressed && mouseOver ? DFCS_PUSHED : 0));
            TRect caption(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
            C->Brush()->SetStyle(bsClear);
            C->DrawText(c.Value, caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    // After drawing, buttons and combos get a 25-pixel hit height, which is used for both the hit
    // test and Fit.
    if (c.Type == "BUTTON" || c.Type == "COMBO") hitHeight = 25;

    const int left = lineRect.Left + line.X;
    // The control is also hit, without any mouse test, when HitTestOnly is set and its ID equals
    // A.ControlID; this records that control's rectangle and value.
    const bool hit = (left < A.MouseX && A.MouseX < left + hitWidth && lineRect.Top < A.MouseY &&
                      A.MouseY < lineRect.Top + hitHeight) ||
                     (A.HitTestOnly && c.ID == A.ControlID);
    if (hit && HitPass(pass)) {
        line.ItemHit = true;
        // "ctrl" in place of an href marks that a control, not a link, is at the point.
        A.AnchorAtPoint = "ctrl";
        A.ControlRect = TRect(left, lineRect.Top, left + hitWidth, lineRect.Top + hitHeight);
        A.ControlValue = c.Value;
        A.ControlID = c.ID;
        A.ControlType = c.Type;
    }
    // The room taken is the hit width, so check and radio boxes take 16 pixels whatever their
    // WIDTH. A default button takes max(23, 25) = 25 in height.
    return Fit(hitWidth, std::max(lineHeight, hitHeight), lineRect, line, pass);
}
