// The simulated host's own 16-byte ids, read from their text form, so that the library's ids are
// checked against an independent reading of the same texts.
#pragma once

#include <cstdint>
#include <string>

namespace hostsim
{
struct Guid
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", braces optional; throws std::invalid_argument.
    static Guid Parse(const std::string& text);

    bool operator==(const Guid& other) const;
    bool operator!=(const Guid& other) const { return !(*this == other); }
    std::string Text() const;
};

static_assert(sizeof(Guid) == 16, "ids are 16 bytes in GUID layout");
} // namespace hostsim
