// The "Complete Controls State" chunk as a host uses it: the size handshake, save in one instance,
// restore and compare in another, and records that come back damaged or from elsewhere.
#include <algorithm>
#include <limits>

#include "EffectTesting.h"

using namespace effecttest;

namespace
{
// The one chunk id the effect answers for; every call below uses it unless a row or step
// deliberately sends another id.
const AAX_CTypeID kControls = 0x656C636Bu; // 'elck'

// Asks for the size, then for the chunk, as a host saves a project.
ChunkRecord Save(const Driver& effect)
{
    uint32_t size = 0;
    EXPECT_EQ(effect.Call(kGetChunkSize, kControls, &size), 0);
    // The record is sized from the answer just given, because the effect only fills a chunk whose
    // size matches the size it last reported.
    ChunkRecord record(size);
    // Offset 20 of the record header holds the chunk id; it is written before the chunk call so
    // the saved record carries it when later compared or restored.
    record.SetInt32At(20, int32_t(kControls)); // the host files the chunk under its id
    // EXPECT rather than ASSERT, so a refused chunk still returns the record and the caller's own
    // checks report the damage.
    EXPECT_EQ(effect.Call(kGetChunk, kControls, record.Get()), 0);
    return record;
}

bool Compare(const Driver& effect, ChunkRecord& record)
{
    // Seeded with 7, which is neither false nor true, so the check below catches an effect that
    // reports success without ever writing the flag.
    AAX_CBoolean equal = 7;
    EXPECT_EQ(effect.Call(kCompareActiveChunk, static_cast<const AAX_SPlugInChunk*>(record.Get()), &equal), 0);
    EXPECT_TRUE(equal == 0 || equal == 1);
    return equal == 1;
}

// Builds byte vectors from a mix of character and numeric literals; each value is cast to unsigned
// char, so anything above 255 keeps only its low byte.
std::vector<unsigned char> Bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> bytes;
    for (int v : values)
        bytes.push_back(static_cast<unsigned char>(v));
    return bytes;
}

// True when needle occurs as one contiguous run anywhere in haystack, used to prove a key's name
// is absent from the saved data.
bool Contains(const std::vector<unsigned char>& haystack, const std::string& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// A record with the given data bytes, its size field as claimed.
ChunkRecord RecordOf(const std::vector<unsigned char>& data, int32_t claimedSize, AAX_CTypeID id = kControls)
{
    // The record holds exactly data.size() data bytes, so the effect cannot read past them
    // unnoticed; the claimed size is written separately and may disagree with that.
    ChunkRecord record(uint32_t(data.size()), 0);
    record.SetInt32At(0, claimedSize);
    record.SetInt32At(20, int32_t(id));
    // Data bytes start after the 56-byte header; offsets 0, 20 and 24 within that header hold the
    // size, the id and the name.
    std::copy(data.begin(), data.end(), record.Bytes().begin() + 56);
    return record;
}
} // namespace

TEST_F(EffectHostTest, OneChunkIsOffered)
{
    const Instance instance = Open();
    int32_t count = 0;
    // Exactly one chunk is offered, so index 0 is the only valid index.
    EXPECT_EQ(instance.effect.Call(kGetNumberOfChunks, &count), 0);
    EXPECT_EQ(count, 1);

    struct IdRow
    {
        int32_t index;
        AAX_CTypeID id;
        int32_t result;
    };
    // Index 1 is one past the end and -1 is below it; both are refused with -20006.
    for (const IdRow& row : {IdRow{0, kControls, 0}, IdRow{1, 0, -20006}, IdRow{-1, 0, -20006}})
    {
        SCOPED_TRACE(row.index);
        // Seeded with all bits set, so the expected 0 on a refusal shows the effect clears the id
        // rather than leaving it as it was.
        AAX_CTypeID id = 0xFFFFFFFFu;
        EXPECT_EQ(instance.effect.Call(kGetChunkIDFromIndex, row.index, &id), row.result);
        EXPECT_EQ(id, row.id);
    }
}

TEST_F(EffectHostTest, GetChunkAnswersOnlyForTheSizeLastReported)
{
    KindParameter* text = nullptr;
    // The text parameter is kept by pointer so later steps can change its text after Open,
    // changing the chunk's size without going through the host.
    const Instance instance = Open(StandardSpecs(), [&text](TestEffect& effect) {
        text = new KindParameter("Text", Kind::Text);
        text->mText = "abc";
        effect.Add(text);
    });
    const Driver& effect = instance.effect;

    struct StepRow
    {
        const char* what;
        std::function<void()> before; // between size and chunk
        bool askSize;
        AAX_CTypeID id;
        int32_t result;
    };
    // The rows run in order against one instance, so the first row must come first: every later
    // row leaves a reported size behind.
    const std::vector<StepRow> rows = {
        {"chunk before any size", [] {}, false, kControls, -20008},
        {"size, then chunk", [] {}, true, kControls, 0},
        {"a value of the same size changes", [&] { EXPECT_EQ(effect.Update("Gain", 0.1), 0); }, true, kControls, 0},
        {"a text grows in between", [&] { text->mText = "abcdefgh"; }, true, kControls, -20008},
        {"a parameter is added in between", [&] { instance.object->Add(new KindParameter("More", Kind::Int32)); }, true,
         kControls, -20008},
        {"another chunk id", [] {}, true, 0x6A756365u, -20007},
    };
    for (const StepRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        uint32_t size = 0;
        if (row.askSize)
        {
            // Rows that skip this keep size at 0, so their record is only the header plus the 64
            // spare bytes.
            EXPECT_EQ(effect.Call(kGetChunkSize, kControls, &size), 0);
        }
        row.before();

        // 64 spare bytes make the record larger than needed, showing that a refusal comes from the
        // effect's state having changed since the size call, not from a buffer that is too small.
        ChunkRecord record(size + 64);
        // A copy taken before the call, used to check that a refused call writes nothing into the
        // host's record.
        const std::vector<unsigned char> untouched = record.Bytes();
        EXPECT_EQ(effect.Call(kGetChunk, row.id, record.Get()), row.result);
        if (row.result != 0)
        {
            EXPECT_EQ(record.Bytes(), untouched) << "a refused record is left as it was";
        }
    }

    // Seeded with 77 so that the expected 0 shows a refused id also clears the reported size.
    uint32_t size = 77;
    EXPECT_EQ(effect.Call(kGetChunkSize, 0x6A756365u, &size), -20007);
    EXPECT_EQ(size, 0u);
}

TEST_F(EffectHostTest, TheBypassAloneGivesTheMarkerOnly)
{
    // With only the master bypass, the chunk holds no parameter entries at all.
    const Instance instance = Open({{cDefaultMasterBypassID, "Master Bypass", 0.0f, ""}});
    uint32_t size = 0;
    ASSERT_EQ(instance.effect.Call(kGetChunkSize, kControls, &size), 0);
    EXPECT_EQ(size, 4u);

    ChunkRecord record(4);
    const std::vector<unsigned char> before = record.Bytes();
    ASSERT_EQ(instance.effect.Call(kGetChunk, kControls, record.Get()), 0);
    // The size field at offset 0 repeats the data size, 4 here; offset 4 holds -1.
    EXPECT_EQ(record.Int32At(0), 4);
    EXPECT_EQ(record.Int32At(4), -1);
    // The chunk name starts at offset 24 and is 23 characters long.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.Bytes().data() + 24)), "Complete Controls State");
    // The name field runs to offset 56, so 56 - 24 - 23 = 9 bytes after the name must be zero.
    EXPECT_EQ(std::vector<unsigned char>(record.Bytes().begin() + 24 + 23, record.Bytes().begin() + 56),
              std::vector<unsigned char>(56 - 24 - 23, 0));
    // Four bytes, each 1, are the marker every valid record starts with; the rows with no marker
    // or with too few bytes are refused.
    EXPECT_EQ(record.Data(), Bytes({1, 1, 1, 1}));
    // The host's own fields and the chunk id are the host's.
    EXPECT_TRUE(std::equal(before.begin() + 8, before.begin() + 24, record.Bytes().begin() + 8));
}

TEST_F(EffectHostTest, AFloatIsStoredAsADoubleEntry)
{
    const Instance instance = Open({{"Gain", "Gain", 0.25f, ""}});
    ChunkRecord record = Save(instance.effect);
    // The entry is a kind letter, an underscore and the name, then zero bytes bringing the key to
    // eight bytes, then the eight value bytes: 4 + 8 + 8 = 20 data bytes.
    EXPECT_EQ(record.Data(), Bytes({1, 1, 1, 1, 'd', '_', 'G', 'a', 'i', 'n', 0, 0, 0x3F, 0xD0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(EffectHostTest, ASavedStateRestoresIntoAnotherInstanceAndComparesEqual)
{
    const Instance saved = Open();
    ASSERT_EQ(saved.effect.Update("Gain", 0.125), 0);
    ASSERT_EQ(saved.effect.Update("Tune", 0.875), 0);
    ASSERT_EQ(saved.effect.Update(cDefaultMasterBypassID, 1.0), 0);
    ChunkRecord record = Save(saved.effect);
    EXPECT_FALSE(Contains(record.Data(), "MasterBypassID")) << "the bypass is not part of the state";

    const Instance restored = Open();
    EchoRequestsTo(restored);
    // A fresh instance still holds its own initial values, so before the restore it differs from
    // the saved record.
    EXPECT_FALSE(Compare(restored.effect, record));
    // Baseline for the change count, taken after the failed compare so that the compare itself
    // cannot be counted.
    const int32_t changes = restored.effect.Changes();

    EXPECT_EQ(restored.effect.Call(kSetChunk, kControls, static_cast<const AAX_SPlugInChunk*>(record.Get())), 0);
    EXPECT_DOUBLE_EQ(restored.effect.Normalized("Gain"), 0.125);
    EXPECT_DOUBLE_EQ(restored.effect.Normalized("Tune"), 0.875);
    // The bypass was saved as 1.0 but stays 0.0 here, because it is left out of the saved state.
    EXPECT_EQ(restored.effect.Normalized(cDefaultMasterBypassID), 0.0);
    EXPECT_TRUE(Compare(restored.effect, record));

    // The restore went through the host's updates; only those count, the restore itself does not.
    EXPECT_EQ(restored.effect.Changes(), changes + 2);

    // A compare does not depend on the bypass, and sees any other change.
    ASSERT_EQ(restored.effect.Update(cDefaultMasterBypassID, 1.0), 0);
    // Only the bypass has changed since the restore, and the compare ignores it.
    EXPECT_TRUE(Compare(restored.effect, record));
    ASSERT_EQ(restored.effect.Update("Tune", 0.5), 0);
    EXPECT_FALSE(Compare(restored.effect, record));

    // A record filed under another id is not ours to judge.
    ChunkRecord foreign = Save(restored.effect);
    // Offset 20 is the chunk id field; refiling the record under another id is enough to make it
    // foreign.
    foreign.SetInt32At(20, 0x6A756365);
    // Offset 56 is the first marker byte, so the data would not pass as a valid record either.
    foreign.Bytes()[56] = 0; // not even our data
    // Compared on the first instance, whose state differs from this record, yet the answer is
    // equal: a foreign record is not judged at all.
    EXPECT_TRUE(Compare(saved.effect, foreign));
    EXPECT_EQ(saved.effect.Call(kSetChunk, 0x6A756365u, static_cast<const AAX_SPlugInChunk*>(foreign.Get())), -20007);
}

TEST_F(EffectHostTest, EveryValueKindRestoresAndComparesByItsOwnRule)
{
    struct KindRow
    {
        const char* what;
        Kind kind;
        std::function<void(KindParameter&)> saveValue;
        std::function<void(KindParameter&)> otherValue;
        const char* restoredBy;
    };
    const std::vector<KindRow> rows = {
        {"int32", Kind::Int32, [](KindParameter& p) { p.mInt = -123456; }, [](KindParameter& p) { p.mInt = 5; }, "int32"},
        {"bool", Kind::Bool, [](KindParameter& p) { p.mBool = true; }, [](KindParameter& p) { p.mBool = false; }, "bool"},
        {"double", Kind::Double, [](KindParameter& p) { p.mDouble = 0.1; }, [](KindParameter& p) { p.mDouble = 0.2; },
         "double"},
        {"text", Kind::Text, [](KindParameter& p) { p.mText = "warm"; }, [](KindParameter& p) { p.mText = "cold"; }, "text"},
    };

    for (const KindRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        KindParameter* a = nullptr;
        KindParameter* b = nullptr;
        // Each instance adds one parameter of the row's kind under the same key K, so the record
        // saved from the first names a parameter the second also has.
        const Instance first = Open({}, [&](TestEffect& e) { e.Add(a = new KindParameter("K", row.kind)); });
        const Instance second = Open({}, [&](TestEffect& e) { e.Add(b = new KindParameter("K", row.kind)); });

        // The values are set on the parameter objects directly, so they change the saved state
        // without any host update.
        row.saveValue(*a);
        ChunkRecord record = Save(first.effect);
        row.otherValue(*b);
        EXPECT_FALSE(Compare(second.effect, record));

        EXPECT_EQ(second.effect.Call(kSetChunk, kControls, static_cast<const AAX_SPlugInChunk*>(record.Get())), 0);
        // sets lists each setter the restore called; exactly one call, through the row's own kind,
        // is expected.
        EXPECT_EQ(b->sets, std::vector<std::string>{row.restoredBy});
        EXPECT_TRUE(Compare(second.effect, record));
        // All four value fields are compared, not only the row's kind, so a restore that also
        // wrote another field would fail here.
        EXPECT_EQ(b->mInt, a->mInt);
        EXPECT_EQ(b->mBool, a->mBool);
        EXPECT_EQ(b->mDouble, a->mDouble);
        EXPECT_EQ(b->mText, a->mText);
        // Closes both instances before the next row opens two more.
        CloseAll();
    }
}

TEST_F(EffectHostTest, ComparingFloatsAndDoublesUsesFloatPrecision)
{
    KindParameter* exact = nullptr;
    // Gain is a float parameter from the specs; D holds a double, so both kinds take part in the
    // same compare.
    const Instance instance = Open({{"Gain", "Gain", 0.5f, ""}}, [&](TestEffect& e) { e.Add(exact = new KindParameter("D", Kind::Double)); });
    exact->mDouble = 0.1;
    ChunkRecord record = Save(instance.effect);

    exact->mDouble = 0.1 + 1e-12; // differs only beyond float precision
    EXPECT_TRUE(Compare(instance.effect, record));
    // NaN never equals the saved value, so even float-precision rounding cannot make this compare
    // equal.
    exact->mDouble = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Compare(instance.effect, record));
}

TEST_F(EffectHostTest, ARecordWithoutOneParameterLeavesThatParameterAlone)
{
    // The saved instance has only Gain, so its record holds no Tune entry.
    const Instance saved = Open({{"Gain", "Gain", 0.125f, ""}});
    ChunkRecord record = Save(saved.effect);

    const Instance restored = Open();
    EchoRequestsTo(restored);
    EXPECT_EQ(restored.effect.Call(kSetChunk, kControls, static_cast<const AAX_SPlugInChunk*>(record.Get())), 0);
    EXPECT_DOUBLE_EQ(restored.effect.Normalized("Gain"), 0.125);
    // 0.25 is the value Tune holds when no record has touched it.
    EXPECT_DOUBLE_EQ(restored.effect.Normalized("Tune"), 0.25);
    EXPECT_FALSE(Compare(restored.effect, record)) << "the missing entry makes the record different";
}

// Records as a damaged project or another plug-in might hand them back. Each record is exactly as
// large as its bytes, so that a read past them is caught under the sanitizers.
TEST_F(EffectHostTest, DamagedOrForeignRecordsChangeNothingTheyShouldNot)
{
    // One whole Gain entry in the same layout as the float test; the last row shows it restores
    // Gain to 0.125.
    const std::vector<unsigned char> gainEighth = {1, 1, 1, 1, 'd', '_', 'G', 'a', 'i', 'n', 0, 0, 0x3F, 0xC0, 0, 0, 0, 0, 0, 0};
    // A whole 20-byte Tune entry followed by a Gain entry cut after its first four value bytes, 32
    // bytes in all; only the Tune entry is applied.
    const std::vector<unsigned char> tuneFirst = {1, 1, 1, 1, 'd', '_', 'T', 'u', 'n', 'e', 0, 0, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0,
                                                  'd', '_', 'G', 'a', 'i', 'n', 0, 0, 0x3F, 0xC0, 0, 0};

    struct DamageRow
    {
        const char* what;
        std::vector<unsigned char> data;
        int32_t claimedSize;
        int32_t result;
        double gain; // what Gain holds afterwards (0.5 untouched)
        double tune; // what Tune holds afterwards (0.25 untouched)
    };
    // Sizes that are negative, zero or below the marker, and data without the marker, are refused
    // with -20026; every other row is accepted, and an entry is applied only when its key and
    // value lie wholly inside the claimed size.
    const std::vector<DamageRow> rows = {
        {"negative size", gainEighth, -4, -20026, 0.5, 0.25},
        {"most negative size", gainEighth, std::numeric_limits<int32_t>::min(), -20026, 0.5, 0.25},
        {"size 0", {}, 0, -20026, 0.5, 0.25},
        {"size below the marker", {1, 1, 1}, 3, -20026, 0.5, 0.25},
        {"no marker", {1, 1, 1, 0, 'd', '_', 'G', 'a', 'i', 'n', 0, 0, 0x3F, 0xC0, 0, 0, 0, 0, 0, 0}, 20, -20026, 0.5, 0.25},
        {"marker only", {1, 1, 1, 1}, 4, 0, 0.5, 0.25},
        {"size not a multiple of four", gainEighth, 19, 0, 0.5, 0.25},
        {"size cutting the value short", gainEighth, 16, 0, 0.5, 0.25},
        {"key without terminator", {1, 1, 1, 1, 'd', '_', 'G', 'a', 'i', 'n'}, 10, 0, 0.5, 0.25},
        {"a whole entry before a cut one", tuneFirst, 32, 0, 0.5, 0.5},
        {"entry of another kind", {1, 1, 1, 1, 'l', '_', 'G', 'a', 'i', 'n', 0, 0, 0, 0, 0, 1}, 16, 0, 0.5, 0.25},
        {"entry of an unknown kind", {1, 1, 1, 1, 'x', '_', 'G', 'a', 'i', 'n', 0, 0, 0x3F, 0xC0, 0, 0, 0, 0, 0, 0}, 20, 0, 0.5,
         0.25},
        {"text running past the end", {1, 1, 1, 1, 'r', '_', 'G', 'a', 'i', 'n', 0, 0, 'l', 'o', 'u', 'd'}, 16, 0, 0.5, 0.25},
        {"a whole entry", gainEighth, 20, 0, 0.125, 0.25},
    };

    for (const DamageRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const Instance instance = Open();
        EchoRequestsTo(instance);
        // The bypass is set to 1.0 first so the check after the restore shows no record, valid or
        // damaged, can change it.
        ASSERT_EQ(instance.effect.Update(cDefaultMasterBypassID, 1.0), 0);
        const int32_t changes = instance.effect.Changes();

        ChunkRecord record = RecordOf(row.data, row.claimedSize);
        const std::vector<unsigned char> before = record.Bytes();
        EXPECT_EQ(instance.effect.Call(kSetChunk, kControls, static_cast<const AAX_SPlugInChunk*>(record.Get())), row.result);
        EXPECT_DOUBLE_EQ(instance.effect.Normalized("Gain"), row.gain);
        EXPECT_DOUBLE_EQ(instance.effect.Normalized("Tune"), row.tune);
        EXPECT_EQ(instance.effect.Normalized(cDefaultMasterBypassID), 1.0);
        // No row restores both Gain and Tune, so this is false for every row: each record lacks a
        // whole entry for one of them, and a missing entry makes the compare unequal.
        const bool complete = row.gain != 0.5 && row.tune != 0.25;
        EXPECT_EQ(Compare(instance.effect, record), complete);
        EXPECT_EQ(record.Bytes(), before) << "the host's record is read only";

        // Neither the restore nor the compare counts as a change, and saving works as before.
        EXPECT_EQ(instance.effect.Changes(), changes + (row.gain != 0.5) + (row.tune != 0.25));
        // Saving after any of these records must still succeed and give a record that compares
        // equal to the current state.
        ChunkRecord again = Save(instance.effect);
        EXPECT_TRUE(Compare(instance.effect, again));
        CloseAll();
    }
}

TEST_F(EffectHostTest, ANullRecordIsRefused)
{
    const Instance instance = Open();
    const AAX_SPlugInChunk* none = nullptr;
    // Seeded with 1 so that the expected 0 shows a refused compare clears the flag.
    AAX_CBoolean equal = 1;
    EXPECT_EQ(instance.effect.Call(kSetChunk, kControls, none), -20044);
    EXPECT_EQ(instance.effect.Call(kCompareActiveChunk, none, &equal), -20044);
    EXPECT_EQ(equal, 0);
    uint32_t size = 0;
    // The size is asked first, so the refusal that follows comes from the null record and not from
    // a size mismatch.
    ASSERT_EQ(instance.effect.Call(kGetChunkSize, kControls, &size), 0);
    EXPECT_EQ(instance.effect.Call(kGetChunk, kControls, static_cast<AAX_SPlugInChunk*>(nullptr)), -20044);
}
