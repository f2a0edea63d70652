// What the chunk fuzz targets share: the fuzzer's bytes made into a chunk record as a host hands
// one over (header of 56 bytes, then the data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace chunkfuzz
{
constexpr size_t kHeaderSize = 56;

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline int32_t ReadInt32(const unsigned char* at)
{
    int32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

// Exactly as large as the input says, so that any read past it is caught. A host hands a size no
// larger than its buffer, so a larger one is cut to the buffer; negative and short sizes stay.
inline std::vector<unsigned char> RecordFromInput(const uint8_t* data, size_t size)
{
    const size_t dataBytes = size > kHeaderSize ? size - kHeaderSize : 0;
    std::vector<unsigned char> record(kHeaderSize + dataBytes, 0);
    if (size > 0)
        std::memcpy(record.data(), data, size);

    if (int64_t(ReadInt32(record.data())) > int64_t(dataBytes))
    {
        const int32_t available = int32_t(dataBytes);
        std::memcpy(record.data(), &available, sizeof(available));
    }
    return record;
}
} // namespace chunkfuzz
