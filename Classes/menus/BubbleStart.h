#pragma once
// The welcome screen: the full-screen background and "UI/Main_UI.ExportJson"
// with play, rate ("like"), share and the two sound switches. Play asks the
// host (the menu scene) to replace this screen by the level map; the other
// buttons act at once. The switches are shown crossed (selected) while off;
// "CheckBox_sound" is the effects switch and "CheckBox_music" the background
// music switch, as the player record names them (see HearControl).
//
// create() returns an autoreleased layer, or null when the layout is missing.
// The host is not owned. The widgets belong to the widget tree.

#include "menus/DialogLayer.h"

#include <string>

class UiDelegate;

namespace engine {
class CheckBox;
class Sprite;
class Widget;
} // namespace engine

class BubbleStart : public DialogLayer {
public:
    static constexpr const char* kLayoutPath = "UI/Main_UI.ExportJson";

    // What the dialog finds by name in its layout.
    static constexpr engine::WidgetName kPlayButton{"btn_play", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kLikeButton{"btn_like", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kShareButton{"btn_share", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kMusicSwitch{"CheckBox_music",
                                                     engine::WidgetKind::CheckBox};
    static constexpr engine::WidgetName kEffectsSwitch{"CheckBox_sound",
                                                       engine::WidgetKind::CheckBox};
    static constexpr engine::WidgetName kWidgets[] = {kPlayButton, kLikeButton, kShareButton,
                                                      kMusicSwitch, kEffectsSwitch};
    static constexpr int kPlayTag = 19991;
    static constexpr int kLikeTag = 19993;
    static constexpr int kShareTag = 19995;
    static constexpr int kMusicSwitchTag = 19997;   ///< "CheckBox_music"
    static constexpr int kEffectsSwitchTag = 19998; ///< "CheckBox_sound"
    static constexpr float kScaleSeconds = 0.1f;
    static constexpr float kStartRewardDelay = 1.0f;

    static BubbleStart* create();
    const char* getClassName() const override { return "BubbleStart"; }

    void setDelegate(UiDelegate* host) { m_host = host; }

    /// The handler of all five widgets; ignores everything while busy.
    void welcomeBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    /// Touches on play, like and share (the switches always take touches).
    void setAllWidgetTouchEable(bool enabled);
    void enterOkCallBack();
    /// The action of a pressed widget, by its tag.
    void normalCallback(engine::Node* widget);
    /// Clears the busy flag ("set_close_msg", "free_coins_close_msg").
    void cleanActFlag(engine::Ref* object);
    void callStartRewardAwaken(float dt);
    void refreshShow() {}

    void onEnter() override;
    void onExit() override;
    /// The background, the layout and its top corners placed for the visible area again.
    void onVisibleSizeChanged() override;

    /// Prefer create(): a constructed screen is not built.
    BubbleStart() = default;

protected:
    bool init() override;

private:
    engine::CheckBox* bindSwitch(const std::string& name, int tag, const ButtonHandler& handler);
    /// The switch boxes show the stored switches (selected while off).
    void showSwitches();
    /// The background over the visible area, the layout in its middle, the switches at its top.
    void placeOnScreen();

    UiDelegate* m_host = nullptr;
    engine::Sprite* m_background = nullptr; ///< child
    engine::Widget* m_play = nullptr;
    engine::Widget* m_like = nullptr;
    engine::Widget* m_share = nullptr;
    engine::CheckBox* m_effectsSwitch = nullptr; ///< "CheckBox_sound"
    engine::CheckBox* m_musicSwitch = nullptr;   ///< "CheckBox_music"
};
