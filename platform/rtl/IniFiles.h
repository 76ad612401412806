#pragma once
// Settings stores of sections holding Name=Value entries: the common interface, and INI files.
#include "platform/rtl/Classes.h"
#include "platform/rtl/FolderFiles.h"

#include <string>
#include <vector>

CORVANE_EXCEPTION(EIniFileException, Exception)

// What a settings store offers, whether it keeps an INI file or keys in the registry stand-in. Section and entry
// names compare without case, as Windows does. A missing entry, or one that does not convert, reads as the default.
class TCustomIniFile : public TObject {
public:
    explicit TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {}
    const std::string& FileName() const { return FFileName; }

    virtual std::string ReadString(const std::string& section, const std::string& ident,
                                   const std::string& def) const = 0;
    virtual void WriteString(const std::string& section, const std::string& ident, const std::string& value) = 0;
    // Decimal, or hexadecimal after "$" or "0x".
    virtual int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    virtual void WriteInteger(const std::string& section, const std::string& ident, int value);
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;  // any integer but 0 is true
    void WriteBool(const std::string& section, const std::string& ident, bool value);     // "1" or "0"
    double ReadFloat(const std::string& section, const std::string& ident, double def) const;  // '.' separator
    void WriteFloat(const std::string& section, const std::string& ident, double value);

    virtual bool SectionExists(const std::string& section) const;
    virtual bool ValueExists(const std::string& section, const std::string& ident) const;
    // The names in a section, the section names, and a section's lines as Name=Value; each list is cleared first.
    virtual void ReadSection(const std::string& section, TStrings& idents) const = 0;
    virtual void ReadSections(TStrings& sections) const = 0;
    virtual void ReadSectionValues(const std::string& section, TStrings& values) const = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual void DeleteKey(const std::string& section, const std::string& ident) = 0;
    virtual void UpdateFile() = 0;  // writes what is kept in memory back to its place

private:
    std::string FFileName;
};

// The largest INI file read; the program's own (print settings, column positions) are a few kilobytes.
constexpr int64_t IniFileLimit = 1024 * 1024;

// An INI file held in memory. The file is read at construction (a missing file is an empty store, and so is one
// that is no regular file or larger than IniFileLimit; one that exists but cannot be read raises EFOpenError, so
// that a later save cannot replace it) and written back, whole, under a temporary name and renamed, by UpdateFile,
// only over the very file that was read, unchanged (or where none was, only where there is still none): a change
// another writer made since, in place too, is never dropped, UpdateFile raises EWriteError "Cannot write file "X".
// It was changed since it was read." instead (WriteFileOverRead). A file that was there but not read (no regular file, past the bound) is
// never replaced: UpdateFile raises
// EWriteError "Cannot write file "X". It was not read: <reason>"; nor is one whose new text would pass
// IniFileLimit ("... It would be larger than the limit of N bytes."), so what is saved can be read again. Lines
// the store does not use (comments, blank lines, text without "=") are kept in their places, and the file keeps
// the line end of its first line (CR LF, LF or CR; CR LF for a new file). A value with blanks at either end, or
// within quotes, is written within quotes; reading takes one pair of matching quotes off, as Windows does. A name
// or value that would break the file's lines (a line break; "=" or a leading "[" in a name; "]" in a section
// name) raises EIniFileException.
class TMemIniFile : public TCustomIniFile {
public:
    explicit TMemIniFile(const std::string& fileName);

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& def) const override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    bool SectionExists(const std::string& section) const override;
    bool ValueExists(const std::string& section, const std::string& ident) const override;
    void ReadSection(const std::string& section, TStrings& idents) const override;
    void ReadSections(TStrings& sections) const override;
    void ReadSectionValues(const std::string& section, TStrings& values) const override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;
    void UpdateFile() override;
    // Why the file was there but not read (no regular file, past the bound); empty when it was read or is missing.
    const std::string& NotRead() const { return FNotRead; }

protected:
    virtual void Modified() {}  // after every change to the store

private:
    struct TLine {
        std::string Name;   // the entry's name; the whole line when it is no entry
        std::string Value;
        bool Entry = false;
    };
    struct TSection {
        std::string Name;
        std::vector<TLine> Lines;
    };
    const TSection* FindSection(const std::string& name) const;
    TSection* FindSection(const std::string& name);
    static const TLine* FindEntry(const TSection& section, const std::string& ident);
    std::vector<std::string> FHeader;  // the lines before the first section
    std::vector<TSection> FSections;
    std::string FNotRead;
    TFileVersion FRead;  // the file read, then the one written; {} for none
    std::string FLineBreak = "\r\n";  // the file's own, taken from its first line; CR LF for a new file
};

// An INI file that is written back after every change, so that each change is on disk when the call returns.
class TIniFile : public TMemIniFile {
public:
    using TMemIniFile::TMemIniFile;

protected:
    void Modified() override { UpdateFile(); }
};
