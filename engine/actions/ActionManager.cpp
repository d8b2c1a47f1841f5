/*
 * Keeps one element per target node, holding that node's actions, and steps them in update().
 * Removal has two stages: a slot is set to null and its action released, then compact() erases
 * null slots and empty elements once no walk is under way. The list gives the stepping order and
 * the map finds a node's element; addAction() and compact() change both together.
 */
#include "actions/ActionManager.h"

#include "actions/Action.h"
#include "core/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

// Marks a walk over the slots: releasing an action may destroy a node, whose
// destructor removes its own actions; compacting then would pull the slots
// from under the walk, so compact() waits for the outermost walk to end.
class ActionManager::WalkGuard {
public:
    explicit WalkGuard(ActionManager& manager) : m_manager(manager) { ++m_manager.m_walkDepth; }
    ~WalkGuard() { --m_manager.m_walkDepth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    ActionManager& m_manager;
};

ActionManager::Element* ActionManager::find(Node* target) const {
    auto found = m_byTarget.find(target);
    return found == m_byTarget.end() ? nullptr : found->second;
}

// The paused flag counts only when the target has no element yet; later actions join with the
// element's present state. An element emptied during a walk is found here and used again. An
// action added twice takes two slots and two retains.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        m_elements.push_back(element);
        m_byTarget[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::clearSlot(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (action) {
        // Emptied before the release, which may destroy a node whose destructor clears this same
        // element: a slot still set would be released twice.
        element.actions[index] = nullptr;
        action->release();
    }
}

void ActionManager::clearAllSlots(Element& element) {
    // The size is read on each pass, so actions that a release adds to this element are cleared
    // too.
    for (size_t i = 0; i < element.actions.size(); ++i) {
        clearSlot(element, i);
    }
}

void ActionManager::removeAllActions() {
    {
        WalkGuard walk(*this);
        // By index: a destructor run by a release may add elements.
        for (size_t e = 0; e < m_elements.size(); ++e) {
            clearAllSlots(*m_elements[e]);
        }
    }
    // Outside the block, so the guard has lowered the depth again. Inside another walk this does
    // nothing, and the outer walk compacts later.
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        WalkGuard walk(*this);
        clearAllSlots(*element);
    }
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // The original target serves only as a key here and is not followed. It is null for an action
    // that never started, which finds no element.
    if (Element* element = find(action->getOriginalTarget())) {
        WalkGuard walk(*this);
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                clearSlot(*element, i);
                break;
            }
        }
    }
    compact();
}

// Clears the earliest added action with this tag; others that share it keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        WalkGuard walk(*this);
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] && element->actions[i]->getTag() == tag) {
                clearSlot(*element, i);
                break;
            }
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
    Element* element = find(target);
    if (!element) {
        return 0;
    }
    // Counts filled slots rather than taking the size, since cleared ones remain until a walk
    // ends.
    return static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                             [](Action* a) { return a; }));
}

// A target without actions has no element to hold the flag, so pausing it has no effect;
// addAction() takes the state for that case.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

void ActionManager::compact() {
    if (m_walkDepth > 0) {
        return;
    }
    // Releases no action, so no destructor can change the lists during this loop.
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        Element* element = *it;
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // Goes before the delete, as the key is read from the element.
            m_byTarget.erase(element->target);
            delete element;
            it = m_elements.erase(it);
        } else {
            ++it;
        }
    }
}

void ActionManager::update(float dt) {
    {
        WalkGuard walk(*this);
        // Elements live until compact(), so the walk over this copy stays valid even
        // when an action removes every action of another node. Elements added during
        // the walk wait for the next frame.
        std::vector<Element*> elements = m_elements;
        for (Element* element : elements) {
            // Actions added to this target during the walk are stepped from the next frame.
            size_t count = element->actions.size();
            for (size_t i = 0; i < count; ++i) {
                // Tested before each action, since a step may pause its own target and the rest
                // must then wait.
                if (element->paused) {
                    break;
                }
                // Read by index, because a step that adds an action to this target may move the
                // vector's storage.
                Action* action = element->actions[i];
                if (!action) {
                    continue;
                }
                // A step may remove its own action. With a count of 1, this retain makes it 2, the
                // removal leaves 1, and the object lives until the release below.
                action->retain();
                action->step(dt);
                // The slot is compared again because the step may have cleared it; an action
                // removed that way is released without stop().
                if (element->actions[i] == action && action->isDone()) {
                    action->stop();
                    clearSlot(*element, i);
                }
                action->release();
            }
        }
    }
    compact();
}

} // namespace engine
