// AAX_IComponentDescriptor: how one processing component of an effect is laid out, which context
// fields the host fills and which processing procedures it calls.
#pragma once

#include "AAX.h"

class AAX_IPropertyMap;

// A processing procedure as the host calls it: the instances' context blocks, as a range.
typedef void(AAX_CALLBACK* AAX_CProcessProc)(void* const inInstancesBegin[], const void* const inInstancesEnd);

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() {}

    virtual AAX_Result ComponentDescriptorCall3() = 0;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result ComponentDescriptorCall8(int32_t a) = 0;
    virtual AAX_Result ComponentDescriptorCall9(int32_t a) = 0;
    virtual AAX_Result AddSideChainIn(AAX_CFieldIndex fieldIndex) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex fieldIndex, uint32_t packetSize, int32_t mode = 1) = 0;
    virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex fieldIndex, int32_t stemFormat, const char* name) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex fieldIndex, uint32_t dataSize, int32_t options = 0) = 0;
    virtual AAX_Result ComponentDescriptorCall19(int32_t a, int32_t b) = 0;
    virtual AAX_Result ComponentDescriptorCall14(int32_t a, int32_t b) = 0;
    virtual AAX_Result AddMeters(AAX_CFieldIndex fieldIndex, const AAX_CTypeID* meterIds, uint32_t count) = 0;
    virtual AAX_Result ComponentDescriptorCall15(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual AAX_Result ComponentDescriptorCall4(int32_t a, int32_t b) = 0;

    // Owned by this descriptor, never by the caller. Never null: without a host map, a map whose
    // operations answer as missing.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    // A copy, owned by this descriptor, of the properties 10 to 401 of source; null when no map
    // can be made.
    virtual AAX_IPropertyMap* DuplicatePropertyMap(AAX_IPropertyMap* source) = 0;

    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc procedure, AAX_IPropertyMap* properties = nullptr,
                                             const void* property37Value = nullptr,
                                             const void* property38Value = nullptr, AAX_CTypeID* outId = nullptr) = 0;
    virtual AAX_Result AddTIProcessProc(const char* dllFileName, const void* procedure, AAX_IPropertyMap* properties,
                                        const void* property41Value, const void* property42Value,
                                        AAX_CTypeID* outId) = 0;
    // Registers the procedures the map names; outIds receives their ids and a terminating 0.
    virtual AAX_Result AddProcessProcs(AAX_IPropertyMap* properties, AAX_CTypeID* outIds, int32_t capacity) = 0;

    // For a procedure typed on the plug-in's own context block, which this library cannot name.
    template <typename Context>
    AAX_Result AddProcessProc_Native(void(AAX_CALLBACK* procedure)(Context* const inInstancesBegin[],
                                                                    const void* const inInstancesEnd),
                                     AAX_IPropertyMap* properties = nullptr, const void* property37Value = nullptr,
                                     const void* property38Value = nullptr, AAX_CTypeID* outId = nullptr)
    {
        return AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(procedure), properties, property37Value,
                                     property38Value, outId);
    }
};
