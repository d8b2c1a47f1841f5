/*
 * Picks a style for a number of points and builds a label that animates and removes itself. The
 * style also sets the distance between stacked labels, so create and stackStep must agree on the
 * pop and rise times they share.
 */
#include "play/FloatingScore.h"

#include "actions/EaseActions.h"
#include "actions/InstantActions.h"
#include "actions/IntervalActions.h"
#include "render/LabelAtlas.h"

#include <string>

namespace {
constexpr float kPopSeconds = 0.2f; ///< grow and shrink back, before the rise
constexpr float kRiseShare = 0.7f;  ///< of the display time; the fade takes the rest
} // namespace

// The bounds have to ascend for the bands to work: with 50 and 100, 50 points take the first
// style, 51 the second and 500 the last. The pointer refers into the vector and ends with it.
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
    // The two scalings cancel out (1.5 * 2/3 = 1), so the label rises at its styled size. Its life
    // is 0.2 s plus displaytime.
    label->runAction(Sequence::create({
        EaseSineOut::create(ScaleBy::create(kPopSeconds / 2, 1.5f)),
        EaseSineIn::create(ScaleBy::create(kPopSeconds / 2, 2.0f / 3.0f)),
        MoveBy::create(kRiseShare * style.displaytime, Vec2(0.0f, style.ydistance)),
        FadeOut::create((1.0f - kRiseShare) * style.displaytime),
        RemoveSelf::create(),
    }));
    return label;
}

float FloatingScore::stackStep(const SCOREPARAM& style) {
    const float riseSeconds = kRiseShare * style.displaytime;
    // A zero display time would divide by zero, so it counts as no rise. With height 40, scaly 1,
    // ydistance 70 and displaytime 1, the speed is 70 / 0.7 = 100 and the step 40 + 20 = 60.
    const float riseSpeed = riseSeconds > 0.0f ? style.ydistance / riseSeconds : 0.0f;
    return static_cast<float>(style.height) * style.scaly + kPopSeconds * riseSpeed;
}
