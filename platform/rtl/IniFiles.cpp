/*
 * Implements the typed reads and writes of a settings store on top of its string access, and an
 * in-memory INI store that parses a file into header lines and sections at construction and
 * rebuilds the whole text in UpdateFile. Each section keeps all its lines in order, entries and
 * comments alike, so lines the store does not touch are written back where they were. Names and
 * values are checked and quoted on the way in and unquoted on the way out, so a written value
 * reads back unchanged. A call that changes the store ends in Modified, which TIniFile turns into
 * an immediate UpdateFile.
 */
#include "platform/rtl/IniFiles.h"

#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"

#include <fcntl.h>
#include <algorithm>

// ---- TCustomIniFile

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const
{
    // A missing entry reads as "", which fails the conversion and so gives def; blanks are trimmed
    // first, so " 12 " reads as 12.
    int value;
    return TryStrToInt(Trim(ReadString(section, ident, "")), value) ? value : def;
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const
{
    // The default goes through as 1 or 0, so a missing or non-numeric entry gives def back, and
    // any other integer, such as 2 or -1, reads true.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& ident, double def) const
{
    double value;
    // As in ReadInteger: the text is trimmed, and def comes back when it is missing or does not
    // convert.
    return TryStrToFloat(Trim(ReadString(section, ident, "")), value) ? value : def;
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

bool TCustomIniFile::SectionExists(const std::string& section) const
{
    // Only entries are counted, so in this generic version a section holding nothing but comments
    // reads as absent; TMemIniFile overrides this with a direct lookup.
    TStringList idents;
    ReadSection(section, idents);
    return idents.Count() > 0;
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    // A generic fallback over the section's list of names; TMemIniFile overrides it with a direct
    // lookup.
    TStringList idents;
    ReadSection(section, idents);
    return idents.IndexOf(ident) >= 0;
}

// ---- TMemIniFile

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Both ends must carry the same quote character and the text must be at least two characters long:
// 'a' is quoted, but 'a" and a lone " are not.
bool Quoted(const std::string& s) { return s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front(); }

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Names and values go into the file as they stand, so anything that would read back differently is refused.
void CheckSectionName(const std::string& section)
{
    // A line break would split the header line, and a ']' would end the name early when the file
    // is read back.
    if (HasLineBreak(section) || section.find(']') != std::string::npos)
        throw EIniFileException("Invalid INI section name \"" + section + "\"");
}

void CheckIdent(const std::string& ident)
{
    // A leading '[' would read back as a section header and a leading ';' or '#' as a comment.
    // Blanks in front do not help, because the reader trims the line first. An '=' would move part
    // of the name into the value.
    const std::string t = Trim(ident);
    if (HasLineBreak(ident) || ident.find('=') != std::string::npos ||
        (!t.empty() && (t[0] == '[' || t[0] == ';' || t[0] == '#')))
        throw EIniFileException("Invalid INI entry name \"" + ident + "\"");
}

std::string FileValue(const std::string& value)
{
    if (HasLineBreak(value)) throw EIniFileException("An INI value cannot hold a line break");
    // The reader trims values, so a blank or control byte at either end would be lost; quoting
    // keeps it. A value that is already in matching quotes gets a second pair, because reading
    // takes exactly one pair off.
    const bool blankEdge = !value.empty() && (static_cast<unsigned char>(value.front()) <= ' ' ||
                                              static_cast<unsigned char>(value.back()) <= ' ');
    return blankEdge || Quoted(value) ? "\"" + value + "\"" : value;
}

std::string ValueOf(const std::string& fileValue)
{
    // Only one matching pair is taken off, whether double or single quotes.
    return Quoted(fileValue) ? fileValue.substr(1, fileValue.size() - 2) : fileValue;
}

}  // namespace

TMemIniFile::TMemIniFile(const std::string& fileName) : TCustomIniFile(fileName)
{
    std::string bytes;
    try {
        // FRead records which file was read; UpdateFile passes it on to WriteFileOverRead.
        bytes = ReadFileBytes(TFileAt{AT_FDCWD, fileName, fileName}, IniFileLimit, FRead);
    } catch (const EFileRefused& e) {
        FNotRead = FileErrorReason(e.Message(), fileName);  // no regular file: as missing, never replaced
        return;
    } catch (const EFileTooLarge& e) {
        // A file that is too large is treated like a refused one: the store stays empty and
        // FNotRead stops UpdateFile from replacing the file.
        FNotRead = FileErrorReason(e.Message(), fileName);
        return;
    } catch (const EFOpenError&) {
        // Only an absent file, or an empty name, starts an empty store that a later save may
        // create; a file that is present but failed to open is rethrown, so nothing can later
        // write over it.
        if (fileName.empty() || !RegularFilePresent(fileName)) return;  // not there
        throw;
    }
    const std::string text = DecodeText(bytes);
    // The file keeps its own line ends: one of LF lines would grow by a byte a line if written with CR LF.
    if (const size_t at = text.find_first_of("\r\n"); at != std::string::npos)
        FLineBreak = text.compare(at, 2, "\r\n") == 0 ? "\r\n" : text.substr(at, 1);
    // A file without any line break keeps the default CR LF.
    TStringList lines;
    lines.SetText(text);
    for (const std::string& line : lines) {
        // Each line is judged by its trimmed form, but a line that is no entry is kept exactly as
        // it stands.
        const std::string t = Trim(line);
        const size_t close = t.find(']');
        // A header needs a leading '[' and some ']'; the name is the trimmed text between them,
        // and anything after ']' is dropped. "[ Print ] ;x" opens section "Print" and is written
        // back as "[Print]". A repeated name makes a second section, which lookups never reach
        // because they take the first.
        if (!t.empty() && t[0] == '[' && close != std::string::npos) {
            FSections.push_back({Trim(t.substr(1, close - 1)), {}});
            continue;
        }
        TLine entry;
        const size_t eq = t.find('=');
        // An entry needs an '=' on a line that is not a comment, and it must follow a section
        // header. Its name and value are trimmed, so "a = 1" is written back as "a=1".
        if (!t.empty() && t[0] != ';' && t[0] != '#' && eq != std::string::npos && !FSections.empty())
            entry = {Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)), true};
        else
            entry.Name = line;
        // Lines before the first section go to the header unparsed, even those that look like
        // entries.
        if (FSections.empty()) FHeader.push_back(line);
        else FSections.back().Lines.push_back(std::move(entry));
    }
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name) const
{
    // The name is trimmed and compared without case, so " print" finds section "Print"; with
    // duplicates the first one wins.
    const std::string key = Trim(name);
    for (const TSection& s : FSections)
        if (SameText(s.Name, key)) return &s;
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name)
{
    // Reuses the const lookup; this object is not const here, so casting the result back is
    // allowed.
    return const_cast<TSection*>(static_cast<const TMemIniFile*>(this)->FindSection(name));
}

const TMemIniFile::TLine* TMemIniFile::FindEntry(const TSection& section, const std::string& ident)
{
    const std::string key = Trim(ident);
    // Only entry lines match, so a comment whose text equals the name is never found.
    for (const TLine& l : section.Lines)
        if (l.Entry && SameText(l.Name, key)) return &l;
    return nullptr;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const
{
    const TSection* s = FindSection(section);
    const TLine* l = s ? FindEntry(*s, ident) : nullptr;
    // A found value loses one pair of quotes; a missing section or entry gives def.
    return l ? ValueOf(l->Value) : def;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    // Every check runs before anything changes, so a refused name or value leaves the store as it
    // was.
    CheckSectionName(section);
    CheckIdent(ident);
    const std::string fileValue = FileValue(value);
    TSection* s = FindSection(section);
    // A new section is added after all the others.
    if (!s) s = &FSections.emplace_back(TSection{Trim(section), {}});
    if (auto* l = const_cast<TLine*>(FindEntry(*s, ident))) {
        // An unchanged value skips Modified, so TIniFile does not rewrite the file.
        if (l->Value == fileValue) return;
        l->Value = fileValue;
    } else {
        // After the section's last entry, else before its trailing blank lines.
        auto& lines = s->Lines;
        // base() of the reverse iterator points just after the last entry, or at begin when the
        // section has no entry. With lines [a=1, blank, ;x] the new entry goes in at index 1.
        auto at = std::find_if(lines.rbegin(), lines.rend(), [](const TLine& l) { return l.Entry; }).base();
        if (at == lines.begin())
            while (at != lines.end() && !Trim(at->Name).empty()) ++at;
        lines.insert(at, TLine{Trim(ident), fileValue, true});
    }
    Modified();
}

// Any section counts, even one with no entries.
bool TMemIniFile::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    const TSection* s = FindSection(section);
    return s && FindEntry(*s, ident);
}

void TMemIniFile::ReadSection(const std::string& section, TStrings& idents) const
{
    idents.Clear();
    if (const TSection* s = FindSection(section))
        for (const TLine& l : s->Lines)
            if (l.Entry) idents.Add(l.Name);
}

void TMemIniFile::ReadSections(TStrings& sections) const
{
    sections.Clear();
    // A section name that repeats is listed once.
    for (const TSection& s : FSections)
        if (sections.IndexOf(s.Name) < 0) sections.Add(s.Name);
}

void TMemIniFile::ReadSectionValues(const std::string& section, TStrings& values) const
{
    values.Clear();
    if (const TSection* s = FindSection(section))
        for (const TLine& l : s->Lines)
            if (l.Entry) values.Add(l.Name + "=" + ValueOf(l.Value));
}

void TMemIniFile::EraseSection(const std::string& section)
{
    const std::string key = Trim(section);
    // Removes every section of that name, duplicates included, together with their comment lines.
    const auto end = std::remove_if(FSections.begin(), FSections.end(),
                                    [&](const TSection& s) { return SameText(s.Name, key); });
    // When nothing matched there is no Modified and no write.
    if (end == FSections.end()) return;
    FSections.erase(end, FSections.end());
    Modified();
}

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    // Only the first section of that name is searched, the same one ReadString sees; every entry
    // of that name in it is removed.
    TSection* s = FindSection(section);
    if (!s) return;
    const std::string key = Trim(ident);
    auto& lines = s->Lines;
    const auto end = std::remove_if(lines.begin(), lines.end(),
                                    [&](const TLine& l) { return l.Entry && SameText(l.Name, key); });
    if (end == lines.end()) return;
    lines.erase(end, lines.end());
    Modified();
}

void TMemIniFile::UpdateFile()
{
    // What was not read would be lost (a shared settings file past the bound, a FIFO, a device).
    if (!FNotRead.empty())
        throw EWriteError(Format("Cannot write file \"%s\". It was not read: %s",
                                 MessageText(FileName(), MessagePathChars).c_str(), FNotRead.c_str()));
    // The header comes first, then each section as "[Name]" followed by its lines; every line, the
    // last included, ends with the file's own line break.
    std::string text;
    for (const std::string& line : FHeader) text.append(line).append(FLineBreak);
    for (const TSection& s : FSections) {
        text.append("[").append(s.Name).append("]").append(FLineBreak);
        for (const TLine& l : s.Lines) {
            if (l.Entry) text.append(l.Name).append("=").append(l.Value);
            else text.append(l.Name);
            text.append(FLineBreak);
        }
    }
    // What the next read would refuse is not written: the file stays as it was, and readable.
    if (text.size() > static_cast<size_t>(IniFileLimit))
        throw EWriteError(Format("Cannot write file \"%s\". It would be larger than the limit of %lld bytes.",
                                 MessageText(FileName(), MessagePathChars).c_str(),
                                 static_cast<long long>(IniFileLimit)));
    // The size limit is checked before this call, so what is saved can be read again; FRead is
    // passed so the write is tied to the file that was read.
    WriteFileOverRead(TFileAt{AT_FDCWD, FileName(), FileName()}, text, FRead);
}
