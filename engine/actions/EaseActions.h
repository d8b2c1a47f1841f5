#pragma once
// Sine easing around an interval action: the inner action sees eased time.

#include "actions/Action.h"

namespace engine {

/// Lasts as long as its inner action.
class ActionEase : public ActionWithInner {
public:
    /// Prefer the eases' create(), which autoreleases.
    explicit ActionEase(ActionInterval* inner) : ActionWithInner(inner->getDuration(), inner) {}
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
