#include "ReadoutReading.h"

#include <cmath>
#include <vector>

namespace readouts
{
// A label draws its text inside a border of 1 pixel above and below and 5 at the sides.
static juce::Rectangle<float> textArea (const Readout& r)
{
    return juce::Rectangle<float> (0.0f, 0.0f, (float) r.bounds.getWidth(), (float) r.bounds.getHeight())
        .reduced (5.0f, 1.0f);
}

const Readout chord { "chord", { 155, 125, 100, 80 }, 45.0f };
const Readout second { "second", { 270, 135, 80, 20 }, 15.0f };
const Readout third { "third", { 270, 190, 80, 20 }, 15.0f };

juce::StringArray chordNames()
{
    juce::StringArray names;
    for (auto* root : { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B" })
        for (auto* type : { "", "7", "maj7", "m", "m7" })
            names.add (juce::String (root) + type);
    return names;
}

juce::Image renderWhole (const juce::String& name, const Readout& readout)
{
    juce::Image image (juce::Image::SingleChannel, readout.bounds.getWidth(), readout.bounds.getHeight(), true);
    const juce::Font font (readout.fontHeight, juce::Font::plain);
    const auto area = textArea (readout);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, name.trim(), area.getX(), area.getY());
    const int n = glyphs.getNumGlyphs();

    if (n > 0)
    {
        const float width = glyphs.getGlyph (n - 1).getRight() - glyphs.getGlyph (0).getLeft();
        if (width > area.getWidth())
            glyphs.stretchRangeOfGlyphs (0, n, area.getWidth() / width);
        glyphs.justifyGlyphs (0, n, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              juce::Justification::centred);
    }

    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    glyphs.draw (g);
    return image;
}

static std::vector<double> inkOf (const juce::Image& picture, juce::Point<int> origin, const Readout& readout)
{
    const auto area = readout.bounds + origin;
    std::vector<double> ink;
    ink.reserve ((size_t) area.getWidth() * (size_t) area.getHeight());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = picture.getPixelAt (x, y);
            ink.push_back ((double) c.getRed() - (double) c.getBlue());
        }
    return ink;
}

static double correlation (const std::vector<double>& a, const juce::Image& b)
{
    std::vector<double> v;
    v.reserve (a.size());
    for (int y = 0; y < b.getHeight(); ++y)
        for (int x = 0; x < b.getWidth(); ++x)
            v.push_back (b.getPixelAt (x, y).getAlpha());

    if (v.size() != a.size() || a.empty())
        return -1.0;

    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < a.size(); ++i) { meanA += a[i]; meanB += v[i]; }
    meanA /= (double) a.size();
    meanB /= (double) a.size();

    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        const double da = a[i] - meanA, db = v[i] - meanB;
        ab += da * db; aa += da * da; bb += db * db;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt (aa * bb) : -1.0;
}

double likeness (const juce::Image& picture, juce::Point<int> origin, const Readout& readout, const juce::String& name)
{
    return correlation (inkOf (picture, origin, readout), renderWhole (name, readout));
}

Reading read (const juce::Image& picture, juce::Point<int> origin, const Readout& readout,
              const juce::StringArray& candidates)
{
    const auto ink = inkOf (picture, origin, readout);
    Reading best { {}, -2.0 };

    for (const auto& name : candidates)
    {
        const double r = correlation (ink, renderWhole (name, readout));
        if (r > best.likeness)
            best = { name, r };
    }
    return best;
}
}
