// The linear taper and the number display that every parameter of the plug-in uses.
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"

using Taper = AAX_CLinearTaperDelegate<float, 0>;
using Display = AAX_CNumberDisplayDelegate<float, 3, 0>;

static_assert(std::is_same<AAX_CNumberDisplayDelegate<float, 3>, Display>::value, "the third argument defaults to 0");

namespace
{
// The bounds are float, like the taper's value type. The input and expected value are double so
// that inputs beyond float range, such as 1e300, can be tried.
struct TaperCase
{
    float min;
    float max;
    double in;
    double expected;
};
} // namespace

TEST(LinearTaper, NormalizedToRealFollowsTheLineAndStopsAtTheBounds)
{
    // The line runs from min at 0 to max at 1 even when min is larger. For 10..0, an input of 0.25
    // gives 10 + (0 - 10) × 0.25 = 7.5, and results past either end, such as 2 giving 0, stop at
    // the bound. With equal bounds every input gives 3. The last case works out its expectation in
    // float arithmetic to match the taper's rounding.
    const TaperCase cases[] = {
        {0, 1, 0.5, 0.5},  {0, 1, 1.5, 1.0},  {0, 1, -1, 0.0},  {0, 1, 1e300, 1.0},
        {10, 0, 0, 10},    {10, 0, 1, 0},     {10, 0, 0.25, 7.5}, {10, 0, 2, 0},
        {3, 3, 0, 3},      {3, 3, 0.7, 3},    {3, 3, -5, 3},
        {0.97f, 1.03f, 0.5, double(0.97f + (1.03f - 0.97f) / 2)},
    };
    for (const TaperCase& c : cases)
        EXPECT_FLOAT_EQ(Taper(c.min, c.max).NormalizedToReal(c.in), float(c.expected))
            << c.min << ".." << c.max << " at " << c.in;
}

TEST(LinearTaper, RealToNormalizedConstrainsFirst)
{
    // The input is held within the bounds first, then mapped. For 10..0, 7.5 gives (7.5 - 10) / (0
    // - 10) = 0.25, while 12 is held to 10 and gives 0. Equal bounds give 0.5 for any input.
    const TaperCase cases[] = {
        {0, 1, 2, 1.0},  {0, 1, -3, 0.0},   {0, 1, 0.25, 0.25}, {10, 0, 7.5, 0.25},
        {10, 0, 12, 0},  {10, 0, -1, 1},    {3, 3, 42, 0.5},    {3, 3, 3, 0.5},
    };
    for (const TaperCase& c : cases)
        EXPECT_DOUBLE_EQ(Taper(c.min, c.max).RealToNormalized(float(c.in)), c.expected)
            << c.min << ".." << c.max << " at " << c.in;
}

TEST(LinearTaper, ConstrainKeepsValuesWithinEitherOrderOfBounds)
{
    const TaperCase cases[] = {
        {10, 0, 12, 10}, {10, 0, -1, 0}, {10, 0, 4, 4}, {0, 1, 0.5, 0.5}, {3, 3, 100, 3}, {3, 3, -5, 3},
    };
    for (const TaperCase& c : cases)
        EXPECT_EQ(Taper(c.min, c.max).ConstrainRealValue(float(c.in)), float(c.expected));

    // NaN is neither below nor above a bound, so it comes back unchanged.
    EXPECT_TRUE(std::isnan(Taper(0, 1).ConstrainRealValue(std::numeric_limits<float>::quiet_NaN())));
}

TEST(LinearTaper, ReportsItsBoundsAsGivenAndClonesThem)
{
    // The bounds come back in the order given, not sorted. A clone keeps both that order and the
    // mapping.
    const Taper falling(10, 0);
    EXPECT_EQ(falling.GetMinimumValue(), 10.0f);
    EXPECT_EQ(falling.GetMaximumValue(), 0.0f);

    std::unique_ptr<AAX_ITaperDelegate<float>> clone(falling.Clone());
    EXPECT_EQ(clone->GetMinimumValue(), 10.0f);
    EXPECT_EQ(clone->GetMaximumValue(), 0.0f);
    EXPECT_FLOAT_EQ(clone->NormalizedToReal(0.25), 7.5f);
}

TEST(LinearTaper, DefaultBoundsMakeRealEqualNormalized)
{
    // The default bounds of 0 and 1 make the conversion an identity: 0.3 maps to 0.3f.
    const Taper unit;
    EXPECT_EQ(unit.GetMinimumValue(), 0.0f);
    EXPECT_EQ(unit.GetMaximumValue(), 1.0f);
    EXPECT_EQ(unit.NormalizedToReal(0.3), 0.3f);
}

TEST(LinearTaper, ConversionsConstrainThroughTheVirtualOperation)
{
    // Both conversions go through the overridable ConstrainRealValue. With it pinned to 4 on
    // 0..10, any normalized value gives 4, and any real value gives 4 / 10 = 0.4.
    struct Pinned : Taper
    {
        Pinned() : Taper(0, 10) {}
        float ConstrainRealValue(float) const override { return 4; }
    };
    const Pinned pinned;
    EXPECT_EQ(pinned.NormalizedToReal(0.9), 4.0f);
    EXPECT_DOUBLE_EQ(pinned.RealToNormalized(9), 0.4);
}

namespace
{
struct ShownCase
{
    float value;
    int32_t maxLength;
    const char* text;
};
} // namespace

TEST(NumberDisplay, WritesThreeDecimalsCutToTheMaximumLength)
{
    // Each value is written with three decimals, cut to maxLength, and a point left at the end is
    // dropped. For example, -1.5 becomes -1.500, is cut to -1. at length 3, and is shown as -1;
    // 999.5 cut to 2 gives 99. A length of zero or below gives empty text, which replaces the
    // earlier content.
    const ShownCase cases[] = {
        {0.25f, 4, "0.25"}, {0.25f, 2, "0"},   {0.25f, 0, ""},        {0.25f, -3, ""},     {0.25f, 100, "0.250"},
        {0.25f, 5, "0.250"}, {123.456f, 4, "123"}, {-1.5f, 3, "-1"},  {999.5f, 2, "99"},   {1.0f, 1, "1"},
        {-1.5f, 6, "-1.500"},
    };
    const Display display;
    for (const ShownCase& c : cases)
    {
        AAX_CString text("previous");
        // The call answers true even when the text is cut or empty.
        EXPECT_TRUE(display.ValueToString(c.value, c.maxLength, &text));
        EXPECT_STREQ(text.Get(), c.text) << c.value << " in " << c.maxLength;
    }
}

TEST(NumberDisplay, WritesThreeDecimalsWithoutALimit)
{
    const Display display;
    // Without a length, the full three-decimal text is written, whatever its size.
    for (const ShownCase& c : {ShownCase{0.25f, 0, "0.250"}, ShownCase{-1.5f, 0, "-1.500"},
                               ShownCase{123456.0f, 0, "123456.000"}})
    {
        AAX_CString text("previous");
        EXPECT_TRUE(display.ValueToString(c.value, &text));
        EXPECT_STREQ(text.Get(), c.text);
    }
}

TEST(NumberDisplay, ReadsTheLeadingNumberOrAnswersFalseAndZero)
{
    // Leading spaces are skipped and trailing text is ignored. Text with no leading number answers
    // false and sets the value to 0, overwriting the 99 placed before the call.
    const struct
    {
        const char* text;
        bool read;
        float value;
    } cases[] = {{"abc", false, 0}, {"", false, 0}, {"  2.5abc", true, 2.5f}, {"-7", true, -7}, {"0.250", true, 0.25f}};

    const Display display;
    for (const auto& c : cases)
    {
        float value = 99;
        EXPECT_EQ(display.StringToValue(AAX_CString(c.text), &value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(NumberDisplay, TextRoundTripsToTheValueWithinItsDecimals)
{
    const Display display;
    // The round trip runs through a clone, so the clone's conversions are covered too.
    std::unique_ptr<AAX_IDisplayDelegate<float>> clone(display.Clone());

    for (float value : {0.0f, 0.25f, 0.5f, 1.0f, -1.5f, 123.456f, 0.0001f, 0.97f, 1.03f})
    {
        AAX_CString text;
        ASSERT_TRUE(clone->ValueToString(value, &text));
        float back = 99;
        ASSERT_TRUE(clone->StringToValue(text, &back)) << text.Get();
        // The tolerance is half of the last shown decimal. For example, 0.0001 is written as 0.000
        // and read back as 0, which is off by 0.0001.
        EXPECT_NEAR(back, value, 0.0005f) << text.Get();
    }
}
