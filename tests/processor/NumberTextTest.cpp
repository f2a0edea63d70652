#include <gtest/gtest.h>
#include "NumberText.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr auto infinity = std::numeric_limits<double>::infinity();

// Equal to the bit, so that -0.0 differs from 0.0 and NaN equals NaN.
bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

juce::String repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times);
}
}

// Texts whose exponent JUCE holds in an int read exactly as JUCE reads them, quirks included.
TEST (NumberText, ReadsWhatJuceReadsSafelyAsJuceDoes)
{
    const juce::String texts[] = {
        "", "abc", "-", ".", "e5", "0", "-0", "+7", "3.0", "0.98000001907348633", "-1.5", "  2.5e3xyz",
        "\t\n 42 Hz", "1E+05", "1e-5", ".5", "5.", "0.e5", "1.2.3", "1e", "1e+", "2e-x", "0012", "1,5",
        "nan", "-inf", "INF", "infinity", "1e308", "1e309", "-1e309", "1e-400", "0e400", "4.9e-324",
        "123456789012345678901234567890", "0.000000000000000000000000000001",
        "1" + repeated ("0", 400), "0." + repeated ("0", 400) + "1e400",
        // Exponents just inside an int, and with the whole digits JUCE moves into the exponent.
        "1e2147483647", "-1e-2147483647", "1e0000000000000000002147483647", "0e2147483647", "0.0e2147483000",
        "1234567890123456789e2147483646", "1.5e-2147483000",
    };

    for (auto& text : texts)
        EXPECT_TRUE (sameBits (readNumber (text), text.getDoubleValue())) << '"' << text << '"';
}

// JUCE would overflow its int on these: each reads as the infinity or zero it stands for.
TEST (NumberText, ReadsAHugeExponentAsTheInfinityOrZeroItStandsFor)
{
    struct Case { juce::String text; double expected; };
    const Case cases[] = {
        { "1E99999999999", infinity },
        { "-1E99999999999", -infinity },
        { "1e-99999999999", 0.0 },
        { "-1e-99999999999", -0.0 },
        { "0E99999999999", 0.0 },
        { "-0.000e99999999999", -0.0 },
        { "1e2147483648", infinity },
        { "1e-2147483648", 0.0 },
        { "0.001e" + repeated ("9", 100), infinity },
        { "1e+" + repeated ("7", 5000) + "junk", infinity },
        // A whole part of 20 digits: JUCE adds the two it drops to the exponent.
        { "12345678901234567890e2147483646", infinity },
        // On its MinGW path JUCE takes the fraction's digits from a negative exponent.
        { "0.25e-2147483646", 0.0 },
        { "1666666666E66666666666666666666666666666666666666666666666666669944444N4u4444444N4444444449.0", infinity },
    };

    for (auto& c : cases)
        EXPECT_TRUE (sameBits (readNumber (c.text), c.expected)) << '"' << c.text << "\" read " << readNumber (c.text);
}
