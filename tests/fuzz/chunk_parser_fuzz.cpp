// The chunk data parser reads chunks that hosts hand back from stored projects. The input is a chunk
// record: a 56-byte header (zero-padded when the input is shorter) followed by the data bytes.
// Checks: nothing is read outside the record, every find is consistent with the records, a parser
// without unknown-type records writes data that reads back as the same records, and one with such a
// record fails to write without touching the size field or writing past the size it reported.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AAX_CChunkDataParser.h"
#include "ChunkRecordInput.h"

using namespace chunkfuzz;

namespace
{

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
    std::vector<unsigned char> record = RecordFromInput(data, size);

    AAX_CChunkDataParser parser;
    parser.SetChunkData(AsChunk(record));
    Check(parser.GetChunkVersion() == ReadInt32(record.data() + 4));

    RunEveryFind(parser);

    bool unknownType = false;
    for (const AAX_CChunkDataParser::DataValue& value : parser.Records())
        unknownType = unknownType || value.mDataType == AAX_CChunkDataParser::kType_Unknown;

    const int32_t written = parser.GetChunkDataSize();
    Check(written >= 4 && written % 4 == 0);
    std::vector<unsigned char> copy(kHeaderSize + size_t(written), 0xAB);
    const AAX_Result result = parser.GetChunkData(reinterpret_cast<AAX_SPlugInChunk*>(copy.data()));
    if (unknownType)
    {
        // An unknown-type record never fits what the size promised; the size field stays as it was.
        Check(result == -333 && ReadInt32(copy.data()) == int32_t(0xABABABAB));
        return 0;
    }
    Check(result == 0);
    Check(ReadInt32(copy.data()) == written);

    AAX_CChunkDataParser reread;
    reread.SetChunkData(AsChunk(copy));
    Check(SameRecords(parser.Records(), reread.Records()));
    return 0;
}
