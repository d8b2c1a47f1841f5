#pragma once
// Plays one layout animation on a widget tree: an interval action run on the
// tree's root that, each frame, sets the animated properties of the widgets
// the animation names (found by name when it starts; each is retained while
// the action runs, so the game may remove one meanwhile, except the root: the
// action runs on it and must not keep it alive). The values at the
// start apply at once; the completion runs once, in the frame that reaches
// the end, and never when the action is stopped before. Created by the
// LayoutAnimationManager.

#include "actions/Action.h"
#include "ui/LayoutAnimation.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Widget;

class LayoutAnimationAction : public ActionInterval {
public:
    /// An autoreleased action; animation is kept alive by the action.
    static LayoutAnimationAction* create(std::shared_ptr<const LayoutAnimation> animation,
                                         std::function<void()> completion);
    ~LayoutAnimationAction() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    LayoutAnimationAction(std::shared_ptr<const LayoutAnimation> animation,
                          std::function<void()> completion);
    void releaseTargets();
    void applyAt(float seconds);

    std::shared_ptr<const LayoutAnimation> m_animation;
    std::function<void()> m_completion;
    bool m_completed = false;
    /// Parallel to the animation's tracks; null where the tree has no such
    /// widget. Retained, except the root the action runs on.
    std::vector<Widget*> m_targets;
};

} // namespace engine
