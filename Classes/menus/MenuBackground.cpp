/*
 * Places and stretches menu pictures and layout pieces to fit the screen, using the director's
 * sizes at the moment of the call. No state is kept and no size change is followed, so a caller
 * has to call again when the visible area changes. Helpers that work relative to a layout holder
 * read its current position, so the holder must be placed before them.
 */
#include "menus/MenuBackground.h"

#include "progress/GlobalData.h"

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
    engine::Sprite* background = engine::Sprite::create(kPicture);
    coverVisibleArea(background);
    return background;
}

// Width and height are scaled separately, so the picture leaves no gap but may lose its
// proportions: 720 by 1280 on a 720 by 1560 area gets scales 1 and about 1.22. An empty picture is
// only positioned, which avoids dividing by zero.
void coverVisibleArea(engine::Sprite* background) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size picture = background->getContentSize();
    background->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    if (picture.width > 0 && picture.height > 0) {
        background->setScaleX(visible.width / picture.width);
        background->setScaleY(visible.height / picture.height);
    }
}

engine::Sprite* createLoading() {
    engine::Sprite* background = create();
    const float pictureWidth = background->getContentSize().width;
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
    // The background is stretched x and y apart; its two children are not: each
    // sits in a holder that undoes the stretch, so the wheel turns round.
    auto unstretched = [background](engine::Node* picture, float x, float y) {
        engine::Node* holder = engine::Node::create();
        holder->setPosition(x, y);
        // A background scale of 1.25 gives the holder 0.8, and the two multiply back to 1.
        holder->setScaleX(background->getScaleX() > 0 ? 1.0f / background->getScaleX() : 1.0f);
        holder->setScaleY(background->getScaleY() > 0 ? 1.0f / background->getScaleY() : 1.0f);
        holder->addChild(picture);
        background->addChild(holder, 0);
    };

    // Positions are in the background's own unscaled space, hence half the picture's width for the
    // middle. A window height of 1280 puts this picture at 320 and the spinner at 390.
    unstretched(engine::Sprite::create(kLoadingPicture), pictureWidth * 0.5f,
                windowHeight * kLoadingHeightShare);

    engine::Sprite* spinner = engine::Sprite::create(kSpinnerPicture);
    // Four quarter turns of half a second make one turn in two seconds; 360 degrees looks like the
    // start, so the loop shows no jump.
    spinner->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::RotateTo::create(kQuarterTurnSeconds, 90.0f),
        engine::RotateTo::create(kQuarterTurnSeconds, 180.0f),
        engine::RotateTo::create(kQuarterTurnSeconds, 270.0f),
        engine::RotateTo::create(kQuarterTurnSeconds, 360.0f),
    })));
    unstretched(spinner, pictureWidth * 0.5f, windowHeight * kLoadingHeightShare + kSpinnerAbove);
    return background;
}

void centreOnVisibleArea(engine::Node* node) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    node->setPosition(visible.width * 0.5f, visible.height * 0.5f);
}

void centreDesignLayout(engine::Node* layoutHolder) {
    if (!layoutHolder) {
        return;
    }
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // A visible height of 1560 lifts the layout by 140, and one of 1200 lowers it by 40.
    layoutHolder->setPosition(GlobalData::sharedGlobalData()->getPlayColumnOffset(),
                              (visibleHeight - kDesignHeight) * 0.5f);
}

void hangFromTop(const engine::Node* layoutHolder, engine::Node* widget) {
    if (!layoutHolder || !widget) {
        return;
    }
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // Subtracting the holder's y turns the screen's top edge into the holder's space: 1560 - 140 =
    // 1420. This holds for an unscaled holder.
    widget->setPositionY(visibleHeight - layoutHolder->getPositionY());
}

void spanVisibleWidth(engine::Node* picture) {
    if (!picture || !picture->getParent()) {
        return;
    }
    const float width = picture->getContentSize().width;
    if (width <= 0.0f) {
        return;
    }
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // The parent may be shifted sideways: with a visible width of 920 and a parent moved right by
    // 100, the centre 460 becomes 360. Only x is used from the result.
    const engine::Vec2 centre =
        picture->getParent()->convertToNodeSpace(engine::Vec2(visibleWidth * 0.5f, 0.0f));
    picture->setPositionX(centre.x);
    picture->setScaleX(visibleWidth / width);
}

} // namespace MenuBackground
