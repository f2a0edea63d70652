// AAX_VAutomationDelegate and AAX_VTransport against the simulated host.
#include <memory>

#include <gtest/gtest.h>

#include "AAX_VAutomationDelegate.h"
#include "AAX_VTransport.h"
#include "WrapperTesting.h"

using namespace hostsim;

namespace
{
// Shared by every row table; ExpectRows refills it with the pattern before each call, so no row
// sees another's values.
Outs gOuts;
// Passed as the identifier, and the rows expect the host to receive this same text.
const char kGain[] = "Gain";

using A = AAX_IAutomationDelegate;

// One row per host position, 3 through 9. Each row names the operation and the arguments the host
// must see, and each answers -20004 when the delegate holds no automation interface.
std::vector<Row<A>> AutomationRows()
{
    return {
        {"RegisterParameter", AutomationDelegateInterface, 3, [](A& a) { return a.RegisterParameter(kGain); }, {kGain}, -20004},
        {"UnregisterParameter", AutomationDelegateInterface, 4, [](A& a) { return a.UnregisterParameter(kGain); }, {kGain},
         -20004},
        {"PostSetValueRequest", AutomationDelegateInterface, 5, [](A& a) { return a.PostSetValueRequest(kGain, 0.25); },
         {kGain, 0.25}, -20004},
        {"PostCurrentValue", AutomationDelegateInterface, 6, [](A& a) { return a.PostCurrentValue(kGain, 1.0 / 3); },
         {kGain, 1.0 / 3}, -20004},
        {"PostTouchRequest", AutomationDelegateInterface, 7, [](A& a) { return a.PostTouchRequest(kGain); }, {kGain}, -20004},
        {"PostReleaseRequest", AutomationDelegateInterface, 8, [](A& a) { return a.PostReleaseRequest(kGain); }, {kGain},
         -20004},
        {"AutomationCall9", AutomationDelegateInterface, 9, [](A& a) { return a.AutomationCall9(9, -9); }, {9, -9}, -20004},
    };
}

// Const: JUCE's wrapper reads the transport through a reference to const.
using T = const AAX_ITransport;

// The rows hold pointers into o, so the host must receive the addresses of those very fields.
// Positions 3 to 12 need the base transport and answer -20004 without it; positions 13 to 16 need
// version 2 and answer -20009 without it.
std::vector<Row<T>> TransportRows(Outs& o)
{
    // This value needs more than 32 bits, so the host receiving it intact shows the full 64-bit
    // width is passed on; the negated copy checks the sign as well.
    const int64_t sample = int64_t(1) << 40;
    return {
        {"GetCurrentTempo", TransportInterface, 3, [&o](T& t) { return t.GetCurrentTempo(&o.tempo); }, {&o.tempo}, -20004},
        {"GetCurrentMeter", TransportInterface, 4, [&o](T& t) { return t.GetCurrentMeter(&o.numerator, &o.denominator); },
         {&o.numerator, &o.denominator}, -20004},
        {"IsTransportPlaying", TransportInterface, 5, [&o](T& t) { return t.IsTransportPlaying(&o.playing); }, {&o.playing},
         -20004},
        {"GetCurrentTickPosition", TransportInterface, 6, [&o](T& t) { return t.GetCurrentTickPosition(&o.ticks); },
         {&o.ticks}, -20004},
        {"GetCurrentLoopPosition", TransportInterface, 7,
         [&o](T& t) { return t.GetCurrentLoopPosition(&o.playing, &o.loopStart, &o.loopEnd); },
         {&o.playing, &o.loopStart, &o.loopEnd}, -20004},
        {"GetCurrentNativeSampleLocation", TransportInterface, 8,
         [&o](T& t) { return t.GetCurrentNativeSampleLocation(&o.samples); }, {&o.samples}, -20004},
        {"GetCustomTickPosition", TransportInterface, 9, [&o, sample](T& t) { return t.GetCustomTickPosition(&o.ticks, sample); },
         {&o.ticks, sample}, -20004},
        {"GetBarBeatPosition", TransportInterface, 10,
         [&o, sample](T& t) { return t.GetBarBeatPosition(&o.bars, &o.beats, &o.ticks, -sample); },
         {&o.bars, &o.beats, &o.ticks, -sample}, -20004},
        {"TransportCall11", TransportInterface, 11, [](T& t) { return t.TransportCall11(11); }, {11}, -20004},
        {"TransportCall12", TransportInterface, 12, [](T& t) { return t.TransportCall12(12); }, {12}, -20004},
        {"GetTimelineSelectionStartPosition", TransportV2Interface, 13,
         [&o](T& t) { return t.GetTimelineSelectionStartPosition(&o.samples); }, {&o.samples}, -20009},
        {"GetTimeCodeInfo", TransportV2Interface, 14, [&o](T& t) { return t.GetTimeCodeInfo(&o.frameRate, &o.offset); },
         {&o.frameRate, &o.offset}, -20009},
        {"TransportCall15", TransportV2Interface, 15, [](T& t) { return t.TransportCall15(15, -15); }, {15, -15}, -20009},
        {"TransportCall16", TransportV2Interface, 16, [](T& t) { return t.TransportCall16(16); }, {16}, -20009},
    };
}
} // namespace

TEST_F(HostTest, AutomationDelegateForwardsEveryOperation)
{
    // AnswerEachWithPosition makes each call answer 1000 plus its position, which is what
    // ExpectRows compares the result with.
    HostObject& object = host.NewObject("host").Offer(AutomationDelegateInterface()).AnswerEachWithPosition();
    {
        AAX_VAutomationDelegate delegate(object.Unknown());
        // The delegate holds one reference beyond the object's own, and gives it back when it
        // leaves this scope.
        EXPECT_EQ(object.References(), 2u);
        ExpectRows<A>(host, delegate, gOuts, AutomationRows(), Held({AutomationDelegateInterface}));
    }
    EXPECT_EQ(object.References(), 1u);
}

TEST_F(HostTest, AutomationDelegateWithoutTheHostInterfaceAnswersNullObject)
{
    HostObject& without = host.NewObject("host without automation").Offer(TransportInterface());

    // A null unknown and a host that refuses the interface must behave alike: with nothing held,
    // each row answers its missing value and reaches no host.
    AAX_VAutomationDelegate fromNull(nullptr);
    ExpectRows<A>(host, fromNull, gOuts, AutomationRows(), {});

    AAX_VAutomationDelegate refused(without.Unknown());
    ExpectRows<A>(host, refused, gOuts, AutomationRows(), {});
}

TEST_F(HostTest, AutomationDelegateHandsTheIdentifierTextToTheHost)
{
    std::string registered;
    HostObject& object = host.NewObject("host").Offer(AutomationDelegateInterface());
    // This answer replaces the default one for position 3 and copies the text out, showing that
    // the characters themselves reached the host.
    object.Answer(AutomationDelegateInterface(), 3, [&registered](const Call& call) {
        registered = call.args[0].Text();
        return 0;
    });

    AAX_VAutomationDelegate delegate(object.Unknown());
    EXPECT_EQ(delegate.RegisterParameter("MasterBypassID"), 0);
    EXPECT_EQ(registered, "MasterBypassID");
}

namespace
{
// One shape of transport host: either no object at all, or an object offering the listed
// interfaces.
struct TransportHost
{
    const char* name;
    bool nullObject;
    std::vector<const HostInterface& (*)()> ifaces;
};

// The version-2 rows must answer missing for the first three hosts, and every row must do so for
// the first two.
const TransportHost kTransportHosts[] = {
    {"NullHostObject", true, {}},
    {"Nothing", false, {}},
    {"BaseOnly", false, {TransportInterface}},
    {"BaseAndV2", false, {TransportInterface, TransportV2Interface}},
};
} // namespace

class TransportOffering : public HostTest, public ::testing::WithParamInterface<TransportHost>
{
};

TEST_P(TransportOffering, ForwardsWhatTheHostOffersAndLeavesOutValuesAloneOtherwise)
{
    HostObject& object = host.NewObject("transport host").AnswerEachWithPosition();
    std::vector<const HostInterface*> held;
    // What is offered and what ExpectRows treats as held come from the same list, so forwarding is
    // expected for exactly what was offered.
    for (auto iface : GetParam().ifaces)
    {
        object.Offer(iface());
        held.push_back(&iface());
    }

    // A const object, because the rows call through a reference to const.
    const AAX_VTransport transport(GetParam().nullObject ? nullptr : object.Unknown());
    ExpectRows<T>(host, transport, gOuts, TransportRows(gOuts), held);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TransportOffering, ::testing::ValuesIn(kTransportHosts),
                         [](const ::testing::TestParamInfo<TransportHost>& info) { return info.param.name; });

TEST_F(HostTest, TransportReleasesVersion2BeforeTheBase)
{
    HostObject& object = host.NewObject("transport host").Offer(TransportInterface()).Offer(TransportV2Interface());
    auto transport = std::make_unique<AAX_VTransport>(object.Unknown());
    // Position 0 calls are the queries, reported by the id asked for: the base first, then version
    // 2.
    EXPECT_EQ(NamesAt(host.Calls(), 0),
              (std::vector<std::string>{TransportInterface().Id().Text(), TransportV2Interface().Id().Text()}));
    // The object's own reference plus one for each interface the transport holds.
    EXPECT_EQ(object.References(), 3u);

    host.ClearCalls();
    transport.reset();
    // Position 2 calls are named by interface here and run in the reverse order of the queries.
    EXPECT_EQ(NamesAt(host.Calls(), 2), (std::vector<std::string>{"AAX_IACFTransport_V2", "AAX_IACFTransport"}));
}

TEST_F(HostTest, TransportReturnsWhatTheHostWrites)
{
    HostObject& object = host.NewObject("transport host").Offer(TransportInterface());
    // The answer writes through the out pointers the host received.
    object.Answer(TransportInterface(), 4, [](const Call& call) {
        *call.args[0].As<int32_t>() = 7;
        *call.args[1].As<int32_t>() = 8;
        return 0;
    });

    const AAX_VTransport transport(object.Unknown());
    // Seeded with 4, so the test sees the host's 7 and 8 replace them.
    int32_t numerator = 4;
    int32_t denominator = 4;
    EXPECT_EQ(transport.GetCurrentMeter(&numerator, &denominator), 0);
    EXPECT_EQ(numerator, 7);
    EXPECT_EQ(denominator, 8);
}
