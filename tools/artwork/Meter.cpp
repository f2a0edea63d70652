/*
 * Paints the meter picture: six round lamps side by side, each in its own 68-pixel square cell,
 * all lit or all dark as the caller asks. paintMeter walks the cells from left to right, clips
 * drawing to the current cell, and passes paintLamp the cell's centre and the colours coloursOf
 * picks for that position. paintLamp paints each layer over the last: a bezel, a darker ring, a
 * glow when lit, the lens and a highlight.
 */
#include "Artwork.h"

namespace velmora::artwork
{
namespace
{
    using juce::Colour;

    constexpr int lampCount = 6;
    constexpr int cellSize = 68;
    constexpr float bezelRadius = 28.0f;
    constexpr float lensRadius = 22.0f;

    struct LampColours
    {
        Colour core, body, edge, dark;
    };

    const LampColours green { Colour (0xffeaffde), Colour (0xff3bdc5a), Colour (0xff137f2c), Colour (0xff0f2814) };
    const LampColours yellow { Colour (0xfffffbe0), Colour (0xffffd21f), Colour (0xffa77a00), Colour (0xff2c240a) };
    const LampColours red { Colour (0xffffe4dc), Colour (0xffff3b2e), Colour (0xff9c1009), Colour (0xff2e0f0c) };

    // Lamps 0 to 3 are green, lamp 4 yellow and lamp 5 red.
    const LampColours& coloursOf (int lamp) { return lamp < 4 ? green : (lamp == 4 ? yellow : red); }

    juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
    {
        return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    }

    void paintLamp (juce::Graphics& g, juce::Point<float> centre, const LampColours& colours, bool lit)
    {
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff606368), centre.y - bezelRadius,
                                                           Colour (0xff151619), centre.y + bezelRadius));
        g.fillEllipse (disc (centre, bezelRadius));
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff0a0b0c), centre.y - lensRadius - 2.0f,
                                                           Colour (0xff34363b), centre.y + lensRadius + 2.0f));
        // A ring 2 pixels wider than the lens, dark at the top and lighter below; the lens later
        // covers all of it but a thin outer band.
        g.fillEllipse (disc (centre, lensRadius + 2.0f));

        if (lit)
        {
            // Light spilling onto the bezel; it fades out inside the lamp's own sixth of the picture.
            const auto glowRadius = cellSize * 0.5f - 2.0f;
            // With cellSize 68 the glow reaches 32 pixels, and the stop at 22/32 ≈ 0.69 keeps it
            // nearly as strong (alpha 0.45 against 0.55 at the centre) out to the lens edge before
            // it fades to nothing at 32.
            juce::ColourGradient glow (colours.body.withAlpha (0.55f), centre.x, centre.y,
                                       colours.body.withAlpha (0.0f), centre.x + glowRadius, centre.y, true);
            glow.addColour (lensRadius / glowRadius, colours.body.withAlpha (0.45f));
            g.setGradientFill (glow);
            g.fillEllipse (disc (centre, glowRadius));

            // The radial fill centres 3 pixels above the lamp's middle and reaches the edge colour
            // at the lens's bottom, so a lit lens is brightest a little above centre.
            juce::ColourGradient lens (colours.core, centre.x, centre.y - 3.0f, colours.edge, centre.x, centre.y + lensRadius, true);
            lens.addColour (0.45, colours.body);
            g.setGradientFill (lens);
        }
        else
        {
            g.setGradientFill (juce::ColourGradient (colours.dark.brighter (0.4f), centre.x, centre.y - 4.0f,
                                                     colours.dark.darker (0.6f), centre.x, centre.y + lensRadius, true));
        }

        g.fillEllipse (disc (centre, lensRadius));

        // Specular highlight on the dome of the lens.
        const auto shine = juce::Rectangle<float> (lensRadius * 1.2f, lensRadius * 0.7f)
                               .withCentre ({ centre.x, centre.y - lensRadius * 0.5f });
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (lit ? 0.55f : 0.18f), shine.getY(),
                                                           juce::Colours::white.withAlpha (0.0f), shine.getBottom()));
        g.fillEllipse (shine);
    }
} // namespace

juce::Image paintMeter (bool lit)
{
    // The last argument clears the image to transparent, so everything outside the bezels stays
    // see-through; six cells make it 408 by 68 pixels.
    juce::Image image (juce::Image::ARGB, cellSize * lampCount, cellSize, true);
    juce::Graphics g (image);

    for (int lamp = 0; lamp < lampCount; ++lamp)
    {
        // Restoring the clip on each pass matters: without it each reduceClipRegion would
        // intersect the previous cell's, and every lamp after the first would be clipped away.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (lamp * cellSize, 0, cellSize, cellSize);
        // Lamp 2, for example, is centred at (170, 34).
        paintLamp (g, { (float) (lamp * cellSize) + cellSize * 0.5f, cellSize * 0.5f }, coloursOf (lamp), lit);
    }

    return image;
}
} // namespace velmora::artwork
