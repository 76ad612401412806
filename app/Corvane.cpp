/*
 * Keeps the program folder, which a test may override, and builds and frees the program's windows
 * in a fixed order. Creation makes the main window first and registers it as the application's
 * main form before the dialogs. Its editor table is handed over after the options dialog and
 * before the two update dialogs. Freeing runs in reverse: the main window drops its editors before
 * the dialogs go, and it stops being the main form before it is deleted last.
 */
#include "app/Corvane.h"

#include "app/EditorWindows.h"
#include "app/UAbout.h"
#include "app/UBoot.h"
#include "app/UBootCAN.h"
#include "app/UBootSer.h"
#include "app/UBootTCP.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "app/UTessaraneFirmWare.h"
#include "platform/rtl/SysUtils.h"

namespace {

std::string GProgramFolder;

// Takes the pointer by reference so the global window pointer is left null, and a second Free of
// the same window deletes nothing.
template <typename T>
void Free(T*& form)
{
    delete form;
    form = nullptr;
}

}  // namespace

// An empty override falls back to the folder of the running program file.
std::string Program_Folder() { return GProgramFolder.empty() ? ExtractFileDir(ProgramFileName()) : GProgramFolder; }

void Set_Program_Folder(const std::string& folder) { GProgramFolder = folder; }

void Create_Corvane_Forms()
{
    Application->CreateForm(FTessaraneFirmWare);
    Application->SetMainForm(FTessaraneFirmWare);
    Application->CreateForm(FBootSer);
    Application->CreateForm(FBootTCP);
    Application->CreateForm(FNew_Project);
    Application->CreateForm(FOpenConf);
    Application->CreateForm(FAbout);
    Application->CreateForm(FSoftOptions);
    FTessaraneFirmWare->Set_Editors(Create_Editor_Windows());
    Application->CreateForm(FBootCAN);
    Application->CreateForm(FBoot);
}

void Free_Corvane_Forms()
{
    Free(FBoot);
    Free(FBootCAN);
    if (FTessaraneFirmWare) FTessaraneFirmWare->Set_Editors({});  // the editor windows go with the main window
    Free(FSoftOptions);
    Free(FAbout);
    Free(FOpenConf);
    Free(FNew_Project);
    Free(FBootTCP);
    Free(FBootSer);
    // The application must not keep pointing at a window that is about to be deleted.
    if (Application->MainForm() == FTessaraneFirmWare) Application->SetMainForm(nullptr);
    Free(FTessaraneFirmWare);
}
