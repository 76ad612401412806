#pragma once
// The program's settings file Tessaran.xml beside the program: last project, last device address,
// language and the four option flags.
#include <cstdint>
#include <string>

// The largest settings file read; the program writes well under a kilobyte.
constexpr int64_t Settings_File_Limit = 1024 * 1024;

struct TSettings {
    std::string Project_Name;
    std::string Last_IP = "192.168.2.205";
    std::string Language_Name = "English";
    bool Opt_Internet = false;
    bool Opt_Update = false;
    bool Opt_Jump_Field_Tables = false;
    bool Opt_Double_Click_Auto_Size = false;

    bool operator==(const TSettings&) const = default;
};

// Each value is read on its own and takes its default when it cannot be read. A missing file, or
// one that is not well-formed XML, no regular file or larger than Settings_File_Limit, gives every default.
TSettings Read_Settings(const std::string& fileName);

// Replaces the file only when the new one is written completely; raises Exception on failure.
void Save_Setting(const std::string& fileName, const TSettings& settings);

// The same against the program-wide state: Exe_Dir + "/Tessaran.xml" read into Project_Name,
// Last_IP, Language_Name and the option flags, and written back from them.
void Read_Setting();
void Save_Setting();
