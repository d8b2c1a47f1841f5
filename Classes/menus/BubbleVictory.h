#pragma once
// The result dialog: the win panel (score, up to three stars lit one after
// the other, next level, level map; replay shown but disabled) or the lose
// panel (score, replay, level map), as GlobalData::getGameWin() says when it
// is created. The in-game layer adds it at z-order 34 with tag 7777 to itself
// or to the running scene; the dialog removes itself.
//
// After its closing animation it posts "result_menu_msg" ("btn_menu"),
// "result_replay_msg" ("btn_restart") or "result_next_msg" ("btn_continue").

#include "menus/DialogLayer.h"

namespace engine {
class AtlasLabel;
}

class BubbleVictory : public DialogLayer {
public:
    static constexpr int kMenuTag = 20001;
    static constexpr int kRestartTag = 20002;
    static constexpr int kContinueTag = 20003;
    static constexpr int kDialogTag = 7777;
    static constexpr int kZOrder = 34;
    static constexpr const char* kWinSound = "win";
    static constexpr const char* kLoseSound = "lose";
    static constexpr const char* kStarSounds[3] = {"star1", "star2", "star3"};
    static constexpr const char* kSounds[] = {kWinSound, kLoseSound, kStarSounds[0], kStarSounds[1],
                                              kStarSounds[2]};
    static constexpr int kStarLightZOrder = 200;
    static constexpr const char* kWinLayoutPath = "UI/Victory_UI.ExportJson";
    static constexpr const char* kLoseLayoutPath = "UI/Fail_UI.ExportJson";
    static constexpr const char* kStarArmatureFile = "zb_effect/zb_win_star/zb_win_star.ExportJson";
    static constexpr const char* kStarArmature = "zb_win_star";
    static constexpr const char* kStarMovement = "zb_win_star_Light";

    // What the dialog finds by name in its two layouts.
    static constexpr engine::WidgetName kMenuButton{"btn_menu", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kRestartButton{"btn_restart", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kContinueButton{"btn_continue", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kScoreLabel{"AtlasLabel_score",
                                                    engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kWinPanel{"win_panel", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kLosePanel{"lose_panel", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kStarPanel{"Panel_star", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kStarPictures[3] = {
        {"win_1star", engine::WidgetKind::ImageView},
        {"win_2star", engine::WidgetKind::ImageView},
        {"win_3star", engine::WidgetKind::ImageView}};
    static constexpr engine::WidgetName kStarAnchors[3] = {
        {"win_1star_2", engine::WidgetKind::Any},
        {"win_2star_2", engine::WidgetKind::Any},
        {"win_3star_2", engine::WidgetKind::Any}};
    static constexpr engine::WidgetName kWinWidgets[] = {
        kMenuButton,      kRestartButton,  kContinueButton,  kScoreLabel,
        kWinPanel,        kStarPanel,      kStarPictures[0], kStarPictures[1],
        kStarPictures[2], kStarAnchors[0], kStarAnchors[1],  kStarAnchors[2]};
    static constexpr engine::WidgetName kLoseWidgets[] = {kMenuButton, kRestartButton, kScoreLabel,
                                                          kLosePanel};
    /// The win layout lights its stars, then shows its buttons.
    static constexpr const char* kStarsAnimation = "star";
    static constexpr const char* kButtonsAnimation = "on";
    static constexpr const char* kWinAnimations[] = {kOpenAnimation, kStarsAnimation,
                                                     kButtonsAnimation, kCloseAnimation};
    static constexpr const char* kLoseAnimations[] = {kOpenAnimation, kCloseAnimation};

    /// Null when the layout cannot be loaded.
    static BubbleVictory* create();
    const char* getClassName() const override { return "BubbleVictory"; }

    bool isWin() const { return m_won; }
    /// How far the win panel was moved down (0 when it keeps its place).
    float getPanelShift() const { return m_panelShift; }

    void setAllWidgetTouchEable(bool) {}
    void enterOkCallBack() {}
    void enterCallback();
    void ADEnterCallback();
    void callWin(float dt);
    void callFail(float) {}
    void resultOverCallBack();
    void setStarVisible(bool first, bool second, bool third);
    void refreshShow();
    void musicStar();
    void musicStar1();
    void musicStar2();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// Prefer create(): a constructed dialog is not built.
    BubbleVictory() = default;

protected:
    bool init() override;

private:
    void resultCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    void lightStar(int star);
    /// Gives the background music back as it was when the dialog was built.
    void restoreMusic();

    bool m_won = false;
    bool m_savedMusicOn = false;
    bool m_musicHeld = false; ///< the music is paused until restoreMusic
    int m_score = 0;
    int m_stars = 0;
    int m_pressedTag = -1;
    float m_panelShift = 0.0f;
    engine::Widget* m_winPanel = nullptr; ///< owned by the widget tree
    engine::Widget* m_starPictures[3] = {};
    engine::Widget* m_starAnchors[3] = {};
    engine::AtlasLabel* m_scoreLabel = nullptr;
};
