// A fuzz target's own checks: a failed one aborts, and libFuzzer keeps the input that failed it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void check (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "check failed: %s\n", what);
        std::abort();
    }
}
