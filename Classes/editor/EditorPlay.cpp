#include "editor/EditorPlay.h"

#include "editor/EditorWidgets.h"
#include "editor/LevelEditorLayer.h"

#include "board/NumberedName.h"
#include "data/DataPaths.h"
#include "menus/BubbleGuidence.h"
#include "play/BubPrepareLayer.h"
#include "progress/UserData.h"
#include "shell/BubPrepareScene.h"
#include "shell/OnlyScene.h"

#include "core/Director.h"
#include "core/Layer.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "events/NotificationCenter.h"
#include "platform/FileUtils.h"

#include <vector>

namespace editor {

namespace {

/// Tag and z-order of the layer over the game: above the game's dialogs.
constexpr int kEditorPlayTag = 4243;
constexpr int kEditorPlayZ = 200;

/// The notifications on which the game leaves the level (or plays it again).
const std::vector<std::string>& leavingNotifications() {
    static const std::vector<std::string> names = {"pause_menu_msg", "result_menu_msg",
                                                   "result_next_msg"};
    return names;
}
const std::vector<std::string>& replayNotifications() {
    static const std::vector<std::string> names = {"pause_replay_msg", "result_replay_msg"};
    return names;
}

/// Over the game scene: a button back to the editor, the back key, and the game's own
/// ways out, which lead back to the editor instead of the menus.
class EditorPlayLayer : public engine::Layer {
public:
    /// game: the game scene's root layer, a sibling that lives as long as this layer.
    static EditorPlayLayer* create(std::shared_ptr<EditorSession> session, BubPrepareScene* game) {
        EditorPlayLayer* layer = new EditorPlayLayer(std::move(session), game);
        return engine::autoreleaseCreated(layer, layer->init() && layer->initPlay());
    }
    const char* getClassName() const override { return "EditorPlayLayer"; }

    void onEnter() override {
        Layer::onEnter();
        // Registered after the in-game layer's observers, so the editor's scene change
        // is the one that stands.
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        for (const std::string& name : leavingNotifications()) {
            centre->addObserver(this, name, [this](engine::Ref*) { leave(); });
        }
        for (const std::string& name : replayNotifications()) {
            centre->addObserver(this, name, [this](engine::Ref*) { replay(); });
        }
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        Layer::onExit();
    }
    void keyBackClicked() override { leave(); }

    /// The level is played as a player gets it, but for the tutorial pages of its
    /// number, which are closed as they open.
    void update(float) override {
        BubPrepareLayer* layer = m_game ? m_game->getGameLayer() : nullptr;
        if (!layer) {
            return;
        }
        if (auto* tutorial =
                dynamic_cast<BubbleGuidence*>(layer->getChildByTag(BubbleGuidence::kDialogTag))) {
            tutorial->closeGuidCallback(nullptr);
        }
    }

    bool onTouchBegan(engine::Touch* touch) override {
        if (!m_button->contains(touch->getLocation())) {
            return false; // the game's touch
        }
        m_button->setPressed(true);
        return true;
    }
    void onTouchEnded(engine::Touch* touch) override {
        m_button->setPressed(false);
        if (m_button->contains(touch->getLocation())) {
            leave();
        }
    }
    void onTouchCancelled(engine::Touch*) override { m_button->setPressed(false); }

private:
    EditorPlayLayer(std::shared_ptr<EditorSession> session, BubPrepareScene* game)
        : m_session(std::move(session)), m_game(game) {}

    bool initPlay() {
        setName("editor_play");
        m_button = EditorButton::create("Editor", engine::Size(150, 56), "orange", nullptr);
        m_button->setName("btn_editor");
        // Bottom left, above the skills: clear of the field, the panel and the launcher.
        m_button->setPosition(90, 430);
        addChild(m_button);
        setKeypadEnabled(true);
        setTouchEnabled(true);
        setTouchPriority(-10); // before the game scene's own handler
        setSwallowsTouches(true);
        scheduleUpdate();
        return true;
    }

    void leave() {
        if (!m_left) {
            m_left = true;
            returnToEditor(m_session);
        }
    }
    void replay() {
        if (!m_left) {
            m_left = true;
            playLevel(m_session);
        }
    }

    std::shared_ptr<EditorSession> m_session;
    BubPrepareScene* m_game = nullptr;
    EditorButton* m_button = nullptr;
    bool m_left = false;
};

} // namespace

std::string levelAssetPath(int number) {
    return FormatNumberedName(content::kLevelFileFormat, {number});
}

void openEditor(int number, const std::string& levelPath) {
    OnlyScene::loadTypesAndAnimations();
    auto session = std::make_shared<EditorSession>(number, levelPath, TypeKeys::fromGameTables());
    session->load();
    engine::log("editor: level %d, %s", number, session->status.c_str());
    engine::Director::getInstance()->replaceScene(LevelEditorLayer::scene(session));
}

void playLevel(const std::shared_ptr<EditorSession>& session) {
    engine::FileUtils::getInstance()->setOverlay(levelAssetPath(session->number()),
                                                 writeLevelText(session->level()));
    UserData::sharedUserData()->currentLevel = session->number();
    engine::log("editor: playing level %d", session->number());
    engine::Scene* game = BubPrepareScene::scene();
    BubPrepareScene* root = nullptr;
    for (engine::Node* child : game->getChildren()) {
        root = root ? root : dynamic_cast<BubPrepareScene*>(child);
    }
    game->addChild(EditorPlayLayer::create(session, root), kEditorPlayZ, kEditorPlayTag);
    engine::Director::getInstance()->replaceScene(game);
}

void returnToEditor(const std::shared_ptr<EditorSession>& session) {
    engine::FileUtils::getInstance()->clearOverlay(levelAssetPath(session->number()));
    engine::log("editor: back from playing level %d", session->number());
    engine::Director::getInstance()->replaceScene(LevelEditorLayer::scene(session));
}

} // namespace editor
