// The end of play: the sweep of a won level, the thrown shots, the wait for
// the board to come to rest and the hand-over to the play layer.

#include "rules/RemoveLogic.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GameEvents.h"
#include "board/GameRandom.h"
#include "progress/GlobalData.h"
#include "rules/ContactListener.h"
#include "rules/OneShotEffect.h"
#include "rules/RulesQueries.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "core/Log.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace {

// A timed step stops itself by passing its own key to unschedule(), so the key must be the same in
// both calls.
const char* const kCheckUpdateKey = "checkUpdate";
const char* const kThrowKey = "checkThrowBubbleUpdate";
const char* const kGameOverKey = "checkGameOverUpdate";

constexpr float kThrowInterval = 0.1f;
// Passed as a schedule interval, yet it acts as a single delay, because checkUpdate() unschedules
// itself on its first call.
constexpr float kThrowDelay = 0.2f;
constexpr float kRestPollInterval = 0.5f;
constexpr float kSweepRetryDelay = 0.5f;

/// The glow at the launcher follows the play column's width (in design
/// units: on a tall screen playWidth holds the screen's pixels, which made a
/// 1080-pixel phone's glow half again too big).
float playColumnScale() {
    // 720 is the width at which the glow keeps its own size: a column of 720 gives 1.0, one of 540
    // gives 0.75.
    return GlobalData::sharedGlobalData()->getPlayColumnWidth() / 720.0f;
}

/// True while the body touches a pot opening (it is about to be swallowed).
bool touchesOpening(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so an edge alone does not
        // prove that the shapes meet.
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

// The bubbles are copied into a vector so that callers can remove them while looping; a loop over
// the body list itself would break when the current body is destroyed. Bodies without a bubble are
// left out.
std::vector<Bubbles*> RemoveLogic::bubblesWithBodies() const {
    std::vector<Bubbles*> bubbles;
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (Bubbles* bubble = Bubbles::fromBody(body)) {
            bubbles.push_back(bubble);
        }
    }
    return bubbles;
}

// Starts the sweep, in as many passes as it takes. A pass that finds moving bubbles removes them
// and calls again after kSweepRetryDelay; the first that finds none sets m_completing and goes on,
// so later calls return early. m_sweepAsked is set ahead of that guard so that handOver() knows of
// the sweep even during the retries.
void RemoveLogic::completiong() {
    m_sweepAsked = true;
    if (m_completing) {
        return;
    }
    m_world->SetGravity(b2Vec2(0.0f, -25.0f));
    bool foundMoving = false;
    for (Bubbles* bubble : bubblesWithBodies()) {
        if (bubble->getIsMoving()) {
            removeBubble(bubble);
            foundMoving = true;
        }
    }
    if (foundMoving) {
        runAction(
            engine::Sequence::create({engine::DelayTime::create(kSweepRetryDelay),
                                      engine::CallFunc::create([this]() { completiong(); })}));
        return;
    }
    GameEvents* play = m_board->getGameEvents();
    if (play != nullptr) {
        m_board->getSoundCues()->musicComplete();
    }
    m_board->setIsPlayOver(true);
    m_completing = true;
    // Row 0 goes first, so that the fallCheck() below can find the bubbles that lost their hold
    // with it.
    for (int col = 0; col < kGridColumns; ++col) {
        removeBubble(bubbleAt(0, col));
    }
    playOneShotEffect(m_board, "zb_shandianEnd", "zb_shandianEnd_Add",
                      m_board->getPosByRowAndCol(0, 5), 6000);
    clerReadyBubble();
    if (play != nullptr) {
        m_board->getSoundCues()->musicFireEndBubbleSpark();
    }
    fallCheck();
    schedule(
        kCheckUpdateKey, [this](float dt) { checkUpdate(dt); }, kThrowDelay);
}

void RemoveLogic::checkUpdate(float dt) {
    (void)dt;
    unschedule(kCheckUpdateKey);
    throwBubble();
}

// The glow is added under kGlowTag, by which checkThrowBubbleUpdate() removes it once the shots
// have run out.
void RemoveLogic::throwBubble() {
    schedule(
        kThrowKey, [this](float dt) { checkThrowBubbleUpdate(dt); }, kThrowInterval);
    engine::Armature* glow = engine::Armature::create("zb_glowEnd");
    glow->setPosition(m_board->getReadyPos(kReadySlotFiring));
    glow->setScale(playColumnScale());
    addChild(glow, 0, kGlowTag);
    glow->getAnimation()->play("zb_glowEnd_run");
}

// While shots are left, a tick spends one and returns, so the rest test is reached only at zero:
// with 3 left, three ticks throw and the fourth is the first to look at the board. The test then
// repeats each tick until nothing moves or is being removed.
void RemoveLogic::checkThrowBubbleUpdate(float dt) {
    (void)dt;
    GameEvents* play = m_board->getGameEvents();
    if (play != nullptr && play->getLaveBubbleNum() > 0) {
        play->reduceBubble(1);
        throwOneShot();
        m_board->getSoundCues()->musicShotLaveBubble();
        return;
    }
    removeChildByTag(kGlowTag);
    bool busy = false;
    // Runs to its end even when busy is already true, because each sprite has to be made visible.
    for (Bubbles* bubble : bubblesWithBodies()) {
        if (bubble->getSprite() != nullptr) {
            bubble->getSprite()->setVisible(true);
        }
        busy = busy || bubble->getIsMoving() || bubble->getIsRemoving();
    }
    if (!busy) {
        // Stopped before the hand-over, which the next tick would otherwise repeat.
        unschedule(kThrowKey);
        handOver("GameOverUpdate11 won level swept");
    }
}

void RemoveLogic::throwOneShot() {
    Bubbles* thrown = Bubbles::createReadyBubble(m_board);
    // Cell (-1, -1) puts the bubble outside the grid, so isFlying() holds for it as for a normal
    // shot.
    thrown->initBody(m_world, m_board->getLauncherAnchorBody(), RowCol{-1, -1}, true,
                     kReadySlotFiring);
    if (thrown->getSprite() != nullptr) {
        thrown->getSprite()->setPosition(m_board->getReadyPos(kReadySlotFiring));
    }
    m_board->addChild(thrown, kBubbleContainerZ);
    // The joint goes before the impulses below, so that it cannot hold the bubble back at the
    // launcher.
    thrown->removeJoint();
    thrown->fallBubble2();
    thrown->setIsMoving(true);
    thrown->setIsReadyShow(true);
    if (b2Body* body = thrown->GetBody()) {
        const b2Vec2 centre = body->GetWorldCenter();
        // The two draws work against each other, so the sideways push can go either way: draws of
        // 0.2 and 0.7 give -6 + 21 = 15 to the right. The upward 80 does not vary.
        body->ApplyLinearImpulse(b2Vec2(-30.0f * RandomUnit(), 0.0f), centre, true);
        body->ApplyLinearImpulse(b2Vec2(30.0f * RandomUnit(), 0.0f), centre, true);
        body->ApplyLinearImpulse(b2Vec2(0.0f, 80.0f), centre, true);
    }
}

void RemoveLogic::clerReadyBubble() {
    m_board->clearShooterBubble();
    if (Bubbles* ready = m_board->getReadyBubble()) {
        ready->removeBubble();
    }
    if (Bubbles* next = m_board->getNextBubble()) {
        next->removeBubble();
    }
}

// Drops the old result, an empty m_finished meaning none yet, then lets checkGameOverUpdate() poll
// until the board is at rest.
void RemoveLogic::checkGameOver() {
    m_finished.clear();
    schedule(
        kGameOverKey, [this](float dt) { checkGameOverUpdate(dt); }, kRestPollInterval);
}

void RemoveLogic::resumePlay() {
    m_finished.clear();
}

// Looks in two places, because a bubble under removal may no longer have a body and would be
// missed by the first loop; its tag in the container still shows it.
bool RemoveLogic::isBoardBusy() const {
    for (Bubbles* bubble : bubblesWithBodies()) {
        if (bubble->getIsMoving() || bubble->getIsRemoving()) {
            return true;
        }
    }
    for (const engine::Node* child : m_board->getBubbleContainer()->getChildren()) {
        if (child->getTag() == kRemovingBubbleTag) {
            return true;
        }
    }
    return false;
}

void RemoveLogic::checkGameOverUpdate(float dt) {
    (void)dt;
    if (isBoardBusy()) {
        return;
    }
    // One hand-over for each wait: a poll left running would report the end again half a second
    // later.
    unschedule(kGameOverKey);
    handOver("GameOverUpdate11 out of shots, board at rest");
}

void RemoveLogic::GameOverUpdate(float dt) {
    (void)dt;
    handOver("GameOverUpdate11 handed over at once");
}

void RemoveLogic::handOver(const char* why) {
    GameEvents* play = m_board->getGameEvents();
    // Read before gameOver(), which may start the sweep and so set m_completing. Read afterwards,
    // a sweep just begun would pass for a finished one and the result would be recorded too early.
    // m_sweepAsked is tested after the call because it has to show what the call started.
    const bool swept = m_completing;
    if (play != nullptr) {
        play->gameOver();
    }
    if (!swept && m_sweepAsked) {
        // The goal was reached with the last shot: the play layer started the sweep,
        // which hands the game over (and logs it) when it ends.
        return;
    }
    // The play layer's own decision; a board without one counts a sweep as won.
    const bool won = play != nullptr ? play->isGoalReached() && play->getStarNum() >= 1 : swept;
    // With a play layer, both the goal and a star are needed: a goal reached with 0 stars is
    // recorded as lost.
    m_finished = won ? "won" : "lost";
    engine::log("%s: level %d, %s, score %d", why, m_board->getLevel(), m_finished.c_str(),
                play != nullptr ? play->getScore() : 0);
}

// Two clocks decide: the rest time, which returns to 0 in any awake step at kRestSpeed or faster,
// and the total fall time, which catches a bubble that keeps bouncing. Removal waits until the
// body list has been walked, since destroying a body would break the GetNext() chain.
void RemoveLogic::retireRestingBubbles(float dt) {
    std::vector<Bubbles*> resting; // rarely any: no allocation in a normal frame
    std::vector<FallClock> clocks;
    clocks.reserve(m_fallClocks.size());
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        Bubbles* bubble = Bubbles::fromBody(body);
        if (bubble == nullptr || !bubble->getIsfall()) {
            continue;
        }
        // No clock is carried over here, so a bubble that leaves the opening again starts its fall
        // time from zero.
        if (touchesOpening(body)) {
            continue; // being swallowed
        }
        const float falling = fallTimeOf(body) + dt;
        clocks.push_back(FallClock{body, falling});
        // A sleeping body is retired at once unless the bubble's own sleep flag is set; then, like
        // a crawling one, it has to wait out kRestTimeout.
        const bool asleep = !body->IsAwake() && !bubble->getIsSleep();
        const bool crawling = body->GetLinearVelocity().Length() < kRestSpeed;
        bubble->setRestTime(asleep || crawling ? bubble->getRestTime() + dt : 0.0f);
        if (asleep || bubble->getRestTime() >= kRestTimeout || falling >= kLongestFall) {
            resting.push_back(bubble);
        }
    }
    // The new list replaces the old one whole, so bodies that were destroyed or no longer fall
    // drop out without a separate clean-up.
    m_fallClocks.swap(clocks);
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

// A body without a clock gives 0, so its fall time after the first step is just dt.
float RemoveLogic::fallTimeOf(const b2Body* body) const {
    for (const FallClock& clock : m_fallClocks) {
        if (clock.body == body) {
            return clock.seconds;
        }
    }
    return 0.0f;
}
