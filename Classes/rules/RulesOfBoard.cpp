/*
 * Creates the parts that carry out the rules and passes the board's calls on to them. Each
 * forwarding method tests its part's pointer first, so a call made before that part exists does
 * nothing, or answers false where a result is due. The rules engine and the pots are given this
 * object, through which they can find each other.
 */
#include "rules/RulesOfBoard.h"

#include "rules/BasePot.h"
#include "rules/ContactListener.h"
#include "rules/RemoveLogic.h"

RulesOfBoard::RulesOfBoard() = default;

// Defined here, where ContactListener is a complete type, as the unique_ptr needs that to delete
// it.
RulesOfBoard::~RulesOfBoard() = default;

b2ContactListener* RulesOfBoard::makeContactListener(BubMapLayer* board) {
    m_contactListener = std::make_unique<ContactListener>();
    m_contactListener->SetMapLayer(board);
    return m_contactListener.get();
}

engine::Node* RulesOfBoard::makeRulesNode(BubMapLayer* board) {
    m_removeLogic = RemoveLogic::create(board, this);
    return m_removeLogic;
}

engine::Node* RulesOfBoard::makePots(BubMapLayer* board) {
    m_pots = BasePot::create(board, this);
    return m_pots;
}

void RulesOfBoard::update(float dt) {
    if (m_removeLogic) {
        m_removeLogic->update(dt);
    }
}

// Contact records hold fixture pointers, which dangle once their body is destroyed.
void RulesOfBoard::forgetBody(const b2Body* body) {
    if (m_contactListener) {
        m_contactListener->purgeBody(body);
    }
}

void RulesOfBoard::clearFireBallContacts() {
    if (m_contactListener) {
        m_contactListener->fireBallContacts.clear();
    }
}

void RulesOfBoard::checkRoundBall(Bubbles* bubble) {
    if (m_removeLogic) {
        m_removeLogic->specials().checkRoundBall(bubble);
    }
}

bool RulesOfBoard::checkLightningBall(Bubbles* bubble) {
    return m_removeLogic && m_removeLogic->checkLightningBall(bubble);
}

void RulesOfBoard::fallLooseBubbles() {
    if (m_removeLogic) {
        m_removeLogic->FallBubble(m_removeLogic->checkFallBubble());
    }
}

void RulesOfBoard::checkGameOver() {
    if (m_removeLogic) {
        m_removeLogic->endOfPlay().checkGameOver();
    }
}

bool RulesOfBoard::isCompleting() const {
    return m_removeLogic && m_removeLogic->endOfPlay().isCompleting();
}

void RulesOfBoard::palyMoguScale1(int pot, const engine::Vec2& point) {
    if (m_pots) {
        m_pots->palyMoguScale1(pot, point);
    }
}
