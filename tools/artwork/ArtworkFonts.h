#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace velmora::artwork
{
// Lato, read from the files of Debian's fonts-lato package rather than looked up by name,
// so that the pictures never depend on which fonts a machine happens to prefer.
class ArtworkFonts
{
public:
    static std::unique_ptr<ArtworkFonts> load (juce::String& error);

    juce::Font light (float height) const;
    juce::Font regular (float height) const;
    juce::Font bold (float height, float tracking = 0.0f) const;

private:
    juce::Typeface::Ptr lightFace, regularFace, boldFace;
};
} // namespace velmora::artwork
