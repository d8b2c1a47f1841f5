#include "BubPrepareLayer.h"

#include "BubMapLayer.h"
#include "BubPrepareScene.h"
#include "Bubbles.h"
#include "FloatingScore.h"
#include "LevelResult.h"
#include "LoseOffer.h"
#include "NumberedName.h"
#include "RemoveLogic.h"

#include "BubbleActing.h"
#include "BubbleGuidence.h"
#include "BubblePraise.h"
#include "BubbleStopGame.h"
#include "BubbleVictory.h"
#include "DialogLayer.h"
#include "OnlyScene.h"
#include "PapawRebirth.h"
#include "PropertyLayer.h"

#include "DataPaths.h"
#include "DownBubbleCSV.h"
#include "GlobalData.h"
#include "HearControl.h"
#include "LevelCSVData.h"
#include "NewBCSVData.h"
#include "OpJni.h"
#include "UiConfig.h"
#include "UserData.h"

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

namespace {

constexpr const char* kLayoutPath = "UI/Game_UI.ExportJson";
constexpr const char* kGoalStarFile = "zb_effect/zb_GoalStar/zb_GoalStar.ExportJson";
constexpr const char* kGoalStarArmature = "zb_GoalStar";
constexpr const char* kResurrectionKey = "GAME_RESURRECTION";
constexpr const char* kHaveRateKey = "HAVE_RATE";
constexpr const char* kHaveRateLevelKey = "HAVE_RATE_LEVEL";
constexpr int kHaveRateLevelDefault = 5;
constexpr int kReviveShots = 3;
constexpr int kReviveCoins = 10;
constexpr int kStarArmZ = 12;
constexpr int kComboPopZ = 50000;
constexpr int kLaveBubbleLabelZ = 5001;
constexpr const char* kComboPopArmature = "zb_comboFX_pop";

/// A uniform draw in [0, 1), the game's one way of drawing.
double uniformDraw() {
    return static_cast<double>(lrand48()) / 2147483648.0;
}

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

float columnOffset() {
    return GlobalData::sharedGlobalData()->getPlayColumnOffset();
}

void playEffect(const char* name) {
    HearControl::sharedSoundControl()->playEffect(name, false);
}

engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

/// The numbers of a strip label as "%d".
std::string numberText(int value) {
    return std::to_string(value);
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
}

BubPrepareLayer* BubPrepareLayer::create(int level, BubPrepareScene* scene, b2World* world) {
    auto* layer = new BubPrepareLayer();
    if (layer->init(level, scene, world)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool BubPrepareLayer::init(int levelNumber, BubPrepareScene* gameScene, b2World* physicsWorld) {
    if (!Layer::init()) {
        return false;
    }
    level = levelNumber;
    scene = gameScene;
    world = physicsWorld;
    board = BubMapLayer::create(level, scene, world);
    if (!board) {
        return false;
    }
    addChild(board);
    setTag(kTag);
    store()->setIntegerForKey(kResurrectionKey, 0);
    initUi();
    refreshShow();
    return true;
}

void BubPrepareLayer::initUi() {
    OpJni::hiddenBanner();
    display = engine::WidgetContainer::create();
    addChild(display, kDisplayZ);
    displayRoot = engine::LayoutReader::getInstance()->widgetFromFile(kLayoutPath);
    if (displayRoot) {
        disableTouches(displayRoot);
        displayRoot->setPositionX(displayRoot->getPositionX() + columnOffset());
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
    progressBar = findWidget<engine::LoadingBar>(root, "main_progress_bar");
    starReference = findWidget<Widget>(root, "Image_40");
    goalPanel = findWidget<Widget>(root, "main_goal");
    goalPic = findWidget<engine::ImageView>(root, "main_goal_pic");
    scoreLabel = findWidget<engine::AtlasLabel>(root, "main_score");
    goalLabel = findWidget<engine::AtlasLabel>(root, "AtlasLabel_num");
    add5Price = findWidget<engine::AtlasLabel>(root, "add5_cornnumber");
    levelLabel = findWidget<engine::TextLabel>(root, "main_level_l");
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
        const std::string n = std::to_string(i + 1);
        starPictures[i] = findWidget<Widget>(root, "main_star" + n + "_2");
        starAnchors[i] = findWidget<Widget>(root, "main_star" + n + "_1");
        if (starPictures[i]) {
            starPictures[i]->setVisible(false);
        }
        skillButtons[i] = makeButton("main_skill" + n + "_pic", kSkill1Tag + i, true);
        buyButtons[i] = makeButton("main_skill" + n + "_bt", kBuySkill1Tag + i, false);
        skillBadges[i] = findWidget<Widget>(root, "main_skill" + n + "num_pic");
        skillNumbers[i] = findWidget<engine::AtlasLabel>(root, "main_skill" + n + "_num");
    }
    pauseButton = makeButton("main_pause_bt", kPauseButtonTag, false);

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
    ball_number = levelData->ballNumber + GlobalData::sharedGlobalData()->getGiftBubbleNum();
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
    musicStarBegin();
    arm->setVisible(true);
    arm->getAnimation()->play("zb_goalStar_add");
    arm->getAnimation()->setFrameEventCallFunc(
        [](Armature* armature, const std::string& event, int) {
            if (event == "to_fly") {
                armature->getAnimation()->play("zb_goalStar_fly");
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
            static_cast<Armature*>(node)->getAnimation()->play("zb_goalStar_get");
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

// Goal counting ---------------------------------------------------------------------

void BubPrepareLayer::sureRemoveBubble(Bubbles* bubble) {
    if (!bubble || !bubble->isInGrid()) {
        return;
    }
    bool counts = false;
    switch (levelType) {
    case 0:
        counts = board->getDownBubble(bubble->getRowIndex(), bubble->getColumnIndex()) != nullptr;
        break;
    case 1:
        counts = !goalArmName.empty() && bubble->getType().animName == goalArmName;
        break;
    case 2:
        counts = bubble->getType().category == 6 && bubble->getType().I == 0;
        break;
    default:
        break;
    }
    if (counts) {
        goal.registerEvent();
    }
}

void BubPrepareLayer::addGainGoalNumber(int delta) {
    actOn(goal.addGainGoalNumber(delta));
}

void BubPrepareLayer::actOn(GoalCounter::Next next) {
    switch (next) {
    case GoalCounter::Next::StartWin:
        startWin();
        break;
    case GoalCounter::Next::ResumeLoseFlow:
        setAddBubblePannelVisible(true);
        break;
    case GoalCounter::Next::Nothing:
        break;
    }
}

void BubPrepareLayer::startWin() {
    gameEnding = true;
    if (RemoveLogic* rules = board->getRemoveLogic()) {
        rules->completiong();
    }
}

int BubPrepareLayer::uncoveredTileCount() const {
    int uncovered = 0;
    for (const DOWNDATA& tile : LevelCSVData::getInstance()->tiles) {
        if (!board->getBubble(tile.x, tile.y)) {
            ++uncovered;
        }
    }
    return uncovered;
}

void BubPrepareLayer::checkGameCollect() {
    if (levelType != 0) {
        return;
    }
    actOn(goal.recountTiles(uncoveredTileCount()));
}

void BubPrepareLayer::popStarNumber() {
    actOn(goal.popStarNumber());
}

// Scoring and combos ------------------------------------------------------------------

void BubPrepareLayer::addScore(int points, const Vec2& position, Bubbles*) {
    const int award = scoreMultiplier > 0 ? points * scoreMultiplier : points;
    score += award;
    makeScoreLabel(award, position, 0, false);
}

void BubPrepareLayer::addBigScore(int points, const Vec2& position) {
    score += points;
    makeScoreLabel(points, position, 0, true);
}

void BubPrepareLayer::makeScoreLabel(int points, const Vec2& position, int, bool big) {
    UiConfig* config = UiConfig::getInstance();
    const SCOREPARAM* style =
        FloatingScore::styleFor(big ? config->bigscoreparam : config->scoreparam, points);
    if (!style) {
        return;
    }
    addChild(FloatingScore::create(points, fromBoard(position), *style), kFloatingZ);
}

void BubPrepareLayer::replaceComboBoneWithLabel() {
    using namespace engine;
    combo.texts.clear();
    combo.effects.clear();
    UiConfig* config = UiConfig::getInstance();
    for (const COMBOARM& file : config->ComboArm) {
        ArmatureDataManager::getInstance()->addArmatureFileInfo(file.armpath);
    }
    const Size size = visibleSize();
    for (const COMBOFONTPARAM& record : config->ComboFontParam) {
        Armature* arm = Armature::create(record.armname);
        COMBOFONTWITHHIT text;
        text.threshold = record.num;
        text.movement = record.displayname;
        text.suffix = record.addstr;
        text.animation = arm;
        for (const COMBOFONT& font : config->ComboFont) {
            if (font.th != record.th) {
                continue;
            }
            LabelAtlas* label = LabelAtlas::create(ComboPraise::textOf(record.num, record.addstr),
                                                   font.picpath, font.width, font.heigh, '0');
            label->setScaleX(record.scalx);
            label->setScaleY(record.scaly);
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setRotation(90.0f);
            if (Bone* bone = arm->getBone(record.exchangebone)) {
                const Size boneSize = bone->getContentSize();
                label->setPosition(boneSize.width * 0.5f, boneSize.height * 0.5f);
                bone->addDisplay(label, 0);
                text.label = label;
            }
            break;
        }
        arm->setPosition(record.persetx * size.width, record.persety * size.height);
        addChild(arm);
        combo.texts.push_back(text);
    }
    for (const COMBOARMPARAM& record : config->ComboArmParam) {
        Armature* arm = Armature::create(record.armname);
        arm->setPosition(record.persetx * size.width, record.persety * size.height);
        // The pop plays over everything, the banded effects under the display.
        addChild(arm, record.current || record.armname == kComboPopArmature ? kComboPopZ : 0);
        arm->getAnimation()->play(ComboPraise::addMovementOf(arm));
        COMBOEFFECT effect;
        effect.threshold = record.num;
        effect.current = record.current;
        effect.animation = arm;
        effect.movement = record.displayname;
        effect.shown = true;
        combo.effects.push_back(effect);
    }
}

void BubPrepareLayer::gameComb(int count) {
    scoreMultiplier = count;
    if (count == 5) {
        playEffect("5combo");
    }
    combo.show(count);
}

void BubPrepareLayer::showRemoveBubble(Bubbles* bubble) {
    using namespace engine;
    if (goalArmName.empty() || !bubble || !bubble->isInGrid() || board->getIsPlayOver()) {
        return;
    }
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    Vec2 start;
    if (levelType == 1 && bubble->getType().animName == goalArmName) {
        start = fromBoard(board->getPosByRowAndCol(row, col));
    } else if (levelType == 2 && bubble->getType().category == 6) {
        start = fromBoard(board->getPosByRowAndCol(row, col));
        playEffect("catsave");
    } else if (levelType == 0 && board->getDownBubble(row, col)) {
        Node* tile = reinterpret_cast<Node*>(board->getDownBubble(row, col));
        start = convertToNodeSpace(tile->convertToWorldSpace(tile->getAnchorPointInPoints()));
    } else {
        return;
    }
    goal.flyInStarted();
    // A gem's animation name is a pattern filled with its colour.
    Armature* flyer = Armature::create(
        levelType == 2 ? FormatNumberedName(goalArmName, {bubble->getType().C}) : goalArmName);
    flyer->setPosition(start);
    addChild(flyer, kFloatingZ);

    const Vec2 target = convertToNodeSpace(getTargetPosition());
    const float height = visibleSize().height;
    BezierConfig path;
    path.endPosition = target;
    path.controlPoint1 = Vec2(start.x, start.y - 100.0f);
    const float share = start.x < target.x ? 0.75f : 0.25f;
    path.controlPoint2 = Vec2(start.x + share * (target.x - start.x), start.y - 400.0f);
    const float duration = start.x < target.x
                               ? start.distance(target) / height + 0.6f
                               : Vec2(start.x, start.y - 400.0f).distance(target) / (height / 1.2f);
    flyer->runAction(Sequence::create({
        Spawn::create({EaseSineOut::create(BezierTo::create(duration, path)),
                       Sequence::create({ScaleTo::create(duration / 3.0f, 3.0f * goalFlyScale),
                                         ScaleTo::create(duration / 1.5f, goalFlyScale)})}),
        CallFuncN::create([this](Node* node) { moveCallback(node); }),
    }));
    flyer->getAnimation()->play(goalFlyMovement);
}

void BubPrepareLayer::moveCallback(engine::Node* node) {
    playEffect("collect");
    if (levelType != 0) {
        addGainGoalNumber(1);
    }
    scheduleOnce(
        "checkGameCollect", [this](float) { checkGameCollect(); }, 0.1f);
    auto* flyer = static_cast<engine::Armature*>(node);
    flyer->getAnimation()->setFrameEventCallFunc(
        [](engine::Armature* armature, const std::string& event, int) {
            if (event == "end") {
                armature->stopAllActions();
                armature->removeFromParent();
            }
        });
    // Without the collect movement (or its end event) the picture would stay on the panel.
    flyer->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType, const std::string&) {
            armature->stopAllActions();
            armature->removeFromParent();
        });
    flyer->getAnimation()->play(goalCollectMovement);
    if (!flyer->getAnimation()->isPlaying()) {
        flyer->removeFromParent();
    }
}

// Skills and buttons ---------------------------------------------------------------------

void BubPrepareLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    using engine::TouchPhase;
    if (!widget) {
        return;
    }
    if (phase == TouchPhase::Began) {
        buttonScale = widget->getScale();
        widget->runAction(engine::ScaleTo::create(0.03f, 0.8f * buttonScale));
    } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        widget->runAction(engine::ScaleTo::create(0.03f, buttonScale));
    }
}

void BubPrepareLayer::mainUseSkillCallback(engine::Ref* sender, engine::TouchPhase phase) {
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (!widget || !board->getShooterBubble() || !board->getIsBoardReady() ||
        board->getIsShooterBusy() || ball_number <= 0 || goal.gain_goalnum >= goal.target) {
        return;
    }
    scaleAction(phase, widget);
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    const int slot = widget->getTag() - kSkill1Tag;
    if (slot < 0 || slot >= SkillChoice::kSlots) {
        return;
    }
    if (skills.isInUse(slot)) {
        playEffect("selectprop");
        return;
    }
    if (skills.counts[slot] <= 0) {
        addBuyUi(skillItemIndices[slot]);
        return;
    }
    playEffect("selectprop");
    changeUseSkillFlag(slot == 0, slot == 1, slot == 2);
    Bubbles* shot = board->getShooterBubble();
    if (slot == 0) {
        shot->changeToZhaDan();
    } else if (slot == 1) {
        shot->changeToHuoQiu();
    } else {
        shot->changeToCaiQiu();
    }
}

void BubPrepareLayer::changeUseSkillFlag(bool bomb, bool fire, bool rainbow) {
    skills.change(bomb, fire, rainbow);
    GlobalData* globals = GlobalData::sharedGlobalData();
    for (int i = 0; i < SkillChoice::kSlots; ++i) {
        globals->SetXXSkillNum(skillItemIndices[i], skills.counts[i]);
    }
}

void BubPrepareLayer::cleanUseSkillFlag() {
    skills.clean();
}

void BubPrepareLayer::mainBtCallback(engine::Ref* sender, engine::TouchPhase phase) {
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (!widget || ball_number < 1 || goal.gain_goalnum >= goal.target) {
        return;
    }
    scaleAction(phase, widget);
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    const int tag = widget->getTag();
    if (tag == kPauseButtonTag) {
        if (tutorialBlocks() || gameEnding || (pauseDialog && pauseDialog->getParent() == this)) {
            return;
        }
        playEffect("btn");
        musciStopfeiteng();
        openPauseDialog();
        return;
    }
    const int slot = tag - kBuySkill1Tag;
    if (slot >= 0 && slot < SkillChoice::kSlots) {
        playEffect("btn");
        addBuyUi(skillItemIndices[slot]);
    }
}

void BubPrepareLayer::addBuyUi(int itemIndex) {
    playEffect("btn");
    if (shopDialog && shopDialog->getParent() == this) {
        return; // one shop at a time
    }
    GlobalData::sharedGlobalData()->setBuySkillType(itemIndex);
    PropertyLayer* shop = PropertyLayer::create();
    if (!shop) {
        return;
    }
    shopDialog = shop;
    addChild(shop, kShopDialogZ);
}

// End of game -------------------------------------------------------------------------------

void BubPrepareLayer::gameOver() {
    if (!goal.game_win && goal._gain_goalnum >= goal.target && !use_complate) {
        // The goal was reached while fly-ins were still on their way.
        use_complate = true;
        startWin();
        return;
    }
    if (used_gameover) {
        return;
    }
    used_gameover = true;
    const int reached = getStarNum();
    GlobalData* globals = GlobalData::sharedGlobalData();
    globals->setCurrentGainScoreandStar(score, reached);
    // Tiles also uncover when the bubbles over them fall: the shown count alone can reach the goal.
    if (goal.goalReached() || goal.shownReached()) {
        const bool won = reached >= 1;
        if (won) {
            saveData(reached);
        }
        globals->setGameWin(won);
        gameEnding = true;
        musciStopfeiteng();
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

void BubPrepareLayer::saveData(int reached) {
    LevelResult::save(*UserData::sharedUserData(), UserData::sharedUserData()->currentLevel, score,
                      reached,
                      UiConfig::getInstance()->getMaxConfigLevel(content::kLevelFileFormat));
}

void BubPrepareLayer::setAddBubblePannelVisible(bool show) {
    if (hasChildWithTag(kResultDialogTag) || hasChildWithTag(kReviveDialogTag)) {
        return;
    }
    const int offers = store()->getIntegerForKey(kResurrectionKey, 0);
    if (offers != 0) {
        if (show) {
            gameEnding = true;
            musciStopfeiteng();
            openResultDialog();
        }
        return;
    }
    if (!show) {
        return;
    }
    store()->setIntegerForKey(kResurrectionKey, offers + 1);
    used_gameover = false;
    const int r = static_cast<int>(uniformDraw() * 100.0);
    const LoseOffer::Dialog offer = LoseOffer::choose(
        OpJni::callIsVideoReady(), store()->getBoolForKey(kHaveRateKey, false), level, r);
    musciStopfeiteng();
    if (offer == LoseOffer::Dialog::Rate) {
        openRateDialog();
    } else {
        openReviveDialog();
    }
}

void BubPrepareLayer::openResultDialog() {
    if (hasChildWithTag(kResultDialogTag)) {
        return;
    }
    if (BubbleVictory* result = BubbleVictory::create()) {
        addChild(result, kResultDialogZ, kResultDialogTag);
    }
}

void BubPrepareLayer::openReviveDialog() {
    if (PapawRebirth* revive = PapawRebirth::create()) {
        addChild(revive, kReviveDialogZ, kReviveDialogTag);
    }
}

void BubPrepareLayer::openRateDialog() {
    if (BubblePraise* rate = BubblePraise::create()) {
        addChild(rate, kReviveDialogZ, kReviveDialogTag);
    }
}

void BubPrepareLayer::toWinlayer() {
    gameEnding = true;
    openResultDialog();
}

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

void BubPrepareLayer::add3Bubble(bool free) {
    ball_number += kReviveShots;
    if (!free) {
        GlobalData* globals = GlobalData::sharedGlobalData();
        globals->SetUserGold(globals->GetUserGold() - kReviveCoins);
    }
    reduceBubble(0);
    board->initReadyBubble();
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
    if (record->currentLevel <
        UiConfig::getInstance()->getMaxConfigLevel(content::kLevelFileFormat)) {
        ++record->currentLevel;
    }
    if (record->currentLevel > UiConfig::getInstance()->levelCount) {
        engine::Director::getInstance()->replaceScene(OnlyScene::scene(OnlyScene::kShowLevelMap));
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

// Sound cues --------------------------------------------------------------------------------

void BubPrepareLayer::musicComplete() {
    playEffect("complete");
}
void BubPrepareLayer::musicBubbleRemove() {
    playEffect("eliminate");
}
void BubPrepareLayer::musicShotNotRemove() {
    playEffect("noeliminate");
}
void BubPrepareLayer::musicBubbleDownToBucket() {
    playEffect("b_drop_green");
}
void BubPrepareLayer::musicCollideMao() {
    playEffect("b_hit_maoqiu1");
}
void BubPrepareLayer::musicCollodeBucket() {
    playEffect("canhit");
}
void BubPrepareLayer::musicBubbleHitWall() {
    playEffect("wallhit");
}
void BubPrepareLayer::musicRockRemove() {
    playEffect("rock");
}
void BubPrepareLayer::musicLightBubbleSpark() {
    playEffect("lightning");
}
void BubPrepareLayer::musicFireEndBubbleSpark() {
    playEffect("fire_end");
}
void BubPrepareLayer::musicBlackHoleBlast() {
    playEffect("blackhole");
}
void BubPrepareLayer::musicShotLaveBubble() {
    playEffect("bonus");
}
void BubPrepareLayer::musicGemBreak() {
    playEffect("gembreak");
}
void BubPrepareLayer::musicSwitchBubble() {
    playEffect("switch");
}
void BubPrepareLayer::musicStarBegin() {
    playEffect("starbegin");
}
void BubPrepareLayer::musicCollodeBucketGreen() {
    playEffect("b_drop_green");
}
void BubPrepareLayer::musicCollodeBucketPurple() {
    playEffect("b_drop_purple");
}
void BubPrepareLayer::musicCollodeBucketYellow() {
    playEffect("b_drop_yellow");
}

void BubPrepareLayer::musicBombExplode() {
    playEffect("bomb");
    OpJni::onEvent("prop_bomb", "prop_bomb", 1);
}

void BubPrepareLayer::musicFlameBubble() {
    playEffect("fire");
    OpJni::onEvent("prop_fire", "prop_fire", 1);
}

void BubPrepareLayer::musicCaiqiuBubble() {
    playEffect("item_color");
    OpJni::onEvent("prop_rainbow", "prop_rainbow", 1);
}

void BubPrepareLayer::playMusicWithName(const char* name, bool loop) {
    HearControl::sharedSoundControl()->playEffect(name, loop);
}
