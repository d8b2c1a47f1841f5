#pragma once
// The pause dialog: resume, replay, back to the level map, and the two sliders
// that switch the background music and the sound effects. The in-game layer
// creates it, hands itself with setGameLayer, keeps a pointer to it and adds
// it at z-order 21; the dialog removes itself.
//
// "btn_menu" posts "pause_menu_msg" and "btn_restart" "pause_replay_msg" at
// once; "btn_resume" plays the closing animation, then posts
// "pause_continue_msg" and calls GameDialogHost::clearPauseLayer(). The back
// key is the game layer's, which ignores it while the pause is open.

#include "menus/DialogLayer.h"

class GameDialogHost;

namespace engine {
class Slider;
enum class SliderEventType;
} // namespace engine

class BubbleStopGame : public DialogLayer {
public:
    static constexpr int kMenuTag = 2021;
    static constexpr int kRestartTag = 2022;
    static constexpr int kResumeTag = 2023;
    static constexpr int kMusicSliderTag = 2024;
    static constexpr int kSoundSliderTag = 2025;
    static constexpr int kZOrder = 21;
    static constexpr int kOnPercent = 84;
    static constexpr int kOffPercent = 15;
    static constexpr const char* kLayoutPath = "UI/Paused_UI.ExportJson";

    /// Null when the layout cannot be loaded.
    static BubbleStopGame* create();
    const char* getClassName() const override { return "BubbleStopGame"; }

    /// The in-game layer that opened the dialog (not owned; may be null).
    void setGameLayer(GameDialogHost* gameLayer) { m_gameLayer = gameLayer; }

    void setAllWidgetTouchEable(bool enabled);
    void enterOkCallBack();
    void callAd(float dt);
    void pauseOverCallBack();
    void refreshShow() {}

    void onEnterTransitionDidFinish() override;

    /// Prefer create(): a constructed dialog is not built.
    BubbleStopGame() = default;

protected:
    bool init() override;

private:
    void pauseBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void sliderPercentChangeCallback(engine::Slider* slider, engine::SliderEventType type);
    /// Snaps a switch to on or off and strikes its icon through while off.
    void showSwitch(engine::Slider* slider, bool on);
    void closeBy(engine::Widget* widget);
    void closeAtOnce(const char* notification);

    GameDialogHost* m_gameLayer = nullptr;
    int m_pressedTag = kResumeTag;
    engine::Button* m_buttons[3] = {};
    engine::Slider* m_musicSlider = nullptr;
    engine::Slider* m_soundSlider = nullptr;
};
