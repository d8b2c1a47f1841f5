// Named layout animations: the completion call-back fires once at the end and
// never after a stop, a restart or the tree's destruction; the values between
// keyframes follow the easing.

#include "UiTestSupport.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"
#include "ui/WidgetContainer.h"
#include "ui/WidgetLookup.h"

#include <cmath>

namespace {

using engine::LayoutAnimationManager;
using engine::Widget;

// The tests drive the animation manager through engine frames of 1/60 s and look at call-back
// counts, widget values and reference counts afterwards. An animation is addressed by layout file
// name and animation name, so show() has to load a file before playAnimation can find a tree for
// it.
class LayoutAnimationTest : public ui_testing::UiTest {
protected:
    /// Loads a fixture layout into a container on the stage.
    Widget* show(const char* path) {
        Widget* root = engine::LayoutReader::getInstance()->widgetFromFile(path);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and so can't stand
        // in a function that returns the root.
        EXPECT_NE(root, nullptr) << path;
        container = engine::WidgetContainer::create();
        container->addWidget(root);
        scene->addChild(container);
        return root;
    }
    static LayoutAnimationManager* animations() { return LayoutAnimationManager::getInstance(); }
    /// After n frames an action started before them has run for (n - 1) frames.
    void runSecondsOfAnimation(float seconds) {
        // The extra frame makes up for the first one, which adds no time: 0.25 s gives 15 + 1 = 16
        // frames. Rounding instead of truncating keeps a product that lands just under a whole
        // number from losing a frame.
        runFrames(static_cast<int>(std::lround(seconds * 60.0f)) + 1);
    }

    // Set by show() to its latest container. A second show() replaces the pointer while the
    // earlier container stays on the stage.
    engine::WidgetContainer* container = nullptr;
};

TEST_F(LayoutAnimationTest, CompletionFiresOnceAtTheEnd) {
    show("demo_layout.json"); // "Add" lasts 0.3 s
    int calls = 0;
    ASSERT_TRUE(animations()->playAnimation("demo_layout.json", "Add", [&calls] { ++calls; }));
    // 17 frames give the action 16/60 = 0.27 s, two frames short of the 18 it needs.
    runFrames(17);
    EXPECT_EQ(calls, 0) << "0.27 s into a 0.3 s animation";
    EXPECT_TRUE(animations()->isPlaying("demo_layout.json", "Add"));
    // 25 frames in all make 0.4 s, well past the end, so the check doesn't hang on the exact frame
    // of completion.
    runFrames(8);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(animations()->isPlaying("demo_layout.json", "Add"));
    runFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(LayoutAnimationTest, StoppedItNeverCompletesAndLeavesTheWidgetsWhereTheyAre) {
    Widget* root = show("demo_layout.json");
    Widget* panel = engine::seekWidgetByName(root, "demo_panel");
    int calls = 0;
    animations()->playAnimation("demo_layout.json", "Add", [&calls] { ++calls; });
    // Five frames of running time, about 0.08 s, stop the animation well before its end.
    runFrames(6);
    animations()->stopAnimation("demo_layout.json", "Add");
    float scaleWhenStopped = panel->getScaleX();
    runFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(panel->getScaleX(), scaleWhenStopped);
    // These bounds show that the stop came in mid-animation. Without them a panel that was never
    // animated would pass the equality above too.
    EXPECT_GT(scaleWhenStopped, 0.2f);
    EXPECT_LT(scaleWhenStopped, 1.0f);
}

TEST_F(LayoutAnimationTest, PlayingAgainRestartsAndOnlyTheLastRunCompletes) {
    show("demo_layout.json");
    int first = 0;
    int second = 0;
    animations()->playAnimation("demo_layout.json", "Add", [&first] { ++first; });
    runFrames(10);
    animations()->playAnimation("demo_layout.json", "Add", [&second] { ++second; });
    // The first run had 9/60 s behind it and this adds about 0.18 s. Together that is more than
    // 0.3 s, so a second call that merely carried on the first run would have completed by now.
    runFrames(12);
    EXPECT_EQ(second, 0) << "the restart runs its full 0.3 s";
    runFrames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(LayoutAnimationTest, AnimationsOfOneTreeRunSideBySide) {
    show("animated_layout.json");
    int slide = 0;
    int blink = 0;
    animations()->playAnimation("animated_layout.json", "Slide", [&slide] { ++slide; });
    animations()->playAnimation("animated_layout.json", "Blink", [&blink] { ++blink; });
    // Both runs belong to one tree but have different names, so starting the second must not
    // cancel the first, unlike playing the same name again.
    runSecondsOfAnimation(1.1f);
    EXPECT_EQ(slide, 1);
    EXPECT_EQ(blink, 1);
}

TEST_F(LayoutAnimationTest, ADestroyedTreeCallsNothing) {
    show("demo_layout.json");
    int calls = 0;
    animations()->playAnimation("demo_layout.json", "Add", [&calls] { ++calls; });
    runFrames(5);
    container->removeFromParent();
    // A full second is far beyond the 0.3 s of "Add", so a run that outlived its tree would have
    // shown itself in the count.
    runFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(animations()->playAnimation("demo_layout.json", "Add"))
        << "no tree of that layout is left";
}

TEST_F(LayoutAnimationTest, ATreeCleanedUpBeforeTheEndNoLongerPlaysAndIsNotKeptAlive) {
    // "Grow" moves the root itself, "Slide" a child of it.
    for (const char* name : {"Grow", "Slide"}) {
        SCOPED_TRACE(name);
        Widget* root = show("animated_layout.json");
        // Keeps the root readable after its container is gone, and gives the count below a known
        // share of one.
        root->retain();
        int calls = 0;
        animations()->playAnimation("animated_layout.json", name, [&calls] { ++calls; });
        runFrames(10);
        container->removeFromParent();
        runFrames(2);
        EXPECT_FALSE(animations()->isPlaying("animated_layout.json", name));
        // A higher count would mean that the ended run, or the container, still held the tree.
        EXPECT_EQ(root->getReferenceCount(), 1u) << "only the test holds the root";
        runFrames(60);
        EXPECT_EQ(calls, 0);
        // Drops the last reference, so the next name starts with a fresh tree of the same file and
        // no older one beside it.
        root->release();
    }
}

TEST_F(LayoutAnimationTest, ARunWaitingOffTheStageDoesNotKeepItsRootAlive) {
    Widget* root = show("animated_layout.json");
    root->retain();
    animations()->playAnimation("animated_layout.json", "Grow");
    runFrames(10);
    // Without cleanup the node leaves the stage with its actions kept, so the run is suspended and
    // not ended. That is the difference from the test before, where removal ended it.
    container->removeFromParentAndCleanup(false);
    runFrames(2);
    EXPECT_TRUE(animations()->isPlaying("animated_layout.json", "Grow")) << "it waits";
    EXPECT_EQ(root->getReferenceCount(), 1u) << "only the test holds the root";
    // The test's reference was the last, so this destroys the root while its run is still waiting.
    // The run has to end with it and not point at a dead widget.
    root->release();
    runFrames(1);
    EXPECT_FALSE(animations()->isPlaying("animated_layout.json", "Grow"));
}

TEST_F(LayoutAnimationTest, TheManagerMayGoWhileItsRunHoldsTheLastOfAnotherTree) {
    Widget* root = show("animated_layout.json");
    Widget* box = engine::seekWidgetByName(root, "box");
    // Nests a tree of a second layout inside a widget that "Slide" animates, so the lifetime of
    // the inner tree depends on the box.
    box->addChild(engine::LayoutReader::getInstance()->widgetFromFile("demo_layout.json"));
    animations()->playAnimation("animated_layout.json", "Slide");
    animations()->playAnimation("demo_layout.json", "Add");
    runFrames(2);
    box->removeFromParentAndCleanup(false); // the run of "Slide" keeps it, and the tree in it
    runFrames(1);
    root->stopAllActions(); // only the manager holds that run now
    testing_support::LogCapture log;
    // Letting go of the run releases the box, and with it the demo tree that has its own
    // animation. The manager must therefore cope with a tree disappearing while it is itself being
    // destroyed.
    LayoutAnimationManager::destroyInstance();
    // Checked before the next animations() call, which asks for an instance again.
    EXPECT_FALSE(LayoutAnimationManager::hasInstance());
    EXPECT_FALSE(animations()->isPlaying("demo_layout.json", "Add"));
    EXPECT_FALSE(animations()->playAnimation("demo_layout.json", "Add"))
        << "the tree in the box went with the box";
    EXPECT_TRUE(log.contains("no widget tree"));
}

TEST_F(LayoutAnimationTest, TheCompletionMayChainAnotherAnimationAndRemoveTheTree) {
    show("demo_layout.json");
    int removed = 0;
    animations()->playAnimation("demo_layout.json", "Add", [this, &removed] {
        // Starts a new run while the manager is still inside the completion of the old one, so the
        // manager's records must be in order before it calls back.
        animations()->playAnimation("demo_layout.json", "Remove", [this, &removed] {
            ++removed;
            // Here the tree goes away from inside its own animation's completion, so nothing may
            // touch its widgets once this call-back returns.
            container->removeFromParent();
        });
    });
    runSecondsOfAnimation(0.7f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "the tree was removed";
}

TEST_F(LayoutAnimationTest, ValuesFollowTheKeyframesAndTheirEasing) {
    Widget* root = show("animated_layout.json");
    Widget* box = engine::seekWidgetByName(root, "box");
    Widget* other = engine::seekWidgetByName(root, "other");

    animations()->playAnimation("animated_layout.json", "Slide");
    animations()->playAnimation("animated_layout.json", "Ease");
    animations()->playAnimation("animated_layout.json", "Blink");
    EXPECT_FALSE(other->isVisible()) << "the values at time 0 apply at once";
    runSecondsOfAnimation(0.25f);
    // "Slide" takes x from 0 to 100 in one second, so a quarter of a second gives 25.
    EXPECT_NEAR(box->getPositionX(), 25.0f, 0.01f);
    EXPECT_FLOAT_EQ(box->getRotation(), 45.0f) << "untouched before its first keyframe";
    EXPECT_FALSE(other->isVisible());
    runFrames(15); // 0.5 s
    EXPECT_NEAR(box->getPositionX(), 50.0f, 0.01f);
    // Halfway between full opacity, 255, and the final 55.
    EXPECT_EQ(box->getOpacity(), 155);
    EXPECT_NEAR(box->getRotation(), 90.0f, 0.01f);
    // Sine out maps a fraction t to sin(t * pi / 2). At t = 0.5 that is sin(pi / 4), about 0.707,
    // where linear easing would give 0.5. The y scale ends at 2 and so reads about 1.414.
    EXPECT_NEAR(box->getScaleX(), std::sin(engine::kPi / 4), 0.001f) << "sine out at half time";
    EXPECT_NEAR(box->getScaleY(), 2 * std::sin(engine::kPi / 4), 0.001f);
    EXPECT_TRUE(other->isVisible()) << "visibility jumps at its keyframe";
    // 92 frames have now run, about 1.5 s of animation, so the values below are read half a second
    // after the end.
    runSecondsOfAnimation(1.0f);
    EXPECT_FLOAT_EQ(box->getPositionX(), 100.0f) << "held after the last keyframe";
    EXPECT_FLOAT_EQ(box->getRotation(), 180.0f);
    EXPECT_EQ(box->getOpacity(), 55);
}

TEST_F(LayoutAnimationTest, AnEmptyAnimationCompletesOnTheNextFrame) {
    show("animated_layout.json");
    int calls = 0;
    animations()->playAnimation("animated_layout.json", "Instant", [&calls] { ++calls; });
    // The first frame adds no time to a new action, so the second is the earliest at which
    // completion is certain.
    runFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(LayoutAnimationTest, TheNewestTreeOfALayoutIsTheOneThatPlays) {
    Widget* older = show("animated_layout.json");
    Widget* newer = show("animated_layout.json");
    animations()->playAnimation("animated_layout.json", "Slide");
    // Exactly 60 frames of running time, which brings x to its last keyframe.
    runSecondsOfAnimation(1.0f);
    EXPECT_FLOAT_EQ(engine::seekWidgetByName(newer, "box")->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(engine::seekWidgetByName(older, "box")->getPositionX(), 0.0f);
}

TEST_F(LayoutAnimationTest, UnknownNamesAreLoggedNoOps) {
    show("demo_layout.json");
    testing_support::LogCapture log;
    int calls = 0;
    EXPECT_FALSE(animations()->playAnimation("demo_layout.json", "Spin", [&calls] { ++calls; }));
    // This file was not loaded, which is a different failure from an unknown name in a loaded one.
    // The two log texts at the end tell them apart.
    EXPECT_FALSE(animations()->playAnimation("Paused_UI.ExportJson", "Add"));
    animations()->stopAnimation("demo_layout.json", "Spin");
    runFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.contains("\"Spin\" of \"demo_layout.json\""));
    EXPECT_TRUE(log.contains("\"Paused_UI.ExportJson\": no widget tree"));
}

} // namespace
