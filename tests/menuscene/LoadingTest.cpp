// The menu scene's loading step: what it registers, in which order, and what
// it shows before and after.

#include "MenuSceneTestSupport.h"

#include "shell/AnimationFileList.h"

namespace menutest {
namespace {

struct PatternCase {
    const char* path;
    int count;
    std::vector<std::string> files;
};

TEST(AnimationFileListTest, CountsAndPatternsGiveTheNumberedFiles) {
    const PatternCase cases[] = {
        {"zb_effect/zb_a/zb_a.ExportJson", 0, {"zb_effect/zb_a/zb_a.ExportJson"}},
        {"zb_effect/zb_a/zb_a.ExportJson", -4, {"zb_effect/zb_a/zb_a.ExportJson"}},
        {"zb_effect/zb_gem%d/zb_gem%d.ExportJson",
         3,
         {"zb_effect/zb_gem1/zb_gem1.ExportJson", "zb_effect/zb_gem2/zb_gem2.ExportJson",
          "zb_effect/zb_gem3/zb_gem3.ExportJson"}},
        // A data file is not a format string: anything but "%d" stays as written.
        {"fx/%s%n/fx%d.ExportJson", 2, {"fx/%s%n/fx1.ExportJson", "fx/%s%n/fx2.ExportJson"}},
        {"fx/100%%/fx%d.ExportJson%", 1, {"fx/100%%/fx1.ExportJson%"}},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(AnimationFileList::filesOf(c.path, c.count), c.files)
            << c.path << " x" << c.count;
    }
}

class LoadingTest : public MenuSceneTest {
protected:
    /// The tracks started on the music channel so far.
    std::vector<std::string> musicStarts() const {
        std::vector<std::string> tracks;
        for (const engine::AudioRequest& request : audio->requests()) {
            if (request.kind == engine::AudioRequest::Kind::PlayMusic) {
                tracks.push_back(request.path);
            }
        }
        return tracks;
    }
};

TEST_F(LoadingTest, RegistersEveryTypesFilesThenTheFixedOnesInOrderAndThenStartsTheMusic) {
    // A later launch: the first one switches the music on (and so starts it)
    // while it sets up the player record.
    GlobalData::sharedGlobalData();
    restart();
    startEngine();
    engine::Director::getInstance()->runWithScene(OnlyScene::scene(OnlyScene::kShowWelcome));
    OnlyScene* menu = OnlyScene::running();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), 42);

    // Before 0.2 s: only the loading screen, nothing loaded, no music.
    runSeconds(0.1f);
    EXPECT_FALSE(menu->isLoaded());
    EXPECT_NE(menu->getChildByTag(OnlyScene::kLoadingBackgroundTag), nullptr);
    EXPECT_EQ(menu->getWelcomeScreen(), nullptr);
    EXPECT_TRUE(NewBCSVData::SharedBubbleDate()->GetBubbleDate().empty());
    EXPECT_EQ(musicStarts(), std::vector<std::string>{});

    runSeconds(0.3f);
    ASSERT_TRUE(menu->isLoaded());
    std::vector<std::string> expected = {
        // bubble types in table order; the gem pattern gives three files, a
        // negative count the path itself, a row without a file none, and a
        // pattern of other conversions its text as written (a missing file)
        "zb_effect/zb_hong/zb_hong.ExportJson",
        "zb_effect/zb_gem1/zb_gem1.ExportJson",
        "zb_effect/zb_gem2/zb_gem2.ExportJson",
        "zb_effect/zb_gem3/zb_gem3.ExportJson",
        "zb_effect/zb_rock/zb_rock.ExportJson",
        "zb_effect/%s%n.ExportJson",
        "zb_effect/%s%n.ExportJson",
        // then the down table, then the up table
        "zb_effect/zb_tile/zb_tile.ExportJson",
        "zb_effect/zb_cloud/zb_cloud.ExportJson",
    };
    // then the game's own list of the fixed effects (the coin's registered below)
    const std::vector<std::string> fixed = AnimationFileList::fixedEffectFiles();
    expected.insert(expected.end(), fixed.begin(), fixed.end());
    EXPECT_EQ(OnlyScene::animationFiles(), expected);
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* present :
         {"zb_effect/zb_gem1/zb_gem1.ExportJson", "zb_effect/zb_gem3/zb_gem3.ExportJson",
          "zb_effect/zb_coin/zb_coin.ExportJson"}) {
        EXPECT_TRUE(armatures->isFileRegistered(present)) << present;
    }
    EXPECT_NE(armatures->getArmatureData("zb_gem2"), nullptr);
    EXPECT_EQ(musicStarts(), std::vector<std::string>{"voice/bgm.ogg"});

    // The loading screen gives way to the welcome screen at the next 0.1 s check.
    EXPECT_EQ(menu->getChildByTag(OnlyScene::kLoadingBackgroundTag), nullptr);
    ASSERT_NE(menu->getWelcomeScreen(), nullptr);
    EXPECT_EQ(menu->getWelcomeScreen()->getParent(), menu);
    EXPECT_EQ(menu->getLevelMap(), nullptr);
}

TEST_F(LoadingTest, OnATabletTheLoadingPictureAndWheelAreNotStretchedWithTheBackground) {
    startEngine(1536, 2048); // the background is stretched 4 : 3 over 960 x 1280
    engine::Director::getInstance()->runWithScene(OnlyScene::scene(OnlyScene::kShowWelcome));
    engine::Node* background =
        OnlyScene::running()->getChildByTag(OnlyScene::kLoadingBackgroundTag);
    ASSERT_NE(background, nullptr);
    int pictures = 0;
    for (engine::Node* holder : background->getChildren()) {
        for (engine::Node* picture : holder->getChildren()) {
            const engine::Vec2 origin = picture->convertToWorldSpace(engine::Vec2(0, 0));
            const float across =
                (picture->convertToWorldSpace(engine::Vec2(100, 0)) - origin).length();
            const float up = (picture->convertToWorldSpace(engine::Vec2(0, 100)) - origin).length();
            EXPECT_NEAR(across, up, 1e-2)
                << static_cast<engine::Sprite*>(picture)->getTexturePath();
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 2);
}

TEST_F(LoadingTest, TheWayBackFromAGameOpensTheLevelMapWithoutTheWelcomeScreen) {
    OnlyScene* menu = openMenuScene(OnlyScene::kShowLevelMap);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getWelcomeScreen(), nullptr);
    ASSERT_NE(menu->getLevelMap(), nullptr);
    EXPECT_EQ(menu->getLevelMap()->getTag(), EnterLayer::kTag);
    EXPECT_TRUE(callsOf("callStartRewardAwaken").empty());
}

TEST_F(LoadingTest, TagsNoLayerSendsChangeNothing) {
    OnlyScene* menu = openMenuScene(OnlyScene::kShowWelcome);
    BubbleStart* welcome = menu->getWelcomeScreen();
    for (int tag : {0, -1, 19993, 6001, 42}) {
        menu->removeThisNode(tag, welcome);
    }
    runFrames(1);
    EXPECT_EQ(menu->getWelcomeScreen(), welcome);
    EXPECT_EQ(welcome->getParent(), menu);
    EXPECT_EQ(menu->getLevelMap(), nullptr);
    EXPECT_EQ(menu->getVideoOffer(), nullptr);
}

} // namespace
} // namespace menutest
