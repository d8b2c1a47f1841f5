#include "play/FloatingScore.h"

#include "actions/EaseActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "render/LabelAtlas.h"

#include <string>

const SCOREPARAM* FloatingScore::styleFor(const std::vector<SCOREPARAM>& styles, int points) {
    for (const SCOREPARAM& style : styles) {
        if (style.socre >= points) {
            return &style;
        }
    }
    return styles.empty() ? nullptr : &styles.back();
}

engine::Node* FloatingScore::create(int points, const engine::Vec2& position,
                                    const SCOREPARAM& style) {
    using namespace engine;
    LabelAtlas* label =
        LabelAtlas::create(std::to_string(points), style.atlaspng, style.width, style.height, '0');
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setScaleX(style.scalx);
    label->setScaleY(style.scaly);
    if (style.setcolor) {
        label->setColor(Color3B(static_cast<uint8_t>(style.colorr),
                                static_cast<uint8_t>(style.colorg),
                                static_cast<uint8_t>(style.colorb)));
    }
    label->setPosition(position);
    label->runAction(Sequence::create({
        EaseSineOut::create(ScaleBy::create(0.1f, 1.5f)),
        EaseSineIn::create(ScaleBy::create(0.1f, 2.0f / 3.0f)),
        MoveBy::create(0.7f * style.displaytime, Vec2(0.0f, style.ydistance)),
        FadeOut::create(0.3f * style.displaytime),
        RemoveSelf::create(),
    }));
    return label;
}
