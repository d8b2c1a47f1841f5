#pragma once
// Actions change a node over time. A node runs an action through the
// ActionManager, which retains the action while it runs and releases it when
// it is done or removed. An action keeps a plain pointer to its target.
//
// Life of an action: startWithTarget(node), then step(dt) each frame until
// isDone(), then stop(). An action removed before its end (stopAction and the
// like) is released without stop(): what it holds goes with its destructor. Interval actions map
// elapsed time to t in [0, 1] and call update(t).

#include "core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    /// Called once when the action has run to its end; clears the target.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

/// An action with a known duration (possibly 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}
    float m_duration;
};

/// An action spread over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration);

    float m_elapsed = 0;
    bool m_firstTick = true;
};

/// An action that happens at once (duration 0).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    bool m_done = false;
};

/// An interval action that drives one inner action on its own target: it
/// retains the inner action for its life, starts it with itself and stops it
/// with itself (the eases, RepeatForever).
class ActionWithInner : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    ~ActionWithInner() override;

protected:
    /// inner must not be null.
    ActionWithInner(float duration, ActionInterval* inner);

    ActionInterval* m_inner;
};

/// Repeats an interval action until stopped.
class RepeatForever : public ActionWithInner {
public:
    /// Null for a null action.
    static RepeatForever* create(ActionInterval* action);

    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : ActionWithInner(0, action) {}
};

} // namespace engine
