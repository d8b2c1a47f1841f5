#pragma once
// The scroller's hands: moves the board's mover body one step a frame, finds the
// field's lowest bubble, and takes bodies away from bubbles far above it (and
// gives them back as they come near). Created by LayoutMoveLayer as its child.

#include "core/Node.h"

#include <box2d/box2d.h>

class BubMapLayer;
class LayoutMoveLayer;

/// Lowest height reported for a field without pictures.
constexpr float kEmptyFieldLowestY = 9999.0f;
/// Rows above the lowest picture's row searched for a lower picture: a swing
/// moves a bubble far less than two rows.
constexpr int kRowsASwingReaches = 2;
/// The opening scroll of a tall level is sped up to end within this many frames
/// (4 s at 60 frames a second); a shorter one keeps three times the scroll speed.
constexpr float kLongestOpeningFrames = 240.0f;
/// Bubbles more than this many rows above the lowest row lose their bodies.
constexpr int kAwakeRowsAboveLowest = 12;

class LayoutShow : public engine::Node {
public:
    static LayoutShow* create(BubMapLayer* board, LayoutMoveLayer* scroller);
    const char* getClassName() const override { return "LayoutShow"; }

    virtual bool Init(BubMapLayer* board, LayoutMoveLayer* scroller);
    void moveUp();
    void moveDown();
    /// The opening scroll: up at three times the speed, bodies removed.
    void initMoveUp();
    void stopMove();
    void up_update(float dt);
    void down_update(float dt);
    /// Smallest screen height of a field bubble's picture (9999 for none); sets the lowest row.
    float getLowestY();
    void concealBody();
    void showBody();
    void showVisibleBubble();

    int getLowestRow() const { return m_lowestRow; }
    bool getUpFlag() const { return m_up; }
    bool getDownFlag() const { return m_down; }

    LayoutShow();

private:
    void stepMover(float metres);
    bool rowHasPicture(int row) const;

    b2World* m_world = nullptr;
    b2Body* m_moverBody = nullptr;
    b2Body* m_launcherAnchorBody = nullptr;
    int m_lowestRow = 0;
    bool m_up = false;
    bool m_down = false;
    BubMapLayer* m_board = nullptr;
    LayoutMoveLayer* m_scroller = nullptr;
    /// What the last showVisibleBubble walk saw, to walk only after a change.
    bool m_walkedField = false;
    int m_walkedLowestRow = 0;
    unsigned long m_walkedFieldChange = 0;
};
