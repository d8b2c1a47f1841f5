#pragma once
// The board: the layer on which the field of bubbles hangs, the launcher stands
// and the pots wait. Every frame (update) it steps the physics world once, copies
// body positions to the pictures, keeps the flying shot at 50 m/s and then runs,
// in this order, the scroller, the rules, the aim guide and the two shooter steps.
// Nothing is created or destroyed inside the physics step: the contact listener
// only records and everything acts after Step returns.
//
// Ownership: created by the in-game layer (create() returns an autoreleased node,
// kept by its parent). The board owns its physics (BoardPhysics: the world, whose
// deletion destroys every remaining body and joint) and the rules handed to it
// (BoardRules, deleted after the world; they own the contact listener). Its
// companions (scroller, rules, aim guide, pots, tiles, the bubble container) are
// its children. The play layer is reached through GameEvents, which it hands
// down once it is set up; the board includes nothing above itself. bubbleList
// holds one reference on every listed bubble; the grids hold plain pointers to
// bubbles and tiles that are listed or children.
//
// Physics coordinates include the scroll offset; the pictures of field bubbles,
// children of the bubble container, do not (the container stands at
// (0, scrollOffset)).

#include "board/BoardPhysics.h"
#include "board/BoardRules.h"
#include "board/BubbleLauncher.h"
#include "board/GameEvents.h"
#include "board/GridHelpers.h"
#include "board/SoundCues.h"

#include "core/Layer.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
class Touch;
} // namespace engine

class Bubbles;
class DotContainer;
class LayoutMoveLayer;
class NewBubbleDown;

/// Node tag of the ceiling picture and of the wall nodes.
constexpr int kCeilingTag = BodyTag::kCeiling;
constexpr int kWallTag = BodyTag::kBound;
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
    /// The contact listener and the fixed bodies (mover, launcher anchor, ceiling).
    void initBox2d();
    /// The pots.
    void initDownLayer();
    /// The play layer and its sound cues, handed down by it once it is set up
    /// (both null: none).
    void setGameEvents(GameEvents* events, SoundCues* cues) {
        m_gameEvents = events;
        m_soundCues = events ? cues : nullptr;
    }
    /// One frame of the board.
    void update(float dt) override;

    // Grid geometry (design units of the board layer) --------------------------
    /// Centre of a cell, scroll offset included.
    engine::Vec2 getPosByRowAndCol(int row, int col) const;
    /// The nearest empty cell to (x, y): first = row, second = col.
    std::pair<float, float> GetRowColByPos(int x, int y) const;
    /// Same result; the third argument is not used.
    std::pair<float, float> GetRowColByPos(int x, int y, const engine::Vec2& touched) const;
    /// True when a bubble centred at (x, y) would overlap no placed bubble.
    bool GetRowColIsNullByPos(int x, int y) const;
    /// Floor and the two side walls.
    void setBroundBox();

    // Launcher (the names its callers use) ------------------------------------------
    BubbleLauncher& launcher() { return m_launcher; }
    const BubbleLauncher& launcher() const { return m_launcher; }
    void initReadyBubble() { m_launcher.initReadyBubble(); }
    void createReadyBubble() { m_launcher.createReadyBubble(); }
    engine::Vec2 getReadyPos(int kind) const { return m_launcher.getReadyPos(kind); }
    Bubbles* getShooterBubble() const { return m_launcher.getShooterBubble(); }
    Bubbles* getReadyBubble() const { return m_launcher.getReadyBubble(); }
    Bubbles* getNextBubble() const { return m_launcher.getNextBubble(); }
    bool getIsShooterBusy() const { return m_launcher.getIsShooterBusy(); }
    /// The rules' sweep takes the shooter away.
    void clearShooterBubble() { m_launcher.clearShooterBubble(); }

    /// Touches go to the launcher.
    bool onTouchBegan(engine::Touch* touch) override { return m_launcher.onTouchBegan(touch); }
    void onTouchMoved(engine::Touch* touch) override { m_launcher.onTouchMoved(touch); }
    void onTouchEnded(engine::Touch* touch) override { m_launcher.onTouchEnded(touch); }
    void onTouchCancelled(engine::Touch* touch) override { m_launcher.onTouchCancelled(touch); }

    /// Forwards to the pots.
    void palyMoguScale1(int pot, const engine::Vec2& point);

    // Field ------------------------------------------------------------------------
    /// The bubble of a cell, or null (also for a cell outside the grid).
    Bubbles* getBubble(int row, int col) const;
    /// Stores a bubble (or null) in a cell; ignored for a cell outside the grid.
    void setBubble(int row, int col, Bubbles* bubble);
    /// The lowest grid row holding a bubble, -1 for an empty grid: kept as
    /// bubbles are set and taken away, never searched for.
    int getLowestOccupiedRow() const { return m_lowestOccupiedRow; }
    /// No tile was ever set below this row (-1: none ever was).
    int getLowestTileRow() const { return m_lowestTileRow; }
    /// The tile of a cell, or null.
    NewBubbleDown* getDownBubble(int row, int col) const;
    void setDownBubble(int row, int col, NewBubbleDown* tile);
    /// Every field bubble, in the order added.
    const std::vector<Bubbles*>& getBubbleList() const { return m_bubbleList; }
    /// Appends a field bubble (retained while listed).
    void addToBubbleList(Bubbles* bubble);
    /// Takes a bubble out of the list (released); nothing when not listed.
    void removeFromBubbleList(Bubbles* bubble);
    /// Lays a field bubble into a cell: body and joints there, child of the bubble
    /// container, stored in the grid and listed. Used by the level layout and the rules.
    void placeFieldBubble(Bubbles* bubble, int row, int col);

    /// Destroys a body after removing every contact record that names one of its
    /// fixtures from every queue of the listener. Every body of the board dies here.
    void destroyBubbleBody(b2Body* body);

    // State read by the companions ------------------------------------------------
    float getScrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(float offset) { m_scrollOffset = offset; }
    /// Sets the scroll offset from the mover body's height.
    void updateScrollOffset();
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
    b2Body* getMoverBody() const { return m_moverBody; }
    b2Body* getLauncherAnchorBody() const { return m_launcherAnchorBody; }
    b2Body* getTopBody() const { return m_topBody; }
    /// The rules acting on this board (never null after init).
    BoardRules* getRules() const { return m_rules.get(); }
    LayoutMoveLayer* getScroller() const { return m_scroller; }
    DotContainer* getDotContainer() const { return m_dotContainer; }
    engine::Layer* getBubbleContainer() const { return m_bubbleContainer; }
    /// The play layer, or null (none yet, or a board alone).
    GameEvents* getGameEvents() const { return m_gameEvents; }
    /// The play layer's sound cues: non-null exactly when getGameEvents() is.
    SoundCues* getSoundCues() const { return m_soundCues; }
    int getLevel() const { return m_level; }
    /// The visible height of the window in design units (the grid's H).
    float getWindowHeight() const;

    /// True the first time it is asked: a level without chance keys is logged once.
    bool firstNoChanceNotice() {
        const bool first = !m_noChanceNoticed;
        m_noChanceNoticed = true;
        return first;
    }

private:
    /// What the body walk of one frame found.
    struct FrameFindings {
        bool anyMoving = false;
        Bubbles* fireBall = nullptr; ///< the last fire ball met
        Bubbles* flying = nullptr;   ///< the last bubble out of the grid with IsMoving
    };

    void createFixedBodies();
    void createCeiling();
    FrameFindings syncBodiesToSprites();
    void holdShotSpeed(b2Body* body);
    void removeFireBallLeavingField(Bubbles* fireBall);

    bool m_isAnyBubbleMoving = false;
    float m_scrollOffset = 0.0f;
    std::vector<Bubbles*> m_bubbleList;
    Bubbles* m_grid[kGridRows][kGridColumns] = {};
    NewBubbleDown* m_downGrid[kGridRows][kGridColumns] = {};
    std::array<int, kGridRows> m_rowCounts{}; ///< bubbles in each row of m_grid
    int m_lowestOccupiedRow = -1;             ///< the last row with a bubble, -1: none
    int m_lowestTileRow = -1;                 ///< the last row a tile was ever set in
    bool m_isBoardReady = false;
    BoardPhysics m_physics;
    std::unique_ptr<BoardRules> m_rules; ///< declared after the physics: deleted after the world
    b2Body* m_moverBody = nullptr;
    b2Body* m_launcherAnchorBody = nullptr;
    b2Body* m_topBody = nullptr;
    GameEvents* m_gameEvents = nullptr;
    SoundCues* m_soundCues = nullptr;
    engine::Node* m_pots = nullptr;
    DotContainer* m_dotContainer = nullptr;
    engine::Node* m_rulesNode = nullptr;
    LayoutMoveLayer* m_scroller = nullptr;
    std::pair<float, float> m_landingCell{-1.0f, -1.0f};
    bool m_isGameStart = false;
    bool m_isPlayOver = false;
    engine::Layer* m_bubbleContainer = nullptr;
    engine::Node* m_ceilingSprite = nullptr;
    BubbleLauncher m_launcher{*this};
    int m_level = 0;
    bool m_noChanceNoticed = false;
};
