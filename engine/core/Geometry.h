#pragma once
// Plain value types: points, sizes, rectangles, colours and 2D affine transforms.
// Design units, y up, origin at the bottom left.

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        float l = length();
        return l > 0.0f ? Vec2(x / l, y / l) : Vec2();
    }
    /// Angle from the x axis in radians.
    float angle() const { return std::atan2(y, x); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    /// Inclusive of the edges.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

/// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this applied after other: (this * other)(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const {
        AffineTransform r;
        r.a = a * other.a + c * other.b;
        r.b = b * other.a + d * other.b;
        r.c = a * other.c + c * other.d;
        r.d = b * other.c + d * other.d;
        r.tx = a * other.tx + c * other.ty + tx;
        r.ty = b * other.tx + d * other.ty + ty;
        return r;
    }
    /// False for a transform that squashes the plane to a line or a point (a scale of 0).
    bool isInvertible() const { return a * d - b * c != 0.0f; }
    /// The identity when not invertible.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) {
            return {};
        }
        float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }
};

/// The smallest axis-aligned rectangle holding every point; an empty
/// rectangle at the origin when there are none.
Rect boundsOfPoints(const Vec2* points, size_t count);
/// The axis-aligned bounds of a rectangle after a transform (a node's box in
/// its parent's or in world space).
Rect transformedBounds(const AffineTransform& transform, const Rect& rect);

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
inline float radiansToDegrees(float radians) {
    return radians * 180.0f / kPi;
}

} // namespace engine
