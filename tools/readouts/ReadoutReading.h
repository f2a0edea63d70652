#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/** Reads the editor's chord read-outs off pictures of the window, as a person would: which of
    the 60 chord names, or the silent "--", does a read-out show, whole? Used by the editor's unit
    tests (on rendered labels) and by the test host (on screenshots of a hosted editor). */
namespace readouts
{
struct Readout
{
    const char* what;
    juce::Rectangle<int> bounds; // in the editor's own coordinates
    float fontHeight;
};

/** The editor's three read-outs: the held chord and the two runners-up. */
extern const Readout chord, second, third;

/** The 60 names of the chord table, roots C to B by major, 7, maj7, m and m7. */
juce::StringArray chordNames();

/** What every read-out shows while the input is not above the gate. */
extern const juce::String silence;

/** What a read-out may show: the chord names and the silence. */
juce::StringArray shownNames();

/** How a read-out shows a name whole: every glyph drawn in the read-out's font, squeezed
    horizontally when the name is wider than the read-out, centred. One channel of coverage. */
juce::Image renderWhole (const juce::String& name, const Readout& readout);

struct Reading
{
    juce::String name;   // the candidate the read-out looks most like
    double likeness = 0; // normalised cross-correlation with its rendering, -1 to 1
};

/** Compares the read-out's pixels in a picture (the editor's top-left at `origin`) with the
    rendering of each candidate. The text is taken from the read-out colour's red-minus-blue
    signal, which the display behind it hardly has, so the background's brightness drops out. */
Reading read (const juce::Image& picture, juce::Point<int> origin, const Readout& readout,
              const juce::StringArray& candidates);

/** The likeness of one name, as read() computes it. */
double likeness (const juce::Image& picture, juce::Point<int> origin, const Readout& readout,
                 const juce::String& name);

/** A likeness at or above this is a read-out showing that name; anti-aliasing differences
    between renderers stay well above it, and a wrong or cut-short name stays well below. */
constexpr double sameText = 0.9;

/** What the likenesses printed beside the names are, for people reading them. */
extern const char* const likenessExplained;

//==============================================================================
/** The editor in its own coordinates, and where its controls (the meter, the knobs with their
    text boxes, the read-outs, the version) draw over its background. */
extern const juce::Rectangle<int> editorBounds;
extern const std::vector<juce::Rectangle<int>> controlAreas;

/** The editor's background picture as the editor shows it: stretched over the whole editor. */
juce::Image editorBackground (const juce::Image& picture);

/** Where the editor's top-left corner is in a picture that shows all of it, such as a
    screenshot of its window with the frame and title bar a host or window manager puts around
    it. Each place is judged by the background's distinctive pixels (the edges of its lettering,
    lines and screws, away from the controls): the one where most of them show is the editor,
    if three in five of them or more show there. `background` comes from editorBackground(). */
std::optional<juce::Point<int>> findEditor (const juce::Image& picture, const juce::Image& background);
}
