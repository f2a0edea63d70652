// CACFInterfacePtr holds one counted reference to a host interface and gives it back when it goes.
// The wrapper rules of every AAX_V* class rest on it.
#pragma once

#include "ACFUnknown.h"
#include "IACFComponentFactory.h"

template <class Interface>
class CACFInterfacePtr
{
public:
    CACFInterfacePtr() = default;

    // Takes a reference of its own.
    explicit CACFInterfacePtr(Interface* pointer) : mPointer(pointer)
    {
        if (pointer != nullptr)
            pointer->AddRef();
    }

    CACFInterfacePtr(const CACFInterfacePtr& other) : CACFInterfacePtr(other.Get()) {}

    CACFInterfacePtr& operator=(const CACFInterfacePtr& other)
    {
        if (&other != this)
        {
            Reset();
            mPointer = other.mPointer;
            if (mPointer != nullptr)
                Get()->AddRef();
        }
        return *this;
    }

    ~CACFInterfacePtr() { Reset(); }

    void Reset()
    {
        if (mPointer != nullptr)
        {
            Interface* const held = Get();
            mPointer = nullptr;
            held->Release();
        }
    }

    // For a host call that writes an interface: what it writes belongs to this holder.
    void** OutParam()
    {
        Reset();
        return &mPointer;
    }

    // Queries object for iid into this holder; the answer is returned, not examined.
    AAX_Result QueryFrom(IACFUnknown* object, const AAX_IID& iid)
    {
        Reset();
        return object != nullptr ? object->QueryInterface(&iid, OutParam()) : kACFResultInvalidArgument;
    }

    Interface* Get() const { return static_cast<Interface*>(mPointer); }
    explicit operator bool() const { return mPointer != nullptr; }

    Interface* operator->() const
    {
        if (mPointer == nullptr)
            throw static_cast<long>(kACFResultNullPointer);
        return Get();
    }

private:
    // Kept untyped: the host writes it through a void**.
    void* mPointer = nullptr;
};

// The interface iid of hostObject: throws the long 0x80000003 for a null object and the host's
// answer, as a long, when it is negative. A positive answer counts as success.
template <class Interface>
CACFInterfacePtr<Interface> AAXQueryOrThrow(const AAX_IID& iid, IACFUnknown* hostObject)
{
    CACFInterfacePtr<Interface> result;
    if (hostObject == nullptr)
        throw static_cast<long>(kACFResultInvalidArgument);

    const AAX_Result answer = hostObject->QueryInterface(&iid, result.OutParam());
    if (answer < 0)
        throw static_cast<long>(answer);
    return result;
}

// The host's component factory, for making host objects: false when the host refuses it; throws
// the long 0x80000005 when the host accepts without handing one out.
inline bool AAXQueryComponentFactory(IACFUnknown* hostObject, CACFInterfacePtr<IACFComponentFactory>& factory)
{
    if (factory.QueryFrom(hostObject, IID_IACFComponentFactory) != 0)
        return false;
    if (!factory)
        throw static_cast<long>(kACFResultNullPointer);
    return true;
}
