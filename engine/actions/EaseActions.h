#pragma once
// Sine easing around an interval action: the inner action sees eased time.

#include "actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    ~ActionEase() override;

    /// Prefer create(), which autoreleases.
    explicit ActionEase(ActionInterval* inner);

protected:
    ActionInterval* m_inner;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    using ActionEase::ActionEase;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    using ActionEase::ActionEase;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    void update(float t) override;

    /// Prefer create(), which autoreleases.
    using ActionEase::ActionEase;
};

} // namespace engine
