/*
 * Creates one resonator at rest with no tuning offset, named A until setName changes it.
 */
#include "NoteFilter.h"

// stiffness reads omega, which the header declares first, so omega already holds its value.
NoteFilter::NoteFilter()
    : omega (2513.2742f),
      damping (3.0f),
      frequencyFactor (1.0f),
      stiffness (omega * omega),
      position (0.0f),
      velocity (0.0f),
      noteName ("A")
{
}

void NoteFilter::setName (const juce::String& name)
{
    noteName = name;
}
