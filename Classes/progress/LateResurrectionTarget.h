#pragma once
// What the coins reward callback needs of the in-game layer when a video was
// watched for a free revive. The in-game layer implements it; each target is
// listed from its construction to its destruction, and OpJni::coinsReward asks
// the one on stage (onStage). The list never owns them.

#include "core/LiveInstances.h"

class LateResurrectionTarget : public engine::LiveInstances<LateResurrectionTarget> {
public:
    /// Revives the game a moment later (the video's screen has to close first).
    virtual void lateGameResurrection() = 0;
    /// True while it is on stage.
    virtual bool isOnStage() const = 0;

    /// The first listed target on stage, or null.
    static LateResurrectionTarget* onStage();

protected:
    LateResurrectionTarget() = default;
    virtual ~LateResurrectionTarget() = default;
};
