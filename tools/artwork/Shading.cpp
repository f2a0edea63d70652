/*
 * Draws the shaded pieces the artwork is built from, lit from above. fillRecess makes a sunken
 * well from a rim stroke, a vertical gradient fill and drawInnerShadow. drawScrew makes a screw
 * head from drawDropShadow, a shaded disc, a rim stroke and a cross-shaped slot. fillRecess and
 * drawScrew leave their last fill or colour set on g.
 */
#include "Shading.h"

namespace velmora::artwork
{
void drawInnerShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    juce::Graphics::ScopedSaveState state (g);
    // Clipping to the shape keeps the shadow inside it.
    g.reduceClipRegion (shape);

    juce::Path outside;
    // A rectangle with a margin of four blur radii (24 pixels for radius 6), combined with the
    // shape under even-odd filling, makes a frame with the shape as its hole; the frame's shadow
    // falls inward over the shape's edges.
    outside.addRectangle (shape.getBounds().expanded ((float) (radius * 4)));
    outside.setUsingNonZeroWinding (false);
    outside.addPath (shape);

    juce::DropShadow (colour, radius, offset).drawForPath (g, outside);
}

void drawDropShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

void fillRecess (juce::Graphics& g, const juce::Path& shape, juce::Colour top, juce::Colour bottom, float rimWidth)
{
    const auto bounds = shape.getBounds();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.55f), bounds.getY() - rimWidth,
                                                       juce::Colours::white.withAlpha (0.10f), bounds.getBottom() + rimWidth));
    // The stroke is centred on the outline, so rimWidth lies on each side of it; the fill that
    // follows covers the inner half and leaves only the outer band as the rim.
    g.strokePath (shape, juce::PathStrokeType (rimWidth * 2.0f));

    g.setGradientFill (juce::ColourGradient::vertical (top, bounds.getY(), bottom, bounds.getBottom()));
    g.fillPath (shape);

    // For a rimWidth of 2, the shadow is blurred by 6 pixels and shifted 2 pixels down, which
    // darkens the well's top inner edge.
    drawInnerShadow (g, shape, juce::Colours::black.withAlpha (0.85f), juce::roundToInt (rimWidth * 3.0f),
                     { 0, juce::roundToInt (rimWidth * 1.2f) });
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    juce::Path head;
    head.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));

    drawDropShadow (g, head, juce::Colours::black.withAlpha (0.7f), juce::roundToInt (radius * 0.6f),
                    { 0, juce::roundToInt (radius * 0.25f) });

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8d9096), centre.x - radius * 0.5f, centre.y - radius,
                                             juce::Colour (0xff2e3034), centre.x + radius * 0.4f, centre.y + radius, false));
    g.fillPath (head);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (0.45f), centre.y - radius,
                                                       juce::Colours::black.withAlpha (0.4f), centre.y + radius));
    g.strokePath (head, juce::PathStrokeType (radius * 0.12f));

    // A cross-head recess, turned like a real screw that was tightened by hand.
    const auto slot = juce::Rectangle<float> (radius * 1.25f, radius * 0.26f).withCentre (centre);
    juce::Path cross;
    cross.addRoundedRectangle (slot, radius * 0.1f);
    // The second bar is the first one turned a quarter turn about the centre; the whole cross is
    // then turned by slotAngle radians.
    cross.addRoundedRectangle (slot.transformedBy (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, centre.x, centre.y)), radius * 0.1f);
    cross.applyTransform (juce::AffineTransform::rotation (slotAngle, centre.x, centre.y));

    g.setColour (juce::Colours::white.withAlpha (0.25f));
    // A faint white copy 0.08 radius lower, under the dark cross, shows as a lit lower lip of the
    // recess.
    g.fillPath (cross, juce::AffineTransform::translation (0.0f, radius * 0.08f));
    g.setColour (juce::Colour (0xff141517));
    g.fillPath (cross);
}
} // namespace velmora::artwork
