/*
 * Builds the pause panel, lets its buttons work once the opening animation is over, and turns a
 * tap into one notification to the rest of the game. A touch passes from pauseBtCallback through
 * scaleAction to closeBy, which either leaves at once or waits for the closing animation and ends
 * in pauseOverCallBack. The sliders take a separate path: they are used as two-position switches
 * and write straight to HearControl, with no part in the busy flag that guards the buttons.
 */
#include "menus/BubbleStopGame.h"

#include "data/HearControl.h"
#include "menus/GameDialogHost.h"
#include "progress/OpJni.h"

#include "core/Director.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/WidgetContainer.h"

namespace {

constexpr float kAdDelay = 0.5f;
constexpr float kPanelAboveCentre = 30.0f;
constexpr float kDesignHeight = 1280.0f;

// Both knob positions lie clear of the 50 that sliderPercentChangeCallback compares with, so a
// snapped knob reads back as the same state: 84 is on, 15 is off.
int switchPercent(bool on) {
    return on ? BubbleStopGame::kOnPercent : BubbleStopGame::kOffPercent;
}

} // namespace

BubbleStopGame* BubbleStopGame::create() {
    auto* created = new BubbleStopGame();
    return engine::autoreleaseCreated(created, created->init());
}

bool BubbleStopGame::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    addBackdrop(kBackdropOpacity);
    playEffect(HearControl::kOpenSound);
    if (!loadLayout(kLayoutPath, kZOrder)) {
        return false;
    }
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        pauseBtCallback(sender, phase);
    };
    m_buttons[0] = bindButton(kMenuButton.name, kMenuTag, handler);

    // Without a native advertisement to make room for, the panel sits just above the centre.
    if (auto* panel = widget<engine::Widget>(kPanel.name)) {
        const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
        // Half of what the screen lacks of the 1280 design height is taken off the panel's height.
        // With 1136 visible and a panel at 700, panelY is 700 - 72 = 628; the container then moves
        // by -(628 - 568) + 30 = -30.
        const float panelY = panel->getPositionY() - (kDesignHeight - visibleHeight) * 0.5f;
        if (!OpJni::isNativeAdsAvailable()) {
            engine::Node* container = getWidgetContainer();
            container->setPositionY(container->getPositionY() - (panelY - visibleHeight * 0.5f) +
                                    kPanelAboveCentre);
        }
    }
    OpJni::onEvent("into_pause", "into_pause", 1);

    m_buttons[1] = bindButton(kRestartButton.name, kRestartTag, handler);
    m_buttons[2] = bindButton(kResumeButton.name, kResumeTag, handler);

    auto sliderHandler = [this](engine::Slider* slider, engine::SliderEventType type) {
        sliderPercentChangeCallback(slider, type);
    };
    HearControl* sound = HearControl::sharedSoundControl();
    m_musicSlider = widget<engine::Slider>(kMusicSlider.name);
    if (m_musicSlider) {
        m_musicSlider->setTag(kMusicSliderTag);
        m_musicSlider->addEventListener(sliderHandler);
        // The names cross here: GetIsSoundOn is the background music switch, which BubbleVictory
        // also saves as its music state, and GetIsMusicOn goes with the sound effects slider.
        // Swapping them to match the words would make each slider drive the other's setting.
        showSwitch(m_musicSlider, sound->GetIsSoundOn());
    }
    m_soundSlider = widget<engine::Slider>(kSoundSlider.name);
    if (m_soundSlider) {
        m_soundSlider->setTag(kSoundSliderTag);
        m_soundSlider->addEventListener(sliderHandler);
        showSwitch(m_soundSlider, sound->GetIsMusicOn());
    }
    // The buttons stay dead until enterOkCallBack, so a tap cannot start closing a panel that is
    // still opening. The sliders are not in m_buttons and are left as they are.
    setAllWidgetTouchEable(false);
    return true;
}

void BubbleStopGame::onEnterTransitionDidFinish() {
    DialogLayer::onEnterTransitionDidFinish();
    // playLayoutAnimation runs the completion itself when the animation cannot be played, so the
    // buttons are enabled in that case too.
    playLayoutAnimation(kOpenAnimation, [this] { enterOkCallBack(); });
}

void BubbleStopGame::setAllWidgetTouchEable(bool enabled) {
    for (engine::Button* button : m_buttons) {
        if (button) {
            button->setTouchEnabled(enabled);
        }
    }
}

void BubbleStopGame::enterOkCallBack() {
    setAllWidgetTouchEable(true);
    // The delay counts from the end of the opening animation, not from the creation of the dialog.
    scheduleOnce(
        "callAd", [this](float dt) { callAd(dt); }, kAdDelay);
}

void BubbleStopGame::callAd(float) {
    OpJni::mustbeShowInterstitial();
}

void BubbleStopGame::pauseBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    // closeBy sets the flag and nothing here clears it, so the first completed tap decides and
    // later ones are dropped while the dialog goes away.
    if (isBusy()) {
        return;
    }
    scaleAction(phase, sender);
}

void BubbleStopGame::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // Only the Ended phase reaches closeBy; a press that is cancelled just gives the button its
    // size back.
    pressFeedback(widget, phase, kQuickScaleTime, [this, widget] { closeBy(widget); });
}

void BubbleStopGame::closeBy(engine::Widget* widget) {
    playEffect(HearControl::kButtonSound);
    setBusy(true);
    // pressFeedback leaves the button at its pressed size on Ended, so it has to be released here
    // to grow back during the closing animation.
    releaseWidget(widget, kQuickScaleTime);
    switch (widget->getTag()) {
    case kResumeTag:
        OpJni::hiddenNativeAd();
        m_pressedTag = kResumeTag;
        // Resume is the one choice that waits: the game must not continue under a panel that is
        // still on screen.
        playLayoutAnimation(kCloseAnimation, [this] { pauseOverCallBack(); });
        break;
    case kMenuTag:
        closeAtOnce("pause_menu_msg");
        break;
    case kRestartTag:
        closeAtOnce("pause_replay_msg");
        break;
    default:
        break;
    }
}

void BubbleStopGame::closeAtOnce(const char* notification) {
    OpJni::hiddenNativeAd();
    // The game layer leaves the level on this notification; it must no longer
    // point at a dialog that is going away.
    if (m_gameLayer) {
        m_gameLayer->clearPauseLayer();
    }
    post(notification);
    removeSelf();
}

// Runs when the closing animation ends, or straight from closeBy when there is none. The
// notification is chosen before m_pressedTag is reset, and removeSelf comes last because it may
// free the dialog.
void BubbleStopGame::pauseOverCallBack() {
    const char* notification = m_pressedTag == kMenuTag      ? "pause_menu_msg"
                               : m_pressedTag == kRestartTag ? "pause_replay_msg"
                                                             : "pause_continue_msg";
    m_pressedTag = kResumeTag;
    post(notification);
    if (m_gameLayer) {
        m_gameLayer->clearPauseLayer();
    }
    removeSelf();
}

// The layout must name the icon after its slider: a slider called "abc" is looked up with
// "abc_off".
std::string BubbleStopGame::struckIconOf(const std::string& sliderName) {
    return sliderName + "_off";
}

// Called from init with the stored state and from the slider callback with the new one, so knob
// and icon change together. A layout without the icon still gets its knob snapped.
void BubbleStopGame::showSwitch(engine::Slider* slider, bool on) {
    slider->setPercent(switchPercent(on));
    if (auto* struck = widget<engine::Widget>(struckIconOf(slider->getName()))) {
        struck->setVisible(!on);
    }
}

void BubbleStopGame::sliderPercentChangeCallback(engine::Slider* slider,
                                                 engine::SliderEventType type) {
    // The percentage has to be read before showSwitch overwrites it. Exactly 50 counts as off; a
    // drag to 60 counts as on and the knob jumps to 84.
    const int percent = slider->getPercent();
    const bool on = percent > 50;
    showSwitch(slider, on);
    // Other slider events still snap the knob, but only a changed percentage may alter the stored
    // setting.
    if (type != engine::SliderEventType::PercentChanged) {
        return;
    }
    HearControl* sound = HearControl::sharedSoundControl();
    bool changed = false;
    // Comparing with the stored value keeps a drag that stays on one side of the middle from
    // storing again and clicking at each event.
    if (slider->getTag() == kMusicSliderTag && sound->GetIsSoundOn() != on) {
        sound->SetIsSoundOn(on);
        changed = true;
    } else if (slider->getTag() == kSoundSliderTag && sound->GetIsMusicOn() != on) {
        sound->SetIsMusicOn(on);
        changed = true;
    }
    if (changed) {
        playEffect(HearControl::kButtonSound);
    }
}
