/*
 * Builds number, date and time settings from a C library locale by translating its strftime
 * formats into the Windows-style letters the settings hold, and keeps one process-wide copy, taken
 * from the user's locale on first use. It also tells from the environment whether the user's
 * language is written right to left, caching the answer until RefreshMiddleEastLocale reads it
 * again. Anything a locale does not supply, or supplies in a form that cannot be translated, keeps
 * the TFormatSettings default.
 */
#include "platform/rtl/Locale.h"

#include "platform/rtl/Unicode.h"

#include <cctype>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace {

// The first code point is decoded, so a multi-byte separator is kept whole; null or empty text
// gives the fallback.
char32_t FirstChar(const char* text, char32_t fallback)
{
    const std::string s = text ? text : "";
    if (s.empty()) return fallback;
    size_t i = 0;
    return NextCodePoint(s, i);
}

// "%d/%m/%Y" -> "dd/MM/yyyy"; the separator is the first character that is not a conversion.
std::string DateFormatFromStrftime(const std::string& f, char32_t& separator)
{
    std::string out;
    bool separatorSeen = false;
    // Conversions other than day, month and year are dropped without a trace.
    for (size_t i = 0; i < f.size();) {
        if (f[i] == '%' && i + 1 < f.size()) {
            const char c = f[i + 1];
            i += 2;
            if (c == 'd' || c == 'e')
                out += "dd";
            else if (c == 'm')
                out += "MM";
            else if (c == 'Y')
                out += "yyyy";
            else if (c == 'y')
                out += "yy";
            continue;
        }
        const size_t start = i;
        const char32_t c = NextCodePoint(f, i);
        // Only the first literal is taken, so "%Y-%m-%d" gives '-'; with no literal at all,
        // separator keeps the caller's value.
        if (!separatorSeen) {
            separator = c;
            separatorSeen = true;
        }
        // Literal characters are copied whole, multi-byte ones included.
        out += f.substr(start, i - start);
    }
    return out;
}

}  // namespace

std::string TimeFormatFromStrftime(const std::string& f)
{
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        // A lone '%' at the end also lands here and, being no letter, is copied as it is. A '.'
        // becomes ':', because ':' stands for TimeSeparator: "%H.%M" gives "HH:mm".
        if (f[i] != '%' || i + 1 >= f.size()) {
            // Letters that are no conversion would read as one: they are left out.
            if (!std::isalpha(static_cast<unsigned char>(f[i]))) out += f[i] == '.' ? ':' : f[i];
            continue;
        }
        switch (f[++i]) {
        case 'H':
        case 'k': out += "HH"; break;
        case 'I': out += "hh"; break;
        case 'l': out += "h"; break;
        case 'M': out += "mm"; break;
        case 'S': out += "ss"; break;
        case 'p':
        case 'P': out += "tt"; break;
        // %r is written in its 12-hour form, while %T and %R are written in 24-hour forms.
        case 'r': out += "hh:mm:ss tt"; break;
        case 'T': out += "HH:mm:ss"; break;
        case 'R': out += "HH:mm"; break;
        // Conversions not listed, such as %Z, leave nothing in their place.
        default: break;
        }
    }
    const bool hours = out.find_first_of("Hh") != std::string::npos;
    // "%I:%M:%S %p" gives "hh:mm:ss tt"; "%p" alone gives "tt", which shows no hours, so the
    // result is empty.
    return hours && out.find("mm") != std::string::npos ? out : std::string();
}

namespace {

// The long format without its seconds and the separator before them.
std::string WithoutSeconds(std::string format)
{
    const size_t s = format.find("ss");
    if (s == std::string::npos) return format;
    size_t from = s;
    while (from > 0 && format[from - 1] != 'm') --from;
    format.erase(from, s + 2 - from);
    return format;
}

}  // namespace

TFormatSettings LocaleFormatSettings(const std::string& name)
{
    TFormatSettings settings;
    const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    // An unknown locale name leaves every default untouched.
    if (!locale) return settings;
    settings.DecimalSeparator = FirstChar(nl_langinfo_l(RADIXCHAR, locale), '.');
    // A locale without a thousand separator (C, POSIX) keeps the comma, as Windows' default does.
    settings.ThousandSeparator =
        FirstChar(nl_langinfo_l(THOUSEP, locale), settings.DecimalSeparator == ',' ? '.' : ',');
    const std::string dateFormat = nl_langinfo_l(D_FMT, locale);
    char32_t separator = '/';
    const std::string shortDate = DateFormatFromStrftime(dateFormat, separator);
    // Only a format with both day and month replaces the default, and the separator changes only
    // along with it.
    if (shortDate.find('d') != std::string::npos && shortDate.find('M') != std::string::npos) {
        settings.ShortDateFormat = shortDate;
        settings.DateSeparator = separator;
    }
    const std::string timeFormat = nl_langinfo_l(T_FMT, locale);
    char32_t timeSeparator = ':';
    // Run only for its first literal, which becomes the time separator; ':' stays when the format
    // has none.
    DateFormatFromStrftime(timeFormat, timeSeparator);
    settings.TimeSeparator = timeSeparator;
    if (const std::string longTime = TimeFormatFromStrftime(timeFormat); !longTime.empty()) {
        settings.LongTimeFormat = longTime;
        // The short form is the long one without its seconds.
        settings.ShortTimeFormat = WithoutSeconds(longTime);
    }
    // English-speaking America used the US console code page; the rest of the West the multilingual one.
    const std::string language = nl_langinfo_l(_NL_IDENTIFICATION_LANGUAGE, locale);
    const std::string territory = nl_langinfo_l(_NL_IDENTIFICATION_TERRITORY, locale);
    // Empty fields count as matching, so a locale without identification data gets CP437.
    settings.OemCodePage =
        (language.empty() || language == "English") && (territory.empty() || territory == "USA" || territory == "ISO")
            ? "CP437"
            : "CP850";
    // The locale is freed only after every field has been copied, since the strings from
    // nl_langinfo_l belong to it.
    freelocale(locale);
    return settings;
}

TFormatSettings& FormatSettings()
{
    // Built once, on the first call; callers change the settings through the returned reference,
    // and every later reader sees the change.
    static TFormatSettings settings = LocaleFormatSettings("");
    return settings;
}

bool IsMiddleEastLocaleName(const std::string& name)
{
    // The language is the part before the first '_', '.' or '@', and a name with none of them is
    // taken whole, so "he_IL.UTF-8" and "he" both match.
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    // Languages whose everyday script runs right to left ("iw" is Hebrew's old code).
    static const char* const rightToLeft[] = {"ar", "he", "iw", "fa", "ur", "yi", "ps", "sd", "ug", "dv", "ckb", "syr"};
    for (const char* code : rightToLeft)
        if (language == code) return true;
    return false;
}

namespace {

bool ReadMiddleEastLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return IsMiddleEastLocaleName(value);
    return false;
}

bool& MiddleEastFlag()
{
    // Read once on first use; RefreshMiddleEastLocale assigns through the same reference.
    static bool middleEast = ReadMiddleEastLocale();
    return middleEast;
}

}  // namespace

bool MiddleEastLocale() { return MiddleEastFlag(); }
void RefreshMiddleEastLocale() { MiddleEastFlag() = ReadMiddleEastLocale(); }
