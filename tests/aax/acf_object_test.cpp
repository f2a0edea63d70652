// The host's view of library objects: queries by id, reference counts and deletion, all through
// the objects' tables of operations.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CEffectParameters.h"
#include "BareGUI.h"
#include "hostsim/LibraryDriver.h"

using hostsim::Guid;
using hostsim::LibraryInterface;

namespace
{
// Asking for this id answers the object's outer unknown, and each test uses it to take the
// object's first reference, kept in a pointer named keeper.
const Guid kUnknownId = Guid::Parse("{00000000-0000-0000-C000-000000000046}");
// Ids under which a Parameters object answers its own interface pointer and a GUI object answers
// not offered; QueryCases turns each id into one case of each kind.
const Guid kParametersIds[] = {Guid::Parse("{964E333D-334C-533F-C2C7-3834C3C23E3E}"),
                               Guid::Parse("{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}"),
                               Guid::Parse("{D2540E9D-9163-42BB-A6FD-81E10EA32498}"),
                               Guid::Parse("{2E485536-31A3-4697-9C16-E59BF6B28A41}")};
// Only the GUI object answers this id with its own interface; the Parameters object refuses it.
const Guid kGuiId = Guid::Parse("{964E323D-424C-5E1A-2227-282423222E1E}");
// An id that neither kind of object offers.
const Guid kForeignId = Guid::Parse("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

// The result each refused query must give, written as an unsigned bit pattern and cast so that the
// constant keeps its sign bit.
const int32_t kNoInterface = int32_t(0x80000004u);

// What happened to a library object at its end.
struct Fate
{
    // Probed appends to this in order, and the tests expect it to stay empty until the release
    // that reaches zero.
    std::vector<std::string> events;
};

// A library object that notes its final release and its destruction.
template <class Base>
class Probed : public Base
{
public:
    // The Fate is held by reference and written from the destructor, so it must outlive the
    // object.
    explicit Probed(Fate& fate) : mFate(fate) {}
    ~Probed() override { mFate.events.push_back("destroyed"); }
    // The tests expect this note to come before the destructor's, within the one release that
    // reaches zero.
    void FinalReleaseHook() override { mFate.events.push_back("final release"); }

private:
    Fate& mFate;
};

// Which of the two library object types Make builds.
enum class Kind
{
    Parameters,
    GUI
};

// A new library object and the interface pointer the host gets from its creation procedure.
struct Made
{
    // This pointer holds no reference of its own, so it dangles once the count reaches zero.
    CACFUnknown* object;
    // The pointer the host gets, cast to the object's own interface; OwnInterface cases expect a
    // query to answer exactly this pointer.
    LibraryInterface host;
};

// The object is made with new and no reference is taken. The caller must query it once to take the
// first reference, then release down to zero, or the object stays alive and the live count stays
// raised.
Made Make(Kind kind, Fate& fate)
{
    if (kind == Kind::Parameters)
    {
        auto* object = new Probed<AAX_CEffectParameters>(fate);
        // The cast picks which interface base the host is handed, which must match the pointer a
        // query for that interface answers.
        return {object, LibraryInterface(static_cast<AAX_IACFEffectParameters_V4*>(object))};
    }
    auto* object = new Probed<BareGUI>(fate);
    return {object, LibraryInterface(static_cast<AAX_IACFEffectGUI*>(object))};
}

const char* Name(Kind kind)
{
    return kind == Kind::Parameters ? "Parameters" : "GUI";
}
} // namespace

TEST(AcfObject, StartsUncountedAndIsDeletedByTheReleaseThatReachesZero)
{
    // The live count is shared by every library object, so the test compares against the count
    // taken before rather than a fixed number.
    const uint32_t liveBefore = CACFUnknown::GetActiveObjectCount();
    Fate fate;
    Made made = Make(Kind::Parameters, fate);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore + 1);

    // A non-null seed shows that the query really wrote the pointer.
    void* unknown = reinterpret_cast<void*>(0x1);
    ASSERT_EQ(made.host.QueryInterface(&kUnknownId, &unknown), 0);
    EXPECT_EQ(unknown, static_cast<void*>(made.object->GetOuterUnknown()));

    // The query took the first reference.
    LibraryInterface privateUnknown(unknown);
    // The count goes 1, 2, 1: a balanced AddRef and Release must not end the object.
    EXPECT_EQ(privateUnknown.AddRef(), 2u);
    EXPECT_EQ(privateUnknown.Release(), 1u);
    EXPECT_TRUE(fate.events.empty());

    // The release that reaches zero runs the hook and then the destructor, and the live count
    // drops back.
    EXPECT_EQ(privateUnknown.Release(), 0u);
    EXPECT_EQ(fate.events, (std::vector<std::string>{"final release", "destroyed"}));
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), liveBefore);
}

// One id to ask one kind of object, and which of three answers it must give.
struct QueryCase
{
    Kind kind;
    Guid id;
    enum Answer
    {
        OwnInterface,
        PrivateUnknown,
        NotOffered
    } answer;
};

class AcfQuery : public ::testing::TestWithParam<QueryCase>
{
};

// Every answer counts one reference: the object goes exactly at the release that balances the
// queries that succeeded.
TEST_P(AcfQuery, AnswersByIdAndCountsEachAnswer)
{
    const QueryCase& c = GetParam();
    Fate fate;
    Made made = Make(c.kind, fate);

    void* keeper = nullptr;
    // The keeper holds one reference throughout, so releasing the answered queries can never end
    // the object early.
    ASSERT_EQ(made.host.QueryInterface(&kUnknownId, &keeper), 0);

    void* expected = nullptr;
    // For NotOffered, expected stays null: a refused query must overwrite the 0x1 seed with null.
    if (c.answer == QueryCase::OwnInterface)
        expected = made.host.Pointer();
    else if (c.answer == QueryCase::PrivateUnknown)
        expected = made.object->GetOuterUnknown();

    // Asking twice shows that each success adds its own reference.
    for (int i = 0; i < 2; ++i)
    {
        void* out = reinterpret_cast<void*>(0x1);
        const int32_t result = made.host.QueryInterface(&c.id, &out);
        EXPECT_EQ(result, c.answer == QueryCase::NotOffered ? kNoInterface : 0);
        EXPECT_EQ(out, expected);
    }

    // Worked through: two successes take the count to 3; releasing them gives 2, then 1, and the
    // keeper's release gives 0. For NotOffered, the count stays 1 and the keeper's release alone
    // ends the object.
    const uint32_t answered = c.answer == QueryCase::NotOffered ? 0 : 2;
    for (uint32_t i = 0; i < answered; ++i)
        EXPECT_EQ(LibraryInterface(keeper).Release(), answered - i);

    EXPECT_TRUE(fate.events.empty());
    EXPECT_EQ(LibraryInterface(keeper).Release(), 0u);
    EXPECT_EQ(fate.events.size(), 2u);
}

// Four ids times two kinds, plus two per kind, plus the GUI pair, gives 14 cases.
std::vector<QueryCase> QueryCases()
{
    std::vector<QueryCase> cases;
    for (const Guid& id : kParametersIds)
    {
        cases.push_back({Kind::Parameters, id, QueryCase::OwnInterface});
        cases.push_back({Kind::GUI, id, QueryCase::NotOffered});
    }
    for (Kind kind : {Kind::Parameters, Kind::GUI})
    {
        cases.push_back({kind, kUnknownId, QueryCase::PrivateUnknown});
        cases.push_back({kind, kForeignId, QueryCase::NotOffered});
    }
    cases.push_back({Kind::GUI, kGuiId, QueryCase::OwnInterface});
    cases.push_back({Kind::Parameters, kGuiId, QueryCase::NotOffered});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ids, AcfQuery, ::testing::ValuesIn(QueryCases()),
                         [](const ::testing::TestParamInfo<QueryCase>& info) {
                             // The kind and index together give each case a unique test name.
                             return std::string(Name(info.param.kind)) + "_" + std::to_string(info.index);
                         });

TEST(AcfObject, NullQueryArgumentsAnswerNotOfferedAndLeaveTheCount)
{
    for (Kind kind : {Kind::Parameters, Kind::GUI})
    {
        Fate fate;
        Made made = Make(kind, fate);
        void* keeper = nullptr;
        ASSERT_EQ(made.host.QueryInterface(&kUnknownId, &keeper), 0);

        void* out = reinterpret_cast<void*>(0x1);
        // A null id still writes null to the out pointer. With a null out pointer, every id is
        // refused, even ones that are normally answered.
        EXPECT_EQ(made.host.QueryInterface(nullptr, &out), kNoInterface);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(made.host.QueryInterface(&kParametersIds[0], nullptr), kNoInterface);
        EXPECT_EQ(made.host.QueryInterface(&kGuiId, nullptr), kNoInterface);
        EXPECT_EQ(made.host.QueryInterface(&kUnknownId, nullptr), kNoInterface);

        // Reaching 0 here proves that no refused query took a reference.
        EXPECT_EQ(LibraryInterface(keeper).Release(), 0u) << Name(kind);
    }
}

TEST(AcfObject, CountsReferencesFromManyThreads)
{
    Fate fate;
    Made made = Make(Kind::Parameters, fate);
    // A new object counts no references, so the first AddRef gives 1.
    ASSERT_EQ(made.host.AddRef(), 1u);

    std::vector<std::thread> threads;
    // Four threads each make 20000 balanced AddRef and Release pairs. A lost update would leave
    // the count off, so the final Release would miss 0 or the object would end early.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&made] {
            for (int i = 0; i < 20000; ++i)
            {
                made.host.AddRef();
                made.host.Release();
            }
        });
    for (auto& thread : threads)
        thread.join();

    // Empty means no thread's release reached zero.
    EXPECT_TRUE(fate.events.empty());
    EXPECT_EQ(made.host.Release(), 0u);
    EXPECT_EQ(fate.events.size(), 2u);
}
