#include "board/BodySync.h"

#include "board/BubbleLauncher.h"
#include "board/Bubbles.h"
#include "board/PhysicsUnits.h"

#include <box2d/box2d.h>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

engine::Node* nodeOfBody(b2Body* body) {
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

void holdShotSpeed(b2Body* body) {
    const b2Vec2 velocity = body->GetLinearVelocity();
    const float speed = velocity.Length();
    if (speed <= 0.0f) {
        return;
    }
    body->SetLinearVelocity((kShotSpeed / speed) * velocity);
    body->SetAwake(true);
}

/// Asks the memory for a body's node and the bubble the node belongs to ahead
/// of their turn: the walk is bound by waiting for them, not by its own work.
void prefetchNodeOf(b2Body* body) {
    if (body) {
        __builtin_prefetch(reinterpret_cast<const void*>(body->GetUserData().pointer));
    }
}

void prefetchBubbleOf(b2Body* body) {
    if (const engine::Node* node = body ? nodeOfBody(body) : nullptr) {
        __builtin_prefetch(node->getUserData());
    }
}

} // namespace

BodyWalkFindings syncBodiesToSprites(b2World& world, float scrollOffset, bool showAll) {
    BodyWalkFindings findings;
    b2Body* first = world.GetBodyList();
    prefetchNodeOf(first);
    prefetchNodeOf(first ? first->GetNext() : nullptr);
    for (b2Body* body = first; body; body = body->GetNext()) {
        b2Body* next = body->GetNext();
        prefetchBubbleOf(next);
        prefetchNodeOf(next ? next->GetNext() : nullptr);
        engine::Node* node = nodeOfBody(body);
        if (!node) {
            continue;
        }
        body->SetSleepingAllowed(true);
        if (node->getActionByTag(kShooterMoveActionTag)) {
            continue;
        }
        const b2Vec2 position = body->GetPosition();
        Bubbles* bubble = Bubbles::fromSpriteNode(node);
        if (!bubble) {
            node->setPosition(ToPoints(position));
            continue;
        }
        node->setVisible(true);
        const float offset = bubble->getRowIndex() != -1 ? scrollOffset : 0.0f;
        node->setPosition(position.x * kPixelsPerMetre, position.y * kPixelsPerMetre - offset);
        if (bubble->getIsSleep()) {
            body->SetAwake(false);
        }
        if (bubble->getIsfall()) {
            node->setRotation(-body->GetAngle() * kRadiansToDegrees);
        }
        findings.anyMoving = findings.anyMoving || bubble->getIsMoving();
        if (bubble->getIsHuoQiu()) {
            findings.fireBall = bubble;
        }
        if (bubble->getRowIndex() == -1 && bubble->getIsMoving()) {
            findings.flying = bubble;
            if (bubble->getIsShootBubble()) {
                holdShotSpeed(body);
            }
        }
        node->setVisible(showAll || bubble->getIsReadyShow());
    }
    return findings;
}
