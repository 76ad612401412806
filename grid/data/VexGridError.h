#pragma once
// The grid's exception: misuse of the grid's interface ("Invalid row accessed", "Invalid column accessed"...).
#include "platform/rtl/System.h"

CORVANE_EXCEPTION(EVexGridError, Exception)
