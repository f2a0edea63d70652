// The ACF interface of the effect GUI object, in the host's table order.
#pragma once

#include "AAX_Enums.h"
#include "AAX_GUITypes.h"
#include "ACFUnknown.h"

// The host calls these in slot order. The OptionalHostCall names carry no slot number, so only
// their place in this list fixes their slot.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    virtual AAX_Result Initialize(IACFUnknown* hostUnknown) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;
    virtual AAX_Result SetViewContainer(IACFUnknown* viewContainer) = 0;
    // An override must keep const, or it hides this slot instead of filling it and the class stays
    // abstract. The size comes back vertical first.
    virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
    virtual AAX_Result OptionalHostCall1(int32_t a) = 0;
    virtual AAX_Result OptionalHostCall2() = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID parameterID) = 0;
    virtual AAX_Result OptionalHostCall3(int32_t a, int32_t b) = 0;
    virtual AAX_Result SetControlHighlightInfo(AAX_CParamID parameterID, AAX_CBoolean highlighted,
                                               AAX_EHighlightColor colour) = 0;

protected:
    ~AAX_IACFEffectGUI() = default;
};
