#pragma once
// The play layer of a game scene: the controller of one game. It creates the
// board (BubMapLayer) as its child and drives the board's frame update, keeps
// the play state (score, shots left, goal count, combo multiplier, skills) and
// answers the board's and the rules' game events. Its parts have one job each:
// the display (PlayDisplay), the sound cues (PlayCues), the end of the game
// (EndOfGameFlow) and the in-game dialogs (PlayDialogs).
//
// Created by the game scene with create(level) and added to it; the engine
// owns it from then on (the scene's child list). The board is its child and
// dies with it. Its parts are its members and die with it; their nodes are
// its children (and the board's). It observes its named notifications from
// init on and leaves them all when it leaves the stage. Main thread only.

#include "board/BoardEvents.h"
#include "menus/CoinsShowTarget.h"
#include "menus/GameDialogHost.h"
#include "play/ComboPraise.h"
#include "play/PlayCues.h"
#include "play/PlayDisplay.h"
#include "play/PlayState.h"
#include "progress/LateResurrectionTarget.h"
#include "rules/RulesEvents.h"

#include "core/Geometry.h"
#include "core/Layer.h"
#include "events/Touch.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class BubMapLayer;
class EndOfGameFlow;
class PlayDialogs;
class RemoveLogic;
class RulesOfBoard;
class Bubbles;

namespace engine {
class Node;
class Ref;
class Widget;
} // namespace engine

class BubPrepareLayer : public engine::Layer,
                        public BoardEvents,
                        public RulesEvents,
                        public GameDialogHost,
                        public CoinsShowTarget,
                        public LateResurrectionTarget {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Layer::init;

public:
    static constexpr int kTag = 39;
    static constexpr int kFloatingZ = 33; ///< score numbers and goal fly-ins

    /// The layer for `level`; null when init fails.
    static BubPrepareLayer* create(int level);
    ~BubPrepareLayer() override;
    const char* getClassName() const override { return "BubPrepareLayer"; }

    // Frame and input (from the game scene) -----------------------------------
    /// The board's frame update, then the tutorial once, then the display.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    /// Opens the pause dialog unless a result, revive, rate or tutorial blocks it.
    void keyBackClicked() override;
    void onExit() override;
    /// The display follows the visible area (the top panel hangs from its top,
    /// everything in the play column); the board and open dialogs place themselves.
    void onVisibleSizeChanged() override;

    // What the dialogs and the coins reward ask ----------------------------------
    /// Refreshes an open revive dialog after coins changed.
    void refreshGold() override;
    /// The pause dialog closed by resume.
    void clearPauseLayer() override;
    engine::Node* dialogParent() override { return this; }
    /// A coins reward arrived: the coins shown are refreshed.
    void flushShow(engine::Ref*) override { refreshGold(); }
    bool isShowingCoins() const override { return isRunning(); }
    bool isOnStage() const override { return isRunning(); }

    // Play state read by the board and the rules ------------------------------
    int getLaveBubbleNum() const override { return state.shotsLeft; }
    /// The goal count (gain_goalnum), which can run past the target.
    int getGainGoalNumber() const override { return state.goal.gain_goalnum; }
    /// What the goal panel shows ("%d:%d" of the goal count and the target).
    std::string getGoalLabelText() const { return display.goalLabelText(); }
    /// The level's goal target.
    int getGoalNumber() const override { return state.goal.target; }
    int getLevelType() const { return state.levelType; }
    /// 0 to 3 stars for the current score.
    int getStarNum() const override { return state.starNum(); }
    /// The goal events registered reached the target.
    bool isGameWin() const override { return state.goal.is_win; }
    /// The goal counts as reached at the end of the game: by its fly-ins, its
    /// events or its shown count (tiles also uncover when bubbles fall).
    bool isGoalReached() const override {
        return state.goal.goalReached() || state.goal.shownReached();
    }
    /// The goal count reached its target or a star animation is still flying.
    bool haveArmPlay() const { return state.goal.shownReached() || display.isStarFlying(); }
    /// Size of the top panel ("main_goal"); the board keeps its field below it.
    engine::Size getUpPannelSize() const override { return display.topPanelSize(); }

    // Goal counting -----------------------------------------------------------
    /// A bubble's removal starts: count a goal event when it is one.
    void sureRemoveBubble(Bubbles* bubble) override;
    /// A shot landed on a tile: take one tile goal event back.
    void popStarNumber() override;
    /// Changes the shown goal count and starts the won-level sweep at the target.
    void addGainGoalNumber(int delta);
    /// Tile goals: the shown count becomes the number of uncovered tiles.
    void checkGameCollect();

    // Scoring and combos ------------------------------------------------------
    /// A burst bubble's points, times the combo multiplier, with a floating number.
    void addScore(int points, const engine::Vec2& position, Bubbles* bubble) override;
    /// Pot and fur-ball points, not multiplied, with a big floating number.
    void addBigScore(int points, const engine::Vec2& position) override;
    /// After every landed shot: the combo count (0 after a miss).
    void gameComb(int count) override;
    /// A goal bubble bursts: its picture flies to the goal panel.
    void showRemoveBubble(Bubbles* bubble) override;

    // Shots and the end of the game ---------------------------------------------
    /// The board is at rest after the last shot or the won-level sweep: decide.
    void gameOver() override;
    /// Closes the revive or rate dialog and gives 3 shots.
    void GameResurrection(engine::Ref* sender) override;
    /// A rewarded video finished for a free revive: GameResurrection 1 s later.
    void lateGameResurrection() override;
    /// 3 more shots, paid with 10 coins unless free.
    void add3Bubble(bool free) override;
    /// Uses n shots (0 only restyles the counter and spends a chosen skill).
    void reduceBubble(int n) override;
    /// Opens the result dialog.
    void toWinlayer() override;

    /// The sound cues of this game (handed to the board with this layer).
    PlayCues& getCues() { return cues; }

    // Read by the dump and tests ------------------------------------------------
    BubMapLayer* getBoard() const { return board; }
    /// The rules of the board (made here, owned by the board).
    RulesOfBoard* getRules() const { return rules; }
    RemoveLogic* getRemoveLogic() const;
    int getScore() const override { return state.score; }
    int getScoreMultiplier() const { return state.scoreMultiplier; }
    /// Stock shown on skill button slot (0 bomb, 1 fire ball, 2 rainbow).
    int getSkillCount(int slot) const { return state.skills.counts[slot]; }
    /// The skill chosen for the next shot: -1 none, else its slot (0 bomb, 1 fire, 2 rainbow).
    int getSkillInUse() const { return state.skills.chosen(); }
    /// Goal fly-ins started and goal events registered.
    int getFlyInsStarted() const { return state.goal._gain_goalnum; }
    int getGoalEvents() const { return state.goal.sign_gain_goal; }
    /// The game is ending: won-level sweep or a decided result.
    bool isGameEnding() const;
    /// The progress bar's percent towards three stars.
    int getProgressPercent() const { return state.stars.progressPercent(state.score); }
    /// The lose flow made its one offer of extra shots in this game.
    bool isReviveOffered() const;
    /// The open dialogs of this game by class name, top first: those on the
    /// running scene (a result a dialog put there), then this layer's.
    std::vector<std::string> openDialogNames() const;
    /// The result dialog is open (on this layer or the running scene).
    bool isResultShown() const;
    /// Stars that have started their animation.
    int getStarsShown() const { return display.starsShown(); }

protected:
    BubPrepareLayer();
    bool init(int level);

private:
    void readUiConfig();
    void observeNotifications();
    void refreshShow();
    void replaceComboBoneWithLabel();
    void makeScoreLabel(int points, const engine::Vec2& position, bool big);
    void moveCallback(engine::Node* node);
    int uncoveredTileCount() const;
    /// Board space to this layer's space.
    engine::Vec2 fromBoard(const engine::Vec2& boardPoint) const;

    // Skills and buttons
    void onSkillButton(engine::Widget* widget, engine::TouchPhase phase);
    void onButton(engine::Widget* widget, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    /// Moves one unit of stock to the chosen skill, refunding an earlier choice.
    void chooseSkill(int slot);
    /// The level is left with a chosen skill unfired: its unit goes back to the stock.
    void giveBackChosenSkill();
    /// Opens the shop for one skill item.
    void openShop(int itemIndex);

    RulesOfBoard* rules = nullptr; ///< owned by the board
    PlayCues cues;
    BubMapLayer* board = nullptr; ///< child; created in init
    PlayState state;
    PlayDisplay display;
    std::unique_ptr<PlayDialogs> dialogs;  ///< made in init
    std::unique_ptr<EndOfGameFlow> ending; ///< made in init, once the board exists
    ComboPraise combo;

    /// The last big score label started at each place (a pot, a fur ball), retained
    /// while kept here; the next award there starts above it while it still rises.
    struct RisingLabel {
        engine::Vec2 place;
        engine::Node* label = nullptr;
    };
    std::vector<RisingLabel> risingBigScores;
    std::array<int, 3> skillItemIndices{};
    bool tutorialChecked = false;
    float buttonScale = 1.0f;

    std::string goalArmName; ///< empty for goal kinds without counting
    float goalFlyScale = 1.0f;
    std::string goalFlyMovement;
    std::string goalCollectMovement;
};
