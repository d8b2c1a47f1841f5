#pragma once
// What the coins reward callback needs of the in-game layer when a video was
// watched for a free revive: the layer (tag 39 under the game scene's layer,
// tag 41) implements this, and OpJni::coinsReward finds it by those tags.

class LateResurrectionTarget {
public:
    virtual ~LateResurrectionTarget() = default;
    /// Revives the game a moment later (the video's screen has to close first).
    virtual void lateGameResurrection() = 0;
};
