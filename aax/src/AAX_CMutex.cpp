/*
 * A per-object thread mutex that does not nest. Each object holds a platform record: a Windows
 * mutex handle, or a std::mutex elsewhere, plus the id of the owning thread, where 0 means no
 * owner. Lock returns false when there is no record or when the calling thread already owns the
 * lock. Otherwise it waits and records the caller as owner. Unlock acts only for the owner. It
 * clears the owner before releasing.
 */
#include "AAX_CMutex.h"

#include <atomic>
#include <cstdint>
#include <new>

#ifdef _WIN32
 #ifndef WIN32_LEAN_AND_MEAN
  #define WIN32_LEAN_AND_MEAN
 #endif
 #include <windows.h>
#else
 #include <mutex>
#endif

// The owner is compared by each thread only with its own id; atomic so that another thread's
// reading it while the owner writes is well defined.
#ifdef _WIN32
struct AAX_CThreadMutex::Record
{
    std::atomic<uint32_t> owner{0};
    HANDLE mutex = nullptr;

    static uint32_t CurrentThread() { return static_cast<uint32_t>(GetCurrentThreadId()); }
    void Wait() { WaitForSingleObject(mutex, INFINITE); }
    void Release() { ReleaseMutex(mutex); }
};

// With nothrow, a failed allocation leaves mRecord null, so Lock returns false and Unlock does
// nothing.
AAX_CThreadMutex::AAX_CThreadMutex() : mRecord(new (std::nothrow) Record)
{
    if (mRecord == nullptr)
        return;
    mRecord->mutex = CreateMutexA(nullptr, FALSE, nullptr);
    if (mRecord->mutex == nullptr)
    {
        // A record without a handle is dropped, so the object then behaves like one built with
        // NoSystemMutex.
        delete mRecord;
        mRecord = nullptr;
    }
}

AAX_CThreadMutex::~AAX_CThreadMutex()
{
    if (mRecord != nullptr)
        CloseHandle(mRecord->mutex);
    delete mRecord;
}
#else
struct AAX_CThreadMutex::Record
{
    std::atomic<uint32_t> owner{0};
    std::mutex mutex;

    // A small non-zero id per thread, as Windows gives its threads.
    static uint32_t CurrentThread()
    {
        static std::atomic<uint32_t> next{1};
        // Each thread draws its id once, on its first call. The count starts at 1, so no thread
        // ever gets the 0 that marks a free lock.
        thread_local const uint32_t id = next.fetch_add(1, std::memory_order_relaxed);
        return id;
    }
    void Wait() { mutex.lock(); }
    void Release() { mutex.unlock(); }
};

AAX_CThreadMutex::AAX_CThreadMutex() : mRecord(new (std::nothrow) Record) {}

AAX_CThreadMutex::~AAX_CThreadMutex()
{
    delete mRecord;
}
#endif

AAX_CThreadMutex::AAX_CThreadMutex(NoSystemMutex) : mRecord(nullptr) {}

bool AAX_CThreadMutex::Lock()
{
    if (mRecord == nullptr)
        return false;
    const uint32_t self = Record::CurrentThread();
    // When the owner calls Lock a second time, it gets false and does not wait on a mutex it
    // already holds.
    if (mRecord->owner.load(std::memory_order_relaxed) == self)
        return false;
    mRecord->Wait();
    mRecord->owner.store(self, std::memory_order_relaxed);
    return true;
}

void AAX_CThreadMutex::Unlock()
{
    if (mRecord == nullptr || mRecord->owner.load(std::memory_order_relaxed) != Record::CurrentThread())
        return;
    // The owner is cleared before the release. Clearing it afterwards could overwrite with 0 the
    // id that the next thread stored after it acquired the lock.
    mRecord->owner.store(0, std::memory_order_relaxed);
    mRecord->Release();
}
