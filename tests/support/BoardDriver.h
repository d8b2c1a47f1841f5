#pragma once
// Runs a board's frame from the scheduler's per-frame updates, as the in-game
// layer does, for tests that put a board on stage without a game scene. Add it
// to the running scene beside the board; setRunning(false) stops the frames
// while timers and actions go on.

#include "board/BubMapLayer.h"

#include "core/Node.h"

namespace testing_support {

class BoardDriver : public engine::Node {
public:
    static BoardDriver* create(BubMapLayer* board) {
        BoardDriver* driver = new BoardDriver();
        driver->m_board = board;
        driver->autorelease();
        return driver;
    }
    void onEnter() override {
        engine::Node::onEnter();
        scheduleUpdate();
    }
    void update(float dt) override {
        if (m_running) {
            m_board->update(dt);
        }
    }
    void setRunning(bool running) { m_running = running; }

private:
    BubMapLayer* m_board = nullptr; ///< not retained: the scene holds both
    bool m_running = true;
};

} // namespace testing_support
