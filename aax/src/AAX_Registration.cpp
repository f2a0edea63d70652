/*
 * Provides the entry points the host calls. Startup and shutdown set and clear the host services.
 * Registration fills a host collection with effect descriptions and hands back that collection's
 * registered-collection interface. The other entry points answer fixed results, and any exception
 * thrown during registration is traced and turned into a result code.
 */
#include "AAX_Registration.h"

#include <exception>

#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_Trace.h"
#include "AAX_VCollection.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"

namespace
{
constexpr int32_t kRegistrationTracePriority = 0x8000000;

void DescribeInto(IACFUnknown* hostObject, IACFUnknown** out)
{
    AAX_VCollection collection(hostObject);
    // A failing description throws here through the checked result. AAXRegisterPlugin catches it
    // and returns the code it carries.
    AAX_CheckedResult result(GetEffectDescriptions(&collection));

    *out = nullptr;
    AAX_IACFCollection* const hostCollection = collection.GetIACFCollection();
    const AAX_Result answer = hostCollection != nullptr
                                  ? hostCollection->QueryInterface(&IID_AAX_RegisteredCollection,
                                                                   reinterpret_cast<void**>(out))
                                  : AAX_ERROR_NULL_OBJECT;
    if (answer != AAX_SUCCESS)
    {
        // A refusal hands out nothing, whatever the host wrote.
        *out = nullptr;
        // Assigning a failure to the checked result throws a ResultError with
        // AAX_ERROR_NULL_OBJECT, so AAXRegisterPlugin returns that code.
        result = AAX_ERROR_NULL_OBJECT;
    }
}
} // namespace

AAX_Result AAXRegisterPlugin(IACFUnknown* hostObject, IACFUnknown** out)
{
    if (out == nullptr)
        return kACFResultInvalidArgument;

    // ResultError derives from Any, so it must be caught first to return its own code instead of
    // the generic one.
    try
    {
        DescribeInto(hostObject, out);
        return AAX_SUCCESS;
    }
    catch (const AAX::Exception::ResultError& error)
    {
        AAXTrace(kRegistrationTracePriority, "AAXRegisterPlugin exception caught: %s", error.Description().c_str());
        return error.Result();
    }
    catch (const AAX::Exception::Any& error)
    {
        AAXTrace(kRegistrationTracePriority, "AAXRegisterPlugin exception caught: %s", error.Description().c_str());
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
    catch (const std::exception& error)
    {
        AAXTrace(kRegistrationTracePriority, "AAXRegisterPlugin exception caught: %s", error.what());
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
    catch (...)
    {
        AAXTrace(kRegistrationTracePriority, "AAXRegisterPlugin exception caught: %s", "unknown");
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}

AAX_Result AAXRegisterComponent(IACFUnknown*, const AAX_IID*, uint32_t* out)
{
    if (out == nullptr)
        return kACFResultInvalidArgument;
    *out = 0;
    return AAX_SUCCESS;
}

AAX_Result AAXGetClassFactory(IACFUnknown*, const AAX_IID*, const AAX_IID*, void** out)
{
    if (out == nullptr)
        return kACFResultInvalidArgument;
    *out = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAXGetSDKVersion(uint64_t* out)
{
    if (out == nullptr)
        return kACFResultInvalidArgument;
    *out = kAAXSDKVersion;
    return AAX_SUCCESS;
}

AAX_Result AAXStartup(IACFUnknown* hostObject)
{
    AAXSetHostServices(hostObject);
    return AAX_SUCCESS;
}

AAX_Result AAXShutdown(IACFUnknown*)
{
    AAXSetHostServices(nullptr);
    return AAX_SUCCESS;
}

AAX_Result AAXCanUnloadNow(IACFUnknown*)
{
    // The number of live objects is returned as the result, so it is zero only when none remain.
    return static_cast<AAX_Result>(CACFUnknown::GetActiveObjectCount());
}
