#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The tuning knob: its value is the factor applied to A4 = 440 Hz, and its text box shows and
    takes the resulting reference pitch in Hz. */
class TuningSlider : public juce::Slider
{
public:
    explicit TuningSlider (const juce::String& name);

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TuningSlider)
};
