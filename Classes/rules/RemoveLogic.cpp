#include "RemoveLogic.h"

#include "BasePot.h"
#include "BubMapLayer.h"
#include "BubPrepareLayer.h"
#include "Bubbles.h"
#include "BulbDown.h"
#include "ContactListener.h"
#include "GameRandom.h"
#include "GlobalData.h"
#include "LayoutMoveLayer.h"
#include "OneShotEffect.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "core/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdlib>
#include <string>

namespace {

const char* const kCheckUpdateKey = "checkUpdate";
const char* const kThrowKey = "checkThrowBubbleUpdate";
const char* const kGameOverKey = "checkGameOverUpdate";

constexpr float kThrowInterval = 0.1f;
constexpr float kThrowDelay = 0.2f;
constexpr float kRestPollInterval = 0.5f;
constexpr float kSweepRetryDelay = 0.5f;

/// Which cells a search has already listed; one bit per grid cell.
class CellMarks {
public:
    /// Marks the cell; false when it was marked already (or is no cell of the grid).
    bool mark(const RowCol& cell) {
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

bool isFlying(const Bubbles* bubble) {
    return bubble != nullptr && bubble->getRowIndex() == -1;
}

int categoryOf(const Bubbles* bubble) {
    return bubble->getType().category;
}

int colourNumberOf(const Bubbles* bubble) {
    return std::atoi(bubble->getType().colorNumber.c_str());
}

std::vector<RowCol> neighboursOf(int row, int col) {
    std::vector<RowCol> around;
    GetAround(row, col, around);
    return around;
}

std::vector<RowCol> neighboursOf(const Bubbles* bubble) {
    return neighboursOf(bubble->getRowIndex(), bubble->getColumnIndex());
}

/// The glow at the launcher follows the play column's width.
float playColumnScale() {
    return GlobalData::sharedGlobalData()->playWidth / 720.0f;
}

/// True while the body touches a pot opening (it is about to be swallowed).
bool touchesOpening(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        if (!edge->contact->IsTouching()) {
            continue;
        }
        const engine::Node* node = ContactListener::nodeOf(edge->other->GetFixtureList());
        if (node != nullptr && BodyTag::isOpening(node->getTag())) {
            return true;
        }
    }
    return false;
}

} // namespace

RemoveLogic::RemoveLogic() = default;
RemoveLogic::~RemoveLogic() = default;

RemoveLogic* RemoveLogic::create(BubMapLayer* board) {
    RemoveLogic* logic = new RemoveLogic();
    if (logic->Init(board)) {
        logic->autorelease();
        return logic;
    }
    delete logic;
    return nullptr;
}

bool RemoveLogic::Init(BubMapLayer* board) {
    if (board == nullptr) {
        return false;
    }
    m_board = board;
    m_world = board->getWorld();
    m_listener = board->getContactListener();
    m_comboCount = 0;
    return m_world != nullptr && m_listener != nullptr;
}

// Frame ----------------------------------------------------------------------

void RemoveLogic::update(float dt) {
    if (!m_board->getIsPlayOver()) {
        disposeKongqiBall();
        disposeGemBall();
        disposeShanDianBall();
        if (!disposeHeiDongBall()) {
            disposeContactBall();
        }
        disposeHuoQiuBall();
        disposeZhaDanBall();
        disposeCaiQiuBall();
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

namespace {

RowCol landingCellOf(const BubMapLayer* board) {
    const std::pair<float, float>& cell = board->getLandingCell();
    return RowCol{static_cast<int>(cell.first), static_cast<int>(cell.second)};
}

} // namespace

RowCol RemoveLogic::usableLandingCell() const {
    RowCol cell = landingCellOf(m_board);
    if (IsValidPos(cell.row, cell.col) && bubbleAt(cell.row, cell.col) == nullptr) {
        return cell;
    }
    // Something took the cell since the touch (or none was computed): the nearest free one.
    engine::Vec2 near = IsValidPos(cell.row, cell.col)
                            ? m_board->getPosByRowAndCol(cell.row, cell.col)
                            : engine::Vec2(0, 0);
    const std::pair<float, float> free =
        m_board->GetRowColByPos(static_cast<int>(near.x), static_cast<int>(near.y));
    engine::log("rules: landing cell (%d, %d) is taken or unset; the shot lands at (%d, %d)",
                cell.row, cell.col, static_cast<int>(free.first), static_cast<int>(free.second));
    return RowCol{static_cast<int>(free.first), static_cast<int>(free.second)};
}

void RemoveLogic::popStarWhenTiled(RowCol cell) {
    if (m_board->getDownBubble(cell.row, cell.col) != nullptr) {
        if (BubPrepareLayer* play = m_board->getGameLayer()) {
            play->popStarNumber();
        }
    }
}

void RemoveLogic::resolveFixedShot(Bubbles* fixed) {
    checkRoundYunDuo(fixed);
    execClearBubble(fixed);
    checkGroundGem(fixed);
}

void RemoveLogic::disposeContactBall() {
    ContactQueue& queue = m_listener->contacts;
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        Bubbles* a = getBubbleByFixture(record.fixtureA);
        Bubbles* b = getBubbleByFixture(record.fixtureB);
        if (a != nullptr && b != nullptr) {
            Bubbles* shot = nullptr;
            if (a->getRowIndex() == -1 && b->getRowIndex() != -1 && !a->getIsRemove() &&
                !b->getIsRemove()) {
                shot = a;
            } else if (b->getRowIndex() == -1 && a->getRowIndex() != -1 && !a->getIsRemove() &&
                       !b->getIsRemove()) {
                shot = b;
            }
            if (shot == nullptr || shot->getIsWaitRemove()) {
                continue;
            }
            const BUBBLE_DATA type = shot->getType();
            shot->removeBubble2();
            const RowCol cell = usableLandingCell();
            popStarWhenTiled(cell);
            resolveFixedShot(fixationNewBubble(type, cell));
            fallCheck();
            break;
        }
        const engine::Node* nodeA = ContactListener::nodeOf(record.fixtureA);
        const engine::Node* nodeB = ContactListener::nodeOf(record.fixtureB);
        Bubbles* shot = nullptr;
        if (nodeA != nullptr && nodeA->getTag() == BodyTag::kCeiling && isFlying(b) &&
            !b->getIsRemove()) {
            shot = b;
        }
        if (nodeB != nullptr && nodeB->getTag() == BodyTag::kCeiling && isFlying(a) &&
            !a->getIsRemove()) {
            shot = a;
        }
        if (shot == nullptr) {
            continue;
        }
        const BUBBLE_DATA type = shot->getType();
        const bool rainbow = shot->getIsCaiQiu();
        const bool bomb = !rainbow && shot->getIsZhaDan();
        shot->removeBubble2();
        const RowCol cell = usableLandingCell();
        popStarWhenTiled(cell);
        Bubbles* burst = nullptr;
        if (rainbow || bomb) {
            // A special shot bursts at the ceiling without entering the grid.
            burst = Bubbles::create(type, m_board);
            burst->initBody(m_world, m_board->getMoverBody(), cell, true, kReadySlotNext);
            m_board->getBubbleContainer()->addChild(burst, kBubbleContainerZ);
            if (burst->getSprite() != nullptr) {
                const engine::Vec2 at = m_board->getPosByRowAndCol(cell.row, cell.col);
                burst->getSprite()->setPosition(at.x, at.y - m_board->getScrollOffset());
            }
        } else {
            resolveFixedShot(fixationNewBubble(type, cell));
        }
        fallCheck();
        if (rainbow) {
            burst->removeCaiQiu();
        } else if (bomb) {
            burst->removeZhaDan();
        }
        break;
    }
    queue.clear();
}

Bubbles* RemoveLogic::fixationNewBubble(const BUBBLE_DATA& type, RowCol cell) {
    Bubbles* bubble = Bubbles::create(type, m_board);
    m_board->placeFieldBubble(bubble, cell.row, cell.col);
    if (b2Body* body = bubble->GetBody()) {
        body->SetLinearVelocity(b2Vec2(0.0f, 30.0f));
    }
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
    for (size_t next = 0; next < group.size(); ++next) {
        around.clear();
        GetAround(group[next].row, group[next].col, around);
        for (const RowCol& cell : around) {
            const Bubbles* neighbour = bubbleAt(cell.row, cell.col);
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
    if (group.size() <= 2) {
        return {};
    }
    return group;
}

void RemoveLogic::execClearBubble(Bubbles* bubble) {
    const std::vector<RowCol> cells = findClearBubble(bubble);
    BubPrepareLayer* play = m_board->getGameLayer();
    BasePot* pots = m_board->getPots();
    if (cells.empty()) {
        playLightball();
        m_comboCount = 0;
        if (play != nullptr) {
            play->musicShotNotRemove();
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
    clearBubble(cells);
}

void RemoveLogic::playLightball() {
    const RowCol cell = landingCellOf(m_board);
    if (!IsValidPos(cell.row, cell.col)) {
        return;
    }
    engine::Vec2 at = m_board->getPosByRowAndCol(cell.row, cell.col);
    at.y -= m_board->getScrollOffset();
    playOneShotEffect(m_board->getBubbleContainer(), "lightball", "lightball", at, 5001);
}

void RemoveLogic::clearBubble(const std::vector<RowCol>& cells) {
    int removalIndex = 1;
    for (const RowCol& cell : cells) {
        Bubbles* bubble = bubbleAt(cell.row, cell.col);
        if (bubble == nullptr) {
            continue;
        }
        bubble->retain(); // the list may hold the last reference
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
    if (row != -1 && col != -1 && bubbleAt(row, col) == bubble) {
        m_board->setBubble(row, col, nullptr);
    }
}

void RemoveLogic::removeBubble(Bubbles* bubble) {
    if (bubble == nullptr) {
        return;
    }
    bubble->retain();
    takeOutOfGrid(bubble);
    m_board->removeFromBubbleList(bubble);
    bubble->removeBubble();
    bubble->release();
}

std::vector<RowCol> RemoveLogic::checkFallBubble() const {
    auto holds = [](const Bubbles* bubble) {
        return bubble != nullptr && !bubble->getIsWaitRemove() && !bubble->getIsRemoving();
    };
    std::vector<RowCol> connected;
    CellMarks held;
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
        if (bubble == nullptr) {
            continue;
        }
        if (checkLightningBall(bubble)) {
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
    if (row < 0 || row >= kGridRows) {
        return true;
    }
    for (int col = 0; col < GridColumnsInRow(row); ++col) {
        Bubbles* inRow = bubbleAt(row, col);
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

// Special bubbles ------------------------------------------------------------------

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

void RemoveLogic::disposeKongqiBall() {
    Bubbles* shot = nullptr;
    Bubbles* air = nullptr;
    if (takeShotTouching(m_listener->airContacts, BubbleCategory::kAir, shot, air)) {
        removeBubble(air); // the shot flies on through it
    }
    m_listener->airContacts.clear();
}

void RemoveLogic::disposeGemBall() {
    Bubbles* shot = nullptr;
    Bubbles* gem = nullptr;
    if (takeShotTouching(m_listener->gemContacts, BubbleCategory::kGem, shot, gem)) {
        const int colour = colourNumberOf(shot);
        if (colour != gem->getType().C) {
            gem->changeBaoshiColor(colour);
            Bubbles* fixed = fixationNewBubble(shot->getType(), usableLandingCell());
            shot->removeBubble2();
            execClearBubble(fixed);
        } else {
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
        checkLightningBall(lightning);
        removeBubble(shot);
        fallCheck();
    }
    m_listener->lightningContacts.clear();
}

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
        if (BubPrepareLayer* play = m_board->getGameLayer()) {
            play->musicBubbleDropInBlackHole();
        }
    }
    m_listener->blackHoleContacts.clear();
    return acted;
}

void RemoveLogic::disposeHuoQiuBall() {
    ContactQueue& queue = m_listener->fireBallContacts;
    const bool any = !queue.empty();
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        Bubbles* a = getBubbleByFixture(record.fixtureA);
        Bubbles* b = getBubbleByFixture(record.fixtureB);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        auto isFireBall = [](const Bubbles* bubble) {
            return bubble->getRowIndex() == -1 && bubble->getColumnIndex() == -1;
        };
        Bubbles* fire = isFireBall(b) ? b : (isFireBall(a) ? a : nullptr);
        if (fire == nullptr) {
            continue;
        }
        Bubbles* touched = fire == b ? a : b;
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

void RemoveLogic::disposeZhaDanBall() {
    ContactQueue& queue = m_listener->bombContacts;
    Contact record;
    if (ContactListener::takeFront(queue, record)) {
        Bubbles* a = getBubbleByFixture(record.fixtureA);
        Bubbles* b = getBubbleByFixture(record.fixtureB);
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
            const std::string key = touched->getType().key;
            const int lowestRow =
                m_board->getScroller() != nullptr ? m_board->getScroller()->getLowestRow() : 0;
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
        return;
    }
}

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
        Bubbles* rock = bubbleAt(cell.row, cell.col);
        if (rock != nullptr && categoryOf(rock) == BubbleCategory::kRock) {
            removeBubble(rock);
            fallCheck();
        }
    }
    checkRoundYunDuo(bubble);
}

// Pots, fur balls, cues -------------------------------------------------------------

void RemoveLogic::disposeGatherBall() {
    ContactQueue& queue = m_listener->gatherContacts;
    Contact record;
    while (ContactListener::takeFront(queue, record)) {
        const engine::Node* opening = ContactListener::nodeOf(record.fixtureA);
        Bubbles* bubble = getBubbleByFixture(record.fixtureB);
        if (opening == nullptr || bubble == nullptr) {
            continue;
        }
        m_board->removeFromBubbleList(bubble);
        bubble->removeBubbleLater();
        if (BasePot* pots = m_board->getPots()) {
            pots->playTubeBall(opening->getTag());
        }
    }
}

void RemoveLogic::disposeMaoQiuBall() {
    ContactQueue& queue = m_listener->furBallContacts;
    Contact record;
    if (ContactListener::takeFront(queue, record)) {
        const engine::Node* nodeA = ContactListener::nodeOf(record.fixtureA);
        const engine::Node* nodeB = ContactListener::nodeOf(record.fixtureB);
        Bubbles* bubbleA = getBubbleByFixture(record.fixtureA);
        Bubbles* bubbleB = getBubbleByFixture(record.fixtureB);
        auto furBallOf = [](const engine::Node* node) -> BulbDown* {
            if (node == nullptr || node->getTag() != BodyTag::kFurBall) {
                return nullptr;
            }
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
    BubPrepareLayer* play = m_board->getGameLayer();
    if (!m_listener->jarContacts.empty() && play != nullptr) {
        play->musicCollodeBucket();
    }
    m_listener->jarContacts.clear();
    if (!m_listener->wallContacts.empty() && play != nullptr) {
        play->musicBubbleHitWall();
    }
    m_listener->wallContacts.clear();
}

// End of play ------------------------------------------------------------------------

std::vector<Bubbles*> RemoveLogic::bubblesWithBodies() const {
    std::vector<Bubbles*> bubbles;
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (Bubbles* bubble = Bubbles::fromBody(body)) {
            bubbles.push_back(bubble);
        }
    }
    return bubbles;
}

void RemoveLogic::completiong() {
    m_sweepAsked = true;
    if (m_completing) {
        return;
    }
    m_world->SetGravity(b2Vec2(0.0f, -25.0f));
    bool foundMoving = false;
    for (Bubbles* bubble : bubblesWithBodies()) {
        if (bubble->getIsMoving()) {
            removeBubble(bubble);
            foundMoving = true;
        }
    }
    if (foundMoving) {
        runAction(
            engine::Sequence::create({engine::DelayTime::create(kSweepRetryDelay),
                                      engine::CallFunc::create([this]() { completiong(); })}));
        return;
    }
    BubPrepareLayer* play = m_board->getGameLayer();
    if (play != nullptr) {
        play->musicComplete();
    }
    m_board->setIsPlayOver(true);
    m_completing = true;
    for (int col = 0; col < kGridColumns; ++col) {
        removeBubble(bubbleAt(0, col));
    }
    playOneShotEffect(m_board, "zb_shandianEnd", "zb_shandianEnd_Add",
                      m_board->getPosByRowAndCol(0, 5), 6000);
    clerReadyBubble();
    if (play != nullptr) {
        play->musicFireEndBubbleSpark();
    }
    fallCheck();
    schedule(
        kCheckUpdateKey, [this](float dt) { checkUpdate(dt); }, kThrowDelay);
}

void RemoveLogic::checkUpdate(float dt) {
    (void)dt;
    unschedule(kCheckUpdateKey);
    throwBubble();
}

void RemoveLogic::throwBubble() {
    schedule(
        kThrowKey, [this](float dt) { checkThrowBubbleUpdate(dt); }, kThrowInterval);
    engine::Armature* glow = engine::Armature::create("zb_glowEnd");
    glow->setPosition(m_board->getReadyPos(kReadySlotFiring));
    glow->setScale(playColumnScale());
    addChild(glow, 0, kGlowTag);
    glow->getAnimation()->play("zb_glowEnd_run");
}

void RemoveLogic::checkThrowBubbleUpdate(float dt) {
    (void)dt;
    BubPrepareLayer* play = m_board->getGameLayer();
    if (play != nullptr && play->getLaveBubbleNum() > 0) {
        play->reduceBubble(1);
        throwOneShot();
        play->musicShotLaveBubble();
        return;
    }
    removeChildByTag(kGlowTag);
    bool busy = false;
    for (Bubbles* bubble : bubblesWithBodies()) {
        if (bubble->getSprite() != nullptr) {
            bubble->getSprite()->setVisible(true);
        }
        busy = busy || bubble->getIsMoving() || bubble->getIsRemoving();
    }
    if (!busy) {
        unschedule(kThrowKey);
        handOver("GameOverUpdate11 won level swept");
    }
}

void RemoveLogic::throwOneShot() {
    Bubbles* thrown = Bubbles::createReadyBubble(m_board);
    thrown->initBody(m_world, m_board->getLauncherAnchorBody(), RowCol{-1, -1}, true,
                     kReadySlotFiring);
    if (thrown->getSprite() != nullptr) {
        thrown->getSprite()->setPosition(m_board->getReadyPos(kReadySlotFiring));
    }
    m_board->addChild(thrown, kBubbleContainerZ);
    thrown->removeJoint();
    thrown->fallBubble2();
    thrown->setIsMoving(true);
    thrown->setIsReadyShow(true);
    if (b2Body* body = thrown->GetBody()) {
        const b2Vec2 centre = body->GetWorldCenter();
        body->ApplyLinearImpulse(b2Vec2(-30.0f * RandomUnit(), 0.0f), centre, true);
        body->ApplyLinearImpulse(b2Vec2(30.0f * RandomUnit(), 0.0f), centre, true);
        body->ApplyLinearImpulse(b2Vec2(0.0f, 80.0f), centre, true);
    }
}

void RemoveLogic::clerReadyBubble() {
    m_board->clearShooterBubble();
    if (Bubbles* ready = m_board->getReadyBubble()) {
        ready->removeBubble();
    }
    if (Bubbles* next = m_board->getNextBubble()) {
        next->removeBubble();
    }
}

void RemoveLogic::checkGameOver() {
    m_finished.clear();
    schedule(
        kGameOverKey, [this](float dt) { checkGameOverUpdate(dt); }, kRestPollInterval);
}

bool RemoveLogic::isBoardBusy() const {
    for (Bubbles* bubble : bubblesWithBodies()) {
        if (bubble->getIsMoving() || bubble->getIsRemoving()) {
            return true;
        }
    }
    for (const engine::Node* child : m_board->getBubbleContainer()->getChildren()) {
        if (child->getTag() == kRemovingBubbleTag) {
            return true;
        }
    }
    return false;
}

void RemoveLogic::checkGameOverUpdate(float dt) {
    (void)dt;
    if (isBoardBusy()) {
        return;
    }
    unschedule(kGameOverKey);
    handOver("GameOverUpdate11 out of shots, board at rest");
}

void RemoveLogic::GameOverUpdate(float dt) {
    (void)dt;
    handOver("GameOverUpdate11 handed over at once");
}

void RemoveLogic::handOver(const char* why) {
    BubPrepareLayer* play = m_board->getGameLayer();
    const bool swept = m_completing;
    if (play != nullptr) {
        play->gameOver();
    }
    if (!swept && m_sweepAsked) {
        // The goal was reached with the last shot: the play layer started the sweep,
        // which hands the game over (and logs it) when it ends.
        return;
    }
    // The play layer's own decision; a board without one counts a sweep as won.
    const bool won = play != nullptr ? play->isGoalReached() && play->getStarNum() >= 1 : swept;
    m_finished = won ? "won" : "lost";
    engine::log("%s: level %d, %s, score %d", why, m_board->getLevel(), m_finished.c_str(),
                play != nullptr ? play->getScore() : 0);
}

void RemoveLogic::retireRestingBubbles(float dt) {
    std::vector<Bubbles*> resting; // rarely any: no allocation in a normal frame
    std::vector<FallClock> clocks;
    clocks.reserve(m_fallClocks.size());
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        Bubbles* bubble = Bubbles::fromBody(body);
        if (bubble == nullptr || !bubble->getIsfall()) {
            continue;
        }
        if (touchesOpening(body)) {
            continue; // being swallowed
        }
        const float falling = fallTimeOf(body) + dt;
        clocks.push_back(FallClock{body, falling});
        const bool asleep = !body->IsAwake() && !bubble->getIsSleep();
        const bool crawling = body->GetLinearVelocity().Length() < kRestSpeed;
        bubble->setRestTime(asleep || crawling ? bubble->getRestTime() + dt : 0.0f);
        if (asleep || bubble->getRestTime() >= kRestTimeout || falling >= kLongestFall) {
            resting.push_back(bubble);
        }
    }
    m_fallClocks.swap(clocks);
    for (Bubbles* bubble : resting) {
        const b2Vec2 at = bubble->GetBody()->GetPosition();
        engine::log("rules: a falling bubble %s at (%d, %d) outside the pots; "
                    "taken out of play without score",
                    bubble->getRestTime() > 0 ? "came to rest" : "kept moving",
                    static_cast<int>(at.x * kPixelsPerMetre),
                    static_cast<int>(at.y * kPixelsPerMetre));
        bubble->setIsMoving(false);
        m_board->removeFromBubbleList(bubble);
        bubble->removeBubble2();
    }
}

float RemoveLogic::fallTimeOf(const b2Body* body) const {
    for (const FallClock& clock : m_fallClocks) {
        if (clock.body == body) {
            return clock.seconds;
        }
    }
    return 0.0f;
}
