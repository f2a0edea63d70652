// The committed pictures: their sizes, that the generator still draws them, and the few
// properties of their content that the editor's drawing code depends on.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// This is the folder the build defines for the committed pictures.
const fs::path resources { VELMORA_RESOURCES_DIR };

// Holds pixels packed row by row, 4 bytes each as R, G, B, A. at computes 4 * (y * width + x) in
// size_t; for example, width 408 at (1, 2) gives 3268.
struct Rgba
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    const std::uint8_t* at (int x, int y) const { return bytes.data() + 4 * ((std::size_t) y * (std::size_t) width + (std::size_t) x); }
};

// Uses the libpng simplified API. The begin call reads the header, setting PNG_FORMAT_RGBA makes
// the finish call convert any input to 8-bit RGBA, and a row stride of 0 means rows are packed. On
// failure it records a non-fatal test failure and returns an Rgba with width and height 0.
Rgba decode (const fs::path& file)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    Rgba result;

    if (! png_image_begin_read_from_file (&image, file.c_str()))
    {
        ADD_FAILURE() << "cannot read " << file << ": " << image.message;
        return result;
    }

    image.format = PNG_FORMAT_RGBA;
    result.bytes.resize (PNG_IMAGE_SIZE (image));

    if (! png_image_finish_read (&image, nullptr, result.bytes.data(), 0, nullptr))
    {
        ADD_FAILURE() << "cannot decode " << file << ": " << image.message;
        // This returns an empty Rgba rather than result, so a partly filled buffer never reaches
        // the pixel comparisons.
        return {};
    }

    result.width = (int) image.width;
    result.height = (int) image.height;
    return result;
}

// Reads the whole file unchanged so two encodings can be compared byte for byte.
std::vector<char> readBytes (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

struct Picture
{
    const char* name;
    int width;
    int height;
};

// Sizes are in pixels. The knob strip is 128 square frames of 166 pixels, and 128 × 166 = 21248.
const Picture pictures[] = {
    { "background.png", 1200, 1700 },
    { "knobStrip.png", 21248, 166 },
    { "meterOff.png", 408, 68 },
    { "meterOn.png", 408, 68 },
};

TEST (Artwork, CommittedPicturesHaveTheSizesTheEditorExpects)
{
    for (const auto& expected : pictures)
    {
        const auto picture = decode (resources / expected.name);
        EXPECT_EQ (picture.width, expected.width) << expected.name;
        EXPECT_EQ (picture.height, expected.height) << expected.name;
    }
}

TEST (Artwork, GeneratorRedrawsEveryCommittedPicture)
{
    std::string folder = (fs::temp_directory_path() / "velmora-artwork-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so afterwards folder
    // names the new directory.
    ASSERT_NE (mkdtemp (folder.data()), nullptr);

    // The destructor removes the folder on every way out, including an ASSERT that returns early.
    // The error_code overload keeps a failed removal from throwing inside a destructor.
    struct RemoveAfterwards
    {
        fs::path path;
        ~RemoveAfterwards()
        {
            std::error_code ignored;
            fs::remove_all (path, ignored);
        }
    } cleanup { folder };

    // Both paths are quoted so a space in either stays within one argument.
    const auto command = std::string ("\"") + VELMORA_ARTWORK_TOOL + "\" \"" + folder + "\"";
    ASSERT_EQ (std::system (command.c_str()), 0) << "velmora_artwork failed; it needs Debian's fonts-lato";

    for (const auto& picture : pictures)
    {
        const auto committed = resources / picture.name;
        const auto fresh = fs::path (folder) / picture.name;
        const auto committedPixels = decode (committed);
        const auto freshPixels = decode (fresh);

        ASSERT_EQ (freshPixels.width, committedPixels.width) << picture.name;
        ASSERT_EQ (freshPixels.height, committedPixels.height) << picture.name;
        // Pixels are compared first, then file bytes. When the pixels match but the bytes differ,
        // only the PNG encoding changed.
        EXPECT_TRUE (freshPixels.bytes == committedPixels.bytes)
            << "the generator now draws " << picture.name << " differently: run velmora_artwork editor/resources";
        EXPECT_TRUE (readBytes (fresh) == readBytes (committed))
            << "same pixels, different encoding of " << picture.name << ": regenerate it";
    }
}

//==============================================================================
struct Centroid
{
    // Sums coordinates. The means divide by count, so each caller checks count > 0 before reading
    // them.
    double x = 0.0, y = 0.0;
    int count = 0;

    void add (int px, int py)
    {
        x += px;
        y += py;
        ++count;
    }

    double meanX() const { return x / count; }
    double meanY() const { return y / count; }
};

// Both tests work on RGBA bytes and require alpha of at least 200, so faint edge pixels count as
// neither colour.
bool isLitOrange (const std::uint8_t* p) { return p[3] >= 200 && p[0] >= 220 && p[1] >= 100 && p[1] <= 215 && p[2] <= 110; }
bool isPointerWhite (const std::uint8_t* p) { return p[3] >= 200 && p[0] >= 200 && p[1] >= 200 && p[2] >= 190; }

// Angle clockwise from straight up, in degrees, as a knob's pointer is read.
double clockAngle (double dx, double dy) { return std::atan2 (dx, -dy) * 180.0 / 3.14159265358979; }

TEST (KnobStrip, PointerTurnsClockwiseFromLowerLeftToLowerRightAndTicksLightInTurn)
{
    const auto strip = decode (resources / "knobStrip.png");
    // Frames are square, with the strip's height as their side.
    const int size = strip.height;
    ASSERT_EQ (strip.width, size * 128);

    // -180 is the smallest value atan2 can give, so frame 0 always passes the first check.
    // Requiring a strictly rising angle means the pointer never crosses straight down, where the
    // angle jumps between 180 and -180.
    double previousAngle = -180.0;
    int previousOrange = 0;
    int firstOrange = 0;

    for (int frame = 0; frame < 128; ++frame)
    {
        Centroid pointer, orange;

        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const auto* p = strip.at (frame * size + x, y);

                if (isPointerWhite (p))
                    pointer.add (x, y);
                else if (isLitOrange (p))
                    orange.add (x, y);
            }

        ASSERT_GT (pointer.count, 0) << "frame " << frame;
        // This measures from the frame centre, 83. A pointer centroid at (40, 120) gives dx -43
        // and dy 37, an angle of about -130.7 degrees, which is lower left. Image y grows
        // downward, which is why clockAngle negates dy.
        const auto angle = clockAngle (pointer.meanX() - size / 2.0, pointer.meanY() - size / 2.0);
        ASSERT_GT (angle, previousAngle) << "frame " << frame;
        // The lit tick area never shrinks from one frame to the next.
        ASSERT_GE (orange.count, previousOrange) << "frame " << frame;

        if (frame == 0)
        {
            EXPECT_LT (angle, -90.0) << "frame 0 points to the lower left";
            ASSERT_GT (orange.count, 0) << "frame 0 lights its first tick";
            EXPECT_LT (orange.meanX(), size / 2.0);
            EXPECT_GT (orange.meanY(), size / 2.0);
            firstOrange = orange.count;
        }

        if (frame == 127)
        {
            EXPECT_GT (angle, 90.0) << "frame 127 points to the lower right";
            // The last frame must light more than 15 times the first frame's orange pixels.
            EXPECT_GT (orange.count, 15 * firstOrange) << "frame 127 lights every tick";
        }

        previousAngle = angle;
        previousOrange = orange.count;
    }
}

//==============================================================================
struct LampHue
{
    const char* name;
    bool (*matches) (double r, double g, double b);
};

// These test the mean red, green and blue of a lamp's centre, on a 0 to 255 scale.
bool isGreen (double r, double g, double b) { return g > r + 60 && g > b + 60; }
bool isYellow (double r, double g, double b) { return r > 180 && g > 150 && b < r - 100; }
bool isRed (double r, double g, double b) { return r > g + 100 && r > b + 100; }

// Lamps run from left to right: four green, then yellow, then red.
const LampHue lampHues[] = {
    { "green", isGreen }, { "green", isGreen }, { "green", isGreen }, { "green", isGreen }, { "yellow", isYellow }, { "red", isRed },
};

// These are Rec. 709 weights applied to the raw bytes without linearising; the values are only
// compared with each other.
double luma (const std::uint8_t* p) { return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]; }

// The editor cuts the lit picture at whole sixths, so each lamp, glow included, must stay in its sixth.
TEST (Meter, EachLampLightsInItsOwnSixthGreenThenYellowThenRed)
{
    const auto unlit = decode (resources / "meterOff.png");
    const auto lit = decode (resources / "meterOn.png");
    ASSERT_EQ (lit.width, unlit.width);
    ASSERT_EQ (lit.height, unlit.height);

    // 408 / 6 = 68, so lamp i spans x from 68i to 68i + 67.
    const int sixth = lit.width / 6;

    for (int lamp = 0; lamp < 6; ++lamp)
    {
        SCOPED_TRACE (std::string ("lamp ") + std::to_string (lamp) + ", " + lampHues[lamp].name);
        const int left = lamp * sixth;

        for (int y = 0; y < lit.height; ++y)
        {
            // All four bytes, alpha included, must match on the sixth's outer columns, so a cut
            // there shows no trace of the lamp.
            EXPECT_TRUE (std::equal (lit.at (left, y), lit.at (left, y) + 4, unlit.at (left, y))) << "left edge, row " << y;
            EXPECT_TRUE (std::equal (lit.at (left + sixth - 1, y), lit.at (left + sixth - 1, y) + 4, unlit.at (left + sixth - 1, y)))
                << "right edge, row " << y;
        }

        // The changed pixels must centre within 2 pixels of the sixth's middle; for lamp 2 that is
        // x 170, y 34.
        Centroid changed;
        double r = 0, g = 0, b = 0, litLuma = 0, unlitLuma = 0;
        int lens = 0;

        for (int y = 0; y < lit.height; ++y)
            for (int x = left; x < left + sixth; ++x)
            {
                if (! std::equal (lit.at (x, y), lit.at (x, y) + 4, unlit.at (x, y)))
                    changed.add (x, y);

                // The window spans offsets below sixth / 6 = 11 and height / 6 = 11, a 21 by 21
                // pixel square at the lamp's centre.
                if (std::abs (x - (left + sixth / 2)) < sixth / 6 && std::abs (y - lit.height / 2) < lit.height / 6)
                {
                    const auto* p = lit.at (x, y);
                    r += p[0], g += p[1], b += p[2];
                    litLuma += luma (p);
                    unlitLuma += luma (unlit.at (x, y));
                    ++lens;
                }
            }

        ASSERT_GT (changed.count, 0);
        EXPECT_NEAR (changed.meanX(), left + sixth / 2.0, 2.0);
        EXPECT_NEAR (changed.meanY(), lit.height / 2.0, 2.0);
        EXPECT_TRUE (lampHues[lamp].matches (r / lens, g / lens, b / lens)) << r / lens << ", " << g / lens << ", " << b / lens;
        // Summed over the same window, the lit lamp must be more than twice as bright as the unlit
        // one.
        EXPECT_LT (unlitLuma * 2.0, litLuma) << "an unlit lamp must look dark beside a lit one";
    }
}

//==============================================================================
double relativeLuminance (const std::uint8_t* p)
{
    // Converts each sRGB byte to linear light, then weights the channels, giving 0 for black up to
    // 1 for white.
    auto linear = [] (std::uint8_t c)
    {
        const auto v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
    };

    return 0.2126 * linear (p[0]) + 0.7152 * linear (p[1]) + 0.0722 * linear (p[2]);
}

struct TextArea
{
    const char* what;
    double x, y, width, height; // editor coordinates
    std::uint8_t textColour[4];
};

// The editor's text, in the colours it draws with.
const TextArea textAreas[] = {
    { "held chord", 155, 125, 100, 80, { 0xff, 0xa5, 0x00, 0xff } },
    { "second chord", 270, 135, 80, 20, { 0xff, 0xa5, 0x00, 0xff } },
    { "third chord", 270, 190, 80, 20, { 0xff, 0xa5, 0x00, 0xff } },
    { "tuning value", 75, 278, 50, 12, { 0xff, 0xff, 0xff, 0xff } },
    { "gate value", 275, 278, 50, 12, { 0xff, 0xff, 0xff, 0xff } },
    { "version", 250, 551, 50, 12, { 0x80, 0x80, 0x80, 0xff } },
};

TEST (Background, TextStaysReadableWhereTheEditorWritesIt)
{
    const auto background = decode (resources / "background.png");
    ASSERT_EQ (background.width, 1200);
    // The editor is 400 by 566 units, so x scales by 3 and y by 1700 / 566, about 3.0035.
    const double scaleX = background.width / 400.0;
    const double scaleY = background.height / 566.0;

    for (const auto& area : textAreas)
    {
        double lightest = 0.0;

        // This converts the area to a pixel box; the tuning value's x of 75 to 125 becomes pixels
        // 225 to 374.
        for (int y = (int) (area.y * scaleY); y < (int) ((area.y + area.height) * scaleY); ++y)
            for (int x = (int) (area.x * scaleX); x < (int) ((area.x + area.width) * scaleX); ++x)
                lightest = std::max (lightest, relativeLuminance (background.at (x, y)));

        // Contrast as the web's accessibility guidelines measure it; 4.5 suits small text.
        const auto contrast = (relativeLuminance (area.textColour) + 0.05) / (lightest + 0.05);
        // Only the lightest pixel is used, and the text colour is taken as the lighter side.
        // Orange text (luminance about 0.48) therefore needs every background pixel at or below
        // about 0.068, and the grey version text (about 0.216) needs at most about 0.009.
        EXPECT_GE (contrast, 4.5) << area.what;
    }
}
} // namespace
