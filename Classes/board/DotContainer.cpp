/*
 * Draws the aim guide with a standing set of dot sprites that are moved, shown and hidden each
 * frame. SetMapLayer must come first, since the dots are made as children of the board it stores.
 * From then on upLine walks from the firing position towards the cue point, asks the board whether
 * each point is free, and places or hides the dots. changeColor swaps the whole set and leaves the
 * guide off until setDrawing(true).
 */
#include "board/DotContainer.h"

#include "board/BoardEvents.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"

#include "core/Director.h"
#include "core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTopLimitMargin = 35.0f;

} // namespace

DotContainer* DotContainer::create() {
    return engine::autoreleaseCreated(new DotContainer());
}

DotContainer::DotContainer() = default;

DotContainer::~DotContainer() {
    // The board may be tearing down its children right now: let go of the dots
    // without touching its child list.
    for (engine::Sprite* dot : m_dots) {
        dot->release();
    }
}

void DotContainer::SetMapLayer(BubMapLayer* board) {
    m_board = board;
    m_dotCount = kDotCount;
    makeDots(kPlainDot);
}

void DotContainer::makeDots(const std::string& picture) {
    if (!m_board) {
        return;
    }
    for (int i = 0; i <= m_dotCount; ++i) {
        engine::Sprite* dot = engine::Sprite::create(picture);
        dot->setVisible(false);
        dot->retain();
        m_board->addChild(dot, 0);
        m_dots.push_back(dot);
    }
}

void DotContainer::removeDots() {
    for (engine::Sprite* dot : m_dots) {
        // Leave the parent first: the reference taken in makeDots keeps the dot alive until the
        // release below.
        dot->removeFromParent();
        dot->release();
    }
    m_dots.clear();
}

void DotContainer::changeColor(Bubbles* bubble) {
    m_drawing = false;
    removeDots();
    const bool skillBubble =
        bubble && (bubble->getIsCaiQiu() || bubble->getIsZhaDan() || bubble->getIsHuoQiu());
    if (!bubble || skillBubble) {
        makeDots(kPlainDot);
    } else {
        makeDots("dot/" + bubble->getType().animName + ".png");
    }
}

// Reflects x at most once per side, the left check seeing the result of the right one: 710 becomes
// 1404 - 710 = 694, and 10 becomes 36 - 10 = 26.
float DotContainer::foldX(float x) {
    const float right = kColumnWidth - kFoldMargin;
    if (x > right) {
        x = 2 * right - x;
    }
    if (x < kFoldMargin) {
        x = 2 * kFoldMargin - x;
    }
    return x;
}

float DotContainer::angle() const {
    return std::atan2(m_cuePoint.y - m_ballPoint.y, m_cuePoint.x - m_ballPoint.x);
}

// The phase slides all dots along the line together: aiming straight up with phase 10, dot 3 sits
// 3 * 50 + 10 = 160 units above the ball point.
engine::Vec2 DotContainer::getLinePos(int i) const {
    const float a = angle();
    const float phase = static_cast<float>(m_phase);
    const float x = std::cos(a) * kDotSpacing * i + m_ballPoint.x + std::cos(a) * phase;
    const float y = std::sin(a) * kDotSpacing * i + m_ballPoint.y + std::sin(a) * phase;
    return engine::Vec2(foldX(x), y);
}

float DotContainer::topLimit() const {
    float panel = 0.0f;
    if (m_board) {
        if (BoardEvents* game = m_board->getGameEvents()) {
            panel = game->getUpPannelSize().height;
        }
    }
    const float height = m_board ? m_board->getFieldSize().height
                                 : engine::Director::getInstance()->getVisibleSize().height;
    return height - panel - kTopLimitMargin;
}

void DotContainer::hideFrom(int first) {
    for (int i = std::max(first, 0); i < static_cast<int>(m_dots.size()); ++i) {
        m_dots[i]->setVisible(false);
    }
}

void DotContainer::placeDot(int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(m_dots.size())) {
        return;
    }
    m_dots[i]->setPosition(getLinePos(i));
    m_dots[i]->setVisible(shown && i <= kLastShownDot);
}

void DotContainer::upLine() {
    if (!m_drawing || !m_board) {
        for (engine::Sprite* dot : m_dots) {
            dot->stopAllActions();
            dot->setVisible(false);
        }
        return;
    }
    m_ballPoint = m_board->getReadyPos(kReadySlotFiring);
    // The phase runs 2, 4 and so on to 50, then 0. At 50 a dot stands where its successor stands
    // at 0, so the wrap shows no jump.
    m_phase += kPhaseStep;
    if (m_phase > kPhaseWrap) {
        m_phase = 0;
    }
    const float a = angle();
    const float limit = topLimit();
    const Bubbles* shooter = m_board->getShooterBubble();
    const bool fireBall = shooter && shooter->getIsHuoQiu();
    const float rightFold = kColumnWidth - kFoldMargin;
    auto isFree = [this](float x, float y) {
        return m_board->GetRowColIsNullByPos(static_cast<int>(x), static_cast<int>(y));
    };
    for (int i = 0; i <= m_dotCount; ++i) {
        // The tests use the line without the phase, so a drawn dot can be up to 50 units further
        // along than the point tested for it.
        float x = std::cos(a) * kDotSpacing * i + m_ballPoint.x;
        const float y = std::sin(a) * kDotSpacing * i + m_ballPoint.y;
        if (y > limit) {
            hideFrom(i);
            break;
        }
        const bool beyondRight = x >= kColumnWidth;
        const bool beyondLeft = x < 0;
        if (beyondRight || beyondLeft) {
            if (fireBall) {
                // A fire ball flies through the field: its guide ends at the wall.
                hideFrom(i - 1);
                continue;
            }
            // Only one mirrored dot is tried past the wall: x = 760 folds to 1404 - 760 = 644, and
            // the walk ends there whether or not that point is free.
            const float folded = beyondRight ? 2 * rightFold - x : 2 * kFoldMargin - x;
            if (isFree(folded, y)) {
                placeDot(i, true);
                hideFrom(i + 1);
            } else {
                hideFrom(i);
            }
            break;
        }
        if (x > rightFold) {
            x = 2 * rightFold - x;
        } else if (x < kFoldMargin) {
            x = 2 * kFoldMargin - x;
        }
        if (!isFree(x, y)) {
            // Dot i - 1 was shown on the previous pass. With phase 50 it would reach the blocked
            // point, while dot i - 2 gets no further than point i - 1, which was free. For i = 0
            // hideFrom clamps the -1 to 0.
            hideFrom(i - 1); // one dot short of the first blocked point
            break;
        }
        placeDot(i, i < kDotCount - 1);
    }
    m_lastCuePoint = m_cuePoint;
}
