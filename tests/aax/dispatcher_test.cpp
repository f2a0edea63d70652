// AAX_CPacketDispatcher, its handlers and AAX_CThreadMutex, with the simulated host's controller
// receiving the posts.
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CEffectParameters.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_VController.h"
#include "ParameterTesting.h"
#include "WrapperTesting.h"
#include "hostsim/PacketLog.h"

using namespace hostsim;
using Packet = AAX_CPacketDispatcher::Packet;
using Bytes = std::vector<uint8_t>;

namespace
{
// Fills a packet with the text "<name>:<id>" and answers result; counts the live handlers so that
// tests see who owns the clones.
class NamedFiller : public AAX_IPacketHandler
{
public:
    // Counts NamedFiller objects alive across every constructor and destructor. It is atomic
    // because handlers are made on other threads in the concurrency test.
    static std::atomic<int> sLive;

    explicit NamedFiller(std::string name, AAX_Result result = AAX_SUCCESS) : mName(std::move(name)), mResult(result)
    {
        ++sLive;
    }
    // The copy constructor counts too, so every clone the dispatcher makes shows up in sLive.
    NamedFiller(const NamedFiller& other) : AAX_IPacketHandler(other), mName(other.mName), mResult(other.mResult)
    {
        ++sLive;
    }
    ~NamedFiller() override { --sLive; }

    // Returns a heap copy that the caller owns and must delete.
    AAX_IPacketHandler* Clone() const override { return new NamedFiller(*this); }

    // Replaces the packet's data with the text. Name "h" and id "gain" give "h:gain", and mSize
    // becomes 6.
    AAX_Result Call(AAX_CParamID id, Packet& packet) const override
    {
        const std::string text = mName + ":" + id;
        packet.mData.assign(text.begin(), text.end());
        packet.mSize = uint32_t(text.size());
        return mResult;
    }

private:
    std::string mName;
    AAX_Result mResult;
};

std::atomic<int> NamedFiller::sLive{0};

std::string Text(const PostedPacket& packet)
{
    return std::string(packet.bytes.begin(), packet.bytes.end());
}

// Members are built in declaration order: the controller object, a log of what is posted to it,
// then a controller wrapper. The dispatcher is initialized with that controller and no effect.
class DispatcherTest : public HostTest
{
protected:
    DispatcherTest()
        : controllerObject(host.NewObject("controller").Offer(ControllerInterface())),
          log(controllerObject),
          controller(std::make_unique<AAX_VController>(controllerObject.Unknown()))
    {
        dispatcher.Initialize(controller.get(), nullptr);
    }

    // The controller gives its host references back before the host is checked.
    void TearDown() override
    {
        // Resetting here, before the base TearDown, lets the controller's host references be
        // returned before the host is checked.
        controller.reset();
        HostTest::TearDown();
    }

    std::vector<std::string> PostedTexts() const
    {
        std::vector<std::string> texts;
        for (const PostedPacket& packet : log.Posts())
            texts.push_back(Text(packet));
        return texts;
    }

    // Declaration order matters: log and controller read controllerObject in the initializer list.
    HostObject& controllerObject;
    PacketLog log;
    std::unique_ptr<AAX_VController> controller;
    AAX_CPacketDispatcher dispatcher;
};
} // namespace

TEST_F(DispatcherTest, NewPacketIsPostedOnceByTheNextDispatch)
{
    // A new packet starts dirty, so the first Dispatch posts it and the second finds it clean.
    EXPECT_EQ(dispatcher.RegisterPacket("gain", 3, NamedFiller("h")), 0);
    EXPECT_EQ(dispatcher.Dispatch(), 0);
    EXPECT_EQ(dispatcher.Dispatch(), 0);

    ASSERT_EQ(log.Posts().size(), 1u);
    EXPECT_EQ(log.Posts()[0].port, 3);
    EXPECT_EQ(Text(log.Posts()[0]), "h:gain");
}

// Ids "a" and "b" share port 5's one packet. Whichever id is marked, the handler of "a", the id
// that sorts first, fills it.
TEST_F(DispatcherTest, TwoIdsOnOnePortShareOnePacketFilledByTheIdThatSortsFirst)
{
    dispatcher.RegisterPacket("b", 5, NamedFiller("second"));
    dispatcher.RegisterPacket("a", 5, NamedFiller("first"));
    // The first Dispatch posts the initial packet, and clearing the log leaves only what the marks
    // cause.
    dispatcher.Dispatch();
    log.Clear();

    for (const char* id : {"a", "b"})
    {
        dispatcher.SetDirty(id, true);
        dispatcher.Dispatch();
        EXPECT_EQ(PostedTexts(), std::vector<std::string>{"first:a"}) << "marked " << id;
        log.Clear();
    }
}

TEST_F(DispatcherTest, OneIdOnTwoPortsPostsBothInRegistrationOrder)
{
    dispatcher.RegisterPacket("tune", 7, NamedFiller("one"));
    dispatcher.RegisterPacket("tune", 2, NamedFiller("two"));
    dispatcher.Dispatch();
    log.Clear();

    dispatcher.SetDirty("tune", true);
    dispatcher.Dispatch();
    // Ports come out in registration order, 7 then 2, not sorted by port.
    EXPECT_EQ(log.Ports(), (std::vector<int32_t>{7, 2}));
    EXPECT_EQ(PostedTexts(), (std::vector<std::string>{"one:tune", "two:tune"}));
}

TEST_F(DispatcherTest, PostsInUnsignedByteOrderOfIds)
{
    // Registered out of order; a prefix sorts before the longer id, a byte above 0x7F after 'z'.
    const char* const ids[] = {"z", "\xC3\xA9", "ab", "a", "B"};
    // Each id gets the next port, 0 to 4, so the order of posts shows the order of ids.
    int32_t port = 0;
    for (const char* id : ids)
        dispatcher.RegisterPacket(id, port++, NamedFiller("h"));
    dispatcher.Dispatch();
    // Ids compare bytewise as unsigned. 'B' (0x42) sorts before 'a' (0x61), "a" before "ab", and
    // 0xC3 after 'z' (0x7A).
    EXPECT_EQ(PostedTexts(), (std::vector<std::string>{"h:B", "h:a", "h:ab", "h:z", "h:\xC3\xA9"}));
}

TEST_F(DispatcherTest, SetDirtyMarksOnlyRegisteredIdsAndCanWithdrawAPost)
{
    dispatcher.RegisterPacket("a", 1, NamedFiller("h"));
    dispatcher.RegisterPacket("b", 2, NamedFiller("h"));
    dispatcher.Dispatch();
    log.Clear();

    // Marking an unknown id or null answers 0 and marks nothing.
    EXPECT_EQ(dispatcher.SetDirty("never registered", true), 0);
    EXPECT_EQ(dispatcher.SetDirty(nullptr, true), 0);
    EXPECT_EQ(dispatcher.Dispatch(), 0);
    EXPECT_TRUE(log.Posts().empty());

    dispatcher.SetDirty("a", true);
    dispatcher.SetDirty("b", true);
    // Marking false withdraws the earlier mark on "a" before it is posted.
    EXPECT_EQ(dispatcher.SetDirty("a", false), 0);
    dispatcher.Dispatch();
    EXPECT_EQ(PostedTexts(), std::vector<std::string>{"h:b"});
}

TEST_F(DispatcherTest, ReRegisteringAPortKeepsItsPacketAsItIs)
{
    dispatcher.RegisterPacket("a", 4, NamedFiller("h"));
    dispatcher.Dispatch();
    log.Clear();

    // The port's packet is clean: a second id on it makes no new, dirty packet.
    dispatcher.RegisterPacket("b", 4, NamedFiller("h"));
    dispatcher.Dispatch();
    EXPECT_TRUE(log.Posts().empty());
}

TEST_F(DispatcherTest, NegativePortIsRefused)
{
    // The refusal is silent: registration answers 0, yet nothing is ever posted for the id.
    EXPECT_EQ(dispatcher.RegisterPacket("a", -1, NamedFiller("h")), 0);
    dispatcher.SetDirty("a", true);
    EXPECT_EQ(dispatcher.Dispatch(), 0);
    EXPECT_TRUE(log.Posts().empty());
}

// Per entry, in id order: what its handler answers and what the host answers to its post.
struct DispatchCase
{
    const char* name;
    std::vector<AAX_Result> handlerResults;
    std::vector<AAX_Result> postAnswers; // for the posts made, in order
    std::vector<std::string> posted;
    AAX_Result expected;
};

// Lets the test framework print a case by its name instead of its bytes.
void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class DispatchResult : public DispatcherTest, public ::testing::WithParamInterface<DispatchCase>
{
};

TEST_P(DispatchResult, IsTheLastPostsAnswerAndFailuresDoNotStopTheWalk)
{
    const DispatchCase& c = GetParam();
    for (size_t i = 0; i < c.handlerResults.size(); ++i)
    {
        // Ids "a", "b", ... each go on port i, so handler i fills the i-th packet.
        const std::string id(1, char('a' + i));
        dispatcher.RegisterPacket(id.c_str(), int32_t(i), NamedFiller("h", c.handlerResults[i]));
    }
    size_t post = 0;
    // Each post gets the next listed answer. at() throws if the dispatcher posts more than the
    // case lists.
    log.AnswerWith([&](const PostedPacket&) { return c.postAnswers.at(post++); });

    // The result is the last post's answer. SuccessThenFailedPost gives -20021 but
    // FailedPostThenSuccess gives 0. A failed fill posts nothing, so FailedFillThenPost gives 7,
    // and EveryFillFails gives 0.
    EXPECT_EQ(dispatcher.Dispatch(), c.expected);
    EXPECT_EQ(PostedTexts(), c.posted);

    // A failed fill is not retried: every packet is clean now.
    log.Clear();
    EXPECT_EQ(dispatcher.Dispatch(), 0);
    EXPECT_TRUE(log.Posts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, DispatchResult,
    ::testing::Values(DispatchCase{"NothingRegistered", {}, {}, {}, 0},
                      DispatchCase{"AllPostsSucceed", {0, 0}, {0, 0}, {"h:a", "h:b"}, 0},
                      DispatchCase{"FailedPostThenSuccess", {0, 0}, {-20021, 0}, {"h:a", "h:b"}, 0},
                      DispatchCase{"SuccessThenFailedPost", {0, 0}, {0, -20021}, {"h:a", "h:b"}, -20021},
                      DispatchCase{"FailedPostThenFailedFill", {0, -20004}, {-20021}, {"h:a"}, -20021},
                      DispatchCase{"FailedFillThenPost", {-20004, 0}, {7}, {"h:b"}, 7},
                      DispatchCase{"EveryFillFails", {-20004, -1}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, KeepsClonesOfHandlersAndDeletesThemWhenItGoes)
{
    const int before = NamedFiller::sLive;
    {
        AAX_CPacketDispatcher local;
        local.Initialize(controller.get(), nullptr);
        {
            NamedFiller handler("mine");
            local.RegisterPacket("a", 1, handler);
            local.RegisterPacket("a", 2, handler);
            // One handler plus one clone per registration: before + 3.
            EXPECT_EQ(NamedFiller::sLive, before + 3);
        }
        // The caller's handler is gone, and the dispatcher still owns its two clones.
        EXPECT_EQ(NamedFiller::sLive, before + 2);
        local.Dispatch();
        EXPECT_EQ(PostedTexts(), (std::vector<std::string>{"mine:a", "mine:a"}));
    }
    // The dispatcher deleted both clones when it was destroyed.
    EXPECT_EQ(NamedFiller::sLive, before);
}

TEST_F(DispatcherTest, AHandlerMayMarkPacketsDirtyFromInsideDispatch)
{
    // The dispatch thread holds the mutex; the nested SetDirty runs inside that hold without
    // waiting, and "b" (after "a") goes out in the same dispatch.
    struct Marker
    {
        AAX_CPacketDispatcher* dispatcher;
        // Marks "b" dirty from inside the fill and posts an empty packet.
        AAX_Result Fill(AAX_CParamID, Packet& packet)
        {
            dispatcher->SetDirty("b", true);
            packet.mSize = 0;
            return AAX_SUCCESS;
        }
    } marker{&dispatcher};
    dispatcher.RegisterPacket("a", 1, AAX_CPacketHandler<Marker>(&marker, &Marker::Fill));
    dispatcher.RegisterPacket("b", 2, NamedFiller("h"));
    dispatcher.Dispatch();
    log.Clear();

    dispatcher.SetDirty("a", true);
    dispatcher.Dispatch();
    // Port 2 follows port 1 in the same dispatch, so the nested mark was seen.
    EXPECT_EQ(log.Ports(), (std::vector<int32_t>{1, 2}));
}

TEST_F(DispatcherTest, WithoutAControllerPostsNothingAndKeepsPacketsDirty)
{
    AAX_CPacketDispatcher local;
    local.RegisterPacket("a", 1, NamedFiller("h"));
    // Without a controller nothing can be posted, and the packet stays dirty.
    EXPECT_EQ(local.Dispatch(), AAX_ERROR_NULL_OBJECT);

    local.Initialize(controller.get(), nullptr);
    local.Dispatch();
    // After Initialize, the still-dirty packet goes out.
    EXPECT_EQ(PostedTexts(), std::vector<std::string>{"h:a"});
}

namespace
{
// An effect whose packets are filled from its own parameters, as JUCE's wrapper registers them.
class PacketEffect : public AAX_CEffectParameters
{
public:
    // The effect passes itself as the dispatcher's effect, so packets registered without a handler
    // are filled from its parameters.
    explicit PacketEffect(AAX_VController* controller) { mPacketDispatcher.Initialize(controller, this); }

    void Add(AAX_CParameter<float>* parameter) { mParameterManager.AddParameter(parameter); }
    AAX_CPacketDispatcher& Dispatcher() { return mPacketDispatcher; }
};

// A parameter that offers its value only as the kinds a test chooses.
struct Kinds
{
    bool asBool;
    bool boolValue;
    bool asFloat;
    bool asInt32;
    bool asDouble;
};

class KindsParameter : public AAX_CParameter<float>
{
public:
    // The default value is 0.25, the float the float getter reports.
    KindsParameter(const char* identifier, Kinds kinds)
        : AAX_CParameter<float>(identifier, AAX_CString(identifier), 0.25f, Taper(0, 1), Display(), true), mKinds(kinds)
    {
    }

    bool GetValueAsBool(bool* value) const override
    {
        if (mKinds.asBool)
            *value = mKinds.boolValue;
        return mKinds.asBool;
    }
    // Defers to the base getter only when the float kind is offered.
    bool GetValueAsFloat(float* value) const override { return mKinds.asFloat && AAX_CParameter<float>::GetValueAsFloat(value); }
    bool GetValueAsInt32(int32_t* value) const override
    {
        // -3 is written as 0xFFFFFFFD, which appears in the table as FD FF FF FF on a
        // little-endian machine.
        if (mKinds.asInt32)
            *value = -3;
        return mKinds.asInt32;
    }
    bool GetValueAsDouble(double* value) const override
    {
        // 1.0 is 0x3FF0000000000000, giving the eight bytes 00 ... F0 3F little-endian.
        if (mKinds.asDouble)
            *value = 1.0;
        return mKinds.asDouble;
    }

private:
    Kinds mKinds;
};
} // namespace

TEST_F(DispatcherTest, RegisteredByIdAndPortAPacketCarriesTheParametersFloatValue)
{
    PacketEffect effect(controller.get());
    effect.Add(MakeParameter("gain", 0.5f).release());
    // Registered without a handler, so the dispatcher fills the packet from the parameter "gain".
    EXPECT_EQ(effect.Dispatcher().RegisterPacket("gain", 3), 0);

    EXPECT_EQ(effect.Dispatcher().Dispatch(), 0);
    ASSERT_EQ(log.Posts().size(), 1u);
    EXPECT_EQ(log.Posts()[0].port, 3);
    // 0.5f is 0x3F000000, so the four bytes are 00 00 00 3F little-endian.
    EXPECT_EQ(log.Posts()[0].bytes, (Bytes{0x00, 0x00, 0x00, 0x3F}));
}

struct FillCase
{
    const char* name;
    Kinds kinds;
    AAX_Result result;
    std::vector<uint8_t> bytes;
};

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class FillFromParameter : public DispatcherTest, public ::testing::WithParamInterface<FillCase>
{
};

// Kinds are tried in the order bool, float, int32, double, and the first that answers is used. For
// example, FloatBeforeInt32 gives 0.25f as 00 00 80 3E.
TEST_P(FillFromParameter, TakesTheFirstKindTheParameterOffersInNativeByteOrder)
{
    const FillCase& c = GetParam();
    PacketEffect effect(controller.get());
    effect.Add(new KindsParameter("p", c.kinds));

    Packet packet(1);
    EXPECT_EQ(effect.Dispatcher().FillPacketFromParameter("p", packet), c.result);
    if (c.result == AAX_SUCCESS)
    {
        EXPECT_EQ(packet.mSize, c.bytes.size());
        EXPECT_EQ(packet.mData, c.bytes);
    }
    else
    {
        // On failure the size stays 0 and the data keeps its initial eight zero bytes.
        EXPECT_EQ(packet.mSize, 0u);
        EXPECT_EQ(packet.mData, Bytes(8, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, FillFromParameter,
    ::testing::Values(FillCase{"BoolTrueFirst", {true, true, true, true, true}, 0, {1, 0, 0, 0}},
                      FillCase{"BoolFalse", {true, false, true, false, false}, 0, {0, 0, 0, 0}},
                      FillCase{"FloatBeforeInt32", {false, false, true, true, true}, 0, {0x00, 0x00, 0x80, 0x3E}},
                      FillCase{"Int32BeforeDouble", {false, false, false, true, true}, 0, {0xFD, 0xFF, 0xFF, 0xFF}},
                      FillCase{"DoubleTakesEightBytes", {false, false, false, false, true}, 0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
                      FillCase{"NoKind", {false, false, false, false, false}, AAX_ERROR_NULL_OBJECT, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, FillingFromAnUnknownParameterOrWithoutAnEffectFails)
{
    PacketEffect effect(controller.get());
    effect.Add(MakeParameter("gain").release());
    Packet packet(1);
    EXPECT_EQ(effect.Dispatcher().FillPacketFromParameter("other", packet), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(effect.Dispatcher().FillPacketFromParameter(nullptr, packet), AAX_ERROR_NULL_OBJECT);
    // The fixture's dispatcher was initialized without an effect, so it has no parameters to read.
    EXPECT_EQ(dispatcher.FillPacketFromParameter("gain", packet), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(packet.mSize, 0u);

    // A packet whose parameter cannot be found is dropped until marked again.
    effect.Dispatcher().RegisterPacket("other", 2);
    // The failed fill still answers 0 from Dispatch, as in EveryFillFails.
    EXPECT_EQ(effect.Dispatcher().Dispatch(), 0);
    EXPECT_TRUE(log.Posts().empty());
}

namespace
{
// Records each callback it receives and answers 11 or 12, so a test can tell which callback ran.
struct Worker
{
    std::vector<std::string> calls;
    AAX_Result WithID(AAX_CParamID id, Packet&)
    {
        calls.push_back(std::string("id+packet:") + id);
        return 11;
    }
    AAX_Result PacketOnly(Packet&)
    {
        calls.push_back("packet");
        return 12;
    }
};
} // namespace

TEST(PacketHandler, CallsItsCallbackOnItsOwnerAndClonesKeepBoth)
{
    Worker worker;
    Packet packet(0);
    const AAX_CPacketHandler<Worker> withID(&worker, &Worker::WithID);
    const AAX_CPacketHandler<Worker> packetOnly(&worker, &Worker::PacketOnly);
    // The cast picks the packet-only constructor with a null callback, which makes Call answer
    // AAX_ERROR_NULL_OBJECT.
    const AAX_CPacketHandler<Worker> none(&worker, static_cast<AAX_CPacketHandler<Worker>::ProcPtrPacket>(nullptr));

    EXPECT_EQ(withID.Call("x", packet), 11);
    EXPECT_EQ(packetOnly.Call("x", packet), 12);
    EXPECT_EQ(none.Call("x", packet), AAX_ERROR_NULL_OBJECT);

    // The clone calls back into the same worker, so its call is recorded on the same list.
    std::unique_ptr<AAX_IPacketHandler> clone(withID.Clone());
    EXPECT_EQ(clone->Call("y", packet), 11);
    EXPECT_EQ(worker.calls, (std::vector<std::string>{"id+packet:x", "packet", "id+packet:y"}));
}

TEST(PacketDispatcherPacket, StartsDirtyEmptyWithEightZeroBytes)
{
    const Packet packet(9);
    EXPECT_EQ(packet.mID, 9);
    EXPECT_TRUE(packet.mDirty);
    EXPECT_EQ(packet.mSize, 0u);
    EXPECT_EQ(packet.mData, std::vector<uint8_t>(8, 0));
}

namespace
{
// Built through the NoSystemMutex constructor, so no system mutex stands behind it.
class MutexWithoutSystemMutex : public AAX_CThreadMutex
{
public:
    MutexWithoutSystemMutex() : AAX_CThreadMutex(NoSystemMutex{}) {}
};
} // namespace

TEST(ThreadMutex, IsNotRecursiveButANestedLockNeitherWaitsNorReleases)
{
    AAX_CThreadMutex mutex;
    // Lock answers true when it acquires the mutex. On the owner's nested Lock it answers false at
    // once.
    EXPECT_TRUE(mutex.Lock());
    EXPECT_FALSE(mutex.Lock());
    {
        // A guard over a mutex this thread already holds leaves it held when the guard goes out of
        // scope.
        AAX_CMutexGuard nested(mutex);
    }
    // Still held by this thread: the nested guard did not unlock.
    EXPECT_FALSE(mutex.Lock());
    mutex.Unlock();
    EXPECT_TRUE(mutex.Lock());
    mutex.Unlock();
}

TEST(ThreadMutex, OnlyTheOwnerUnlocksAndOtherThreadsWait)
{
    AAX_CThreadMutex mutex;
    ASSERT_TRUE(mutex.Lock());

    // An Unlock from a thread that does not own the mutex is ignored.
    std::thread([&] { mutex.Unlock(); }).join();
    EXPECT_FALSE(mutex.Lock()) << "another thread's Unlock released the mutex";

    std::atomic<bool> acquired{false};
    std::thread waiter([&] {
        acquired = mutex.Lock();
        mutex.Unlock();
    });
    // A timing check: 50 ms gives the waiter time to block, so a premature acquire would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired) << "a second thread got the mutex while it was held";
    mutex.Unlock();
    waiter.join();
    EXPECT_TRUE(acquired);
}

TEST(ThreadMutex, WithoutASystemMutexNeverLocks)
{
    MutexWithoutSystemMutex mutex;
    EXPECT_FALSE(mutex.Lock());
    mutex.Unlock();
    EXPECT_FALSE(mutex.Lock());
}

namespace
{
// Parameters whose packets carry the number of changes made to them so far.
struct ChangingParameters
{
    static constexpr int kCount = 8;
    // One change counter per parameter. A fill reads the counter at the time it runs.
    std::atomic<uint32_t> changes[kCount] = {};

    static std::string Id(int index) { return "param" + std::to_string(index); }

    AAX_Result Fill(AAX_CParamID id, Packet& packet)
    {
        // substr(5) skips "param", so "param3" gives index 3.
        const int index = std::stoi(std::string(id).substr(5));
        const uint32_t count = changes[index].load();
        packet.mData.resize(4);
        // Copied in native byte order and read back the same way by Count.
        std::memcpy(packet.mData.data(), &count, 4);
        packet.mSize = 4;
        return AAX_SUCCESS;
    }
};

uint32_t Count(const PostedPacket& packet)
{
    uint32_t count = 0;
    std::memcpy(&count, packet.bytes.data(), 4);
    return count;
}
} // namespace

TEST_F(DispatcherTest, ConcurrentChangesAreAllPostedAndNoneTwice)
{
    constexpr int kWriters = 4;
    constexpr int kChangesPerWriter = 2000;
    constexpr int kLateRegistrations = 50;
    constexpr int32_t kLatePorts = 100;

    ChangingParameters parameters;
    for (int i = 0; i < ChangingParameters::kCount; ++i)
        dispatcher.RegisterPacket(ChangingParameters::Id(i).c_str(), i,
                                  AAX_CPacketHandler<ChangingParameters>(&parameters, &ChangingParameters::Fill));

    std::atomic<bool> writing{true};
    // Dispatches continuously until the writers finish, racing the marks and the late
    // registrations.
    std::thread poster([&] {
        while (writing.load())
            dispatcher.Dispatch();
    });
    std::thread registrar([&] {
        // 50 packets registered during the dispatches, on ports 100 to 149.
        for (int i = 0; i < kLateRegistrations; ++i)
            dispatcher.RegisterPacket(("late" + std::to_string(i)).c_str(), kLatePorts + i, NamedFiller("late"));
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int n = 0; n < kChangesPerWriter; ++n)
            {
                // Writer w cycles over the parameters, so with n from 0 to 1999 each parameter is
                // changed 1000 times in total.
                const int index = (w + n) % ChangingParameters::kCount;
                parameters.changes[index].fetch_add(1);
                dispatcher.SetDirty(ChangingParameters::Id(index).c_str(), true);
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    registrar.join();
    writing = false;
    poster.join();
    // A final dispatch after the poster stops sends anything still marked dirty.
    dispatcher.Dispatch();

    std::vector<std::vector<uint32_t>> posted(ChangingParameters::kCount);
    std::vector<int> latePosts(kLateRegistrations, 0);
    for (const PostedPacket& packet : log.Posts())
    {
        // Late packets are only counted. The others keep the change counts they carried.
        if (packet.port >= kLatePorts)
            ++latePosts.at(size_t(packet.port - kLatePorts));
        else
            posted.at(size_t(packet.port)).push_back(Count(packet));
    }

    for (int i = 0; i < ChangingParameters::kCount; ++i)
    {
        const std::vector<uint32_t>& counts = posted[size_t(i)];
        const uint32_t changes = parameters.changes[i].load();
        ASSERT_FALSE(counts.empty()) << "parameter " << i;
        // The last post must carry the final count, or a change was lost.
        EXPECT_EQ(counts.back(), changes) << "the last change of parameter " << i << " was never posted";
        // The extra post allowed is the first post made at registration.
        EXPECT_LE(counts.size(), size_t(changes) + 1) << "parameter " << i << " posted more often than it changed";
        for (size_t n = 1; n < counts.size(); ++n)
            EXPECT_LE(counts[n - 1], counts[n]) << "parameter " << i << " posted an older value after a newer one";
    }
    // Registered once, never marked again: each goes out exactly once.
    EXPECT_EQ(latePosts, std::vector<int>(kLateRegistrations, 1));
}
