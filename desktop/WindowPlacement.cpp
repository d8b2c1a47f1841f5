/*
 * Computes where the window goes and the frame inside it with plain integer geometry, and keeps
 * the window's rectangle in a small JSON file between runs. place() settles the screen first, then
 * the size, then the position, since whether the old position still works depends on the fitted
 * size. readRemembered() supplies its optional rectangle, and writeRemembered() emits the same
 * four keys the reader requires. Nothing is held in memory between calls.
 */
#include "WindowPlacement.h"

#include "core/Log.h"
#include "core/StrictJsonReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace desktop {
namespace placement {

namespace {

// Largest remembered side accepted. Positions may reach four times this in either direction, as a
// screen left of or above the primary one has negative coordinates; the limits also keep the sums
// in place() far from int overflow.
constexpr int kMaxSide = 8192;

std::string filePath(const std::string& dataDir) {
    return dataDir + "/" + kFileName;
}

/// The area the point lies in, or null.
const WindowRect* areaAt(const std::vector<WindowRect>& areas, int x, int y) {
    // The first match wins where areas overlap. The result points into the caller's vector and
    // lives no longer than it.
    for (const WindowRect& area : areas) {
        if (area.contains(x, y)) {
            return &area;
        }
    }
    return nullptr;
}

} // namespace

void fitWithin(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= maxWidth && height <= maxHeight) {
        return;
    }
    // The tighter side sets the scale, and rounding down keeps the result inside: 1080 x 1920 in
    // 1600 x 900 gives 0.46875, so 506 x 900.
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}

void largestPhoneShape(int areaWidth, int areaHeight, int& width, int& height) {
    // Whole multiples of 9 x 16 keep the ratio exact: 1920 x 1040 gives min(213, 65) = 65, so 585
    // x 1040. A smaller area still yields 9 x 16, which place() then shrinks.
    const int unit = std::max(1, std::min(areaWidth / kPhoneWidth, areaHeight / kPhoneHeight));
    width = unit * kPhoneWidth;
    height = unit * kPhoneHeight;
}

WindowRect place(const std::vector<WindowRect>& usableAreas,
                 std::optional<std::pair<int, int>> askedSize,
                 const std::optional<WindowRect>& remembered) {
    const WindowRect primary =
        usableAreas.empty() ? WindowRect{0, 0, 540, 960} : usableAreas.front();
    WindowRect rect;
    const WindowRect* screen = &primary;
    if (remembered) {
        // The centre of the old rectangle picks the screen, so a window hanging over an edge stays
        // with the screen holding its middle.
        const WindowRect* at = areaAt(usableAreas, remembered->x + remembered->width / 2,
                                      remembered->y + remembered->height / 2);
        screen = at ? at : &primary;
    }
    if (askedSize) {
        rect.width = askedSize->first;
        rect.height = askedSize->second;
    } else if (remembered) {
        rect.width = remembered->width;
        rect.height = remembered->height;
    } else {
        largestPhoneShape(screen->width, screen->height, rect.width, rect.height);
    }
    fitWithin(rect.width, rect.height, screen->width, screen->height);
    // Tests the fitted size, not the remembered one. On a 1920 wide screen at 0, x = 1500 with
    // width 540 would end at 2040, so the window is centred at x = 690.
    const bool keepsPlace = remembered && remembered->x >= screen->x &&
                            remembered->y >= screen->y &&
                            remembered->x + rect.width <= screen->x + screen->width &&
                            remembered->y + rect.height <= screen->y + screen->height;
    if (keepsPlace) {
        rect.x = remembered->x;
        rect.y = remembered->y;
    } else {
        rect.x = screen->x + (screen->width - rect.width) / 2;
        rect.y = screen->y + (screen->height - rect.height) / 2;
    }
    return rect;
}

WindowRect frameIn(int windowWidth, int windowHeight, int shapeWidth, int shapeHeight) {
    WindowRect frame{0, 0, std::max(1, windowWidth), std::max(1, windowHeight)};
    if (shapeWidth <= 0 || shapeHeight <= 0) {
        return frame;
    }
    // Enlarges as well as shrinks, unlike fitWithin(). Shape 540 x 960 in 1920 x 1080 scales by
    // 1.125 to 608 x 1080 at x = 656; the clamps stop rounding from passing the window's edge.
    const double scale = std::min(static_cast<double>(frame.width) / shapeWidth,
                                  static_cast<double>(frame.height) / shapeHeight);
    frame.width = std::clamp(static_cast<int>(std::lround(shapeWidth * scale)), 1, frame.width);
    frame.height = std::clamp(static_cast<int>(std::lround(shapeHeight * scale)), 1, frame.height);
    frame.x = (std::max(1, windowWidth) - frame.width) / 2;
    frame.y = (std::max(1, windowHeight) - frame.height) / 2;
    return frame;
}

std::optional<WindowRect> readRemembered(const std::string& dataDir) {
    const std::string path = filePath(dataDir);
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is passed over silently, so a first run logs nothing.
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    engine::StrictJsonReader reader;
    rapidjson::Document document;
    WindowRect rect;
    // Stops at the first failure, which can leave rect half filled; it is returned only when every
    // read succeeds.
    const bool read =
        reader.parse(text.str(), document) && reader.expectObject(document, "window") &&
        reader.readInt(document, "window", "x", rect.x, true, -kMaxSide * 4, kMaxSide * 4) &&
        reader.readInt(document, "window", "y", rect.y, true, -kMaxSide * 4, kMaxSide * 4) &&
        reader.readInt(document, "window", "width", rect.width, true, 1, kMaxSide) &&
        reader.readInt(document, "window", "height", rect.height, true, 1, kMaxSide);
    if (!read) {
        engine::log("bubble: %s: %s; the window takes its default place", path.c_str(),
                    reader.error().c_str());
        return std::nullopt;
    }
    return rect;
}

bool writeRemembered(const std::string& dataDir, const WindowRect& rect) {
    const std::string path = filePath(dataDir);
    const std::string partial = path + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << "{\"x\": " << rect.x << ", \"y\": " << rect.y << ", \"width\": " << rect.width
            << ", \"height\": " << rect.height << "}\n";
        // Pushes buffered bytes out so that a failed write shows in the stream's state before the
        // old file is replaced.
        out.flush();
        if (!out) {
            engine::log("bubble: cannot write %s: the window's place is not remembered",
                        partial.c_str());
            std::remove(partial.c_str());
            return false;
        }
    }
    // Replaced whole, so a run that ends half-way leaves the old file.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        engine::log("bubble: cannot write %s: the window's place is not remembered", path.c_str());
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace placement
} // namespace desktop
