#pragma once
// A fur ball: a bouncy static obstacle above the pots. Each bounce of a falling
// bubble scores by the fur ball's level, the bubble's bounce count and the
// combo. Levels: 1 blue, 2 yellow, 3 red.
//
// Created by the pots (BasePot) into an empty slot and added as their child;
// removeMaoQiu() destroys the body and the node leaves its parent when the
// removal animation ends.

#include "rules/ContactListener.h"

#include "core/Geometry.h"
#include "core/Node.h"

#include <string>

class BubMapLayer;
class Bubbles;
class RulesOfBoard;
class b2Body;
class b2World;

namespace engine {
class Armature;
class Sprite;
} // namespace engine

class BulbDown : public engine::Node {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Node::init;

public:
    static constexpr int kHolderTag = BodyTag::kFurBall;
    static constexpr int kPictureTag = 1;

    static BulbDown* create(int slot, BubMapLayer* board, RulesOfBoard* rules);
    ~BulbDown() override;
    const char* getClassName() const override { return "BulbDown"; }

    virtual bool init(int slot, BubMapLayer* board, RulesOfBoard* rules);
    virtual int getlevel() const { return m_level; }
    virtual void setlevel(int level) { m_level = level; }
    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }

    /// A bubble bounced on this fur ball: counts the bounce, awards the points, plays the
    /// hit. Returns the points awarded.
    int addScore(Bubbles* bubble);
    /// Points for a bounce: level, combo count and the bubble's new bounce count.
    static int bouncePoints(int level, int comboCount, int bounceCount);
    void addLevel();
    void changeToHong();
    void removeMaoQiu();
    void playHit();
    void playArmature(const std::string& name);

    /// The slot's position on the board, design units.
    static engine::Vec2 slotPosition(int slot);
    /// The animation name of a level's colour.
    static const char* animationForLevel(int level);
    b2Body* getBody() const { return m_body; }
    engine::Sprite* getHolder() const { return m_holder; }
    /// The movement the picture played last (for tests and the dump).
    const std::string& lastMovement() const { return m_lastMovement; }

    BulbDown();

private:
    void replacePicture(const char* animation, const std::string& arrival);
    void play(const std::string& movement);

    b2Body* m_body = nullptr;
    engine::Armature* m_picture = nullptr; ///< child of the holder, tag 1
    engine::Sprite* m_holder = nullptr;    ///< child of this node, tag 75682; the body's user data
    BubMapLayer* m_board = nullptr;
    RulesOfBoard* m_rules = nullptr; ///< the set this belongs to; lives as long as the board
    b2World* m_world = nullptr;
    int m_level = 1;
    int m_index = -1;
    std::string m_lastMovement;
};
