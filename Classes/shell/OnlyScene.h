#pragma once
// The menu scene's root layer. It shows the loading screen, loads what every
// screen needs (the three type tables, every skeletal animation file, the
// background music) and then hosts one menu screen at a time: the welcome
// screen or the level map, with the free-coins offer above the map. The
// hosted layers report their buttons through UiDelegate::removeThisNode; the
// back key is handled here for all of them.
//
// scene() returns an autoreleased engine scene holding a new OnlyScene; the
// scene retains it. The hosted layers are children of this layer (the
// pointers below are not owned; they are cleared when a layer is removed).

#include "menus/UiDelegate.h"

#include "core/Layer.h"

#include <string>
#include <vector>

class BubbleStart;
class EnterLayer;
class ViewAndWall;

namespace engine {
class Scene;
}

class OnlyScene : public engine::Layer, public UiDelegate {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Layer::init;

public:
    /// What the scene shows once loaded.
    static constexpr int kShowWelcome = 0;
    static constexpr int kShowLevelMap = 1;

    static constexpr int kTag = 42;
    static constexpr int kLoadingBackgroundTag = 2233;
    static constexpr int kVideoOfferZOrder = 35;
    /// Tags the hosted layers report.
    static constexpr int kPlayPressedTag = 19991;
    static constexpr int kMapBackPressedTag = 1981;
    static constexpr int kOpenVideoOfferTag = 199982;
    static constexpr int kVideoOfferClosedTag = 3003;

    /// A new scene (autoreleased) whose only child is OnlyScene::create(firstScreen) at z 0.
    static engine::Scene* scene(int firstScreen);
    static OnlyScene* create(int firstScreen);

    const char* getClassName() const override { return "OnlyScene"; }

    // UiDelegate -----------------------------------------------------------
    void removeThisNode(int tag, engine::Node* layer) override;
    /// Nothing: no hosted layer reports a failed video.
    void addVideoLoadFailLayer() override;

    /// The loading step: type tables, animation files, background music.
    void doLoadJson();
    /// The loading step without the music: reads the three type tables (once)
    /// and registers every animation file. Whatever opens a game without the
    /// menu scene (the desktop's --level) runs this first.
    static void loadTypesAndAnimations();
    /// The skeletal animation files the loading step registers, in order: every
    /// bubble type's, every down type's, every up type's, then the fixed effects.
    static std::vector<std::string> animationFiles();
    /// Every 0.1 s: once loaded, drops the loading screen and shows the first screen.
    void loadFinishedCall(float dt);
    /// Shows the screen chosen at creation.
    void initCurrentUi();

    void keyBackClicked() override;
    void onExit() override;
    /// The loading screen and the level map are made again for the new visible
    /// area (the map's list is sized by it; what it shows comes from the
    /// record; it keeps its first level shown at the top); the other screens
    /// and dialogs place themselves.
    void onVisibleSizeChanged() override;

    bool isLoaded() const { return m_loaded; }
    int getFirstScreen() const { return m_firstScreen; }
    BubbleStart* getWelcomeScreen() const { return m_welcome; }
    EnterLayer* getLevelMap() const { return m_levelMap; }
    ViewAndWall* getVideoOffer() const { return m_videoOffer; }

    /// The menu scene's root layer in the running scene, or null.
    static OnlyScene* running();

    /// Prefer scene() or create(): a constructed layer is not built.
    OnlyScene() = default;

protected:
    virtual bool init(int firstScreen);

private:
    void addLoadingScreen();
    void showWelcomeScreen();
    void showLevelMap();
    void openVideoOffer();
    /// The coins reward popup is on the running scene (it blocks the menus for 4.5 s).
    static bool isCoinsRewardShown();

    int m_firstScreen = kShowWelcome;
    bool m_loaded = false;
    BubbleStart* m_welcome = nullptr;    ///< child while shown
    EnterLayer* m_levelMap = nullptr;    ///< child while shown
    ViewAndWall* m_videoOffer = nullptr; ///< child while open
};
