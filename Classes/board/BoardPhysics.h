#pragma once
// The board's physics: the one Box2D world of a game, the collision categories
// and body tags its fixtures carry, and the one way a fixture is built (from a
// FixtureDefinition). Everything that makes a body for the board (the board itself, the
// bubbles, the rules' fur balls and pots, the tests) builds its fixtures here.
//
// Ownership: a member of the board (BubMapLayer), which creates it with itself;
// it owns the world (std::unique_ptr), and destroying the world destroys every
// body and joint left in it. The contact listener is owned by the board's rules
// and only set here; it is unset before the world goes.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

/// Gravity of the board's world, metres per second squared (straight down).
constexpr float kWorldGravity = -15.0f;

/// Collision categories of the board's fixtures (Box2D filter bits).
namespace CollisionCategory {
/// The ceiling, the walls and the pots' bodies (from their shape files).
constexpr uint16_t kStatic = 0x0001;
/// Field and shooter bubbles, and the board's fixed sensor bodies.
constexpr uint16_t kField = 0x0002;
/// Falling bubbles and fur balls.
constexpr uint16_t kFalling = 0x0004;
constexpr uint16_t kEverything = 0xFFFF;
/// What falls meets everything but the field: it drops through the hanging bubbles.
constexpr uint16_t kAllButField = 0xFFFF & ~kField;
} // namespace CollisionCategory

/// Node tags that mark what a physics body is (the node is the body's user data).
namespace BodyTag {
constexpr int kBubble = 8888;
constexpr int kFurBall = 75682;
constexpr int kBound = 65824;
constexpr int kCeiling = 9999;
constexpr int kFirstOpening = 50001; ///< openings 50001 to 50005
constexpr int kLastOpening = 50005;
constexpr int kFirstRim = 50011; ///< rims 50011 to 50015
constexpr int kLastRim = 50015;
constexpr bool isOpening(int tag) {
    return tag >= kFirstOpening && tag <= kLastOpening;
}
} // namespace BodyTag

/// A fixture to build: Box2D's own definition with the board's defaults (the
/// field's category, meeting everything). No reference to it is kept.
struct FixtureDefinition {
    const b2Shape* shape = nullptr;
    float density = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
    bool sensor = false;
    uint16_t category = CollisionCategory::kField;
    uint16_t mask = CollisionCategory::kEverything;
    int16_t group = 0;
    /// The fixture's user data (a node), or 0.
    uintptr_t userData = 0;
};

class BoardPhysics {
public:
    /// A new world with the board's gravity, sleeping and continuous collision on.
    BoardPhysics();
    ~BoardPhysics();
    BoardPhysics(const BoardPhysics&) = delete;
    BoardPhysics& operator=(const BoardPhysics&) = delete;

    /// The world, or null once destroyWorld has run.
    b2World* getWorld() const { return m_world.get(); }
    /// The listener the world reports touches to (not owned; null unsets it).
    void setContactListener(b2ContactListener* listener);
    /// Unsets the listener and destroys the world with every body and joint in it.
    void destroyWorld();

    /// Builds one fixture on a body from its definition.
    static b2Fixture* addFixture(b2Body* body, const FixtureDefinition& fixture);
    /// The filter of a category and mask (group 0).
    static b2Filter filterOf(uint16_t category, uint16_t mask);

    /// The field's bounds on one new static body (metres): the floor from x 0 to
    /// floorWidth, and walls at x 0 and wallX reaching ten heights up, so nothing
    /// thrown high leaves the field sideways. Each wall's fixture carries its
    /// node (leftWall, rightWall; 0 for none); the floor carries none.
    b2Body* addBounds(float floorWidth, float wallX, float height, uintptr_t leftWall,
                      uintptr_t rightWall);

private:
    std::unique_ptr<b2World> m_world;
};
