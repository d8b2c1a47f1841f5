#pragma once
// The scene of `bubble --demo`: a colour layer, a turning sprite, an atlas label counting seconds
// and a text label. A tap moves the sprite there and plays a sound; the back key plays one too.
// Each answer is logged, so a host test can see it.

#include "core/Layer.h"

namespace engine {
class LabelAtlas;
class Scene;
class Sprite;
} // namespace engine

namespace desktop {

class DemoScene : public engine::Layer {
public:
    /// A scene holding a new demo layer (autoreleased).
    static engine::Scene* scene();
    static DemoScene* create();
    const char* getClassName() const override { return "DemoScene"; }

    /// The files it shows and plays, under the asset root.
    static constexpr const char* kBubblePicture = "demo/bubble.png";
    static constexpr const char* kDigitsPicture = "demo/digits.png";
    static constexpr const char* kTapSound = "demo/pop.wav";
    static constexpr const char* kMusic = "demo/loop.wav";

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;

protected:
    bool init() override;

private:
    engine::Sprite* m_bubble = nullptr;    ///< child, not retained separately
    engine::LabelAtlas* m_clock = nullptr; ///< child
    float m_seconds = 0.0f;
};

} // namespace desktop
