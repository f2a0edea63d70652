// AAX_CString at its boundaries: null and empty texts, embedded NULs, positions at and past the
// end, number formatting and reading.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "AAX_CString.h"
#include "hostsim/HostString.h"

using hostsim::HostString;

namespace
{
// A string holding exactly the given bytes, embedded NULs included.
class Bytes : public AAX_CString
{
public:
    // This writes mText directly instead of using a constructor, so all five bytes, NUL included,
    // end up in the string.
    explicit Bytes(const std::string& bytes) { mText = bytes; }
};

// The explicit length 5 is needed; built from the char pointer alone, the std::string would stop
// at the NUL and hold only "ab".
const std::string kWithNul("ab\0cd", 5);
} // namespace

TEST(CString, NullTextGivesTheEmptyText)
{
    // The cast picks the const char* constructor. A null text gives length 0, and Get answers ""
    // rather than null.
    const AAX_CString fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.Length(), 0u);
    EXPECT_STREQ(fromNull.Get(), "");
}

TEST(CString, MaxLengthIsOneBelowTheUnsignedMaximum)
{
    // 4294967294 is UINT32_MAX - 1. It is the same for an empty and a non-empty text, so it does
    // not depend on content.
    for (const char* text : {"", "abc"})
        EXPECT_EQ(AAX_CString(text).MaxLength(), 4294967294u);
}

TEST(CString, CopiesAnyImplementationOfTheInterface)
{
    const HostString host("from the host");
    const AAX_CString copy(host);
    EXPECT_STREQ(copy.Get(), "from the host");

    AAX_CString assigned("old");
    // The cast selects the AAX_IString assignment, which reads the source only through the
    // interface, instead of the AAX_CString copy assignment.
    assigned = static_cast<const AAX_IString&>(host);
    EXPECT_STREQ(assigned.Get(), "from the host");
}

TEST(CString, HostStringsAndTextsThatAreNullReadAsEmpty)
{
    // The test expects copying or assigning from this host string to give length 0.
    const hostsim::NullHostString careless;
    EXPECT_EQ(AAX_CString(careless).Length(), 0u);

    AAX_CString text("old");
    text = static_cast<const AAX_IString&>(careless);
    EXPECT_EQ(text.Length(), 0u);

    text = "old";
    // Both Set(nullptr) and assigning a null char pointer empty the text.
    text.Set(nullptr);
    EXPECT_EQ(text.Length(), 0u);

    text = "old";
    text = static_cast<const char*>(nullptr);
    EXPECT_EQ(text.Length(), 0u);
}

TEST(CString, LibraryCopiesKeepEmbeddedNulsAndInterfaceCopiesStopAtThem)
{
    const Bytes bytes(kWithNul);

    // Copies and assignments between AAX_CString objects keep all 5 bytes. Copying through the
    // interface, or through Get, reads a C string and stops at the NUL after "ab", giving length
    // 2.
    const AAX_CString copied(bytes);
    EXPECT_EQ(copied.Length(), 5u);
    EXPECT_EQ(copied[3], 'c');

    AAX_CString assigned;
    assigned = bytes;
    EXPECT_EQ(assigned.Length(), 5u);
    EXPECT_EQ(assigned[4], 'd');

    EXPECT_EQ(AAX_CString(static_cast<const AAX_IString&>(bytes)).Length(), 2u);
    AAX_CString set;
    set.Set(bytes.Get());
    EXPECT_EQ(set.Length(), 2u);
}

TEST(CString, ComparisonsStopAtTheFirstNul)
{
    const Bytes bytes(kWithNul);
    const AAX_CString ab("ab");

    // Comparisons also stop at the first NUL, so "ab\0cd" equals "ab". The Gain/gain case shows
    // they are case-sensitive.
    EXPECT_TRUE(bytes == ab);
    EXPECT_FALSE(bytes != ab);
    EXPECT_FALSE(bytes != "ab");
    EXPECT_TRUE(bytes != "abc");
    EXPECT_TRUE(AAX_CString("Gain") != AAX_CString("gain"));
    EXPECT_FALSE(AAX_CString("") != "");
}

TEST(CString, AssigningToItselfChangesNothing)
{
    Bytes bytes(kWithNul);
    AAX_CString& self = bytes;
    // Self-assignment through both the library type and the interface leaves the text unchanged:
    // length 5 here and "abc" below.
    self = self;
    EXPECT_EQ(bytes.Length(), 5u);

    AAX_CString text("abc");
    text = static_cast<const AAX_IString&>(text);
    EXPECT_STREQ(text.Get(), "abc");
}

TEST(CString, ClearEmptiesTheText)
{
    Bytes bytes(kWithNul);
    bytes.Clear();
    EXPECT_EQ(bytes.Length(), 0u);
    EXPECT_STREQ(bytes.Get(), "");
}

struct EditCase
{
    const char* text;
    uint32_t pos;
    uint32_t count;
    const char* expected;
};

TEST(CString, EraseRemovesAtMostWhatFollowsThePosition)
{
    // The count is clamped to what follows pos: pos 2 with count 100 gives "ab". pos 3 with count
    // 0xFFFFFFFF gives "abc" without pos + count wrapping around. pos equal to the length, 6, is
    // allowed and erases nothing.
    const EditCase cases[] = {
        {"abcdef", 2, 2, "abef"},     {"abcdef", 2, 100, "ab"}, {"abcdef", 3, 0xFFFFFFFFu, "abc"},
        {"abcdef", 6, 1, "abcdef"},   {"abcdef", 0, 0, "abcdef"}, {"abcdef", 0, 6, ""},
        {"", 0, 1, ""},
    };
    for (const EditCase& c : cases)
    {
        AAX_CString text(c.text);
        EXPECT_STREQ(text.Erase(c.pos, c.count).Get(), c.expected) << c.text << " " << c.pos << " " << c.count;
    }
}

TEST(CString, SubStringHandsAtMostWhatFollowsThePositionToTheTarget)
{
    // The same clamping applies. pos at the end, or a count of 0, hands the target an empty text.
    const EditCase cases[] = {
        {"abcdef", 1, 3, "bcd"}, {"abcdef", 4, 10, "ef"}, {"abcdef", 2, 0xFFFFFFFFu, "cdef"},
        {"abcdef", 6, 5, ""},    {"abcdef", 0, 0, ""},    {"", 0, 3, ""},
    };
    for (const EditCase& c : cases)
    {
        HostString out("untouched");
        AAX_CString(c.text).SubString(c.pos, c.count, out);
        EXPECT_EQ(out.Text(), c.expected) << c.text << " " << c.pos << " " << c.count;
        // The target's Set is called exactly once in every case, even when the result is empty, so
        // "untouched" is always replaced.
        EXPECT_EQ(out.Sets(), 1);
    }
}

// pos 4 is one past the end of "abc", and 0xFFFFFFFF is the largest pos. Both throw
// std::out_of_range before anything is written: the text keeps "abc" and the target sees no Set
// call.
TEST(CString, PositionsPastTheEndThrowAndChangeNothing)
{
    AAX_CString text("abc");
    HostString out("untouched");

    for (uint32_t pos : {4u, 0xFFFFFFFFu})
    {
        try
        {
            text.Erase(pos, 1);
            ADD_FAILURE() << "Erase at " << pos;
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_STREQ(error.what(), "invalid string position");
        }
        EXPECT_THROW(text.SubString(pos, 1, out), std::out_of_range);
    }

    EXPECT_STREQ(text.Get(), "abc");
    EXPECT_EQ(out.Text(), "untouched");
    EXPECT_EQ(out.Sets(), 0);
}

// The number is written in fixed notation with the given count of decimals, rounded: 0.0005 at 3
// gives "0.001", and 123.456 at 1 gives "123.5". A negative precision acts as 0, -0.0001 keeps its
// minus sign, and 1e20 is written in full with no exponent.
TEST(CString, AppendNumberWritesFixedPointWithAPoint)
{
    const struct
    {
        const char* start;
        double value;
        int32_t precision;
        const char* expected;
    } cases[] = {
        {"", 0.5, 3, "0.500"},        {"", 2.0, 0, "2"},         {"x=", -1.5, 3, "x=-1.500"},
        {"", 0.0005, 3, "0.001"},     {"", 123.456, 1, "123.5"}, {"", 1e20, 2, "100000000000000000000.00"},
        {"", -0.0001, 3, "-0.000"},   {"", 7.0, -2, "7"},
    };
    for (const auto& c : cases)
    {
        AAX_CString text(c.start);
        EXPECT_STREQ(text.AppendNumber(c.value, c.precision).Get(), c.expected) << c.value;
    }
}

TEST(CString, AppendNumberFitsTheLargestDouble)
{
    AAX_CString text;
    text.AppendNumber(-1.7976931348623157e308, 3);
    // The length is 1 for the sign, plus 309 integer digits, plus the point and 3 decimals, so 314
    // characters all fit.
    EXPECT_EQ(text.Length(), 1u + 309u + 4u);
    EXPECT_EQ(std::string(text.Get()).substr(0, 5), "-1797");
}

// Leading whitespace is skipped and the longest decimal prefix is read. "1e" reads 1, "1,5" reads
// 1, and "0x10" reads 0. Overflow, "inf", "nan", or a lone sign or point fail.
TEST(CString, ToDoubleReadsTheLeadingDecimalNumber)
{
    const struct
    {
        const char* text;
        bool read;
        double value;
    } cases[] = {
        {"", false, 0},         {"abc", false, 0},     {"  2.5xyz", true, 2.5}, {"-3", true, -3},
        {"+4.25", true, 4.25},  {".5", true, 0.5},     {"5.", true, 5},         {"1e3", true, 1000},
        {"1e", true, 1},        {"\t\n 7", true, 7},   {"1,5", true, 1},        {"0x10", true, 0},
        {"1e400", false, 0},    {"-1e400", false, 0},  {"inf", false, 0},       {"nan", false, 0},
        {"- 5", false, 0},      {".", false, 0},       {"+", false, 0},
        // An exponent far beyond an int's range is read whole, and the number does not fit.
        {"1e99999999999", false, 0}, {"-1e-99999999999", false, 0}, {"0e99999999999", true, 0},
    };
    for (const auto& c : cases)
    {
        double out = 99;
        EXPECT_EQ(AAX_CString(c.text).ToDouble(out), c.read) << '"' << c.text << '"';
        EXPECT_EQ(out, c.value) << '"' << c.text << '"';
    }
}
