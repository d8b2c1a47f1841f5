#pragma once
// The heads-up display of a game: the layout "UI/Game_UI.ExportJson" with the
// score, the goal panel and its counter, the level, the progress bar, the
// three star places and the skill and buy buttons; the stars earned during
// play flying to their places; and the shots-left counter on the launcher.
// It shows a PlayState and says where its panels are; it decides nothing.
//
// Ownership: a member of the play layer, built by it once its board exists.
// Its nodes are children of the play layer (the layout's container, the star
// animations) and of the board (the shots-left counter), which own them; the
// display keeps plain pointers to them, valid while the layer lives.

#include "progress/ScreenAnchors.h"

#include "core/Geometry.h"
#include "events/Touch.h"
#include "ui/Widget.h"
#include "ui/WidgetLookup.h"

#include <array>
#include <string>

class BubMapLayer;
class PlayCues;
struct PlayState;

namespace engine {
class Armature;
class AtlasLabel;
class ImageView;
class LabelAtlas;
class LoadingBar;
class Node;
class TextLabel;
class WidgetContainer;
} // namespace engine

class PlayDisplay {
public:
    static constexpr int kDisplayZ = 11;

    // The layout and what the display finds there by name; the stars and the
    // three skills in order ----------------------------------------------------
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
    static constexpr engine::WidgetName kWidgets[] = {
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

    // Button tags: what a button's handler reads to tell the buttons apart --------
    static constexpr int kPauseButtonTag = 2061;
    static constexpr int kBuySkill1Tag = 2062; ///< 2063, 2064 for slots 2 and 3
    static constexpr int kSkill1Tag = 2067;    ///< bomb; 2068 fire ball, 2069 rainbow

    /// What the display's buttons call: the skill buttons, and the pause and buy buttons.
    struct ButtonHandlers {
        engine::Widget::TouchEventListener skill;
        engine::Widget::TouchEventListener other;
    };

    /// Loads the layout into a container on `layer`, finds its widgets and wires
    /// the buttons, makes the star animations on `layer` and the shots-left
    /// counter on `board`. `layer` and `cues` outlive the display.
    void build(engine::Node& layer, BubMapLayer& board, int level, PlayCues& cues,
               ButtonHandlers handlers);
    /// The skill buttons' pictures and scales of the UI configuration's items.
    void showSkillItems(const std::array<int, 3>& items, const std::array<float, 3>& scales);
    /// The goal panel's picture (none when empty).
    void showGoalPicture(const std::string& picture, float scale);

    /// Rewrites the score, the stars and the bar, the goal count, the skill
    /// stocks and the shots left; starts the animation of each star just reached.
    void show(const PlayState& state);
    /// The shots-left counter's number, colour and scale for `shotsLeft`.
    void styleShotsLeft(int shotsLeft);

    /// What the goal panel shows ("%d:%d" of the goal count and the target).
    std::string goalLabelText() const;
    /// World position of the goal panel: where fly-ins go.
    engine::Vec2 targetPosition() const;
    /// Size of the top panel ("main_goal"); the board keeps its field below it.
    engine::Size topPanelSize() const;
    /// Stars that have started their animation.
    int starsShown() const;
    /// A star animation is still on its way.
    bool isStarFlying() const { return starsFlying > 0; }
    /// The visible area changed size: the display moves with the play column
    /// and the top panel (with the stars) with the top edge.
    void followVisibleArea() { anchors.follow(); }

private:
    /// Position of star n (1 to 3) in the layer's space.
    engine::Vec2 starPosition(int n) const;
    void findWidgets(int level, const ButtonHandlers& handlers);
    void createStarArms();
    void createShotsLeftLabel(BubMapLayer& board);
    void showStars(const PlayState& state);
    void startStar(int star);
    engine::Vec2 inLayer(engine::Widget* widget) const;

    engine::Node* layer = nullptr; ///< the play layer; owns the display
    ScreenAnchors anchors;         ///< the display and the stars against the visible edges
    PlayCues* cues = nullptr;      ///< the play layer's

    engine::WidgetContainer* container = nullptr; ///< child of the layer at kDisplayZ
    engine::Widget* root = nullptr;
    engine::LoadingBar* progressBar = nullptr;
    std::array<engine::Widget*, 3> starPictures{};
    std::array<engine::Widget*, 3> starAnchors{};
    engine::Widget* starReference = nullptr;
    std::array<engine::Armature*, 3> starArms{};
    std::array<bool, 3> starsStarted{};
    int starsFlying = 0;
    engine::Widget* goalPanel = nullptr;
    engine::ImageView* goalPicture = nullptr;
    std::array<engine::Widget*, 3> skillButtons{};
    std::array<engine::Widget*, 3> skillBadges{};
    std::array<engine::AtlasLabel*, 3> skillNumbers{};
    std::array<engine::Widget*, 3> buyButtons{};
    engine::AtlasLabel* scoreLabel = nullptr;
    engine::AtlasLabel* goalLabel = nullptr;
    engine::AtlasLabel* add5Price = nullptr;
    engine::LabelAtlas* shotsLeftLabel = nullptr; ///< child of the board
};
