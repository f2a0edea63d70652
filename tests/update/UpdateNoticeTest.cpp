/*
 * Tests the update notice. createUpdateNoticePicture must draw a 300×300 picture of dark grey-only
 * text on white, centred, in one to three lines. showUpdateNotice must open an always-on-top,
 * opaque, shadowless window named "Info", centred on the primary display and painting exactly that
 * picture. The window must close on a mouse click and by itself after about eight seconds. Helpers
 * summarise ink, turn raw screen captures into images and send clicks through the window's peer.
 * The fixture closes every notice after each test, so notice counts start at zero.
 */
#include "UpdateNotice.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // Brightness below one half counts as ink, so light anti-aliased edge pixels are left out of
    // the counts.
    bool isDark (juce::Colour c)     { return c.getBrightness() < 0.5f; }

    struct InkSummary
    {
        int darkPixels = 0;
        int nonGreyPixels = 0;
        int textLines = 0;
        juce::Rectangle<int> inkBounds;
    };

    // Counts the dark pixels, how many rows of text they form and where they are.
    InkSummary summariseInk (const juce::Image& picture)
    {
        InkSummary summary;
        bool previousRowHadInk = false;

        for (int y = 0; y < picture.getHeight(); ++y)
        {
            bool rowHasInk = false;

            for (int x = 0; x < picture.getWidth(); ++x)
            {
                const auto c = picture.getPixelAt (x, y);

                // A pixel whose three channels are not all equal counts as non-grey, so any tinted
                // edge pixel in the text shows up.
                if (c.getRed() != c.getGreen() || c.getGreen() != c.getBlue())
                    ++summary.nonGreyPixels;

                if (isDark (c))
                {
                    ++summary.darkPixels;
                    rowHasInk = true;
                    summary.inkBounds = summary.inkBounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                                    : summary.inkBounds.getUnion ({ x, y, 1, 1 });
                }
            }

            // A text line starts at a row with ink that follows a row without ink. For example,
            // ink on rows 10–25 and 40–55 gives textLines 2.
            if (rowHasInk && ! previousRowHadInk)
                ++summary.textLines;

            previousRowHadInk = rowHasInk;
        }

        return summary;
    }

    juce::Image toImage (const std::vector<std::uint32_t>& pixels, int width, int height)
    {
        juce::Image image (juce::Image::RGB, width, height, false);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour (0xff000000u | pixels[(size_t) (y * width + x)]));

        return image;
    }

    void click (juce::Component& component)
    {
        // The click goes through the window's peer, the same path real mouse input takes, rather
        // than calling the component's handlers directly.
        auto* peer = component.getPeer();
        ASSERT_NE (peer, nullptr);

        const auto where = component.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::currentTimeMillis();

        // A left-button press at the centre, then a release with no buttons held 50 ms later, make
        // one click.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys::leftButtonModifier,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 50);
    }

    class UpdateNoticeWindow : public ::testing::Test
    {
    protected:
        // Runs even when a test fails part way, so no notice is left over to change the next
        // test's counts.
        void TearDown() override     { UpdateTest::closeAllNotices(); }
    };
}

TEST_F (UpdateNoticeWindow, PictureIsTheMessageInBlackOnWhiteInAtMostThreeLines)
{
    const auto picture = createUpdateNoticePicture ("Velmora");

    EXPECT_EQ (picture.getFormat(), juce::Image::RGB);
    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 300, 300));

    // All four corners must be exactly opaque white, which also checks that nothing is drawn to
    // the picture's edges.
    for (auto corner : { juce::Point<int> (0, 0), { 299, 0 }, { 0, 299 }, { 299, 299 } })
        EXPECT_EQ (picture.getPixelAt (corner.x, corner.y).getARGB(), 0xffffffffu);

    const auto ink = summariseInk (picture);
    EXPECT_EQ (ink.nonGreyPixels, 0);
    EXPECT_GT (ink.darkPixels, 500);
    EXPECT_GE (ink.textLines, 1);
    EXPECT_LE (ink.textLines, 3);
    // The centre of the ink's bounding box must lie within 10 pixels of the picture's centre at
    // (150, 150).
    EXPECT_NEAR (ink.inkBounds.getCentreX(), 150, 10);
    EXPECT_NEAR (ink.inkBounds.getCentreY(), 150, 10);

    // The name is part of the message.
    EXPECT_NE (summariseInk (createUpdateNoticePicture ("X")).darkPixels, ink.darkPixels);
}

TEST_F (UpdateNoticeWindow, IsAnInfoWindowOfThePictureCentredOnTopWithoutShadow)
{
    showUpdateNotice ("Velmora");

    const auto notices = UpdateTest::getOpenNotices();
    ASSERT_EQ (notices.size(), 1);
    auto& notice = *notices.getFirst();

    EXPECT_EQ (notice.getName(), "Info");
    EXPECT_EQ (notice.getBounds().getWidth(), 300);
    EXPECT_EQ (notice.getBounds().getHeight(), 300);
    EXPECT_TRUE (notice.isVisible());
    EXPECT_TRUE (notice.isAlwaysOnTop());
    EXPECT_TRUE (notice.isOpaque());

    ASSERT_NE (notice.getPeer(), nullptr);
    // The peer must be created without the drop-shadow style bit.
    EXPECT_EQ (notice.getPeer()->getStyleFlags() & juce::ComponentPeer::windowHasDropShadow, 0);

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Allows one pixel for rounding when the user area's size is odd.
    EXPECT_NEAR (notice.getScreenBounds().getCentreX(), screen.getCentreX(), 1);
    EXPECT_NEAR (notice.getScreenBounds().getCentreY(), screen.getCentreY(), 1);

    const auto snapshot = notice.createComponentSnapshot (notice.getLocalBounds());
    const auto expected = createUpdateNoticePicture ("Velmora");
    int differing = 0;

    // Counts every pixel where the window's own rendering differs from the picture, so the window
    // must draw the picture and nothing else.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            differing += snapshot.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;

    EXPECT_EQ (differing, 0);
}

TEST_F (UpdateNoticeWindow, AppearsOnTheScreen)
{
    // Where the window will be, and a margin around it, before it opens.
    const int margin = 20;
    const auto screenArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // The 300×300 window centred in the user area, grown by 20 on each side, gives a 340×340
    // region to capture.
    const auto area = juce::Rectangle<int> (300, 300).withCentre (screenArea.getCentre()).expanded (margin);
    std::vector<std::uint32_t> pixels;
    UpdateTest::runMessagesFor (500); // windows of earlier tests are gone from the screen
    // The background is captured before the notice opens so the margin can be compared with it
    // afterwards.
    ASSERT_TRUE (UpdateTest::captureScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight(), pixels));
    const auto background = toImage (pixels, area.getWidth(), area.getHeight());

    showUpdateNotice ("Velmora");

    const auto notices = UpdateTest::getOpenNotices();
    ASSERT_EQ (notices.size(), 1);
    // Checks that the window opened exactly where the capture region expects it; otherwise every
    // comparison below would look at the wrong pixels.
    ASSERT_EQ (notices.getFirst()->getScreenBounds().expanded (margin), area);

    juce::Image captured;

    const auto painted = UpdateTest::runMessagesUntil ([&]
    {
        if (! UpdateTest::captureScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight(), pixels))
            return false;

        captured = toImage (pixels, area.getWidth(), area.getHeight());
        // Pixel (21, 21) lies just inside the window's top-left corner and turns white once the
        // window is on the screen. The capture repeats until then, for up to 20 s.
        return captured.getPixelAt (margin + 1, margin + 1) == juce::Colours::white;
    }, 20000);

    ASSERT_TRUE (painted) << "the notice was never drawn on the screen";

    // Only the 300×300 window part of the capture, inside the margin, is summarised.
    const auto inside = summariseInk (captured.getClippedImage ({ margin, margin, 300, 300 }));
    EXPECT_GT (inside.darkPixels, 500);
    EXPECT_LE (inside.textLines, 3);

    int changedOutside = 0;

    // Every pixel in the 20-pixel margin must equal the background captured before the notice
    // opened.
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            if (! juce::Rectangle<int> (margin, margin, 300, 300).contains (x, y) && captured.getPixelAt (x, y) != background.getPixelAt (x, y))
                ++changedOutside;

    EXPECT_EQ (changedOutside, 0) << "something is drawn around the window (a shadow?)";

    // The whole screen, for a person to look at.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;

    // A failed full-screen capture skips the screenshot without failing the test.
    if (UpdateTest::captureScreen (0, 0, screen.getWidth(), screen.getHeight(), pixels))
    {
        const juce::File folder (VELMORA_TEST_SCREENSHOT_DIR);
        folder.createDirectory();
        const auto file = folder.getChildFile ("update-notice.png");
        // The old file is deleted first because FileOutputStream appends to an existing file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (toImage (pixels, screen.getWidth(), screen.getHeight()), out));
    }
}

TEST_F (UpdateNoticeWindow, EveryNoticeClosesAtTheNextMouseClick)
{
    showUpdateNotice ("Velmora");
    showUpdateNotice ("Velmora");
    // Showing a second notice for the same name opens another window instead of replacing the
    // first.
    ASSERT_EQ (UpdateTest::getOpenNotices().size(), 2);

    UpdateTest::runMessagesFor (200);
    // After 200 ms of messages both are still open, so the closing below comes from the click and
    // not from a timer.
    ASSERT_EQ (UpdateTest::getOpenNotices().size(), 2);

    // Only the first notice is clicked, yet the wait below requires both to close.
    click (*UpdateTest::getOpenNotices().getFirst());

    EXPECT_TRUE (UpdateTest::runMessagesUntil ([] { return UpdateTest::getOpenNotices().isEmpty(); }, 10000));
}

TEST_F (UpdateNoticeWindow, ClosesItselfAfterEightSeconds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    showUpdateNotice ("Velmora");
    ASSERT_EQ (UpdateTest::getOpenNotices().size(), 1);

    EXPECT_TRUE (UpdateTest::runMessagesUntil ([] { return UpdateTest::getOpenNotices().isEmpty(); }, 30000));

    // A lower bound only: a loaded machine can make it later, never earlier.
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 7900.0);
}
