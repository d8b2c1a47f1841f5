#pragma once
// The scene-graph node. A node has a transform (position of its anchor point in
// the parent, scale, rotation in degrees clockwise), a content size, colour and
// opacity, a tag and a name, and children drawn in z-order (then order of
// adding). A parent retains its children; removing a child hands the parent's
// reference to the autorelease pool, so a node removed from inside its own
// call-back stays valid until the end of the frame.
//
// A node's timers and actions run only while it is in the running scene
// (between onEnter and onExit). Removing a node "with clean-up" stops its
// actions and timers for good; without clean-up they are only paused. The
// notification observers registered with the node as target go when it is
// destroyed.

#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/Scheduler.h"

#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Tree ---------------------------------------------------------------
    /// Adds and retains child. A child that already has a parent, or that is
    /// this node or one of its ancestors, is not added and the refusal is logged.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    /// First direct child with the name.
    Node* getChildByName(const std::string& name) const;
    /// Children in draw order (z-order, then order of adding).
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Identity -----------------------------------------------------------
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getZOrder() const { return m_zOrder; }
    /// Changes the z-order and re-sorts the parent's children.
    void setZOrder(int zOrder);
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    /// Retained while set.
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object) { assignRetained(m_userObject, object); }
    /// Type name for dumps and logs.
    virtual const char* getClassName() const { return "Node"; }

    // Transform ----------------------------------------------------------
    const Vec2& getPosition() const { return m_position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    float getScale() const { return m_scaleX; }
    virtual void setScale(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    /// Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);

    /// Normalised anchor (0,0 bottom left .. 1,1 top right).
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);
    /// When set, the node's origin (not its anchor) sits at its position (layers, scenes).
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;

    // Appearance ---------------------------------------------------------
    bool isVisible() const { return m_visible; }
    /// Showing a hidden node tells its subtree (onShownAgain).
    virtual void setVisible(bool visible);
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    /// When set (the default), children are drawn with this node's opacity multiplied in.
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    /// Opacity after the parents' cascaded opacity.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    /// Displayed colour and opacity together: the tint a drawable node draws with.
    Color4B getDisplayedTint() const;

    // Life in the running scene -------------------------------------------
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    /// Called right after onEnter: scenes switch without transitions.
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    /// Stops every action and timer of this node and its children.
    virtual void cleanup();
    /// The visible area has a new size (the director tells the running scene):
    /// a node placed against its edges moves there. This one tells its children.
    virtual void onVisibleSizeChanged();

    // Actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers -------------------------------------------------------------
    /// Calls update(dt) every frame, lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    /// A timer by key: every interval (0 = every frame), repeat + 1 runs, after delay.
    void schedule(const std::string& key, SchedulerFunc callback, float interval = 0,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0);
    /// Runs callback once after delay.
    void scheduleOnce(const std::string& key, SchedulerFunc callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing ------------------------------------------------------------
    /// Draws this node and its children in order; invisible subtrees are
    /// skipped, and so are faded-out ones (see isFadedOut).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Transparent, with that passed down to every node below: nothing of the
    /// subtree can show (a bone between two keys of its fade, its skin under it).
    bool isFadedOut() const { return m_opacity == 0 && passesOpacityToAll(); }
    /// Draws this node only (nothing for a plain node).
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform);

    /// Prefer create(): a constructed node is not initialised and not autoreleased.
    Node();

protected:
    virtual bool init() { return true; }
    /// Every node below multiplies in this node's opacity (each one between passes it on).
    bool passesOpacityToAll() const;
    /// Called on every node of a subtree whose root was hidden and is shown
    /// now (the node itself may still be under another hidden parent): a node
    /// that rests while out of sight wakes here.
    virtual void onShownAgain() {}
    void insertChild(Node* child, int zOrder);
    void detachChild(size_t index, bool cleanup);
    void sortChild(Node* child);

private:
    void tellShownAgain();

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_tag = kInvalidTag;
    std::string m_name;
    int m_zOrder = 0;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;

    Vec2 m_position;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    bool m_ignoreAnchorPointForPosition = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = false;

    bool m_running = false;
};

} // namespace engine
