// AAX_VHostServices wraps the host's services: -20004 without the base interface, -20009 without
// version 2. The library keeps one, from start-up to shut-down.
#pragma once

#include "AAX_IACFHostServices.h"
#include "AAX_IHostServices.h"
#include "CACFInterfacePtr.h"

class AAX_VHostServices : public AAX_IHostServices
{
public:
    // Makes both interfaces through the host's component factory. Throws the long 0x80000005 when
    // the host accepts the factory query without handing out a factory.
    explicit AAX_VHostServices(IACFUnknown* hostObject);

    AAX_Result HostServicesCall3(int32_t a, int32_t b, int32_t c) override;
    AAX_Result Trace(int32_t priority, const char* message) override;
    AAX_Result HostServicesCall5(int32_t a, int32_t b, int32_t c) override;

private:
    CACFInterfacePtr<AAX_IACFHostServices> mBaseInterface;
    CACFInterfacePtr<AAX_IACFHostServices_V2> mVersion2Interface;
};

// The library's host services; null while the library is not started.
AAX_VHostServices* AAXGetHostServices();

// With the host's root object, makes the host services unless they exist already; with null,
// deletes them. Only start-up and shut-down call it, and nothing else may run meanwhile: the
// holder is read by every trace without a lock.
void AAXSetHostServices(IACFUnknown* hostObject);
