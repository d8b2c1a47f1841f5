#pragma once
// A board of its own for the board's tests: one of the fixture levels on a
// 720 x 1280 screen, driven every frame from the scheduler as the in-game layer
// drives it (board frame, then timers and actions). The board runs without a
// game scene: the in-game layer's calls are skipped and shots never run out.

#include "StagedBoardTest.h"
#include "board/LayoutMoveLayer.h"

#include "anim/Armature.h"
#include "events/Touch.h"

namespace board_testing {

using testing_support::BoardDriver;

class BoardTest : public testing_support::StagedBoardTest {
protected:
    /// Levels of the fixture.
    static constexpr int kShortLevel = 1; ///< four rows near the top
    static constexpr int kTallLevel = 2;  ///< thirty rows
    static constexpr int kBandLevel = 3;  ///< twelve rows, the lowest in the band; tiles
    static constexpr int kNoChanceLevel = 4;

    BoardTest() : StagedBoardTest("board", 7) {}

    /// Opens a level and runs frames until the shooter bubbles are there.
    void openReadyLevel(int level) {
        openLevel(level);
        for (int frame = 0; frame < 2000 && !board->getIsBoardReady(); ++frame) {
            runFrames(1);
        }
        ASSERT_TRUE(board->getIsBoardReady());
    }

    /// A touch of the first finger (id 0) or another, in screen design units.
    static engine::Touch* finger(const engine::Vec2& at, int id = 0) {
        return engine::Touch::create(id, at);
    }

    /// Touches down at `from` and lifts at `to` within one frame.
    void tap(const engine::Vec2& from, const engine::Vec2& to) {
        engine::Touch* touch = finger(from);
        board->onTouchBegan(touch);
        touch->moveTo(to);
        board->onTouchMoved(touch);
        board->onTouchEnded(touch);
    }

    engine::Vec2 firing() const { return board->getReadyPos(kReadySlotFiring); }
};

} // namespace board_testing
