#include "grid/data/Grouping.h"

void TGrouping::Assign(const TPersistent* source)
{
    // Every field is a property, so a plain copy copies them all.
    if (auto* other = dynamic_cast<const TGrouping*>(source))
        *this = *other;
}
