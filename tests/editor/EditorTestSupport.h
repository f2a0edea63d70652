#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "VelmoraEditor.h"
#include "VelmoraFilter.h"

#include <vector>

namespace velmora_test
{
    constexpr double sampleRate = 44100.0;

    /** Plays summed sine tones through the processor, as the host's audio thread would. */
    void playTones (VelmoraFilter& filter, const std::vector<double>& frequenciesHz, double seconds,
                    float amplitude = 0.2f);

    /** Paints the whole editor the way the timer drives it, for at least the given wall-clock time,
        so that the processor's hold (counted in real milliseconds) can pass. */
    void paintFor (VelmoraEditor& editor, int milliseconds);

    void paintOnce (juce::Component& component);

    /** Delivers every message posted to the message thread before the call (asynchronous slider
        notifications), even while other threads post too. */
    void dispatchPendingMessages();

    /** The text box below a knob. */
    juce::Label& textBoxOf (juce::Slider& slider);
}
