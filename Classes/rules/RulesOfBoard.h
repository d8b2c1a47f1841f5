#pragma once
// The rules of one board: makes the contact listener, the rules engine and the
// pots when the board's set-up asks for them, forwards the board's calls to
// them, lets the rules and the play layer reach each other's parts, and holds
// the play layer's RulesEvents for the rules.
//
// Ownership: made by whoever creates the board (the play layer, a test) and
// handed to it; the board deletes it after its world. It owns the contact
// listener; the rules engine and the pots are children of the board, which keeps
// them, and are reached here through plain pointers valid while the board lives.

#include "board/BoardRules.h"

#include <memory>

class BasePot;
class ContactListener;
class RemoveLogic;
class RulesEvents;

class RulesOfBoard : public BoardRules {
public:
    RulesOfBoard();
    ~RulesOfBoard() override;

    b2ContactListener* makeContactListener(BubMapLayer* board) override;
    engine::Node* makeRulesNode(BubMapLayer* board) override;
    engine::Node* makePots(BubMapLayer* board) override;

    void update(float dt) override;
    void forgetBody(const b2Body* body) override;
    void clearFireBallContacts() override;
    void checkRoundBall(Bubbles* bubble) override;
    bool checkLightningBall(Bubbles* bubble) override;
    void fallLooseBubbles() override;
    void checkGameOver() override;
    bool isCompleting() const override;
    void palyMoguScale1(int pot, const engine::Vec2& point) override;

    /// The play layer, handed down by it once it is set up with its board (null: none).
    void setEvents(RulesEvents* events) { m_events = events; }
    /// The play layer, or null (none yet, or rules without one).
    RulesEvents* getEvents() const { return m_events; }

    /// The parts, or null before the board made them.
    ContactListener* getContactListener() const { return m_contactListener.get(); }
    RemoveLogic* getRemoveLogic() const { return m_removeLogic; }
    BasePot* getPots() const { return m_pots; }

private:
    std::unique_ptr<ContactListener> m_contactListener;
    RemoveLogic* m_removeLogic = nullptr;
    BasePot* m_pots = nullptr;
    RulesEvents* m_events = nullptr;
};
