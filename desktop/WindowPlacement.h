#pragma once
// Where the game's window goes and how large it is: the size asked for, the
// one remembered from the last run or the largest phone-shaped window, always
// fitted into the screen's usable area keeping its shape; and the file in the
// data folder that remembers the window's place and size between runs.
// Plain values and functions: WindowHost asks SDL for the screens and hands
// them in.

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool operator==(const WindowRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

namespace placement {

/// The shape of a phone held upright (9 : 16), which the window takes by default.
constexpr int kPhoneWidth = 9;
constexpr int kPhoneHeight = 16;
/// The file in the data folder that remembers the window.
constexpr const char* kFileName = "window.json";

/// width x height scaled down, keeping its shape, until it fits maxWidth x
/// maxHeight; unchanged when it fits already. Each side stays at least 1.
void fitWithin(int& width, int& height, int maxWidth, int maxHeight);

/// The largest 9 : 16 size that fits the area.
void largestPhoneShape(int areaWidth, int areaHeight, int& width, int& height);

/// The window's rectangle on one of the screens (their usable areas; the
/// first is the primary one): the size asked for (or the remembered one, or
/// the largest phone shape), fitted to the screen it lands on; at the
/// remembered place when the window fits there on the screen it was on,
/// else centred on that screen (the primary one when it lies on none).
WindowRect place(const std::vector<WindowRect>& usableAreas,
                 std::optional<std::pair<int, int>> askedSize,
                 const std::optional<WindowRect>& remembered);

/// The frame in a window of windowWidth x windowHeight: the largest
/// rectangle of the shape shapeWidth : shapeHeight, centred (x and y are its
/// offsets in the window).
WindowRect frameIn(int windowWidth, int windowHeight, int shapeWidth, int shapeHeight);

/// The remembered window in dataDir, or nothing (no file yet; a bad file is
/// logged and ignored).
std::optional<WindowRect> readRemembered(const std::string& dataDir);
/// Writes it; false (logged) when it cannot be written.
bool writeRemembered(const std::string& dataDir, const WindowRect& rect);

} // namespace placement
} // namespace desktop
