// A language file of the LANGUAGE folder, applied over the English texts.
#include "app/data/LangTexts.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string dir = Fuzz_Dir();
    Put_File(dir + "/Fuzz.lng", Input_Text(data, size));
    TLangTexts texts;
    std::string language = "Fuzz";
    Load_Language(texts, dir, language);
    if (language != "Fuzz" || texts.Count() < texts.Lang_Count()) __builtin_trap();
    return 0;
}
