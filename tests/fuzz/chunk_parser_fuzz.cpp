// The chunk data parser reads chunks that hosts hand back from stored projects. The input is a chunk
// record: a 56-byte header (zero-padded when the input is shorter) followed by the data bytes.
// Checks: nothing is read outside the record, every find is consistent with the records, and a
// parser without unknown-type records writes data that reads back as the same records.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AAX_CChunkDataParser.h"

namespace
{
constexpr size_t kHeaderSize = 56;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

int32_t ReadInt32(const unsigned char* at)
{
    int32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

const AAX_SPlugInChunk* AsChunk(const std::vector<unsigned char>& record)
{
    return reinterpret_cast<const AAX_SPlugInChunk*>(record.data());
}

bool SameRecords(const std::vector<AAX_CChunkDataParser::DataValue>& a,
                 const std::vector<AAX_CChunkDataParser::DataValue>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].mDataType != b[i].mDataType || a[i].mValue != b[i].mValue || !(a[i].mDataName == b[i].mDataName)
            || a[i].mDataName.Length() != b[i].mDataName.Length() || !(a[i].mStringValue == b[i].mStringValue)
            || a[i].mStringValue.Length() != b[i].mStringValue.Length())
            return false;
    }
    return true;
}

// A find may succeed only with the value of a record of that name and of its own type.
template <typename Matches>
bool SomeRecord(const std::vector<AAX_CChunkDataParser::DataValue>& records, const AAX_CString& name, int32_t type,
                Matches matches)
{
    for (const AAX_CChunkDataParser::DataValue& record : records)
        if (record.mDataName == name && record.mDataType == type && matches(record))
            return true;
    return false;
}

void RunEveryFind(AAX_CChunkDataParser& parser)
{
    using Record = AAX_CChunkDataParser::DataValue;
    const std::vector<Record> records = parser.Records();
    for (const Record& record : records)
    {
        const AAX_CString& name = record.mDataName;

        const int32_t index = parser.FindIndex(name);
        Check(index >= 0 && size_t(index) < records.size() && records[size_t(index)].mDataName == name);

        double d = 0;
        if (parser.FindDouble(name.Get(), &d))
            Check(SomeRecord(records, name, AAX_CChunkDataParser::kType_Double,
                             [&](const Record& r) { return std::memcmp(&r.mValue, &d, sizeof(d)) == 0; }));
        int32_t i = 0;
        if (parser.FindInt32(name.Get(), &i))
            Check(SomeRecord(records, name, AAX_CChunkDataParser::kType_Int32,
                             [&](const Record& r) { return uint32_t(r.mValue) == uint32_t(i); }));
        AAX_CString text("\x01" "unset");
        if (parser.FindString(name.Get(), &text))
            Check(SomeRecord(records, name, AAX_CChunkDataParser::kType_String,
                             [&](const Record& r) { return r.mStringValue == text; }));
        else
            Check(text == AAX_CString("\x01" "unset"));
    }

    const AAX_CString absent("\x01" "absent");
    bool present = false;
    for (const Record& record : records)
        present = present || record.mDataName == absent;
    Check((parser.FindIndex(absent) >= 0) == present);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly as large as the input says, so that any read past it is caught.
    const size_t dataBytes = size > kHeaderSize ? size - kHeaderSize : 0;
    std::vector<unsigned char> record(kHeaderSize + dataBytes, 0);
    if (size > 0)
        std::memcpy(record.data(), data, size);

    // A host hands a size no larger than its buffer; negative and short sizes stay as they are.
    if (int64_t(ReadInt32(record.data())) > int64_t(dataBytes))
    {
        const int32_t available = int32_t(dataBytes);
        std::memcpy(record.data(), &available, sizeof(available));
    }

    AAX_CChunkDataParser parser;
    parser.SetChunkData(AsChunk(record));
    Check(parser.GetChunkVersion() == ReadInt32(record.data() + 4));

    RunEveryFind(parser);

    for (const AAX_CChunkDataParser::DataValue& value : parser.Records())
        if (value.mDataType == AAX_CChunkDataParser::kType_Unknown)
            return 0;

    const int32_t written = parser.GetChunkDataSize();
    Check(written >= 4 && written % 4 == 0);
    std::vector<unsigned char> copy(kHeaderSize + size_t(written), 0xAB);
    Check(parser.GetChunkData(reinterpret_cast<AAX_SPlugInChunk*>(copy.data())) == 0);
    Check(ReadInt32(copy.data()) == written);

    AAX_CChunkDataParser reread;
    reread.SetChunkData(AsChunk(copy));
    Check(SameRecords(parser.Records(), reread.Records()));
    return 0;
}
