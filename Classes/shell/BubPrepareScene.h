#pragma once
// The root layer of the scene in which one level is played (tag 41). It creates
// the background, the side bars of a wide screen and the in-game layer (tag 39),
// forwards touches and the back key to the in-game layer, and every frame runs the
// in-game layer's update and then releases the queued sound effects.
//
// Ownership: scene() returns an autoreleased engine scene holding this layer as
// its only child. The physics world belongs to the in-game layer's board.

#include "core/Layer.h"

#include <array>

namespace engine {
class Scene;
class Sprite;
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
    /// The background covers the visible area again and the side bars frame
    /// the play column as it stands now; the game layer follows.
    void onVisibleSizeChanged() override;

protected:
    bool init() override;

private:
    void addBackground();
    void addSideBars();
    void removeSideBars();

    BubPrepareLayer* m_gameLayer = nullptr;
    engine::Sprite* m_background = nullptr;    ///< child
    std::array<engine::Node*, 2> m_sideBars{}; ///< children while the column is centred
};
