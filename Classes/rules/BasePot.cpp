/*
 * Builds the row of pots at the bottom of the board and looks after the fur balls that sit in a
 * fixed set of slots. Init lays out the pots from a constant table, giving each an opening, a tube
 * animation and a rim, with static physics bodies for opening and rim. When a ball drops in,
 * playTubeBall finds the pot by the opening's tag, counts the ball and passes the points on. Fur
 * balls are added, raised or removed one per call, and a removed one first has its contacts purged
 * from the contact listener.
 */
#include "rules/BasePot.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GB2ShapeCache.h"
#include "board/GameRandom.h"
#include "board/SoundCues.h"
#include "progress/GlobalData.h"
#include "rules/BulbDown.h"
#include "rules/ContactListener.h"
#include "rules/RulesEvents.h"
#include "rules/RulesOfBoard.h"

#include "anim/Armature.h"
#include "core/Director.h"
#include "core/Sprite.h"

#include <box2d/box2d.h>

#include <vector>

namespace {

constexpr float kPotScale = 1.1f;

/// One pot as it stands, left to right.
struct PotLook {
    const char* picture;
    int openingTag;
    const char* openingShape;
    int points;
    const char* rimPicture;
    int rimTag;
    const char* rimShape;
    int potZ;
    int rimZ;
};

// The row order must match the positions in placements(). Opening tags do not follow it: 50001 is
// the middle pot, at index 2, so a tag has to be searched for and cannot be turned into an index
// by subtraction. The rims' z values lie about 5000 above the pots', which leaves room for things
// to be drawn between a pot and its rim.
const PotLook kPotLooks[BasePot::kPotCount] = {
    {"jug/jar_green.png", 50002, "jar_green", 200, "jug/jar_green_collide.png", 50011,
     "jar_green_collide", 3, 5003},
    {"jug/jar_gold.png", 50003, "jar_gold", 500, "jug/jar_gold_collide.png", 50012,
     "jar_gold_collide", 4, 5004},
    {"jug/jar_purple.png", 50001, "jar_purple", 1000, "jug/jar_purple_collide.png", 50013,
     "jar_purple_collide", 1, 5001},
    {"jug/jar_gold.png", 50004, "jar_gold", 500, "jug/jar_gold_collide.png", 50014,
     "jar_gold_collide", 4, 5004},
    {"jug/jar_green.png", 50005, "jar_green", 200, "jug/jar_green_collide.png", 50015,
     "jar_green_collide", 3, 5003},
};

// Creates a sprite just to measure the picture, unscaled. A picture that cannot be loaded counts
// as 0 wide, which pulls its neighbours together in placements().
float pictureWidth(const char* path) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite != nullptr ? sprite->getContentSize().width : 0.0f;
}

float pictureHeight(const char* path) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite != nullptr ? sprite->getContentSize().height : 0.0f;
}

} // namespace

b2Body* BasePot::createPotBody(b2World* world, const engine::Vec2& position, engine::Node* node,
                               const char* shape) {
    b2BodyDef def;
    def.type = b2_staticBody;
    // Node positions are in pixels and Box2D works in metres, hence the division.
    def.position.Set(position.x / kPixelsPerMetre, position.y / kPixelsPerMetre);
    def.awake = true;
    def.enabled = true;
    def.bullet = false;
    def.gravityScale = 1.0f;
    // The body keeps a bare address and does not own the node, so the node has to live as long as
    // the body can be asked for it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(node);
    b2Body* body = world->CreateBody(&def);
    GB2ShapeCache::sharedGB2ShapeCache()->addFixturesToBody(body, shape);
    return body;
}

std::vector<const char*> BasePot::pictures() {
    std::vector<const char*> paths;
    for (const PotLook& look : kPotLooks) {
        paths.push_back(look.picture);
        paths.push_back(look.rimPicture);
    }
    return paths;
}

float BasePot::baseHeightOfPictures() {
    return pictureHeight(kPotLooks[0].picture) * 0.5f + 160.0f; // the green pot's
}

// The factor 0.55 is half of kPotScale, so 0.55 times a width is half a pot as drawn and 1.1 times
// a whole one; changing the scale means changing these factors. The constants at the end pull
// neighbours closer. With purple 100, gold 80 and green 60 wide, the pots stand at cx - 91, cx -
// 55, cx, cx + 51 and cx + 93, so the two sides are not exact mirrors.
std::array<BasePot::Placement, BasePot::kPotCount> BasePot::placements(float cx) {
    const float purple = pictureWidth("jug/jar_purple.png");
    const float gold = pictureWidth("jug/jar_gold.png");
    const float green = pictureWidth("jug/jar_green.png");
    const float base = baseHeightOfPictures();
    // For a green picture 200 high, base is 260, low 180 and high 175: the gold pots, which use
    // high, have the smaller y.
    const float low = base - 80.0f;
    const float high = base - 85.0f;
    const engine::Vec2 positions[kPotCount] = {
        {cx - 0.55f * purple - 1.1f * gold - 0.55f * green + 85.0f, low},
        {cx - 0.55f * purple - 0.55f * gold + 44.0f, high},
        {cx, low},
        {cx + 0.55f * purple + 0.55f * gold - 48.0f, high},
        {cx + 0.55f * purple + 1.1f * gold + 0.55f * green - 83.0f, low},
    };
    std::array<Placement, kPotCount> placed;
    for (int index = 0; index < kPotCount; ++index) {
        placed[index] = {positions[index], kPotLooks[index].openingShape,
                         kPotLooks[index].rimShape};
    }
    return placed;
}

namespace {

/// Indices of the slots for which want(slot) holds.
template <typename Want> std::vector<int> slotsWhere(Want&& want) {
    std::vector<int> slots;
    for (int slot = 0; slot < BasePot::kFurBallSlots; ++slot) {
        if (want(slot)) {
            slots.push_back(slot);
        }
    }
    return slots;
}

} // namespace

BasePot::BasePot() = default;
BasePot::~BasePot() = default;

BasePot* BasePot::create(BubMapLayer* board, RulesOfBoard* rules) {
    BasePot* pots = new BasePot();
    return engine::autoreleaseCreated(pots, pots->Init(board, rules));
}

bool BasePot::Init(BubMapLayer* board, RulesOfBoard* rules) {
    // The world is checked as well, because the pots' bodies are created in it straight away.
    if (board == nullptr || board->getWorld() == nullptr || rules == nullptr) {
        return false;
    }
    m_board = board;
    m_rules = rules;
    m_world = board->getWorld();
    m_baseHeight = baseHeightOfPictures();
    buildPots();
    m_slots.fill(nullptr);
    return true;
}

void BasePot::buildPots() {
    // The middle pot stands at the centre of the field, shifted left by the column offset.
    const float cx = m_board->getFieldSize().width / 2.0f - m_board->getFieldColumnOffset();
    const std::array<Placement, kPotCount> placed = placements(cx);
    engine::Vec2 positions[kPotCount];
    for (int index = 0; index < kPotCount; ++index) {
        positions[index] = placed[index].position;
    }
    GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
    // Openings with their tubes first, then the rims, so the world lists them in that order.
    for (int index = 0; index < kPotCount; ++index) {
        const PotLook& look = kPotLooks[index];
        Pot& pot = m_pots[index];
        pot.openingTag = look.openingTag;
        engine::Sprite* sprite = engine::Sprite::create(look.picture);
        sprite->setScale(kPotScale);
        // The anchor comes from the shape data, so that picture and fixtures share the same origin
        // at this position.
        sprite->setAnchorPoint(shapes->anchorPointForShape(look.openingShape));
        sprite->setPosition(positions[index]);
        // The tag given here is the one that playTubeBall and pointsForOpening expect later.
        m_board->addChild(sprite, look.potZ, look.openingTag);
        pot.opening = createPotBody(m_world, positions[index], sprite, look.openingShape);
        pot.tube = engine::Armature::create(kTubeArmature);
        pot.tube->setPosition(positions[index]);
        m_board->addChild(pot.tube, look.potZ);
    }
    for (int index = 0; index < kPotCount; ++index) {
        const PotLook& look = kPotLooks[index];
        engine::Sprite* rim = engine::Sprite::create(look.rimPicture);
        rim->setScale(kPotScale);
        rim->setPosition(positions[index]);
        m_board->addChild(rim, look.rimZ, look.rimTag);
        m_pots[index].rim = createPotBody(m_world, positions[index], rim, look.rimShape);
    }
}

// Gives -1 for a tag that is not an opening, rims included: 50004 gives 3, 50014 gives -1.
int BasePot::positionOfOpening(int tag) {
    for (int index = 0; index < kPotCount; ++index) {
        if (kPotLooks[index].openingTag == tag) {
            return index;
        }
    }
    return -1;
}

int BasePot::pointsForOpening(int tag) {
    const int index = positionOfOpening(tag);
    return index >= 0 ? kPotLooks[index].points : 0;
}

int BasePot::swallowedAt(int position) const {
    return position >= 0 && position < kPotCount ? m_pots[position].swallowed : 0;
}

// Returns the same points that go to addBigScore, and returns them even when there are no events
// to receive them. For tag 50001 that is 1000; an unknown tag gives 0 and counts nothing, though
// the sound has already played.
int BasePot::playTubeBall(int tag) {
    if (SoundCues* cues = m_board->getSoundCues()) {
        cues->musicBubbleDownToBucket();
    }
    RulesEvents* play = m_rules->getEvents();
    const int index = positionOfOpening(tag);
    if (index < 0) {
        return 0;
    }
    Pot& pot = m_pots[index];
    ++pot.swallowed;
    // A ball that arrives while the tube is still moving is counted and scored, but does not
    // restart the movement.
    if (!pot.tube->getAnimation()->isPlaying()) {
        pot.tube->getAnimation()->play(kTubeMovement);
    }
    if (play != nullptr) {
        const engine::Vec2 at = pot.tube->getPosition();
        play->addBigScore(kPotLooks[index].points, engine::Vec2(at.x, at.y + 30.0f));
    }
    return kPotLooks[index].points;
}

BulbDown* BasePot::furBallAt(int slot) const {
    return slot >= 0 && slot < kFurBallSlots ? m_slots[slot] : nullptr;
}

// Fills a random empty slot if there is one. Otherwise it picks a random ball of level 1, or of
// level 2 when no level 1 is left, and may raise it. With balls of levels 1, 3 and 2 in full
// slots, only the first can change; when all are at level 3 nothing happens.
void BasePot::addMaoQiu() {
    const std::vector<int> empty =
        slotsWhere([this](int slot) { return m_slots[slot] == nullptr; });
    if (!empty.empty()) {
        const int slot = empty[RandomIndex(static_cast<int>(empty.size()))];
        BulbDown* furBall = BulbDown::create(slot, m_board, m_rules);
        // If creation fails the slot stays empty and the call still ends, without raising another
        // ball instead.
        if (furBall != nullptr) {
            addChild(furBall);
            m_slots[slot] = furBall;
        }
        return;
    }
    for (int level = 1; level <= 2; ++level) {
        // No null check is needed here, since this point is reached only when every slot is
        // occupied.
        const std::vector<int> candidates =
            slotsWhere([this, level](int slot) { return m_slots[slot]->getlevel() == level; });
        if (candidates.empty()) {
            continue;
        }
        BulbDown* furBall = m_slots[candidates[RandomIndex(static_cast<int>(candidates.size()))]];
        // The values 0 to 10 count, so the chance is 11 in 100, not 10.
        const bool lucky = RandomIndex(100) <= 10;
        if (level == 1) {
            if (lucky) {
                furBall->changeToHong();
            } else {
                furBall->addLevel();
            }
        } else if (lucky) {
            furBall->addLevel();
        }
        return;
    }
}

// Removes at most one ball, taken at random from the highest level present, so a level 3 ball goes
// before a level 1. Empty slots are possible here, which is why the test below checks for null
// first.
void BasePot::deleteMaoQiu() {
    for (int level = 3; level >= 1; --level) {
        const std::vector<int> candidates = slotsWhere([this, level](int slot) {
            return m_slots[slot] != nullptr && m_slots[slot]->getlevel() == level;
        });
        if (candidates.empty()) {
            continue;
        }
        if (level == 3) {
            if (SoundCues* cues = m_board->getSoundCues()) {
                cues->musicMaoRemove();
            }
        }
        removeFurBallAt(candidates[RandomIndex(static_cast<int>(candidates.size()))]);
        return;
    }
}

// The slot must be occupied. Contacts are purged while the ball still has its body, then the ball
// is removed, and clearing the slot last lets addMaoQiu use it again.
void BasePot::removeFurBallAt(int slot) {
    BulbDown* furBall = m_slots[slot];
    removeMaoQiuCheck(furBall);
    furBall->removeMaoQiu();
    m_slots[slot] = nullptr;
}

void BasePot::removeMaoQiuCheck(BulbDown* furBall) {
    // A ball without a body has no contacts to purge, so it is passed over.
    if (furBall != nullptr && furBall->getBody() != nullptr) {
        m_rules->getContactListener()->purgeBody(furBall->getBody());
    }
}

void BasePot::palyMoguScale1(int index, const engine::Vec2& point) {
    (void)index;
    (void)point;
}
