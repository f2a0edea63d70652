/*
 * Paints a film strip of 128 knob frames, each 166 pixels square, laid side by side in one ARGB
 * image, where frame n shows the knob at n / 127 of its 270-degree sweep. The parts that never
 * move are painted once by paintStill and copied into each frame, then paintMoving adds that
 * frame's lit ticks and pointer. Angles run clockwise from straight up, and polar turns a radius
 * and angle into coordinates around the frame centre at 83, 83.
 */
#include "Artwork.h"
#include "Shading.h"

namespace velmora::artwork
{
namespace
{
    using juce::Colour;

    constexpr int frameSize = 166;
    constexpr int frameCount = 128;
    constexpr int tickCount = 21;

    constexpr float centre = frameSize * 0.5f;
    constexpr float tickInner = 64.0f;
    constexpr float tickOuter = 75.0f;
    constexpr float skirtRadius = 53.0f;
    constexpr float capRadius = 44.0f;

    // The pointer sweeps 270 degrees, from lower left through the top to lower right.
    constexpr float startAngle = -0.75f * juce::MathConstants<float>::pi;
    constexpr float sweep = 1.5f * juce::MathConstants<float>::pi;

    // The 21 ticks are 13.5 degrees apart: tick 0 sits at -135 degrees, tick 10 at the top and
    // tick 20 at +135.
    float tickAngle (int tick) { return startAngle + sweep * (float) tick / (float) (tickCount - 1); }

    juce::Point<float> polar (float radius, float angle)
    {
        // y is subtracted because image y grows downward, e.g. angle 0 at radius 75 gives 83, 8.
        return { centre + radius * std::sin (angle), centre - radius * std::cos (angle) };
    }

    juce::Path tickPath (int first, int last)
    {
        juce::Path ticks;

        for (int i = first; i <= last; ++i)
        {
            juce::Path tick;
            tick.startNewSubPath (polar (tickInner, tickAngle (i)));
            tick.lineTo (polar (tickOuter, tickAngle (i)));
            // Each tick is turned into the outline of its stroke, written back into tick, so the
            // ticks can be filled with a gradient and shadowed like any solid shape.
            juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (tick, tick);
            ticks.addPath (tick);
        }

        return ticks;
    }

    juce::Path circle (float radius)
    {
        juce::Path p;
        p.addEllipse (centre - radius, centre - radius, radius * 2.0f, radius * 2.0f);
        return p;
    }

    // Everything that does not turn: the body, its shadow and the unlit ticks.
    juce::Image paintStill()
    {
        juce::Image still (juce::Image::ARGB, frameSize, frameSize, true);
        juce::Graphics g (still);

        // All 21 ticks are painted unlit, with a shadow 1.5 pixels lower; lit ticks are painted
        // over them later.
        const auto unlit = tickPath (0, tickCount - 1);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillPath (unlit, juce::AffineTransform::translation (0.0f, 1.5f));
        g.setColour (Colour (0xff4a4d53));
        g.fillPath (unlit);

        const auto skirt = circle (skirtRadius);
        // The shadow is drawn before the skirt so the skirt covers its own part of it.
        drawDropShadow (g, skirt, juce::Colours::black.withAlpha (0.8f), 10, { 0, 7 });

        g.setGradientFill (juce::ColourGradient (Colour (0xff5a5d63), centre - 20.0f, centre - skirtRadius,
                                                 Colour (0xff0c0d0f), centre + 16.0f, centre + skirtRadius, false));
        g.fillPath (skirt);

        // Knurling around the skirt, fine enough to read as texture at editor size.
        for (int i = 0; i < 60; ++i)
        {
            // 60 ridges, one every 6 degrees, running from radius 46 to 52; the cap painted later
            // covers anything inside them.
            const auto angle = juce::MathConstants<float>::twoPi * (float) i / 60.0f;
            juce::Path ridge;
            ridge.startNewSubPath (polar (capRadius + 2.0f, angle));
            ridge.lineTo (polar (skirtRadius - 1.0f, angle));
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.strokePath (ridge, juce::PathStrokeType (1.6f));
        }

        // A rim highlight that fades from the skirt's top edge to nothing at its centre line.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.35f), centre - skirtRadius,
                                                           juce::Colours::white.withAlpha (0.0f), centre));
        g.strokePath (skirt, juce::PathStrokeType (1.5f));

        const auto cap = circle (capRadius);
        drawDropShadow (g, cap, juce::Colours::black.withAlpha (0.7f), 5, { 0, 3 });
        g.setGradientFill (juce::ColourGradient (Colour (0xff3a3c41), centre - 14.0f, centre - capRadius,
                                                 Colour (0xff151619), centre + 10.0f, centre + capRadius, false));
        g.fillPath (cap);

        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), centre - 12.0f, centre - 22.0f,
                                                 juce::Colours::transparentWhite, centre - 12.0f, centre + 20.0f, true));
        g.fillPath (cap);

        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.28f), centre - capRadius,
                                                           juce::Colours::black.withAlpha (0.3f), centre + capRadius));
        g.strokePath (cap, juce::PathStrokeType (1.5f));
        return still;
    }

    void paintMoving (juce::Graphics& g, int frame)
    {
        // Frame 0 gives position 0 and frame 127 gives 1; e.g. frame 64 gives 0.504, times 20 is
        // 10.08, so ticks 0 to 10 are lit. Tick 0 is lit even in frame 0.
        const auto position = (float) frame / (float) (frameCount - 1);
        const auto lastLit = juce::roundToInt (position * (float) (tickCount - 1));

        const auto lit = tickPath (0, lastLit);
        // A drop shadow with no offset, used here as a glow around the lit ticks.
        drawDropShadow (g, lit, Colour (0xffff8a00).withAlpha (0.8f), 6, { 0, 0 });
        g.setGradientFill (juce::ColourGradient (Colour (0xffffd27a), centre, centre, Colour (0xffff9500), centre, centre + tickOuter, true));
        g.fillPath (lit);

        // The pointer angle is not rounded to a tick, so the pointer can sit between two ticks.
        const auto angle = startAngle + sweep * position;
        juce::Path pointer;
        pointer.startNewSubPath (polar (15.0f, angle));
        pointer.lineTo (polar (capRadius - 5.0f, angle));
        juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (pointer, pointer);

        drawDropShadow (g, pointer, juce::Colours::black.withAlpha (0.75f), 3, { 0, 2 });
        g.setColour (Colour (0xfff3efe7));
        g.fillPath (pointer);
    }
} // namespace

juce::Image paintKnobStrip()
{
    const auto still = paintStill();

    // 166 x 128 = 21248 pixels wide.
    juce::Image strip (juce::Image::ARGB, frameSize * frameCount, frameSize, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < frameCount; ++frame)
    {
        // The saved state is restored after each frame, so clip and origin never build up; the
        // clip is set in strip coordinates before the origin moves, which keeps glows and shadows
        // from spilling into the next frame.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (frame * frameSize, 0, frameSize, frameSize);
        g.setOrigin (frame * frameSize, 0);
        g.drawImageAt (still, 0, 0);
        paintMoving (g, frame);
    }

    return strip;
}
} // namespace velmora::artwork
