#pragma once
// A board of its own for the board's tests: one of the fixture levels on a
// 720 x 1280 screen, driven every frame from the scheduler as the in-game layer
// drives it (board frame, then timers and actions). The board runs without a
// game scene: the in-game layer's calls are skipped and shots never run out.

#include "BoardDriver.h"
#include "BubMapLayer.h"
#include "Bubbles.h"
#include "DownBubbleCSV.h"
#include "EngineTestSupport.h"
#include "GB2ShapeCache.h"
#include "GlobalData.h"
#include "LayoutMoveLayer.h"
#include "LevelCSVData.h"
#include "NewBCSVData.h"
#include "UpBubbleCSV.h"

#include "anim/Armature.h"
#include "events/Touch.h"

#include <box2d/box2d.h>

#include <cstdlib>

namespace board_testing {

using testing_support::BoardDriver;

class BoardTest : public testing_support::FixtureAssetsTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// Levels of the fixture.
    static constexpr int kShortLevel = 1;  ///< four rows near the top
    static constexpr int kTallLevel = 2;   ///< thirty rows
    static constexpr int kBandLevel = 3;   ///< twelve rows, the lowest in the band; tiles
    static constexpr int kNoChanceLevel = 4;

    void SetUp() override {
        FixtureAssetsTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(testing_support::scratchFolder("board"));
        NewBCSVData::SharedBubbleDate()->initData();
        UpBubbleCSV::SharedUpDate()->initData();
        DownBubbleCSV::SharedDownDate()->initData();
        srand48(7);
    }

    void TearDown() override {
        FixtureAssetsTest::TearDown();
        NewBCSVData::destroyInstance();
        UpBubbleCSV::destroyInstance();
        DownBubbleCSV::destroyInstance();
        LevelCSVData::destroyInstance();
        GB2ShapeCache::destroyInstance();
        GlobalData::destroyInstance();
    }

    /// Builds the board of a fixture level and puts it on stage (no frame run yet).
    void openLevel(int level) {
        world = new b2World(b2Vec2(0.0f, -15.0f));
        world->SetAllowSleeping(true);
        world->SetContinuousPhysics(true);
        board = BubMapLayer::create(level, nullptr, world);
        ASSERT_NE(board, nullptr);
        scene->addChild(board);
        driver = BoardDriver::create(board);
        scene->addChild(driver);
    }

    /// Opens a level and runs frames until the shooter bubbles are there.
    void openReadyLevel(int level) {
        openLevel(level);
        for (int frame = 0; frame < 2000 && !board->getIsBoardReady(); ++frame) {
            runFrames(1);
        }
        ASSERT_TRUE(board->getIsBoardReady());
    }

    /// Frames until the time has passed (rounded up to whole frames).
    void seconds(float time) { runFrames(static_cast<int>(time / kFrame) + 1); }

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

    /// A field bubble of a type key placed in a cell.
    Bubbles* put(const std::string& key, int row, int col) {
        LEVELDATA cell;
        cell.key = key;
        cell.x = row;
        cell.y = col;
        Bubbles* bubble = Bubbles::create(cell, board);
        board->placeFieldBubble(bubble, row, col);
        return bubble;
    }

    /// Takes every field bubble away without a trace.
    void clearField() {
        const std::vector<Bubbles*> field = board->getBubbleList();
        for (Bubbles* bubble : field) {
            if (bubble->isInGrid()) {
                board->setBubble(bubble->getRowIndex(), bubble->getColumnIndex(), nullptr);
            }
            bubble->retain();
            board->removeFromBubbleList(bubble);
            bubble->removeBubble2();
            bubble->release();
        }
    }

    b2World* world = nullptr; ///< deleted by the board
    BubMapLayer* board = nullptr;
    BoardDriver* driver = nullptr;
};

} // namespace board_testing
