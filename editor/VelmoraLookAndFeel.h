#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's look-and-feel: draws every rotary slider from the embedded pictures, as a knob
    frame from the film strip or, for a slider carrying the "VUmeter" property, as a row of six
    lamps. Everything else is drawn as LookAndFeel_V3 draws it. */
class VelmoraLookAndFeel : public juce::LookAndFeel_V3
{
public:
    VelmoraLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

    static constexpr int numKnobFrames = 128;

    /** The film-strip frame shown for a knob position in 0..1. */
    static int knobFrameForPosition (float sliderPosProportional) noexcept;

    /** How many of the six lamps a meter value lights. */
    static int litLampsForValue (double value) noexcept;

private:
    static void drawMeter (juce::Graphics& g, int width, int height, double value);
    static void drawKnob (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraLookAndFeel)
};
