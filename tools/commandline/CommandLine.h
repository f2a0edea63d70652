#pragma once

#include <cstdio>
#include <cstring>

// The tools answer their command line as the project's scripts do: -h or --help prints the usage
// and stops; an option a tool does not know is refused rather than taken as a file or folder name.
namespace commandline
{
/** Prints the usage's first paragraph (its usage lines) on stderr, and where to read more. */
inline void printUsageLines (const char* usage)
{
    const char* end = std::strstr (usage, "\n\n");
    std::fprintf (stderr, "%.*s\n(--help says more)\n", end != nullptr ? (int) (end - usage) : (int) std::strlen (usage), usage);
}

/** Refuses the command line with a reason and the usage lines; answers the status to end with. */
inline int refuse (const char* tool, const char* reason, const char* usage)
{
    std::fprintf (stderr, "%s: %s\n", tool, reason);
    printUsageLines (usage);
    return 2;
}

/** The status to end with at once, or -1 to go on: 0 once `usage` is printed, when an argument is
    -h or --help; 2 when an argument that starts with '-' is not one `isName (index, argument)`
    accepts (index 1 is the first argument), or when there are fewer than `fewest` or more than
    `most` arguments. */
template <typename IsName>
int check (int argc, char* argv[], const char* tool, const char* usage, int fewest, int most, IsName isName)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp (argv[i], "-h") == 0 || std::strcmp (argv[i], "--help") == 0)
        {
            std::fputs (usage, stdout);
            return 0;
        }

    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && ! isName (i, argv[i]))
        {
            char reason[512];
            std::snprintf (reason, sizeof (reason), "unknown option %s (a name that starts with - can be given as ./%s)",
                           argv[i], argv[i]);
            return refuse (tool, reason, usage);
        }

    if (argc - 1 < fewest)
        return refuse (tool, "too few arguments", usage);
    if (argc - 1 > most)
        return refuse (tool, most == 0 ? "it takes no arguments" : "too many arguments", usage);
    return -1;
}

inline int check (int argc, char* argv[], const char* tool, const char* usage, int fewest, int most)
{
    return check (argc, argv, tool, usage, fewest, most, [] (int, const char*) { return false; });
}
}
