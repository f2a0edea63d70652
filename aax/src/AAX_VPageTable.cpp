/*
 * Wraps a host page table by querying its interface from the given object, which may be null.
 * Every call forwards when the interface is present and otherwise answers AAX_ERROR_UNIMPLEMENTED,
 * so an empty table from a failed request refuses all calls.
 */
#include "AAX_VPageTable.h"

#include "AAX_Errors.h"

AAX_VPageTable::AAX_VPageTable(IACFUnknown* hostObject)
{
    // A null or unsuitable object leaves the interface empty, which is the only state the calls
    // below check.
    mIPageTable.QueryFrom(hostObject, IID_AAX_IACFPageTable);
}

AAX_Result AAX_VPageTable::PageTableCall3()
{
    return mIPageTable ? mIPageTable->PageTableCall3() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall4(int32_t a)
{
    return mIPageTable ? mIPageTable->PageTableCall4(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall5(int32_t a)
{
    return mIPageTable ? mIPageTable->PageTableCall5(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall6(int32_t a)
{
    return mIPageTable ? mIPageTable->PageTableCall6(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall7(int32_t a)
{
    return mIPageTable ? mIPageTable->PageTableCall7(a) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall8(int32_t a, int32_t b)
{
    return mIPageTable ? mIPageTable->PageTableCall8(a, b) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall9(int32_t a, int32_t b)
{
    return mIPageTable ? mIPageTable->PageTableCall9(a, b) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall10(int32_t a, int32_t b, int32_t c)
{
    return mIPageTable ? mIPageTable->PageTableCall10(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::PageTableCall11(int32_t a, int32_t b, int32_t c)
{
    return mIPageTable ? mIPageTable->PageTableCall11(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}
