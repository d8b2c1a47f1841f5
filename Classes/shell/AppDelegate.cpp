/*
 * Brings the game up and takes it down around the director's frame loop. Launch installs the scene
 * hooks and the analytics timer, applies the play-column layout and the first-run volumes, and
 * then runs the first scene, so that scene is built with all of these in place. The background and
 * foreground calls stop and restart the animation and the music as a pair. The destructor first
 * detaches the timer, then deletes the single instances, and ends analytics last.
 */
#include "shell/AppDelegate.h"

#include "MobClickCpp.h"
#include "board/GB2ShapeCache.h"
#include "data/DownBubbleCSV.h"
#include "data/GuankaCSVData.h"
#include "data/HCSVFile.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UiConfig.h"
#include "data/UpBubbleCSV.h"
#include "menus/PapawGoldsLayer.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"
#include "shell/AnalyticsFrameHook.h"
#include "shell/OnlyScene.h"
#include "shell/PlayColumnLayout.h"
#include "shell/ShellScenes.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"

#ifndef BUBBLE_ANALYTICS_APP_KEY
#error "BUBBLE_ANALYTICS_APP_KEY comes from the analytics library's build settings"
#endif

namespace {
const char* const kFirstTimeKey = "FIRST_TIME_VALUE";
const char* const kSoundVolumeKey = "SOUND_VOLUME_PERCENT";
const char* const kMusicVolumeKey = "MUSIC_VOLUME_PERCENT";
constexpr float kFirstRunVolumePercent = 50.0f;
} // namespace

AppDelegate::~AppDelegate() {
    if (m_analyticsHook) {
        // Uninstalled explicitly, because release only gives up this object's reference: the timer
        // must go even if something else still holds the hook.
        m_analyticsHook->uninstall();
        m_analyticsHook->release();
        m_analyticsHook = nullptr;
    }
    deleteSingletons();
    umeng::MobClickCpp::end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    installShellScenes();
    engine::Director* director = engine::Director::getInstance();

    // The hook is made once; a repeated launch call reuses it, and install replaces its timer.
    if (!m_analyticsHook) {
        m_analyticsHook = AnalyticsFrameHook::create();
        // create returns an autoreleased object, so without this the pool would free the hook
        // while the pointer is still in use.
        m_analyticsHook->retain();
    }
    m_analyticsHook->install(director->getScheduler());
    umeng::MobClickCpp::setEventFolder(engine::FileUtils::getInstance()->getWritablePath());
    umeng::MobClickCpp::startWithAppkey(BUBBLE_ANALYTICS_APP_KEY, kAnalyticsChannel);

    OpJni::callBegin();

    // The host has given the director its frame (our GL view) already.
    director->setAnimationInterval(kFrameInterval);

    PlayColumnLayout::apply(*director, *GlobalData::sharedGlobalData());
    writeFirstRunDefaults();

    OpJni::toaWakenCoin();
    umeng::MobClickCpp::startLevel("01");
    umeng::MobClickCpp::finishLevel("01");

    director->runWithScene(createFirstScene());
    return true;
}

void AppDelegate::applicationDidChangeFrameSize() {
    // The screens then lay themselves out for it (the director tells them).
    PlayColumnLayout::apply(*engine::Director::getInstance(), *GlobalData::sharedGlobalData());
}

void AppDelegate::applicationDidEnterBackground() {
    umeng::MobClickCpp::applicationDidEnterBackground();
    engine::Director::getInstance()->stopAnimation();
    HearControl::sharedSoundControl()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    umeng::MobClickCpp::applicationWillEnterForeground();
    engine::Director::getInstance()->startAnimation();
    HearControl::sharedSoundControl()->resumeBackgroundMusic();
}

void AppDelegate::writeFirstRunDefaults() {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    // A missing key reads as false, so an empty store gets both volumes at 50 percent; after that
    // the player's own settings are left alone.
    if (store->getBoolForKey(kFirstTimeKey, false)) {
        return;
    }
    store->setFloatForKey(kSoundVolumeKey, kFirstRunVolumePercent);
    store->setFloatForKey(kMusicVolumeKey, kFirstRunVolumePercent);
    // Set after the volumes, so a set flag means both were written.
    store->setBoolForKey(kFirstTimeKey, true);
}

engine::Scene* AppDelegate::createFirstScene() {
    // Coins the platform side grants from now on show in their popup, on any scene.
    PapawGoldsLayer::installAsCoinsRewardPopup();
    return OnlyScene::scene(OnlyScene::kShowWelcome);
}

void AppDelegate::deleteSingletons() {
    LevelCSVData::destroyInstance();
    // The shape cache is emptied through its instance before that instance is destroyed.
    GB2ShapeCache::sharedGB2ShapeCache()->reset();
    GB2ShapeCache::destroyInstance();
    UpBubbleCSV::destroyInstance();
    HearControl::destroyInstance();
    UserData::destroyInstance();
    GlobalData::destroyInstance();
    DownBubbleCSV::destroyInstance();
    NewBCSVData::destroyInstance();
    HCSVFile::destroyInstance();
    GuankaCSVData::destroyInstance();
    UiConfig::destroyInstance();
}
