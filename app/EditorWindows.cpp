/*
 * Fills the table that maps each editor step to a function that shows that editor modally, owned
 * by the main window, and adds the callback that re-labels every editor.
 */
#include "app/Corvane.h"
#include "app/EditorWindows.h"

#include "app/Editors.h"
#include "app/UTessaraneFirmWare.h"

TEditorWindows Create_Editor_Windows()
{
    // The editor windows are made on their first showing, owned by the main window.
    TEditorWindows editors;
    // FTessaraneFirmWare is read each time the callback runs, not when it is built. The show
    // function's OK result is dropped.
    const auto entry = [](bool (*show)(TComponent*)) {
        return [show] { show(FTessaraneFirmWare); };
    };
    editors.Show[esParGen] = entry(ShowParGenEditor);
    editors.Show[esSDOClient] = entry(ShowSdoClientEditor);
    editors.Show[esSDOServer] = entry(ShowSdoServerEditor);
    editors.Show[esEMCYAccess] = entry(ShowEmcyFrameEditor);
    editors.Show[esEMCYDefine] = entry(ShowEmcyRegisterDialog);
    editors.Show[esPDOReceive] = entry(ShowRpdoEditor);
    editors.Show[esRPDODefine] = entry(ShowRpdoRegisterDialog);
    editors.Show[esPDOTransmit] = entry(ShowTpdoEditor);
    editors.Show[esTPDODefine] = entry(ShowTpdoRegisterDialog);
    editors.Show[esNodeGuard] = entry(ShowNodeGuardEditor);
    editors.Set_Lang = SetEditorsLang;
    return editors;
}
