// AAX_IString: the text interface that the library and the host call on each other's strings.
#pragma once

#include "AAX.h"

// Laid out as a host built with MSVC numbers the table: its virtual destructor is
// one slot (the deleting destructor, first), and the two operator= overloads are grouped in reverse
// order of declaration. GCC gives a virtual destructor two slots and keeps overloads in order, so
// the destructor slot is an explicit operation here, the overloads are declared in the host's
// order, and the C++ destructor comes last, where no host looks (see README.md).
class AAX_IString
{
public:
    // Slot 0, called like MSVC's deleting destructor (member convention, one flags argument):
    // destroys the string, and frees it when bit 0 of flags is set.
    virtual void* DeletingDestructor(unsigned int flags)
    {
        if (flags & 1u)
            delete this;
        else
            this->~AAX_IString();
        return this;
    }

    virtual uint32_t AAX_HOSTCALL Length() const = 0;
    virtual uint32_t AAX_HOSTCALL MaxLength() const = 0;
    virtual const char* AAX_HOSTCALL Get() const = 0;
    virtual void AAX_HOSTCALL Set(const char* text) = 0;
    virtual AAX_IString& AAX_HOSTCALL operator=(const AAX_IString& other) = 0;
    virtual AAX_IString& AAX_HOSTCALL operator=(const char* text) = 0;

    virtual ~AAX_IString() {}
};
