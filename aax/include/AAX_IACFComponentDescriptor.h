// The host's component-descriptor interfaces, in the host's table order.
#pragma once

#include "ACFUnknown.h"

// There is a class id and one interface id per version. V3 extends V2, which extends the base, so
// code holding a V3 interface can call every slot of all three.
inline constexpr AAX_IID CLSID_AAX_ComponentDescriptor = AAXIIDFromText("{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}");
inline constexpr AAX_IID IID_AAX_IACFComponentDescriptor = AAXIIDFromText("{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}");
inline constexpr AAX_IID IID_AAX_IACFComponentDescriptor_V2 = AAXIIDFromText("{1895259E-AAA9-4F0F-A985-149837B76F89}");
inline constexpr AAX_IID IID_AAX_IACFComponentDescriptor_V3 = AAXIIDFromText("{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}");

// Slots follow declaration order, and each ...Call name carries its slot number. So AddAudioIn is
// slot 5, AddSideChainIn slot 10 and AddMeters slot 18.
class AAX_IACFComponentDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result ComponentDescriptorCall3() = 0;
    virtual AAX_Result ComponentDescriptorCall4(int32_t a, int32_t b) = 0;
    virtual AAX_Result AddAudioIn(int32_t fieldIndex) = 0;
    virtual AAX_Result AddAudioOut(int32_t fieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength(int32_t fieldIndex) = 0;
    virtual AAX_Result ComponentDescriptorCall8(int32_t a) = 0;
    virtual AAX_Result ComponentDescriptorCall9(int32_t a) = 0;
    virtual AAX_Result AddSideChainIn(int32_t fieldIndex) = 0;
    virtual AAX_Result AddDataInPort(int32_t fieldIndex, uint32_t packetSize, int32_t mode) = 0;
    virtual AAX_Result AddAuxOutputStem(int32_t fieldIndex, int32_t stemFormat, const char* name) = 0;
    virtual AAX_Result AddPrivateData(int32_t fieldIndex, uint32_t dataSize, int32_t options) = 0;
    virtual AAX_Result ComponentDescriptorCall14(int32_t a, int32_t b) = 0;
    virtual AAX_Result ComponentDescriptorCall15(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    // The id of the added procedure comes back through outId. AddProcessProc_TI does the same but
    // first takes the name of the module file that holds the procedure.
    virtual AAX_Result AddProcessProc_Native(const void* procedure, IACFUnknown* properties,
                                             const void* property37Value, const void* property38Value,
                                             uint32_t* outId) = 0;
    virtual AAX_Result AddProcessProc_TI(const char* dllFileName, const void* procedure,
                                         IACFUnknown* properties, const void* property41Value,
                                         const void* property42Value, uint32_t* outId) = 0;
    // count tells how many ids meterIds holds, e.g. 2 for a pair of meters.
    virtual AAX_Result AddMeters(int32_t fieldIndex, const uint32_t* meterIds, uint32_t count) = 0;

protected:
    // It is protected and non-virtual, so no caller can delete the object through this interface.
    // It also adds no destructor slot, which would move the slots that V2 and V3 add.
    ~AAX_IACFComponentDescriptor() = default;
};

// Adds only slot 19, right after AddMeters.
class AAX_IACFComponentDescriptor_V2 : public AAX_IACFComponentDescriptor
{
public:
    virtual AAX_Result ComponentDescriptorCall19(int32_t a, int32_t b) = 0;

protected:
    ~AAX_IACFComponentDescriptor_V2() = default;
};

class AAX_IACFComponentDescriptor_V3 : public AAX_IACFComponentDescriptor_V2
{
public:
    // Slot 20, reachable only through a V3 interface; outIds and capacity describe the caller's id
    // buffer.
    virtual AAX_Result AddProcessProcs(IACFUnknown* properties, uint32_t* outIds, int32_t capacity) = 0;

protected:
    ~AAX_IACFComponentDescriptor_V3() = default;
};
