#pragma once
// A board of its own for rule tests: the fixture level (one bubble in the
// corner, cleared before each test), a field laid out from rows of keys, shots
// made and aimed by hand, and frames run in the game's order (the board's frame,
// then timers, then actions). The board runs without a game scene, so the play
// layer's calls are skipped; tests that need the play layer run the board in a
// real game scene instead (withGameScene).

#include "StagedBoardTest.h"
#include "board/LayoutMoveLayer.h"
#include "data/UiConfig.h"
#include "play/BubPrepareLayer.h"
#include "progress/UserData.h"
#include "rules/BasePot.h"
#include "rules/BulbDown.h"
#include "rules/ContactListener.h"
#include "rules/RemoveLogic.h"
#include "shell/BubPrepareScene.h"

#include "platform/SettingsStore.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

namespace rules_testing {

class RulesTest : public testing_support::StagedBoardTest {
protected:
    RulesTest() : StagedBoardTest("rules", 11) {}

    void SetUp() override {
        StagedBoardTest::SetUp();
        if (withGameScene) {
            UserData::sharedUserData()->currentLevel = level;
            engine::Director::getInstance()->replaceScene(BubPrepareScene::scene());
        } else {
            openLevel(level);
            ASSERT_NE(board, nullptr);
        }
        for (int frame = 0; frame < 1200 && !(findBoard() && board->getIsBoardReady()); ++frame) {
            runFrames(1);
        }
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->getIsBoardReady());
        world = board->getWorld();
        rules = boardRules->getRemoveLogic();
        listener = boardRules->getContactListener();
        pots = boardRules->getPots();
        clearField();
    }

    void TearDown() override {
        for (engine::Ref* held : kept) {
            held->release();
        }
        kept.clear();
        StagedBoardTest::TearDown();
        UserData::destroyInstance();
        UiConfig::destroyInstance();
        engine::SettingsStore::destroyInstance();
    }

    /// The play layer of the running game scene (tests with a game scene), or null.
    BubPrepareLayer* play() const { return gameLayer; }

    /// A field bubble under a cover (an up-object key such as "CLOUD").
    Bubbles* putCovered(const std::string& key, const std::string& cover, int row, int col) {
        LEVELDATA cell;
        cell.key = key;
        cell.x = row;
        cell.y = col;
        cell.F = cover;
        Bubbles* bubble = Bubbles::create(cell, board);
        board->placeFieldBubble(bubble, row, col);
        return bubble;
    }

    /// A type record of the fixture table.
    static BUBBLE_DATA typeOf(const std::string& key) {
        return NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(key);
    }

    /// A flying bubble parked far from the field, for records filed by hand.
    Bubbles* parkedShot(const std::string& key) {
        Bubbles* bubble = shot(key, engine::Vec2(360, 300));
        bubble->GetBody()->SetLinearVelocity(b2Vec2(0, 0));
        bubble->setIsShootBubble(false);
        return bubble;
    }

    /// A free falling bubble (as thrown at the end of a level) at a board position, at rest.
    Bubbles* dropAt(const std::string& key, const engine::Vec2& at) {
        Bubbles* bubble = put(key, 199, 0);
        board->setBubble(199, 0, nullptr);
        bubble->retain();
        board->removeFromBubbleList(bubble);
        bubble->fallBubble2();
        bubble->release();
        bubble->GetBody()->SetTransform(b2Vec2(at.x / 32.0f, at.y / 32.0f), 0.0f);
        bubble->GetBody()->SetLinearVelocity(b2Vec2(0, 0));
        return bubble;
    }

    static Contact touchOf(const Bubbles* a, const Bubbles* b) {
        return Contact{a->GetBody()->GetFixtureList(), b->GetBody()->GetFixtureList()};
    }

    /// Lays rows of space-separated keys from row 0 down; "." leaves a cell empty.
    void layField(std::initializer_list<const char*> rows) {
        layField(std::vector<const char*>(rows));
    }
    void layField(const std::vector<const char*>& rows) {
        int row = 0;
        for (const char* text : rows) {
            std::istringstream words(text);
            std::string key;
            for (int col = 0; words >> key; ++col) {
                if (key != ".") {
                    put(key, row, col);
                }
            }
            ++row;
        }
    }

    /// The field as rows of keys, as layField takes them ("." for empty), rows to `rows`.
    std::vector<std::string> field(int rows) const {
        std::vector<std::string> result;
        for (int row = 0; row < rows; ++row) {
            std::string line;
            for (int col = 0; col < GridColumnsInRow(row); ++col) {
                const Bubbles* bubble = board->getBubble(row, col);
                line += (col > 0 ? " " : "") + (bubble ? bubble->getType().key : std::string("."));
            }
            result.push_back(line);
        }
        return result;
    }

    /// A shot in flight of a type key at a board position (physics units x 32), moving
    /// at 50 m/s in direction (dx, dy).
    Bubbles* shot(const std::string& key, const engine::Vec2& at, float dx = 0, float dy = 1) {
        Bubbles* bubble =
            Bubbles::create(NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(key), board);
        bubble->initBody(world, board->getLauncherAnchorBody(), RowCol{-1, -1}, false, 1);
        board->addChild(bubble, kShooterBubbleZ);
        bubble->removeJoint();
        b2Body* body = bubble->GetBody();
        body->SetTransform(b2Vec2(at.x / 32.0f, at.y / 32.0f), 0.0f);
        const float length = std::sqrt(dx * dx + dy * dy);
        body->SetLinearVelocity(b2Vec2(50.0f * dx / length, 50.0f * dy / length));
        bubble->setIsMoving(true);
        bubble->setIsShootBubble(true);
        return bubble;
    }

    /// A shot just below a field bubble, moving up into it: it touches in the next step.
    Bubbles* shotInto(const std::string& key, const Bubbles* target, float sideways = 0) {
        const engine::Vec2 centre =
            board->getPosByRowAndCol(target->getRowIndex(), target->getColumnIndex());
        return shot(key, engine::Vec2(centre.x + sideways, centre.y - 52.0f));
    }

    /// Keeps a bubble alive past its removal for the checks that follow it.
    Bubbles* keep(Bubbles* bubble) {
        if (bubble != nullptr) {
            bubble->retain();
            kept.push_back(bubble);
        }
        return bubble;
    }

    engine::Vec2 centreOf(int row, int col) const { return board->getPosByRowAndCol(row, col); }

    /// Finds the board of the game scene once it exists; true when there is a board.
    bool findBoard() {
        if (board == nullptr && withGameScene) {
            BubPrepareScene* root = BubPrepareScene::running();
            BubPrepareLayer* layer = root ? root->getGameLayer() : nullptr;
            board = layer != nullptr ? layer->getBoard() : nullptr;
            gameLayer = layer;
            boardRules = layer != nullptr ? layer->getRules() : nullptr;
        }
        return board != nullptr;
    }

    void frames(int count) { runFrames(count); }

    /// Set by a test class's constructor: the board runs in a real game scene with its
    /// play layer (the player's current level set to `level`) instead of on its own.
    bool withGameScene = false;
    int level = 1;
    std::vector<engine::Ref*> kept;
    RemoveLogic* rules = nullptr;
    ContactListener* listener = nullptr;
    BasePot* pots = nullptr;
    BubPrepareLayer* gameLayer =
        nullptr; ///< the game scene's play layer (withGameScene), else null
};

} // namespace rules_testing
