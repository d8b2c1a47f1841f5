/*
 * Decides how a game ends and opens the matching dialog. Control comes in through atRest or
 * through GoalCounter's answers given to follow, and goes on to startWin for the sweep or to
 * loseFlow, which makes one offer and after that shows the lost result. The decided flag blocks a
 * second decision until loseFlow or playResumed clears it, while ending, once set, lasts until
 * playResumed. The count of offers is kept in the key-value store, and atRest writes the outcome
 * to GlobalData before it opens a dialog.
 */
#include "play/EndOfGameFlow.h"

#include "board/GameRandom.h"
#include "play/LevelResult.h"
#include "play/LoseOffer.h"
#include "play/PlayCues.h"
#include "play/PlayDialogs.h"
#include "play/PlayLayerSupport.h"
#include "play/PlayState.h"
#include "rules/RemoveLogic.h"
#include "rules/RulesOfBoard.h"

#include "menus/BubbleActing.h"
#include "menus/SceneMaker.h"

#include "data/DataPaths.h"
#include "data/LevelCSVData.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "core/Director.h"

using playlayer::store;

namespace {

/// Offers of extra shots made in this game (0 or 1).
constexpr const char* kResurrectionKey = "GAME_RESURRECTION";
constexpr const char* kHaveRateKey = "HAVE_RATE";
constexpr const char* kHaveRateLevelKey = "HAVE_RATE_LEVEL";
// Applies while nothing is stored: the test is level > 5, so level 6 is the first whose reached
// goal opens the rate dialog in place of the result.
constexpr int kHaveRateLevelDefault = 5;

} // namespace

EndOfGameFlow::EndOfGameFlow(PlayState& playState, PlayDialogs& playDialogs, PlayCues& playCues,
                             RulesOfBoard& boardRules)
    : state(playState), dialogs(playDialogs), cues(playCues), rules(boardRules) {
    // The store outlives this object; a 1 left there would send the first loss straight to the
    // result without an offer.
    store()->setIntegerForKey(kResurrectionKey, 0);
}

void EndOfGameFlow::atRest() {
    GoalCounter& goal = state.goal;
    // Fly-ins started are compared here, not the shown count. The decided flag stays false on this
    // path, so the rest after the sweep can still take the decision below.
    if (!goal.game_win && goal._gain_goalnum >= goal.target && !winStarted) {
        // The goal was reached while fly-ins were still on their way.
        winStarted = true;
        startWin();
        return;
    }
    if (decided) {
        return;
    }
    // Set before the cases are told apart: a call with shots left and the goal still open uses up
    // the decision, and later calls do nothing until the flag is cleared.
    decided = true;
    const int reached = state.starNum();
    GlobalData* globals = GlobalData::sharedGlobalData();
    globals->setCurrentGainScoreandStar(state.score, reached);
    if (goal.goalReached() || goal.shownReached()) {
        // Reaching the goal is not enough: with 0 stars nothing is saved and the game is marked as
        // not won, though it still ends here.
        const bool won = reached >= 1;
        if (won) {
            saveResult(reached);
        }
        globals->setGameWin(won);
        ending = true;
        cues.musciStopfeiteng();
        if (state.level > store()->getIntegerForKey(kHaveRateLevelKey, kHaveRateLevelDefault)) {
            dialogs.openRate();
        } else {
            dialogs.openResult();
        }
        return;
    }
    if (state.shotsLeft < 1) {
        globals->setGameWin(false);
        if (goal.flyInsPending()) {
            goal.holdLoseFlowForFlyIns(); // the last arrival runs the lose flow again
        }
        loseFlow(true);
    }
}

void EndOfGameFlow::follow(GoalCounter::Next next) {
    switch (next) {
    case GoalCounter::Next::StartWin:
        startWin();
        break;
    case GoalCounter::Next::ResumeLoseFlow:
        loseFlow(true);
        break;
    case GoalCounter::Next::Nothing:
        break;
    }
}

void EndOfGameFlow::startWin() {
    ending = true;
    // Without remove logic no sweep runs, but the game already counts as ending.
    if (RemoveLogic* removal = rules.getRemoveLogic()) {
        removal->endOfPlay().completiong();
    }
}

void EndOfGameFlow::saveResult(int reached) {
    // The level is taken from the player record, which goToNextLevel raises, so saving has to
    // happen before that.
    LevelResult::save(*UserData::sharedUserData(), UserData::sharedUserData()->currentLevel,
                      state.score, reached,
                      UiConfig::getInstance()->getMaxConfigLevel(content::kLevelFileFormat));
}

void EndOfGameFlow::loseFlow(bool show) {
    // A declined revive leaves its result on the running scene, not on the layer.
    if (dialogs.isResultShown() || dialogs.isReviveOpen()) {
        return;
    }
    const int offers = store()->getIntegerForKey(kResurrectionKey, 0);
    if (offers != 0) {
        if (show) {
            ending = true;
            cues.musciStopfeiteng();
            dialogs.openResult();
        }
        return;
    }
    if (!show) {
        return;
    }
    // Counted before the dialog opens, so the next loss reads 1 and goes to the result. Clearing
    // decided lets the rest after the extra shots be judged again.
    store()->setIntegerForKey(kResurrectionKey, offers + 1);
    decided = false;
    const int r = RandomIndex(100);
    const LoseOffer::Dialog offer = LoseOffer::choose(
        OpJni::callIsVideoReady(), store()->getBoolForKey(kHaveRateKey, false), state.level, r);
    cues.musciStopfeiteng();
    if (offer == LoseOffer::Dialog::Rate) {
        dialogs.openRate();
    } else {
        dialogs.openRevive();
    }
}

void EndOfGameFlow::showResult() {
    ending = true;
    dialogs.openResult();
}

void EndOfGameFlow::playResumed() {
    if (RemoveLogic* removal = rules.getRemoveLogic()) {
        removal->endOfPlay().resumePlay();
    }
    decided = false;
    ending = false;
}

bool EndOfGameFlow::isReviveOffered() const {
    return store()->getIntegerForKey(kResurrectionKey, 0) != 0;
}

void EndOfGameFlow::goToNextLevel() {
    UserData* record = UserData::sharedUserData();
    // On the last configured level the number stays as it is, so the same level is played again.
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
    replay();
}

void EndOfGameFlow::replay() {
    // Level 5 gives false and level 6 true, and both flags take the same value.
    const bool gift = UserData::sharedUserData()->currentLevel > 5;
    GlobalData* globals = GlobalData::sharedGlobalData();
    globals->setGiftShow(gift);
    globals->setGiftOrGame(gift);
    engine::Director::getInstance()->replaceScene(BubbleActing::scene());
}

void EndOfGameFlow::toLevelMap() {
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    engine::Director::getInstance()->replaceScene(BubbleActing::scene());
}
