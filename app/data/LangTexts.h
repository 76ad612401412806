#pragma once
// The UI text table: every text a translated window shows, by number, English first and then
// overridden from the language file of the LANGUAGE folder.
#include <cstdint>
#include <string>
#include <vector>

// The largest language file read: many times the largest translation, in UTF-16.
constexpr int64_t Lng_File_Limit = 4 * 1024 * 1024;

class TLangTexts {
public:
    // Fills the table with the built-in English texts; a blank " " for every number no window uses.
    void Set_English_Texts();

    // Applies one language file. A file that cannot be read (no regular file, or past Lng_File_Limit) changes
    // nothing and answers false, without waiting on a FIFO.
    bool Read_Lng_File(const std::string& fileName);
    // Applies the lines of a language file already decoded to UTF-8.
    void Read_Lng_Text(const std::string& text);

    // Numbers a language file may set: 0 .. Lang_Count() - 1 (0 before the English texts are filled).
    int Lang_Count() const { return FLangCount; }
    int Count() const { return static_cast<int>(FTexts.size()); }
    const std::string& operator[](int index) const;  // raises EListError out of range

private:
    std::vector<std::string> FTexts;
    int FLangCount = 0;
};

// The program's one table, built when the main window is created.
extern TLangTexts Lang_Texts;

// English texts, then the file `languageDir`/`languageName`.lng; when that file is missing the
// language becomes "English" and English.lng is applied if present.
void Load_Language(TLangTexts& texts, const std::string& languageDir, std::string& languageName);
// Lang_Texts from the program-wide Language_Dir and Language_Name.
void Load_Language();

// A text file's bytes as UTF-8: a byte-order mark selects UTF-8 or UTF-16, without one the bytes are
// UTF-8 where valid and Windows-1252 otherwise.
std::string DecodeTextFile(const std::string& bytes);
