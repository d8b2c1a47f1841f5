// Fuzz entry of the shape file reader. Every body read is also given to Box2D, on a
// static and on a dynamic body, because Box2D asserts on shapes it cannot use.
#include "FuzzInput.h"
#include "board/GB2ShapeCache.h"

#include <box2d/box2d.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static b2World world(b2Vec2(0.0f, -10.0f));
    const std::string text = fuzzing::inputText(data, size);
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    cache->reset();
    cache->addShapesWithData(text.data(), text.size(), "fuzz.plist");
    for (const auto& [name, body] : cache->getBodyDefs()) {
        for (const GB2ShapeCache::FixtureDef* fixture = body->fixtureList; fixture;
             fixture = fixture->next) {
            const b2Shape* shape = fixture->definition.shape;
            fuzzing::require(shape != nullptr, "every fixture has a shape");
            if (shape->GetType() == b2Shape::e_polygon) {
                const int count = static_cast<const b2PolygonShape*>(shape)->m_count;
                fuzzing::require(count >= 3 && count <= b2_maxPolygonVertices,
                                 "polygons have 3 to 8 vertices");
            }
        }
        for (b2BodyType type : {b2_staticBody, b2_dynamicBody}) {
            b2BodyDef definition;
            definition.type = type;
            b2Body* created = world.CreateBody(&definition);
            cache->addFixturesToBody(created, name);
            world.DestroyBody(created);
        }
        cache->anchorPointForShape(name);
    }
    return 0;
}
