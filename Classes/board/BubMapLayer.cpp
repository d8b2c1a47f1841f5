/*
 * Assembles the board from its parts, drives them each frame and takes them down in a fixed order.
 * init needs the rules first, since they supply the contact listener, and then makes the bodies,
 * launcher sprite, scroller, rules node and aim guide; the pots come later through initDownLayer.
 * In update the physics step and the body walk come first, and bubbles that left the field are
 * removed before the companions run. Bodies are destroyed through destroyBubbleBody, which keeps
 * the contact records and the body walk in step with the world.
 */
#include "board/BubMapLayer.h"

#include "board/BodySync.h"
#include "board/Bubbles.h"
#include "board/DotContainer.h"
#include "board/GB2ShapeCache.h"
#include "board/LayoutMoveLayer.h"
#include "board/NewBubbleDown.h"
#include "data/LevelCSVData.h"
#include "progress/GlobalData.h"

#include "anim/Armature.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLongestStep = 0.1f; // seconds: a longer frame (a pause) steps 0.1 s
constexpr int kVelocityIterations = 12;
constexpr int kPositionIterations = 1;
constexpr float kFireBallTopMargin = 160.0f;
constexpr float kFireBallSideMargin = 25.0f;
constexpr float kShotTopMargin = 50.0f;

} // namespace

BubMapLayer* BubMapLayer::create(int level, std::unique_ptr<BoardRules> rules) {
    // The engine's init runs first; if it fails, the board's own init is skipped and the rules are
    // never moved into the board.
    BubMapLayer* board = new BubMapLayer();
    return engine::autoreleaseCreated(board,
                                      board->Layer::init() && board->init(level, std::move(rules)));
}

BubMapLayer::BubMapLayer() = default;

BubMapLayer::~BubMapLayer() {
    m_launcher.releaseBubbles();
    if (b2World* world = getWorld()) {
        // The world takes every body with it; the bubbles still alive must not
        // destroy theirs again later.
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            if (Bubbles* bubble = Bubbles::fromBody(body)) {
                bubble->forgetBody();
            }
        }
    }
    // Only now, because the loop above finds the bubbles through the world's own body list.
    m_physics.destroyWorld();
    m_rules.reset(); // the contact listener with them, after the world
    // Last, when the bubbles met in the world have forgotten their bodies and releasing them
    // cannot reach into the deleted world.
    m_field.releaseBubbles();
}

bool BubMapLayer::init(int level, std::unique_ptr<BoardRules> rules) {
    if (!rules) {
        engine::log("board: level %d has no rules", level);
        return false;
    }
    m_level = level;
    m_rules = std::move(rules);
    m_landingCell = {-1.0f, -1.0f};

    m_bubbleContainer = engine::Layer::create();
    addChild(m_bubbleContainer, kBubbleContainerZ);

    GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
    // The cache is shared, so it is reset before this board's shape files are added, and all of
    // that comes before the first bodies are made.
    shapes->reset();
    LevelCSVData::getInstance()->InitLveleData(level);
    for (const char* file : BubMapLayer::kShapeFiles) {
        shapes->addShapesWithFile(file);
    }

    // The first of the rules' make calls; makeRulesNode and makePots follow in the order
    // BoardRules promises.
    m_physics.setContactListener(m_rules->makeContactListener(this));
    m_bodies.create(*getWorld(), *this, m_field.getFieldSize());

    m_launcher.createSprite();

    m_scroller = LayoutMoveLayer::create(this);
    addChild(m_scroller, kScrollerZ);
    m_rulesNode = m_rules->makeRulesNode(this);
    if (m_rulesNode) {
        addChild(m_rulesNode, 0);
    }
    m_dotContainer = DotContainer::create();
    m_dotContainer->SetMapLayer(this);
    addChild(m_dotContainer, 0);

    GlobalData* globals = GlobalData::sharedGlobalData();
    m_fieldColumnOffset = globals->centrePlayColumn ? globals->getPlayColumnOffset() : 0.0f;
    if (globals->centrePlayColumn) {
        setPosition(m_fieldColumnOffset, 0);
    }
    return true;
}

void BubMapLayer::onVisibleSizeChanged() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    GlobalData* globals = GlobalData::sharedGlobalData();
    const float width = globals->getPlayColumnWidth();
    const engine::Size& field = getFieldSize();
    // What shows of the field is below the top panel: that part fits below the panel's new place.
    const float panel = m_gameEvents ? m_gameEvents->getUpPannelSize().height : 0.0f;
    const float fieldBelowPanel = field.height - panel;
    // Shrinks only when the visible area is lower than the field. With a field of 1000, a panel of
    // 200 and a visible height of 840, the scale is 640 / 800 = 0.8, so the 800 below the panel
    // fit in 640. An area lower than the panel gives 0 rather than a negative scale.
    const float scale = visible.height < field.height && fieldBelowPanel > 0.0f
                            ? std::max(visible.height - panel, 0.0f) / fieldBelowPanel
                            : 1.0f;
    setScale(scale);
    // A node scales about its anchor point: the corner is placed where it must land.
    const engine::Vec2 corner(globals->getPlayColumnOffset() + width * (1.0f - scale) / 2, 0);
    setPosition(corner);
    // The first placement shows where the layer's origin really lands; this one shifts by the
    // miss. If it landed 30 too far right, the layer is set 30 left of the corner.
    setPosition(corner + (corner - nodeToParentTransform().apply(engine::Vec2())));
    Layer::onVisibleSizeChanged();
}

void BubMapLayer::initDownLayer() {
    // Repeated calls change nothing once the pots exist; after a failed makePots the next call
    // tries again.
    if (m_pots) {
        return;
    }
    m_pots = m_rules->makePots(this);
    if (m_pots) {
        addChild(m_pots, 0);
    }
}

// Frame ------------------------------------------------------------------------------

void BubMapLayer::update(float dt) {
    // Only the physics step is capped: after a frame of 0.5 s the world advances 0.1 s, while the
    // scroller, rules and launcher still get the full 0.5.
    getWorld()->Step(std::min(dt, kLongestStep), kVelocityIterations, kPositionIterations);

    // The walk only reports. Removals wait until it has returned, so the body list does not change
    // under it.
    const BodyWalkFindings findings = m_bodySync.syncBodiesToSprites(
        *getWorld(), m_field.getScrollOffset(), m_isPlayOver, m_field.changeCount());
    if (findings.fireBall) {
        removeFireBallLeavingField(findings.fireBall);
    }
    if (findings.flying && findings.flying->getSprite() &&
        findings.flying->getSprite()->getPositionY() > getWindowHeight() + kShotTopMargin) {
        findings.flying->guanziRemoveBubble();
    }
    // Stored before the scroller, rules and launcher run, so getIsAnyBubbleMoving gives them this
    // frame's answer.
    m_isAnyBubbleMoving = findings.anyMoving;

    if (m_scroller) {
        m_scroller->update(dt);
    }
    m_rules->update(dt);
    if (m_dotContainer) {
        m_dotContainer->upLine();
    }
    m_launcher.update(dt);
}

void BubMapLayer::removeFireBallLeavingField(Bubbles* fireBall) {
    engine::Node* sprite = fireBall->getSprite();
    if (!sprite) {
        return;
    }
    const engine::Vec2 at = sprite->getPosition();
    // Leaving begins inside the edges: in a column 640 wide, at x 25 or less or 615 or more, and
    // above 160 below the window's top. The bottom does not count.
    const bool leaving =
        at.y > getWindowHeight() - kFireBallTopMargin || at.x <= kFireBallSideMargin ||
        at.x >= GlobalData::sharedGlobalData()->getPlayColumnWidth() - kFireBallSideMargin;
    if (!leaving) {
        return;
    }
    // The cell is cleared only if it still holds this very ball; another bubble stored there must
    // stay.
    if (fireBall->isInGrid() &&
        getBubble(fireBall->getRowIndex(), fireBall->getColumnIndex()) == fireBall) {
        setBubble(fireBall->getRowIndex(), fireBall->getColumnIndex(), nullptr);
    }
    // The list lets go before removeHuoQiu, so it no longer names the ball when that runs.
    removeFromBubbleList(fireBall);
    fireBall->removeHuoQiu();
    m_rules->clearFireBallContacts();
}

// Field ------------------------------------------------------------------------------------

void BubMapLayer::placeFieldBubble(Bubbles* bubble, int row, int col) {
    bubble->initBody(getWorld(), m_bodies.getMoverBody(), RowCol{row, col}, true, kReadySlotNext);
    m_bubbleContainer->addChild(bubble, kBubbleContainerZ);
    // The grid and the bubble each record the cell, and the two must agree:
    // removeFireBallLeavingField looks the cell up by the bubble's own indices, and the body walk
    // tells field bubbles by their row.
    setBubble(row, col, bubble);
    bubble->setRowColIndex(row, col);
    m_field.addToBubbleList(bubble);
}

// Does nothing for a null body or once the world is gone, since the world took its bodies with it.
// A refused call leaves both the body and its contact records in place.
void BubMapLayer::destroyBubbleBody(b2Body* body) {
    b2World* world = getWorld();
    if (!body || !world) {
        return;
    }
    if (world->IsLocked()) {
        // Never inside the step; Box2D would corrupt its island. Leave it for the caller
        // to notice in the log rather than crash.
        engine::log("board: a body destruction was asked for inside the physics step; refused");
        return;
    }
    // The records are matched by the body's fixtures, so they must be forgotten while those still
    // exist.
    m_rules->forgetBody(body);
    world->DestroyBody(body);
    // The list has shifted, and a new body may get the freed address. The new count makes the next
    // walk visit every body instead of trusting what it remembered.
    m_field.noteChange();
}

void BubMapLayer::palyMoguScale1(int pot, const engine::Vec2& point) {
    m_rules->palyMoguScale1(pot, point);
}
