#pragma once
// The end of play: the sweep of a won level with the thrown left-over shots, the
// wait for the board to come to rest after the last shot, and the hand-over to
// the play layer with the result it records. Its timers and the glow at the
// launcher run on the rules engine's node.
//
// Ownership: a member of the rules engine (RemoveLogic), through which it bursts
// and drops bubbles; it keeps plain pointers to the board and the world, which
// outlive it.

#include <string>

class BubMapLayer;
class RemoveLogic;
class b2World;

class EndOfPlay {
public:
    explicit EndOfPlay(RemoveLogic& rules);
    EndOfPlay(const EndOfPlay&) = delete;
    EndOfPlay& operator=(const EndOfPlay&) = delete;
    /// The board and the world the rules engine works on.
    void bind(BubMapLayer* board, b2World* world);

    /// Starts the sweep of a won level (once; retried while a shot still flies).
    void completiong();
    /// Throws the shots that are left, one every 0.1 s, then hands the game over.
    void throwBubble();
    /// The shooter bubbles leave the launcher.
    void clerReadyBubble();
    /// Starts the wait for the board to come to rest after the last shot.
    void checkGameOver();
    /// Play goes on after a handed-over game (a revive gave shots): the game is no
    /// longer finished, and its next end records its own result.
    void resumePlay();
    /// Hands the game to the play layer at once.
    void GameOverUpdate(float dt);

    bool isCompleting() const { return m_completing; }
    /// "won" or "lost" once the game has been handed to the play layer, else empty.
    const std::string& finishedResult() const { return m_finished; }
    /// True while the board still has a bubble moving, falling or bursting.
    bool isBoardBusy() const;

private:
    void checkUpdate(float dt);
    void checkThrowBubbleUpdate(float dt);
    void checkGameOverUpdate(float dt);
    /// One left-over shot thrown from the launcher towards the pots.
    void throwOneShot();
    /// Hands the game to the play layer (gameOver), then records and logs its result.
    void handOver(const char* why);

    RemoveLogic& m_rules;
    BubMapLayer* m_board = nullptr;
    b2World* m_world = nullptr;
    bool m_completing = false;
    bool m_sweepAsked = false; ///< completiong was called (it may still be waiting for a shot)
    std::string m_finished;
};
