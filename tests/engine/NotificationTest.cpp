/*
 * Checks how the shared notification centre delivers a posted name to its observers, including
 * when the observer list changes in the middle of a post. Call-backs append to the fixture's
 * journal, so both the order and the number of deliveries show.
 */
#include "EngineTestSupport.h"

using namespace engine;

class NotificationTest : public ::testing::Test {
protected:
    // The call-backs capture the fixture, so the centre holding them must not outlive it.
    void TearDown() override { NotificationCenter::destroyInstance(); }
    NotificationCenter* centre() { return NotificationCenter::getInstance(); }
    std::vector<std::string> journal;
    // Only the addresses matter, as identities for the observers; the values are not used.
    int a = 0, b = 0, c = 0; // observer targets
};

TEST_F(NotificationTest, PostReachesObserversOfThatNameInOrder) {
    centre()->addObserver(&a, "x_msg", [&](Ref*) { journal.push_back("a"); });
    centre()->addObserver(&b, "x_msg", [&](Ref*) { journal.push_back("b"); });
    centre()->addObserver(&c, "y_msg", [&](Ref*) { journal.push_back("c"); });
    centre()->addObserver(&a, "x_msg", [&](Ref*) { journal.push_back("a again"); }); // duplicate
    centre()->postNotification("x_msg");
    // A second registration with the same target and name is ignored: the first call-back stays
    // and "a again" does not appear.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(centre()->observerCount("x_msg"), 2);
}

TEST_F(NotificationTest, ObserversRemovedDuringAPostAreNotCalled) {
    centre()->addObserver(&a, "x_msg", [&](Ref*) {
        journal.push_back("a");
        centre()->removeObserver(&a, "x_msg"); // itself
        centre()->removeAllObservers(&b);      // one later in the list
    });
    centre()->addObserver(&b, "x_msg", [&](Ref*) { journal.push_back("b"); });
    centre()->addObserver(&c, "x_msg", [&](Ref*) { journal.push_back("c"); });
    centre()->postNotification("x_msg");
    centre()->postNotification("x_msg");
    // The first post gives "a" and "c", skipping b, which was removed before its turn. The second
    // reaches only c.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "c"}));
}

TEST_F(NotificationTest, ObserverAddedDuringAPostHearsOnlyLaterPosts) {
    centre()->addObserver(&a, "x_msg", [&](Ref*) {
        centre()->addObserver(&b, "x_msg", [&](Ref*) { journal.push_back("b"); });
    });
    centre()->postNotification("x_msg");
    EXPECT_TRUE(journal.empty());
    // Here the call-back adds b once more, but that is a duplicate, so "b" is journalled once.
    centre()->postNotification("x_msg");
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationTest, ANodesObserversGoWhenTheNodeIsDestroyed) {
    Node* node = Node::create();
    node->retain();
    // Drains the reference from create(), so the release() below is the last one and destroys the
    // node immediately.
    AutoreleasePool::getInstance()->drain();
    // The call-back touches its node, as a layer's member function would.
    centre()->addObserver(node, "x_msg", [node](Ref*) { node->setTag(7); });
    centre()->addObserver(&a, "x_msg", [&](Ref*) { journal.push_back("a"); });
    node->release(); // never removed its observer
    centre()->postNotification("x_msg");
    // Only the observer on a is left. Had the node's stayed, the post would have written to a
    // deleted node.
    EXPECT_EQ(centre()->observerCount("x_msg"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(NotificationTest, PostedNamesAreKeptForDumps) {
    centre()->postNotification("one_msg");
    centre()->postNotification("two_msg");
    // Names are recorded even though nobody observes them, and taking them empties the record.
    EXPECT_EQ(centre()->takePostedNames(), (std::vector<std::string>{"one_msg", "two_msg"}));
    EXPECT_TRUE(centre()->takePostedNames().empty());
}
