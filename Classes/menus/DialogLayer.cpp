/*
 * Gives the game's dialogs their shared machinery: a layout in a container that swallows touches,
 * dark backdrops, press animations on buttons, named layout animations and notifications. A
 * derived dialog calls loadLayout first, since the container, the root widget and the name that
 * animations are looked up by are set there, and binds its buttons after it. Button touches then
 * go through pressFeedback, which scales the widget and hands a finished tap to the dialog.
 * Leaving the stage drops the observers, and removeSelf ends the dialog.
 */
#include "menus/DialogLayer.h"

#include "data/HearControl.h"
#include "progress/GlobalData.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "ui/Button.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutReader.h"
#include "ui/NodeVisibility.h"
#include "ui/WidgetContainer.h"

namespace {

// All press and release scaling shares this tag, so that scaleWidget can find and stop the one
// before.
constexpr int kScaleActionTag = 0x5CA1E;

/// A widget container that also claims the touches missing its widgets while
/// one of its trees is shown, so the dialog blocks what lies under it.
class BlockingWidgetContainer : public engine::WidgetContainer {
public:
    static BlockingWidgetContainer* create() {
        auto* created = new BlockingWidgetContainer();
        return engine::autoreleaseCreated(created, created->init());
    }

    bool onTouchBegan(engine::Touch* touch) override {
        // The widgets get the touch first; claiming it before them would leave the dialog's own
        // buttons dead.
        if (engine::WidgetContainer::onTouchBegan(touch)) {
            return true;
        }
        return m_blocks && showsATree();
    }
    void setBlocks(bool blocks) { m_blocks = blocks; }

private:
    // Ancestors count as well, so a dialog hidden through a parent lets touches pass to what lies
    // beneath.
    bool showsATree() const {
        for (engine::Node* child : getChildren()) {
            if (engine::isShownWithAncestors(child)) {
                return true;
            }
        }
        return false;
    }

    bool m_blocks = true;
};

} // namespace

void DialogLayer::onExit() {
    // The callbacks usually capture the dialog, so none may remain once it is off stage. A dialog
    // that is put on stage again has to observe its notifications again.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

// Has no effect before loadLayout has made the container; the cast then gives null.
void DialogLayer::setBlocksTouches(bool blocks) {
    if (auto* container = dynamic_cast<BlockingWidgetContainer*>(m_container)) {
        container->setBlocks(blocks);
    }
}

engine::LayerColor* DialogLayer::addBackdrop(int opacity, int tag) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The opacity is narrowed to one byte and must lie in 0 to 255; 256 would wrap to 0 and give
    // an invisible backdrop.
    engine::LayerColor* backdrop = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, static_cast<uint8_t>(opacity)), size.width, size.height);
    addChild(backdrop, 0, tag);
    m_backdrops.push_back(backdrop);
    return backdrop;
}

void DialogLayer::onEnter() {
    engine::Layer::onEnter();
    // The conversion to node space depends on the dialog's ancestors, so the backdrops are placed
    // on entering, when it has its parent, and not when they are added.
    coverVisibleArea();
}

void DialogLayer::onVisibleSizeChanged() {
    m_anchors.follow();
    coverVisibleArea();
    engine::Layer::onVisibleSizeChanged();
}

void DialogLayer::coverVisibleArea() {
    // A dialog added to a layer that stands on a centred column would darken
    // only the column; the backdrops cover the screen in world space instead.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // For a dialog at the origin of an unscaled layer that stands at x = 280 on a 1280-wide
    // screen, a visible origin of 0 becomes -280, and a backdrop 1280 wide from there covers the
    // whole screen.
    const engine::Vec2 origin = convertToNodeSpace(director->getVisibleOrigin());
    for (engine::LayerColor* backdrop : m_backdrops) {
        backdrop->setPosition(origin);
        backdrop->setContentSize(visible);
    }
}

bool DialogLayer::loadLayout(const std::string& path, int zOrder, int touchPriority) {
    engine::Widget* root = engine::LayoutReader::getInstance()->widgetFromFile(path);
    // On failure nothing has been added and the members keep their old values; the derived init
    // returns false in turn.
    if (!root) {
        engine::log("%s: the layout %s could not be loaded", getClassName(), path.c_str());
        return false;
    }
    BlockingWidgetContainer* container = BlockingWidgetContainer::create();
    container->setTouchPriority(touchPriority);
    // Layouts are drawn for the 720-unit play column, which a wide screen centres.
    container->setPositionX(GlobalData::sharedGlobalData()->getPlayColumnOffset());
    container->addWidget(root);
    addChild(container, zOrder);
    // The anchors keep the container on the column when the visible size changes. The height is
    // left out because dialogs such as the pause panel move the container up or down themselves.
    m_anchors.keep(container, ScreenAnchors::Across::Column, ScreenAnchors::Upright::None);
    m_container = container;
    m_root = root;
    // The animation manager is asked by this name, so animations can be played only after a layout
    // has loaded.
    m_layoutFileName = engine::LayoutReader::fileNameOf(path);
    return true;
}

// Returns null when the layout has no such button, and then nothing is bound.
engine::Button* DialogLayer::bindButton(const std::string& name, int tag, ButtonHandler handler) {
    auto* button = widget<engine::Button>(name);
    if (!button) {
        return nullptr;
    }
    button->setTag(tag);
    button->addTouchEventListener(std::move(handler));
    // The scale drawn in the layout is taken as the resting one, so a button drawn at 0.8 goes
    // back to 0.8 and not to 1. Binding must therefore happen while the button is at rest.
    setPressScales(button, button->getScale(), button->getScale() * kPressedFactor);
    return button;
}

void DialogLayer::setPressScales(engine::Widget* widget, float resting, float pressed) {
    if (widget) {
        // A second call for the same widget replaces the scales that bindButton stored.
        m_pressScales[widget] = PressScales{resting, pressed};
    }
}

float DialogLayer::restingScale(engine::Widget* widget) const {
    auto found = m_pressScales.find(widget);
    // A widget that was never registered is taken to rest at 1, which matches the plain
    // kPressedFactor that pressWidget uses for it.
    return found == m_pressScales.end() ? 1.0f : found->second.resting;
}

void DialogLayer::pressWidget(engine::Widget* widget, float duration) {
    auto found = m_pressScales.find(widget);
    const float pressed = found == m_pressScales.end() ? kPressedFactor : found->second.pressed;
    scaleWidget(widget, pressed, duration, {});
}

void DialogLayer::releaseWidget(engine::Widget* widget, float duration) {
    scaleWidget(widget, restingScale(widget), duration, {});
}

void DialogLayer::releaseWidgetThen(engine::Widget* widget, float duration,
                                    std::function<void()> then) {
    // The sequence runs on the widget, which belongs to this dialog's tree, so
    // removing the dialog (with clean-up) stops it before `then` can run.
    scaleWidget(widget, restingScale(widget), duration, std::move(then));
}

// Ended does not release the widget: the callback decides whether it grows back at once, later or
// not at all. The callback runs before this method returns.
void DialogLayer::pressFeedback(engine::Widget* widget, engine::TouchPhase phase, float duration,
                                const std::function<void()>& ended) {
    switch (phase) {
    case engine::TouchPhase::Began:
        pressWidget(widget, duration);
        break;
    case engine::TouchPhase::Cancelled:
        releaseWidget(widget, duration);
        break;
    case engine::TouchPhase::Moved:
        break;
    case engine::TouchPhase::Ended:
        ended();
        break;
    }
}

void DialogLayer::pressThenDispatch(engine::Widget* widget, engine::TouchPhase phase,
                                    float duration, const char* sound,
                                    std::function<void(engine::Widget*)> dispatch) {
    // Capturing by reference works here because pressFeedback calls this lambda before it returns.
    pressFeedback(widget, phase, duration, [&] {
        if (sound) {
            playEffect(sound);
        }
        // This inner lambda outlives the call, so it copies the widget and the dispatch function.
        // The action starts only when the button has grown back.
        releaseWidgetThen(widget, duration, [widget, dispatch] { dispatch(widget); });
    });
}

void DialogLayer::scaleWidget(engine::Widget* widget, float scale, float duration,
                              std::function<void()> then) {
    if (!widget) {
        return;
    }
    // Without this, a quick tap would have the press and the release pulling at the scale
    // together. Stopping a sequence also drops its pending `then`, so a new press during
    // releaseWidgetThen cancels that action.
    widget->stopActionByTag(kScaleActionTag);
    engine::Action* action = nullptr;
    if (then) {
        action = engine::Sequence::create(
            {engine::ScaleTo::create(duration, scale), engine::CallFunc::create(std::move(then))});
    } else {
        action = engine::ScaleTo::create(duration, scale);
    }
    action->setTag(kScaleActionTag);
    widget->runAction(action);
}

bool DialogLayer::playLayoutAnimation(const std::string& name, std::function<void()> completion) {
    // The completion is passed as a copy, so that it can still be called below when the manager
    // refuses.
    if (engine::LayoutAnimationManager::getInstance()->playAnimation(m_layoutFileName, name,
                                                                     completion)) {
        return true;
    }
    // Logged by the manager; the dialog must not wait for an animation that never ends.
    if (completion) {
        // The completion runs inside this call, so it may already have removed the dialog when the
        // method returns; callers should touch no members afterwards.
        completion();
    }
    return false;
}

void DialogLayer::stopLayoutAnimation(const std::string& name) {
    engine::LayoutAnimationManager::getInstance()->stopAnimation(m_layoutFileName, name);
}

void DialogLayer::observe(const std::string& name, std::function<void(engine::Ref*)> callback) {
    // The dialog is registered as the owner, which is how onExit finds all its observers.
    engine::NotificationCenter::getInstance()->addObserver(this, name, std::move(callback));
}

void DialogLayer::stopObserving(const std::string& name) {
    engine::NotificationCenter::getInstance()->removeObserver(this, name);
}

void DialogLayer::post(const std::string& name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

void DialogLayer::playEffect(const char* name) {
    HearControl::sharedSoundControl()->playEffect(name);
}

void DialogLayer::setButtonEnabled(engine::Widget* button, bool enabled) {
    if (button) {
        // The two calls go together: one governs whether the button reacts, the other whether it
        // looks active.
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
}

void DialogLayer::removeSelf() {
    // The clean-up also stops actions and scheduled calls, such as a delayed interstitial, that
    // would otherwise act for a dialog already gone.
    removeFromParentAndCleanup(true);
}
