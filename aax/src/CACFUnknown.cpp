/*
 * Base for reference-counted objects. The PrivateUnknown member forwards QueryInterface, AddRef
 * and Release to its owner's Internal methods, and mOuterUnknown starts out pointing at it. A
 * process-wide counter goes up in each constructor and down in each destructor. When Release
 * brings the reference count to zero, FinalReleaseHook runs first and DeleteThis deletes the
 * object.
 */
#include "CACFUnknown.h"

namespace
{
// The increment is relaxed; the decrement uses release, which pairs with the acquire load in
// GetActiveObjectCount.
std::atomic<uint32_t> gActiveObjects{0};
}

AAX_Result AAX_ACFCALL CACFUnknown::PrivateUnknown::QueryInterface(const AAX_IID* iid, void** out)
{
    return mOwner->InternalQueryInterface(iid, out);
}

uint32_t AAX_ACFCALL CACFUnknown::PrivateUnknown::AddRef()
{
    return mOwner->InternalAddRef();
}

uint32_t AAX_ACFCALL CACFUnknown::PrivateUnknown::Release()
{
    return mOwner->InternalRelease();
}

CACFUnknown::CACFUnknown() : mOuterUnknown(&mPrivateUnknown), mPrivateUnknown(*this)
{
    gActiveObjects.fetch_add(1, std::memory_order_relaxed);
}

CACFUnknown::~CACFUnknown()
{
    gActiveObjects.fetch_sub(1, std::memory_order_release);
}

AAX_Result CACFUnknown::InitializeHook(IACFUnknown*)
{
    return 0;
}

void CACFUnknown::FinalReleaseHook() {}

void CACFUnknown::DeleteThis()
{
    delete this;
}

AAX_Result CACFUnknown::InternalQueryInterface(const AAX_IID* iid, void** out)
{
    // The host's pointers are checked once here: a null never reaches a write.
    if (out == nullptr)
        return kACFResultNoInterface;

    *out = nullptr;

    // Only IID_IACFUnknown is answered, and with the private unknown; a null iid falls through
    // with *out already cleared.
    if (iid != nullptr && AAXIIDEquals(*iid, IID_IACFUnknown))
        return AnswerQuery(&mPrivateUnknown, out);

    return kACFResultNoInterface;
}

uint32_t CACFUnknown::InternalAddRef()
{
    // fetch_add returns the old count, so the new one is old plus one: a count of 2 becomes 3, and
    // 3 is returned.
    return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t CACFUnknown::InternalRelease()
{
    // acq_rel: every thread's last use happens before the deleting thread's destructor.
    const uint32_t count = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;

    // The hook runs while the object is still whole; count is a local, so it can still be returned
    // after DeleteThis.
    if (count == 0)
    {
        FinalReleaseHook();
        DeleteThis();
    }

    return count;
}

uint32_t CACFUnknown::GetActiveObjectCount()
{
    return gActiveObjects.load(std::memory_order_acquire);
}

AAX_Result CACFUnknown::AnswerQuery(IACFUnknown* answer, void** out)
{
    *out = answer;
    // The answer gains its own reference, which the receiver of *out owns.
    answer->AddRef();
    return 0;
}
