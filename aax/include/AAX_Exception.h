// The library's exceptions. They do not derive from std::exception: catchers read Description().
#pragma once

#include <string>

#include "AAX_Errors.h"

// what, then " func:" and the function and " line:" and the line, each only when given.
std::string AAXExceptionDescription(const std::string& what, const std::string& function, const std::string& line);

namespace AAX
{
namespace Exception
{
class Any
{
public:
    Any(const std::string& what, const std::string& function = std::string(), const std::string& line = std::string());
    virtual ~Any();

    const std::string& What() const { return mWhat; }
    const std::string& Function() const { return mFunction; }
    const std::string& Line() const { return mLine; }
    const std::string& Description() const { return mDescription; }

private:
    std::string mWhat;
    std::string mFunction;
    std::string mLine;
    std::string mDescription;
};

// An AAX result that a caller did not accept, e.g. "AAX_ERROR_NULL_OBJECT (-20004)".
class ResultError : public Any
{
public:
    explicit ResultError(AAX_Result code);

    AAX_Result Result() const { return mResult; }

private:
    AAX_Result mResult;
};
} // namespace Exception
} // namespace AAX
