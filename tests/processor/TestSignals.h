/*
 * Helpers that drive a VelmoraFilter from tests. playChord synthesises a sum of octave-4 sines and
 * feeds it to processBlock block by block, and process sends one buffer the caller has filled.
 * analysisIsFinite then checks the filter's analysis state for NaN or infinity after such runs.
 */
#pragma once

#include "VelmoraFilter.h"
#include <cmath>

namespace testsignals
{
/** Frequencies of the resonator bank's octave 4, the ones a test chord must hit: each resonator
    is only about a hertz wide. */
inline double octave4Hz (int pitchClass)
{
    static const double hz[12] = { 261.63, 277.18, 293.66, 311.13, 329.63, 349.23, 369.99, 392.00, 415.30, 440.00, 466.16, 493.88 };
    /* pitchClass must be 0 to 11: 0 gives 261.63 Hz and 9 gives 440 Hz. */
    return hz[pitchClass];
}

/** Plays equal-loudness sines on the given pitch classes (octave 4) through the processor. */
inline void playChord (VelmoraFilter& f, std::initializer_list<int> pitchClasses, double seconds,
                       double sampleRate = 48000.0, int channels = 2, float amplitude = 0.1f, int blockSize = 512)
{
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    /* Truncates to whole samples. For 0.5 s at 48000 Hz that is 24000 samples: with blockSize 512
       that makes 46 full blocks and a last one of 448. */
    const auto total = (int) (seconds * sampleRate);

    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        /* Shrinks the buffer to n samples without reallocating, so the last block reaches
           processBlock with exactly the remaining length. */
        buffer.setSize (channels, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            double v = 0.0;
            for (int p : pitchClasses)
                v += std::sin (2.0 * juce::MathConstants<double>::pi * octave4Hz (p) * (start + i) / sampleRate);

            for (int c = 0; c < channels; ++c)
                buffer.setSample (c, i, (float) (amplitude * v));
        }

        f.processBlock (buffer, midi);
    }
}

inline void process (VelmoraFilter& f, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    f.processBlock (buffer, midi);
}

inline bool analysisIsFinite (const VelmoraFilter& f)
{
    /* Returns false at the first non-finite value, checking the seven low-pass pairs, then every
       resonator's position and velocity, then the input level. */
    for (int k = 0; k < 7; ++k)
        if (! std::isfinite (f.lowPassX[k]) || ! std::isfinite (f.lowPassY[k]))
            return false;

    for (auto* r : *f.noteFilters)
        if (! std::isfinite ((float) r->position) || ! std::isfinite ((float) r->velocity))
            return false;

    return std::isfinite ((float) f.inputLevel);
}
}
