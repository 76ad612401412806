/*
 * Fills the UI text table. Load_Language sets the English texts, then applies one .lng file.
 * Read_Lng_File reads the bytes up to a size limit, DecodeTextFile turns them into UTF-8 according
 * to the byte-order mark, and Read_Lng_Text parses the "STRn=text" lines into FTexts. A line only
 * sets numbers below FLangCount, so Set_English_Texts must run first, or every line is skipped.
 */
#include "app/data/LangTexts.h"

#include "app/data/CellNumber.h"
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

TLangTexts Lang_Texts;

namespace {

const std::string Pilcrow = "\xC2\xB6";  // U+00B6 quotes a text so its end blanks are kept
const std::string CommentMark = "/#/";

// The layer's decoder pairs the surrogates and gives U+FFFD for a lone one.
std::string Utf16BytesToUtf8(const std::string& bytes, size_t start, bool bigEndian)
{
    // Units are counted from the bytes after the mark. For example, 7 bytes after `start` give 3
    // units, and the last byte is dropped.
    std::u16string units((bytes.size() - start) / 2, u'\0');  // an odd last byte is not a character
    for (size_t k = 0; k < units.size(); ++k) {
        const auto a = static_cast<unsigned char>(bytes[start + 2 * k]);
        const auto b = static_cast<unsigned char>(bytes[start + 2 * k + 1]);
        // For example, the bytes 0x41 0x00 read little-endian give the unit 0x0041; read
        // big-endian they give 0x4100.
        units[k] = static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    return Utf16ToUtf8(units);
}

}  // namespace

std::string DecodeTextFile(const std::string& bytes)
{
    // The three-byte UTF-8 mark is stripped, and the rest goes through the same conversion as
    // unmarked bytes.
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return AnsiToUtf8(bytes.substr(3));
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Utf16BytesToUtf8(bytes, 2, false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return Utf16BytesToUtf8(bytes, 2, true);
    return AnsiToUtf8(bytes);
}

const std::string& TLangTexts::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FTexts[static_cast<size_t>(index)];
}

bool TLangTexts::Read_Lng_File(const std::string& fileName)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(fileName, Lng_File_Limit);
    } catch (const Exception&) {
        return false;  // the texts already in the table stand
    }
    Read_Lng_Text(DecodeTextFile(bytes));
    return true;
}

void TLangTexts::Read_Lng_Text(const std::string& text)
{
    size_t pos = 0;
    // Uses `<=` so a last line with no line break is still parsed. For example, "a\r\nb" parses
    // "a" (pos becomes 3), then "b" (pos becomes 5, past the size), and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string s = Trim(text.substr(pos, end - pos));
        // "\r\n" counts as one break, and a lone "\r" or "\n" counts as one break each.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        if (s.compare(0, 3, "STR") != 0) continue;
        const size_t eq = s.find('=');
        if (eq == std::string::npos) continue;
        // The number is everything between "STR" and "=", so "STR12=x" and "STR12 =x" both set 12;
        // files that separate it from "=" by a tab still work.
        const int number = CellNumber(Trim(s.substr(3, eq - 3)), -1);
        // CellNumber gives -1 for text that is not a number, so such lines are dropped along with
        // numbers outside 0 .. FLangCount - 1.
        if (number < 0 || number >= FLangCount) continue;

        std::string t = TrimBlanks(s.substr(eq + 1));
        // An empty value leaves the English text in place.
        if (t.empty()) continue;
        const size_t comment = t.find(CommentMark);
        if (comment != std::string::npos) {
            t = TrimBlanks(t.substr(0, comment));
            if (t.empty()) continue;
        }
        // A leading pilcrow is dropped, and the text ends at the next pilcrow. Blanks between them
        // survive the trim above. For example, "¶ Save ¶ x" gives " Save ".
        if (t.compare(0, Pilcrow.size(), Pilcrow) == 0) t.erase(0, Pilcrow.size());
        const size_t close = t.find(Pilcrow);
        if (close != std::string::npos) t.erase(close);
        FTexts[static_cast<size_t>(number)] = t;
    }
}

void Load_Language(TLangTexts& texts, const std::string& languageDir, std::string& languageName)
{
    // English is set first so that any number the file does not set keeps its English text.
    texts.Set_English_Texts();
    const std::string file = languageDir + "/" + languageName + ".lng";
    if (!languageName.empty() && FileExists(file)) {
        texts.Read_Lng_File(file);
        return;
    }
    // The caller's languageName is rewritten, so it sees the fallback to English.
    languageName = "English";
    const std::string english = languageDir + "/English.lng";
    if (FileExists(english)) texts.Read_Lng_File(english);
}

void Load_Language() { Load_Language(Lang_Texts, Language_Dir, Language_Name); }
