#include "TuningSlider.h"

namespace
{
    constexpr double referencePitchHz = 440.0;
}

TuningSlider::TuningSlider (const juce::String& name)
    : juce::Slider (name)
{
}

double TuningSlider::getValueFromText (const juce::String& text)
{
    // getDoubleValue reads the leading number and ignores a trailing " Hz"; text without a number
    // gives 0, which the slider clamps to its minimum.
    return text.getDoubleValue() / referencePitchHz;
}

juce::String TuningSlider::getTextFromValue (double value)
{
    return juce::String (value * referencePitchHz, 1) + " Hz";
}
