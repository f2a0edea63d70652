// AAX_VPageTable wraps a host page table. Every operation answers -20009 when the host object
// has no page-table interface.
#pragma once

#include "AAX_IACFController.h"
#include "AAX_IPageTable.h"
#include "CACFInterfacePtr.h"

class AAX_VPageTable : public AAX_IPageTable
{
public:
    explicit AAX_VPageTable(IACFUnknown* hostObject);

    // Whether the host object answered the page-table interface.
    bool HasHostPageTable() const { return bool(mIPageTable); }

    AAX_Result PageTableCall3() override;
    AAX_Result PageTableCall4(int32_t a) override;
    AAX_Result PageTableCall5(int32_t a) override;
    AAX_Result PageTableCall6(int32_t a) override;
    AAX_Result PageTableCall7(int32_t a) override;
    AAX_Result PageTableCall8(int32_t a, int32_t b) override;
    AAX_Result PageTableCall9(int32_t a, int32_t b) override;
    AAX_Result PageTableCall10(int32_t a, int32_t b, int32_t c) override;
    AAX_Result PageTableCall11(int32_t a, int32_t b, int32_t c) override;

private:
    CACFInterfacePtr<AAX_IACFPageTable> mIPageTable;
};
