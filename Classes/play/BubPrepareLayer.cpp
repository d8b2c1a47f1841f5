// The play layer's construction, display, input and stars. Goal counting,
// scoring and skills are in BubPrepareLayerScoring.cpp; the end of a game,
// leaving it and the sound cues in BubPrepareLayerEnd.cpp.
#include "play/BubPrepareLayer.h"

#include "board/BubMapLayer.h"
#include "play/PlayLayerSupport.h"
#include "rules/RulesOfBoard.h"

#include "menus/BubbleGuidence.h"
#include "menus/BubbleStopGame.h"
#include "menus/PapawRebirth.h"

#include "data/DownBubbleCSV.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UiConfig.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "actions/EaseActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "anim/Bone.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "events/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "render/LabelAtlas.h"
#include "render/TextureCache.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/TextLabel.h"
#include "ui/WidgetContainer.h"
#include "ui/WidgetLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using engine::Vec2;
using playlayer::kResurrectionKey;
using playlayer::numberText;
using playlayer::playEffect;
using playlayer::store;
using playlayer::visibleSize;

namespace {

constexpr int kStarArmZ = 12;
constexpr int kLaveBubbleLabelZ = 5001;

float columnOffset() {
    return GlobalData::sharedGlobalData()->getPlayColumnOffset();
}

/// Only the buttons of the display take touches: the board gets the aim everywhere else.
void disableTouches(engine::Node* node) {
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widget->setTouchEnabled(false);
    }
    for (engine::Node* child : node->getChildren()) {
        disableTouches(child);
    }
}

} // namespace

// Construction ------------------------------------------------------------------

BubPrepareLayer::BubPrepareLayer() {
    GlobalData::sharedGlobalData()->setfreeFuhuo(false);
}

BubPrepareLayer::~BubPrepareLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    for (RisingLabel& rising : risingBigScores) {
        rising.label->release();
    }
}

BubPrepareLayer* BubPrepareLayer::create(int level) {
    auto* layer = new BubPrepareLayer();
    return engine::autoreleaseCreated(layer, layer->init(level));
}

bool BubPrepareLayer::init(int levelNumber) {
    if (!Layer::init()) {
        return false;
    }
    level = levelNumber;
    auto boardRules = std::make_unique<RulesOfBoard>();
    rules = boardRules.get();
    board = BubMapLayer::create(level, std::move(boardRules));
    if (!board) {
        rules = nullptr;
        return false;
    }
    addChild(board);
    setTag(kTag);
    store()->setIntegerForKey(kResurrectionKey, 0);
    initUi();
    refreshShow();
    // Only a complete play layer takes the board's calls.
    board->setGameEvents(this, &cues);
    rules->setEvents(this);
    return true;
}

void BubPrepareLayer::onVisibleSizeChanged() {
    anchors.follow();
    Layer::onVisibleSizeChanged();
}

RemoveLogic* BubPrepareLayer::getRemoveLogic() const {
    return rules ? rules->getRemoveLogic() : nullptr;
}

void BubPrepareLayer::initUi() {
    OpJni::hiddenBanner();
    display = engine::WidgetContainer::create();
    addChild(display, kDisplayZ);
    displayRoot = engine::LayoutReader::getInstance()->widgetFromFile(kLayoutPath);
    if (displayRoot) {
        disableTouches(displayRoot);
        displayRoot->setPositionX(displayRoot->getPositionX() + columnOffset());
        anchors.keep(displayRoot, ScreenAnchors::Across::Column, ScreenAnchors::Upright::None);
        display->addWidget(displayRoot);
        findDisplayWidgets();
    }
    createStarArms();
    createLaveBubbleLabel();
    replaceComboBoneWithLabel();
    getUiParam();
    initAcceptObserMsg();
    refreshShow();
}

void BubPrepareLayer::findDisplayWidgets() {
    using engine::findWidget;
    using engine::Widget;
    engine::Node* root = displayRoot;
    // The top panel hangs from the top edge, also on screens taller than the layout.
    if (Widget* top = engine::seekWidgetByName(root, "main_top")) {
        top->setPositionY(visibleSize().height);
        anchors.keep(top, ScreenAnchors::Across::None, ScreenAnchors::Upright::Top);
    }
    progressBar = findWidget<engine::LoadingBar>(root, kProgressBar.name);
    starReference = findWidget<Widget>(root, kStarReference.name);
    goalPanel = findWidget<Widget>(root, kGoalPanel.name);
    goalPic = findWidget<engine::ImageView>(root, kGoalPicture.name);
    scoreLabel = findWidget<engine::AtlasLabel>(root, kScoreLabel.name);
    goalLabel = findWidget<engine::AtlasLabel>(root, kGoalLabel.name);
    add5Price = findWidget<engine::AtlasLabel>(root, kAdd5Price.name);
    levelLabel = findWidget<engine::TextLabel>(root, kLevelLabel.name);
    auto touchHandler = [this](bool skill) {
        return [this, skill](Widget* sender, engine::TouchPhase phase) {
            if (skill) {
                mainUseSkillCallback(sender, phase);
            } else {
                mainBtCallback(sender, phase);
            }
        };
    };
    auto makeButton = [&](const std::string& name, int tag, bool skill) -> Widget* {
        Widget* button = findWidget<Widget>(root, name);
        if (button) {
            button->setTag(tag);
            button->setTouchEnabled(true);
            button->addTouchEventListener(touchHandler(skill));
        }
        return button;
    };
    for (int i = 0; i < 3; ++i) {
        starPictures[i] = findWidget<Widget>(root, kStarPictures[i].name);
        starAnchors[i] = findWidget<Widget>(root, kStarAnchors[i].name);
        if (starPictures[i]) {
            starPictures[i]->setVisible(false);
        }
        skillButtons[i] = makeButton(kSkillButtons[i].name, kSkill1Tag + i, true);
        buyButtons[i] = makeButton(kBuyButtons[i].name, kBuySkill1Tag + i, false);
        skillBadges[i] = findWidget<Widget>(root, kSkillBadges[i].name);
        skillNumbers[i] = findWidget<engine::AtlasLabel>(root, kSkillNumbers[i].name);
    }
    pauseButton = makeButton(kPauseButton.name, kPauseButtonTag, false);

    UiConfig* config = UiConfig::getInstance();
    if (levelLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "LV.%d", level);
        levelLabel->setText(text);
        if (!config->mainlvparam.fonttype.empty()) {
            levelLabel->setFontName(config->mainlvparam.fonttype);
        }
        if (config->mainlvparam.fontsize > 0) {
            levelLabel->setFontSize(static_cast<float>(config->mainlvparam.fontsize));
        }
        levelLabel->setColor(engine::Color3B(static_cast<uint8_t>(config->mainlvparam.colorr),
                                             static_cast<uint8_t>(config->mainlvparam.colorg),
                                             static_cast<uint8_t>(config->mainlvparam.colorb)));
    }
    if (add5Price) {
        add5Price->setStringValue(numberText(config->mainadd5.goldnumber));
    }
}

void BubPrepareLayer::createStarArms() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kGoalStarFile);
    for (int i = 0; i < 3; ++i) {
        engine::Armature* arm = engine::Armature::create(kGoalStarArmature);
        arm->setPosition(getStarPosition(i + 1));
        arm->setVisible(false);
        addChild(arm, kStarArmZ);
        // Where the stars fly from and to follow the display.
        anchors.keep(arm, ScreenAnchors::Across::Column, ScreenAnchors::Upright::Top);
        starArms[i] = arm;
    }
}

void BubPrepareLayer::createLaveBubbleLabel() {
    const LAVEBUBBLEPARAM& param = UiConfig::getInstance()->lavebubbleparam;
    laveBubbleLabel = engine::LabelAtlas::create(numberText(ball_number), param.atlaspng,
                                                 param.width, param.height, '0');
    laveBubbleLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (param.scal > 0.0f) {
        laveBubbleLabel->setScale(param.scal);
    }
    laveBubbleLabel->setPosition(board->getReadyPos(kReadySlotShotsLabel));
    board->addChild(laveBubbleLabel, kLaveBubbleLabelZ);
}

void BubPrepareLayer::getUiParam() {
    UiConfig* config = UiConfig::getInstance();
    const SELECTEDSKILL& mainskill = config->mainskill;
    skillItemIndices = {mainskill.first, mainskill.second, mainskill.three};
    skillScales = {mainskill.fscal, mainskill.sscal, mainskill.tscal};
    for (int i = 0; i < 3; ++i) {
        const int item = skillItemIndices[i];
        if (!skillButtons[i] || item < 0 || item >= static_cast<int>(config->skillitems.size())) {
            continue;
        }
        const std::string& picture =
            config->skillitems[static_cast<size_t>(item)].options[0].picpath;
        if (!picture.empty()) {
            if (auto* button = dynamic_cast<engine::Button*>(skillButtons[i])) {
                button->loadTextureNormal(picture);
            } else if (auto* image = dynamic_cast<engine::ImageView*>(skillButtons[i])) {
                image->loadTexture(picture);
            }
        }
        if (skillScales[i] > 0.0f) {
            skillButtons[i]->setScale(skillScales[i]);
        }
    }

    LevelCSVData* levelData = LevelCSVData::getInstance();
    for (const GOALMAP& record : config->goalmaps) {
        if (record.key == levelData->goalKey) {
            goalPicture = record.picpath;
            goalScale = record.scal;
            goalFlyScale = record.armscal;
            goalDelay = record.delay;
            goalStaticMovement = record.static_;
            goalFlyMovement = record.fly;
            goalCollectMovement = record.collect;
            goalRemoveMovement = record.remove;
            break;
        }
    }
    if (goalPic && !goalPicture.empty()) {
        goalPic->loadTexture(goalPicture);
        goalPic->setScale(goalScale);
    }

    levelType = levelData->levelType;
    goalArmName.clear();
    if (levelType == 0) {
        for (const Down_Ddata& tile : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
            if (tile.key == levelData->goalKey) {
                goalArmName = tile.animName;
                break;
            }
        }
    } else if (levelType == 1 || levelType == 2) {
        for (const BUBBLE_DATA& type : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
            if (type.key == levelData->goalKey) {
                goalArmName = type.animName;
                break;
            }
        }
    }
    goal = GoalCounter(levelType, levelData->goalNumber);
    stars = StarProgress(levelData->star1, levelData->star2, levelData->star3);
    ball_number = levelData->ballNumber + GlobalData::sharedGlobalData()->takeGiftBubbleNum();
}

void BubPrepareLayer::initAcceptObserMsg() {
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, "buy_xn_nnn_msg",
                        [this](engine::Ref* sender) { redisplayMainUi(sender); });
    for (const char* name : {"pause_replay_msg", "result_replay_msg"}) {
        centre->addObserver(this, name, [this](engine::Ref* sender) { replayGameMainUi(sender); });
    }
    for (const char* name : {"pause_menu_msg", "result_menu_msg", "result_continue_msg"}) {
        centre->addObserver(this, name,
                            [this](engine::Ref* sender) { gotoLevelScrollLayer(sender); });
    }
    centre->addObserver(this, "result_next_msg",
                        [this](engine::Ref* sender) { goToNextLevel(sender); });
}

void BubPrepareLayer::onExit() {
    // Every way out of a level (menu, replay, next level, the program ending) ends here.
    giveBackChosenSkill();
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
    engine::LayoutReader::getInstance()->purge();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Frame and input -----------------------------------------------------------------

void BubPrepareLayer::update(float dt) {
    board->update(dt);
    if (!all_inited && board->getIsBoardReady()) {
        all_inited = true;
        allInited();
    }
    refreshShow();
}

void BubPrepareLayer::allInited() {
    if (!UiConfig::getInstance()->getHaveGuid(level)) {
        return;
    }
    if (BubbleGuidence* tutorial = BubbleGuidence::create()) {
        addChild(tutorial, kTutorialZ, kTutorialTag);
    }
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

bool BubPrepareLayer::hasChildWithTag(int tag) const {
    return getChildByTag(tag) != nullptr;
}

bool BubPrepareLayer::tutorialBlocks() const {
    return UiConfig::getInstance()->getHaveGuid(level) &&
           !UserData::sharedUserData()->getIsYingdaoEnd();
}

void BubPrepareLayer::keyBackClicked() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (hasChildWithTag(kResultDialogTag) ||
        (running && running->getChildByTag(kResultDialogTag)) ||
        hasChildWithTag(kReviveDialogTag) || tutorialBlocks() || gameEnding) {
        return;
    }
    if (pauseDialog && pauseDialog->getParent() == this) {
        return;
    }
    pauseDialog = nullptr;
    openPauseDialog();
}

void BubPrepareLayer::openPauseDialog() {
    BubbleStopGame* dialog = BubbleStopGame::create();
    if (!dialog) {
        return;
    }
    dialog->setGameLayer(this);
    pauseDialog = dialog;
    addChild(dialog, kPauseDialogZ);
}

// Display -------------------------------------------------------------------------

void BubPrepareLayer::refreshShow() {
    if (scoreLabel) {
        scoreLabel->setStringValue(numberText(score));
    }
    setStarShow();
    if (goalLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "%d:%d", goal.gain_goalnum, goal.target);
        goalLabel->setStringValue(text);
    }
    GlobalData* globals = GlobalData::sharedGlobalData();
    for (int i = 0; i < 3; ++i) {
        const int count = std::max(0, globals->GetXXSkillNum(skillItemIndices[i]));
        skills.counts[i] = count;
        if (skillNumbers[i]) {
            skillNumbers[i]->setStringValue(numberText(count));
            skillNumbers[i]->setVisible(count >= 1);
        }
        if (skillBadges[i]) {
            skillBadges[i]->setVisible(count >= 1);
        }
        if (buyButtons[i]) {
            buyButtons[i]->setVisible(count == 0);
            buyButtons[i]->setEnabled(count == 0);
        }
    }
    if (laveBubbleLabel) {
        laveBubbleLabel->setString(numberText(ball_number));
    }
}

std::string BubPrepareLayer::getGoalLabelText() const {
    return goalLabel ? goalLabel->getStringValue() : std::string();
}

void BubPrepareLayer::redisplayMainUi(engine::Ref*) {
    shopDialog = nullptr;
    refreshShow();
}

void BubPrepareLayer::refreshGold() {
    if (auto* revive = dynamic_cast<PapawRebirth*>(getChildByTag(kReviveDialogTag))) {
        revive->shuaxin();
    }
}

int BubPrepareLayer::getStarNum() const {
    return stars.starNum(score);
}

int BubPrepareLayer::getStarsShown() const {
    return static_cast<int>(std::count(starsShown.begin(), starsShown.end(), true));
}

bool BubPrepareLayer::haveArmPlay() const {
    return goal.shownReached() || starsFlying > 0;
}

void BubPrepareLayer::setStarShow() {
    if (score >= stars.star3 && !starsShown[2]) {
        starsShown[2] = true;
        createStarArm(3);
    }
    if (score >= stars.star2 && !starsShown[1]) {
        starsShown[1] = true;
        createStarArm(2);
    } else if (score >= stars.star1 && !starsShown[0]) {
        starsShown[0] = true;
        createStarArm(1);
    }
    if (progressBar) {
        progressBar->setPercent(stars.progressPercent(score));
    }
}

Vec2 BubPrepareLayer::getStarPosition(int n) const {
    if (n < 1 || n > 3 || !starAnchors[n - 1]) {
        return Vec2();
    }
    engine::Widget* anchor = starAnchors[n - 1];
    return convertToNodeSpace(anchor->convertToWorldSpace(anchor->getAnchorPointInPoints()));
}

void BubPrepareLayer::createStarArm(int star) {
    using namespace engine;
    Armature* arm = starArms[star - 1];
    ++starsFlying;
    cues.musicStarBegin();
    arm->setVisible(true);
    arm->getAnimation()->play(kGoalStarAdd);
    arm->getAnimation()->setFrameEventCallFunc(
        [](Armature* armature, const std::string& event, int) {
            if (event == kGoalStarFlyEvent) {
                armature->getAnimation()->play(kGoalStarFly);
            }
        });
    // The swoop is measured from the centre of the star row.
    Vec2 reference = starReference ? convertToNodeSpace(starReference->convertToWorldSpace(
                                         starReference->getAnchorPointInPoints()))
                                   : Vec2();
    const Vec2 p = arm->getPosition() - reference;
    const float height = visibleSize().height;
    BezierConfig path;
    path.endPosition = Vec2(-1.0f, 4.0f);
    path.controlPoint1 = p.x > 0 ? Vec2(p.x - 300.0f, p.y) : Vec2(p.x + 300.0f, p.y);
    path.controlPoint2 = Vec2(p.x + 0.75f * (0.0f - p.x), p.y - 400.0f);
    const float duration =
        p.x < 0 ? p.length() / height + 1.2f : Vec2(p.x, p.y - 400.0f).length() / (height / 1.2f);
    arm->runAction(Sequence::create({
        EaseSineOut::create(ScaleBy::create(1.0f, 1.0f)),
        Spawn::create({BezierBy::create(duration, path), ScaleBy::create(duration, 1.0f)}),
        CallFuncN::create([this](Node* node) {
            playEffect("star_lighten");
            static_cast<Armature*>(node)->getAnimation()->play(kGoalStarGet);
            --starsFlying;
        }),
    }));
}

Vec2 BubPrepareLayer::getTargetPosition() const {
    if (!goalPanel) {
        const engine::Size size = visibleSize();
        return Vec2(size.width * 0.5f, size.height);
    }
    return goalPanel->convertToWorldSpace(goalPanel->getAnchorPointInPoints());
}

engine::Size BubPrepareLayer::getUpPannelSize() const {
    return goalPanel ? goalPanel->getContentSize() : engine::Size();
}

Vec2 BubPrepareLayer::fromBoard(const Vec2& boardPoint) const {
    return convertToNodeSpace(board->convertToWorldSpace(boardPoint));
}
