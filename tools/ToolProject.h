#pragma once
// Opens a project folder for the command-line tools the way the main window opens one.
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

#include <string>

inline void Open_Project_Folder(const std::string& folder)
{
    Project_Dir = ExcludeTrailingPathDelimiter(folder);
    Project_Name = ExtractFileName(Project_Dir);
    Set_Files();
}
