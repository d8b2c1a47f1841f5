// Where the window opens and how large: fitted into the screen keeping its
// shape, at the remembered place while that is on a screen; and the file
// that remembers it.

#include "WindowPlacement.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using desktop::WindowRect;
namespace placement = desktop::placement;
using Size = std::optional<std::pair<int, int>>;

// One call of place() and its answer. The first of the screens is the primary one, where the
// window goes when no remembered place applies; an empty asked or remembered means there is none.
struct PlaceCase {
    const char* what;
    std::vector<WindowRect> screens;
    Size asked;
    std::optional<WindowRect> remembered;
    WindowRect expected;
};

TEST(WindowPlacementTest, FitsTheScreenKeepingTheShape) {
    const WindowRect laptop{0, 27, 1366, 741};
    const WindowRect right{1366, 0, 1920, 1080};
    // Positions are worked out from the screen's own corner, here y 27. By default 741 / 16 gives
    // 46 whole steps, so 46 * 9 = 414 by 46 * 16 = 736, at x (1366 - 414) / 2 = 476 and y 27 + 5 /
    // 2 = 29. Scaling down drops the fraction: 1536 * 741 / 2048 = 555.75 becomes 555.
    const PlaceCase cases[] = {
        {"default: the largest 9:16 window, centred", {laptop}, {}, {}, {476, 29, 414, 736}},
        {"a size that fits is kept", {laptop}, Size({540, 600}), {}, {413, 97, 540, 600}},
        {"a taller size is scaled down, same shape",
         {laptop},
         Size({1536, 2048}),
         {},
         {405, 27, 555, 741}},
        {"a square larger both ways", {laptop}, Size({4000, 4000}), {}, {312, 27, 741, 741}},
        {"a wide size limited by the width",
         {{0, 0, 800, 1100}},
         Size({1600, 900}),
         {},
         {0, 325, 800, 450}},
        {"remembered size and place",
         {laptop},
         {},
         WindowRect{100, 50, 400, 700},
         {100, 50, 400, 700}},
        {"the size asked wins over the remembered one, at its place",
         {laptop},
         Size({300, 500}),
         WindowRect{100, 50, 400, 700},
         {100, 50, 300, 500}},
        {"remembered on the second screen",
         {laptop, right},
         {},
         WindowRect{1500, 100, 540, 960},
         {1500, 100, 540, 960}},
        {"remembered on a screen that is gone: centred on the primary",
         {laptop},
         {},
         WindowRect{1500, 100, 540, 960},
         {475, 27, 416, 741}},
        {"remembered larger than the screen now: fitted and centred",
         {laptop},
         {},
         WindowRect{0, 0, 900, 1600},
         {475, 27, 416, 741}},
    };
    for (const PlaceCase& c : cases) {
        const WindowRect got = placement::place(c.screens, c.asked, c.remembered);
        EXPECT_EQ(got, c.expected)
            << c.what << ": got " << got.x << "," << got.y << " " << got.width << "x" << got.height;
        const WindowRect& screen = c.screens.front();
        // A window remembered at x 1500 lies past the laptop's right edge at 1366 and is left out:
        // on the second screen it may keep its height of 960, more than the laptop's 741.
        if (!c.remembered || c.remembered->x < screen.x + screen.width) {
            EXPECT_LE(got.width, screen.width) << c.what;
            EXPECT_LE(got.height, screen.height) << c.what;
        }
    }
}

TEST(WindowPlacementTest, TheFrameKeepsItsShapeInAResizedWindow) {
    struct FrameCase {
        int window[2];
        int shape[2];
        WindowRect expected;
    };
    // The frame's size is rounded, not cut: 1100 * 540 / 960 = 618.75 gives 619, with a bar of
    // (800 - 619) / 2 = 90 on the left. In the 1 x 1 window 0.56 rounds up to 1, so the frame
    // never gets a width of zero there.
    const FrameCase cases[] = {
        {{540, 960}, {540, 960}, {0, 0, 540, 960}},     // as it opened
        {{1080, 1920}, {540, 960}, {0, 0, 1080, 1920}}, // larger, same shape
        {{800, 1100}, {540, 960}, {90, 0, 619, 1100}},  // fullscreen on a wider screen: bars
        {{450, 1000}, {540, 960}, {0, 100, 450, 800}},  // narrower: bars above and below
        {{1, 1}, {540, 960}, {0, 0, 1, 1}},
    };
    for (const FrameCase& c : cases) {
        const WindowRect got = placement::frameIn(c.window[0], c.window[1], c.shape[0], c.shape[1]);
        EXPECT_EQ(got, c.expected) << c.window[0] << "x" << c.window[1] << ": got " << got.x << ","
                                   << got.y << " " << got.width << "x" << got.height;
    }
}

TEST(WindowPlacementTest, RemembersThePlaceAndIgnoresABadFile) {
    const std::filesystem::path folder =
        std::filesystem::path(BUBBLE_BINARY_DIR) / "window-placement-test";
    // Leftovers of an earlier run would make the first read find a file, where it must find none.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(placement::readRemembered(folder.string()));

    // A negative x is a valid place and has to survive the round trip.
    ASSERT_TRUE(placement::writeRemembered(folder.string(), {-20, 40, 450, 800}));
    const std::optional<WindowRect> read = placement::readRemembered(folder.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (WindowRect{-20, 40, 450, 800}));
    EXPECT_FALSE(std::filesystem::exists(folder / "window.json.new"));

    // Nothing at all, missing keys, an array instead of an object, a width of zero and a width
    // that is text: each has to count as no remembered place.
    for (const char* bad :
         {"", "{\"x\": 1}", "[1, 2, 3, 4]", "{\"x\": 0, \"y\": 0, \"width\": 0, \"height\": 800}",
          "{\"x\": 0, \"y\": 0, \"width\": \"wide\", \"height\": 800}"}) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before it is read.
        std::ofstream(folder / "window.json") << bad;
        testing_support::LogCapture log;
        EXPECT_FALSE(placement::readRemembered(folder.string())) << bad;
        EXPECT_EQ(log.count({"window.json", "the window takes its default place"}), 1) << bad;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
