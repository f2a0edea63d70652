/*
 * Converts a GUID between its braced text form and its four fields: Parse drops braces and hyphens
 * and reads the 32 hex digits into data1, data2, data3 and data4, Text prints them back in upper
 * case with braces and hyphens, and equality compares every field.
 */
#include "Guid.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace hostsim
{
Guid Guid::Parse(const std::string& text)
{
    std::string hex;
    for (char c : text)
        if (c != '{' && c != '}' && c != '-')
            hex += c;

    // Any count other than 32 digits, or any non-hex character, throws; hyphens are dropped
    // wherever they stand, so their placement is never checked.
    if (hex.size() != 32 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::invalid_argument("not a GUID: " + text);

    auto field = [&hex](size_t at, size_t digits) { return std::stoul(hex.substr(at, digits), nullptr, 16); };

    Guid id;
    id.data1 = static_cast<uint32_t>(field(0, 8));
    id.data2 = static_cast<uint16_t>(field(8, 4));
    id.data3 = static_cast<uint16_t>(field(12, 4));
    // data4 takes the last 16 digits two at a time from offset 16, so digits 16 and 17 give
    // data4[0] and digits 30 and 31 give data4[7].
    for (size_t i = 0; i < 8; ++i)
        id.data4[i] = static_cast<uint8_t>(field(16 + 2 * i, 2));
    return id;
}

bool Guid::operator==(const Guid& other) const
{
    return data1 == other.data1 && data2 == other.data2 && data3 == other.data3
           && std::memcmp(data4, other.data4, sizeof(data4)) == 0;
}

std::string Guid::Text() const
{
    char text[40];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(data1),
                  unsigned(data2), unsigned(data3), data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                  data4[6], data4[7]);
    return text;
}
} // namespace hostsim
