#pragma once
// A skeletal animation shown once over the board: created, added to a parent,
// played, and removed from its parent at the movement's first event. An
// armature or movement the content lacks is removed at once (it would never
// report an event), so no effect lingers.

#include "core/Geometry.h"

#include <string>

namespace engine {
class Armature;
class Node;
} // namespace engine

/// Adds the effect to parent at position and z-order and plays movement. Returns the
/// node while it plays, or null when the content lacks it (nothing is added then).
engine::Armature* playOneShotEffect(engine::Node* parent, const std::string& armature,
                                    const std::string& movement, const engine::Vec2& position,
                                    int zOrder);

/// True when the armature is registered and has that movement.
bool hasMovement(const engine::Armature* armature, const std::string& movement);
