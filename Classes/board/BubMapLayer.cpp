#include "board/BubMapLayer.h"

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
constexpr float kRadiansToDegrees = 57.29578f;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

/// Width of the play column: the global play width on a centred column, else the screen's.
float columnWidth() {
    return GlobalData::sharedGlobalData()->getPlayColumnWidth();
}

engine::Node* nodeOfBody(b2Body* body) {
    return reinterpret_cast<engine::Node*>(body->GetUserData().pointer);
}

} // namespace

BubMapLayer* BubMapLayer::create(int level, std::unique_ptr<BoardRules> rules) {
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
    m_physics.destroyWorld();
    m_rules.reset(); // the contact listener with them, after the world
    for (Bubbles* bubble : m_bubbleList) {
        bubble->release();
    }
    m_bubbleList.clear();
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
    shapes->reset();
    LevelCSVData::getInstance()->InitLveleData(level);
    for (const char* file : BubMapLayer::kShapeFiles) {
        shapes->addShapesWithFile(file);
    }

    initBox2d();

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
    if (globals->centrePlayColumn) {
        setPosition(globals->getPlayColumnOffset(), 0);
    }
    return true;
}

void BubMapLayer::initBox2d() {
    m_physics.setContactListener(m_rules->makeContactListener(this));

    createFixedBodies();
    createCeiling();

    b2WeldJointDef weld;
    weld.Initialize(m_topBody, m_moverBody, m_topBody->GetWorldCenter());
    getWorld()->CreateJoint(&weld);
}

void BubMapLayer::createFixedBodies() {
    const engine::Size size = visibleSize();
    b2Body** bodies[] = {&m_moverBody, &m_launcherAnchorBody};
    for (b2Body** body : bodies) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        // The field hangs from the mover: a mover that may sleep lets a settled field
        // sleep with it (a hit or a scroll wakes it). The launcher's bubbles are moved
        // by hand, so their anchor stays awake.
        def.allowSleep = body == &m_moverBody;
        def.awake = true;
        def.position.Set(size.width / 2 / kPixelsPerMetre, size.height / 2 / kPixelsPerMetre);
        *body = getWorld()->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.width / 2 / kPixelsPerMetre, size.height / 2 / kPixelsPerMetre);
        FixtureDefinition fixture;
        fixture.shape = &box;
        fixture.sensor = true;
        fixture.friction = 0.9f;
        fixture.restitution = 0.1f;
        fixture.density = 0.1f;
        fixture.group = -1;
        BoardPhysics::addFixture(*body, fixture);
    }
}

void BubMapLayer::createCeiling() {
    const engine::Size size = visibleSize();
    m_ceilingSprite = engine::Sprite::create("photo/top.png");
    addChild(m_ceilingSprite, 0, kCeilingTag);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    const float windowHeight = std::trunc(getWindowHeight());
    def.position.Set(columnWidth() / 2 / kPixelsPerMetre, windowHeight / kPixelsPerMetre + 0.5f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(m_ceilingSprite);
    m_topBody = getWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox((size.width - 10) / 2 / kPixelsPerMetre, 0.5f);
    FixtureDefinition fixture;
    fixture.shape = &box;
    fixture.density = 2000.0f;
    fixture.category = CollisionCategory::kStatic;
    BoardPhysics::addFixture(m_topBody, fixture);
    m_ceilingSprite->setPosition(def.position.x * kPixelsPerMetre,
                                 def.position.y * kPixelsPerMetre);
}

void BubMapLayer::initDownLayer() {
    if (m_pots) {
        return;
    }
    m_pots = m_rules->makePots(this);
    if (m_pots) {
        addChild(m_pots, 0);
    }
}

void BubMapLayer::setBroundBox() {
    const engine::Size size = visibleSize();
    const float width = std::trunc(size.width) / kPixelsPerMetre;
    const float height = std::trunc(getWindowHeight()) / kPixelsPerMetre;
    const float right = columnWidth() / kPixelsPerMetre;

    // The walls' nodes ride on the fixtures only: the listener reads bodies, so
    // touches of the walls are never filed, they just bounce.
    uintptr_t walls[2] = {};
    for (uintptr_t& node : walls) {
        engine::Sprite* wall = engine::Sprite::create();
        addChild(wall, 0, kWallTag);
        node = reinterpret_cast<uintptr_t>(wall);
    }
    m_physics.addBounds(width, right, height, walls[0], walls[1]);
}

// Frame ------------------------------------------------------------------------------

void BubMapLayer::update(float dt) {
    getWorld()->Step(std::min(dt, kLongestStep), kVelocityIterations, kPositionIterations);

    FrameFindings findings = syncBodiesToSprites();
    if (findings.fireBall) {
        removeFireBallLeavingField(findings.fireBall);
    }
    if (findings.flying && findings.flying->getSprite() &&
        findings.flying->getSprite()->getPositionY() > getWindowHeight() + kShotTopMargin) {
        findings.flying->guanziRemoveBubble();
    }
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

BubMapLayer::FrameFindings BubMapLayer::syncBodiesToSprites() {
    FrameFindings findings;
    for (b2Body* body = getWorld()->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOfBody(body);
        if (!node) {
            continue;
        }
        body->SetSleepingAllowed(true);
        if (node->getActionByTag(kShooterMoveActionTag)) {
            continue;
        }
        const b2Vec2 position = body->GetPosition();
        Bubbles* bubble = Bubbles::fromSpriteNode(node);
        if (!bubble) {
            node->setPosition(ToPoints(position));
            continue;
        }
        node->setVisible(true);
        const float offset = bubble->getRowIndex() != -1 ? m_scrollOffset : 0.0f;
        node->setPosition(position.x * kPixelsPerMetre, position.y * kPixelsPerMetre - offset);
        if (bubble->getIsSleep()) {
            body->SetAwake(false);
        }
        if (bubble->getIsfall()) {
            node->setRotation(-body->GetAngle() * kRadiansToDegrees);
        }
        findings.anyMoving = findings.anyMoving || bubble->getIsMoving();
        if (bubble->getIsHuoQiu()) {
            findings.fireBall = bubble;
        }
        if (bubble->getRowIndex() == -1 && bubble->getIsMoving()) {
            findings.flying = bubble;
            if (bubble->getIsShootBubble()) {
                holdShotSpeed(body);
            }
        }
        node->setVisible(m_isPlayOver || bubble->getIsReadyShow());
    }
    return findings;
}

void BubMapLayer::holdShotSpeed(b2Body* body) {
    const b2Vec2 velocity = body->GetLinearVelocity();
    const float speed = velocity.Length();
    if (speed <= 0.0f) {
        return;
    }
    body->SetLinearVelocity((kShotSpeed / speed) * velocity);
    body->SetAwake(true);
}

void BubMapLayer::removeFireBallLeavingField(Bubbles* fireBall) {
    engine::Node* sprite = fireBall->getSprite();
    if (!sprite) {
        return;
    }
    const engine::Vec2 at = sprite->getPosition();
    const bool leaving = at.y > getWindowHeight() - kFireBallTopMargin ||
                         at.x <= kFireBallSideMargin || at.x >= columnWidth() - kFireBallSideMargin;
    if (!leaving) {
        return;
    }
    if (fireBall->isInGrid() &&
        getBubble(fireBall->getRowIndex(), fireBall->getColumnIndex()) == fireBall) {
        setBubble(fireBall->getRowIndex(), fireBall->getColumnIndex(), nullptr);
    }
    removeFromBubbleList(fireBall);
    fireBall->removeHuoQiu();
    m_rules->clearFireBallContacts();
}

// Geometry -----------------------------------------------------------------------------

float BubMapLayer::getWindowHeight() const {
    return engine::Director::getInstance()->getWinSize().height;
}

engine::Vec2 BubMapLayer::getPosByRowAndCol(int row, int col) const {
    return CellCentre(row, col, getWindowHeight(), m_scrollOffset);
}

std::pair<float, float> BubMapLayer::GetRowColByPos(int x, int y) const {
    const RowCol cell =
        NearestEmptyCell(static_cast<float>(x), static_cast<float>(y), getWindowHeight(),
                         m_scrollOffset, [this](int row, int col) { return !m_grid[row][col]; });
    return {static_cast<float>(cell.row), static_cast<float>(cell.col)};
}

std::pair<float, float> BubMapLayer::GetRowColByPos(int x, int y, const engine::Vec2&) const {
    return GetRowColByPos(x, y);
}

bool BubMapLayer::GetRowColIsNullByPos(int x, int y) const {
    const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
    std::vector<RowCol> around;
    for (const Bubbles* bubble : m_bubbleList) {
        const BUBBLE_DATA& type = bubble->getType();
        if (type.category == 1 || !bubble->isJointed() || !bubble->getSprite()) {
            continue;
        }
        const engine::Vec2 at =
            bubble->getSprite()->getPosition() + engine::Vec2(0, m_scrollOffset);
        if (at.distance(point) < kFreeRadius) {
            return false;
        }
        if (type.animFileCount > 0 || type.category == 6) {
            around.clear();
            GetAround(bubble->getRowIndex(), bubble->getColumnIndex(), around);
            for (const RowCol& cell : around) {
                if (getPosByRowAndCol(cell.row, cell.col).distance(point) < kFreeRadius) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Field ------------------------------------------------------------------------------------

Bubbles* BubMapLayer::getBubble(int row, int col) const {
    return IsValidPos(row, col) ? m_grid[row][col] : nullptr;
}

void BubMapLayer::setBubble(int row, int col, Bubbles* bubble) {
    if (!IsValidPos(row, col)) {
        return;
    }
    const bool had = m_grid[row][col] != nullptr;
    m_grid[row][col] = bubble;
    if (had == (bubble != nullptr)) {
        return;
    }
    m_rowCounts[row] += bubble ? 1 : -1;
    if (bubble && row > m_lowestOccupiedRow) {
        m_lowestOccupiedRow = row;
    }
    while (m_lowestOccupiedRow >= 0 && m_rowCounts[m_lowestOccupiedRow] == 0) {
        --m_lowestOccupiedRow;
    }
}

NewBubbleDown* BubMapLayer::getDownBubble(int row, int col) const {
    return IsValidPos(row, col) ? m_downGrid[row][col] : nullptr;
}

void BubMapLayer::setDownBubble(int row, int col, NewBubbleDown* tile) {
    if (IsValidPos(row, col)) {
        m_downGrid[row][col] = tile;
        if (tile && row > m_lowestTileRow) {
            m_lowestTileRow = row;
        }
    }
}

void BubMapLayer::addToBubbleList(Bubbles* bubble) {
    if (!bubble) {
        return;
    }
    bubble->retain();
    m_bubbleList.push_back(bubble);
}

void BubMapLayer::removeFromBubbleList(Bubbles* bubble) {
    auto found = std::find(m_bubbleList.begin(), m_bubbleList.end(), bubble);
    if (found == m_bubbleList.end()) {
        return;
    }
    m_bubbleList.erase(found);
    bubble->release();
}

void BubMapLayer::placeFieldBubble(Bubbles* bubble, int row, int col) {
    bubble->initBody(getWorld(), m_moverBody, RowCol{row, col}, true, kReadySlotNext);
    m_bubbleContainer->addChild(bubble, kBubbleContainerZ);
    setBubble(row, col, bubble);
    bubble->setRowColIndex(row, col);
    addToBubbleList(bubble);
}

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
    m_rules->forgetBody(body);
    world->DestroyBody(body);
}

void BubMapLayer::updateScrollOffset() {
    m_scrollOffset = m_moverBody->GetPosition().y * kPixelsPerMetre - visibleSize().height / 2;
}

void BubMapLayer::palyMoguScale1(int pot, const engine::Vec2& point) {
    m_rules->palyMoguScale1(pot, point);
}
