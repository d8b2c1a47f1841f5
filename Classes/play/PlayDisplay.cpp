/*
 * Loads the in-game display from its layout, finds its widgets and keeps them in step with
 * PlayState. After build, show writes the score, goal, skill counts and shots, and through
 * showStars launches a star when its score is reached. The star arms sit on the play layer and the
 * shots label on the board, so both are made apart from the layout. Widgets are looked up by name
 * and tested before use, so a layout lacking some of them still works.
 */
#include "play/PlayDisplay.h"

#include "board/BubMapLayer.h"
#include "play/PlayCues.h"
#include "play/PlayLayerSupport.h"
#include "play/PlayState.h"

#include "data/UiConfig.h"
#include "progress/GlobalData.h"

#include "actions/EaseActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "render/LabelAtlas.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/TextLabel.h"
#include "ui/WidgetContainer.h"

#include <algorithm>
#include <cstdio>

using engine::Vec2;
using playlayer::numberText;
using playlayer::visibleSize;

namespace {

constexpr int kStarArmZ = 12;
constexpr int kShotsLeftLabelZ = 5001;

/// Only the buttons of the display take touches: the board gets the aim everywhere else.
void disableTouches(engine::Node* node) {
    // Plain nodes cannot take touches, but their children may be widgets, so the walk goes on
    // below them.
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        widget->setTouchEnabled(false);
    }
    for (engine::Node* child : node->getChildren()) {
        disableTouches(child);
    }
}

} // namespace

void PlayDisplay::build(engine::Node& playLayer, BubMapLayer& board, int level, PlayCues& gameCues,
                        ButtonHandlers handlers) {
    // Both are kept as plain pointers and used long after build, so the layer and the cues must
    // outlive the display.
    layer = &playLayer;
    cues = &gameCues;
    container = engine::WidgetContainer::create();
    layer->addChild(container, kDisplayZ);
    root = engine::LayoutReader::getInstance()->widgetFromFile(kLayoutPath);
    if (root) {
        // Has to come before findWidgets, which turns touches on again for the buttons; the other
        // way round the buttons would be dead.
        disableTouches(root);
        root->setPositionX(root->getPositionX() +
                           GlobalData::sharedGlobalData()->getPlayColumnOffset());
        anchors.keep(root, ScreenAnchors::Across::Column, ScreenAnchors::Upright::None);
        container->addWidget(root);
        findWidgets(level, handlers);
    }
    // Comes after findWidgets, because the arms are placed at the star anchors found there.
    // Without a layout the arms and the label are still made.
    createStarArms();
    createShotsLeftLabel(board);
}

void PlayDisplay::findWidgets(int level, const ButtonHandlers& handlers) {
    using engine::findWidget;
    using engine::Widget;
    // The top panel hangs from the top edge, also on screens taller than the layout.
    if (Widget* top = engine::seekWidgetByName(root, "main_top")) {
        // The position is the visible height, so the panel moves up with a taller screen.
        top->setPositionY(visibleSize().height);
        anchors.keep(top, ScreenAnchors::Across::None, ScreenAnchors::Upright::Top);
    }
    progressBar = findWidget<engine::LoadingBar>(root, kProgressBar.name);
    starReference = findWidget<Widget>(root, kStarReference.name);
    goalPanel = findWidget<Widget>(root, kGoalPanel.name);
    goalPicture = findWidget<engine::ImageView>(root, kGoalPicture.name);
    scoreLabel = findWidget<engine::AtlasLabel>(root, kScoreLabel.name);
    goalLabel = findWidget<engine::AtlasLabel>(root, kGoalLabel.name);
    add5Price = findWidget<engine::AtlasLabel>(root, kAdd5Price.name);
    auto* levelLabel = findWidget<engine::TextLabel>(root, kLevelLabel.name);
    // Gives a button its tag and handler and switches its touches back on. A missing button gives
    // null, which the callers store and test later.
    auto makeButton = [this](const std::string& name, int tag,
                             const Widget::TouchEventListener& handler) -> Widget* {
        Widget* button = findWidget<Widget>(root, name);
        if (button) {
            button->setTag(tag);
            button->setTouchEnabled(true);
            button->addTouchEventListener(handler);
        }
        return button;
    };
    for (int i = 0; i < 3; ++i) {
        starPictures[i] = findWidget<Widget>(root, kStarPictures[i].name);
        starAnchors[i] = findWidget<Widget>(root, kStarAnchors[i].name);
        // Hidden from the start, as the flying arms show the stars that were earned.
        if (starPictures[i]) {
            starPictures[i]->setVisible(false);
        }
        // The tags run on from the first one, so the third skill button gets kSkill1Tag + 2 and
        // one handler can tell the three apart.
        skillButtons[i] = makeButton(kSkillButtons[i].name, kSkill1Tag + i, handlers.skill);
        buyButtons[i] = makeButton(kBuyButtons[i].name, kBuySkill1Tag + i, handlers.other);
        skillBadges[i] = findWidget<Widget>(root, kSkillBadges[i].name);
        skillNumbers[i] = findWidget<engine::AtlasLabel>(root, kSkillNumbers[i].name);
    }
    makeButton(kPauseButton.name, kPauseButtonTag, handlers.other);

    UiConfig* config = UiConfig::getInstance();
    if (levelLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "LV.%d", level);
        levelLabel->setText(text);
        // An empty font name or a size of 0 keeps what the layout sets; the colour is always taken
        // from the config.
        if (!config->mainlvparam.fonttype.empty()) {
            levelLabel->setFontName(config->mainlvparam.fonttype);
        }
        if (config->mainlvparam.fontsize > 0) {
            levelLabel->setFontSize(static_cast<float>(config->mainlvparam.fontsize));
        }
        levelLabel->setColor(engine::Color3B(static_cast<uint8_t>(config->mainlvparam.colorr),
                                             static_cast<uint8_t>(config->mainlvparam.colorg),
                                             static_cast<uint8_t>(config->mainlvparam.colorb)));
    }
    if (add5Price) {
        add5Price->setStringValue(numberText(config->mainadd5.goldnumber));
    }
}

void PlayDisplay::createStarArms() {
    // The armature data must be loaded before an arm can be created from it by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kGoalStarFile);
    for (int i = 0; i < 3; ++i) {
        engine::Armature* arm = engine::Armature::create(kGoalStarArmature);
        arm->setPosition(starPosition(i + 1));
        // Stays hidden until startStar shows it.
        arm->setVisible(false);
        layer->addChild(arm, kStarArmZ);
        // Where the stars fly from and to follow the display.
        anchors.keep(arm, ScreenAnchors::Across::Column, ScreenAnchors::Upright::Top);
        starArms[i] = arm;
    }
}

void PlayDisplay::createShotsLeftLabel(BubMapLayer& board) {
    const LAVEBUBBLEPARAM& param = UiConfig::getInstance()->lavebubbleparam;
    // The shots are not known yet: the first show writes them.
    shotsLeftLabel =
        engine::LabelAtlas::create(numberText(0), param.atlaspng, param.width, param.height, '0');
    shotsLeftLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // A scale of 0 in the config means the label keeps its natural size.
    if (param.scal > 0.0f) {
        shotsLeftLabel->setScale(param.scal);
    }
    // The label is a child of the board, so the slot position is used in the board's own
    // coordinates and the label moves with it.
    shotsLeftLabel->setPosition(board.getReadyPos(kReadySlotShotsLabel));
    board.addChild(shotsLeftLabel, kShotsLeftLabelZ);
}

void PlayDisplay::showSkillItems(const std::array<int, 3>& items,
                                 const std::array<float, 3>& scales) {
    UiConfig* config = UiConfig::getInstance();
    for (int i = 0; i < 3; ++i) {
        const int item = items[i];
        // An index outside the configured items, such as -1, leaves the slot with the picture and
        // scale it already has.
        if (!skillButtons[i] || item < 0 || item >= static_cast<int>(config->skillitems.size())) {
            continue;
        }
        // Reads the first option without a check, so each configured item needs at least one.
        const std::string& picture =
            config->skillitems[static_cast<size_t>(item)].options[0].picpath;
        if (!picture.empty()) {
            // The layout may use a button or a plain image for the slot, and each loads its
            // picture through a different call.
            if (auto* button = dynamic_cast<engine::Button*>(skillButtons[i])) {
                button->loadTextureNormal(picture);
            } else if (auto* image = dynamic_cast<engine::ImageView*>(skillButtons[i])) {
                image->loadTexture(picture);
            }
        }
        if (scales[i] > 0.0f) {
            skillButtons[i]->setScale(scales[i]);
        }
    }
}

void PlayDisplay::showGoalPicture(const std::string& picture, float scale) {
    // An empty name leaves the scale alone as well, since it belongs to the new picture.
    if (goalPicture && !picture.empty()) {
        goalPicture->loadTexture(picture);
        goalPicture->setScale(scale);
    }
}

// Rewrites the display from the state, so it can be called after any change. Repeated calls do not
// restart a star, because showStars remembers the ones it launched.
void PlayDisplay::show(const PlayState& state) {
    if (scoreLabel) {
        scoreLabel->setStringValue(numberText(state.score));
    }
    showStars(state);
    if (goalLabel) {
        char text[32];
        // The colon is part of the text for the atlas font: 3 of 10 is written as 3:10.
        std::snprintf(text, sizeof text, "%d:%d", state.goal.gain_goalnum, state.goal.target);
        goalLabel->setStringValue(text);
    }
    for (int i = 0; i < 3; ++i) {
        const int count = state.skills.counts[i];
        if (skillNumbers[i]) {
            skillNumbers[i]->setStringValue(numberText(count));
            skillNumbers[i]->setVisible(count >= 1);
        }
        if (skillBadges[i]) {
            skillBadges[i]->setVisible(count >= 1);
        }
        if (buyButtons[i]) {
            // Number and buy button trade places: a count of 2 shows the badge and its number, a
            // count of 0 only the buy button, which is also disabled while hidden.
            buyButtons[i]->setVisible(count == 0);
            buyButtons[i]->setEnabled(count == 0);
        }
    }
    if (shotsLeftLabel) {
        shotsLeftLabel->setString(numberText(state.shotsLeft));
    }
}

// Besides the number, sets the look for a low count; show changes the number only.
void PlayDisplay::styleShotsLeft(int shotsLeft) {
    if (!shotsLeftLabel) {
        return;
    }
    shotsLeftLabel->setString(numberText(shotsLeft));
    for (const LAVEBUBBLECOLOR& style : UiConfig::getInstance()->lavebubblecolor) {
        // The first bound above the count wins, so the list must ascend. With bounds 4 and 11, 3
        // shots take the first style, 4 the second, and 20 match none and keep the look already
        // set.
        if (style.num > shotsLeft) {
            shotsLeftLabel->setColor(engine::Color3B(static_cast<uint8_t>(style.colorr),
                                                     static_cast<uint8_t>(style.colorg),
                                                     static_cast<uint8_t>(style.colorb)));
            shotsLeftLabel->setScaleX(style.scalx);
            shotsLeftLabel->setScaleY(style.scaly);
            break;
        }
    }
}

std::string PlayDisplay::goalLabelText() const {
    return goalLabel ? goalLabel->getStringValue() : std::string();
}

void PlayDisplay::showStars(const PlayState& state) {
    const int score = state.score;
    // Marked as started before the launch and not reset here, so a star flies once however often
    // the score is shown.
    if (score >= state.stars.star3 && !starsStarted[2]) {
        starsStarted[2] = true;
        startStar(3);
    }
    // One call launches star 2 or star 1, not both. With bounds 100, 200 and 300, a jump from 0 to
    // 250 starts star 2 now and star 1 at the next call.
    if (score >= state.stars.star2 && !starsStarted[1]) {
        starsStarted[1] = true;
        startStar(2);
    } else if (score >= state.stars.star1 && !starsStarted[0]) {
        starsStarted[0] = true;
        startStar(1);
    }
    if (progressBar) {
        progressBar->setPercent(state.stars.progressPercent(score));
    }
}

int PlayDisplay::starsShown() const {
    return static_cast<int>(std::count(starsStarted.begin(), starsStarted.end(), true));
}

Vec2 PlayDisplay::inLayer(engine::Widget* widget) const {
    // Goes through world space, because the widget sits deep in the layout while the arms are
    // children of the layer.
    return layer->convertToNodeSpace(widget->convertToWorldSpace(widget->getAnchorPointInPoints()));
}

Vec2 PlayDisplay::starPosition(int n) const {
    // Stars count from 1 and the array from 0. A wrong number or a missing anchor gives the
    // layer's origin.
    if (n < 1 || n > 3 || !starAnchors[n - 1]) {
        return Vec2();
    }
    return inLayer(starAnchors[n - 1]);
}

// Plays one star's show: it appears, waits, swoops away and back, then lights up. The star must be
// 1 to 3 and its arm already made.
void PlayDisplay::startStar(int star) {
    using namespace engine;
    Armature* arm = starArms[star - 1];
    // Raised here and lowered by the last action of the sequence, so stopping the arm's actions
    // early would leave the star counted as flying.
    ++starsFlying;
    cues->musicStarBegin();
    arm->setVisible(true);
    arm->getAnimation()->play(kGoalStarAdd);
    arm->getAnimation()->setFrameEventCallFunc(
        [](Armature* armature, const std::string& event, int) {
            // The animation itself says when to change from appearing to flying; the flight path
            // runs on its own clock below.
            if (event == kGoalStarFlyEvent) {
                armature->getAnimation()->play(kGoalStarFly);
            }
        });
    // The swoop is measured from the centre of the star row.
    const Vec2 reference = starReference ? inLayer(starReference) : Vec2();
    const Vec2 p = arm->getPosition() - reference;
    const float height = visibleSize().height;
    BezierConfig path;
    // The path is relative to the start, so this end brings the star back almost to its own place.
    path.endPosition = Vec2(-1.0f, 4.0f);
    // The first control point pulls the star sideways towards the far side of the row, the second
    // pulls it down. For p = (100, 0) they are (-200, 0) and (25, -400).
    path.controlPoint1 = p.x > 0 ? Vec2(p.x - 300.0f, p.y) : Vec2(p.x + 300.0f, p.y);
    path.controlPoint2 = Vec2(p.x + 0.75f * (0.0f - p.x), p.y - 400.0f);
    // Left stars take at least 1.2 s. On a height of 960, p = (-100, 0) gives about 1.30 s, while
    // p = (100, 0) gives 412 / 800, about 0.52 s.
    const float duration =
        p.x < 0 ? p.length() / height + 1.2f : Vec2(p.x, p.y - 400.0f).length() / (height / 1.2f);
    // Scaling by 1 changes nothing: the first step is a one-second wait before the flight. The
    // closing callback uses this display, which must live until the sequence ends.
    arm->runAction(Sequence::create({
        EaseSineOut::create(ScaleBy::create(1.0f, 1.0f)),
        Spawn::create({BezierBy::create(duration, path), ScaleBy::create(duration, 1.0f)}),
        CallFuncN::create([this](Node* node) {
            cues->musicStarLighten();
            static_cast<Armature*>(node)->getAnimation()->play(kGoalStarGet);
            --starsFlying;
        }),
    }));
}

Vec2 PlayDisplay::targetPosition() const {
    // Without a goal panel the target is the middle of the top edge, so goal pictures still have
    // somewhere to fly.
    if (!goalPanel) {
        const engine::Size size = visibleSize();
        return Vec2(size.width * 0.5f, size.height);
    }
    // A world position, unlike starPosition, which answers in the layer's coordinates.
    return goalPanel->convertToWorldSpace(goalPanel->getAnchorPointInPoints());
}

engine::Size PlayDisplay::topPanelSize() const {
    // A missing panel counts as size zero.
    return goalPanel ? goalPanel->getContentSize() : engine::Size();
}
