// Accessibility: every control's role, name, value and state through Qt's accessibility, so that a screen reader
// reads and drives our windows. Controls that paint themselves get an interface of their own; controls without a
// window (labels, shapes, speed buttons) are children of their parent's interface; native Qt controls inside a
// control keep Qt's interface and take their name from us.
#include "platform/ui/Accessibility.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Accessibility_p.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/StdCtrls.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// A function-local static, so the list is built on first use and a describer registered during
// another file's static initialization still finds it constructed. DescribeAccessible asks the
// describers in registration order.
std::vector<TAccessibleDescriber>& Describers()
{
    static std::vector<TAccessibleDescriber> describers;
    return describers;
}

// Case-sensitive; the class-name fallback upper-cases the name first, so "Button" and "BUTTON"
// match alike.
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Link mark-up (<a href="...">text</a>) is not read: its text is.
std::string WithoutMarkup(const std::string& s)
{
    // A '<' opens a tag and a '>' closes it, both dropped, so "Read <a href=\"x\">more</a>" gives
    // "Read more". After a '<' with no closing '>', every later character is dropped.
    std::string out;
    bool inTag = false;
    for (const char c : s) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

// Both label kinds are tested separately, and each offers its own FocusControl.
bool IsLabel(const TControl* c) { return dynamic_cast<const TCustomLabel*>(c) || dynamic_cast<const TStaticText*>(c); }

// Null for anything that is not a label, so the comparison in LabelFor never matches a non-label.
TWinControl* FocusControlOf(const TControl* label)
{
    if (auto* l = dynamic_cast<const TCustomLabel*>(label)) return l->FocusControl();
    if (auto* l = dynamic_cast<const TStaticText*>(label)) return l->FocusControl();
    return nullptr;
}

// Depth-first over the parent's controls and, recursively, every windowed child. Returns the first
// label whose FocusControl is exactly this control, or null.
const TControl* LabelFor(const TWinControl* parent, const TControl* control)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* c = parent->Controls(i);
        if (IsLabel(c) && FocusControlOf(c) == control) return c;
        if (auto* w = dynamic_cast<const TWinControl*>(c))
            if (const TControl* found = LabelFor(w, control)) return found;
    }
    return nullptr;
}

// A caption next to a control may name it: a label's, or a check box's that switches the value on.
bool NamesNeighbours(const TControl* c) { return IsLabel(c) || dynamic_cast<const TCustomCheckBox*>(c); }

// The text that names a control which shows no caption of its own (an edit, a list): the label that says it is
// for it, else the caption on its left on the same line, else the one just above it.
std::string LabelBeside(const TControl* control)
{
    // A control without a parent has no neighbours, and there is no form to search for a label
    // that points at it.
    const TWinControl* parent = control->Parent();
    if (!parent) return {};
    // The search for a label that names its control starts at the outermost parent, so a label in
    // another panel of the same form is still found.
    const TWinControl* top = parent;
    while (top->Parent()) top = top->Parent();
    if (const TControl* label = LabelFor(top, control)) return StripHotkey(label->Caption());
    // The position search only looks at siblings in the same parent that are visible, have a
    // caption, and are labels or check boxes.
    const TRect r = control->BoundsRect();
    const TControl* left = nullptr;
    const TControl* above = nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* c = parent->Controls(i);
        if (c == control || !NamesNeighbours(c) || !c->Visible() || c->Caption().empty()) continue;
        const TRect l = c->BoundsRect();
        // Left case: the caption's vertical middle lies within the control's rows and its Left is
        // smaller. Example: an edit at Top 40, Bottom 61, Left 100 and a label at 42..55 with Left
        // 10 give middle 48, so the label counts as left. Among several, the largest Right, the
        // nearest, wins.
        const int middle = (l.Top + l.Bottom) / 2;
        if (middle >= r.Top && middle <= r.Bottom && l.Left < r.Left) {
            if (!left || l.Right > left->BoundsRect().Right) left = c;
        } else if (l.Bottom <= r.Top + 2 && r.Top - l.Bottom <= 24 && l.Left < r.Right && l.Right > r.Left) {
            if (!above || l.Bottom > above->BoundsRect().Bottom) above = c;
        }
    }
    // A caption on the left is preferred to one above; with neither, the name stays empty.
    if (left) return StripHotkey(left->Caption());
    return above ? StripHotkey(above->Caption()) : std::string();
}

void Fill(TAccessibleInfo& info, const TStringList* items, int index)
{
    // The item strings are copied, so the info does not depend on the list after it is returned.
    info.Items.assign(items->begin(), items->end());
    info.ItemIndex = index;
}

// The layer's own controls by their kind; others by their class name, as a window's class told Windows' readers.
void DescribeByKind(const TControl* c, TAccessibleInfo& info)
{
    // The first matching branch decides the role. A control whose class passes two tests takes the
    // earlier one, so reordering the branches changes roles. Most names use the caption without
    // its hotkey mark; forms and hint windows use the raw caption.
    const std::string caption = StripHotkey(c->Caption());
    if (auto* f = dynamic_cast<const TCustomForm*>(c)) {
        info.Role = f->BorderStyle() == bsDialog ? arDialog : arWindow;
        info.Name = f->Caption();
    } else if (IsLabel(c)) {
        info.Role = arStaticText;
        info.Name = caption;
    } else if (dynamic_cast<const TLinkLabel*>(c)) {
        info.Role = arLink;
        info.Name = WithoutMarkup(c->Caption());
    } else if (auto* cb = dynamic_cast<const TCustomComboBox*>(c)) {
        info.Role = arComboBox;
        info.Value = cb->Text();
        Fill(info, cb->Items(), cb->ItemIndex());
    } else if (auto* lb = dynamic_cast<const TCustomListBox*>(c)) {
        info.Role = arList;
        Fill(info, lb->Items(), lb->ItemIndex());
    } else if (auto* e = dynamic_cast<const TCustomEdit*>(c)) {
        info.Role = arEdit;
        info.Value = e->Text();
    } else if (auto* box = dynamic_cast<const TCustomCheckBox*>(c)) {
        info.Role = arCheckBox;
        info.Name = caption;
        info.Checkable = true;
        info.Checked = box->Checked();
    } else if (auto* radio = dynamic_cast<const TRadioButton*>(c)) {
        info.Role = arRadioButton;
        info.Name = caption;
        info.Checkable = true;
        info.Checked = radio->Checked();
    } else if (auto* speed = dynamic_cast<const TSpeedButton*>(c)) {
        info.Role = arPushButton;
        // A speed button showing only a glyph has no caption, so its short hint names it.
        info.Name = caption.empty() ? GetShortHint(c->Hint()) : caption;
        // Only a grouped speed button (GroupIndex not 0) is checkable, but Checked mirrors Down
        // either way.
        info.Checkable = speed->GroupIndex() != 0;
        info.Checked = speed->Down();
    } else if (dynamic_cast<const TButtonControl*>(c)) {
        info.Role = arPushButton;
        info.Name = caption;
    } else if (auto* grid = dynamic_cast<const TCustomGrid*>(c)) {
        info.Role = arTable;
        // The value is the text of the current cell, read only when both Col and Row are
        // non-negative.
        if (auto* sg = dynamic_cast<const TStringGrid*>(grid); sg && sg->Col() >= 0 && sg->Row() >= 0)
            info.Value = sg->Cells(sg->Col(), sg->Row());
    } else if (dynamic_cast<const TCustomGroupBox*>(c)) {
        info.Role = arGroup;
        info.Name = caption;
    } else if (dynamic_cast<const TCustomPanel*>(c)) {
        info.Role = arPane;
        info.Name = caption;
    } else if (dynamic_cast<const TProgressBar*>(c)) {
        info.Role = arProgressBar;
    } else if (dynamic_cast<const TTrackBar*>(c)) {
        info.Role = arSlider;
    } else if (dynamic_cast<const TUpDown*>(c)) {
        info.Role = arSpinBox;
    } else if (dynamic_cast<const TPageControl*>(c)) {
        info.Role = arPageTabList;
    } else if (dynamic_cast<const TStatusBar*>(c)) {
        info.Role = arStatusBar;
    } else if (dynamic_cast<const THintWindow*>(c)) {
        info.Role = arToolTip;
        info.Name = c->Caption();
    } else if (dynamic_cast<const TDateTimePicker*>(c)) {
        info.Role = arEdit;
    } else if (dynamic_cast<const TMonthCalendar*>(c)) {
        info.Role = arTable;
    } else if (dynamic_cast<const TBevel*>(c)) {
        info.Role = arSeparator;
    } else {
        // Substrings are tried in this order, so a class named TMyCheckListBox upper-cases to
        // TMYCHECKLISTBOX and hits "CHECK" before "LIST": it reads as a check box. With no match,
        // a windowed control is a pane and a windowless one a graphic.
        const std::string kind = UpperCase(c->ClassName());
        if (Contains(kind, "RADIO")) info.Role = arRadioButton;
        else if (Contains(kind, "CHECK")) info.Role = arCheckBox;
        else if (Contains(kind, "BUTTON")) info.Role = arPushButton;
        else if (Contains(kind, "COMBO")) info.Role = arComboBox;
        else if (Contains(kind, "EDIT")) info.Role = arEdit;
        else if (Contains(kind, "GRID")) info.Role = arTable;
        else if (Contains(kind, "LIST")) info.Role = arList;
        else if (Contains(kind, "LABEL")) info.Role = arStaticText;
        else info.Role = dynamic_cast<const TWinControl*>(c) ? arPane : arGraphic;
        // Only these four roles take the caption as their name; a push button without a caption
        // falls back to its short hint.
        if (info.Role == arPushButton || info.Role == arCheckBox || info.Role == arRadioButton ||
            info.Role == arStaticText)
            info.Name = caption.empty() && info.Role == arPushButton ? GetShortHint(c->Hint()) : caption;
    }
}

// Controls that show no caption are named by the label beside them.
bool NamedByLabel(TAccessibleRole role)
{
    // Applied only when the name is still empty after describing, so a describer or DescribeByKind
    // that set a name keeps it.
    return role == arEdit || role == arComboBox || role == arList || role == arTable || role == arSlider ||
           role == arSpinBox || role == arProgressBar;
}

// One table serves three lookups: our role to Qt's role, our role to its spoken name, and Qt's
// role back to a name. A role absent from it maps to NoRole and "none".
const struct {
    TAccessibleRole Role;
    QAccessible::Role Qt;
    const char* Name;
} kRoles[] = {
    {arNone, QAccessible::NoRole, "none"},
    {arWindow, QAccessible::Window, "window"},
    {arDialog, QAccessible::Dialog, "dialog"},
    {arPane, QAccessible::Pane, "pane"},
    {arGroup, QAccessible::Grouping, "group"},
    {arPushButton, QAccessible::Button, "push button"},
    {arCheckBox, QAccessible::CheckBox, "check box"},
    {arRadioButton, QAccessible::RadioButton, "radio button"},
    {arStaticText, QAccessible::StaticText, "label"},
    {arLink, QAccessible::Link, "link"},
    {arEdit, QAccessible::EditableText, "edit"},
    {arComboBox, QAccessible::ComboBox, "combo box"},
    {arList, QAccessible::List, "list"},
    {arListItem, QAccessible::ListItem, "list item"},
    {arTable, QAccessible::Table, "table"},
    {arProgressBar, QAccessible::ProgressBar, "progress bar"},
    {arSlider, QAccessible::Slider, "slider"},
    {arSpinBox, QAccessible::SpinBox, "spin box"},
    {arPageTabList, QAccessible::PageTabList, "page tab list"},
    {arStatusBar, QAccessible::StatusBar, "status bar"},
    {arToolTip, QAccessible::ToolTip, "tool tip"},
    {arGraphic, QAccessible::Graphic, "graphic"},
    {arSeparator, QAccessible::Separator, "separator"},
};

// Linear search; the first entry with this role wins.
QAccessible::Role ToQtRole(TAccessibleRole role)
{
    for (const auto& r : kRoles)
        if (r.Role == role) return r.Qt;
    return QAccessible::NoRole;
}

// Native() is read only once a handle is allocated; a control without one counts as having no
// native inner control.
bool HasNativeInner(const TWinControl* control)
{
    return control->HandleAllocated() && control->Native()->Inner;
}

// The native control's own interface reads the name we give it.
void NameNativeInner(TWinControl* control)
{
    // Skipped when there is no native inner control, so calling it for a self-painted control is
    // harmless.
    if (!HasNativeInner(control)) return;
    const TAccessibleInfo info = DescribeAccessible(control);
    QWidget* inner = control->Native()->Inner.data();
    const QString name = ToQString(info.Name);
    // Comparing first avoids setting an unchanged name, and the notification that comes with it,
    // on every read.
    if (inner->accessibleName() != name) inner->setAccessibleName(name);
}

// Declared ahead because a child interface keeps a pointer to the window interface that owns it.
class TControlAccessible;

// A child without a window of its own: a windowless control, or an item of a combo box that paints itself.
class TChildAccessible : public QAccessibleInterface {
public:
    // A windowless control comes with item -1; a combo box item comes with a null control and its
    // index. These are the keys TControlAccessible::Virtual builds.
    TChildAccessible(TControlAccessible* owner, const TControl* control, int item)
        : FOwner(owner), FControl(control), FItem(item) {}
    bool isValid() const override;
    // No QObject stands behind it; Qt reaches it through the Id it was registered under.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    const TControl* Control() const { return FControl; }

private:
    // Not owned. The owner deletes its child interfaces when it is destroyed or when the child is
    // gone, so a child never outlives this pointer.
    TControlAccessible* FOwner;
    const TControl* FControl;  // null for an item
    int FItem;
};

// A control's window. Its children: Qt's child widgets (its child windows and native control), then its
// windowless controls, then the items of a combo box that paints itself.
class TControlAccessible : public QAccessibleWidget {
public:
    // FWidget is a QPointer, so it turns null once the widget is destroyed; Control() then gives
    // null and the interface reports itself invalid.
    explicit TControlAccessible(TControlWidget* widget) : QAccessibleWidget(widget), FWidget(widget) {}
    ~TControlAccessible() override
    {
        // Each child interface was registered with Qt, so it is released through Qt and not
        // deleted directly.
        for (const auto& [key, id] : FChildren) QAccessible::deleteAccessibleInterface(id);
    }

    TWinControl* Control() const { return FWidget ? FWidget->Control() : nullptr; }
    bool isValid() const override { return QAccessibleWidget::isValid() && Control(); }

    QAccessible::Role role() const override
    {
        const TWinControl* c = Control();
        if (!c) return QAccessible::NoRole;
        const TAccessibleInfo info = DescribeAccessible(c);
        // Around a native control the window is only its frame; the native control is read.
        if (HasNativeInner(c) && info.Role != arComboBox) return QAccessible::Client;
        return ToQtRole(info.Role);
    }

    QString text(QAccessible::Text t) const override
    {
        TWinControl* c = Control();
        if (!c) return {};
        const TAccessibleInfo info = DescribeAccessible(c);
        // An empty text follows the same rule as role(): the native control inside is the one
        // read.
        if (HasNativeInner(c) && info.Role != arComboBox) return {};
        if (t == QAccessible::Name) return ToQString(info.Name);
        if (t == QAccessible::Value) return ToQString(info.Value);
        // Description and help both give the long part of the hint.
        if (t == QAccessible::Description || t == QAccessible::Help) return ToQString(GetLongHint(c->Hint()));
        return {};
    }

    QAccessible::State state() const override
    {
        // Qt's state is the base; only checkability comes from the description for every control.
        // Focus is replaced only for self-painted controls that are not forms, where TabStop and
        // Enabled decide focusability.
        QAccessible::State s = QAccessibleWidget::state();
        TWinControl* c = Control();
        if (!c) return s;
        const TAccessibleInfo info = DescribeAccessible(c);
        s.checkable = info.Checkable;
        s.checked = info.Checked;
        if (!HasNativeInner(c) && !dynamic_cast<TCustomForm*>(c)) {
            s.focusable = c->TabStop() && c->Enabled();
            s.focused = c->Focused();
        }
        return s;
    }

    // Qt's own children come first, then the virtual ones. Virtual() also drops interfaces of
    // children that have gone.
    int childCount() const override { return QAccessibleWidget::childCount() + static_cast<int>(Virtual().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        // When this Qt child is the native inner widget, it is named from our description before
        // it is handed out, so the reader sees our name.
        if (index < own) {
            QAccessibleInterface* iface = QAccessibleWidget::child(index);
            if (TWinControl* c = Control(); c && HasNativeInner(c) && iface && iface->object() == c->Native()->Inner)
                NameNativeInner(c);
            return iface;
        }
        // Virtual children get interfaces lazily, one per key, kept by Qt Id. Example: with 2 Qt
        // children and 3 windowless controls, index 3 gives keys[1].
        const std::vector<Key> keys = Virtual();
        const size_t i = static_cast<size_t>(index - own);
        if (index < 0 || i >= keys.size()) return nullptr;
        auto it = FChildren.find(keys[i]);
        if (it == FChildren.end()) {
            // child() is const, so the owner pointer stored in the new interface needs the const
            // removed.
            auto* iface = new TChildAccessible(const_cast<TControlAccessible*>(this), keys[i].first, keys[i].second);
            it = FChildren.emplace(keys[i], QAccessible::registerAccessibleInterface(iface)).first;
        }
        return QAccessible::accessibleInterface(it->second);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Virtual children are found by comparing the interfaces already registered; any other
        // interface is left to Qt's lookup among the widget's children.
        const std::vector<Key> keys = Virtual();
        for (size_t i = 0; i < keys.size(); ++i) {
            auto it = FChildren.find(keys[i]);
            if (it != FChildren.end() && QAccessible::accessibleInterface(it->second) == child)
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        }
        return QAccessibleWidget::indexOfChild(child);
    }

    // The windowless children now, and the items.
    bool HasWindowless(const TControl* control) const
    {
        const TWinControl* c = Control();
        if (!c) return false;
        for (int i = 0; i < c->ControlCount(); ++i)
            if (c->Controls(i) == control) return true;
        return false;
    }
    // Zero for anything but a combo box, so only combo boxes contribute item children.
    int ItemCount() const
    {
        auto* combo = dynamic_cast<const TCustomComboBox*>(Control());
        return combo ? combo->Items()->Count() : 0;
    }

private:
    using Key = std::pair<const TControl*, int>;

    // Order: windowless controls in their ControlCount order, then items. Each call also prunes
    // stale interfaces. If a combo shrinks from 5 items to 3, the keys for items 3 and 4 vanish
    // and their interfaces are deleted.
    std::vector<Key> Virtual() const
    {
        std::vector<Key> keys;
        const TWinControl* c = Control();
        if (!c) return keys;
        for (int i = 0; i < c->ControlCount(); ++i)
            if (!dynamic_cast<const TWinControl*>(c->Controls(i))) keys.emplace_back(c->Controls(i), -1);
        for (int i = 0; i < ItemCount(); ++i) keys.emplace_back(nullptr, i);
        // Interfaces of children gone since go with them.
        for (auto it = FChildren.begin(); it != FChildren.end();) {
            if (std::find(keys.begin(), keys.end(), it->first) == keys.end()) {
                QAccessible::deleteAccessibleInterface(it->second);
                it = FChildren.erase(it);
            } else {
                ++it;
            }
        }
        return keys;
    }

    QPointer<TControlWidget> FWidget;
    // Mutable because Qt's const queries create and prune child interfaces.
    mutable std::map<Key, QAccessible::Id> FChildren;
};

// An item stays valid while its index is below the owner's item count. A control stays valid while
// it is still a direct windowless child of the owner.
bool TChildAccessible::isValid() const
{
    if (!FOwner->isValid()) return false;
    return FControl ? FOwner->HasWindowless(FControl) : FItem < FOwner->ItemCount();
}

QWindow* TChildAccessible::window() const { return FOwner->window(); }

QAccessibleInterface* TChildAccessible::parent() const { return FOwner; }

QString TChildAccessible::text(QAccessible::Text t) const
{
    if (!isValid()) return {};
    // A valid item implies a combo box owner, because ItemCount is 0 otherwise, so combo is not
    // null here. Only the Name text is given for items.
    if (!FControl) {
        auto* combo = dynamic_cast<const TCustomComboBox*>(FOwner->Control());
        return t == QAccessible::Name ? ToQString(combo->Items()->Strings(FItem)) : QString();
    }
    const TAccessibleInfo info = DescribeAccessible(FControl);
    if (t == QAccessible::Name) return ToQString(info.Name);
    if (t == QAccessible::Value) return ToQString(info.Value);
    if (t == QAccessible::Description) return ToQString(GetLongHint(FControl->Hint()));
    return {};
}

QRect TChildAccessible::rect() const
{
    // Items and invalid children take the owner's rectangle, since they have no bounds of their
    // own.
    if (!isValid() || !FControl) return FOwner->rect();
    // The top-left corner is mapped to screen coordinates; width and height come from the control.
    const TPoint origin = FControl->ClientToScreen(TPoint(0, 0));
    return QRect(origin.X, origin.Y, FControl->Width(), FControl->Height());
}

QAccessible::Role TChildAccessible::role() const
{
    // An item always reports ListItem, even after it has become invalid.
    if (!FControl) return QAccessible::ListItem;
    return isValid() ? ToQtRole(DescribeAccessible(FControl).Role) : QAccessible::NoRole;
}

QAccessible::State TChildAccessible::state() const
{
    QAccessible::State s;
    // An invalid child reports only the invalid flag.
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    if (!FControl) {
        auto* combo = dynamic_cast<const TCustomComboBox*>(FOwner->Control());
        s.selectable = true;
        // Selected when the combo's ItemIndex is this item's index.
        s.selected = combo->ItemIndex() == FItem;
        return s;
    }
    const TAccessibleInfo info = DescribeAccessible(FControl);
    s.invisible = !FControl->Visible();
    s.disabled = !FControl->Enabled();
    s.checkable = info.Checkable;
    s.checked = info.Checked;
    return s;
}

// Qt reads a radio button that is not exclusive by itself as a check box; ours keep their group themselves.
class TRadioAccessible : public QAccessibleWidget {
public:
    // FControl is the inner widget's parent, the control's own window; Radio() checks that window
    // still belongs to the same radio button.
    TRadioAccessible(QWidget* widget, TRadioButton* control)
        : QAccessibleWidget(widget, QAccessible::RadioButton), FControl(widget->parentWidget()), FRadio(control) {}
    bool isValid() const override { return QAccessibleWidget::isValid() && Radio(); }
    QString text(QAccessible::Text t) const override
    {
        // Only the name is ours, without its hotkey mark; every other text is empty.
        return t == QAccessible::Name && Radio() ? ToQString(StripHotkey(Radio()->Caption())) : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Radio() && Radio()->Checked();
        return s;
    }

private:
    // The radio button while the window it lives in is still its.
    TRadioButton* Radio() const
    {
        // Null once the outer window is destroyed or hosts another control; isValid then fails and
        // the name reads empty.
        auto* w = dynamic_cast<TControlWidget*>(FControl.data());
        return w && w->Control() == FRadio ? FRadio : nullptr;
    }
    QPointer<QWidget> FControl;
    TRadioButton* FRadio;
};

// Our own windows get a TControlAccessible only while attached to a control. Apart from that, only
// a radio button's native inner widget gets an interface here. Null for everything else leaves the
// object to Qt's default interfaces.
QAccessibleInterface* ControlFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<TControlWidget*>(object))
        return widget->Control() ? new TControlAccessible(widget) : nullptr;
    auto* inner = qobject_cast<QWidget*>(object);
    auto* outer = inner ? dynamic_cast<TControlWidget*>(inner->parentWidget()) : nullptr;
    auto* radio = outer ? dynamic_cast<TRadioButton*>(outer->Control()) : nullptr;
    if (radio && radio->Native() && radio->Native()->Inner == inner) return new TRadioAccessible(inner, radio);
    return nullptr;
}

}  // namespace

// Describers are only appended, never removed; each new one is asked after those before it.
void RegisterAccessibleDescriber(TAccessibleDescriber describer) { Describers().push_back(std::move(describer)); }

TAccessibleInfo DescribeAccessible(const TControl* control)
{
    // A describer that returns false may already have written into info. DescribeByKind then sets
    // its own fields on top and leaves the rest as written.
    TAccessibleInfo info;
    bool described = false;
    for (const TAccessibleDescriber& d : Describers())
        if (d(control, info)) {
            described = true;
            break;
        }
    if (!described) DescribeByKind(control, info);
    // Naming by a nearby label applies whichever path described the control.
    if (info.Name.empty() && NamedByLabel(info.Role)) info.Name = LabelBeside(control);
    return info;
}

// Roles missing from the table read as "none".
std::string AccessibleRoleName(TAccessibleRole role)
{
    for (const auto& r : kRoles)
        if (r.Role == role) return r.Name;
    return "none";
}

void InstallControlAccessibility()
{
    // Guarded so repeated calls install the factory only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ControlFactory);
}

void NameForAccessibility(TWinControl* control) { NameNativeInner(control); }

// The reverse lookup takes the first table entry with this Qt role. Client reads as a pane, and
// drop-down and menu buttons as push buttons. Any other role is spoken as "role" followed by its
// number.
std::string QtAccessibleRoleName(int role)
{
    for (const auto& r : kRoles)
        if (r.Qt == role) return r.Name;
    if (role == QAccessible::Client) return "pane";
    if (role == QAccessible::ButtonDropDown || role == QAccessible::ButtonMenu) return "push button";
    return "role " + std::to_string(role);
}

const TControl* AccessibleChildControl(const QAccessibleInterface* iface)
{
    // Null for any interface other than our child interfaces, and for combo box items, which have
    // no control.
    auto* child = dynamic_cast<const TChildAccessible*>(iface);
    return child ? child->Control() : nullptr;
}
