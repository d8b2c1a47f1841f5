#pragma once
// Runs the actions of every node, once a frame, in the order they were added.
// Retains each action while it runs; does not retain targets (a node removes
// its actions when it is cleaned up or destroyed). Actions may add, stop and
// remove any action, their own included, and remove or destroy nodes while
// they run, and releasing an action may destroy nodes that have actions of
// their own: removal only clears a slot, and slots are compacted after the
// outermost walk.
// Owned by the Director.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    /// Starts action on target (retains it). A paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);

    Action* getActionByTag(int tag, Node* target) const;
    size_t getNumberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    /// Steps every running action by dt; finished actions are stopped and released.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions; // null slots are removed actions
        bool paused = false;
    };

    class WalkGuard;

    Element* find(Node* target) const;
    void clearSlot(Element& element, size_t index);
    void clearAllSlots(Element& element);
    /// Drops cleared slots and empty elements, unless a walk is under way.
    void compact();

    std::vector<Element*> m_elements; // order of first action
    std::unordered_map<Node*, Element*> m_byTarget;
    int m_walkDepth = 0; // walks under way (WalkGuard)
};

} // namespace engine
