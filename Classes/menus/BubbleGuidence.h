#pragma once
// The tutorial overlay of the levels that have guide pages: picture pages
// advanced by tapping the skip picture, and finger pages that let touches
// through to the board and show an animated finger. The in-game layer adds it
// at z-order 100 with tag 888999; it removes itself past its last page or at
// the first shot ("shoot_the_first_bubble"), marking the tutorial ended in
// the player record either way.

#include "menus/DialogLayer.h"

namespace engine {
class Armature;
class TextLabel;
} // namespace engine

class BubbleGuidence : public DialogLayer {
public:
    static constexpr int kDialogTag = 888999;
    static constexpr int kZOrder = 100;
    static constexpr const char* kLayoutPath = "UI/guidUi_1.json";
    static constexpr const char* kFingerArmatureFile =
        "UI/UI/Guid/tutorialFinger/zb_tutorialFinger.ExportJson";
    static constexpr const char* kFingerArmature = "zb_tutorialFinger";
    static constexpr const char* kFingerMovement = "zb_tutorialFinger_add";
    static constexpr const char* kFingerPage = "guid_finger";

    // What the dialog finds by name in its layout.
    static constexpr engine::WidgetName kNotice{"guid_notice", engine::WidgetKind::TextLabel};
    static constexpr engine::WidgetName kSkipPicture{"guid_skip_pic",
                                                     engine::WidgetKind::ImageView};
    static constexpr engine::WidgetName kMainPanelPicture{"guid_main_pannel_pic",
                                                          engine::WidgetKind::Any};
    static constexpr engine::WidgetName kFingerFlag{"guid_finger_flag", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kMainPanel{"guid_main_pannel", engine::WidgetKind::Panel};
    static constexpr engine::WidgetName kPanelRoot{"guid_pannal_root", engine::WidgetKind::Any};
    static constexpr engine::WidgetName kWidgets[] = {kNotice,     kSkipPicture, kMainPanelPicture,
                                                      kFingerFlag, kMainPanel,   kPanelRoot};
    static constexpr const char* kAnimations[] = {kOpenAnimation, kCloseAnimation};

    /// Null when the layout cannot be loaded.
    static BubbleGuidence* create();
    const char* getClassName() const override { return "BubbleGuidence"; }

    /// Shows the current page, or closes past the last one.
    void flushShow();
    void setPicVisible(const std::string& name);
    void closeGuidCallback(engine::Ref* sender);
    void guidFingerCallback();

    int getPageIndex() const { return m_pageIndex; }
    engine::Armature* getFinger() const { return m_finger; }

    void onEnterTransitionDidFinish() override;

    /// Prefer create(): a constructed dialog is not built.
    BubbleGuidence() = default;

protected:
    bool init() override;

private:
    void pannelTouchEvent(engine::Widget* sender, engine::TouchPhase phase);

    engine::TextLabel* m_notice = nullptr; ///< owned by the widget tree
    engine::Widget* m_skipPicture = nullptr;
    float m_skipRestingScale = 1.0f;
    int m_level = 0;
    int m_pageIndex = 0;
    engine::Armature* m_finger = nullptr; ///< child while shown
};
