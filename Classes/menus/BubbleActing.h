#pragma once
// The loading transition between the menu scene and a game, both ways: the
// background with the "loading" picture and a turning wheel for 2 s (20 ticks
// of 0.1 s), then the running scene is replaced by the level map's menu
// scene when GlobalData::getGiftOrGame() is set, else by a game of the
// current level; the flag is cleared. It swallows every touch and ignores
// both keys meanwhile.
//
// Callers leave the flag and replace the running scene with scene().
// create() returns an autoreleased layer; the scene retains it.

#include "core/Layer.h"

namespace engine {
class Menu;
class Scene;
} // namespace engine

class BubbleActing : public engine::Layer {
public:
    static constexpr int kTicksBeforeLeaving = 20;
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kTouchPriority = -128;

    /// A new scene (autoreleased) holding only a new BubbleActing.
    static engine::Scene* scene();
    static BubbleActing* create();
    const char* getClassName() const override { return "BubbleActing"; }

    /// The 0.1 s timer: leaves for the destination at the 20th tick.
    void callVideo(float dt);
    int getLoadCounter() const { return m_loadCounter; }

    bool onTouchBegan(engine::Touch*) override { return true; }
    void keyBackClicked() override {}
    void keyMenuClicked() override {}
    void onEnter() override;
    /// Stays in the middle of the visible area.
    void onVisibleSizeChanged() override;
    void onExit() override;
    ~BubbleActing() override;

    /// Prefer create(): a constructed dialog is not built.
    BubbleActing() = default;

protected:
    bool init() override;

private:
    void leave();

    int m_loadCounter = 0;
    engine::Menu* m_menu = nullptr; ///< retained; an empty menu kept as the layer always had
    bool m_left = false;            ///< the destination has been asked for
};
