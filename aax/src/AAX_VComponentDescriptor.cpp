/*
 * Wraps the host's component descriptor and its optional version 2 and 3 interfaces, forwarding
 * each call to the interface that declares it. A missing base interface gives
 * AAX_ERROR_NULL_OBJECT and a missing version 2 interface gives AAX_ERROR_UNIMPLEMENTED. Property
 * maps made by NewPropertyMap or DuplicatePropertyMap stay owned by the descriptor until it is
 * destroyed. AddProcessProcs hands the whole map to a version 3 host. Otherwise
 * ManuallyAddProcessProcs reads the procedure addresses from the map, registers native and TI
 * procedures separately, and writes a zero-terminated id list.
 */
#include "AAX_VComponentDescriptor.h"

#include <vector>

#include "AAX_Errors.h"
#include "AAX_IPropertyMap.h"
#include "AAX_Trace.h"
#include "AAX_VPropertyMap.h"

namespace
{
// Properties that name the procedures to register, read by ManuallyAddProcessProcs.
constexpr AAX_EProperty kNativeIdProperty = AAX_EProperty(13);
constexpr AAX_EProperty kAudioSuiteIdProperty = AAX_EProperty(14);
constexpr AAX_EProperty kTIIdProperty = AAX_EProperty(15);
constexpr AAX_EProperty kNativeValue1Property = AAX_EProperty(37);
constexpr AAX_EProperty kNativeValue2Property = AAX_EProperty(38);
constexpr AAX_EProperty kTIValue1Property = AAX_EProperty(41);
constexpr AAX_EProperty kTIValue2Property = AAX_EProperty(42);
// A property the native registration must not see: it is left out of the map handed over.
constexpr AAX_EProperty kNativeExcludedProperty = AAX_EProperty(54);

// The range of properties a copy carries.
constexpr int32_t kFirstCopiedProperty = 10;
constexpr int32_t kLastCopiedProperty = 401;

constexpr int32_t kTracePriority = 0x8000000;

// Reads an address-valued property and returns null when it is absent. In that case a non-null
// missingTrace is sent to the host trace, so optional properties pass null to stay silent.
const void* PointerProperty(const AAX_IPropertyMap& properties, AAX_EProperty id, const char* missingTrace)
{
    const void* value = nullptr;
    if (!properties.GetPointerProperty(id, &value) && missingTrace != nullptr)
        AAXTrace(kTracePriority, "%s", missingTrace);
    return value;
}

// Turns a wrapper map into the host object it carries, keeping null as null so the host receives
// no map.
IACFUnknown* HostMapOf(const AAX_IPropertyMap* properties)
{
    return properties != nullptr ? properties->GetHostInterface() : nullptr;
}
} // namespace

AAX_VComponentDescriptor::AAX_VComponentDescriptor(IACFUnknown* hostObject) : mHostObject(hostObject)
{
    CACFInterfacePtr<IACFComponentFactory> factory;
    // Without a host or a factory every interface stays empty, and each call below falls back to
    // its error code.
    if (hostObject == nullptr || !AAXQueryComponentFactory(hostObject, factory))
        return;

    factory->CreateComponent(&CLSID_AAX_ComponentDescriptor, nullptr, &IID_AAX_IACFComponentDescriptor,
                             mBaseInterface.OutParam());
    if (mBaseInterface)
    {
        // The newer interfaces are queried from the created object. Either may be missing on an
        // older host, which only disables the calls that need it.
        mVersion2Interface.QueryFrom(mBaseInterface.Get(), IID_AAX_IACFComponentDescriptor_V2);
        mVersion3Interface.QueryFrom(mBaseInterface.Get(), IID_AAX_IACFComponentDescriptor_V3);
    }
}

AAX_VComponentDescriptor::~AAX_VComponentDescriptor()
{
    for (AAX_IPropertyMap* map : mPropertyMaps)
        delete map;
    mPropertyMaps.clear();
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall3()
{
    return mBaseInterface ? mBaseInterface->ComponentDescriptorCall3() : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex fieldIndex)
{
    return mBaseInterface ? mBaseInterface->AddAudioIn(fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex fieldIndex)
{
    return mBaseInterface ? mBaseInterface->AddAudioOut(fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex fieldIndex)
{
    return mBaseInterface ? mBaseInterface->AddAudioBufferLength(fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall8(int32_t a)
{
    return mBaseInterface ? mBaseInterface->ComponentDescriptorCall8(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall9(int32_t a)
{
    return mBaseInterface ? mBaseInterface->ComponentDescriptorCall9(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn(AAX_CFieldIndex fieldIndex)
{
    return mBaseInterface ? mBaseInterface->AddSideChainIn(fieldIndex) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort(AAX_CFieldIndex fieldIndex, uint32_t packetSize, int32_t mode)
{
    return mBaseInterface ? mBaseInterface->AddDataInPort(fieldIndex, packetSize, mode) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex fieldIndex, int32_t stemFormat,
                                                      const char* name)
{
    return mBaseInterface ? mBaseInterface->AddAuxOutputStem(fieldIndex, stemFormat, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex fieldIndex, uint32_t dataSize, int32_t options)
{
    return mBaseInterface ? mBaseInterface->AddPrivateData(fieldIndex, dataSize, options) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall19(int32_t a, int32_t b)
{
    return mVersion2Interface ? mVersion2Interface->ComponentDescriptorCall19(a, b) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall14(int32_t a, int32_t b)
{
    return mBaseInterface ? mBaseInterface->ComponentDescriptorCall14(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIds,
                                               uint32_t count)
{
    return mBaseInterface ? mBaseInterface->AddMeters(fieldIndex, meterIds, count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall15(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return mBaseInterface ? mBaseInterface->ComponentDescriptorCall15(a, b, c, d) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ComponentDescriptorCall4(int32_t a, int32_t b)
{
    return mBaseInterface ? mBaseInterface->ComponentDescriptorCall4(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
    // JUCE's wrapper fills the component's map without looking: when the host cannot make one it
    // gets a map without host interfaces, whose operations answer as missing.
    mPropertyMaps.reserve(mPropertyMaps.size() + 1);
    AAX_IPropertyMap* map = AAX_VPropertyMap::Create(mHostObject.Get());
    // Either kind of map is recorded here and deleted in the destructor, so the caller must not
    // delete it.
    mPropertyMaps.push_back(map != nullptr ? map : AAX_VPropertyMap::Acquire(nullptr));
    return mPropertyMaps.back();
}

AAX_IPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap(AAX_IPropertyMap* source)
{
    if (source == nullptr)
        return nullptr;

    // The copy is made through NewPropertyMap, so this descriptor owns it even when it is
    // abandoned just below as unusable.
    AAX_IPropertyMap* const copy = NewPropertyMap();
    if (copy->GetHostInterface() == nullptr)
        return nullptr;

    // Every id from 10 to 401 inclusive, 392 in all, is probed. Ids the source lacks are skipped,
    // so the copy holds only what the source holds within that range.
    for (int32_t id = kFirstCopiedProperty; id <= kLastCopiedProperty; ++id)
    {
        const auto property = static_cast<AAX_EProperty>(id);
        // Example on a 64-bit build: a stored address whose upper half is nonzero reads back
        // truncated. It then no longer equals the address, so the full address is copied as a
        // pointer. A small integer compares equal and is copied as a plain value.
        AAX_CPropertyValue value = 0;
        const void* address = nullptr;
        // A store the copy refuses (an unknown channel layout) leaves the property out.
        if (source->GetProperty(property, &value))
        {
            // On 64-bit builds the slot may hold an address wider than the value just read.
            if (sizeof(address) > sizeof(value) && source->GetPointerProperty(property, &address)
                && reinterpret_cast<intptr_t>(address) != value)
                copy->AddPointerProperty(property, address);
            else
                copy->AddProperty(property, value);
        }
        else if (source->GetPointerProperty(property, &address))
            copy->AddPointerProperty(property, address);
    }
    return copy;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc procedure, AAX_IPropertyMap* properties,
                                                           const void* property37Value, const void* property38Value,
                                                           AAX_CTypeID* outId)
{
    // The procedure is passed to the host as a plain address and the map as its host object, which
    // HostMapOf keeps null for a null map.
    return mBaseInterface ? mBaseInterface->AddProcessProc_Native(reinterpret_cast<const void*>(procedure),
                                                                 HostMapOf(properties), property37Value,
                                                                 property38Value, outId)
                          : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddTIProcessProc(const char* dllFileName, const void* procedure,
                                                      AAX_IPropertyMap* properties, const void* property41Value,
                                                      const void* property42Value, AAX_CTypeID* outId)
{
    return mBaseInterface ? mBaseInterface->AddProcessProc_TI(dllFileName, procedure, HostMapOf(properties),
                                                             property41Value, property42Value, outId)
                          : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProcs(AAX_IPropertyMap* properties, AAX_CTypeID* outIds,
                                                     int32_t capacity)
{
    // A version 3 host registers all procedures from the map itself and fills outIds. The manual
    // path runs only on older hosts and needs a map to read from.
    if (mVersion3Interface)
        return mVersion3Interface->AddProcessProcs(HostMapOf(properties), outIds, capacity);
    if (mBaseInterface && properties != nullptr)
        return ManuallyAddProcessProcs(properties, outIds, capacity);
    return AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ManuallyAddProcessProcs(AAX_IPropertyMap* properties, AAX_CTypeID* outIds,
                                                             int32_t capacity)
{
    if (properties == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    AAX_CPropertyValue unused = 0;
    // A native procedure is wanted when either the native or the AudioSuite id property is
    // present. Only whether the read succeeds matters; the value read is discarded.
    const bool wantsNative =
        properties->GetProperty(kNativeIdProperty, &unused) || properties->GetProperty(kAudioSuiteIdProperty, &unused);
    // A TI procedure is wanted when the TI id property is present. Both kinds may be registered in
    // one call, native first.
    const bool wantsTI = properties->GetProperty(kTIIdProperty, &unused);
    std::vector<AAX_CTypeID> ids;

    if (wantsNative)
    {
        // A missing procedure is traced but does not stop the call: registration goes on with a
        // null address and the host's answer decides.
        const void* const procedure = PointerProperty(
            *properties, AAX_eProperty_NativeProcessProc,
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc");
        const void* const value37 = PointerProperty(*properties, kNativeValue1Property, nullptr);
        const void* const value38 = PointerProperty(*properties, kNativeValue2Property, nullptr);

        // The excluded property is removed only from a copy, so the caller's map is left
        // unchanged. If no usable copy holding that property can be made, the original map is
        // registered as it is.
        AAX_IPropertyMap* registerWith = properties;
        if (properties->GetProperty(kNativeExcludedProperty, &unused))
        {
            AAX_IPropertyMap* const copy = DuplicatePropertyMap(properties);
            if (copy != nullptr && copy->GetHostInterface() != nullptr
                && copy->GetProperty(kNativeExcludedProperty, &unused))
            {
                copy->RemoveProperty(kNativeExcludedProperty);
                registerWith = copy;
            }
        }

        AAX_CTypeID id = 0;
        const AAX_Result result = AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(const_cast<void*>(procedure)),
                                                        registerWith, value37, value38, &id);
        // A failed native registration returns at once, so no TI procedure is registered and
        // outIds is not written.
        if (result != AAX_SUCCESS)
            return result;
        ids.push_back(id);
    }

    if (wantsTI)
    {
        const void* const fileName = PointerProperty(
            *properties, AAX_eProperty_TIDLLFileName,
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName");
        const void* const procedure = PointerProperty(
            *properties, AAX_eProperty_TIProcessProc,
            "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc");
        const void* const value41 = PointerProperty(*properties, kTIValue1Property, nullptr);
        const void* const value42 = PointerProperty(*properties, kTIValue2Property, nullptr);

        AAX_CTypeID id = 0;
        // The TI registration gets the original map, including the property that was left out for
        // the native one.
        const AAX_Result result = AddTIProcessProc(static_cast<const char*>(fileName), procedure, properties, value41,
                                                   value42, &id);
        if (result != AAX_SUCCESS)
            return result;
        ids.push_back(id);
    }

    // With no output buffer the ids are dropped and the call still counts as a success.
    if (outIds == nullptr)
        return AAX_SUCCESS;

    // Room for the ids and the terminating 0.
    if (capacity <= static_cast<int32_t>(ids.size()))
        return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;

    // Example: with native and TI both registered there are two ids, so capacity must be at least
    // 3 and outIds becomes {nativeId, tiId, 0}. A capacity of 2 returns the overflow error after
    // both procedures are already registered.
    for (size_t i = 0; i < ids.size(); ++i)
        outIds[i] = ids[i];
    outIds[ids.size()] = 0;
    return AAX_SUCCESS;
}
