// AAX_CChunkDataParser: the chunk data format byte for byte, reading back, the resumable search,
// and chunks from the host that lie about their contents.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CChunkDataParser.h"
#include "AAX_Trace.h"
#include "AAX_VHostServices.h"
#include "WrapperTesting.h"

using namespace hostsim;
using Bytes = std::vector<uint8_t>;
using Parser = AAX_CChunkDataParser;

namespace
{
// The bytes before the data in a chunk record. These tests set only the first eight (declared
// size, then version) and fill the rest with 0xEE.
constexpr size_t kHeader = 56;

// A chunk record as the host hands it over: a 56-byte header (data size, version, the host's
// fields) followed by exactly the data bytes, on the heap so that the sanitizers see any read past.
class ChunkRecord
{
public:
    // The declared size defaults to the true data size; the other constructor lets a test declare
    // a size that disagrees with the bytes.
    explicit ChunkRecord(const Bytes& data, int32_t version = 7) : ChunkRecord(data, int32_t(data.size()), version) {}
    // The allocation is exactly header plus data, so any read past the last data byte leaves the
    // allocation. Size and version are copied in host byte order.
    ChunkRecord(const Bytes& data, int32_t declaredSize, int32_t version)
        : mBytes(new uint8_t[kHeader + data.size()]), mSize(kHeader + data.size())
    {
        std::memset(mBytes.get(), 0xEE, kHeader);
        std::memcpy(mBytes.get(), &declaredSize, 4);
        std::memcpy(mBytes.get() + 4, &version, 4);
        // Guarded because an empty vector's data pointer may be null, and memcpy must not be given
        // null even for zero bytes.
        if (!data.empty())
            std::memcpy(mBytes.get() + kHeader, data.data(), data.size());
    }

    const AAX_SPlugInChunk* Chunk() const { return reinterpret_cast<const AAX_SPlugInChunk*>(mBytes.get()); }

private:
    std::unique_ptr<uint8_t[]> mBytes;
    size_t mSize;
};

// What GetChunkData writes: data size field and data bytes, in a record just large enough.
struct Written
{
    AAX_Result result;
    int32_t sizeField;
    Bytes data;
};

// The buffer is filled with 0xCD and the size field is seeded with -99, so a call that writes
// nothing shows through. The result is the size field as written and every byte past the header.
Written Write(Parser& parser)
{
    const int32_t size = parser.GetChunkDataSize();
    std::vector<uint8_t> record(kHeader + size_t(size), 0xCD);
    const int32_t unset = -99;
    std::memcpy(record.data(), &unset, 4);
    Written written;
    written.result = parser.GetChunkData(reinterpret_cast<AAX_SPlugInChunk*>(record.data()));
    std::memcpy(&written.sizeField, record.data(), 4);
    written.data.assign(record.begin() + kHeader, record.end());
    return written;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Str(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Each chunk's data begins with these four bytes; a parser with no records writes exactly them.
const Bytes kMarker = {1, 1, 1, 1};

// A parser record flattened for comparison; value holds the raw bits of numeric records.
struct RecordView
{
    int32_t type;
    std::string name;
    uint64_t value;
    std::string text;
    bool operator==(const RecordView& o) const { return type == o.type && name == o.name && value == o.value && text == o.text; }
};

// gtest uses this in failure messages; the value is printed in hex because it holds raw bits.
void PrintTo(const RecordView& r, std::ostream* os)
{
    *os << "{" << r.type << ", \"" << r.name << "\", " << std::hex << r.value << std::dec << ", \"" << r.text << "\"}";
}

// Strings are built from Get and Length, so any bytes past a zero terminator would still be
// compared.
std::vector<RecordView> View(const Parser& parser)
{
    std::vector<RecordView> records;
    for (const Parser::DataValue& r : parser.Records())
        records.push_back({r.mDataType, std::string(r.mDataName.Get(), r.mDataName.Length()), r.mValue,
                           std::string(r.mStringValue.Get(), r.mStringValue.Length())});
    return records;
}

// The bit pattern of a double, the form a double record keeps in its value.
uint64_t Bits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return bits;
}
} // namespace

struct FormatCase
{
    const char* name;
    void (*fill)(Parser&);
    Bytes data;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChunkFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(ChunkFormat, WritesExactlyTheseBytesAndReadsThemBackAsTheSameRecords)
{
    Parser parser;
    // Each case's fill adds the records whose bytes the case expects.
    GetParam().fill(parser);

    const Written written = Write(parser);
    EXPECT_EQ(written.result, 0);
    // The reported size, the size field written and the bytes written must all agree with the
    // expected data.
    EXPECT_EQ(parser.GetChunkDataSize(), int32_t(GetParam().data.size()));
    EXPECT_EQ(written.sizeField, int32_t(GetParam().data.size()));
    EXPECT_EQ(written.data, GetParam().data);

    Parser reread;
    // Reading back with version 3 also checks that the version comes from the chunk header.
    reread.SetChunkData(ChunkRecord(written.data, 3).Chunk());
    EXPECT_EQ(View(reread), View(parser));
    EXPECT_EQ(reread.GetChunkVersion(), 3);
}

// Each record is a key made of the type letter, an underscore and the name, then a zero terminator
// padded with zeros to a multiple of 4, then the value. Worked: "d_gain" runs from offset 4 to 10,
// and two zeros take it to 12. "d_ga" ends exactly at 8, yet still gets four zeros, because the
// terminator always takes at least one byte. Text values follow the same rule.
INSTANTIATE_TEST_SUITE_P(
    ChunkDataParser, ChunkFormat,
    ::testing::Values(
        FormatCase{"Empty", [](Parser&) {}, kMarker},
        FormatCase{"DoubleWithFourLetterName", [](Parser& p) { p.AddDouble("gain", 0.5); },
                   Cat({kMarker, Str("d_gain"), {0, 0}, {0x3F, 0xE0, 0, 0, 0, 0, 0, 0}})},
        FormatCase{"DoubleWithOneLetterName", [](Parser& p) { p.AddDouble("g", -2.0); },
                   Cat({kMarker, Str("d_g"), {0}, {0xC0, 0, 0, 0, 0, 0, 0, 0}})},
        FormatCase{"DoubleWithTwoLetterName", [](Parser& p) { p.AddDouble("ga", 1.0); },
                   Cat({kMarker, Str("d_ga"), {0, 0, 0, 0}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}})},
        FormatCase{"DoubleWithThreeLetterName", [](Parser& p) { p.AddDouble("gai", 1.0); },
                   Cat({kMarker, Str("d_gai"), {0, 0, 0}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}})},
        FormatCase{"DoubleWithFiveLetterName", [](Parser& p) { p.AddDouble("gains", 1.0); },
                   Cat({kMarker, Str("d_gains"), {0}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}})},
        FormatCase{"NegativeInt32WithOneLetterName", [](Parser& p) { p.AddInt32("a", -2); },
                   Cat({kMarker, Str("l_a"), {0}, {0xFF, 0xFF, 0xFF, 0xFE}})},
        FormatCase{"Int32IsBigEndian", [](Parser& p) { p.AddInt32("abcd", 0x01020304); },
                   Cat({kMarker, Str("l_abcd"), {0, 0}, {1, 2, 3, 4}})},
        FormatCase{"TextOfTwoCharacters", [](Parser& p) { p.AddString("n", AAX_CString("ab")); },
                   Cat({kMarker, Str("r_n"), {0}, Str("ab"), {0, 0}})},
        FormatCase{"TextOfThreeCharacters", [](Parser& p) { p.AddString("n", AAX_CString("abc")); },
                   Cat({kMarker, Str("r_n"), {0}, Str("abc"), {0}})},
        FormatCase{"EmptyText", [](Parser& p) { p.AddString("n", AAX_CString("")); },
                   Cat({kMarker, Str("r_n"), {0}, {0, 0, 0, 0}})},
        FormatCase{"SeveralRecordsInOrder",
                   [](Parser& p) {
                       // Records are written in the order they were added, and a repeated name
                       // makes a second record rather than replacing the first.
                       p.AddInt32("b", 1);
                       p.AddString("t", AAX_CString("xyzzy"));
                       p.AddDouble("a", 0.25);
                       p.AddInt32("b", 2);
                   },
                   Cat({kMarker, Str("l_b"), {0}, {0, 0, 0, 1}, Str("r_t"), {0}, Str("xyzzy"), {0, 0, 0},
                        Str("d_a"), {0}, {0x3F, 0xD0, 0, 0, 0, 0, 0, 0}, Str("l_b"), {0}, {0, 0, 0, 2}})}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(ChunkDataParser, ReadsFloatAndSixteenBitRecordsAndWritesThemAgain)
{
    // No Add makes these two types; they come only from a host's chunk.
    const Bytes data = Cat({kMarker, Str("f_f"), {0}, {0x3F, 0xC0, 0, 0}, Str("s_s"), {0}, {0xFF, 0xFE, 0x12, 0x34}});
    Parser parser;
    parser.SetChunkData(ChunkRecord(data).Chunk());
    // The float keeps its four bytes as its value; the 16-bit value takes only the first two of
    // its four-byte slot.
    EXPECT_EQ(View(parser), (std::vector<RecordView>{{Parser::kType_Float, "f", 0x3FC00000, ""},
                                                     {Parser::kType_Int16, "s", 0xFFFE, ""}}));

    // The 16-bit value goes back without the bytes that followed it.
    const Bytes expected = Cat({kMarker, Str("f_f"), {0}, {0x3F, 0xC0, 0, 0}, Str("s_s"), {0}, {0xFF, 0xFE, 0, 0}});
    // The write puts back the two value bytes and zero-fills the rest of the slot.
    EXPECT_EQ(Write(parser).data, expected);
}

TEST(ChunkDataParser, FindsAnswerOnlyForTheirOwnTypeAndLeaveTheOutputAloneOtherwise)
{
    Parser parser;
    parser.AddInt32("n", -7);
    parser.AddDouble("d", 2.5);
    parser.AddString("s", AAX_CString("text"));

    int32_t i = 0;
    double d = 0;
    AAX_CString s("untouched");
    EXPECT_TRUE(parser.FindInt32("n", &i));
    EXPECT_EQ(i, -7);
    d = 99;
    // A record found under the name but of another type gives false and writes nothing.
    EXPECT_FALSE(parser.FindDouble("n", &d));
    EXPECT_EQ(d, 99);
    EXPECT_TRUE(parser.FindDouble("d", &d));
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(parser.FindString("s", &s));
    EXPECT_EQ(s, AAX_CString("text"));

    i = 42;
    EXPECT_FALSE(parser.FindInt32("missing", &i));
    EXPECT_FALSE(parser.FindInt32("s", &i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(parser.FindString("n", &s));
    EXPECT_EQ(s, AAX_CString("text"));
}

TEST(ChunkDataParser, AWrongTypeHitGivesFalseEvenWhenARightOneFollows)
{
    Parser parser;
    parser.AddInt32("x", 1);
    parser.AddDouble("x", 2.0);
    double d = 0;
    // The search stops at the first record whose name matches, even though its type is wrong.
    EXPECT_FALSE(parser.FindDouble("x", &d));
    // The search resumed after the first hit and now finds the double.
    EXPECT_TRUE(parser.FindDouble("x", &d));
    EXPECT_EQ(d, 2.0);
}

TEST(ChunkDataParser, SearchResumesAfterTheLastHitAndWrapsRound)
{
    Parser parser;
    for (const char* name : {"a", "b", "c"})
        parser.AddInt32(name, 0);

    EXPECT_EQ(parser.FindIndex(AAX_CString("b")), 1);
    // After the hit at 1, the search starts at 2, finds no match before the end, and wraps round
    // to 0.
    EXPECT_EQ(parser.FindIndex(AAX_CString("a")), 0); // looked at c, then wrapped
    EXPECT_EQ(parser.FindIndex(AAX_CString("c")), 2);
    EXPECT_EQ(parser.FindIndex(AAX_CString("a")), 0); // last hit was the last record: starts at 0
    EXPECT_EQ(parser.FindIndex(AAX_CString("zz")), -1);
    EXPECT_EQ(parser.FindIndex(AAX_CString("b")), 1);
}

TEST(ChunkDataParser, TwoRecordsOfOneNameAreFoundInTurn)
{
    Parser parser;
    parser.AddInt32("x", 10);
    parser.AddInt32("y", 0);
    parser.AddInt32("x", 20);
    std::vector<int32_t> found;
    // Each find resumes after the previous hit and skips y, so four finds alternate 10, 20, 10,
    // 20.
    for (int i = 0; i < 4; ++i)
    {
        int32_t value = 0;
        EXPECT_TRUE(parser.FindInt32("x", &value));
        found.push_back(value);
    }
    EXPECT_EQ(found, (std::vector<int32_t>{10, 20, 10, 20}));
}

TEST(ChunkDataParser, ClearForgetsRecordsSearchAndVersion)
{
    Parser parser;
    parser.SetChunkData(ChunkRecord(Cat({kMarker, Str("l_a"), {0}, {0, 0, 0, 5}}), 12).Chunk());
    EXPECT_EQ(parser.GetChunkVersion(), 12);
    EXPECT_EQ(parser.FindIndex(AAX_CString("a")), 0);

    parser.Clear();
    // After Clear, the version is -1 and the size is 4, just the marker.
    EXPECT_EQ(parser.GetChunkVersion(), -1);
    EXPECT_TRUE(parser.Records().empty());
    EXPECT_EQ(parser.GetChunkDataSize(), 4);
}

TEST(ChunkDataParser, AlignTo4RoundsUp)
{
    Parser parser;
    const int32_t cases[][2] = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {253, 256}};
    // Values already on a multiple of 4, such as 0 and 4, stay put; every other value goes up to
    // the next multiple, so 253 becomes 256.
    for (const auto& c : cases)
    {
        int32_t position = c[0];
        parser.AlignTo4(position);
        EXPECT_EQ(position, c[1]) << c[0];
    }
}

TEST(ChunkDataParser, KeysAreTypedByTheirFirstCharacterOnly)
{
    // "dXname" is a double named "name": the type comes from the first character alone, and the
    // name starts at the third. "x_odd" has no known type and takes no value bytes, so "l_n"
    // starts right after its padding, at offset 28.
    const Bytes data = Cat({kMarker, Str("dXname"), {0, 0}, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, Str("x_odd"), {0, 0, 0},
                            Str("l_n"), {0}, {0, 0, 0, 9}});
    Parser parser;
    parser.SetChunkData(ChunkRecord(data).Chunk());
    EXPECT_EQ(View(parser), (std::vector<RecordView>{{Parser::kType_Double, "name", Bits(1.0), ""},
                                                     {Parser::kType_Unknown, "odd", 0, ""},
                                                     {Parser::kType_Int32, "n", 9, ""}}));
    int32_t i = 0;
    double d = 0;
    AAX_CString s;
    // A record of unknown type answers no find, whatever type is asked for.
    EXPECT_FALSE(parser.FindInt32("odd", &i));
    EXPECT_FALSE(parser.FindDouble("odd", &d));
    EXPECT_FALSE(parser.FindString("odd", &s));
}

// Chunks that yield no records, but whose version is taken all the same.
struct EmptyCase
{
    const char* name;
    Bytes data;
    int32_t declaredSize;
};

void PrintTo(const EmptyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChunkWithoutRecords : public ::testing::TestWithParam<EmptyCase>
{
};

TEST_P(ChunkWithoutRecords, LeavesNoRecordsAndTakesTheVersion)
{
    Parser parser;
    // A record added beforehand shows that setting a chunk drops earlier records, even when the
    // chunk yields none.
    parser.AddInt32("old", 1);
    parser.SetChunkData(ChunkRecord(GetParam().data, GetParam().declaredSize, 21).Chunk());
    EXPECT_TRUE(parser.Records().empty());
    EXPECT_EQ(parser.GetChunkVersion(), 21);
}

const Bytes kOneInt = Cat({kMarker, Str("l_a"), {0}, {0, 0, 0, 5}});

// A size of 4 stops after the marker, even with bytes behind it. A wrong marker, a size below 4,
// no data, and negative sizes down to the most negative value all yield no records.
INSTANTIATE_TEST_SUITE_P(
    ChunkDataParser, ChunkWithoutRecords,
    ::testing::Values(EmptyCase{"OnlyTheMarker", kMarker, 4},
                      EmptyCase{"SizeFourWithMoreBehind", kOneInt, 4},
                      EmptyCase{"WrongMarker", Cat({{1, 1, 1, 0}, Str("l_a"), {0}, {0, 0, 0, 5}}), 12},
                      EmptyCase{"SizeBelowFour", kOneInt, 3},
                      EmptyCase{"NoData", {}, 0},
                      EmptyCase{"NegativeSize", kOneInt, -12},
                      EmptyCase{"MostNegativeSize", kOneInt, INT32_MIN}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

// Chunks whose last record runs past the data: the walk ends there and drops it, keeping what came
// before. The record buffers end exactly at the declared data, so a read past it is caught.
struct TruncatedCase
{
    const char* name;
    Bytes tail;
};

void PrintTo(const TruncatedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChunkCutShort : public ::testing::TestWithParam<TruncatedCase>
{
};

TEST_P(ChunkCutShort, DropsTheUnfinishedRecordAndKeepsTheOnesBefore)
{
    Parser parser;
    // Each tail follows one complete int record, which must survive the cut.
    parser.SetChunkData(ChunkRecord(Cat({kOneInt, GetParam().tail})).Chunk());
    EXPECT_EQ(View(parser), (std::vector<RecordView>{{Parser::kType_Int32, "a", 5, ""}}));
}

// A key that reaches the end without a terminator, a key past the 255-byte limit, value bytes cut
// short, and text with no terminator.
INSTANTIATE_TEST_SUITE_P(
    ChunkDataParser, ChunkCutShort,
    ::testing::Values(TruncatedCase{"KeyWithoutTerminator", Str("d_gain")},
                      TruncatedCase{"KeyLongerThan255Bytes", Cat({Str("l_" + std::string(300, 'k')), {0}, {0, 0, 0, 1}})},
                      TruncatedCase{"DoubleWithHalfItsBytes", Cat({Str("d_g"), {0}, {0x3F, 0xF0, 0, 0}})},
                      TruncatedCase{"DoubleWithNoBytes", Cat({Str("d_g"), {0}})},
                      TruncatedCase{"Int32WithTwoBytes", Cat({Str("l_g"), {0}, {0, 1}})},
                      TruncatedCase{"TextWithoutTerminator", Cat({Str("r_t"), {0}, Str("abcdefg")})},
                      TruncatedCase{"TextWithNoBytes", Cat({Str("r_t"), {0}})}),
    [](const ::testing::TestParamInfo<TruncatedCase>& info) { return std::string(info.param.name); });

TEST(ChunkDataParser, ReadsNothingBeyondTheDeclaredSize)
{
    // The buffer holds two records; the size covers the first and half of the second.
    const Bytes data = Cat({kOneInt, Str("l_b"), {0}, {0, 0, 0, 6}});
    Parser parser;
    // kOneInt is 12 bytes; 6 more cover "l_b", its terminator and two value bytes, so the second
    // record is cut off even though the buffer holds all of it.
    parser.SetChunkData(ChunkRecord(data, int32_t(kOneInt.size()) + 6, 0).Chunk());
    EXPECT_EQ(View(parser), (std::vector<RecordView>{{Parser::kType_Int32, "a", 5, ""}}));
}

TEST(ChunkDataParser, LongestKeyThatFitsIsRead)
{
    // 254 key bytes and the terminator: the 255 bytes a key may take.
    const std::string name(252, 'n');
    Parser parser;
    parser.AddInt32(name.c_str(), 3);
    const Written written = Write(parser);
    Parser reread;
    reread.SetChunkData(ChunkRecord(written.data).Chunk());
    EXPECT_EQ(View(reread), View(parser));
}

TEST(ChunkDataParser, NullChunksAreRefusedSafely)
{
    Parser parser;
    parser.AddInt32("a", 1);
    // A null chunk for writing answers -333; reading from a null chunk drops the records and
    // resets the version to -1, as Clear does.
    EXPECT_EQ(parser.GetChunkData(nullptr), -333);
    parser.SetChunkData(nullptr);
    EXPECT_TRUE(parser.Records().empty());
    EXPECT_EQ(parser.GetChunkVersion(), -1);
}

class ChunkWriterTrace : public HostTest
{
protected:
    void TearDown() override
    {
        // Host services are let go before the base class's balance check runs.
        AAXSetHostServices(nullptr);
        HostTest::TearDown();
    }
};

TEST_F(ChunkWriterTrace, AnUnknownTypeRecordNeverFitsAndIsReportedWithMinus333)
{
    // The factory makes objects of this class offering the host-services interface, and the root
    // offers the factory so that AAXSetHostServices can make one.
    host.DefineClass(HostServicesClass(), "host services", [](HostObject& made) { made.Offer(HostServicesInterface()); });
    HostObject& root = host.NewObject("host").OfferFactory();
    AAXSetHostServices(root.Unknown());
    // Cleared so that only calls made by the write are seen.
    host.ClearCalls();

    Parser parser;
    // "x_odd" yields one record of unknown type.
    parser.SetChunkData(ChunkRecord(Cat({kMarker, Str("x_odd"), {0, 0, 0}})).Chunk());
    ASSERT_EQ(parser.Records().size(), 1u);

    const Written written = Write(parser);
    EXPECT_EQ(written.result, -333);
    // On failure the size field keeps the -99 seed.
    EXPECT_EQ(written.sizeField, -99) << "the data size must be left alone on failure";

    std::vector<std::pair<int64_t, std::string>> traces;
    // Position 4 calls carry a trace's priority and text; the write must make exactly this one
    // trace.
    for (const Call& call : host.OperationCalls())
        if (call.position == 4)
            traces.emplace_back(call.args.at(0).Int(), call.args.at(1).Text());
    const std::vector<std::pair<int64_t, std::string>> expected = {
        {0x8000000, "AAX_CChunkDataParser::GetChunkData ERROR: aborting: chunk data will overflow buffer"}};
    EXPECT_EQ(traces, expected);
}
