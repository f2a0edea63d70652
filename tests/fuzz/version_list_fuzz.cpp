// A downloaded version list is whatever the server (or whoever answers in its place) sends. The
// notice either refuses it or counts the entries that name another version of the plug-in, and
// there can be no more of those than the text has elements besides the root.
#include "FuzzCheck.h"
#include "UntrustedXml.h"
#include "UpdateCheck.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The download's limit is far above what the fuzzer tries; the text is decoded as the
    // download decodes it.
    const auto text = UntrustedXml::textFromBytes (data, size);
    const auto notices = UpdateCheck::countListedOtherVersions (text, "Velmora", "1.2.8");

    if (! notices.has_value())
        return 0;

    int tagOpenings = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<')
            ++tagOpenings;

    check (*notices >= 0, "a count");
    check (*notices < tagOpenings, "no more entries than the text holds");
    return 0;
}
