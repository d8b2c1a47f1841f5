/*
 * Drives the start screen: play, like and share buttons plus two switches for the audio settings.
 * init binds all five to one handler and keeps the buttons untouchable until onEnter. A tap passes
 * through welcomeBtCallback and scaleAction, which sets the busy flag, and normalCallback then
 * acts on the widget's tag and clears the flag unless the screen is leaving. The analytics level
 * started in init is finished in onExit.
 */
#include "menus/BubbleStart.h"

#include "MobClickCpp.h"
#include "data/HearControl.h"
#include "menus/MenuBackground.h"
#include "menus/UiDelegate.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "core/Sprite.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/WidgetContainer.h"
#include "ui/WidgetLookup.h"

namespace {
constexpr const char* kAnalyticsLevel = "03";
constexpr const char* kSettingsClosed = "set_close_msg";
constexpr const char* kFreeCoinsClosed = "free_coins_close_msg";
constexpr const char* kStartRewardTimer = "callStartRewardAwaken";
} // namespace

BubbleStart* BubbleStart::create() {
    auto* created = new BubbleStart();
    return engine::autoreleaseCreated(created, created->init());
}

bool BubbleStart::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    umeng::MobClickCpp::startLevel(kAnalyticsLevel);
    OpJni::hiddenBanner();

    m_background = MenuBackground::create();
    addChild(m_background);
    if (!loadLayout(kLayoutPath, 0)) {
        return false;
    }
    // Needs the loaded layout, since it moves the widget container and looks up the corner group
    // under the root widget.
    placeOnScreen();
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        welcomeBtCallback(sender, phase);
    };
    m_play = bindButton(kPlayButton.name, kPlayTag, handler);
    m_like = bindButton(kLikeButton.name, kLikeTag, handler);
    m_share = bindButton(kShareButton.name, kShareTag, handler);
    m_effectsSwitch = bindSwitch(kEffectsSwitch.name, kEffectsSwitchTag, handler);
    m_musicSwitch = bindSwitch(kMusicSwitch.name, kMusicSwitchTag, handler);
    showSwitches();

    setAllWidgetTouchEable(false);
    UserData::sharedUserData()->currentLevel = 0;
    return true;
}

// Shared by init and onVisibleSizeChanged, so the first placing and later ones follow the same
// rules.
void BubbleStart::placeOnScreen() {
    MenuBackground::coverVisibleArea(m_background);
    MenuBackground::centreDesignLayout(getWidgetContainer());
    // The switches keep to the top corners of a taller screen.
    MenuBackground::hangFromTop(getWidgetContainer(),
                                engine::seekWidgetByName(getRootWidget(), "top_corners"));
}

void BubbleStart::onVisibleSizeChanged() {
    DialogLayer::onVisibleSizeChanged();
    placeOnScreen();
}

// Gives the switch the same handler as the buttons; the tag is what tells them apart in
// normalCallback. Returns null when the layout has no such box, which showSwitches allows for.
engine::CheckBox* BubbleStart::bindSwitch(const std::string& name, int tag,
                                          const ButtonHandler& handler) {
    auto* box = widget<engine::CheckBox>(name);
    if (box) {
        box->setTag(tag);
        box->addTouchEventListener(handler);
    }
    return box;
}

void BubbleStart::showSwitches() {
    // Crossed while off; "CheckBox_sound" is the effects switch, stored as "MUSIC_ON".
    UserData* record = UserData::sharedUserData();
    if (m_effectsSwitch) {
        // Inverted because a selected box means off: a setting that is on leaves the box
        // unselected.
        m_effectsSwitch->setSelectedState(!record->GetIsMusicOn());
    }
    if (m_musicSwitch) {
        m_musicSwitch->setSelectedState(!record->GetIsSoundOn());
    }
}

void BubbleStart::onEnter() {
    DialogLayer::onEnter();
    // Either message clears the busy flag, so the buttons answer again once the dialog that sent
    // it has closed.
    observe(kSettingsClosed, [this](engine::Ref* object) { cleanActFlag(object); });
    observe(kFreeCoinsClosed, [this](engine::Ref* object) { cleanActFlag(object); });
    enterOkCallBack();
    scheduleOnce(
        kStartRewardTimer, [this](float dt) { callStartRewardAwaken(dt); }, kStartRewardDelay);
}

void BubbleStart::onExit() {
    umeng::MobClickCpp::finishLevel(kAnalyticsLevel);
    DialogLayer::onExit();
}

// Covers the three buttons only; the two switches stay touchable and are held back by the busy
// flag alone.
void BubbleStart::setAllWidgetTouchEable(bool enabled) {
    for (engine::Widget* button : {m_play, m_like, m_share}) {
        if (button) {
            button->setTouchEnabled(enabled);
        }
    }
}

void BubbleStart::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void BubbleStart::welcomeBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (isBusy()) {
        return;
    }
    scaleAction(phase, sender);
}

void BubbleStart::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    pressFeedback(widget, phase, kScaleSeconds, [this, widget] {
        playEffect(HearControl::kButtonSound);
        // Set before the release animation and the action that follows it, so a tap on another
        // widget in between is ignored. normalCallback has to clear it for each action that stays
        // on this screen.
        setBusy(true);
        releaseWidgetThen(widget, kScaleSeconds, [this, widget] { normalCallback(widget); });
    });
}

void BubbleStart::normalCallback(engine::Node* widget) {
    HearControl* sound = HearControl::sharedSoundControl();
    switch (widget->getTag()) {
    case kPlayTag:
        // Stays busy: the screen goes away.
        if (m_host) {
            m_host->removeThisNode(kPlayTag, this);
        } else {
            removeSelf();
        }
        break;
    case kLikeTag:
        OpJni::callToMarket();
        setBusy(false);
        break;
    case kShareTag:
        setBusy(false);
        OpJni::callShare();
        break;
    // The names cross over: the music switch flips the Sound setting and the effects switch the
    // Music one, matching what showSwitches reads. Changing one side alone would make a switch
    // show the other's state.
    case kMusicSwitchTag:
        sound->SetIsSoundOn(!sound->GetIsSoundOn());
        // Sets both boxes from the player record, so what they show follows the stored settings
        // and not the box's own reaction to the tap.
        showSwitches();
        setBusy(false);
        break;
    case kEffectsSwitchTag:
        sound->SetIsMusicOn(!sound->GetIsMusicOn());
        showSwitches();
        setBusy(false);
        break;
    default:
        break;
    }
}

void BubbleStart::cleanActFlag(engine::Ref*) {
    setBusy(false);
}

void BubbleStart::callStartRewardAwaken(float) {
    OpJni::callStartRewardAwaken();
}
