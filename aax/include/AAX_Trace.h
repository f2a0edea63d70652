// AAXTrace sends a message to the host with a priority, through the library's host services.
#pragma once

#include "AAX.h"

// Formats printf-style into at most 511 characters (a longer message is cut) and answers what the
// host answers; without host services nothing is formatted or sent and the answer is 0.
// Callers pass their texts as arguments, never as the format.
AAX_Result AAXTrace(int32_t priority, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
