/*
 * Builds exception descriptions. An Any keeps its parts and the description made from them, and a
 * ResultError builds its text from the name and number of its code.
 */
#include "AAX_Exception.h"

std::string AAXExceptionDescription(const std::string& what, const std::string& function, const std::string& line)
{
    // The function and line parts are added only when they are non-empty. For example, "bad", "F"
    // and "" give "bad func:F".
    std::string description = what;

    if (!function.empty())
        description += " func:" + function;

    if (!line.empty())
        description += " line:" + line;

    return description;
}

namespace AAX
{
namespace Exception
{
Any::Any(const std::string& what, const std::string& function, const std::string& line)
    : mWhat(what), mFunction(function), mLine(line), mDescription(AAXExceptionDescription(what, function, line))
{
}

Any::~Any() = default;

ResultError::ResultError(AAX_Result code)
    : Any(AAXResultName(code) + " (" + AAXResultNumberText(code) + ")"), mResult(code)
{
}
} // namespace Exception
} // namespace AAX
