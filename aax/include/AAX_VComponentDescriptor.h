// AAX_VComponentDescriptor wraps the host's component descriptor and owns the property maps it
// makes: -20004 without the base interface, -20009 without a later version. Without version 3 it
// registers the procedures a map names one by one.
#pragma once

#include <vector>

#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IComponentDescriptor.h"
#include "CACFInterfacePtr.h"

class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    // Makes the host descriptor through hostObject's component factory. Throws the long 0x80000005
    // when the host accepts the factory query without handing out a factory.
    explicit AAX_VComponentDescriptor(IACFUnknown* hostObject);
    ~AAX_VComponentDescriptor() override;

    AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
    AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

    using AAX_IComponentDescriptor::AddProcessProc_Native;

    AAX_Result ComponentDescriptorCall3() override;
    AAX_Result AddAudioIn(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex fieldIndex) override;
    AAX_Result ComponentDescriptorCall8(int32_t a) override;
    AAX_Result ComponentDescriptorCall9(int32_t a) override;
    AAX_Result AddSideChainIn(AAX_CFieldIndex fieldIndex) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex fieldIndex, uint32_t packetSize, int32_t mode) override;
    AAX_Result AddAuxOutputStem(AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char* name) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex fieldIndex, uint32_t dataSize, int32_t options) override;
    AAX_Result ComponentDescriptorCall19(int32_t a, int32_t b) override;
    AAX_Result ComponentDescriptorCall14(int32_t a, int32_t b) override;
    AAX_Result AddMeters(AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIds, uint32_t count) override;
    AAX_Result ComponentDescriptorCall15(int32_t a, int32_t b, int32_t c, int32_t d) override;
    AAX_Result ComponentDescriptorCall4(int32_t a, int32_t b) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* source) override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc procedure, AAX_IPropertyMap* properties,
                                     const void* property37Value, const void* property38Value,
                                     AAX_CTypeID* outId) override;
    AAX_Result AddTIProcessProc(const char* dllFileName, const void* procedure, AAX_IPropertyMap* properties,
                                const void* property41Value, const void* property42Value, AAX_CTypeID* outId) override;
    AAX_Result AddProcessProcs(AAX_IPropertyMap* properties, AAX_CTypeID* outIds, int32_t capacity) override;

    // For hosts without version 3: registers the native and TI procedures that properties names,
    // each through its own host operation, and writes their ids and a terminating 0 to outIds.
    AAX_Result ManuallyAddProcessProcs(AAX_IPropertyMap* properties, AAX_CTypeID* outIds, int32_t capacity);

    // The host descriptor, without a reference added; null when there is none.
    IACFUnknown* GetHostInterface() const { return mBaseInterface.Get(); }

private:
    CACFInterfacePtr<IACFUnknown> mHostObject;
    CACFInterfacePtr<AAX_IACFComponentDescriptor> mBaseInterface;
    CACFInterfacePtr<AAX_IACFComponentDescriptor_V2> mVersion2Interface;
    CACFInterfacePtr<AAX_IACFComponentDescriptor_V3> mVersion3Interface;
    std::vector<AAX_IPropertyMap*> mPropertyMaps;
};
