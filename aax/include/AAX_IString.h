// AAX_IString: the text interface that the library and the host call on each other's strings.
#pragma once

#include "AAX.h"

// The host numbers the table in the order declared below, slot 0 to 6, and that numbering is the
// contract: GCC keeps declaration order, overloads included. A host's destructor is one slot (the
// deleting destructor) where GCC would give a virtual destructor two, so slot 0 is an explicit
// operation and the C++ destructor comes after slot 6, where no host looks (see README.md).
// Every slot uses the compiler's default member convention.
class AAX_IString
{
public:
    // Slot 0, called like MSVC's deleting destructor (one flags argument): destroys the
    // string, and frees it when bit 0 of flags is set.
    virtual void* DeletingDestructor(unsigned int flags)
    {
        if (flags & 1u)
            delete this;
        else
            this->~AAX_IString();
        return this;
    }

    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set(const char* text) = 0;
    virtual AAX_IString& operator=(const char* text) = 0;
    virtual AAX_IString& operator=(const AAX_IString& other) = 0;

    virtual ~AAX_IString() {}
};
