#include "core/Scene.h"

#include "core/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create() {
    return createNode<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
