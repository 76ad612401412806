#pragma once
// The new-project dialog: takes a name, creates the project folder with its bin folder under PROJECTS and
// makes it the open project.
#include "app/FormParts.h"

#include <atomic>
#include <sys/types.h>

class TFNew_Project : public TForm {
public:
    explicit TFNew_Project(TComponent* AOwner);
    std::string ClassName() const override { return "TFNew_Project"; }

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_OK;
    TLbButton* Btn_Cancel;
    TLabel* Label1;
    TEdit* E_New_Proj;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_OKClick(TObject* Sender);
    void E_New_ProjKeyPress(TObject* Sender, char32_t& Key);
    void Set_Lang();
};

// True for a name a project folder may have: not empty, not "." or "..", no path separator, no character
// Windows refuses in a file name ('\', ':', '*', '?', '"', '<', '>', '|') and no control character.
bool Valid_Project_Name(const std::string& name);

extern TFNew_Project* FNew_Project;

// Tests only: called with the new project's folder once it is made and before its bin is, so a test can put
// something else at its name at that moment. Null otherwise.
extern std::atomic<void (*)(const std::string& folder)> NewProjectMadeHook;
// Tests only: what the file system reports as the owner of the new folder and of its bin, given the owner it
// reports, so a test can stand in for one that reports a fixed owner. Null otherwise.
extern std::atomic<uid_t (*)(uid_t reported)> NewProjectOwnerHook;
