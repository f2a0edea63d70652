// The host's services interfaces, in the host's table order.
#pragma once

#include "ACFUnknown.h"

// Trace is slot 4, between HostServicesCall3 and V2's HostServicesCall5, so only code holding a V2
// pointer reaches slot 5.
class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual AAX_Result HostServicesCall3(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result Trace(int32_t priority, const char* message) = 0;

protected:
    ~AAX_IACFHostServices() = default;
};

class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
    virtual AAX_Result HostServicesCall5(int32_t a, int32_t b, int32_t c) = 0;

protected:
    ~AAX_IACFHostServices_V2() = default;
};
