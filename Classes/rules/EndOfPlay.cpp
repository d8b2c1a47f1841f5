/*
 * Brings a level to its end and records whether it was won or lost. A sweep, started by
 * completiong(), waits out moving bubbles, clears the top row, throws the leftover shots one by
 * one and waits until they are done. Without a sweep, checkGameOver() polls until the board is at
 * rest, and GameOverUpdate() skips the wait. These routes meet in handOver(), which tells the play
 * layer and uses m_sweepAsked and m_completing to tell a finished sweep from one just requested.
 */
#include "rules/EndOfPlay.h"

#include "board/BoardEvents.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GameRandom.h"
#include "board/SoundCues.h"
#include "progress/GlobalData.h"
#include "rules/OneShotEffect.h"
#include "rules/RemoveLogic.h"
#include "rules/RulesEvents.h"
#include "rules/RulesQueries.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "core/Log.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace {

const char* const kCheckUpdateKey = "checkUpdate";
const char* const kThrowKey = "checkThrowBubbleUpdate";
const char* const kGameOverKey = "checkGameOverUpdate";

constexpr float kThrowInterval = 0.1f;
constexpr float kThrowDelay = 0.2f;
constexpr float kRestPollInterval = 0.5f;
constexpr float kSweepRetryDelay = 0.5f;

/// The glow at the launcher follows the play column's width (in design
/// units: on a tall screen playWidth holds the screen's pixels, which made a
/// 1080-pixel phone's glow half again too big).
float playColumnScale() {
    // A column 540 units wide gives a scale of 0.75; 720 keeps the picture at its own size.
    return GlobalData::sharedGlobalData()->getPlayColumnWidth() / 720.0f;
}

} // namespace

EndOfPlay::EndOfPlay(RemoveLogic& rules) : m_rules(rules) {}

void EndOfPlay::bind(BubMapLayer* board, b2World* world) {
    m_board = board;
    m_world = world;
}

void EndOfPlay::completiong() {
    // Set before the early return and before any waiting, so handOver() knows of the sweep even
    // while it is still held up by moving bubbles.
    m_sweepAsked = true;
    if (m_completing) {
        return;
    }
    m_world->SetGravity(b2Vec2(0.0f, -25.0f));
    bool foundMoving = false;
    for (Bubbles* bubble : m_rules.bubblesWithBodies()) {
        if (bubble->getIsMoving()) {
            m_rules.removeBubble(bubble);
            foundMoving = true;
        }
    }
    // Each retry runs the whole check again, and the sweep proceeds once a pass finds nothing
    // moving. If several retries are pending, the first to get through sets m_completing and the
    // others return at the top.
    if (foundMoving) {
        m_rules.runAction(
            engine::Sequence::create({engine::DelayTime::create(kSweepRetryDelay),
                                      engine::CallFunc::create([this]() { completiong(); })}));
        return;
    }
    SoundCues* cues = m_board->getSoundCues();
    if (cues != nullptr) {
        cues->musicComplete();
    }
    m_board->setIsPlayOver(true);
    m_completing = true;
    for (int col = 0; col < kGridColumns; ++col) {
        m_rules.removeBubble(m_rules.bubbleAt(0, col));
    }
    playOneShotEffect(m_board, kLightningArmature, kLightningMovement,
                      m_board->getPosByRowAndCol(0, 5), 6000);
    clerReadyBubble();
    if (cues != nullptr) {
        cues->musicFireEndBubbleSpark();
    }
    // Runs after the top row has been removed, so the check works on a grid without it.
    m_rules.fallCheck();
    m_rules.schedule(
        kCheckUpdateKey, [this](float dt) { checkUpdate(dt); }, kThrowDelay);
}

void EndOfPlay::checkUpdate(float dt) {
    (void)dt;
    // Unscheduling on the first run turns the repeating schedule into a single delay of
    // kThrowDelay.
    m_rules.unschedule(kCheckUpdateKey);
    throwBubble();
}

void EndOfPlay::throwBubble() {
    m_rules.schedule(
        kThrowKey, [this](float dt) { checkThrowBubbleUpdate(dt); }, kThrowInterval);
    engine::Armature* glow = engine::Armature::create(kGlowArmature);
    glow->setPosition(m_board->getReadyPos(kReadySlotFiring));
    glow->setScale(playColumnScale());
    m_rules.addChild(glow, 0, RemoveLogic::kGlowTag);
    glow->getAnimation()->play(kGlowMovement);
}

void EndOfPlay::checkThrowBubbleUpdate(float dt) {
    (void)dt;
    BoardEvents* play = m_board->getGameEvents();
    // One shot leaves per tick, and the return puts off the rest check until none are left: with 5
    // shots, five ticks throw and the sixth starts waiting. Without a play layer the waiting
    // starts at once.
    if (play != nullptr && play->getLaveBubbleNum() > 0) {
        play->reduceBubble(1);
        throwOneShot();
        if (SoundCues* cues = m_board->getSoundCues()) {
            cues->musicShotLaveBubble();
        }
        return;
    }
    m_rules.removeChildByTag(RemoveLogic::kGlowTag);
    bool busy = false;
    for (Bubbles* bubble : m_rules.bubblesWithBodies()) {
        if (bubble->getSprite() != nullptr) {
            // ContactListener hides a flying bubble's sprite when it touches something, so thrown
            // bubbles have to be shown again here.
            bubble->getSprite()->setVisible(true);
        }
        busy = busy || bubble->getIsMoving() || bubble->getIsRemoving();
    }
    if (!busy) {
        m_rules.unschedule(kThrowKey);
        handOver("GameOverUpdate11 won level swept");
    }
}

void EndOfPlay::throwOneShot() {
    Bubbles* thrown = Bubbles::createReadyBubble(m_board);
    // Row and column -1 keep the thrown bubble outside the grid.
    thrown->initBody(m_world, m_board->getLauncherAnchorBody(), RowCol{-1, -1}, true,
                     kReadySlotFiring);
    if (thrown->getSprite() != nullptr) {
        thrown->getSprite()->setPosition(m_board->getReadyPos(kReadySlotFiring));
    }
    m_board->addChild(thrown, kBubbleContainerZ);
    // The joint has to go before the impulses, or the bubble would still be tied to the launcher's
    // anchor.
    thrown->removeJoint();
    thrown->fallBubble2();
    // Marks the bubble as busy, which keeps checkThrowBubbleUpdate() from handing over while it is
    // in flight.
    thrown->setIsMoving(true);
    thrown->setIsReadyShow(true);
    if (b2Body* body = thrown->GetBody()) {
        const b2Vec2 centre = body->GetWorldCenter();
        // The two sideways impulses add up, so draws of 0.2 and 0.7 give -6 + 21 = 15 to the
        // right. All three act at the centre of mass and add no spin.
        body->ApplyLinearImpulse(b2Vec2(-30.0f * RandomUnit(), 0.0f), centre, true);
        body->ApplyLinearImpulse(b2Vec2(30.0f * RandomUnit(), 0.0f), centre, true);
        body->ApplyLinearImpulse(b2Vec2(0.0f, 80.0f), centre, true);
    }
}

void EndOfPlay::clerReadyBubble() {
    m_board->launcher().clearShooterBubble();
    if (Bubbles* ready = m_board->launcher().getReadyBubble()) {
        ready->removeBubble();
    }
    if (Bubbles* next = m_board->getNextBubble()) {
        next->removeBubble();
    }
}

void EndOfPlay::checkGameOver() {
    m_finished.clear();
    m_rules.schedule(
        kGameOverKey, [this](float dt) { checkGameOverUpdate(dt); }, kRestPollInterval);
}

void EndOfPlay::resumePlay() {
    m_finished.clear();
}

bool EndOfPlay::isBoardBusy() const {
    for (Bubbles* bubble : m_rules.bubblesWithBodies()) {
        if (bubble->getIsMoving() || bubble->getIsRemoving()) {
            return true;
        }
    }
    // Counts nodes tagged as being removed even when the list of bubbles with bodies no longer
    // holds them.
    for (const engine::Node* child : m_board->getBubbleContainer()->getChildren()) {
        if (child->getTag() == kRemovingBubbleTag) {
            return true;
        }
    }
    return false;
}

void EndOfPlay::checkGameOverUpdate(float dt) {
    (void)dt;
    if (isBoardBusy()) {
        return;
    }
    // Stops the poll before handing over, so one wait leads to one handover.
    m_rules.unschedule(kGameOverKey);
    handOver("GameOverUpdate11 out of shots, board at rest");
}

void EndOfPlay::GameOverUpdate(float dt) {
    (void)dt;
    handOver("GameOverUpdate11 handed over at once");
}

void EndOfPlay::handOver(const char* why) {
    RulesEvents* play = m_rules.events();
    // Read before gameOver(), because that call can start the sweep and set m_completing, which
    // would make this handover look like the end of one.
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
    m_finished = won ? "won" : "lost";
    engine::log("%s: level %d, %s, score %d", why, m_board->getLevel(), m_finished.c_str(),
                play != nullptr ? play->getScore() : 0);
}
