// The play layer's end of a game: the decision, the saved result, the lose
// flow with its one offer of extra shots, leaving the game, what the dump
// reads, and the sound cue of every game event.
#include "play/BubPrepareLayer.h"

#include "board/BubMapLayer.h"
#include "board/GameRandom.h"
#include "play/LevelResult.h"
#include "play/LoseOffer.h"
#include "play/PlayLayerSupport.h"
#include "rules/RemoveLogic.h"

#include "menus/BubbleActing.h"
#include "menus/BubblePraise.h"
#include "menus/BubbleVictory.h"
#include "menus/DialogLayer.h"
#include "menus/PapawRebirth.h"
#include "menus/SceneMaker.h"

#include "data/DataPaths.h"
#include "data/LevelCSVData.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "events/NotificationCenter.h"
#include "render/LabelAtlas.h"

using engine::Vec2;
using playlayer::kResurrectionKey;
using playlayer::numberText;
using playlayer::playEffect;
using playlayer::store;
using playlayer::visibleSize;

namespace {

constexpr const char* kHaveRateKey = "HAVE_RATE";
constexpr const char* kHaveRateLevelKey = "HAVE_RATE_LEVEL";
// After a reached goal the rate dialog needs a level above the stored value, so with this default
// level 6 is the first that can bring it up instead of the result.
constexpr int kHaveRateLevelDefault = 5;
constexpr int kReviveCoins = 10;

} // namespace

// End of game -------------------------------------------------------------------------------

void BubPrepareLayer::gameOver() {
    // use_complate is set before startWin(), so a later call passes this branch and goes on to the
    // decision below.
    if (!goal.game_win && goal._gain_goalnum >= goal.target && !use_complate) {
        // The goal was reached while fly-ins were still on their way.
        use_complate = true;
        startWin();
        return;
    }
    // used_gameover stays set until the offer or the added shots clear it, so repeated calls in
    // between decide nothing twice.
    if (used_gameover) {
        return;
    }
    used_gameover = true;
    const int reached = getStarNum();
    GlobalData* globals = GlobalData::sharedGlobalData();
    globals->setCurrentGainScoreandStar(score, reached);
    if (isGoalReached()) {
        // A reached goal without a star is not a win: nothing is saved and setGameWin(false) is
        // called, though the same dialogs follow.
        const bool won = reached >= 1;
        if (won) {
            saveData(reached);
        }
        globals->setGameWin(won);
        gameEnding = true;
        cues.musciStopfeiteng();
        if (level > store()->getIntegerForKey(kHaveRateLevelKey, kHaveRateLevelDefault)) {
            openRateDialog();
        } else {
            openResultDialog();
        }
        return;
    }
    if (ball_number < 1) {
        globals->setGameWin(false);
        if (goal.flyInsPending()) {
            goal.holdLoseFlowForFlyIns(); // the last arrival runs the lose flow again
        }
        setAddBubblePannelVisible(true);
    }
}

// The level handed over is UserData's currentLevel, not this layer's own level, so the result has
// to be saved before goToNextLevel() advances it.
void BubPrepareLayer::saveData(int reached) {
    LevelResult::save(*UserData::sharedUserData(), UserData::sharedUserData()->currentLevel, score,
                      reached,
                      UiConfig::getInstance()->getMaxConfigLevel(content::kLevelFileFormat));
}

// Runs the lose flow. The stored kResurrectionKey count picks the path: at 0 the one offer is made
// and the count becomes 1, at any other value the result opens instead. With show false nothing is
// opened or stored.
void BubPrepareLayer::setAddBubblePannelVisible(bool show) {
    // A declined revive leaves its result on the running scene, not on this layer.
    if (isResultShown() || hasChildWithTag(kReviveDialogTag)) {
        return;
    }
    const int offers = store()->getIntegerForKey(kResurrectionKey, 0);
    if (offers != 0) {
        if (show) {
            gameEnding = true;
            cues.musciStopfeiteng();
            openResultDialog();
        }
        return;
    }
    if (!show) {
        return;
    }
    // Counted before the dialog opens, so losing again after the extra shots finds a count that is
    // not 0 and leads to the result.
    store()->setIntegerForKey(kResurrectionKey, offers + 1);
    // Opens the guard in gameOver() so that a later call can decide the game again. Meanwhile the
    // check at the top of this method keeps a second offer from stacking on the first.
    used_gameover = false;
    const int r = RandomIndex(100);
    const LoseOffer::Dialog offer = LoseOffer::choose(
        OpJni::callIsVideoReady(), store()->getBoolForKey(kHaveRateKey, false), level, r);
    cues.musciStopfeiteng();
    if (offer == LoseOffer::Dialog::Rate) {
        openRateDialog();
    } else {
        openReviveDialog();
    }
}

void BubPrepareLayer::openResultDialog() {
    if (isResultShown()) {
        return;
    }
    if (BubbleVictory* result = BubbleVictory::create()) {
        addChild(result, kResultDialogZ, kResultDialogTag);
    }
}

void BubPrepareLayer::openReviveDialog() {
    if (PapawRebirth* revive = PapawRebirth::create(this)) {
        addChild(revive, kReviveDialogZ, kReviveDialogTag);
    }
}

// Shares its z order and tag with the revive dialog, so the check for an open offer and the
// removal in GameResurrection() work for either one.
void BubPrepareLayer::openRateDialog() {
    if (BubblePraise* rate = BubblePraise::create(this)) {
        addChild(rate, kReviveDialogZ, kReviveDialogTag);
    }
}

void BubPrepareLayer::toWinlayer() {
    gameEnding = true;
    openResultDialog();
}

// Closes the offer and resumes the game with free shots, as add3Bubble1() takes no coins. The
// argument is unused, which lets lateGameResurrection1() pass null.
void BubPrepareLayer::GameResurrection(engine::Ref*) {
    removeChildByTag(kReviveDialogTag);
    playEffect("buy");
    add3Bubble1();
    used_gameover = false;
}

void BubPrepareLayer::lateGameResurrection() {
    scheduleOnce(
        "lateGameResurrection", [this](float dt) { lateGameResurrection1(dt); }, 1.0f);
}

void BubPrepareLayer::lateGameResurrection1(float) {
    GameResurrection(nullptr);
}

// Adds kReviveShots shots and puts play back in motion. The count rises first because
// reduceBubble() writes it to the label; both ending flags are cleared last, so gameOver() can
// decide the game again.
void BubPrepareLayer::add3Bubble(bool free) {
    ball_number += LoseOffer::kReviveShots;
    if (!free) {
        GlobalData* globals = GlobalData::sharedGlobalData();
        globals->AddUserGold(-kReviveCoins);
    }
    // Taking 0 shots leaves the count alone but still runs the rest of reduceBubble(): the goal
    // recount, the skill flag, the notification, the sound and the label.
    reduceBubble(0);
    board->initReadyBubble();
    if (RemoveLogic* rules = getRemoveLogic()) {
        rules->endOfPlay().resumePlay();
    }
    used_gameover = false;
    gameEnding = false;
}

void BubPrepareLayer::add3Bubble1() {
    add3Bubble(true);
}

void BubPrepareLayer::reduceBubble(int n) {
    checkGameCollect();
    cleanUseSkillFlag();
    engine::NotificationCenter::getInstance()->postNotification("shoot_the_first_bubble");
    playEffect("shoot");
    ball_number -= n;
    styleLaveBubbleLabel();
}

void BubPrepareLayer::styleLaveBubbleLabel() {
    if (!laveBubbleLabel) {
        return;
    }
    laveBubbleLabel->setString(numberText(ball_number));
    // The first record whose num is above the count wins, so the records need ascending nums. With
    // nums 5 and 10, 4 shots left take the first and 5 take the second; 10 match neither and the
    // label keeps its last look.
    for (const LAVEBUBBLECOLOR& style : UiConfig::getInstance()->lavebubblecolor) {
        if (style.num > ball_number) {
            laveBubbleLabel->setColor(engine::Color3B(static_cast<uint8_t>(style.colorr),
                                                      static_cast<uint8_t>(style.colorg),
                                                      static_cast<uint8_t>(style.colorb)));
            laveBubbleLabel->setScaleX(style.scalx);
            laveBubbleLabel->setScaleY(style.scaly);
            break;
        }
    }
}

void BubPrepareLayer::goToNextLevel(engine::Ref* sender) {
    UserData* record = UserData::sharedUserData();
    // At the highest configured level currentLevel stays put, so unless the check below leads to
    // the map the same level is played again.
    if (record->currentLevel <
        UiConfig::getInstance()->getMaxConfigLevel(content::kLevelFileFormat)) {
        ++record->currentLevel;
    }
    // A next level that cannot be played is not opened: the map's bar says why.
    if (record->currentLevel > UiConfig::getInstance()->levelCount ||
        !LevelCSVData::getInstance()->levelProblem(record->currentLevel).empty()) {
        if (SceneMaker* scenes = SceneMaker::installed()) {
            engine::Director::getInstance()->replaceScene(scenes->levelMapScene());
        }
        return;
    }
    replayGameMainUi(sender);
}

void BubPrepareLayer::replayGameMainUi(engine::Ref*) {
    const bool gift = UserData::sharedUserData()->currentLevel > 5;
    GlobalData* globals = GlobalData::sharedGlobalData();
    globals->setGiftShow(gift);
    globals->setGiftOrGame(gift);
    engine::Director::getInstance()->replaceScene(BubbleActing::scene());
}

void BubPrepareLayer::gotoLevelScrollLayer(engine::Ref*) {
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    engine::Director::getInstance()->replaceScene(BubbleActing::scene());
}

// Read by the dump ------------------------------------------------------------------------

bool BubPrepareLayer::isReviveOffered() const {
    // Reads the stored count and not the dialog, so it is true from the moment the offer is
    // counted and stays true after the dialog has closed.
    return store()->getIntegerForKey(kResurrectionKey, 0) != 0;
}

bool BubPrepareLayer::isResultShown() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return hasChildWithTag(kResultDialogTag) ||
           (running && running->getChildByTag(kResultDialogTag));
}

std::vector<std::string> BubPrepareLayer::openDialogNames() const {
    // Dialogs on the running scene (a result opened by the revive dialog, the
    // coins reward) lie over the whole game layer.
    std::vector<std::string> names;
    // Walks the direct children backwards, so the last child is named first. With the scene
    // collected before this layer, the list runs from the top dialog down.
    auto collect = [&names](const engine::Node* parent) {
        const auto& children = parent->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (dynamic_cast<const DialogLayer*>(*it)) {
                names.emplace_back((*it)->getClassName());
            }
        }
    };
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        collect(running);
    }
    collect(this);
    return names;
}
