/*
 * Shows a tile as an armature, plus a frame picture that marks it while a bubble covers it. The
 * frame hangs on the board rather than on the tile, so placeAt has to move both to the same
 * position.
 */
#include "board/NewBubbleDown.h"

#include "board/BubMapLayer.h"
#include "data/DownBubbleCSV.h"

#include "anim/Armature.h"
#include "core/Sprite.h"

namespace {

std::string coverPicturePath(const Down_Ddata& type) {
    // Keeps the folder with its slash: "bubble/a.ExportJson" with animName "zb_star" gives
    // "bubble/zb_star_cover.png". Without a slash the folder is empty.
    const std::string::size_type slash = type.animFile.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : type.animFile.substr(0, slash + 1);
    return folder + type.animName + "_cover.png";
}

} // namespace

NewBubbleDown* NewBubbleDown::create(const DOWNDATA& tile, BubMapLayer* board) {
    NewBubbleDown* down = new NewBubbleDown();
    return engine::autoreleaseCreated(down, down->init(tile, board));
}

NewBubbleDown::NewBubbleDown() = default;

bool NewBubbleDown::init(const DOWNDATA& tile, BubMapLayer* board) {
    m_tile = tile;
    m_type = DownBubbleCSV::SharedDownDate()->GetDownDateByKey(tile.key);
    m_sprite = engine::Armature::create(m_type.animName);
    addChild(m_sprite, 2, 1);
    m_sprite->getAnimation()->play(m_type.animName + "_Static");
    // Without a board there is no parent for the frame, so m_cover stays null and placeAt skips
    // it.
    if (board) {
        m_cover = engine::Sprite::create(coverPicturePath(m_type));
        m_cover->setVisible(false);
        board->addChild(m_cover, kTileCoverZ);
    }
    return true;
}

void NewBubbleDown::placeAt(const engine::Vec2& position, bool covered) {
    setPosition(position);
    if (m_cover) {
        m_cover->setPosition(position);
        m_cover->setVisible(covered);
    }
}

void NewBubbleDown::playHit() {
    engine::ArmatureAnimation* animation = m_sprite->getAnimation();
    animation->play("zb_star_Hit");
    animation->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType, const std::string&) {
            // Cleared before the next play, so that movement events of "zb_star_Static" don't run
            // this callback again.
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            armature->getAnimation()->play("zb_star_Static");
        });
}
