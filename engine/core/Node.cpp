/*
 * Keeps a tree of nodes, children sorted by z-order, and carries running state, transforms, colour
 * and drawing through it. A parent holds one reference to each child while the child has a plain
 * pointer back, so both links are set and cleared together. Entering the running scene goes down
 * the tree and resumes timers and actions; leaving pauses them, and cleanup removes them. Those
 * timers and actions live in the director's scheduler and action manager, keyed by the node, and
 * the destructor takes them out. Transforms and displayed colours are worked out from the current
 * fields on request.
 */
#include "core/Node.h"

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "core/Director.h"
#include "core/Log.h"
#include "events/NotificationCenter.h"
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

// Equal z-orders keep their order of adding: a child goes after its equals.
bool drawsBefore(const Node* a, const Node* b) {
    return a->getZOrder() < b->getZOrder();
}
} // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    return autoreleaseCreated(node, node->init());
}

Node::~Node() {
    // A child that someone else retains outlives this node, so its pointer back is cleared before
    // the reference is dropped.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject) {
        m_userObject->release();
    }
    // getInstance() would create a new director if the old one is already gone, so ask first.
    if (Director::hasInstance()) {
        actionManager()->removeAllActionsFromTarget(this);
        scheduler()->unscheduleAllForTarget(this);
    }
    // A forgotten removal must not leave a call-back that holds a freed node.
    if (NotificationCenter::hasInstance()) {
        NotificationCenter::getInstance()->removeAllObservers(this);
    }
}

// Tree -------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has. A null child passes through with 0 and is dropped
    // by the three-argument overload.
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    // Starts at this node, so adding a node to itself is refused too. A cycle would make every
    // walk along the parent pointers endless.
    for (const Node* above = this; above; above = above->m_parent) {
        if (above == child) {
            log("node \"%s\": not added to \"%s\": a node cannot be its own descendant",
                child->m_name.c_str(), m_name.c_str());
            return;
        }
    }
    if (child->m_parent) {
        log("node \"%s\": not added to \"%s\": it already has a parent (remove it first)",
            child->m_name.c_str(), m_name.c_str());
        return;
    }
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, zOrder);
    // The child is linked and in its place before it enters, so its onEnter can use the parent. If
    // this node is not running, the child enters later with this node's own onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    // The list must already be sorted. Adding z-order 0 to children with 0, 0, 1 gives index 2:
    // after its equals, before the 1.
    auto position = std::upper_bound(m_children.begin(), m_children.end(), child, drawsBefore);
    m_children.insert(position, child);
}

void Node::sortChild(Node* child) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end()) {
        return;
    }
    // Taken out before the search, because its changed z-order may leave the list unsorted. As a
    // side effect, a child given the z-order it already had moves behind its equals and is drawn
    // last among them.
    m_children.erase(found);
    insertChild(child, child->m_zOrder);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) {
        return;
    }
    child->m_zOrder = zOrder;
    sortChild(child);
}

void Node::setZOrder(int zOrder) {
    m_zOrder = zOrder;
    if (m_parent) {
        m_parent->sortChild(this);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end()) {
        detachChild(static_cast<size_t>(found - m_children.begin()), cleanup);
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = m_children[index];
    // Exit and cleanup run while the child is still linked, so overrides can still reach the
    // parent. From here on the index may be stale.
    if (m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have changed the children; find the child again.
    auto found = std::find(m_children.begin(), m_children.end(), child);
    // A nested removal has already detached the child and given up the parent's reference; going
    // on would drop it twice.
    if (found == m_children.end()) {
        return;
    }
    m_children.erase(found);
    child->m_parent = nullptr;
    // A node may remove itself from inside one of its own methods, and a direct release could free
    // it while that method still runs.
    child->autorelease(); // the parent's reference, dropped at the end of the frame
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Tests the list afresh each round, since an onExit may add or remove siblings. Children leave
    // from the topmost down.
    while (!m_children.empty()) {
        detachChild(m_children.size() - 1, cleanup);
    }
}

// Searches direct children only. With duplicate tags the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Transform --------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    m_position = position;
}

void Node::setScale(float scale) {
    m_scaleX = scale;
    m_scaleY = scale;
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the content size: (0.5, 0.5) of 100 x 40 gives (50, 20).
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

// Example: position (100, 50), size 40 x 20, anchor (0.5, 0.5), scale 2, no rotation. The anchor
// offset is (20, 10), a and d are 2, so tx = 100 - 40 = 60 and ty = 50 - 20 = 30. The box covers
// (60, 30) to (140, 70), with its centre at the position.
AffineTransform Node::nodeToParentTransform() const {
    // parent = translate(position) * rotate(-rotation) * scale * translate(-anchor)
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 translation = m_position;
    // Scale and rotation still work about the anchor: with an offset of (20, 10), scale 2 and
    // position (0, 0), the origin lands at (-20, -10).
    if (m_ignoreAnchorPointForPosition) {
        translation += anchor; // the origin, not the anchor, sits at the position
    }
    // Positive degrees turn clockwise, while the matrix below turns counter-clockwise with y up,
    // hence the minus sign.
    float radians = -degreesToRadians(m_rotation);
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * m_scaleX;
    t.b = sine * m_scaleX;
    t.c = -sine * m_scaleY;
    t.d = cosine * m_scaleY;
    t.tx = translation.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = translation.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    for (const Node* parent = m_parent; parent; parent = parent->m_parent) {
        // concat applies its argument first, so each parent goes on the left, from the nearest up
        // to the root.
        transform = parent->nodeToParentTransform().concat(transform);
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// In the parent's units. Children do not count, and a rotated node gets the larger upright box
// around its corners.
Rect Node::boundingBox() const {
    return transformedBounds(nodeToParentTransform(),
                             Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Appearance -------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    int opacity = m_opacity;
    // Stops at the first ancestor that does not cascade, so cascading ancestors above it have no
    // effect. The int holds the product before the division, which rounds down: 128 under a parent
    // of 128 gives 16384 / 255 = 64.
    for (const Node* parent = m_parent; parent && parent->m_cascadeOpacity;
         parent = parent->m_parent) {
        opacity = opacity * parent->m_opacity / 255;
    }
    return static_cast<uint8_t>(opacity);
}

Color3B Node::getDisplayedColor() const {
    int r = m_color.r, g = m_color.g, b = m_color.b;
    for (const Node* parent = m_parent; parent && parent->m_cascadeColor;
         parent = parent->m_parent) {
        r = r * parent->m_color.r / 255;
        g = g * parent->m_color.g / 255;
        b = b * parent->m_color.b / 255;
    }
    return Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

Color4B Node::getDisplayedTint() const {
    Color3B color = getDisplayedColor();
    return Color4B(color.r, color.g, color.b, getDisplayedOpacity());
}

// Life in the running scene ----------------------------------------------

void Node::setVisible(bool visible) {
    // Only a change from hidden to shown is reported; setting true again does nothing more.
    const bool shownAgain = visible && !m_visible;
    m_visible = visible;
    if (shownAgain) {
        tellShownAgain();
    }
}

void Node::tellShownAgain() {
    onShownAgain();
    for (Node* child : m_children) {
        child->tellShownAgain();
    }
}

void Node::onEnter() {
    // Set before the children enter, so a child added during the loop is entered by addChild at
    // once. The m_running test below then keeps it from entering twice.
    m_running = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        // The copy may name a child that was removed meanwhile; its parent pointer no longer
        // matches.
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // The node stops before its children do. With m_running cleared first, a child added by an
    // onExit below is not entered into a scene that is being left.
    pauseSchedulerAndActions();
    m_running = false;
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::onVisibleSizeChanged() {
    // A child may rebuild its parent's other children: the list as it was.
    std::vector<Node*> children = m_children;
    // All are retained before the first call, so a child that an earlier one removes is still
    // valid when its turn comes to be checked and released.
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        if (child->m_parent == this) {
            child->onVisibleSizeChanged();
        }
        child->release();
    }
}

// Covers the whole subtree. A running node detached without cleanup keeps its timers and actions,
// paused, and its next onEnter resumes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->cleanup();
    }
}

// Actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // On a node that is not running the action starts paused; onEnter resumes it.
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// Timers -----------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The call-back holds this node without retaining it, so it must be unscheduled before the
    // node is freed; the destructor sees to that. It calls the virtual update, so a subclass's
    // override runs.
    scheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, SchedulerFunc callback, float interval,
                    unsigned int repeat, float delay) {
    scheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, SchedulerFunc callback, float delay) {
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    scheduler()->unscheduleAllForTarget(this);
}

// Pauses this node only; its children are paused by their own onExit.
void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// Drawing ----------------------------------------------------------------

bool Node::passesOpacityToAll() const {
    // A leaf has nobody to pass opacity to, so its own cascade flag does not matter. Above it, one
    // node without cascading makes the answer false for every ancestor, because something below
    // may still show when they are transparent.
    if (m_children.empty()) {
        return true;
    }
    return m_cascadeOpacity &&
           std::all_of(m_children.begin(), m_children.end(),
                       [](const Node* child) { return child->passesOpacityToAll(); });
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Children are visited from here, so returning early leaves out the whole subtree.
    if (!m_visible || isFadedOut()) {
        return;
    }
    AffineTransform world = parentTransform.concat(nodeToParentTransform());
    // The list is sorted, so negative z-orders come first. With children at -1, 0 and 2, the -1 is
    // drawn behind this node, then the node itself, then 0 and 2 over it.
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        m_children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
