/*
 * Decides which name a chord read-out shows by rendering each candidate the way the label draws it
 * and correlating that rendering with the read-out's pixels in a picture; the best-scoring
 * candidate is the reading. It also locates the editor in a larger picture, such as a framed
 * screenshot, from distinctive edges of its background found away from the controls. A sample of
 * those edges ranks every possible offset cheaply, and all of them decide among the leaders.
 * read() and likeness() need the editor's top-left, from findEditor() or a known offset, because
 * read-out bounds are in editor coordinates.
 */
#include "ReadoutReading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace readouts
{
// A label draws its text inside a border of 1 pixel above and below and 5 at the sides.
static juce::Rectangle<float> textArea (const Readout& r)
{
    // The area is local to the read-out, starting at (0, 0), because renderWhole draws into an
    // image exactly the read-out's size; the chord read-out's 100 by 80 leaves 90 by 78 at (5, 1).
    return juce::Rectangle<float> (0.0f, 0.0f, (float) r.bounds.getWidth(), (float) r.bounds.getHeight())
        .reduced (5.0f, 1.0f);
}

const Readout chord { "chord", { 155, 125, 100, 80 }, 45.0f };
const Readout second { "second", { 270, 135, 80, 20 }, 15.0f };
const Readout third { "third", { 270, 190, 80, 20 }, 15.0f };

// Roots outside and types inside give the order C, C7, Cmaj7, Cm, Cm7, C#, and so on, 12 × 5 = 60
// names; the empty type makes the bare root the major chord.
juce::StringArray chordNames()
{
    juce::StringArray names;
    for (auto* root : { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B" })
        for (auto* type : { "", "7", "maj7", "m", "m7" })
            names.add (juce::String (root) + type);
    return names;
}

const juce::String silence ("--");

juce::StringArray shownNames()
{
    auto names = chordNames();
    names.add (silence);
    return names;
}

const char* const likenessExplained =
    "(likeness: how closely the read-out matches the name drawn in the read-out's own font; 1.00 is\n"
    "the same picture, and from 0.90 up the read-out shows that name)";

juce::Image renderWhole (const juce::String& name, const Readout& readout)
{
    juce::Image image (juce::Image::SingleChannel, readout.bounds.getWidth(), readout.bounds.getHeight(), true);
    const juce::Font font (readout.fontHeight, juce::Font::plain);
    const auto area = textArea (readout);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, name.trim(), area.getX(), area.getY());
    const int n = glyphs.getNumGlyphs();

    // An empty or all-space name has no glyphs and leaves the image blank, which correlation()
    // scores as -1 against anything.
    if (n > 0)
    {
        // The text span runs from the first glyph's left edge to the last glyph's right edge. Only
        // a wider name is squeezed, by area width over span (for example 90 / 120 = 0.75); a
        // narrower one is never widened.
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

// Reads the read-out's rectangle, shifted by the editor origin, row by row, so each value pairs
// with the rendering pixel at the same index in correlation(). Red minus blue may be negative;
// only deviations from its mean matter.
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

// Pearson correlation of the ink values with the rendering's alpha coverage, in the same row-major
// order. A size mismatch, an empty area, or a flat side with zero variance (a blank rendering or a
// uniform read-out) gives -1 instead of a division by zero.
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
    // -2 lies below anything correlation() returns, so the first candidate always replaces it;
    // with no candidates the result is an empty name at -2.
    Reading best { {}, -2.0 };

    for (const auto& name : candidates)
    {
        const double r = correlation (ink, renderWhole (name, readout));
        if (r > best.likeness)
            best = { name, r };
    }
    return best;
}

//==============================================================================
const juce::Rectangle<int> editorBounds { 0, 0, 400, 566 };

const std::vector<juce::Rectangle<int>> controlAreas {
    { 160, 77, 102, 17 },                      // the meter
    { 75, 230, 50, 60 }, { 275, 230, 50, 60 }, // the knobs, text boxes below
    chord.bounds, second.bounds, third.bounds,
    { 250, 551, 50, 12 },                      // the version
};

juce::Image editorBackground (const juce::Image& picture)
{
    juce::Image shown (juce::Image::RGB, editorBounds.getWidth(), editorBounds.getHeight(), true);
    juce::Graphics g (shown);
    // Scales the whole source picture onto the 400 × 566 editor, whatever the source's own size.
    g.drawImage (picture, 0, 0, shown.getWidth(), shown.getHeight(), 0, 0, picture.getWidth(), picture.getHeight());
    return shown;
}

namespace
{
// A place where the background changes clearly: a pixel and its neighbour across the edge.
struct Mark
{
    juce::Point<int> at, across;
    juce::Colour colour, acrossColour;
};

int difference (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
         + std::abs (a.getBlue() - b.getBlue());
}

// Two renderers, or a screenshot's colour depth, differ by a few steps per channel.
constexpr int sameColour = 30;

// The background's distinctive places: in each square of it, the pixel that differs most from
// its neighbour two pixels to the right or below, where the two differ by far more than
// `sameColour`, so that no even patch shows the mark. Squares under a control are left out, and
// so is the edge of the editor, which a window frame may overlap.
std::vector<Mark> marksOf (const juce::Image& background)
{
    // clearEdge = 90 demands an edge three times the colour tolerance, so a mark stays distinct
    // even after both of its pixels drift by up to 30. Each 12-pixel square yields at most one
    // mark.
    constexpr int square = 12, reach = 2, clearEdge = 3 * sameColour, margin = 3;
    const juce::Image::BitmapData pixels (background, juce::Image::BitmapData::readOnly);
    const auto inside = editorBounds.reduced (margin);
    std::vector<Mark> marks;

    for (int top = inside.getY(); top + square <= inside.getBottom() - reach; top += square)
        for (int left = inside.getX(); left + square <= inside.getRight() - reach; left += square)
        {
            Mark best;
            // Starting one below clearEdge means only edges of 90 or more replace it; if bestEdge
            // is still 89 after the scan, the square had none.
            int bestEdge = clearEdge - 1;

            for (int y = top; y < top + square; ++y)
                for (int x = left; x < left + square; ++x)
                {
                    const juce::Point<int> p { x, y };
                    // Pixels within 3 of a control are skipped because the control draws over the
                    // background there and its content changes.
                    if (std::any_of (controlAreas.begin(), controlAreas.end(),
                                     [p] (auto area) { return area.expanded (margin).contains (p); }))
                        continue;

                    const auto c = pixels.getPixelColour (x, y);
                    for (const auto across : { p + juce::Point<int> (reach, 0), p + juce::Point<int> (0, reach) })
                    {
                        const auto other = pixels.getPixelColour (across.x, across.y);
                        if (const int edge = difference (c, other); edge > bestEdge)
                        {
                            best = { p, across, c, other };
                            bestEdge = edge;
                        }
                    }
                }

            if (bestEdge >= clearEdge)
                marks.push_back (best);
        }

    return marks;
}

int marksShown (const juce::Image::BitmapData& picture, juce::Point<int> origin, const std::vector<Mark>& marks)
{
    const auto shows = [&] (juce::Point<int> p, juce::Colour c)
    {
        // A mark counts only when both its pixel and its neighbour match, so an even patch that
        // happens to equal one side does not count.
        return difference (picture.getPixelColour (origin.x + p.x, origin.y + p.y), c) <= sameColour;
    };

    int n = 0;
    for (const auto& m : marks)
        n += shows (m.at, m.colour) && shows (m.across, m.acrossColour) ? 1 : 0;
    return n;
}
}

std::optional<juce::Point<int>> findEditor (const juce::Image& picture, const juce::Image& background)
{
    const auto marks = marksOf (background);
    const int freeX = picture.getWidth() - editorBounds.getWidth();
    const int freeY = picture.getHeight() - editorBounds.getHeight();
    // No marks, or a picture smaller than the editor in either direction, leaves no place to test.
    if (marks.empty() || freeX < 0 || freeY < 0)
        return {};

    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);

    // A few marks spread over the editor rank every place; the best few are judged on all marks.
    std::vector<Mark> few;
    constexpr size_t fewMarks = 48, bestPlaces = 16;
    // Samples evenly across the list: 480 marks give indices 0, 10, …, 470, and fewer than 48
    // marks are each taken once.
    for (size_t i = 0; i < fewMarks && i < marks.size(); ++i)
        few.push_back (marks[i * marks.size() / std::min (fewMarks, marks.size())]);

    std::vector<std::pair<int, juce::Point<int>>> ranked;
    ranked.reserve ((size_t) (freeX + 1) * (size_t) (freeY + 1));
    // Every offset is scored by the sample, (freeX + 1) × (freeY + 1) places.
    for (int y = 0; y <= freeY; ++y)
        for (int x = 0; x <= freeX; ++x)
            ranked.push_back ({ marksShown (pixels, { x, y }, few), { x, y } });

    const auto judged = std::min (bestPlaces, ranked.size());
    // Only the 16 best-scoring offsets are put in order, highest first; the rest stay unsorted.
    std::partial_sort (ranked.begin(), ranked.begin() + (std::ptrdiff_t) judged, ranked.end(),
                       [] (const auto& a, const auto& b) { return a.first > b.first; });

    std::optional<juce::Point<int>> best;
    // Starting at zero means an offset where no mark shows is never chosen.
    int bestShown = 0;
    for (size_t i = 0; i < judged; ++i)
    {
        const int shown = marksShown (pixels, ranked[i].second, marks);
        if (shown > bestShown)
        {
            best = ranked[i].second;
            bestShown = shown;
        }
    }

    // Where the editor is, nearly every mark shows; three in five allow for a tooltip or a
    // dialog over part of it, and a place one pixel off shows fewer than half.
    return bestShown * 5 >= (int) marks.size() * 3 ? best : std::nullopt;
}
}
