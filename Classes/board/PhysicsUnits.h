#pragma once
// The board's two units: design units on screen, metres in the physics world,
// 32 design units to the metre everywhere.

#include "core/Geometry.h"

#include <box2d/box2d.h>

/// Design units per Box2D metre.
constexpr float kPixelsPerMetre = 32.0f;

/// A point of the board layer in world metres.
inline b2Vec2 ToMetres(const engine::Vec2& point) {
    return b2Vec2(point.x / kPixelsPerMetre, point.y / kPixelsPerMetre);
}

/// A world position in design units.
inline engine::Vec2 ToPoints(const b2Vec2& metres) {
    return engine::Vec2(metres.x * kPixelsPerMetre, metres.y * kPixelsPerMetre);
}
