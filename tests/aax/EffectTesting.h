// What the tests of the effect parameters object share: a plug-in that registers its parameters the
// way JUCE's AAX wrapper does, a host-side driver that reaches the object only through its table of
// operations, and a simulated host whose automation channel answers set-value requests as a host
// does (by updating the value through the table).
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "KindParameter.h"
#include "WrapperTesting.h"
#include "hostsim/HostString.h"
#include "hostsim/LibraryDriver.h"

namespace effecttest
{
// Positions in the effect-parameters table, as a host numbers them.
enum Slot : int
{
    kInitialize = 3,
    kUninitialize,
    kNotificationReceived,
    kGetNumberOfParameters,
    kGetMasterBypassParameter,
    kGetParameterIsAutomatable,
    kGetParameterNumberOfSteps,
    kGetParameterName,
    kGetParameterNameOfLength,
    kGetParameterDefaultNormalizedValue,
    kSetParameterDefaultNormalizedValue,
    kGetParameterType,
    kGetParameterOrientation,
    kGetParameter,
    kGetParameterIndex,
    kGetParameterIDFromIndex,
    kReservedQueryA,
    kGetParameterValueFromString,
    kGetParameterStringFromValue,
    kGetParameterValueString,
    kGetParameterNormalizedValue,
    kSetParameterNormalizedValue,
    kSetParameterNormalizedRelative,
    kTouchParameter,
    kReleaseParameter,
    kReservedHookA,
    kUpdateParameterNormalizedValue,
    kUpdateParameterNormalizedRelative,
    kPostDirtyPackets,
    kClearFieldData,
    kGetNumberOfChunks,
    kGetChunkIDFromIndex,
    kGetChunkSize,
    kGetChunk,
    kSetChunk,
    kCompareActiveChunk,
    kGetNumberOfChanges,
    kReservedHookB,
    kGetCurveValues,
    kReservedQueryB,
    kReservedHookC,
    kReservedHookD,
    kReservedHookE,
    kReservedHookF,
    kReservedHookG,
    kGetCurveIdentifiers,
    kGetCurveRange,
    kUpdatePageTable
};

// Calls an operation at a position of the object's table, as a host compiled elsewhere does. Past
// the first three, the table uses the compiler's member convention, which on the native test
// platforms passes the object as a first argument.
class Driver
{
public:
    explicit Driver(void* pointer = nullptr) : mPointer(pointer) {}

    template <typename... Args>
    int32_t Call(int position, Args... args) const
    {
        using Fn = int32_t (*)(void*, Args...);
        const auto table = *static_cast<hostsim::Slot* const*>(mPointer);
        return reinterpret_cast<Fn>(table[position])(mPointer, args...);
    }

    hostsim::LibraryInterface Unknown() const { return hostsim::LibraryInterface(mPointer); }
    void* Pointer() const { return mPointer; }

    // The operations most tests need, by position.
    int32_t Update(const char* id, double value) const
    {
        return Call(kUpdateParameterNormalizedValue, id, value, int32_t(0));
    }
    double Normalized(const char* id) const
    {
        double value = -1.0;
        EXPECT_EQ(Call(kGetParameterNormalizedValue, id, &value), 0) << id;
        return value;
    }
    int32_t Changes() const
    {
        int32_t changes = -1;
        EXPECT_EQ(Call(kGetNumberOfChanges, &changes), 0);
        return changes;
    }

private:
    void* mPointer;
};

// One parameter as the plug-in registers it.
struct ParameterSpec
{
    std::string id;
    std::string name;
    float defaultValue = 0.0f;
    std::string shortName; // none when empty
};

// Fills a packet with the 4 bytes of its parameter's float value, found through the effect's own
// parameter lookup.
class FloatPacketHandler : public AAX_IPacketHandler
{
public:
    explicit FloatPacketHandler(AAX_CEffectParameters& effect) : mEffect(&effect) {}

    AAX_IPacketHandler* Clone() const override { return new FloatPacketHandler(*this); }
    AAX_Result Call(AAX_CParamID id, AAX_CPacketDispatcher::Packet& packet) const override
    {
        AAX_IParameter* parameter = nullptr;
        float value = 0.0f;
        if (mEffect->GetParameter(id, &parameter) != AAX_SUCCESS || !parameter->GetValueAsFloat(&value))
            return AAX_ERROR_NULL_OBJECT;
        packet.mSize = sizeof(value);
        packet.mData.resize(sizeof(value));
        std::memcpy(packet.mData.data(), &value, sizeof(value));
        return AAX_SUCCESS;
    }

private:
    AAX_CEffectParameters* mEffect;
};

// The plug-in side: registers, in EffectInit, one AAX_CParameter<float> per spec with a linear taper
// from 0 to 1 and a number display, as JUCE's wrapper does, and the bypass packet at port 3 when a
// "MasterBypassID" parameter is among them. Then whatever addMore adds.
class TestEffect : public AAX_CEffectParameters
{
public:
    TestEffect(std::vector<ParameterSpec> specs, std::function<void(TestEffect&)> addMore)
        : mSpecs(std::move(specs)), mAddMore(std::move(addMore))
    {
    }

    AAX_Result EffectInit() override
    {
        for (const ParameterSpec& spec : mSpecs)
        {
            auto* parameter = new AAX_CParameter<float>(spec.id.c_str(), AAX_CString(spec.name.c_str()), spec.defaultValue,
                                                        AAX_CLinearTaperDelegate<float, 0>(),
                                                        AAX_CNumberDisplayDelegate<float, 3>(), true);
            if (!spec.shortName.empty())
                parameter->AddShortenedName(spec.shortName.c_str());
            mParameterManager.AddParameter(parameter);
            if (spec.id == cDefaultMasterBypassID)
                mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, 3, FloatPacketHandler(*this));
        }
        if (mAddMore)
            mAddMore(*this);
        return effectInitResult;
    }

    void Add(AAX_IParameter* parameter) { mParameterManager.AddParameter(parameter); }
    AAX_IParameter* Find(const char* id) const { return mParameterManager.GetParameterByID(id); }
    const std::set<std::string>& Filtered() const { return mFilteredParameterIDs; }
    int32_t& ChangeCounter() { return mNumPlugInChanges; }

    AAX_Result effectInitResult = AAX_SUCCESS;

private:
    std::vector<ParameterSpec> mSpecs;
    std::function<void(TestEffect&)> mAddMore;
};

// The parameters most tests use: two ordinary ones and the bypass.
inline std::vector<ParameterSpec> StandardSpecs()
{
    return {{"Gain", "Gain", 0.5f, "Gn"}, {"Tune", "Tuning", 0.25f, ""}, {cDefaultMasterBypassID, "Master Bypass", 0.0f, ""}};
}

// A host with one host object that offers controller, automation and transport. The automation
// channel answers a set-value request by updating the value through the table of the instance that
// asked, as a host does.
class EffectHostTest : public HostTest
{
protected:
    struct Instance
    {
        TestEffect* object = nullptr;
        Driver effect;
    };

    hostsim::HostObject& HostUnknown()
    {
        if (mHostObject == nullptr)
        {
            mHostObject = &host.NewObject("host")
                               .Offer(hostsim::ControllerInterface())
                               .Offer(hostsim::AutomationDelegateInterface())
                               .Offer(hostsim::TransportInterface());
            mHostObject->Answer(hostsim::AutomationDelegateInterface(), 5, [this](const hostsim::Call& call) {
                return mEchoTo.Pointer() == nullptr ? 0 : mEchoTo.Update(call.args[0].Text().c_str(), call.args[1].Double());
            });
        }
        return *mHostObject;
    }

    // Creates an instance through its creation procedure, takes the host's reference by query and
    // initialises it with the host's unknown.
    Instance Open(std::vector<ParameterSpec> specs = StandardSpecs(), std::function<void(TestEffect&)> addMore = {},
                  AAX_Result expectedInit = AAX_SUCCESS, AAX_Result effectInitResult = AAX_SUCCESS)
    {
        Instance instance;
        instance.object = new TestEffect(std::move(specs), std::move(addMore));
        instance.object->effectInitResult = effectInitResult;

        // What the creation procedure returns is already an interface pointer, the host's first reference
        // comes with its query.
        const hostsim::Guid v4 = hostsim::Guid::Parse("{2E485536-31A3-4697-9C16-E59BF6B28A41}");
        void* answered = nullptr;
        EXPECT_EQ(hostsim::LibraryInterface(static_cast<AAX_CEffectParameters*>(instance.object)).QueryInterface(&v4, &answered),
                  0);
        instance.effect = Driver(answered);
        mOpen.push_back(instance);

        EXPECT_EQ(instance.effect.Call(kInitialize, HostUnknown().Unknown()), expectedInit);
        return instance;
    }

    // Sends this instance's set-value requests back to it as value updates.
    void EchoRequestsTo(const Instance& instance) { mEchoTo = instance.effect; }

    // Uninitialises and releases every open instance; the library must then hold no object and no
    // host reference.
    void CloseAll()
    {
        mEchoTo = Driver();
        for (Instance& instance : mOpen)
        {
            EXPECT_EQ(instance.effect.Call(kUninitialize), 0);
            EXPECT_EQ(instance.effect.Unknown().Release(), 0u);
        }
        mOpen.clear();
        EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), mLiveBefore);
    }

    void TearDown() override
    {
        CloseAll();
        HostTest::TearDown();
    }

    uint32_t mLiveBefore = CACFUnknown::GetActiveObjectCount();

private:
    hostsim::HostObject* mHostObject = nullptr;
    Driver mEchoTo;
    std::vector<Instance> mOpen;
};

// A chunk record of exactly the size its header claims (at least the header and four bytes), so
// that a read past its data is seen by the sanitizers.
class ChunkRecord
{
public:
    explicit ChunkRecord(uint32_t dataSize, unsigned char fill = 0xA5) : mBytes(56 + dataSize, fill) {}

    AAX_SPlugInChunk* Get() { return reinterpret_cast<AAX_SPlugInChunk*>(mBytes.data()); }
    std::vector<unsigned char>& Bytes() { return mBytes; }

    int32_t Int32At(size_t offset) const
    {
        int32_t value;
        std::memcpy(&value, mBytes.data() + offset, sizeof(value));
        return value;
    }
    void SetInt32At(size_t offset, int32_t value) { std::memcpy(mBytes.data() + offset, &value, sizeof(value)); }

    std::vector<unsigned char> Data() const { return std::vector<unsigned char>(mBytes.begin() + 56, mBytes.end()); }

private:
    std::vector<unsigned char> mBytes;
};
} // namespace effecttest
