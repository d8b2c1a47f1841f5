#pragma once
// The board's launcher: its picture, the two shooter bubbles on it (the one in
// the firing position and the next one), aiming with the guide, firing, the
// refill after a shot and the swap of the two. Its frame step (update) runs
// after the rules and the aim guide in the board's frame.
//
// Ownership: a member of the board (BubMapLayer), made and destroyed with it; it
// keeps a reference to the board. The picture and the shooter bubbles are the
// board's children; the four shooter pointers hold one reference each, so a
// bubble the rules take away never leaves them dangling. The board lets them go
// (releaseBubbles) before it destroys the world.

#include "core/Geometry.h"

namespace engine {
class Action;
class Sprite;
class Touch;
} // namespace engine

class BubMapLayer;
class Bubbles;

/// Launcher positions of getReadyPos.
constexpr int kReadySlotFiring = 1;
constexpr int kReadySlotNext = 2;
constexpr int kReadySlotShotsLabel = 10;
/// Shot speed in metres per second (1600 design units per second).
constexpr float kShotSpeed = 50.0f;
/// z-order of the shooter bubbles among the board's children.
constexpr int kShooterBubbleZ = 4999;

class BubbleLauncher {
public:
    static constexpr const char* kPicture = "photo/transmit1.png";

    explicit BubbleLauncher(BubMapLayer& board);
    ~BubbleLauncher();
    BubbleLauncher(const BubbleLauncher&) = delete;
    BubbleLauncher& operator=(const BubbleLauncher&) = delete;

    /// The launcher's picture, added to the board.
    void createSprite();
    /// Drops the four shooter references (again: nothing).
    void releaseBubbles();

    /// The first two shooter bubbles (end of the opening).
    void initReadyBubble();
    /// After a shot: the next bubble moves up into the firing position.
    void createReadyBubble();
    /// Starts a swap of the two shooter bubbles; refused while anything moves.
    void exchangeReadyBubble();
    /// The frame's step: the swap's, then the refill's.
    void update(float dt);
    /// The rules' sweep takes the shooter away.
    void clearShooterBubble();
    /// Launcher positions: 1 firing, 2 next bubble, 10 shots-left label, else (0, 0).
    engine::Vec2 getReadyPos(int kind) const;

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    bool getIsShooterBusy() const { return m_isShooterBusy; }
    bool getIsExchanging() const { return m_isExchanging; }
    bool getIsRefillPending() const { return m_isRefillPending; }
    bool getIsCreatingReady() const { return m_isCreatingReady; }
    Bubbles* getShooterBubble() const { return m_shooterBubble; }
    Bubbles* getReadyBubble() const { return m_readyBubble; }
    Bubbles* getNextBubble() const { return m_nextBubble; }
    Bubbles* getPinnedNextBubble() const { return m_pinnedNextBubble; }
    engine::Sprite* getSprite() const { return m_sprite; }

private:
    /// Offsets from the shooter bubble to a touch point, and their length.
    struct Aim {
        float dx = 0;
        float dy = 0;
        float distance = 0;
    };

    void upReadyBubble(float dt);
    void upExchangeReadyBubble(float dt);
    int shotsLeft() const;
    Bubbles* drawShooterBubble(int slot);
    void setShooter(Bubbles* bubble);
    void setNext(Bubbles* bubble, bool pinned);
    static void scaleSprite(Bubbles* bubble, float scale);
    bool mayTakeShooterTouch() const;
    Aim aimTowards(const engine::Vec2& point) const;
    void handleAim(const engine::Vec2& point);
    bool passesAimTest(const engine::Vec2& point) const;
    engine::Vec2 boardTouchPoint(const engine::Touch* touch) const;
    /// A lifted or cancelled finger: the guide goes away, the scroll calms down.
    void calmDown();
    void fire(float angle);
    bool mayExchange(const engine::Vec2& point) const;
    void runShooterMove(Bubbles* bubble, const engine::Vec2& target, bool scaleUp);
    void shooterArrived(Bubbles* bubble);
    bool shooterTypeStillDrawn(const Bubbles* bubble);
    static void setFirstFixtureSensor(Bubbles* bubble, bool sensor);
    void holdShooterSprites();
    void placeShooterAt(Bubbles* bubble, const engine::Vec2& position);

    BubMapLayer& m_board;
    engine::Sprite* m_sprite = nullptr;
    bool m_isRefillPending = false;
    bool m_isExchanging = false;
    bool m_isShooterBusy = false;
    bool m_isCreatingReady = false;
    Bubbles* m_shooterBubble = nullptr;
    Bubbles* m_readyBubble = nullptr;
    Bubbles* m_nextBubble = nullptr;
    Bubbles* m_pinnedNextBubble = nullptr;
};
