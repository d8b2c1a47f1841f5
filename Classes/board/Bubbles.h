#pragma once
// One bubble of the board: a field bubble hanging in its cell, or one of the
// two shooter bubbles in the launcher. The entity owns its picture (an armature,
// the "sprite", tag 8888, which is also its body's user data), an optional cover
// (an up object drawn over the sprite), a Box2D body held in place by four
// distance-joint springs, and copies of its type record and level cell.
//
// Ownership: create() returns an autoreleased node; the board adds field bubbles
// to its bubble container and shooter bubbles to itself, and the parent keeps
// them. The body and its joints belong to the entity and are destroyed only
// through the board's destroyBubbleBody(), which also forgets every contact
// record naming the body's fixtures. Every removal path ends with the bubble
// removed from its parent.
//
// Bodies and joints are never created or destroyed inside the physics step:
// every operation here is called from the frame update, actions or call-backs.

#include "board/BubbleState.h"
#include "board/GridHelpers.h"
#include "board/PhysicsUnits.h"
#include "data/LevelRecords.h"
#include "data/TypeRecords.h"

#include "core/Node.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace engine {
class Armature;
}

class BubMapLayer;

/// Node tag of a bubble's sprite (the user data of its body).
constexpr int kBubbleSpriteTag = 8888;
/// Node tag of a cover (on the sprite).
constexpr int kBubbleCoverTag = 1;
/// Node tag a bubble takes once its removal animation has started.
constexpr int kRemovingBubbleTag = 75687;
/// Tag of every move of a shooter bubble and of the settle delay after it.
constexpr int kShooterMoveActionTag = 999999;
/// Seconds between two bursts of one sequence.
constexpr float kBurstInterval = 0.07f;

class Bubbles : public engine::Node {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Node::init;

public:
    /// A field bubble of a level cell.
    static Bubbles* create(const LEVELDATA& cell, BubMapLayer* board);
    /// A field bubble of a type (a shot fixed into the grid).
    static Bubbles* create(const BUBBLE_DATA& type, BubMapLayer* board);
    /// A shooter bubble whose type is drawn among the level's chance keys.
    static Bubbles* createReadyBubble(BubMapLayer* board);

    Bubbles();
    ~Bubbles() override;
    const char* getClassName() const override { return "Bubbles"; }

    virtual bool init(const BUBBLE_DATA& type, BubMapLayer* board);
    virtual bool init(const LEVELDATA& cell, BubMapLayer* board);
    virtual bool initReadyBubble(BubMapLayer* board);

    // State flags ------------------------------------------------------------
    /// The whole state at once (the dump, tests).
    const BubbleState& getState() const { return m_state; }
    virtual int getRowIndex() const { return m_state.RowIndex; }
    virtual void setRowIndex(int row) { setRowColIndex(row, m_state.ColumnIndex); }
    virtual int getColumnIndex() const { return m_state.ColumnIndex; }
    virtual void setColumnIndex(int col) { setRowColIndex(m_state.RowIndex, col); }
    virtual bool getIsMoving() const { return m_state.IsMoving; }
    virtual void setIsMoving(bool value) {
        m_state.IsMoving = value;
        noteFieldChange();
    }
    virtual bool getIsCollision() const { return m_state.IsCollision; }
    virtual void setIsCollision(bool value) { m_state.IsCollision = value; }
    virtual bool getIsSkip() const { return m_state.IsSkip; }
    virtual void setIsSkip(bool value) { m_state.IsSkip = value; }
    virtual bool getIsRemoveBack() const { return m_state.IsRemoveBack; }
    virtual void setIsRemoveBack(bool value) { m_state.IsRemoveBack = value; }
    virtual int getNum() const { return m_state.Num; }
    virtual void setNum(int value) { m_state.Num = value; }
    virtual bool getIsShootBubble() const { return m_state.IsShootBubble; }
    virtual void setIsShootBubble(bool value) {
        m_state.IsShootBubble = value;
        noteFieldChange();
    }
    virtual bool getIsFunction() const { return m_state.IsFunction; }
    virtual void setIsFunction(bool value) { m_state.IsFunction = value; }
    virtual int getLefe() const { return m_state.Lefe; }
    virtual void setLefe(int value) { m_state.Lefe = value; }
    virtual bool getIsReadyMove() const { return m_state.IsReadyMove; }
    virtual void setIsReadyMove(bool value) { m_state.IsReadyMove = value; }
    virtual bool getIsHuoQiu() const { return m_state.IsHuoQiu; }
    virtual void setIsHuoQiu(bool value) {
        m_state.IsHuoQiu = value;
        noteFieldChange();
    }
    virtual bool getIsZhaDan() const { return m_state.IsZhaDan; }
    virtual void setIsZhaDan(bool value) { m_state.IsZhaDan = value; }
    virtual bool getIsCaiQiu() const { return m_state.IsCaiQiu; }
    virtual void setIsCaiQiu(bool value) { m_state.IsCaiQiu = value; }
    virtual bool getIsShanDianRemoving() const { return m_state.IsShanDianRemoving; }
    virtual void setIsShanDianRemoving(bool value) {
        m_state.IsShanDianRemoving = value;
        noteFieldChange();
    }
    virtual int getIRemoveIndex() const { return m_state.IRemoveIndex; }
    virtual void setIRemoveIndex(int value) { m_state.IRemoveIndex = value; }
    virtual bool getIsWaitRemove() const { return m_state.IsWaitRemove; }
    virtual void setIsWaitRemove(bool value) {
        m_state.IsWaitRemove = value;
        noteFieldChange();
    }
    virtual bool getIsRemoving() const { return m_state.IsRemoving; }
    virtual void setIsRemoving(bool value) { m_state.IsRemoving = value; }
    virtual bool getIsRemove() const { return m_state.IsRemove; }
    virtual void setIsRemove(bool value) { m_state.IsRemove = value; }
    virtual bool getIsSleep() const { return m_state.IsSleep; }
    virtual void setIsSleep(bool value) { m_state.IsSleep = value; }
    virtual bool getIsShow() const { return m_state.IsShow; }
    virtual void setIsShow(bool value) { m_state.IsShow = value; }
    virtual bool getIsfall() const { return m_state.Isfall; }
    virtual void setIsfall(bool value) {
        m_state.Isfall = value;
        noteFieldChange();
    }
    virtual bool getIsHuoQiuMoving() const { return m_state.IsHuoQiuMoving; }
    virtual void setIsHuoQiuMoving(bool value) { m_state.IsHuoQiuMoving = value; }
    virtual bool getIsReadyShow() const { return m_state.IsReadyShow; }
    virtual void setIsReadyShow(bool value) {
        m_state.IsReadyShow = value;
        noteFieldChange();
    }

    void setRowColIndex(int row, int col);
    /// True while the bubble sits in a grid cell (row and column set).
    bool isInGrid() const { return m_state.RowIndex >= 0 && m_state.ColumnIndex >= 0; }

    // Physics ------------------------------------------------------------------
    /// Creates the sprite, the body, the joints and the cover. cell (-1, -1) puts a
    /// shooter bubble at the launcher position readySlot (1 firing, 2 next).
    void initBody(b2World* world, b2Body* anchorBody, RowCol cell, bool fullBody, int readySlot);
    /// Creates the body at the cell (scroll offset included) or launcher position and
    /// hangs it on its springs.
    void createBody();
    /// Hangs the body on four springs from the anchor body at point (design units).
    void addJoint(const engine::Vec2& point);
    /// Destroys every joint on the body.
    void removeJoint();
    /// Destroys the body (its joints go with it).
    void removeBody();
    /// Takes the body away and hides the pictures (rows far above the lowest row).
    void concealBody();
    /// Gives the body back and shows the pictures.
    void showBody();
    /// Gives the body back without touching visibility.
    void showBody2();
    b2Body* GetBody() const { return m_body; }
    /// The material a bubble falls with once it loses its hold (the fall keeps the
    /// body's mass; only later contacts see it).
    struct FallMaterial {
        float density;
        float restitution;
        float friction;
    };
    static constexpr FallMaterial kFallMaterial{100.0f, 0.6f, 10.8f};
    /// The won-level sweep's thrown shots.
    static constexpr FallMaterial kThrowMaterial{1000.0f, 0.6f, 5.8f};
    /// The circle fixture of a field bubble (full) or a shooter bubble on a body.
    static void addCircleFixture(b2Body* body, bool fullBody);
    /// Turns every fixture of a body into a falling bubble's: the falling category,
    /// meeting all but the field, with the material.
    static void makeFalling(b2Body* body, const FallMaterial& material);
    /// Set once addJoint has attached a body; the free-position test skips others.
    bool isJointed() const { return m_jointed; }
    bool isFullBody() const { return m_fullBody; }
    int getReadySlot() const { return m_readySlot; }

    // Pictures -----------------------------------------------------------------
    /// The movements of a bubble's armature are "<armature>_<word>", by these words.
    static constexpr const char* kStaticMovement = "Static";
    static constexpr const char* kRemoveMovement = "Remove";
    static constexpr const char* kRoundMovement = "Round";   ///< a shooter bubble waiting
    static constexpr const char* kAddMovement = "Add";       ///< a shooter bubble arriving
    static constexpr const char* kMovingMovement = "Moving"; ///< a shot in flight
    static std::string movementName(const std::string& armature, const char* word);
    /// The special shots' armatures (each with the round, static, moving and remove movements).
    static constexpr const char* kFireBallArmature = "zb_fireball";
    static constexpr const char* kBombArmature = "zb_zhadan";
    static constexpr const char* kRainbowArmature = "zb_caiqiu";
    void playRound();
    /// Plays the movement of that word, then the static one at its next movement event.
    void playArmature(const char* word);
    void playMoving();
    void playHit();
    void playHit01();
    /// Black-hole damage; false once one life is left (nothing changes then).
    bool reduceLife();
    void changeToHuoQiu();
    void changeToZhaDan();
    void changeToCaiQiu();
    void changeBaoshiColor(int colour);
    void addFunction();
    void removeYunduo();

    // Leaving the field --------------------------------------------------------
    /// A burst: schedules the removal step IRemoveIndex x 0.07 s later (once).
    void removeBubble();
    void removeBubbleLater();
    void removeBubble2();
    /// A shot that left the top: removed 0.1 s later; scheduling it again does nothing.
    void guanziRemoveBubble();
    void removeHuoQiu();
    void removeZhaDan();
    void removeCaiQiu();
    /// Drops the bubble out of the field with random impulses.
    void fallBubble();
    /// Throws the bubble without impulses (the won-level sweep).
    void fallBubble2();

    /// The first row from the top that holds no bubble; 0 when every row holds one.
    int getBoardRow() const;

    // Read access --------------------------------------------------------------
    /// The picture (tag 8888), or null (a type without a picture).
    engine::Armature* getSprite() const { return m_sprite; }
    /// The cover picture, or null.
    engine::Armature* getCover() const { return m_cover; }
    const BUBBLE_DATA& getType() const { return m_type; }
    const LEVELDATA& getCell() const { return m_cell; }
    BubMapLayer* getBoard() const { return m_board; }
    /// Seconds a falling bubble has spent at rest (asleep or nearly still).
    float getRestTime() const { return m_restTime; }
    void setRestTime(float seconds) { m_restTime = seconds; }

    /// The chance entries a new shooter bubble may take: those whose key shows in the
    /// eight rows above the first empty row, else all of them; when the level lists
    /// none, one entry per ordinary type in the field (logged once per board).
    static std::vector<ObjChance> eligibleChances(BubMapLayer* board);
    /// The board drops its world: the body is gone without being destroyed here.
    void forgetBody() { m_body = nullptr; }

    /// The bubble owning a body's user data, or null when the body is no bubble's.
    static Bubbles* fromBody(const b2Body* body);
    /// The bubble of a sprite node (tag 8888, parent an entity), or null.
    static Bubbles* fromSpriteNode(const engine::Node* node);

    /// True while a quick removal (guanziRemoveBubble, removeBubbleLater) waits.
    bool isQuickRemovalPending() const;

private:
    /// Tells the board's field that a walk over it could now see something new
    /// (a cell, a body, a burst or a fall).
    void noteFieldChange();
    static int firstEmptyRow(const BubMapLayer* board);
    bool hasCircleBody() const;
    bool hasGemBody() const;
    /// Where the body belongs: the cell centre (scroll offset included) or the launcher.
    engine::Vec2 bodyHome() const;
    void createSprite(const std::string& armatureName, const std::string& movement);
    void replaceSprite(const std::string& armatureName, int zOrder);
    void becomeSpecialShot(const char* anim, bool fireBall, bool bomb, bool rainbow);
    /// The sprite's cell-centre position (scroll offset removed).
    engine::Vec2 cellSpritePosition() const;
    /// Armature name of the type: animName, with C in its integer placeholder for gems.
    std::string armatureName() const;
    void removeBubbleCallback();
    void scoreRemoval();
    /// Ends the bubble at its removal movement's next event (at once when unknown).
    void finishWithAnimation(bool movementKnown, bool showsGoal);
    void showGoal();
    void leaveAfterAnimation();
    void removeSpecialShot(const std::string& movement, bool countsAsRemove);
    void applyFallFilter(const FallMaterial& material);
    void scheduleQuickRemoval(const std::string& key);
    void playThenStatic(const std::string& movement, const std::string& staticMovement,
                        bool guardFlying);

    bool m_fullBody = false;
    BubbleState m_state;
    int m_readySlot = 0;
    b2World* m_world = nullptr;
    b2Body* m_anchorBody = nullptr;
    b2Body* m_body = nullptr;
    LEVELDATA m_cell;
    BUBBLE_DATA m_type;
    engine::Armature* m_sprite = nullptr; ///< child of this node, tag 8888
    engine::Armature* m_cover = nullptr;  ///< child of the sprite, tag 1
    BubMapLayer* m_board = nullptr;
    bool m_jointed = false;
    float m_restTime = 0.0f;
    bool m_goalShown = false; ///< showRemoveBubble has run for this removal
};
