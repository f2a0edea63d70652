// The simulated host's own bookkeeping: what the wrapper tests rely on to see leaks and wrong calls.
#include <gtest/gtest.h>

#include "hostsim/HostSim.h"
#include "hostsim/LibraryDriver.h"

using namespace hostsim;

namespace
{
// One static interface shared by every test, with an operation at position 3 taking an int32_t and
// a double and one at position 4 taking a string.
const HostInterface& Sample()
{
    static const HostInterface iface("Sample", "{11111111-2222-3333-4444-555566667777}",
                                    {Op<3, int32_t, double>(), Op<4, const char*>()});
    return iface;
}

int32_t CallPosition3(IACFUnknown* face, int32_t a, double b)
{
    using Fn = int32_t(HOSTSIM_MEMBERCALL*)(void*, int32_t, double);
    // Calls slot 3 of the object's own table directly, with the member calling convention and the
    // object itself as the first argument, as a library's compiled call would.
    return reinterpret_cast<Fn>((*reinterpret_cast<Slot* const*>(face))[3])(face, a, b);
}
} // namespace

TEST(HostSim, QueriesAnswerOfferedInterfacesWithAReference)
{
    Host host;
    HostObject& object = host.NewObject("object");
    object.Offer(Sample());

    const LibraryInterface unknown(object.Unknown());
    void* out = nullptr;
    EXPECT_EQ(unknown.QueryInterface(&Sample().Id(), &out), 0);
    EXPECT_EQ(out, static_cast<void*>(object.Interface(Sample())));
    // One reference is the object's own baseline; the query added the second, so the host counts a
    // reference still held.
    EXPECT_EQ(object.References(), 2u);
    EXPECT_FALSE(host.Balanced());

    // Release answers the count left, back at the baseline of 1.
    EXPECT_EQ(LibraryInterface(out).Release(), 1u);
    EXPECT_TRUE(host.Balanced());
}

TEST(HostSim, MissingInterfacesAndSetAnswers)
{
    Host host;
    HostObject& object = host.NewObject("object");
    const LibraryInterface unknown(object.Unknown());

    // Seeded with a non-null value so the test sees the failed query write null into it.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(unknown.QueryInterface(&Sample().Id(), &out), int32_t(0x80000004u));
    EXPECT_EQ(out, nullptr);

    // The query is set to answer 0 while handing back no interface, so success comes with a null
    // out.
    object.Offer(Sample()).AnswerQuery(Sample().Id(), 0, false);
    out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(unknown.QueryInterface(&Sample().Id(), &out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(host.Balanced());
}

TEST(HostSim, RecordsEachOperationWithItsArgumentsAndAnswers)
{
    Host host;
    HostObject& object = host.NewObject("object");
    // The answer doubles the first argument, so 21 should come back as 42.
    object.Offer(Sample()).Answer(Sample(), 3, [](const Call& call) { return int32_t(call.args[0].Int() * 2); });

    EXPECT_EQ(CallPosition3(object.Interface(Sample()), 21, 0.25), 42);

    const std::vector<Call> calls = host.OperationCalls();
    ASSERT_EQ(calls.size(), 1u);
    const Call& call = calls[0];
    EXPECT_EQ(call.interfaceName, "Sample");
    EXPECT_EQ(call.position, 3);
    // The recorded arguments keep their types: an int32_t and a double, in call order.
    EXPECT_EQ(call.args, (std::vector<Arg>{int32_t(21), 0.25}));
}

TEST(HostSim, AnOperationReachedWithoutItsObjectIsCountedAndNotFollowed)
{
    Host host;
    HostObject& object = host.NewObject("object");
    object.Offer(Sample());

    // The host's own table behind a pointer that is none of the host's objects, as an operation
    // sees it when the caller left its object elsewhere than the convention says.
    const Face stranger{reinterpret_cast<const Face*>(object.Interface(Sample()))->table, &object, &Sample()};
    // The copy has the host's table but an address that is none of the host's objects, so the
    // operation answers this code instead of following it.
    EXPECT_EQ(CallPosition3(reinterpret_cast<IACFUnknown*>(const_cast<Face*>(&stranger)), 1, 2.0),
              int32_t(0x8000FFFFu));
    // TakeStrayCalls answers the count and resets it, which is why the ordinary call below leaves
    // it at 0.
    EXPECT_EQ(TakeStrayCalls(), 1);
    // A stray call is counted but never put in the call record.
    EXPECT_TRUE(host.OperationCalls().empty());

    EXPECT_EQ(CallPosition3(object.Interface(Sample()), 1, 2.0), 0);
    EXPECT_EQ(TakeStrayCalls(), 0);
}

TEST(HostSim, ReleasesBelowTheBaselineAreSeen)
{
    Host host;
    HostObject& object = host.NewObject("object");
    const LibraryInterface unknown(object.Unknown());

    // Releasing the baseline reference leaves the count below where it started, which Balanced
    // also reports as unbalanced.
    unknown.Release();
    EXPECT_FALSE(host.Balanced());
    unknown.AddRef();
    EXPECT_TRUE(host.Balanced());
}
