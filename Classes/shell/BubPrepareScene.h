#pragma once
// The root layer of the scene in which one level is played (tag 41). It creates
// the background, the side bars of a wide screen and the in-game layer (tag 39),
// forwards touches and the back key to the in-game layer, and every frame runs the
// in-game layer's update and then releases the queued sound effects.
//
// Ownership: scene() returns an autoreleased engine scene holding this layer as
// its only child. The physics world belongs to the in-game layer's board.

#include "core/Layer.h"

namespace engine {
class Scene;
class Touch;
} // namespace engine

class BubPrepareLayer;

class BubPrepareScene : public engine::Layer {
public:
    /// Node tag of this layer in its scene (the in-game layer under it is
    /// BubPrepareLayer::kTag).
    static constexpr int kTag = 41;

    /// A new scene playing the player record's current level.
    static engine::Scene* scene();
    static BubPrepareScene* create();
    /// The game scene's root layer when a game scene runs, else null.
    static BubPrepareScene* running();

    BubPrepareScene();
    const char* getClassName() const override { return "BubPrepareScene"; }

    /// The in-game layer, or null before init has made it.
    BubPrepareLayer* getGameLayer() const { return m_gameLayer; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;

protected:
    bool init() override;

private:
    void addBackground();
    void addSideBars();

    BubPrepareLayer* m_gameLayer = nullptr;
};
