// A host's own string object, as the host hands it to the library to fill or to read.
#pragma once

#include <string>

#include "AAX_IString.h"

namespace hostsim
{
class HostString : public AAX_IString
{
public:
    HostString() = default;
    explicit HostString(std::string text) : mText(std::move(text)) {}

    uint32_t Length() const override { return uint32_t(mText.size()); }
    uint32_t MaxLength() const override { return 255; }
    const char* Get() const override { return mText.c_str(); }
    void Set(const char* text) override
    {
        ++mSets;
        mText = text;
    }
    AAX_IString& operator=(const char* text) override
    {
        Set(text);
        return *this;
    }
    AAX_IString& operator=(const AAX_IString& other) override
    {
        Set(other.Get());
        return *this;
    }

    const std::string& Text() const { return mText; }
    int Sets() const { return mSets; }

private:
    std::string mText;
    int mSets = 0;
};

// A host string whose Get answers null, as a careless host might hand in.
class NullHostString : public HostString
{
public:
    const char* Get() const override { return nullptr; }
};
} // namespace hostsim
