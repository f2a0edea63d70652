// AAX_IPageTable: a page table the host made for the plug-in.
#pragma once

#include "AAX.h"

// Tables come from AAX_IController's RequestPageTable3 to 6, each owned by the caller, so the
// owner deletes a table through this base, which the virtual destructor below allows.
class AAX_IPageTable
{
public:
    virtual ~AAX_IPageTable() {}

    virtual AAX_Result PageTableCall3() = 0;
    virtual AAX_Result PageTableCall4(int32_t a) = 0;
    virtual AAX_Result PageTableCall5(int32_t a) = 0;
    virtual AAX_Result PageTableCall6(int32_t a) = 0;
    virtual AAX_Result PageTableCall7(int32_t a) = 0;
    virtual AAX_Result PageTableCall8(int32_t a, int32_t b) = 0;
    virtual AAX_Result PageTableCall9(int32_t a, int32_t b) = 0;
    virtual AAX_Result PageTableCall10(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result PageTableCall11(int32_t a, int32_t b, int32_t c) = 0;
};
