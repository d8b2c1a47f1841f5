#pragma once
// Cache of named physics body outlines read from shape files (XML property lists
// of polygons and circles in picture pixels, with filter and material values).
// Each body becomes a chain of ready Box2D fixture definitions plus the anchor
// point its picture must take; no file is parsed twice per board set-up.
//
// Ownership: the cache owns every BodyDef; a BodyDef owns its FixtureDef chain; each
// FixtureDef owns the next one and its shape (definition.shape). addFixturesToBody
// hands Box2D the definitions, and Box2D copies the shapes, so bodies never share the
// cache's shapes and reset() may run while bodies live.
//
// Bad data is logged and skipped: a fixture lacking a required key, a polygon Box2D
// cannot hold (fewer than 3 or more than 8 vertices, degenerate or too thin), numbers
// that are not finite, a fixture more than 100 times its size away from the body's
// origin (Box2D's mass maths would assert on it). A file without metadata or a
// positive "ptm_ratio", or without "bodies", adds nothing.
//
// Single instance, created empty on first use by sharedGB2ShapeCache();
// destroyInstance() deletes it at shutdown.

#include "core/Geometry.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

class GB2ShapeCache {
public:
    /// One fixture definition in a body's chain.
    class FixtureDef {
    public:
        FixtureDef() = default;
        /// Destroys the rest of the chain first, then this node's shape.
        ~FixtureDef();
        FixtureDef(const FixtureDef&) = delete;
        FixtureDef& operator=(const FixtureDef&) = delete;

        FixtureDef* next = nullptr; ///< owned; null at the end of the chain
        b2FixtureDef definition;    ///< its shape is owned by this node; user data stays empty
        int callbackValue = 0;      ///< "userdataCbValue", kept and not applied to fixtures
    };

    /// One named body: its fixtures in file order and its picture's anchor point.
    class BodyDef {
    public:
        BodyDef() = default;
        ~BodyDef() { delete fixtureList; }
        BodyDef(const BodyDef&) = delete;
        BodyDef& operator=(const BodyDef&) = delete;

        FixtureDef* fixtureList = nullptr; ///< owned; null when the body has no fixtures
        engine::Vec2 anchorPoint;          ///< normalised picture coordinates, as read
    };

    using BodyMap = std::map<std::string, std::unique_ptr<BodyDef>>;

    static GB2ShapeCache* sharedGB2ShapeCache();
    /// Deletes the single instance with every body; the next call makes an empty one.
    static void destroyInstance();

    /// Reads one shape file (an asset path) and adds its bodies; a body whose name is
    /// already present replaces the earlier one.
    void addShapesWithFile(const std::string& path);
    /// Adds the bodies of a shape file's bytes; fileName names it in log lines. False
    /// when nothing could be read (bad XML, no entries, no usable metadata).
    bool addShapesWithData(const char* data, size_t size, const std::string& fileName);

    /// Creates the named body's fixtures on body, in chain order. An unknown name adds
    /// nothing (logged).
    void addFixturesToBody(b2Body* body, const std::string& name) const;
    /// The named body's anchor point; (0, 0) for an unknown name (logged).
    engine::Vec2 anchorPointForShape(const std::string& name) const;

    /// Destroys every body.
    void reset() { bodyDefs.clear(); }

    const BodyMap& getBodyDefs() const { return bodyDefs; }
    /// The "ptm_ratio" of the file read last (0 before any).
    float getPtmRatio() const { return ptmRatio; }

private:
    GB2ShapeCache() = default;
    GB2ShapeCache(const GB2ShapeCache&) = delete;
    GB2ShapeCache& operator=(const GB2ShapeCache&) = delete;

    BodyMap bodyDefs;
    float ptmRatio = 0.0f;

    static GB2ShapeCache* m_instance;
};
