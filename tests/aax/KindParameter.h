// A parameter that offers another value kind than float, for tests of the chunk's handling of
// every kind. Shared by the unit tests and the fuzz target; no test framework inside.
#pragma once

#include <string>
#include <vector>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"

namespace effecttest
{
// The value kind a KindParameter offers instead of a float.
enum class Kind
{
    Int32,
    Bool,
    Double,
    Text,
    None
};

// A parameter that offers one other value kind, so that the chunk's handling of every kind can be
// seen. It stores the value itself and notes each typed set it is given.
class KindParameter : public AAX_CParameter<float>
{
public:
    KindParameter(const char* id, Kind kind)
        : AAX_CParameter<float>(id, AAX_CString(id), 0.0f, AAX_CLinearTaperDelegate<float, 0>(),
                                AAX_CNumberDisplayDelegate<float, 3>(), true),
          mKind(kind)
    {
    }

    bool GetValueAsFloat(float*) const override { return false; }
    bool GetValueAsInt32(int32_t* out) const override { return Give(Kind::Int32, out, mInt); }
    bool GetValueAsBool(bool* out) const override { return Give(Kind::Bool, out, mBool); }
    bool GetValueAsDouble(double* out) const override { return Give(Kind::Double, out, mDouble); }
    bool GetValueAsString(AAX_IString* out) const override
    {
        if (mKind != Kind::Text || out == nullptr)
            return false;
        out->Set(mText.c_str());
        return true;
    }

    bool SetValueWithFloat(float) override { return Note("float", false); }
    bool SetValueWithInt32(int32_t v) override { return Take(Kind::Int32, mInt, v, "int32"); }
    bool SetValueWithBool(bool v) override { return Take(Kind::Bool, mBool, v, "bool"); }
    bool SetValueWithDouble(double v) override { return Take(Kind::Double, mDouble, v, "double"); }
    bool SetValueWithString(const AAX_IString& v) override
    {
        if (mKind != Kind::Text)
            return Note("text", false);
        mText = v.Get() != nullptr ? v.Get() : "";
        return Note("text", true);
    }

    Kind mKind;
    int32_t mInt = 0;
    bool mBool = false;
    double mDouble = 0.0;
    std::string mText;
    std::vector<std::string> sets;

private:
    template <typename T>
    bool Give(Kind kind, T* out, T value) const
    {
        if (mKind != kind || out == nullptr)
            return false;
        *out = value;
        return true;
    }

    template <typename T>
    bool Take(Kind kind, T& field, T value, const char* what)
    {
        if (mKind != kind)
            return Note(what, false);
        field = value;
        return Note(what, true);
    }

    bool Note(const char* what, bool taken)
    {
        sets.push_back(what);
        return taken;
    }
};

} // namespace effecttest
