// Standard controls. List boxes, buttons and check boxes wrap Qt's native controls; labels, group boxes and static
// text paint themselves in the classic look. Edits are in StdCtrls_Edit.cpp, the combo box in StdCtrls_Combo.cpp.
#include "platform/ui/StdCtrls.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Forms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QListWidgetItem>
#include <QModelIndex>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {

// Button captions keep their underlined letter; the accelerator itself is ours (CM_DIALOGCHAR).
void SetButtonText(QAbstractButton* b, const std::string& caption)
{
    b->setText(ToQString(caption));
    // Clears the shortcut Qt derives from the & in the text, so the key is handled only through
    // CM_DIALOGCHAR.
    b->setShortcut(QKeySequence());
}

// A label's accelerator (CM_DIALOGCHAR) focuses the control the label names; true when it was the label's.
bool FocusByAccel(TWinControl* focusControl, bool accelShown, const std::string& caption, TMessage& m)
{
    // The result is set even when the target cannot take the focus, so the key still counts as the
    // label's and goes no further.
    if (!focusControl || !accelShown || !IsAccel(static_cast<char32_t>(m.WParam), caption)) return false;
    if (focusControl->CanFocus()) focusControl->SetFocus();
    m.Result = 1;
    return true;
}

}  // namespace

// ============================================================================ TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Opaque unless made transparent, which clears csOpaque; Paint then skips the background fill.
    FControlStyle |= csOpaque | csReplicatable;
    FWidth = 65;
    FHeight = 17;
}

void TCustomLabel::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value)
{
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Turning AutoSize on fits the bounds now; turning it off leaves the size as it is.
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool value)
{
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool value)
{
    if (value == Transparent()) return;
    // Transparency is kept in csOpaque.
    if (value) FControlStyle &= ~static_cast<unsigned>(csOpaque);
    else FControlStyle |= csOpaque;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value)
{
    if (value == FShowAccelChar) return;
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value)
{
    // The label unregisters from the old target and registers with the new one, so that
    // Notification can forget a target when it is destroyed.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // Keeps FFocusControl from pointing at a destroyed control.
    if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

unsigned TCustomLabel::TextFlags() const
{
    return DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0u) | AlignmentTextFlag(FAlignment);
}

void TCustomLabel::DoDrawText(TRect& rect, unsigned flags)
{
    std::string text = FText;
    // An empty caption still measures one line.
    if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
    if (!FShowAccelChar) flags |= DT_NOPREFIX;
    TCanvas* c = FCanvas.get();
    // Setting the font first also resets the colour that the disabled branch changes.
    c->SetFont(FFont.get());
    // A disabled label is drawn embossed: the text once in highlight one pixel down and right,
    // then again in shadow at its place. With DT_CALCRECT it is only measured.
    if (!FEnabled && !(flags & DT_CALCRECT)) {
        OffsetRect(rect, 1, 1);
        c->Font()->SetColor(clBtnHighlight);
        c->DrawText(text, rect, flags);
        OffsetRect(rect, -1, -1);
        c->Font()->SetColor(clBtnShadow);
        c->DrawText(text, rect, flags);
    } else {
        c->DrawText(text, rect, flags);
    }
}

void TCustomLabel::Paint()
{
    TCanvas* c = FCanvas.get();
    if (!Transparent()) {
        c->Brush()->SetColor(FColor);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    }
    c->Brush()->SetStyle(bsClear);
    TRect rect = ClientRect();
    const unsigned flags = TextFlags();
    // Bottom and centre layouts measure the text first. Example: a client height of 40 and a text
    // of 15 moves it down 25 for tlBottom and 12 for tlCenter.
    if (FLayout != tlTop) {
        TRect calc = rect;
        DoDrawText(calc, flags | DT_CALCRECT);
        const int dy = FLayout == tlBottom ? rect.Height() - calc.Height() : (rect.Height() - calc.Height()) / 2;
        OffsetRect(rect, 0, dy);
    }
    DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds()
{
    // Nothing is fitted while the component is loading.
    if (!FAutoSize || HasState(csLoading)) return;
    TRect rect = ClientRect();
    // The text is measured left-aligned at the current client width; the result's right and bottom
    // edges become the new width and height.
    DoDrawText(rect, (TextFlags() & ~(DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
    int x = FLeft;
    // Right-justified labels keep their right edge and centred ones their centre. Example: width
    // 100 shrinking to 60 moves x by 40 for right and by 20 for centre.
    if (FAlignment == taRightJustify) x += FWidth - rect.Right;
    else if (FAlignment == taCenter) x += (FWidth - rect.Right) / 2;
    SetBounds(x, FTop, rect.Right, rect.Bottom);
}

void TCustomLabel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(m); return;
    case CM_FONTCHANGED: CMFontChanged(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    default: TGraphicControl::Dispatch(m); return;
    }
}

// The base's CM_TEXTCHANGED only invalidates; the label also fits its bounds to the new text.
void TCustomLabel::CMTextChanged(TMessage&)
{
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& m)
{
    // The base handles the new font first; the label then refits to it.
    TGraphicControl::Dispatch(m);
    AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& m)
{
    // The message goes on to the base unless the label used the key.
    if (!FocusByAccel(FFocusControl, FEnabled && FShowAccelChar, FText, m)) TGraphicControl::Dispatch(m);
}

// ============================================================================ TCustomListBox

namespace {

// Items with tabs line up at the list's tab stops, as a Windows list box with tab stops lines them up.
class TTabStopDelegate : public QStyledItemDelegate {
public:
    // FOwner gives the tab width at paint time, so a changed TabWidth shows after a repaint.
    TTabStopDelegate(const TCustomListBox* owner, QObject* parent) : QStyledItemDelegate(parent), FOwner(owner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws the background, selection and focus with no text; the text is drawn
        // after it, at the style's text rectangle, with tab stops.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        // A dialog unit is a quarter of the average character width; the default stop is every 32 units.
        const QFontMetrics fm(opt.font);
        // Example: an average width of 6 pixels with the default 32 units gives stops every 48
        // pixels; max(1) keeps the distance from reaching zero.
        const double average = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
        const int units = FOwner->TabWidth() > 0 ? FOwner->TabWidth() : 32;
        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(std::max(1.0, units * average / 4.0));
        painter->save();
        painter->setFont(opt.font);
        painter->setPen((opt.state & QStyle::State_Selected) ? opt.palette.color(QPalette::HighlightedText)
                                                             : opt.palette.color(QPalette::Text));
        painter->drawText(QRectF(r), text, textOption);
        painter->restore();
    }

private:
    const TCustomListBox* FOwner;
};

}  // namespace

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>())
{
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
    FControlStyle &= ~static_cast<unsigned>(csClickEvents);  // clicks come from selection changes
    // Every change to the items rebuilds the Qt list.
    FItems->OnChange = [this](TObject*) { SyncItems(); };
}

TCustomListBox::~TCustomListBox()
{
    // The window goes first, then the items' change event is unhooked so it no longer reaches this
    // list.
    DestroyWnd();
    FItems->OnChange = nullptr;
}

void TCustomListBox::CreateWnd()
{
    TWinControl::CreateWnd();
    auto* l = new QListWidget(FNative->Widget);
    l->setUniformItemSizes(true);
    l->setItemDelegate(new TTabStopDelegate(this, l));
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the classic list has no horizontal bar unless asked
    FNative->SetInner(l);
    // Items go in before the selection mode and colours are set.
    SyncItems();
    UpdateNative();
    // Qt makes the first row current when the list takes the focus, which a Windows list box does not select;
    // a click on that row then selects it without changing the current row.
    const auto changed = [this] {
        // FSyncing drops changes made by the code itself, as in SyncItems, SetItemIndex and
        // SetSelected. Comparing with FItemIndex drops signals that leave the selected item as it
        // was, so a click that fires both signals gives one Click.
        if (FSyncing || ItemIndex() == FItemIndex) return;
        FItemIndex = ItemIndex();
        GuardedCall([this] { Click(); });
    };
    QObject::connect(l, &QListWidget::currentRowChanged, l, changed);
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, changed);
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this](QListWidgetItem*) { GuardedCall([this] { DblClick(); }); });
}

void TCustomListBox::UpdateNative()
{
    TWinControl::UpdateNative();
    if (auto* l = InnerAs<QListWidget>(this)) {
        l->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        ApplyFontAndColors(l, this, true);
    }
}

void TCustomListBox::SyncItems()
{
    // An index past the new end is dropped. Without a window this is all that happens.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    auto* l = InnerAs<QListWidget>(this);
    if (!l) return;
    const TFlagGuard syncing(FSyncing);
    // The whole list is rebuilt each time and the remembered row made current again.
    l->clear();
    for (const std::string& s : *FItems) l->addItem(ToQString(s));
    l->setCurrentRow(FItemIndex);
}

int TCustomListBox::ItemIndex() const
{
    if (auto* l = InnerAs<QListWidget>(this)) {
        const int row = l->currentRow();
        // The current row of a single-selection list counts only when it is selected (LB_GETCURSEL).
        return FMultiSelect || row < 0 || l->item(row)->isSelected() ? row : -1;
    }
    return FItemIndex;
}

void TCustomListBox::SetItemIndex(int value)
{
    // Any index outside the items is -1, which also clears the selection.
    if (value < 0 || value >= FItems->Count()) value = -1;
    FItemIndex = value;
    if (auto* l = InnerAs<QListWidget>(this)) {
        const TFlagGuard syncing(FSyncing);
        l->setCurrentRow(value);
        if (value < 0) l->clearSelection();
    }
}

void TCustomListBox::SetMultiSelect(bool value)
{
    FMultiSelect = value;
    UpdateNative();
}

bool TCustomListBox::Selected(int index) const
{
    // Out-of-range indexes throw EListError. Without a window only FItemIndex counts as selected.
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    if (auto* l = InnerAs<QListWidget>(this)) return l->item(index)->isSelected();
    return index == FItemIndex;
}

void TCustomListBox::SetSelected(int index, bool value)
{
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    HandleNeeded();
    if (auto* l = InnerAs<QListWidget>(this)) {
        const TFlagGuard syncing(FSyncing);
        // In single selection the current row is the selected one, so selecting moves it there;
        // deselecting clears the item's selection.
        if (!FMultiSelect && value) l->setCurrentRow(index);
        else l->item(index)->setSelected(value);
    }
}

int TCustomListBox::SelCount() const
{
    // -1 for a single-selection list; 0 while there is no window.
    if (!FMultiSelect) return -1;
    auto* l = InnerAs<QListWidget>(this);
    return l ? static_cast<int>(l->selectedItems().size()) : 0;
}

int TCustomListBox::TopIndex() const
{
    auto* l = InnerAs<QListWidget>(this);
    if (!l) return 0;
    // The item under a point just inside the top left; an empty list gives row -1, read as 0.
    const int row = l->row(l->itemAt(2, 2));
    return std::max(0, row);
}

void TCustomListBox::SetTopIndex(int value)
{
    auto* l = InnerAs<QListWidget>(this);
    // Indexes outside the items are ignored.
    if (l && value >= 0 && value < Count()) l->scrollToItem(l->item(value), QAbstractItemView::PositionAtTop);
}

int TCustomListBox::ItemHeight() const
{
    // The font's line height plus 2 pixels.
    return FontMetrics(*FFont).height() + 2;
}

void TCustomListBox::SetTabWidth(int value)
{
    FTabWidth = std::max(0, value);
    Invalidate();
}

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const
{
    auto* l = InnerAs<QListWidget>(this);
    if (!l) return -1;
    // pos is in the control's coordinates and is mapped to the list's viewport, where items are
    // hit-tested.
    const QPoint p = l->viewport()->mapFrom(l, ToQPoint(pos));
    if (QListWidgetItem* item = l->itemAt(p)) return l->row(item);
    // Below the last item: -1 when an existing item is wanted, else Count(), one past the end.
    return existing ? -1 : Count();
}

void TCustomListBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

// Arrow keys and characters go to the list for moving the selection, not to the dialog for moving
// the focus.
void TCustomListBox::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

// ============================================================================ TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner)
{
    // Assigned, not added, so the base's flags are replaced.
    FControlStyle = csSetCaption | csDoubleClicks;
}

void TButtonControl::UpdateNative()
{
    TWinControl::UpdateNative();
    if (auto* b = InnerAs<QAbstractButton>(this)) {
        // Text and font are both applied again on every update.
        SetButtonText(b, FText);
        ApplyFontAndColors(b, this, false);
    }
}

void TButtonControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_TEXTCHANGED: CMTextChanged(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TButtonControl::CMDialogChar(TMessage& m)
{
    // Only a focusable button answers its accelerator; any other key goes to the base.
    if (IsAccel(static_cast<char32_t>(m.WParam), FText) && CanFocus()) {
        AccelPressed();
        m.Result = 1;
        return;
    }
    TWinControl::Dispatch(m);
}

void TButtonControl::CMTextChanged(TMessage& m)
{
    // The Qt button gets the new caption before the base handles the change.
    UpdateNative();
    TWinControl::Dispatch(m);
}

// ============================================================================ TButton

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    FWidth = 75;
    FHeight = 25;
    FTabStop = true;
}

void TButton::CreateWnd()
{
    TButtonControl::CreateWnd();
    auto* b = new QPushButton(FNative->Widget);
    // Without autoDefault, Qt does not make the focused button default on its own; CMFocusChanged
    // decides through FActive.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { GuardedCall([this] { Click(); }); });
    FNative->SetInner(b);
    UpdateNative();
}

void TButton::UpdateNative()
{
    TButtonControl::UpdateNative();
    if (auto* b = InnerAs<QPushButton>(this)) b->setDefault(FActive);
}

void TButton::SetDefault(bool value)
{
    FDefault = value;
    // The focus change is replayed with the form's active control, so FActive and the Qt default
    // frame update at once.
    if (TCustomForm* form = ::GetParentForm(this))
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
}

void TButton::Click()
{
    // The form's modal result is set before the OnClick handlers run, and they can still change
    // it.
    if (TCustomForm* form = ::GetParentForm(this)) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    case CM_DIALOGKEY: CMDialogKey(m); return;
    case CM_FOCUSCHANGED: CMFocusChanged(m); return;
    default: TButtonControl::Dispatch(m); return;
    }
}

void TButton::WMGetDlgCode(TMessage& m) { m.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); }

void TButton::CMDialogKey(TMessage& m)
{
    const auto key = static_cast<uint16_t>(m.WParam);
    // Return works only for the active button and Escape only for the cancel one; with Shift, Ctrl
    // or Alt held the key goes on.
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
        KeyDataToShiftState(static_cast<int32_t>(m.LParam)) == 0 && CanFocus()) {
        Click();
        m.Result = 1;
        return;
    }
    TButtonControl::Dispatch(m);
}

void TButton::CMFocusChanged(TMessage& m)
{
    auto* focused = reinterpret_cast<TWinControl*>(m.LParam);
    // Enter belongs to the focused button, else to the default one.
    if (focused == this) FActive = true;
    else if (dynamic_cast<TButton*>(focused)) FActive = false;
    else FActive = FDefault;
    if (auto* b = InnerAs<QPushButton>(this)) b->setDefault(FActive);
    TButtonControl::Dispatch(m);
}

// ============================================================================ TCustomCheckBox

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner)
{
    FWidth = 97;
    FHeight = 17;
    FTabStop = true;
}

void TCustomCheckBox::CreateWnd()
{
    TButtonControl::CreateWnd();
    auto* b = new QCheckBox(FNative->Widget);
    QObject::connect(b, &QCheckBox::clicked, b, [this, b] {
        // The click already changed the box; our state follows it, then the click event.
        const Qt::CheckState s = b->checkState();
        FState = s == Qt::Checked ? cbChecked : s == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
        GuardedCall([this] { Click(); });
    });
    FNative->SetInner(b);
    UpdateNative();
}

void TCustomCheckBox::UpdateNative()
{
    TButtonControl::UpdateNative();
    if (auto* b = InnerAs<QCheckBox>(this)) {
        b->setTristate(FAllowGrayed);
        b->setCheckState(FState == cbChecked ? Qt::Checked : FState == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
        // The box goes to the caption's other side when the control is mirrored.
        const bool boxRight = (FAlignment == taLeftSide) != UseRightToLeftAlignment();
        b->setLayoutDirection(boxRight ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void TCustomCheckBox::SetState(TCheckBoxState value)
{
    // Grayed is not allowed without AllowGrayed and becomes unchecked. A real change fires Click,
    // also when the code sets the state.
    if (value == cbGrayed && !FAllowGrayed) value = cbUnchecked;
    if (value == FState) return;
    FState = value;
    UpdateNative();
    Click();
}

void TCustomCheckBox::SetAllowGrayed(bool value)
{
    FAllowGrayed = value;
    // A grayed box turns unchecked when grayed is no longer allowed; unlike SetState, this fires
    // no Click.
    if (!value && FState == cbGrayed) FState = cbUnchecked;
    UpdateNative();
}

void TCustomCheckBox::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    UpdateNative();
}

void TCustomCheckBox::Toggle()
{
    switch (FState) {
    // The cycle is unchecked, grayed, checked with AllowGrayed, and unchecked, checked without it.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCustomCheckBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    default: TButtonControl::Dispatch(m); return;
    }
}

void TCustomCheckBox::WMGetDlgCode(TMessage& m) { m.Result = DLGC_BUTTON; }

// ============================================================================ TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner)
{
    FWidth = 113;
    FHeight = 17;
}

void TRadioButton::CreateWnd()
{
    TButtonControl::CreateWnd();
    auto* b = new QRadioButton(FNative->Widget);
    b->setAutoExclusive(false);  // the group is the parent control, which Qt does not know
    QObject::connect(b, &QRadioButton::clicked, b, [this, b] {
        b->setChecked(true);  // clicking a checked radio button leaves it checked
        GuardedCall([this] {
            // A click on a checked button only fires Click; on an unchecked one SetChecked
            // unchecks its siblings and then fires Click.
            if (FChecked) Click();
            else SetChecked(true);
        });
    });
    FNative->SetInner(b);
    UpdateNative();
}

void TRadioButton::UpdateNative()
{
    TButtonControl::UpdateNative();
    if (auto* b = InnerAs<QRadioButton>(this)) {
        b->setChecked(FChecked);
        // The box goes to the caption's other side when the control is mirrored.
        const bool boxRight = (FAlignment == taLeftSide) != UseRightToLeftAlignment();
        b->setLayoutDirection(boxRight ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void TRadioButton::SetChecked(bool value)
{
    if (value == FChecked) return;
    FChecked = value;
    // Only the checked button of a group is a tab stop.
    FTabStop = value;
    UpdateNative();
    // Unchecking fires no Click.
    if (!value) return;
    // The group is every radio button with the same parent; each sibling is unchecked before this
    // button's Click.
    if (FParent)
        for (int i = 0; i < FParent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(FParent->Controls(i)); other && other != this)
                other->SetChecked(false);
    Click();
}

void TRadioButton::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    UpdateNative();
}

void TRadioButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    default: TButtonControl::Dispatch(m); return;
    }
}

void TRadioButton::WMGetDlgCode(TMessage& m) { m.Result = DLGC_BUTTON | DLGC_RADIOBUTTON; }

// ============================================================================ TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks | csReplicatable;
    FWidth = 185;
    FHeight = 105;
}

void TCustomGroupBox::Paint()
{
    TCanvas* c = FCanvas.get();
    c->SetFont(FFont.get());
    const int h = c->TextHeight("0");
    // The frame starts half a text line down, so the caption sits across its top edge.
    TRect r(0, h / 2 - 1, FWidth, FHeight);
    if (FCtl3D) c->DrawEdge(r, EDGE_ETCHED, BF_RECT);
    else {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
    }
    if (FText.empty()) return;
    TRect t(8, 0, 0, h);
    c->DrawText(FText, t, DT_CALCRECT | DT_SINGLELINE);
    c->Brush()->SetColor(FColor);
    c->Brush()->SetStyle(bsSolid);
    // The caption's background is filled one pixel wider on each side, cutting a gap in the frame
    // line.
    c->FillRect(TRect(t.Left - 1, t.Top, t.Right + 1, t.Bottom));
    c->Brush()->SetStyle(bsClear);
    if (!FEnabled) c->Font()->SetColor(clGrayText);
    c->DrawText(FText, t, DT_SINGLELINE);
}

void TCustomGroupBox::AdjustClientRect(TRect& rect)
{
    TWinControl::AdjustClientRect(rect);
    // Example: with a font height of 16 and Ctl3D, the top moves down 16 and every side then
    // shrinks by 2.
    rect.Top += FontMetrics(*FFont).height();
    InflateRect(rect, -1, -1);
    if (FCtl3D) InflateRect(rect, -1, -1);
}

void TCustomGroupBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_TEXTCHANGED: CMTextOrFontChanged(m); return;
    case CM_FONTCHANGED: CMTextOrFontChanged(m); return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TCustomGroupBox::CMDialogChar(TMessage& m)
{
    if (IsAccel(static_cast<char32_t>(m.WParam), FText) && CanFocus()) {
        // Focus passes on through SelectNext, starting from no current control.
        SelectNext(nullptr, true, true);
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TCustomGroupBox::CMTextOrFontChanged(TMessage& m)
{
    TCustomControl::Dispatch(m);
    // The client rectangle depends on the font's height, so child controls are aligned again.
    Realign();
    Invalidate();
}

// ============================================================================ TStaticText

TStaticText::TStaticText(TComponent* AOwner) : TCustomControl(AOwner)
{
    FWidth = 65;
    FHeight = 17;
    FControlStyle |= csReplicatable;
}

void TStaticText::SetAlignment(TAlignment value)
{
    FAlignment = value;
    Invalidate();
}

void TStaticText::SetAutoSize(bool value)
{
    FAutoSize = value;
    AdjustBounds();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle value)
{
    FBorderStyle = value;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetShowAccelChar(bool value)
{
    FShowAccelChar = value;
    AdjustBounds();
    Invalidate();
}

void TStaticText::SetTransparent(bool value)
{
    FTransparent = value;
    if (value) FControlStyle &= ~static_cast<unsigned>(csOpaque);
    else FControlStyle |= csOpaque;
    // The window also gets WS_EX_TRANSPARENT, or loses it.
    SetWindowExStyle(value ? (FExStyle | WS_EX_TRANSPARENT) : (FExStyle & ~WS_EX_TRANSPARENT));
}

void TStaticText::SetFocusControl(TWinControl* value)
{
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TStaticText::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TStaticText::Paint()
{
    TCanvas* c = FCanvas.get();
    TRect r = ClientRect();
    if (!FTransparent) {
        c->Brush()->SetColor(FColor);
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    if (FBorderStyle == sbsSingle) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        // A single border is one pixel; the sunken edge shrinks r itself through BF_ADJUST. The
        // text is drawn inside either border.
        InflateRect(r, -1, -1);
    } else if (FBorderStyle == sbsSunken) {
        c->DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    c->SetFont(FFont.get());
    if (!FEnabled) c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    c->DrawText(FText, r, DT_EXPANDTABS | AlignmentTextFlag(FAlignment) | (FShowAccelChar ? 0u : DT_NOPREFIX));
}

void TStaticText::AdjustBounds()
{
    if (!FAutoSize || HasState(csLoading)) return;
    TCanvas* c = FCanvas.get();
    c->SetFont(FFont.get());
    TRect r(0, 0, 0, 0);
    // Measured from an empty rectangle without DT_WORDBREAK, so the size is the text's own; an
    // empty caption measures one space.
    c->DrawText(FText.empty() ? " " : FText, r, DT_CALCRECT | DT_EXPANDTABS | (FShowAccelChar ? 0u : DT_NOPREFIX));
    // Both border styles add one pixel on each side. Example: text 40 by 15 with a border gives
    // bounds of 42 by 17.
    const int border = FBorderStyle == sbsNone ? 0 : 2;
    SetBounds(FLeft, FTop, r.Width() + border, r.Height() + border);
}

void TStaticText::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED: CMTextOrFontChanged(m); return;
    case CM_FONTCHANGED: CMTextOrFontChanged(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TStaticText::CMTextOrFontChanged(TMessage& m)
{
    TCustomControl::Dispatch(m);
    AdjustBounds();
    Invalidate();
}

void TStaticText::CMDialogChar(TMessage& m)
{
    // The message goes on to the base unless the text used the key.
    if (!FocusByAccel(FFocusControl, FEnabled && FShowAccelChar, FText, m)) TCustomControl::Dispatch(m);
}
