/*
 * Connects a plug-in's editor to the host. Initialize wraps the host object in controller and
 * transport wrappers, asks it for the instance's effect-parameters interface, then builds the view
 * contents. SetViewContainer replaces the wrapped view container and pushes every parameter to the
 * view through UpdateAllParameters and ParameterUpdated. ReleaseHostServices drops the host
 * references for Initialize, Uninitialize and the destructor; it nulls each pointer it frees, so
 * calling it again is harmless.
 */
#include "AAX_CEffectGUI.h"

#include <new>

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"

namespace
{
// Exceptions never cross the host boundary: a wrapper that cannot be built is no wrapper.
template <class Wrapper>
Wrapper* NewWrapper(IACFUnknown* hostObject) noexcept
{
    // Only the allocation or the wrapper's constructor can throw here; either way the caller gets
    // nullptr and has to check it.
    try
    {
        return new Wrapper(hostObject);
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI()
{
    // Host services are released first; the view container is kept through Uninitialize and is
    // freed only here.
    ReleaseHostServices();
    delete mViewContainer;
    mViewContainer = nullptr;
}

void AAX_CEffectGUI::ReleaseHostServices()
{
    if (mEffectParameters != nullptr)
    {
        AAX_IEffectParameters* const held = mEffectParameters;
        // The member is cleared before Release, so anything reached during Release finds no
        // reference to release a second time.
        mEffectParameters = nullptr;
        held->Release();
    }

    delete mController;
    mController = nullptr;
    delete mTransport;
    mTransport = nullptr;
}

AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* hostUnknown)
{
    // A second Initialize without Uninitialize would otherwise keep the first one's references.
    ReleaseHostServices();

    mController = NewWrapper<AAX_VController>(hostUnknown);
    // A null host still gets a wrapper attempt. Only afterwards does the null or failed case
    // become AAX_ERROR_NOT_INITIALIZED, leaving the effect parameters and transport null.
    if (hostUnknown == nullptr || mController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    void* effectParameters = nullptr;
    // The query's result is not checked: on failure effectParameters stays null, so
    // mEffectParameters is null and UpdateAllParameters does nothing.
    hostUnknown->QueryInterface(&IID_AAX_IACFEffectParameters, &effectParameters);
    // The host hands back the instance's own effect object, whose interface is its first base.
    mEffectParameters = static_cast<AAX_IEffectParameters*>(static_cast<AAX_IACFEffectParameters_V4*>(effectParameters));

    // A failed transport wrapper leaves mTransport null without failing Initialize.
    mTransport = NewWrapper<AAX_VTransport>(hostUnknown);

    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    ReleaseHostServices();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(IACFUnknown* viewContainer)
{
    // The old wrapper is always deleted first, so a null argument both drops it and calls
    // DeleteViewContainer with mViewContainer already null.
    delete mViewContainer;
    mViewContainer = nullptr;

    if (viewContainer == nullptr)
    {
        DeleteViewContainer();
        return AAX_SUCCESS;
    }

    // If the wrapper cannot be built, CreateViewContainer and UpdateAllParameters still run while
    // GetViewContainer returns null.
    mViewContainer = NewWrapper<AAX_VViewContainer>(viewContainer);
    CreateViewContainer();
    UpdateAllParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point*) const
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::OptionalHostCall1(int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::OptionalHostCall2()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::OptionalHostCall3(int32_t, int32_t)
{
    return AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_CEffectGUI::SetControlHighlightInfo(AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor)
{
    return AAX_SUCCESS;
}

AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer() const
{
    return mViewContainer;
}

void* AAX_CEffectGUI::GetViewContainerPtr() const
{
    return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr;
}

int32_t AAX_CEffectGUI::GetViewContainerType() const
{
    // Without a container the type is AAX_eViewContainer_Type_NULL, just as GetViewContainerPtr
    // answers null.
    return mViewContainer != nullptr ? mViewContainer->GetType() : int32_t(AAX_eViewContainer_Type_NULL);
}

void AAX_CEffectGUI::UpdateAllParameters()
{
    if (mEffectParameters == nullptr)
        return;

    int32_t count = 0;
    if (mEffectParameters->GetNumberOfParameters(&count) != AAX_SUCCESS)
        return;

    // Indices run from 0 to count-1. An index whose ID lookup fails is skipped instead of ending
    // the loop, so one bad entry does not hide the parameters after it.
    for (int32_t index = 0; index < count; ++index)
    {
        AAX_CString identifier;
        if (mEffectParameters->GetParameterIDFromIndex(index, &identifier) == AAX_SUCCESS)
            ParameterUpdated(identifier.Get());
    }
}
