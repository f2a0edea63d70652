/*
 * Wraps the host's controller object by querying its controller and page-table interfaces, and its
 * component factory, directly from it. Each forwarder uses the interface version that declares the
 * call. A missing base controller gives AAX_ERROR_NULL_OBJECT, and a missing version 2 or 3
 * interface gives AAX_ERROR_UNIMPLEMENTED. A page-table request creates a host page table through
 * the factory and lets the matching page-table controller fill it. The result is wrapped in a new
 * AAX_VPageTable that the caller receives.
 */
#include "AAX_VController.h"

#include "AAX_Errors.h"
#include "AAX_VPageTable.h"

AAX_VController::AAX_VController(IACFUnknown* hostObject)
{
    if (hostObject == nullptr)
        return;

    // Each query is independent, so a host may offer any subset. An interface that fails to query
    // stays empty, and only its calls fall back.
    mIController.QueryFrom(hostObject, IID_AAX_IACFController);
    mIControllerV2.QueryFrom(hostObject, IID_AAX_IACFController_V2);
    mIControllerV3.QueryFrom(hostObject, IID_AAX_IACFController_V3);
    mIPageTableController.QueryFrom(hostObject, IID_AAX_IACFPageTableController);
    mIPageTableControllerV2.QueryFrom(hostObject, IID_AAX_IACFPageTableController_V2);

    // A host without a factory only takes the page tables away.
    try
    {
        // The query reports failure by throwing a long. It is caught so that construction still
        // succeeds with an empty factory.
        mComponentFactory = AAXQueryOrThrow<IACFComponentFactory>(IID_IACFComponentFactory, hostObject);
    }
    catch (long)
    {
        mComponentFactory.Reset();
    }
}

AAX_Result AAX_VController::ControllerCall3(int32_t a)
{
    return mIController ? mIController->ControllerCall3(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSampleRate(AAX_CSampleRate* sampleRate) const
{
    return mIController ? mIController->GetSampleRate(sampleRate) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetInputStemFormat(AAX_EStemFormat* inputFormat) const
{
    return mIController ? mIController->GetInputStemFormat(inputFormat) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetOutputStemFormat(AAX_EStemFormat* outputFormat) const
{
    return mIController ? mIController->GetOutputStemFormat(outputFormat) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall7(int32_t a)
{
    return mIController ? mIController->ControllerCall7(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall8(int32_t a, int32_t b)
{
    return mIController ? mIController->ControllerCall8(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall9(int32_t a)
{
    return mIController ? mIController->ControllerCall9(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetSignalLatency(int32_t numSamples)
{
    return mIController ? mIController->SetSignalLatency(numSamples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall11(int32_t a, int32_t b, int32_t c)
{
    return mIController ? mIController->ControllerCall11(a, b, c) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::PostPacket(AAX_CFieldIndex portId, const void* data, uint32_t size)
{
    return mIController ? mIController->PostPacket(portId, data, size) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall20(int32_t a)
{
    // The one-argument form passes 0 for the other two arguments, so both forms reach the same
    // version 2 call.
    return ControllerCall20(a, 0, 0);
}

AAX_Result AAX_VController::ControllerCall20(int32_t a, int32_t b, int32_t c)
{
    return mIControllerV2 ? mIControllerV2->ControllerCall20(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::ControllerCall13(int32_t a, int32_t b)
{
    return mIController ? mIController->ControllerCall13(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall14(int32_t a, int32_t b)
{
    return mIController ? mIController->ControllerCall14(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall15(int32_t a)
{
    return mIController ? mIController->ControllerCall15(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall18(int32_t a)
{
    return mIController ? mIController->ControllerCall18(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall16(int32_t a, int32_t b)
{
    return mIController ? mIController->ControllerCall16(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall17(int32_t a)
{
    return mIController ? mIController->ControllerCall17(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall19(int32_t a, int32_t b)
{
    return mIController ? mIController->ControllerCall19(a, b) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ControllerCall21(int32_t a)
{
    return mIControllerV2 ? mIControllerV2->ControllerCall21(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::ControllerCall22(uint64_t* result)
{
    if (mIControllerV2)
        return mIControllerV2->ControllerCall22(result);

    // Without version 2 the output is zeroed, so a caller that ignores the result still reads a
    // defined 0.
    if (result != nullptr)
        *result = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::ControllerCall23(int32_t a)
{
    return mIControllerV2 ? mIControllerV2->ControllerCall23(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::ControllerCall24(int32_t a)
{
    return mIControllerV3 ? mIControllerV3->ControllerCall24(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetIsAudioSuite(AAX_CBoolean* isAudioSuite) const
{
    return mIControllerV3 ? mIControllerV3->GetIsAudioSuite(isAudioSuite) : AAX_ERROR_UNIMPLEMENTED;
}

void AAX_VController::CreatePageTable(CACFInterfacePtr<AAX_IACFPageTable>& pageTable) const
{
    // The output is cleared first, so after every early return or failure the caller holds no
    // table rather than an old one.
    pageTable.Reset();
    if (!mComponentFactory)
        return;

    // Any nonzero result from the factory counts as failure and drops whatever was written into
    // the output.
    if (mComponentFactory->CreateComponent(&CLSID_AAX_PageTable, nullptr, &IID_AAX_IACFPageTable,
                                           pageTable.OutParam())
        != 0)
        pageTable.Reset();
}

template <typename Request>
AAX_IPageTable* AAX_VController::NewPageTable(Request request) const
{
    CACFInterfacePtr<AAX_IACFPageTable> pageTable;
    CreatePageTable(pageTable);

    // The request receives the raw table, which is null if creation failed. Any nonzero answer
    // discards the table.
    if (request(pageTable.Get()) != 0)
        pageTable.Reset();

    // After any failure the caller still gets a page table: an empty one.
    return new AAX_VPageTable(pageTable.Get());
}

AAX_IPageTable* AAX_VController::RequestPageTable3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    // A missing page-table controller returns null, while a failed request still yields an empty
    // table. Callers must therefore handle null as well as a table whose calls answer
    // AAX_ERROR_UNIMPLEMENTED.
    if (!mIPageTableController)
        return nullptr;
    // The lambda captures the arguments by reference. It runs inside NewPageTable, before they go
    // out of scope.
    return NewPageTable([&](IACFUnknown* table) {
        return mIPageTableController->RequestPageTable3(a, b, c, d, e, table);
    });
}

AAX_IPageTable* AAX_VController::RequestPageTable4(int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (!mIPageTableController)
        return nullptr;
    return NewPageTable([&](IACFUnknown* table) { return mIPageTableController->RequestPageTable4(a, b, c, d, table); });
}

AAX_IPageTable* AAX_VController::RequestPageTable5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                                   int32_t g)
{
    // Requests 5 and 6 need the version 2 page-table controller, so a host with only the first
    // returns null here.
    if (!mIPageTableControllerV2)
        return nullptr;
    return NewPageTable([&](IACFUnknown* table) {
        return mIPageTableControllerV2->RequestPageTable5(a, b, c, d, e, f, g, table);
    });
}

AAX_IPageTable* AAX_VController::RequestPageTable6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e)
{
    if (!mIPageTableControllerV2)
        return nullptr;
    return NewPageTable([&](IACFUnknown* table) {
        return mIPageTableControllerV2->RequestPageTable6(a, b, c, d, e, table);
    });
}
