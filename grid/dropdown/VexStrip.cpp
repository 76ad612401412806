// The header and footer strips of the popup: buttons, painting, and the footer's size grip.
#include "grid/dropdown/VexStrip.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/VexDropDown.h"
#include "platform/ui/Forms.h"

#include <algorithm>

// ============================================================================ TVexStrip

template <class TAppearance>
TVexStrip<TAppearance>::TVexStrip(TComponent* AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TAppearance>(AOwner))
{
    // Any change the appearance reports sets the strip's Visible and Height from it again.
    FAppearance->OnChange = [this](TObject*) { AppearanceChanged(); };
    // The header's button definitions changing triggers nothing here; its buttons are rebuilt
    // through UpdateButtons.
    if constexpr (!IsFooter) FAppearance->OnButtonsChanged = [](TObject*) {};
    // The footer also captures the mouse, so a drag that starts on the size grip keeps getting
    // moves after the pointer leaves the strip.
    FControlStyle = csAcceptsControls | csClickEvents | csDoubleClicks | (IsFooter ? csCaptureMouse : 0u);
    SetBorderWidth(0);
    SetDoubleBuffered(true);
}

template <class TAppearance>
TVexStrip<TAppearance>::~TVexStrip() = default;

template <class TAppearance>
void TVexStrip<TAppearance>::SetImages(TCustomImageList* value)
{
    // The free notification moves to the new list, so Notification can clear FImages if that list
    // is destroyed while still in use.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

template <class TAppearance>
void TVexStrip<TAppearance>::SetVexDropDown(TVexCustomDropDown* dropDown)
{
    FVexDropDown = dropDown;
    if (!dropDown) {
        // Detaching the drop-down also drops the image list, so the buttons and Paint lose their
        // images.
        SetImages(nullptr);
        return;
    }
    SetImages(dropDown->Images());
    // The strip keeps its own copy of the drop-down's footer or header settings; later changes
    // there reach it only through another SetVexDropDown.
    if constexpr (IsFooter) FAppearance->Assign(dropDown->DropDownFooter());
    else FAppearance->Assign(dropDown->DropDownHeader());
    // Assign announces only a change of Visible; the height may have changed alone.
    AppearanceChanged();
}

template <class TAppearance>
auto TVexStrip<TAppearance>::Buttons() const -> TButtons*
{
    // With no drop-down there are no definitions, so CreateButtons returns early and
    // RefreshButtons leaves captions as they are.
    if (!FVexDropDown) return nullptr;
    if constexpr (IsFooter) return FVexDropDown->DropDownFooter()->Buttons();
    else return FVexDropDown->DropDownHeader()->Buttons();
}

template <class TAppearance>
void TVexStrip<TAppearance>::UpdateButtons()
{
    if (FVexDropDown) CreateButtons();
}

template <class TAppearance>
void TVexStrip<TAppearance>::AppearanceChanged()
{
    SetVisible(FAppearance->Visible());
    SetHeight(FAppearance->Height());
}

template <class TAppearance>
void TVexStrip<TAppearance>::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove) return;
    // The strip forgets a destroyed image list and any button it lists, walking backwards so
    // Delete does not shift entries not yet checked.
    if (AComponent == FImages) FImages = nullptr;
    for (int i = FButtonList.Count() - 1; i >= 0; --i)
        if (FButtonList.GetItemsEx(i) == AComponent) FButtonList.Delete(i);
}

template <class TAppearance>
void TVexStrip<TAppearance>::ButtonClick(TObject* Sender)
{
    // The button's Tag is its index among the definitions (set in CreateButtons), and that index
    // is what the click event receives.
    auto* button = dynamic_cast<TVexButton*>(Sender);
    if (!button || !FVexDropDown) return;
    const auto& event =
        IsFooter ? FVexDropDown->OnDropDownFooterButtonClick : FVexDropDown->OnDropDownHeaderButtonClick;
    if (event) event(FVexDropDown, static_cast<int>(button->Tag()));
}

template <class TAppearance>
TRect TVexStrip<TAppearance>::GetButtonRect() const
{
    // Buttons are inset 2 px; the footer keeps 14 px on the right for the size grip, and the
    // header keeps 3 px at the bottom, where DrawBorder draws its line at Bottom-1. Example: a
    // 200x30 footer with the grip gives (2,2)-(186,28).
    TRect r = ClientRect();
    r.Left += 2;
    r.Top += 2;
    if constexpr (IsFooter) {
        r.Right -= SizeGripShown() ? 14 : 2;
        r.Bottom -= 2;
    } else {
        r.Right -= 2;
        r.Bottom -= 3;
    }
    return r;
}

template <class TAppearance>
TRect TVexStrip<TAppearance>::GetCaptionRect() const
{
    // With no buttons the all -1 rect comes back; Paint only asks when buttons exist.
    if (FButtonList.Count() == 0) return TRect(-1, -1, -1, -1);
    TRect r = GetButtonRect();
    // With right alignment the last button is the leftmost, so the caption stops 2 px before the
    // row of buttons.
    r.Right = ButtonAt(FButtonList.Count() - 1)->Left() - 2;
    return r;
}

template <class TAppearance>
void TVexStrip<TAppearance>::ClearButtons()
{
    // Each entry leaves the list before it is deleted, so the list never holds a freed button.
    for (int i = FButtonList.Count() - 1; i >= 0; --i) {
        TObject* button = FButtonList.GetItemsEx(i);
        FButtonList.Delete(i);
        delete button;
    }
}

template <class TAppearance>
void TVexStrip<TAppearance>::CreateButtons()
{
    TButtons* items = Buttons();
    if (!items || !FVexDropDown) return;
    ClearButtons();
    // Heights from the definitions or from auto-sizing are capped to this, so no button spills out
    // of the button area.
    const int maxH = GetButtonAreaHeight();
    for (int i = 0; i < items->Count(); ++i) {
        const auto* item = items->Items(i);
        auto* button = new TVexButton(this);
        button->SetParent(this);
        if constexpr (IsFooter) {
            button->SetVexDropDown(FVexDropDown);
            button->SetModalResult(item->ModalResult());
        }
        button->SetAppearance(FVexDropDown->ButtonAppearance());
        button->SetCaption(item->Caption());
        button->SetImages(FImages);
        button->SetImageIndex(item->ImageIndex());
        button->SetEnabled(item->Enabled());
        // Auto-sizing comes first; a positive Width or Height in the definition then overrides it,
        // and the height cap applies last.
        button->AutoSizeToCaption();
        if (item->Width() > 0) button->SetWidth(item->Width());
        if (item->Height() > 0) button->SetHeight(item->Height());
        if (button->Height() > maxH) button->SetHeight(maxH);
        button->SetTag(i);
        button->OnClick = [this](TObject* s) { ButtonClick(s); };
        FButtonList.Add(button);
    }
    ArrangeButtons();
}

template <class TAppearance>
void TVexStrip<TAppearance>::ArrangeButtons()
{
    if (FButtonList.Count() == 0) return;
    const TRect r = GetButtonRect();
    // Right alignment starts at the right edge and places buttons right to left in list order, so
    // button 0 is rightmost. Example: Right 186, widths 60 and 50 put button 0 at 126 and button 1
    // at 76.
    int x = FAppearance->ButtonAlignment() == baRight ? r.Right : r.Left;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TVexButton* button = ButtonAt(i);
        // Example: Top 2, Bottom 28 and a 22 px button give top max(2, 3) = 3.
        const int top = std::max<int>(r.Top, (r.Bottom - button->Height()) / 2);
        if (FAppearance->ButtonAlignment() == baRight) {
            x -= button->Width();
            button->SetBounds(x, top, button->Width(), button->Height());
        } else {
            button->SetBounds(x, top, button->Width(), button->Height());
            x += button->Width();
        }
    }
}

template <class TAppearance>
void TVexStrip<TAppearance>::RefreshButtons()
{
    TButtons* items = Buttons();
    // Existing buttons are kept; caption, image and enabled state are read again only for indexes
    // the definitions still have.
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TVexButton* button = ButtonAt(i);
        if (FVexDropDown) button->SetAppearance(FVexDropDown->ButtonAppearance());
        button->SetImages(FImages);
        if (items && i < items->Count()) {
            button->SetCaption(items->Items(i)->Caption());
            button->SetImageIndex(items->Items(i)->ImageIndex());
            button->SetEnabled(items->Items(i)->Enabled());
        }
        button->AutoSizeToCaption();
    }
    ArrangeButtons();
}

template <class TAppearance>
void TVexStrip<TAppearance>::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        // Arranging follows the base resize, so right-aligned buttons track the new right edge.
        ArrangeButtons();
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

template <class TAppearance>
void TVexStrip<TAppearance>::DrawBorder(TCanvas* canvas, const TRect& r)
{
    const TAppearance& a = *FAppearance;
    // A border colour of clNone or a width of 0 or less means no border and no inner line.
    if (a.BorderColor() == clNone || a.BorderWidth() <= 0) return;
    canvas->Pen()->SetColor(a.BorderColor());
    canvas->Pen()->SetWidth(a.BorderWidth());
    // The popup's own border frames the other three sides when it has one.
    const bool allSides = !FVexDropDown || FVexDropDown->DropDownBorderWidth() <= 0 ||
                          FVexDropDown->DropDownBorderColor() == clNone;
    // The footer always draws its top edge, the header its bottom edge; these are the edges shared
    // with the list, and the other three sides are drawn only when the popup has no border of its
    // own.
    if constexpr (IsFooter) {
        canvas->MoveTo(r.Left, r.Top);
        canvas->LineTo(r.Right, r.Top);
        if (allSides) {
            canvas->MoveTo(r.Left, r.Top);
            canvas->LineTo(r.Left, r.Bottom);
            canvas->LineTo(r.Right, r.Bottom);
            canvas->LineTo(r.Right, r.Top);
        }
    } else {
        canvas->MoveTo(r.Left, r.Bottom - 1);
        canvas->LineTo(r.Right, r.Bottom - 1);
        if (allSides) {
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Left, r.Top);
            canvas->LineTo(r.Right, r.Top);
            canvas->LineTo(r.Right, r.Bottom - 1);
        }
    }
    canvas->Pen()->SetWidth(1);
    // A 1 px inner line follows in a mix of the border colour and white, moved in by the border
    // width on the side shared with the list.
    canvas->Pen()->SetColor(MixColors(a.BorderColor(), clWhite, 20));
    canvas->Brush()->SetStyle(bsClear);
    if constexpr (IsFooter) canvas->Rectangle(r.Left, r.Top + a.BorderWidth(), r.Right, r.Bottom);
    else canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom - a.BorderWidth());
}

template <class TAppearance>
void TVexStrip<TAppearance>::Paint()
{
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // OnDrawBackGround takes over all painting: background, border, image, caption and size grip.
    if (OnDrawBackGround) {
        OnDrawBackGround(this, canvas, r);
        return;
    }
    const TAppearance& a = *FAppearance;
    // With no ColorTo the strip is filled with Color, or left unpainted when Color is clNone too;
    // otherwise Color blends into ColorTo in the set direction.
    if (a.ColorTo() == clNone) {
        if (a.Color() != clNone) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(a.Color());
            canvas->FillRect(r);
        }
    } else {
        DrawGradient(canvas, a.Color(), a.ColorTo(), 80, r, a.GradientDirection() == gdHorizontal);
    }
    DrawBorder(canvas, r);

    TRect tr = r;
    // Image and caption go inside the border.
    InflateRect(tr, -a.BorderWidth(), -a.BorderWidth());
    if (a.ImageIndex() >= 0 && FImages) {
        // The image is centred vertically 4 px from the left, and the caption starts 8 px past it.
        FImages->Draw(canvas, tr.Left + 4, tr.Top + (tr.Height() - FImages->Height()) / 2, a.ImageIndex());
        tr.Left += FImages->Width() + 8;
    }
    std::string text = a.Caption();
    // OnGetText can replace the caption, and an empty result draws none.
    if (OnGetText) OnGetText(this, text);
    if (!text.empty()) {
        // The caption is clipped so it ends before the buttons.
        if (FButtonList.Count() > 0) tr.Right = GetCaptionRect().Right;
        canvas->SetFont(a.Font());
        canvas->Brush()->SetStyle(bsClear);
        // The first call only measures; a shorter text is then centred vertically. Example: a 26
        // px area and 14 px of text move the top down 6.
        const TPoint size = DrawHTMLText(canvas, text, tr, FImages, false, this);
        if (size.Y < tr.Height()) tr.Top += (tr.Height() - size.Y) / 2;
        DrawHTMLText(canvas, text, tr, FImages, true, this);
    }
    // The grip is 15 px wide, just inside the right border, which fits the 14 px GetButtonRect
    // keeps free.
    if (SizeGripShown())
        DrawSizeGrip(canvas, TRect(r.Right - a.BorderWidth() - 16, 1, r.Right - a.BorderWidth() - 1, r.Bottom),
                     a.BorderColor());
}

// The member templates are defined only in this file, so both strip kinds are instantiated here.
template class TVexStrip<THeaderAppearance>;
template class TVexStrip<TFooterAppearance>;

// ============================================================================ TVexHeader, TVexFooter

TVexHeader::TVexHeader(TComponent* AOwner) : TVexStrip<THeaderAppearance>(AOwner) {}

TVexFooter::TVexFooter(TComponent* AOwner) : TVexStrip<TFooterAppearance>(AOwner) {}

bool TVexFooter::SizeGripVisible() const
{
    // The grip shows only when the footer asks for it and the bound drop-down is sizeable.
    return FAppearance->SizeGrip() && FVexDropDown && FVexDropDown->DropDownSizeable();
}

void DrawSizeGrip(TCanvas* canvas, const TRect& g, TColor darkColor)
{
    // Offsets are measured from the grip's bottom-left corner, and each dot is 2x2 px.
    static const TPoint dots[] = {{5, 2}, {9, 2}, {13, 2}, {13, 6}, {13, 10}, {9, 6}};
    const auto dot = [&](int dx, int dy) {
        canvas->FillRect(TRect(g.Left + dx, g.Bottom - dy - 2, g.Left + dx + 2, g.Bottom - dy));
    };
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWhite);
    // White dots come first, then dark ones one pixel left and one up over them, so each dark dot
    // keeps a white edge.
    for (const TPoint& d : dots) dot(d.X, d.Y);
    canvas->Brush()->SetColor(darkColor);
    for (const TPoint& d : dots) dot(d.X - 1, d.Y + 1);
}

// The grip resizes the popup itself while the button is held: the layer's popups have no window-manager frame
// to start a system resize from.
void TVexFooter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexStrip<TFooterAppearance>::MouseDown(Button, Shift, X, Y);
    // A drag starts only on a left press inside the visible grip, and only while the strip has a
    // parent popup.
    if (Button != mbLeft || !SizeGripVisible() || !Parent() || !InSizeGrip(X, Y)) return;
    // Start point and size are kept in screen terms, so the strip moving along with the resized
    // popup does not change the delta.
    FSizingFrom = ClientToScreen({X, Y});
    FSizingStart = {Parent()->Width(), Parent()->Height()};
    FSizing = true;
}

void TVexFooter::MouseMove(TShiftState Shift, int X, int Y)
{
    TVexStrip<TFooterAppearance>::MouseMove(Shift, X, Y);
    if (FSizing && Parent()) {
        const TPoint p = ClientToScreen({X, Y});
        // 80 x 50: the popup's smallest size.
        const int w = std::max(80, FSizingStart.cx + p.X - FSizingFrom.X);
        const int h = std::max(50, FSizingStart.cy + p.Y - FSizingFrom.Y);
        TWinControl* popup = Parent();
        // Bounds change and WM_SIZING goes out only when the size actually changes.
        if (w != popup->Width() || h != popup->Height()) {
            popup->SetBounds(popup->Left(), popup->Top(), w, h);
            popup->Perform(WM_SIZING, 8, 0);  // 8: WMSZ_BOTTOMRIGHT, the corner being dragged
        }
        // While a drag is running, the hover cursor handling below is skipped.
        return;
    }
    if (!SizeGripVisible() || !Parent() || !Screen) return;
    // Hovering over the grip shows the diagonal size cursor, and leaving it brings back the saved
    // one.
    if (InSizeGrip(X, Y)) {
        if (Screen->Cursor() != crSizeNWSE) Screen->SetCursor(crSizeNWSE);
    } else {
        RestoreCursor();
    }
}

void TVexFooter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TVexStrip<TFooterAppearance>::MouseUp(Button, Shift, X, Y);
    // Any release ends a drag, whichever button it is.
    FSizing = false;
    RestoreCursor();
}

void TVexFooter::RestoreCursor()
{
    if (Screen && Screen->Cursor() != FOldCursor) Screen->SetCursor(FOldCursor);
}

void TVexFooter::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        TVexStrip<TFooterAppearance>::Dispatch(m);
        // The cursor is saved on entry unless it is already the size cursor, so RestoreCursor
        // never brings the grip's own cursor back.
        if (Screen && Screen->Cursor() != crSizeNWSE) FOldCursor = Screen->Cursor();
        return;
    case CM_MOUSELEAVE:
        TVexStrip<TFooterAppearance>::Dispatch(m);
        // Leaving during a drag keeps the size cursor; MouseUp restores it when the drag ends.
        if (!FSizing) RestoreCursor();
        return;
    default: TVexStrip<TFooterAppearance>::Dispatch(m); return;
    }
}
