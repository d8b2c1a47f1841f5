#pragma once
// A floating score number: the points of one award drawn from a digit strip,
// popping up, rising and fading, then removing itself. The style (strip,
// scale, tint, rise, duration) is the first record whose score bound holds
// the points, else the last one.

#include "data/UiConfigRecords.h"

#include "core/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

class FloatingScore {
public:
    /// The style for the points: first record with socre >= points, else the last; null when empty.
    static const SCOREPARAM* styleFor(const std::vector<SCOREPARAM>& styles, int points);
    /// A new autoreleased label at position running its rise; the caller adds it to a parent.
    static engine::Node* create(int points, const engine::Vec2& position, const SCOREPARAM& style);
    /// How far above a rising label a new one of this style starts so that the
    /// two never touch: a glyph's height and what the older one rises during the
    /// new one's pop.
    static float stackStep(const SCOREPARAM& style);
};
