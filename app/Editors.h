#pragma once
// What the main window opens: the communication parameters editor, the six table editors and the three register
// definition dialogs. Each window is created on its first showing, owned by `owner`, and kept for the next ones
// (collapsed groups and the register copy buffer survive). A showing reads the window's project files, named by
// the paths of model/UComon.h, and OK writes them. Each answers true when OK closed the window.
class TComponent;

bool ShowParGenEditor(TComponent* owner);
bool ShowSdoClientEditor(TComponent* owner);
bool ShowSdoServerEditor(TComponent* owner);
bool ShowEmcyFrameEditor(TComponent* owner);
bool ShowEmcyRegisterDialog(TComponent* owner);
bool ShowRpdoEditor(TComponent* owner);
bool ShowRpdoRegisterDialog(TComponent* owner);
bool ShowTpdoEditor(TComponent* owner);
bool ShowTpdoRegisterDialog(TComponent* owner);
bool ShowNodeGuardEditor(TComponent* owner);

// Translates every editor window created so far again, after the language changed.
void SetEditorsLang();
