/*
 * Tests how the look-and-feel draws from the embedded pictures. The background, knob strip and
 * lamp pictures must decode to their layout sizes, and the meter must light lamps from the left by
 * level step, with a level exactly on a step staying below it. The rotary knob must draw exactly
 * one frame of the 128-frame strip for each position. Meter tests render the editor's vuSlider at
 * chosen values and compare lamp-centre pixels with the all-lit and all-unlit renderings. Knob
 * tests draw through drawRotarySlider into a 166-pixel image and compare it pixel by pixel with
 * frames cut from the strip.
 */
#include <gtest/gtest.h>
#include "EditorTestSupport.h"
#include "BinaryData.h"

#include <cmath>
#include <limits>

using namespace velmora_test;

namespace
{
    juce::Image picture (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    // Sets the value without notification so only the drawing changes, then snapshots the meter
    // alone.
    juce::Image renderMeter (VelmoraEditor& editor, double value)
    {
        editor.vuSlider->setValue (value, juce::dontSendNotification);
        return editor.vuSlider->createComponentSnapshot (editor.vuSlider->getLocalBounds());
    }

    // Each lamp of the 102-pixel meter is 17 pixels wide; its middle tells lit from unlit.
    juce::Point<int> lampCentre (int lamp)   { return { 17 * lamp + 8, 8 }; }
}

TEST (EmbeddedPictures, DecodeToTheirLayoutSizes)
{
    const auto background = picture (BinaryData::background_png, BinaryData::background_pngSize);
    const auto strip = picture (BinaryData::knobStrip_png, BinaryData::knobStrip_pngSize);
    const auto unlit = picture (BinaryData::meterOff_png, BinaryData::meterOff_pngSize);
    const auto lit = picture (BinaryData::meterOn_png, BinaryData::meterOn_pngSize);

    // The background is three times the 400 by 566 editor, rounded up. The strip holds 128 frames
    // of 166 pixels side by side, and 408 is four times the meter's 102-pixel width.
    EXPECT_EQ (background.getBounds(), juce::Rectangle<int> (1200, 1700));
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (128 * 166, 166));
    EXPECT_EQ (unlit.getBounds(), juce::Rectangle<int> (408, 68));
    EXPECT_EQ (lit.getBounds(), juce::Rectangle<int> (408, 68));
}

//==============================================================================
struct MeterCase
{
    double value;
    int lamps;
};

class MeterLampTest : public ::testing::Test
{
protected:
    VelmoraFilter filter;
    std::unique_ptr<VelmoraEditor> editor { static_cast<VelmoraEditor*> (filter.createEditor()) };
};

TEST_F (MeterLampTest, LightsTheLampsOfEachLevelStep)
{
    const auto allUnlit = renderMeter (*editor, 0.0);
    const auto allLit = renderMeter (*editor, 1.0);

    // Every lamp centre must differ between all-lit and all-unlit, or the counting below could not
    // tell the two apart.
    for (int lamp = 0; lamp < 6; ++lamp)
        ASSERT_NE (allLit.getPixelAt (lampCentre (lamp).x, lampCentre (lamp).y),
                   allUnlit.getPixelAt (lampCentre (lamp).x, lampCentre (lamp).y)) << "lamp " << lamp;

    // Meter values are multiples of 0.001: the slider snaps the level to them.
    const MeterCase cases[] = {
        { 0.0, 0 }, { 0.0004, 0 }, { 0.0005, 1 }, { 0.001, 1 }, { 0.009, 1 },
        { 0.010, 2 }, { 0.099, 2 }, { 0.100, 3 }, { 0.316, 3 }, { 0.317, 4 },
        { 0.562, 4 }, { 0.563, 5 }, { 0.999, 5 }, { 1.0, 6 },
    };

    // The cases come in pairs across each edge: 0.0004 snaps to 0 and lights nothing, while 0.0005
    // snaps to 0.001 and lights one lamp; 0.009 and 0.010, 0.099 and 0.100, 0.316 and 0.317, 0.562
    // and 0.563, and 0.999 and 1.0 each straddle the next lamp.
    for (const auto& c : cases)
    {
        const auto rendered = renderMeter (*editor, c.value);
        int lit = 0;

        for (int lamp = 0; lamp < 6; ++lamp)
        {
            const auto p = lampCentre (lamp);
            const auto pixel = rendered.getPixelAt (p.x, p.y);
            // A pixel equal to the all-lit one counts as lit; a pixel matching neither rendering
            // fails the check below.
            const bool isLit = pixel == allLit.getPixelAt (p.x, p.y);
            EXPECT_TRUE (isLit || pixel == allUnlit.getPixelAt (p.x, p.y)) << "value " << c.value << ", lamp " << lamp;

            // Lamps light from the left without gaps.
            if (isLit)
            {
                EXPECT_EQ (lamp, lit) << "value " << c.value;
                ++lit;
            }
        }

        EXPECT_EQ (lit, c.lamps) << "value " << c.value;
    }
}

TEST (MeterThresholds, ALevelExactlyOnAStepStaysBelowIt)
{
    // Each step's level in dB and the lamps lit exactly on it; reaching the step must not light
    // the next lamp.
    const struct { float dB; int lampsBelow; } steps[] = {
        { 0.0f, 5 }, { -5.0f, 4 }, { -10.0f, 3 }, { -20.0f, 2 }, { -40.0f, 1 }, { -70.0f, 0 },
    };

    for (const auto& step : steps)
    {
        // The value whose single-precision dB is the step itself, and the next one up.
        double onStep = std::pow (10.0, step.dB / 20.0) - 0.00001;
        ASSERT_EQ ((float) (20.0 * std::log10 (onStep + 0.00001)), step.dB);

        // above starts 0.1% plus 1e-9 higher, so its dB is over the step, while below sits on it.
        double below = onStep, above = onStep * 1.001 + 1e-9;
        const auto dBOf = [] (double v) { return (float) (20.0 * std::log10 (v + 0.00001)); };
        ASSERT_GT (dBOf (above), step.dB);

        // Bisects until the two values are adjacent doubles or 100 rounds pass, keeping below at
        // or under the step and above over it, so above ends as the smallest tested value past the
        // step.
        for (int i = 0; i < 100 && std::nextafter (below, 2.0) < above; ++i)
        {
            const double middle = below + (above - below) / 2.0;
            (dBOf (middle) > step.dB ? above : below) = middle;
        }

        EXPECT_EQ (VelmoraLookAndFeel::litLampsForValue (onStep), step.lampsBelow) << step.dB << " dB";
        EXPECT_EQ (VelmoraLookAndFeel::litLampsForValue (above), step.lampsBelow + 1) << "just above " << step.dB << " dB";
    }
}

//==============================================================================
namespace
{
    // Draws the knob at a proportional position into a transparent 166-pixel image; 0 and 1 are
    // the rotary start and end angles.
    juce::Image drawKnobAt (VelmoraLookAndFeel& lookAndFeel, juce::Slider& slider, float position)
    {
        juce::Image image (juce::Image::ARGB, 166, 166, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        lookAndFeel.drawRotarySlider (g, 0, 0, 166, 166, position, 0.0f, 1.0f, slider);
        return image;
    }

    // Sums absolute channel differences over all pixels, so the result is 0 only for identical
    // images; b must be at least as large as a.
    juce::int64 difference (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        juce::int64 total = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto pa = da.getPixelColour (x, y);
                const auto pb = db.getPixelColour (x, y);
                total += std::abs (pa.getAlpha() - pb.getAlpha()) + std::abs (pa.getRed() - pb.getRed())
                       + std::abs (pa.getGreen() - pb.getGreen()) + std::abs (pa.getBlue() - pb.getBlue());
            }

        return total;
    }

    // Frames are 166-pixel squares laid left to right, so frame 64 starts at x = 64 × 166 = 10624.
    juce::Image stripFrame (int frame)
    {
        const auto strip = picture (BinaryData::knobStrip_png, BinaryData::knobStrip_pngSize);
        juce::Image expected (juce::Image::ARGB, 166, 166, true, juce::SoftwareImageType());
        juce::Graphics (expected).drawImageAt (strip.getClippedImage ({ frame * 166, 0, 166, 166 }), 0, 0);
        return expected;
    }

    // The drawn knob is exactly the given frame, and not one of its neighbours.
    ::testing::AssertionResult showsFrame (const juce::Image& drawn, int frame)
    {
        if (difference (drawn, stripFrame (frame)) != 0)
            return ::testing::AssertionFailure() << "not frame " << frame;

        // Neighbours past either end of the 128 frames are skipped; if a neighbour also matched,
        // the two frames would be identical and the choice of frame would go unchecked.
        for (int neighbour : { frame - 1, frame + 1 })
            if (neighbour >= 0 && neighbour < 128 && difference (drawn, stripFrame (neighbour)) == 0)
                return ::testing::AssertionFailure() << "frames " << frame << " and " << neighbour << " look the same";

        return ::testing::AssertionSuccess();
    }
}

TEST (KnobDrawing, ShowsTheFrameOfTheKnobPosition)
{
    VelmoraLookAndFeel lookAndFeel;
    juce::Slider knob;
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);

    // The expected frames follow the whole part of 128 × position, held at 127: 0.0078 gives
    // 0.998, which is frame 0, 0.0079 gives 1.011, which is frame 1, and 1.0 gives 128, held at
    // 127.
    const struct { float position; int frame; } cases[] = {
        { 0.0f, 0 }, { 0.5f, 64 }, { 1.0f, 127 }, { 0.999f, 127 }, { 0.0078f, 0 }, { 0.0079f, 1 },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (showsFrame (drawKnobAt (lookAndFeel, knob, c.position), c.frame)) << "position " << c.position;
}

// A 0 to 1 range with a 0.001 step matches the meter's, yet without the VUmeter property, or with
// it set to false, the slider must still draw as a knob.
TEST (KnobDrawing, AMeterRangeWithoutThePropertyStillDrawsAKnob)
{
    VelmoraLookAndFeel lookAndFeel;
    juce::Slider slider;
    slider.setRange (0.0, 1.0, 0.001);
    slider.setValue (1.0);

    EXPECT_TRUE (showsFrame (drawKnobAt (lookAndFeel, slider, 1.0f), 127));

    slider.getProperties().set ("VUmeter", false);
    EXPECT_TRUE (showsFrame (drawKnobAt (lookAndFeel, slider, 1.0f), 127));
}

TEST (KnobDrawing, APositionOutsideTheRangeStaysOnTheStrip)
{
    // Positions out of range, and NaN, must still give a frame index inside the 128-frame strip.
    for (float position : { -0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN() })
    {
        const int frame = VelmoraLookAndFeel::knobFrameForPosition (position);
        EXPECT_TRUE (frame >= 0 && frame < 128) << position;
    }
}
