#pragma once
// The five pots at the bottom of the board: each has an opening body that
// swallows falling bubbles for its points and a rim body they bounce on, and a
// tube animation that bursts when it swallows. Also keeps the six fur-ball
// slots: one more fur ball (or a grown one) per bursting shot, one fewer per miss.
//
// Made for the board by its rules (RulesOfBoard::makePots) and added to it as a
// child; the board's destruction releases it. It creates the ten static pot
// bodies (they go with the world, which the board deletes) and its fur balls
// (children of this node, which destroy their own bodies when removed).

#include "core/Geometry.h"
#include "core/Node.h"

#include <array>
#include <vector>

class BubMapLayer;
class BulbDown;
class RulesOfBoard;
class b2Body;
class b2World;

namespace engine {
class Armature;
}

class BasePot : public engine::Node {
public:
    /// The tube over each pot, and its emptying movement.
    static constexpr const char* kTubeArmature = "zb_tube";
    static constexpr const char* kTubeMovement = "zb_tube_emit";
    static constexpr int kPotCount = 5;
    static constexpr int kFurBallSlots = 6;

    static BasePot* create(BubMapLayer* board, RulesOfBoard* rules);

    /// Where a pot stands and the shapes of its two bodies.
    struct Placement {
        engine::Vec2 position; ///< board design units
        const char* openingShape = nullptr;
        const char* rimShape = nullptr;
    };
    /// The five pots left to right, around the play column's centre x, from the
    /// widths and height of the shipped pot pictures.
    static std::array<Placement, kPotCount> placements(float centreX);
    /// Every picture the pots show (each pot and its rim, left to right).
    static std::vector<const char*> pictures();
    /// Height of the pots' base line above the floor, from the green pot's picture.
    static float baseHeightOfPictures();
    /// A static body of a pot at a placement, its fixtures from the shape; node rides
    /// on it as user data (may be null).
    static b2Body* createPotBody(b2World* world, const engine::Vec2& position, engine::Node* node,
                                 const char* shape);
    ~BasePot() override;
    const char* getClassName() const override { return "BasePot"; }

    virtual bool Init(BubMapLayer* board, RulesOfBoard* rules);

    /// The pot with that opening tag swallows a bubble: cue, tube burst, points.
    /// Returns the points awarded (0 for a tag that is no opening).
    int playTubeBall(int tag);
    /// One step of fur-ball growth after a bursting shot.
    void addMaoQiu();
    /// One fur ball leaves after a miss.
    void deleteMaoQiu();
    /// Drops every fur-ball record before a fur ball's body goes.
    void removeMaoQiuCheck(BulbDown* furBall);
    /// Kept for the board's call; does nothing.
    void palyMoguScale1(int index, const engine::Vec2& point);

    BulbDown* furBallAt(int slot) const;
    /// Bubbles swallowed by each pot, left to right (for the state dump).
    int swallowedAt(int position) const;
    /// Points of the pot with that opening tag; 0 for any other tag.
    static int pointsForOpening(int tag);
    float getBaseHeight() const { return m_baseHeight; }

    BasePot();

private:
    struct Pot {
        int openingTag = 0;
        engine::Armature* tube = nullptr; ///< child of the board
        b2Body* opening = nullptr;
        b2Body* rim = nullptr;
        int swallowed = 0;
    };
    void buildPots();
    /// Index into the left-to-right pots for an opening tag, or -1.
    static int positionOfOpening(int tag);
    void removeFurBallAt(int slot);

    std::array<Pot, kPotCount> m_pots{};
    BubMapLayer* m_board = nullptr;
    RulesOfBoard* m_rules = nullptr; ///< the set this belongs to; lives as long as the board
    b2World* m_world = nullptr;
    std::array<BulbDown*, kFurBallSlots> m_slots{};
    float m_baseHeight = 0;
};
