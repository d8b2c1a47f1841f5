#pragma once
// Actions spread over time: movement, scale, rotation, opacity, delay, Bézier
// paths, and the composites sequence, spawn and repeat. Every create() returns
// an autoreleased action; composites retain the actions they hold.

#include "actions/Action.h"
#include "core/Geometry.h"

#include <initializer_list>
#include <vector>

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

protected:
    Vec2 m_delta;
    Vec2 m_start;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

    /// Prefer create(), which autoreleases.
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), m_end(position) {}

private:
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    ScaleTo(float duration, float sx, float sy)
        : ActionInterval(duration), m_endX(sx), m_endY(sy) {}

protected:
    float m_endX, m_endY;
    float m_startX = 1, m_startY = 1;
    float m_deltaX = 0, m_deltaY = 0;
};

/// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

    /// Prefer create(), which autoreleases.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy) {}
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}

protected:
    float m_delta;
    float m_start = 0;
};

/// Rotates to an angle in degrees (clockwise), the short way round.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;

    /// Prefer create(), which autoreleases.
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), m_end(degrees) {}

private:
    float m_end;
};

/// Opacity from its value at start to a target (0..255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}

protected:
    uint8_t m_end;
    uint8_t m_start = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    /// Prefer create(), which autoreleases.
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    /// Prefer create(), which autoreleases.
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

    /// Prefer create(), which autoreleases.
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// A cubic Bézier path relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    BezierBy(float duration, const BezierConfig& config)
        : ActionInterval(duration), m_config(config) {}

protected:
    BezierConfig m_config;
    Vec2 m_start;
};

/// A cubic Bézier path in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

    /// Prefer create(), which autoreleases.
    BezierTo(float duration, const BezierConfig& config)
        : BezierBy(duration, config), m_absolute(config) {}

private:
    BezierConfig m_absolute;
};

/// Runs actions one after another.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~Sequence() override;

    /// Prefer create(), which autoreleases.
    Sequence(const std::vector<FiniteTimeAction*>& actions, float duration);

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_ends; // end time of each action
    size_t m_current = 0;
    bool m_currentStarted = false;
};

/// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~Spawn() override;

    /// Prefer create(), which autoreleases.
    Spawn(const std::vector<FiniteTimeAction*>& actions, float duration);

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

/// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    ~Repeat() override;

    /// Prefer create(), which autoreleases.
    Repeat(FiniteTimeAction* action, unsigned int times);

private:
    FiniteTimeAction* m_inner;
    unsigned int m_times;
    unsigned int m_completed = 0;
    bool m_innerRunning = false;
};

} // namespace engine
