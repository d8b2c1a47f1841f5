/*
 * Sets up a node placed by its origin, with a centred anchor and the Director's window size.
 */
#include "core/Scene.h"

#include "core/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
    auto* node = new Scene();
    return autoreleaseCreated(node, node->init());
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
