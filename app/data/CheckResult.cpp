/*
 * Turns a check failure into words using the texts of the current language.
 */
#include "app/data/CheckResult.h"

#include "app/data/LangTexts.h"

std::string TCheckError::Message(const TLangTexts& texts) const
{
    // With a cell name, e.g. CellText naming "Device ID" and Text 34, the reason reads "Device ID
    // holds a character…".
    const std::string reason = CellText < 0 ? texts[Text] : texts[CellText] + " " + texts[Text];
    if (BaseText < 0) return reason;
    return texts[BaseText] + std::to_string(Row) + (CellText < 0 ? "" : "!! ") + reason;
}
