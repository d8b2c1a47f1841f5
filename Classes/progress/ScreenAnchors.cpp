/*
 * Shifts nodes by the difference between two measurements of the screen instead of working out
 * their positions anew. keep() records a node with its edges; follow() measures again, adds the
 * difference to each position and makes the new measurement the baseline for the next call.
 */
#include "progress/ScreenAnchors.h"

#include "progress/GlobalData.h"

#include "core/Director.h"
#include "core/Node.h"

namespace {
engine::Size visibleNow() {
    return engine::Director::getInstance()->getVisibleSize();
}
float columnNow() {
    return GlobalData::sharedGlobalData()->getPlayColumnOffset();
}
} // namespace

ScreenAnchors::ScreenAnchors() : m_visible(visibleNow()), m_columnOffset(columnNow()) {}

ScreenAnchors::~ScreenAnchors() {
    forgetAll();
}

void ScreenAnchors::keep(engine::Node* node, Across across, Upright upright) {
    if (!node) {
        return;
    }
    // The first node takes a fresh baseline, as the screen may have changed since construction.
    // Later nodes share it, so after a resize follow() has to run before more are kept.
    if (m_kept.empty()) {
        m_visible = visibleNow();
        m_columnOffset = columnNow();
    }
    node->retain();
    m_kept.push_back({node, across, upright});
}

void ScreenAnchors::follow() {
    const engine::Size visible = visibleNow();
    const float column = columnNow();
    for (const Kept& kept : m_kept) {
        const float dx =
            shiftAcross(kept.across, m_visible.width, visible.width, m_columnOffset, column);
        const float dy = shiftUpright(kept.upright, m_visible.height, visible.height);
        // Added to the current position, so moves made elsewhere since the last call survive.
        kept.node->setPosition(kept.node->getPositionX() + dx, kept.node->getPositionY() + dy);
    }
    m_visible = visible;
    m_columnOffset = column;
}

void ScreenAnchors::forgetAll() {
    for (const Kept& kept : m_kept) {
        kept.node->release();
    }
    m_kept.clear();
}

float ScreenAnchors::shiftAcross(Across across, float oldWidth, float newWidth, float oldColumn,
                                 float newColumn) {
    switch (across) {
    case Across::None:
        return 0.0f;
    case Across::Column:
        return newColumn - oldColumn;
    case Across::Middle:
        // Half the growth: from 960 to 1200 wide, the middle moves by 120 and the right edge by
        // 240.
        return (newWidth - oldWidth) * 0.5f;
    case Across::Right:
        return newWidth - oldWidth;
    }
    return 0.0f;
}

float ScreenAnchors::shiftUpright(Upright upright, float oldHeight, float newHeight) {
    switch (upright) {
    case Upright::None:
    case Upright::Bottom:
        return 0.0f;
    case Upright::Middle:
        return (newHeight - oldHeight) * 0.5f;
    case Upright::Top:
        return newHeight - oldHeight;
    }
    return 0.0f;
}
