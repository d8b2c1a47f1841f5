/*
 * Shows the outcome of a level, reports it to the statistics and passes the player's choice on
 * once the panel has closed. The result is read from GlobalData in init and kept in members, so
 * the later steps all work on the same values. A win runs a chain of layout animations, stars,
 * then buttons, then an interstitial, while timed actions light the stars beside it; a loss stops
 * after its opening. Background music is held from init until the first touch on a button or the
 * dialog's exit, whichever comes first.
 */
#include "menus/BubbleVictory.h"

#include "MobClickCpp.h"
#include "data/HearControl.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Sprite.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/WidgetContainer.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kDesignHeight = 1280.0f;
constexpr float kPanelAboveCentre = 30.0f;
constexpr float kInterstitialDelay = 0.5f;

float visibleHeight() {
    return engine::Director::getInstance()->getVisibleSize().height;
}

} // namespace

BubbleVictory* BubbleVictory::create() {
    auto* created = new BubbleVictory();
    return engine::autoreleaseCreated(created, created->init());
}

bool BubbleVictory::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    GlobalData* globals = GlobalData::sharedGlobalData();
    m_won = globals->getGameWin();
    globals->getCurrentGainScoreandStar(m_score, m_stars);
    // The count later indexes arrays of three in onEnterTransitionDidFinish, so it must stay
    // within 0 to 3; a 5 becomes 3 and a -1 becomes 0.
    m_stars = std::clamp(m_stars, 0, 3);

    HearControl* sound = HearControl::sharedSoundControl();
    // GetIsSoundOn is the background music switch, despite its name.
    m_savedMusicOn = sound->GetIsSoundOn();
    addBackdrop(kBackdropOpacity);
    // The music pauses for the result jingle; the stored switch is left alone so
    // that leaving the game here cannot turn the player's music off for good.
    sound->pauseBackgroundMusic();
    m_musicHeld = true;
    playEffect(HearControl::kOpenSound);

    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        resultCallback(sender, phase);
    };
    if (m_won) {
        // The star effect's data has to be registered before lightStar creates an armature from
        // it.
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kStarArmatureFile);
        if (!loadLayout(kWinLayoutPath, 0)) {
            return false;
        }
        bindButton(kContinueButton.name, kContinueTag, handler);
        // bindButton gives null when the layout lacks the button, which setButtonEnabled accepts.
        setButtonEnabled(bindButton(kRestartButton.name, kRestartTag, handler), false);
        m_winPanel = widget<engine::Widget>(kWinPanel.name);
        for (int i = 0; i < 3; ++i) {
            m_starPictures[i] = widget<engine::Widget>(kStarPictures[i].name);
            m_starAnchors[i] = widget<engine::Widget>(kStarAnchors[i].name);
        }
        m_panelShift = 0.0f;
        if (m_winPanel && !OpJni::isNativeAdsAvailable()) {
            const float panelY =
                m_winPanel->getPositionY() - (kDesignHeight - visibleHeight()) * 0.5f;
            // A positive shift moves the panel down. With 1280 visible and a panel at 700, it is
            // 700 - 640 - 30 = 30, which leaves the panel at 670, 30 above the centre. The value
            // is kept because lightStar needs it for effects that do not sit in the container.
            m_panelShift = panelY - visibleHeight() * 0.5f - kPanelAboveCentre;
            engine::Node* container = getWidgetContainer();
            container->setPositionY(container->getPositionY() - m_panelShift);
        }
    } else {
        if (!loadLayout(kLoseLayoutPath, 0)) {
            return false;
        }
        bindButton(kRestartButton.name, kRestartTag, handler);
        widget<engine::Widget>(kLosePanel.name);
    }
    m_scoreLabel = widget<engine::AtlasLabel>(kScoreLabel.name);
    if (m_scoreLabel) {
        m_scoreLabel->setStringValue(std::to_string(m_score));
    }
    bindButton(kMenuButton.name, kMenuTag, handler);
    refreshShow();
    return true;
}

// Reporting happens on entering, not in init, so a dialog that is built but never shown counts for
// nothing. Entering a second time would report and count again.
void BubbleVictory::onEnter() {
    DialogLayer::onEnter();
    const int level = UserData::sharedUserData()->currentLevel;
    const std::string levelText = std::to_string(level);
    if (m_won) {
        umeng::MobClickCpp::finishLevel(levelText.c_str());
        OpJni::onEvent("win_level", "level_id", level);
    } else {
        umeng::MobClickCpp::failLevel(levelText.c_str());
        OpJni::onEvent("fail_level", "level_id", level);
    }
    GlobalData* globals = GlobalData::sharedGlobalData();
    // The counter goes up for wins and losses alike.
    globals->setGameResut(globals->getGameResut() + 1);
}

void BubbleVictory::onEnterTransitionDidFinish() {
    DialogLayer::onEnterTransitionDidFinish();
    // The completion is empty, so for a loss nothing follows the opening; the interstitial is
    // reached only through the stars animation of a win.
    playLayoutAnimation(kOpenAnimation, [this] { enterOkCallBack(); });
    if (!m_won) {
        playEffect(kLoseSound);
        return;
    }
    playLayoutAnimation(kStarsAnimation, [this] { enterCallback(); });
    playEffect(kWinSound);
    void (BubbleVictory::*const lights[3])() = {
        &BubbleVictory::musicStar, &BubbleVictory::musicStar1, &BubbleVictory::musicStar2};
    for (int i = 1; i <= m_stars; ++i) {
        auto light = lights[i - 1];
        // The delays are 0.2, 0.7 and 1.2 seconds for the first, second and third star. They run
        // on the dialog itself, so removing it with clean-up cancels stars not yet lit.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(i) * 0.5f - 0.3f),
             engine::CallFunc::create([this, light] { (this->*light)(); })}));
    }
}

void BubbleVictory::onExit() {
    // A dialog taken away without a touch on its buttons still gives the music back.
    restoreMusic();
    DialogLayer::onExit();
}

// May be called any number of times: the flag lets only the first call after init act. The switch
// is written only if it no longer has the saved value, while the paused track is resumed either
// way.
void BubbleVictory::restoreMusic() {
    if (!m_musicHeld) {
        return;
    }
    m_musicHeld = false;
    HearControl* sound = HearControl::sharedSoundControl();
    if (sound->GetIsSoundOn() != m_savedMusicOn) {
        sound->SetIsSoundOn(m_savedMusicOn);
    }
    sound->resumeBackgroundMusic();
}

void BubbleVictory::musicStar() {
    lightStar(1);
}

void BubbleVictory::musicStar1() {
    lightStar(2);
}

void BubbleVictory::musicStar2() {
    lightStar(3);
}

// Takes 1 to 3, not an index from 0. The sound comes before the lookups, so it is heard even when
// the layout lacks a place for the light.
void BubbleVictory::lightStar(int star) {
    playEffect(kStarSounds[star - 1]);
    engine::Widget* anchor = m_starAnchors[star - 1];
    auto* starPanel = widget<engine::Widget>(kStarPanel.name);
    if (!anchor || !m_winPanel || !starPanel) {
        return;
    }
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The light is a child of the dialog, not of the panel, so its place is rebuilt from the
    // panel's parts. On a 720-wide screen, an anchor at -150 in a panel of scale 1 gives 360 - 150
    // = 210.
    const float x = width * 0.5f + anchor->getPositionX() * m_winPanel->getScale();
    // Uses the same height correction as init and then takes off m_panelShift, since the
    // container's move does not reach a child of the dialog. A change to one formula has to be
    // made in the other.
    const float y = m_winPanel->getPositionY() - (kDesignHeight - visibleHeight()) * 0.5f +
                    anchor->getPositionY() + starPanel->getPositionY() - m_panelShift;
    engine::Sprite* holder = engine::Sprite::create();
    holder->setPosition(engine::Vec2(x, y));
    engine::Armature* light = engine::Armature::create(kStarArmature);
    light->getAnimation()->play(kStarMovement);
    holder->addChild(light);
    addChild(holder, kStarLightZOrder);
}

// Called when the stars animation ends, so the buttons come in after it.
void BubbleVictory::enterCallback() {
    playLayoutAnimation(kButtonsAnimation, [this] { ADEnterCallback(); });
}

void BubbleVictory::ADEnterCallback() {
    scheduleOnce(
        "callWin", [this](float dt) { callWin(dt); }, kInterstitialDelay);
}

void BubbleVictory::callWin(float) {
    OpJni::mustbeShowInterstitial();
}

void BubbleVictory::setStarVisible(bool first, bool second, bool third) {
    const bool shown[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        if (m_starPictures[i]) {
            m_starPictures[i]->setVisible(shown[i]);
        }
    }
}

// Two stars show the first two pictures and hide the third. The lose layout has no star pictures
// and is skipped.
void BubbleVictory::refreshShow() {
    if (m_won) {
        setStarVisible(m_stars >= 1, m_stars >= 2, m_stars >= 3);
    }
}

void BubbleVictory::resultCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    scaleAction(phase, sender);
}

void BubbleVictory::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // Any touch phase on a button brings the music back, even a press that is later cancelled.
    restoreMusic();
    pressFeedback(widget, phase, kQuickScaleTime, [this, widget] {
        playEffect(HearControl::kButtonSound);
        setBusy(true);
        // The tag is stored because resultOverCallBack runs after the closing animation and is
        // given no widget.
        m_pressedTag = widget->getTag();
        playLayoutAnimation(kCloseAnimation, [this] { resultOverCallBack(); });
    });
}

// The dialog is removed even for a tag that posts nothing, so it cannot stay on screen with its
// busy flag set. removeSelf stays last, as it may free the object.
void BubbleVictory::resultOverCallBack() {
    OpJni::hiddenNativeAd();
    switch (m_pressedTag) {
    case kMenuTag:
        post("result_menu_msg");
        break;
    case kRestartTag:
        post("result_replay_msg");
        break;
    case kContinueTag:
        post("result_next_msg");
        break;
    default:
        break;
    }
    removeSelf();
}
