/*
 * Builds an armature by name, checks the movement before the node joins the parent, and leaves the
 * node's removal to the movement's own first event.
 */
#include "rules/OneShotEffect.h"

#include "anim/Armature.h"

engine::Armature* playOneShotEffect(engine::Node* parent, const std::string& armature,
                                    const std::string& movement, const engine::Vec2& position,
                                    int zOrder) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::Armature* effect = engine::Armature::create(armature);
    if (!hasMovement(effect, movement)) {
        return nullptr; // the autorelease pool takes the unused node
    }
    effect->setPosition(position);
    parent->addChild(effect, zOrder);
    effect->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* played, engine::MovementEventType, const std::string&) {
            // Cleared before the removal, so a further event cannot ask for it again.
            played->getAnimation()->setMovementEventCallFunc(nullptr);
            played->removeFromParent();
        });
    // Started last, when the callback that removes the node is already in place.
    effect->getAnimation()->play(movement);
    return effect;
}

bool hasMovement(const engine::Armature* armature, const std::string& movement) {
    return armature != nullptr && armature->getArmatureData() != nullptr &&
           armature->getArmatureData()->findMovement(movement) != nullptr;
}
