/*
 * Paints the editor's 1200 x 1700 background picture: a brushed chassis, the title, the display
 * screen with its rules, legends and meter scale, recessed seats and captions for two knobs, a
 * printed circle of fifths, a darker footer band and four corner screws. Positions are written in
 * the editor's 400 x 566 coordinates and scaled into picture pixels through the layout helpers, so
 * the painted panels sit under the editor's components. paintBackground calls the painters in a
 * fixed order on one Graphics, each drawing over the earlier ones, so the footer band and screws
 * end up on top.
 */
#include "Artwork.h"
#include "EditorLayout.h"
#include "Shading.h"

namespace velmora::artwork
{
namespace
{
    using juce::Colour;
    using juce::Rectangle;

    const Colour captionColour { 0xff9a9ea5 };
    const Colour legendColour { 0xff686c74 };

    // artX and artY scale lengths as well as positions, e.g. artX (5) is 15 pixels and artY (45)
    // is about 135.2.
    Rectangle<float> art (float x, float y, float w, float h) { return layout::toArt ({ x, y, w, h }); }
    float artX (float x) { return x * layout::scaleX; }
    float artY (float y) { return y * layout::scaleY; }

    juce::Path roundedBox (Rectangle<float> r, float corner)
    {
        juce::Path p;
        p.addRoundedRectangle (r, corner);
        return p;
    }

    void paintChassis (juce::Graphics& g)
    {
        const auto w = (float) layout::backgroundWidth;
        const auto h = (float) layout::backgroundHeight;

        // Vertical gradient over the full height, passing through a middle tone at 45% of the way
        // down.
        juce::ColourGradient base (Colour (0xff2c2e33), 0.0f, 0.0f, Colour (0xff18191c), 0.0f, h, false);
        base.addColour (0.45, Colour (0xff232529));
        g.setGradientFill (base);
        g.fillAll();

        // Brushed finish: one streak per row keeps the picture compressible.
        juce::Random streaks (0x56656c6d);

        // The generator has a constant seed, so every run gives the same row alphas, each between
        // 0 and 0.02.
        for (int y = 0; y < layout::backgroundHeight; ++y)
        {
            g.setColour (juce::Colours::white.withAlpha (streaks.nextFloat() * 0.02f));
            g.fillRect (0, y, layout::backgroundWidth, 1);
        }

        // Radial gradient, clear at the point half across and 40% down, reaching 32% black at the
        // bottom-left corner just past the picture's edge, which darkens the edges and corners.
        g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, w * 0.5f, h * 0.4f,
                                                 juce::Colours::black.withAlpha (0.32f), 0.0f, h * 1.05f, true));
        g.fillAll();
    }

    void paintGroove (juce::Graphics& g, float y, float x0, float x1)
    {
        // Widths go through artX as lengths; the 3-pixel heights are picture pixels, giving a dark
        // line with a faint highlight just beneath it.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRect (Rectangle<float> (artX (x0), artY (y), artX (x1 - x0), 3.0f));
        g.setColour (juce::Colours::white.withAlpha (0.06f));
        g.fillRect (Rectangle<float> (artX (x0), artY (y) + 3.0f, artX (x1 - x0), 3.0f));
    }

    void paintHeader (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        const auto baseline = artY (45.0f);

        // The title is drawn twice at the same x: first a shadow 4 pixels lower, then the face
        // with a gradient running from 26 editor units above the baseline down to it.
        g.setFont (fonts.light (artY (40.0f)).withExtraKerningFactor (0.02f));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawSingleLineText ("Velmora", (int) artX (26.0f), (int) baseline + 4);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xfff6f2ea), baseline - artY (26.0f),
                                                           Colour (0xffbfbab2), baseline));
        g.drawSingleLineText ("Velmora", (int) artX (26.0f), (int) baseline);

        g.setFont (fonts.bold (artY (9.0f), 0.28f));
        g.setColour (captionColour);
        // With right justification the x is where the text ends, so the caption finishes at editor
        // x 374.
        g.drawSingleLineText ("CHORD ANALYSER", (int) artX (374.0f), (int) baseline, juce::Justification::right);

        paintGroove (g, 57.0f, 16.0f, 384.0f);
    }

    void paintScreen (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        const auto glass = art (24.0f, 65.0f, 352.0f, 158.0f);
        const auto corner = 24.0f;

        // Bezel: a bevelled frame whose lower lip catches the light.
        const auto frame = roundedBox (glass.expanded (12.0f), corner + 12.0f);
        // The shadow goes down before the frame so the frame covers the part of it that lies
        // beneath.
        drawDropShadow (g, frame, juce::Colours::black.withAlpha (0.5f), 14, { 0, 6 });
        // Dark at the top and lighter at the bottom, which gives the lower lip its light.
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff131416), glass.getY() - 12.0f,
                                                           Colour (0xff44474d), glass.getBottom() + 12.0f));
        g.fillPath (frame);

        const auto screen = roundedBox (glass, corner);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff0b0c0e), glass.getY(), Colour (0xff121317), glass.getBottom()));
        g.fillPath (screen);
        drawInnerShadow (g, screen, juce::Colours::black, 26, { 0, 9 });

        const auto rule = Colour (0xff1f2126);
        g.setColour (rule);
        // Rule thicknesses are 3 pixels; lengths go through the scale, e.g. the horizontal rule
        // spans editor x 143 to 368.
        g.fillRect (Rectangle<float> (artX (140.0f), artY (73.0f), 3.0f, artY (142.0f)));
        g.fillRect (Rectangle<float> (artX (143.0f), artY (110.0f), artX (225.0f), 3.0f));
        g.fillRect (Rectangle<float> (artX (263.0f), artY (118.0f), 3.0f, artY (96.0f)));

        const auto legendFont = fonts.bold (artY (8.0f), 0.25f);
        g.setFont (legendFont);
        g.setColour (legendColour);
        g.drawText ("INPUT", art (38.0f, layout::meter.getY(), 96.0f, layout::meter.getHeight()), juce::Justification::centredLeft, false);
        g.drawText ("CHORD", art (38.0f, layout::chordLabel.getCentreY() - 10.0f, 96.0f, 20.0f), juce::Justification::centredLeft, false);
        // Each 10-unit-tall legend ends 4 units above its label, e.g. 121 + 10 = 131 against the
        // label's top at 135.
        g.drawText ("2ND", layout::toArt (layout::secondChordLabel.withY (121.0f).withHeight (10.0f)), juce::Justification::centred, false);
        g.drawText ("3RD", layout::toArt (layout::thirdChordLabel.withY (176.0f).withHeight (10.0f)), juce::Justification::centred, false);

        // Meter slot, with the level each lamp stands for beneath it.
        const auto meter = layout::toArt (layout::meter);
        // The recess reaches 7 pixels beyond the meter on every side.
        fillRecess (g, roundedBox (meter.expanded (7.0f), 10.0f), Colour (0xff030304), Colour (0xff070809), 3.0f);

        g.setFont (fonts.bold (artY (7.5f), 0.04f));
        g.setColour (Colour (0xff7a7e86));
        // En dashes: a hyphen looks too short beside the digits.
        const char* const marks[] = { "\xe2\x80\x93" "70", "\xe2\x80\x93" "40", "\xe2\x80\x93" "20",
                                      "\xe2\x80\x93" "10", "\xe2\x80\x93" "5", "0" };
        // 102 / 6 = 17 editor units per lamp.
        const auto lampWidth = layout::meter.getWidth() / 6.0f;

        for (int i = 0; i < 6; ++i)
        {
            // Each mark is centred on a box 4 units wider than its lamp on either side so longer
            // marks are not clipped, e.g. lamp 2 starts at 160 + 34 = 194 and its box spans 190 to
            // 215, placed just under the meter's bottom at 94.
            const auto lamp = layout::meter.getX() + lampWidth * (float) i;
            g.drawText (juce::String::fromUTF8 (marks[i]),
                        art (lamp - 4.0f, 96.5f, lampWidth + 8.0f, 9.0f), juce::Justification::centred, false);
        }

        // Placed just right of the meter, which ends at editor x 262.
        g.drawText ("dB", art (268.0f, layout::meter.getY(), 30.0f, layout::meter.getHeight()), juce::Justification::centredLeft, false);
    }

    void paintKnobSeat (juce::Graphics& g, const ArtworkFonts& fonts, Rectangle<float> knob, const juce::String& caption)
    {
        // The dial is the knob bounds less the text box, e.g. the tuning knob gives 75, 230, 50 x
        // 48.
        const auto dial = layout::toArt (layout::knobDial (knob));
        const auto centre = dial.getCentre();

        // A soft pool of shade that seats the knob in the panel.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.38f), centre.x, centre.y,
                                                 juce::Colours::transparentBlack, centre.x + dial.getWidth() * 0.62f, centre.y, true));
        g.fillEllipse (dial.withSizeKeepingCentre (dial.getWidth() * 1.24f, dial.getWidth() * 1.24f));

        const auto box = layout::toArt (layout::knobTextBox (knob));
        // The recess is a fixed 58 editor units wide, 6 pixels taller than the text box and raised
        // by 1 pixel.
        fillRecess (g, roundedBox (box.withSizeKeepingCentre (artX (58.0f), box.getHeight() + 6.0f).translated (0.0f, -1.0f), 9.0f),
                    Colour (0xff08090a), Colour (0xff0e0f11), 3.0f);

        g.setFont (fonts.bold (artY (8.5f), 0.24f));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        // The caption sits 5 units below the knob, e.g. y 295 for the tuning knob; it is widened
        // by 60 pixels each side so longer words are not clipped, and a shadow 3 pixels lower is
        // drawn first.
        const auto captionArea = layout::toArt (knob.withY (knob.getBottom() + 5.0f).withHeight (10.0f)).expanded (60.0f, 0.0f);
        g.drawText (caption, captionArea.translated (0.0f, 3.0f), juce::Justification::centred, false);
        g.setColour (captionColour);
        g.drawText (caption, captionArea, juce::Justification::centred, false);
    }

    // A circle of fifths printed on the lower panel, spelt as the read-outs spell chords.
    void paintCircleOfFifths (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        const auto centre = layout::toArt (juce::Point<float> (200.0f, 428.0f));
        // The radius is scaled by x alone, so every circle drawn from it stays round although x
        // and y scale differently.
        const auto radius = artX (98.0f);
        const char* const majors[] = { "C", "G", "D", "A", "E", "B", "F#", "C#", "G#", "D#", "Bb", "F" };
        const char* const minors[] = { "Am", "Em", "Bm", "F#m", "C#m", "G#m", "D#m", "Bbm", "Fm", "Cm", "Gm", "Dm" };
        const auto ink = Colour (0xff33363c);

        juce::Path plate;
        plate.addEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        fillRecess (g, plate, Colour (0xff1b1c20), Colour (0xff1f2125), 4.0f);

        auto ring = [&] (float r)
        {
            g.setColour (ink);
            g.drawEllipse (Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), 3.0f);
        };

        // The two rings separate the major names, placed at 0.84 of the radius, from the minor
        // names at 0.53, and those from the emblem inside.
        ring (radius * 0.68f);
        ring (radius * 0.38f);

        g.setFont (fonts.light (artY (44.0f)));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawText ("V", Rectangle<float> (radius, radius).withCentre (centre).translated (0.0f, 4.0f), juce::Justification::centred, false);
        g.setColour (Colour (0xff34373d));
        g.drawText ("V", Rectangle<float> (radius, radius).withCentre (centre), juce::Justification::centred, false);

        for (int i = 0; i < 12; ++i)
        {
            // Angles step by 30 degrees clockwise from the top, since y grows downward: i = 0 puts
            // C at the top and i = 3 puts A at the right.
            const auto angle = juce::MathConstants<float>::twoPi * (float) i / 12.0f;
            const auto direction = juce::Point<float> (std::sin (angle), -std::cos (angle));
            // Spokes are offset by half a step, 15 degrees, so they fall between neighbouring
            // names and run from 0.38 to 0.97 of the radius.
            const auto between = angle + juce::MathConstants<float>::pi / 12.0f;
            const auto spoke = juce::Point<float> (std::sin (between), -std::cos (between));

            g.setColour (ink);
            g.drawLine (juce::Line<float> (centre + spoke * radius * 0.38f, centre + spoke * radius * 0.97f), 3.0f);

            g.setFont (fonts.bold (artY (16.0f)));
            g.setColour (Colour (0xff5c6068));
            // Each index pairs a major with its relative minor, e.g. C with Am, so the pair lines
            // up along one direction.
            g.drawText (majors[i], Rectangle<float> (artX (40.0f), artY (20.0f)).withCentre (centre + direction * radius * 0.84f),
                        juce::Justification::centred, false);

            g.setFont (fonts.bold (artY (10.5f)));
            g.setColour (Colour (0xff4b4f56));
            g.drawText (minors[i], Rectangle<float> (artX (34.0f), artY (14.0f)).withCentre (centre + direction * radius * 0.53f),
                        juce::Justification::centred, false);
        }
    }

    void paintFooter (juce::Graphics& g)
    {
        paintGroove (g, 540.0f, 16.0f, 384.0f);

        // Darker below the groove so the grey version text keeps its contrast.
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // The band starts just under the groove's highlight; its height overruns the picture and
        // is clipped at the bottom edge.
        g.fillRect (Rectangle<float> (0.0f, artY (540.0f) + 6.0f, (float) layout::backgroundWidth, (float) layout::backgroundHeight));
    }

    void paintScrews (juce::Graphics& g)
    {
        const float inset = 11.0f;
        const float angles[] = { 0.3f, 1.1f, 0.7f, 0.1f };
        // Corners in editor units, each 11 in from the two nearest edges, converted to picture
        // pixels when drawn.
        const juce::Point<float> places[] = { { inset, inset },
                                              { layout::editorWidth - inset, inset },
                                              { inset, layout::editorHeight - inset },
                                              { layout::editorWidth - inset, layout::editorHeight - inset } };

        for (int i = 0; i < 4; ++i)
            drawScrew (g, layout::toArt (places[i]), artX (5.0f), angles[i]);
    }
} // namespace

juce::Image paintBackground (const ArtworkFonts& fonts)
{
    // An opaque image cleared at creation; paintChassis then covers it completely.
    juce::Image image (juce::Image::RGB, layout::backgroundWidth, layout::backgroundHeight, true);
    juce::Graphics g (image);

    paintChassis (g);
    paintHeader (g, fonts);
    paintScreen (g, fonts);
    paintKnobSeat (g, fonts, layout::tuningKnob, "TUNING");
    paintKnobSeat (g, fonts, layout::gateKnob, "GATE");
    paintCircleOfFifths (g, fonts);
    paintFooter (g);
    paintScrews (g);
    return image;
}
} // namespace velmora::artwork
