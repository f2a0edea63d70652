#pragma once

#include <juce_graphics/juce_graphics.h>

// Light falls from above throughout: raised parts catch it on their top edges, recessed parts on
// their bottom lips.
namespace velmora::artwork
{
void drawInnerShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset);
void drawDropShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset);

// A dark well sunk into the panel, with a rim that catches the light at the bottom.
void fillRecess (juce::Graphics& g, const juce::Path& shape, juce::Colour top, juce::Colour bottom, float rimWidth);

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);
} // namespace velmora::artwork
