/*
 * Holds an AAX_Result and checks it at construction and on every assignment. A result outside the
 * accepted set, which holds only AAX_SUCCESS, is traced and thrown as a ResultError carrying that
 * code.
 */
#include "AAX_CheckedResult.h"

#include "AAX_Exception.h"
#include "AAX_Trace.h"

AAX_CheckedResult::AAX_CheckedResult(AAX_Result result) : mCurrentResult(result), mAcceptedResults{AAX_SUCCESS}
{
    Check();
}

AAX_CheckedResult& AAX_CheckedResult::operator=(AAX_Result result)
{
    mCurrentResult = result;
    Check();
    return *this;
}

void AAX_CheckedResult::Check() const
{
    if (mAcceptedResults.count(mCurrentResult) != 0)
        return;

    const AAX::Exception::ResultError error(mCurrentResult);
    AAXTrace(0x4000000, "AAX_CheckedResult - throwing %s", error.Description().c_str());
    throw error;
}
