#pragma once
// The tags by which the dialogs, the platform bridge, the hosts and the tests
// find the in-game layer: the running scene's child kGameSceneRootTag (the game
// scene's root layer) holds it as child kGameLayerTag.

constexpr int kGameSceneRootTag = 41;
constexpr int kGameLayerTag = 39;
