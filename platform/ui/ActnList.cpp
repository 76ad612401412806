// Actions and action lists.
#include "platform/ui/ActnList.h"

#include "platform/graphics/ImgList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"

#include <algorithm>

// Unlinks every client. It loops over a copy so the loop stays valid if SetAction unregisters the
// client from FClients while it runs.
TBasicAction::~TBasicAction()
{
    const std::vector<TControl*> clients = FClients;
    for (TControl* c : clients) c->SetAction(nullptr);
}

bool TBasicAction::Execute()
{
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

// Adding a control that is already present does nothing, so each client hears a change once.
// UnRegisterClient removes every copy.
void TBasicAction::RegisterClient(TControl* client)
{
    if (std::find(FClients.begin(), FClients.end(), client) == FClients.end()) FClients.push_back(client);
}

void TBasicAction::UnRegisterClient(TControl* client)
{
    FClients.erase(std::remove(FClients.begin(), FClients.end(), client), FClients.end());
}

// Tells each client of a state change. It uses a copy of the list for the same reason as the
// destructor.
void TBasicAction::Change()
{
    const std::vector<TControl*> clients = FClients;
    for (TControl* c : clients) c->ActionChange(this, false);
}

// When a component is destroyed, any client that is that component is dropped, so Change never
// calls into a freed control.
void TBasicAction::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    FClients.erase(std::remove_if(FClients.begin(), FClients.end(),
                                  [component](TControl* c) { return static_cast<TComponent*>(c) == component; }),
                   FClients.end());
}

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

void TCustomAction::SetCaption(const std::string& value)
{
    FCaption = value;
    Change();
}

// The early return stops the recursion. Example: actions A, B and C are in group 1 of one list,
// and B is checked. A.SetChecked(true) calls B.SetChecked(false), which notifies B's clients; C is
// already unchecked and returns at once. Then A's own clients are notified. Group 0, or no list,
// means no unchecking.
void TCustomAction::SetChecked(bool value)
{
    if (value == FChecked) return;
    FChecked = value;
    if (value && FGroupIndex > 0 && FActionList)
        for (TCustomAction* a : FActionList->FActions)
            if (a != this && a->FGroupIndex == FGroupIndex) a->SetChecked(false);
    Change();
}

void TCustomAction::SetEnabled(bool value)
{
    FEnabled = value;
    Change();
}

void TCustomAction::SetVisible(bool value)
{
    FVisible = value;
    Change();
}

void TCustomAction::SetHint(const std::string& value)
{
    FHint = value;
    Change();
}

void TCustomAction::SetImageIndex(int value)
{
    FImageIndex = value;
    Change();
}

// FChecked is cleared first so that SetChecked(true) gets past its equality check and unchecks the
// rest of the new group. An unchecked action sends no change.
void TCustomAction::SetGroupIndex(int value)
{
    FGroupIndex = value;
    if (FChecked && value > 0) {
        FChecked = false;
        SetChecked(true);
    }
}

// Removes the action from the old list and appends it to the new one. Null only removes it, and
// setting the same list again does nothing.
void TCustomAction::SetActionList(TActionList* value)
{
    if (value == FActionList) return;
    if (FActionList) {
        auto& list = FActionList->FActions;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    FActionList = value;
    if (value) value->FActions.push_back(this);
}

// With AutoCheck on, the check is toggled before OnExecute runs, so the handler sees the new
// state.
bool TCustomAction::Execute()
{
    if (!FEnabled) return false;
    if (FAutoCheck) SetChecked(!FChecked);
    return TBasicAction::Execute();
}

// Clears every member's back pointer so that a later action destructor does not touch this freed
// list. The actions themselves stay alive.
TActionList::~TActionList()
{
    for (TCustomAction* a : FActions) a->FActionList = nullptr;
}

// Moves the free notification to the new image list, so Notification can null FImages if that list
// is destroyed first.
void TActionList::SetImages(TImageList* value)
{
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value) value->FreeNotification(this);
}

TCustomAction* TActionList::Actions(int index) const
{
    if (index < 0 || index >= ActionCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FActions[static_cast<size_t>(index)];
}

void TActionList::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FImages) FImages = nullptr;
}
