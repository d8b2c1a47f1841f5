/*
 * Runs the shooting end of a bubble board: aiming, firing, refilling and swapping a pair of
 * bubbles, with the world, guide, scroller and game state reached through the board. A release
 * fires or swaps. Moving a bubble to another slot raises m_isShooterBusy, which shuts out touches,
 * and starts sprite actions; update then polls the ready-move flags, drags the bodies along and
 * completes the refill or swap on arrival. createSprite must come before initReadyBubble, since
 * the slots are measured from the launcher picture. The bubbles are shared through four retained
 * fields, two for the firing slot and two for the next.
 */
#include "board/BubbleLauncher.h"

#include "board/BoardEvents.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/DotContainer.h"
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

// Corresponds to roughly 14 degrees above the horizontal; flatter aims give a larger ratio and are
// turned down.
constexpr float kSteepestAim = 0.97f;   // |dx| / distance
constexpr float kFireThreshold = 50.0f; // units above the firing position
// With the launcher at 410 the firing slot is at 452, so the guide follows a finger from 482 up,
// while a shot needs a release above 502.
constexpr float kAimThreshold = 30.0f;  // units above the firing position
constexpr float kMoveTime = 0.2f;
constexpr float kScaleUpTime = 0.3f;
constexpr float kSettleTime = 0.2f;
constexpr float kFirstSettleTime = 0.5f;
constexpr float kNextScale = 0.8f;
constexpr float kOpeningTouchBoost = 5.5f;
constexpr float kLauncherY = 410.0f;

/// Moves a body to where its sprite stands, upright.
void bodyToSprite(Bubbles* bubble) {
    // Called each frame while a sprite action moves a bubble, so that its body keeps up. Positions
    // are turned from points into metres for Box2D, which must not be stepping its world at that
    // moment.
    if (bubble->GetBody() && bubble->getSprite()) {
        bubble->GetBody()->SetTransform(ToMetres(bubble->getSprite()->getPosition()), 0);
    }
}

engine::Action* tagged(engine::Action* action) {
    // The tag lets exchangeReadyBubble find a running delay on the shooter bubble. The same action
    // is returned, so calls can be nested.
    action->setTag(kShooterMoveActionTag);
    return action;
}

} // namespace

// Board state is asked for when needed and not copied, so the board has to outlive the launcher.
BubbleLauncher::BubbleLauncher(BubMapLayer& board) : m_board(board) {}

BubbleLauncher::~BubbleLauncher() {
    releaseBubbles();
}

// Centres the picture in the play column: a width of 720 puts it at x 360. Until this has run,
// getReadyPos gives a default point and mayExchange refuses.
void BubbleLauncher::createSprite() {
    m_sprite = engine::Sprite::create(kPicture);
    m_sprite->setPosition(GlobalData::sharedGlobalData()->getPlayColumnWidth() / 2, kLauncherY);
    m_board.addChild(m_sprite, 0);
}

// Empties all four fields, even where two name the same bubble, since each holds its own
// reference. Calling it again finds only nulls.
void BubbleLauncher::releaseBubbles() {
    engine::assignRetained(m_shooterBubble, static_cast<Bubbles*>(nullptr));
    engine::assignRetained(m_readyBubble, static_cast<Bubbles*>(nullptr));
    engine::assignRetained(m_nextBubble, static_cast<Bubbles*>(nullptr));
    engine::assignRetained(m_pinnedNextBubble, static_cast<Bubbles*>(nullptr));
}

// The swap step comes first. In the frame that ends a refill it still sees the refill pending and
// leaves the sprites alone; holding them in their slots begins with the next update.
void BubbleLauncher::update(float dt) {
    upExchangeReadyBubble(dt);
    upReadyBubble(dt);
}

// Offsets partly follow the picture's width. At (360, 410) with a width of 240, firing is (365,
// 452), next is (425, 373) and the shots label is (303, 375).
engine::Vec2 BubbleLauncher::getReadyPos(int kind) const {
    if (!m_sprite) {
        return engine::Vec2();
    }
    const engine::Vec2 launcher = m_sprite->getPosition();
    const float width = m_sprite->getContentSize().width;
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

int BubbleLauncher::shotsLeft() const {
    // Without an in-game layer (the board tested alone) shots never run out.
    BoardEvents* game = m_board.getGameEvents();
    // The figure 1000 keeps the last-shot branch of upReadyBubble from being taken.
    return game ? game->getLaveBubbleNum() : 1000;
}

// Makes a bubble that belongs to no cell: row and column -1 are what the swap tests expect. It
// becomes a child of the board, not of the launcher.
Bubbles* BubbleLauncher::drawShooterBubble(int slot) {
    Bubbles* bubble = Bubbles::createReadyBubble(&m_board);
    bubble->initBody(m_board.getWorld(), m_board.getLauncherAnchorBody(), RowCol{-1, -1}, false,
                     slot);
    m_board.addChild(bubble, kShooterBubbleZ);
    return bubble;
}

// Writes both firing-slot fields so they agree, then recolours the guide to match. Null empties
// the slot and skips the recolouring.
void BubbleLauncher::setShooter(Bubbles* bubble) {
    engine::assignRetained(m_shooterBubble, bubble);
    engine::assignRetained(m_readyBubble, bubble);
    DotContainer* guide = m_board.getDotContainer();
    if (bubble && guide) {
        guide->changeColor(bubble);
    }
}

// Passing false leaves the pinned field as it was. createReadyBubble relies on holdShooterSprites
// standing still until upReadyBubble sets that field anew.
void BubbleLauncher::setNext(Bubbles* bubble, bool pinned) {
    engine::assignRetained(m_nextBubble, bubble);
    if (pinned) {
        engine::assignRetained(m_pinnedNextBubble, bubble);
    }
}

// Clears only one of the two firing-slot fields; m_readyBubble keeps its bubble. Touches are then
// turned away until a shooter is set again.
void BubbleLauncher::clearShooterBubble() {
    engine::assignRetained(m_shooterBubble, static_cast<Bubbles*>(nullptr));
}

void BubbleLauncher::scaleSprite(Bubbles* bubble, float scale) {
    if (bubble && bubble->getSprite()) {
        bubble->getSprite()->setScale(scale);
    }
}

// Sets up the opening pair directly, so neither the busy nor the refill flag is raised.
void BubbleLauncher::initReadyBubble() {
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
    // Runs on the bubble itself, where the swap test looks for the tag; the tagged move above is
    // on the sprite and would not be found there. Swaps wait 0.5 s.
    shooter->runAction(tagged(engine::DelayTime::create(kFirstSettleTime)));
}

// Touches -----------------------------------------------------------------------------------

engine::Vec2 BubbleLauncher::boardTouchPoint(const engine::Touch* touch) const {
    // The board stands at the column's offset, shrunk on a screen lower than its field.
    if (m_board.getScale() != 1.0f) {
        // A scaled board needs the full conversion, because plain subtraction would leave the
        // distances in screen size.
        return m_board.convertToNodeSpace(touch->getLocation());
    }
    return touch->getLocation() - m_board.getPosition();
}

// True also means that m_shooterBubble is set, and the release code depends on this when it calls
// the bubble directly.
bool BubbleLauncher::mayTakeShooterTouch() const {
    return m_board.getIsGameStart() && !m_isShooterBusy && m_shooterBubble &&
           m_board.getIsBoardReady();
}

// Measures from touch to bubble, so aiming upwards makes dy negative. For a bubble at (365, 452)
// and a touch at (425, 532), dx is -60, dy is -80 and distance is 100.
BubbleLauncher::Aim BubbleLauncher::aimTowards(const engine::Vec2& point) const {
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

bool BubbleLauncher::passesAimTest(const engine::Vec2& point) const {
    const Aim aim = aimTowards(point);
    // Guards the division below when the touch is right on the bubble.
    if (aim.distance <= 0.0f) {
        return false;
    }
    return !(std::fabs(aim.dx) / aim.distance > kSteepestAim || aim.dy > 0);
}

void BubbleLauncher::handleAim(const engine::Vec2& point) {
    DotContainer* guide = m_board.getDotContainer();
    if (!guide) {
        return;
    }
    guide->setCuePoint(point);
    // Switched on first and off again if the aim is refused, so a guide left from an earlier aim
    // disappears too.
    guide->setDrawing(true);
    if (!passesAimTest(point)) {
        guide->setDrawing(false);
    }
}

bool BubbleLauncher::onTouchBegan(engine::Touch* touch) {
    // Only the first finger plays; a second one cannot disturb the aim.
    if (touch->getID() > 0) {
        return false;
    }
    LayoutMoveLayer* scroller = m_board.getScroller();
    // Each touch during the opening multiplies the scroll speed by 5.5, even if shooting is not
    // open yet. calmDown restores the normal speed.
    if (scroller && !scroller->getIsOpeningDone() && scroller->getIsMoving()) {
        scroller->setSpeed(scroller->getSpeed() * kOpeningTouchBoost);
    }
    if (!mayTakeShooterTouch()) {
        return true;
    }
    if (scroller && scroller->getIsMoving() && m_board.getIsAnyBubbleMoving()) {
        return false;
    }
    handleAim(boardTouchPoint(touch));
    return true;
}

void BubbleLauncher::onTouchMoved(engine::Touch* touch) {
    if (!mayTakeShooterTouch()) {
        return;
    }
    const engine::Vec2 point = boardTouchPoint(touch);
    // A finger this low may be heading for the launcher to swap, so the guide is not updated.
    if (point.y < getReadyPos(kReadySlotFiring).y + kAimThreshold) {
        return;
    }
    handleAim(point);
}

void BubbleLauncher::onTouchEnded(engine::Touch* touch) {
    // Has to come first: the returns below would otherwise leave the boosted speed and the guide
    // in place.
    calmDown();
    if (!mayTakeShooterTouch()) {
        return;
    }
    const engine::Vec2 point = boardTouchPoint(touch);
    const Aim aim = aimTowards(point);
    const float angle = std::atan2(aim.dy, aim.dx);
    // A moving field blocks both outcomes of a release, shot and swap.
    if (LayoutMoveLayer* scroller = m_board.getScroller(); scroller && scroller->getIsMoving()) {
        return;
    }
    BoardEvents* game = m_board.getGameEvents();
    // Every condition must hold for a shot; if one fails, the release may still count as a swap.
    // The checks on a moving bubble and a finished or won game stop a shot that the guide would
    // have allowed.
    const bool fires = aim.distance > 0.0f && std::fabs(aim.dx) / aim.distance < kSteepestAim &&
                       aim.dy < 0 && !m_shooterBubble->getIsMoving() &&
                       point.y > getReadyPos(kReadySlotFiring).y + kFireThreshold &&
                       m_board.getIsGameStart() && !m_board.getIsPlayOver() &&
                       !(game && game->isGameWin());
    if (fires) {
        fire(angle);
        return;
    }
    if (mayExchange(point)) {
        exchangeReadyBubble();
    }
}

void BubbleLauncher::onTouchCancelled(engine::Touch*) {
    // A cancelled touch never fires: the guide goes away and the scroll calms down.
    calmDown();
}

void BubbleLauncher::calmDown() {
    if (LayoutMoveLayer* scroller = m_board.getScroller()) {
        scroller->setSpeed(kScrollSpeed);
    }
    if (DotContainer* guide = m_board.getDotContainer()) {
        guide->setDrawing(false);
    }
}

void BubbleLauncher::fire(float angle) {
    Bubbles* shot = m_shooterBubble;
    // The shot outlives its place in the launcher: createReadyBubble puts another bubble, or null,
    // in m_shooterBubble while this method is still using it.
    shot->retain();
    shot->playArmature(Bubbles::kStaticMovement);
    // The joint ties the bubble to its slot and must go before the velocity is set, or it would
    // hold the shot back.
    shot->removeJoint();
    shot->playMoving();
    shot->setIsMoving(true);
    if (b2Body* body = shot->GetBody()) {
        body->SetAwake(true);
        // Negated because the angle runs from touch to bubble. For dx -60 and dy -80 the cosine is
        // -0.6 and the sine -0.8, so the bubble leaves at 0.6 and 0.8 of kShotSpeed, up and to the
        // right.
        body->SetLinearVelocity(
            b2Vec2(-std::cos(angle) * kShotSpeed, -std::sin(angle) * kShotSpeed));
    }
    shot->setIsShootBubble(true);
    if (BoardEvents* game = m_board.getGameEvents()) {
        // The count drops before it is compared, so firing the last bubble triggers the game-over
        // check straight away.
        game->reduceBubble(1);
        if (game->getLaveBubbleNum() == 0) {
            m_board.getRules()->checkGameOver();
        }
    }
    createReadyBubble();
    shot->release();
}

bool BubbleLauncher::mayExchange(const engine::Vec2& point) const {
    if (!m_sprite) {
        return false;
    }
    const engine::Vec2 centre = m_sprite->getPosition();
    const engine::Size size = m_sprite->getContentSize();
    // A touch counts within half the picture's width and height of its centre. Three kinds of
    // shooter bubble, tested next, cannot be swapped.
    const bool onLauncher = std::fabs(point.x - centre.x) < size.width / 2 &&
                            std::fabs(point.y - centre.y) < size.height / 2;
    if (!onLauncher || m_shooterBubble->getIsCaiQiu() || m_shooterBubble->getIsHuoQiu() ||
        m_shooterBubble->getIsZhaDan() || !m_board.getIsGameStart() || m_board.getIsPlayOver()) {
        return false;
    }
    if (BoardEvents* game = m_board.getGameEvents()) {
        // Swapping ends with the last shot or once the goal is reached; with a goal of 8, a gain
        // of 8 or more refuses it.
        if (game->getLaveBubbleNum() <= 0 || game->getGainGoalNumber() >= game->getGoalNumber()) {
            return false;
        }
    }
    return m_shooterBubble->getRowIndex() == -1 && m_shooterBubble->getColumnIndex() == -1;
}

// After a shot -------------------------------------------------------------------------------

void BubbleLauncher::runShooterMove(Bubbles* bubble, const engine::Vec2& target, bool scaleUp) {
    // The arrival callback is last in the sequence, so a refill reports only after moving and
    // growing, 0.5 s in all, and a swap after 0.2 s. The bubble is captured unretained and must
    // live that long. With no sprite, arrival is immediate.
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

void BubbleLauncher::shooterArrived(Bubbles* bubble) {
    // Lowering the flag releases upReadyBubble or upExchangeReadyBubble on a later update. The
    // delay keeps a new swap away for a further 0.2 s.
    bubble->setIsReadyMove(false);
    bubble->runAction(tagged(engine::DelayTime::create(kSettleTime)));
}

void BubbleLauncher::createReadyBubble() {
    if (m_isShooterBusy) {
        return;
    }
    // Happens after the last shot. With two shots left, firing leaves one, so the refill draws no
    // next bubble; firing that one ends here with an empty slot.
    if (!m_nextBubble || m_isCreatingReady) {
        engine::assignRetained(m_shooterBubble, static_cast<Bubbles*>(nullptr));
        engine::assignRetained(m_readyBubble, static_cast<Bubbles*>(nullptr));
        return;
    }
    m_isShooterBusy = true;
    m_isCreatingReady = true;
    Bubbles* moving = m_nextBubble;
    // Keeps the bubble alive between leaving m_nextBubble and being stored as the shooter.
    moving->retain();
    setNext(nullptr, false);
    setShooter(moving);
    moving->removeJoint();
    runShooterMove(moving, getReadyPos(kReadySlotFiring), true);
    moving->setIsReadyMove(true);
    // Hands the rest of the work to upReadyBubble, which waits for the move to end and draws a new
    // next bubble.
    m_isRefillPending = true;
    moving->release();
}

bool BubbleLauncher::shooterTypeStillDrawn(const Bubbles* bubble) {
    // Compares type keys with those the board can still draw. No eligible types at all gives
    // false.
    for (const ObjChance& chance : Bubbles::eligibleChances(&m_board)) {
        if (chance.Key == bubble->getType().key) {
            return true;
        }
    }
    return false;
}

void BubbleLauncher::upReadyBubble(float) {
    if (!m_isRefillPending || !m_shooterBubble) {
        return;
    }
    // Still on its way: the body is brought under the sprite and everything below waits.
    if (m_shooterBubble->getIsReadyMove()) {
        bodyToSprite(m_shooterBubble);
        return;
    }
    m_isCreatingReady = false;
    m_isRefillPending = false;

    // The type is checked on arrival, not when the move starts, so that changes to the field
    // during the move count.
    if (!shooterTypeStillDrawn(m_shooterBubble)) {
        // Its colour has gone from the bottom of the field meanwhile.
        m_shooterBubble->removeBubble2();
        Bubbles* fresh = drawShooterBubble(kReadySlotFiring);
        fresh->playRound();
        setShooter(fresh);
    }
    const engine::Vec2 firing = getReadyPos(kReadySlotFiring);
    if (b2Body* body = m_shooterBubble->GetBody()) {
        body->SetTransform(ToMetres(firing), 0);
    }
    m_shooterBubble->addJoint(firing);

    // One shot left is the bubble already in the firing slot. Passing true also drops the pinned
    // reference, which may be to this same bubble and would make holdShooterSprites draw it in the
    // next slot.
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

void BubbleLauncher::exchangeReadyBubble() {
    // Only starts the swap; fields keep their roles until both bubbles arrive. The tag test
    // refuses while a bubble is still settling, and the -1 tests refuse a next bubble that has a
    // cell.
    if (m_isShooterBusy || !m_nextBubble || m_isCreatingReady || !m_readyBubble ||
        (m_shooterBubble && m_shooterBubble->getActionByTag(kShooterMoveActionTag)) ||
        m_nextBubble->getRowIndex() != -1 || m_nextBubble->getColumnIndex() != -1) {
        return;
    }
    // Raised before the move starts, since a bubble without a sprite arrives at once and lowers
    // the flag again.
    m_readyBubble->setIsReadyMove(true);
    m_readyBubble->removeJoint();
    runShooterMove(m_readyBubble, getReadyPos(kReadySlotNext), false);
    if (SoundCues* cues = m_board.getSoundCues()) {
        cues->musicSwitchBubble();
    }
    m_nextBubble->setIsReadyMove(true);
    m_nextBubble->removeJoint();
    runShooterMove(m_nextBubble, getReadyPos(kReadySlotFiring), false);

    engine::assignRetained(m_shooterBubble, m_readyBubble);
    if (DotContainer* guide = m_board.getDotContainer()) {
        guide->changeColor(m_shooterBubble);
    }
    engine::assignRetained(m_pinnedNextBubble, m_nextBubble);
    for (Bubbles* bubble : {m_readyBubble, m_nextBubble}) {
        bubble->setIsReadyShow(true);
        // The paths cross, and as sensors the bodies pass through each other instead of bouncing.
        setFirstFixtureSensor(bubble, true);
    }
    m_isExchanging = true;
    m_isShooterBusy = true;
}

void BubbleLauncher::setFirstFixtureSensor(Bubbles* bubble, bool sensor) {
    if (bubble->GetBody() && bubble->GetBody()->GetFixtureList()) {
        bubble->GetBody()->GetFixtureList()->SetSensor(sensor);
    }
}

void BubbleLauncher::holdShooterSprites() {
    // The pinned field may name the bubble now moving to the firing slot, which must not be set
    // back each frame.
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

void BubbleLauncher::upExchangeReadyBubble(float) {
    // With no swap running, this is where the resting sprites are kept in their slots, except
    // while the rules are completing the game.
    if (!m_isExchanging) {
        if (m_board.getRules()->isCompleting()) {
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
    // One bubble still moving is enough to wait. Meanwhile both bodies follow their sprites.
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
    // Extra references cover the stretch in which the fields trade bubbles one by one.
    oldShooter->retain();
    oldNext->retain();
    const engine::Vec2 firing = getReadyPos(kReadySlotFiring);
    const engine::Vec2 nextPos = getReadyPos(kReadySlotNext);
    placeShooterAt(oldShooter, nextPos);
    placeShooterAt(oldNext, firing);

    // With A firing and B next before the swap, this leaves B as ready and shooter and A as next
    // and pinned.
    engine::assignRetained(m_readyBubble, oldNext);
    engine::assignRetained(m_shooterBubble, oldNext);
    engine::assignRetained(m_nextBubble, oldShooter);
    engine::assignRetained(m_pinnedNextBubble, oldShooter);
    if (DotContainer* guide = m_board.getDotContainer()) {
        guide->changeColor(m_shooterBubble);
    }
    for (Bubbles* bubble : {oldShooter, oldNext}) {
        bubble->setIsCollision(false);
        // Undoes the sensor setting made for the crossing, so the bodies collide normally again.
        setFirstFixtureSensor(bubble, false);
        bubble->setIsReadyShow(true);
    }
    m_isShooterBusy = false;
    // The swap's moves leave look and scale alone, so they change here in one step: full size for
    // the new shooter, 0.8 for the new next bubble.
    m_shooterBubble->playRound();
    scaleSprite(m_shooterBubble, 1.0f);
    m_nextBubble->playArmature(Bubbles::kStaticMovement);
    scaleSprite(m_nextBubble, kNextScale);
    oldShooter->release();
    oldNext->release();
}

void BubbleLauncher::placeShooterAt(Bubbles* bubble, const engine::Vec2& position) {
    // Any sprite action still running would overwrite the position set here. The joint comes last,
    // at the point where sprite and body now both stand, and replaces the one removed when the
    // swap began.
    if (bubble->getSprite()) {
        bubble->getSprite()->stopAllActions();
        bubble->getSprite()->setPosition(position);
    }
    if (b2Body* body = bubble->GetBody()) {
        body->SetTransform(ToMetres(position), 0);
    }
    bubble->addJoint(position);
}
