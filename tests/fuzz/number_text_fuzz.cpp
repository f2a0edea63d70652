// Any text a project file or a user hands in as a number: the reading must stay defined whatever
// the digits, signs and exponents (the sanitizers report the rest), and a number can only come
// out as a double of the text's own sign.
#include "FuzzCheck.h"
#include "NumberText.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The state reader refuses text that is not UTF-8, and typed text always is.
    const auto* bytes = reinterpret_cast<const char*> (data);

    if (size > 100000 || ! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);
    const auto value = readNumber (text);

    if (! std::isnan (value) && value != 0.0)
        check (std::signbit (value) == (*text.getCharPointer().findEndOfWhitespace() == '-'),
               "the value has the text's sign");

    return 0;
}
