#include "board/FixedBodies.h"

#include "board/PhysicsUnits.h"
#include "progress/GlobalData.h"

#include "core/Sprite.h"

#include <cmath>

namespace {

/// Width of the play column: the global play width on a centred column, else the screen's.
float columnWidth() {
    return GlobalData::sharedGlobalData()->getPlayColumnWidth();
}

} // namespace

void FixedBodies::create(b2World& world, engine::Node& board, const engine::Size& field) {
    m_field = field;
    createMoverAndAnchor(world);
    createCeiling(world, board);

    b2WeldJointDef weld;
    weld.Initialize(m_topBody, m_moverBody, m_topBody->GetWorldCenter());
    world.CreateJoint(&weld);
}

void FixedBodies::createMoverAndAnchor(b2World& world) {
    const engine::Size& size = m_field;
    b2Body** bodies[] = {&m_moverBody, &m_launcherAnchorBody};
    for (b2Body** body : bodies) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        // The field hangs from the mover: a mover that may sleep lets a settled field
        // sleep with it (a hit or a scroll wakes it). The launcher's bubbles are moved
        // by hand, so their anchor stays awake.
        def.allowSleep = body == &m_moverBody;
        def.awake = true;
        def.position.Set(size.width / 2 / kPixelsPerMetre, size.height / 2 / kPixelsPerMetre);
        *body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.width / 2 / kPixelsPerMetre, size.height / 2 / kPixelsPerMetre);
        FixtureDefinition fixture;
        fixture.shape = &box;
        fixture.sensor = true;
        fixture.friction = 0.9f;
        fixture.restitution = 0.1f;
        fixture.density = 0.1f;
        fixture.group = -1;
        BoardPhysics::addFixture(*body, fixture);
    }
}

void FixedBodies::createCeiling(b2World& world, engine::Node& board) {
    const engine::Size& size = m_field;
    engine::Sprite* ceiling = engine::Sprite::create(kCeilingPicture);
    board.addChild(ceiling, 0, kCeilingTag);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    const float windowHeight = std::trunc(m_field.height);
    def.position.Set(columnWidth() / 2 / kPixelsPerMetre, windowHeight / kPixelsPerMetre + 0.5f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(ceiling);
    m_topBody = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox((size.width - 10) / 2 / kPixelsPerMetre, 0.5f);
    FixtureDefinition fixture;
    fixture.shape = &box;
    fixture.density = 2000.0f;
    fixture.category = CollisionCategory::kStatic;
    BoardPhysics::addFixture(m_topBody, fixture);
    ceiling->setPosition(def.position.x * kPixelsPerMetre, def.position.y * kPixelsPerMetre);
}

void FixedBodies::addBounds(BoardPhysics& physics, engine::Node& board) {
    const engine::Size& size = m_field;
    const float width = std::trunc(size.width) / kPixelsPerMetre;
    const float height = std::trunc(m_field.height) / kPixelsPerMetre;
    const float right = columnWidth() / kPixelsPerMetre;

    // The walls' nodes ride on the fixtures only: the listener reads bodies, so
    // touches of the walls are never filed, they just bounce.
    uintptr_t walls[2] = {};
    for (uintptr_t& node : walls) {
        engine::Sprite* wall = engine::Sprite::create();
        board.addChild(wall, 0, kWallTag);
        node = reinterpret_cast<uintptr_t>(wall);
    }
    physics.addBounds(width, right, height, walls[0], walls[1]);
}

float FixedBodies::scrollOffset() const {
    return m_moverBody->GetPosition().y * kPixelsPerMetre - m_field.height / 2;
}
