// AAX_VViewContainer wraps the host's view container. Unlike the other wrappers it never answers
// -20004: a missing interface gives -20009, or a neutral value where hosts read one (type 0, no
// native view, and 0 from SetViewSize).
#pragma once

#include "AAX_IACFViewContainer.h"
#include "AAX_IViewContainer.h"
#include "CACFInterfacePtr.h"

class AAX_VViewContainer : public AAX_IViewContainer
{
public:
    explicit AAX_VViewContainer(IACFUnknown* viewContainer);

    int32_t GetType() override;
    void* GetPtr() override;
    AAX_Result GetModifiers(uint32_t* modifiers) override;
    AAX_Result SetViewSize(AAX_Point& size) override;
    AAX_Result HandleParameterMouseDown(AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseDrag(AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseUp(AAX_CParamID parameterID, uint32_t modifiers) override;
    AAX_Result ExtendedOperation1(int32_t a, int32_t b, int32_t c) override;
    AAX_Result ExtendedOperation2(int32_t a, int32_t b, int32_t c) override;
    AAX_Result ExtendedOperation3(int32_t a, int32_t b, int32_t c) override;

private:
    // Released in reverse order when the wrapper goes.
    CACFInterfacePtr<AAX_IACFViewContainer> mIViewContainer;
    CACFInterfacePtr<AAX_IACFViewContainer_V2> mIViewContainerV2;
};
