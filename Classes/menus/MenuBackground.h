#pragma once
// The common background of the menu screens, "photo/bg_game&level&main.jpg"
// stretched (x and y apart) over the whole visible area; the loading screen
// on it: the "loading" picture with a wheel above it that turns for ever (to
// 90, 180, 270 and 360 degrees, 0.5 s each); and where a 720 x 1280 layout
// stands on a screen of another shape.
//
// The two makers return an autoreleased sprite for the caller to add.

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace MenuBackground {

constexpr const char* kPicture = "photo/bg_game&level&main.jpg";
constexpr const char* kLoadingPicture = "photo/loading.png";
constexpr const char* kSpinnerPicture = "photo/load_imge.png";

/// The background, centred on the visible area and stretched over it.
engine::Sprite* create();
/// Centres and stretches a background made by create() over the visible area as it is now.
void coverVisibleArea(engine::Sprite* background);
/// The background with the loading picture and the turning wheel on it, both
/// drawn unstretched.
engine::Sprite* createLoading();

/// Puts a node (its anchor point) at the middle of the visible area.
void centreOnVisibleArea(engine::Node* node);

/// Puts a node holding a 720 x 1280 layout in the middle of the visible area:
/// right by the play column's offset on a wider screen, up or down by half of
/// what the visible height differs from 1280.
void centreDesignLayout(engine::Node* layoutHolder);

/// Moves a widget that the layout's root places at the design's top edge
/// (y 1280) to the top edge of the screen, wherever its holder stands, so what
/// it holds stays in the corners of a taller screen.
void hangFromTop(const engine::Node* layoutHolder, engine::Node* widget);

/// Stretches a layout's full-width picture (a bar's background, drawn 720
/// wide) across the whole visible width, so on a screen wider than the play
/// column it reaches both edges instead of stopping at the column.
void spanVisibleWidth(engine::Node* picture);

} // namespace MenuBackground
