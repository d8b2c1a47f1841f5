#pragma once
// What the in-game dialogs ask of the in-game layer that opens them. The
// in-game layer implements it; the dialogs find it as the running scene's
// child 41, child 39 (see SceneLookup.h) or are handed it. It outlives every
// dialog it opens; a dialog never owns it.

namespace engine {
class Ref;
}

class GameDialogHost {
public:
    virtual ~GameDialogHost() = default;
    /// Three more shots: for free after a video, or for 10 coins.
    virtual void add3Bubble(bool free) = 0;
    /// The free continue earned by rating after a lost level.
    virtual void GameResurrection(engine::Ref* sender) = 0;
    /// Opens the result dialog of the finished level.
    virtual void toWinlayer() = 0;
    /// The coins changed outside the game: refresh their display.
    virtual void refreshGold() = 0;
    /// The pause dialog closed by resume: forget the pointer to it.
    virtual void clearPauseLayer() = 0;
};
