// AAX_CNumberDisplayDelegate: a value as a fixed-point number with Precision decimals, and back.
#pragma once

#include "AAX.h"
#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"

// The third integer argument only completes the class name.
template <typename T, int32_t Precision, int32_t Tag = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CNumberDisplayDelegate() = default;

    AAX_CNumberDisplayDelegate* Clone() const override { return new AAX_CNumberDisplayDelegate(*this); }

    // Cuts the text to maxNumChars and drops a point left at its end. The cut may change the
    // magnitude (999.5 in two characters is "99"): nothing marks it.
    bool ValueToString(T value, int32_t maxNumChars, AAX_CString* valueString) const override
    {
        valueString->Clear();
        valueString->AppendNumber(static_cast<double>(value), Precision);

        uint32_t length = valueString->Length();
        const uint32_t maxLength = maxNumChars < 0 ? 0 : static_cast<uint32_t>(maxNumChars);

        if (length > maxLength)
        {
            valueString->Erase(maxLength, length - maxLength);
            length = maxLength;
        }

        if (maxLength != 0 && length == maxLength && (*valueString)[maxLength - 1] == '.')
            valueString->Erase(maxLength - 1, 1);

        return true;
    }

    bool ValueToString(T value, AAX_CString* valueString) const override
    {
        valueString->Clear();
        valueString->AppendNumber(static_cast<double>(value), Precision);
        return true;
    }

    bool StringToValue(const AAX_CString& valueString, T* value) const override
    {
        double number = 0;
        const bool read = valueString.ToDouble(number);
        *value = read ? static_cast<T>(number) : T(0);
        return read;
    }
};
