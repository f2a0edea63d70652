// AAX_CLinearTaperDelegate: a straight line from the minimum (normalised 0) to the maximum
// (normalised 1). The bounds may fall, or be equal for a constant taper.
#pragma once

#include "AAX.h"
#include "AAX_ITaperDelegate.h"

// The integer argument only completes the class name.
template <typename T, int32_t Tag>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CLinearTaperDelegate(T minValue = 0, T maxValue = 1) : mMinValue(minValue), mMaxValue(maxValue) {}

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T GetMaximumValue() const override { return mMaxValue; }
    T GetMinimumValue() const override { return mMinValue; }

    // A NaN passes unchanged: it is neither above nor below the bounds.
    T ConstrainRealValue(T value) const override
    {
        if (mMinValue == mMaxValue)
            return mMinValue;

        const T low = mMinValue < mMaxValue ? mMinValue : mMaxValue;
        const T high = mMinValue < mMaxValue ? mMaxValue : mMinValue;

        if (value > high)
            return high;
        if (value < low)
            return low;
        return value;
    }

    T NormalizedToReal(double normalizedValue) const override
    {
        const double minValue = mMinValue;
        const double maxValue = mMaxValue;
        return this->ConstrainRealValue(static_cast<T>((maxValue - minValue) * normalizedValue + minValue));
    }

    double RealToNormalized(T realValue) const override
    {
        const double constrained = this->ConstrainRealValue(realValue);
        if (mMaxValue == mMinValue)
            return 0.5;

        const double minValue = mMinValue;
        const double maxValue = mMaxValue;
        return (constrained - minValue) / (maxValue - minValue);
    }

private:
    T mMinValue;
    T mMaxValue;
};
