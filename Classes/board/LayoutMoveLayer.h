#pragma once
// The board's scroller: keeps the field's lowest bubble inside a band above the
// launcher. At the start it lays out the level and, when the lowest bubble lies
// below the band, runs the opening scroll (bodies removed, three times the
// speed); during play it moves the field up after bubbles were added below the
// band and down after the lowest ones were cleared, never so far down that the
// top row leaves the space under the top panel. Scrolling is physical: the
// field hangs on springs from the board's mover body, which LayoutShow moves.
//
// Created by the board (create(board)) and added to it as a child; released
// with it. It creates the level's field bubbles and tiles and its LayoutShow.

#include "core/Node.h"

#include <box2d/box2d.h>

class BubMapLayer;
class LayoutShow;

/// Metres per frame the mover body moves during play.
constexpr float kScrollSpeed = 0.1f;

class LayoutMoveLayer : public engine::Node {
public:
    static LayoutMoveLayer* create(BubMapLayer* board);
    const char* getClassName() const override { return "LayoutMoveLayer"; }

    virtual bool Init(BubMapLayer* board);
    /// Starts the opening scroll when the lowest bubble lies below the band.
    void initBackgroundPos();
    /// One frame: scroll offset, band rule, tiles, one step of the mover body.
    void update(float dt) override;
    /// The band rule.
    void upBackground();
    /// End of the opening: the shooter bubbles, then play starts.
    void initEnd();

    bool getIsMoving() const { return m_moving; }
    void setIsMoving(bool moving) { m_moving = moving; }
    bool getIsMovingUp() const { return m_movingUp; }
    bool getIsMovingDown() const { return m_movingDown; }
    float getSpeed() const { return m_speed; }
    void setSpeed(float metresPerFrame) { m_speed = metresPerFrame; }
    /// The row of the lowest bubble (refreshed every frame).
    int getLowestRow() const { return m_lowestRow; }
    float getLowestY() const { return m_lowestY; }
    bool getIsOpeningDone() const { return m_openingDone; }
    int getUpperBound() const { return m_upperBound; }
    int getLowerBound() const { return m_lowerBound; }
    LayoutShow* getShow() const { return m_show; }
    BubMapLayer* getBoard() const { return m_board; }

    LayoutMoveLayer();

private:
    /// A field bubble is bursting (the scroll waits for the burst to end).
    bool isFieldBursting();
    void layOutLevel();
    void computeBand();
    void placeTiles();
    void finishOpening();
    float topPanelHeight() const;

    bool m_moving = false;
    bool m_movingUp = false;
    bool m_movingDown = false;
    int m_lowestRow = 0;
    float m_speed = kScrollSpeed;
    b2World* m_world = nullptr;
    b2Body* m_moverBody = nullptr;
    b2Body* m_launcherAnchorBody = nullptr;
    BubMapLayer* m_board = nullptr;
    LayoutShow* m_show = nullptr;
    float m_lowestY = 0.0f;
    bool m_openingDone = false;
    int m_upperBound = 0;
    int m_lowerBound = 0;
    /// The last look found no burst, at this count of the field's changes.
    bool m_burstLookedAt = false;
    unsigned long m_burstLookChange = 0;
};
