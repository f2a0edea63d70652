// CACFUnknown: the reference-counted base of every object the library hands to the host, and the
// library-wide count of live objects.
#pragma once

#include <atomic>

#include "ACFUnknown.h"

class CACFUnknown
{
public:
    // The object's own, non-delegating IACFUnknown.
    class PrivateUnknown : public IACFUnknown
    {
    public:
        explicit PrivateUnknown(CACFUnknown& owner) : mOwner(&owner) {}

        AAX_Result AAX_ACFCALL QueryInterface(const AAX_IID* iid, void** out) override;
        uint32_t AAX_ACFCALL AddRef() override;
        uint32_t AAX_ACFCALL Release() override;

    private:
        CACFUnknown* mOwner;
    };

    CACFUnknown();
    CACFUnknown(const CACFUnknown&) = delete;
    CACFUnknown& operator=(const CACFUnknown&) = delete;
    virtual ~CACFUnknown();

    virtual AAX_Result InitializeHook(IACFUnknown* unknown);
    virtual void FinalReleaseHook();
    virtual void DeleteThis();
    virtual AAX_Result InternalQueryInterface(const AAX_IID* iid, void** out);
    virtual uint32_t InternalAddRef();
    virtual uint32_t InternalRelease();

    // The unknown that the object's interfaces forward QueryInterface, AddRef and Release to.
    IACFUnknown* GetOuterUnknown() const { return mOuterUnknown; }

    // Number of CACFUnknown objects alive in the library.
    static uint32_t GetActiveObjectCount();

protected:
    // Hands out one of the object's interfaces: writes it through out and counts the reference.
    static AAX_Result AnswerQuery(IACFUnknown* answer, void** out);

private:
    std::atomic<uint32_t> mRefCount{0};
    IACFUnknown* mOuterUnknown;
    PrivateUnknown mPrivateUnknown;
};
