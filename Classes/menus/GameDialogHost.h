#pragma once
// What the in-game dialogs ask of the in-game layer that opens them. The
// in-game layer implements it and hands itself to each dialog it creates. It
// outlives every dialog it opens (they are its children, or the scene's); a
// dialog never owns it.

namespace engine {
class Node;
class Ref;
} // namespace engine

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
    /// The node the host's dialogs are children of (the in-game layer itself).
    virtual engine::Node* dialogParent() = 0;
};
