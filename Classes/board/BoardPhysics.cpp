/*
 * Wraps the one Box2D world and funnels every fixture through addFixture, which copies a
 * FixtureDefinition into Box2D's own definition; addBounds builds the floor and walls the same
 * way. The world exists from construction until destroyWorld runs. After that the pointer is null:
 * setting a listener does nothing, and addBounds must not be called.
 */
#include "board/BoardPhysics.h"

namespace {
constexpr float kEdgeRadius = 0.01f;
constexpr float kBoundFriction = 0.2f;
} // namespace

BoardPhysics::BoardPhysics() : m_world(std::make_unique<b2World>(b2Vec2(0.0f, kWorldGravity))) {
    m_world->SetAllowSleeping(true);
    m_world->SetContinuousPhysics(true);
}

BoardPhysics::~BoardPhysics() {
    destroyWorld();
}

void BoardPhysics::setContactListener(b2ContactListener* listener) {
    if (m_world) {
        m_world->SetContactListener(listener);
    }
}

void BoardPhysics::destroyWorld() {
    if (m_world) {
        // The listener goes first, so the dying world holds no pointer to it. A second call, such
        // as the destructor's after an explicit one, finds null and does nothing.
        m_world->SetContactListener(nullptr);
        m_world.reset();
    }
}

b2Fixture* BoardPhysics::addFixture(b2Body* body, const FixtureDefinition& fixture) {
    b2FixtureDef def;
    def.shape = fixture.shape;
    def.density = fixture.density;
    def.friction = fixture.friction;
    def.restitution = fixture.restitution;
    def.isSensor = fixture.sensor;
    def.filter.categoryBits = fixture.category;
    def.filter.maskBits = fixture.mask;
    def.filter.groupIndex = fixture.group;
    def.userData.pointer = fixture.userData;
    // Box2D clones the shape and copies the definition, so both may live on the caller's stack, as
    // the edge in addBounds does.
    return body->CreateFixture(&def);
}

b2Filter BoardPhysics::filterOf(uint16_t category, uint16_t mask) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    filter.groupIndex = 0;
    return filter;
}

b2Body* BoardPhysics::addBounds(float floorWidth, float wallX, float height, uintptr_t leftWall,
                                uintptr_t rightWall) {
    // A default definition is a static body at the origin, so the edge points below are world
    // coordinates.
    b2BodyDef def;
    b2Body* bounds = m_world->CreateBody(&def);
    struct Edge {
        b2Vec2 from, to;
        uintptr_t node;
    };
    const Edge edges[] = {
        {b2Vec2(0, 0), b2Vec2(floorWidth, 0), 0},
        {b2Vec2(0, 10 * height), b2Vec2(0, 0), leftWall},
        {b2Vec2(wallX, 10 * height), b2Vec2(wallX, 0), rightWall},
    };
    for (const Edge& e : edges) {
        b2EdgeShape edge;
        edge.SetTwoSided(e.from, e.to);
        edge.m_radius = kEdgeRadius;
        FixtureDefinition fixture;
        fixture.shape = &edge;
        fixture.friction = kBoundFriction;
        fixture.category = CollisionCategory::kStatic;
        fixture.userData = e.node;
        addFixture(bounds, fixture);
    }
    return bounds;
}
