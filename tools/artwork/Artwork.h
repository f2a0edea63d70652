#pragma once

#include "ArtworkFonts.h"

#include <juce_graphics/juce_graphics.h>

// The four pictures the editor draws itself from.
namespace velmora::artwork
{
juce::Image paintBackground (const ArtworkFonts& fonts);
juce::Image paintKnobStrip();
juce::Image paintMeter (bool lit);
} // namespace velmora::artwork
