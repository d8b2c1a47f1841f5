/*
 * Checks how shape definitions in plist form become Box2D fixtures, and what happens to damaged
 * input. A test loads a file or an inline text into the shared cache, lets the cache attach
 * fixtures to a fresh body in a real b2World, and compares those fixtures and the captured log
 * lines with the expected ones. The cache is a single shared instance, so the fixture class
 * fetches it before a test and destroys it afterwards; without that, bodies and ratio would carry
 * over into the next test. Expected sizes are in world units, that is file values divided by the
 * file's ptm_ratio.
 */
#include "board/GB2ShapeCache.h"
#include "DataTestSupport.h"

#include <box2d/box2d.h>

#include <cstring>
#include <memory>

namespace {

// Gives a test the shared cache and a private Box2D world. The world belongs to the test object,
// so the fixture pointers handed out by fixturesOf stay valid until the test ends.
class GB2ShapeCacheTest : public datatest::DataTest {
protected:
    void SetUp() override {
        // The base class sets the asset root first, so relative paths such as "jug/shapes.plist"
        // resolve once the cache is used.
        DataTest::SetUp();
        cache = GB2ShapeCache::sharedGB2ShapeCache();
    }

    void TearDown() override {
        // The cache goes before the base class resets the asset root and deletes scratch folders.
        // Destroying it here is what makes the next SetUp start with an empty cache.
        GB2ShapeCache::destroyInstance();
        DataTest::TearDown();
    }

    /// The fixtures a fresh dynamic body gets from the named shape, in creation order.
    std::vector<b2Fixture*> fixturesOf(const std::string& name) {
        // A new body is made on each call, so two calls with the same name give independent
        // fixtures and earlier results stay untouched.
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&definition);
        cache->addFixturesToBody(body, name);
        // Box2D links new fixtures at the front of the body's list.
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // Inserting at the front undoes Box2D's reversed list: bodies that got fixtures 0, 1,
            // 2, 3 list them as 3, 2, 1, 0, and the vector ends as 0, 1, 2, 3.
            fixtures.insert(fixtures.begin(), fixture);
        }
        return fixtures;
    }

    // The cast is unchecked, so the fixture must hold a polygon. The vertices are copied out,
    // which leaves the result independent of the fixture.
    static std::vector<b2Vec2> verticesOf(const b2Fixture* fixture) {
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        return std::vector<b2Vec2>(polygon->m_vertices, polygon->m_vertices + polygon->m_count);
    }

    // Not owned by the test object; destroyInstance in TearDown ends its life.
    GB2ShapeCache* cache = nullptr;
    // Gravity has no influence here, because no test steps the world; bodies are only built and
    // inspected.
    b2World world{b2Vec2(0.0f, -10.0f)};
};

// Compares position by position, so the same polygon started at another vertex or wound the other
// way fails.
void expectVertices(const std::vector<b2Vec2>& actual, const std::vector<b2Vec2>& expected) {
    // Guards the indexing below. A failed ASSERT leaves only this helper; the calling test goes on
    // to its next line.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "vertex " << i;
    }
}

TEST_F(GB2ShapeCacheTest, PolygonsBecomeFixturesInFileOrderWithSharedValues) {
    cache->addShapesWithFile("jug/shapes.plist");
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 32.0f);
    const std::vector<b2Fixture*> fixtures = fixturesOf("gem");
    ASSERT_EQ(fixtures.size(), 4u);
    // The loop stops at 3 because the fourth fixture is the circle, which has its own values and
    // is checked in the next test.
    for (size_t i = 0; i < 3; ++i) {
        b2Fixture* fixture = fixtures[i];
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon) << "fixture " << i;
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.25f);
        EXPECT_FALSE(fixture->IsSensor());
        // 0xFFFF sets all 16 category bits, so a value cut to a signed or narrower type on the way
        // would show here.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0xFFFF);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 2);
        // A negative index must keep its sign: in Box2D, fixtures sharing a negative group never
        // collide, while a positive group always does.
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -3);
        // The callback value is not passed on as Box2D user data; it stays in the cache's own
        // FixtureDef, as the chain walk in the next test shows.
        EXPECT_EQ(fixture->GetUserData().pointer, 0u);
    }
    // Coordinates are divided by the ratio, and each polygon keeps the file's vertex order.
    expectVertices(verticesOf(fixtures[0]), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // With a ratio of 32, x = 3 stands for 96 in the file and y = 0.5 for 16.
    expectVertices(verticesOf(fixtures[1]), {{2, 0}, {3, 0.5f}, {2, 1}});
    expectVertices(verticesOf(fixtures[2]), {{-0.5f, 0}, {-1, -1}, {0, -1}});
    // A well-formed file must load silently, otherwise the log counts in the fault tests would
    // mean little.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(GB2ShapeCacheTest, CirclesSensorsAndCallbackValues) {
    cache->addShapesWithFile("jug/shapes.plist");
    const std::vector<b2Fixture*> gem = fixturesOf("gem");
    ASSERT_EQ(gem.size(), 4u);
    ASSERT_EQ(gem[3]->GetType(), b2Shape::e_circle);
    const auto* circle = static_cast<const b2CircleShape*>(gem[3]->GetShape());
    EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.5f);
    EXPECT_FLOAT_EQ(circle->m_p.y, 0.5f);
    EXPECT_TRUE(gem[3]->IsSensor()); // "isSensor" 2
    // The polygons of the same body have 0.25, so restitution is kept per fixture entry and not
    // once per body.
    EXPECT_FLOAT_EQ(gem[3]->GetRestitution(), 0.75f);

    const std::vector<b2Fixture*> jar = fixturesOf("jar_gold");
    ASSERT_EQ(jar.size(), 1u);
    EXPECT_TRUE(jar[0]->IsSensor()); // <true/>
    EXPECT_FLOAT_EQ(jar[0]->GetShape()->m_radius, 2.0f);

    // Reads the stored definitions directly, since the callback value cannot be seen on a Box2D
    // fixture. The map holds pointers, and at() throws for an absent name, which fails the test
    // instead of dereferencing nothing.
    const GB2ShapeCache::BodyDef& gemDef = *cache->getBodyDefs().at("gem");
    int chainLength = 0;
    for (const GB2ShapeCache::FixtureDef* node = gemDef.fixtureList; node; node = node->next) {
        // The first three nodes carry 7 and the fourth 0, matching the order of three polygons
        // followed by one circle.
        EXPECT_EQ(node->callbackValue, chainLength < 3 ? 7 : 0);
        EXPECT_EQ(node->definition.userData.pointer, 0u);
        ++chainLength;
    }
    EXPECT_EQ(chainLength, 4);
}

TEST_F(GB2ShapeCacheTest, AnchorPointsAndBodiesWithoutFixtures) {
    cache->addShapesWithFile("jug/shapes.plist");
    EXPECT_FLOAT_EQ(cache->anchorPointForShape("gem").x, 0.5f);
    EXPECT_FLOAT_EQ(cache->anchorPointForShape("gem").y, 0.25f);
    // An exact comparison works because 0.25 and 0.75 have exact binary forms.
    EXPECT_EQ(cache->anchorPointForShape("no_fixtures"), engine::Vec2(0.25f, 0.75f));
    EXPECT_TRUE(fixturesOf("no_fixtures").empty());
    // A body without fixtures still counts as an entry, and its anchor point stays available.
    EXPECT_EQ(cache->getBodyDefs().size(), 3u);

    EXPECT_EQ(cache->anchorPointForShape("unknown"), engine::Vec2());
    EXPECT_TRUE(fixturesOf("unknown").empty());
    // Asking for the anchor point and asking for fixtures both report the unknown name, which
    // makes two lines.
    EXPECT_EQ(countLogLines({"\"unknown\""}), 2);
}

TEST_F(GB2ShapeCacheTest, AnchorPointsThatAreNotFiniteBecomeZero) {
    const char* text = R"(<plist><dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>32</real></dict>
        <key>bodies</key><dict>
          <key>nan</key><dict><key>anchorpoint</key><string>{nan,0.5}</string></dict>
          <key>inf</key><dict><key>anchorpoint</key><string>{0.5,1e999}</string></dict>
          <key>fine</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string></dict>
        </dict></dict></plist>)";
    // Bad anchor points do not fail the load: the result is still true. The last argument is the
    // name that the log lines carry.
    ASSERT_TRUE(cache->addShapesWithData(text, std::strlen(text), "anchors.plist"));
    // One unusable component clears the whole point, so the good 0.5 beside it is dropped too.
    // 1e999 in the next case is beyond the range of a double.
    EXPECT_EQ(cache->anchorPointForShape("nan"), engine::Vec2());
    EXPECT_EQ(cache->anchorPointForShape("inf"), engine::Vec2());
    EXPECT_EQ(cache->anchorPointForShape("fine"), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(countLogLines({"anchors.plist", "\"nan\"", "anchorpoint"}), 1);
    EXPECT_EQ(countLogLines({"anchors.plist", "\"inf\"", "anchorpoint"}), 1);
    EXPECT_EQ(countLogLines({"\"fine\""}), 0);
}

TEST_F(GB2ShapeCacheTest, ALaterFileReplacesABodyAndResetEmptiesTheCache) {
    cache->addShapesWithFile("jug/shapes.plist");
    cache->addShapesWithFile("jug/replace.plist");
    // The cache has one ratio, and the file loaded last sets it.
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 64.0f);
    // Still three entries, because "gem" took the place of the old one; its fixture count drops
    // from four to one.
    EXPECT_EQ(cache->getBodyDefs().size(), 3u);
    std::vector<b2Fixture*> gem = fixturesOf("gem");
    ASSERT_EQ(gem.size(), 1u);
    EXPECT_FLOAT_EQ(gem[0]->GetShape()->m_radius, 0.5f); // 32 / 64
    EXPECT_FALSE(gem[0]->IsSensor());
    EXPECT_EQ(cache->anchorPointForShape("gem"), engine::Vec2(1.0f, 1.0f));
    EXPECT_EQ(fixturesOf("jar_gold").size(), 1u); // other bodies stay

    // Bodies keep their fixtures after a reset: Box2D copied the shapes.
    b2Body* alive = gem[0]->GetBody();
    // From here on only the body in the world still holds the shape, which is why the body pointer
    // was fetched beforehand.
    cache->reset();
    EXPECT_TRUE(cache->getBodyDefs().empty());
    EXPECT_TRUE(fixturesOf("gem").empty());
    EXPECT_FLOAT_EQ(alive->GetFixtureList()->GetShape()->m_radius, 0.5f);

    cache->addShapesWithFile("jug/shapes.plist");
    EXPECT_EQ(cache->getBodyDefs().size(), 3u);
    // Four fixtures again, not one: the replacement from the second file does not survive the
    // reset, and the cache can be filled anew.
    EXPECT_EQ(fixturesOf("gem").size(), 4u);
}

TEST_F(GB2ShapeCacheTest, FaultyFixturesAndPolygonsAreSkippedWithALogLine) {
    cache->addShapesWithFile("jug/faulty.plist");
    const char* file = "jug/faulty.plist";
    // The unsupported format is reported, yet loading continues; the lines counted below come from
    // the same call.
    EXPECT_EQ(countLogLines({"Assert failed: Format not supported", file}), 1);
    EXPECT_EQ(countLogLines({file, "\"faulty\"", "\"anchorpoint\""}), 1);
    EXPECT_EQ(countLogLines({file, "fixture 0", "\"density\" is missing"}), 1);
    EXPECT_EQ(countLogLines({"Assert failed: Unknown fixtureType", file}), 1);
    // Box2D polygons take 3 to 8 vertices by default, and one message covers both ends of that
    // range.
    EXPECT_EQ(countLogLines({file, "polygon 0", "fewer than 3 or more than 8"}), 1);
    EXPECT_EQ(countLogLines({file, "polygon 1", "fewer than 3 or more than 8"}), 1);
    EXPECT_EQ(countLogLines({file, "polygon 2", "degenerate"}), 1);
    EXPECT_EQ(countLogLines({file, "polygon 3", "same place"}), 1);
    EXPECT_EQ(countLogLines({file, "polygon 4", "{x,y}"}), 1);
    // Polygons 5 and 6 are reported but not dropped. Their convex hulls replace them and appear as
    // the first two fixtures compared below.
    EXPECT_EQ(countLogLines({file, "polygon 5", "convex hull"}), 1);
    EXPECT_EQ(countLogLines({file, "polygon 6", "convex hull"}), 1);

    // The format is read all the same: the usable polygons make three fixtures.
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 16.0f);
    // The bad anchor point reported above leaves a zero point, while the body itself is kept.
    EXPECT_EQ(cache->anchorPointForShape("faulty"), engine::Vec2());
    const std::vector<b2Fixture*> fixtures = fixturesOf("faulty");
    ASSERT_EQ(fixtures.size(), 3u);
    expectVertices(verticesOf(fixtures[0]), {{0, 0}, {1, 0}, {1, 1}});         // hull of a dent
    // The expected order runs counterclockwise from the origin, the winding that Box2D polygons
    // use for outward normals.
    expectVertices(verticesOf(fixtures[1]), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}); // was clockwise
    expectVertices(verticesOf(fixtures[2]), {{0, 0}, {1, 0}, {0, 1}});
}

TEST_F(GB2ShapeCacheTest, UnreadableFilesAddNothing) {
    // A good file goes in first, so that a failed load which emptied the cache or changed the
    // ratio would be noticed.
    cache->addShapesWithFile("jug/shapes.plist");
    const struct {
        const char* path;
        const char* message;
        const char* what; ///< what is wrong with a file that exists
    } cases[] = {
        {"jug/missing.plist", "Assert failed: Shape-file not found", ""},
        {"jug/empty.plist", "Assert failed: plist file empty or not existing",
         "the top dictionary has no entries"},
        {"jug/broken.plist", "Assert failed: plist file empty or not existing", "not XML: "},
        {"UI/ui_cfg.json", "Assert failed: plist file empty or not existing", "not XML: "},
    };
    for (const auto& test : cases) {
        // Clearing per case ties the count of 1 to this path alone. logLines refers to the
        // capture's own vector, so clearing it clears what countLogLines searches.
        logLines.clear();
        cache->addShapesWithFile(test.path);
        EXPECT_EQ(countLogLines({test.message, test.path, test.what}), 1) << test.path;
        // Three bodies and a ratio of 32 are the state left by the good file.
        EXPECT_EQ(cache->getBodyDefs().size(), 3u) << test.path;
        EXPECT_FLOAT_EQ(cache->getPtmRatio(), 32.0f) << test.path;
    }
}

TEST_F(GB2ShapeCacheTest, AFileThatIsNoShapeDictionarySaysWhy) {
    // The named top element is the one inside <plist>, not <plist> itself, hence <nothing> for a
    // bare <plist/>. For broken XML only the prefix "not XML: " is matched, which leaves the
    // parser free in its wording.
    const struct {
        const char* text;
        const char* what;
    } cases[] = {
        {"<plist><array/></plist>", "the top element is <array>, not a <dict>"},
        {"<plist/>", "the top element is <nothing>, not a <dict>"},
        {"<plist><dict></dict></plist>", "the top dictionary has no entries"},
        {"<plist><dict><key>a</dict>", "not XML: "},
        {"", "the file is empty"},
    };
    for (const auto& test : cases) {
        logLines.clear();
        EXPECT_FALSE(cache->addShapesWithData(test.text, std::strlen(test.text), "odd.plist"));
        EXPECT_EQ(countLogLines({"plist file empty or not existing", "odd.plist", test.what}), 1)
            << test.text;
    }
}

TEST_F(GB2ShapeCacheTest, FilesWithoutAUsableRatioAddNothing) {
    // Three ways to lack a ratio: the key is absent, the value is 0, or there is no metadata at
    // all. Coordinates are divided by the ratio, so 0 would give infinite or NaN positions.
    const char* withoutRatio = R"(<plist><dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer></dict>
        <key>bodies</key><dict><key>b</key><dict><key>anchorpoint</key><string>{0,0}</string></dict></dict>
        </dict></plist>)";
    const char* zeroRatio = R"(<plist><dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>0</real></dict>
        <key>bodies</key><dict><key>b</key><dict/></dict></dict></plist>)";
    // This text also has no <plist> around its <dict>, yet the complaint is about the ratio.
    const char* noMetadata = R"(<dict><key>bodies</key><dict><key>b</key><dict/></dict></dict>)";
    for (const char* text : {withoutRatio, zeroRatio, noMetadata}) {
        EXPECT_FALSE(cache->addShapesWithData(text, std::strlen(text), "inline.plist"));
        EXPECT_TRUE(cache->getBodyDefs().empty());
    }
    // The log is not cleared inside the loop, so three texts with one line each add up to 3.
    EXPECT_EQ(countLogLines({"inline.plist", "ptm_ratio"}), 3);
}

// Unlike a missing ratio, missing bodies are not a failure: the call returns true and the new
// ratio takes effect.
TEST_F(GB2ShapeCacheTest, AFileWithoutBodiesAddsNothingAndSaysSo) {
    const char* noBodies = R"(<plist><dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>8</real></dict>
        </dict></plist>)";
    // An array under "bodies" is treated like an absent entry and gives the same message.
    const char* bodiesNotADictionary = R"(<plist><dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>8</real></dict>
        <key>bodies</key><array><dict/></array></dict></plist>)";
    for (const char* text : {noBodies, bodiesNotADictionary}) {
        logLines.clear();
        EXPECT_TRUE(cache->addShapesWithData(text, std::strlen(text), "bodiless.plist"));
        EXPECT_TRUE(cache->getBodyDefs().empty());
        EXPECT_FLOAT_EQ(cache->getPtmRatio(), 8.0f); // the metadata was read
        EXPECT_EQ(countLogLines({"bodiless.plist", "\"bodies\"", "nothing added"}), 1);
    }
}

TEST_F(GB2ShapeCacheTest, NumbersBox2DCannotUseAreRejected) {
    // A ratio of 1 makes file values equal world units, so the limits can be read straight from
    // the text. A rejected fixture must not stop the following ones, as faults are expected from
    // fixture 0 up to fixture 3.
    const char* text = R"(<plist><dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>1</real></dict>
        <key>bodies</key><dict><key>b</key><dict><key>anchorpoint</key><string>{0,0}</string>
        <key>fixtures</key><array>
          <dict><key>density</key><real>-1</real><key>friction</key><real>0</real><key>restitution</key><real>0</real>
            <key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key><integer>1</integer>
            <key>filter_groupIndex</key><integer>0</integer><key>isSensor</key><integer>0</integer>
            <key>fixture_type</key><string>CIRCLE</string>
            <key>circle</key><dict><key>radius</key><real>1</real><key>position</key><string>{0,0}</string></dict></dict>
          <dict><key>density</key><real>1</real><key>friction</key><real>0</real><key>restitution</key><real>0</real>
            <key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key><integer>1</integer>
            <key>filter_groupIndex</key><integer>0</integer><key>isSensor</key><integer>0</integer>
            <key>fixture_type</key><string>CIRCLE</string>
            <key>circle</key><dict><key>radius</key><real>-2</real><key>position</key><string>{0,0}</string></dict></dict>
          <dict><key>density</key><real>1</real><key>friction</key><real>0</real><key>restitution</key><real>0</real>
            <key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key><integer>1</integer>
            <key>filter_groupIndex</key><integer>0</integer><key>isSensor</key><integer>0</integer>
            <key>fixture_type</key><string>POLYGON</string>
            <key>polygons</key><array>
              <array><string>{0,0}</string><string>{1e30,0}</string><string>{0,1}</string></array>
              <array><string>{0,0}</string><string>{nan,0}</string><string>{0,1}</string></array>
              <array><string>{0,0}</string><string>{1000,0}</string><string>{1000,0.01}</string></array>
              <array><string>{1000,1000}</string><string>{1001,1000}</string><string>{1000,1001}</string></array>
            </array></dict>
          <dict><key>density</key><real>1</real><key>friction</key><real>0</real><key>restitution</key><real>0</real>
            <key>filter_categoryBits</key><integer>1</integer><key>filter_maskBits</key><integer>1</integer>
            <key>filter_groupIndex</key><integer>0</integer><key>isSensor</key><integer>0</integer>
            <key>fixture_type</key><string>CIRCLE</string>
            <key>circle</key><dict><key>radius</key><real>0.01</real><key>position</key><string>{100,0}</string></dict></dict>
        </array></dict></dict></dict></plist>)";
    ASSERT_TRUE(cache->addShapesWithData(text, std::strlen(text), "numbers.plist"));
    // The body is in the cache, but none of its four fixture entries produced anything usable.
    EXPECT_TRUE(fixturesOf("b").empty());
    EXPECT_EQ(countLogLines({"numbers.plist", "fixture 0", "density"}), 1);
    EXPECT_EQ(countLogLines({"numbers.plist", "fixture 1", "radius"}), 1);
    // 1e30 fits a float, but its square, 1e60, is far above the float maximum of about 3.4e38, so
    // area and mass sums would become infinite.
    EXPECT_EQ(countLogLines({"numbers.plist", "polygon 0", "finite"}), 1);
    EXPECT_EQ(countLogLines({"numbers.plist", "polygon 1", "finite"}), 1);
    // The area is not tiny: 1000 * 0.01 / 2 = 5. The triangle is refused for its shape, a sliver
    // 0.01 high over a length of 1000.
    EXPECT_EQ(countLogLines({"numbers.plist", "polygon 2", "too thin"}), 1);
    // The same unit triangle is fine near the origin. At (1000, 1000) the squared distance is
    // about 2,000,000, where neighbouring floats lie 0.125 apart, so little is left of the
    // triangle's own inertia.
    EXPECT_EQ(countLogLines({"numbers.plist", "polygon 3", "too far"}), 1);
    // Half the squared radius is 0.00005, while floats near 100 * 100 = 10000 are about 0.001
    // apart. Added together, the radius vanishes from the inertia.
    EXPECT_EQ(countLogLines({"numbers.plist", "fixture 3", "too far"}), 1);
}

// Relies on the previous TearDown having destroyed the instance. A ratio of 0 means that no
// metadata has been read yet.
TEST_F(GB2ShapeCacheTest, SharedInstanceIsCreatedOnce) {
    EXPECT_EQ(GB2ShapeCache::sharedGB2ShapeCache(), cache);
    EXPECT_TRUE(cache->getBodyDefs().empty());
    EXPECT_EQ(cache->getPtmRatio(), 0.0f);
}

} // namespace
