/*
 * Runs the menus as one layer that swaps its screens: a loading picture, then the welcome screen
 * or the level map, with the video offer on top when asked for. Two timers drive the start: one
 * does the whole load in a single call, the other polls a flag and opens the first screen once it
 * is set. After that the screens report back through removeThisNode with a tag, which decides what
 * is removed and shown next. The member pointers double as the state of what is on display, so
 * each must be cleared when its screen goes.
 */
#include "shell/OnlyScene.h"

#include "data/DataPaths.h"
#include "data/DownBubbleCSV.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UiConfig.h"
#include "data/UpBubbleCSV.h"
#include "menus/BubbleGiftBox.h"
#include "menus/BubbleStart.h"
#include "menus/EnterLayer.h"
#include "menus/MenuBackground.h"
#include "menus/PapawGoldsLayer.h"
#include "menus/ViewAndWall.h"
#include "progress/OpJni.h"
#include "shell/AnimationFileList.h"
#include "shell/ShellScenes.h"

#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Sprite.h"
#include "render/TextureCache.h"
#include "ui/LayoutReader.h"

namespace {

constexpr const char* kLoadTimer = "doLoadJson";
constexpr const char* kLoadedTimer = "loadFinishedCall";
// The load blocks the frame it runs in, so this delay gives the loading picture time to be drawn
// first.
constexpr float kLoadDelay = 0.2f;
constexpr float kLoadedCheckInterval = 0.1f;

// Works for each of the three type tables, needing just the animFile and animFileCount fields.
// Paths are appended in record order, without removing duplicates.
template <typename Record>
void appendFilesOf(const std::vector<Record>& records, std::vector<std::string>& files) {
    for (const Record& record : records) {
        if (record.animFile.empty()) {
            continue; // a type drawn without an animation of its own
        }
        for (std::string& file :
             AnimationFileList::filesOf(record.animFile, record.animFileCount)) {
            // The strings belong to the temporary list that filesOf returned, so moving them out
            // leaves the table's own path intact.
            files.push_back(std::move(file));
        }
    }
}

} // namespace

engine::Scene* OnlyScene::scene(int firstScreen) {
    engine::Scene* scene = engine::Scene::create();
    OnlyScene* layer = OnlyScene::create(firstScreen);
    // If the layer could not be made, the caller still gets a scene, but an empty one.
    if (layer) {
        scene->addChild(layer, 0);
    }
    return scene;
}

OnlyScene* OnlyScene::create(int firstScreen) {
    auto* layer = new OnlyScene();
    return engine::autoreleaseCreated(layer, layer->init(firstScreen));
}

OnlyScene* OnlyScene::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<OnlyScene*>(scene->getChildByTag(kTag)) : nullptr;
}

bool OnlyScene::init(int firstScreen) {
    if (!Layer::init()) {
        return false;
    }
    installShellScenes();
    m_firstScreen = firstScreen;
    m_loaded = false;
    addLoadingScreen();
    // Checks every 0.1 seconds; until doLoadJson has set the flag, a check does nothing.
    schedule(
        kLoadedTimer, [this](float dt) { loadFinishedCall(dt); }, kLoadedCheckInterval);
    setKeypadEnabled(true);
    setTag(kTag);
    scheduleOnce(
        kLoadTimer, [this](float) { doLoadJson(); }, kLoadDelay);
    return true;
}

void OnlyScene::addLoadingScreen() {
    engine::Sprite* loading = MenuBackground::createLoading();
    loading->setTag(kLoadingBackgroundTag);
    addChild(loading);
}

std::vector<std::string> OnlyScene::animationFiles() {
    std::vector<std::string> files;
    // Reads the tables as they stand, so they must have been filled first; loadTypesAndAnimations
    // calls initData on all three before it asks for this list.
    appendFilesOf(NewBCSVData::SharedBubbleDate()->GetBubbleDate(), files);
    appendFilesOf(DownBubbleCSV::SharedDownDate()->GetDownDate(), files);
    appendFilesOf(UpBubbleCSV::SharedUpDate()->GetUpDate(), files);
    const std::vector<std::string> fixed = AnimationFileList::fixedEffectFiles();
    files.insert(files.end(), fixed.begin(), fixed.end());
    return files;
}

void OnlyScene::loadTypesAndAnimations() {
    NewBCSVData::SharedBubbleDate()->initData();
    DownBubbleCSV::SharedDownDate()->initData();
    UpBubbleCSV::SharedUpDate()->initData();
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    for (const std::string& file : animationFiles()) {
        armatures->addArmatureFileInfo(file);
    }
}

void OnlyScene::doLoadJson() {
    loadTypesAndAnimations();
    // Every level file is judged now, so one that cannot be played is named in
    // the log before any bar shows it.
    const int levels = UiConfig::getInstance()->getMaxConfigLevel(content::kLevelFileFormat);
    // Level numbers start at 1 and the last one is included; with a maximum of 0 no level is
    // checked.
    for (int level = 1; level <= levels; ++level) {
        LevelCSVData::getInstance()->levelProblem(level);
    }
    HearControl::sharedSoundControl()->playBackgroundMusic(HearControl::kMusic, true);
    // Set last, so the first screen cannot open on half-loaded tables.
    m_loaded = true;
}

void OnlyScene::loadFinishedCall(float) {
    if (!m_loaded) {
        return;
    }
    // Stops this check as well as any other timer of the layer, so the first screen is opened
    // once.
    unscheduleAllSelectors();
    removeChildByTag(kLoadingBackgroundTag, true);
    initCurrentUi();
}

void OnlyScene::initCurrentUi() {
    switch (m_firstScreen) {
    case kShowWelcome:
        showWelcomeScreen();
        break;
    case kShowLevelMap:
        showLevelMap();
        break;
    // An unknown screen number leaves the layer without a screen.
    default:
        break;
    }
}

void OnlyScene::showWelcomeScreen() {
    m_welcome = BubbleStart::create();
    if (!m_welcome) {
        engine::log("menu scene: the welcome screen could not be built (%s)",
                    BubbleStart::kLayoutPath);
        return;
    }
    // The delegate is how the screen's buttons reach removeThisNode on this layer.
    m_welcome->setDelegate(this);
    addChild(m_welcome);
}

void OnlyScene::showLevelMap() {
    m_levelMap = EnterLayer::create();
    if (!m_levelMap) {
        engine::log("menu scene: the level map could not be built");
        return;
    }
    m_levelMap->setMainScene(this);
    m_levelMap->setDelegate(this);
    addChild(m_levelMap);
}

void OnlyScene::openVideoOffer() {
    if (m_videoOffer) {
        return; // one offer at a time; it covers the buttons that open it
    }
    m_videoOffer = ViewAndWall::create();
    // The pointer stays null after a failure, so the next press tries again.
    if (!m_videoOffer) {
        engine::log("menu scene: the free-coins offer could not be built (%s)",
                    ViewAndWall::kLayoutPath);
        return;
    }
    m_videoOffer->setDelegate(this);
    addChild(m_videoOffer, kVideoOfferZOrder);
}

// The tag names the event and layer is the node to take away. A null layer skips the removal, but
// the matching pointer is still cleared and the next screen still opens.
void OnlyScene::removeThisNode(int tag, engine::Node* layer) {
    switch (tag) {
    case kPlayPressedTag:
        m_welcome = nullptr;
        if (layer) {
            layer->removeFromParentAndCleanup(true);
        }
        showLevelMap();
        break;
    case kMapBackPressedTag:
        if (layer) {
            layer->removeFromParentAndCleanup(true);
        }
        m_levelMap = nullptr;
        showWelcomeScreen();
        break;
    case kOpenVideoOfferTag:
        openVideoOffer();
        break;
    case kVideoOfferClosedTag:
        m_videoOffer = nullptr;
        if (layer) {
            layer->removeFromParentAndCleanup(true);
        }
        break;
    default:
        break;
    }
}

void OnlyScene::addVideoLoadFailLayer() {}

void OnlyScene::onVisibleSizeChanged() {
    // The picture is a child only until loading ends, so this branch applies during loading and
    // replaces it with one made for the new size.
    if (getChildByTag(kLoadingBackgroundTag)) {
        removeChildByTag(kLoadingBackgroundTag, true);
        addLoadingScreen();
    }
    if (m_levelMap) {
        // The list opens where it was: its first level shown stays at its top.
        int first = 0, last = 0;
        // Asked before the old map is removed, since the position is lost with it.
        m_levelMap->visibleLevels(first, last);
        m_levelMap->removeFromParentAndCleanup(true);
        m_levelMap = nullptr;
        showLevelMap();
        if (m_levelMap && first > 0) {
            // If level 7 was the first one shown, the new map is asked to scroll to 9. A first of
            // 0 leaves it at its own opening position.
            m_levelMap->scrollToLevel(first + 2);
        }
    }
    Layer::onVisibleSizeChanged();
}

bool OnlyScene::isCoinsRewardShown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return false;
    }
    // Looks at the running scene's direct children, not this layer's, because the popup can appear
    // over any scene.
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<PapawGoldsLayer*>(child)) {
            return true;
        }
    }
    return false;
}

void OnlyScene::keyBackClicked() {
    // Every keypad layer hears the key: the coins reward, which ignores it,
    // cannot keep it from this host, so the host holds back while it shows.
    if (isCoinsRewardShown()) {
        return;
    }
    HearControl::sharedSoundControl()->playEffect(HearControl::kButtonSound);
    if (m_welcome) {
        // On the welcome screen the key goes to the platform side, unless the video offer is open,
        // in which case it has no further effect here.
        if (!m_videoOffer) {
            OpJni::callOnBackPressed();
        }
        return;
    }
    // Covers loading, when neither screen exists yet, and an offer open over the map.
    if (!m_levelMap || m_videoOffer) {
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The gift box is searched for in the scene, not in this layer, and closed before anything on
    // the map below it.
    auto* giftBox =
        scene ? dynamic_cast<BubbleGiftBox*>(scene->getChildByTag(EnterLayer::kGiftBoxTag))
              : nullptr;
    if (giftBox) {
        giftBox->closeGiftBox(nullptr);
        return;
    }
    // A true result ends the key press here; on false the map itself is left for the welcome
    // screen.
    if (m_levelMap->closelayer()) {
        return;
    }
    m_levelMap->removeFromParentAndCleanup(true);
    m_levelMap = nullptr;
    // Clears whatever else is left on this layer. The video offer is known to be null here, so no
    // pointer is left to a removed child.
    removeAllChildrenWithCleanup(true);
    showWelcomeScreen();
}

void OnlyScene::onExit() {
    // Leaving the stage drops the cached layouts and textures, so a later scene has to load its
    // own again.
    engine::LayoutReader::getInstance()->purge();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->removeAllTextures();
    textures->removeUnusedTextures();
    Layer::onExit();
}
