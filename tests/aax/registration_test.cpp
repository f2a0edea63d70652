// Registration through the seven entry points, against the simulated host: the description that
// reaches the host, the answers and traces of every failure, start-up, shut-down and unloading.
// The test program is the plug-in: it defines GetEffectDescriptions.
#include <cstring>
#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "AAX_CheckedResult.h"
#include "AAX_Exception.h"
#include "AAX_ICollection.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_IPropertyMap.h"
#include "AAX_Registration.h"
#include "AAX_UIDs.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"
#include "WrapperTesting.h"
#include "hostsim/DescriptionInterfaces.h"
#include "hostsim/LibraryDriver.h"

// The library's seven exported entry points, declared with C linkage so the test calls them by
// their unmangled names.
extern "C"
{
AAX_Result AAX_ACFCALL ACFRegisterPlugin(IACFUnknown* hostObject, IACFUnknown** out);
AAX_Result AAX_ACFCALL ACFRegisterComponent(IACFUnknown* hostObject, const AAX_IID* componentId, uint32_t* out);
AAX_Result AAX_ACFCALL ACFGetClassFactory(IACFUnknown* hostObject, const AAX_IID* classId, const AAX_IID* iid,
                                          void** out);
AAX_Result AAX_ACFCALL ACFGetSDKVersion(uint64_t* out);
AAX_Result AAX_ACFCALL ACFStartup(IACFUnknown* hostObject);
AAX_Result AAX_ACFCALL ACFShutdown(IACFUnknown* hostObject);
AAX_Result AAX_ACFCALL ACFCanUnloadNow(IACFUnknown* hostObject);
}

using namespace hostsim;

namespace
{
// GetEffectDescriptions forwards here, so each test can swap in its own description step. SetUp
// resets it to DescribeLikeTheWrapper.
std::function<AAX_Result(AAX_ICollection*)> gDescribe;

// The plug-in's side, as JUCE's wrapper describes an effect with the layouts {1,1} and {2,2}.
constexpr int32_t kMono = 0x00000001;
constexpr int32_t kStereo = 0x00010002;
constexpr int32_t kManufacturer = 0x56455841; // 'VEXA'
constexpr int32_t kProduct = 0x566C6D72;      // 'Vlmr'
constexpr AAX_EProperty kManufacturerId = AAX_EProperty(11);
constexpr AAX_EProperty kProductId = AAX_EProperty(12);
constexpr AAX_EProperty kNativeId = AAX_EProperty(13);
constexpr AAX_EProperty kAudioSuiteId = AAX_EProperty(14);
constexpr AAX_EProperty kCanBypass = AAX_EProperty(60);
constexpr AAX_EProperty kMultiMono = AAX_EProperty(304);

// Only the type matters; Algorithm takes an array of pointers to it, matching the native process
// procedure passed below.
struct Context
{
    float** inputs;
};

// CreateParameters, CreateGUI and Algorithm do nothing. Only their addresses are used, and the
// tests compare them with the arguments the host recorded.
void* AAX_CALLBACK CreateParameters()
{
    return nullptr;
}

void* AAX_CALLBACK CreateGUI()
{
    return nullptr;
}

void AAX_CALLBACK Algorithm(Context* const[], const void* const) {}

int32_t PluginId(int32_t input, int32_t output, bool audioSuite)
{
    // For example, stereo has 2 channels each way. The native id is 0x4A4E0000 + 0x20 + 2 =
    // 0x4A4E0022, and the AudioSuite id is 0x4A410022. Mono gives 0x4A4E0011.
    return (audioSuite ? 0x4A410000 : 0x4A4E0000) + (input << 4) + output;
}

// The layouts the host supports, read as the wrapper reads them.
bool HostAccepts(const AAX_IDescriptionHost* description, int32_t layout)
{
    // With no description host, every layout is accepted.
    if (description == nullptr)
        return true;
    std::unique_ptr<const AAX_IFeatureInfo> feature(description->AcquireFeatureProperties(AAXATTR_ClientFeature_StemFormat));
    AAX_ESupportLevel level = AAX_eSupportLevel_Supported;
    // A missing feature, a failed support query, or any level other than by-property also accepts
    // every layout.
    if (feature == nullptr || feature->SupportLevel(level) != 0 || level != AAX_eSupportLevel_ByProperty)
        return true;
    std::unique_ptr<const AAX_IPropertyMap> properties(feature->AcquireProperties());
    AAX_CPropertyValue support = 0;
    // Otherwise the layout code is looked up as a property number in the feature's map, and it is
    // accepted only when present with value 2. The unique_ptrs give back the feature and the map
    // on return.
    return properties != nullptr && properties->GetProperty(AAX_EProperty(layout), &support) && support == 2;
}

AAX_Result DescribeLikeTheWrapper(AAX_ICollection* collection)
{
    const AAX_IDescriptionHost* description = collection->DescriptionHost();
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    // A null descriptor ends the description with a null-object error before anything is added.
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    effect->AddName("Velmora");
    effect->AddCategory(0);
    effect->AddProcPtr(reinterpret_cast<void*>(&CreateGUI), 1);
    effect->AddProcPtr(reinterpret_cast<void*>(&CreateParameters), 0);

    for (const int32_t layout : {kMono, kStereo})
    {
        if (!HostAccepts(description, layout))
            continue;
        // One component descriptor per accepted layout. With RegistrationHost both layouts pass,
        // so the host sees two.
        AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
        component->AddAudioIn(0);
        component->AddAudioOut(1);
        component->AddAudioBufferLength(2);
        component->AddDataInPort(3, sizeof(int32_t));
        component->AddPrivateData(4, 4);
        component->AddPrivateData(5, 4);
        component->AddPrivateData(6, sizeof(uintptr_t));
        component->AddPrivateData(7, sizeof(uintptr_t));

        AAX_IPropertyMap* properties = component->NewPropertyMap();
        // The low 16 bits give the channel count: 1 for kMono, 2 for kStereo.
        const int32_t channels = layout & 0xFFFF;
        properties->AddProperty(kManufacturerId, kManufacturer);
        properties->AddProperty(kProductId, kProduct);
        // true is stored as 1, which is what the expected property table checks.
        properties->AddProperty(kCanBypass, true);
        properties->AddProperty(AAX_eProperty_InputStemFormat, layout);
        properties->AddProperty(AAX_eProperty_OutputStemFormat, layout);
        properties->AddProperty(kNativeId, PluginId(channels, channels, false));
        properties->AddProperty(kAudioSuiteId, PluginId(channels, channels, true));
        properties->AddProperty(kMultiMono, true);
        component->AddProcessProc_Native(&Algorithm, properties);
        effect->AddComponent(component);
    }

    collection->AddEffect("com.yourcompany.Velmora", effect);
    collection->SetManufacturerName("VEXA");
    collection->AddPackageName("Velmora");
    // Added twice on purpose: the host must receive both calls, since the test expects two
    // position-9 calls with the same name.
    collection->AddPackageName("Velmora");
    collection->SetPackageVersion(0x10208);
    return AAX_SUCCESS;
}

const void* AlgorithmAddress()
{
    // The same conversion is applied to the argument the host recorded, so the two compare equal.
    return reinterpret_cast<const void*>(&Algorithm);
}

std::vector<Call> CallsOf(const Host& host, const std::string& object)
{
    // Keeps the host's order of calls, so tests can index them by the order in which the wrapper
    // made them.
    std::vector<Call> calls;
    for (const Call& call : host.OperationCalls())
        if (call.object == object)
            calls.push_back(call);
    return calls;
}

using Traces = std::vector<std::pair<int64_t, std::string>>;

Traces TracesOf(const Host& host)
{
    // Trace calls go to host services at position 4. Each becomes a pair of its first argument's
    // number and its second argument's text.
    Traces traces;
    for (const Call& call : host.OperationCalls())
        if (call.interfaceName == HostServicesInterface().Name() && call.position == 4)
            traces.push_back({call.args[0].Int(), call.args[1].Text()});
    return traces;
}

// A host with what registration needs: a component factory that makes every class, host services
// and a description host whose stem-format feature supports {1,1} and {2,2}.
struct RegistrationHost
{
    // description is declared after host, so the host already exists when it is built. The lambdas
    // capture this, so the object has to stay where it was made.
    explicit RegistrationHost(DescriptionOffers offers = DescriptionOffers()) : description(host, offers)
    {
        host.DefineClass(HostServicesClass(), "host services", [](HostObject& made) { made.Offer(HostServicesInterface()); });
        // Position 3 hands back the stem-format feature through the out argument, which
        // HostAccepts reaches via AcquireFeatureProperties.
        root.Offer(DescriptionHostInterface()).Answer(DescriptionHostInterface(), 3, [this](const Call& call) {
            *call.args[1].As<void*>() = feature.Unknown();
            return 0;
        });
        // The feature answers the support level as by-property at position 3, and its property map
        // at position 4. These are the two calls HostAccepts makes.
        feature.Offer(FeatureInfoInterface())
            .Answer(FeatureInfoInterface(), 3,
                    [](const Call& call) {
                        *call.args[0].As<int32_t>() = AAX_eSupportLevel_ByProperty;
                        return 0;
                    })
            .Answer(FeatureInfoInterface(), 4, [this](const Call& call) {
                *call.args[0].As<void*>() = layouts.Unknown();
                return 0;
            });
        layouts.Offer(PropertyMapInterface());
        // Both layouts map to 2, so HostAccepts accepts kMono and kStereo.
        KeepProperties(layouts, std::make_shared<PropertyTable>(PropertyTable{{kMono, 2}, {kStereo, 2}}));
    }

    Host host;
    HostObject& root = host.NewObject("host").OfferFactory();
    HostObject& feature = host.NewObject("stem format feature");
    HostObject& layouts = host.NewObject("stem format layouts");
    DescriptionHost description;
};

// A non-null value no entry point would write. It shows whether an entry point touched its out
// parameter.
IACFUnknown* const kUntouched = reinterpret_cast<IACFUnknown*>(intptr_t(0x5A5A5A5A));
} // namespace

AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    // The library calls this during registration. It runs whatever describe step the current test
    // installed.
    return gDescribe(collection);
}

// Every test shuts the library down before its host goes, and ends with no library object alive.
class RegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override { gDescribe = DescribeLikeTheWrapper; }

    // Runs after each test's locals, including its hosts, are destroyed. ACFCanUnloadNow answers
    // the number of live library objects, so 0 means none are left.
    void TearDown() override
    {
        EXPECT_EQ(ACFShutdown(nullptr), 0);
        EXPECT_EQ(AAXGetHostServices(), nullptr);
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
    }
};

TEST_F(RegistrationTest, TheHostReceivesTheCollectionHoldingWhatWasDescribed)
{
    RegistrationHost h;
    ASSERT_EQ(ACFStartup(h.root.Unknown()), 0);
    // Clears the start-up calls, so only registration calls are counted below.
    h.host.ClearCalls();

    IACFUnknown* out = kUntouched;
    ASSERT_EQ(ACFRegisterPlugin(h.root.Unknown(), &out), 0);

    HostObject& collection = *h.host.ObjectsOfClass("collection").at(0);
    HostObject& effect = *h.host.ObjectsOfClass("effect descriptor").at(0);
    const auto components = h.host.ObjectsOfClass("component descriptor");
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(h.host.ObjectsOfClass("effect descriptor").size(), 1u);
    EXPECT_EQ(out, static_cast<void*>(collection.Interface(RegisteredCollectionInterface())));
    // The wrapper has given back every reference of its own by the time ACFRegisterPlugin returns.
    EXPECT_EQ(collection.References(), 1u) << "only the host's reference is left";
    EXPECT_TRUE(TracesOf(h.host).empty());

    const auto collectionCalls = CallsOf(h.host, collection.Name());
    // Position 7 adds the effect, 8 sets the manufacturer, 9 adds a package name (twice here), and
    // 10 sets the version.
    ASSERT_EQ(collectionCalls.size(), 5u);
    EXPECT_EQ(collectionCalls[0].position, 7);
    EXPECT_EQ(collectionCalls[0].args[0].Text(), "com.yourcompany.Velmora");
    EXPECT_EQ(collectionCalls[0].args[1], Arg(effect.Interface(EffectDescriptorInterface())));
    EXPECT_EQ(collectionCalls[1].position, 8);
    EXPECT_EQ(collectionCalls[1].args[0].Text(), "VEXA");
    for (int i : {2, 3})
    {
        EXPECT_EQ(collectionCalls[i].position, 9);
        EXPECT_EQ(collectionCalls[i].args[0].Text(), "Velmora");
    }
    EXPECT_EQ(collectionCalls[4].position, 10);
    EXPECT_EQ(collectionCalls[4].args, std::vector<Arg>{uint32_t(0x10208)});

    const auto effectCalls = CallsOf(h.host, effect.Name());
    // Name at 4, category at 5, two procedure pointers at 7, then one position-3 call per
    // component, in the order the components were made.
    ASSERT_EQ(effectCalls.size(), 6u);
    EXPECT_EQ(effectCalls[0].position, 4);
    EXPECT_EQ(effectCalls[0].args[0].Text(), "Velmora");
    EXPECT_EQ(effectCalls[1].position, 5);
    EXPECT_EQ(effectCalls[1].args, std::vector<Arg>{uint32_t(0)});
    EXPECT_EQ(effectCalls[2].position, 7);
    EXPECT_EQ(effectCalls[2].args, (std::vector<Arg>{reinterpret_cast<void*>(&CreateGUI), uint32_t(1)}));
    EXPECT_EQ(effectCalls[3].position, 7);
    EXPECT_EQ(effectCalls[3].args, (std::vector<Arg>{reinterpret_cast<void*>(&CreateParameters), uint32_t(0)}));
    for (int i : {0, 1})
    {
        EXPECT_EQ(effectCalls[size_t(4 + i)].position, 3);
        EXPECT_EQ(effectCalls[size_t(4 + i)].args[0], Arg(components[size_t(i)]->Interface(ComponentDescriptorInterface())));
    }

    const int32_t layouts[] = {kMono, kStereo};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "mono" : "stereo");
        const auto calls = CallsOf(h.host, components[i]->Name());
        const std::vector<std::pair<int, std::vector<Arg>>> expected = {
            {5, {0}},
            {6, {1}},
            {7, {2}},
            {11, {3, uint32_t(4), 1}},
            {13, {4, uint32_t(4), 0}},
            {13, {5, uint32_t(4), 0}},
            {13, {6, uint32_t(sizeof(uintptr_t)), 0}},
            {13, {7, uint32_t(sizeof(uintptr_t)), 0}},
        };
        // The eight setup calls come first, and the process procedure is the final extra call.
        ASSERT_EQ(calls.size(), expected.size() + 1);
        for (size_t c = 0; c < expected.size(); ++c)
        {
            EXPECT_EQ(calls[c].position, expected[c].first);
            EXPECT_EQ(calls[c].args, expected[c].second);
        }

        const Call& procedure = calls.back();
        EXPECT_EQ(procedure.position, 16);
        EXPECT_EQ(procedure.args[0], Arg(AlgorithmAddress()));
        // Arguments 2 to 4 are null because the native procedure was added with only the algorithm
        // and the property map.
        EXPECT_EQ(procedure.args[2], Arg(nullptr));
        EXPECT_EQ(procedure.args[3], Arg(nullptr));
        EXPECT_EQ(procedure.args[4], Arg(nullptr));
        const int32_t channels = layouts[i] & 0xFFFF;
        // Listed by number, not in the order AddProperty was called, so this comparison does not
        // depend on call order.
        const PropertyTable properties = {
            {11, kManufacturer},
            {12, kProduct},
            {13, PluginId(channels, channels, false)},
            {14, PluginId(channels, channels, true)},
            {51, layouts[i]},
            {52, layouts[i]},
            {60, 1},
            {304, 1},
        };
        EXPECT_EQ(h.description.PropertiesOf(procedure.args[1].Pointer()), properties);
    }

    // Releasing the host's one reference frees the collection, which leaves the host's references
    // balanced.
    EXPECT_EQ(LibraryInterface(out).Release(), 0u);
    EXPECT_EQ(ACFShutdown(nullptr), 0);
    EXPECT_TRUE(h.host.Balanced());
}

TEST_F(RegistrationTest, FailuresAnswerTheirCodeAndAreTraced)
{
    const std::string nullObject = "AAX_ERROR_NULL_OBJECT (-20004)";
    // A rejected result is traced twice: once by AAX_CheckedResult as it throws, and once when
    // registration catches it.
    const Traces rejected = {{0x4000000, "AAX_CheckedResult - throwing " + nullObject},
                             {0x8000000, "AAXRegisterPlugin exception caught: " + nullObject}};
    const Traces unknown = {{0x8000000, "AAXRegisterPlugin exception caught: unknown"}};
    enum class Out
    {
        untouched,
        null
    };
    struct Case
    {
        const char* name;
        std::function<AAX_Result(AAX_ICollection*)> describe;
        AAX_Result result;
        Out out;
        Traces traces;
        // The flags default to false, so each case's brace list stops at the last flag it sets.
        bool withoutCollectionInterface = false;
        bool withoutFactory = false;
        bool factoryWithoutObject = false;
        bool nullHost = false;
    };
    // Set for each case before registration runs, so the "effect descriptor cannot be made" lambda
    // reaches that case's root.
    HostObject* currentRoot = nullptr;
    const Case cases[] = {
        {"a description step fails", [](AAX_ICollection*) { return AAX_Result(AAX_ERROR_NULL_OBJECT); }, -20004,
         Out::untouched, rejected},
        {"the collection lacks the collection interface", DescribeLikeTheWrapper, -20004, Out::null, rejected, true},
        {"the host refuses the component factory", DescribeLikeTheWrapper, -20004, Out::null, rejected, false, true},
        {"a null host object", DescribeLikeTheWrapper, -20004, Out::null, rejected, false, false, false, true},
        {"the factory query answers without a factory", DescribeLikeTheWrapper, -20042, Out::untouched, unknown, false,
         false, true},
        {"an effect descriptor cannot be made",
         [&](AAX_ICollection* collection) {
             // From here on the root's factory query succeeds without an object, so making the
             // effect descriptor fails. That failure is reported as an unknown exception.
             currentRoot->AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
             return DescribeLikeTheWrapper(collection);
         },
         -20042, Out::untouched, unknown},
        {"allocation fails", [](AAX_ICollection*) -> AAX_Result { throw std::bad_alloc(); }, -20042, Out::untouched,
         {{0x8000000, "AAXRegisterPlugin exception caught: " + std::string(std::bad_alloc().what())}}},
        {"a library exception", [](AAX_ICollection*) -> AAX_Result { throw AAX::Exception::Any("lost", "Describe", "12"); },
         -20042, Out::untouched, {{0x8000000, "AAXRegisterPlugin exception caught: lost func:Describe line:12"}}},
        {"a result error", [](AAX_ICollection*) -> AAX_Result { throw AAX::Exception::ResultError(-20011); }, -20011,
         Out::untouched, {{0x8000000, "AAXRegisterPlugin exception caught: AAX_ERROR_NOT_INITIALIZED (-20011)"}}},
        {"anything else", [](AAX_ICollection*) -> AAX_Result { throw 7; }, -20042, Out::untouched, unknown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DescriptionOffers offers;
        if (c.withoutCollectionInterface)
            offers.collection = {CollectionInterface};
        // Every case gets its own host, start-up and shut-down, and must leave the host balanced.
        RegistrationHost h(offers);
        currentRoot = &h.root;
        ASSERT_EQ(ACFStartup(h.root.Unknown()), 0);
        HostObject& registeringHost = c.withoutFactory ? h.host.NewObject("host without factory") : h.root;
        if (c.factoryWithoutObject)
            h.root.AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
        gDescribe = c.describe;
        h.host.ClearCalls();

        IACFUnknown* out = kUntouched;
        EXPECT_EQ(ACFRegisterPlugin(c.nullHost ? nullptr : registeringHost.Unknown(), &out), c.result);
        // Only failures that arise after the description step clear out to null; the other cases
        // leave it untouched.
        EXPECT_EQ(out, c.out == Out::null ? nullptr : kUntouched);
        EXPECT_EQ(TracesOf(h.host), c.traces);
        EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
        EXPECT_EQ(ACFShutdown(nullptr), 0);
        EXPECT_TRUE(h.host.Balanced());
    }
}

TEST_F(RegistrationTest, WithoutHostServicesFailuresAreNotTraced)
{
    // There is no ACFStartup here, so no host services exist and the failure produces no trace
    // calls.
    RegistrationHost h;
    gDescribe = [](AAX_ICollection*) { return AAX_Result(AAX_ERROR_NULL_OBJECT); };
    IACFUnknown* out = kUntouched;
    EXPECT_EQ(ACFRegisterPlugin(h.root.Unknown(), &out), -20004);
    EXPECT_EQ(out, kUntouched);
    EXPECT_TRUE(TracesOf(h.host).empty());
    EXPECT_TRUE(h.host.Balanced());
}

TEST_F(RegistrationTest, NullOutPointersAreRefusedBeforeAnythingHappens)
{
    RegistrationHost h;
    bool described = false;
    gDescribe = [&](AAX_ICollection*) {
        described = true;
        return AAX_Result(0);
    };
    const AAX_Result invalid = AAX_Result(0x80000003u);
    EXPECT_EQ(ACFRegisterPlugin(h.root.Unknown(), nullptr), invalid);
    EXPECT_EQ(ACFRegisterComponent(h.root.Unknown(), &IID_IACFUnknown, nullptr), invalid);
    EXPECT_EQ(ACFGetClassFactory(h.root.Unknown(), &IID_IACFUnknown, &IID_IACFUnknown, nullptr), invalid);
    EXPECT_EQ(ACFGetSDKVersion(nullptr), invalid);
    EXPECT_FALSE(described);
    // The out pointers are checked before the host object is used at all: no calls are recorded.
    EXPECT_TRUE(h.host.Calls().empty());
}

TEST_F(RegistrationTest, FactoryEntriesOfferNothingAndTheVersionIs2Point3)
{
    uint32_t component = 0xFFFFFFFFu;
    // Null arguments are accepted here: the component count is written as 0, and the factory out
    // is cleared even though the call fails with -20009.
    EXPECT_EQ(ACFRegisterComponent(nullptr, nullptr, &component), 0);
    EXPECT_EQ(component, 0u);

    void* factory = &component;
    EXPECT_EQ(ACFGetClassFactory(nullptr, nullptr, nullptr, &factory), -20009);
    EXPECT_EQ(factory, nullptr);

    uint64_t version = 0;
    EXPECT_EQ(ACFGetSDKVersion(&version), 0);
    const unsigned char expected[8] = {0x18, 0x73, 0xBF, 0x00, 0x03, 0x02, 0x00, 0x00};
    // memcmp compares the value's bytes as laid out in memory.
    EXPECT_EQ(std::memcmp(&version, expected, sizeof(expected)), 0);
}

TEST_F(RegistrationTest, UnloadingWaitsForEveryLibraryObject)
{
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
    auto first = std::make_unique<CACFUnknown>();
    auto second = std::make_unique<CACFUnknown>();
    // Each live CACFUnknown counts one: 2 while both exist, 1 after the first is destroyed. second
    // is destroyed at the end of the test, before TearDown checks for 0.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 2);
    first.reset();
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 1);
}

TEST_F(RegistrationTest, StartupMakesHostServicesOnceAndShutdownGivesThemBack)
{
    RegistrationHost h;
    RegistrationHost other;

    EXPECT_EQ(ACFShutdown(nullptr), 0) << "shut-down before start-up";
    EXPECT_EQ(ACFStartup(h.root.Unknown()), 0);
    AAX_VHostServices* const services = AAXGetHostServices();
    ASSERT_NE(services, nullptr);
    // A second start-up keeps the first host services and makes no calls on the other host.
    EXPECT_EQ(ACFStartup(other.root.Unknown()), 0);
    EXPECT_EQ(AAXGetHostServices(), services);
    EXPECT_TRUE(other.host.Calls().empty());

    // Shut-down gives the services back to the host that made them and leaves no services behind.
    // A second shut-down still answers 0.
    EXPECT_EQ(ACFShutdown(h.root.Unknown()), 0);
    EXPECT_EQ(AAXGetHostServices(), nullptr);
    EXPECT_TRUE(h.host.Balanced());
    EXPECT_EQ(ACFShutdown(nullptr), 0);

    // A factory query answered without a factory makes start-up fail as a whole.
    other.root.AnswerQuery(ComponentFactoryInterface().Id(), 0, false);
    // A failed start-up keeps no host services and leaves the other host's references balanced.
    EXPECT_EQ(ACFStartup(other.root.Unknown()), AAX_Result(0x8000FFFFu));
    EXPECT_EQ(AAXGetHostServices(), nullptr);
    EXPECT_TRUE(other.host.Balanced());
}

TEST_F(RegistrationTest, CheckedResultThrowsWhatItDoesNotAcceptAfterTracingIt)
{
    RegistrationHost h;
    ASSERT_EQ(ACFStartup(h.root.Unknown()), 0);
    h.host.ClearCalls();

    EXPECT_NO_THROW(AAX_CheckedResult(0));
    // A result of 0 is accepted without throwing or tracing.
    EXPECT_TRUE(TracesOf(h.host).empty());

    const Traces traced = {{0x4000000, "AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)"}};
    const std::pair<const char*, std::function<void()>> rejections[] = {
        {"constructed", [] { AAX_CheckedResult checked(-20004); }},
        {"assigned", [] {
             AAX_CheckedResult checked(0);
             checked = -20004;
         }},
    };
    for (const auto& rejection : rejections)
    {
        SCOPED_TRACE(rejection.first);
        h.host.ClearCalls();
        try
        {
            rejection.second();
            ADD_FAILURE() << "no throw";
        }
        catch (const AAX::Exception::ResultError& error)
        {
            // Both construction and assignment of a rejected result throw ResultError carrying
            // that result, after one trace.
            EXPECT_EQ(error.Result(), -20004);
        }
        EXPECT_EQ(TracesOf(h.host), traced);
    }

    // Its result is not checked here; TearDown shuts down again and checks that.
    ACFShutdown(nullptr);
    h.host.ClearCalls();
    EXPECT_THROW(AAX_CheckedResult(-20009), AAX::Exception::ResultError);
    // Without host services it still throws, but it makes no call on the host.
    EXPECT_TRUE(h.host.Calls().empty());
}
