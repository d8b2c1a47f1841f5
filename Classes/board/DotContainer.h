#pragma once
// The aim guide: while the finger rests above the launcher, a line of dots runs
// from the firing position towards it, marching 2 units a frame, in the colour of
// the bubble to be fired. It stops one dot short of the first point where a shot
// would touch the field, folds once at a side wall (18 units inside it), shows at
// most one mirrored dot beyond the wall, and never reaches into the top panel.
//
// Created by the board (create(), then SetMapLayer(board)) and added to it. Its
// 21 dots are children of the board layer (z-order 0), made and removed here.

#include "core/Geometry.h"
#include "core/Node.h"

#include <vector>

namespace engine {
class Sprite;
}

class BubMapLayer;
class Bubbles;

class DotContainer : public engine::Node {
public:
    static constexpr int kDotCount = 20; ///< dots 0 to 20 exist
    static constexpr float kDotSpacing = 50.0f;
    static constexpr int kPhaseStep = 2;
    static constexpr int kPhaseWrap = 50;
    static constexpr float kFoldMargin = 18.0f;
    static constexpr float kColumnWidth = 720.0f;
    static constexpr int kLastShownDot = 18; ///< dots 19 and 20 never show
    static constexpr const char* kPlainDot = "dot/zb_hong.png";

    static DotContainer* create();
    const char* getClassName() const override { return "DotContainer"; }

    virtual engine::Vec2 getBallPoint() const { return m_ballPoint; }
    virtual void setBallPoint(const engine::Vec2& point) { m_ballPoint = point; }
    virtual engine::Vec2 getCuePoint() const { return m_cuePoint; }
    virtual void setCuePoint(const engine::Vec2& point) { m_cuePoint = point; }
    virtual bool getDrawing() const { return m_drawing; }
    virtual void setDrawing(bool drawing) { m_drawing = drawing; }

    /// Stores the board and makes the 21 red dots.
    void SetMapLayer(BubMapLayer* board);
    /// Guide off; new dots in the colour of the bubble (red for the skill bubbles).
    void changeColor(Bubbles* bubble);
    /// The per-frame redraw.
    void upLine();
    /// Display position of dot i (phase included, folded at the walls).
    engine::Vec2 getLinePos(int i) const;
    /// The x-coordinate folded at the fold lines x = 18 and x = 702.
    static float foldX(float x);

    const std::vector<engine::Sprite*>& getDots() const { return m_dots; }
    int getPhase() const { return m_phase; }
    /// Top limit of the dots: visible height - top panel height - 35.
    float topLimit() const;

    DotContainer();
    ~DotContainer() override;

private:
    void makeDots(const std::string& picture);
    void removeDots();
    void hideFrom(int first);
    /// Shows or hides dot i at its line position.
    void placeDot(int i, bool shown);
    float angle() const;

    engine::Vec2 m_ballPoint;
    engine::Vec2 m_cuePoint;
    bool m_drawing = false;
    std::vector<engine::Sprite*> m_dots; ///< retained; children of the board
    int m_dotCount = 0;
    BubMapLayer* m_board = nullptr;
    engine::Vec2 m_lastCuePoint;
    int m_phase = 0;
};
