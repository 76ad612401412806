#pragma once
// Characters of UTF-8 text: decoding and encoding, UTF-16 units, Unicode classes and case mapping, and
// conversion to and from the 8-bit code pages of files written on Windows.
#include <cstdint>
#include <string>

// ---- UTF-8
// The code point starting at byte `index` (0-based); `index` moves past it. A byte that does not start a
// valid sequence is read as one Windows-1252 character, so text from older files still reads.
char32_t NextCodePoint(const std::string& text, size_t& index);
// The bytes of one code point; a surrogate or a value above U+10FFFF gives U+FFFD.
std::string Utf8Char(char32_t c);
void AppendUtf8(std::string& text, char32_t c);
// Number of code points.
int CodePointCount(const std::string& text);
// Text as code points and back, read as NextCodePoint reads and written as AppendUtf8 writes.
std::u32string ToCodePoints(const std::string& text);
std::string FromCodePoints(const std::u32string& chars);

// ---- XML
// Whether a code point may stand in an XML 1.0 document: tab, LF, CR and the characters from U+0020 on,
// except the surrogates, U+FFFE and U+FFFF (a NUL or another control character may not, not even as a
// character reference).
bool IsXmlChar(char32_t c);
// Byte position of the first character XML cannot hold in `text` (a byte that is not UTF-8 counts as one),
// or std::string::npos.
size_t FirstNonXmlChar(const std::string& text);
// The text with each character XML cannot hold replaced by U+FFFD (a byte that is not UTF-8 read as
// NextCodePoint reads it).
std::string XmlStorableText(const std::string& text);

// ---- UTF-16
// A lone surrogate gives U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

// ---- Classes and case (the Unicode tables, whatever the process locale)
// General category number: decimal digits, letter numbers and other numbers (superscripts, fractions).
bool IsUnicodeNumber(char32_t c);
char32_t UnicodeUpper(char32_t c);
char32_t UnicodeLower(char32_t c);
std::string AnsiUpperCase(const std::string& text);  // every letter, not only ASCII
std::string AnsiLowerCase(const std::string& text);

// ---- 8-bit code pages ("CP437", "CP850", "CP1252"... as iconv names them)
// Characters the code page lacks become '?'.
std::string Utf8ToCodePage(const std::string& text, const std::string& codePage);
std::string CodePageToUtf8(const std::string& bytes, const std::string& codePage);
