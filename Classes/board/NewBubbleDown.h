#pragma once
// A tile under a cell: a picture behind the bubbles that a level of goal kind 0
// asks the player to uncover. No body; the board places it at its cell centre
// (scroll offset included) and it plays a short hit when the bubble above bursts.
// While a bubble covers it, a frame ("<animName>_cover.png" beside the tile's
// animation file) shows over that bubble, so the tile can be found.
//
// Created by the board's level layout (create(tile, board)), added to the board
// at z-order 800 and kept in its down grid; it lives as long as the board. Its
// frame is a child of the board above the bubbles (kTileCoverZ), freed with it.

#include "data/LevelRecords.h"
#include "data/TypeRecords.h"

#include "core/Node.h"

namespace engine {
class Armature;
class Sprite;
} // namespace engine

class BubMapLayer;

class NewBubbleDown : public engine::Node {
protected:
    // The engine's own set-up stays reachable beside the init of this class.
    using engine::Node::init;

public:
    static NewBubbleDown* create(const DOWNDATA& tile, BubMapLayer* board);
    const char* getClassName() const override { return "NewBubbleDown"; }

    virtual bool init(const DOWNDATA& tile, BubMapLayer* board);
    virtual int getRowIndex() const { return m_RowIndex; }
    virtual void setRowIndex(int row) { m_RowIndex = row; }
    virtual int getColIndex() const { return m_ColIndex; }
    virtual void setColIndex(int col) { m_ColIndex = col; }
    void setRowColIndex(int row, int col) {
        m_RowIndex = row;
        m_ColIndex = col;
    }
    /// Plays "zb_star_Hit", then "zb_star_Static".
    void playHit();
    /// Moves the tile (and its frame) to its cell centre; the frame shows while covered.
    void placeAt(const engine::Vec2& position, bool covered);

    const Down_Ddata& getType() const { return m_type; }
    const DOWNDATA& getTile() const { return m_tile; }
    engine::Armature* getSprite() const { return m_sprite; }
    /// The frame over a covering bubble (a child of the board), or null.
    engine::Sprite* getCover() const { return m_cover; }

    NewBubbleDown();

private:
    int m_RowIndex = -1;
    int m_ColIndex = -1;
    Down_Ddata m_type;
    DOWNDATA m_tile;
    engine::Armature* m_sprite = nullptr; ///< child, tag 1, z-order 2
    engine::Sprite* m_cover = nullptr;    ///< child of the board; null without a board
};
