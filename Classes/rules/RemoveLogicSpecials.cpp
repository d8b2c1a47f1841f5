// The special bubbles: air, gems, lightning, black holes, fire balls, bombs,
// rainbows, rocks and clouds.

#include "rules/RemoveLogic.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GameEvents.h"
#include "board/LayoutMoveLayer.h"
#include "rules/ContactListener.h"
#include "rules/RulesQueries.h"

#include <algorithm>
#include <string>

using namespace rules;

// Takes records off the queue until one pairs a flying shot with a bubble of the wanted category;
// the records passed over are gone. Use shot and touched only after a true result, as a rejected
// record may have left values in them.
bool RemoveLogic::takeShotTouching(ContactQueue& queue, int category, Bubbles*& shot,
                                   Bubbles*& touched) {
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        if (flyingAndTouched(record, shot, touched) && categoryOf(touched) == category) {
            return true;
        }
    }
    return false;
}

// Handles at most one air bubble a call; the closing clear() drops whatever records are left.
void RemoveLogic::disposeKongqiBall() {
    Bubbles* shot = nullptr;
    Bubbles* air = nullptr;
    if (takeShotTouching(m_listener->airContacts, BubbleCategory::kAir, shot, air)) {
        removeBubble(air); // the shot flies on through it
    }
    m_listener->airContacts.clear();
}

// Compares the shot's colour number with the gem's C. Shot 3 on a gem with C 3 takes away the gem,
// its neighbours and the shot; on a gem with C 1 it recolours the gem with 3 and lands in the
// grid.
void RemoveLogic::disposeGemBall() {
    Bubbles* shot = nullptr;
    Bubbles* gem = nullptr;
    if (takeShotTouching(m_listener->gemContacts, BubbleCategory::kGem, shot, gem)) {
        const int colour = colourNumberOf(shot);
        if (colour != gem->getType().C) {
            gem->changeBaoshiColor(colour);
            // The shot's type is needed to make the grid bubble, so this comes before the shot's
            // removal; the clearing then works from the new bubble.
            Bubbles* fixed = fixationNewBubble(shot->getType(), usableLandingCell());
            shot->removeBubble2();
            execClearBubble(fixed);
        } else {
            // The neighbours are worked out from the gem's own row and column, so this is done
            // while the gem is still in place.
            for (const RowCol& cell : neighboursOf(gem)) {
                removeBubble(bubbleAt(cell.row, cell.col));
            }
            removeBubble(shot);
            removeBubble(gem);
        }
        fallCheck();
    }
    m_listener->gemContacts.clear();
}

void RemoveLogic::disposeShanDianBall() {
    Bubbles* shot = nullptr;
    Bubbles* lightning = nullptr;
    if (takeShotTouching(m_listener->lightningContacts, BubbleCategory::kLightning, shot,
                         lightning)) {
        // The shot is spent whatever checkLightningBall() returns, and the fall check waits until
        // both are dealt with.
        checkLightningBall(lightning);
        removeBubble(shot);
        fallCheck();
    }
    m_listener->lightningContacts.clear();
}

// Returns true when a black hole took the shot. The hole stays until reduceLife() returns false;
// only then does the grid lose a bubble, which is why the fall check sits inside that branch.
bool RemoveLogic::disposeHeiDongBall() {
    Bubbles* shot = nullptr;
    Bubbles* blackHole = nullptr;
    const bool acted = takeShotTouching(m_listener->blackHoleContacts, BubbleCategory::kBlackHole,
                                        shot, blackHole);
    if (acted) {
        shot->removeBubble2(); // swallowed
        if (!blackHole->reduceLife()) {
            removeBubble(blackHole);
            fallCheck();
        }
        if (SoundCues* cues = m_board->getSoundCues()) {
            cues->musicBubbleDropInBlackHole();
        }
    }
    m_listener->blackHoleContacts.clear();
    return acted;
}

// Works through the whole queue instead of one record, since a fire ball can touch several bubbles
// in one step. Only a gem ends the loop early, and the records behind it are dropped by the final
// clear().
void RemoveLogic::disposeHuoQiuBall() {
    ContactQueue& queue = m_listener->fireBallContacts;
    // Noted before the loop, which empties the queue.
    const bool any = !queue.empty();
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        Bubbles* a = getBubbleByFixture(record.fixtureA);
        Bubbles* b = getBubbleByFixture(record.fixtureB);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // The fire ball is the bubble outside the grid that carries the flag; a shooter
        // bubble waiting in the launcher is no fuel.
        auto isFireBall = [](const Bubbles* bubble) {
            return bubble->getIsHuoQiu() && !bubble->isInGrid();
        };
        // Either fixture may belong to the fire ball. If neither does, touched is merely b, and
        // the null test on fire skips the record.
        Bubbles* fire = isFireBall(b) ? b : (isFireBall(a) ? a : nullptr);
        Bubbles* touched = fire == b ? a : b;
        if (fire == nullptr || !touched->isInGrid()) {
            continue;
        }
        if (categoryOf(touched) == BubbleCategory::kGem) {
            m_board->removeFromBubbleList(fire);
            fire->removeHuoQiu(); // a gem puts the fire out
            break;
        }
        removeBubble(touched);
        fallCheck();
    }
    if (any) {
        fallCheck();
    }
    queue.clear();
}

// Only the first record counts, and the blast is centred on the computed landing cell, not on the
// place of the bomb's body. Gems around that cell are spared.
void RemoveLogic::disposeZhaDanBall() {
    ContactQueue& queue = m_listener->bombContacts;
    Contact record;
    if (ContactListener::takeFront(queue, record)) {
        Bubbles* a = getBubbleByFixture(record.fixtureA);
        Bubbles* b = getBubbleByFixture(record.fixtureB);
        // Accepts null, so the two lookups above need no check of their own.
        auto isBomb = [](const Bubbles* bubble) {
            return bubble != nullptr && bubble->getRowIndex() == -1 &&
                   bubble->getColumnIndex() == -1;
        };
        Bubbles* bomb = isBomb(a) ? a : (isBomb(b) ? b : nullptr);
        if (bomb != nullptr) {
            const RowCol cell = landingCellOf(m_board);
            for (const RowCol& around : neighboursOf(cell.row, cell.col)) {
                Bubbles* neighbour = bubbleAt(around.row, around.col);
                if (neighbour != nullptr && categoryOf(neighbour) != BubbleCategory::kGem) {
                    removeBubble(neighbour);
                }
            }
            bomb->removeZhaDan();
            fallCheck();
        }
    }
    queue.clear();
}

void RemoveLogic::disposeCaiQiuBall() {
    ContactQueue& queue = m_listener->rainbowContacts;
    Contact record;
    if (ContactListener::takeFront(queue, record)) {
        Bubbles* rainbow = nullptr;
        Bubbles* touched = nullptr;
        if (flyingAndTouched(record, rainbow, touched)) {
            // A copy, because the touched bubble has this key too and may itself be removed while
            // the loop is still comparing.
            const std::string key = touched->getType().key;
            const int lowestRow =
                m_board->getScroller() != nullptr ? m_board->getScroller()->getLowestRow() : 0;
            // Starts ten rows before the lowest row but not under 0: a lowest row of 25 gives 15,
            // one of 4 gives max(0, -6) = 0. Without a scroller the search also starts at 0.
            for (int row = std::max(0, lowestRow - 10); row < kGridRows; ++row) {
                for (int col = 0; col < GridColumnsInRow(row); ++col) {
                    Bubbles* bubble = bubbleAt(row, col);
                    if (bubble != nullptr && bubble->getType().key == key &&
                        categoryOf(bubble) != BubbleCategory::kGem) {
                        removeBubble(bubble);
                    }
                }
            }
            rainbow->removeCaiQiu();
            fallCheck();
        }
    }
    queue.clear();
}

void RemoveLogic::checkRoundYunDuo(Bubbles* bubble) {
    if (bubble == nullptr) {
        return;
    }
    for (const RowCol& cell : neighboursOf(bubble)) {
        Bubbles* neighbour = bubbleAt(cell.row, cell.col);
        if (neighbour != nullptr && neighbour->getIsFunction()) {
            neighbour->removeYunduo();
        }
    }
}

void RemoveLogic::checkGroundGem(Bubbles* bubble) {
    if (bubble == nullptr) {
        return;
    }
    for (const RowCol& cell : neighboursOf(bubble)) {
        Bubbles* gem = bubbleAt(cell.row, cell.col);
        if (gem == nullptr || categoryOf(gem) != BubbleCategory::kGem) {
            continue;
        }
        // Only a gem beside another gem reacts, and it is that other gem that is hit.
        for (const RowCol& next : neighboursOf(gem)) {
            Bubbles* other = bubbleAt(next.row, next.col);
            if (other != nullptr && categoryOf(other) == BubbleCategory::kGem &&
                other->getType().I == 0) {
                disposeGemBall(other, bubble);
                return;
            }
        }
        // The first gem found ends the search even if it has no partner, so other gems around the
        // bubble are not tried.
        return;
    }
}

// The bubble already sits in the grid, so on a colour mismatch it goes straight to
// execClearBubble() without being fixed to a cell first.
void RemoveLogic::disposeGemBall(Bubbles* gem, Bubbles* bubble) {
    const int colour = colourNumberOf(bubble);
    if (colour == gem->getType().C) {
        for (const RowCol& cell : neighboursOf(gem)) {
            removeBubble(bubbleAt(cell.row, cell.col));
        }
        removeBubble(bubble);
        removeBubble(gem);
    } else {
        gem->changeBaoshiColor(colour);
        execClearBubble(bubble);
    }
    fallCheck();
}

void RemoveLogic::checkRoundBall(Bubbles* bubble) {
    if (bubble == nullptr || categoryOf(bubble) != BubbleCategory::kOrdinary) {
        return;
    }
    for (const RowCol& cell : neighboursOf(bubble)) {
        // Looked up afresh for each cell, because the fall check after an earlier rock may have
        // changed what is there.
        Bubbles* rock = bubbleAt(cell.row, cell.col);
        if (rock != nullptr && categoryOf(rock) == BubbleCategory::kRock) {
            removeBubble(rock);
            fallCheck();
        }
    }
    checkRoundYunDuo(bubble);
}
