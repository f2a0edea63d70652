/*
 * Wraps the host services that carry the process-wide trace path. AAXSetHostServices creates a
 * single AAX_VHostServices from the host object and deletes it when passed null. AAXTrace formats
 * messages and forwards them through that instance, so until it is set, or after it is cleared,
 * tracing does nothing and returns success.
 */
#include "AAX_VHostServices.h"

#include <cstdarg>
#include <cstdio>

#include "AAX_Errors.h"
#include "AAX_Trace.h"

namespace
{
AAX_VHostServices* gHostServices = nullptr;
}

AAX_VHostServices::AAX_VHostServices(IACFUnknown* hostObject)
{
    CACFInterfacePtr<IACFComponentFactory> factory;
    if (hostObject == nullptr || !AAXQueryComponentFactory(hostObject, factory))
        return;

    // Version 2 is a second object of the class, not a query on the first.
    factory->CreateComponent(&CLSID_AAX_HostServices, nullptr, &IID_AAX_IACFHostServices, mBaseInterface.OutParam());
    factory->CreateComponent(&CLSID_AAX_HostServices, nullptr, &IID_AAX_IACFHostServices_V2,
                             mVersion2Interface.OutParam());
}

AAX_Result AAX_VHostServices::HostServicesCall3(int32_t a, int32_t b, int32_t c)
{
    return mBaseInterface ? mBaseInterface->HostServicesCall3(a, b, c) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::Trace(int32_t priority, const char* message)
{
    return mBaseInterface ? mBaseInterface->Trace(priority, message) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::HostServicesCall5(int32_t a, int32_t b, int32_t c)
{
    return mVersion2Interface ? mVersion2Interface->HostServicesCall5(a, b, c) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_VHostServices* AAXGetHostServices()
{
    return gHostServices;
}

void AAXSetHostServices(IACFUnknown* hostObject)
{
    // A second non-null host while one is set is ignored, and null while none is set does nothing,
    // so the first host stays until it is cleared.
    if (gHostServices == nullptr && hostObject != nullptr)
        gHostServices = new AAX_VHostServices(hostObject);
    else if (gHostServices != nullptr && hostObject == nullptr)
    {
        delete gHostServices;
        gHostServices = nullptr;
    }
}

AAX_Result AAXTrace(int32_t priority, const char* format, ...)
{
    AAX_VHostServices* const hostServices = gHostServices;
    if (hostServices == nullptr)
        return AAX_SUCCESS;

    char message[512];
    va_list arguments;
    va_start(arguments, format);
    // Messages longer than 511 characters are cut off rather than rejected.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    // Terminated even if formatting failed half-way.
    message[sizeof(message) - 1] = '\0';

    return hostServices->Trace(priority, message);
}
