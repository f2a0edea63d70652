// AAX_IString: the text interface that the library and the host call on each other's strings.
#pragma once

#include "AAX.h"

// The slot order below is the host's. Unlike the ACF interfaces this table starts with a virtual
// destructor, which GCC lays out as two slots and MSVC as one: a host built with another compiler
// numbers the later slots differently (see README.md).
class AAX_IString
{
public:
    virtual ~AAX_IString() {}

    virtual uint32_t AAX_HOSTCALL Length() const = 0;
    virtual uint32_t AAX_HOSTCALL MaxLength() const = 0;
    virtual const char* AAX_HOSTCALL Get() const = 0;
    virtual void AAX_HOSTCALL Set(const char* text) = 0;
    virtual AAX_IString& AAX_HOSTCALL operator=(const char* text) = 0;
    virtual AAX_IString& AAX_HOSTCALL operator=(const AAX_IString& other) = 0;
};
