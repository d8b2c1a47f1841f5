#pragma once
// The rules engine of one game. Every frame, right after the physics step, the
// board calls update(), which drains the contact listener's queues in a fixed
// order: air, gem, lightning, black hole (else the ordinary landing), fire
// ball, bomb, rainbow; then always the pots, the fur balls and the rim and
// wall cues. It resolves a landed shot (fixation, group burst, fall), the
// special bubbles, the sweep of a won level with the thrown left-over shots,
// and the wait for the board to come to rest before the result is decided.
//
// Made for the board by its rules (RulesOfBoard::makeRulesNode) and added to it as a
// child without a picture; released with the board. It creates the grid
// bubbles of landed shots (children of the board's bubble container) and the
// thrown shots (children of the board).

#include "board/GridHelpers.h"
#include "rules/EndOfPlay.h"
#include "rules/SpecialBubbles.h"

#include "core/Node.h"

#include <deque>
#include <string>
#include <vector>

class BubMapLayer;
class Bubbles;
class ContactListener;
struct Contact;
struct BUBBLE_DATA;
class b2Fixture;
class b2World;
class b2Body;

class RulesEvents;
class RulesOfBoard;

class RemoveLogic : public engine::Node {
public:
    /// How long a falling or thrown bubble may crawl before it is taken out of play.
    static constexpr float kRestTimeout = 3.0f;
    /// Below this speed (m/s) a falling bubble counts as resting.
    static constexpr float kRestSpeed = 0.05f;
    /// A falling or thrown bubble that has not reached a pot by then (rolling to and fro
    /// on the floor, say) is taken out of play.
    static constexpr float kLongestFall = 12.0f;
    /// Tag of the glow shown at the launcher while shots are thrown.
    static constexpr int kGlowTag = 76532;
    /// The flash where a lightning bubble strikes (its movement has its name).
    static constexpr const char* kLightBallArmature = "lightball";

    /// The rules of a board; `rules` is the set they belong to (for the pots and the listener).
    static RemoveLogic* create(BubMapLayer* board, RulesOfBoard* rules);
    ~RemoveLogic() override;
    const char* getClassName() const override { return "RemoveLogic"; }

    virtual bool Init(BubMapLayer* board, RulesOfBoard* rules);
    /// Drains the queues; called by the board after every physics step.
    void update(float dt) override;

    // Shot resolution ----------------------------------------------------
    /// Resolves the first ordinary landing in the contact queue (a field bubble or the ceiling).
    void disposeContactBall();
    /// A new field bubble of the type in the cell, pushed up on its springs; lightning
    /// bubbles beside it clear their rows at once.
    Bubbles* fixationNewBubble(const BUBBLE_DATA& type, RowCol cell);
    /// The bubble entity of a fixture's body, or null.
    Bubbles* getBubbleByFixture(const b2Fixture* fixture);

    // Matching and falling -----------------------------------------------
    /// The connected cells of the bubble's key, breadth first, its own cell first.
    std::vector<RowCol> findSameBubble(Bubbles* bubble) const;
    /// That group when it holds three or more, else empty.
    std::vector<RowCol> findClearBubble(Bubbles* bubble) const;
    /// Bursts the group of a newly fixed bubble and keeps the combo and the fur balls.
    void execClearBubble(Bubbles* bubble);
    /// Bursts the bubbles of the cells 0.07 s apart, in list order.
    void clearBubble(const std::vector<RowCol>& cells);
    /// Takes one bubble out of the grid and the list and starts its burst. Null does nothing.
    void removeBubble(Bubbles* bubble);
    /// The cells whose bubbles no longer hang from row 0, row by row.
    std::vector<RowCol> checkFallBubble() const;
    /// Drops those bubbles (hard ones burst in place; lightning clears its row).
    void FallBubble(const std::vector<RowCol>& cells);
    /// For a lightning bubble: clears its row and answers true.
    bool checkLightningBall(Bubbles* bubble);

    /// FallBubble(checkFallBubble()).
    void fallCheck();
    /// The bubble of a cell, or null.
    Bubbles* bubbleAt(int row, int col) const;
    /// The flying and the touched entity of a record, or false.
    bool flyingAndTouched(const Contact& record, Bubbles*& flying, Bubbles*& touched);
    /// The board's landing cell, or the nearest free cell when it is taken or unset.
    RowCol usableLandingCell() const;

    // Special bubbles ----------------------------------------------------
    SpecialBubbles& specials() { return m_specials; }

    // Pots, fur balls, cues ----------------------------------------------
    void disposeGatherBall();
    void disposeMaoQiuBall();
    void disposeMusic();

    // End of play --------------------------------------------------------
    EndOfPlay& endOfPlay() { return m_endOfPlay; }
    const EndOfPlay& endOfPlay() const { return m_endOfPlay; }
    /// The entities of every bubble body in the world (collected before anything acts).
    std::vector<Bubbles*> bubblesWithBodies() const;

    /// The play layer's events (RulesOfBoard::getEvents), or null.
    RulesEvents* events() const;

    int getComboCount() const { return m_comboCount; }
    void setComboCount(int count) { m_comboCount = count; }

    RemoveLogic();

private:
    /// Falling or thrown bubbles that came to rest outside a pot opening, or fell too
    /// long, leave play.
    void retireRestingBubbles(float dt);
    /// Seconds the body has been falling, as of the last frame (0 for a new one).
    float fallTimeOf(const b2Body* body) const;
    /// A shot that touched a field bubble is fixed in its landing cell and resolved.
    void landOnField(Bubbles* shot);
    /// A shot that touched the ceiling: fixed in the top row, or a bomb or rainbow
    /// bursts there without entering the grid.
    void landAtCeiling(Bubbles* shot);
    static bool isCeiling(const engine::Node* node);
    /// Cloud, group and gem checks on a freshly fixed shot.
    void resolveFixedShot(Bubbles* fixed);
    /// A shot landing on a tile takes a tile goal event back.
    void popStarWhenTiled(RowCol cell);
    void takeOutOfGrid(Bubbles* bubble);
    void playLightball();

    Bubbles* m_lastFixtureBubble = nullptr;
    BubMapLayer* m_board = nullptr;
    RulesOfBoard* m_rules = nullptr; ///< the set this belongs to; lives as long as the board
    b2World* m_world = nullptr;
    ContactListener* m_listener = nullptr;
    SpecialBubbles m_specials{*this};
    EndOfPlay m_endOfPlay{*this};
    int m_comboCount = 0;
    /// How long each falling body has been falling; rebuilt every frame.
    struct FallClock {
        const b2Body* body;
        float seconds;
    };
    std::vector<FallClock> m_fallClocks;
    static constexpr unsigned long kNoLookYet = ~0UL;
    /// The field's change count when the last look found nothing falling.
    unsigned long m_noFallSeenAt = kNoLookYet;
};
