// Falling bubbles that never reach a pot: those that come to rest outside an
// opening, or fall too long, leave play.

#include "rules/RemoveLogic.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "rules/ContactListener.h"

#include "core/Log.h"

#include <box2d/box2d.h>

#include <vector>

namespace {

/// True while the body touches a pot opening (it is about to be swallowed).
bool touchesOpening(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        if (!edge->contact->IsTouching()) {
            continue;
        }
        const engine::Node* node = ContactListener::nodeOf(edge->other->GetFixtureList());
        if (node != nullptr && BodyTag::isOpening(node->getTag())) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<Bubbles*> RemoveLogic::bubblesWithBodies() const {
    std::vector<Bubbles*> bubbles;
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (Bubbles* bubble = Bubbles::fromBody(body)) {
            bubbles.push_back(bubble);
        }
    }
    return bubbles;
}

void RemoveLogic::retireRestingBubbles(float dt) {
    const unsigned long change = m_board->field().changeCount();
    if (m_noFallSeenAt == change) {
        return; // none fell at the last look, and no fall can have started since
    }
    bool anyFalling = false;
    std::vector<Bubbles*> resting; // rarely any: no allocation in a normal frame
    std::vector<FallClock> clocks;
    clocks.reserve(m_fallClocks.size());
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        Bubbles* bubble = Bubbles::fromBody(body);
        if (bubble == nullptr || !bubble->getIsfall()) {
            continue;
        }
        anyFalling = true;
        if (touchesOpening(body)) {
            continue; // being swallowed
        }
        const float falling = fallTimeOf(body) + dt;
        clocks.push_back(FallClock{body, falling});
        const bool asleep = !body->IsAwake() && !bubble->getIsSleep();
        const bool crawling = body->GetLinearVelocity().Length() < kRestSpeed;
        bubble->setRestTime(asleep || crawling ? bubble->getRestTime() + dt : 0.0f);
        if (asleep || bubble->getRestTime() >= kRestTimeout || falling >= kLongestFall) {
            resting.push_back(bubble);
        }
    }
    m_fallClocks.swap(clocks);
    m_noFallSeenAt = anyFalling ? kNoLookYet : change;
    for (Bubbles* bubble : resting) {
        const b2Vec2 at = bubble->GetBody()->GetPosition();
        engine::log("rules: a falling bubble %s at (%d, %d) outside the pots; "
                    "taken out of play without score",
                    bubble->getRestTime() > 0 ? "came to rest" : "kept moving",
                    static_cast<int>(at.x * kPixelsPerMetre),
                    static_cast<int>(at.y * kPixelsPerMetre));
        bubble->setIsMoving(false);
        m_board->removeFromBubbleList(bubble);
        bubble->removeBubble2();
    }
}

float RemoveLogic::fallTimeOf(const b2Body* body) const {
    for (const FallClock& clock : m_fallClocks) {
        if (clock.body == body) {
            return clock.seconds;
        }
    }
    return 0.0f;
}
