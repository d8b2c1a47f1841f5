/*
 * Turns the contacts queued by the physics step into changes of the bubble grid. A landed shot is
 * not moved into the grid: its type is copied, the flying bubble is removed, and a new bubble of
 * that type is placed in the landing cell. From there a connected group of the same key bursts,
 * and a flood fill from row 0 then finds what has lost its hold and must fall. The grid, the
 * board's bubble list and the combo count are the shared state, so the order matters: fix, burst,
 * then check for falls.
 */
#include "rules/RemoveLogic.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/SoundCues.h"
#include "rules/BasePot.h"
#include "rules/BulbDown.h"
#include "rules/ContactListener.h"
#include "rules/OneShotEffect.h"
#include "rules/RulesEvents.h"
#include "rules/RulesOfBoard.h"
#include "rules/RulesQueries.h"

#include "anim/Armature.h"
#include "core/Log.h"

#include <box2d/box2d.h>

#include <array>
#include <bitset>
#include <string>

using namespace rules;

namespace {

/// Which cells a search has already listed; one bit per grid cell.
class CellMarks {
public:
    /// Marks the cell; false when it was marked already (or is no cell of the grid).
    bool mark(const RowCol& cell) {
        // The position test must stay first, because it guards the array and bitset indices that
        // follow.
        if (!IsValidPos(cell.row, cell.col) || m_rows[cell.row].test(cell.col)) {
            return false;
        }
        m_rows[cell.row].set(cell.col);
        return true;
    }
    bool marked(const RowCol& cell) const {
        return IsValidPos(cell.row, cell.col) && m_rows[cell.row].test(cell.col);
    }

private:
    std::array<std::bitset<kGridColumns>, kGridRows> m_rows{};
};

} // namespace

RemoveLogic::RemoveLogic() = default;
RemoveLogic::~RemoveLogic() = default;

RemoveLogic* RemoveLogic::create(BubMapLayer* board, RulesOfBoard* rules) {
    RemoveLogic* logic = new RemoveLogic();
    return engine::autoreleaseCreated(logic, logic->Init(board, rules));
}

bool RemoveLogic::Init(BubMapLayer* board, RulesOfBoard* rules) {
    if (board == nullptr || rules == nullptr) {
        return false;
    }
    m_board = board;
    m_rules = rules;
    m_world = board->getWorld();
    m_listener = rules->getContactListener();
    m_specials.bind(board, m_listener);
    m_endOfPlay.bind(board, m_world);
    m_comboCount = 0;
    // Fails without a world or a listener, since update() and the queue handlers use the listener
    // without testing it.
    return m_world != nullptr && m_listener != nullptr;
}

// Frame ----------------------------------------------------------------------

void RemoveLogic::update(float dt) {
    // Once play is over no shot is resolved any more, but the handlers below still run, so bubbles
    // already on their way down still reach the pots and the fur balls.
    if (!m_board->getIsPlayOver()) {
        m_specials.disposeKongqiBall();
        m_specials.disposeGemBall();
        m_specials.disposeShanDianBall();
        // A black hole that answers true takes the place of the ordinary landing for this frame.
        if (!m_specials.disposeHeiDongBall()) {
            disposeContactBall();
        }
        m_specials.disposeHuoQiuBall();
        m_specials.disposeZhaDanBall();
        m_specials.disposeCaiQiuBall();
    }
    disposeGatherBall();
    disposeMaoQiuBall();
    disposeMusic();
    retireRestingBubbles(dt);
}

Bubbles* RemoveLogic::getBubbleByFixture(const b2Fixture* fixture) {
    m_lastFixtureBubble = ContactListener::bubbleOf(fixture);
    return m_lastFixtureBubble;
}

Bubbles* RemoveLogic::bubbleAt(int row, int col) const {
    return m_board->getBubble(row, col);
}

// Exactly one of the two bubbles must be flying. Two flying or two resting ones give false, and
// then flying and touched keep whatever the caller had in them.
bool RemoveLogic::flyingAndTouched(const Contact& record, Bubbles*& flying, Bubbles*& touched) {
    Bubbles* a = getBubbleByFixture(record.fixtureA);
    Bubbles* b = getBubbleByFixture(record.fixtureB);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // A shot that an earlier consumer of this frame took is not taken again.
    auto taken = [](const Bubbles* bubble) {
        return isFlying(bubble) &&
               (bubble->getIsWaitRemove() || bubble->getIsRemoving() || bubble->getIsRemove());
    };
    if (taken(a) || taken(b)) {
        return false;
    }
    if (isFlying(a) && !isFlying(b)) {
        flying = a;
        touched = b;
        return true;
    }
    if (isFlying(b) && !isFlying(a)) {
        flying = b;
        touched = a;
        return true;
    }
    return false;
}

// Shot resolution ---------------------------------------------------------------

RowCol RemoveLogic::usableLandingCell() const {
    RowCol cell = landingCellOf(m_board);
    if (IsValidPos(cell.row, cell.col) && bubbleAt(cell.row, cell.col) == nullptr) {
        return cell;
    }
    // Something took the cell since the touch (or none was computed): the nearest free one.
    engine::Vec2 near = IsValidPos(cell.row, cell.col)
                            ? m_board->getPosByRowAndCol(cell.row, cell.col)
                            : engine::Vec2(0, 0);
    // The pair holds row and column as floats, in that order, hence the casts further down.
    const std::pair<float, float> free =
        m_board->GetRowColByPos(static_cast<int>(near.x), static_cast<int>(near.y));
    engine::log("rules: landing cell (%d, %d) is taken or unset; the shot lands at (%d, %d)",
                cell.row, cell.col, static_cast<int>(free.first), static_cast<int>(free.second));
    return RowCol{static_cast<int>(free.first), static_cast<int>(free.second)};
}

RulesEvents* RemoveLogic::events() const {
    return m_rules->getEvents();
}

void RemoveLogic::popStarWhenTiled(RowCol cell) {
    if (m_board->getDownBubble(cell.row, cell.col) != nullptr) {
        if (RulesEvents* play = events()) {
            play->popStarNumber();
        }
    }
}

void RemoveLogic::resolveFixedShot(Bubbles* fixed) {
    m_specials.checkRoundYunDuo(fixed);
    execClearBubble(fixed);
    m_specials.checkGroundGem(fixed);
}

// Resolves at most one landing per call. Records that give no landing are skipped until one does.
// A record with a bubble on both sides can only be a field landing; the ceiling test is reached
// when at least one side is no bubble.
void RemoveLogic::disposeContactBall() {
    ContactQueue& queue = m_listener->contacts;
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        Bubbles* a = getBubbleByFixture(record.fixtureA);
        Bubbles* b = getBubbleByFixture(record.fixtureB);
        if (a != nullptr && b != nullptr) {
            Bubbles* shot = nullptr;
            if (!a->getIsRemove() && !b->getIsRemove()) {
                if (isFlying(a) && !isFlying(b)) {
                    shot = a;
                } else if (isFlying(b) && !isFlying(a)) {
                    shot = b;
                }
            }
            // A shot already waiting for its removal has been dealt with, so its further contacts
            // must not fix a second bubble.
            if (shot != nullptr && !shot->getIsWaitRemove()) {
                landOnField(shot);
                break;
            }
            continue;
        }
        Bubbles* shot = nullptr;
        if (isCeiling(ContactListener::nodeOf(record.fixtureA)) && isFlying(b) &&
            !b->getIsRemove()) {
            shot = b;
        }
        if (isCeiling(ContactListener::nodeOf(record.fixtureB)) && isFlying(a) &&
            !a->getIsRemove()) {
            shot = a;
        }
        if (shot != nullptr) {
            landAtCeiling(shot);
            break;
        }
    }
    // Drops the records left after the break, such as other bubbles touched by the same shot, so
    // that a later frame does not land them.
    queue.clear();
}

bool RemoveLogic::isCeiling(const engine::Node* node) {
    return node != nullptr && node->getTag() == BodyTag::kCeiling;
}

void RemoveLogic::landOnField(Bubbles* shot) {
    // Copied before removeBubble2(), after which the shot is not used again.
    const BUBBLE_DATA type = shot->getType();
    shot->removeBubble2();
    const RowCol cell = usableLandingCell();
    popStarWhenTiled(cell);
    resolveFixedShot(fixationNewBubble(type, cell));
    // Must follow the burst: the cells emptied there are what cuts other bubbles off from row 0.
    fallCheck();
}

void RemoveLogic::landAtCeiling(Bubbles* shot) {
    const BUBBLE_DATA type = shot->getType();
    const bool rainbow = shot->getIsCaiQiu();
    // Rainbow wins when both flags are set, so one shot has one effect. Both flags are read before
    // the shot is removed.
    const bool bomb = !rainbow && shot->getIsZhaDan();
    shot->removeBubble2();
    const RowCol cell = usableLandingCell();
    popStarWhenTiled(cell);
    if (!rainbow && !bomb) {
        resolveFixedShot(fixationNewBubble(type, cell));
        fallCheck();
        return;
    }
    // A special shot bursts at the ceiling without entering the grid.
    Bubbles* burst = Bubbles::create(type, m_board);
    // Given the cell for its body, but never passed to placeFieldBubble or setBubble here, so the
    // grid cell stays free.
    burst->initBody(m_world, m_board->getMoverBody(), cell, true, kReadySlotNext);
    m_board->getBubbleContainer()->addChild(burst, kBubbleContainerZ);
    if (burst->getSprite() != nullptr) {
        const engine::Vec2 at = m_board->getPosByRowAndCol(cell.row, cell.col);
        // Cell positions do not include the scrolling, so the offset is taken off, as
        // playLightball() does for its flash.
        burst->getSprite()->setPosition(at.x, at.y - m_board->getScrollOffset());
    }
    fallCheck();
    if (rainbow) {
        burst->removeCaiQiu();
    } else {
        burst->removeZhaDan();
    }
}

Bubbles* RemoveLogic::fixationNewBubble(const BUBBLE_DATA& type, RowCol cell) {
    Bubbles* bubble = Bubbles::create(type, m_board);
    m_board->placeFieldBubble(bubble, cell.row, cell.col);
    if (b2Body* body = bubble->GetBody()) {
        body->SetLinearVelocity(b2Vec2(0.0f, 30.0f));
    }
    // Each neighbour is looked up afresh, because one lightning strike may already have emptied
    // the next cell. A lightning bubble in the same row also clears the new bubble once that has a
    // body, so the bubble returned may have left the grid already.
    for (const RowCol& around : neighboursOf(cell.row, cell.col)) {
        if (Bubbles* neighbour = bubbleAt(around.row, around.col)) {
            checkLightningBall(neighbour);
        }
    }
    return bubble;
}

// Matching and falling ------------------------------------------------------------

std::vector<RowCol> RemoveLogic::findSameBubble(Bubbles* bubble) const {
    const std::string key = bubble->getType().key;
    std::vector<RowCol> group{RowCol{bubble->getRowIndex(), bubble->getColumnIndex()}};
    CellMarks listed;
    listed.mark(group.front());
    std::vector<RowCol> around;
    // The group is both the result and the work queue. It grows inside the loop, so it is walked
    // by index; an iterator would not survive a reallocation.
    for (size_t next = 0; next < group.size(); ++next) {
        around.clear();
        GetAround(group[next].row, group[next].col, around);
        for (const RowCol& cell : around) {
            const Bubbles* neighbour = bubbleAt(cell.row, cell.col);
            // Marking comes last in the test, so a cell is marked only when it joins the group,
            // and a cell reached from two sides joins once.
            if (neighbour != nullptr && neighbour->getType().key == key && listed.mark(cell)) {
                group.push_back(cell);
            }
        }
    }
    return group;
}

std::vector<RowCol> RemoveLogic::findClearBubble(Bubbles* bubble) const {
    if (bubble == nullptr) {
        return {};
    }
    std::vector<RowCol> group = findSameBubble(bubble);
    // The bubble's own cell counts. A shot beside one bubble of its key makes a group of 2 and
    // nothing bursts; beside a connected pair it makes 3 and all of them go.
    if (group.size() <= 2) {
        return {};
    }
    return group;
}

void RemoveLogic::execClearBubble(Bubbles* bubble) {
    const std::vector<RowCol> cells = findClearBubble(bubble);
    RulesEvents* play = events();
    BasePot* pots = m_rules->getPots();
    // A miss resets the combo, a burst adds one: burst, burst, miss, burst reports 1, 2, 0, 1 to
    // gameComb. A null bubble yields an empty list and so counts as a miss.
    if (cells.empty()) {
        playLightball();
        m_comboCount = 0;
        if (SoundCues* cues = m_board->getSoundCues()) {
            cues->musicShotNotRemove();
        }
        if (pots != nullptr) {
            pots->deleteMaoQiu();
        }
    } else {
        ++m_comboCount;
        if (pots != nullptr) {
            pots->addMaoQiu();
        }
    }
    if (play != nullptr) {
        play->gameComb(m_comboCount);
    }
    // Does nothing after a miss, as the list is empty then.
    clearBubble(cells);
}

// Shown for a landing that bursts no group. It reads the board's own landing cell, which can
// differ from the cell usableLandingCell() chose, and shows nothing when that cell is unset.
void RemoveLogic::playLightball() {
    const RowCol cell = landingCellOf(m_board);
    if (!IsValidPos(cell.row, cell.col)) {
        return;
    }
    engine::Vec2 at = m_board->getPosByRowAndCol(cell.row, cell.col);
    at.y -= m_board->getScrollOffset();
    playOneShotEffect(m_board->getBubbleContainer(), kLightBallArmature, kLightBallArmature, at,
                      5001);
}

void RemoveLogic::clearBubble(const std::vector<RowCol>& cells) {
    int removalIndex = 1;
    for (const RowCol& cell : cells) {
        Bubbles* bubble = bubbleAt(cell.row, cell.col);
        if (bubble == nullptr) {
            continue;
        }
        bubble->retain(); // the list may hold the last reference
        // The index advances only for bubbles found, so an empty cell leaves no gap in the
        // sequence: four cells with the second one empty give 1, 2, 3.
        bubble->setIRemoveIndex(removalIndex++);
        bubble->removeBubble();
        m_board->setBubble(cell.row, cell.col, nullptr);
        m_board->removeFromBubbleList(bubble);
        bubble->release();
    }
}

void RemoveLogic::takeOutOfGrid(Bubbles* bubble) {
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    // An index of -1 means the bubble has no cell. The cell must also still hold this very bubble,
    // or a stale index would wipe out another one.
    if (row != -1 && col != -1 && bubbleAt(row, col) == bubble) {
        m_board->setBubble(row, col, nullptr);
    }
}

void RemoveLogic::removeBubble(Bubbles* bubble) {
    if (bubble == nullptr) {
        return;
    }
    // Held to the end, because leaving the grid and the list could otherwise free the bubble
    // before its burst starts.
    bubble->retain();
    takeOutOfGrid(bubble);
    m_board->removeFromBubbleList(bubble);
    bubble->removeBubble();
    bubble->release();
}

std::vector<RowCol> RemoveLogic::checkFallBubble() const {
    // A bubble that is waiting for removal or bursting supports nothing, even while it still
    // occupies its cell.
    auto holds = [](const Bubbles* bubble) {
        return bubble != nullptr && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
    };
    std::vector<RowCol> connected;
    CellMarks held;
    // Seeds the flood fill with the bubbles of row 0; the loop below spreads from them through
    // touching neighbours, using the list as its queue.
    for (int col = 0; col < kGridColumns; ++col) {
        if (holds(bubbleAt(0, col)) && held.mark(RowCol{0, col})) {
            connected.push_back(RowCol{0, col});
        }
    }
    const bool anchored = !connected.empty();
    std::vector<RowCol> around;
    for (size_t next = 0; next < connected.size(); ++next) {
        around.clear();
        GetAround(connected[next].row, connected[next].col, around);
        for (const RowCol& cell : around) {
            if (holds(bubbleAt(cell.row, cell.col)) && held.mark(cell)) {
                connected.push_back(cell);
            }
        }
    }
    std::vector<RowCol> falling;
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            const Bubbles* bubble = bubbleAt(row, col);
            if (bubble == nullptr) {
                continue;
            }
            const RowCol cell{row, col};
            // With a hold in row 0, every occupied cell the fill did not reach falls. If row 0
            // holds one bubble with one neighbour below, those two stay and a separate cluster in
            // row 5 is listed. Without any hold in row 0 nothing is marked, and all bubbles not
            // already on their way out are listed.
            if (anchored ? !held.marked(cell) : holds(bubble)) {
                falling.push_back(cell);
            }
        }
    }
    return falling;
}

void RemoveLogic::FallBubble(const std::vector<RowCol>& cells) {
    for (const RowCol& cell : cells) {
        Bubbles* bubble = bubbleAt(cell.row, cell.col);
        // The list is a snapshot. A lightning strike or the nested pass below may have emptied the
        // cell since it was made.
        if (bubble == nullptr) {
            continue;
        }
        if (checkLightningBall(bubble)) {
            // The strike cleared a whole row and may have cut more bubbles loose, so the fall set
            // is worked out anew. The outer loop then goes on with its older list and skips the
            // cells emptied meanwhile.
            FallBubble(checkFallBubble());
            continue;
        }
        switch (categoryOf(bubble)) {
        case BubbleCategory::kAir:
        case BubbleCategory::kRock:
        case BubbleCategory::kBlackHole:
        case BubbleCategory::kPlain:
        case BubbleCategory::kGem:
            removeBubble(bubble); // these burst in place instead of dropping
            break;
        default:
            // Keeps the bubble alive while the grid and the list let go of it.
            bubble->retain();
            bubble->fallBubble();
            takeOutOfGrid(bubble);
            m_board->removeFromBubbleList(bubble);
            bubble->release();
            break;
        }
    }
}

void RemoveLogic::fallCheck() {
    FallBubble(checkFallBubble());
}

bool RemoveLogic::checkLightningBall(Bubbles* bubble) {
    if (bubble == nullptr || categoryOf(bubble) != BubbleCategory::kLightning) {
        return false;
    }
    const int row = bubble->getRowIndex();
    // True means "this was lightning", not "a row was cleared": outside the grid nothing is
    // removed.
    if (row < 0 || row >= kGridRows) {
        return true;
    }
    for (int col = 0; col < GridColumnsInRow(row); ++col) {
        Bubbles* inRow = bubbleAt(row, col);
        // Bubbles without a body are left in the row. The lightning bubble is itself part of the
        // row and goes here if it has a body.
        if (inRow != nullptr && inRow->GetBody() != nullptr) {
            removeBubble(inRow);
        }
    }
    // A lightning bubble without a body (concealed far above) would otherwise stay
    // in the fall set, and the fall pass that asked would ask again for ever.
    removeBubble(bubbleAt(bubble->getRowIndex(), bubble->getColumnIndex()) == bubble ? bubble
                                                                                     : nullptr);
    return true;
}

// Pots, fur balls, cues -------------------------------------------------------------

void RemoveLogic::disposeGatherBall() {
    ContactQueue& queue = m_listener->gatherContacts;
    Contact record;
    // Every record is handled, so several bubbles dropping into pots in one frame all count. The
    // order within a record is fixed: the opening is fixture A, the bubble fixture B.
    while (ContactListener::takeFront(queue, record)) {
        const engine::Node* opening = ContactListener::nodeOf(record.fixtureA);
        Bubbles* bubble = getBubbleByFixture(record.fixtureB);
        if (opening == nullptr || bubble == nullptr) {
            continue;
        }
        m_board->removeFromBubbleList(bubble);
        bubble->removeBubbleLater();
        if (BasePot* pots = m_rules->getPots()) {
            // The tag of the opening tells the pots which of them was hit.
            pots->playTubeBall(opening->getTag());
        }
    }
}

void RemoveLogic::disposeMaoQiuBall() {
    ContactQueue& queue = m_listener->furBallContacts;
    Contact record;
    // One record per frame is scored and the rest are dropped by the clear below. Here the fur
    // ball may be on either side of the contact.
    if (ContactListener::takeFront(queue, record)) {
        const engine::Node* nodeA = ContactListener::nodeOf(record.fixtureA);
        const engine::Node* nodeB = ContactListener::nodeOf(record.fixtureB);
        Bubbles* bubbleA = getBubbleByFixture(record.fixtureA);
        Bubbles* bubbleB = getBubbleByFixture(record.fixtureB);
        auto furBallOf = [](const engine::Node* node) -> BulbDown* {
            if (node == nullptr || node->getTag() != BodyTag::kFurBall) {
                return nullptr;
            }
            // The tagged node is a child of the BulbDown that keeps the score; a parent of another
            // type gives null and the record is ignored.
            return dynamic_cast<BulbDown*>(node->getParent());
        };
        if (bubbleB != nullptr && furBallOf(nodeA) != nullptr) {
            furBallOf(nodeA)->addScore(bubbleB);
        } else if (bubbleA != nullptr && furBallOf(nodeB) != nullptr) {
            furBallOf(nodeB)->addScore(bubbleA);
        }
    }
    queue.clear();
}

void RemoveLogic::disposeMusic() {
    SoundCues* cues = m_board->getSoundCues();
    // One cue per frame, however many contacts came in. The queues are emptied even when there are
    // no cues to play, or old contacts would pile up and sound later.
    if (!m_listener->jarContacts.empty() && cues != nullptr) {
        cues->musicCollodeBucket();
    }
    m_listener->jarContacts.clear();
    if (!m_listener->wallContacts.empty() && cues != nullptr) {
        cues->musicBubbleHitWall();
    }
    m_listener->wallContacts.clear();
}
