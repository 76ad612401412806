#include "app/data/CheckResult.h"

#include "app/data/LangTexts.h"

std::string TCheckError::Message(const TLangTexts& texts) const
{
    if (BaseText < 0) return texts[Text];
    return texts[BaseText] + std::to_string(Row) + texts[Text];
}
