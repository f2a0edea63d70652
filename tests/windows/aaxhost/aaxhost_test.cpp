// An AAX host's whole life with the built plug-in DLL, run under Wine: start-up, registration and
// the description it hands over, instances made by the registered procedures, parameters, audio
// through the processing callback, state as chunks, the editor in a host window, release and
// shut-down.
//   velmora_aaxhost <plug-in DLL> [screenshot folder]
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AaxHost.h"
#include "DescriptionInterfaces.h"
#include "HostWindow.h"
#include "PluginLibrary.h"

using namespace aaxhost;
using hostsim::Guid;

namespace
{
// main sets these before any test runs. Library() reads gPluginPath once, on its first call, and
// the DLL then stays loaded across all tests. An empty gScreenshots skips the screenshots.
std::string gPluginPath;
std::string gScreenshots;

PluginLibrary& Library()
{
    static PluginLibrary library(gPluginPath);
    return library;
}

// A channel count in the low 16 bits and another value above it; stereo is (1<<16)|2 = 0x10002.
constexpr int32_t kMono = (0 << 16) | 1;
constexpr int32_t kStereo = (1 << 16) | 2;
constexpr uint32_t kJuceChunk = 0x6A756365;     // 'juce'
constexpr uint32_t kControlsChunk = 0x656C636B; // 'elck'
const Guid kEffectParametersId = Guid::Parse("{964E333D-334C-533F-C2C7-3834C3C23E3E}");
const Guid kEffectGuiId = Guid::Parse("{964E323D-424C-5E1A-2227-282423222E1E}");

// Slots of the effect-parameters table.
enum ParameterSlot
{
    // Slots count from the table's start; 0–2 are QueryInterface, AddRef and Release, which
    // PluginObject calls directly.
    kInitialize = 3,
    kUninitialize = 4,
    kGetNumberOfParameters = 6,
    kGetMasterBypassParameter = 7,
    kGetParameterNumberOfSteps = 9,
    kGetParameterName = 10,
    kGetParameterIDFromIndex = 18,
    kGetParameterStringFromValue = 21,
    kGetParameterValueString = 22,
    kGetParameterNormalizedValue = 23,
    kSetParameterNormalizedValue = 24,
    kTouchParameter = 26,
    kReleaseParameter = 27,
    kResetFieldData = 32,
    kGetNumberOfChunks = 33,
    kGetChunkIDFromIndex = 34,
    kGetChunkSize = 35,
    kGetChunk = 36,
    kSetChunk = 37,
};

// Slots of the GUI table.
enum GuiSlot
{
    kGuiInitialize = 3,
    kGuiUninitialize = 4,
    kSetViewContainer = 6,
    kGetViewSize = 7,
};

// Holds the simulated host for as long as the plug-in may call it; collection is what
// registerPlugin hands back.
struct Registration
{
    AaxHost host;
    void* collection = nullptr;
    int32_t result = 0;
};

// Start-up and registration as a host does them; the plug-in's collection reference is given
// back at once.
std::unique_ptr<Registration> Register()
{
    // On the heap, so the host keeps one address while the Registration is passed around.
    auto registration = std::make_unique<Registration>();
    EXPECT_EQ(Library().startup(registration->host.Root().Unknown()), 0);
    // The result is stored without a check; each caller asserts on it.
    registration->result = Library().registerPlugin(registration->host.Root().Unknown(), &registration->collection);
    return registration;
}

void Unregister(Registration& registration)
{
    // The collection goes back before shutdown.
    if (registration.collection != nullptr)
        PluginObject(registration.collection).Release();
    EXPECT_EQ(Library().shutdown(nullptr), 0);
}

// The chunk record a host hands over: a 56-byte header, then the data.
std::vector<uint8_t> NewChunkRecord(uint32_t id, uint32_t dataSize)
{
    // A record for 8 bytes of data is 64 bytes long: data size at byte 0, chunk id at byte 20,
    // data from byte 56, and every other header byte zero.
    std::vector<uint8_t> record(56 + dataSize, 0);
    std::memcpy(record.data() + 20, &id, 4);
    const int32_t size = int32_t(dataSize);
    std::memcpy(record.data(), &size, 4);
    return record;
}

// The procedures the host calls directly are plain functions in the default convention.
using CreateFn = void* (*)();
using ProcessFn = void (*)(void* const[], const void* const);

// A plug-in instance made as the host makes it: the creation procedure, a query, Initialize.
struct LiveInstance
{
    // Procedure 0 creates the effect's parameters object; the editor test uses procedure 1 for the
    // GUI. The sample rate is 44100.
    LiveInstance(AaxHost& host, const EffectRecord& effect, int32_t format) : side(host, format, 44100.0)
    {
        auto create = reinterpret_cast<CreateFn>(effect.procedures.at(0));
        PluginObject made(create());
        void* parameters = nullptr;
        EXPECT_EQ(made.QueryInterface(kEffectParametersId, &parameters), 0);
        side.parameters = PluginObject(parameters);
        // The GUI asks its host for the instance's effect parameters.
        side.HostSide().HandOut(kEffectParametersId, parameters);
        EXPECT_EQ(side.parameters.Member<int32_t>(kInitialize, side.HostSide().Unknown()), 0);
    }

    // Uninitialize comes before the last Release, the reverse of construction.
    ~LiveInstance()
    {
        side.parameters.Member<int32_t>(kUninitialize);
        side.parameters.Release();
    }

    PluginObject& Parameters() { return side.parameters; }

    std::string IdAt(int32_t index)
    {
        // A fresh HostString for each call; the plug-in writes the id into it through its table.
        HostString id;
        EXPECT_EQ(Parameters().Member<int32_t>(kGetParameterIDFromIndex, index, id.Interface()), 0);
        return id.Text();
    }

    double Value(const std::string& id)
    {
        // -1 lies outside the normalized 0..1 range, so a value the plug-in never wrote stands
        // out.
        double value = -1;
        EXPECT_EQ(Parameters().Member<int32_t>(kGetParameterNormalizedValue, id.c_str(), &value), 0) << id;
        return value;
    }

    std::vector<uint8_t> Chunk(uint32_t id)
    {
        uint32_t size = 0;
        // The size is asked first, so the record's data area can hold the chunk.
        EXPECT_EQ(Parameters().Member<int32_t>(kGetChunkSize, id, &size), 0);
        std::vector<uint8_t> record = NewChunkRecord(id, size);
        const int32_t result = Parameters().Member<int32_t>(kGetChunk, id, static_cast<void*>(record.data()));
        // For the juce chunk, 20700 is accepted as well as 0.
        EXPECT_TRUE(result == 0 || (id == kJuceChunk && result == 20700)) << result;
        return record;
    }

    Instance side;
};

// A context block laid out from the fields the component registered.
struct Context
{
    std::vector<void*> fields;
};

// Audio that the analysis names: a chord of three sines.
void FillChord(std::vector<std::vector<float>>& channels, const std::vector<double>& frequencies, int64_t start)
{
    // Each sample is 0.2 times the sum of the sines, so three tones stay within ±0.6. Channel 0 is
    // unscaled and the rest are scaled by 0.9. start carries the phase on from the previous block.
    for (size_t c = 0; c < channels.size(); ++c)
        for (size_t i = 0; i < channels[c].size(); ++i)
        {
            double sample = 0;
            for (double f : frequencies)
                sample += 0.2 * std::sin(2 * 3.14159265358979323846 * f * double(start + int64_t(i)) / 44100.0);
            channels[c][i] = float(sample * (c == 0 ? 1.0 : 0.9));
        }
}

// The processing callback driven as a host drives it: a context block laid out from the fields
// the component registered, private fields prepared by the plug-in, real channel buffers.
class Processing
{
public:
    Processing(const ComponentRecord& component, LiveInstance& instance, int channels)
        : mChannels(size_t(channels)), mIn(mChannels), mOut(mChannels), mInPointers(mChannels),
          mOutPointers(mChannels), mContext(8, nullptr)
    {
        for (const auto& field : component.dataFields)
        {
            // Each private field gets a zeroed block of at least 16 bytes, which the plug-in fills
            // through ResetFieldData. field[0] is its context index and field[1] its size, so {5,
            // 4, 0} gives 16 bytes at context index 5.
            auto& block = mData[int32_t(field[0])];
            block.assign(std::max<size_t>(16, size_t(field[1])), 0);
            EXPECT_EQ(instance.Parameters().Member<int32_t>(kResetFieldData, int32_t(field[0]),
                                                            static_cast<void*>(block.data()), uint32_t(field[1])),
                      0);
        }
        // Fields 5, 6 and 7 receive the input pointers, output pointers and block length;
        // field.second is the context index each one occupies.
        for (const auto& field : component.fields)
        {
            if (field.first == 5)
                mContext.at(size_t(field.second)) = mInPointers.data();
            else if (field.first == 6)
                mContext.at(size_t(field.second)) = mOutPointers.data();
            else if (field.first == 7)
                mContext.at(size_t(field.second)) = &mBlockLength;
        }
        // Each packet port's first value is a context index, pointed at the bypass word, which
        // stays 0.
        for (const auto& port : component.packetPorts)
            mContext.at(size_t(port[0])) = &mBypass;
        // mContext has eight entries, so .at() throws for any index of 8 or more.
        for (auto& field : mData)
            mContext.at(size_t(field.first)) = field.second.data();
        mProcess = reinterpret_cast<ProcessFn>(component.processProcedure);
    }

    // One block of a chord; true when the audio came out bit for bit as it went in.
    bool Run(int length, const std::vector<double>& chord)
    {
        // The output is pre-filled with -7 so untouched samples cannot pass for copied input. The
        // pointers are taken again every block because assign may reallocate.
        for (size_t c = 0; c < mChannels; ++c)
        {
            mIn[c].assign(size_t(length), 0.0f);
            mOut[c].assign(size_t(length), -7.0f);
            mInPointers[c] = mIn[c].data();
            mOutPointers[c] = mOut[c].data();
        }
        FillChord(mIn, chord, mPosition);
        mBlockLength = length;
        // The callback takes an array of context pointers and its end, here holding one instance.
        void* const instances[1] = {mContext.data()};
        mProcess(instances, instances + 1);
        // The position advances so the next block continues the chord's phase.
        mPosition += length;
        // A byte-exact comparison: any change, even a rounding one, fails the block.
        for (size_t c = 0; c < mChannels; ++c)
            if (std::memcmp(mIn[c].data(), mOut[c].data(), sizeof(float) * size_t(length)) != 0)
                return false;
        return true;
    }

private:
    size_t mChannels;
    std::vector<std::vector<float>> mIn, mOut;
    std::vector<float*> mInPointers, mOutPointers;
    std::vector<void*> mContext;
    std::map<int32_t, std::vector<uint8_t>> mData;
    int32_t mBlockLength = 0;
    int32_t mBypass = 0;
    int64_t mPosition = 0;
    ProcessFn mProcess = nullptr;
};
} // namespace

TEST(AaxExports, AnswerAsAHostExpects)
{
    ASSERT_TRUE(Library().Loaded()) << Library().Error();

    uint64_t version = 0;
    EXPECT_EQ(Library().getSDKVersion(&version), 0);
    const uint8_t expected[8] = {0x18, 0x73, 0xBF, 0x00, 0x03, 0x02, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(&version, expected, 8), 0);

    // factory and component start with values other than the expected ones, so the checks prove
    // the exports wrote their outputs.
    void* factory = &version;
    EXPECT_EQ(Library().getClassFactory(nullptr, nullptr, nullptr, &factory), -20009);
    EXPECT_EQ(factory, nullptr);

    uint32_t component = 7;
    EXPECT_EQ(Library().registerComponent(nullptr, nullptr, &component), 0);
    EXPECT_EQ(component, 0u);

    EXPECT_EQ(Library().canUnloadNow(nullptr), 0);
}

TEST(AaxRegistration, DescribesVelmoraWithBothLayouts)
{
    ASSERT_TRUE(Library().Loaded()) << Library().Error();
    auto registration = Register();
    AaxHost& host = registration->host;
    ASSERT_EQ(registration->result, 0);
    ASSERT_NE(registration->collection, nullptr);
    EXPECT_EQ(host.Host().ObjectsOfClass("collection").front(), Owner(registration->collection));

    ASSERT_EQ(host.effects.size(), 1u);
    EXPECT_EQ(host.effects[0].first, "com.yourcompany.Velmora");
    EXPECT_EQ(host.manufacturer, "VEXA");
    EXPECT_EQ(host.packageNames, (std::vector<std::string>{"Velmora", "Velmora"}));
    EXPECT_EQ(host.packageVersions, (std::vector<uint32_t>{0x10208}));

    const EffectRecord& effect = host.effectRecords.at(host.effects[0].second);
    EXPECT_EQ(effect.names, (std::vector<std::string>{"Velmora"}));
    EXPECT_EQ(effect.categories, (std::vector<int32_t>{0}));
    EXPECT_EQ(effect.procedures.size(), 2u);
    EXPECT_NE(effect.procedures.count(0), 0u);
    EXPECT_NE(effect.procedures.count(1), 0u);

    // One component per layout, {1,1} and {2,2}, each laid out alike.
    std::set<std::pair<intptr_t, intptr_t>> layouts;
    ASSERT_EQ(effect.components.size(), 2u);
    for (hostsim::HostObject* object : effect.components)
    {
        const ComponentRecord& component = host.componentRecords.at(object);
        EXPECT_EQ(component.fields, (std::vector<std::pair<int, int32_t>>{{5, 0}, {6, 1}, {7, 2}}));
        EXPECT_EQ(component.packetPorts, (std::vector<std::vector<int64_t>>{{3, 4, 1}}));
        // Pointer-sized fields are 8 bytes in 64-bit builds and 4 in 32-bit ones, so the
        // expectation follows the build.
        const int64_t word = int64_t(sizeof(void*));
        EXPECT_EQ(component.dataFields,
                  (std::vector<std::vector<int64_t>>{{4, word, 0}, {5, 4, 0}, {6, word, 0}, {7, word, 0}}));
        EXPECT_EQ(component.processProcedures, 1);
        EXPECT_NE(component.processProcedure, nullptr);
        const auto& p = component.properties;
        EXPECT_EQ(p.at(11), intptr_t(0x56455841)); // 'VEXA'
        EXPECT_EQ(p.at(12), intptr_t(0x566C6D72)); // 'Vlmr'
        EXPECT_EQ(p.at(60), 1);
        EXPECT_EQ(p.at(304), 1);
        EXPECT_NE(p.count(13), 0u);
        EXPECT_NE(p.count(14), 0u);
        // Properties 51 and 52 go into a set of pairs, so each of the two layouts must appear
        // exactly once.
        layouts.emplace(p.at(51), p.at(52));
    }
    EXPECT_EQ(layouts, (std::set<std::pair<intptr_t, intptr_t>>{{kMono, kMono}, {kStereo, kStereo}}));

    Unregister(*registration);
    EXPECT_EQ(Library().canUnloadNow(nullptr), 0);
    EXPECT_TRUE(host.Host().Balanced());
}

TEST(AaxRegistration, ACollectionWithoutItsInterfaceIsRefused)
{
    ASSERT_TRUE(Library().Loaded()) << Library().Error();
    AaxHost host;
    EXPECT_EQ(Library().startup(host.Root().Unknown()), 0);

    AaxHost bare(AaxHost::kBareCollection);
    // out starts non-null, so the check proves registerPlugin cleared it.
    void* out = &host;
    EXPECT_EQ(Library().registerPlugin(bare.Root().Unknown(), &out), -20004);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Library().shutdown(nullptr), 0);
    EXPECT_TRUE(bare.Host().Balanced());
}

TEST(AaxRegistration, AFactoryThatYieldsNothingEndsRegistrationWithATrace)
{
    ASSERT_TRUE(Library().Loaded()) << Library().Error();
    AaxHost host;
    EXPECT_EQ(Library().startup(host.Root().Unknown()), 0);

    AaxHost broken;
    // The broken root answers this id with nothing. Registration then fails with -20042, leaves
    // out alone, and the trace lands on host, the one started up, not on broken.
    broken.Root().AnswerQuery(Guid::Parse("{382B6A96-7FD0-11D6-BCFE-00306542A024}"), 0, false);
    void* out = &host;
    EXPECT_EQ(Library().registerPlugin(broken.Root().Unknown(), &out), -20042);
    EXPECT_EQ(out, static_cast<void*>(&host));
    ASSERT_FALSE(host.traces.empty());
    EXPECT_EQ(host.traces.back().priority, 0x8000000);
    EXPECT_EQ(host.traces.back().text, "AAXRegisterPlugin exception caught: unknown");
    EXPECT_EQ(Library().shutdown(nullptr), 0);
}

class AaxInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Library().Loaded()) << Library().Error();
        registration = Register();
        ASSERT_EQ(registration->result, 0);
        AaxHost& host = registration->host;
        ASSERT_EQ(host.effects.size(), 1u);
        effect = &host.effectRecords.at(host.effects[0].second);
        // components is keyed by property 51, so components.at(kMono) and components.at(kStereo)
        // pick each layout's component.
        for (hostsim::HostObject* object : effect->components)
            components[int32_t(host.componentRecords.at(object).properties.at(51))] = &host.componentRecords.at(object);
        ASSERT_EQ(components.size(), 2u);
    }

    void TearDown() override
    {
        // registration is null when SetUp stopped before Register, and then nothing is
        // unregistered.
        if (registration)
        {
            Unregister(*registration);
            EXPECT_EQ(Library().canUnloadNow(nullptr), 0);
            EXPECT_TRUE(registration->host.Host().Balanced());
        }
    }

    AaxHost& Host() { return registration->host; }

    std::unique_ptr<Registration> registration;
    const EffectRecord* effect = nullptr;
    std::map<int32_t, const ComponentRecord*> components;
};

TEST_F(AaxInstance, ParametersAnswerThroughTheEffectParametersTable)
{
    LiveInstance instance(Host(), *effect, kStereo);
    PluginObject& parameters = instance.Parameters();

    int32_t count = 0;
    EXPECT_EQ(parameters.Member<int32_t>(kGetNumberOfParameters, &count), 0);
    ASSERT_EQ(count, 8) << "seven parameters and the master bypass";

    HostString bypass;
    EXPECT_EQ(parameters.Member<int32_t>(kGetMasterBypassParameter, bypass.Interface()), 0);
    EXPECT_EQ(bypass.Text(), "MasterBypassID");

    std::set<std::string> ids;
    for (int32_t index = 0; index < count; ++index)
    {
        const std::string id = instance.IdAt(index);
        ids.insert(id);

        // The processor's own parameters have no names; the bypass is JUCE's.
        HostString name;
        EXPECT_EQ(parameters.Member<int32_t>(kGetParameterName, id.c_str(), name.Interface()), 0);
        EXPECT_EQ(name.Text(), id == "MasterBypassID" ? "Master Bypass" : "") << id;

        int32_t steps = 0;
        EXPECT_EQ(parameters.Member<int32_t>(kGetParameterNumberOfSteps, id.c_str(), &steps), 0);
        EXPECT_GE(steps, 2) << id;

        if (id == "MasterBypassID")
            continue;

        // A new value goes to the host's automation delegate as a request, comes back as the
        // parameter's update and is read back. The ends of the range: two of the seven are switches.
        const double before = instance.Value(id);
        // Moving to the far end from the current value guarantees a change, and both ends are
        // valid for the switches.
        const double target = before < 0.5 ? 1.0 : 0.0;
        instance.side.automation.clear();
        EXPECT_EQ(parameters.Member<int32_t>(kSetParameterNormalizedValue, id.c_str(), target), 0);
        EXPECT_EQ(instance.Value(id), target) << id;
        bool requested = false;
        for (const AutomationEvent& event : instance.side.automation)
            requested = requested || (event.position == 5 && event.id == id && event.value == target);
        EXPECT_TRUE(requested) << id << ": the new value is requested through the automation delegate";

        HostString shown;
        EXPECT_EQ(parameters.Member<int32_t>(kGetParameterStringFromValue, id.c_str(), target, shown.Interface(),
                                             int32_t(32)),
                  0);

        // The value text the host shows, from the parameter's display: three decimals.
        HostString valueText("old");
        // valueText starts as "old", so a call that writes nothing fails the check.
        EXPECT_EQ(parameters.Member<int32_t>(kGetParameterValueString, id.c_str(), valueText.Interface(), int32_t(32)),
                  0);
        EXPECT_EQ(valueText.Text(), target == 1.0 ? "1.000" : "0.000") << id;

        instance.side.automation.clear();
        EXPECT_EQ(parameters.Member<int32_t>(kTouchParameter, id.c_str()), 0);
        EXPECT_EQ(parameters.Member<int32_t>(kReleaseParameter, id.c_str()), 0);
        std::vector<int> positions;
        // Only positions 7 and 8 for this id are kept, so other automation traffic cannot upset
        // the order check.
        for (const AutomationEvent& event : instance.side.automation)
            if (event.id == id && (event.position == 7 || event.position == 8))
                positions.push_back(event.position);
        EXPECT_EQ(positions, (std::vector<int>{7, 8})) << id << ": touch and release reach the delegate";
    }
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_NE(ids.count("MasterBypassID"), 0u);
}

// Registration, an instance, its parameters and its release call the host's objects; each of
// those operations is a member call here, which finds its object in ECX and counts it as a stray
// call when it is not one of the host's. A plug-in calling them __stdcall leaves its object on the
// stack instead.
TEST_F(AaxInstance, HostOperationsFindTheirObjectWhereTheMemberConventionPutsIt)
{
    {
        LiveInstance instance(Host(), *effect, kStereo);
        // The instance lives only in this block, so its creation, a value change and its release
        // are all among the recorded calls.
        const std::string id = instance.IdAt(1);
        EXPECT_EQ(instance.Parameters().Member<int32_t>(kSetParameterNormalizedValue, id.c_str(), 1.0), 0);
    }

    std::set<std::string> reached;
    for (const hostsim::Call& call : Host().Host().OperationCalls())
        reached.insert(call.interfaceName.substr(0, call.interfaceName.find("_V")));
    for (const char* family : {"AAX_IACFCollection", "AAX_IACFEffectDescriptor", "AAX_IACFComponentDescriptor",
                               "AAX_IACFPropertyMap", "AAX_IACFDescriptionHost", "AAX_IACFFeatureInfo",
                               "AAX_IACFController", "AAX_IACFAutomationDelegate"})
        EXPECT_NE(reached.count(family), 0u) << family;
    EXPECT_EQ(hostsim::TakeStrayCalls(), 0);
}

TEST_F(AaxInstance, AudioPassesUnchangedThroughTheProcessingCallback)
{
    for (int32_t format : {kMono, kStereo})
    {
        LiveInstance instance(Host(), *effect, format);
        Processing processing(*components.at(format), instance, format == kMono ? 1 : 2);
        // The lengths include 1 and 1000, which are not powers of two. One Processing object runs
        // them in turn, so the phase continues from block to block.
        for (int length : {64, 256, 1024, 1, 1000})
            EXPECT_TRUE(processing.Run(length, {261.63, 329.63, 392.00}))
                << (format == kMono ? "mono" : "stereo") << ", block of " << length;
    }
}

TEST_F(AaxInstance, StateTravelsAsChunksAndHostileChunksAreRefused)
{
    LiveInstance first(Host(), *effect, kStereo);
    int32_t chunks = 0;
    EXPECT_EQ(first.Parameters().Member<int32_t>(kGetNumberOfChunks, &chunks), 0);
    ASSERT_EQ(chunks, 2);
    std::set<uint32_t> chunkIds;
    for (int32_t index = 0; index < chunks; ++index)
    {
        uint32_t id = 0;
        EXPECT_EQ(first.Parameters().Member<int32_t>(kGetChunkIDFromIndex, index, &id), 0);
        chunkIds.insert(id);
    }
    EXPECT_EQ(chunkIds, (std::set<uint32_t>{kJuceChunk, kControlsChunk}));

    std::map<std::string, double> saved;
    for (int32_t index = 0; index < 8; ++index)
    {
        const std::string id = first.IdAt(index);
        if (id == "MasterBypassID")
            continue;
        // Each parameter gets its own value, from 0.1 at index 0 up to 0.8 at index 7, so a chunk
        // that mixed parameters up would show.
        first.Parameters().Member<int32_t>(kSetParameterNormalizedValue, id.c_str(), 0.1 + 0.1 * index);
        saved[id] = first.Value(id);
    }

    for (uint32_t chunkId : {kJuceChunk, kControlsChunk})
    {
        const std::vector<uint8_t> record = first.Chunk(chunkId);
        // A fresh instance for each chunk id, so each chunk alone must restore every saved value.
        LiveInstance second(Host(), *effect, kStereo);
        EXPECT_EQ(second.Parameters().Member<int32_t>(kSetChunk, chunkId, static_cast<const void*>(record.data())), 0);
        for (const auto& value : saved)
            EXPECT_NEAR(second.Value(value.first), value.second, 1e-6) << value.first << " from chunk " << chunkId;
    }

    // Hostile records: garbage data under each id, and a record claiming no data at all.
    LiveInstance third(Host(), *effect, kStereo);
    std::map<std::string, double> before;
    for (const auto& value : saved)
        before[value.first] = third.Value(value.first);
    for (uint32_t chunkId : {kJuceChunk, kControlsChunk})
        for (uint32_t size : {0u, 3u, 64u, 4096u})
        {
            std::vector<uint8_t> record = NewChunkRecord(chunkId, size);
            // Filler bytes i*37+11 kept to 8 bits: 11, 48, 85, and so on. Size 0 leaves a record
            // that is only a header.
            for (uint32_t i = 0; i < size; ++i)
                record[56 + i] = uint8_t(i * 37 + 11);
            // The result goes unchecked; only unchanged values count.
            third.Parameters().Member<int32_t>(kSetChunk, chunkId, static_cast<const void*>(record.data()));
            for (const auto& value : before)
                EXPECT_EQ(third.Value(value.first), value.second) << value.first << " after a hostile chunk";
        }
}

// The editor in a host window while chords play: one screenshot per chord, in which the read-out
// names it (C, Am, F).
TEST_F(AaxInstance, TheEditorShowsTheChordsInAHostWindowAndCloses)
{
    LiveInstance instance(Host(), *effect, kStereo);
    Processing processing(*components.at(kStereo), instance, 2);

    // Procedure 1 creates the GUI, an object separate from the instance's parameters.
    PluginObject made(reinterpret_cast<CreateFn>(effect->procedures.at(1))());
    void* guiPointer = nullptr;
    ASSERT_EQ(made.QueryInterface(kEffectGuiId, &guiPointer), 0);
    PluginObject gui(guiPointer);
    EXPECT_EQ(gui.Member<int32_t>(kGuiInitialize, instance.side.HostSide().Unknown()), 0);

    float size[2] = {0, 0}; // vertical, horizontal
    EXPECT_EQ(gui.Member<int32_t>(kGetViewSize, static_cast<void*>(size)), 0);
    EXPECT_GT(size[0], 100.0f);
    EXPECT_GT(size[1], 100.0f);

    {
        // 16 and 39 add room around the view for the frame and caption.
        HostWindow window(int(size[1]) + 16, int(size[0]) + 39);
        ASSERT_NE(window.Handle(), nullptr);
        EXPECT_EQ(gui.Member<int32_t>(kSetViewContainer, window.ViewContainer()), 0);
        EXPECT_GE(window.References(), 1u) << "the GUI holds the view container while it is set";

        const struct
        {
            const char* name;
            std::vector<double> frequencies;
        } chords[] = {
            {"C", {261.63, 329.63, 392.00}},
            {"Am", {220.00, 261.63, 329.63}},
            {"F", {174.61, 220.00, 261.63}},
        };
        // Two seconds a chord, or longer where the machine is slow (an emulated one).
        const char* longer = std::getenv("VELMORA_EDITOR_CHORD_SECONDS");
        // Values of 2 or less, or ones that do not parse, keep two seconds.
        const int seconds = longer != nullptr && std::atoi(longer) > 2 ? std::atoi(longer) : 2;
        int index = 0;
        for (const auto& chord : chords)
        {
            // As a host plays: audio on a thread of its own in real time, while this thread runs
            // the window's messages and the editor follows the analysis.
            std::atomic<bool> unchanged{true};
            std::thread audio([&] {
                // seconds*44100/512 blocks: 172 for two seconds. Sleeping 11 ms per 512 frames,
                // about 11.6 ms of audio, keeps near real time.
                for (int block = 0; block < seconds * 44100 / 512; ++block)
                {
                    // After a failed block, && skips Run for the rest of the chord and leaves
                    // unchanged false.
                    unchanged = unchanged && processing.Run(512, chord.frequencies);
                    Sleep(11);
                }
            });
            // The window runs 200 ms longer than the audio, so painting goes on until the audio
            // thread is done.
            window.Run(seconds * 1000 + 200);
            audio.join();
            EXPECT_TRUE(unchanged) << chord.name;
            if (!gScreenshots.empty())
            {
                std::error_code ignored;
                std::filesystem::create_directories(gScreenshots, ignored);
                // Numbered in chord order, for example 1-C.png, 2-Am.png, 3-F.png.
                const std::string path =
                    gScreenshots + "\\" + std::to_string(++index) + "-" + chord.name + ".png";
                EXPECT_TRUE(window.Capture(path)) << path;
            }
        }

        // The view container is cleared while the window still exists, inside its scope.
        EXPECT_EQ(gui.Member<int32_t>(kSetViewContainer, static_cast<void*>(nullptr)), 0);
        EXPECT_EQ(window.References(), 0u) << "the GUI gives the view container back";
    }
    // The GUI is uninitialized after the window has closed, then released.
    EXPECT_EQ(gui.Member<int32_t>(kGuiUninitialize), 0);
    gui.Release();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken out its own flags, so argv[1] is the DLL path.
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: velmora_aaxhost <plug-in DLL> [screenshot folder]\n");
        return 2;
    }
    gPluginPath = argv[1];
    if (argc > 2)
        gScreenshots = argv[2];
    return RUN_ALL_TESTS();
}
