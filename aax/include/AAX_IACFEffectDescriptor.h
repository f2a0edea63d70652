// The host's effect-descriptor interfaces, in the host's table order.
#pragma once

#include "ACFUnknown.h"

// The V2 interface extends the base, so an object held as V2 serves every slot of both.
inline constexpr AAX_IID CLSID_AAX_EffectDescriptor = AAXIIDFromText("{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}");
inline constexpr AAX_IID IID_AAX_IACFEffectDescriptor = AAXIIDFromText("{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}");
inline constexpr AAX_IID IID_AAX_IACFEffectDescriptor_V2 = AAXIIDFromText("{41ECCC52-416B-4072-84BD-40B05210A74C}");

// Slots start at 3 with AddComponent; AddProcPtr is 7 and AddMeterDescription 10. The positional
// calls fill 6 and 9 so these keep their places.
class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result AddComponent(IACFUnknown* componentDescriptor) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result EffectDescriptorCall6(int32_t a, int32_t b) = 0;
    virtual AAX_Result AddProcPtr(void* procedure, uint32_t kind) = 0;
    virtual AAX_Result SetProperties(IACFUnknown* properties) = 0;
    virtual AAX_Result EffectDescriptorCall9(int32_t a, int32_t b) = 0;
    virtual AAX_Result AddMeterDescription(uint32_t meterId, const char* name, IACFUnknown* properties) = 0;

protected:
    ~AAX_IACFEffectDescriptor() = default;
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    // V2 adds slot 11 only, right after AddMeterDescription.
    virtual AAX_Result EffectDescriptorCall11(int32_t a, int32_t b, int32_t c, int32_t d) = 0;

protected:
    ~AAX_IACFEffectDescriptor_V2() = default;
};
