// AAX_IHostServices: the host's general services, through which the library traces.
#pragma once

#include "AAX.h"

class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() {}

    virtual AAX_Result HostServicesCall3(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result Trace(int32_t priority, const char* message) = 0;
    virtual AAX_Result HostServicesCall5(int32_t a, int32_t b, int32_t c) = 0;
};
