#pragma once
// The play layer of a game scene: the heads-up display above the board and
// the controller of one game. It creates the board (BubMapLayer) as its
// child, drives the board's frame update, keeps the score, the shots left,
// the goal count, the combo multiplier, the stars and the chosen skill, plays
// the sound cue of every game event the board and the rules report, decides
// the end of the game and opens the in-game dialogs (pause, shop, result,
// revive, rate, tutorial) as its own children, found by tag.
//
// Created by the game scene with create(level, scene, world) and added to it;
// the engine owns it from then on (the scene's child list). The board is its
// child and dies with it. Dialogs are children and remove themselves.
// It observes its named notifications from init on and leaves them all when
// it leaves the stage. Main thread only.

#include "board/BoardEvents.h"
#include "menus/CoinsShowTarget.h"
#include "menus/GameDialogHost.h"
#include "play/ComboPraise.h"
#include "play/GoalCounter.h"
#include "play/PlayCues.h"
#include "play/SkillChoice.h"
#include "play/StarProgress.h"
#include "progress/LateResurrectionTarget.h"
#include "progress/ScreenAnchors.h"
#include "rules/RulesEvents.h"

#include "core/Geometry.h"
#include "core/Layer.h"
#include "events/Touch.h"
#include "ui/WidgetLookup.h"

#include <array>
#include <string>
#include <vector>

class BubMapLayer;
class RemoveLogic;
class RulesOfBoard;
class Bubbles;

namespace engine {
class Armature;
class AtlasLabel;
class Button;
class ImageView;
class LabelAtlas;
class LoadingBar;
class Ref;
class TextLabel;
class Widget;
class WidgetContainer;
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
    // Tags and z-orders of the layer and its dialogs --------------------------
    static constexpr int kTag = 39;
    static constexpr int kResultDialogTag = 7777;
    static constexpr int kReviveDialogTag = 81111; ///< revive or rate dialog
    static constexpr int kTutorialTag = 888999;
    static constexpr int kResultDialogZ = 34;
    static constexpr int kReviveDialogZ = 34;
    static constexpr int kTutorialZ = 100;
    static constexpr int kPauseDialogZ = 21;
    static constexpr int kShopDialogZ = 20;
    static constexpr int kDisplayZ = 11;
    static constexpr int kFloatingZ = 33; ///< score numbers and goal fly-ins

    // The in-game display's layout and what it finds there by name; the stars
    // and the three skills in order ----------------------------------------------
    static constexpr const char* kLayoutPath = "UI/Game_UI.ExportJson";
    static constexpr engine::WidgetName kProgressBar{"main_progress_bar",
                                                     engine::WidgetKind::LoadingBar};
    static constexpr engine::WidgetName kStarReference{"Image_40", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kGoalPanel{"main_goal", engine::WidgetKind::Panel};
    static constexpr engine::WidgetName kGoalPicture{"main_goal_pic",
                                                     engine::WidgetKind::ImageView};
    static constexpr engine::WidgetName kScoreLabel{"main_score", engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kGoalLabel{"AtlasLabel_num",
                                                   engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kAdd5Price{"add5_cornnumber",
                                                   engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kLevelLabel{"main_level_l", engine::WidgetKind::TextLabel};
    static constexpr engine::WidgetName kPauseButton{"main_pause_bt", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kStarPictures[3] = {
        {"main_star1_2", engine::WidgetKind::ImageView},
        {"main_star2_2", engine::WidgetKind::ImageView},
        {"main_star3_2", engine::WidgetKind::ImageView}};
    static constexpr engine::WidgetName kStarAnchors[3] = {
        {"main_star1_1", engine::WidgetKind::Any},
        {"main_star2_1", engine::WidgetKind::Any},
        {"main_star3_1", engine::WidgetKind::Any}};
    static constexpr engine::WidgetName kSkillButtons[3] = {
        {"main_skill1_pic", engine::WidgetKind::Button},
        {"main_skill2_pic", engine::WidgetKind::Button},
        {"main_skill3_pic", engine::WidgetKind::Button}};
    static constexpr engine::WidgetName kBuyButtons[3] = {
        {"main_skill1_bt", engine::WidgetKind::Button},
        {"main_skill2_bt", engine::WidgetKind::Button},
        {"main_skill3_bt", engine::WidgetKind::Button}};
    static constexpr engine::WidgetName kSkillBadges[3] = {
        {"main_skill1num_pic", engine::WidgetKind::Any},
        {"main_skill2num_pic", engine::WidgetKind::Any},
        {"main_skill3num_pic", engine::WidgetKind::Any}};
    static constexpr engine::WidgetName kSkillNumbers[3] = {
        {"main_skill1_num", engine::WidgetKind::AnyLabel},
        {"main_skill2_num", engine::WidgetKind::AnyLabel},
        {"main_skill3_num", engine::WidgetKind::AnyLabel}};
    static constexpr engine::WidgetName kDisplayWidgets[] = {
        kProgressBar,     kStarReference,   kGoalPanel,       kGoalPicture,    kScoreLabel,
        kGoalLabel,       kAdd5Price,       kLevelLabel,      kPauseButton,    kStarPictures[0],
        kStarPictures[1], kStarPictures[2], kStarAnchors[0],  kStarAnchors[1], kStarAnchors[2],
        kSkillButtons[0], kSkillButtons[1], kSkillButtons[2], kBuyButtons[0],  kBuyButtons[1],
        kBuyButtons[2],   kSkillBadges[0],  kSkillBadges[1],  kSkillBadges[2], kSkillNumbers[0],
        kSkillNumbers[1], kSkillNumbers[2]};

    // The stars earned during play: each appears, flies to its place at its
    // add movement's frame event, and lights there.
    static constexpr const char* kGoalStarFile = "zb_effect/zb_GoalStar/zb_GoalStar.ExportJson";
    static constexpr const char* kGoalStarArmature = "zb_GoalStar";
    static constexpr const char* kGoalStarAdd = "zb_goalStar_add";
    static constexpr const char* kGoalStarFlyEvent = "to_fly";
    static constexpr const char* kGoalStarFly = "zb_goalStar_fly";
    static constexpr const char* kGoalStarGet = "zb_goalStar_get";

    // Button tags ---------------------------------------------------------
    static constexpr int kPauseButtonTag = 2061;
    static constexpr int kBuySkill1Tag = 2062; ///< 2063, 2064 for slots 2 and 3
    static constexpr int kSkill1Tag = 2067;    ///< bomb; 2068 fire ball, 2069 rainbow

    /// The layer for `level` in `scene` sharing `world`; null when init fails.
    static BubPrepareLayer* create(int level);
    ~BubPrepareLayer() override;
    const char* getClassName() const override { return "BubPrepareLayer"; }

    // Frame and input (from the game scene) -----------------------------------
    /// The board's frame update, then allInited once, then refreshShow.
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

    // Display -----------------------------------------------------------------
    /// Rewrites the whole display from the play state.
    void refreshShow();
    /// The shop closed after a purchase: forget it, refresh.
    void redisplayMainUi(engine::Ref* sender);
    /// Refreshes an open revive dialog after coins changed.
    void refreshGold() override;
    /// The pause dialog closed by resume.
    void clearPauseLayer() override { pauseDialog = nullptr; }
    engine::Node* dialogParent() override { return this; }
    /// A coins reward arrived: the coins shown are refreshed.
    void flushShow(engine::Ref*) override { refreshGold(); }
    bool isShowingCoins() const override { return isRunning(); }
    bool isOnStage() const override { return isRunning(); }

    // Play state read by the board and the rules ------------------------------
    int getLaveBubbleNum() const override { return ball_number; }
    /// The goal count (gain_goalnum), which can run past the target.
    int getGainGoalNumber() const override { return goal.gain_goalnum; }
    /// What the goal panel shows ("%d:%d" of the goal count and the target).
    std::string getGoalLabelText() const;
    /// The level's goal target.
    int getGoalNumber() const override { return goal.target; }
    int getLevelType() const { return levelType; }
    /// 0 to 3 stars for the current score.
    int getStarNum() const override;
    /// The goal events registered reached the target.
    bool isGameWin() const override { return goal.is_win; }
    /// The goal counts as reached at the end of the game: by its fly-ins, its
    /// events or its shown count (tiles also uncover when bubbles fall).
    bool isGoalReached() const override { return goal.goalReached() || goal.shownReached(); }
    /// The goal count reached its target or a star animation is still flying.
    bool haveArmPlay() const;
    /// World position of the goal panel: where fly-ins go.
    engine::Vec2 getTargetPosition() const;
    /// Position of star n (1 to 3) in this layer.
    engine::Vec2 getStarPosition(int n) const;
    /// Size of the top panel ("main_goal"); the board keeps its field below it.
    engine::Size getUpPannelSize() const override;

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
    /// A floating score number at a position of the play column.
    void makeScoreLabel(int points, const engine::Vec2& position, int factor, bool big);
    /// After every landed shot: the combo count (0 after a miss).
    void gameComb(int count) override;
    /// A goal bubble bursts: its picture flies to the goal panel.
    void showRemoveBubble(Bubbles* bubble) override;

    // Skills and buttons ------------------------------------------------------
    void mainUseSkillCallback(engine::Ref* sender, engine::TouchPhase phase);
    void mainBtCallback(engine::Ref* sender, engine::TouchPhase phase);
    /// Moves one unit of stock to the chosen skill, refunding an earlier choice.
    void changeUseSkillFlag(bool bomb, bool fire, bool rainbow);
    /// A shot was fired: the chosen skill is spent.
    void cleanUseSkillFlag();
    /// The level is left with a chosen skill unfired: its unit goes back to the stock.
    void giveBackChosenSkill();
    /// Opens the shop for one skill item.
    void addBuyUi(int itemIndex);

    // End of game -------------------------------------------------------------
    /// The board is at rest after the last shot or the won-level sweep: decide.
    void gameOver() override;
    /// Stores best score and stars of the current level and unlocks the next.
    void saveData(int stars);
    /// The lose flow: the one offer of extra shots, else the lost result.
    void setAddBubblePannelVisible(bool show);
    /// Closes the revive or rate dialog and gives 3 shots.
    void GameResurrection(engine::Ref* sender) override;
    /// A rewarded video finished for a free revive: GameResurrection 1 s later.
    void lateGameResurrection() override;
    /// 3 more shots, paid with 10 coins unless free.
    void add3Bubble(bool free) override;
    /// 3 more shots, free.
    void add3Bubble1();
    /// Uses n shots (0 only restyles the counter and spends a chosen skill).
    void reduceBubble(int n) override;
    /// Opens the result dialog.
    void toWinlayer() override;
    void goToNextLevel(engine::Ref* sender);
    void replayGameMainUi(engine::Ref* sender);
    void gotoLevelScrollLayer(engine::Ref* sender);

    /// The sound cues of this game (handed to the board with this layer).
    PlayCues& getCues() { return cues; }

    // Read by the dump and tests ------------------------------------------------
    BubMapLayer* getBoard() const { return board; }
    /// The rules of the board (made here, owned by the board).
    RulesOfBoard* getRules() const { return rules; }
    RemoveLogic* getRemoveLogic() const;
    int getScore() const override { return score; }
    int getScoreMultiplier() const { return scoreMultiplier; }
    /// Stock shown on skill button slot (0 bomb, 1 fire ball, 2 rainbow).
    int getSkillCount(int slot) const { return skills.counts[slot]; }
    /// The skill item (UI configuration) of a button slot.
    int getSkillItemIndex(int slot) const { return skillItemIndices[slot]; }
    /// The skill chosen for the next shot: -1 none, else its slot (0 bomb, 1 fire, 2 rainbow).
    int getSkillInUse() const { return skills.chosen(); }
    /// Goal fly-ins started and goal events registered.
    int getFlyInsStarted() const { return goal._gain_goalnum; }
    int getGoalEvents() const { return goal.sign_gain_goal; }
    /// The game is ending: won-level sweep or a decided result.
    bool isGameEnding() const { return gameEnding; }
    /// The progress bar's percent towards three stars.
    int getProgressPercent() const { return stars.progressPercent(score); }
    /// The lose flow made its one offer of extra shots in this game.
    bool isReviveOffered() const;
    /// The open dialogs of this game by class name, top first: those on the
    /// running scene (a result a dialog put there), then this layer's.
    std::vector<std::string> openDialogNames() const;
    /// The result dialog is open (on this layer or the running scene).
    bool isResultShown() const;
    /// Stars that have started their animation.
    int getStarsShown() const;

protected:
    BubPrepareLayer();
    bool init(int level);

private:
    void initUi();
    void findDisplayWidgets();
    void createStarArms();
    void createLaveBubbleLabel();
    void getUiParam();
    void initAcceptObserMsg();
    void allInited();
    void setStarShow();
    void createStarArm(int star);
    void replaceComboBoneWithLabel();
    void moveCallback(engine::Node* node);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void styleLaveBubbleLabel();
    void startWin();
    void actOn(GoalCounter::Next next);
    int uncoveredTileCount() const;
    bool tutorialBlocks() const;
    bool hasChildWithTag(int tag) const;
    void openPauseDialog();
    void openResultDialog();
    void openReviveDialog();
    void openRateDialog();
    void lateGameResurrection1(float dt);
    /// Board space to this layer's space.
    engine::Vec2 fromBoard(const engine::Vec2& boardPoint) const;

    RulesOfBoard* rules = nullptr; ///< owned by the board
    PlayCues cues;
    BubMapLayer* board = nullptr; ///< child; created in init

    int level = 0;
    int ball_number = 0; ///< shots left
    int score = 0;
    int scoreMultiplier = 0; ///< last combo count; 0 after a miss
    GoalCounter goal;
    SkillChoice skills;
    StarProgress stars;
    ComboPraise combo;
    /// The last big score label started at each place (a pot, a fur ball), retained
    /// while kept here; the next award there starts above it while it still rises.
    struct RisingLabel {
        engine::Vec2 place;
        engine::Node* label = nullptr;
    };
    std::vector<RisingLabel> risingBigScores;
    std::array<int, 3> skillItemIndices{};
    std::array<float, 3> skillScales{1.0f, 1.0f, 1.0f};
    int levelType = -1;
    bool used_gameover = false;
    bool use_complate = false;
    bool all_inited = false;
    bool gameEnding = false; ///< the pause key and buttons are ignored from now on
    std::array<bool, 3> starsShown{};
    int starsFlying = 0;
    float buttonScale = 1.0f;

    std::string goalArmName; ///< empty for goal kinds without counting
    std::string goalPicture;
    float goalScale = 1.0f;
    float goalFlyScale = 1.0f;
    float goalDelay = 0.0f;
    std::string goalStaticMovement;
    std::string goalFlyMovement;
    std::string goalCollectMovement;
    std::string goalRemoveMovement;

    engine::Node* pauseDialog = nullptr; ///< child while open
    engine::Node* shopDialog = nullptr;  ///< child while open

    ScreenAnchors anchors; ///< the display and the stars against the visible edges
    engine::WidgetContainer* display = nullptr; ///< child at kDisplayZ holding the layout
    engine::Widget* displayRoot = nullptr;
    engine::LoadingBar* progressBar = nullptr;
    std::array<engine::Widget*, 3> starPictures{};
    std::array<engine::Widget*, 3> starAnchors{};
    engine::Widget* starReference = nullptr;
    std::array<engine::Armature*, 3> starArms{};
    engine::Widget* goalPanel = nullptr;
    engine::ImageView* goalPic = nullptr;
    std::array<engine::Widget*, 3> skillButtons{};
    std::array<engine::Widget*, 3> skillBadges{};
    std::array<engine::AtlasLabel*, 3> skillNumbers{};
    std::array<engine::Widget*, 3> buyButtons{};
    engine::Widget* pauseButton = nullptr;
    engine::AtlasLabel* scoreLabel = nullptr;
    engine::AtlasLabel* goalLabel = nullptr;
    engine::TextLabel* levelLabel = nullptr;
    engine::AtlasLabel* add5Price = nullptr;
    engine::LabelAtlas* laveBubbleLabel = nullptr; ///< child of the board
};
