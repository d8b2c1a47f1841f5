/*
 * Creates a board bubble, draws it, gives it a Box2D body and takes it out of play again. A
 * factory fills in the type, then initBody sets the cell or launcher slot and builds the sprite,
 * the body and the springs, in that order, since each needs the one before. The body's user data
 * points to the sprite and the sprite's to the bubble, which is how fromBody finds its way back. A
 * bubble leaves by an animated burst, a quick removal, a special shot's ending or a fall, and the
 * m_state flags keep these stages from running twice.
 */
#include "board/Bubbles.h"

#include "board/BoardEvents.h"
#include "board/BubMapLayer.h"
#include "board/GB2ShapeCache.h"
#include "board/GameRandom.h"
#include "board/NewBubbleDown.h"
#include "board/NumberedName.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "core/Log.h"

#include <cmath>

namespace {

// Lengths are in metres for Box2D, at 32 design units to the metre, so 18 units make 0.5625.
constexpr float kFieldRadius = 1.0f;      // metres: 32 units
constexpr float kShooterRadius = 0.5625f; // metres: 18 units
// Frequency and damping ratio of the springs made in addJoint; a ratio of 0 leaves the damping of
// a hung bubble's turn to kHungAngularDamping.
constexpr float kSpringHertz = 2.8f;
constexpr float kSpringDamping = 0.0f;
constexpr float kHungAngularDamping = 3.0f;
constexpr float kSpringReach = 1000.0f; // metres: a maximum length nothing reaches
// Seconds between the request for a quick removal and removeBubble2.
constexpr float kQuickRemovalDelay = 0.1f;
// Orders the cover among the sprite's children, because addFunction hangs it on the sprite and not
// on the bubble.
constexpr int kCoverZ = 6000;
constexpr int kSpriteZ = 2;
// Set on the bubble itself, so a fire ball or bomb is ordered above the shooter bubbles at 4999.
constexpr int kSpecialShotZ = 5001;
// Counted upwards from the last row before the first empty one: with row 11 empty, rows 10 down to
// 3 are looked at.
constexpr int kChanceRowsLooked = 8;

/// Plays a movement and reports whether the armature knows it.
bool playKnown(engine::Armature* armature, const std::string& movement) {
    // Both tests are needed after play: the current movement must be the one asked for, and it
    // must be running. Callers that wait for its end event rely on this answer.
    engine::ArmatureAnimation* animation = armature->getAnimation();
    animation->play(movement);
    return animation->getCurrentMovementID() == movement && animation->isPlaying();
}

} // namespace

Bubbles* Bubbles::create(const LEVELDATA& cell, BubMapLayer* board) {
    Bubbles* bubble = new Bubbles();
    return engine::autoreleaseCreated(bubble, bubble->init(cell, board));
}

Bubbles* Bubbles::create(const BUBBLE_DATA& type, BubMapLayer* board) {
    Bubbles* bubble = new Bubbles();
    return engine::autoreleaseCreated(bubble, bubble->init(type, board));
}

Bubbles* Bubbles::createReadyBubble(BubMapLayer* board) {
    Bubbles* bubble = new Bubbles();
    return engine::autoreleaseCreated(bubble, bubble->initReadyBubble(board));
}

Bubbles::Bubbles() = default;

Bubbles::~Bubbles() {
    // A bubble released with its body (a lightning bubble taken out early, or the
    // board tearing down) must not leave a body whose user data is gone.
    if (m_body && m_board) {
        m_board->destroyBubbleBody(m_body);
        m_body = nullptr;
    }
}

bool Bubbles::init(const BUBBLE_DATA& type, BubMapLayer* board) {
    m_type = type;
    m_board = board;
    setRowColIndex(-1, -1);
    return true;
}

bool Bubbles::init(const LEVELDATA& cell, BubMapLayer* board) {
    m_type = NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(cell.key);
    m_type.I = cell.I;
    m_type.C = cell.C;
    m_cell = cell;
    m_board = board;
    setRowColIndex(-1, -1);
    return true;
}

// Chooses the keys a new shooter bubble may be drawn from. With level keys, it keeps those
// standing in the last rows of the field; without any, it collects the distinct ordinary types on
// the board. The result is empty only if the level has no keys and the field no ordinary bubble.
std::vector<ObjChance> Bubbles::eligibleChances(BubMapLayer* board) {
    std::vector<ObjChance> chances = LevelCSVData::getInstance()->objChances;
    if (chances.empty()) {
        // A level without chance keys still needs shooter bubbles: offer every
        // ordinary type that stands in the field.
        for (Bubbles* bubble : board->getBubbleList()) {
            const BUBBLE_DATA& type = bubble->getType();
            // Category 0 is what counts as ordinary here; an empty key is skipped because it could
            // not be looked up as a drawn type.
            if (type.category != 0 || type.key.empty()) {
                continue;
            }
            bool listed = false;
            for (const ObjChance& chance : chances) {
                listed = listed || chance.Key == type.key;
            }
            if (!listed) {
                ObjChance chance;
                chance.Key = type.key;
                chances.push_back(chance);
            }
        }
        if (board->firstNoChanceNotice()) {
            engine::log("level %d: no ObjChance keys; shooter bubbles drawn among the %zu "
                        "ordinary types in the field",
                        board->getLevel(), chances.size());
        }
        return chances;
    }
    // The list is a local copy, so the seen marks do not reach the level's data.
    for (ObjChance& chance : chances) {
        chance.seen = false;
    }
    const int firstEmptyRow = Bubbles::firstEmptyRow(board);
    std::vector<ObjChance> eligible;
    for (ObjChance& chance : chances) {
        // The search stops at the first match, so a key enters the list once per entry however
        // many bubbles carry it. Three red bubbles do not make red likelier than one blue. If the
        // first empty row is 0, no row is searched.
        for (int row = firstEmptyRow - 1;
             row >= 0 && row >= firstEmptyRow - kChanceRowsLooked && !chance.seen; --row) {
            for (int col = 0; col < GridColumnsInRow(row); ++col) {
                Bubbles* bubble = board->getBubble(row, col);
                if (bubble && bubble->getType().key == chance.Key) {
                    chance.seen = true;
                    eligible.push_back(chance);
                    break;
                }
            }
        }
    }
    // If none of the level's keys stands in the rows searched, all of them stay possible, so the
    // launcher still gets a bubble.
    return eligible.empty() ? chances : eligible;
}

bool Bubbles::initReadyBubble(BubMapLayer* board) {
    m_board = board;
    const std::vector<ObjChance> eligible = eligibleChances(board);
    if (eligible.empty()) {
        // Neither chance keys nor ordinary bubbles: the table's record for an empty
        // key (its last one) keeps the launcher working.
        engine::log("level %d: nothing to draw a shooter bubble from", board->getLevel());
        m_type = NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey("");
    } else {
        // Each entry fills one place in the list, so a key that the level lists twice also takes
        // two places in the draw.
        const ObjChance& drawn = eligible[RandomIndex(static_cast<int>(eligible.size()))];
        m_type = NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(drawn.Key);
    }
    setRowColIndex(-1, -1);
    return true;
}

void Bubbles::setRowColIndex(int row, int col) {
    m_state.RowIndex = row;
    m_state.ColumnIndex = col;
    noteFieldChange();
}

// Called wherever this class changes what the field is made of: cell, body, flight or removal.
// Before a board is set there is no field to tell, hence the test. New code that changes such
// state should call it too.
void Bubbles::noteFieldChange() {
    if (m_board) {
        m_board->field().noteChange();
    }
}

// Scans from row 0 and returns the first row without a bubble; rows further down may still hold
// some. With rows 0 to 4 occupied, row 5 empty and row 6 occupied, the result is 5.
int Bubbles::firstEmptyRow(const BubMapLayer* board) {
    for (int row = 0; row < kGridRows; ++row) {
        bool empty = true;
        for (int col = 0; col < GridColumnsInRow(row) && empty; ++col) {
            empty = board->getBubble(row, col) == nullptr;
        }
        if (empty) {
            return row;
        }
    }
    return 0;
}

int Bubbles::getBoardRow() const {
    return firstEmptyRow(m_board);
}

// Physics ------------------------------------------------------------------------

void Bubbles::initBody(b2World* world, b2Body* anchorBody, RowCol cell, bool fullBody,
                       int readySlot) {
    m_fullBody = fullBody;
    m_anchorBody = anchorBody;
    m_world = world;
    // Must come before createBody, because bodyHome picks the grid cell or the launcher slot from
    // these indices.
    setRowColIndex(cell.row, cell.col);
    m_readySlot = readySlot;

    // A type with neither body kind gets no sprite and no body here, but it still holds its row
    // and column.
    if (hasCircleBody() || hasGemBody()) {
        createSprite(armatureName(), movementName(armatureName(), kStaticMovement));
        createBody();
        if (m_body) {
            const b2Vec2 centre = m_body->GetPosition();
            // Bodies stay in unscrolled board coordinates, while grid sprites are drawn lower by
            // the scroll offset. A body at y = 30 m stands at 960 units; with an offset of 200 its
            // sprite goes to 760. Launcher bubbles do not scroll, so their offset is 0.
            const float offset = isInGrid() ? m_board->getScrollOffset() : 0.0f;
            m_sprite->setPosition(ToPoints(centre) - engine::Vec2(0, offset));
        }
    }
    // "N" marks a cell without a cover. The cover is a child of the sprite, so it can only be
    // added once the sprite exists.
    if (m_cell.F != "N") {
        if (m_sprite) {
            addFunction();
        } else {
            engine::log("level %d: cover \"%s\" at cell (%d, %d) is on a bubble without a "
                        "picture (\"%s\"); no cover",
                        m_board->getLevel(), m_cell.F.c_str(), cell.row, cell.col,
                        m_type.key.c_str());
        }
    }
}

bool Bubbles::hasCircleBody() const {
    return m_type.displayKind == "0";
}

bool Bubbles::hasGemBody() const {
    return m_type.displayKind == "1" && m_type.I == 0;
}

engine::Vec2 Bubbles::bodyHome() const {
    if (isInGrid()) {
        return m_board->getPosByRowAndCol(m_state.RowIndex, m_state.ColumnIndex);
    }
    return m_board->getReadyPos(m_readySlot);
}

// Builds the body at its home position and hangs it on the springs. Also used by showBody and
// showBody2 to rebuild a concealed bubble, so it must depend only on fields that survive
// concealBody.
void Bubbles::createBody() {
    if (!m_world || !m_sprite) {
        return;
    }
    noteFieldChange();
    const engine::Vec2 home = bodyHome();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToMetres(home);
    def.allowSleep = true;
    // fromBody reads this pointer back as a node, so it has to follow the sprite whenever that is
    // replaced; replaceSprite does so.
    def.userData.pointer = reinterpret_cast<uintptr_t>(m_sprite);
    if (hasGemBody()) {
        def.gravityScale = 1.0f;
        // A shooter bubble flies at 50 m/s: as a bullet it cannot tunnel through the
        // field when one frame is long.
        def.bullet = !m_fullBody;
        m_body = m_world->CreateBody(&def);
        GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
        shapes->addFixturesToBody(m_body, "gem");
        m_sprite->setAnchorPoint(shapes->anchorPointForShape("gem"));
    } else {
        // A shooter circle has no gravity and flies straight; a field circle has weight and hangs
        // on its springs.
        def.gravityScale = m_fullBody ? 1.0f : 0.0f;
        def.bullet = !m_fullBody;
        m_body = m_world->CreateBody(&def);
        addCircleFixture(m_body, m_fullBody);
    }
    m_sprite->setPosition(home);
    addJoint(home);
}

void Bubbles::addCircleFixture(b2Body* body, bool fullBody) {
    b2CircleShape circle;
    // With radius 1 and density 1.2 a field circle weighs about 3.77 kg. The shooter's density is
    // one over its area, about 1.006, which gives exactly the 1 kg wanted. Restitution 1 lets a
    // shot bounce without losing speed, while 0 keeps field bubbles from bouncing.
    circle.m_radius = fullBody ? kFieldRadius : kShooterRadius;
    FixtureDefinition fixture;
    fixture.shape = &circle;
    // A shooter bubble weighs 1 kg. Box2D 2.4 leaves a body of density 0 without
    // mass, and a massless body passes through the walls instead of bouncing.
    fixture.density = fullBody ? 1.2f : 1.0f / (b2_pi * kShooterRadius * kShooterRadius);
    fixture.restitution = fullBody ? 0.0f : 1.0f;
    BoardPhysics::addFixture(body, fixture);
}

void Bubbles::makeFalling(b2Body* body, const FallMaterial& material) {
    // Walks all fixtures, since a shape from the shape cache may consist of several and one left
    // with the old filter would still touch the field.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetFilterData(
            BoardPhysics::filterOf(CollisionCategory::kFalling, CollisionCategory::kAllButField));
        // The mass is kept as it was: only later contacts see the new material.
        fixture->SetDensity(material.density);
        fixture->SetRestitution(material.restitution);
        fixture->SetFriction(material.friction);
    }
}

// Ties the body to the anchor body at the given point, in design units. Without a body or an
// anchor body nothing is made and the bubble stays free.
void Bubbles::addJoint(const engine::Vec2& point) {
    if (!m_body || !m_anchorBody) {
        return;
    }
    m_jointed = true;
    // Four springs at offsets also hold the bubble's turn, without damping: a hung
    // bubble would rock for ever (unseen: its picture does not turn) and keep its
    // field from sleeping. A falling bubble turns freely again.
    m_body->SetAngularDamping(kHungAngularDamping);
    const b2Vec2 anchor = ToMetres(point);
    const b2Vec2 centre = m_body->GetWorldCenter();
    // The anchor points lie at 0.2 m and the bubble's at 0.1 m in the same directions. If the mass
    // centre is on the anchor, each spring is 0.1 m off in x and y, so its rest length is about
    // 0.141 m.
    const b2Vec2 anchorOffsets[4] = {{-0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}, {0.2f, -0.2f}};
    const b2Vec2 bubbleOffsets[4] = {{-0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}, {0.1f, -0.1f}};
    for (int i = 0; i < 4; ++i) {
        b2DistanceJointDef def;
        // Initialize makes a rod (minimum = maximum = length); the joint is a spring
        // about its rest length that neither limit ever stops.
        def.Initialize(m_anchorBody, m_body, anchor + anchorOffsets[i], centre + bubbleOffsets[i]);
        def.collideConnected = true;
        // The limits have to be set after Initialize, which would overwrite them with the measured
        // length.
        def.minLength = 0.0f;
        def.maxLength = kSpringReach;
        // Converts the frequency and damping ratio into the stiffness and damping Box2D wants,
        // using the masses of both bodies. The body's fixtures must therefore be in place already.
        b2LinearStiffness(def.stiffness, def.damping, kSpringHertz, kSpringDamping, m_anchorBody,
                          m_body);
        m_world->CreateJoint(&def);
    }
}

void Bubbles::removeJoint() {
    if (!m_body) {
        return;
    }
    // Gathers the joints first, because destroying one also takes its edge out of the list being
    // walked.
    std::vector<b2Joint*> joints;
    for (b2JointEdge* edge = m_body->GetJointList(); edge; edge = edge->next) {
        joints.push_back(edge->joint);
    }
    for (b2Joint* joint : joints) {
        m_world->DestroyJoint(joint);
    }
    m_body->SetAngularDamping(0.0f);
}

void Bubbles::removeBody() {
    if (!m_body) {
        return;
    }
    b2Body* body = m_body;
    // Cleared before the board is called, so a second removeBody, even one made during that call,
    // returns at once.
    m_body = nullptr;
    m_board->destroyBubbleBody(body);
}

// Takes the bubble out of the physics and out of sight but keeps its cell, type and sprite, from
// which showBody can rebuild it. A bubble without a body is left as it is.
void Bubbles::concealBody() {
    if (!m_body) {
        return;
    }
    removeJoint();
    removeBody();
    m_state.IsShow = false;
    if (m_sprite) {
        m_sprite->setVisible(false);
    }
    if (m_cover) {
        m_cover->setVisible(false);
    }
}

void Bubbles::showBody() {
    if (m_body) {
        return;
    }
    m_state.IsShow = true;
    if (m_sprite) {
        m_sprite->setVisible(true);
    }
    if (m_cover) {
        m_cover->setVisible(true);
    }
    createBody();
}

// Rebuilds the body as showBody does but leaves the visibility of sprite and cover alone.
void Bubbles::showBody2() {
    if (m_body) {
        return;
    }
    m_state.IsShow = true;
    createBody();
}

// Pictures -------------------------------------------------------------------------

std::string Bubbles::movementName(const std::string& armature, const char* word) {
    return armature + "_" + word;
}

std::string Bubbles::armatureName() const {
    // For display kind "1" the animation name is a pattern that the colour C fills in, so changing
    // C changes the armature.
    if (m_type.displayKind == "1") {
        return FormatNumberedName(m_type.animName, {m_type.C});
    }
    return m_type.animName;
}

void Bubbles::createSprite(const std::string& name, const std::string& movement) {
    m_sprite = engine::Armature::create(name);
    m_sprite->setUserData(this); // fromSpriteNode's mark
    addChild(m_sprite, kSpriteZ, kBubbleSpriteTag);
    m_sprite->getAnimation()->play(movement);
}

// Swaps the armature while keeping the position and the body. The old sprite's callbacks are
// cleared first so that it cannot report to this bubble any more. The cover goes with the old
// sprite; a caller that still wants one must call addFunction again.
void Bubbles::replaceSprite(const std::string& name, int zOrder) {
    engine::Vec2 position;
    if (m_sprite) {
        position = m_sprite->getPosition();
        m_sprite->getAnimation()->setMovementEventCallFunc(nullptr);
        m_sprite->getAnimation()->setFrameEventCallFunc(nullptr);
        m_sprite->removeFromParent();
    }
    m_cover = nullptr; // it hung on the old sprite
    m_sprite = engine::Armature::create(name);
    m_sprite->setPosition(position);
    m_sprite->setUserData(this);
    addChild(m_sprite, zOrder, kBubbleSpriteTag);
    if (m_body) {
        noteFieldChange(); // the body stands for another node now
        // Without this, fromBody would go on following the pointer to the sprite just removed.
        m_body->GetUserData().pointer = reinterpret_cast<uintptr_t>(m_sprite);
    }
}

void Bubbles::playRound() {
    if (m_state.IsHuoQiuMoving || !m_sprite) {
        return;
    }
    m_sprite->getAnimation()->play(movementName(armatureName(), kRoundMovement));
}

// Plays one movement and goes over to the static one at the armature's next movement event.
// guardFlying is tested at that moment, not at the start, so a fire ball launched meanwhile keeps
// its flying movement.
void Bubbles::playThenStatic(const std::string& movement, const std::string& staticMovement,
                             bool guardFlying) {
    if (!m_sprite) {
        return;
    }
    engine::ArmatureAnimation* animation = m_sprite->getAnimation();
    animation->play(movement);
    animation->setMovementEventCallFunc(
        [this, staticMovement, guardFlying](engine::Armature* armature, engine::MovementEventType,
                                            const std::string&) {
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            if (!(guardFlying && m_state.IsHuoQiuMoving)) {
                armature->getAnimation()->play(staticMovement);
            }
        });
}

void Bubbles::playArmature(const char* word) {
    if (m_state.IsHuoQiuMoving) {
        return;
    }
    const std::string anim = armatureName();
    playThenStatic(movementName(anim, word), movementName(anim, kStaticMovement), true);
}

void Bubbles::playMoving() {
    m_state.IsHuoQiuMoving = true;
    m_state.IsMoving = true;
    noteFieldChange();
    if (m_sprite) {
        // Drops a pending return to the static movement, which would otherwise cut off the flying
        // one.
        m_sprite->getAnimation()->setMovementEventCallFunc(nullptr);
        m_sprite->getAnimation()->play(movementName(armatureName(), kMovingMovement));
    }
}

void Bubbles::playHit() {
    playThenStatic("heidong_Hit", "heidong_Static01", false);
}

void Bubbles::playHit01() {
    playThenStatic("heidong_Hit01", "heidong_Static02", false);
}

// Counts black-hole damage. From 3 lives the first hit leaves 2 and plays Hit, the second leaves 1
// and plays Hit01, and both return true. A further hit returns false and leaves the count at 1,
// which tells the caller that no life can be taken.
bool Bubbles::reduceLife() {
    if (m_state.Lefe == 1) {
        return false;
    }
    const int before = m_state.Lefe--;
    if (before == 3) {
        playHit();
    }
    if (m_state.Lefe == 1) {
        playHit01();
    }
    return true;
}

// Turns the bubble into a special shot by changing its picture and flags; key and category stay
// those of the original type. animName must be set before playRound, which builds the movement's
// name from it. Only a fire ball's fixture becomes a sensor, so it reports touches without
// bouncing off.
void Bubbles::becomeSpecialShot(const char* anim, bool fireBall, bool bomb, bool rainbow) {
    replaceSprite(anim, kSpriteZ);
    m_type.animName = anim;
    m_state.IsHuoQiu = fireBall;
    noteFieldChange();
    m_state.IsZhaDan = bomb;
    m_state.IsCaiQiu = rainbow;
    if (m_body && m_body->GetFixtureList()) {
        m_body->GetFixtureList()->SetSensor(fireBall);
    }
    playRound();
}

void Bubbles::changeToHuoQiu() {
    becomeSpecialShot(kFireBallArmature, true, false, false);
    setZOrder(kSpecialShotZ);
}

void Bubbles::changeToZhaDan() {
    becomeSpecialShot(kBombArmature, false, true, false);
    setZOrder(kSpecialShotZ);
}

void Bubbles::changeToCaiQiu() {
    becomeSpecialShot(kRainbowArmature, false, false, true);
}

void Bubbles::changeBaoshiColor(int colour) {
    // The colour is set first, because armatureName reads it to choose the new armature.
    m_type.C = colour;
    const std::string name = armatureName();
    replaceSprite(name, kSpriteZ);
    m_sprite->getAnimation()->play(movementName(name, kStaticMovement));
    if (m_cell.F != "N" && m_state.IsFunction) {
        // The cover hung on the replaced sprite: hang it on the new one.
        addFunction();
    }
}

// Looks up the cover by the cell's key F and hangs it on the current sprite, so it moves and
// disappears with that sprite.
void Bubbles::addFunction() {
    if (!m_sprite) {
        return;
    }
    m_state.IsFunction = true;
    const Up_Ddata up = UpBubbleCSV::SharedUpDate()->GetUpDateByKey(m_cell.F);
    m_cover = engine::Armature::create(up.animName);
    m_sprite->addChild(m_cover, kCoverZ, kBubbleCoverTag);
}

void Bubbles::removeYunduo() {
    if (!m_state.IsFunction) {
        return;
    }
    // Cleared at once, while the cover still plays its removal. A later burst then does not start
    // that movement again.
    m_state.IsFunction = false;
    if (m_cover) {
        m_cover->getAnimation()->play("zb_yunduo_Remove");
    }
}

// Leaving the field ---------------------------------------------------------------

engine::Vec2 Bubbles::cellSpritePosition() const {
    const engine::Vec2 centre = m_board->getPosByRowAndCol(m_state.RowIndex, m_state.ColumnIndex);
    return engine::Vec2(centre.x, centre.y - m_board->getScrollOffset());
}

// First stage of a burst: announces the removal, puts the sprite on its cell and waits for its
// turn. Bubbles with a higher IRemoveIndex wait longer, so a group bursts one after another: index
// 0 has no delay, index 3 waits three intervals. The rest happens in removeBubbleCallback.
void Bubbles::removeBubble() {
    if (m_state.IsWaitRemove) {
        return;
    }
    if (BoardEvents* game = m_board->getGameEvents()) {
        game->sureRemoveBubble(this);
    }
    if (m_sprite && isInGrid()) {
        m_sprite->setPosition(cellSpritePosition());
    }
    if (LevelCSVData::getInstance()->levelType == 0 && isInGrid()) {
        if (NewBubbleDown* tile = m_board->getDownBubble(m_state.RowIndex, m_state.ColumnIndex)) {
            tile->playHit();
        }
    }
    m_state.IsWaitRemove = true;
    noteFieldChange();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(m_state.IRemoveIndex) * kBurstInterval),
         engine::CallFunc::create([this] { removeBubbleCallback(); })}));
}

// Needs the sprite for the place of the score, so without one there is neither score nor sound.
// The scroll offset is added back to turn the drawn position into board coordinates. A bomb made
// from a category 0 bubble scores 5 and plays both the normal burst sound and the explosion.
void Bubbles::scoreRemoval() {
    BoardEvents* game = m_board->getGameEvents();
    if (!game || !m_sprite) {
        return;
    }
    const engine::Vec2 at = m_sprite->getPosition() + engine::Vec2(0, m_board->getScrollOffset());
    switch (m_type.category) {
    case 0:
        game->addScore(5, at, this);
        m_board->getSoundCues()->musicBubbleRemove();
        break;
    case 1:
        game->addScore(20, at, this);
        m_board->getSoundCues()->musicBubbleRemove();
        break;
    case 2:
        m_board->getSoundCues()->musicLightBubbleSpark();
        break;
    case 3:
        m_board->getSoundCues()->musicRockRemove();
        break;
    case 4:
        game->addScore(300, at, this);
        m_board->getSoundCues()->musicBlackHoleBlast();
        break;
    default:
        break;
    }
    if (m_state.IsZhaDan) {
        m_board->getSoundCues()->musicBombExplode();
    }
    if (m_state.IsHuoQiu) {
        m_board->getSoundCues()->musicFlameBubble();
    }
}

// Second stage of a burst: lets the rules react, scores, frees the body and starts the removal
// movement. IsWaitRemove is reset here, but IsRemoveBack stays set, so this stage runs once per
// bubble. Each way out after retain must call release.
void Bubbles::removeBubbleCallback() {
    if (m_state.IsRemoveBack) {
        return;
    }
    if (m_sprite && isInGrid()) {
        m_sprite->setPosition(cellSpritePosition());
    }
    m_state.IsRemoveBack = true;
    retain(); // the rules below may take this bubble out of its parent
    BoardRules* rules = m_board->getRules();
    // Asked before IsRemoving is set and the body destroyed, so the rules still meet the bubble as
    // part of the field.
    if (rules) {
        rules->checkRoundBall(this);
    }
    scoreRemoval();
    if (m_body && isInGrid()) {
        m_body->SetTransform(
            ToMetres(m_board->getPosByRowAndCol(m_state.RowIndex, m_state.ColumnIndex)), 0);
    }
    m_state.IsWaitRemove = false;
    m_state.IsRemoving = true;
    noteFieldChange();
    // A lightning bubble keeps its body for now, while checkLightningBall and fallLooseBubbles
    // run; leaveAfterAnimation or the destructor destroys it later.
    const bool lightning = m_type.category == 2;
    if (lightning) {
        m_state.IsShanDianRemoving = true;
    } else {
        removeBody();
    }
    if (!m_sprite) {
        removeFromParent();
        release();
        return;
    }
    if (lightning && rules) {
        rules->checkLightningBall(this);
        rules->fallLooseBubbles();
    }
    const bool known = playKnown(m_sprite, movementName(armatureName(), kRemoveMovement));
    if (isInGrid()) {
        m_sprite->setPosition(cellSpritePosition());
    }
    if (m_state.IsFunction && m_cover) {
        m_cover->getAnimation()->play("zb_yunduo_Remove");
    }
    BoardEvents* game = m_board->getGameEvents();
    if (m_type.animName == "zb_cat") {
        HearControl::sharedSoundControl()->playEffect("catsave");
    }
    if (m_type.category == 6 && game) {
        m_board->getSoundCues()->musicGemBreak();
    }
    setTag(kRemovingBubbleTag);
    finishWithAnimation(known, true);
    release();
}

// Waits for the armature's events: a frame event reports the goal and the movement's end removes
// the bubble. Passing false for showsGoal marks the goal as already reported, as removeSpecialShot
// has done by then.
void Bubbles::finishWithAnimation(bool movementKnown, bool showsGoal) {
    m_goalShown = !showsGoal;
    if (!movementKnown) {
        // Without its movement the bubble would wait for ever for the event that
        // ends it: it leaves now.
        leaveAfterAnimation();
        return;
    }
    engine::ArmatureAnimation* animation = m_sprite->getAnimation();
    animation->setFrameEventCallFunc(
        [this](engine::Armature*, const std::string&, int) { showGoal(); });
    animation->setMovementEventCallFunc([this](engine::Armature*, engine::MovementEventType,
                                               const std::string&) { leaveAfterAnimation(); });
}

void Bubbles::showGoal() {
    if (m_goalShown) {
        return;
    }
    // Set before the game is told, so several frame events or the final call from
    // leaveAfterAnimation count the goal once.
    m_goalShown = true;
    if (BoardEvents* game = m_board->getGameEvents()) {
        game->showRemoveBubble(this);
    }
}

void Bubbles::leaveAfterAnimation() {
    if (m_sprite) {
        m_sprite->getAnimation()->setMovementEventCallFunc(nullptr);
        m_sprite->getAnimation()->setFrameEventCallFunc(nullptr);
    }
    showGoal(); // a removal whose movement has no frame event still counts its goal
    removeBody();
    // Must stay last: the parent may hold the final reference, and then the bubble is gone after
    // this call.
    removeFromParent();
}

// Takes the bubble away at once, without score, rules or animation. A category 2 bubble keeps its
// body until the destructor hands it to the board.
void Bubbles::removeBubble2() {
    m_state.IsRemoving = true;
    noteFieldChange();
    if (m_type.category == 2) {
        m_state.IsShanDianRemoving = true;
    } else {
        removeBody();
    }
    removeFromParent();
}

// Delays removeBubble2 under the given key; asking again with the same key while it is pending
// changes nothing and does not restart the wait.
void Bubbles::scheduleQuickRemoval(const std::string& key) {
    if (isScheduled(key)) {
        return;
    }
    scheduleOnce(
        key, [this](float) { removeBubble2(); }, kQuickRemovalDelay);
}

void Bubbles::removeBubbleLater() {
    scheduleQuickRemoval("removeBubbleLater");
}

void Bubbles::guanziRemoveBubble() {
    scheduleQuickRemoval("guanziRemoveBubble");
}

bool Bubbles::isQuickRemovalPending() const {
    return isScheduled("guanziRemoveBubble") || isScheduled("removeBubbleLater");
}

// Ends a special shot: the body goes and the goal is reported at once, then the movement plays
// out. The rainbow is marked with IsRemove, the fire ball and the bomb with IsRemoving, so code
// that tests one flag does not see the other kind.
void Bubbles::removeSpecialShot(const std::string& movement, bool countsAsRemove) {
    if (countsAsRemove) {
        m_state.IsRemove = true;
    } else {
        m_state.IsRemoving = true;
    }
    removeBody();
    if (BoardEvents* game = m_board->getGameEvents()) {
        game->showRemoveBubble(this);
    }
    if (!m_sprite) {
        removeFromParent();
        return;
    }
    finishWithAnimation(playKnown(m_sprite, movement), false);
}

void Bubbles::removeHuoQiu() {
    // If the movement is unknown, the bubble leaves its parent inside the next call; this
    // reference keeps m_board readable for the sound afterwards.
    retain();
    removeSpecialShot(movementName(kFireBallArmature, kRemoveMovement), false);
    if (SoundCues* cues = m_board->getSoundCues()) {
        cues->musicFlameBubble();
    }
    release();
}

void Bubbles::removeZhaDan() {
    retain();
    removeSpecialShot(movementName(kBombArmature, kRemoveMovement), false);
    if (SoundCues* cues = m_board->getSoundCues()) {
        cues->musicBombExplode();
    }
    release();
}

// Reads no member after the call, so unlike the other two it takes no extra reference.
void Bubbles::removeCaiQiu() {
    removeSpecialShot(movementName(kRainbowArmature, kRemoveMovement), true);
}

// Common start of both falls: marks the bubble as leaving, cuts its springs, drops the cover and
// changes the fixtures' filter and material. The flags are set even for a bubble without a body.
void Bubbles::applyFallFilter(const FallMaterial& material) {
    m_state.Isfall = true;
    m_state.IsRemoving = true;
    noteFieldChange();
    removeJoint();
    removeYunduo();
    if (!m_body) {
        return;
    }
    makeFalling(m_body, material);
}

void Bubbles::fallBubble() {
    applyFallFilter(kFallMaterial);
    if (!m_body) {
        return;
    }
    const b2Vec2 centre = m_body->GetWorldCenter();
    // Two sideways pushes partly cancel, so bubbles scatter to either side, while the third drives
    // them down. With 0.5 from each RandomUnit call the pushes are -10, +10 and -40; for a field
    // circle of 3.77 kg that adds about 10.6 m/s downwards.
    const b2Vec2 impulses[3] = {b2Vec2(-20.0f * RandomUnit(), 0.0f),
                                b2Vec2(20.0f * RandomUnit(), 0.0f),
                                b2Vec2(0.0f, -30.0f - 20.0f * RandomUnit())};
    for (const b2Vec2& impulse : impulses) {
        if (m_body->GetType() == b2_dynamicBody) {
            m_body->ApplyLinearImpulse(impulse, centre, true);
        }
    }
    // The impulses act on the mass centre and so cause no turn; the spin has to be set separately.
    m_body->SetAngularVelocity(5.0f * RandomUnit());
}

// Same release with the throw material, but without impulses; the body keeps the velocity it has.
void Bubbles::fallBubble2() {
    applyFallFilter(kThrowMaterial);
}

// Lookups ---------------------------------------------------------------------------

Bubbles* Bubbles::fromSpriteNode(const engine::Node* node) {
    if (!node || node->getTag() != kBubbleSpriteTag) {
        return nullptr;
    }
    // A bubble marks the sprites it makes; the board asks for every body each
    // frame, where a dynamic_cast cost half of the board's own work.
    auto* owner = static_cast<Bubbles*>(node->getUserData());
    return owner && owner == node->getParent() ? owner : nullptr;
}

// Expects a body whose user data is either 0 or a pointer to a living node; 0 gives null through
// fromSpriteNode.
Bubbles* Bubbles::fromBody(const b2Body* body) {
    if (!body) {
        return nullptr;
    }
    // b2Body offers its user data only through a non-const accessor.
    auto* node = reinterpret_cast<engine::Node*>(const_cast<b2Body*>(body)->GetUserData().pointer);
    return fromSpriteNode(node);
}
