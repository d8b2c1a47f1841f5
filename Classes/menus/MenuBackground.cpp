#include "MenuBackground.h"

#include "GlobalData.h"

#include "actions/Action.h"
#include "actions/IntervalActions.h"
#include "core/Director.h"
#include "core/Sprite.h"

namespace MenuBackground {

namespace {
constexpr float kLoadingHeightShare = 0.25f;
constexpr float kSpinnerAbove = 70.0f;
constexpr float kQuarterTurnSeconds = 0.5f;
constexpr float kDesignHeight = 1280.0f;
} // namespace

engine::Sprite* create() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* background = engine::Sprite::create(kPicture);
    const engine::Size picture = background->getContentSize();
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(visible.width / picture.width);
        background->setScaleY(visible.height / picture.height);
    }
    return background;
}

engine::Sprite* createLoading() {
    engine::Sprite* background = create();
    const float pictureWidth = background->getContentSize().width;
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;

    engine::Sprite* loading = engine::Sprite::create(kLoadingPicture);
    loading->setPosition(pictureWidth * 0.5f, windowHeight * kLoadingHeightShare);
    background->addChild(loading, 0);

    engine::Sprite* spinner = engine::Sprite::create(kSpinnerPicture);
    spinner->setPosition(pictureWidth * 0.5f, windowHeight * kLoadingHeightShare + kSpinnerAbove);
    spinner->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(kQuarterTurnSeconds, 90.0f),
        engine::RotateTo::create(kQuarterTurnSeconds, 180.0f),
        engine::RotateTo::create(kQuarterTurnSeconds, 270.0f),
        engine::RotateTo::create(kQuarterTurnSeconds, 360.0f),
    })));
    background->addChild(spinner);
    return background;
}

void centreDesignLayout(engine::Node* layoutHolder) {
    if (!layoutHolder) {
        return;
    }
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    layoutHolder->setPosition(GlobalData::sharedGlobalData()->getPlayColumnOffset(),
                              (visibleHeight - kDesignHeight) * 0.5f);
}

} // namespace MenuBackground
