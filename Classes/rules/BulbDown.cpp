/*
 * Builds one bouncy obstacle from three linked parts: a holder sprite placed at the slot, an
 * armature picture under it, and a static circle body whose user data is the holder. Contact code
 * reaches the obstacle through the holder's tag, and addScore() then turns the bounce into points,
 * a sound and a hit movement. The level selects the points and the names of the movements, so
 * level and picture have to change together. Arrival and hit movements fall back to the static
 * one, while removal ends with the node leaving its parent.
 */
#include "rules/BulbDown.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/SoundCues.h"
#include "rules/ContactListener.h"
#include "rules/OneShotEffect.h"
#include "rules/RemoveLogic.h"
#include "rules/RulesEvents.h"
#include "rules/RulesOfBoard.h"

#include "anim/Armature.h"
#include "core/Sprite.h"

#include <box2d/box2d.h>

namespace {

constexpr float kRadius = 0.375f; // 12 design units
constexpr int kFurBallZ = 2;

struct LevelLook {
    const char* animation;
    int points;
    int comboPoints; ///< when the combo count is above 4
};

// Row order is level order: lookOf() reads row level - 1.
const LevelLook kLevels[] = {
    {BulbDown::kLooks[0], 10, 25},
    {BulbDown::kLooks[1], 25, 50},
    {BulbDown::kLooks[2], 50, 100},
};

// Clamps instead of failing: level 0 gives the first row and level 7 the third, so the table is
// not read out of bounds.
const LevelLook& lookOf(int level) {
    const int index = level < 1 ? 0 : (level > 3 ? 2 : level - 1);
    return kLevels[index];
}

const engine::Vec2 kSlotPositions[] = {{100, 470}, {210, 420}, {250, 510},
                                       {490, 420}, {560, 520}, {640, 430}};

} // namespace

BulbDown::BulbDown() = default;
BulbDown::~BulbDown() = default;

BulbDown* BulbDown::create(int slot, BubMapLayer* board, RulesOfBoard* rules) {
    BulbDown* furBall = new BulbDown();
    return engine::autoreleaseCreated(furBall, furBall->init(slot, board, rules));
}

engine::Vec2 BulbDown::slotPosition(int slot) {
    return slot >= 0 && slot < 6 ? kSlotPositions[slot] : engine::Vec2(0, 0);
}

const char* BulbDown::animationForLevel(int level) {
    return lookOf(level).animation;
}

// Refuses a null board, world or rules and a slot outside 0 to 5 before anything is made, so a
// failed call leaves no body in the world.
bool BulbDown::init(int slot, BubMapLayer* board, RulesOfBoard* rules) {
    if (board == nullptr || board->getWorld() == nullptr || rules == nullptr || slot < 0 ||
        slot >= 6) {
        return false;
    }
    m_board = board;
    m_rules = rules;
    m_world = board->getWorld();
    m_level = 1;
    m_index = -1;

    m_holder = engine::Sprite::create();
    m_holder->setTag(kHolderTag);
    m_holder->setPosition(slotPosition(slot));
    addChild(m_holder);
    m_picture = engine::Armature::create(animationForLevel(1));
    m_holder->addChild(m_picture, kFurBallZ, kPictureTag);

    // The body gets the holder's position divided by kPixelsPerMetre. Both are set just once here,
    // so moving one later means moving the other too.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(slotPosition(slot).x / kPixelsPerMetre,
                     slotPosition(slot).y / kPixelsPerMetre);
    // ContactListener reads this pointer back as a node and files the touch by its tag, so the
    // holder must outlive the body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(m_holder);
    m_body = m_world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    FixtureDefinition fixture;
    fixture.shape = &circle;
    fixture.density = 1.2f;
    fixture.restitution = 0.8f;
    fixture.category = CollisionCategory::kFalling;
    fixture.mask = CollisionCategory::kAllButField;
    BoardPhysics::addFixture(m_body, fixture);

    playArmature(Bubbles::movementName(kLooks[0], Bubbles::kAddMovement));
    return true;
}

// The bounce count multiplies the base, and from the fourth bounce the result doubles. Level 2
// with combo 5 and bounce 4 gives 50 * 4 * 2 = 400; level 1 with combo 4 and bounce 3 gives 10 * 3
// = 30.
int BulbDown::bouncePoints(int level, int comboCount, int bounceCount) {
    const LevelLook& look = lookOf(level);
    const int base = comboCount > 4 ? look.comboPoints : look.points;
    const int points = base * bounceCount;
    return bounceCount > 3 ? points * 2 : points;
}

int BulbDown::addScore(Bubbles* bubble) {
    if (bubble == nullptr) {
        return 0;
    }
    // The count is kept on the bubble, so bounces on different fur balls add up.
    const int bounces = bubble->getNum() + 1;
    bubble->setNum(bounces);
    const RemoveLogic* rules = m_rules->getRemoveLogic();
    const int points =
        bouncePoints(m_level, rules != nullptr ? rules->getComboCount() : 0, bounces);
    if (RulesEvents* play = m_rules->getEvents()) {
        play->addBigScore(points, m_holder->getPosition());
    }
    if (SoundCues* cues = m_board->getSoundCues()) {
        cues->musicCollideMao();
    }
    playHit();
    return points;
}

void BulbDown::replacePicture(const char* animation, const std::string& arrival) {
    if (m_picture != nullptr) {
        m_picture->removeFromParent();
    }
    m_picture = engine::Armature::create(animation);
    m_holder->addChild(m_picture, kFurBallZ, kPictureTag);
    playArmature(arrival);
}

// At level 3 nothing happens, not even a replay of the arrival.
void BulbDown::addLevel() {
    if (m_level == 1) {
        replacePicture(kLooks[1], Bubbles::movementName(kLooks[1], Bubbles::kAddMovement));
    } else if (m_level == 2) {
        replacePicture(kLooks[2], Bubbles::movementName(kLooks[2], Bubbles::kAddMovement));
    } else {
        return;
    }
    // Raised after the swap; the static movement's name is worked out when the arrival ends, so it
    // already follows the new level.
    ++m_level;
}

// Jumps to level 3 from whatever level it has, with its own arrival movement.
void BulbDown::changeToHong() {
    m_level = 3;
    replacePicture(kLooks[2], Bubbles::movementName(kLooks[2], kRedAtOnceMovement));
}

void BulbDown::removeMaoQiu() {
    // The body goes at once, so bubbles stop bouncing while the picture still plays its removal.
    // Clearing the pointer keeps a second call from destroying it again.
    if (m_body != nullptr) {
        m_board->destroyBubbleBody(m_body); // its joints go with it
        m_body = nullptr;
    }
    const std::string removal =
        Bubbles::movementName(animationForLevel(m_level), Bubbles::kRemoveMovement);
    if (m_picture == nullptr || !hasMovement(m_picture, removal)) {
        removeFromParent();
        return;
    }
    // Replaces the callback left by playArmature(), which would otherwise return the picture to
    // its static movement instead of removing the node.
    m_picture->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* picture, engine::MovementEventType, const std::string&) {
            picture->getAnimation()->setMovementEventCallFunc(nullptr);
            removeFromParent();
        });
    play(removal);
}

void BulbDown::playHit() {
    playArmature(Bubbles::movementName(animationForLevel(m_level), kHitMovement));
}

void BulbDown::playArmature(const std::string& name) {
    if (m_picture == nullptr) {
        return;
    }
    m_picture->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* picture, engine::MovementEventType, const std::string&) {
            picture->getAnimation()->setMovementEventCallFunc(nullptr);
            play(Bubbles::movementName(animationForLevel(m_level), Bubbles::kStaticMovement));
        });
    play(name);
}

void BulbDown::play(const std::string& movement) {
    m_lastMovement = movement;
    if (m_picture != nullptr) {
        m_picture->getAnimation()->play(movement);
    }
}
