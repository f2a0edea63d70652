#pragma once

#include <juce_core/juce_core.h>
#include "RelaxedAtomic.h"

/** One resonator of the analysis bank: x'' + 2 d x' + k x = 40 s, tuned to one semitone.

    The audio thread steps position and velocity; host threads retune damping, frequencyFactor
    and stiffness; the message thread reads the energy. Every numeric field is therefore a
    relaxed atomic float. */
struct NoteFilter
{
    NoteFilter();

    void setName (const juce::String& name);

    RelaxedAtomic<float> omega;            // 2 pi f of the untuned note, rad/s
    RelaxedAtomic<float> damping;
    RelaxedAtomic<float> frequencyFactor;
    RelaxedAtomic<float> stiffness;        // (frequencyFactor * omega)^2
    RelaxedAtomic<float> position;
    RelaxedAtomic<float> velocity;
    juce::String noteName;
};
