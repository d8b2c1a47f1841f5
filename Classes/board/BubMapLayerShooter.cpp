// The launcher half of the board: the two shooter bubbles, aiming, firing,
// the refill after a shot and the swap.
#include "board/BubMapLayer.h"

#include "board/Bubbles.h"
#include "board/DotContainer.h"
#include "board/GameEvents.h"
#include "board/LayoutMoveLayer.h"
#include "progress/GlobalData.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "core/Sprite.h"
#include "events/Touch.h"

#include <algorithm>
#include <cmath>

namespace {

// At 0.97 the aim lies about 14 degrees above the horizontal, and anything larger is a nearly
// sideways shot, which is refused.
constexpr float kSteepestAim = 0.97f;   // |dx| / distance
constexpr float kFireThreshold = 50.0f; // units above the firing position
// Lower than the firing threshold, so a finger 40 units above the firing position still moves the
// guide, but letting go there does not shoot.
constexpr float kAimThreshold = 30.0f;  // units above the firing position
constexpr float kMoveTime = 0.2f;
constexpr float kScaleUpTime = 0.3f;
constexpr float kSettleTime = 0.2f;
constexpr float kFirstSettleTime = 0.5f;
constexpr float kNextScale = 0.8f;
constexpr float kOpeningTouchBoost = 5.5f;

/// Moves a body to where its sprite stands, upright.
void bodyToSprite(Bubbles* bubble) {
    // Shooter moves run as actions on the sprite, so the body has to be dragged after it. Box2D
    // works in metres, hence the conversion, and it does not accept SetTransform while the world
    // is stepping. Nothing happens if either half is missing.
    if (bubble->GetBody() && bubble->getSprite()) {
        bubble->GetBody()->SetTransform(ToMetres(bubble->getSprite()->getPosition()), 0);
    }
}

engine::Action* tagged(engine::Action* action) {
    // exchangeReadyBubble looks this tag up on the shooter bubble to refuse a swap while a delay
    // is still running. Handing the action back lets a create call be wrapped in place.
    action->setTag(kShooterMoveActionTag);
    return action;
}

} // namespace

// Slots are offsets from the launcher picture. With a launcher at (360, 400) that is 200 wide, the
// firing slot is (365, 442), the next slot (415, 363) and the shots label (313, 365). Without a
// launcher, or for an unknown kind, the result is a default point.
engine::Vec2 BubMapLayer::getReadyPos(int kind) const {
    if (!m_launcherSprite) {
        return engine::Vec2();
    }
    const engine::Vec2 launcher = m_launcherSprite->getPosition();
    const float width = m_launcherSprite->getContentSize().width;
    switch (kind) {
    case kReadySlotFiring:
        return engine::Vec2(launcher.x + 5, launcher.y + 42);
    case kReadySlotNext:
        return engine::Vec2(launcher.x + width * 0.25f + 5, launcher.y - 37);
    case kReadySlotShotsLabel:
        return engine::Vec2(launcher.x - width * 0.25f + 3, launcher.y - 35);
    default:
        return engine::Vec2();
    }
}

int BubMapLayer::shotsLeft() const {
    // Without an in-game layer (the board tested alone) shots never run out.
    GameEvents* game = getGameEvents();
    // 1000 can never match the 1 that upReadyBubble tests for, so every refill then draws a next
    // bubble.
    return game ? game->getLaveBubbleNum() : 1000;
}

// Both slots get their bubbles here. The cell -1, -1 means outside the grid, the same value the
// swap code compares against before it moves a bubble.
Bubbles* BubMapLayer::drawShooterBubble(int slot) {
    Bubbles* bubble = Bubbles::createReadyBubble(this);
    bubble->initBody(getWorld(), m_launcherAnchorBody, RowCol{-1, -1}, false, slot);
    addChild(bubble, kShooterBubbleZ);
    return bubble;
}

// Shooter and ready fields are set together and normally name one bubble. The guide takes its
// colour from that bubble, and a null bubble leaves the guide unchanged.
void BubMapLayer::setShooter(Bubbles* bubble) {
    engine::assignRetained(m_shooterBubble, bubble);
    engine::assignRetained(m_readyBubble, bubble);
    if (bubble && m_dotContainer) {
        m_dotContainer->changeColor(bubble);
    }
}

// The pinned field is the one holdShooterSprites keeps in the next slot. With pinned false it
// retains its former value, so during a refill it can still name the bubble that is moving up to
// fire.
void BubMapLayer::setNext(Bubbles* bubble, bool pinned) {
    engine::assignRetained(m_nextBubble, bubble);
    if (pinned) {
        engine::assignRetained(m_pinnedNextBubble, bubble);
    }
}

// Leaves m_readyBubble alone, so the two fields may differ afterwards. With no shooter bubble,
// mayTakeShooterTouch turns touches away.
void BubMapLayer::clearShooterBubble() {
    engine::assignRetained(m_shooterBubble, static_cast<Bubbles*>(nullptr));
}

void BubMapLayer::scaleSprite(Bubbles* bubble, float scale) {
    if (bubble && bubble->getSprite()) {
        bubble->getSprite()->setScale(scale);
    }
}

// Fills both slots at the start, without going through the refill. The next bubble is not pinned
// yet; the first refill does that.
void BubMapLayer::initReadyBubble() {
    Bubbles* shooter = drawShooterBubble(kReadySlotFiring);
    shooter->playRound();
    setShooter(shooter);

    Bubbles* next = drawShooterBubble(kReadySlotNext);
    next->playArmature(Bubbles::kAddMovement);
    setNext(next, false);
    scaleSprite(next, kNextScale);

    if (shooter->getSprite()) {
        shooter->getSprite()->runAction(
            tagged(engine::MoveTo::create(kMoveTime, getReadyPos(kReadySlotFiring))));
    }
    // This delay sits on the bubble, not on its sprite, because that is where exchangeReadyBubble
    // looks for the tag. It holds off a swap for the first half second.
    shooter->runAction(tagged(engine::DelayTime::create(kFirstSettleTime)));
}

// Touches -----------------------------------------------------------------------------------

engine::Vec2 BubMapLayer::boardTouchPoint(const engine::Touch* touch) const {
    // The board stands at the column's offset, shrunk on a screen lower than its field.
    if (getScale() != 1.0f) {
        return convertToNodeSpace(touch->getLocation());
    }
    // At scale 1 taking off the offset is enough: a touch at (500, 300) on a board standing at
    // (140, 0) becomes (360, 300).
    return touch->getLocation() - getPosition();
}

// Besides gating input, this guarantees a shooter bubble, which onTouchEnded and mayExchange then
// use without testing it again.
bool BubMapLayer::mayTakeShooterTouch() const {
    return m_isGameStart && !m_isShooterBusy && m_shooterBubble && m_isBoardReady;
}

// The vector runs from the touch back to the bubble, so a touch above gives a negative dy. It
// starts at the body where there is one, since the body is what will fly.
BubMapLayer::Aim BubMapLayer::aimTowards(const engine::Vec2& point) const {
    Aim aim;
    engine::Vec2 from = getReadyPos(kReadySlotFiring);
    if (m_shooterBubble && m_shooterBubble->GetBody()) {
        from = ToPoints(m_shooterBubble->GetBody()->GetPosition());
    }
    aim.dx = from.x - point.x;
    aim.dy = from.y - point.y;
    aim.distance = std::sqrt(aim.dx * aim.dx + aim.dy * aim.dy);
    return aim;
}

bool BubMapLayer::passesAimTest(const engine::Vec2& point) const {
    const Aim aim = aimTowards(point);
    // A touch exactly on the bubble has no direction and would divide by zero below.
    if (aim.distance <= 0.0f) {
        return false;
    }
    return !(std::fabs(aim.dx) / aim.distance > kSteepestAim || aim.dy > 0);
}

void BubMapLayer::handleAim(const engine::Vec2& point) {
    if (!m_dotContainer) {
        return;
    }
    // The cue point is stored even for a refused aim; the test afterwards only decides whether the
    // guide is drawn.
    m_dotContainer->setCuePoint(point);
    m_dotContainer->setDrawing(true);
    if (!passesAimTest(point)) {
        m_dotContainer->setDrawing(false);
    }
}

bool BubMapLayer::onTouchBegan(engine::Touch* touch) {
    if (touch->getID() > 0) {
        return false;
    }
    // Comes before the shooter test, so the opening scroll can be hurried while shooting is still
    // closed. Ending or cancelling the touch puts the speed back to kScrollSpeed.
    if (m_scroller && !m_scroller->getIsOpeningDone() && m_scroller->getIsMoving()) {
        m_scroller->setSpeed(m_scroller->getSpeed() * kOpeningTouchBoost);
    }
    if (!mayTakeShooterTouch()) {
        return true;
    }
    if (m_scroller && m_scroller->getIsMoving() && m_isAnyBubbleMoving) {
        return false;
    }
    handleAim(boardTouchPoint(touch));
    return true;
}

void BubMapLayer::onTouchMoved(engine::Touch* touch) {
    if (!mayTakeShooterTouch()) {
        return;
    }
    const engine::Vec2 point = boardTouchPoint(touch);
    // Below this height the guide stays where it last pointed instead of swinging about as the
    // finger nears the launcher.
    if (point.y < getReadyPos(kReadySlotFiring).y + kAimThreshold) {
        return;
    }
    handleAim(point);
}

void BubMapLayer::onTouchEnded(engine::Touch* touch) {
    // Speed and guide are reset before any early return, otherwise a release during a refill would
    // leave the guide on screen.
    if (m_scroller) {
        m_scroller->setSpeed(kScrollSpeed);
    }
    if (m_dotContainer) {
        m_dotContainer->setDrawing(false);
    }
    if (!mayTakeShooterTouch()) {
        return;
    }
    const engine::Vec2 point = boardTouchPoint(touch);
    const Aim aim = aimTowards(point);
    const float angle = std::atan2(aim.dy, aim.dx);
    // While the field scrolls, a release neither fires nor swaps.
    if (m_scroller && m_scroller->getIsMoving()) {
        return;
    }
    GameEvents* game = getGameEvents();
    // Firing is tried before swapping, so a release that satisfies both shoots. A touch 60 right
    // of and 80 above the bubble has distance 100 and ratio 0.6, which passes; one 99 right and 10
    // above has a ratio of about 0.99 and is refused.
    const bool fires = aim.distance > 0.0f && std::fabs(aim.dx) / aim.distance < kSteepestAim &&
                       aim.dy < 0 && !m_shooterBubble->getIsMoving() &&
                       point.y > getReadyPos(kReadySlotFiring).y + kFireThreshold &&
                       m_isGameStart && !m_isPlayOver && !(game && game->isGameWin());
    if (fires) {
        fire(angle);
        return;
    }
    if (mayExchange(point)) {
        exchangeReadyBubble();
    }
}

void BubMapLayer::onTouchCancelled(engine::Touch*) {
    // A cancelled touch never fires: the guide goes away and the scroll calms down.
    if (m_scroller) {
        m_scroller->setSpeed(kScrollSpeed);
    }
    if (m_dotContainer) {
        m_dotContainer->setDrawing(false);
    }
}

void BubMapLayer::fire(float angle) {
    Bubbles* shot = m_shooterBubble;
    // createReadyBubble replaces or clears m_shooterBubble before this method ends, so the shot is
    // held by its own reference until then.
    shot->retain();
    shot->playArmature(Bubbles::kStaticMovement);
    shot->removeJoint();
    shot->playMoving();
    shot->setIsMoving(true);
    if (b2Body* body = shot->GetBody()) {
        body->SetAwake(true);
        // The angle points from the touch to the bubble, so both parts are negated to fly towards
        // the touch. With dx -60 and dy -80, cosine and sine are -0.6 and -0.8, giving 0.6 and 0.8
        // times kShotSpeed.
        body->SetLinearVelocity(
            b2Vec2(-std::cos(angle) * kShotSpeed, -std::sin(angle) * kShotSpeed));
    }
    shot->setIsShootBubble(true);
    if (GameEvents* game = getGameEvents()) {
        // The shot is counted first, so the game-over check sees zero as soon as the last bubble
        // is fired.
        game->reduceBubble(1);
        if (game->getLaveBubbleNum() == 0) {
            m_rules->checkGameOver();
        }
    }
    createReadyBubble();
    shot->release();
}

bool BubMapLayer::mayExchange(const engine::Vec2& point) const {
    if (!m_launcherSprite) {
        return false;
    }
    const engine::Vec2 centre = m_launcherSprite->getPosition();
    const engine::Size size = m_launcherSprite->getContentSize();
    // Half the picture's size on each side of its centre, edges excluded: a 200 by 120 launcher
    // takes touches less than 100 across and 60 up or down.
    const bool onLauncher = std::fabs(point.x - centre.x) < size.width / 2 &&
                            std::fabs(point.y - centre.y) < size.height / 2;
    if (!onLauncher || m_shooterBubble->getIsCaiQiu() || m_shooterBubble->getIsHuoQiu() ||
        m_shooterBubble->getIsZhaDan() || !m_isGameStart || m_isPlayOver) {
        return false;
    }
    // No swap once the shots are used up or the goal is met, for example 6 gained out of 6.
    if (GameEvents* game = getGameEvents()) {
        if (game->getLaveBubbleNum() <= 0 || game->getGainGoalNumber() >= game->getGoalNumber()) {
            return false;
        }
    }
    return m_shooterBubble->getRowIndex() == -1 && m_shooterBubble->getColumnIndex() == -1;
}

// After a shot -------------------------------------------------------------------------------

void BubMapLayer::runShooterMove(Bubbles* bubble, const engine::Vec2& target, bool scaleUp) {
    // A refill passes scaleUp and takes 0.2 s to move plus 0.3 s to grow, while a swap only moves.
    // The callbacks hold the bubble as a plain pointer, so it must stay alive while the sequence
    // runs. Without a sprite the arrival is reported at once.
    engine::Node* sprite = bubble->getSprite();
    if (!sprite) {
        shooterArrived(bubble);
        return;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::MoveTo::create(kMoveTime, target));
    if (scaleUp) {
        steps.push_back(engine::CallFunc::create([bubble] { bubble->playRound(); }));
        steps.push_back(engine::ScaleTo::create(kScaleUpTime, 1.0f));
    }
    steps.push_back(engine::CallFunc::create([this, bubble] { shooterArrived(bubble); }));
    sprite->runAction(tagged(engine::Sequence::create(steps)));
}

void BubMapLayer::shooterArrived(Bubbles* bubble) {
    // The per-frame methods wait for this flag to drop before they finish a refill or swap. The
    // tagged delay then blocks another swap for 0.2 s.
    bubble->setIsReadyMove(false);
    bubble->runAction(tagged(engine::DelayTime::create(kSettleTime)));
}

void BubMapLayer::createReadyBubble() {
    if (m_isShooterBusy) {
        return;
    }
    // With no next bubble there is nothing to move up. After the last shot both fields become
    // null, and that closes shooting.
    if (!m_nextBubble || m_isCreatingReady) {
        engine::assignRetained(m_shooterBubble, static_cast<Bubbles*>(nullptr));
        engine::assignRetained(m_readyBubble, static_cast<Bubbles*>(nullptr));
        return;
    }
    m_isShooterBusy = true;
    m_isCreatingReady = true;
    Bubbles* moving = m_nextBubble;
    // Carries the bubble safely from the next field to the shooter fields, as the first is emptied
    // before the others are set.
    moving->retain();
    setNext(nullptr, false);
    setShooter(moving);
    moving->removeJoint();
    runShooterMove(moving, getReadyPos(kReadySlotFiring), true);
    moving->setIsReadyMove(true);
    m_isRefillPending = true;
    moving->release();
}

bool BubMapLayer::shooterTypeStillDrawn(const Bubbles* bubble) {
    // An empty list of chances also counts as not drawn, which makes upReadyBubble replace the
    // bubble.
    for (const ObjChance& chance : Bubbles::eligibleChances(this)) {
        if (chance.Key == bubble->getType().key) {
            return true;
        }
    }
    return false;
}

void BubMapLayer::upReadyBubble(float) {
    if (!m_isRefillPending || !m_shooterBubble) {
        return;
    }
    // While the sprite is under way the body follows it each frame, and the rest of the refill
    // waits.
    if (m_shooterBubble->getIsReadyMove()) {
        bodyToSprite(m_shooterBubble);
        return;
    }
    m_isCreatingReady = false;
    m_isRefillPending = false;

    if (!shooterTypeStillDrawn(m_shooterBubble)) {
        // Its colour has gone from the bottom of the field meanwhile.
        m_shooterBubble->removeBubble2();
        Bubbles* fresh = drawShooterBubble(kReadySlotFiring);
        fresh->playRound();
        setShooter(fresh);
    }
    const engine::Vec2 firing = getReadyPos(kReadySlotFiring);
    // Sets the body exactly on the slot before the joint is made there.
    if (b2Body* body = m_shooterBubble->GetBody()) {
        body->SetTransform(ToMetres(firing), 0);
    }
    m_shooterBubble->addJoint(firing);

    // The bubble now in place is the last one, so no next is drawn. The pinned field is cleared
    // too: it may still name this very bubble, and holdShooterSprites would pull it into the next
    // slot.
    if (shotsLeft() == 1) {
        setNext(nullptr, true);
    } else {
        Bubbles* next = drawShooterBubble(kReadySlotNext);
        if (next->getSprite()) {
            next->getSprite()->setPosition(getReadyPos(kReadySlotNext));
        }
        setNext(next, true);
        next->playArmature(Bubbles::kAddMovement);
        scaleSprite(next, kNextScale);
    }
    m_isShooterBusy = false;
}

// Swap ----------------------------------------------------------------------------------------

void BubMapLayer::exchangeReadyBubble() {
    // Starts a swap without exchanging the roles: each bubble heads for the other's slot, and
    // upExchangeReadyBubble changes the fields once both have arrived.
    if (m_isShooterBusy || !m_nextBubble || m_isCreatingReady || !m_readyBubble ||
        (m_shooterBubble && m_shooterBubble->getActionByTag(kShooterMoveActionTag)) ||
        m_nextBubble->getRowIndex() != -1 || m_nextBubble->getColumnIndex() != -1) {
        return;
    }
    m_readyBubble->setIsReadyMove(true);
    m_readyBubble->removeJoint();
    runShooterMove(m_readyBubble, getReadyPos(kReadySlotNext), false);
    if (SoundCues* cues = getSoundCues()) {
        cues->musicSwitchBubble();
    }
    m_nextBubble->setIsReadyMove(true);
    m_nextBubble->removeJoint();
    runShooterMove(m_nextBubble, getReadyPos(kReadySlotFiring), false);

    engine::assignRetained(m_shooterBubble, m_readyBubble);
    if (m_dotContainer) {
        m_dotContainer->changeColor(m_shooterBubble);
    }
    engine::assignRetained(m_pinnedNextBubble, m_nextBubble);
    for (Bubbles* bubble : {m_readyBubble, m_nextBubble}) {
        bubble->setIsReadyShow(true);
        // A sensor fixture reports contacts but does not push, so the two bodies can cross without
        // knocking each other away.
        setFirstFixtureSensor(bubble, true);
    }
    m_isExchanging = true;
    m_isShooterBusy = true;
}

void BubMapLayer::setFirstFixtureSensor(Bubbles* bubble, bool sensor) {
    if (bubble->GetBody() && bubble->GetBody()->GetFixtureList()) {
        bubble->GetBody()->GetFixtureList()->SetSensor(sensor);
    }
}

void BubMapLayer::holdShooterSprites() {
    // During a refill the pinned field can still name the bubble moving up, and holding it would
    // fight its move.
    if (m_isRefillPending) {
        return;
    }
    if (m_shooterBubble && m_shooterBubble->getSprite()) {
        m_shooterBubble->getSprite()->setPosition(getReadyPos(kReadySlotFiring));
    }
    if (m_pinnedNextBubble && m_pinnedNextBubble->getSprite()) {
        m_pinnedNextBubble->getSprite()->setPosition(getReadyPos(kReadySlotNext));
    }
}

void BubMapLayer::upExchangeReadyBubble(float) {
    if (!m_isExchanging) {
        if (m_rules->isCompleting()) {
            return;
        }
        holdShooterSprites();
        return;
    }
    if (!m_nextBubble) {
        m_isExchanging = false;
        return;
    }
    m_isShooterBusy = true;
    Bubbles* oldShooter = m_shooterBubble;
    Bubbles* oldNext = m_pinnedNextBubble;
    if (!oldShooter || !oldNext || oldShooter->isInGrid() || oldShooter->getRowIndex() != -1 ||
        oldNext->getRowIndex() != -1 || oldShooter->getColumnIndex() != -1 ||
        oldNext->getColumnIndex() != -1) {
        return;
    }
    // Until both have arrived, only the bodies are moved, each to its own sprite.
    if (oldShooter->getIsReadyMove() || oldNext->getIsReadyMove()) {
        if (m_readyBubble->GetBody() && m_nextBubble->GetBody()) {
            bodyToSprite(m_readyBubble);
            bodyToSprite(m_nextBubble);
            for (Bubbles* bubble : {m_readyBubble, m_nextBubble}) {
                if (bubble->getSprite()) {
                    bubble->getSprite()->setVisible(true);
                }
            }
        }
        return;
    }
    m_isExchanging = false;
    // Both bubbles are held locally while the four fields are rewritten, because a field drops its
    // old bubble before another has taken it.
    oldShooter->retain();
    oldNext->retain();
    const engine::Vec2 firing = getReadyPos(kReadySlotFiring);
    const engine::Vec2 nextPos = getReadyPos(kReadySlotNext);
    placeShooterAt(oldShooter, nextPos);
    placeShooterAt(oldNext, firing);

    // The roles change here. If A was firing and B was next, ready and shooter now name B, next
    // and pinned name A.
    engine::assignRetained(m_readyBubble, oldNext);
    engine::assignRetained(m_shooterBubble, oldNext);
    engine::assignRetained(m_nextBubble, oldShooter);
    engine::assignRetained(m_pinnedNextBubble, oldShooter);
    if (m_dotContainer) {
        m_dotContainer->changeColor(m_shooterBubble);
    }
    for (Bubbles* bubble : {oldShooter, oldNext}) {
        bubble->setIsCollision(false);
        setFirstFixtureSensor(bubble, false);
        bubble->setIsReadyShow(true);
    }
    m_isShooterBusy = false;
    // A swap moves without scaling, so the new shooter gets its round look and full size here, and
    // the new next bubble shrinks to 0.8.
    m_shooterBubble->playRound();
    scaleSprite(m_shooterBubble, 1.0f);
    m_nextBubble->playArmature(Bubbles::kStaticMovement);
    scaleSprite(m_nextBubble, kNextScale);
    oldShooter->release();
    oldNext->release();
}

void BubMapLayer::placeShooterAt(Bubbles* bubble, const engine::Vec2& position) {
    // Sprite and body must stand at the same point before the joint is added there. Stopping the
    // sprite's actions keeps a leftover move from carrying it off again.
    if (bubble->getSprite()) {
        bubble->getSprite()->stopAllActions();
        bubble->getSprite()->setPosition(position);
    }
    if (b2Body* body = bubble->GetBody()) {
        body->SetTransform(ToMetres(position), 0);
    }
    bubble->addJoint(position);
}
