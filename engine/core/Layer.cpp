/*
 * Connects a node's time in the running scene to touch and key delivery. The setters record a wish
 * in a flag and contact the dispatchers only while the layer runs; onEnter and onExit apply the
 * flags otherwise. LayerColor reuses the node's size, colour and opacity to draw a filled quad.
 */
#include "core/Layer.h"

#include "core/Director.h"
#include "events/TouchDispatcher.h"
#include "render/Renderer.h"

namespace engine {

namespace {
TouchDispatcher* touchDispatcher() {
    return Director::getInstance()->getTouchDispatcher();
}
KeypadDispatcher* keypadDispatcher() {
    return Director::getInstance()->getKeypadDispatcher();
}
} // namespace

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    // getInstance() would create a new director during shutdown, so its existence is checked
    // first.
    if (Director::hasInstance()) {
        touchDispatcher()->removeDelegate(this);
        keypadDispatcher()->removeDelegate(this);
    }
}

Layer* Layer::create() {
    auto* node = new Layer();
    return autoreleaseCreated(node, node->init());
}

bool Layer::init() {
    // The size is read once, here; a later change of design resolution does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (isRunning()) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) {
        return;
    }
    m_touchPriority = priority;
    if (m_touchEnabled && isRunning()) {
        touchDispatcher()->setPriority(priority, this);
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches == swallows) {
        return;
    }
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning()) {
        // The swallow flag is passed only at registration, so a change needs a fresh one. Going
        // through the virtual method keeps a subclass's own way of registering.
        unregisterFromTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (isRunning()) {
        if (enabled) {
            keypadDispatcher()->addDelegate(this);
        } else {
            keypadDispatcher()->removeDelegate(this);
        }
    }
}

void Layer::registerWithTouchDispatcher() {
    touchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterFromTouchDispatcher() {
    touchDispatcher()->removeDelegate(this);
}

void Layer::onEnter() {
    // Registers before Node::onEnter lets the children enter, so child layers register after their
    // parent.
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_keypadEnabled) {
        keypadDispatcher()->addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) {
        unregisterFromTouchDispatcher();
    }
    if (m_keypadEnabled) {
        keypadDispatcher()->removeDelegate(this);
    }
    Node::onExit();
}

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    // initWithColor takes the place of init, so the requested size is not overwritten by the
    // full-screen one.
    return autoreleaseCreated(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha becomes the node's opacity, so a later setOpacity changes the fill.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    // The tint is computed at draw time and so includes colour and opacity cascaded from the
    // parents.
    renderer.drawQuad(nullptr, Rect(), worldTransform, getContentSize(), getDisplayedTint());
}

} // namespace engine
