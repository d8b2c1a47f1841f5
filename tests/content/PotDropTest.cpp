// Every bubble that falls off the field must end in a pot opening: drops across
// the whole play width, still and with the sideways push and spin a falling
// bubble gets, each must touch an opening sensor, and none may come to rest on
// a rim. The pots stand where the game puts them (BasePot::placements, from the
// shipped shape files and pictures), and the bubbles are built and made to fall
// by the game's own builders.

#include "board/BoardPhysics.h"
#include "board/Bubbles.h"
#include "board/GB2ShapeCache.h"
#include "rules/BasePot.h"

#include "EngineTestSupport.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kWidth = 720.0f;

/// Marks every bubble that begins touching an opening sensor.
class OpeningListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() && b->GetBody()->GetType() == b2_dynamicBody) {
            gathered.insert(b->GetBody());
        }
        if (b->IsSensor() && a->GetBody()->GetType() == b2_dynamicBody) {
            gathered.insert(a->GetBody());
        }
    }
    std::set<b2Body*> gathered;
};

class PotDropTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setAssetRoot(std::string(BUBBLE_SOURCE_DIR) + "/assets");
        GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
        shapes->reset();
        for (const char* kind : {"gold", "green", "purple"}) {
            shapes->addShapesWithFile(std::string("jug/jar_") + kind + ".plist");
            shapes->addShapesWithFile(std::string("jug/jar_") + kind + "_collide.plist");
        }
        physics = std::make_unique<BoardPhysics>();
        world = physics->getWorld();
        physics->setContactListener(&listener);
        buildBounds();
        buildPots();
    }

    void TearDown() override {
        physics.reset();
        GB2ShapeCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot("");
        EngineTest::TearDown();
    }

    void buildBounds() {
        b2BodyDef def;
        b2Body* bounds = world->CreateBody(&def);
        const float h = 1280.0f / kPixelsPerMetre;
        const b2Vec2 corners[][2] = {
            {{0, 0}, {kWidth / kPixelsPerMetre, 0}},
            {{0, 10 * h}, {0, 0}},
            {{kWidth / kPixelsPerMetre, 10 * h}, {kWidth / kPixelsPerMetre, 0}}};
        for (const auto& edge : corners) {
            b2EdgeShape shape;
            shape.SetTwoSided(edge[0], edge[1]);
            bounds->CreateFixture(&shape, 0.0f);
        }
    }

    // The five pots and their rims where the game puts them.
    void buildPots() {
        for (const BasePot::Placement& pot : BasePot::placements(kWidth / 2)) {
            EXPECT_GT(pot.position.y, 0.0f) << "the pot pictures were not found";
            for (const char* shape : {pot.openingShape, pot.rimShape}) {
                b2Body* body = BasePot::createPotBody(world, pot.position, nullptr, shape);
                EXPECT_NE(body->GetFixtureList(), nullptr) << shape;
            }
            pots.push_back(pot);
        }
    }

    /// A field bubble as the game makes one, falling as it does when it loses its hold.
    b2Body* dropBubble(float x, float y, b2Vec2 push, float spin) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x / kPixelsPerMetre, y / kPixelsPerMetre);
        b2Body* body = world->CreateBody(&def);
        Bubbles::addCircleFixture(body, true);
        Bubbles::makeFalling(body, Bubbles::kFallMaterial);
        body->ApplyLinearImpulseToCenter(push, true);
        body->SetAngularVelocity(spin);
        return body;
    }

    /// Removes a bubble and forgets it (Box2D may give the next body the same address).
    void destroy(b2Body* bubble) {
        listener.gathered.erase(bubble);
        world->DestroyBody(bubble);
    }

    /// Runs the world until every bubble has touched an opening (or time is up);
    /// answers the drop positions of those that never did.
    std::vector<float> undelivered(const std::vector<std::pair<b2Body*, float>>& bubbles,
                                   float seconds) {
        for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
            world->Step(1.0f / 60.0f, 8, 3);
            bool all = true;
            for (const auto& bubble : bubbles) {
                all = all && listener.gathered.count(bubble.first);
            }
            if (all) {
                break;
            }
        }
        std::vector<float> missed;
        for (const auto& bubble : bubbles) {
            if (!listener.gathered.count(bubble.first)) {
                missed.push_back(bubble.second);
            }
        }
        return missed;
    }

    std::unique_ptr<BoardPhysics> physics; ///< the game's world
    b2World* world = nullptr;
    OpeningListener listener;
    std::vector<BasePot::Placement> pots;
};

std::string positions(const std::vector<float>& xs) {
    std::string out;
    for (float x : xs) {
        out += std::to_string(static_cast<int>(x)) + " ";
    }
    return out;
}

TEST_F(PotDropTest, StraightDropsAcrossTheWidthAllEndInAnOpening) {
    // One bubble at a time, so no bubble rests on another.
    std::vector<float> missed;
    for (float x = 33; x <= kWidth - 33; x += 4) {
        b2Body* bubble = dropBubble(x, 330, {0, 0}, 0);
        const std::vector<float> lost = undelivered({{bubble, x}}, 6.0f);
        missed.insert(missed.end(), lost.begin(), lost.end());
        destroy(bubble);
    }
    EXPECT_TRUE(missed.empty()) << "bubbles dropped at x = " << positions(missed)
                                << "never reached an opening";
}

TEST_F(PotDropTest, PushedAndSpinningDropsAllEndInAnOpening) {
    uint32_t seed = 12345;
    auto uniform = [&seed] { // a small fixed generator: the same drops every run
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<float> missed;
    for (int i = 0; i < 150; ++i) {
        const float x = 33 + uniform() * (kWidth - 66);
        const b2Vec2 push(-20 * uniform() + 20 * uniform(), -30 - 20 * uniform());
        b2Body* bubble = dropBubble(x, 300 + 300 * uniform(), push, 5 * uniform());
        const std::vector<float> lost = undelivered({{bubble, x}}, 6.0f);
        missed.insert(missed.end(), lost.begin(), lost.end());
        destroy(bubble);
    }
    EXPECT_TRUE(missed.empty()) << "bubbles dropped at x = " << positions(missed)
                                << "never reached an opening";
}

TEST_F(PotDropTest, OpeningsCoverThePlayWidthWithoutGaps) {
    // A falling bubble spans 64 units; a strip no opening covers that is as wide
    // would let one pass between two pots.
    std::vector<std::pair<float, float>> spans;
    for (const BasePot::Placement& pot : pots) {
        const auto& bodies = GB2ShapeCache::sharedGB2ShapeCache()->getBodyDefs();
        const auto found = bodies.find(pot.openingShape);
        ASSERT_NE(found, bodies.end());
        for (auto* f = found->second->fixtureList; f; f = f->next) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->definition.shape);
            float lo = 1e9f, hi = -1e9f;
            for (int i = 0; i < poly->m_count; ++i) {
                lo = std::min(lo, pot.position.x + poly->m_vertices[i].x * kPixelsPerMetre);
                hi = std::max(hi, pot.position.x + poly->m_vertices[i].x * kPixelsPerMetre);
            }
            spans.emplace_back(lo, hi);
        }
    }
    std::sort(spans.begin(), spans.end());
    float covered = 0;
    for (const auto& span : spans) {
        EXPECT_LT(span.first - covered, 32.0f)
            << "no opening between x " << covered << " and " << span.first;
        covered = std::max(covered, span.second);
    }
    EXPECT_GE(covered, kWidth - 32.0f);
}

} // namespace
