// The play layer's construction, frame, input, dialogs and shots. Goal
// counting, scoring and skills are in BubPrepareLayerScoring.cpp.
#include "play/BubPrepareLayer.h"

#include "board/BubMapLayer.h"
#include "play/EndOfGameFlow.h"
#include "play/LoseOffer.h"
#include "play/PlayDialogs.h"
#include "play/PlayLayerSupport.h"
#include "rules/RulesOfBoard.h"

#include "data/DownBubbleCSV.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"

#include "events/NotificationCenter.h"
#include "render/TextureCache.h"
#include "ui/LayoutReader.h"

#include <algorithm>

using playlayer::playEffect;

namespace {

constexpr int kReviveCoins = 10;

} // namespace

// Construction ------------------------------------------------------------------

BubPrepareLayer::BubPrepareLayer() {
    // The flag lives in the shared GlobalData and outlasts a layer, so it is cleared here for each
    // new game.
    GlobalData::sharedGlobalData()->setfreeFuhuo(false);
}

BubPrepareLayer::~BubPrepareLayer() {
    // onExit does this too, but a layer that never reached the stage gets no onExit, and its
    // observers capture this.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // Balances the retain each kept label was given.
    for (RisingLabel& rising : risingBigScores) {
        rising.label->release();
    }
}

BubPrepareLayer* BubPrepareLayer::create(int level) {
    auto* layer = new BubPrepareLayer();
    return engine::autoreleaseCreated(layer, layer->init(level));
}

// The order matters: the board comes first because the later parts work on it and its rules, the
// dialogs precede the ending that uses them, and the display is built before readUiConfig and
// refreshShow write to it.
bool BubPrepareLayer::init(int level) {
    if (!Layer::init()) {
        return false;
    }
    state.level = level;
    auto boardRules = std::make_unique<RulesOfBoard>();
    // The board takes ownership in the next step, so the plain pointer is kept now, while the
    // unique_ptr still holds the rules.
    rules = boardRules.get();
    board = BubMapLayer::create(level, std::move(boardRules));
    if (!board) {
        // The rules were moved into the failed create() and are gone; null makes getRemoveLogic()
        // answer null instead of using a dead pointer.
        rules = nullptr;
        return false;
    }
    addChild(board);
    setTag(kTag);
    dialogs = std::make_unique<PlayDialogs>(*this, *this, level);
    ending = std::make_unique<EndOfGameFlow>(state, *dialogs, cues, *rules);
    OpJni::hiddenBanner();
    display.build(
        *this, *board, level, cues,
        {[this](engine::Widget* sender, engine::TouchPhase phase) { onSkillButton(sender, phase); },
         [this](engine::Widget* sender, engine::TouchPhase phase) { onButton(sender, phase); }});
    replaceComboBoneWithLabel();
    readUiConfig();
    observeNotifications();
    refreshShow();
    // Only a complete play layer takes the board's calls.
    board->setGameEvents(this, &cues);
    rules->setEvents(this);
    return true;
}

RemoveLogic* BubPrepareLayer::getRemoveLogic() const {
    return rules ? rules->getRemoveLogic() : nullptr;
}

// Copies what the game needs from the configuration and the level data into the play state and the
// display. The level number is not passed to LevelCSVData here, so the shared data must already
// hold this level.
void BubPrepareLayer::readUiConfig() {
    UiConfig* config = UiConfig::getInstance();
    const SELECTEDSKILL& mainskill = config->mainskill;
    skillItemIndices = {mainskill.first, mainskill.second, mainskill.three};
    display.showSkillItems(skillItemIndices, {mainskill.fscal, mainskill.sscal, mainskill.tscal});

    LevelCSVData* levelData = LevelCSVData::getInstance();
    // The first record with the goal's key wins; without a match the fly scale stays 1 and both
    // movement names stay empty.
    for (const GOALMAP& record : config->goalmaps) {
        if (record.key == levelData->goalKey) {
            display.showGoalPicture(record.picpath, record.scal);
            goalFlyScale = record.armscal;
            goalFlyMovement = record.fly;
            goalCollectMovement = record.collect;
            break;
        }
    }

    // Type 0 looks the goal up among the down-bubble records, types 1 and 2 among the bubble
    // records. Another type, or a key not found, leaves goalArmName empty.
    state.levelType = levelData->levelType;
    goalArmName.clear();
    if (state.levelType == 0) {
        for (const Down_Ddata& tile : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
            if (tile.key == levelData->goalKey) {
                goalArmName = tile.animName;
                break;
            }
        }
    } else if (state.levelType == 1 || state.levelType == 2) {
        for (const BUBBLE_DATA& type : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
            if (type.key == levelData->goalKey) {
                goalArmName = type.animName;
                break;
            }
        }
    }
    state.goal = GoalCounter(state.levelType, levelData->goalNumber);
    state.stars = StarProgress(levelData->star1, levelData->star2, levelData->star3);
    // Gift bubbles add to the level's own shots: 30 with 3 gifts starts the game at 33.
    state.shotsLeft = levelData->ballNumber + GlobalData::sharedGlobalData()->takeGiftBubbleNum();
}

void BubPrepareLayer::observeNotifications() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, "buy_xn_nnn_msg", [this](engine::Ref*) {
        dialogs->shopClosed();
        refreshShow();
    });
    // The pause and result dialogs post different names for the same wish, so each group of names
    // shares one action.
    for (const char* name : {"pause_replay_msg", "result_replay_msg"}) {
        centre->addObserver(this, name, [this](engine::Ref*) { ending->replay(); });
    }
    for (const char* name : {"pause_menu_msg", "result_menu_msg", "result_continue_msg"}) {
        centre->addObserver(this, name, [this](engine::Ref*) { ending->toLevelMap(); });
    }
    centre->addObserver(this, "result_next_msg", [this](engine::Ref*) { ending->goToNextLevel(); });
}

void BubPrepareLayer::onVisibleSizeChanged() {
    display.followVisibleArea();
    Layer::onVisibleSizeChanged();
}

void BubPrepareLayer::onExit() {
    // Every way out of a level (menu, replay, next level, the program ending) ends here.
    giveBackChosenSkill();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
    // Layouts are purged before the texture clean-up, which removes only textures no longer in
    // use.
    engine::LayoutReader::getInstance()->purge();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Frame and input -----------------------------------------------------------------

void BubPrepareLayer::update(float dt) {
    // The board moves first, so the readiness check and the display below see this frame's state.
    board->update(dt);
    // The flag is set before opening, so the tutorial is asked for once per layer, in the first
    // frame with a ready board.
    if (!tutorialChecked && board->getIsBoardReady()) {
        tutorialChecked = true;
        dialogs->openTutorial();
    }
    refreshShow();
}

void BubPrepareLayer::refreshShow() {
    GlobalData* globals = GlobalData::sharedGlobalData();
    for (int i = 0; i < SkillChoice::kSlots; ++i) {
        // The stock is read afresh in every frame, so a purchase shows without a message; a
        // negative stock counts as 0.
        state.skills.counts[i] = std::max(0, globals->GetXXSkillNum(skillItemIndices[i]));
    }
    display.show(state);
}

bool BubPrepareLayer::onTouchBegan(engine::Touch* touch) {
    return board->onTouchBegan(touch);
}

void BubPrepareLayer::onTouchMoved(engine::Touch* touch) {
    board->onTouchMoved(touch);
}

void BubPrepareLayer::onTouchEnded(engine::Touch* touch) {
    board->onTouchEnded(touch);
}

void BubPrepareLayer::onTouchCancelled(engine::Touch* touch) {
    board->onTouchCancelled(touch);
}

// Dialogs ---------------------------------------------------------------------------

void BubPrepareLayer::keyBackClicked() {
    // The back key is ignored while another dialog has the screen, while the ending is being
    // decided, and when the pause dialog is already open, so a second one is never stacked on it.
    if (dialogs->isResultShown() || dialogs->isReviveOpen() || dialogs->tutorialBlocks() ||
        ending->isEnding() || dialogs->isPauseOpen()) {
        return;
    }
    dialogs->openPause();
}

void BubPrepareLayer::clearPauseLayer() {
    dialogs->pauseClosed();
}

void BubPrepareLayer::refreshGold() {
    dialogs->refreshRevive();
}

void BubPrepareLayer::openShop(int itemIndex) {
    playEffect(HearControl::kButtonSound);
    dialogs->openShop(itemIndex);
}

bool BubPrepareLayer::isResultShown() const {
    return dialogs->isResultShown();
}

std::vector<std::string> BubPrepareLayer::openDialogNames() const {
    return dialogs->openNames();
}

// Shots and the end of the game -------------------------------------------------------

void BubPrepareLayer::gameOver() {
    ending->atRest();
}

void BubPrepareLayer::toWinlayer() {
    ending->showResult();
}

bool BubPrepareLayer::isGameEnding() const {
    return ending->isEnding();
}

bool BubPrepareLayer::isReviveOffered() const {
    return ending->isReviveOffered();
}

// The sender is not used, which lets lateGameResurrection pass null. The shots given here are
// free; no coins are taken on this path.
void BubPrepareLayer::GameResurrection(engine::Ref*) {
    dialogs->closeRevive();
    playEffect(HearControl::kBuySound);
    add3Bubble(true);
}

void BubPrepareLayer::lateGameResurrection() {
    scheduleOnce(
        "lateGameResurrection", [this](float) { GameResurrection(nullptr); }, 1.0f);
}

void BubPrepareLayer::add3Bubble(bool free) {
    // Added before reduceBubble(0), so the counter is restyled with the new total: from 0 shots
    // left, 3 are added, 0 taken off, and 3 shown.
    state.shotsLeft += LoseOffer::kReviveShots;
    if (!free) {
        GlobalData::sharedGlobalData()->AddUserGold(-kReviveCoins);
    }
    reduceBubble(0);
    // The next bubble is readied only after the shot count has grown, since the board can read
    // that count through getLaveBubbleNum(). The ending is told last, when play can really go on.
    board->initReadyBubble();
    ending->playResumed();
}

// Shared by real shots and by add3Bubble, which passes 0. Everything but the subtraction happens
// for 0 as well, including the notification, which despite its name goes out on every call.
void BubPrepareLayer::reduceBubble(int n) {
    checkGameCollect();
    // Clears the choice once it is spent, so that leaving the level later does not refund it.
    state.skills.clean();
    engine::NotificationCenter::getInstance()->postNotification("shoot_the_first_bubble");
    cues.musicShoot();
    // With n = 1, 12 shots become 11. There is no lower limit here, so callers must not take more
    // than are left.
    state.shotsLeft -= n;
    display.styleShotsLeft(state.shotsLeft);
}

engine::Vec2 BubPrepareLayer::fromBoard(const engine::Vec2& boardPoint) const {
    // Going through world space keeps the result right wherever the board is placed or however it
    // is scaled within this layer.
    return convertToNodeSpace(board->convertToWorldSpace(boardPoint));
}
