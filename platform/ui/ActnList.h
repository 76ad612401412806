/*
 * Declares actions, which are commands holding a caption, check, enabled, visible, hint, image and
 * group state, and action lists, which group actions and hold an image list for them. An action
 * keeps the controls linked to it in a client list and tells each of them through ActionChange
 * whenever a setter changes its state. An action and its list point to each other: SetActionList
 * keeps the list's FActions in step with the action's FActionList. The list also uses that link to
 * uncheck the other members of a check group. Neither side deletes the other; each only clears its
 * own links.
 */
#pragma once
// Actions: a command with a caption, state and image that controls linked to it show and run.
#include "platform/rtl/Classes.h"

#include <functional>
#include <string>
#include <vector>

class TControl;
class TImageList;
class TActionList;

// Base action. It runs OnExecute and OnUpdate and keeps the controls to notify.
class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}
    ~TBasicAction() override;
    std::string ClassName() const override { return "TBasicAction"; }
    // Runs OnExecute; false when nobody handled it.
    virtual bool Execute();
    // Runs OnUpdate and answers false when no handler is set, as Execute does.
    virtual bool Update();
    // A component recorded with the action. No code shown here reads it or clears it.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* value) { FActionComponent = value; }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Linked controls hear of every change.
    void RegisterClient(TControl* client);
    void UnRegisterClient(TControl* client);

protected:
    void Change();
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Linked controls, each held once. They are not owned; a removed component is dropped in
    // Notification.
    std::vector<TControl*> FClients;
    TComponent* FActionComponent = nullptr;
};

// An action with visible state. Each setter except SetAutoCheck and SetGroupIndex stores its value
// and then notifies the clients.
class TCustomAction : public TBasicAction {
public:
    explicit TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}
    ~TCustomAction() override;
    std::string ClassName() const override { return "TCustomAction"; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);  // checking one action of a group unchecks the others of its list
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int GroupIndex() const { return FGroupIndex; }
    // Changes the group. When the action is checked, it re-applies the check so that the new
    // group's other actions get unchecked.
    void SetGroupIndex(int value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    TActionList* ActionList() const { return FActionList; }
    void SetActionList(TActionList* value);
    // A disabled action does nothing and answers false; otherwise it may toggle Checked before it
    // runs OnExecute.
    bool Execute() override;

private:
    // The list clears FActionList directly in its destructor.
    friend class TActionList;
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    std::string FHint;
    int FImageIndex = -1;
    int FGroupIndex = 0;
    bool FAutoCheck = false;
    // The list this action is in, or null. It is always the list whose FActions holds this action.
    TActionList* FActionList = nullptr;
};

class TAction : public TCustomAction {
public:
    explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
    std::string ClassName() const override { return "TAction"; }
};

// Holds actions without owning them. Indexing out of range throws EListError.
class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* AOwner) : TComponent(AOwner) {}
    ~TActionList() override;
    std::string ClassName() const override { return "TActionList"; }
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* value);
    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TCustomAction* Actions(int index) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TCustomAction;
    // Filled and emptied only by TCustomAction::SetActionList, in the order the actions joined.
    std::vector<TCustomAction*> FActions;
    // Cleared by Notification when the image list is removed.
    TImageList* FImages = nullptr;
};
