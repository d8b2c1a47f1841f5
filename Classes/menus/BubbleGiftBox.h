#pragma once
// The gift box shown on the level map before levels from 6 on: a chest the
// player taps to draw 1, 3 or 5 extra bubbles for the level (each draw replaces
// the last one and asks the platform side for a gift advertisement), a play
// button that starts the level through the loading transition and a close
// button. The drawn number goes to GlobalData::setGiftBubbleNum; entering the
// box resets it to 0, closing it without playing drops it, and the game that
// starts takes it. The map adds the box to the running scene (tag 5001,
// z 500); the menu scene closes it on the back key (closeGiftBox).
//
// Draws become rarer in 1s and commoner in 5s the more draws were made in the
// process (drawCount, never reset).
//
// create() returns an autoreleased layer. Its widgets, chest, gift picture
// and tap area are children.

#include "menus/DialogLayer.h"

#include <string>

namespace engine {
class Armature;
class Widget;
} // namespace engine

class BubbleGiftBox : public DialogLayer {
public:
    static constexpr const char* kLayoutPath = "UI/Gift_UI.ExportJson";
    static constexpr const char* kChestFile = "zb_effect/zb_libaohe1/zb_libaohe1.ExportJson";
    static constexpr const char* kChestArmature = "zb_libaohe1";
    /// The chest at rest, its burst when opened (awaited) and its sparkle over the gift.
    static constexpr const char* kChestStatic = "zb_libaohe_Static";
    static constexpr const char* kChestBurst = "zb_libaohe_Lizi";
    static constexpr const char* kChestSparkle = "zb_libaohe_Shuaxin";
    static constexpr const char* kChestSound = "ui_open_chest";
    /// The picture of each gift the chest can hold (giftForDraw's shots).
    struct GiftPicture {
        int shots;
        const char* path;
    };
    static constexpr GiftPicture kGiftPictures[] = {
        {1, "photo/1.png"}, {3, "photo/3.png"}, {5, "photo/5.png"}};
    static constexpr int kCloseTag = 99;
    static constexpr int kPlayTag = 100;
    static constexpr int kChestHolderTag = 888;
    static constexpr int kTouchPriority = -1260;
    static constexpr int kContainerZOrder = 23;
    /// The line under the title: an invitation to tap the chest, then what was drawn.
    static constexpr const char* kNoticeName = "gift_notice";

    // What the dialog finds by name in its layout.
    static constexpr engine::WidgetName kCloseButton{"btn_close", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kPlayButton{"btn_ADplay", engine::WidgetKind::Button};
    static constexpr engine::WidgetName kLevelLabel{"AtlasLabel_level",
                                                    engine::WidgetKind::AtlasLabel};
    static constexpr engine::WidgetName kPlayPanel{"play_panel", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kNotice{kNoticeName, engine::WidgetKind::TextLabel};
    static constexpr engine::WidgetName kWidgets[] = {kCloseButton, kPlayButton, kLevelLabel,
                                                      kNotice, kPlayPanel};

    /// The notice for a drawn gift of n extra shots.
    static std::string giftNotice(int shots);
    /// The picture of a gift of `shots` extra shots (the first one, logged, for a gift not in the
    /// table).
    static const char* giftPicture(int shots);

    static BubbleGiftBox* create();
    const char* getClassName() const override { return "BubbleGiftBox"; }

    /// The gift for a random number r in 0..98 at the t-th draw of the process (t from 0).
    static int giftForDraw(int r, int drawCount);

    void shopBtCallback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);
    /// The chest's tap area.
    void DoNothing(engine::Ref* sender);
    void refreshBtn(engine::Ref* sender);
    void palyGiftAnimation();
    void CreateGift(engine::Ref* sender);
    void closeGiftBox(engine::Ref* sender);
    void toPlayGame(engine::Ref* sender);

    void onEnter() override;
    /// The layout in the middle of the new visible area, the chest and the gift with it.
    void onVisibleSizeChanged() override;

    static int drawCount() { return click_time; }
    /// Tests start each process-wide count afresh.
    static void resetDrawsForTesting();

    /// Prefer create(): a constructed box is not built.
    BubbleGiftBox() = default;

private:
    void build();
    void addChest();
    void addTapArea();
    /// m_panelY for the visible area as it is now.
    void placePanel();

    engine::Widget* m_play = nullptr;
    float m_panelY = 0;      ///< the play panel's y on this screen
    float m_panelHeight = 0; ///< the play panel's height
    bool m_built = false;

    static bool Can_click_refresh;
    static int click_time;
};
