// AAX_VHostServices, the library's host-services holder, AAXTrace and AAX_VFeatureInfo against the
// simulated host.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AAX_IPropertyMap.h"
#include "AAX_Trace.h"
#include "AAX_VFeatureInfo.h"
#include "AAX_VHostServices.h"
#include "WrapperTesting.h"

using namespace hostsim;

namespace
{
// Checks the plugin library's host-services objects against the simulated host. AAX_VHostServices
// asks the root object's component factory to make host-services objects and keeps the interfaces
// they offer. The library-wide holder keeps one such object between AAXSetHostServices calls, and
// AAXTrace formats a message and sends it through that holder. AAX_VFeatureInfo forwards to a host
// feature object and hands out its property map. Each test defines what the made objects offer,
// builds the object under test, then reads back the calls, arguments and reference counts the
// simulated host recorded.
Outs gOuts;
const char kMessage[] = "message";

using S = AAX_IHostServices;

// Each row names an operation, the host interface and position it must reach, the call that makes
// it, the arguments the host must see, and the answer expected when that interface is not held.
// The version-2 operation expects -20009 where the others expect -20004.
std::vector<Row<S>> HostServicesRows()
{
    return {
        {"HostServicesCall3", HostServicesInterface, 3, [](S& s) { return s.HostServicesCall3(3, -3, 33); }, {3, -3, 33},
         -20004},
        {"Trace", HostServicesInterface, 4, [](S& s) { return s.Trace(0x8000000, kMessage); }, {0x8000000, kMessage}, -20004},
        {"HostServicesCall5", HostServicesV2Interface, 5, [](S& s) { return s.HostServicesCall5(5, -5, 55); }, {5, -5, 55},
         -20009},
    };
}

// The class the component factory makes for host services; it offers what the test asks for.
void DefineHostServices(Host& host, std::vector<const HostInterface& (*)()> ifaces)
{
    // The lambda runs for each object the factory makes, so every made object answers each
    // operation and offers the same interfaces.
    host.DefineClass(HostServicesClass(), "host services", [ifaces](HostObject& made) {
        made.AnswerEachWithPosition();
        for (auto iface : ifaces)
            made.Offer(iface());
    });
}

// Goes through int32_t so a code with the top bit set keeps its sign: 0x80000005u becomes
// -2147483643, not 2147483653, where long is 64 bits.
long AsLong(uint32_t code)
{
    return static_cast<long>(static_cast<int32_t>(code));
}
} // namespace

// The holder is library-wide: every test leaves it empty, so that it gives back its references.
class HostServicesTest : public HostTest
{
protected:
    // The holder is emptied before the base teardown runs, so its releases are recorded while the
    // base fixture is still intact.
    void TearDown() override
    {
        AAXSetHostServices(nullptr);
        HostTest::TearDown();
    }

    // The object the services are made from; tests that need a component factory call OfferFactory
    // on it.
    HostObject& root = host.NewObject("host");

    // The message and priority of every trace the host received.
    std::vector<std::pair<int64_t, std::string>> Traces() const
    {
        std::vector<std::pair<int64_t, std::string>> traces;
        // Only position 4 of the first host-services interface is the trace operation, so calls on
        // other interfaces or positions are skipped. Argument 0 is the priority and argument 1 the
        // message.
        for (const Call& call : host.OperationCalls())
            if (call.interfaceName == HostServicesInterface().Name() && call.position == 4)
                traces.push_back({call.args[0].Int(), call.args[1].Text()});
        return traces;
    }
};

TEST_F(HostServicesTest, MakesBothVersionsAsObjectsOfTheHostServicesClass)
{
    DefineHostServices(host, {HostServicesInterface, HostServicesV2Interface});
    root.OfferFactory();

    // Constructing the services is what makes the host objects, one for each version offered here.
    AAX_VHostServices services(root.Unknown());
    const auto made = host.ObjectsOfClass("host services");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->References(), 1u);
    EXPECT_EQ(made[1]->References(), 1u);
    EXPECT_EQ(root.References(), 1u) << "no reference kept to the object it was made from";

    // With both versions held, every row is expected to reach the host at its position.
    ExpectRows<S>(host, services, gOuts, HostServicesRows(), Held({HostServicesInterface, HostServicesV2Interface}));
    EXPECT_EQ(made[1]->Name(), "host services 2");
}

TEST_F(HostServicesTest, WithoutVersion2TracesStillReachTheHost)
{
    DefineHostServices(host, {HostServicesInterface});
    root.OfferFactory();

    AAX_VHostServices services(root.Unknown());
    // Only the first version is held, so the version-2 row answers its missing code while Trace
    // still reaches the host.
    ExpectRows<S>(host, services, gOuts, HostServicesRows(), Held({HostServicesInterface}));
}

TEST_F(HostServicesTest, WithoutTheHostsServicesEveryOperationAnswersMissing)
{
    DefineHostServices(host, {});
    root.OfferFactory();
    HostObject& noFactory = host.NewObject("host without factory");

    // Three ways to get nothing: no object at all, an object without a component factory, and a
    // factory whose made objects offer no interface. Each one must leave the services holding
    // nothing.
    for (IACFUnknown* from : {static_cast<IACFUnknown*>(nullptr), noFactory.Unknown(), root.Unknown()})
    {
        AAX_VHostServices services(from);
        ExpectRows<S>(host, services, gOuts, HostServicesRows(), {});
    }
}

TEST_F(HostServicesTest, AFactoryQueryAnsweredWithoutAFactoryThrowsAndLeavesTheHolderEmpty)
{
    // The query for the component factory is answered, but it yields no factory.
    root.AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
    try
    {
        // The failure comes out as a thrown long code, and the holder must stay empty afterwards.
        AAXSetHostServices(root.Unknown());
        FAIL() << "no throw";
    }
    catch (long code)
    {
        EXPECT_EQ(code, AsLong(0x80000005u));
    }
    EXPECT_EQ(AAXGetHostServices(), nullptr);
}

TEST_F(HostServicesTest, HolderIsFilledOnceAndEmptiedOnce)
{
    DefineHostServices(host, {HostServicesInterface});
    root.OfferFactory();
    HostObject& second = host.NewObject("second host").OfferFactory();

    AAXSetHostServices(nullptr);
    EXPECT_EQ(AAXGetHostServices(), nullptr);

    AAXSetHostServices(root.Unknown());
    AAX_VHostServices* const first = AAXGetHostServices();
    ASSERT_NE(first, nullptr);

    host.ClearCalls();
    // A second non-null set keeps the first services and asks the second host object nothing.
    AAXSetHostServices(second.Unknown());
    EXPECT_EQ(AAXGetHostServices(), first);
    EXPECT_TRUE(host.Calls().empty()) << "a second start-up asks the host nothing";

    AAXSetHostServices(nullptr);
    EXPECT_EQ(AAXGetHostServices(), nullptr);
    // Emptying the holder gives back every reference the services took on the made object.
    EXPECT_EQ(host.ObjectsOfClass("host services").at(0)->References(), 0u);
    // Emptying an already empty holder leaves it empty.
    AAXSetHostServices(nullptr);
    EXPECT_EQ(AAXGetHostServices(), nullptr);
}

TEST_F(HostServicesTest, TraceWithoutHostServicesIsDropped)
{
    ASSERT_EQ(AAXGetHostServices(), nullptr);
    // With the holder empty, AAXTrace returns 0 and no call reaches the host, whatever its
    // arguments are.
    EXPECT_EQ(AAXTrace(0x8000000, "AAXRegisterPlugin exception caught: %s", "lost"), 0);
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(HostServicesTest, TraceSendsTheFormattedMessageWithItsPriorityAndAnswersTheHost)
{
    DefineHostServices(host, {HostServicesInterface});
    root.OfferFactory();
    AAXSetHostServices(root.Unknown());
    host.ClearCalls();

    // AAXTrace returns the host's answer unchanged. Here the host object answers each operation by
    // position, so the trace at position 4 answers 1004.
    EXPECT_EQ(AAXTrace(0x4000000, "AAX_CheckedResult - throwing %s", "AAX_ERROR_NULL_OBJECT (-20004)"), 1004);
    EXPECT_EQ(AAXTrace(0x8000000, "AAXRegisterPlugin exception caught: unknown"), 1004);

    const std::vector<std::pair<int64_t, std::string>> expected = {
        {0x4000000, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)"},
        {0x8000000, "AAXRegisterPlugin exception caught: unknown"}};
    EXPECT_EQ(Traces(), expected);
}

TEST_F(HostServicesTest, TraceArgumentsAreTextAndLongMessagesAreCut)
{
    DefineHostServices(host, {HostServicesInterface});
    root.OfferFactory();
    AAXSetHostServices(root.Unknown());
    host.ClearCalls();

    // Format directives inside an argument must come through as literal text and must not be read
    // as a second format.
    const std::string hostile = "%s%n%x%p%999999d";
    const std::string longText(5000, 'x');
    AAXTrace(0x8000000, "caught: %s", hostile.c_str());
    AAXTrace(0x8000000, "caught: %s", longText.c_str());
    AAXTrace(0x8000000, "%s%s", longText.c_str(), hostile.c_str());

    const auto traces = Traces();
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0].second, "caught: " + hostile);
    // Messages are cut to 511 characters: "caught: " takes 8, which leaves room for 503 of the
    // 5000 x's.
    EXPECT_EQ(traces[1].second.size(), 511u);
    EXPECT_EQ(traces[1].second, "caught: " + longText.substr(0, 511 - 8));
    // The 5000 x's alone fill all 511 characters, so nothing of the second argument survives.
    EXPECT_EQ(traces[2].second, longText.substr(0, 511));
}

TEST_F(HostServicesTest, TraceThroughServicesWithoutTheHostInterfaceAnswersNullObject)
{
    DefineHostServices(host, {});
    root.OfferFactory();
    AAXSetHostServices(root.Unknown());
    host.ClearCalls();

    // The services exist but hold no host interface, so AAXTrace gets -20004 back and makes no
    // operation call.
    EXPECT_EQ(AAXTrace(0x8000000, "nobody listens"), -20004);
    EXPECT_TRUE(host.OperationCalls().empty());
}

namespace
{
const AAX_Feature_UID kFeature = AAXATTR_ClientFeature_StemFormat;

// Compares the two ids with AAXIIDEquals instead of operator==.
bool SameId(const AAX_Feature_UID& a, const AAX_Feature_UID& b)
{
    return AAXIIDEquals(a, b);
}
} // namespace

class FeatureInfoTest : public HostTest
{
protected:
    // Two separate host objects: one offers only the feature interface, the other only the
    // property map interface.
    HostObject& feature = host.NewObject("feature").Offer(FeatureInfoInterface());
    HostObject& properties = host.NewObject("feature properties").Offer(PropertyMapInterface());

    // The host hands out its property map at position 4, without a reference for the caller.
    void HandOutProperties(int32_t answer, bool writesMap)
    {
        // Sets the feature's answer at position 4; a test can call this again to change that
        // answer between calls.
        feature.Answer(FeatureInfoInterface(), 4, [this, answer, writesMap](const Call& call) {
            // Argument 0 is the caller's out-pointer for the map. Leaving it unwritten models a
            // success that gives no map.
            if (writesMap)
                *call.args[0].As<void*>() = properties.Unknown();
            return answer;
        });
    }
};

TEST_F(FeatureInfoTest, WithoutAHostFeatureKnowsOnlyItsId)
{
    // A null host object still gives an info that knows its id but holds no interface.
    const AAX_VFeatureInfo info(nullptr, kFeature);
    AAX_ESupportLevel level = AAX_eSupportLevel_Supported;
    // The call answers -20004 and leaves the caller's level as it was.
    EXPECT_EQ(info.SupportLevel(level), -20004);
    EXPECT_EQ(level, AAX_eSupportLevel_Supported);
    EXPECT_EQ(info.AcquireProperties(), nullptr);
    EXPECT_TRUE(SameId(info.GetFeatureId(), kFeature));
}

TEST_F(FeatureInfoTest, SupportLevelForwardsToTheHostFeature)
{
    using F = const AAX_IFeatureInfo;
    const std::vector<Row<F>> rows = {
        {"SupportLevel", FeatureInfoInterface, 3, [](F& f) { return f.SupportLevel(gOuts.level); }, {&gOuts.level}, -20004}};
    feature.AnswerEachWithPosition();

    const AAX_VFeatureInfo info(feature.Unknown(), kFeature);
    ExpectRows<F>(host, info, gOuts, rows, Held({FeatureInfoInterface}));

    // The properties object does not offer the feature interface, so this info holds nothing and
    // the row gets -20004.
    const AAX_VFeatureInfo withoutFeature(properties.Unknown(), kFeature);
    ExpectRows<F>(host, withoutFeature, gOuts, rows, {});
}

TEST_F(FeatureInfoTest, SupportLevelIsTheHostsAnswer)
{
    // The host writes 4 into the level out-argument and answers 0.
    feature.Answer(FeatureInfoInterface(), 3, [](const Call& call) {
        *call.args[0].As<int32_t>() = 4;
        return 0;
    });

    {
        const AAX_VFeatureInfo info(feature.Unknown(), kFeature);
        // The info takes its own reference on the feature and drops it again when it goes out of
        // scope.
        EXPECT_EQ(feature.References(), 2u);
        AAX_ESupportLevel level = AAX_eSupportLevel_Supported;
        EXPECT_EQ(info.SupportLevel(level), 0);
        EXPECT_EQ(level, AAX_eSupportLevel_ByProperty);
        // The host receives the caller's own level address, not a temporary.
        EXPECT_EQ(host.OperationCalls().at(0).args.at(0), Arg(&level));
    }
    EXPECT_EQ(feature.References(), 1u);
}

TEST_F(FeatureInfoTest, PropertiesOutliveTheFeatureInfo)
{
    // The feature answers 0 and writes the properties object into the out-pointer.
    HandOutProperties(0, true);
    // The map's get at position 3 writes 2 into argument 1 and answers 1, which GetProperty
    // reports as true.
    properties.Answer(PropertyMapInterface(), 3, [](const Call& call) {
        *call.args[1].As<intptr_t>() = 2;
        return 1;
    });

    auto info = std::make_unique<AAX_VFeatureInfo>(feature.Unknown(), kFeature);
    std::unique_ptr<const AAX_IPropertyMap> map(info->AcquireProperties());
    ASSERT_NE(map, nullptr);
    // AcquireProperties adds its own reference, because the host hands the map out without one.
    EXPECT_EQ(properties.References(), 2u);

    // The map keeps working after the info that made it is destroyed.
    info.reset();
    AAX_CPropertyValue value = 0;
    EXPECT_TRUE(map->GetProperty(AAX_EProperty(0x120009), &value));
    EXPECT_EQ(value, 2);

    // Destroying the map gives back the reference that AcquireProperties took.
    map.reset();
    EXPECT_EQ(properties.References(), 1u);
}

TEST_F(FeatureInfoTest, RefusedOrEmptyPropertiesGiveNoMap)
{
    const AAX_VFeatureInfo info(feature.Unknown(), kFeature);

    // A refused answer gives no map, even though the out-pointer was written.
    HandOutProperties(-1, true);
    EXPECT_EQ(info.AcquireProperties(), nullptr);
    // A success that writes no map gives no map either.
    HandOutProperties(0, false);
    EXPECT_EQ(info.AcquireProperties(), nullptr);
    // Neither case kept a reference on the properties object.
    EXPECT_EQ(properties.References(), 1u);
}
