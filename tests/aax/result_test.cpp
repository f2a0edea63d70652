// Result code names, number texts and the library's exceptions.
#include <climits>
#include <exception>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "AAX_Exception.h"

namespace
{
// Pairs a result code with the exact name AAXResultName must answer for it.
struct Named
{
    AAX_Result code;
    const char* name;
};

// The table covers 0 and each code from -20001 through -20046 in order, with no gaps.
const Named kNamed[] = {
    {0, "AAX_SUCCESS"},
    {-20001, "AAX_ERROR_INVALID_PARAMETER_ID"},
    {-20002, "AAX_ERROR_INVALID_STRING_CONVERSION"},
    {-20003, "AAX_ERROR_INVALID_METER_INDEX"},
    {-20004, "AAX_ERROR_NULL_OBJECT"},
    {-20005, "AAX_ERROR_OLDER_VERSION"},
    {-20006, "AAX_ERROR_INVALID_CHUNK_INDEX"},
    {-20007, "AAX_ERROR_INVALID_CHUNK_ID"},
    {-20008, "AAX_ERROR_INCORRECT_CHUNK_SIZE"},
    {-20009, "AAX_ERROR_UNIMPLEMENTED"},
    {-20010, "AAX_ERROR_INVALID_PARAMETER_INDEX"},
    {-20011, "AAX_ERROR_NOT_INITIALIZED"},
    {-20012, "AAX_ERROR_ACF_ERROR"},
    {-20013, "AAX_ERROR_INVALID_METER_TYPE"},
    {-20014, "AAX_ERROR_CONTEXT_ALREADY_HAS_METERS"},
    {-20015, "AAX_ERROR_NULL_COMPONENT"},
    {-20016, "AAX_ERROR_PORT_ID_OUT_OF_RANGE"},
    {-20017, "AAX_ERROR_FIELD_TYPE_DOES_NOT_SUPPORT_DIRECT_ACCESS"},
    {-20018, "AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS"},
    {-20019, "AAX_ERROR_FIFO_FULL"},
    {-20020, "AAX_ERROR_INITIALIZING_PACKET_STREAM_THREAD"},
    {-20021, "AAX_ERROR_POST_PACKET_FAILED"},
    {-20022, "AAX_RESULT_PACKET_STREAM_NOT_EMPTY"},
    {-20023, "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE"},
    {-20024, "AAX_ERROR_MIXER_THREAD_FALLING_BEHIND"},
    {-20025, "AAX_ERROR_INVALID_FIELD_INDEX"},
    {-20026, "AAX_ERROR_MALFORMED_CHUNK"},
    {-20027, "AAX_ERROR_TOD_BEHIND"},
    {-20028, "AAX_RESULT_NEW_PACKET_POSTED"},
    {-20029, "AAX_ERROR_PLUGIN_NOT_AUTHORIZED"},
    {-20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER"},
    {-20031, "AAX_ERROR_NOTIFICATION_FAILED"},
    {-20032, "AAX_ERROR_INVALID_VIEW_SIZE"},
    {-20033, "AAX_ERROR_SIGNED_INT_OVERFLOW"},
    {-20034, "AAX_ERROR_NO_COMPONENTS"},
    {-20035, "AAX_ERROR_DUPLICATE_EFFECT_ID"},
    {-20036, "AAX_ERROR_DUPLICATE_TYPE_ID"},
    {-20037, "AAX_ERROR_EMPTY_EFFECT_NAME"},
    {-20038, "AAX_ERROR_UNKNOWN_PLUGIN"},
    {-20039, "AAX_ERROR_PROPERTY_UNDEFINED"},
    {-20040, "AAX_ERROR_INVALID_PATH"},
    {-20041, "AAX_ERROR_UNKNOWN_ID"},
    {-20042, "AAX_ERROR_UNKNOWN_EXCEPTION"},
    {-20043, "AAX_ERROR_INVALID_ARGUMENT"},
    {-20044, "AAX_ERROR_NULL_ARGUMENT"},
    {-20045, "AAX_ERROR_INVALID_INTERNAL_DATA"},
    {-20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW"},
};

// These values lie just outside both ends of the named range (-20000, -20047), or are other small
// numbers or the int32 extremes. The two casts of unsigned hexadecimal values give negative codes.
const AAX_Result kUnnamed[] = {1, -1, -20000, -20047, -333, AAX_Result(0x80000004u), AAX_Result(0x8000FFFFu),
                               INT32_MIN, INT32_MAX};
} // namespace

TEST(ResultNames, NameEveryCodeOfTheTable)
{
    for (const Named& named : kNamed)
        EXPECT_EQ(AAXResultName(named.code), named.name) << named.code;
}

TEST(ResultNames, NameEveryOtherValueAsUnknown)
{
    // Every value outside the table gets the same fixed text, not an empty or null answer.
    for (AAX_Result code : kUnnamed)
        EXPECT_EQ(AAXResultName(code), "<unknown error code>") << code;
}

// The code is printed as a signed decimal. 0x8000FFFF read as int32 is 2147549183 - 4294967296 =
// -2147418113, and INT32_MIN prints all ten digits.
TEST(ResultNames, NumberTextIsTheDecimalCode)
{
    const struct
    {
        AAX_Result code;
        const char* text;
    } cases[] = {{-20004, "-20004"}, {0, "0"}, {5, "5"}, {INT32_MIN, "-2147483648"},
                 {AAX_Result(0x8000FFFFu), "-2147418113"}};
    for (const auto& c : cases)
        EXPECT_EQ(AAXResultNumberText(c.code), c.text);
}

// The message is the name, a space and the code in parentheses; unknown codes use the same
// placeholder name as AAXResultName.
TEST(Exceptions, ResultErrorNamesItsCodeAndKeepsIt)
{
    const struct
    {
        AAX_Result code;
        const char* text;
    } cases[] = {{-20009, "AAX_ERROR_UNIMPLEMENTED (-20009)"},
                 {-20004, "AAX_ERROR_NULL_OBJECT (-20004)"},
                 {5, "<unknown error code> (5)"},
                 {-333, "<unknown error code> (-333)"}};

    for (const auto& c : cases)
    {
        const AAX::Exception::ResultError error(c.code);
        EXPECT_EQ(error.Result(), c.code);
        EXPECT_EQ(error.What(), c.text);
        // What and Description match because an error built from a code alone has empty function
        // and line, so nothing is appended.
        EXPECT_EQ(error.Description(), c.text);
        EXPECT_TRUE(error.Function().empty());
        EXPECT_TRUE(error.Line().empty());
    }
}

// Description appends " func:" and " line:" parts, each only when that text is not empty;
// all-empty input gives an empty description.
TEST(Exceptions, DescriptionAddsFunctionAndLineOnlyWhenGiven)
{
    const struct
    {
        const char* what;
        const char* function;
        const char* line;
        const char* description;
    } cases[] = {{"boom", "Fn", "12", "boom func:Fn line:12"},
                 {"boom", "", "12", "boom line:12"},
                 {"boom", "Fn", "", "boom func:Fn"},
                 {"boom", "", "", "boom"},
                 {"", "", "", ""}};

    for (const auto& c : cases)
    {
        EXPECT_EQ(AAXExceptionDescription(c.what, c.function, c.line), c.description);
        const AAX::Exception::Any any(c.what, c.function, c.line);
        EXPECT_EQ(any.Description(), c.description);
        EXPECT_EQ(any.What(), c.what);
        EXPECT_EQ(any.Function(), c.function);
        EXPECT_EQ(any.Line(), c.line);
    }
}

TEST(Exceptions, ResultErrorIsCaughtAsAnyAndNotAsAStandardException)
{
    // This is checked at compile time: Any must not derive from std::exception, so a handler for
    // std::exception never sees these errors.
    static_assert(!std::is_base_of<std::exception, AAX::Exception::Any>::value, "a library exception of its own");

    // The std::exception handler comes first, so if ResultError were a standard exception, that
    // handler would catch it and the test would fail.
    try
    {
        throw AAX::Exception::ResultError(-20042);
    }
    catch (const std::exception&)
    {
        FAIL() << "caught as a standard exception";
    }
    catch (const AAX::Exception::Any& caught)
    {
        EXPECT_EQ(caught.Description(), "AAX_ERROR_UNKNOWN_EXCEPTION (-20042)");
        // A reference dynamic_cast throws std::bad_cast if the caught object is not a ResultError,
        // which would end the test with an error.
        EXPECT_EQ(dynamic_cast<const AAX::Exception::ResultError&>(caught).Result(), -20042);
    }
}
