/*
 * Walks the world's body list after the step, moves each body's node to it and gathers what the
 * board must act on once the walk is over. Each list position remembers its body and whether it
 * was left resting. While the field count, scroll offset and show flag are unchanged, a resting
 * body that is still asleep is skipped. Any difference in those three makes the next walk visit
 * every body again.
 */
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

// Rescales the velocity to kShotSpeed and keeps its direction: at 50 m/s, (3, 4) has speed 5 and
// becomes (30, 40). A body standing still has no direction to keep, and dividing by its speed
// would fail, so it is left alone.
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

// Reads the node to find its bubble, so the node should already be in cache. That is why the walk
// asks for nodes two bodies ahead and for bubbles one ahead.
void prefetchBubbleOf(b2Body* body) {
    if (const engine::Node* node = body ? nodeOfBody(body) : nullptr) {
        // The bubble's first lines, its state among them.
        if (const char* bubble = static_cast<const char*>(node->getUserData())) {
            for (int line = 0; line < 4; ++line) {
                __builtin_prefetch(bubble + 64 * line);
            }
        }
    }
}

} // namespace

BodyWalkFindings BodySync::syncBodiesToSprites(b2World& world, float scrollOffset, bool showAll,
                                               unsigned long fieldChange) {
    const bool sameField = m_hasWalked && fieldChange == m_fieldChange &&
                           scrollOffset == m_scrollOffset && showAll == m_showAll;
    BodyWalkFindings findings;
    size_t index = 0;
    b2Body* first = world.GetBodyList();
    prefetchNodeOf(first);
    prefetchNodeOf(first ? first->GetNext() : nullptr);
    for (b2Body* body = first; body; body = body->GetNext(), ++index) {
        b2Body* next = body->GetNext();
        if (index == m_walked.size()) {
            m_walked.emplace_back();
        }
        Walked& walked = m_walked[index];
        // The same body in the same place of the list as at the last walk.
        if (sameField && walked.body == body && walked.resting && !body->IsAwake()) {
            // Skipping loses no finding: syncBody marks a body as resting only when its bubble is
            // neither moving nor a fire ball.
            continue;
        }
        prefetchBubbleOf(next);
        prefetchNodeOf(next ? next->GetNext() : nullptr);
        walked.body = body;
        walked.resting = syncBody(body, scrollOffset, showAll, findings);
    }
    // Drops the entries past the end of a list that has become shorter, so they cannot match a
    // body later.
    m_walked.resize(index);
    m_hasWalked = true;
    m_fieldChange = fieldChange;
    m_scrollOffset = scrollOffset;
    m_showAll = showAll;
    return findings;
}

bool BodySync::syncBody(b2Body* body, float scrollOffset, bool showAll,
                        BodyWalkFindings& findings) {
    engine::Node* node = nodeOfBody(body);
    if (!node) {
        return false;
    }
    body->SetSleepingAllowed(true);
    // The early return also keeps this bubble out of the findings, so it does not count as moving
    // here.
    if (node->getActionByTag(kShooterMoveActionTag)) {
        return false;
    }
    const b2Vec2 position = body->GetPosition();
    Bubbles* bubble = Bubbles::fromSpriteNode(node);
    if (!bubble) {
        node->setPosition(ToPoints(position));
        return false;
    }
    const BubbleState& state = bubble->getState();
    node->setVisible(true);
    // Row -1 means out of the grid, where no offset applies. With an offset of 100, a field body
    // at 600 points puts its picture at 500, and the container standing at 100 brings it back to
    // 600.
    const float offset = state.RowIndex != -1 ? scrollOffset : 0.0f;
    node->setPosition(position.x * kPixelsPerMetre, position.y * kPixelsPerMetre - offset);
    if (state.IsSleep) {
        body->SetAwake(false);
    }
    if (state.Isfall) {
        // The sign flips and radians become degrees: a body angle of 0.5 gives a rotation of about
        // -28.6.
        node->setRotation(-body->GetAngle() * kRadiansToDegrees);
    }
    findings.anyMoving = findings.anyMoving || state.IsMoving;
    if (state.IsHuoQiu) {
        findings.fireBall = bubble;
    }
    // Any moving bubble outside the grid is reported, but only one marked as a shot has its speed
    // held.
    if (state.RowIndex == -1 && state.IsMoving) {
        findings.flying = bubble;
        if (state.IsShootBubble) {
            holdShotSpeed(body);
        }
    }
    // A hidden bubble never counts as resting, so the walk keeps visiting it and notices when
    // IsReadyShow turns on.
    const bool shown = showAll || state.IsReadyShow;
    node->setVisible(shown);
    // Another walk would find nothing to do here, and nothing to report.
    return shown && bubble->isInGrid() && !state.Isfall && !state.IsMoving && !state.IsHuoQiu &&
           !body->IsAwake();
}
