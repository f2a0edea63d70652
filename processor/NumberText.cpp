#include "NumberText.h"

#include <limits>

namespace
{
    using Int64 = juce::int64;

    // JUCE keeps this many significant digits of a number and moves the rest of its whole part
    // into the exponent.
    constexpr Int64 digitsJuceKeeps = 18;

    // Far beyond any exponent an int holds, and still far from overflowing here.
    constexpr Int64 exponentCeiling = Int64 (1) << 40;

    // The parts of the leading number that decide whether JUCE's exponent arithmetic fits an int,
    // scanned as JUCE scans them.
    struct NumberShape
    {
        bool negative = false;
        bool hasDigits = false;
        bool nonZero = false;
        Int64 wholeDigits = 0;      // before the point, from the first non-zero digit on
        Int64 fractionDigits = 0;
        bool exponentNegative = false;
        Int64 exponent = 0;         // its digits' value, held at exponentCeiling
    };

    NumberShape scan (const juce::String& text) noexcept
    {
        NumberShape shape;
        auto p = text.getCharPointer().findEndOfWhitespace();

        if (*p == '-' || *p == '+')
        {
            shape.negative = (*p == '-');
            ++p;
        }

        for (bool inFraction = false;; ++p)
        {
            if (p.isDigit())
            {
                shape.hasDigits = true;
                shape.nonZero = shape.nonZero || *p != '0';

                if (inFraction)
                    ++shape.fractionDigits;
                else if (shape.nonZero)
                    ++shape.wholeDigits;
            }
            else if (*p == '.' && ! inFraction)
            {
                inFraction = true;
            }
            else
            {
                break;
            }
        }

        if (! shape.hasDigits || (*p != 'e' && *p != 'E'))
            return shape;

        ++p;

        if (*p == '-' || *p == '+')
        {
            shape.exponentNegative = (*p == '-');
            ++p;
        }

        for (; p.isDigit(); ++p)
            shape.exponent = juce::jmin (shape.exponent * 10 + (Int64) (*p - '0'), exponentCeiling);

        return shape;
    }
}

double readNumber (const juce::String& text) noexcept
{
    const auto shape = scan (text);

    // JUCE adds the whole digits it drops to a positive exponent; on its MinGW path it takes the
    // fraction digits from a negative one. While the sum fits an int, JUCE reads the text itself.
    const auto added = shape.exponentNegative ? shape.fractionDigits
                                              : juce::jmax (Int64 (0), shape.wholeDigits - digitsJuceKeeps);

    if (shape.exponent <= std::numeric_limits<int>::max() - added)
        return text.getDoubleValue();

    // Only a text of more than 2^31 digits could bring such an exponent back into a double's range.
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    if (! shape.nonZero || shape.exponentNegative)
        return shape.negative ? -0.0 : 0.0;

    return shape.negative ? -infinity : infinity;
}
