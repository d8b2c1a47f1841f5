#pragma once
// A board of the test folder's fixture levels put on stage without a game
// scene, for the board's and the rules' tests: the three type tables read from
// the fixtures, a scratch data folder of the test's own, a seeded random
// source, the board driven every frame by a BoardDriver, and field bubbles
// placed and cleared by hand. Every table single instance the board reads is
// deleted after each test.

#include "BoardDriver.h"
#include "EngineTestSupport.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GB2ShapeCache.h"
#include "data/DownBubbleCSV.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "progress/GlobalData.h"
#include "rules/RulesOfBoard.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class StagedBoardTest : public FixtureAssetsTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    /// `area` names the scratch folder (under the build folder); `seed` the random source's.
    StagedBoardTest(const char* area, long seed) : m_area(area), m_seed(seed) {}

    void SetUp() override {
        FixtureAssetsTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(scratchFolder(m_area));
        NewBCSVData::SharedBubbleDate()->initData();
        UpBubbleCSV::SharedUpDate()->initData();
        DownBubbleCSV::SharedDownDate()->initData();
        srand48(m_seed);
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

    /// Builds the board of a fixture level, with the game's rules and its own world,
    /// and puts it on stage with its driver (no frame run yet).
    void openLevel(int level) {
        auto made = std::make_unique<RulesOfBoard>();
        boardRules = made.get();
        board = BubMapLayer::create(level, std::move(made));
        ASSERT_NE(board, nullptr);
        world = board->getWorld();
        scene->addChild(board);
        driver = BoardDriver::create(board);
        scene->addChild(driver);
    }

    /// Frames until the time has passed (rounded up to whole frames).
    void seconds(float time) { runFrames(static_cast<int>(time / kFrame) + 1); }

    /// A field bubble of a type key in a cell; key "KEY:C" also sets the colour index.
    Bubbles* put(const std::string& key, int row, int col) {
        LEVELDATA cell;
        const size_t colon = key.find(':');
        cell.key = key.substr(0, colon);
        cell.C = colon == std::string::npos ? 0 : std::atoi(key.c_str() + colon + 1);
        cell.x = row;
        cell.y = col;
        Bubbles* bubble = Bubbles::create(cell, board);
        board->placeFieldBubble(bubble, row, col);
        return bubble;
    }

    /// Takes every field bubble away without a trace (no score, no animation).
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

    b2World* world = nullptr;           ///< the board's
    RulesOfBoard* boardRules = nullptr; ///< the board's rules (owned by the board)
    BubMapLayer* board = nullptr;
    BoardDriver* driver = nullptr; ///< null when the board runs in a game scene

private:
    const char* m_area;
    long m_seed;
};

} // namespace testing_support
