/*
 * Turns XML shape files into chains of Box2D fixture definitions, kept by body name until a
 * physics body asks for them. The bytes are first parsed into a tree of text values; a builder
 * made for each body then converts its numbers, divides pixel positions by the file's ratio to get
 * metres, and links one node per accepted shape. Geometry is tested before any Box2D shape is set
 * up from it, because Box2D asserts on bad input instead of reporting it. Problems are logged, and
 * loading goes on with the next polygon, fixture or body where it can. A file has to be loaded
 * before its names are looked up, as lookups read only the finished map.
 */
#include "board/GB2ShapeCache.h"

#include "core/Log.h"
#include "data/NumberConversions.h"
#include "platform/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

GB2ShapeCache* GB2ShapeCache::m_instance = nullptr;

GB2ShapeCache::FixtureDef::~FixtureDef() {
    // Unlink the chain and delete it node by node: a recursive delete could exhaust the
    // stack on a body with very many fixtures.
    FixtureDef* node = next;
    next = nullptr;
    while (node) {
        FixtureDef* following = node->next;
        // Cut the link before the delete: the node's own destructor walks its next pointer, so a
        // node still linked would free the rest of the chain and leave following dangling.
        node->next = nullptr;
        delete node;
        node = following;
    }
    // The shape was made with new in addPolygons or addCircle and is deleted through b2Shape's
    // virtual destructor. A definition that never got a shape holds null, which delete ignores.
    delete definition.shape;
}

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    if (!m_instance) {
        m_instance = new GB2ShapeCache();
    }
    return m_instance;
}

void GB2ShapeCache::destroyInstance() {
    delete m_instance;
    // Clearing the pointer lets sharedGB2ShapeCache build a fresh instance later and makes a
    // second destroyInstance call harmless. Pointers obtained earlier from sharedGB2ShapeCache
    // dangle from here on.
    m_instance = nullptr;
}

namespace {

// ---------------------------------------------------------------------------------------
// Property lists: dictionaries, arrays and scalars. Every scalar keeps its text (true and
// false read as "1" and "0") and is converted where it is used.

struct PlistValue {
    enum class Kind { Scalar, Dictionary, Array };
    Kind kind = Kind::Scalar;
    std::string text;               ///< scalars
    // Runs parallel to values: keys[i] names values[i], so both must always grow together. Stays
    // empty for arrays and scalars.
    std::vector<std::string> keys;  ///< dictionaries, in file order
    std::vector<PlistValue> values; ///< dictionary values (beside keys) or array items

    bool isDictionary() const { return kind == Kind::Dictionary; }
    bool isArray() const { return kind == Kind::Array; }
    bool isScalar() const { return kind == Kind::Scalar; }

    /// The value of key in a dictionary (the last one when a key repeats), else null.
    const PlistValue* find(const char* key) const {
        // Searching from the back makes the last duplicate win: with keys a, b, a the entry at
        // index 2 is returned. The pointer stays good only while the tree is not changed.
        for (size_t index = keys.size(); index-- > 0;) {
            if (keys[index] == key) {
                return &values[index];
            }
        }
        return nullptr;
    }
};

// Fills out, which must be freshly made, by descending through the element's children. Containers
// append one slot per child and recurse into it; the recursion grows only the child's own vectors,
// so the reference to back() stays valid meanwhile.
void readPlistValue(const tinyxml2::XMLElement& element, PlistValue& out) {
    const char* name = element.Name();
    if (std::strcmp(name, "dict") == 0) {
        out.kind = PlistValue::Kind::Dictionary;
        const char* pendingKey = nullptr;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") == 0) {
                // GetText gives null for an empty element, so such a key becomes an empty string
                // and still counts as pending. The pointer refers to text inside the XML document,
                // which outlives this walk.
                pendingKey = child->GetText() ? child->GetText() : "";
            } else if (pendingKey) {
                // Key and value are stored only as a pair. A value with no key before it is
                // ignored, and of two keys in a row the first is dropped, which keeps both vectors
                // the same length.
                out.keys.emplace_back(pendingKey);
                out.values.emplace_back();
                readPlistValue(*child, out.values.back());
                pendingKey = nullptr;
            }
        }
    } else if (std::strcmp(name, "array") == 0) {
        out.kind = PlistValue::Kind::Array;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            out.values.emplace_back();
            readPlistValue(*child, out.values.back());
        }
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        // The name is known to be one of two words here, so its first letter decides. Writing
        // digits lets a flag such as isSensor go through the same number conversion as an integer.
        out.text = name[0] == 't' ? "1" : "0";
    } else {
        // Any other element, whatever its name, is taken as a scalar, and an empty one as empty
        // text.
        out.text = element.GetText() ? element.GetText() : "";
    }
}

/// The top-level dictionary of a property list (inside <plist>, or the root itself).
/// Reads the top-level dictionary; false with what is wrong in problem.
bool parsePlist(const char* data, size_t size, PlistValue& root, std::string& problem) {
    // An empty byte vector may hand over a null pointer, so both cases are caught before the
    // parser sees them.
    if (!data || size == 0) {
        problem = "the file is empty";
        return false;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        problem = std::string("not XML: ") + document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* top = document.RootElement();
    if (!top) {
        problem = "no XML element";
        return false;
    }
    if (std::strcmp(top->Name(), "plist") == 0) {
        // An empty plist element has no child, so top may turn null here; the next test and its
        // message allow for that.
        top = top->FirstChildElement();
    }
    if (!top || std::strcmp(top->Name(), "dict") != 0) {
        problem = std::string("the top element is <") + (top ? top->Name() : "nothing") +
                  ">, not a <dict>";
        return false;
    }
    readPlistValue(*top, root);
    if (root.keys.empty()) {
        problem = "the top dictionary has no entries";
        return false;
    }
    return true;
}

int asInt(const PlistValue& value) {
    return content::decimalInt(value.text.c_str());
}
float asFloat(const PlistValue& value) {
    return content::decimalFloat(value.text.c_str());
}

/// Reads "{x,y}" (white space allowed around the numbers).
bool parsePoint(const PlistValue* value, b2Vec2& out) {
    // Null is accepted so that callers can pass the result of find straight in, and a missing key
    // fails like a malformed one.
    if (!value || !value->isScalar()) {
        return false;
    }
    const std::string& text = value->text;
    const size_t open = text.find_first_not_of(" \t\r\n");
    const size_t close = text.find_last_not_of(" \t\r\n");
    // Text of white space only gives npos, which must be tested before it is used as an index.
    if (open == std::string::npos || text[open] != '{' || text[close] != '}' || close <= open) {
        return false;
    }
    // Keeps what lies between the braces. For " {12.5,-3} " open is 1 and close is 9, so 7
    // characters from index 2 remain: "12.5,-3", which the comma at index 4 splits into 12.5 and
    // -3.
    const std::string inner = text.substr(open + 1, close - open - 1);
    const size_t comma = inner.find(',');
    // Exactly one comma may appear, so "{1,2,3}" is refused, as is a nested brace.
    if (comma == std::string::npos || inner.find_first_of(",{}", comma + 1) != std::string::npos ||
        inner.find_first_of("{}") != std::string::npos) {
        return false;
    }
    auto readNumber = [](const std::string& part, float& number) {
        char* end = nullptr;
        // strtof stops at the first character it can't use: an unmoved end means no number, and
        // only white space may follow it. It also reads words such as inf and nan, so callers have
        // to test the result for finiteness.
        number = std::strtof(part.c_str(), &end);
        return end != part.c_str() &&
               part.find_first_not_of(" \t\r\n", end - part.c_str()) == std::string::npos;
    };
    // When the second number fails, out.x has already been written, so out means nothing after a
    // false result.
    return readNumber(inner.substr(0, comma), out.x) && readNumber(inner.substr(comma + 1), out.y);
}

// ---------------------------------------------------------------------------------------
// What Box2D accepts. Its polygon and mass code asserts (and aborts) on degenerate input,
// so every number is checked here first.

/// Far beyond any picture, and small enough that Box2D's float maths can't overflow.
constexpr float kMaxCoordinate = 1.0e5f;
/// Polygons whose area is below this share of their squared size are needles that
/// Box2D's float area may round to nothing.
constexpr double kMinAreaShare = 1.0e-4;
// About 1.2e-5 square metres. Box2D asserts that a polygon's area is above b2_epsilon, so this
// leaves a margin of a hundred.
constexpr double kMinArea = 100.0 * b2_epsilon;
/// A fixture may lie at most this many times its own size from the body's origin. Box2D
/// moves a body's rotational inertia to its centre of mass by a float subtraction, and
/// asserts the result is positive; farther out it can round to zero.
constexpr double kMaxOffsetPerSize = 100.0;

bool isUsableCoordinate(float value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

/// The convex hull of the points, found exactly as b2PolygonShape::Set finds it (same
/// float operations in the same order), so its size is the one Box2D will get. Returns
/// the hull size, or 0 when the hull would not close within Box2D's vertex limit.
int box2dHull(const b2Vec2* points, int count, b2Vec2* hullOut) {
    // The rightmost point, the lowest of them on a tie, is sure to be a corner of the hull, so the
    // walk can start and end there.
    int i0 = 0;
    for (int i = 1; i < count; ++i) {
        if (points[i].x > points[i0].x ||
            (points[i].x == points[i0].x && points[i].y < points[i0].y)) {
            i0 = i;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;) {
        if (m >= b2_maxPolygonVertices) {
            return 0;
        }
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < count; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = points[ie] - points[hull[m]];
            const b2Vec2 v = points[j] - points[hull[m]];
            const float c = b2Cross(r, v);
            // A negative cross product puts j to the right of the current candidate edge, so j
            // takes over. On a straight line the farther point wins, which drops points inside an
            // edge: (0,0), (1,0), (2,0), (1,1) gives the hull (2,0), (1,1), (0,0).
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) {
                ie = j;
            }
        }
        ++m;
        ih = ie;
        if (ie == i0) {
            break;
        }
    }
    for (int i = 0; i < m; ++i) {
        hullOut[i] = points[hull[i]];
    }
    return m;
}

/// Why Box2D could not hold the polygon of 3 to 8 points, or null when it can.
const char* polygonProblem(const b2Vec2* points, int count) {
    for (int i = 0; i < count; ++i) {
        if (!isUsableCoordinate(points[i].x) || !isUsableCoordinate(points[i].y)) {
            return "has a coordinate that is not a finite number of usable size";
        }
        // Box2D merges vertices closer than half a linear slop; keeping every pair a
        // full slop apart means it merges none and its hull is the one computed here.
        for (int j = 0; j < i; ++j) {
            if (b2DistanceSquared(points[i], points[j]) < b2_linearSlop * b2_linearSlop) {
                return "has two vertices at the same place";
            }
        }
    }
    b2Vec2 hull[b2_maxPolygonVertices];
    const int hullCount = box2dHull(points, count, hull);
    // Also catches the 0 that box2dHull returns when its walk does not close.
    if (hullCount < 3) {
        return "is degenerate (its vertices lie on one line)";
    }
    double area = 0.0;
    double size = 0.0;
    for (int i = 0; i < hullCount; ++i) {
        const b2Vec2& a = hull[i];
        const b2Vec2& b = hull[(i + 1) % hullCount];
        // Adds up the triangles fanned out from hull[0]; the first and last rounds add zero
        // because one of their corners is hull[0] itself. The sum is positive, as the hull runs
        // counter-clockwise.
        area += 0.5 * (static_cast<double>(a.x - hull[0].x) * (b.y - hull[0].y) -
                       static_cast<double>(a.y - hull[0].y) * (b.x - hull[0].x));
        for (int j = 0; j < hullCount; ++j) {
            // Ends as the square of the longest distance between two corners, so it is in square
            // metres like the area.
            size = std::max(size, static_cast<double>(b2DistanceSquared(a, hull[j])));
        }
    }
    // A triangle with legs of 100 and 0.01 has area 0.5 and size about 10000; the share asks for
    // more than 1, so it is refused. With a short leg of 0.03 the area is 1.5 and it passes.
    if (!(area > kMinArea) || !(area > kMinAreaShare * size)) {
        return "is too thin or too small";
    }
    b2Vec2 centre(0.0f, 0.0f);
    for (int i = 0; i < hullCount; ++i) {
        // The plain mean of the corners, not the centre of mass; it is near enough for a distance
        // limit. A square of side 1 has a diagonal of about 1.41, so its mean may lie up to about
        // 141 from the origin.
        centre += (1.0f / static_cast<float>(hullCount)) * hull[i];
    }
    if (centre.Length() > kMaxOffsetPerSize * std::sqrt(size)) {
        return "lies too far from the body's origin for its size";
    }
    return nullptr;
}

/// Box2D's polygon of the points. Set() starts the vertex list at its own choice of
/// corner; the list is turned so that it starts at the file's first point again, which
/// keeps the file's order for a convex counter-clockwise polygon. True when that order
/// is kept exactly.
bool makePolygon(const b2Vec2* points, int count, b2PolygonShape& shape) {
    // Set asserts on degenerate input, so polygonProblem must have accepted these points first.
    shape.Set(points, count);
    int first = 0;
    // Exact comparison works because Set copies the coordinates unchanged. If the file's first
    // point lies inside the hull, the search runs to the end and nothing is turned.
    while (first < shape.m_count && shape.m_vertices[first] != points[0]) {
        ++first;
    }
    if (first < shape.m_count) {
        // For the square (0,0), (1,0), (1,1), (0,1) Set starts at (1,0), so first is 3 and the
        // turn brings (0,0) back to the front.
        std::rotate(shape.m_vertices, shape.m_vertices + first, shape.m_vertices + shape.m_count);
        // Normal i belongs to the edge that starts at vertex i, so both lists must turn by the
        // same amount or collisions would use the wrong edge directions.
        std::rotate(shape.m_normals, shape.m_normals + first, shape.m_normals + shape.m_count);
    }
    if (shape.m_count != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // A clockwise polygon keeps its count but comes back in reverse order, so it is found
        // here; one with a dent or a point along an edge already differs in count.
        if (shape.m_vertices[i] != points[i]) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Building one body's chain.

class ChainBuilder {
public:
    // The builder keeps references to both names and a pointer into body, so all three must
    // outlive it. The tail starts at the head of the list, which is taken to be empty.
    ChainBuilder(const std::string& fileName, const std::string& bodyName, float ptmRatio,
                 GB2ShapeCache::BodyDef& body)
        : m_fileName(fileName), m_bodyName(bodyName), m_ptmRatio(ptmRatio),
          m_tail(&body.fixtureList) {}

    void addFixture(const PlistValue& fixture, size_t index);

private:
    bool readCommon(const PlistValue& fixture, b2FixtureDef& common, int& callbackValue);
    void addPolygons(const PlistValue& fixture, const b2FixtureDef& common, int callbackValue);
    void addCircle(const PlistValue& fixture, const b2FixtureDef& common, int callbackValue);
    void append(const b2FixtureDef& common, int callbackValue, b2Shape* shape);
    // The format is argument 2 because the hidden this pointer counts as argument 1.
    void logSkip(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    const std::string& m_fileName;
    const std::string& m_bodyName;
    float m_ptmRatio;
    // Points at the list head at first and at the last node's next field afterwards, so the first
    // node needs no special case and appending never walks the chain.
    GB2ShapeCache::FixtureDef** m_tail; ///< where the next node is linked in
    size_t m_fixtureIndex = 0;
};

void ChainBuilder::logSkip(const char* format, ...) const {
    char message[256];
    va_list arguments;
    va_start(arguments, format);
    // Cuts a message longer than 255 characters and still ends it with a null.
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    engine::log("%s: body \"%s\", fixture %zu: %s", m_fileName.c_str(), m_bodyName.c_str(),
                m_fixtureIndex, message);
}

// Reads the shared values first, then lets the type choose the shape reader. The index is the
// fixture's place in the file's array and serves only the log lines.
void ChainBuilder::addFixture(const PlistValue& fixture, size_t index) {
    m_fixtureIndex = index;
    if (!fixture.isDictionary()) {
        logSkip("not a dictionary; skipped");
        return;
    }
    b2FixtureDef common;
    int callbackValue = 0;
    if (!readCommon(fixture, common, callbackValue)) {
        return;
    }
    // No null test is needed: readCommon returns true only when this key is present and scalar.
    const std::string& type = fixture.find("fixture_type")->text;
    if (type == "POLYGON") {
        addPolygons(fixture, common, callbackValue);
    } else if (type == "CIRCLE") {
        addCircle(fixture, common, callbackValue);
    } else {
        engine::log("Assert failed: %s (%s, body \"%s\")", "Unknown fixtureType",
                    m_fileName.c_str(), m_bodyName.c_str());
    }
}

// Checks all required keys before reading any, so the lookups below can be dereferenced. It leaves
// common.shape null, since one set of values may serve several polygons.
bool ChainBuilder::readCommon(const PlistValue& fixture, b2FixtureDef& common, int& callbackValue) {
    static const char* const required[] = {
        "filter_categoryBits", "filter_maskBits", "filter_groupIndex", "friction", "density",
        "restitution",         "isSensor",        "fixture_type"};
    for (const char* key : required) {
        const PlistValue* value = fixture.find(key);
        if (!value || !value->isScalar()) {
            logSkip("\"%s\" is %s; skipped", key, value ? "not a number or string" : "missing");
            return false;
        }
    }
    // The bit masks are narrowed to 16 unsigned bits, so -1 becomes 65535, every bit set. The
    // group index stays signed because Box2D gives its sign a meaning: negative groups never
    // collide, positive ones always do.
    common.filter.categoryBits = static_cast<uint16_t>(asInt(*fixture.find("filter_categoryBits")));
    common.filter.maskBits = static_cast<uint16_t>(asInt(*fixture.find("filter_maskBits")));
    common.filter.groupIndex = static_cast<int16_t>(asInt(*fixture.find("filter_groupIndex")));
    common.friction = asFloat(*fixture.find("friction"));
    common.density = asFloat(*fixture.find("density"));
    common.restitution = asFloat(*fixture.find("restitution"));
    common.isSensor = asInt(*fixture.find("isSensor")) != 0;
    const PlistValue* callback = fixture.find("userdataCbValue");
    // This key is optional; without it, or when it is not a scalar, the value is 0.
    callbackValue = callback && callback->isScalar() ? asInt(*callback) : 0;
    // Box2D asserts that a density is finite and not negative. Zero is allowed and gives a fixture
    // without mass.
    if (!std::isfinite(common.friction) || !std::isfinite(common.restitution) ||
        !std::isfinite(common.density) || common.density < 0.0f) {
        logSkip("friction, restitution or density is not a usable number; skipped");
        return false;
    }
    return true;
}

// One fixture entry can yield several nodes, one per polygon, all with the same filter and
// material. A bad polygon drops out alone; those around it are still added.
void ChainBuilder::addPolygons(const PlistValue& fixture, const b2FixtureDef& common,
                               int callbackValue) {
    const PlistValue* polygons = fixture.find("polygons");
    if (!polygons || !polygons->isArray()) {
        logSkip("no \"polygons\" array; nothing added");
        return;
    }
    for (size_t index = 0; index < polygons->values.size(); ++index) {
        const PlistValue& polygon = polygons->values[index];
        // An entry that is not an array counts as having no vertices and so fails the size test
        // below.
        const size_t count = polygon.isArray() ? polygon.values.size() : 0;
        b2Vec2 points[b2_maxPolygonVertices] = {};
        const char* problem = nullptr;
        // Must come before the loop: it keeps i within the fixed points array.
        if (count < 3 || count > b2_maxPolygonVertices) {
            problem = "has fewer than 3 or more than 8 vertices";
        }
        for (size_t i = 0; !problem && i < count; ++i) {
            b2Vec2 point(0.0f, 0.0f);
            if (!parsePoint(&polygon.values[i], point)) {
                problem = "has a point that is not of the form {x,y}";
            }
            // Pixels to metres: at a ratio of 32, a point at 64 pixels becomes 2. After a failed
            // parse the stored value is never used, because problem ends the loop and skips the
            // polygon.
            points[i] = b2Vec2(point.x / m_ptmRatio, point.y / m_ptmRatio);
        }
        if (!problem) {
            problem = polygonProblem(points, static_cast<int>(count));
        }
        if (problem) {
            logSkip("polygon %zu %s; skipped", index, problem);
            continue;
        }
        auto* shape = new b2PolygonShape();
        if (!makePolygon(points, static_cast<int>(count), *shape)) {
            logSkip("polygon %zu is not convex and counter-clockwise; its convex hull is used",
                    index);
        }
        // Ownership of the shape passes to the new node here.
        append(common, callbackValue, shape);
    }
}

void ChainBuilder::addCircle(const PlistValue& fixture, const b2FixtureDef& common,
                             int callbackValue) {
    const PlistValue* circle = fixture.find("circle");
    const PlistValue* radius = circle && circle->isDictionary() ? circle->find("radius") : nullptr;
    b2Vec2 position(0.0f, 0.0f);
    // The order of the tests protects the last one: a non-null radius proves that circle is a
    // dictionary, so circle->find can be called.
    if (!radius || !radius->isScalar() || !parsePoint(circle->find("position"), position)) {
        logSkip("no \"circle\" with a \"radius\" and a \"position\" {x,y}; skipped");
        return;
    }
    auto* shape = new b2CircleShape();
    shape->m_radius = asFloat(*radius) / m_ptmRatio;
    shape->m_p = b2Vec2(position.x / m_ptmRatio, position.y / m_ptmRatio);
    // The shape already exists when its numbers are tested, so each refusal from here on must
    // delete it before returning.
    if (!isUsableCoordinate(shape->m_radius) || !(shape->m_radius > 0.0f) ||
        !isUsableCoordinate(shape->m_p.x) || !isUsableCoordinate(shape->m_p.y)) {
        delete shape;
        logSkip("circle radius or position is not a usable number; skipped");
        return;
    }
    // A circle of radius 0.5 may have its centre at most 50 from the body's origin.
    if (shape->m_p.Length() > kMaxOffsetPerSize * shape->m_radius) {
        delete shape;
        logSkip("circle lies too far from the body's origin for its size; skipped");
        return;
    }
    append(common, callbackValue, shape);
}

void ChainBuilder::append(const b2FixtureDef& common, int callbackValue, b2Shape* shape) {
    auto* node = new GB2ShapeCache::FixtureDef();
    node->definition = common;
    // Set after the copy, which would otherwise overwrite it with the null shape in common. Each
    // node needs a shape of its own because its destructor deletes it.
    node->definition.shape = shape;
    node->callbackValue = callbackValue;
    *m_tail = node;
    m_tail = &node->next;
}

void report(const char* message, const std::string& fileName) {
    engine::log("Assert failed: %s (%s)", message, fileName.c_str());
}

} // namespace

void GB2ShapeCache::addShapesWithFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!engine::FileUtils::getInstance()->getFileData(path, bytes)) {
        report("Shape-file not found", path);
        return;
    }
    // The result is dropped here, so callers of this method learn of a bad file only from the log.
    addShapesWithData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
}

bool GB2ShapeCache::addShapesWithData(const char* data, size_t size, const std::string& fileName) {
    PlistValue root;
    std::string problem;
    if (!parsePlist(data, size, root, problem)) {
        engine::log("Assert failed: plist file empty or not existing (%s): %s", fileName.c_str(),
                    problem.c_str());
        return false;
    }
    const PlistValue* metadata = root.find("metadata");
    const PlistValue* ratio =
        metadata && metadata->isDictionary() ? metadata->find("ptm_ratio") : nullptr;
    // A missing or unreadable ratio becomes 0 and is refused by the next test, which also prevents
    // a division by zero later.
    const float readRatio = ratio && ratio->isScalar() ? asFloat(*ratio) : 0.0f;
    if (!std::isfinite(readRatio) || readRatio <= 0.0f) {
        engine::log("%s: no \"metadata\" with a positive \"ptm_ratio\"; nothing added",
                    fileName.c_str());
        return false;
    }
    // Stored only once it is known to be usable, so a refused file leaves the previous ratio in
    // place. From here on metadata is known to be a dictionary.
    ptmRatio = readRatio;
    const PlistValue* format = metadata->find("format");
    if (!format || !format->isScalar() || asInt(*format) != 1) {
        // Another format number is only logged; the bodies are still read.
        report("Format not supported", fileName);
    }
    const PlistValue* bodies = root.find("bodies");
    if (!bodies || !bodies->isDictionary()) {
        engine::log("%s: no \"bodies\" dictionary; nothing added", fileName.c_str());
        return true;
    }
    for (size_t index = 0; index < bodies->keys.size(); ++index) {
        const std::string& name = bodies->keys[index];
        const PlistValue& body = bodies->values[index];
        if (!body.isDictionary()) {
            engine::log("%s: body \"%s\" is not a dictionary; skipped", fileName.c_str(),
                        name.c_str());
            continue;
        }
        auto definition = std::make_unique<BodyDef>();
        b2Vec2 anchor(0.0f, 0.0f);
        // A sprite placed by an infinite or NaN anchor would vanish from the screen.
        if (parsePoint(body.find("anchorpoint"), anchor) && std::isfinite(anchor.x) &&
            std::isfinite(anchor.y)) {
            definition->anchorPoint = engine::Vec2(anchor.x, anchor.y);
        } else {
            engine::log("%s: body \"%s\" has no finite \"anchorpoint\" {x,y}; using (0, 0)",
                        fileName.c_str(), name.c_str());
        }
        const PlistValue* fixtures = body.find("fixtures");
        // A new builder for each body starts a new chain. The body lives on the heap, so moving
        // its unique_ptr into the map later does not move the list head the builder points at.
        ChainBuilder builder(fileName, name, ptmRatio, *definition);
        // Without a fixtures array the loop never runs, and the body is still stored with its
        // anchor point and an empty chain.
        for (size_t fixture = 0;
             fixtures && fixtures->isArray() && fixture < fixtures->values.size(); ++fixture) {
            builder.addFixture(fixtures->values[fixture], fixture);
        }
        // Replacing an entry destroys the earlier body and its chain. This happens even when every
        // fixture of the new body was skipped, and it makes the last of two equal names in one
        // file win, as find does.
        bodyDefs[name] = std::move(definition);
    }
    return true;
}

// The name is looked up before the body is tested, so an unknown name is logged even for a null
// body.
void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& name) const {
    auto found = bodyDefs.find(name);
    if (found == bodyDefs.end()) {
        engine::log("shapes: no body \"%s\" is loaded; no fixtures added", name.c_str());
        return;
    }
    if (!body) {
        return;
    }
    for (const FixtureDef* fixture = found->second->fixtureList; fixture; fixture = fixture->next) {
        // Box2D does not allow fixtures to be created while the world is stepping, so this must
        // not run inside a contact callback. Fixtures with density also update the body's mass as
        // they are added.
        body->CreateFixture(&fixture->definition);
    }
}

engine::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& name) const {
    auto found = bodyDefs.find(name);
    if (found == bodyDefs.end()) {
        engine::log("shapes: no body \"%s\" is loaded; anchor point (0, 0)", name.c_str());
        return engine::Vec2();
    }
    return found->second->anchorPoint;
}
