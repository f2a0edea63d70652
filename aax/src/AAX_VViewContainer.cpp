/*
 * Puts a host view container behind two interface members. The constructor queries both, or
 * neither if the container is null. Each method forwards to one member or falls back to a result
 * fixed per method. GetType falls back to the NULL container type, GetPtr to a null pointer,
 * SetViewSize to AAX_SUCCESS and the rest to AAX_ERROR_UNIMPLEMENTED.
 */
#include "AAX_VViewContainer.h"

#include "AAX_Enums.h"
#include "AAX_Errors.h"

AAX_VViewContainer::AAX_VViewContainer(IACFUnknown* viewContainer)
{
    // A null container skips both queries, leaving each member as it was default-constructed.
    if (viewContainer == nullptr)
        return;

    mIViewContainer.QueryFrom(viewContainer, IID_AAX_IACFViewContainer);
    mIViewContainerV2.QueryFrom(viewContainer, IID_AAX_IACFViewContainer_V2);
}

int32_t AAX_VViewContainer::GetType()
{
    return mIViewContainer ? mIViewContainer->GetType() : int32_t(AAX_eViewContainer_Type_NULL);
}

void* AAX_VViewContainer::GetPtr()
{
    return mIViewContainer ? mIViewContainer->GetPtr() : nullptr;
}

AAX_Result AAX_VViewContainer::GetModifiers(uint32_t* modifiers)
{
    return mIViewContainer ? mIViewContainer->GetModifiers(modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::SetViewSize(AAX_Point& size)
{
    // The host receives the address of the caller's point, not a copy; with no interface nothing
    // is sent and success is still reported.
    return mIViewContainer ? mIViewContainer->SetViewSize(&size) : AAX_SUCCESS;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDown(AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseDown(parameterID, modifiers)
                           : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDrag(AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseDrag(parameterID, modifiers)
                           : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseUp(AAX_CParamID parameterID, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseUp(parameterID, modifiers)
                           : AAX_ERROR_UNIMPLEMENTED;
}

// The three ExtendedOperation calls use only the second-version member, so a container that
// answers just the base interface gets AAX_ERROR_UNIMPLEMENTED here.
AAX_Result AAX_VViewContainer::ExtendedOperation1(int32_t a, int32_t b, int32_t c)
{
    return mIViewContainerV2 ? mIViewContainerV2->ExtendedOperation1(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::ExtendedOperation2(int32_t a, int32_t b, int32_t c)
{
    return mIViewContainerV2 ? mIViewContainerV2->ExtendedOperation2(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::ExtendedOperation3(int32_t a, int32_t b, int32_t c)
{
    return mIViewContainerV2 ? mIViewContainerV2->ExtendedOperation3(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}
