#include "AAX_CString.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace
{
// Host strings are foreign: a null text reads as the empty text.
const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

AAX_CString::AAX_CString() : AAX_IString() {}

AAX_CString::AAX_CString(const char* text) : AAX_IString(), mText(TextOrEmpty(text)) {}

AAX_CString::AAX_CString(const AAX_IString& other) : AAX_IString(), mText(TextOrEmpty(other.Get())) {}

AAX_CString::AAX_CString(const AAX_CString& other) : AAX_IString(), mText(other.mText) {}

AAX_CString::~AAX_CString() = default;

uint32_t AAX_CString::Length() const
{
    return static_cast<uint32_t>(mText.size());
}

uint32_t AAX_CString::MaxLength() const
{
    return 4294967294u;
}

const char* AAX_CString::Get() const
{
    return mText.c_str();
}

void AAX_CString::Set(const char* text)
{
    mText = TextOrEmpty(text);
}

AAX_IString& AAX_CString::operator=(const char* text)
{
    Set(text);
    return *this;
}

AAX_IString& AAX_CString::operator=(const AAX_IString& other)
{
    // Through the interface a string is its C text, also when it is assigned to itself: the bytes
    // after an embedded NUL go. The copy keeps the text valid while our own buffer is replaced.
    const std::string text(TextOrEmpty(other.Get()));
    mText = text;
    return *this;
}

AAX_CString& AAX_CString::operator=(const AAX_CString& other)
{
    if (&other != this)
        mText = other.mText;
    return *this;
}

bool AAX_CString::operator==(const AAX_CString& other) const
{
    return std::strcmp(Get(), other.Get()) == 0;
}

bool AAX_CString::operator!=(const AAX_CString& other) const
{
    return !(*this == other);
}

bool AAX_CString::operator!=(const char* text) const
{
    return std::strcmp(Get(), TextOrEmpty(text)) != 0;
}

char AAX_CString::operator[](uint32_t index) const
{
    return mText[index];
}

void AAX_CString::Clear()
{
    mText.clear();
}

AAX_CString& AAX_CString::Erase(uint32_t pos, uint32_t count)
{
    const uint32_t length = Length();
    if (pos > length)
        throw std::out_of_range("invalid string position");

    mText.erase(pos, count < length - pos ? count : length - pos);
    return *this;
}

void AAX_CString::SubString(uint32_t pos, uint32_t count, AAX_IString& out) const
{
    if (pos > Length())
        throw std::out_of_range("invalid string position");

    out.Set(mText.substr(pos, count).c_str());
}

AAX_CString& AAX_CString::AppendNumber(double value, int32_t precision)
{
    if (precision < 0)
        precision = 0;

    // The largest double has 309 integer digits; to_chars never depends on the locale.
    std::string digits(size_t(precision) + 320, '\0');
    const auto written = std::to_chars(&digits[0], &digits[0] + digits.size(), value, std::chars_format::fixed, precision);
    mText.append(&digits[0], written.ptr);
    return *this;
}

bool AAX_CString::ToDouble(double& out) const
{
    const char* p = mText.c_str();
    const char* const end = p + mText.size();

    while (p != end && IsSpace(*p))
        ++p;

    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+'))
        ++p;

    // Only decimal numbers: from_chars would also take "inf" and "nan".
    const bool startsNumber = p != end && (IsDigit(*p) || (*p == '.' && p + 1 != end && IsDigit(p[1])));

    double value = 0;
    if (startsNumber && std::from_chars(p, end, value, std::chars_format::general).ec == std::errc())
    {
        out = negative ? -value : value;
        return true;
    }

    out = 0;
    return false;
}
