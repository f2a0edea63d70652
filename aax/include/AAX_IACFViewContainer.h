// The host's view-container interfaces, in the host's table order. Version 2 repeats every
// operation of the base and adds three.
#pragma once

#include "AAX_GUITypes.h"
#include "ACFUnknown.h"

class AAX_IACFViewContainer : public IACFUnknown
{
public:
    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result GetModifiers(uint32_t* modifiers) = 0;
    // By address: a record never travels by value across the boundary.
    virtual AAX_Result SetViewSize(AAX_Point* size) = 0;
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID parameterID, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag(AAX_CParamID parameterID, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp(AAX_CParamID parameterID, uint32_t modifiers) = 0;

protected:
    ~AAX_IACFViewContainer() = default;
};

class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
    virtual AAX_Result ExtendedOperation1(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ExtendedOperation2(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ExtendedOperation3(int32_t a, int32_t b, int32_t c) = 0;

protected:
    ~AAX_IACFViewContainer_V2() = default;
};
