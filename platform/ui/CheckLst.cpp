/*
 * Keeps each item's check state in FChecked, one char per item, and mirrors it to the inner
 * QListWidget's check boxes. SetChecked and any change to the item list push FChecked to the
 * widget through SyncChecks. SyncChecks raises FSyncing while it writes, so the widget's
 * itemChanged signal is ignored during that time. A toggle by the user arrives through
 * itemChanged, updates FChecked and then calls ClickCheck.
 */
#include "platform/ui/CheckLst.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QListWidget>
#include <QListWidgetItem>

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner)
{
    FItems->OnChange = [this](TObject*) {
        SyncItems();
        SyncChecks();
    };
}

bool TCheckListBox::Checked(int index) const
{
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    // FChecked can be shorter than Count() until the next resize; an item without an entry reads
    // as unchecked.
    return index < static_cast<int>(FChecked.size()) && FChecked[index];
}

void TCheckListBox::SetChecked(int index, bool value)
{
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    FChecked.resize(Count(), 0);
    FChecked[index] = value;
    SyncChecks();
}

void TCheckListBox::CreateWnd()
{
    TCustomListBox::CreateWnd();
    SyncChecks();
    if (auto* l = InnerAs<QListWidget>(this))
        QObject::connect(l, &QListWidget::itemChanged, l, [this, l](QListWidgetItem* item) {
            if (FSyncing) return;
            const int row = l->row(item);
            if (row < 0 || row >= Count()) return;
            FChecked.resize(Count(), 0);
            const bool on = item->checkState() == Qt::Checked;
            if (FChecked[row] == on) return;
            FChecked[row] = on;
            GuardedCall([this] { ClickCheck(); });
        });
}

void TCheckListBox::ClickCheck()
{
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::SyncChecks()
{
    FChecked.resize(Count(), 0);
    auto* l = InnerAs<QListWidget>(this);
    if (!l) return;
    const TFlagGuard syncing(FSyncing);
    for (int i = 0; i < l->count() && i < Count(); ++i) {
        QListWidgetItem* item = l->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(FChecked[i] ? Qt::Checked : Qt::Unchecked);
    }
}
