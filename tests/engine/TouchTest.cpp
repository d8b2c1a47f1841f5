/*
 * Feeds touches and keys to the dispatchers and compares what the handlers journal. The handlers
 * of a test append to one shared vector through a pointer, so a single comparison checks both who
 * was served and in which order. Touches go straight to the director's dispatcher and are
 * delivered within the call, without running a frame. Hooks on the handlers let a test change the
 * registrations while an event is being delivered.
 */
#include "EngineTestSupport.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

/// A handler that journals every event it receives, claiming as told.
class Recorder : public TouchDelegate {
public:
    // The journal is borrowed and must outlive the recorder. Here it is a fixture member, while
    // the recorders are locals of the test body.
    Recorder(std::vector<std::string>* journal, std::string name, bool claims = true)
        : m_journal(journal), m_name(std::move(name)), m_claims(claims) {}
    // The entry is written before the hook runs, so the journal shows this handler ahead of
    // whatever its hook sets off. The claim is returned last, after any change the hook made to
    // the dispatcher.
    bool onTouchBegan(Touch*) override {
        m_journal->push_back(m_name + ":began");
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void onTouchMoved(Touch*) override { m_journal->push_back(m_name + ":moved"); }
    void onTouchEnded(Touch*) override { m_journal->push_back(m_name + ":ended"); }
    void onTouchCancelled(Touch*) override { m_journal->push_back(m_name + ":cancelled"); }

    // Optional; when set, it runs in the middle of the dispatch of a began event.
    std::function<void()> onBegan;

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
    bool m_claims;
};

} // namespace

class TouchTest : public EngineTest {
protected:
    TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
    // One whole touch of finger 0: down, move, up.
    void tap() {
        dispatcher()->touchBegan(0, Vec2(1, 1));
        dispatcher()->touchMoved(0, Vec2(2, 2));
        dispatcher()->touchEnded(0, Vec2(2, 2));
    }
    std::vector<std::string> journal;
};

TEST_F(TouchTest, LowerPriorityNumbersAreServedFirstAndSwallowingStopsTheTouch) {
    Recorder back(&journal, "back");
    Recorder front(&journal, "front");
    // Registered first but served last, because -5 comes before 10. The front handler claims and
    // swallows, so this one does not even see the touch begin.
    dispatcher()->addTargetedDelegate(&back, 10, true);
    dispatcher()->addTargetedDelegate(&front, -5, true);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST_F(TouchTest, AtEqualPriorityTheNewestHandlerIsServedFirst) {
    // Both decline: a handler registered as swallowing stops a touch only when it also claims it,
    // so the older one is still asked.
    Recorder older(&journal, "older", false);
    Recorder newer(&journal, "newer", false);
    dispatcher()->addTargetedDelegate(&older, 0, true);
    dispatcher()->addTargetedDelegate(&newer, 0, true);
    dispatcher()->touchBegan(0, Vec2());
    EXPECT_EQ(journal, (std::vector<std::string>{"newer:began", "older:began"}));
}

TEST_F(TouchTest, OnlyClaimingHandlersReceiveTheRestOfTheTouch) {
    Recorder claims(&journal, "claims", true);
    Recorder declines(&journal, "declines", false);
    dispatcher()->addTargetedDelegate(&claims, 0, false); // not swallowing: both see began
    dispatcher()->addTargetedDelegate(&declines, 1, false);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"claims:began", "declines:began", "claims:moved",
                                                 "claims:ended"}));
}

TEST_F(TouchTest, FingersAreTrackedSeparately) {
    Recorder recorder(&journal, "r");
    dispatcher()->addTargetedDelegate(&recorder, 0, true);
    dispatcher()->touchBegan(0, Vec2());
    // The same handler claims both fingers. Ending finger 1 must leave its claim on finger 0
    // alone, so the later move still arrives.
    dispatcher()->touchBegan(1, Vec2());
    dispatcher()->touchEnded(1, Vec2());
    dispatcher()->touchMoved(0, Vec2(3, 3));
    dispatcher()->touchCancelled(0, Vec2());
    dispatcher()->touchMoved(0, Vec2(4, 4)); // the finger is gone: nothing arrives
    EXPECT_EQ(journal, (std::vector<std::string>{"r:began", "r:began", "r:ended", "r:moved",
                                                 "r:cancelled"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchTest, ADownForAFingerAlreadyDownCancelsTheOldTouchFirst) {
    Recorder recorder(&journal, "r");
    dispatcher()->addTargetedDelegate(&recorder, 0, true);
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchBegan(0, Vec2(5, 5)); // the host lost the "up"
    EXPECT_EQ(journal, (std::vector<std::string>{"r:began", "r:cancelled", "r:began"}));
    // The second touch replaced the first instead of being counted beside it.
    EXPECT_EQ(dispatcher()->activeTouchCount(), 1u);
}

TEST_F(TouchTest, HandlerRemovedDuringDispatchGetsNothingMore) {
    Recorder first(&journal, "first", false);
    Recorder second(&journal, "second");
    // The first handler declines, so without this removal the second would be asked next in the
    // same dispatch.
    first.onBegan = [&] { dispatcher()->removeDelegate(&second); };
    dispatcher()->addTargetedDelegate(&second, 1, true);
    dispatcher()->addTargetedDelegate(&first, 0, true);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:began"}));
}

TEST_F(TouchTest, HandlerAddedDuringDispatchWaitsForTheNextTouch) {
    Recorder opener(&journal, "opener", false);
    Recorder dialog(&journal, "dialog");
    // Priority -10 would place the dialog ahead of the opener, yet the touch that is already being
    // delivered passes it by, including its end.
    opener.onBegan = [&] { dispatcher()->addTargetedDelegate(&dialog, -10, true); };
    dispatcher()->addTargetedDelegate(&opener, 0, true);
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchEnded(0, Vec2());
    EXPECT_EQ(journal, (std::vector<std::string>{"opener:began"}));
    journal.clear();
    opener.onBegan = nullptr;
    dispatcher()->touchBegan(0, Vec2());
    // The dialog now comes first, claims and swallows, so the opener gets nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog:began"}));
}

TEST_F(TouchTest, APriorityChangeWhileAFingerIsDownKeepsEveryClaim) {
    // Moved ahead of a handler that shares the touch: both still get its end.
    Recorder under(&journal, "under");
    Recorder over(&journal, "over");
    // Served first and claims, but does not swallow, so the touch goes on to the other handler and
    // both hold it.
    dispatcher()->addTargetedDelegate(&under, 0, false);
    dispatcher()->addTargetedDelegate(&over, 10, true);
    dispatcher()->touchBegan(0, Vec2());
    // Moves the handler from behind priority 0 to ahead of it while both hold the touch. The end
    // then follows the new order, the reverse of the order in which the touch began.
    dispatcher()->setPriority(-1, &over);
    dispatcher()->touchEnded(0, Vec2());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"under:began", "over:began", "over:ended", "under:ended"}));
    // Both leave so that the journal of the second half holds the raiser's events alone.
    dispatcher()->removeDelegate(&under);
    dispatcher()->removeDelegate(&over);

    // A handler that moves itself while it claims the touch keeps it.
    journal.clear();
    Recorder raiser(&journal, "raiser");
    // The priority changes before onTouchBegan has returned its claim, so the claim has to reach
    // the handler at its new place in the order.
    raiser.onBegan = [&] { dispatcher()->setPriority(-5, &raiser); };
    dispatcher()->addTargetedDelegate(&raiser, 0, true);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"raiser:began", "raiser:moved", "raiser:ended"}));
}

namespace {
class TouchLayer : public Layer {
public:
    // Sets name, priority and touch on before the caller adds the layer to a scene, so everything
    // is in place when the layer enters it.
    static TouchLayer* create(std::vector<std::string>* journal, const std::string& name,
                              int priority) {
        auto* layer = new TouchLayer();
        autoreleaseCreated(layer, layer->init());
        layer->m_journal = journal;
        layer->setName(name);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Journals the bare name, without ":began", and always claims the touch.
    bool onTouchBegan(Touch*) override {
        m_journal->push_back(getName());
        return true;
    }
    void keyBackClicked() override { m_journal->push_back(getName() + ":back"); }

private:
    std::vector<std::string>* m_journal = nullptr;
};
} // namespace

TEST_F(TouchTest, LayersRegisterWhenTheyEnterAndLeaveWhenTheyExit) {
    TouchLayer* game = TouchLayer::create(&journal, "game", 0);
    scene->addChild(game);
    TouchLayer* dialog = TouchLayer::create(&journal, "dialog", 0);
    scene->addChild(dialog); // opened later: served first
    dispatcher()->touchBegan(0, Vec2());
    dispatcher()->touchEnded(0, Vec2());
    // Leaving the scene takes the dialog out of the dispatcher, so the next touch gets through to
    // the game layer below.
    dialog->removeFromParent();
    dispatcher()->touchBegan(0, Vec2());
    EXPECT_EQ(journal, (std::vector<std::string>{"dialog", "game"}));
}

TEST_F(TouchTest, BackKeyReachesKeypadLayersNewestFirst) {
    TouchLayer* older = TouchLayer::create(&journal, "older", 0);
    older->setKeypadEnabled(true);
    scene->addChild(older);
    TouchLayer* newer = TouchLayer::create(&journal, "newer", 0);
    newer->setKeypadEnabled(true);
    scene->addChild(newer);
    // Takes touches but never turns its keypad on, so it must not appear in the journal.
    TouchLayer* deaf = TouchLayer::create(&journal, "deaf", 0);
    scene->addChild(deaf);
    // Unlike the touches above, the key is only queued here; it is delivered when the next frame
    // runs.
    Director::getInstance()->queueKey(Key::Back);
    runFrames(1);
    // The back key is not swallowed: after the newest layer the older one gets it too.
    EXPECT_EQ(journal, (std::vector<std::string>{"newer:back", "older:back"}));
}

namespace {
/// A keypad delegate that journals its keys and may run something on the back key.
class KeyRecorder : public KeypadDelegate {
public:
    KeyRecorder(std::vector<std::string>* journal, std::string name)
        : m_journal(journal), m_name(std::move(name)) {}
    // Writes its own entry first, then runs the hook, which may change the dispatcher that is
    // calling it.
    void keyBackClicked() override {
        m_journal->push_back(m_name + ":back");
        if (onBack) {
            onBack();
        }
    }
    void keyMenuClicked() override { m_journal->push_back(m_name + ":menu"); }

    std::function<void()> onBack;

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
};
} // namespace

TEST_F(TouchTest, KeypadDelegatesChangedDuringAKeyTakeEffectAtOnce) {
    // A dispatcher of the test's own, so no other delegates can take part.
    KeypadDispatcher keys;
    KeyRecorder older(&journal, "older");
    KeyRecorder newer(&journal, "newer");
    KeyRecorder late(&journal, "late");
    // The newest closes the one under it and opens another while the key is delivered.
    newer.onBack = [&] {
        // The older delegate would be served next, so its removal has to count within this same
        // key. The late one gets nothing from this key and is first in line for the next.
        keys.removeDelegate(&older);
        keys.addDelegate(&late);
    };
    keys.addDelegate(&older);
    keys.addDelegate(&newer);
    keys.addDelegate(&newer); // once only
    keys.dispatchKey(Key::Back);
    EXPECT_EQ(journal, (std::vector<std::string>{"newer:back"}));
    EXPECT_FALSE(keys.hasDelegate(&older));
    journal.clear();
    // The menu key does not run the hook, so the list stays as the back key left it. The newer
    // delegate answers once although it was added twice.
    keys.dispatchKey(Key::Menu);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:menu", "newer:menu"}));
}
