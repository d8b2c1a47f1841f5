#include "board/LayoutShow.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/LayoutMoveLayer.h"

#include "anim/Armature.h"
#include "core/Director.h"

#include <algorithm>

LayoutShow* LayoutShow::create(BubMapLayer* board, LayoutMoveLayer* scroller) {
    LayoutShow* show = new LayoutShow();
    return engine::autoreleaseCreated(show, show->Init(board, scroller));
}

LayoutShow::LayoutShow() = default;

bool LayoutShow::Init(BubMapLayer* board, LayoutMoveLayer* scroller) {
    m_board = board;
    m_scroller = scroller;
    m_world = board->getWorld();
    m_moverBody = board->getMoverBody();
    m_launcherAnchorBody = board->getLauncherAnchorBody();
    m_up = false;
    m_down = false;
    return true;
}

void LayoutShow::moveUp() {
    m_scroller->setIsMoving(true);
    m_up = true;
}

void LayoutShow::moveDown() {
    m_scroller->setIsMoving(true);
    m_down = true;
}

void LayoutShow::initMoveUp() {
    moveUp();
    // Three times the scroll speed, or faster on a tall level: rows passing by
    // only repeat, so the opening never lasts more than kLongestOpeningFrames.
    const float metres =
        (static_cast<float>(m_scroller->getLowerBound()) - getLowestY()) / kPixelsPerMetre;
    m_scroller->setSpeed(std::max(m_scroller->getSpeed() * 3, metres / kLongestOpeningFrames));
    concealBody();
}

void LayoutShow::stopMove() {
    m_scroller->setIsMoving(false);
    m_up = false;
    m_down = false;
    m_board->getBubbleContainer()->setPosition(0, m_board->getScrollOffset());
}

void LayoutShow::stepMover(float metres) {
    const float x = m_board->getFieldSize().width / 2 / kPixelsPerMetre;
    m_moverBody->SetTransform(b2Vec2(x, m_moverBody->GetPosition().y + metres), 0);
    // A teleport does not wake a sleeping field, and asleep it would not follow.
    m_moverBody->SetAwake(true);
    m_board->getBubbleContainer()->setPosition(0, m_board->getScrollOffset());
}

void LayoutShow::up_update(float) {
    if (!m_up) {
        return;
    }
    if (getLowestY() >= static_cast<float>(m_scroller->getLowerBound())) {
        stopMove();
        return;
    }
    stepMover(m_scroller->getSpeed());
}

void LayoutShow::down_update(float) {
    if (!m_down) {
        return;
    }
    // Going down ends at the upper edge and going up at the lower one. With a band of 450 to 510
    // that leaves about 60 units of slack before the opposite move would start.
    if (getLowestY() <= static_cast<float>(m_scroller->getUpperBound())) {
        stopMove();
        return;
    }
    stepMover(-m_scroller->getSpeed());
}

float LayoutShow::getLowestY() {
    m_lowestRow = 0;
    float lowest = kEmptyFieldLowestY;
    const float offset = m_board->getScrollOffset();
    // The lowest picture hangs in the lowest rows: from the last row with a
    // bubble up to the first with a picture, and a swing's worth of rows above.
    int lastRow = m_board->field().getLowestOccupiedRow();
    int firstRow = lastRow;
    while (firstRow >= 0 && !rowHasPicture(firstRow)) {
        --firstRow;
    }
    firstRow = std::max(0, firstRow - kRowsASwingReaches);
    std::vector<RowCol> around;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            const Bubbles* bubble = m_board->getBubble(row, col);
            if (!bubble || !bubble->getSprite()) {
                continue;
            }
            const float height = bubble->getSprite()->getPositionY() + offset;
            if (height >= lowest) {
                continue;
            }
            lowest = height;
            m_lowestRow = row;
            const BUBBLE_DATA& type = bubble->getType();
            if (type.animFileCount <= 0 && type.category != 6) {
                continue;
            }
            // A large bubble reaches into its neighbours' cells.
            around.clear();
            GetAround(row, col, around);
            for (const RowCol& cell : around) {
                if (!m_board->getBubble(cell.row, cell.col)) {
                    continue;
                }
                const float centre = m_board->getPosByRowAndCol(cell.row, cell.col).y;
                if (centre < lowest) {
                    lowest = centre;
                    m_lowestRow = cell.row;
                }
            }
        }
    }
    return lowest;
}

bool LayoutShow::rowHasPicture(int row) const {
    for (int col = 0; col < GridColumnsInRow(row); ++col) {
        const Bubbles* bubble = m_board->getBubble(row, col);
        if (bubble && bubble->getSprite()) {
            return true;
        }
    }
    return false;
}

void LayoutShow::concealBody() {
    // getLowestY() reads sprite positions, so it keeps working while the bodies are gone.
    for (Bubbles* bubble : m_board->getBubbleList()) {
        bubble->removeBody();
    }
}

void LayoutShow::showBody() {
    m_board->field().noteChange(); // pictures placed by hand, not by their bodies
    const float offset = m_board->getScrollOffset();
    for (Bubbles* bubble : m_board->getBubbleList()) {
        bubble->showBody2();
        if (engine::Armature* sprite = bubble->getSprite()) {
            sprite->setVisible(true);
            const engine::Vec2 centre =
                m_board->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColumnIndex());
            sprite->setPosition(centre.x, centre.y - offset);
        }
    }
}

void LayoutShow::showVisibleBubble() {
    // What the walk leaves depends only on the field and the lowest row, and a
    // second walk over the same leaves it as it is: at rest nothing is walked.
    const FieldGrid& field = m_board->field();
    if (m_walkedField && m_walkedLowestRow == m_lowestRow &&
        m_walkedFieldChange == field.changeCount()) {
        return;
    }
    for (Bubbles* bubble : m_board->getBubbleList()) {
        if (bubble->getRowIndex() < m_lowestRow - kAwakeRowsAboveLowest) {
            bubble->setIsSleep(true);
            if (bubble->getIsShow()) {
                bubble->concealBody();
            }
        } else {
            bubble->setIsSleep(false);
            if (!bubble->GetBody()) {
                bubble->showBody();
            }
        }
    }
    m_walkedField = true;
    m_walkedLowestRow = m_lowestRow;
    m_walkedFieldChange = field.changeCount(); // the walk's own changes included
}
