#pragma once
// The common background of the menu screens, "photo/bg_game&level&main.jpg"
// stretched (x and y apart) over the whole visible area; and the loading
// screen on it: the "loading" picture with a wheel above it that turns for
// ever (to 90, 180, 270 and 360 degrees, 0.5 s each).
//
// Both return an autoreleased sprite for the caller to add.

namespace engine {
class Sprite;
}

namespace MenuBackground {

constexpr const char* kPicture = "photo/bg_game&level&main.jpg";
constexpr const char* kLoadingPicture = "photo/loading.png";
constexpr const char* kSpinnerPicture = "photo/load_imge.png";

/// The background, centred on the visible area and stretched over it.
engine::Sprite* create();
/// The background with the loading picture and the turning wheel as its children.
engine::Sprite* createLoading();

} // namespace MenuBackground
