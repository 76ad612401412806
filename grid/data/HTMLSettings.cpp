#include "grid/data/HTMLSettings.h"

void THTMLSettings::Assign(const TPersistent* source)
{
    // Every field is a property, so a plain copy copies them all.
    if (auto* other = dynamic_cast<const THTMLSettings*>(source))
        *this = *other;
}
