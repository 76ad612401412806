// The item selector: items, their colours, layout, painting, navigation and scrolling.
#include "grid/dropdown/ItemSelector.h"

#include "grid/base/MarkupUtils.h"
#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownPresets.h"
#include "grid/dropdown/SelectionDraw.h"
#include "grid/dropdown/TypedInput.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

#include <algorithm>

// ============================================================================ TSelectorItem

TSelectorItem::TSelectorItem(TCollection* collection)
    : TCollectionItem(collection), FImage(std::make_unique<TPicture>())
{
}

TSelectorItem::~TSelectorItem() = default;

void TSelectorItem::ItemChanged()
{
    // Only a collection of type TSelectorItems is notified; in TVexCustomItemSelector its OnChange
    // is ItemsChanged, which lays the panel out again.
    if (auto* items = dynamic_cast<TSelectorItems*>(Collection()); items && items->OnChange) items->OnChange(items);
}

void TSelectorItem::SetCaption(const std::string& value)
{
    // Equal values return early, so repeated sets cause no relayout.
    if (value == FCaption) return;
    FCaption = value;
    ItemChanged();
}

void TSelectorItem::SetImageIndex(int value)
{
    if (value == FImageIndex) return;
    FImageIndex = value;
    ItemChanged();
}

void TSelectorItem::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    ItemChanged();
}

void TSelectorItem::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TSelectorItem*>(source);
    if (!s) {
        TCollectionItem::Assign(source);
        return;
    }
    // Going through the setters makes each differing value fire a relayout; the image, enabled
    // state and hint are copied silently, so a change in them alone lays nothing out.
    SetCaption(s->FCaption);
    SetColor(s->FColor);
    SetImageIndex(s->FImageIndex);
    FImage->Assign(s->FImage.get());
    FEnabled = s->FEnabled;
    FHint = s->FHint;
}

// ============================================================================ TItemAppearance

TItemAppearance::TItemAppearance(TPersistent* AOwner) : FOwner(AOwner), FFont(std::make_unique<TFont>())
{
    FFont->SetName("Tahoma");
    // Loads the Office 2007 colours into the state fields unless FColorStyle already holds that
    // style, in which case SetColorStyle returns at once.
    SetColorStyle(scOffice2007);
}

TItemAppearance::~TItemAppearance() = default;

namespace {

// One entry per state colour, filled into the TItemAppearance fields of the same names by
// SetColorStyle.
struct TItemStyleColors {
    TColor ColorHot, ColorHotTo, ColorMirrorHot, ColorMirrorHotTo, BorderColorTop, BorderColorBottom, BorderColor,
        EdgeColor, ColorSelected, ColorSelectedTo, ColorMirrorSelected, ColorMirrorSelectedTo;
};

// By TSelectionColorStyle: Office 2007, Windows Vista, Windows 7.
constexpr TItemStyleColors ItemStyleColors[3] = {
    {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF, 0xA6FFFB, 0x04B9F4, 0x15C1FB,
     0x68E3F9},
    {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4, clNone, clNone},
    {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, clNone, clNone},
};

}  // namespace

void TItemAppearance::SetColorStyle(TSelectionColorStyle Style)
{
    if (Style == FColorStyle) return;
    FColorStyle = Style;
    // A custom style keeps whatever colours are set now.
    if (Style == scCustom) return;
    // Subtracting scOffice2007 maps the three listed styles to rows 0, 1 and 2 of the table, in
    // the table's order.
    const TItemStyleColors& c = ItemStyleColors[Style - scOffice2007];
    ColorHot = c.ColorHot;
    ColorHotTo = c.ColorHotTo;
    ColorMirrorHot = c.ColorMirrorHot;
    ColorMirrorHotTo = c.ColorMirrorHotTo;
    BorderColorTop = c.BorderColorTop;
    BorderColorBottom = c.BorderColorBottom;
    BorderColor = c.BorderColor;
    EdgeColor = c.EdgeColor;
    ColorSelected = c.ColorSelected;
    ColorSelectedTo = c.ColorSelectedTo;
    ColorMirrorSelected = c.ColorMirrorSelected;
    ColorMirrorSelectedTo = c.ColorMirrorSelectedTo;
}

void TItemAppearance::CopyStyleColors(const TItemAppearance& o)
{
    ColorHot = o.ColorHot;
    ColorHotTo = o.ColorHotTo;
    ColorMirrorHot = o.ColorMirrorHot;
    ColorMirrorHotTo = o.ColorMirrorHotTo;
    BorderColorTop = o.BorderColorTop;
    BorderColorBottom = o.BorderColorBottom;
    BorderColor = o.BorderColor;
    EdgeColor = o.EdgeColor;
    ColorSelected = o.ColorSelected;
    ColorSelectedTo = o.ColorSelectedTo;
    ColorMirrorSelected = o.ColorMirrorSelected;
    ColorMirrorSelectedTo = o.ColorMirrorSelectedTo;
}

void TItemAppearance::Assign(const TPersistent* source)
{
    auto* s = dynamic_cast<const TItemAppearance*>(source);
    if (!s) {
        TPersistent::Assign(source);
        return;
    }
    // The colours are copied before the style. If both objects already share a style,
    // SetColorStyle returns early and the copied colours stay. A custom source style also keeps
    // them. Any other differing style reloads its table row over the copy.
    CopyStyleColors(*s);
    FFont->Assign(s->FFont.get());
    SetColorStyle(s->FColorStyle);
    ColorSelectedText = s->ColorSelectedText;
    ColorHotText = s->ColorHotText;
    BorderColorHot = s->BorderColorHot;
    BorderColorSelected = s->BorderColorSelected;
}

// A null appearance or an index with no preset does nothing. FColorStyle is left unchanged, so a
// later SetColorStyle with a different style replaces these colours. Clearing the hot and selected
// borders to clNone keeps DrawItem on the three-colour selection box.
void SetItemAppearanceStyle(TItemAppearance* A, TQexStyle Style)
{
    const TItemAppearancePreset* p = ItemAppearancePreset(static_cast<int>(Style));
    if (!A || !p) return;
    A->BorderColorHot = clNone;
    A->BorderColorSelected = clNone;
    A->ColorHotText = clBlack;
    A->ColorHot = p->ColorHot;
    A->ColorHotTo = p->ColorHotTo;
    A->ColorMirrorHot = p->ColorMirrorHot;
    A->ColorMirrorHotTo = p->ColorMirrorHotTo;
    A->ColorSelected = p->ColorSelected;
    A->ColorSelectedTo = p->ColorSelectedTo;
    A->ColorMirrorSelected = p->ColorMirrorSelected;
    A->ColorMirrorSelectedTo = p->ColorMirrorSelectedTo;
    A->BorderColor = p->BorderColor;
    A->BorderColorTop = p->BorderColorTop;
    A->BorderColorBottom = p->BorderColorBottom;
    A->EdgeColor = p->EdgeColor;
    A->ColorSelectedText = p->ColorSelectedText;
}

// ============================================================================ TCustomItemSelector

TCustomItemSelector::TCustomItemSelector(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The panel reads its items and settings through its owner, so any other owner throws.
    FVexItemSelector = dynamic_cast<TVexCustomItemSelector*>(AOwner);
    if (!FVexItemSelector) throw Exception("Invalid parent");
    // Paint fills the background with Color(), which follows the owning selector's colour.
    SetParentColor(true);
}

bool TCustomItemSelector::ValidIndex(int Index) const
{
    return Index >= 0 && Index < FVexItemSelector->Items()->Count();
}

bool TCustomItemSelector::DisabledItem(int Index) const
{
    // Indices out of range count as enabled, so -1 passes through and clears the state.
    return ValidIndex(Index) && !FVexItemSelector->Items()->Items(Index)->Enabled();
}

void TCustomItemSelector::SetItemIndex(int Value)
{
    // A disabled item leaves the selection unchanged.
    if (DisabledItem(Value)) return;
    // The old cell is invalidated after FItemIndex stops pointing at it, so it repaints in its
    // plain state.
    if (FItemIndex >= 0 && FItemIndex != Value) {
        const int old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(old);
    }
    // Selecting the same index again still repaints it and fires OnItemSelect. A negative value
    // clears the selection without an event.
    FItemIndex = Value;
    if (Value < 0) return;
    InvalidateItem(Value);
    if (OnItemSelect) OnItemSelect(this);
}

void TCustomItemSelector::SetItemHot(int Index)
{
    // Disabled items never become hot. Pass -1 to clear the hot item.
    if (Index == FItemHot || DisabledItem(Index)) return;
    if (FItemHot >= 0) {
        const int old = FItemHot;
        FItemHot = -1;
        InvalidateItem(old);
    }
    FItemHot = Index;
    if (Index >= 0) InvalidateItem(Index);
}

void TCustomItemSelector::SelectFirst()
{
    // Disabled items are not skipped: if item 0 is disabled, nothing is selected.
    if (FVexItemSelector->Items()->Count() > 0) SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (const int n = FVexItemSelector->Items()->Count(); n > 0) SetItemIndex(n - 1);
}

void TCustomItemSelector::SelectNext()
{
    const int n = FVexItemSelector->Items()->Count();
    if (n == 0) return;
    // With nothing selected the first item is chosen. At the last item nothing moves. A disabled
    // target stops the movement there.
    const int target = FItemIndex < 0 ? 0 : FItemIndex + 1;
    if (target < n) SetItemIndex(target);
}

void TCustomItemSelector::SelectPrevious()
{
    if (FVexItemSelector->Items()->Count() == 0) return;
    // With nothing selected this also goes to item 0, and it stays put at item 0.
    const int target = FItemIndex < 0 ? 0 : FItemIndex - 1;
    if (target >= 0) SetItemIndex(target);
}

void TCustomItemSelector::HotNext()
{
    const int n = FVexItemSelector->Items()->Count();
    if (n == 0) return;
    // Works like SelectNext, but for the hot item, which can move without any selection.
    const int target = FItemHot < 0 ? 0 : FItemHot + 1;
    if (target < n) SetItemHot(target);
}

void TCustomItemSelector::HotPrevious()
{
    if (FVexItemSelector->Items()->Count() == 0) return;
    const int target = FItemHot < 0 ? 0 : FItemHot - 1;
    if (target >= 0) SetItemHot(target);
}

bool TCustomItemSelector::LookupItem(const std::string& S)
{
    const TSelectorItems* items = FVexItemSelector->Items();
    for (int i = 0; i < items->Count(); ++i) {
        // Each caption has its mark-up stripped, is trimmed and is folded by CaseFoldText. S must
        // already be folded the same way. The first caption that starts with S wins, so an empty S
        // matches item 0. A caption shorter than S never matches. True is returned even when the
        // matched item is disabled and SetItemIndex refused it.
        const std::string text = CaseFoldText(Trim(StripMarkupTags(items->Items(i)->Caption())), false);
        if (text.compare(0, S.size(), S) == 0) {
            SetItemIndex(i);
            return true;
        }
    }
    return false;
}

TRect TCustomItemSelector::GetItemRect(int Index) const
{
    // (-1,-1,-1,-1) marks an invalid index; DrawItem skips such a rectangle.
    return ValidIndex(Index) ? FVexItemSelector->Items()->Items(Index)->FRect : TRect(-1, -1, -1, -1);
}

int TCustomItemSelector::ItemAtPos(int X, int Y) const
{
    const TSelectorItems* items = FVexItemSelector->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (PtInRect(items->Items(i)->FRect, TPoint(X, Y))) return i;
    return -1;
}

void TCustomItemSelector::InvalidateItem(int Index)
{
    // Before the window exists there is nothing to repaint; Paint draws everything once it does.
    if (!ValidIndex(Index) || !HandleAllocated()) return;
    InvalidateRect(this, &FVexItemSelector->Items()->Items(Index)->FRect, true);
}

void TCustomItemSelector::GetInnerRect(TRect& R)
{
    R = ClientRect();
    // FOffSetX and FOffSetY are the panel's margins on each side.
    InflateRect(R, -FOffSetX, -FOffSetY);
}

void TCustomItemSelector::GetItemSize(TSize& Size)
{
    const TVexCustomItemSelector& s = *FVexItemSelector;
    // A handler replaces the whole measurement. It starts from 0 by 0, and every item takes the
    // size it sets.
    if (s.OnItemSize) {
        Size = TSize(0, 0);
        s.OnItemSize(this, Size);
        return;
    }
    int pw = 0, ph = 0;
    // Colour boxes have a fixed size. Image selectors take the largest picture over all items, so
    // all cells share one size.
    if (s.SelectorType() == stColor) {
        pw = s.ColorBoxWidth();
        ph = s.ColorBoxHeight();
    }
    TCanvas* canvas = Canvas();
    canvas->SetFont(s.ItemAppearance()->Font());
    int cw = 0, ch = 0;
    for (int i = 0; i < s.Items()->Count(); ++i) {
        const TSelectorItem* item = s.Items()->Items(i);
        if (s.SelectorType() == stImage) {
            const TGraphic* g = item->Image()->Graphic();
            if (g && !g->Empty()) {
                pw = std::max(pw, g->Width());
                ph = std::max(ph, g->Height());
            } else if (s.Images() && item->ImageIndex() >= 0) {
                pw = std::max(pw, s.Images()->Width());
                ph = std::max(ph, s.Images()->Height());
            }
        }
        // Drawing is off (false), so this only measures the caption within a 1000 by 500 box.
        const TPoint size = DrawHTMLText(canvas, item->Caption(), TRect(0, 0, 1000, 500), s.Images(), false, this);
        cw = std::max(cw, size.X);
        ch = std::max(ch, size.Y);
    }
    // Four pixels of padding, only when some caption has width.
    if (cw > 0) cw += 4;
    if (s.ItemLayout() == ilCaptionLeft || s.ItemLayout() == ilCaptionRight) {
        // Side-by-side layouts add the widths. With FItemOffSetX 2, a 16-pixel picture, gap 4 and
        // a 40-pixel caption (44 after padding), cx = 4 + 16 + 4 + 44 = 68. The gap is added only
        // when both a picture and a caption exist.
        Size.cx = 2 * FItemOffSetX + (pw > 0 ? pw : 0) + (pw > 0 && cw > 0 ? FCaptionGap : 0) + cw;
        Size.cy = std::max(ch, ph) + 2 * FItemOffSetY;
    } else {
        Size.cx = std::max(cw, pw) + 2 * FItemOffSetX;
        // Stacked layouts add the heights instead and take the wider of caption and picture.
        Size.cy = 2 * FItemOffSetY + (ph > 0 ? ph : 0) + (ph > 0 && ch >= 1 ? FCaptionGap : 0) + (ch >= 1 ? ch : 0);
    }
}

void TCustomItemSelector::UpdateItems()
{
    TSelectorItems* items = FVexItemSelector->Items();
    if (items->Count() == 0) {
        // An empty list gets a fixed 100 by 50 panel, the same size GetSelectorPanelSize reports
        // without a panel.
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    // Cells are about to move, so the hot index would point at a stale rectangle.
    FItemHot = -1;
    TSize size;
    GetItemSize(size);
    TRect inner;
    GetInnerRect(inner);
    const int L = FOffSetX, T = FOffSetY;  // the inner rectangle's corner, whatever the panel's size now
    int x = L, y = T, col = 0, maxX = 0;
    const int columns = FVexItemSelector->Columns();
    // Cells fill row by row, Columns to a row. With 5 items, 2 columns, 30 by 20 cells and margins
    // of 3, the lefts are 3 and 33 and the tops are 3, 23 and 43. That gives maxX 33, a width of
    // 33 + 30 + 3 = 66 and a height of 43 + 20 + 3 = 66.
    for (int i = 0; i < items->Count(); ++i) {
        items->Items(i)->FRect = TRect(x, y, x + size.cx, y + size.cy);
        ++col;
        // Stopping at the last item keeps y on its row and x at its left, which the width and
        // height below depend on.
        if (i == items->Count() - 1) break;
        if (col < columns) {
            x += size.cx;
        } else {
            maxX = std::max(maxX, x);
            x = L;
            y += size.cy;
            col = 0;
        }
    }
    maxX = std::max(maxX, x);
    const int width = maxX + size.cx + L;
    // Right to left the first item stands at the top right.
    if (UseRightToLeftAlignment())
        for (int i = 0; i < items->Count(); ++i) {
            TRect& r = items->Items(i)->FRect;
            // x becomes width - x. In the example, the cell spanning 3..33 moves to 33..63.
            r = TRect(width - r.Right, r.Top, width - r.Left, r.Bottom);
        }
    // UpdateScrollBars reads this size to set the ranges and place the panel.
    SetBounds(Left(), Top(), width, y + size.cy + T);
    Invalidate();
}

void TCustomItemSelector::Paint()
{
    TCustomControl::Paint();
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    // The full background is filled first, so cells without a state only need their contents
    // drawn.
    for (int i = 0; i < FVexItemSelector->Items()->Count(); ++i) DrawItem(i, canvas);
}

void TCustomItemSelector::DrawItem(int Index, TCanvas* ACanvas)
{
    if (!ValidIndex(Index) || !ACanvas) return;
    const TVexCustomItemSelector& s = *FVexItemSelector;
    const TSelectorItem* item = s.Items()->Items(Index);
    const TRect cell = item->FRect;
    if (cell.Left < 0 && cell.Right < 0) return;
    const TItemAppearance& a = *s.ItemAppearance();
    const bool hot = Index == FItemHot, selected = Index == FItemIndex;

    // Selected is applied after hot, so an item that is both draws as selected.
    TColor border = a.BorderColor, top = a.BorderColorTop, bottom = a.BorderColorBottom, edge = a.EdgeColor;
    TColor from = clNone, to = clNone, mirror = clNone, mirrorTo = clNone;
    const auto state = [&](TColor f, TColor t, TColor m, TColor mt, TColor stateBorder) {
        from = f;
        to = t;
        mirror = m;
        mirrorTo = mt;
        // A state border colour replaces the three-colour frame with one plain border. Clearing
        // top sends the cell to the simple gradient box.
        if (stateBorder != clNone) {
            border = stateBorder;
            top = bottom = edge = clNone;
        }
    };
    if (hot) state(a.ColorHot, a.ColorHotTo, a.ColorMirrorHot, a.ColorMirrorHotTo, a.BorderColorHot);
    if (selected)
        state(a.ColorSelected, a.ColorSelectedTo, a.ColorMirrorSelected, a.ColorMirrorSelectedTo, a.BorderColorSelected);
    if (!hot && !selected) {
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(Color());
        ACanvas->FillRect(cell);
    } else if (top == clNone) {
        DrawGradientBox(ACanvas, cell, from, to, border, 1, gdVertical);
    } else {
        DrawSingleSelectionBox(ACanvas, from, to, mirror, mirrorTo, top, bottom, border, edge, Color(), cell);
    }
    // The handler draws the contents over the state background; the default caption and picture
    // are skipped.
    if (s.OnDrawItem) {
        s.OnDrawItem(this, ACanvas, cell, Index);
        return;
    }

    // The picture size comes from the colour box first, then the item's own graphic, then the
    // image list.
    int w = 0, h = 0;
    const TGraphic* graphic = item->Image()->Graphic();
    const bool hasGraphic = graphic && !graphic->Empty();
    const bool fromList = !hasGraphic && s.Images() && item->ImageIndex() >= 0;
    if (s.SelectorType() == stColor) {
        w = s.ColorBoxWidth();
        h = s.ColorBoxHeight();
    } else if (hasGraphic) {
        w = graphic->Width();
        h = graphic->Height();
    } else if (fromList) {
        w = s.Images()->Width();
        h = s.Images()->Height();
    }
    TRect cr = cell;
    InflateRect(cr, -FItemOffSetX, -FItemOffSetY);
    ACanvas->SetFont(a.Font());
    if (hot) ACanvas->Font()->SetColor(a.ColorHotText);
    // Selected text colour wins over hot, as with the background.
    if (selected) ACanvas->Font()->SetColor(a.ColorSelectedText);
    ACanvas->Brush()->SetStyle(bsClear);

    const bool picture = w > 0 && h > 0;
    const auto drawPicture = [&](int x, int y) {
        if (s.SelectorType() == stColor) {
            ACanvas->Pen()->SetColor(clBlack);
            ACanvas->Pen()->SetWidth(1);
            ACanvas->Brush()->SetStyle(bsSolid);
            ACanvas->Brush()->SetColor(item->Color());
            ACanvas->Rectangle(x, y, x + w, y + h);
            ACanvas->Brush()->SetStyle(bsClear);
        } else if (hasGraphic) {
            ACanvas->Draw(x, y, graphic);
        } else if (fromList) {
            s.Images()->Draw(ACanvas, x, y, item->ImageIndex(), item->Enabled());
        }
    };
    const std::string& caption = item->Caption();
    // A caption centred in its rectangle: measured first, then moved down by half the room left.
    const auto drawCentred = [&](TRect r) {
        const TPoint size = DrawHTMLText(ACanvas, caption, r, s.Images(), false, this);
        // With r 20 high and text 14 high, the top moves down by 3.
        if (size.Y < r.Height()) r.Top += (r.Height() - size.Y) / 2;
        return DrawHTMLText(ACanvas, caption, r, s.Images(), true, this);
    };
    // Caption and picture side by side are laid out left to right and mirrored in the item right to left, where
    // the caption reads from the right.
    const bool rtl = UseRightToLeftAlignment();
    // Mirrors x across cr. With cr spanning 2..62 and a 16-wide picture at x 2, right to left
    // gives 62 + 2 - 2 - 16 = 46, so it spans 46..62.
    const auto mirrorX = [&](int x, int width) { return rtl ? cr.Left + cr.Right - x - width : x; };
    const auto mirrorRect = [&](const TRect& r) {
        const int x = mirrorX(r.Left, r.Width());
        return TRect(x, r.Top, x + r.Width(), r.Bottom);
    };
    switch (s.ItemLayout()) {
    // The caption gets cr minus the picture's width. The picture follows the caption's measured
    // width plus the gap, or sits at the left edge without a caption.
    case ilCaptionLeft: {
        int x = cr.Left;
        if (!caption.empty()) {
            TRect r = cr;
            r.Right -= w;
            x = cr.Left + drawCentred(mirrorRect(r)).X + FCaptionGap;
        }
        // Colour boxes are top-aligned; other pictures are centred vertically.
        drawPicture(mirrorX(x, w), s.SelectorType() == stColor ? cr.Top : cr.Top + (cr.Height() - h) / 2);
        break;
    }
    case ilCaptionRight: {
        drawPicture(mirrorX(cr.Left, w), s.SelectorType() == stColor ? cr.Top : cr.Top + (cr.Height() - h) / 2);
        TRect r = cr;
        // Without a picture the caption uses the full cell width.
        if (picture) r.Left = cr.Left + w + FCaptionGap;
        if (!caption.empty()) drawCentred(mirrorRect(r));
        break;
    }
    // The picture is centred horizontally, so it needs no mirroring. Without a caption it is also
    // centred vertically.
    case ilCaptionTop: {
        int y = cr.Top + (cr.Height() - h) / 2;
        if (!caption.empty()) {
            TRect r = cr;
            r.Bottom -= h;
            // The caption draws at the top, and the picture starts below its drawn height plus the
            // gap.
            y = cr.Top + DrawHTMLText(ACanvas, caption, r, s.Images(), true, this).Y + FCaptionGap;
        }
        drawPicture(cr.Left + (cr.Width() - w) / 2, y);
        break;
    }
    case ilCaptionBottom: {
        // With a caption, the picture sits at the top and the caption fills the room below it.
        const int y = caption.empty() ? cr.Top + (cr.Height() - h) / 2 : cr.Top;
        drawPicture(cr.Left + (cr.Width() - w) / 2, y);
        TRect r = cr;
        if (picture) r.Top = y + h + FCaptionGap;
        if (!caption.empty()) DrawHTMLText(ACanvas, caption, r, s.Images(), true, this);
        break;
    }
    }
}

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    // A disabled item under the click leaves the selection as it was.
    if (i >= 0 && !DisabledItem(i)) SetItemIndex(i);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    if (i >= 0) {
        // Staying on the same item keeps the current hint showing.
        if (i == FItemHot) return;
        // A disabled item is never hot, but its hint is still shown.
        SetItemHot(DisabledItem(i) ? -1 : i);
        SetHint(FVexItemSelector->Items()->Items(i)->Hint());
        if (Application) Application->CancelHint();
    } else if (FItemHot >= 0) {
        SetItemHot(-1);
    }
}

void TCustomItemSelector::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(m);
        // The pointer has left, so no item stays highlighted.
        SetItemHot(-1);
        return;
    case CM_BIDIMODECHANGED:
        TCustomControl::Dispatch(m);
        // Direction changes mirror the cell rectangles, so the layout runs again.
        UpdateItems();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

// ============================================================================ TVexCustomItemSelector

TVexCustomItemSelector::TVexCustomItemSelector(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this))
{
    // Any item change lays the panel out again and updates the scroll bars.
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
    // Appearance changes trigger neither relayout nor repaint here.
    FItemAppearance->OnChange = [](TObject*) {};
    FItemAppearance->SetColorStyle(scOffice2007);
    SetColor(clWindow);
    CreateSelectorPanel();
    UpdateSelectorPanel();
}

TVexCustomItemSelector::~TVexCustomItemSelector() = default;

void TVexCustomItemSelector::CreateSelectorPanel()
{
    if (FItemSelectorPanel) return;
    // The panel is owned by this control; Notification clears the pointer when it is destroyed.
    FItemSelectorPanel = new TCustomItemSelector(this);
    FItemSelectorPanel->SetParent(this);
    // The panel's selection event is raised again with this control as sender.
    FItemSelectorPanel->OnItemSelect = [this](TObject*) {
        if (OnItemSelect) OnItemSelect(this);
    };
}

void TVexCustomItemSelector::UpdateSelectorPanel()
{
    if (!FItemSelectorPanel) return;
    // The panel takes its new size first, because the scroll bars are derived from it.
    FItemSelectorPanel->UpdateItems();
    UpdateScrollBars();
}

void TVexCustomItemSelector::ItemsChanged() { UpdateSelectorPanel(); }

void TVexCustomItemSelector::SetSelectorType(TSelectorType value)
{
    if (value == FSelectorType) return;
    FSelectorType = value;
    UpdateSelectorPanel();
}

void TVexCustomItemSelector::SetColumns(int value)
{
    // Zero or negative column counts are ignored.
    if (value <= 0 || value == FColumns) return;
    FColumns = value;
    UpdateSelectorPanel();
}

void TVexCustomItemSelector::SetColorBoxWidth(int value)
{
    if (value == FColorBoxWidth) return;
    FColorBoxWidth = value;
    UpdateSelectorPanel();
}

void TVexCustomItemSelector::SetColorBoxHeight(int value)
{
    if (value == FColorBoxHeight) return;
    FColorBoxHeight = value;
    UpdateSelectorPanel();
}

void TVexCustomItemSelector::SetImages(TCustomImageList* value)
{
    if (value == FImages) return;
    // The free notification lets Notification clear FImages if the list is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
    UpdateSelectorPanel();
}

void TVexCustomItemSelector::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // Once the panel is gone, every method that checks FItemSelectorPanel becomes a no-op.
    if (AComponent == FItemSelectorPanel) FItemSelectorPanel = nullptr;
    // During this control's own destruction there is no point in laying out again.
    if (AComponent == FImages && !(ComponentState() & csDestroying)) {
        FImages = nullptr;
        UpdateSelectorPanel();
    }
}

int TVexCustomItemSelector::ItemIndex() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1; }
int TVexCustomItemSelector::ItemHot() const { return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1; }

void TVexCustomItemSelector::SetItemIndex(int value)
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SetItemIndex(value);
    // If the selection was refused, the view scrolls to the current selection instead.
    ScrollItemInView(ItemIndex());
}

void TVexCustomItemSelector::SelectFirst()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectFirst();
    ScrollItemInView(ItemIndex());
}

void TVexCustomItemSelector::SelectLast()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectLast();
    ScrollItemInView(ItemIndex());
}

void TVexCustomItemSelector::SelectNext()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectNext();
    ScrollItemInView(ItemIndex());
}

void TVexCustomItemSelector::SelectPrevious()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->SelectPrevious();
    ScrollItemInView(ItemIndex());
}

void TVexCustomItemSelector::HotNext()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->HotNext();
    ScrollItemInView(ItemHot());
}

void TVexCustomItemSelector::HotPrevious()
{
    if (!FItemSelectorPanel) return;
    FItemSelectorPanel->HotPrevious();
    ScrollItemInView(ItemHot());
}

bool TVexCustomItemSelector::LookupItem(const std::string& S)
{
    return FItemSelectorPanel && FItemSelectorPanel->LookupItem(S);
}

TSize TVexCustomItemSelector::GetSelectorPanelSize() const
{
    if (!FItemSelectorPanel) return TSize(100, 50);
    return TSize(FItemSelectorPanel->Width(), FItemSelectorPanel->Height());
}

int TVexCustomItemSelector::GetVisibleItemCount() const
{
    if (!FItemSelectorPanel || FItems->Count() == 0) return 0;
    // All cells share one size, so item 0's height stands for every row.
    const int cellHeight = FItems->Items(0)->ItemRect().Height();
    // A cell height below one pixel (possible through OnItemSize) shows no whole item.
    if (cellHeight < 1) return 0;
    // The height allows 20 pixels for a visible horizontal bar. With Height 100, the bar shown,
    // 20-pixel cells and 3 columns, the result is 80 / 20 * 3 = 12.
    return (Height() - (FHorzVisible ? 20 : 0)) / cellHeight * FColumns;
}

void TVexCustomItemSelector::ScrollItemInView(int Index)
{
    // Without a vertical bar everything is already in view.
    if (!FItemSelectorPanel || Index < 0 || Index >= FItems->Count() || !FVert.Visible) return;
    TRect r = FItemSelectorPanel->GetItemRect(Index);
    r.Top -= FVert.Margin;
    r.Bottom += FVert.Margin;
    // Converts panel coordinates to this control's; the panel top is -Position.
    OffsetRect(r, FItemSelectorPanel->Left(), FItemSelectorPanel->Top());
    const int clientHeight = ClientHeight();
    // At position 40, a cell top of 30 becomes -10, so the new position is 30.
    if (r.Top < 0) {
        SetVertScrollPosition(FVert.Position + r.Top);
    } else if (r.Bottom > clientHeight) {
        // A cell taller than the client area is aligned by its top rather than its bottom.
        if (r.Height() > clientHeight) r.Bottom = r.Top + clientHeight;
        SetVertScrollPosition(FVert.Position + r.Bottom - clientHeight);
    }
}

void TVexCustomItemSelector::SetVertScrollPosition(int value)
{
    // The range is 0 up to panel height minus client height. With a 300-pixel panel and 100 of
    // client, that is 0..200.
    const int range = FItemSelectorPanel ? FItemSelectorPanel->Height() - ClientHeight() : 0;
    value = std::clamp(value, 0, std::max(0, range));
    if (value == FVert.Position) return;
    FVert.Position = value;
    UpdateScrollBars();
}

void TVexCustomItemSelector::UpdateScrollBars()
{
    // Showing a bar resizes the client area, which comes back here.
    if (!FItemSelectorPanel || FUpdatingBars) return;
    const TFlagGuard updating(FUpdatingBars);
    // The bars take their room from the client area, so showing one can make the other necessary.
    const TSize panel = GetSelectorPanelSize();
    bool vert = false, horz = false;
    // Two passes settle the mutual dependence. Take a 190 by 150 panel in a 200 by 100 control
    // with 17-pixel bars. Pass one shows only the vertical bar. Pass two narrows the width to 183,
    // so the horizontal bar is needed too.
    for (int pass = 0; pass < 2; ++pass) {
        const int cw = Width() - (vert ? GetSystemMetrics(SM_CXVSCROLL) : 0);
        const int ch = Height() - (horz ? GetSystemMetrics(SM_CYHSCROLL) : 0);
        vert = panel.cy > ch;
        horz = panel.cx > cw;
    }
    const int pageHeight = Height() - (horz ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    const int pageWidth = Width() - (vert ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    // The position is clamped to the new range and reset to 0 when no vertical bar is shown.
    FVert.Position = vert ? std::clamp(FVert.Position, 0, std::max(0, panel.cy - pageHeight)) : 0;
    FVert.Visible = vert;
    FHorzVisible = horz;
    // A bar shows while its range exceeds its page.
    TScrollInfo v;
    v.fMask = SIF_ALL;
    // The range runs 0..panel size - 1 against the visible page.
    v.nMax = vert ? panel.cy - 1 : 0;
    v.nPage = static_cast<unsigned>(std::max(1, pageHeight));
    v.nPos = FVert.Position;
    SetScrollInfo(this, SB_VERT, v, true);
    TScrollInfo h;
    h.fMask = SIF_ALL;
    h.nMax = horz ? panel.cx - 1 : 0;
    h.nPage = static_cast<unsigned>(std::max(1, pageWidth));
    SetScrollInfo(this, SB_HORZ, h, true);
    // Right to left the items keep to the right edge, where the first of them stands.
    const int left = UseRightToLeftAlignment() ? ClientWidth() - panel.cx : 0;
    // Scrolling moves the panel up by the position instead of scrolling pixels.
    FItemSelectorPanel->SetBounds(left, -FVert.Position, panel.cx, panel.cy);
}

void TVexCustomItemSelector::WMVScroll(TMessage& m)
{
    // The message goes to the base control first; the position is then handled here.
    TCustomControl::Dispatch(m);
    // The low word holds the scroll code and the high word the 16-bit thumb position.
    const int code = static_cast<int>(m.WParam & 0xFFFF);
    const int pos = static_cast<int>((m.WParam >> 16) & 0xFFFF);
    // 8 pixels a line, a client height a page: the steps of a scrolling window.
    switch (code) {
    case SB_LINEUP: SetVertScrollPosition(FVert.Position - 8); break;
    case SB_LINEDOWN: SetVertScrollPosition(FVert.Position + 8); break;
    case SB_PAGEUP: SetVertScrollPosition(FVert.Position - ClientHeight()); break;
    case SB_PAGEDOWN: SetVertScrollPosition(FVert.Position + ClientHeight()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetVertScrollPosition(pos); break;
    case SB_TOP: SetVertScrollPosition(0); break;
    // The panel height is past the end, and SetVertScrollPosition clamps it to the last position.
    case SB_BOTTOM: SetVertScrollPosition(FItemSelectorPanel ? FItemSelectorPanel->Height() : 0); break;
    default: break;
    }
}

void TVexCustomItemSelector::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    // Asking for arrows and all keys lets keyboard navigation reach this control instead of the
    // dialog.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; return;
    case WM_VSCROLL: WMVScroll(m); return;
    case WM_SIZE:
    case CM_BIDIMODECHANGED:  // the panel lays its items out again first, then takes its side
        TCustomControl::Dispatch(m);
        UpdateScrollBars();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}
