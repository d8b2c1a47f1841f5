#pragma once
// Classifies the physics world's touches into queues that the rules engine
// drains after the step. The listener only records: nothing is created or
// destroyed while the world steps. It also fixes a flying bubble's landing cell
// at the moment of its first touch, because the positions are exact only then.
//
// Made and owned by the board's rules (RulesOfBoard, which the board deletes
// after its world); registered as the world's contact listener.
//
// Records name fixtures without owning them. A body must never be destroyed
// while a record names one of its fixtures: destroy bubble and fur-ball bodies
// through destroyBody(), which purges every queue first. Consumers take records
// off the front of a queue one at a time, so no walk holds a position across a
// destruction.

#include "board/BoardPhysics.h"

#include <box2d/box2d.h>

#include <deque>

class BubMapLayer;
class Bubbles;

namespace engine {
class Node;
}

/// Bubble type categories that the rules tell apart.
namespace BubbleCategory {
constexpr int kOrdinary = 0;
constexpr int kAir = 1;
constexpr int kLightning = 2;
constexpr int kRock = 3;
constexpr int kBlackHole = 4;
constexpr int kPlain = 5;
constexpr int kGem = 6;
} // namespace BubbleCategory

/// One recorded touch: the two fixtures in the order the world gave them.
struct Contact {
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;

    bool names(const b2Body* body) const;
    bool operator==(const Contact& other) const {
        return fixtureA == other.fixtureA && fixtureB == other.fixtureB;
    }
};

using ContactQueue = std::deque<Contact>;

class ContactListener : public b2ContactListener {
public:
    ContactListener();
    ~ContactListener() override;

    void SetMapLayer(BubMapLayer* layer) { m_mapLayer = layer; }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    /// Removes every record naming a fixture of body from every queue.
    void purgeBody(const b2Body* body);
    /// Purges the body's records, then destroys it (its joints go with it).
    /// The one way a bubble's or a fur ball's body leaves the world. Null does nothing.
    void destroyBody(b2Body* body);

    /// Takes the first record off a queue; false when it is empty.
    static bool takeFront(ContactQueue& queue, Contact& out);

    /// The node carried as a fixture's body user data, or null.
    static engine::Node* nodeOf(const b2Fixture* fixture);
    /// The bubble entity of a bubble body's fixture (tag 8888 node with a parent), or null.
    static Bubbles* bubbleOf(const b2Fixture* fixture);

    // Queues, drained by the rules engine every frame after the step.
    ContactQueue contacts;          ///< touches no other rule claimed; EndContact trims it
    ContactQueue gatherContacts;    ///< a falling bubble touching a pot opening
    ContactQueue gemContacts;       ///< the flying bubble touching a gem
    ContactQueue lightningContacts; ///< the flying bubble touching a lightning bubble
    ContactQueue fireBallContacts;  ///< a flying fire ball touching a bubble
    ContactQueue bombContacts;      ///< a flying bomb touching a bubble
    ContactQueue airContacts;       ///< the flying bubble touching an air bubble
    ContactQueue blackHoleContacts; ///< the flying bubble touching a black hole
    ContactQueue rainbowContacts;   ///< a flying rainbow touching a bubble
    ContactQueue furBallContacts;   ///< a bubble touching a fur ball
    ContactQueue spareContacts;     ///< never filled
    ContactQueue wallContacts;      ///< a bubble touching a bound body
    ContactQueue jarContacts;       ///< a bubble touching a pot rim

private:
    /// Writes the landing cell of a flying bubble touching another body into the board.
    void computeLandingCell(const b2Fixture* flying, const b2Fixture* touched, bool useTouched);
    enum class SpecialRule { FireBall, Bomb, Rainbow, Touched };
    /// One special-shot rule with `flying` in the flying role; true when the touch is
    /// settled by it (filed, or a fire ball's touch of something else).
    bool fileSpecial(SpecialRule rule, b2Contact* contact, b2Fixture* flying, b2Fixture* other);
    /// The landing of a flying bubble that had not touched anything yet; true when it ran.
    bool land(b2Contact* contact, b2Fixture* flying, b2Fixture* touched);
    ContactQueue* queues(int index);

    BubMapLayer* m_mapLayer = nullptr;
};
