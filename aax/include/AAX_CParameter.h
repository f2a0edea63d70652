// AAX_CParameterValue<float> and AAX_CParameter<float>: the float parameters of the plug-in. While
// an automation delegate is attached, a value the plug-in sets goes to the host as a request
// (touch, set-value request, release) and is stored only when the host answers with
// UpdateNormalizedValue; without one the parameter stores it at once.
#pragma once

#include <map>
#include <memory>

#include "AAX.h"
#include "AAX_CString.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_IParameterValue.h"
#include "AAX_ITaperDelegate.h"

// Only a pointer to the automation delegate is kept, so a declaration is enough here.
class AAX_IAutomationDelegate;

// Only the float instances exist.
template <typename T>
class AAX_CParameterValue;

// The primary templates are declared but never defined, so any T other than float is an incomplete
// type and fails to compile where an object of it is made.
template <typename T>
class AAX_CParameter;

// The snapshot of a parameter that CloneValue hands out: the identifier held in the object's own
// fixed buffer, plus the float value.
template <>
class AAX_CParameterValue<float> : public AAX_IParameterValue
{
public:
    // Identifiers are cut to their first kMaxIdentifierLength characters; null reads as empty.
    static constexpr int kMaxIdentifierLength = 31;

    AAX_CParameterValue(AAX_CParamID identifier, float value);
    AAX_CParameterValue(const AAX_CParameterValue& other);
    AAX_CParameterValue& operator=(const AAX_CParameterValue& other);

    AAX_CParameterValue* Clone() const override;
    AAX_CParamID Identifier() const override;
    bool GetValueAsBool(bool* value) const override;
    bool GetValueAsInt32(int32_t* value) const override;
    bool GetValueAsFloat(float* value) const override;
    bool GetValueAsDouble(double* value) const override;
    bool GetValueAsString(AAX_IString* value) const override;

    // Set stores the float as given: no taper bound and no request to the host, unlike
    // AAX_CParameter<float>::SetValue.
    float Get() const { return mValue; }
    void Set(float value) { mValue = value; }

private:
    void CopyIdentifier(AAX_CParamID identifier);

    // One byte beyond kMaxIdentifierLength holds the terminating null. For example, a 40-character
    // identifier keeps its first 31 characters, and the 32nd byte ends the string.
    char mIdentifier[kMaxIdentifierLength + 1];
    float mValue;
};

// Stores its current value as a float in mValue and owns clones of the taper and display delegates
// it was given. The registry owns each parameter by pointer, and this class is neither copyable
// nor assignable.
template <>
class AAX_CParameter<float> : public AAX_IParameter
{
public:
    // The argument order is the one JUCE's AAX wrapper uses; the delegates are cloned.
    AAX_CParameter(AAX_CParamID identifier, const AAX_IString& name, float defaultValue,
                   const AAX_ITaperDelegate<float>& taperDelegate, const AAX_IDisplayDelegate<float>& displayDelegate,
                   bool automatable);
    ~AAX_CParameter() override;

    // Deleted because the delegates are held through unique_ptr, and a copy would also duplicate
    // an identifier the registry expects to be unique.
    AAX_CParameter(const AAX_CParameter&) = delete;
    AAX_CParameter& operator=(const AAX_CParameter&) = delete;

    AAX_IParameterValue* CloneValue() const override;
    AAX_CParamID Identifier() const override;
    void SetName(const AAX_CString& name) override;
    const AAX_CString& Name() const override;
    void AddShortenedName(const AAX_CString& name) override;
    const AAX_CString& ShortenedName(int32_t length) const override;
    void ClearShortenedNames() override;
    bool Automatable() const override;
    // With a null delegate the parameter has none attached, so values set through SetValue are
    // stored at once again.
    void SetAutomationDelegate(AAX_IAutomationDelegate* automationDelegate) override;
    // Touch, the set-value request and Release go to the host in that order; they bracket one
    // change made through the attached automation delegate.
    void Touch() override;
    void Release() override;

    void SetNormalizedValue(double normalizedValue) override;
    double GetNormalizedValue() const override;
    void SetNormalizedDefaultValue(double normalizedDefault) override;
    double GetNormalizedDefaultValue() const override;
    void SetToDefaultValue() override;

    void SetNumberOfSteps(uint32_t numSteps) override;
    uint32_t GetNumberOfSteps() const override;
    uint32_t GetStepValue() const override;
    double GetNormalizedValueFromStep(uint32_t step) const override;
    uint32_t GetStepValueFromNormalizedValue(double normalizedValue) const override;
    void SetStepValue(uint32_t step) override;

    bool GetValueString(int32_t maxLength, AAX_CString* valueString) const override;
    bool GetValueString(AAX_CString* valueString) const override;
    bool GetNormalizedValueFromBool(bool value, double* normalizedValue) const override;
    bool GetNormalizedValueFromInt32(int32_t value, double* normalizedValue) const override;
    bool GetNormalizedValueFromFloat(float value, double* normalizedValue) const override;
    bool GetNormalizedValueFromDouble(double value, double* normalizedValue) const override;
    bool GetNormalizedValueFromString(const AAX_CString& valueString, double* normalizedValue) const override;
    bool GetBoolFromNormalizedValue(double normalizedValue, bool* value) const override;
    bool GetInt32FromNormalizedValue(double normalizedValue, int32_t* value) const override;
    bool GetFloatFromNormalizedValue(double normalizedValue, float* value) const override;
    bool GetDoubleFromNormalizedValue(double normalizedValue, double* value) const override;
    bool GetStringFromNormalizedValue(double normalizedValue, int32_t maxLength,
                                      AAX_CString& valueString) const override;
    bool GetStringFromNormalizedValue(double normalizedValue, AAX_CString& valueString) const override;
    bool SetValueFromString(const AAX_CString& valueString) override;

    bool GetValueAsBool(bool* value) const override;
    bool GetValueAsInt32(int32_t* value) const override;
    bool GetValueAsFloat(float* value) const override;
    bool GetValueAsDouble(double* value) const override;
    bool GetValueAsString(AAX_IString* value) const override;
    bool SetValueWithBool(bool value) override;
    bool SetValueWithInt32(int32_t value) override;
    bool SetValueWithFloat(float value) override;
    bool SetValueWithDouble(double value) override;
    bool SetValueWithString(const AAX_IString& value) override;

    void SetType(int32_t type) override;
    int32_t GetType() const override;
    void SetOrientation(int32_t orientation) override;
    int32_t GetOrientation() const override;

    void SetTaperDelegate(const AAX_ITaperDelegateBase& taperDelegate, bool preserveValue) override;
    void SetDisplayDelegate(const AAX_IDisplayDelegateBase& displayDelegate) override;

    // The host's answer to a set-value request. While an automation delegate is attached, this is
    // the only path by which a requested value reaches mValue.
    void UpdateNormalizedValue(double normalizedValue) override;

    // The set-value rule: a request to the host while an automation delegate is attached, else stored.
    void SetValue(float value);

private:
    bool WithinTaperBounds(float real) const;

    AAX_CString mName;
    std::map<uint32_t, AAX_CString> mShortenedNames; // keyed by each name's own length
    bool mAutomatable;
    uint32_t mNumSteps;
    int32_t mType;
    int32_t mOrientation;
    // The clones made from the constructor's delegate arguments; unique_ptr deletes them together
    // with the parameter.
    std::unique_ptr<AAX_ITaperDelegate<float>> mTaperDelegate;
    std::unique_ptr<AAX_IDisplayDelegate<float>> mDisplayDelegate;
    // Given by the registry when the parameter is added to it; only parameters added after the
    // registry's SetAutomationDelegate receive one.
    AAX_IAutomationDelegate* mAutomationDelegate;
    bool mNeedsUpdate;
    // The value as a real float together with the parameter's identifier, so CloneValue can return
    // a copy of it.
    AAX_CParameterValue<float> mValue;
    float mDefaultValue;
};
