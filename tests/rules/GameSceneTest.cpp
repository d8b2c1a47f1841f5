// The rules with the play layer of a real game scene: what the pots and the
// thrown shots of a won level add to the play state.

#include "BasePot.h"
#include "BubMapLayer.h"
#include "BubPrepareLayer.h"
#include "BubPrepareScene.h"
#include "DownBubbleCSV.h"
#include "EngineTestSupport.h"
#include "GB2ShapeCache.h"
#include "GlobalData.h"
#include "LevelCSVData.h"
#include "LogCapture.h"
#include "NewBCSVData.h"
#include "RemoveLogic.h"
#include "UiConfig.h"
#include "UpBubbleCSV.h"
#include "UserData.h"

#include "platform/SettingsStore.h"

#include <cstdlib>

namespace {

class GameSceneTest : public testing_support::FixtureAssetsTest {
protected:
    void SetUp() override {
        FixtureAssetsTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(
            testing_support::scratchFolder("rules-game"));
        NewBCSVData::SharedBubbleDate()->initData();
        UpBubbleCSV::SharedUpDate()->initData();
        DownBubbleCSV::SharedDownDate()->initData();
        srand48(5);
        engine::Director::getInstance()->replaceScene(BubPrepareScene::scene());
        for (int frame = 0; frame < 1200 && (board() == nullptr || !board()->getIsBoardReady());
             ++frame) {
            runFrames(1);
        }
        ASSERT_NE(board(), nullptr);
        ASSERT_TRUE(board()->getIsBoardReady());
    }

    void TearDown() override {
        FixtureAssetsTest::TearDown();
        GlobalData::destroyInstance();
        UserData::destroyInstance();
        UiConfig::destroyInstance();
        LevelCSVData::destroyInstance();
        NewBCSVData::destroyInstance();
        UpBubbleCSV::destroyInstance();
        DownBubbleCSV::destroyInstance();
        GB2ShapeCache::destroyInstance();
        engine::SettingsStore::destroyInstance();
    }

    BubPrepareLayer* play() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        engine::Node* root = running ? running->getChildByTag(kGameSceneRootTag) : nullptr;
        return root ? dynamic_cast<BubPrepareLayer*>(root->getChildByTag(kGameLayerTag)) : nullptr;
    }
    BubMapLayer* board() const { return play() != nullptr ? play()->getBoard() : nullptr; }
};

TEST_F(GameSceneTest, EachPotAddsItsPointsToTheScore) {
    struct Case {
        int opening;
        int points;
    };
    const Case cases[] = {{50001, 1000}, {50002, 200}, {50003, 500}, {50004, 500}, {50005, 200}};
    for (const Case& c : cases) {
        const int before = play()->getScore();
        board()->getPots()->playTubeBall(c.opening);
        EXPECT_EQ(play()->getScore() - before, c.points) << c.opening;
    }
}

TEST_F(GameSceneTest, WonLevelThrowsEveryShotLeftATenthOfASecondApart) {
    testing_support::LogCapture log;
    const int shots = play()->getLaveBubbleNum();
    ASSERT_EQ(shots, 7);
    board()->getRemoveLogic()->completiong();
    // The first throw comes 0.3 s after the sweep: 0.2 s to start, then every 0.1 s.
    runFrames(15); // 0.25 s
    EXPECT_EQ(play()->getLaveBubbleNum(), shots);
    for (int thrown = 1; thrown <= shots; ++thrown) {
        runFrames(6); // 0.1 s
        EXPECT_EQ(play()->getLaveBubbleNum(), shots - thrown) << thrown;
    }
    for (int frame = 0; frame < 60 * 20 && board()->getRemoveLogic()->finishedResult().empty();
         ++frame) {
        runFrames(1);
    }
    EXPECT_FALSE(board()->getRemoveLogic()->finishedResult().empty());
    int swallowed = 0;
    for (int position = 0; position < BasePot::kPotCount; ++position) {
        swallowed += board()->getPots()->swallowedAt(position);
    }
    // The small fixture pots do not funnel: a shot may stop on a rim and is then taken out.
    EXPECT_EQ(swallowed + log.count({"came to rest"}), shots) << "every thrown shot ends";
}

} // namespace
