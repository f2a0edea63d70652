// AAX_IViewContainer: the host window that holds the plug-in's view, as the GUI sees it (native
// handle, modifier keys, size requests, mouse gestures on parameter controls).
#pragma once

#include "AAX_GUITypes.h"
#include "AAX.h"

class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() {}

    virtual int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result GetModifiers(uint32_t* modifiers) = 0;
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;
    // Not overloaded: JUCE's wrapper takes their addresses.
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID parameterID, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag(AAX_CParamID parameterID, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp(AAX_CParamID parameterID, uint32_t modifiers) = 0;
    virtual AAX_Result ExtendedOperation1(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ExtendedOperation2(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ExtendedOperation3(int32_t a, int32_t b, int32_t c) = 0;
};
