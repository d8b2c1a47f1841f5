#include "rules/ContactListener.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "rules/RulesQueries.h"

#include "anim/Armature.h"
#include "core/Node.h"

#include <algorithm>

// The board tags the bodies it makes with the same numbers.
static_assert(BodyTag::kBubble == kBubbleSpriteTag, "bubble sprite tag");
static_assert(BodyTag::kCeiling == kCeilingTag, "ceiling tag");
static_assert(BodyTag::kBound == kWallTag, "bound tag");

using rules::categoryOf;
using rules::isFlying;

namespace {

bool hasTag(const engine::Node* node, int tag) {
    return node != nullptr && node->getTag() == tag;
}

bool tagWithin(const engine::Node* node, int first, int last) {
    return node != nullptr && node->getTag() >= first && node->getTag() <= last;
}

bool isBubbleNode(const engine::Node* node) {
    return hasTag(node, BodyTag::kBubble) && Bubbles::fromSpriteNode(node) != nullptr;
}

/// Outside the grid, not fired or thrown, not falling: the shooter or the next bubble.
bool isWaitingInLauncher(const Bubbles* bubble) {
    return isFlying(bubble) && !bubble->getIsMoving() && !bubble->getIsfall();
}

void hideSprite(Bubbles* bubble) {
    if (bubble != nullptr && bubble->getSprite() != nullptr) {
        bubble->getSprite()->setVisible(false);
    }
}

} // namespace

bool Contact::names(const b2Body* body) const {
    const auto owns = [body](const b2Fixture* fixture) {
        return fixture != nullptr && fixture->GetBody() == body;
    };
    return owns(fixtureA) || owns(fixtureB);
}

ContactListener::ContactListener() = default;
ContactListener::~ContactListener() = default;

engine::Node* ContactListener::nodeOf(const b2Fixture* fixture) {
    if (fixture == nullptr) {
        return nullptr;
    }
    // Box2D offers the user data of a const body only through a non-const accessor.
    b2Body* body = const_cast<b2Fixture*>(fixture)->GetBody();
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

Bubbles* ContactListener::bubbleOf(const b2Fixture* fixture) {
    const engine::Node* node = nodeOf(fixture);
    return hasTag(node, BodyTag::kBubble) ? Bubbles::fromSpriteNode(node) : nullptr;
}

bool ContactListener::takeFront(ContactQueue& queue, Contact& out) {
    if (queue.empty()) {
        return false;
    }
    out = queue.front();
    queue.pop_front();
    return true;
}

ContactQueue* ContactListener::queues(int index) {
    ContactQueue* all[] = {&contacts,         &gatherContacts,  &gemContacts,   &lightningContacts,
                           &fireBallContacts, &bombContacts,    &airContacts,   &blackHoleContacts,
                           &rainbowContacts,  &furBallContacts, &spareContacts, &wallContacts,
                           &jarContacts};
    constexpr int count = sizeof(all) / sizeof(all[0]);
    return index >= 0 && index < count ? all[index] : nullptr;
}

void ContactListener::purgeBody(const b2Body* body) {
    if (body == nullptr) {
        return;
    }
    for (int index = 0; ContactQueue* queue = queues(index); ++index) {
        queue->erase(std::remove_if(queue->begin(), queue->end(),
                                    [body](const Contact& record) { return record.names(body); }),
                     queue->end());
    }
}

void ContactListener::destroyBody(b2Body* body) {
    if (body == nullptr) {
        return;
    }
    purgeBody(body);
    body->GetWorld()->DestroyBody(body);
}

void ContactListener::computeLandingCell(const b2Fixture* flying, const b2Fixture* touched,
                                         bool useTouched) {
    if (m_mapLayer == nullptr) {
        return;
    }
    // The body's own position: at the touch it is exact, while the sprite still
    // shows the previous frame.
    const b2Vec2 at = flying->GetBody()->GetPosition();
    const int x = static_cast<int>(at.x * kPixelsPerMetre);
    const int y = static_cast<int>(at.y * kPixelsPerMetre);
    std::pair<float, float> cell;
    if (useTouched && touched != nullptr) {
        const b2Vec2 other = touched->GetBody()->GetPosition();
        cell = m_mapLayer->GetRowColByPos(
            x, y, engine::Vec2(other.x * kPixelsPerMetre, other.y * kPixelsPerMetre));
    } else {
        cell = m_mapLayer->GetRowColByPos(x, y);
    }
    m_mapLayer->setLandingCell(cell);
}

bool ContactListener::fileSpecial(SpecialRule rule, b2Contact* contact, b2Fixture* flying,
                                  b2Fixture* other) {
    Bubbles* shot = bubbleOf(flying);
    if (!isFlying(shot)) {
        return false;
    }
    Bubbles* touched = bubbleOf(other);
    const Contact record{contact->GetFixtureA(), contact->GetFixtureB()};
    switch (rule) {
    case SpecialRule::FireBall:
        if (!shot->getIsHuoQiu()) {
            return false;
        }
        if (touched != nullptr) {
            fireBallContacts.push_back(record);
        }
        return true; // a fire ball never lands, whatever it touches
    case SpecialRule::Bomb:
        if (!shot->getIsZhaDan() || touched == nullptr) {
            return false;
        }
        computeLandingCell(flying, other, true);
        bombContacts.push_back(record);
        return true;
    case SpecialRule::Rainbow:
        if (!shot->getIsCaiQiu() || touched == nullptr) {
            return false;
        }
        computeLandingCell(flying, other, true);
        rainbowContacts.push_back(record);
        shot->setIsSkip(true); // one record per rainbow shot
        return true;
    case SpecialRule::Touched:
        break;
    }
    switch (categoryOf(touched)) {
    case BubbleCategory::kAir:
        airContacts.push_back(record);
        return true;
    case BubbleCategory::kBlackHole:
        computeLandingCell(flying, other, true);
        blackHoleContacts.push_back(record);
        return true;
    case BubbleCategory::kGem:
        computeLandingCell(flying, other, true);
        gemContacts.push_back(record);
        return true;
    case BubbleCategory::kLightning:
        lightningContacts.push_back(record);
        return true;
    default:
        return false;
    }
}

bool ContactListener::land(b2Contact* contact, b2Fixture* flying, b2Fixture* touched) {
    Bubbles* shot = bubbleOf(flying);
    if (!isFlying(shot) || shot->getIsCollision()) {
        return false;
    }
    shot->setIsShootBubble(false);
    shot->setIsCollision(true);
    hideSprite(shot);
    shot->setIsReadyShow(false);
    contact->SetEnabled(false);
    const bool touchedGem = categoryOf(bubbleOf(touched)) == BubbleCategory::kGem;
    computeLandingCell(flying, touched, !touchedGem);
    return true;
}

void ContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    engine::Node* a = nodeOf(fixtureA);
    engine::Node* b = nodeOf(fixtureB);
    if (a == nullptr || b == nullptr) {
        return;
    }
    const Contact record{fixtureA, fixtureB};

    // Fur balls, bounds and rims only ever file a bubble's touch and end here.
    struct Kind {
        int first;
        int last;
        ContactQueue* queue;
    };
    const Kind passive[] = {{BodyTag::kFurBall, BodyTag::kFurBall, &furBallContacts},
                            {BodyTag::kBound, BodyTag::kBound, &wallContacts},
                            {BodyTag::kFirstRim, BodyTag::kLastRim, &jarContacts}};
    for (const Kind& kind : passive) {
        const bool aIs = tagWithin(a, kind.first, kind.last);
        const bool bIs = tagWithin(b, kind.first, kind.last);
        if (aIs || bIs) {
            if ((aIs && isBubbleNode(b)) || (bIs && isBubbleNode(a))) {
                kind.queue->push_back(record);
            }
            return;
        }
    }

    // Box2D puts the polygon first in a polygon-circle pair, so one side suffices.
    Bubbles* bubbleB = bubbleOf(fixtureB);
    if (a != nullptr && BodyTag::isOpening(a->getTag()) && bubbleB != nullptr &&
        bubbleB->getIsfall()) {
        gatherContacts.push_back(record);
    }

    Bubbles* bubbleA = bubbleOf(fixtureA);
    if ((bubbleA != nullptr && bubbleA->getIsSkip()) ||
        (bubbleB != nullptr && bubbleB->getIsSkip())) {
        return;
    }
    if (isFlying(bubbleA) && isFlying(bubbleB)) {
        // Two bubbles outside the grid (the shot and a bubble waiting in the launcher,
        // or two thrown ones): neither is a field bubble to land on or to act upon.
        contacts.push_back(record);
        return;
    }
    if (isWaitingInLauncher(bubbleA) || isWaitingInLauncher(bubbleB)) {
        // A long field can hang down into the launcher. A bubble waiting there is no
        // shot: filed, even as an ordinary touch, the shot resolution would take it
        // for one and put it into the grid, leaving the launcher empty for good.
        return;
    }

    for (SpecialRule rule :
         {SpecialRule::FireBall, SpecialRule::Bomb, SpecialRule::Rainbow, SpecialRule::Touched}) {
        if (fileSpecial(rule, contact, fixtureA, fixtureB) ||
            fileSpecial(rule, contact, fixtureB, fixtureA)) {
            return;
        }
    }

    contacts.push_back(record);

    if (land(contact, fixtureA, fixtureB)) {
        return;
    }
    if (land(contact, fixtureB, fixtureA)) {
        // The flying bubble is the second body: it keeps its bounce for this step.
        contact->SetEnabled(true);
    }
}

void ContactListener::EndContact(b2Contact* contact) {
    const Contact ended{contact->GetFixtureA(), contact->GetFixtureB()};
    // A shot that landed keeps its touch on record until the rules place it: one that
    // bounces off a wall in the same step would otherwise fly on hidden, never placed.
    for (b2Fixture* fixture : {ended.fixtureA, ended.fixtureB}) {
        const Bubbles* bubble = bubbleOf(fixture);
        if (isFlying(bubble) && bubble->getIsCollision() && !bubble->getIsRemove()) {
            return;
        }
    }
    const auto found = std::find(contacts.begin(), contacts.end(), ended);
    if (found != contacts.end()) {
        contacts.erase(found);
    }
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    (void)oldManifold;
    b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
    if (nodeOf(fixtures[0]) == nullptr || nodeOf(fixtures[1]) == nullptr) {
        return;
    }
    Bubbles* bubbles[2] = {bubbleOf(fixtures[0]), bubbleOf(fixtures[1])};
    for (int side = 0; side < 2; ++side) {
        Bubbles* self = bubbles[side];
        Bubbles* other = bubbles[1 - side];
        if (isFlying(self) && categoryOf(other) == BubbleCategory::kAir) {
            contact->SetEnabled(false); // the shot passes through air bubbles
        }
    }
    if (bubbles[0] != nullptr && bubbles[1] != nullptr && bubbles[0]->getIsfall() &&
        bubbles[1]->getIsfall()) {
        contact->SetEnabled(false);
    }
    for (int side = 0; side < 2; ++side) {
        if (isFlying(bubbles[side]) &&
            categoryOf(bubbles[1 - side]) == BubbleCategory::kBlackHole) {
            b2Body* body = fixtures[side]->GetBody();
            if (body->GetType() != b2_staticBody) {
                body->SetLinearVelocity(b2Vec2(0.0f, 0.0f)); // stopped dead by the black hole
            }
        }
    }
    for (Bubbles* bubble : bubbles) {
        if (isFlying(bubble)) {
            hideSprite(bubble);
        }
    }
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    (void)impulse;
    for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        Bubbles* bubble = bubbleOf(fixture);
        if (isFlying(bubble)) {
            hideSprite(bubble);
        }
    }
}
