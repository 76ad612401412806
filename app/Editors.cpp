/*
 * Keeps one live window per editor class in a static list, creates it on its first showing and
 * shows it modally. A window's destructor calls Forget_Editor, so the list drops it and the next
 * showing builds a new one. SetEditorsLang walks the same list and re-labels each window according
 * to its kind.
 */
#include "app/Editors.h"

#include "app/EditorForms.h"
#include "app/RegisterDialogs.h"
#include "app/TableEditors.h"
#include "app/UParGen.h"

#include <algorithm>
#include <vector>

namespace {

// The editor windows alive, each created once; a window that goes leaves the list.
std::vector<TCustomForm*>& Alive()
{
    // A function-local static exists from its first use, whatever the order of static
    // initialisation.
    static std::vector<TCustomForm*> forms;
    return forms;
}

template <class TF>
TF* Editor(TComponent* owner)
{
    // The first window whose type is TF, or derives from it, is reused, so a class gets a new
    // window only when none is alive.
    for (TCustomForm* f : Alive())
        if (auto* form = dynamic_cast<TF*>(f)) return form;
    // The owner matters only on creation; while the window lives, later owners are ignored.
    auto* form = new TF(owner);
    Alive().push_back(form);
    return form;
}

template <class TF>
bool ShowEditor(TComponent* owner)
{
    return Editor<TF>(owner)->ShowModal() == mrOk;
}

}  // namespace

void Forget_Editor(TCustomForm* form)
{
    auto& forms = Alive();
    // Erase-remove drops every entry of `form`; a form not in the list leaves it unchanged.
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

bool ShowSdoClientEditor(TComponent* owner) { return ShowEditor<TFSDOClient>(owner); }
bool ShowSdoServerEditor(TComponent* owner) { return ShowEditor<TFSDOServer>(owner); }
bool ShowEmcyFrameEditor(TComponent* owner) { return ShowEditor<TFEMCYAccess>(owner); }
bool ShowRpdoEditor(TComponent* owner) { return ShowEditor<TFPDOReceive>(owner); }
bool ShowTpdoEditor(TComponent* owner) { return ShowEditor<TFPDOTransmit>(owner); }
bool ShowNodeGuardEditor(TComponent* owner) { return ShowEditor<TFNodeGuard>(owner); }
bool ShowParGenEditor(TComponent* owner) { return ShowEditor<TFParGen>(owner); }
bool ShowEmcyRegisterDialog(TComponent* owner) { return ShowEditor<TFEMCYDefine>(owner); }
bool ShowRpdoRegisterDialog(TComponent* owner) { return ShowEditor<TFRPDODefine>(owner); }
bool ShowTpdoRegisterDialog(TComponent* owner) { return ShowEditor<TFTPDODefine>(owner); }

void SetEditorsLang()
{
    // The first matching cast wins, and windows of any other kind are skipped.
    for (TCustomForm* f : Alive())
        if (auto* table = dynamic_cast<TFTableEditor*>(f)) table->Set_Lang();
        else if (auto* define = dynamic_cast<TFRegisterDefine*>(f)) define->Set_Lang();
        else if (auto* par = dynamic_cast<TFParGen*>(f)) par->Set_Lang();
}
