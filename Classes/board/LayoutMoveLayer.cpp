/*
 * Keeps the field's lowest bubble inside a height band by switching LayoutShow's movement on and
 * off. Init fills the field before it creates LayoutShow, because the first scroll decision reads
 * the lowest bubble. Each update then applies the band rule, places the tiles and lets LayoutShow
 * move the mover body one step. Until the opening is done the rule only waits for the lowest
 * bubble to reach the lower bound; finishOpening then brings the bodies back, and initEnd starts
 * play after a short delay.
 */
#include "board/LayoutMoveLayer.h"

#include "board/BoardEvents.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/LayoutShow.h"
#include "board/NewBubbleDown.h"
#include "data/LevelCSVData.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "core/Director.h"
#include "core/Log.h"

#include <cmath>

namespace {

constexpr float kTallScreenRatio = 1.4f;
constexpr float kTallBandFactor = 0.5f;
constexpr float kWideBandFactor = 0.6f;
constexpr float kBandHalfHeight = 30.0f;
constexpr float kTopPanelMargin = 30.0f;
constexpr float kOpeningSettle = 0.5f;

} // namespace

LayoutMoveLayer* LayoutMoveLayer::create(BubMapLayer* board) {
    LayoutMoveLayer* scroller = new LayoutMoveLayer();
    return engine::autoreleaseCreated(scroller, scroller->Init(board));
}

LayoutMoveLayer::LayoutMoveLayer() = default;

bool LayoutMoveLayer::Init(BubMapLayer* board) {
    m_board = board;
    m_world = board->getWorld();
    m_moverBody = board->getMoverBody();
    m_launcherAnchorBody = board->getLauncherAnchorBody();
    m_speed = kScrollSpeed;
    computeBand();
    layOutLevel();
    m_show = LayoutShow::create(board, this);
    addChild(m_show);
    initBackgroundPos();
    return true;
}

void LayoutMoveLayer::computeBand() {
    const engine::Size visible = m_board->getFieldSize();
    // The shape of the visible area decides: a 4:3 screen keeps its field higher.
    const float factor = visible.width <= 0.0f || visible.height / visible.width > kTallScreenRatio
                             ? kTallBandFactor
                             : kWideBandFactor;
    // A 640 x 1136 field has ratio 1.775, so factor 0.5 gives a band of 538 to 598; a 768 x 1024
    // field has 1.33, and factor 0.6 gives 584 to 644.
    m_upperBound = static_cast<int>(visible.height * factor + kBandHalfHeight);
    m_lowerBound = static_cast<int>(visible.height * factor - kBandHalfHeight);
}

void LayoutMoveLayer::layOutLevel() {
    LevelCSVData* level = LevelCSVData::getInstance();
    for (const LEVELDATA& cell : level->bubbleCells) {
        if (!IsValidPos(cell.x, cell.y)) {
            engine::log("level %d: cell (%d, %d) is outside the grid; skipped", m_board->getLevel(),
                        cell.x, cell.y);
            continue;
        }
        Bubbles* bubble = Bubbles::create(cell, m_board);
        m_board->placeFieldBubble(bubble, cell.x, cell.y);
    }
    for (const DOWNDATA& tile : level->tiles) {
        if (!IsValidPos(tile.x, tile.y)) {
            engine::log("level %d: tile (%d, %d) is outside the grid; skipped", m_board->getLevel(),
                        tile.x, tile.y);
            continue;
        }
        NewBubbleDown* down = NewBubbleDown::create(tile, m_board);
        down->setPosition(m_board->getPosByRowAndCol(tile.x, tile.y));
        m_board->addChild(down, kTileZ);
        m_board->field().setDownBubble(tile.x, tile.y, down);
        down->setRowColIndex(tile.x, tile.y);
    }
}

// When no scroll is needed, upBackground ends the opening on its first pass without a burst. An
// empty field does the same, as its lowest height reads 9999.
void LayoutMoveLayer::initBackgroundPos() {
    m_lowestY = m_show->getLowestY();
    if (m_lowestY < static_cast<float>(m_lowerBound)) {
        m_show->initMoveUp();
    }
}

float LayoutMoveLayer::topPanelHeight() const {
    BoardEvents* game = m_board->getGameEvents();
    return game ? game->getUpPannelSize().height : 0.0f;
}

void LayoutMoveLayer::update(float dt) {
    m_board->updateScrollOffset();
    m_lowestRow = m_show->getLowestRow();
    // Both flags must hold to pause scrolling and tile placement. The scroll offset is already
    // refreshed by then, and the lowest row is the one found by LayoutShow's latest search.
    if (m_board->getIsAnyBubbleMoving() && m_board->getIsShooterBusy()) {
        return; // a shot is in the air
    }
    upBackground();
    placeTiles();
    m_show->up_update(dt);
    m_show->down_update(dt);
}

void LayoutMoveLayer::placeTiles() {
    // Tiles have no body to carry them along with the scroll, so each is put at its cell centre
    // again, and its frame follows whether the cell holds a bubble now.
    for (int row = 0; row <= m_board->field().getLowestTileRow(); ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            if (NewBubbleDown* tile = m_board->getDownBubble(row, col)) {
                tile->placeAt(m_board->getPosByRowAndCol(row, col),
                              m_board->getBubble(row, col) != nullptr);
            }
        }
    }
}

// Only a "no burst" answer is remembered, and only while the field's change count stands still. A
// burst that was found is looked for again on every call, so its end is noticed.
bool LayoutMoveLayer::isFieldBursting() {
    const unsigned long change = m_board->field().changeCount();
    if (m_burstLookedAt && m_burstLookChange == change) {
        return false; // none was, and no burst can have started since
    }
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        const Bubbles* bubble = Bubbles::fromBody(body);
        if (bubble && (bubble->getIsShanDianRemoving() || bubble->getIsWaitRemove())) {
            m_burstLookedAt = false;
            return true;
        }
    }
    m_burstLookedAt = true;
    m_burstLookChange = change;
    return false;
}

void LayoutMoveLayer::upBackground() {
    if (isFieldBursting()) {
        return;
    }
    m_lowestY = m_show->getLowestY();
    const float lower = static_cast<float>(m_lowerBound);
    const float upper = static_cast<float>(m_upperBound);
    if (!m_openingDone) {
        if (m_lowestY >= lower) {
            finishOpening();
        }
        return;
    }
    m_show->showVisibleBubble();
    // With a band of 538 to 598, a lowest bubble at 500 scrolls up until it reaches 538, and one
    // at 700 scrolls down until it reaches 598. Between the bounds no new scroll starts.
    if (m_lowestY < lower) {
        m_movingUp = true;
        m_show->moveUp();
    }
    if (m_movingUp && m_show->getLowestY() >= lower) {
        m_movingUp = false;
        // The offset must be fresh before stopMove, which places the bubble container by it.
        m_board->updateScrollOffset();
        m_show->stopMove();
        return;
    }
    if (m_lowestY > upper && !m_movingDown) {
        m_movingDown = true;
        m_show->moveDown();
    }
    if (m_movingDown && m_lowestY <= upper) {
        m_movingDown = false;
        m_board->updateScrollOffset();
        m_show->stopMove();
        return;
    }
    m_board->updateScrollOffset();
    // With a panel 100 high, the scroll down stops once the offset is -130 or less. If the lowest
    // bubble is still above the band, the next pass sets m_movingDown again, and this check clears
    // it before down_update can take a step.
    if (m_movingDown && m_board->getScrollOffset() + topPanelHeight() + kTopPanelMargin <= 0) {
        // Further down the top row would leave the space under the top panel.
        m_movingDown = false;
        m_board->updateScrollOffset();
        m_show->stopMove();
    }
}

void LayoutMoveLayer::finishOpening() {
    // Set first, so the opening ends once and later passes go on to the band rule, even during the
    // delay before initEnd.
    m_openingDone = true;
    m_show->stopMove();
    m_board->setBroundBox();
    m_board->initDownLayer();
    m_show->showBody();
    // initMoveUp raised the speed for the opening; play needs the normal one.
    m_speed = kScrollSpeed;
    runAction(engine::Sequence::create({engine::DelayTime::create(kOpeningSettle),
                                        engine::CallFunc::create([this] { initEnd(); })}));
}

void LayoutMoveLayer::initEnd() {
    m_board->initReadyBubble();
    m_board->setIsBoardReady(true);
    m_board->setIsGameStart(true);
}
