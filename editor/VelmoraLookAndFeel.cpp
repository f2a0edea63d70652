#include "VelmoraLookAndFeel.h"
#include "BinaryData.h"

#include <cmath>

namespace
{
    constexpr int numLamps = 6;

    const juce::Identifier meterProperty ("VUmeter");

    // The cache is keyed by the data's address: each picture is decoded once and then shared by
    // every editor and every draw.
    juce::Image cachedPicture (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}

void VelmoraLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPosProportional, float, float,
                                           juce::Slider& slider)
{
    if (static_cast<bool> (slider.getProperties()[meterProperty]))
        drawMeter (g, width, height, slider.getValue());
    else
        drawKnob (g, x, y, width, height, sliderPosProportional);
}

int VelmoraLookAndFeel::litLampsForValue (double value) noexcept
{
    // The thresholds compare single-precision dB strictly, so a level exactly on a step stays below it.
    const auto dB = (float) (20.0 * std::log10 (value + 0.00001));

    if (dB > 0.0f)    return 6;
    if (dB > -5.0f)   return 5;
    if (dB > -10.0f)  return 4;
    if (dB > -20.0f)  return 3;
    if (dB > -40.0f)  return 2;
    if (dB > -70.0f)  return 1;
    return 0;
}

int VelmoraLookAndFeel::knobFrameForPosition (float sliderPosProportional) noexcept
{
    // The maximum would otherwise land one frame past the strip's end. A position outside 0..1
    // (a NaN tuning handed in by a host) must not pick a frame outside the strip either.
    if (! (sliderPosProportional > 0.0f))
        return 0;

    const float p = sliderPosProportional >= 1.0f ? 0.999f : sliderPosProportional;
    return (int) (p * (float) numKnobFrames);
}

void VelmoraLookAndFeel::drawMeter (juce::Graphics& g, int width, int height, double value)
{
    const auto unlit = cachedPicture (BinaryData::meterOff_png, BinaryData::meterOff_pngSize);
    const auto lit = cachedPicture (BinaryData::meterOn_png, BinaryData::meterOn_pngSize);

    // The lamps take their source height from the unlit picture: without it nothing is lit either.
    if (! unlit.isValid())
        return;

    g.drawImage (unlit, 0, 0, width, height, 0, 0, unlit.getWidth(), unlit.getHeight());

    const int lamps = litLampsForValue (value);

    if (lamps < 1 || ! lit.isValid())
        return;

    int sourceWidth = lit.getWidth();
    int destWidth = width;

    if (lamps < numLamps)
    {
        sourceWidth = (int) ((double) lit.getWidth() * lamps / numLamps);
        destWidth = (int) ((double) width * lamps / numLamps);
    }

    g.drawImage (lit, 0, 0, destWidth, height, 0, 0, sourceWidth, unlit.getHeight());
}

void VelmoraLookAndFeel::drawKnob (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional)
{
    const auto strip = cachedPicture (BinaryData::knobStrip_png, BinaryData::knobStrip_pngSize);

    if (! strip.isValid())
        return;

    const int frameSize = strip.getWidth() / numKnobFrames;
    const int frame = knobFrameForPosition (sliderPosProportional);

    g.drawImage (strip, x, y, width, height, frame * frameSize, 0, frameSize, frameSize);
}
