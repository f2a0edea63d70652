// AAX_VController wraps the host's controller. Operations answer -20004 without the base
// controller interface and -20009 without a later version.
#pragma once

#include "AAX_IACFController.h"
#include "AAX_IController.h"
#include "CACFInterfacePtr.h"

class AAX_VController : public AAX_IController
{
public:
    // Explicit, so a raw IACFUnknown* never becomes a controller by implicit conversion.
    explicit AAX_VController(IACFUnknown* hostObject);

    AAX_Result ControllerCall3(int32_t a) override;
    // These getters are const yet still call the host, because CACFInterfacePtr::operator-> is
    // const and hands back a non-const interface pointer.
    AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* inputFormat) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* outputFormat) const override;
    AAX_Result ControllerCall7(int32_t a) override;
    AAX_Result ControllerCall8(int32_t a, int32_t b) override;
    AAX_Result ControllerCall9(int32_t a) override;
    AAX_Result SetSignalLatency(int32_t numSamples) override;
    AAX_Result ControllerCall11(int32_t a, int32_t b, int32_t c) override;
    AAX_Result PostPacket(AAX_CFieldIndex portId, const void* data, uint32_t size) override;
    AAX_Result ControllerCall20(int32_t a) override;
    // A second ControllerCall20 that differs only in taking three arguments; each overload
    // overrides its own base declaration.
    AAX_Result ControllerCall20(int32_t a, int32_t b, int32_t c) override;
    AAX_Result ControllerCall13(int32_t a, int32_t b) override;
    AAX_Result ControllerCall14(int32_t a, int32_t b) override;
    AAX_Result ControllerCall15(int32_t a) override;
    AAX_Result ControllerCall18(int32_t a) override;
    AAX_Result ControllerCall16(int32_t a, int32_t b) override;
    AAX_Result ControllerCall17(int32_t a) override;
    AAX_Result ControllerCall19(int32_t a, int32_t b) override;
    AAX_Result ControllerCall21(int32_t a) override;
    // Without the interface the 8 bytes are set to 0.
    AAX_Result ControllerCall22(uint64_t* result) override;
    AAX_Result ControllerCall23(int32_t a) override;
    AAX_Result ControllerCall24(int32_t a) override;
    AAX_Result GetIsAudioSuite(AAX_CBoolean* isAudioSuite) const override;

    // Unlike the other operations, the RequestPageTable variants answer with an AAX_IPageTable
    // pointer rather than an AAX_Result.
    AAX_IPageTable* RequestPageTable3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;
    AAX_IPageTable* RequestPageTable4(int32_t a, int32_t b, int32_t c, int32_t d) override;
    AAX_IPageTable* RequestPageTable5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                      int32_t g) override;
    AAX_IPageTable* RequestPageTable6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) override;

private:
    // Fills the caller's holder through its reference instead of returning one; being const, it
    // can be called from the const NewPageTable.
    void CreatePageTable(CACFInterfacePtr<AAX_IACFPageTable>& pageTable) const;

    // Makes a page table, lets request fill it, and wraps what the host left in it.
    template <typename Request>
    AAX_IPageTable* NewPageTable(Request request) const;

    // Released in reverse order when the controller goes.
    CACFInterfacePtr<AAX_IACFController> mIController;
    // Each holder starts null, and operator-> on a null holder throws the long 0x80000005, so a
    // call through a holder that may be empty needs a test of its bool conversion first.
    CACFInterfacePtr<AAX_IACFController_V2> mIControllerV2;
    CACFInterfacePtr<AAX_IACFController_V3> mIControllerV3;
    CACFInterfacePtr<AAX_IACFPageTableController> mIPageTableController;
    CACFInterfacePtr<AAX_IACFPageTableController_V2> mIPageTableControllerV2;
    CACFInterfacePtr<IACFComponentFactory> mComponentFactory;
};
