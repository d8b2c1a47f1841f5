#include "board/NewBubbleDown.h"

#include "data/DownBubbleCSV.h"

#include "anim/Armature.h"

NewBubbleDown* NewBubbleDown::create(const DOWNDATA& tile, BubMapLayer* board) {
    NewBubbleDown* down = new NewBubbleDown();
    return engine::autoreleaseCreated(down, down->init(tile, board));
}

NewBubbleDown::NewBubbleDown() = default;

bool NewBubbleDown::init(const DOWNDATA& tile, BubMapLayer*) {
    m_tile = tile;
    m_type = DownBubbleCSV::SharedDownDate()->GetDownDateByKey(tile.key);
    m_sprite = engine::Armature::create(m_type.animName);
    addChild(m_sprite, 2, 1);
    m_sprite->getAnimation()->play(m_type.animName + "_Static");
    return true;
}

void NewBubbleDown::playHit() {
    engine::ArmatureAnimation* animation = m_sprite->getAnimation();
    animation->play("zb_star_Hit");
    animation->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType, const std::string&) {
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
            armature->getAnimation()->play("zb_star_Static");
        });
}
