/*
 * Resolves the meeting of a shot with a special bubble from the contact records the listener has
 * queued. Each dispose method without parameters takes records from its own queue, changes the
 * board through RemoveLogic and then clears the queue, so no record is answered twice. The check
 * methods use no queue: they start from a bubble in the grid and look at its neighbours. Several
 * paths finish with fallCheck(), which deals with bubbles left loose by the removals.
 */
#include "rules/SpecialBubbles.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/LayoutMoveLayer.h"
#include "board/SoundCues.h"
#include "rules/ContactListener.h"
#include "rules/RemoveLogic.h"
#include "rules/RulesQueries.h"

#include <algorithm>
#include <string>

using namespace rules;

// Only a reference is kept, so the RemoveLogic has to outlive this object.
SpecialBubbles::SpecialBubbles(RemoveLogic& rules) : m_rules(rules) {}

// Has to run before any queue is handled: the dispose methods that read one use m_listener without
// a null test.
void SpecialBubbles::bind(BubMapLayer* board, ContactListener* listener) {
    m_board = board;
    m_listener = listener;
}

// Skips records that are not a flying shot against the wanted category, and consumes them in doing
// so. After a false result the queue is empty and the two out-parameters must not be relied on.
bool SpecialBubbles::takeShotTouching(ContactQueue& queue, int category, Bubbles*& shot,
                                      Bubbles*& touched) {
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        if (m_rules.flyingAndTouched(record, shot, touched) && categoryOf(touched) == category) {
            return true;
        }
    }
    return false;
}

// A single air bubble is removed for each call, even if the shot touched two in the same step; the
// second record is cleared.
void SpecialBubbles::disposeKongqiBall() {
    Bubbles* shot = nullptr;
    Bubbles* air = nullptr;
    if (takeShotTouching(m_listener->airContacts, BubbleCategory::kAir, shot, air)) {
        m_rules.removeBubble(air); // the shot flies on through it
    }
    m_listener->airContacts.clear();
}

// Equal colours set the gem off, different ones recolour it. With colorNumber "2" and C 2, the
// gem, its neighbours and the shot all go; with C 5 the gem is changed to 2 and a bubble of the
// shot's type takes the landing cell.
void SpecialBubbles::disposeGemBall() {
    Bubbles* shot = nullptr;
    Bubbles* gem = nullptr;
    if (takeShotTouching(m_listener->gemContacts, BubbleCategory::kGem, shot, gem)) {
        const int colour = colourNumberOf(shot);
        if (colour != gem->getType().C) {
            gem->changeBaoshiColor(colour);
            Bubbles* fixed =
                m_rules.fixationNewBubble(shot->getType(), m_rules.usableLandingCell());
            // Removed only after its type has served to make the fixed bubble, which stands in for
            // it in the clearing that follows.
            shot->removeBubble2();
            m_rules.execClearBubble(fixed);
        } else {
            for (const RowCol& cell : neighboursOf(gem)) {
                m_rules.removeBubble(m_rules.bubbleAt(cell.row, cell.col));
            }
            m_rules.removeBubble(shot);
            // The gem goes last, since its row and column gave the list of neighbours.
            m_rules.removeBubble(gem);
        }
        m_rules.fallCheck();
    }
    m_listener->gemContacts.clear();
}

void SpecialBubbles::disposeShanDianBall() {
    Bubbles* shot = nullptr;
    Bubbles* lightning = nullptr;
    if (takeShotTouching(m_listener->lightningContacts, BubbleCategory::kLightning, shot,
                         lightning)) {
        m_rules.checkLightningBall(lightning);
        m_rules.removeBubble(shot);
        // Held back until the lightning has worked and the shot is gone, so that one check covers
        // both.
        m_rules.fallCheck();
    }
    m_listener->lightningContacts.clear();
}

// The result tells the caller whether a shot was swallowed. A hole with life left stays where it
// is, so there is nothing to check for falling in that case.
bool SpecialBubbles::disposeHeiDongBall() {
    Bubbles* shot = nullptr;
    Bubbles* blackHole = nullptr;
    const bool acted = takeShotTouching(m_listener->blackHoleContacts, BubbleCategory::kBlackHole,
                                        shot, blackHole);
    if (acted) {
        shot->removeBubble2(); // swallowed
        if (!blackHole->reduceLife()) {
            m_rules.removeBubble(blackHole);
            m_rules.fallCheck();
        }
        if (SoundCues* cues = m_board->getSoundCues()) {
            cues->musicBubbleDropInBlackHole();
        }
    }
    m_listener->blackHoleContacts.clear();
    return acted;
}

// Burns each grid bubble in the queued records, so one step can cost several. Records with a
// missing bubble, without a fire ball, or with both bubbles outside the grid are passed over.
void SpecialBubbles::disposeHuoQiuBall() {
    ContactQueue& queue = m_listener->fireBallContacts;
    const bool any = !queue.empty();
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        Bubbles* a = m_rules.getBubbleByFixture(record.fixtureA);
        Bubbles* b = m_rules.getBubbleByFixture(record.fixtureB);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // The fire ball is the bubble outside the grid that carries the flag; a shooter
        // bubble waiting in the launcher is no fuel.
        auto isFireBall = [](const Bubbles* bubble) {
            return bubble->getIsHuoQiu() && !bubble->isInGrid();
        };
        Bubbles* fire = isFireBall(b) ? b : (isFireBall(a) ? a : nullptr);
        // Relies on fire being tested for null first: when neither bubble is the fire ball, this
        // yields b.
        Bubbles* touched = fire == b ? a : b;
        if (fire == nullptr || !touched->isInGrid()) {
            continue;
        }
        if (categoryOf(touched) == BubbleCategory::kGem) {
            m_board->removeFromBubbleList(fire);
            fire->removeHuoQiu(); // a gem puts the fire out
            // The fire ball is out, so the records still queued no longer matter and the clear()
            // below discards them.
            break;
        }
        m_rules.removeBubble(touched);
        m_rules.fallCheck();
    }
    if (any) {
        m_rules.fallCheck();
    }
    queue.clear();
}

// Takes one record only. The bomb is known by its cell (-1, -1), while the blast spreads from the
// landing cell, so the bubble it touched is removed only if it lies next to that cell and is no
// gem.
void SpecialBubbles::disposeZhaDanBall() {
    ContactQueue& queue = m_listener->bombContacts;
    Contact record;
    if (ContactListener::takeFront(queue, record)) {
        Bubbles* a = m_rules.getBubbleByFixture(record.fixtureA);
        Bubbles* b = m_rules.getBubbleByFixture(record.fixtureB);
        auto isBomb = [](const Bubbles* bubble) {
            return bubble != nullptr && bubble->getRowIndex() == -1 &&
                   bubble->getColumnIndex() == -1;
        };
        Bubbles* bomb = isBomb(a) ? a : (isBomb(b) ? b : nullptr);
        if (bomb != nullptr) {
            const RowCol cell = landingCellOf(m_board);
            for (const RowCol& around : neighboursOf(cell.row, cell.col)) {
                Bubbles* neighbour = m_rules.bubbleAt(around.row, around.col);
                if (neighbour != nullptr && categoryOf(neighbour) != BubbleCategory::kGem) {
                    m_rules.removeBubble(neighbour);
                }
            }
            bomb->removeZhaDan();
            m_rules.fallCheck();
        }
    }
    queue.clear();
}

// Removes the bubbles whose key equals that of the touched one, which goes with them unless it is
// a gem; gems are passed over even when the key matches.
void SpecialBubbles::disposeCaiQiuBall() {
    ContactQueue& queue = m_listener->rainbowContacts;
    Contact record;
    if (ContactListener::takeFront(queue, record)) {
        Bubbles* rainbow = nullptr;
        Bubbles* touched = nullptr;
        if (m_rules.flyingAndTouched(record, rainbow, touched)) {
            // Copied, not referenced, as the bubble it comes from may be removed before the search
            // is over.
            const std::string key = touched->getType().key;
            const int lowestRow =
                m_board->getScroller() != nullptr ? m_board->getScroller()->getLowestRow() : 0;
            // The search covers the ten rows before the lowest one and all rows after: lowest row
            // 18 starts it at 8, lowest row 6 at max(0, -4) = 0. Row lengths differ, so the column
            // limit is asked for each row.
            for (int row = std::max(0, lowestRow - 10); row < kGridRows; ++row) {
                for (int col = 0; col < GridColumnsInRow(row); ++col) {
                    Bubbles* bubble = m_rules.bubbleAt(row, col);
                    if (bubble != nullptr && bubble->getType().key == key &&
                        categoryOf(bubble) != BubbleCategory::kGem) {
                        m_rules.removeBubble(bubble);
                    }
                }
            }
            rainbow->removeCaiQiu();
            m_rules.fallCheck();
        }
    }
    queue.clear();
}

void SpecialBubbles::checkRoundYunDuo(Bubbles* bubble) {
    if (bubble == nullptr) {
        return;
    }
    // Only neighbours whose getIsFunction() is true are touched; the bubble in the middle stays as
    // it is.
    for (const RowCol& cell : neighboursOf(bubble)) {
        Bubbles* neighbour = m_rules.bubbleAt(cell.row, cell.col);
        if (neighbour != nullptr && neighbour->getIsFunction()) {
            neighbour->removeYunduo();
        }
    }
}

void SpecialBubbles::checkGroundGem(Bubbles* bubble) {
    if (bubble == nullptr) {
        return;
    }
    for (const RowCol& cell : neighboursOf(bubble)) {
        Bubbles* gem = m_rules.bubbleAt(cell.row, cell.col);
        if (gem == nullptr || categoryOf(gem) != BubbleCategory::kGem) {
            continue;
        }
        // Only a gem beside another gem reacts, and it is that other gem that is hit.
        for (const RowCol& next : neighboursOf(gem)) {
            Bubbles* other = m_rules.bubbleAt(next.row, next.col);
            if (other != nullptr && categoryOf(other) == BubbleCategory::kGem &&
                other->getType().I == 0) {
                disposeGemBall(other, bubble);
                return;
            }
        }
        // Reached when the first gem found has no suitable partner; the remaining cells around the
        // bubble are not looked at.
        return;
    }
}

// Unlike the method that reads the queue, this one gets a bubble already in the grid, so no
// landing cell is needed and a mismatch leads directly to execClearBubble().
void SpecialBubbles::disposeGemBall(Bubbles* gem, Bubbles* bubble) {
    const int colour = colourNumberOf(bubble);
    if (colour == gem->getType().C) {
        for (const RowCol& cell : neighboursOf(gem)) {
            m_rules.removeBubble(m_rules.bubbleAt(cell.row, cell.col));
        }
        m_rules.removeBubble(bubble);
        m_rules.removeBubble(gem);
    } else {
        gem->changeBaoshiColor(colour);
        m_rules.execClearBubble(bubble);
    }
    m_rules.fallCheck();
}

// Bubbles that are not ordinary leave both rocks and clouds around them alone, because the early
// return also skips the cloud check at the end.
void SpecialBubbles::checkRoundBall(Bubbles* bubble) {
    if (bubble == nullptr || categoryOf(bubble) != BubbleCategory::kOrdinary) {
        return;
    }
    for (const RowCol& cell : neighboursOf(bubble)) {
        // Asked again for each cell rather than collected beforehand, since the fall check after
        // one rock may take away the next.
        Bubbles* rock = m_rules.bubbleAt(cell.row, cell.col);
        if (rock != nullptr && categoryOf(rock) == BubbleCategory::kRock) {
            m_rules.removeBubble(rock);
            m_rules.fallCheck();
        }
    }
    checkRoundYunDuo(bubble);
}
