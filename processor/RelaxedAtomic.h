#pragma once

#include <atomic>

/** A value read and written by different threads where no reader depends on ordering with
    any other field: relaxed atomic access, with the syntax of the plain value. */
template <typename T>
class RelaxedAtomic
{
public:
    RelaxedAtomic (T initial = T()) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.get()) {}

    RelaxedAtomic& operator= (T newValue) noexcept            { set (newValue); return *this; }
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { set (other.get()); return *this; }

    T get() const noexcept                  { return value.load (std::memory_order_relaxed); }
    void set (T newValue) noexcept          { value.store (newValue, std::memory_order_relaxed); }
    operator T() const noexcept             { return get(); }

private:
    std::atomic<T> value;
    static_assert (std::atomic<T>::is_always_lock_free, "the audio thread must never wait on this value");
};
