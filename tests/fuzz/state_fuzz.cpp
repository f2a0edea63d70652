// Whatever a host hands back as saved state (a project file can hold anything) goes to a prepared
// processor. Afterwards it must still pass audio through unchanged and answer every parameter, and
// the state it saves must survive a load into a fresh instance byte for byte.
#include "FuzzCheck.h"
#include "VelmoraFilter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
constexpr int blockSize = 256;

juce::MemoryBlock savedState (VelmoraFilter& filter)
{
    juce::MemoryBlock block;
    filter.getStateInformation (block);
    return block;
}
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    VelmoraFilter filter;
    filter.prepareToPlay (44100.0, blockSize);
    filter.setStateInformation (data, (int) size);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::AudioBuffer<float> input (2, blockSize);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, 0.5f * std::sin (0.0627f * (float) (i * (channel + 1))));

    buffer.makeCopyOf (input);
    juce::MidiBuffer midi;
    filter.processBlock (buffer, midi);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            check (buffer.getSample (channel, i) == input.getSample (channel, i), "audio passes through unchanged");

    for (int i = 0; i < filter.getNumParameters(); ++i)
        (void) filter.getParameter (i);

    (void) filter.recogniseChord();

    const auto saved = savedState (filter);
    VelmoraFilter fresh;
    fresh.setStateInformation (saved.getData(), (int) saved.getSize());
    check (savedState (fresh) == saved, "a saved state loads and saves again as the same bytes");

    return 0;
}
