// AAX_CThreadMutex: a non-recursive mutex that knows its owner. A Lock on the thread that already
// holds it answers false at once instead of waiting, so a nested operation runs inside the outer
// one's hold; only the owner can unlock it.
#pragma once

class AAX_CThreadMutex
{
public:
    AAX_CThreadMutex();
    ~AAX_CThreadMutex();

    AAX_CThreadMutex(const AAX_CThreadMutex&) = delete;
    AAX_CThreadMutex& operator=(const AAX_CThreadMutex&) = delete;

    // false when the calling thread holds the mutex already, or when no mutex could be made.
    bool Lock();
    // Does nothing unless the calling thread holds the mutex.
    void Unlock();

protected:
    // Without a system mutex: Lock always answers false and Unlock does nothing.
    struct NoSystemMutex
    {
    };
    explicit AAX_CThreadMutex(NoSystemMutex);

private:
    struct Record;
    Record* mRecord;
};

// Holds an AAX_CThreadMutex for a scope; unlocks on leaving only if its own Lock succeeded.
class AAX_CMutexGuard
{
public:
    explicit AAX_CMutexGuard(AAX_CThreadMutex& mutex) : mMutex(mutex), mLocked(mutex.Lock()) {}
    ~AAX_CMutexGuard()
    {
        if (mLocked)
            mMutex.Unlock();
    }

    AAX_CMutexGuard(const AAX_CMutexGuard&) = delete;
    AAX_CMutexGuard& operator=(const AAX_CMutexGuard&) = delete;

private:
    AAX_CThreadMutex& mMutex;
    const bool mLocked;
};
