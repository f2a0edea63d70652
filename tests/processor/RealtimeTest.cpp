/*
 * Replaces the global operator new and delete so that every allocation on a thread whose
 * thread-local flag is set adds to a shared atomic count. It then checks that processBlock makes
 * no allocation. The flag is set only around processBlock, so parameter changes and chord
 * recognition between blocks are not counted. A second test checks that the counter sees
 * allocations at all.
 */
#include <gtest/gtest.h>
#include "TestSignals.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every heap allocation made on a thread while it is flagged as the audio thread.
namespace
{
thread_local bool countingAllocations = false;
std::atomic<int> allocationsWhileCounting { 0 };

void* allocate (std::size_t size)
{
    if (countingAllocations)
        ++allocationsWhileCounting;

    // malloc may return null for a size of 0, so a zero size asks for one byte and a null result
    // keeps meaning failure.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
}

void* operator new (std::size_t size)                                  { return allocate (size); }
void* operator new[] (std::size_t size)                                { return allocate (size); }
// The nothrow forms turn the bad_alloc thrown by allocate into nullptr.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept  { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept                                { std::free (p); }
void operator delete[] (void* p) noexcept                              { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                   { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                 { std::free (p); }

TEST (Realtime, ProcessBlockAllocatesNothing)
{
    for (int channels : { 1, 2 })
    {
        VelmoraFilter f;
        f.prepareToPlay (48000.0, 512);

        // The 517 samples exceed the 512 given to prepareToPlay, and noise from seed 1 keeps runs
        // repeatable.
        juce::AudioBuffer<float> buffer (channels, 517);
        juce::Random random (1);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);

        juce::MidiBuffer midi;
        allocationsWhileCounting = 0;

        for (int block = 0; block < 100; ++block)
        {
            countingAllocations = true;
            f.processBlock (buffer, midi);
            countingAllocations = false;

            // Damping and tuning change at block 50, so the later blocks run with retuned
            // resonators.
            if (block == 50)
            {
                f.setParameter (0, 2.0f);  // parameter changes between blocks, as a host makes them
                f.setParameter (1, 1.01f);
                f.recogniseChord();
            }
        }

        EXPECT_EQ (allocationsWhileCounting.load(), 0) << channels << " channels";
    }
}

TEST (Realtime, CountsAllocationsWhenTheyHappen)
{
    // Guards the counter itself: a test that cannot see allocations proves nothing.
    allocationsWhileCounting = 0;
    countingAllocations = true;
    // new itself goes through the replaced operator new, so at least one allocation is counted.
    auto* p = new juce::String ("not a short string literal at all");
    countingAllocations = false;
    delete p;
    EXPECT_GT (allocationsWhileCounting.load(), 0);
}
