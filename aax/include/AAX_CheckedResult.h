// AAX_CheckedResult turns a result that is not accepted into a thrown AAX::Exception::ResultError,
// traced before it is thrown.
#pragma once

#include <set>

#include "AAX.h"

class AAX_CheckedResult
{
public:
    // Only 0 is accepted.
    AAX_CheckedResult(AAX_Result result = 0);
    AAX_CheckedResult& operator=(AAX_Result result);

    void Check() const;
    AAX_Result Result() const { return mCurrentResult; }

private:
    AAX_Result mCurrentResult;
    std::set<AAX_Result> mAcceptedResults;
};
