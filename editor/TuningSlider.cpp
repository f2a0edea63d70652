#include "TuningSlider.h"
#include "NumberText.h"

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
    // The leading number, a trailing " Hz" ignored; text without a number gives 0, which the
    // slider clamps to its minimum.
    return readNumber (text) / referencePitchHz;
}

juce::String TuningSlider::getTextFromValue (double value)
{
    return juce::String (value * referencePitchHz, 1) + " Hz";
}
