#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor puts its controls, in its own 400 x 566 coordinates. These must follow the
// editor's component bounds: the background's panels are painted to sit under them.
namespace velmora::artwork::layout
{
constexpr int backgroundWidth = 1200;
constexpr int backgroundHeight = 1700;
constexpr float editorWidth = 400.0f;
constexpr float editorHeight = 566.0f;

// The editor stretches the whole picture over its window, so y scales by 1700 / 566, not 3.
constexpr float scaleX = (float) backgroundWidth / editorWidth;
constexpr float scaleY = (float) backgroundHeight / editorHeight;

inline juce::Rectangle<float> toArt (juce::Rectangle<float> r)
{
    return { r.getX() * scaleX, r.getY() * scaleY, r.getWidth() * scaleX, r.getHeight() * scaleY };
}

inline juce::Point<float> toArt (juce::Point<float> p) { return { p.x * scaleX, p.y * scaleY }; }

const juce::Rectangle<float> meter { 160.0f, 77.0f, 102.0f, 17.0f };
const juce::Rectangle<float> tuningKnob { 75.0f, 230.0f, 50.0f, 60.0f };
const juce::Rectangle<float> gateKnob { 275.0f, 230.0f, 50.0f, 60.0f };
constexpr float knobTextBoxHeight = 12.0f;

const juce::Rectangle<float> chordLabel { 155.0f, 125.0f, 100.0f, 80.0f };
const juce::Rectangle<float> secondChordLabel { 270.0f, 135.0f, 80.0f, 20.0f };
const juce::Rectangle<float> thirdChordLabel { 270.0f, 190.0f, 80.0f, 20.0f };
const juce::Rectangle<float> versionLabel { 250.0f, 551.0f, 50.0f, 12.0f };

// A knob's text box takes the bottom of its bounds; the dial fills the rest.
inline juce::Rectangle<float> knobDial (juce::Rectangle<float> knob) { return knob.withTrimmedBottom (knobTextBoxHeight); }
inline juce::Rectangle<float> knobTextBox (juce::Rectangle<float> knob) { return knob.withTop (knob.getBottom() - knobTextBoxHeight); }
} // namespace velmora::artwork::layout
