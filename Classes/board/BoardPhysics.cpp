#include "board/BoardPhysics.h"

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
        m_world->SetContactListener(nullptr);
        m_world.reset();
    }
}

b2Fixture* BoardPhysics::addFixture(b2Body* body, const FixtureSpec& spec) {
    b2FixtureDef def;
    def.shape = spec.shape;
    def.density = spec.density;
    def.friction = spec.friction;
    def.restitution = spec.restitution;
    def.isSensor = spec.sensor;
    def.filter.categoryBits = spec.category;
    def.filter.maskBits = spec.mask;
    def.filter.groupIndex = spec.group;
    def.userData.pointer = spec.userData;
    return body->CreateFixture(&def);
}

b2Filter BoardPhysics::filterOf(uint16_t category, uint16_t mask) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    filter.groupIndex = 0;
    return filter;
}
