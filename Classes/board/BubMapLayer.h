#pragma once
// The board: the layer on which the field of bubbles hangs, the launcher stands
// and the pots wait. It puts its parts together and runs their frame: every frame
// (update) it steps the physics world once, lets the pictures follow the bodies
// (BodySync, which keeps the flying shot at 50 m/s) and then runs, in
// this order, the scroller, the rules, the aim guide and the launcher's steps.
// Nothing is created or destroyed inside the physics step: the contact listener
// only records and everything acts after Step returns.
//
// Ownership: created by the in-game layer (create() returns an autoreleased node,
// kept by its parent). Its parts are members, made and destroyed with it: its
// physics (BoardPhysics: the world, whose deletion destroys every remaining body
// and joint), the bodies that are not bubbles (FixedBodies), the field
// (FieldGrid: the cells and the list of field bubbles) and the launcher
// (BubbleLauncher). It owns the rules handed to it (BoardRules, deleted right
// after the world; they own the contact listener). Its companions (scroller,
// rules, aim guide, pots, tiles, the bubble container) are its children. The
// play layer is reached through BoardEvents, which it hands down once it is set
// up; the board includes nothing above itself. The destructor lets the shooter
// bubbles go, makes the bubbles forget their bodies, destroys the world, deletes
// the rules and then releases the field's bubbles, in this order.
//
// Physics coordinates include the scroll offset; the pictures of field bubbles,
// children of the bubble container, do not (the container stands at
// (0, scrollOffset)).

#include "board/BoardEvents.h"
#include "board/BoardPhysics.h"
#include "board/BoardRules.h"
#include "board/BodySync.h"
#include "board/BubbleLauncher.h"
#include "board/FieldGrid.h"
#include "board/FixedBodies.h"
#include "board/GridHelpers.h"
#include "board/SoundCues.h"

#include "core/Layer.h"

#include <box2d/box2d.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Touch;
} // namespace engine

class Bubbles;
class DotContainer;
class LayoutMoveLayer;
class NewBubbleDown;

/// z-orders of the board's children.
constexpr int kBubbleContainerZ = 5000;
constexpr int kTileZ = 800;
constexpr int kTileCoverZ = 5001; ///< the frames that mark covered tiles, over the bubbles
constexpr int kScrollerZ = 2;

class BubMapLayer : public engine::Layer {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Layer::init;

public:
    /// The physics shape files the board loads at its set-up (the content check reads them too).
    static constexpr const char* kShapeFiles[] = {
        "jug/bubble.plist",
        "jug/gem.plist",
        "jug/jar_gold.plist",
        "jug/jar_green.plist",
        "jug/jar_purple.plist",
        "jug/jar_gold_collide.plist",
        "jug/jar_green_collide.plist",
        "jug/jar_purple_collide.plist",
    };

    /// The board of level `level` in a world of its own, acted on by `rules` (which it
    /// keeps). Until setGameEvents hands it a play layer (never, in tests of the board
    /// alone) every call into the play layer is skipped.
    static BubMapLayer* create(int level, std::unique_ptr<BoardRules> rules);

    BubMapLayer();
    ~BubMapLayer() override;
    const char* getClassName() const override { return "BubMapLayer"; }

    virtual bool init(int level, std::unique_ptr<BoardRules> rules);
    /// The pots.
    void initDownLayer();
    /// The play layer and its sound cues, handed down by it once it is set up
    /// (both null: none).
    void setGameEvents(BoardEvents* events, SoundCues* cues) {
        m_gameEvents = events;
        m_soundCues = events ? cues : nullptr;
    }
    /// One frame of the board.
    void update(float dt) override;

    // Grid geometry (design units of the board layer; FieldGrid) -----------------
    engine::Vec2 getPosByRowAndCol(int row, int col) const {
        return m_field.getPosByRowAndCol(row, col);
    }
    std::pair<float, float> GetRowColByPos(int x, int y) const {
        return m_field.GetRowColByPos(x, y);
    }
    /// Same result; the third argument is not used.
    std::pair<float, float> GetRowColByPos(int x, int y, const engine::Vec2&) const {
        return m_field.GetRowColByPos(x, y);
    }
    bool GetRowColIsNullByPos(int x, int y) const { return m_field.GetRowColIsNullByPos(x, y); }
    /// Floor and the two side walls.
    void setBroundBox() { m_bodies.addBounds(m_physics, *this); }

    // Launcher (the names its callers use) ------------------------------------------
    BubbleLauncher& launcher() { return m_launcher; }
    const BubbleLauncher& launcher() const { return m_launcher; }
    void initReadyBubble() { m_launcher.initReadyBubble(); }
    engine::Vec2 getReadyPos(int kind) const { return m_launcher.getReadyPos(kind); }
    Bubbles* getShooterBubble() const { return m_launcher.getShooterBubble(); }
    Bubbles* getNextBubble() const { return m_launcher.getNextBubble(); }
    bool getIsShooterBusy() const { return m_launcher.getIsShooterBusy(); }

    /// Touches go to the launcher.
    bool onTouchBegan(engine::Touch* touch) override { return m_launcher.onTouchBegan(touch); }
    void onTouchMoved(engine::Touch* touch) override { m_launcher.onTouchMoved(touch); }
    void onTouchEnded(engine::Touch* touch) override { m_launcher.onTouchEnded(touch); }
    void onTouchCancelled(engine::Touch* touch) override { m_launcher.onTouchCancelled(touch); }

    /// Forwards to the pots.
    void palyMoguScale1(int pot, const engine::Vec2& point);

    // Field (the names its callers use; FieldGrid) ---------------------------------
    FieldGrid& field() { return m_field; }
    const FieldGrid& field() const { return m_field; }
    Bubbles* getBubble(int row, int col) const { return m_field.getBubble(row, col); }
    void setBubble(int row, int col, Bubbles* bubble) { m_field.setBubble(row, col, bubble); }
    NewBubbleDown* getDownBubble(int row, int col) const { return m_field.getDownBubble(row, col); }
    const std::vector<Bubbles*>& getBubbleList() const { return m_field.getBubbleList(); }
    void removeFromBubbleList(Bubbles* bubble) { m_field.removeFromBubbleList(bubble); }
    /// Lays a field bubble into a cell: body and joints there, child of the bubble
    /// container, stored in the grid and listed. Used by the level layout and the rules.
    void placeFieldBubble(Bubbles* bubble, int row, int col);

    /// Destroys a body after removing every contact record that names one of its
    /// fixtures from every queue of the listener. Every body of the board dies here.
    void destroyBubbleBody(b2Body* body);

    // State read by the companions ------------------------------------------------
    float getScrollOffset() const { return m_field.getScrollOffset(); }
    /// Sets the scroll offset from the mover body's height.
    void updateScrollOffset() { m_field.setScrollOffset(m_bodies.scrollOffset()); }
    bool getIsBoardReady() const { return m_isBoardReady; }
    void setIsBoardReady(bool value) { m_isBoardReady = value; }
    bool getIsGameStart() const { return m_isGameStart; }
    void setIsGameStart(bool value) { m_isGameStart = value; }
    bool getIsPlayOver() const { return m_isPlayOver; }
    void setIsPlayOver(bool value) { m_isPlayOver = value; }
    bool getIsAnyBubbleMoving() const { return m_isAnyBubbleMoving; }
    const std::pair<float, float>& getLandingCell() const { return m_landingCell; }
    void setLandingCell(const std::pair<float, float>& cell) { m_landingCell = cell; }

    b2World* getWorld() const { return m_physics.getWorld(); }
    b2Body* getMoverBody() const { return m_bodies.getMoverBody(); }
    b2Body* getLauncherAnchorBody() const { return m_bodies.getLauncherAnchorBody(); }
    /// The rules acting on this board (never null after init).
    BoardRules* getRules() const { return m_rules.get(); }
    LayoutMoveLayer* getScroller() const { return m_scroller; }
    DotContainer* getDotContainer() const { return m_dotContainer; }
    engine::Layer* getBubbleContainer() const { return m_bubbleContainer; }
    /// The play layer, or null (none yet, or a board alone).
    BoardEvents* getGameEvents() const { return m_gameEvents; }
    /// The play layer's sound cues: non-null exactly when getGameEvents() is.
    SoundCues* getSoundCues() const { return m_soundCues; }
    int getLevel() const { return m_level; }
    /// The visible height of the window in design units (the grid's H), as
    /// the board was made for.
    float getWindowHeight() const { return m_field.getWindowHeight(); }
    /// The visible area the board was made for: its field, walls and scroll
    /// keep this size for the whole game, also when the window changes size.
    const engine::Size& getFieldSize() const { return m_field.getFieldSize(); }
    /// How far right of the visible area's left edge the play column stood
    /// when the board was made (0 unless a wide screen centres it).
    float getFieldColumnOffset() const { return m_fieldColumnOffset; }
    /// Places the board in the play column of the visible area as it is now:
    /// the column's offset, and shrunk about its bottom middle when the area is
    /// lower than the field, so what showed below the top panel still does.
    void onVisibleSizeChanged() override;

    /// True the first time it is asked: a level without chance keys is logged once.
    bool firstNoChanceNotice() {
        const bool first = !m_noChanceNoticed;
        m_noChanceNoticed = true;
        return first;
    }

private:
    void removeFireBallLeavingField(Bubbles* fireBall);

    BoardPhysics m_physics;
    std::unique_ptr<BoardRules> m_rules; ///< reset by the destructor right after the world
    FixedBodies m_bodies;
    FieldGrid m_field;
    BodySync m_bodySync;
    BubbleLauncher m_launcher{*this};
    bool m_isAnyBubbleMoving = false;
    bool m_isBoardReady = false;
    BoardEvents* m_gameEvents = nullptr;
    SoundCues* m_soundCues = nullptr;
    engine::Node* m_pots = nullptr;
    DotContainer* m_dotContainer = nullptr;
    engine::Node* m_rulesNode = nullptr;
    LayoutMoveLayer* m_scroller = nullptr;
    std::pair<float, float> m_landingCell{-1.0f, -1.0f};
    bool m_isGameStart = false;
    bool m_isPlayOver = false;
    engine::Layer* m_bubbleContainer = nullptr;
    int m_level = 0;
    bool m_noChanceNoticed = false;
    float m_fieldColumnOffset = 0.0f;
};
