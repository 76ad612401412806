// The combo box: a window that paints the classic combo itself, a native edit part for the editable styles, and
// a list that drops down in a window of its own. Keys stay with the combo; the list follows them.
#include "platform/ui/StdCtrls.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/ClassicLook_p.h"
#include "platform/ui/ListTypeAhead.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/TextPositions_p.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSize>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The drop button is as wide as a scroll bar, as Windows draws it.
int DropButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

// Closes the list when the mouse is pressed anywhere but on the list or the combo, as Windows' combo does
// while its list is down.
class TOutsidePress : public QObject {
public:
    TOutsidePress(QWidget* list, QWidget* combo, std::function<void()> close)
        : FList(list), FCombo(combo), FClose(std::move(close))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || (FList && (w == FList || FList->isAncestorOf(w))) || (FCombo && (w == FCombo || FCombo->isAncestorOf(w))))
            return false;
        FClose();
        return false;
    }

private:
    QPointer<QWidget> FList;
    QPointer<QWidget> FCombo;
    std::function<void()> FClose;
};

}  // namespace

// The list window, made when the list first drops down, and the letters typed into the list style.
struct TCustomComboBox::TDropList {
    std::unique_ptr<QWidget> Window;  // a top-level window: no parent frees it
    QListWidget* List = nullptr;
    std::unique_ptr<TOutsidePress> Outside;
    TListTypeAhead Typed;
};

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>())
{
    FWidth = 145;
    FHeight = 21;
    FTabStop = true;
    FColor = clWindow;
    FParentColor = false;
    FItems->OnChange = [this](TObject*) { SyncItems(); };
}

TCustomComboBox::~TCustomComboBox()
{
    DestroyWnd();
    FItems->OnChange = nullptr;
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    SetBounds(FLeft, FTop, FWidth, FHeight);
    UpdateNative();
}

void TCustomComboBox::DestroyWnd()
{
    if (FList && FList->Outside) QApplication::instance()->removeEventFilter(FList->Outside.get());
    FList.reset();
    TWinControl::DestroyWnd();
}

void TCustomComboBox::UpdateNative()
{
    TWinControl::UpdateNative();
    if (!FNative) return;
    const bool editable = FStyle != csDropDownList;
    auto* e = InnerAs<QLineEdit>(this);
    if (editable && !e) {
        e = new QLineEdit(FNative->Widget);
        e->setFrame(false);
        e->setText(ToQString(FText));
        QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString&) {
            if (FSyncing) return;
            GuardedCall([this] { SendCommandNotify(this, CBN_EDITCHANGE); });
        });
        FNative->SetInner(e);
    } else if (!editable && e) {
        FText = FromQString(e->text());
        FNative->Widget->setFocusProxy(nullptr);
        const bool hadFocus = e->hasFocus();
        delete e;
        if (hadFocus) FNative->Widget->setFocus(Qt::OtherFocusReason);
        e = nullptr;
    }
    if (e) {
        FNative->LayoutInner();
        e->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
        ApplyFontAndColors(e, this, true);
    }
    Invalidate();
}

// ---- Geometry

int TCustomComboBox::ItemHeight() const
{
    if (FItemHeight > 0 || !QApplication::instance()) return FItemHeight;
    return FontMetrics(*FFont).height();
}

void TCustomComboBox::SetItemHeight(int value)
{
    FItemHeight = std::max(0, value);
    if (DroppedDown()) ShowList(true);
}

int TCustomComboBox::EditHeight() const
{
    if (FEditHeight > 0) return FEditHeight;
    // Fonts are measured once the application runs; before, the height given stands.
    if (!QApplication::instance()) return std::max(0, FHeight - 6);
    return FontMetrics(*FFont).height() + 2;
}

// The window is as tall as its edit part and frame (a list style or owner-drawn one too); only the simple style,
// whose list never closes, takes the height it is given.
void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (FStyle != csSimple) AHeight = EditHeight() + 6;
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FNative) FNative->LayoutInner();
}

TRect TCustomComboBox::ButtonRect() const
{
    if (FStyle == csSimple) return TRect(FWidth - 2, 2, FWidth - 2, FHeight - 2);
    return TRect(std::max(2, FWidth - 2 - DropButtonWidth()), 2, FWidth - 2, FHeight - 2);
}

TRect TCustomComboBox::EditRect() const
{
    const TRect button = ButtonRect();
    return TRect(3, 3, std::max(3, button.Left - 1), std::max(3, FHeight - 3));
}

TRect TCustomComboBox::InnerRect() { return EditRect(); }

// ---- Painting

void TCustomComboBox::PaintWindow(HDC dc)
{
    TRect r(2, 2, FWidth - 2, FHeight - 2);
    dc->Brush()->SetStyle(bsSolid);
    dc->Brush()->SetColor(FEnabled ? FColor : clBtnFace);
    dc->FillRect(r);
    if (FStyle != csSimple) {
        TRect button = ButtonRect();
        const bool pushed = DroppedDown();
        dc->DrawFrameControl(button, DFC_SCROLL,
                             DFCS_SCROLLCOMBOBOX | (pushed ? DFCS_PUSHED | DFCS_FLAT : 0u) | (FEnabled ? 0u : DFCS_INACTIVE));
    }
    if (FStyle != csDropDownList) return;
    // The list style shows its item in the face, highlighted while it has the focus.
    TRect face = EditRect();
    dc->SetFont(FFont.get());
    const bool focused = Focused() && !DroppedDown();
    if (focused) {
        dc->Brush()->SetColor(clHighlight);
        dc->FillRect(face);
        dc->Font()->SetColor(clHighlightText);
    } else if (!FEnabled) {
        dc->Font()->SetColor(clGrayText);
    }
    dc->Brush()->SetStyle(bsClear);
    TRect text = face;
    text.Left += 2;
    dc->DrawText(Text(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (focused) {
        dc->Brush()->SetStyle(bsSolid);
        dc->Font()->SetColor(clWindowText);
        dc->DrawFocusRect(face);
    }
}

// ---- Items and text

void TCustomComboBox::SyncItems()
{
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    // Letters typed into other items start nothing here.
    if (FList) FList->Typed.Reset();
    if (DroppedDown()) ShowList(true);
    Invalidate();
}

int TCustomComboBox::ItemIndex() const { return FItemIndex; }

void TCustomComboBox::SetItemIndex(int value)
{
    if (value < 0 || value >= FItems->Count()) value = -1;
    FItemIndex = value;
    FText = value >= 0 ? FItems->Strings(value) : std::string();
    if (auto* e = InnerAs<QLineEdit>(this)) {
        const TFlagGuard syncing(FSyncing);
        e->setText(ToQString(FText));
    }
    if (DroppedDown()) FList->List->setCurrentRow(value);
    Invalidate();
}

std::string TCustomComboBox::Text() const
{
    if (auto* e = InnerAs<QLineEdit>(this)) return FromQString(e->text());
    if (FStyle == csDropDownList) return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
    return FText;
}

void TCustomComboBox::SetText(const std::string& value)
{
    if (FStyle == csDropDownList) {
        const int i = FItems->IndexOf(value);
        if (i >= 0) SetItemIndex(i);
        return;
    }
    FText = value;
    const int i = FItems->IndexOf(value);
    if (i >= 0 && FItems->Strings(i) == value) FItemIndex = i;
    if (auto* e = InnerAs<QLineEdit>(this)) {
        const TFlagGuard syncing(FSyncing);
        e->setText(ToQString(value));
    }
    Perform(CM_TEXTCHANGED);
}

void TCustomComboBox::SetStyle(TComboBoxStyle value)
{
    if (value == FStyle) return;
    FText = Text();
    FStyle = value;
    UpdateNative();
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomComboBox::SetDropDownCount(int value)
{
    FDropDownCount = std::max(1, value);
    if (DroppedDown()) ShowList(true);
}

bool TCustomComboBox::DroppedDown() const { return FList && FList->Window && FList->Window->isVisible(); }

void TCustomComboBox::SetDroppedDown(bool value) { ShowList(value); }

void TCustomComboBox::SetMaxLength(int value)
{
    FMaxLength = std::max(0, value);
    UpdateNative();
}

int TCustomComboBox::SelStart() const
{
    auto* e = InnerAs<QLineEdit>(this);
    if (!e) return 0;
    return CharsFromUnits(e->text(), e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
}

void TCustomComboBox::SetSelStart(int value)
{
    if (auto* e = InnerAs<QLineEdit>(this)) e->setCursorPosition(UnitsFromChars(e->text(), value));
}

int TCustomComboBox::SelLength() const
{
    auto* e = InnerAs<QLineEdit>(this);
    return e ? CharsFromUnits(e->selectedText(), static_cast<int>(e->selectedText().size())) : 0;
}

void TCustomComboBox::SetSelLength(int value)
{
    auto* e = InnerAs<QLineEdit>(this);
    if (!e) return;
    const int start = SelStart();
    const int from = UnitsFromChars(e->text(), start);
    e->setSelection(from, UnitsFromChars(e->text(), start + value) - from);
}

void TCustomComboBox::SelectAll()
{
    if (auto* e = InnerAs<QLineEdit>(this)) e->selectAll();
}

void TCustomComboBox::Clear()
{
    FItems->Clear();
    SetItemIndex(-1);
    FText.clear();
}

void TCustomComboBox::SelectByUser(int index)
{
    if (index < 0 || index >= FItems->Count()) return;
    SetItemIndex(index);
    if (auto* e = InnerAs<QLineEdit>(this); e && Focused()) e->selectAll();
    SendCommandNotify(this, CBN_SELCHANGE);
}

// ---- The list

void TCustomComboBox::ShowList(bool show)
{
    HandleNeeded();
    if (!show) {
        if (!DroppedDown()) return;
        QApplication::instance()->removeEventFilter(FList->Outside.get());
        FList->Window->hide();
        Invalidate();
        SendCommandNotify(this, CBN_CLOSEUP);
        return;
    }
    const bool opening = !DroppedDown();
    // The parent hears of it first: it may fill the list.
    if (opening) SendCommandNotify(this, CBN_DROPDOWN);
    if (!IsLiveWindow(this) || !FNative) return;
    if (!FList) FList = std::make_unique<TDropList>();
    if (!FList->Window) {
        FList->Window = std::make_unique<QWidget>();
        SetUpPopupWindow(FList->Window.get(), WS_POPUP, WS_EX_TOPMOST);
        auto* layout = new QVBoxLayout(FList->Window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        FList->List = new QListWidget(FList->Window.get());
        layout->addWidget(FList->List);
        FList->List->setFocusPolicy(Qt::NoFocus);
        // A plain one-pixel frame and no minimum size of Qt's: the window is exactly its rows and that frame, so
        // neither is the last row cut nor does a short list get empty room.
        FList->List->setFrameShape(QFrame::Box);
        FList->List->setFrameShadow(QFrame::Plain);
        FList->List->setLineWidth(1);
        FList->List->setMinimumSize(1, 1);
        FList->List->setUniformItemSizes(true);
        FList->List->setMouseTracking(true);
        FList->List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The highlight follows the mouse; a click picks the item and closes the list.
        QObject::connect(FList->List, &QListWidget::itemEntered, FList->List,
                         [this](QListWidgetItem* item) { FList->List->setCurrentItem(item); });
        QObject::connect(FList->List, &QListWidget::itemClicked, FList->List, [this](QListWidgetItem* item) {
            const int row = FList->List->row(item);
            GuardedCall([this, row] {
                SelectByUser(row);
                if (IsLiveWindow(this)) ShowList(false);
            });
        });
        FList->Outside = std::make_unique<TOutsidePress>(FList->Window.get(), FNative->Widget,
                                                         [this] { GuardedCall([this] { ShowList(false); }); });
    }
    QListWidget* list = FList->List;
    list->clear();
    const int itemHeight = ItemHeight();
    for (const std::string& s : *FItems) {
        auto* item = new QListWidgetItem(ToQString(s), list);
        item->setSizeHint(QSize(0, itemHeight));
    }
    ApplyFontAndColors(list, this, true);
    list->setCurrentRow(FItemIndex);
    const int rows = std::clamp(FItems->Count(), 1, std::max(1, FDropDownCount));
    const int width = std::max(FWidth, FDroppedWidth);
    const int height = rows * itemHeight + 2;
    QPoint at = FNative->Widget->mapToGlobal(QPoint(0, FHeight));
    // Above the combo when the screen has no room below it.
    if (const QScreen* screen = FNative->Widget->screen(); screen && at.y() + height > screen->geometry().bottom())
        at.setY(at.y() - FHeight - height);
    FList->Window->setGeometry(at.x(), at.y(), width, height);
    if (FItemIndex >= 0) list->scrollToItem(list->item(FItemIndex));
    if (opening) {
        AttachPopupToOwner(FList->Window.get(), FNative->Widget);
        FList->Window->show();
        QApplication::instance()->installEventFilter(FList->Outside.get());
        Invalidate();
    }
}

// ---- Notifications and hooks

void TCustomComboBox::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select()
{
    // A selection is a change for whoever does not listen to selections.
    if (OnSelect) OnSelect(this);
    else Change();
}

void TCustomComboBox::DropDown()
{
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp) OnCloseUp(this);
}

// ---- Messages

void TCustomComboBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;
    case WM_NCPAINT: WMNCPaint(m); return;
    case WM_KEYDOWN: WMKeyDown(m); return;
    case WM_SYSKEYDOWN: WMKeyDown(m); return;
    case WM_CHAR: WMChar(m); return;
    case WM_LBUTTONDOWN: WMLButtonDown(m); return;
    case WM_LBUTTONDBLCLK: WMLButtonDown(m); return;
    case WM_SETFOCUS: WMSetFocus(m); return;
    case WM_KILLFOCUS: WMKillFocus(m); return;
    case WM_MOUSEWHEEL: WMMouseWheel(m); return;
    case CN_COMMAND: CNCommand(m); return;
    case CM_FONTCHANGED: CMFontChanged(m); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); return;
    case CB_FINDSTRINGEXACT: CBFindStringExact(m); return;
    case CB_SETDROPPEDWIDTH: CBSetDroppedWidth(m); return;
    case CB_GETDROPPEDWIDTH: m.Result = FDroppedWidth > 0 ? FDroppedWidth : FWidth; return;
    case CB_SETEDITSEL: CBSetEditSel(m); return;
    case CB_GETEDITSEL: CBGetEditSel(m); return;
    case CB_SETITEMHEIGHT: CBSetItemHeight(m); return;
    case CB_GETITEMHEIGHT: CBGetItemHeight(m); return;
    case CB_SHOWDROPDOWN: CBShowDropDown(m); return;
    case CB_GETDROPPEDSTATE: m.Result = DroppedDown() ? 1 : 0; return;
    case CB_GETCOUNT: m.Result = FItems->Count(); return;
    case CB_GETCURSEL: m.Result = FItemIndex; return;
    case CB_SETCURSEL: CBSetCurSel(m); return;
    case EM_GETSEL: EditMessage(m); return;
    case EM_SETSEL: EditMessage(m); return;
    case EM_CHARFROMPOS: EditMessage(m); return;
    case EM_POSFROMCHAR: EditMessage(m); return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TCustomComboBox::WMGetDlgCode(TMessage& m)
{
    m.Result = DLGC_WANTCHARS | DLGC_WANTARROWS;
    if (DroppedDown()) m.Result |= DLGC_WANTALLKEYS;
}

// Windows' combo box has no frame of its own: its sunken edge lies on the client area's outer pixels. It is drawn
// with the frame, after the client content, so a derived combo replaces it by handling WM_NCPAINT.
void TCustomComboBox::WMNCPaint(TMessage& m)
{
    TWinControl::Dispatch(m);
    if (!m.WParam) return;
    TRect r(0, 0, FWidth, FHeight);
    reinterpret_cast<HDC>(m.WParam)->DrawEdge(r, EDGE_SUNKEN, BF_RECT);
}

// What the combo does with a key nobody took, as Windows' combo does: F4 and Alt+Up/Down open and close the
// list; the arrows step through the items (in the open list, or the selection of a closed one); Enter and Escape
// close an open list.
void TCustomComboBox::WMKeyDown(TMessage& m)
{
    TWinControl::Dispatch(m);
    const auto key = static_cast<uint16_t>(m.WParam);
    if (key == 0 || !IsLiveWindow(this)) return;
    const bool alt = (m.LParam & AltMask) != 0;
    const bool dropped = DroppedDown();
    const int count = FItems->Count();
    const int current = dropped && FList->List->currentRow() >= 0 ? FList->List->currentRow() : FItemIndex;
    const int page = std::max(1, FDropDownCount - 1);
    int next = -2;  // the item to step to; -2: the key is no step
    if ((key == VK_F4 && !alt) || (alt && (key == VK_DOWN || key == VK_UP))) {
        ShowList(!dropped);
        m.WParam = 0;
        return;
    }
    if (m.Msg == WM_SYSKEYDOWN) return;
    switch (key) {
    case VK_UP: next = std::max(0, current - 1); break;
    case VK_DOWN: next = std::min(count - 1, current + 1); break;
    case VK_PRIOR:
        if (dropped || FStyle == csDropDownList) next = std::max(0, current - page);
        break;
    case VK_NEXT:
        if (dropped || FStyle == csDropDownList) next = std::min(count - 1, current + page);
        break;
    case VK_HOME:
        if (FStyle == csDropDownList) next = 0;
        break;
    case VK_END:
        if (FStyle == csDropDownList) next = count - 1;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        if (dropped) {
            if (key == VK_RETURN && FList->List->currentRow() >= 0 && FList->List->currentRow() != FItemIndex)
                SelectByUser(FList->List->currentRow());
            if (IsLiveWindow(this)) ShowList(false);
            m.WParam = 0;
        }
        return;
    default: return;
    }
    if (next == -2) return;
    m.WParam = 0;
    if (FList) FList->Typed.Reset();
    if (count == 0 || next < 0 || next == FItemIndex) return;
    SelectByUser(next);
}

// With AutoComplete, characters in the list style select as a list does (the first item that begins with all typed
// before a pause), and a character typed at the end of an editable style's text completes it.
void TCustomComboBox::WMChar(TMessage& m)
{
    TWinControl::Dispatch(m);
    const auto ch = static_cast<char32_t>(m.WParam);
    // Backspace and the other control characters, and Delete's, complete nothing.
    if (ch < U' ' || ch == 0x7F || !FAutoComplete || !IsLiveWindow(this)) return;
    if (FStyle == csDropDownList) {
        m.WParam = 0;
        if (!FList) FList = std::make_unique<TDropList>();
        const int i = TypedListItem(*FItems, FList->Typed.Add(ch, GetTickCount()), FItemIndex);
        if (i >= 0 && i != FItemIndex) SelectByUser(i);
        return;
    }
    auto* e = InnerAs<QLineEdit>(this);
    if (!e || e->isReadOnly()) return;
    const QString before = e->text();
    // Typing inside the text completes nothing: the native edit takes the character.
    if ((e->hasSelectedText() ? e->selectionEnd() : e->cursorPosition()) != before.size()) return;
    m.WParam = 0;
    {
        // The parent hears of the change once, with the completed text.
        const TFlagGuard syncing(FSyncing);
        e->insert(QString::fromUcs4(&ch, 1));
    }
    if (e->text() == before) return;  // the text is as long as MaxLength lets it be
    if (!e->hasSelectedText() && e->cursorPosition() == e->text().size()) AutoCompleteText();
    if (IsLiveWindow(this)) SendCommandNotify(this, CBN_EDITCHANGE);
}

void TCustomComboBox::AutoCompleteText()
{
    const std::string typed = Text();
    // No item fits: the text stays as typed and the list's selection where it was, as typing leaves it.
    const int i = ItemBeginningWith(*FItems, typed);
    if (i < 0) return;
    // The item's own spelling; what it adds to the typed letters is selected, so typing on replaces it.
    SetItemIndex(i);
    auto* e = InnerAs<QLineEdit>(this);
    if (!e) return;
    const int from = UnitsFromChars(e->text(), CodePointCount(typed));
    e->setSelection(from, static_cast<int>(e->text().size()) - from);
}

// A press takes the focus; on the button, or anywhere on the list style, it opens or closes the list.
void TCustomComboBox::WMLButtonDown(TMessage& m)
{
    TWinControl::Dispatch(m);
    if (!IsLiveWindow(this) || !FEnabled) return;
    if (CanFocus() && !Focused()) SetFocus();
    const TPoint p(GetXLParam(m.LParam), GetYLParam(m.LParam));
    if (FStyle == csDropDownList || ButtonRect().Contains(p)) {
        ShowList(!DroppedDown());
        // The list takes the mouse from here: the press's capture would keep it from the list.
        if (MouseCapture()) SetMouseCapture(false);
    }
}

// The list style's face shows the focus.
void TCustomComboBox::WMSetFocus(TMessage& m)
{
    TWinControl::Dispatch(m);
    // Typing into the list starts afresh with each visit (a grid's editor comes back on the next cell at once).
    if (FList) FList->Typed.Reset();
    if (IsLiveWindow(this)) Invalidate();
}

void TCustomComboBox::WMKillFocus(TMessage& m)
{
    TWinControl::Dispatch(m);
    if (IsLiveWindow(this)) ShowList(false);
    if (IsLiveWindow(this)) Invalidate();
}

// The wheel over a focused, closed combo steps through the items, as Windows' combo does.
void TCustomComboBox::WMMouseWheel(TMessage& m)
{
    TWinControl::Dispatch(m);
    if (m.Result != 0 || !IsLiveWindow(this) || !Focused() || DroppedDown() || FItems->Count() == 0) return;
    const int delta = TWMMouseWheel(m).WheelDelta();
    const int next = std::clamp(FItemIndex + (delta < 0 ? 1 : -1), 0, FItems->Count() - 1);
    if (next != FItemIndex) SelectByUser(next);
    m.Result = 1;
}

// The combo's own notifications, reflected by the parent.
void TCustomComboBox::CNCommand(TMessage& m)
{
    switch (TWMCommand(m).NotifyCode()) {
    case CBN_SELCHANGE:
        FText = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : FText;
        Click();
        Select();
        break;
    case CBN_EDITCHANGE: Change(); break;
    case CBN_DROPDOWN: DropDown(); break;
    case CBN_CLOSEUP: CloseUp(); break;
    case CBN_DBLCLK: DblClick(); break;
    default: break;
    }
}

void TCustomComboBox::CMFontChanged(TMessage& m)
{
    TWinControl::Dispatch(m);
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TCustomComboBox::CMEnabledChanged(TMessage& m)
{
    if (!FEnabled) ShowList(false);
    TWinControl::Dispatch(m);
}

// Windows searches from the item after WParam to the end, then from the start.
void TCustomComboBox::CBFindStringExact(TMessage& m)
{
    const char* s = reinterpret_cast<const char*>(m.LParam);
    m.Result = CB_ERR;
    for (int i = std::max(0, static_cast<int>(static_cast<intptr_t>(m.WParam)) + 1); s && i < FItems->Count(); ++i)
        if (SameText(FItems->Strings(i), s)) {
            m.Result = i;
            return;
        }
    for (int i = 0; s && i < FItems->Count(); ++i)
        if (SameText(FItems->Strings(i), s)) {
            m.Result = i;
            return;
        }
}

void TCustomComboBox::CBSetDroppedWidth(TMessage& m)
{
    FDroppedWidth = static_cast<int>(m.WParam);
    if (DroppedDown()) ShowList(true);
    m.Result = static_cast<LRESULT>(m.WParam);
}

// LParam: start in the low word, end in the high word; a start of -1 removes the selection, an end of -1 selects
// to the end of the text.
void TCustomComboBox::CBSetEditSel(TMessage& m)
{
    auto* e = InnerAs<QLineEdit>(this);
    if (!e) {
        m.Result = CB_ERR;
        return;
    }
    const QString text = e->text();
    const int start = static_cast<int16_t>(m.LParamLo());
    const int end = static_cast<int16_t>(m.LParamHi());
    const int length = static_cast<int>(text.size());
    if (start < 0) e->deselect();
    else {
        const int from = std::min(UnitsFromChars(text, start), length);
        const int to = end < 0 ? length : std::clamp(UnitsFromChars(text, end), from, length);
        e->setSelection(from, to - from);
    }
    m.Result = 1;
}

void TCustomComboBox::CBGetEditSel(TMessage& m)
{
    const int start = SelStart(), end = start + SelLength();
    if (m.WParam) *reinterpret_cast<uint32_t*>(m.WParam) = static_cast<uint32_t>(start);
    if (m.LParam) *reinterpret_cast<uint32_t*>(m.LParam) = static_cast<uint32_t>(end);
    m.Result = MakeLParam(start, end);
}

// WParam -1 sets the height of the edit part (the window follows), else the height of the list's items.
void TCustomComboBox::CBSetItemHeight(TMessage& m)
{
    const auto height = static_cast<int>(m.LParam);
    if (height <= 0 || height > 255) {
        m.Result = CB_ERR;
        return;
    }
    if (static_cast<intptr_t>(m.WParam) == -1) {
        FEditHeight = height;
        SetBounds(FLeft, FTop, FWidth, FHeight);
    } else {
        SetItemHeight(height);
    }
    m.Result = 0;
}

void TCustomComboBox::CBShowDropDown(TMessage& m)
{
    ShowList(m.WParam != 0);
    m.Result = 1;
}

// An index outside the items clears the selection and answers CB_ERR, as Windows does.
void TCustomComboBox::CBSetCurSel(TMessage& m)
{
    SetItemIndex(static_cast<int>(static_cast<intptr_t>(m.WParam)));
    m.Result = FItemIndex >= 0 ? FItemIndex : CB_ERR;
}

void TCustomComboBox::CBGetItemHeight(TMessage& m)
{
    m.Result = static_cast<intptr_t>(m.WParam) == -1 ? EditHeight() : ItemHeight();
}

// The edit part's messages, answered by the combo in its own client coordinates.
void TCustomComboBox::EditMessage(TMessage& m)
{
    auto* e = InnerAs<QLineEdit>(this);
    if (!e) {
        m.Result = m.Msg == EM_POSFROMCHAR ? -1 : 0;
        return;
    }
    const TRect inner = EditRect();
    switch (m.Msg) {
    case EM_GETSEL: m.Result = MakeLParam(SelStart(), SelStart() + SelLength()); break;
    case EM_SETSEL: {
        const auto start = static_cast<int>(static_cast<intptr_t>(m.WParam));
        const auto end = static_cast<int>(m.LParam);
        const QString text = e->text();
        const int from = UnitsFromChars(text, start);
        if (start < 0) e->deselect();
        else e->setSelection(from, (end < 0 ? static_cast<int>(text.size()) : UnitsFromChars(text, end)) - from);
        break;
    }
    case EM_CHARFROMPOS:
        m.Result = MakeLParam(
            CharsFromUnits(e->text(), e->cursorPositionAt(QPoint(GetXLParam(m.LParam) - inner.Left, GetYLParam(m.LParam) - inner.Top))),
            0);
        break;
    case EM_POSFROMCHAR: {
        // The line edit keeps 2 pixels beside its text.
        const QString text = e->displayText();
        const int at = std::clamp(UnitsFromChars(text, static_cast<int>(m.WParam)), 0, static_cast<int>(text.size()));
        const QFontMetrics fm(e->font());
        m.Result = MakeLParam(inner.Left + 2 + fm.horizontalAdvance(text.left(at)),
                              inner.Top + std::max(0, (e->height() - fm.height()) / 2));
        break;
    }
    default: break;
    }
}
