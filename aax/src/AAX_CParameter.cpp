/*
 * Implements the float parameter and the value object it keeps. The value object holds a float and
 * its own copy of the identifier text, and it answers only float reads. The parameter maps between
 * real and normalized values through a cloned taper delegate, and between text and values through
 * a cloned display delegate. SetValue routes a change in one of two ways. With an automation
 * delegate, it sends a set request wrapped in touch and release, and it leaves the stored value
 * alone. Without one, it stores the value directly through UpdateNormalizedValue, which is the
 * only place the float changes.
 */
#include "AAX_CParameter.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "AAX_IAutomationDelegate.h"

// ---- AAX_CParameterValue<float> ----

AAX_CParameterValue<float>::AAX_CParameterValue(AAX_CParamID identifier, float value) : mValue(value)
{
    CopyIdentifier(identifier);
}

AAX_CParameterValue<float>::AAX_CParameterValue(const AAX_CParameterValue& other) : mValue(other.mValue)
{
    // Copying the characters, rather than the pointer, keeps the clone independent of the
    // identifier it came from.
    CopyIdentifier(other.mIdentifier);
}

AAX_CParameterValue<float>& AAX_CParameterValue<float>::operator=(const AAX_CParameterValue& other)
{
    if (this != &other)
    {
        // The self-check matters because CopyIdentifier zeroes the target before it reads the
        // source. Run on itself, it would copy an already-cleared identifier.
        CopyIdentifier(other.mIdentifier);
        mValue = other.mValue;
    }
    return *this;
}

void AAX_CParameterValue<float>::CopyIdentifier(AAX_CParamID identifier)
{
    // At most kMaxIdentifierLength characters are copied, so longer identifiers are cut. A null
    // identifier leaves the text empty.
    std::memset(mIdentifier, 0, sizeof(mIdentifier));
    if (identifier != nullptr)
        for (int i = 0; i < kMaxIdentifierLength && identifier[i] != '\0'; ++i)
            mIdentifier[i] = identifier[i];
}

AAX_CParameterValue<float>* AAX_CParameterValue<float>::Clone() const
{
    // The caller owns the returned object.
    return new AAX_CParameterValue(*this);
}

AAX_CParamID AAX_CParameterValue<float>::Identifier() const
{
    return mIdentifier;
}

bool AAX_CParameterValue<float>::GetValueAsBool(bool*) const
{
    // Only GetValueAsFloat answers. This method and the other non-float readers return false and
    // leave their output untouched.
    return false;
}

bool AAX_CParameterValue<float>::GetValueAsInt32(int32_t*) const
{
    return false;
}

bool AAX_CParameterValue<float>::GetValueAsFloat(float* value) const
{
    if (value == nullptr)
        return false;
    *value = mValue;
    return true;
}

bool AAX_CParameterValue<float>::GetValueAsDouble(double*) const
{
    return false;
}

// Texts need the display delegate, which only the parameter has.
bool AAX_CParameterValue<float>::GetValueAsString(AAX_IString*) const
{
    return false;
}

// ---- AAX_CParameter<float> ----

AAX_CParameter<float>::AAX_CParameter(AAX_CParamID identifier, const AAX_IString& name, float defaultValue,
                                      const AAX_ITaperDelegate<float>& taperDelegate,
                                      const AAX_IDisplayDelegate<float>& displayDelegate, bool automatable)
    : mName(name),
      mAutomatable(automatable),
      mNumSteps(0),
      mType(1),
      mOrientation(0),
      mTaperDelegate(taperDelegate.Clone()),
      mDisplayDelegate(displayDelegate.Clone()),
      mAutomationDelegate(nullptr),
      mNeedsUpdate(true),
      mValue(identifier, 0.0f),
      mDefaultValue(defaultValue)
{
    // With the initial values set just above, this always picks 128 steps. SetType does not change
    // the step count later.
    if (mNumSteps == 0)
    {
        if (mType == 0)
            SetNumberOfSteps(2);
        else if (mType == 1)
            SetNumberOfSteps(128);
    }
    // No automation delegate is set yet, so the default is stored directly after its round trip
    // through the taper.
    SetValue(mDefaultValue);
}

AAX_CParameter<float>::~AAX_CParameter()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter(Identifier());
    mAutomationDelegate = nullptr;
    mTaperDelegate.reset();
    mDisplayDelegate.reset();
}

AAX_IParameterValue* AAX_CParameter<float>::CloneValue() const
{
    return mValue.Clone();
}

AAX_CParamID AAX_CParameter<float>::Identifier() const
{
    return mValue.Identifier();
}

void AAX_CParameter<float>::SetName(const AAX_CString& name)
{
    mName = name;
}

const AAX_CString& AAX_CParameter<float>::Name() const
{
    return mName;
}

void AAX_CParameter<float>::AddShortenedName(const AAX_CString& name)
{
    // Names are keyed by length, so a second name of the same length replaces the first.
    mShortenedNames[name.Length()] = name;
}

// The longest stored name that fits; when none fits, the shortest one, although it is too long.
const AAX_CString& AAX_CParameter<float>::ShortenedName(int32_t length) const
{
    // The full name is returned for a negative length, when no short names are stored, or when the
    // full name already fits.
    if (length < 0 || mShortenedNames.empty() || length >= int32_t(mName.Length()))
        return mName;

    // For example, with stored names of lengths 4 and 8: a request for 6 finds the 8 and steps
    // back to the 4. A request for 3 finds the 4 at the start and returns it.
    auto above = mShortenedNames.upper_bound(uint32_t(length));
    if (above == mShortenedNames.begin())
        return above->second;
    return std::prev(above)->second;
}

void AAX_CParameter<float>::ClearShortenedNames()
{
    mShortenedNames.clear();
}

bool AAX_CParameter<float>::Automatable() const
{
    return mAutomatable;
}

void AAX_CParameter<float>::SetAutomationDelegate(AAX_IAutomationDelegate* automationDelegate)
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter(Identifier());
    mAutomationDelegate = automationDelegate;
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RegisterParameter(Identifier());
}

void AAX_CParameter<float>::Touch()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostTouchRequest(Identifier());
}

void AAX_CParameter<float>::Release()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostReleaseRequest(Identifier());
}

void AAX_CParameter<float>::SetNormalizedValue(double normalizedValue)
{
    // The real value goes through SetValue, so it takes the automation path when a delegate is
    // set.
    SetValue(mTaperDelegate->NormalizedToReal(normalizedValue));
}

double AAX_CParameter<float>::GetNormalizedValue() const
{
    return mTaperDelegate->RealToNormalized(mValue.Get());
}

void AAX_CParameter<float>::SetNormalizedDefaultValue(double normalizedDefault)
{
    // The new default is constrained by the taper. The current value does not change.
    mDefaultValue = mTaperDelegate->ConstrainRealValue(mTaperDelegate->NormalizedToReal(normalizedDefault));
}

double AAX_CParameter<float>::GetNormalizedDefaultValue() const
{
    return mTaperDelegate->RealToNormalized(mDefaultValue);
}

void AAX_CParameter<float>::SetToDefaultValue()
{
    SetValue(mDefaultValue);
}

void AAX_CParameter<float>::SetNumberOfSteps(uint32_t numSteps)
{
    // Zero is ignored, and the previous count stays.
    if (numSteps != 0)
        mNumSteps = numSteps;
}

uint32_t AAX_CParameter<float>::GetNumberOfSteps() const
{
    return mNumSteps;
}

uint32_t AAX_CParameter<float>::GetStepValue() const
{
    return GetStepValueFromNormalizedValue(GetNormalizedValue());
}

double AAX_CParameter<float>::GetNormalizedValueFromStep(uint32_t step) const
{
    const double steps = double(GetNumberOfSteps());
    // With fewer than two steps, every step maps to 0.
    if (steps < 2)
        return 0;

    const double stepSize = 1.0 / (steps - 1);
    // With 128 steps the step size is 1/127, so step 127 gives 1.0 and step 200 is clamped to 1.
    const double normalized = double(step) * stepSize;
    return normalized < 0 ? 0 : normalized > 1 ? 1 : normalized;
}

// Divides by the step size rather than multiplying by steps - 1: the two differ in the last bit,
// which decides the step of a value halfway between two.
uint32_t AAX_CParameter<float>::GetStepValueFromNormalizedValue(double normalizedValue) const
{
    const double steps = double(GetNumberOfSteps());
    if (steps < 2)
        return 0;

    const double stepSize = 1.0 / (steps - 1);
    // With 3 steps the step size is 0.5. A value of 0.74 gives 1.98 and so step 1, and 0.75 gives
    // 2.0 and so step 2. A value of 1.2 gives 2.9, which is capped at step 2, while NaN and
    // negative values give step 0.
    const double step = normalizedValue / stepSize + 0.5;
    if (std::isnan(step) || step < 0)
        return 0;
    if (step > steps - 1)
        return uint32_t(steps - 1);
    return uint32_t(step);
}

void AAX_CParameter<float>::SetStepValue(uint32_t step)
{
    // With fewer than two steps, the value is left unchanged rather than set to the start of the
    // range.
    if (double(GetNumberOfSteps()) < 2)
        return;
    SetNormalizedValue(GetNormalizedValueFromStep(step));
}

// The length is not applied: the host gets the whole text.
bool AAX_CParameter<float>::GetValueString(int32_t, AAX_CString* valueString) const
{
    return GetValueString(valueString);
}

bool AAX_CParameter<float>::GetValueString(AAX_CString* valueString) const
{
    if (valueString == nullptr)
        return false;
    return mDisplayDelegate->ValueToString(mValue.Get(), valueString);
}

bool AAX_CParameter<float>::GetNormalizedValueFromBool(bool, double*) const
{
    return false;
}

bool AAX_CParameter<float>::GetNormalizedValueFromInt32(int32_t, double*) const
{
    return false;
}

bool AAX_CParameter<float>::GetNormalizedValueFromFloat(float value, double* normalizedValue) const
{
    if (normalizedValue == nullptr)
        return false;
    *normalizedValue = mTaperDelegate->RealToNormalized(value);
    return true;
}

bool AAX_CParameter<float>::GetNormalizedValueFromDouble(double, double*) const
{
    return false;
}

bool AAX_CParameter<float>::GetNormalizedValueFromString(const AAX_CString& valueString, double* normalizedValue) const
{
    if (normalizedValue == nullptr)
        return false;

    float real = 0;
    if (!mDisplayDelegate->StringToValue(valueString, &real))
        return false;

    *normalizedValue = mTaperDelegate->RealToNormalized(real);
    return WithinTaperBounds(real);
}

bool AAX_CParameter<float>::GetBoolFromNormalizedValue(double, bool*) const
{
    return false;
}

bool AAX_CParameter<float>::GetInt32FromNormalizedValue(double, int32_t*) const
{
    return false;
}

bool AAX_CParameter<float>::GetFloatFromNormalizedValue(double normalizedValue, float* value) const
{
    if (value == nullptr)
        return false;
    *value = mTaperDelegate->NormalizedToReal(normalizedValue);
    return true;
}

bool AAX_CParameter<float>::GetDoubleFromNormalizedValue(double, double*) const
{
    return false;
}

// The text is written even when the value lies outside the taper's bounds and the answer is false.
bool AAX_CParameter<float>::GetStringFromNormalizedValue(double normalizedValue, int32_t maxLength,
                                                         AAX_CString& valueString) const
{
    const float real = mTaperDelegate->NormalizedToReal(normalizedValue);
    const bool written = mDisplayDelegate->ValueToString(real, maxLength, &valueString);
    return written && WithinTaperBounds(real);
}

bool AAX_CParameter<float>::GetStringFromNormalizedValue(double normalizedValue, AAX_CString& valueString) const
{
    const float real = mTaperDelegate->NormalizedToReal(normalizedValue);
    const bool written = mDisplayDelegate->ValueToString(real, &valueString);
    return written && WithinTaperBounds(real);
}

// Between the bounds in either order: a falling taper's minimum is above its maximum.
bool AAX_CParameter<float>::WithinTaperBounds(float real) const
{
    const float min = mTaperDelegate->GetMinimumValue();
    const float max = mTaperDelegate->GetMaximumValue();
    // For example, a minimum of 10 and a maximum of -5 give low -5 and high 10. Through the
    // negated comparisons, a NaN compares false both ways and so counts as within.
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return !(real > high) && !(real < low);
}

// No range test: the taper constrains the value on its way in.
bool AAX_CParameter<float>::SetValueFromString(const AAX_CString& valueString)
{
    float real = 0;
    if (!mDisplayDelegate->StringToValue(valueString, &real))
        return false;
    // The value goes through SetValue, so with an automation delegate it becomes a set request.
    SetValue(real);
    return true;
}

bool AAX_CParameter<float>::GetValueAsBool(bool* value) const
{
    return mValue.GetValueAsBool(value);
}

bool AAX_CParameter<float>::GetValueAsInt32(int32_t* value) const
{
    return mValue.GetValueAsInt32(value);
}

bool AAX_CParameter<float>::GetValueAsFloat(float* value) const
{
    return mValue.GetValueAsFloat(value);
}

bool AAX_CParameter<float>::GetValueAsDouble(double* value) const
{
    return mValue.GetValueAsDouble(value);
}

bool AAX_CParameter<float>::GetValueAsString(AAX_IString* value) const
{
    if (value == nullptr)
        return false;

    // The text is made by the display delegate. The caller's string is overwritten only when that
    // succeeds.
    AAX_CString text;
    const bool written = GetValueString(&text);
    if (written)
        *value = static_cast<const AAX_IString&>(text);
    return written;
}

bool AAX_CParameter<float>::SetValueWithBool(bool)
{
    return false;
}

bool AAX_CParameter<float>::SetValueWithInt32(int32_t)
{
    return false;
}

bool AAX_CParameter<float>::SetValueWithFloat(float value)
{
    SetValue(value);
    return true;
}

bool AAX_CParameter<float>::SetValueWithDouble(double)
{
    return false;
}

bool AAX_CParameter<float>::SetValueWithString(const AAX_IString& value)
{
    // The interface string is copied through its C text.
    return SetValueFromString(AAX_CString(value));
}

void AAX_CParameter<float>::SetType(int32_t type)
{
    mType = type;
}

int32_t AAX_CParameter<float>::GetType() const
{
    return mType;
}

void AAX_CParameter<float>::SetOrientation(int32_t orientation)
{
    mOrientation = orientation;
}

int32_t AAX_CParameter<float>::GetOrientation() const
{
    return mOrientation;
}

void AAX_CParameter<float>::SetTaperDelegate(const AAX_ITaperDelegateBase& taperDelegate, bool preserveValue)
{
    // The normalized position is read under the old taper, before that taper is replaced.
    const double normalized = GetNormalizedValue();
    mTaperDelegate.reset(static_cast<const AAX_ITaperDelegate<float>&>(taperDelegate).Clone());
    // Setting this makes the next update store and post even when the real value comes out the
    // same.
    mNeedsUpdate = true;

    // Assume linear tapers, with the value 50 on 0..100, which is normalized 0.5, and a new taper
    // of 0..200. Preserving keeps 50, which now sits at 0.25. Not preserving keeps 0.5, which
    // becomes 100.
    if (preserveValue)
        SetValue(mValue.Get());
    else
        UpdateNormalizedValue(normalized);
}

void AAX_CParameter<float>::SetDisplayDelegate(const AAX_IDisplayDelegateBase& displayDelegate)
{
    mDisplayDelegate.reset(static_cast<const AAX_IDisplayDelegate<float>&>(displayDelegate).Clone());
    // The current normalized value is posted again so the host hears about the parameter after the
    // display delegate changes.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue(Identifier(), GetNormalizedValue());
}

void AAX_CParameter<float>::UpdateNormalizedValue(double normalizedValue)
{
    const float real = mTaperDelegate->NormalizedToReal(normalizedValue);
    // A NaN on either side counts as a change.
    if (mNeedsUpdate || !(mValue.Get() == real))
    {
        mValue.Set(real);
        // The host gets back the value it sent, not one recomputed from the stored float.
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostCurrentValue(Identifier(), normalizedValue);
        // The flag is cleared only after a store, so a forced update applies exactly once.
        mNeedsUpdate = false;
    }
}

void AAX_CParameter<float>::SetValue(float value)
{
    const double normalized = mTaperDelegate->RealToNormalized(value);
    // On this path mValue is not changed. The set request goes out inside a touch and release
    // pair.
    if (mAutomationDelegate != nullptr)
    {
        Touch();
        mAutomationDelegate->PostSetValueRequest(Identifier(), normalized);
        Release();
    }
    else
    {
        // Without a delegate the store is forced, so even a value equal to the current one is
        // stored and the flag is cleared.
        mNeedsUpdate = true;
        UpdateNormalizedValue(normalized);
    }
}
