/*
 * Loads three weights of Lato from fixed font files into typefaces held by an ArtworkFonts object,
 * then hands out fonts of a requested height built on them. load returns null unless all three
 * faces loaded, so the font getters are only reached on a fully loaded object.
 */
#include "ArtworkFonts.h"

namespace velmora::artwork
{
namespace
{
    const char* const fontFolder = "/usr/share/fonts/truetype/lato";

    juce::Typeface::Ptr loadFace (const juce::String& fileName, juce::String& error)
    {
        const auto file = juce::File (fontFolder).getChildFile (fileName);
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data) || data.isEmpty())
        {
            error = "cannot read " + file.getFullPathName() + " (install Debian's fonts-lato)";
            return nullptr;
        }

        auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

        if (face == nullptr)
            error = "cannot use " + file.getFullPathName() + " as a typeface";

        return face;
    }
} // namespace

// All three faces are tried even after one fails, so error ends up holding the message of the last
// face that failed.
std::unique_ptr<ArtworkFonts> ArtworkFonts::load (juce::String& error)
{
    auto fonts = std::make_unique<ArtworkFonts>();
    fonts->lightFace = loadFace ("Lato-Light.ttf", error);
    fonts->regularFace = loadFace ("Lato-Regular.ttf", error);
    fonts->boldFace = loadFace ("Lato-Bold.ttf", error);

    if (fonts->lightFace == nullptr || fonts->regularFace == nullptr || fonts->boldFace == nullptr)
        return nullptr;

    return fonts;
}

juce::Font ArtworkFonts::light (float height) const { return juce::Font (lightFace).withHeight (height); }
juce::Font ArtworkFonts::regular (float height) const { return juce::Font (regularFace).withHeight (height); }

juce::Font ArtworkFonts::bold (float height, float tracking) const
{
    // tracking is the extra kerning factor, a fraction of the font height added between letters.
    return juce::Font (boldFace).withHeight (height).withExtraKerningFactor (tracking);
}
} // namespace velmora::artwork
