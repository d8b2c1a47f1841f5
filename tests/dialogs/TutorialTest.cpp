/*
 * Drives the tutorial overlay with simulated taps and a hand-posted shot notification, then checks
 * what shows, when the overlay leaves the stage and when the user data marks the tutorial as
 * ended. The tests open it through one helper, which sets the current level before the overlay is
 * created. Picture pages advance by taps on the skip picture and end with a timed removal, while a
 * shot closes an open page at once.
 */
#include "DialogTestSupport.h"

#include "menus/BubbleGuidence.h"

#include "anim/Armature.h"
#include "ui/Panel.h"
#include "ui/TextLabel.h"

namespace dialogtest {
namespace {

// The fixture's level 1 has two picture pages, level 2 one finger page.
class TutorialTest : public DialogTest {
protected:
    BubbleGuidence* openTutorial(int level) {
        UserData::sharedUserData()->currentLevel = level;
        EXPECT_TRUE(UiConfig::getInstance()->getHaveGuid(level));
        BubbleGuidence* tutorial = BubbleGuidence::create();
        EXPECT_NE(tutorial, nullptr);
        game->addChild(tutorial, BubbleGuidence::kZOrder, BubbleGuidence::kDialogTag);
        // Lets the opening play out and empties the recorded effects, so that a later
        // takeEffects() holds just what the test's own taps caused.
        runSeconds(0.4f);
        takeEffects();
        return tutorial;
    }

    static bool tutorialEnded() { return UserData::sharedUserData()->getIsYingdaoEnd(); }
    static void shoot() {
        engine::NotificationCenter::getInstance()->postNotification("shoot_the_first_bubble");
    }
};

TEST_F(TutorialTest, PicturePagesAdvanceByTapsAndTheLastCloses) {
    BubbleGuidence* tutorial = openTutorial(1);
    EXPECT_FALSE(tutorialEnded());
    auto* notice = dynamic_cast<engine::TextLabel*>(widgetOf(tutorial, "guid_notice"));
    ASSERT_NE(notice, nullptr);
    struct Page {
        const char* text;
        float fontSize;
        const char* shown;
        const char* hidden;
    };
    for (const Page& page : {Page{"Match three", 30, "guid_pic_a", "guid_pic_b"},
                             Page{"Aim at the walls", 34, "guid_pic_b", "guid_pic_a"}}) {
        EXPECT_EQ(notice->getStringValue(), page.text);
        EXPECT_FLOAT_EQ(notice->getFontSize(), page.fontSize);
        EXPECT_EQ(notice->getColor(), engine::Color3B(160, 82, 45));
        EXPECT_TRUE(widgetOf(tutorial, page.shown)->isVisible()) << page.text;
        EXPECT_FALSE(widgetOf(tutorial, page.hidden)->isVisible()) << page.text;
        tapAt(engine::Vec2(360, 100)); // not on the skip picture
        // The text's first letter tells the pages apart: "Match three" is index 0, the other index
        // 1.
        EXPECT_EQ(tutorial->getPageIndex(), page.text[0] == 'M' ? 0 : 1);
        tapAt(centreOf(widgetOf(tutorial, "guid_skip_pic")));
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"btn"});
        runFrames(6); // 0.1 s: the last page's "Remove" is still running
    }
    EXPECT_EQ(below->began, 0) << "picture pages keep the board from touches";
    tapAt(centreOf(widgetOf(tutorial, "guid_skip_pic"))); // during "Remove"
    // With two pages, 2 is one past the last; the extra tap must not count it up to 3.
    EXPECT_EQ(tutorial->getPageIndex(), 2);
    shoot(); // nor does a shot during "Remove" change anything
    EXPECT_TRUE(isOnStage(tutorial));
    runSeconds(0.3f);
    EXPECT_FALSE(isOnStage(tutorial));
    EXPECT_TRUE(tutorialEnded());
}

TEST_F(TutorialTest, AFingerPageLetsTheBoardAimAndTheFirstShotCloses) {
    BubbleGuidence* tutorial = openTutorial(2);
    ASSERT_NE(tutorial->getFinger(), nullptr);
    EXPECT_EQ(tutorial->getFinger()->getPosition(), engine::Vec2(360, 640));
    EXPECT_FALSE(widgetOf(tutorial, "guid_skip_pic")->isVisible());
    auto* panel = dynamic_cast<engine::Panel*>(widgetOf(tutorial, "guid_main_pannel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBackGroundColorType(), engine::BackgroundColorType::None);
    // No skip picture is offered here, so this touch has to pass through the panel to the node
    // below.
    tapAt(engine::Vec2(360, 900));
    EXPECT_EQ(below->began, 1) << "the aim reaches the board";
    shoot();
    EXPECT_FALSE(isOnStage(tutorial));
    EXPECT_TRUE(tutorialEnded());
    shoot(); // a later shot finds no overlay
}

TEST_F(TutorialTest, AShotDuringAPicturePageClosesAtOnce) {
    BubbleGuidence* tutorial = openTutorial(1);
    // No frames run between the shot and the check, so this close cannot wait for an animation.
    shoot();
    EXPECT_FALSE(isOnStage(tutorial));
    EXPECT_TRUE(tutorialEnded());
}

} // namespace
} // namespace dialogtest
