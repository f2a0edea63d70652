// AAX_CEffectGUI: the base of the plug-in's view object in an AAX host. It keeps what a view needs
// from the host (controller, transport, the instance's effect parameters, the view container) and
// calls the view-building operations of the class derived from it.
//
// One reference count per object: the CACFUnknown part comes with AAX_IEffectGUI, and the
// AAX_IEffectGUI address is the interface pointer the host holds.
#pragma once

#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IViewContainer.h"

class AAX_VController;
class AAX_VTransport;
class AAX_VViewContainer;

class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI() override;

    AAX_Result Initialize(IACFUnknown* hostUnknown) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result SetViewContainer(IACFUnknown* viewContainer) override;
    AAX_Result GetViewSize(AAX_Point* size) const override;
    AAX_Result OptionalHostCall1(int32_t a) override;
    AAX_Result OptionalHostCall2() override;
    AAX_Result ParameterUpdated(AAX_CParamID parameterID) override;
    AAX_Result OptionalHostCall3(int32_t a, int32_t b) override;
    AAX_Result SetControlHighlightInfo(AAX_CParamID parameterID, AAX_CBoolean highlighted,
                                       AAX_EHighlightColor colour) override;

    // Null before Initialize, or when the host offered no effect parameters.
    AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
    // Null while no container is set.
    AAX_IViewContainer* GetViewContainer() const;
    void* GetViewContainerPtr() const;
    int32_t GetViewContainerType() const;

protected:
    virtual void CreateViewContents() = 0;
    virtual void CreateViewContainer() = 0;
    virtual void DeleteViewContainer() = 0;
    // Announces every parameter of the effect to ParameterUpdated, in index order.
    virtual void UpdateAllParameters();

private:
    void ReleaseHostServices();

    AAX_VController* mController = nullptr;
    AAX_IEffectParameters* mEffectParameters = nullptr;
    AAX_VViewContainer* mViewContainer = nullptr;
    AAX_VTransport* mTransport = nullptr;
};
