// Writes the editor's four pictures into the folder named on the command line.
#include "Artwork.h"
#include "CommandLine.h"

#include <iostream>

namespace
{
// Returns false when an existing file can't be removed, when the stream fails to open, or when PNG
// encoding fails; the caller treats all three alike.
bool writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends, and an old longer file would leave trailing bytes.
    if (file.exists() && ! file.deleteFile())
        return false;

    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

const char* const usage =
    "usage: velmora_artwork <output folder>\n"
    "\n"
    "Draws the editor's four pictures (background.png, knobStrip.png, meterOff.png, meterOn.png)\n"
    "into the folder, which it makes if need be. Run from the repository's root as\n"
    "`velmora_artwork editor/resources`, it renews the plug-in's own. It draws with the Lato font\n"
    "of Debian's fonts-lato.\n"
    "\n"
    "  -h, --help   print this and stop\n";

int run (int argc, char* argv[])
{
    // With fewest and most both 1 the tool takes exactly one argument; a status of 0 (help
    // printed) or 2 (refused) ends the run with that status, and -1 goes on.
    if (const auto status = commandline::check (argc, argv, "velmora_artwork", usage, 1, 1); status >= 0)
        return status;

    // A relative folder argument is resolved against the working directory.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    // createDirectory also succeeds when the folder already exists, so the tool can be rerun into
    // the same folder.
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    juce::String error;
    const auto fonts = velmora::artwork::ArtworkFonts::load (error);

    if (fonts == nullptr)
    {
        std::cerr << error << '\n';
        return 1;
    }

    // Only the background needs the loaded fonts; the knob strip and both meter pictures are drawn
    // without them.
    const std::pair<const char*, juce::Image> pictures[] = {
        { "background.png", velmora::artwork::paintBackground (*fonts) },
        { "knobStrip.png", velmora::artwork::paintKnobStrip() },
        { "meterOff.png", velmora::artwork::paintMeter (false) },
        { "meterOn.png", velmora::artwork::paintMeter (true) },
    };

    // The first write that fails ends the run with status 1, and pictures written before it stay
    // on disk.
    for (const auto& [name, image] : pictures)
    {
        const auto file = folder.getChildFile (name);

        if (! writePng (image, file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << '\n';
            return 1;
        }
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // Keeping run's status and returning it afterwards lets deleteAll happen on every path,
    // including run's early returns.
    const auto result = run (argc, argv);

    // JUCE's font and glyph caches are singletons that only this frees.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
