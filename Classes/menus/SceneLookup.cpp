/*
 * Walks down from the running scene by tag on every call and stores nothing, so a result should
 * not be kept across a scene change. A missing step ends the walk with null.
 */
#include "menus/SceneLookup.h"

#include "menus/CoinsShowTarget.h"
#include "menus/GameDialogHost.h"

#include "core/Director.h"
#include "core/Scene.h"

namespace SceneLookup {

namespace {

engine::Node* runningSceneChild(int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

} // namespace

engine::Node* gameSceneLayer() {
    return runningSceneChild(kGameSceneRootTag);
}

engine::Node* gameLayerNode() {
    engine::Node* sceneLayer = gameSceneLayer();
    return sceneLayer ? sceneLayer->getChildByTag(kGameLayerTag) : nullptr;
}

GameDialogHost* gameLayer() {
    // The cast gives null both for a missing node and for one of another type.
    return dynamic_cast<GameDialogHost*>(gameLayerNode());
}

engine::Node* menuSceneLayer() {
    return runningSceneChild(kMenuSceneLayerTag);
}

CoinsShowTarget* levelMap() {
    engine::Node* menu = menuSceneLayer();
    return menu ? dynamic_cast<CoinsShowTarget*>(menu->getChildByTag(kLevelMapTag)) : nullptr;
}

} // namespace SceneLookup
