#pragma once
// A full-screen node that can take touches and keys. A touch-enabled layer
// registers a targeted handler (its priority, swallowing as set) when it
// enters the running scene and removes it when it leaves, so a layer opened
// later is served before older ones at the same priority. Subclasses may
// override registerWithTouchDispatcher to register differently.

#include "core/Node.h"
#include "events/KeypadDispatcher.h"
#include "events/Touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    Layer();
    const char* getClassName() const override { return "Layer"; }

    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);

    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    ~Layer() override;

protected:
    bool init() override;

private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

/// A layer filled with one colour (its opacity from the colour's alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    LayerColor();
    const char* getClassName() const override { return "LayerColor"; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    bool initWithColor(const Color4B& color, float width, float height);
};

} // namespace engine
