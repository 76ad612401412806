/*
 * Raises EAbort, the silent exception that unwinds without a message box.
 */
#include "platform/rtl/System.h"

void Abort()
{
    throw EAbort("Operation aborted");
}
