/*
 * Packs named values into a host chunk record and reads them back. Add* calls append typed records
 * (name plus raw value bits) to mDataValues, and Find* calls look them up by name through
 * FindIndex, whose cursor mLastFoundIndex resumes after the previous hit. GetChunkData sizes the
 * output with GetChunkDataSize, then writes a 01 01 01 01 marker and, per record, a two-byte type
 * prefix, the name, a terminator and 4-byte padding, followed by the value in big-endian order.
 * SetChunkData clears everything and rebuilds the list from such bytes, keeping the records before
 * the first malformed entry. mChunkVersion is set only by SetChunkData.
 */
#include "AAX_CChunkDataParser.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "AAX_Errors.h"
#include "AAX_Trace.h"

namespace
{
// The chunk record as the host lays it out; the library reads and writes it through these offsets
// so that a record of any alignment, handed in as raw bytes, is read safely.
constexpr size_t kDataSizeOffset = 0;
constexpr size_t kVersionOffset = 4;
// Bytes 8 to 55 of the record are neither read nor written here.
constexpr size_t kDataOffset = 56;

// SetChunkData looks for a key's terminator only within 255 bytes of its start, so a key of 255
// bytes or more ends parsing.
constexpr int32_t kMaxKeyBytes = 255;
// Returned for a null chunk, for an overflow and for any exception during writing.
constexpr AAX_Result kChunkDataOverflow = -333;
constexpr int32_t kTracePriorityError = 0x8000000;

// GetChunkData copies only the first two bytes of the entry picked by the record's type number.
const char kPrefixes[][3] = {"", "f_", "l_", "d_", "s_", "r_"};

// Example: 5 gives 8, and 8 stays 8.
int64_t RoundUpTo4(int64_t position)
{
    return (position + 3) & ~int64_t(3);
}

// memcpy lets the field be read at any alignment; unlike values, header fields are in native byte
// order.
int32_t ReadNativeInt32(const unsigned char* at)
{
    int32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

// Most significant byte first: 00 00 01 02 read as 4 bytes gives 0x102.
uint64_t ReadBigEndian(const unsigned char* at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

// Fills from the last byte backwards: 0x0102 written as 2 bytes gives 01 02.
void WriteBigEndian(unsigned char* at, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        at[i] = static_cast<unsigned char>(value & 0xFF);
}

// A string takes its length plus a terminator, rounded: "abc" takes 4 bytes, "abcd" takes 8. Int16
// falls to the default 4, matching the 4-byte slot GetChunkData uses.
int32_t ValueBytes(const AAX_CChunkDataParser::DataValue& record)
{
    switch (record.mDataType)
    {
        case AAX_CChunkDataParser::kType_Double: return 8;
        case AAX_CChunkDataParser::kType_String:
            return static_cast<int32_t>(RoundUpTo4(int64_t(record.mStringValue.Length()) + 1));
        case AAX_CChunkDataParser::kType_Unknown: return 0;
        default: return 4;
    }
}

// Two prefix bytes, the name and a terminator, rounded: the name "gain" gives 4 + 3 = 7, so 8.
int32_t KeyBytes(const AAX_CChunkDataParser::DataValue& record)
{
    return static_cast<int32_t>(RoundUpTo4(int64_t(record.mDataName.Length()) + 3));
}

// An empty key arrives as '\0' and, like any unlisted letter, gives kType_Unknown.
int32_t TypeOfKey(char first)
{
    switch (first)
    {
        case 'd': return AAX_CChunkDataParser::kType_Double;
        case 'f': return AAX_CChunkDataParser::kType_Float;
        case 'l': return AAX_CChunkDataParser::kType_Int32;
        case 's': return AAX_CChunkDataParser::kType_Int16;
        case 'r': return AAX_CChunkDataParser::kType_String;
        default: return AAX_CChunkDataParser::kType_Unknown;
    }
}

// The offset of the first 00 in [from, end), or -1.
int64_t FindTerminator(const unsigned char* data, int64_t from, int64_t end)
{
    // An empty or inverted range answers -1 without calling memchr.
    if (from >= end)
        return -1;
    const void* zero = std::memchr(data + from, 0, static_cast<size_t>(end - from));
    return zero == nullptr ? -1 : static_cast<const unsigned char*>(zero) - data;
}
} // namespace

// -1 means no previous hit and no version read yet.
AAX_CChunkDataParser::AAX_CChunkDataParser() : mLastFoundIndex(-1), mChunkVersion(-1) {}

AAX_CChunkDataParser::~AAX_CChunkDataParser() = default;

void AAX_CChunkDataParser::AddDouble(const char* name, double value)
{
    DataValue record;
    record.mDataType = kType_Double;
    record.mDataName = AAX_CString(name);
    // Keeps the double's bit pattern, which GetChunkData writes out as 8 big-endian bytes.
    std::memcpy(&record.mValue, &value, sizeof(value));
    // Names are not checked, so duplicates are kept; FindIndex returns whichever comes first after
    // its cursor.
    mDataValues.push_back(std::move(record));
}

void AAX_CChunkDataParser::AddInt32(const char* name, int32_t value)
{
    DataValue record;
    record.mDataType = kType_Int32;
    record.mDataName = AAX_CString(name);
    // Stored as its 32-bit pattern: -1 becomes 0xFFFFFFFF, which FindInt32 turns back into -1.
    record.mValue = static_cast<uint32_t>(value);
    mDataValues.push_back(std::move(record));
}

void AAX_CChunkDataParser::AddString(const char* name, AAX_CString text)
{
    DataValue record;
    record.mDataType = kType_String;
    record.mDataName = AAX_CString(name);
    record.mStringValue = text;
    mDataValues.push_back(std::move(record));
}

// False for a missing name, a null out-pointer or a record of another type, e.g. FindDouble on an
// Int32 record; *value is then left untouched.
bool AAX_CChunkDataParser::FindDouble(const char* name, double* value)
{
    const int32_t index = FindIndex(AAX_CString(name));
    if (index < 0 || value == nullptr || mDataValues[size_t(index)].mDataType != kType_Double)
        return false;
    std::memcpy(value, &mDataValues[size_t(index)].mValue, sizeof(*value));
    return true;
}

bool AAX_CChunkDataParser::FindInt32(const char* name, int32_t* value)
{
    const int32_t index = FindIndex(AAX_CString(name));
    if (index < 0 || value == nullptr || mDataValues[size_t(index)].mDataType != kType_Int32)
        return false;
    *value = static_cast<int32_t>(static_cast<uint32_t>(mDataValues[size_t(index)].mValue));
    return true;
}

bool AAX_CChunkDataParser::FindString(const char* name, AAX_IString* text)
{
    const int32_t index = FindIndex(AAX_CString(name));
    if (index < 0 || text == nullptr || mDataValues[size_t(index)].mDataType != kType_String)
        return false;
    text->Set(mDataValues[size_t(index)].mStringValue.Get());
    return true;
}

// With records [a, b, a] and cursor -1, looking up a gives 0, then 2; the cursor then sits on the
// last record and is reset, so the next lookup gives 0 again.
int32_t AAX_CChunkDataParser::FindIndex(const AAX_CString& name)
{
    const int32_t count = static_cast<int32_t>(mDataValues.size());
    // A cursor on the last record would leave the forward scan empty, so the search starts from
    // the beginning instead.
    if (mLastFoundIndex >= count - 1)
        mLastFoundIndex = -1;
    const int32_t last = mLastFoundIndex;

    for (int32_t i = last + 1; i < count; ++i)
        if (mDataValues[size_t(i)].mDataName == name)
            return mLastFoundIndex = i;

    // A search that started at index 0 has covered every record already.
    if (last == -1)
        return -1;

    // The wrap includes last itself, so a name whose only match is the cursor record is still
    // found.
    for (int32_t i = 0; i <= last; ++i)
        if (mDataValues[size_t(i)].mDataName == name)
            return mLastFoundIndex = i;

    return -1;
}

void AAX_CChunkDataParser::Clear()
{
    mDataValues.clear();
    mLastFoundIndex = -1;
    mChunkVersion = -1;
}

int32_t AAX_CChunkDataParser::GetChunkDataSize()
{
    // The four marker bytes.
    int64_t size = 4;
    for (const DataValue& record : mDataValues)
        size += KeyBytes(record) + ValueBytes(record);
    return static_cast<int32_t>(size);
}

AAX_Result AAX_CChunkDataParser::GetChunkData(AAX_SPlugInChunk* chunk)
{
    if (chunk == nullptr)
        return kChunkDataOverflow;

    unsigned char* const record = reinterpret_cast<unsigned char*>(chunk);
    unsigned char* const data = record + kDataOffset;
    // The record must have room for 56 + size bytes; the whole data area is zeroed first, so
    // terminators and padding are already 0.
    const int32_t size = GetChunkDataSize();

    try
    {
        std::memset(data, 0, size_t(size));
        // SetChunkData accepts data only when it starts with these four 01 bytes.
        std::memset(data, 1, 4);
        int32_t position = 4;

        for (const DataValue& value : mDataValues)
        {
            // Unknown records add no value bytes to the size but take a 4-byte slot here, so a
            // parser holding one never fits.
            const int32_t valueBytes = value.mDataType == kType_Unknown ? 4 : ValueBytes(value);
            // Checked before any byte of the record is written; the throw is caught below and
            // turned into -333.
            if (int64_t(position) + KeyBytes(value) + valueBytes > size)
                throw std::out_of_range("aborting: chunk data will overflow buffer");

            if (value.mDataType != kType_Unknown)
                std::memcpy(data + position, kPrefixes[value.mDataType], 2);
            // The position moves past the prefix slot even when no prefix is copied, leaving those
            // two bytes 0.
            position += 2;

            const uint32_t nameLength = value.mDataName.Length();
            std::memcpy(data + position, value.mDataName.Get(), nameLength);
            // Skips the terminator zeroed earlier. Example: name "gain" at 6 moves the position to
            // 11, which AlignTo4 rounds to 12.
            position += static_cast<int32_t>(nameLength) + 1;
            AlignTo4(position);

            switch (value.mDataType)
            {
                case kType_Double:
                    WriteBigEndian(data + position, value.mValue, 8);
                    position += 8;
                    break;
                case kType_Int16:
                    // Two bytes written into a 4-byte slot; the other two stay 0.
                    WriteBigEndian(data + position, value.mValue & 0xFFFF, 2);
                    position += 4;
                    break;
                case kType_String:
                {
                    const uint32_t textLength = value.mStringValue.Length();
                    std::memcpy(data + position, value.mStringValue.Get(), textLength);
                    position += static_cast<int32_t>(textLength) + 1;
                    AlignTo4(position);
                    break;
                }
                default:
                    // Every other type, kType_Unknown included, writes the low 32 bits.
                    WriteBigEndian(data + position, value.mValue & 0xFFFFFFFF, 4);
                    position += 4;
                    break;
            }
        }
    }
    catch (const std::exception& error)
    {
        // Falls back to a fixed text when what() gives null.
        const char* const message = error.what();
        AAXTrace(kTracePriorityError, "AAX_CChunkDataParser::GetChunkData ERROR: %s",
                 message != nullptr ? message : "Unknown exception");
        return kChunkDataOverflow;
    }
    catch (...)
    {
        return kChunkDataOverflow;
    }

    // The size field is written only on success; after a failure the data area may already be
    // overwritten while this field keeps its old value.
    std::memcpy(record + kDataSizeOffset, &size, sizeof(size));
    return AAX_SUCCESS;
}

void AAX_CChunkDataParser::SetChunkData(const AAX_SPlugInChunk* chunk)
{
    // Cleared first, so a null chunk leaves no records and version -1.
    Clear();
    if (chunk == nullptr)
        return;

    const unsigned char* const record = reinterpret_cast<const unsigned char*>(chunk);
    const unsigned char* const data = record + kDataOffset;
    // The version is kept even when the data that follows is rejected.
    mChunkVersion = ReadNativeInt32(record + kVersionOffset);
    const int64_t size = ReadNativeInt32(record + kDataSizeOffset);

    static const unsigned char kMarker[4] = {1, 1, 1, 1};
    // Without at least one byte after the marker, or with a wrong marker, the parser stays empty.
    if (size <= 4 || std::memcmp(data, kMarker, 4) != 0)
        return;

    int64_t position = 4;
    while (position < size)
    {
        // The terminator must lie within both the data size and 255 bytes of the key's start.
        const int64_t keyEnd = FindTerminator(data, position, position + std::min<int64_t>(size - position, kMaxKeyBytes));
        if (keyEnd < 0)
            return;
        const std::string key(reinterpret_cast<const char*>(data + position), size_t(keyEnd - position));
        // Example: key "l_gain" starting at 4 ends at 10, so the value starts at RoundUpTo4(11) =
        // 12.
        position = RoundUpTo4(keyEnd + 1);

        DataValue value;
        value.mDataType = TypeOfKey(key.empty() ? '\0' : key[0]);
        // The first two characters are dropped as the prefix; a key of two characters or fewer
        // gives an empty name.
        value.mDataName = AAX_CString(key.size() > 2 ? key.c_str() + 2 : "");

        // The least each type needs: a string needs only its terminator, and an unknown type reads
        // no value, so its record is kept with just a name.
        const int64_t valueBytes = value.mDataType == kType_Double  ? 8
                                   : value.mDataType == kType_Unknown ? 0
                                   : value.mDataType == kType_String  ? 1
                                                                      : 4;
        // A value cut off by the size ends parsing without adding that record; earlier records
        // stay.
        if (valueBytes > 0 && position + valueBytes > size)
            return;

        switch (value.mDataType)
        {
            case kType_Double:
                value.mValue = ReadBigEndian(data + position, 8);
                position += 8;
                break;
            case kType_Float:
            case kType_Int32:
                // Float is kept as raw bits, like Int32.
                value.mValue = ReadBigEndian(data + position, 4);
                position += 4;
                break;
            case kType_Int16:
                // Reads the first two bytes of the 4-byte slot GetChunkData writes.
                value.mValue = ReadBigEndian(data + position, 2);
                position += 4;
                break;
            case kType_String:
            {
                // Unlike a key, a string's terminator may lie anywhere before the data size.
                const int64_t textEnd = FindTerminator(data, position, size);
                if (textEnd < 0)
                    return;
                value.mStringValue =
                    AAX_CString(std::string(reinterpret_cast<const char*>(data + position), size_t(textEnd - position)).c_str());
                position = RoundUpTo4(textEnd + 1);
                break;
            }
            default: break;
        }
        // Rounded positions can pass size, which also ends the loop.
        mDataValues.push_back(std::move(value));
    }
}

int32_t AAX_CChunkDataParser::GetChunkVersion()
{
    // -1 until SetChunkData has read a non-null chunk.
    return mChunkVersion;
}

void AAX_CChunkDataParser::AlignTo4(int32_t& position)
{
    position = static_cast<int32_t>(RoundUpTo4(position));
}
