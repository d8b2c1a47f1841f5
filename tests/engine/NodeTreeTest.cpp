/*
 * Checks how a node tree orders, finds, refuses and frees its children, and how transforms and
 * opacity pass from parent to child. Journal nodes write their hooks into a vector owned by the
 * test, so the order of its entries shows the order of the calls. A node from create() holds a
 * reference that goes at the end of a frame, so running frames is what lets a removed node die.
 * Opacity is read through a renderer that records alphas instead of drawing.
 */
#include "EngineTestSupport.h"

#include <functional>

using namespace engine;
using testing_support::EngineTest;

namespace {

/// Records its life-cycle hooks into a shared journal.
class JournalNode : public Node {
public:
    // The journal is set only after init(), so the pointer is null until then. The node doesn't
    // own the vector, which must outlive it because the destructor still writes there.
    static JournalNode* create(std::vector<std::string>* journal, const std::string& label) {
        auto* node = new JournalNode();
        autoreleaseCreated(node, node->init());
        node->m_journal = journal;
        node->setName(label);
        return node;
    }
    // Logs after the base hook, which lets the children enter first, so a child's entry stands
    // before its parent's.
    void onEnter() override {
        Node::onEnter();
        m_journal->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_journal->push_back(getName() + ":entered");
    }
    // Logs before the base hook, the reverse of onEnter(), so a parent's exit stands before its
    // child's.
    void onExit() override {
        m_journal->push_back(getName() + ":exit");
        Node::onExit();
    }
    // The name can still be read here, since the Node part is destroyed only after this body has
    // run.
    ~JournalNode() override {
        if (m_journal) {
            m_journal->push_back(getName() + ":deleted");
        }
    }

private:
    std::vector<std::string>* m_journal = nullptr;
};

std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

/// Keeps the opacity of every quad drawn.
class OpacityRenderer : public Renderer {
public:
    // The first vertex stands for the whole call: one call adds one alpha, and it needs at least
    // one vertex.
    void drawTriangles(Texture2D*, const RenderVertex* vertices, int, const int*, int) override {
        alphas.push_back(vertices[0].color.a);
    }
    std::vector<int> alphas;
};

Node* namedNode(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

} // namespace

class NodeTreeTest : public EngineTest {};

TEST_F(NodeTreeTest, ChildrenAreOrderedByZOrderThenArrival) {
    Node* parent = Node::create();
    parent->addChild(namedNode("a"), 1);
    parent->addChild(namedNode("b"), 0);
    parent->addChild(namedNode("c"), 1);
    parent->addChild(namedNode("d"), -1);
    parent->addChild(namedNode("e"), 0);
    // d has -1, b and e share 0, a and c share 1; within a shared z-order the one added earlier
    // comes first.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

    // Reordering moves a child behind the others of its new z-order.
    parent->reorderChild(parent->getChildByName("b"), 1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
    // Setting the z-order on the child itself also re-sorts it in its parent: 5 puts d behind e at
    // 0 and a, c, b at 1.
    parent->getChildByName("d")->setZOrder(5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"e", "a", "c", "b", "d"}));
}

TEST_F(NodeTreeTest, TagsFindTheFirstChildWithTheTag) {
    Node* parent = Node::create();
    parent->addChild(namedNode("first"), 0, 7);
    parent->addChild(namedNode("second"), 0, 7);
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "first");
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // Takes away one match, not both: the second child with tag 7 must still be found afterwards.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "second");
}

TEST_F(NodeTreeTest, EnterAndExitHooksRunInOrderOnTheWholeSubtree) {
    std::vector<std::string> journal;
    JournalNode* parent = JournalNode::create(&journal, "parent");
    parent->addChild(JournalNode::create(&journal, "child"));
    EXPECT_TRUE(journal.empty()) << "nothing enters before the node joins the running scene";

    scene->addChild(parent);
    // The "entered" hooks form a second pass, which starts only once both nodes have entered.
    EXPECT_EQ(journal, (std::vector<std::string>{"child:enter", "parent:enter", "child:entered",
                                                 "parent:entered"}));
    EXPECT_TRUE(parent->isRunning());

    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent:exit", "child:exit"}));
    EXPECT_FALSE(parent->isRunning());
    runFrames(1); // let both die while the journal exists
}

TEST_F(NodeTreeTest, AChildThatCannotBeAddedStaysWhereItIsAndTheRefusalIsLogged) {
    struct Case {
        const char* name;
        const char* reason;
        std::function<Node*(Node* parent, Node* other)> child; // of parent, under other
    };
    const std::vector<Case> cases = {
        {"child of another", "already has a parent",
         [](Node*, Node* other) {
             Node* child = Node::create();
             other->addChild(child);
             return child;
         }},
        {"itself", "its own descendant", [](Node* parent, Node*) { return parent; }},
        {"its ancestor", "its own descendant",
         [](Node* parent, Node*) { return parent->getParent(); }},
    };
    for (const Case& c : cases) {
        Node* grandparent = addNode();
        grandparent->setName("grandparent");
        Node* parent = Node::create();
        parent->setName("parent");
        grandparent->addChild(parent);
        Node* other = addNode();
        Node* child = c.child(parent, other);
        // Noted before the attempt, as a refusal must leave the old parent in place. For "itself"
        // that is the grandparent; for "child of another" it is the other node.
        Node* formerParent = child->getParent();
        // Capturing starts after the case has built its nodes, so the one expected line comes from
        // the refused addChild() below.
        testing_support::LogCapture log;
        parent->addChild(child);
        EXPECT_EQ(child->getParent(), formerParent) << c.name;
        EXPECT_EQ(parent->getChildrenCount(), 0u) << c.name;
        EXPECT_EQ(log.count({"not added to \"parent\"", c.reason}), 1) << c.name;
    }
}

TEST_F(NodeTreeTest, RemovedNodeStaysValidUntilTheEndOfTheFrame) {
    std::vector<std::string> journal;
    JournalNode* node = JournalNode::create(&journal, "n");
    scene->addChild(node);
    runFrames(1); // the create() reference is gone; only the parent holds it
    EXPECT_EQ(node->getReferenceCount(), 1u);

    // This drops the parent's hold, the last one counted above, yet the pointer stays usable until
    // the frame ends.
    node->removeFromParent();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getName(), "n"); // still alive inside this frame
    runFrames(1);
    EXPECT_EQ(journal.back(), "n:deleted");
}

TEST_F(NodeTreeTest, RetainKeepsARemovedNodeAlive) {
    std::vector<std::string> journal;
    JournalNode* node = JournalNode::create(&journal, "kept");
    // This reference belongs to the test and outlasts both the create() reference and the
    // parent's.
    node->retain();
    scene->addChild(node);
    node->removeFromParent();
    runFrames(2);
    EXPECT_NE(journal.back(), "kept:deleted");
    node->release();
    // No frame is run in between: giving back the last reference deletes the node at once.
    EXPECT_EQ(journal.back(), "kept:deleted");
}

TEST_F(NodeTreeTest, WorldTransformComposesPositionAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90); // clockwise
    parent->addChild(child);
    scene->addChild(parent);

    // The child's centre sits at its position, scaled by the parent.
    Vec2 centre = child->convertToWorldSpace(Vec2(5, 10));
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 200, 1e-3);
    // Its local top-centre points right after a clockwise quarter turn.
    Vec2 top = child->convertToWorldSpace(Vec2(5, 20));
    EXPECT_NEAR(top.x, 140, 1e-3);
    EXPECT_NEAR(top.y, 200, 1e-3);
    // And back.
    Vec2 local = child->convertToNodeSpace(top);
    EXPECT_NEAR(local.x, 5, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
}

TEST_F(NodeTreeTest, OpacityCascadesToChildren) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    Node* child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTreeTest, AFadedOutSubtreeIsNotDrawnUnlessANodeBelowKeepsItsOwnOpacity) {
    Node* bone = Node::create();
    bone->setOpacity(0);
    LayerColor* skin = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    LayerColor* attached = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    bone->addChild(skin);
    skin->addChild(attached);
    OpacityRenderer renderer;
    EXPECT_TRUE(bone->isFadedOut());
    bone->visit(renderer, AffineTransform::identity());
    // The bone is a plain node without a quad, so an empty list means that neither layer below it
    // was drawn.
    EXPECT_TRUE(renderer.alphas.empty());

    // The skin stops the fade there: it draws faded, the node on it in full.
    skin->setCascadeOpacityEnabled(false);
    EXPECT_FALSE(bone->isFadedOut());
    bone->visit(renderer, AffineTransform::identity());
    // The skin's own alpha is still 0, inherited from the bone, and it is drawn before its child.
    EXPECT_EQ(renderer.alphas, (std::vector<int>{0, 255}));
}
