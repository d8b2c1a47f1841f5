#pragma once
// Finding the layers the dialogs talk to in the running scene: the in-game
// layer is the running scene's child 41, child 39; the menu scene's root
// layer is its child 42. All answers are null when the node is not there.

#include "progress/GameSceneTags.h"

class CoinsShowTarget;
class GameDialogHost;

namespace engine {
class Node;
}

namespace SceneLookup {

constexpr int kMenuSceneLayerTag = 42;
constexpr int kLevelMapTag = 40;
constexpr int kFreeCoinsOfferTag = 35;

engine::Node* gameSceneLayer();
engine::Node* gameLayerNode();
GameDialogHost* gameLayer();
engine::Node* menuSceneLayer();
/// The menu scene's level map when it shows the coins.
CoinsShowTarget* levelMap();

} // namespace SceneLookup
