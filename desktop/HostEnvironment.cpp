#include "HostEnvironment.h"

#include "ApplicationFactory.h"
#include "ChildLevelMeasurer.h"
#include "DemoScene.h"
#include "LevelLaunch.h"
#include "data/DataPaths.h"
#include "progress/OpJni.h"

#include "core/Director.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/FontCache.h"

#include <string>
#include <vector>

namespace desktop {

namespace {

/// A wrong --assets folder would otherwise only show as a scene without
/// pictures: one line names it when it holds none of what the run reads.
/// False when it holds none.
bool assetRootHoldsContent(bool demo) {
    const std::vector<std::string> expected =
        demo ? std::vector<std::string>{DemoScene::kBubblePicture, DemoScene::kTapSound,
                                        engine::FontCache::kDefaultFont}
             : std::vector<std::string>{content::kBubbleTablePath, content::kUiConfigPath,
                                        content::levelPointFilePath(),
                                        engine::FontCache::kDefaultFont};
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string list;
    for (const std::string& path : expected) {
        if (files->isFileExist(path)) {
            return true;
        }
        list += (list.empty() ? "" : ", ") + path;
    }
    engine::log("bubble: the asset folder \"%s\" holds none of the %s's content (%s)",
                files->getAssetRoot().c_str(), demo ? "demo" : "game", list.c_str());
    return false;
}

} // namespace

HostEnvironment::HostEnvironment(const HostOptions& options)
    : m_options(options), m_platform(std::make_unique<DesktopPlatform>()) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.assetRoot.empty()) {
        files->setAssetRoot(options.assetRoot);
    }
    if (!options.dataDir.empty()) {
        files->setWritablePath(options.dataDir);
    }
    if (options.editor) {
        // Playing from the editor keeps scores and unlocks: not in the player's record.
        files->setWritablePath(files->getWritablePath() + "/editor");
    }
    m_assetsHoldContent = assetRootHoldsContent(options.demo);
    engine::Director::getInstance()->setFrameSize(static_cast<float>(options.frameWidth),
                                                  static_cast<float>(options.frameHeight));
    if (!options.demo) {
        // The platform side's two ways back into the game, as a Java host calls them.
        m_platform->setPurchaseHandler(
            [](const std::string& productId) { OpJni::paySucc(productId); });
        m_platform->setRewardHandler([](int coins) { OpJni::coinsReward(coins); });
    }
}

HostEnvironment::~HostEnvironment() {
    // The session first: the application may still reach the platform stand-in.
    m_session.shutdown();
    if (m_measurer) {
        editor::setLevelMeasurer(nullptr);
    }
}

bool HostEnvironment::launch() {
    if (!m_assetsHoldContent) {
        return false; // the line naming the folder is said; nothing to show
    }
    if (!m_options.demo) {
        applySeed(m_options);
    }
    if (!m_session.launch(createApplication(m_options))) {
        engine::log("bubble: the application did not start");
        return false;
    }
    if (m_options.editor) {
#ifndef __EMSCRIPTEN__
        m_measurer = std::make_unique<ChildLevelMeasurer>(
            engine::FileUtils::getInstance()->getAssetRoot(), m_options.headless);
        editor::setLevelMeasurer(m_measurer.get());
#endif
        return openEditorDirectly(m_options);
    }
    return m_options.demo || openLevelDirectly(m_options);
}

} // namespace desktop
